# The mouse, tooltips and context menu, and the whole-line clipboard: editors
# shown offscreen with real mouse and key events and the real clipboard.
te2_add_test(code_editor_mouse_tests
  SOURCES code_editor_support.cpp code_editor_mouse.cpp code_editor_clipboard.cpp
  LIBS te2plugin)
