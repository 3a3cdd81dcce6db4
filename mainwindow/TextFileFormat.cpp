#include "mainwindow/TextFileFormat.h"

#include <algorithm>
#include <cstring>

#include <QByteArrayView>
#include <QStringDecoder>

namespace {

const QByteArrayView Utf8ByteOrderMark("\xEF\xBB\xBF");

// Turns "\r\n" and a lone "\r" into "\n" in place, counting each kind.
void UnifyLineEndings(QString& text, qsizetype& lf, qsizetype& crlf, qsizetype& cr)
{
    lf = crlf = cr = 0;
    const qsizetype firstCr = text.indexOf(QLatin1Char('\r'));
    if (firstCr < 0) {
        lf = text.count(QLatin1Char('\n'));
        return;
    }
    lf = QStringView(text).first(firstCr).count(QLatin1Char('\n'));
    QChar* data = text.data();
    const qsizetype size = text.size();
    qsizetype out = firstCr;
    for (qsizetype in = firstCr; in < size; ++in) {
        QChar ch = data[in];
        if (ch == QLatin1Char('\r')) {
            if (in + 1 < size && data[in + 1] == QLatin1Char('\n')) {
                ++in;
                ++crlf;
            } else {
                ++cr;
            }
            ch = QLatin1Char('\n');
        } else if (ch == QLatin1Char('\n')) {
            ++lf;
        }
        data[out++] = ch;
    }
    text.truncate(out);
}

// "\n" written as "\r\n", with the byte-order mark (if any) in front: one
// pass into a buffer of the final size.
QByteArray WithCrLf(QByteArrayView prefix, const QByteArray& body)
{
    const qsizetype newlines = body.count('\n');
    QByteArray out(prefix.size() + body.size() + newlines, Qt::Uninitialized);
    char* to = out.data();
    if (!prefix.isEmpty()) // an empty view may hold no pointer at all
        std::memcpy(to, prefix.data(), prefix.size());
    to += prefix.size();
    const char* from = body.constData();
    const char* const end = from + body.size();
    while (from < end) {
        const auto* newline = static_cast<const char*>(std::memchr(from, '\n', end - from));
        const char* stop = newline ? newline : end;
        std::memcpy(to, from, stop - from);
        to += stop - from;
        if (!newline)
            break;
        *to++ = '\r';
        *to++ = '\n';
        from = newline + 1;
    }
    return out;
}

} // namespace

QString TextFileFormat::Decode(const QByteArray& bytes, TextFileFormat& format)
{
    format = TextFileFormat();
    QByteArrayView body(bytes);
    if (body.startsWith(Utf8ByteOrderMark)) {
        body = body.sliced(Utf8ByteOrderMark.size());
        format.byteOrderMark = true;
    }
    // A second mark after the first is text: it must come back too.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(body);
    if (utf8.hasError()) {
        // Decoding with replacement characters would lose the bytes at the
        // next save; Latin-1 keeps each one, a leading mark included.
        text = QString::fromLatin1(bytes);
        format.encoding = Encoding::Latin1;
        format.byteOrderMark = false;
    }

    qsizetype lf = 0;
    qsizetype crlf = 0;
    qsizetype cr = 0;
    UnifyLineEndings(text, lf, crlf, cr);
    const qsizetype most = std::max({lf, crlf, cr});
    // A tie keeps the first of LF, CRLF, CR; a single line the platform's.
    if (most > 0)
        format.lineEnding = lf == most ? LineEnding::Lf : crlf == most ? LineEnding::CrLf : LineEnding::Cr;
    format.mixedLineEndings = (lf > 0) + (crlf > 0) + (cr > 0) > 1;
    return text;
}

bool TextFileFormat::CanEncode(const QString& text) const
{
    if (encoding == Encoding::Utf8)
        return true;
    return std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() <= 0xFF; });
}

QByteArray TextFileFormat::Encode(const QString& text) const
{
    QByteArray body = encoding == Encoding::Latin1 ? text.toLatin1() : text.toUtf8();
    const QByteArrayView prefix = byteOrderMark && encoding == Encoding::Utf8 ? Utf8ByteOrderMark : QByteArrayView();
    switch (lineEnding) {
    case LineEnding::CrLf:
        return WithCrLf(prefix, body);
    case LineEnding::Cr:
        body.replace('\n', '\r');
        break;
    case LineEnding::Lf:
        break;
    }
    if (!prefix.isEmpty())
        body.prepend(prefix);
    return body;
}

QString TextFileFormat::NameOf(LineEnding ending)
{
    switch (ending) {
    case LineEnding::CrLf:
        return QStringLiteral("CRLF");
    case LineEnding::Cr:
        return QStringLiteral("CR");
    case LineEnding::Lf:
        break;
    }
    return QStringLiteral("LF");
}
