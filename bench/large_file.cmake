# Opening and saving a 50 MB file in the window beside a plain QPlainTextEdit,
# time and peak memory; the window runs in the stand-in Maya.
te2_add_bench(large_file_bench SOURCES LargeFileBenchmark.cpp LIBS Qt6::Test te2host::TestAPI)
