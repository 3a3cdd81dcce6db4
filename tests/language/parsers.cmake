te2_add_test(parsers_tests
  SOURCES
    parsers_listing.cpp
    parsers_mel_tests.cpp
    parsers_python_tests.cpp
    parsers_fixture_tests.cpp
    parsers_bad_input_tests.cpp
  LIBS te2plugin)
