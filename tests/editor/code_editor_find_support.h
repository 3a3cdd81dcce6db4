#pragma once
// What the find and extra-selection tests share: a fixture that also keeps
// the find-in-files state, spans for comparing selections, and a look at the
// editor's extra selections by colour.

#include <ostream>

#include <QColor>
#include <QList>
#include <QRegularExpression>
#include <QTextEdit>

#include "code_editor_support.h"

// A selection or mark: [start, end) in document positions.
struct Span {
    int start = -1;
    int end = -1;
    bool operator==(const Span& other) const { return start == other.start && end == other.end; }
};
void PrintTo(const Span& span, std::ostream* os);

class CodeEditorFindTest : public CodeEditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    QRegularExpression savedRegex;
    QString savedReplaceText;
    bool savedSearchViewActive = false;
};

QRegularExpression Expression(const char* pattern, bool caseSensitive = true);
void PutCursor(CodeEditor& editor, int position, int anchor = -1);
Span SelectionOf(const CodeEditor& editor);

// The editor's extra selections whose format has this background (or, for
// underlines, this underline colour), in list order.
QList<Span> MarksWithBackground(const CodeEditor& editor, const QColor& background);
QList<Span> MarksWithUnderline(const CodeEditor& editor, const QColor& underline);
QColor BackgroundOf(const char* colorKey);
// The start of every occurrence of what in text.
QList<int> Occurrences(const QString& text, const QString& what);
