// Leading blanks measured in columns: a tab reaches the next tab stop.
#include "editor/CodeEditor.h"

QString CodeEditor::IndentationAsSpaces(const QString& text) const
{
    int width = 0;
    for (QChar ch : text) {
        if (ch == QLatin1Char(' '))
            ++width;
        else if (ch == QLatin1Char('\t'))
            width = (width / tabSize + 1) * tabSize;
        else
            break;
    }
    return QString(width, QLatin1Char(' '));
}
