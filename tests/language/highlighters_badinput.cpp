// Hostile text: every highlighter finishes every line, attaches its record
// and leaves only states it defines.
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

#include "highlighters_support.h"
#include "language/MelHighlighter.h"
#include "language/Python3Highlighter.h"
#include "language/PythonHighlighter.h"

namespace {
// A highlighter under test: make builds a highlighted document from a text, and validStates lists
// the block states its lines may end in, where -1 is plain code.
struct Kind {
    const char* name;
    std::function<HighlightedText(const QString&)> make;
    QList<int> validStates;
};

// The order is fixed: Row::states is indexed by position in this table.
const Kind Kinds[] = {
    {"plain", &HighlightedText::Make<Highlighter>, {-1}},
    {"mel", &HighlightedText::Make<MelHighlighter>, {-1, 0, 1, 2}},
    {"python", &HighlightedText::Make<PythonHighlighter>, {-1, 0, 1, 2, 3, 4}},
    {"python3", &HighlightedText::Make<Python3Highlighter>, {-1, 1, 2, 3, 4, 5, 6, 7, 8}},
};

QString Repeat(const char* piece, int length)
{
    QString text;
    const QString part = QString::fromUtf8(piece);
    // Appends whole pieces and then cuts, so the last one may be partial. The two-character piece
    // backslash-quote grows to 1002 characters and is cut to 1001, which leaves a lone backslash
    // at the end. The piece must not be empty, or the loop would not end.
    while (text.length() < length)
        text += part;
    return text.left(length);
}

// States of every line, for each kind in the order of Kinds.
struct Row {
    const char* what;
    QString text;
    // The outer index is the kind and the inner one the line, so an inner list also fixes how many
    // lines the text splits into.
    QList<QList<int>> states;
};
} // namespace

TEST(HighlighterBadInput, StatesProgressAndRecords)
{
    // Qt's own paragraph separator, at which setPlainText starts a new line just as at a newline.
    const QChar paragraph(0x2029);
    // The quote counts are chosen for what is left open. 1001 double quotes are 333 triples and
    // two more; 333 is odd, so the last triple opens a string and both Python kinds end inside it.
    // After an opening quote, 1001 backslashes are 500 escaped pairs and one that carries the
    // string over the line end; the next line has no backslash, so the state returns to -1.
    const Row rows[] = {
        {"empty document", QString(), {{-1}, {-1}, {-1}, {-1}}},
        {"1000 double quotes", Repeat("\"", 1000), {{-1}, {-1}, {1}, {2}}},
        {"1001 double quotes", Repeat("\"", 1001), {{-1}, {-1}, {1}, {2}}},
        {"1001 single quotes then a line",
         Repeat("'", 1001) + QStringLiteral("\nx"),
         {{-1, -1}, {-1, -1}, {2, 2}, {1, 1}}},
        {"1001 backslashes", Repeat("\\", 1001), {{-1}, {-1}, {-1}, {-1}}},
        {"quote and backslashes",
         QStringLiteral("\"") + Repeat("\\", 1001) + QStringLiteral("\nx"),
         {{-1, -1}, {2, -1}, {3, -1}, {6, -1}}},
        {"escaped quotes ending in a backslash", Repeat("\\\"", 1001), {{-1}, {2}, {3}, {6}}},
        {"unterminated block comment at the end", QStringLiteral("x\n/* a"), {{-1, -1}, {-1, 1}, {-1, -1}, {-1, -1}}},
        {"unterminated triple quote at the end", QStringLiteral("x = '''\n"), {{-1, -1}, {-1, -1}, {2, 2}, {1, 1}}},
        {"unterminated string", QStringLiteral("\"abc\nd"), {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}},
        {"paragraph separator",
         QStringLiteral("s = \"a\\") + paragraph + QStringLiteral("b\" '''") + paragraph + QStringLiteral("'''"),
         {{-1, -1, -1}, {2, -1, -1}, {3, 2, -1}, {6, 1, -1}}},
        {"CRLF and CR line ends",
         QStringLiteral("s = \"a\\\r\nb\" '''\rc\r\n''' /*\r\n*/"),
         {{-1, -1, -1, -1, -1}, {2, -1, -1, 1, -1}, {3, 2, 2, -1, -1}, {6, 1, 1, -1, -1}}},
        {"lone backslash at a line end", QStringLiteral("x = 1 \\\ny"), {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}},
        {"deeply nested f-string field",
         QStringLiteral("f'") + Repeat("{", 5000) + QStringLiteral("x") + Repeat("}", 5000) + QStringLiteral("'"),
         {{-1}, {-1}, {-1}, {-1}}},
    };
    for (const Row& row : rows) {
        for (int k = 0; k < 4; ++k) {
            const Kind& kind = Kinds[k];
            const HighlightedText doc = kind.make(row.text);
            // Compares whole lists, so a wrong number of lines fails as well as a wrong state.
            EXPECT_EQ(doc.States(), row.states[k]) << row.what << " / " << kind.name;
            for (int line = 0; line < doc.States().size(); ++line)
                EXPECT_NE(doc.Data(line), nullptr) << row.what << " / " << kind.name;
        }
    }
}

