# The code editor widget, shown offscreen with real key events and real files.
te2_add_test(code_editor_tests
  SOURCES code_editor_support.cpp code_editor_construction.cpp code_editor_font.cpp
          code_editor_changes.cpp code_editor_text.cpp code_editor_events.cpp
          code_editor_gutter.cpp code_editor_typing.cpp code_editor_lines.cpp
          code_editor_repaint.cpp
  LIBS te2plugin)
# Find and replace, extra selections and painting: editors shown offscreen
# with real keys, their marks read back and their pixels grabbed.
te2_add_test(code_editor_find_tests
  SOURCES code_editor_support.cpp code_editor_find_support.cpp code_editor_find.cpp
          code_editor_selections.cpp
  LIBS te2plugin)
