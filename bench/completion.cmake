# Completion popups: MEL refilter per keystroke, Python completion beside jedi.
te2_add_bench(completion_bench SOURCES CompletionBenchmark.cpp LIBS Qt6::Test te2host::TestAPI)
