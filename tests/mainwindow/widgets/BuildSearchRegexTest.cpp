// The search expression of the find bar and find in files: pattern, options
// and what it finds in a sample text, for the search text and its three
// options.
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "mainwindow/widgets/BuildSearchRegex.h"

namespace {

struct RegexCase {
    const char* text;
    bool matchCase;
    bool wholeWords;
    bool regularExpression;
    const char* pattern;
    const char* subject; // null: no search, nothing to match
    QStringList found; // "offset:text" of every match in the subject
};

QStringList Matches(const QRegularExpression& regex, const QString& subject)
{
    QStringList found;
    for (auto it = regex.globalMatch(subject); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        found << QStringLiteral("%1:%2").arg(match.capturedStart()).arg(match.captured());
    }
    return found;
}

const RegexCase Cases[] = {
    // A literal text is escaped: the dot is only a dot.
    {"a.b", false, false, false, "a\\.b", "axb a.b A.B", {"4:a.b", "8:A.B"}},
    {"a.b", true, false, false, "a\\.b", "axb a.b A.B", {"4:a.b"}},
    {"a.b", false, false, true, "a.b", "axb a.b", {"0:axb", "4:a.b"}},
    {"cat|dog", false, false, false, "cat\\|dog", "cat dog cat|dog", {"8:cat|dog"}},
    // Whole words bound every alternative, not just the outer two.
    {"cat|dog", false, true, true, "\\b(?:cat|dog)\\b", "catalog hotdog cat dog", {"15:cat", "19:dog"}},
    {"cat|dog", false, false, true, "cat|dog", "catalog hotdog", {"0:cat", "11:dog"}},
    {"cat", false, true, false, "\\b(?:cat)\\b", "cat catalog Cat", {"0:cat", "12:Cat"}},
    {"Cat", true, true, false, "\\b(?:Cat)\\b", "cat catalog Cat", {"12:Cat"}},
    {"a+b", false, true, false, "\\b(?:a\\+b)\\b", "a+b aa+bb", {"0:a+b"}},
    // An empty text is no search, whatever the options.
    {"", false, false, false, "", nullptr, {}},
    {"", true, true, true, "", nullptr, {}},
    {"", false, true, false, "", nullptr, {}},
    // An invalid expression matches nothing and stays as typed.
    {"(", false, false, true, "(", "( a (", {}},
    {"a)|(b", false, true, true, "a)|(b", "a b a)|(b", {}},
    {"(", false, true, false, "\\b(?:\\()\\b", "( a (", {}},
    {"(", false, false, false, "\\(", "( a (", {"0:(", "4:("}},
};

} // namespace

TEST(BuildSearchRegexTest, PatternOptionsAndMatchesTable)
{
    for (const RegexCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" case=" << c.matchCase << " word=" << c.wholeWords
                                        << " regex=" << c.regularExpression);
        const QRegularExpression regex =
            BuildSearchRegex(QString::fromUtf8(c.text), c.matchCase, c.wholeWords, c.regularExpression);
        EXPECT_EQ(regex.pattern().toStdString(), c.pattern);
        // Only the case option is ever set; an empty text gets none at all.
        const QRegularExpression::PatternOptions options =
            (c.matchCase || !*c.text) ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption;
        EXPECT_EQ(regex.patternOptions(), options);
        if (c.subject)
            EXPECT_EQ(Matches(regex, QString::fromUtf8(c.subject)), c.found);
    }
}

TEST(BuildSearchRegexTest, OnlyTypedExpressionsCanBeInvalid)
{
    for (const char* text : {"(", "[a-", "a)|(b", "*x", "a\\"}) {
        SCOPED_TRACE(text);
        for (bool wholeWords : {false, true}) {
            const QRegularExpression typed = BuildSearchRegex(QString::fromUtf8(text), false, wholeWords, true);
            EXPECT_FALSE(typed.isValid());
            EXPECT_FALSE(typed.errorString().isEmpty());
            // The offset points into the text as typed.
            EXPECT_EQ(typed.patternErrorOffset(), QRegularExpression(QString::fromUtf8(text)).patternErrorOffset());
            EXPECT_FALSE(typed.match(QStringLiteral("( a ) [a- *x a\\")).hasMatch());
            EXPECT_TRUE(BuildSearchRegex(QString::fromUtf8(text), false, wholeWords, false).isValid());
        }
    }
}
