# Settings store, user directories, colours file and key bindings, each test in
# a fresh stand-in Maya.
te2_add_test(settings_tests
  SOURCES settings_host.cpp settings_store.cpp settings_directories.cpp settings_colors_file.cpp
          settings_key_bindings.cpp settings_damaged_files.cpp
          settings_failed_writes.cpp settings_stale_files.cpp
  LIBS te2plugin te2teststandin)
