te2_add_test(highlighters_tests
  SOURCES highlighters_support.cpp highlighters_fake_scripts.cpp
          highlighters_blockdata.cpp highlighters_engine.cpp
          
          
  LIBS te2plugin)
