// The word passes look words up in hashes and skip rules a line cannot
// match. Here they are compared, on generated lines, with the plain reading
// of their definition: one expression per listed word, searched over the line
// (on the frozen highlighters, which still write each format as they go).
#include <QRandomGenerator>
#include <QRegularExpressionMatchIterator>
#include <gtest/gtest.h>

#include "config/ColorScheme.h"
#include "highlighters_reference.h"
#include "highlighters_support.h"
#include "language/MelHighlighter.h"
#include "language/Python3Highlighter.h"
#include "language/PythonHighlighter.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {
// Returns a pointer into the colour scheme's formats, which the callers dereference when they set
// a format.
const QTextCharFormat* Format(const char* key) { return GetCodeEditorFormatRef(QString::fromLatin1(key)); }

// The separators are an expression for one character that cannot belong to a word, and runs of
// them leave no empty words. With "-" and "$" counted as word characters, "ls-x; $ls; ls" splits
// into "ls-x", "$ls" and "ls".
QStringList Words(const QString& text, const char* separators)
{
    return text.split(QRegularExpression(QString::fromLatin1(separators)), Qt::SkipEmptyParts);
}

// Replaces just the keyword pass of the frozen highlighter; strings, comments, numbers and the
// other colours come from the base class, so a difference in the listings points at the word pass.
class ReferenceMel : public ReferenceMelHighlighter {
public:
    using ReferenceMelHighlighter::ReferenceMelHighlighter;

protected:
    // A word must stand alone in the line to be looked up, but once it is found its whole-word
    // occurrences are coloured, apart from those right after "$" or "-". In "ls-x; $ls; ls" the
    // last word is listed; the search then finds 0, 7 and 11, skips 7 because of the "$" and
    // colours 0 and 11.
    void HighlightKeywords(const QString& text) override
    {
        const QStringList keywords = GetMelKeywords();
        const QStringList commands = GetMelCommands() + GetMelRuntimeCommands() + GetMelProcedures();
        for (const QString& word : Words(text, "[^\\-\\$a-zA-Z0-9_]")) {
            if (word.startsWith(QLatin1Char('$')) || word.startsWith(QLatin1Char('-')))
                continue;
            // Keywords are asked first, so a word in both lists gets the keyword colour.
            const QTextCharFormat* format = keywords.contains(word)   ? Format("melKeywords")
                                            : commands.contains(word) ? Format("melCommands")
                                                                      : nullptr;
            if (!format)
                continue;
            const QRegularExpression pattern(QStringLiteral("\\b") + word + QStringLiteral("\\b"));
            // The search restarts one character further on in the same text, not in a cut-off
            // copy, so the word boundary still sees the character before the offset and cannot
            // match in the middle of a word.
            for (auto m = pattern.match(text); m.hasMatch(); m = pattern.match(text, m.capturedStart() + 1)) {
                const int at = m.capturedStart();
                // The check for at > 0 keeps a match in the first column from reading before the
                // line's start.
                if (at > 0 && (text[at - 1] == QLatin1Char('$') || text[at - 1] == QLatin1Char('-')))
                    continue;
                setFormat(at, word.length(), *format);
            }
        }
    }
};

class ReferencePython : public ReferencePythonHighlighter {
public:
    using ReferencePythonHighlighter::ReferencePythonHighlighter;

protected:
    // Here the dot counts as part of a word, so "x.len" is not a builtin on its own. In "n =
    // len(a) + x.len" the separate "len" is found, and then both occurrences, at 4 and 15, are
    // coloured.
    void HighlightBuiltins(const QString& text) override
    {
        const QStringList builtins = GetPythonBuiltins();
        for (const QString& word : Words(text, "[^\\.a-zA-Z0-9_]")) {
            if (!builtins.contains(word))
                continue;
            const QRegularExpression pattern(QStringLiteral("\\b") + word + QStringLiteral("\\b"));
            for (auto m = pattern.match(text); m.hasMatch(); m = pattern.match(text, m.capturedStart() + 1))
                setFormat(m.capturedStart(), word.length(), *Format("pythonBuiltins"));
        }
    }

