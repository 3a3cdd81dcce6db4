# A keystroke in an editor group's find field over the standard-library
# corpus, beside a plain globalMatch count and QPlainTextEdit::find; the group
# runs in the stand-in Maya.
te2_add_bench(group_find_bench SOURCES GroupFindBenchmark.cpp LIBS Qt6::Test te2host::TestAPI)
