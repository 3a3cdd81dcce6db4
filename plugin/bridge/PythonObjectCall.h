#pragma once
// Calls a function of Maya's embedded Python with Python objects for its
// arguments, through the interpreter's own C API: the text a call hands over
// is never written into source, so nothing is escaped and nothing is parsed
// but what the function itself parses. Main thread only, as every call into
// Maya; the interpreter's lock is taken for the call.

#include <QStringList>
#include <QVariantList>

// Calls the callable that the dotted path names in the main namespace (such
// as "TolvaneEditorParser.complete") with the arguments: a QString becomes a
// str, a bool a bool, an integer an int and a null QVariant None. True when
// the call returned a list or tuple of str, whose items then fill result;
// otherwise false with result empty, and failure says why: the exception's
// type and message ("NameError: name 'x' is not defined"), or what came back
// instead of a list. With noneAnswers, None is an answer of its own: false,
// with failure empty. An exception is cleared, not printed.
bool CallPythonForStringList(const char* callable, const QVariantList& arguments, QStringList& result, QString& failure,
                             bool noneAnswers = false);
