# Completion popups: MEL refilter per keystroke, Python completion beside jedi.
te2_add_bench(completion_bench SOURCES CompletionBenchmark.cpp LIBS Qt6::Test te2host::TestAPI)
target_compile_definitions(completion_bench PRIVATE
  TE2_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data" TE2_BENCH_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
