# A stream of host output into the shown output view against a plain
# QPlainTextEdit with the same chunks and block cap.
te2_add_bench(output_bench SOURCES OutputBenchmark.cpp LIBS Qt6::Test)
