#pragma once
// What one tab holds; a plain value, copied freely between the editor, its
// group, the window and the side bar.

#include <QString>

#include "editor/CodeEditorKind.h"
#include "editor/CodeEditorLanguage.h"

struct EditorTabInfo {
    int kind = KindInternalBuffer; // a CodeEditorKind
    int language = LanguageText; // a CodeEditorLanguage
    QString path; // the file; for an internal buffer its buffer file
    QString name; // the tab text
};
