# Block data as the editor queries it, filled by a real highlighting pass.
te2_add_test(editor_block_data_tests SOURCES block_data_tests.cpp LIBS te2highlightedtext)
