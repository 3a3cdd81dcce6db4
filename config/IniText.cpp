#include "config/IniText.h"

#include <QList>
#include <QString>
#include <QStringDecoder>

namespace {

int NamedEscape(char c)
{
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return c;
    default:
        return -1;
    }
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The characters Qt's reader makes of text: a backslash and what follows it
// are one unit (a named escape, "\x" with hexadecimal digits or octal digits,
// both summed into 16 bits as Qt sums them, an escaped line end that joins two
// lines, or any other character, which is dropped); quotes only delimit. Qt
// skips the blanks after a closing quote; skipping them after every quote can
// only find more. Bytes beyond ASCII never decode to the ASCII sought here.
QString DecodeEscapes(QByteArrayView text)
{
    QString decoded;
    decoded.reserve(text.size());
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const char c = text[i++];
        if (c == '"') {
            while (i < size && (text[i] == ' ' || text[i] == '\t'))
                ++i;
            continue;
        }
        if (c != '\\') {
            decoded += static_cast<uchar>(c) < 0x80 ? QChar(c) : QChar(QChar::ReplacementCharacter);
            continue;
        }
        if (i == size)
            break;
        const char escaped = text[i++];
        if (const int named = NamedEscape(escaped); named >= 0) {
            decoded += QChar(named);
        } else if (escaped == 'x') {
            bool digits = false;
            char16_t value = 0;
            for (; i < size && HexValue(text[i]) >= 0; ++i, digits = true)
                value = static_cast<char16_t>((value << 4) | HexValue(text[i]));
            if (digits)
                decoded += QChar(value);
        } else if (escaped >= '0' && escaped <= '7') {
            char16_t value = static_cast<char16_t>(escaped - '0');
            for (; i < size && text[i] >= '0' && text[i] <= '7'; ++i)
                value = static_cast<char16_t>((value << 3) | (text[i] - '0'));
            decoded += QChar(value);
        } else if (IsLineEnd(escaped) && i < size && IsLineEnd(text[i]) && text[i] != escaped) {
            ++i; // "\r\n" and "\n\r" are one line end
        }
    }
    return decoded;
}

// The text cut where Qt's reader ends a line: at a line end no backslash
// escapes. Each line keeps its line end, so the lines joined give the text.
QList<QByteArrayView> Lines(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            if (i + 1 < text.size() && IsLineEnd(text[i]) && IsLineEnd(text[i + 1]) && text[i] != text[i + 1])
                ++i;
        } else if (IsLineEnd(text[i])) {
            lines.append(text.sliced(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

// Qt writes control characters as escapes and text as UTF-8.
bool IsText(const QByteArray& raw)
{
    for (const char c : raw) {
        if (static_cast<uchar>(c) < 0x20 && c != '\t' && !IsLineEnd(c))
            return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(raw);
    return !decoder.hasError();
}

} // namespace

bool HoldsBinaryValue(QByteArrayView text)
{
    // Qt decodes a value, or an element of a list, that begins with one of the
    // forms: after the "=" or a ",", and the blanks it skips there. "@@" begins
    // a text that starts with "@".
    const QString decoded = DecodeEscapes(text);
    for (const QLatin1String form : {QLatin1String("@Variant("), QLatin1String("@DateTime(")}) {
        for (qsizetype at = decoded.indexOf(form); at >= 0; at = decoded.indexOf(form, at + 1)) {
            const QChar before = at > 0 ? decoded[at - 1] : QChar(u' ');
            if (before == u'=' || before == u',' || before.unicode() <= u' ')
                return true;
        }
    }
    return false;
}

IniText CheckIniText(const QByteArray& raw)
{
    IniText text;
    bool binary = false;
    for (const QByteArrayView line : Lines(raw)) {
        if (HoldsBinaryValue(line))
            binary = true;
        else
            text.readable += line;
    }
    // What Qt could still join across the lines left is not read at all.
    if (HoldsBinaryValue(text.readable)) {
        binary = true;
        text.readable.clear();
    }
    if (binary)
        text.problems.append(QStringLiteral("values in binary form"));
    if (!IsText(raw))
        text.problems.append(QStringLiteral("bytes that are no text"));
    if (!raw.isEmpty() && !IsLineEnd(raw.back()))
        text.problems.append(QStringLiteral("cut short"));
    return text;
}
