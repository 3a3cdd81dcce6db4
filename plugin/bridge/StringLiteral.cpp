#include "plugin/bridge/StringLiteral.h"

QString EscapeStringLiteral(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return escaped;
}

QString EscapeDocumentTextLiteral(const QString& text)
{
    QString lines = text;
    lines.replace(QChar(0x2029), QLatin1Char('\n'));
    return EscapeStringLiteral(lines);
}
