# The fuzz targets: fuzz/fuzz_<name>.cpp, seeds in tests/data/fuzz/<name>/.
# Read by fuzz/ (the libFuzzer programs) and tests/regressions/ (the seed
# replay in the ordinary test run). Each target compiles FuzzInput.cpp and the
# shared drivers of TE2_FUZZ_DRIVERS_<name>, and links the plug-in and
# TE2_FUZZ_LIBS_<name>.
set(TE2_FUZZ_TARGETS
  mel_parser
  python_parser
  mel_interpreter)
set(TE2_FUZZ_DRIVERS_mel_parser ParserFuzz.cpp)
set(TE2_FUZZ_DRIVERS_python_parser ParserFuzz.cpp)
set(TE2_FUZZ_DRIVERS_mel_interpreter MelSandboxHost.cpp)
set(TE2_FUZZ_LIBS_mel_interpreter te2mel)

# te2_fuzz_sources(<var> <name>): every source of target <name>.
function(te2_fuzz_sources var name)
  set(sources fuzz_${name}.cpp FuzzInput.cpp ${TE2_FUZZ_DRIVERS_${name}})
  list(TRANSFORM sources PREPEND "${PROJECT_SOURCE_DIR}/fuzz/")
  set(${var} ${sources} PARENT_SCOPE)
endfunction()
