# Highlighting speed over a Python corpus, typing in a shown editor, and the
# key that opens a triple quote or a block comment mid-file.
te2_add_bench(highlighting_bench SOURCES HighlightingBenchmark.cpp LIBS Qt6::Test)

# The reference engine is packaged for Qt 5 only: a program of its own, run by
# highlighting_bench as a child, built where libkf5syntaxhighlighting-dev is
# installed.
find_package(KF5SyntaxHighlighting QUIET)
find_package(Qt5 QUIET COMPONENTS Widgets)
if(KF5SyntaxHighlighting_FOUND AND Qt5_FOUND)
  add_executable(highlighting_reference_bench HighlightingReferenceBenchmark.cpp)
  set_target_properties(highlighting_reference_bench PROPERTIES AUTOMOC OFF AUTORCC OFF)
  target_link_libraries(highlighting_reference_bench PRIVATE benchmark::benchmark KF5::SyntaxHighlighting Qt5::Widgets)
  target_compile_definitions(highlighting_bench
    PRIVATE TE2_REFERENCE_BENCH="$<TARGET_FILE:highlighting_reference_bench>")
  add_dependencies(highlighting_bench highlighting_reference_bench)
endif()
