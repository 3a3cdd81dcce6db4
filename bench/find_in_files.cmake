# The window's find in files over the standard library's .py files beside
# grep -rnE with the same pattern; the window runs in the stand-in Maya.
te2_add_bench(find_in_files_bench SOURCES FindInFilesBenchmark.cpp LIBS Qt6::Test te2host::TestAPI)
