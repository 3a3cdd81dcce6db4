te2_add_test(colors_tests SOURCES colors_scheme.cpp LIBS te2plugin)
