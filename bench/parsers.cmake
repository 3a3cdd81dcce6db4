te2_add_bench(parsers_bench SOURCES ParsersBenchmark.cpp)
