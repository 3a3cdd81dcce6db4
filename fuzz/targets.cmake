# The fuzz targets: fuzz/fuzz_<name>.cpp, seeds in tests/data/fuzz/<name>/.
# Read by fuzz/ (the libFuzzer programs) and tests/regressions/ (the seed
# replay in the ordinary test run). TE2_FUZZ_LIBS_<name>: what a target links
# beyond the plug-in.
set(TE2_FUZZ_TARGETS
  colors_strings)
set(TE2_FUZZ_SUPPORT_SOURCES
  "${CMAKE_CURRENT_LIST_DIR}/FuzzInput.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/HighlighterFuzz.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/ParserFuzz.cpp")
