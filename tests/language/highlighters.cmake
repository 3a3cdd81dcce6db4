# Highlighted text on a real editor, with one colour per key; the editor's
# block-data tests use it too.
add_library(te2highlightedtext STATIC highlighters_support.h highlighters_support.cpp)
target_link_libraries(te2highlightedtext PUBLIC te2testmain te2plugin)
target_include_directories(te2highlightedtext PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")

# Its long-text and cascade tests take up to 90 s alone under the sanitizers.
te2_add_test(highlighters_tests TIMEOUT 900
  SOURCES highlighters_engine.cpp
          highlighters_mel.cpp highlighters_python.cpp highlighters_python3.cpp
          highlighters_badinput.cpp highlighters_equivalence.cpp highlighters_listings.cpp
          highlighters_reference.cpp highlighters_comparison.cpp highlighters_unchanged.cpp
          highlighters_cascade.cpp highlighters_blanks.cpp
  LIBS te2highlightedtext)

# A file's first colouring in a shown code editor.
te2_add_test(highlighter_first_colouring_tests
  SOURCES HighlighterTest.cpp highlighters_comparison.cpp ../editor/code_editor_support.cpp
  LIBS te2highlightedtext Qt6::Test)
target_include_directories(highlighter_first_colouring_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/../editor")
