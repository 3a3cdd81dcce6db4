# The find-in-files results filled from the search's batches, beside a plain
# QTreeWidget given the same items.
te2_add_bench(search_results_bench SOURCES SearchResultsBenchmark.cpp LIBS Qt6::Test te2host::TestAPI)
