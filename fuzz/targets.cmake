# The fuzz targets: fuzz/fuzz_<name>.cpp, seeds in tests/data/fuzz/<name>/.
# Read by fuzz/ (the libFuzzer programs) and tests/fuzz/ (the seed
# replay in the ordinary test run). Each target compiles FuzzInput.cpp and the
# shared drivers of TE2_FUZZ_DRIVERS_<name>, and links TE2_FUZZ_LIBS_<name>,
# the plug-in and the stand-in's test API when that is unset.
set(TE2_FUZZ_TARGETS
  mel_parser
  python_parser
  mel_highlighter
  python_highlighter
  python3_highlighter
  colors_strings
  settings_file
  bindings_file
  mel_interpreter)
set(TE2_FUZZ_DRIVERS_mel_parser ParserFuzz.cpp)
set(TE2_FUZZ_DRIVERS_python_parser ParserFuzz.cpp)
set(TE2_FUZZ_DRIVERS_mel_highlighter HighlighterFuzz.cpp FuzzProcess.cpp)
set(TE2_FUZZ_DRIVERS_python_highlighter HighlighterFuzz.cpp FuzzProcess.cpp)
set(TE2_FUZZ_DRIVERS_python3_highlighter HighlighterFuzz.cpp FuzzProcess.cpp)
set(TE2_FUZZ_DRIVERS_settings_file FuzzProcess.cpp)
set(TE2_FUZZ_DRIVERS_bindings_file FuzzProcess.cpp)
set(TE2_FUZZ_DRIVERS_mel_interpreter MelSandboxHost.cpp)
# The interpreter alone: the stand-in runtime the plug-in links carries its own
# copy, and two copies in one program break the one-definition rule.
set(TE2_FUZZ_LIBS_mel_interpreter te2mel Qt6::Core)

# te2_fuzz_sources(<var> <name>): every source of target <name>.
function(te2_fuzz_sources var name)
  set(sources fuzz_${name}.cpp FuzzInput.cpp ${TE2_FUZZ_DRIVERS_${name}})
  list(TRANSFORM sources PREPEND "${PROJECT_SOURCE_DIR}/fuzz/")
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# te2_fuzz_libs(<var> <name>): what target <name> links.
function(te2_fuzz_libs var name)
  if(DEFINED TE2_FUZZ_LIBS_${name})
    set(${var} ${TE2_FUZZ_LIBS_${name}} PARENT_SCOPE)
  else()
    set(${var} te2plugin te2host::TestAPI PARENT_SCOPE)
  endif()
endfunction()
