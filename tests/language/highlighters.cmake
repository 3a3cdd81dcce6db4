te2_add_test(highlighters_tests
  SOURCES highlighters_support.cpp highlighters_blockdata.cpp highlighters_engine.cpp
          highlighters_mel.cpp highlighters_python.cpp highlighters_python3.cpp
          highlighters_badinput.cpp highlighters_equivalence.cpp highlighters_listings.cpp
  LIBS te2plugin)
