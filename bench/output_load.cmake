# Python printing in te2host with the editor window open against closed; runs
# the te2host application with output_load.py.
te2_add_bench(output_load_bench SOURCES OutputLoadBenchmark.cpp)
target_compile_definitions(output_load_bench PRIVATE
  TE2_HOST_APP="$<TARGET_FILE:te2host>"
  TE2_PLUGIN_MODULE="$<TARGET_FILE:TolvaneEditor2>"
  TE2_LOAD_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/output_load.py")
add_dependencies(output_load_bench te2host TolvaneEditor2)
