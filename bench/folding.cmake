# Folding, issue marks and the syntax check on the standard-library corpus,
# beside a plain QPlainTextEdit; the check runs in the stand-in's Python.
te2_add_bench(folding_bench SOURCES FoldingBenchmark.cpp LIBS Qt6::Test te2host::TestAPI)
