// The hits of find in files equal those of matching every line on its own,
// whatever the expression: the whole-text scan that picks the lines to match
// may only ever leave out lines without hits. Each expression of the table
// is run against a plain line-by-line search over texts of several lines,
// in memory and from a file, with and without case sensitivity.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "mainwindow/FindInFilesSearch.h"
#include "support/TestFiles.h"

namespace {

class FindInFilesSearchTest : public ::testing::Test {
protected:
    // Every line matched on its own, positions counted over the whole text.
    static QList<SearchMatch> LineByLine(const QString& text, const QRegularExpression& regex)
    {
        QList<SearchMatch> hits;
        qsizetype start = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            QRegularExpressionMatchIterator it = regex.globalMatch(line);
            while (it.hasNext())
                hits.append({"f", "f", line.trimmed(), int(start + it.next().capturedStart())});
            start += line.size() + 1;
        }
        return hits;
    }

    static QStringList Describe(const QList<SearchMatch>& hits)
    {
        QStringList described;
        for (const SearchMatch& hit : hits)
            described.append(QStringLiteral("%1 \"%2\"").arg(hit.position).arg(hit.lineText));
        return described;
    }
};

// One or more expressions per kind of construct.
const char* const Expressions[] = {
    // plain
    "b",
    "a b",
    "self",
    "[ab]+",
    "[^a]+",
    ".*",
    ".+$",
    "\\s+",
    "\\s+$",
    "\\S+",
    "\\n",
    "a\\nb",
    "[\\s\\S]",
    "[\\n]",
    "\\N+",
    "\\v",
    "\\h+$",
    "\\Qa.b\\E",
    "a{2}",
    "\\x{62}",
    "def [a-z_]+\\(self",
    // anchors
    "^",
    "$",
    "^b",
    "b$",
    "^$",
    "^\\s*$",
    "(?m)^b",
    "\\bb",
    "\\Bb",
    "b\\b",
    "y\\B",
    // look-arounds
    "(?=b)",
    "a(?=\\s*b)",
    "(?<=a)b",
    "(?<=\\s)y",
    "(?<=^)a",
    "(?!a)",
    "(?<!a)b",
    "b(?!$)",
    "(?=(\\w+))\\w",
    "(?=(\\s*))\\1y",
    "(?<=(a))b",
    // atomic groups and possessive quantifiers
    "(?>[^!]*)\\b",
    "(?>a|ab)c",
    "(?>\\s*)y",
    "x\\s*+$",
    "\\w++\\s",
    "a?+b",
    "\\s{1,3}+y",
    "(?:a|b|\\s)*+$",
    "(\\s|a)++$",
    "[^!]*+\\b",
    // inline options
    "(?-m)^b",
    "(?-m)b$",
    "(?i)B",
    "(?s).+",
    "(?s:a.)b",
    "(?x) b",
    "(?^)^b",
    "(?i-m)^B",
    "(?n)(a)b",
    "(?U)a+",
    // back references
    "(\\w)\\1",
    "(a|b)\\s*\\1",
    "(?<w>\\w+) \\k<w>",
    "(\\s*)y\\1",
    "(?P<w>b)(?P=w)",
    "(b)\\g{1}",
    "(b)\\g1",
    // the match start moved
    "a\\s*\\K(b|)",
    "x\\K",
    "\\s\\K\\w",
    // line breaks and grapheme clusters
    "\\R",
    "a\\R?$",
    "\\r$",
    "\\X$",
    "\\C",
    // the subject's ends and the first match
    "\\z",
    "b\\z",
    "\\Z",
    "y\\Z",
    "\\Ab",
    "\\A",
    "\\G\\w",
    // empty matches
    "x*",
    "\\s*",
    "(?:)",
    "a?",
    "\\b",
    "(?=$)",
    // Unicode
    "\\p{L}+",
    "\\p{Lu}",
    "\\P{L}+$",
    "[[:alpha:]]+$",
    "\\w+$",
    "é\\b",
    "Ü\\w*",
    // conditionals, recursion, subroutines, callouts and verbs
    "(a)?(?(1)b|y)",
    "(\\((?:[^()]|(?1))*\\))",
    "(?1)(b)",
    "(?R)?b",
    "(?&w)(?<w>a)",
    "\\g<1>(b)",
    "(?C1)b",
    "(*CR)^b",
    "(*ANYCRLF)b$",
    "a(*SKIP)(*F)|b",
    "(*positive_lookahead:b)",
    "(?*b)",
    // comments and classes holding syntax
    "(?#a comment)b",
    "[(?>]+",
    "[]a]+",
    "[^]a]+",
    "[[:space:]]*+y",
    "\\[a\\]",
};

