#include "QtPrinters.h"

namespace {

// Control characters, line and paragraph separators and lone surrogates show as
// escapes, so that a listing of text with odd line breaks stays on one line.
bool Escaped(const QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Separator_Line
           || c.category() == QChar::Separator_Paragraph || c.isSurrogate();
}

} // namespace

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\\') {
            *os << '\\' << char(c.unicode());
        } else if (c == u'\n') {
            *os << "\\n";
        } else if (c == u'\r') {
            *os << "\\r";
        } else if (c == u'\t') {
            *os << "\\t";
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            *os << text.mid(i, 2).toStdString();
            ++i;
        } else if (Escaped(c)) {
            *os << "\\u" << QString::number(c.unicode(), 16).rightJustified(4, u'0').toStdString();
        } else {
            *os << QString(c).toStdString();
        }
    }
    *os << '"';
}

void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(list.at(i), os);
    }
    *os << '}';
}
