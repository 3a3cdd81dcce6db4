#include "editor/ExactText.h"

#include <QList>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const char16_t BlockBreak = 0x2029;
// Each character that Qt breaks a block at, and its stand-in at the same index.
const char16_t Breaking[] = {0x2029, 0xFDD0, 0xFDD1};
const char16_t FirstStandIn = 0xFDD2;
const int StandInCount = 3;
// Set on a stand-in that the text itself holds.
const int LiteralStandIn = QTextFormat::UserProperty + 0x2029;

int StandInIndex(char16_t ch)
{
    return ch >= FirstStandIn && ch < FirstStandIn + StandInCount ? ch - FirstStandIn : -1;
}

bool NeedsStandIns(const QString& text)
{
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code == BlockBreak || (code >= 0xFDD0 && code < FirstStandIn + StandInCount))
            return true;
    }
    return false;
}

// Puts the stand-ins in place; the positions of the stand-ins the text held.
QList<int> WithStandIns(QString& text)
{
    QList<int> literals;
    QChar* data = text.data();
    for (int i = 0; i < text.size(); ++i) {
        const char16_t code = data[i].unicode();
        if (StandInIndex(code) >= 0) {
            literals.append(i);
            continue;
        }
        for (int k = 0; k < StandInCount; ++k) {
            if (code == Breaking[k])
                data[i] = QChar(char16_t(FirstStandIn + k));
        }
    }
    return literals;
}

void MarkLiterals(QTextDocument* document, int start, const QList<int>& literals)
{
    QTextCharFormat literal;
    literal.setProperty(LiteralStandIn, true);
    QTextCursor cursor(document);
    for (const int position : literals) {
        cursor.setPosition(start + position);
        cursor.setPosition(start + position + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(literal);
    }
}

bool IsLiteral(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position))
            return fragment.charFormat().boolProperty(LiteralStandIn);
    }
    return false;
}

// Raw document text that starts at `start`: block breaks become "\n", the
// stand-ins their characters.
QString FromRaw(const QTextDocument& document, int start, QString raw)
{
    QChar* data = raw.data();
    for (int i = 0; i < raw.size(); ++i) {
        const char16_t code = data[i].unicode();
        if (code == BlockBreak) {
            data[i] = QLatin1Char('\n');
        } else if (const int k = StandInIndex(code); k >= 0) {
            if (!IsLiteral(document, start + i))
                data[i] = QChar(Breaking[k]);
        }
    }
    return raw;
}

} // namespace

QString ExactText(const QTextDocument& document) { return FromRaw(document, 0, document.toRawText()); }

QString ExactSelectedText(const QTextCursor& cursor)
{
    // Checked first: while the document is being replaced, the cursor's own
    // document is not to be asked for.
    if (!cursor.hasSelection())
        return QString();
    return FromRaw(*cursor.document(), cursor.selectionStart(), cursor.selectedText());
}

QString ExactBlockText(const QTextBlock& block)
{
    if (!block.isValid())
        return QString();
    return FromRaw(*block.document(), block.position(), block.text());
}

void SetExactText(QPlainTextEdit& editor, const QString& text)
{
    // setPlainText gives the whole new text the cursor's format, which next
    // to a marked stand-in is marked too. Without a selection, setting the
    // format changes only what the cursor inserts, not the text.
    QTextCursor cursor = editor.textCursor();
    QTextCharFormat format = cursor.charFormat();
    if (format.hasProperty(LiteralStandIn)) {
        format.clearProperty(LiteralStandIn);
        cursor.clearSelection();
        cursor.setCharFormat(format);
        editor.setTextCursor(cursor);
    }
    if (!NeedsStandIns(text)) {
        editor.setPlainText(text);
        return;
    }
    QString standing = text;
    const QList<int> literals = WithStandIns(standing);
    editor.setPlainText(standing);
    if (literals.isEmpty())
        return;
    QTextDocument* document = editor.document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    MarkLiterals(document, 0, literals);
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
}

void InsertExactText(QTextCursor& cursor, const QString& text)
{
    // Text typed after a marked stand-in takes its format; what is inserted
    // here must not.
    QTextCharFormat format = cursor.charFormat();
    format.clearProperty(LiteralStandIn);
    if (!NeedsStandIns(text)) {
        cursor.insertText(text, format);
        return;
    }
    QString standing = text;
    const QList<int> literals = WithStandIns(standing);
    cursor.beginEditBlock();
    const int start = cursor.selectionStart();
    cursor.insertText(standing, format);
    MarkLiterals(cursor.document(), start, literals);
    cursor.endEditBlock();
}
