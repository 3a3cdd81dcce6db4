#pragma once
// Process-wide values that every code editor and gutter share, without
// locking: all of them live on the user-interface thread.

class QTextCharFormat;

// Overwrite (typeover) mode; the Insert key in any editor flips it for all.
extern bool OverwriteModeEnabled;

// Pointers to the current formats of the colour keys the editors and gutters
// paint with, so that later colour edits show without fetching again. Null
// until the first editor fetches them; never reset.
struct CodeEditorFormatRefsRecord {
    QTextCharFormat* currentLine = nullptr;
    QTextCharFormat* matchingSelection = nullptr;
    QTextCharFormat* matchingBraces = nullptr;
    QTextCharFormat* lineNumbers = nullptr;
    QTextCharFormat* gutter = nullptr;
    QTextCharFormat* indentationGuides = nullptr;
    QTextCharFormat* expandFold = nullptr;
};
extern CodeEditorFormatRefsRecord CodeEditorFormatRefs;

// Fills each of CodeEditorFormatRefs that is still null.
void FetchCodeEditorFormatRefs();
