# The go-to popup's file list and a file-mode keystroke on a generated
# 10,000-file tree, beside a plain directory walk and a bare proxy model.
te2_add_bench(goto_bench SOURCES GoToBenchmark.cpp LIBS Qt6::Test)
