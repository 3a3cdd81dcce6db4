/*
 * Both functions share one escaping pass and differ only in how they treat NUL: Python gets an
 * escape for it, MEL gets no literal at all.
 */
#include "plugin/bridge/StringLiteral.h"

namespace {

// Backslash first, so the backslashes the later steps add stay single.
QString EscapeCommon(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    escaped.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return escaped;
}

} // namespace

QString EscapePythonStringLiteral(const QString& text)
{
    // Added after the doubling pass, so its own backslash stays single.
    return EscapeCommon(text).replace(QChar(0), QLatin1String("\\x00"));
}

std::optional<QString> EscapeMelStringLiteral(const QString& text)
{
    if (text.contains(QChar(0)))
        return std::nullopt;
    return EscapeCommon(text);
}
