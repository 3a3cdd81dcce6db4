# The interpreter's syntax check of a large Python text in slices, as the
# editor runs it between events, beside the whole check in one call.
te2_add_bench(syntax_check_bench SOURCES SyntaxCheckBenchmark.cpp LIBS Qt6::Test te2host::TestAPI)