    // Keywords are coloured wherever they match as whole words, while a command is coloured only
    // right after a dot. The dot separates words in this pass, so "cmds.ls" yields "ls" as a word
    // of its own.
    void HighlightKeywords(const QString& text) override
    {
        const QStringList keywords = GetPythonKeywords();
        const QStringList commands = GetMelCommands();
        for (const QString& word : Words(text, "[^\\-\\$a-zA-Z0-9_]")) {
            if (word.startsWith(QLatin1Char('$')) || word.startsWith(QLatin1Char('-')))
                continue;
            const QRegularExpression pattern(QStringLiteral("\\b") + word + QStringLiteral("\\b"));
            if (keywords.contains(word)) {
                for (auto it = pattern.globalMatch(text); it.hasNext();) {
                    const auto m = it.next();
                    setFormat(m.capturedStart(), m.capturedLength(), *Format("pythonKeywords"));
                }
            } else if (commands.contains(word)) {
                // Starts at column 1 because a match there or later has a character before it to
                // test for the dot. In "ls = cmds.ls" the first "ls" is passed over and the one at
                // 10 has its dot at 9.
                for (auto m = pattern.match(text, 1); m.hasMatch(); m = pattern.match(text, m.capturedStart() + 1))
                    if (text[m.capturedStart() - 1] == QLatin1Char('.'))
                        setFormat(m.capturedStart(), word.length(), *Format("pythonMelCommands"));
            }
        }
    }
};

// The Python 3 rule list read literally, for lines without strings or comments.
class ReferencePython3Rules : public QSyntaxHighlighter {
public:
    // The order of the Add calls is the precedence: a later rule paints over an earlier one where
    // they overlap.
    explicit ReferencePython3Rules(QTextDocument* document) : QSyntaxHighlighter(document)
    {
        const QStringList keywords = GetPythonKeywords();
        QStringList builtins = GetPythonBuiltins();
        // These names are to keep the keyword colour. Left in the list, the builtin rules, which
        // are added after the keywords, would repaint them.
        builtins.removeAll(QStringLiteral("True"));
        builtins.removeAll(QStringLiteral("False"));
        builtins.removeAll(QStringLiteral("None"));
        for (const QString& word : keywords)
            Add(QStringLiteral("\\b%1\\b").arg(word), "pythonKeywords");
        Add(QStringLiteral("\\bself\\b|\\bcls\\b"), "pythonSelfCls");
        for (const QString& word : builtins)
            Add(QStringLiteral("(?<!\\.)\\b%1\\b").arg(word), "pythonBuiltins");
        // The forms with a dot or an exponent stand before the plain integer, so "1.5" is taken
        // whole instead of as 1 and 5. The operator rule further down still repaints the sign in
        // "1e-5".
        Add(QStringLiteral("\\b0[xX][0-9A-Fa-f_]+\\b|\\b0[oO][0-7_]+\\b|\\b0[bB][01_]+\\b|"
                           "\\b[0-9][0-9_]*\\.[0-9_]*([eE][+-]?[0-9]+)?[jJ]?\\b|"
                           "\\b\\.[0-9][0-9_]*([eE][+-]?[0-9]+)?[jJ]?\\b|"
                           "\\b[0-9][0-9_]*[eE][+-]?[0-9]+[jJ]?\\b|\\b[0-9][0-9_]*[jJ]\\b|\\b[0-9][0-9_]*\\b"),
            "pythonNumbers");
        Add(QStringLiteral("^\\s*@[A-Za-z_][A-Za-z0-9_.]*"), "pythonDecorators");
        // Group 1 restricts the colour to the name, so "def" keeps its keyword colour.
        Add(QStringLiteral("\\bdef\\s+([A-Za-z_][A-Za-z0-9_]*)"), "pythonDefs", 1);
        Add(QStringLiteral("\\bclass\\s+([A-Za-z_][A-Za-z0-9_]*)"), "pythonClasses", 1);
        // Must stay directly before the Add for the call pattern: the size before appending is the
        // index that rule gets, and highlightBlock uses it to recognise the rule.
        callRule = rules.size();
        Add(QStringLiteral("\\b[A-Za-z_][A-Za-z0-9_]*(?=\\s*\\()"), "pythonMethods");
        Add(QStringLiteral("[+\\-*/%=<>!&|^~]+"), "pythonOperators");
        // Anchored at both ends, so it tests a whole captured name: "print" matches, "printer"
        // does not.
        plainNames = QRegularExpression(
            QStringLiteral("^(?:%1)$")
                .arg((keywords + QStringList{QStringLiteral("cls"), QStringLiteral("self")} + builtins)
                         .join(QLatin1Char('|'))));
    }

protected:
    // Runs the rules in list order over the whole line and neither reads nor sets a block state,
    // so each line is coloured on its own.
    void highlightBlock(const QString& text) override
    {
        const QRegularExpression definition(QStringLiteral("\\b(?:def|class)\\s+$"));
        for (int r = 0; r < rules.size(); ++r) {
            for (auto it = rules[r].pattern.globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                if (r == callRule) {
                    // For "def name(" the text to the left of the match is "def ", so the call
                    // rule leaves the name in its definition colour.
                    if (definition.match(text.left(m.capturedStart())).hasMatch())
                        continue;
                    // A listed name keeps its own colour when called, unless it follows a dot:
                    // "print(x)" stays a builtin, while in "obj.print(x)" the match starts at 4
                    // after the dot at 3 and becomes a method.
                    if ((m.capturedStart() == 0 || text[m.capturedStart() - 1] != QLatin1Char('.'))
                        && plainNames.match(m.captured()).hasMatch())
                        continue;
                }
                setFormat(m.capturedStart(rules[r].group), m.capturedLength(rules[r].group), *rules[r].format);
            }
        }
        // Blanks are painted last, so they override a rule that matched across them, such as the
        // indentation in front of a decorator.
        for (int i = 0; i < text.length(); ++i)
            if (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))
                setFormat(i, 1, *Format("whitespaces"));
    }

