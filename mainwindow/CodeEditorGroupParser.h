#pragma once
// One of the editor group's two parsers, the objects the outline and the
// go-to list read: it parses on the user-interface thread, or takes the
// results of the same parse run on the group's parse thread, so that those
// readers keep one parser per language whichever thread parsed.

#include "mainwindow/CodeEditorGroupParseThread.h"

template <class Parser>
class CodeEditorGroupParser : public Parser {
public:
    // The results of a parse of the text of result.path, as if parsed here.
    void TakeResult(const CodeEditorGroupParseThread::Result& result)
    {
        this->Reset();
        this->text.clear();
        this->position = 0;
        this->path = result.path;
        this->symbols = result.symbols;
        this->errors = result.errors;
        this->warnings = result.warnings;
        this->todos = result.todos;
    }
};
