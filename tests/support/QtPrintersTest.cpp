// Qt strings in gtest's messages and test parameters: quoted text with the
// characters that would break a line escaped.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

TEST(QtPrinters, StringsPrintAsQuotedText)
{
    struct Case {
        QString text;
        const char* printed;
    };
    // A null string prints like an empty one. The last two cases belong together: the emoji is a
    // surrogate pair and prints whole, while its first half alone, 0xd83d, has no valid UTF-8 form
    // and must come out as an escape.
    const Case cases[] = {
        {QStringLiteral("proc f() {}"), "\"proc f() {}\""},
        {QString(), "\"\""},
        {QStringLiteral("say \"hi\"\\n"), "\"say \\\"hi\\\"\\\\n\""},
        {QStringLiteral("a\nb\r\tc"), "\"a\\nb\\r\\tc\""},
        {QStringLiteral("x") + QChar(QChar::ParagraphSeparator) + QChar(QChar::LineSeparator) + QChar(0),
         "\"x\\u2029\\u2028\\u0000\""},
        {QString::fromUtf8("Gr\xc3\xbc\xc3\x9f \xf0\x9f\x99\x82"), "\"Gr\xc3\xbc\xc3\x9f \xf0\x9f\x99\x82\""},
        {QString(QChar(0xd83d)), "\"\\ud83d\""},
    };
    // PrintToString is the route gtest itself takes for values, so this also shows that the
    // PrintTo overloads are picked up.
    for (const Case& c : cases)
        EXPECT_EQ(::testing::PrintToString(c.text), c.printed);
}

TEST(QtPrinters, StringListsPrintTheirItems)
{
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b\n")}), "{\"a\", \"b\\n\"}");
    EXPECT_EQ(::testing::PrintToString(QStringList{}), "{}");
}
