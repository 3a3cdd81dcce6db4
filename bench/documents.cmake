# The window's Save All of 200 modified tabs beside plain QSaveFile writes of
# the same texts, and opening the 20,000-line corpus as a tab beside a plain
# QPlainTextEdit with the same highlighter; the window runs in the stand-in Maya.
te2_add_bench(documents_bench SOURCES DocumentsBenchmark.cpp LIBS Qt6::Test te2host::TestAPI)
