# The editor's exact text: characters Qt folds or breaks lines at come back.
te2_add_test(exact_text_tests SOURCES code_editor_support.cpp ExactTextTest.cpp LIBS te2plugin)