TEST(HighlighterBadInput, HundredThousandCharacterLines)
{
    const char* pieces[] = {
        "ls -sl \"a\\\"b\" $x (1.5) /* c */ f'{x!r}' # // [y] ",
        "print(f\"{a[{b: (c)}]}\" + '''d''' + \"e\\\\\") ",
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
        "\t \t  (((((((((( {{{{{ [[[[[ ",
        "x(\"(\")'('",
    };
    // The cut at 100000 characters can fall inside a string or comment, so these lines are held to
    // the states their kind defines and not to one exact value. The short second line shows that
    // highlighting goes on from whatever state the long one left.
    for (const char* piece : pieces) {
        const QString line = Repeat(piece, 100000);
        for (const Kind& kind : Kinds) {
            const HighlightedText doc = kind.make(line + QStringLiteral("\nend"));
            ASSERT_EQ(doc.States().size(), 2);
            EXPECT_TRUE(kind.validStates.contains(doc.State(0))) << kind.name << ": " << piece;
            EXPECT_TRUE(kind.validStates.contains(doc.State(1))) << kind.name << ": " << piece;
            EXPECT_NE(doc.Data(1), nullptr);
        }
    }
}

TEST(HighlighterBadInput, LoneSurrogateKeepsTheRulesOfItsLine)
{
    // The expression engine refuses text that is not valid UTF-16; the line
    // is searched with U+FFFD in its place, so every position stays.
    const QString surrogate(QChar(0xD800));
    const auto mel = HighlightedText::Make<MelHighlighter>(QStringLiteral("ls; print \"x\"; // c ") + surrogate);
    EXPECT_EQ(mel.KeyOf(0, QStringLiteral("\"x\"")), QStringLiteral("melStrings"));
    EXPECT_EQ(mel.KeyOf(0, QStringLiteral("//")), QStringLiteral("melComments"));
    EXPECT_EQ(mel.KeyOf(0, QStringLiteral("c")), QStringLiteral("melComments"));
    EXPECT_EQ(mel.KeyOf(0, QStringLiteral("ls")), QStringLiteral("melCommands"));
    // Column 17 is the blank just after the two slashes, at columns 15 and 16. The surrogate
    // stands at column 20.
    EXPECT_TRUE(mel.Data(0)->IsInLineComment(17));
    const auto python = HighlightedText::Make<PythonHighlighter>(QStringLiteral("print(\"x\", 1.5) # c ") + surrogate);
    EXPECT_EQ(python.KeyOf(0, QStringLiteral("\"x\"")), QStringLiteral("pythonStrings"));
    EXPECT_EQ(python.KeyOf(0, QStringLiteral("1.5")), QStringLiteral("pythonNumbers"));
    EXPECT_EQ(python.KeyOf(0, QStringLiteral("#")), QStringLiteral("pythonComments"));
    EXPECT_EQ(python.KeyOf(0, QStringLiteral("c")), QStringLiteral("pythonComments"));
    // Here the surrogate comes first, so all matches lie behind it. A replacement of another
    // length would shift them: "foo" starts at column 4 and would lose its key.
    const auto python3 = HighlightedText::Make<Python3Highlighter>(surrogate + QStringLiteral(" = foo(1.5) # c"));
    EXPECT_EQ(python3.KeyOf(0, QStringLiteral("foo")), QStringLiteral("pythonMethods"));
    EXPECT_EQ(python3.KeyOf(0, QStringLiteral("1.5")), QStringLiteral("pythonNumbers"));
}

TEST(HighlighterBadInput, UnknownStateFromAnotherHighlighterStartsAsCode)
{
    // The editor swaps highlighters on a live document; states left by the
    // previous one are never read as this one's rules.
    QTextDocument document;
    document.setPlainText(QStringLiteral("x = '''\ny\n'''"));
    {
        // The scope ends this highlighter before the next one attaches. The block states outlive
        // it, as they belong to the document.
        Python3Highlighter python3(&document);
        python3.rehighlight();
        // Makes sure a foreign state is really there. The value 1 is also one that the MEL
        // highlighter defines, so reading it as its own would colour these lines by the wrong
        // rule.
        EXPECT_EQ(document.firstBlock().userState(), 1);
    }
    MelHighlighter mel(&document);
    mel.rehighlight();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.userState(), -1);
}
