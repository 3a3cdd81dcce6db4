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