private:
    struct Rule {
        QRegularExpression pattern;
        const QTextCharFormat* format;
        // The capture group that gets the colour; 0 stands for the whole match.
        int group;
    };
    void Add(const QString& pattern, const char* key, int group = 0)
    {
        rules.append({QRegularExpression(pattern), Format(key), group});
    }
    QList<Rule> rules;
    int callRule = 0;
    QRegularExpression plainNames;
};

// Lines made of listed and unlisted names, joiners and punctuation.
QString GeneratedLines(const char* punctuation, int count)
{
    QStringList names = GetMelKeywords() + GetMelCommands() + GetPythonKeywords();
    names += GetPythonBuiltins().mid(0, 40);
    // The trailing blank in "def " and "class " lets the name that follows be read as a definition
    // even when the joiner is not a blank, provided the joiner permits it.
    names += {QStringLiteral("self"), QStringLiteral("cls"),    QStringLiteral("foo"),          QStringLiteral("x1"),
              QStringLiteral("1.5"),  QStringLiteral("0x_1F"),  QStringLiteral("3j"),           QStringLiteral("1e-5"),
              QStringLiteral("def "), QStringLiteral("class "), QStringLiteral("\u00e9t\u00e9")};
    // The list is split at blanks, so a blank cannot be a mark itself; the loop adds it
    // separately, for about one token in three.
    const QStringList marks = QString::fromUtf8(punctuation).split(QLatin1Char(' '));
    // The fixed seed gives the same lines on each run as long as the word lists stay the same, so
    // a failure can be repeated.
    QRandomGenerator random(20260);
    QStringList lines;
    for (int n = 0; n < count; ++n) {
        QString line;
        // The upper bound is exclusive: a line has 1 to 13 tokens.
        const int tokens = random.bounded(1, 14);
        for (int t = 0; t < tokens; ++t) {
            line += names[random.bounded(int(names.size()))];
            line += random.bounded(3) == 0 ? QStringLiteral(" ") : marks[random.bounded(int(marks.size()))];
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

TEST(HighlighterEquivalence, MelWordPassMatchesOneExpressionPerWord)
{
    // The joiners "-$" and "$-" glue names to flags and variables from both sides, where standing
    // alone and merely occurring differ. There is no backslash among the marks, so an opened
    // string ends with its line and cannot swallow the ones after it.
    const QString text = GeneratedLines(". - $ ( ) ; -$ $- ( \t [ , \"", 3000);
    EXPECT_EQ(Listing(*HighlightedText::Make<MelHighlighter>(text).Editor().document()),
              Listing(*HighlightedText::Make<ReferenceMel>(text).Editor().document()));
}

TEST(HighlighterEquivalence, LegacyPythonWordPassesMatchOneExpressionPerWord)
{
    // The pairs with a dot put names before and after one, which is what separates builtins,
    // methods and commands here.
    const QString text = GeneratedLines(". - $ ( ) .( -. .$ $. : ' , \t", 3000);
    EXPECT_EQ(Listing(*HighlightedText::Make<PythonHighlighter>(text).Editor().document()),
              Listing(*HighlightedText::Make<ReferencePython>(text).Editor().document()));
}

TEST(HighlighterEquivalence, Python3RulesMatchTheRuleListReadLiterally)
{
    // No quote and no "#" may be added to these marks: the reference rules know neither strings
    // nor comments and would differ from the highlighter for that reason alone.
    const QString text = GeneratedLines(". - $ ( ) .( @ = += : , \t \v ( [ ] ** !", 3000);
    EXPECT_EQ(Listing(*HighlightedText::Make<Python3Highlighter>(text).Editor().document()),
              Listing(*HighlightedText::Make<ReferencePython3Rules>(text).Editor().document()));
}
