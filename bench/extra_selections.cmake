# A cursor move and a scroll step in a shown code editor (current line,
# matching words, find marks, the brace search, guides) against a plain
# QPlainTextEdit.
te2_add_bench(extra_selections_bench SOURCES ExtraSelectionsBenchmark.cpp LIBS Qt6::Test)
