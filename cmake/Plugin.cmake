# Sources of the plug-in: the folders of the layer table (cmake/Layers.txt,
# which scripts/check-layers checks the includes against).
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/Layers.txt" layer_rows REGEX "^[0-9]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/Layers.txt")
set(TE2_PRODUCT_DIRS)
foreach(row IN LISTS layer_rows)
  string(REGEX REPLACE "^[0-9]+[ \t]+([^ \t]+).*" "\\1" dir "${row}")
  list(APPEND TE2_PRODUCT_DIRS "${dir}")
endforeach()
set(TE2_PLUGIN_SOURCES)
foreach(dir IN LISTS TE2_PRODUCT_DIRS)
  file(GLOB dir_sources CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/${dir}/*.h")
  list(APPEND TE2_PLUGIN_SOURCES ${dir_sources})
endforeach()
file(GLOB TE2_RESOURCE_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/*.qrc")

add_library(te2objects OBJECT ${TE2_PLUGIN_SOURCES} ${TE2_RESOURCE_FILES})
target_include_directories(te2objects PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(te2objects PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Maya::API Maya::Python)
target_compile_definitions(te2objects PUBLIC QT_NO_CAST_FROM_BYTEARRAY)
# Each source includes the moc output of its own header ("moc_<Name>.cpp"), so a
# test links only the classes it uses.
te2_moc_follows_glob(te2objects ${TE2_PLUGIN_SOURCES})
# GCC marks some statics "unique", which makes dlclose keep the module: a
# plug-in unloaded and loaded again must start from fresh module-level objects.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(te2objects PRIVATE -fno-gnu-unique)
endif()

# Static library: what the tests and benchmarks link.
add_library(te2plugin STATIC $<TARGET_OBJECTS:te2objects>)
target_link_libraries(te2plugin PUBLIC te2objects ${TE2_STATIC_PYTHON})

# The module Maya loads: TolvaneEditor2.mll on Windows, TolvaneEditor2.so here.
add_library(TolvaneEditor2 MODULE $<TARGET_OBJECTS:te2objects>)
target_link_libraries(TolvaneEditor2 PRIVATE te2objects ${TE2_MODULE_PYTHON})
if(APPLE)
  # Python's symbols are Maya's process's, found when the module loads.
  target_link_options(TolvaneEditor2 PRIVATE -undefined dynamic_lookup)
endif()
set_target_properties(TolvaneEditor2 PROPERTIES PREFIX ""
  LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/plug-ins")
if(WIN32)
  set_target_properties(TolvaneEditor2 PROPERTIES SUFFIX ".mll")
endif()
