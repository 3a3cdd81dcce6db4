#pragma once
// The editor's text exactly as its file holds it. A QTextDocument keeps each
// line as a block and turns U+2029, U+FDD0 and U+FDD1 into block breaks
// wherever they are inserted, and toPlainText() also folds U+00A0 into a space
// and U+2028 into a line break. So these three are kept in the document under
// stand-ins of their own, the noncharacters U+FDD2, U+FDD3 and U+FDD4 that Qt
// leaves alone (a stand-in that the text itself holds is marked in its
// character format), and the text is read from the raw document with only the
// block breaks turned into "\n". Positions in the exact text are positions in
// the document.

#include <QString>

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;
class QTextDocument;

QString ExactText(const QTextDocument& document);
// The text of [start, end).
QString ExactText(QTextDocument& document, int start, int end);
// The cursor's selected text; empty without a selection.
QString ExactSelectedText(const QTextCursor& cursor);
QString ExactBlockText(const QTextBlock& block);

// The whole text of the editor replaced as setPlainText does (no undo step,
// not modified); "\n" breaks lines, every other character is kept.
void SetExactText(QPlainTextEdit& editor, const QString& text);
// Inserts the text at the cursor, over its selection, as one edit.
void InsertExactText(QTextCursor& cursor, const QString& text);
