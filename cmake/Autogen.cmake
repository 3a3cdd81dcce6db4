# te2_moc_follows_glob(<target> <sources>): for targets whose sources come from
# a glob. CMake 3.25's Ninja generator lets the autogen step depend on the
# sources only for ordering, so a source the glob brings in is never scanned and
# its "moc_<Name>.cpp" is never made. When the list changes, the autogen stamp
# goes, and moc runs again.
function(te2_moc_follows_glob target)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
  string(JOIN "\n" sources ${ARGN})
  set(previous "")
  if(EXISTS "${list_file}")
    file(READ "${list_file}" previous)
  endif()
  if(NOT previous STREQUAL sources)
    file(WRITE "${list_file}" "${sources}")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
  endif()
endfunction()
