# The pylint worker against a fake pylint and the real one, in the stand-in Maya.
add_executable(pylint_worker_child pylint_worker_child.cpp)
target_link_libraries(pylint_worker_child PRIVATE te2plugin te2host::TestAPI)

te2_add_test(pylint_tests
  SOURCES
    pylint_support.h
    pylint_support.cpp
    pylint_worker_tests.cpp
  LIBS te2plugin)
target_compile_definitions(pylint_tests PRIVATE TE2_PYLINT_WORKER_CHILD="$<TARGET_FILE:pylint_worker_child>")
add_dependencies(pylint_tests pylint_worker_child)
