# Folding, the gutter, and issue marks with the error bar: editors shown
# offscreen with real key and mouse events; the syntax check in the stand-in.
te2_add_test(code_editor_folding_tests
  SOURCES code_editor_support.cpp code_editor_folding.cpp code_editor_gutter_paint.cpp
          code_editor_issues.cpp
  LIBS te2plugin)
