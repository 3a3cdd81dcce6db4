// The two value formats of the colours file: a format string
// ("foreground,background,weight,italic,underline") and a rule string (nine
// fields joined by ";;;"). The input's first line is read as a format string,
// the rest as a rule string. What a parse produces must survive being written
// and read again unchanged.
#include <cstdio>
#include <cstdlib>

#include <QTextCharFormat>

#include "FuzzInput.h"
#include "config/ColorsFile.h"
#include "config/OutputHighlightRule.h"

namespace {
[[noreturn]] void Fail(const char* what, const QString& first, const QString& second)
{
    std::fprintf(stderr, "colours file round trip broken: %s\n  %s\n  %s\n", what, qPrintable(first),
                 qPrintable(second));
    std::abort();
}

void CheckFormatString(const QString& text)
{
    QTextCharFormat format;
    ParseCharFormat(format, text);
    const QString written = CharFormatToString(format);
    QTextCharFormat reread;
    ParseCharFormat(reread, written);
    if (CharFormatToString(reread) != written)
        Fail("format string", written, CharFormatToString(reread));
}

void CheckRuleString(const QString& text)
{
    OutputHighlightRules.clear();
    ParseOutputHighlightRule(text);
    if (OutputHighlightRules.size() > 1)
        Fail("one rule string gave several rules", text, QString());
    if (OutputHighlightRules.isEmpty())
        return;
    const QString written = OutputHighlightRuleToString(OutputHighlightRules.takeFirst());
    ParseOutputHighlightRule(written);
    if (OutputHighlightRules.size() != 1)
        Fail("a written rule does not read back", written, QString());
    const QString rewritten = OutputHighlightRuleToString(OutputHighlightRules.takeFirst());
    if (rewritten != written)
        Fail("rule string", written, rewritten);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzInput(data, size).Text();
    const qsizetype lineEnd = text.indexOf(u'\n');
    CheckFormatString(text.left(lineEnd));
    CheckRuleString(lineEnd < 0 ? text : text.mid(lineEnd + 1));
    CompareNumericKeys(text.left(lineEnd), text.mid(lineEnd + 1));
    return 0;
}
