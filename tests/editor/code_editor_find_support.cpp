/*
 * Gives the find tests a fixture and helpers that turn editor state into plain offsets. The
 * fixture saves the shared find-in-files state before a test and puts it back afterwards, so tests
 * may overwrite it freely. The helpers place the cursor and read selections and painted marks back
 * as half-open spans.
 */
#include "code_editor_find_support.h"

#include "config/ColorScheme.h"
#include "config/SharedState.h"

// GoogleTest finds this by argument lookup and prints spans readably in failures.
void PrintTo(const Span& span, std::ostream* os) { *os << "[" << span.start << ", " << span.end << ")"; }

void CodeEditorFindTest::SetUp()
{
    CodeEditorTest::SetUp();
    savedRegex = FindInFilesRegex;
    savedReplaceText = FindInFilesReplaceText;
    savedSearchViewActive = SearchViewActive;
}

void CodeEditorFindTest::TearDown()
{
    FindInFilesRegex = savedRegex;
    FindInFilesReplaceText = savedReplaceText;
    SearchViewActive = savedSearchViewActive;
    CodeEditorTest::TearDown();
}

QRegularExpression Expression(const char* pattern, bool caseSensitive)
{
    return QRegularExpression(QString::fromUtf8(pattern), caseSensitive ? QRegularExpression::NoPatternOption
                                                                        : QRegularExpression::CaseInsensitiveOption);
}

void PutCursor(CodeEditor& editor, int position, int anchor)
{
    QTextCursor cursor = editor.textCursor();
    // A negative anchor means no selection. With position 25 and anchor 22, 22 to 25 is selected
    // and the cursor is at 25.
    cursor.setPosition(anchor < 0 ? position : anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so changes count only once set back.
    editor.setTextCursor(cursor);
}

Span SelectionOf(const CodeEditor& editor)
{
    return {editor.textCursor().selectionStart(), editor.textCursor().selectionEnd()};
}

QList<Span> MarksWithBackground(const CodeEditor& editor, const QColor& background)
{
    QList<Span> marks;
    for (const QTextEdit::ExtraSelection& selection : editor.GetMarks()) {
        // A format without a background still returns a default brush, whose black could equal the
        // colour sought.
        if (selection.format.hasProperty(QTextFormat::BackgroundBrush)
            && selection.format.background().color() == background)
            marks.append({selection.cursor.selectionStart(), selection.cursor.selectionEnd()});
    }
    return marks;
}

QList<Span> MarksWithUnderline(const CodeEditor& editor, const QColor& underline)
{
    QList<Span> marks;
    for (const QTextEdit::ExtraSelection& selection : editor.GetMarks()) {
        if (selection.format.underlineStyle() == QTextCharFormat::WaveUnderline
            && selection.format.underlineColor() == underline)
            marks.append({selection.cursor.selectionStart(), selection.cursor.selectionEnd()});
    }
    return marks;
}

QColor BackgroundOf(const char* colorKey)
{
    return GetCodeEditorFormat(QString::fromLatin1(colorKey)).background().color();
}

QList<int> Occurrences(const QString& text, const QString& what)
{
    QList<int> starts;
    // Advancing by one also finds overlapping occurrences: "aa" in "aaa" gives 0 and 1.
    for (qsizetype i = text.indexOf(what); i >= 0; i = text.indexOf(what, i + 1))
        starts.append(int(i));
    return starts;
}
