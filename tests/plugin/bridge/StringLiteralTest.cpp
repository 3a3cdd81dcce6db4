// The escaping helper against the stand-in's real MEL interpreter and Python:
// every text comes back from the literal exactly as it went in, or, where MEL
// cannot carry it, no literal is made at all.
#include <QStringList>

#include <maya/MGlobal.h>
#include <maya/MQtUtil.h>
#include <maya/MString.h>

#include "plugin/bridge/StringLiteral.h"
#include "te2host/StandInTest.h"

namespace {

struct LiteralCase {
    const char* name;
    QString text;
};

void PrintTo(const LiteralCase& c, std::ostream* out) { *out << c.name; }

const LiteralCase LiteralCases[] = {
    {"Plain", QStringLiteral("plain text")},
    {"LineFeed", QStringLiteral("one\ntwo\n")},
    {"CarriageReturn", QStringLiteral("one\rtwo\r")},
    {"CrLf", QStringLiteral("one\r\ntwo\r\n")},
    {"Nul", QString::fromUtf8("a\0b", 3)},
    {"NulAtTheEnd", QString::fromUtf8("end\0", 4)},
    {"LineSeparator", QStringLiteral("one\u2028two")},
    {"ParagraphSeparator", QStringLiteral("one\u2029two")},
    {"Quotes", QStringLiteral("say \"hi\" and 'bye'")},
    {"Backslashes", QStringLiteral("C:\\new\\table\\\\x00 \\n \\")},
    {"BackslashBeforeQuote", QStringLiteral("\\\"")},
    {"Placeholders", QStringLiteral("%1 %2 %% %L1")},
    {"Everything", QString::fromUtf8("\"\\\r\n\0\xe2\x80\xa8\xe2\x80\xa9%1\\", 15)},
};

// The text's code points, as Python's ord() gives them.
QString CodePoints(const QString& text)
{
    QStringList codes;
    for (const uint code : text.toUcs4())
        codes.append(QString::number(code));
    return codes.join(QLatin1Char(','));
}

class StringLiteralTest : public te2host::StandInTest, public ::testing::WithParamInterface<LiteralCase> {};

TEST_P(StringLiteralTest, PythonReadsTheLiteralBackUnchanged)
{
    const QString& text = GetParam().text;
    const QString literal = EscapePythonStringLiteral(text);
    EXPECT_FALSE(literal.contains(QChar(0)));
    EXPECT_FALSE(literal.contains(QLatin1Char('\r')));
    EXPECT_FALSE(literal.contains(QLatin1Char('\n')));
    // Compared as code points, so that nothing on the way back can hide a
    // difference (a NUL would end the result's C string).
    const QString command = QStringLiteral("\",\".join(str(ord(c)) for c in \"%1\")").arg(literal);
    MString codes;
    ASSERT_TRUE(MGlobal::executePythonCommand(MQtUtil::toMString(command), codes)) << command.toStdString();
    EXPECT_EQ(MQtUtil::toQString(codes), CodePoints(text));
}

TEST_P(StringLiteralTest, MelReadsTheLiteralBackUnchangedOrGetsNone)
{
    const QString& text = GetParam().text;
    const std::optional<QString> literal = EscapeMelStringLiteral(text);
    if (text.contains(QChar(0))) {
        EXPECT_FALSE(literal.has_value());
        return;
    }
    ASSERT_TRUE(literal.has_value());
    EXPECT_FALSE(literal->contains(QLatin1Char('\r')));
    EXPECT_FALSE(literal->contains(QLatin1Char('\n')));
    ASSERT_TRUE(MGlobal::executeCommand("global proc string te2Same(string $s) { return $s; }"));
    MString back;
    const QString command = QStringLiteral("te2Same(\"%1\")").arg(*literal);
    ASSERT_TRUE(MGlobal::executeCommand(MQtUtil::toMString(command), back)) << command.toStdString();
    EXPECT_EQ(MQtUtil::toQString(back), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, StringLiteralTest, ::testing::ValuesIn(LiteralCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
