# The completion popups on real code editors with real keys; the Python
# completer runs the embedded parser in the stand-in Maya's Python.
te2_add_test(completion_tests
  SOURCES completion_support.cpp
          completion_popup_tests.cpp completion_mel_tests.cpp
          completion_python_prefix_tests.cpp completion_python_tests.cpp PythonAutoCompleterTest.cpp
          PythonSourceRewriterTest.cpp
  LIBS te2plugin te2teststandin)
