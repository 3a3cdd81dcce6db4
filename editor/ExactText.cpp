#include "editor/ExactText.h"

#include <QList>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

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

// Turns the block breaks in [data, data + size) into "\n"; true when a
// stand-in is met. Sixteen bytes at a time where SSE2 is there: this pass
// over the whole text runs at every pause in typing.
bool BreaksToNewlines(char16_t* data, qsizetype size)
{
    qsizetype i = 0;
    bool standIns = false;
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i blockBreak = _mm_set1_epi16(short(BlockBreak));
    const __m128i newline = _mm_set1_epi16('\n');
    const __m128i firstStandIn = _mm_set1_epi16(short(FirstStandIn));
    const __m128i lastOffset = _mm_set1_epi16(StandInCount - 1);
    __m128i seen = _mm_setzero_si128();
    for (; i + 8 <= size; i += 8) {
        auto* at = reinterpret_cast<__m128i*>(data + i);
        const __m128i codes = _mm_loadu_si128(at);
        const __m128i breaks = _mm_cmpeq_epi16(codes, blockBreak);
        _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(breaks, codes), _mm_and_si128(breaks, newline)));
        // A stand-in's offset from the first one, unsigned, is at most the last's.
        const __m128i beyond = _mm_subs_epu16(_mm_sub_epi16(codes, firstStandIn), lastOffset);
        seen = _mm_or_si128(seen, _mm_cmpeq_epi16(beyond, _mm_setzero_si128()));
    }
    standIns = _mm_movemask_epi8(seen) != 0;
#endif
    for (; i < size; ++i) {
        const char16_t code = data[i];
        if (code == BlockBreak)
            data[i] = u'\n';
        standIns |= StandInIndex(code) >= 0;
    }
    return standIns;
}

// Raw document text that starts at `start`: block breaks become "\n", the
// stand-ins their characters. Hardly any text holds a stand-in: one pass
// tells, and only such a text is read a second time.
QString FromRaw(const QTextDocument& document, int start, QString raw)
{
    char16_t* const data = reinterpret_cast<char16_t*>(raw.data());
    const qsizetype size = raw.size();
    if (!BreaksToNewlines(data, size))
        return raw;
    for (qsizetype i = 0; i < size; ++i) {
        const int k = StandInIndex(data[i]);
        if (k >= 0 && !IsLiteral(document, start + int(i)))
            data[i] = Breaking[k];
    }
    return raw;
}

} // namespace

QString ExactText(const QTextDocument& document) { return FromRaw(document, 0, document.toRawText()); }

QString ExactText(QTextDocument& document, int start, int end)
{
    if (start >= end)
        return QString();
    QTextCursor cursor(&document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return FromRaw(document, start, cursor.selectedText());
}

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
