# Highlighting speed: each highlighter over generated MEL and Python documents,
# and the re-highlighting cascade after opening a comment or string on line 1.
te2_add_bench(highlighting_bench SOURCES HighlightingBenchmark.cpp)
