# The editor's find against a line-by-line search of its document.
te2_add_test(line_search_tests
  SOURCES code_editor_support.cpp code_editor_find_support.cpp LineSearchTest.cpp
  LIBS te2plugin)
