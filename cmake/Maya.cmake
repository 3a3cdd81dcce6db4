# The one place that chooses what the plug-in builds against.
#   default:               the stand-in Maya under host/ (runtime, embedded Python, te2host)
#   -DMAYA_DEVKIT=<dir>:   Autodesk's Maya 2026 development kit (headers in include/, libraries in lib/)
#   -DMAYA_LOCATION=<dir>: (or the MAYA_LOCATION environment variable) the Maya 2026 install, searched
#                          after the kit for what the kit lacks (Python's headers and library)
set(MAYA_DEVKIT "" CACHE PATH "Root of the Maya 2026 development kit; empty builds against the stand-in under host/")
set(MAYA_LOCATION "$ENV{MAYA_LOCATION}" CACHE PATH "Maya 2026's install folder, searched after MAYA_DEVKIT")

if(MAYA_DEVKIT)
  set(maya_roots "${MAYA_DEVKIT}")
  if(MAYA_LOCATION)
    list(APPEND maya_roots "${MAYA_LOCATION}")
  endif()
  list(TRANSFORM maya_roots APPEND "/include" OUTPUT_VARIABLE maya_include_dirs)
  list(TRANSFORM maya_roots APPEND "/lib" OUTPUT_VARIABLE maya_lib_dirs)
  find_path(MAYA_INCLUDE_DIR maya/MGlobal.h PATHS ${maya_include_dirs} NO_DEFAULT_PATH REQUIRED)
  add_library(Maya::API INTERFACE IMPORTED GLOBAL)
  target_include_directories(Maya::API INTERFACE "${MAYA_INCLUDE_DIR}")
  foreach(lib OpenMaya OpenMayaUI Foundation)
    find_library(MAYA_${lib}_LIBRARY ${lib} PATHS ${maya_lib_dirs} NO_DEFAULT_PATH REQUIRED)
    target_link_libraries(Maya::API INTERFACE "${MAYA_${lib}_LIBRARY}")
  endforeach()
  set(TE2_STANDIN_MAYA OFF)
  # Maya 2026 runs Qt 6.5: a plug-in built against another Qt may not load.
  message(STATUS "Building against the Maya development kit with Qt ${Qt6_VERSION}")
  if(NOT Qt6_VERSION VERSION_GREATER_EQUAL 6.5 OR Qt6_VERSION VERSION_GREATER_EQUAL 6.6)
    message(WARNING "Qt ${Qt6_VERSION} was found (${Qt6_DIR}), but Maya 2026 runs Qt 6.5: "
                    "point CMAKE_PREFIX_PATH or Qt6_DIR at a Qt 6.5 build, or the plug-in may not "
                    "load in Maya.")
  endif()
else()
  add_subdirectory(host)   # defines Maya::API
  set(TE2_STANDIN_MAYA ON)
endif()

# Maya's embedded interpreter as the plug-in reaches it: Python's own C API,
# for the calls that hand Python objects instead of source text.
#   Maya::Python        the headers, for the plug-in's sources
#   TE2_MODULE_PYTHON   what the loadable module links: nothing on Linux and macOS,
#                       where Maya's process already holds the interpreter (as a
#                       Python extension module resolves it); the release import
#                       library on Windows
#   TE2_STATIC_PYTHON   what programs linking the static plug-in link (the stand-in's
#                       tests and benchmarks)
add_library(te2MayaPython INTERFACE)
add_library(Maya::Python ALIAS te2MayaPython)
if(MAYA_DEVKIT)
  find_path(MAYA_PYTHON_INCLUDE_DIR Python.h PATHS ${maya_include_dirs}
            PATH_SUFFIXES Python311/Python Python311 Python NO_DEFAULT_PATH REQUIRED)
  target_include_directories(te2MayaPython INTERFACE "${MAYA_PYTHON_INCLUDE_DIR}")
  if(WIN32)
    # Only the release library: Maya runs a release Python in every build of a
    # plug-in (PythonObjectCall.cpp keeps a Debug build's _DEBUG from asking
    # Python's headers for python311_d.lib).
    find_library(MAYA_PYTHON_LIBRARY NAMES python311 PATHS ${maya_lib_dirs} NO_DEFAULT_PATH REQUIRED)
    set(TE2_MODULE_PYTHON "${MAYA_PYTHON_LIBRARY}")
  else()
    set(TE2_MODULE_PYTHON "")
  endif()
  set(TE2_STATIC_PYTHON "${TE2_MODULE_PYTHON}")
else()
  find_package(Python3 3.11 EXACT REQUIRED COMPONENTS Development.Embed)
  target_include_directories(te2MayaPython INTERFACE ${Python3_INCLUDE_DIRS})
  # The stand-in's te2host holds Debian's libpython, as Maya holds its own.
  set(TE2_MODULE_PYTHON "")
  set(TE2_STATIC_PYTHON Python3::Python)
endif()
