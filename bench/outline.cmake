# The outline view shown beside the 9.8 M-character file after one edit's
# parse, against a rebuild of the same symbols in the same run.
te2_add_bench(outline_bench SOURCES OutlineBenchmark.cpp LIBS Qt6::Test te2host::TestAPI)
