# The popup for "os." typed at the end of a large Python file a second after
# it opened in the shown window, beside the same keys in a 4-line file; and
# a request's rewrite, handover and answer in the file just under the limit.
te2_add_bench(completion_opening_bench SOURCES CompletionOpeningBenchmark.cpp LIBS Qt6::Test te2host::TestAPI)
