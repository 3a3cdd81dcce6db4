# The one place that chooses what the plug-in builds against.
#   default:             the stand-in Maya under host/ (runtime, embedded Python, te2host)
#   -DMAYA_DEVKIT=<dir>: Autodesk's Maya 2026 development kit (headers in include/, libraries in lib/)
set(MAYA_DEVKIT "" CACHE PATH "Root of the Maya 2026 development kit; empty builds against the stand-in under host/")

if(MAYA_DEVKIT)
  add_library(Maya::API INTERFACE IMPORTED GLOBAL)
  target_include_directories(Maya::API INTERFACE "${MAYA_DEVKIT}/include")
  foreach(lib OpenMaya OpenMayaUI Foundation)
    find_library(MAYA_${lib}_LIBRARY ${lib} PATHS "${MAYA_DEVKIT}/lib" NO_DEFAULT_PATH REQUIRED)
    target_link_libraries(Maya::API INTERFACE "${MAYA_${lib}_LIBRARY}")
  endforeach()
  set(TE2_STANDIN_MAYA OFF)
else()
  add_subdirectory(host)   # defines Maya::API
  set(TE2_STANDIN_MAYA ON)
endif()

# Maya's embedded interpreter as the plug-in reaches it: Python's own C API,
# for the calls that hand Python objects instead of source text. The kit ships
# the headers and the library of the Python that Maya embeds.
add_library(te2MayaPython INTERFACE)
add_library(Maya::Python ALIAS te2MayaPython)
if(MAYA_DEVKIT)
  find_path(MAYA_PYTHON_INCLUDE_DIR Python.h PATHS "${MAYA_DEVKIT}/include"
            PATH_SUFFIXES Python311/Python Python NO_DEFAULT_PATH REQUIRED)
  find_library(MAYA_PYTHON_LIBRARY NAMES python311 python3.11 PATHS "${MAYA_DEVKIT}/lib" NO_DEFAULT_PATH REQUIRED)
  target_include_directories(te2MayaPython INTERFACE "${MAYA_PYTHON_INCLUDE_DIR}")
  target_link_libraries(te2MayaPython INTERFACE "${MAYA_PYTHON_LIBRARY}")
else()
  find_package(Python3 3.11 EXACT REQUIRED COMPONENTS Development.Embed)
  target_link_libraries(te2MayaPython INTERFACE Python3::Python)
endif()
