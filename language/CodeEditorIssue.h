#pragma once
// One problem or note to mark in a code editor. Parser issues give their place
// as document positions (start, end) and leave line and column at -1; pylint
// findings give a line and a column and leave start and end at -1.

#include <QString>

struct CodeEditorIssue {
    QString message;
    int start = -1;
    int end = -1;
    int line = -1;
    int column = -1;
};
