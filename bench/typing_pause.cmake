# Typing short statements into a large Python file of the shown window, a key
# every 300 ms, beside the same keys in a 4-line file: the longest event-loop
# gap and the delay of the syntax-check mark; the window runs in the stand-in.
te2_add_bench(typing_pause_bench SOURCES TypingPauseBenchmark.cpp LIBS Qt6::Test te2host::TestAPI)
# What a pause costs the user-interface thread in a file just under the
# large-file limit: reading the editor's text and the outline parse.
te2_add_bench(pause_text_bench SOURCES PauseTextBenchmark.cpp LIBS Qt6::Test te2host::TestAPI)