const char* const Texts[] = {
    "x  \n  y",
    "ab\nb",
    "abc\n!",
    "aa ab\nb ba\n\nbb\n",
    "  def f(self):\n    return self  \n",
    "a.b (a(b)b)\nbb  b\n  yy",
    "Été über\nÜber été\n",
    "\n\n",
    "",
    "a\rb\r\ny\n",
};

TEST_F(FindInFilesSearchTest, HitsEqualALineByLineSearchForEveryConstruct)
{
    for (const char* expression : Expressions) {
        for (const auto options : {QRegularExpression::NoPatternOption, QRegularExpression::CaseInsensitiveOption}) {
            const QRegularExpression regex(QString::fromUtf8(expression), options);
            ASSERT_TRUE(regex.isValid()) << expression << ": " << regex.errorString().toStdString();
            for (const char* text : Texts) {
                const QString subject = QString::fromUtf8(text);
                SCOPED_TRACE(testing::Message() << "/" << expression << "/" << (options ? "i" : "") << " on \""
                                                << QString(subject).replace("\n", "\\n").toStdString() << "\"");
                EXPECT_EQ(Describe(SearchTextForMatches("f", "f", subject, regex)),
                          Describe(LineByLine(subject, regex)));
            }
        }
    }
}

TEST_F(FindInFilesSearchTest, FilesGiveTheHitsOfTheirLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f");
    for (const char* text : Texts) {
        const QString subject = QString::fromUtf8(text);
        if (subject.contains(QLatin1Char('\r')))
            continue; // a file's "\r\n" is one line break, as in an editor
        ASSERT_TRUE(te2test::WriteBytes(path, QByteArray(text)));
        for (const char* expression : Expressions) {
            const QRegularExpression regex(QString::fromUtf8(expression));
            SCOPED_TRACE(testing::Message() << "/" << expression << "/ on \""
                                            << QString(subject).replace("\n", "\\n").toStdString() << "\"");
            EXPECT_EQ(Describe(SearchFileForMatches(path, regex)), Describe(LineByLine(subject, regex)));
        }
    }
}

// An open editor's text may hold a broken surrogate pair: only its own line
// has no hits, as a line-by-line search gives.
TEST_F(FindInFilesSearchTest, ALoneSurrogateLeavesOutOnlyItsOwnLine)
{
    const QString text = QStringLiteral("ab\n") + QChar(0xD800) + QStringLiteral("b\nb b\n");
    for (const char* expression : {"b", "b$", "(?<=a)b", "x\\s*+$|b"}) {
        SCOPED_TRACE(expression);
        const QRegularExpression regex(QString::fromUtf8(expression));
        const QList<SearchMatch> hits = SearchTextForMatches("f", "f", text, regex);
        EXPECT_EQ(Describe(hits), Describe(LineByLine(text, regex)));
        EXPECT_FALSE(hits.isEmpty());
    }
}

// The three expressions users met, with the hits a line-by-line search gives.
TEST_F(FindInFilesSearchTest, ExpressionsThatReadPastALineBreakFindTheirHits)
{
    struct Case {
        const char* pattern;
        const char* text;
        QList<int> positions;
    };
    const Case cases[] = {
        {"x\\s*+$", "x  \n  y", {0}},
        {"(?-m)^b", "ab\nb", {3}},
        {"(?>[^!]*)\\b", "abc\n!", {0, 3}},
        {"^", "a\n", {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        QList<int> positions;
        for (const SearchMatch& hit : SearchTextForMatches("f", "f", c.text, QRegularExpression(c.pattern)))
            positions.append(hit.position);
        EXPECT_EQ(positions, c.positions);
    }
}

} // namespace
