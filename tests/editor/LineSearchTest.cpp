// The editor's find sees exactly what matching every line of the document
// on its own sees, whichever way the line search takes for the expression
// (a whole-text scan or line by line): the counter and the index of the
// selected match, Find forwards and backwards from every place, the marks
// and Replace All, with and without find in selection. The reference is a
// global match over each block's text.
#include <QTest>
#include <QTextBlock>

#include "code_editor_find_support.h"
#include "editor/ExactText.h"

namespace {

class LineSearchTest : public CodeEditorFindTest {
protected:
    // Every line as its file holds it, matched on its own; only the
    // matches on the lines of [from, to] (the line starting at to is not one
    // of them unless it is the text's last), from the first starting at from
    // up to the first that ends after to.
    static QList<Span> LineByLine(const QTextDocument& document, const QRegularExpression& expression, int from, int to)
    {
        QList<Span> spans;
        const int textEnd = document.characterCount() - 1;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const int position = block.position();
            if (position > to || (position == to && to != textEnd))
                break;
            for (auto it = expression.globalMatch(ExactBlockText(block)); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                const Span span{position + int(match.capturedStart()), position + int(match.capturedEnd())};
                if (span.end > to)
                    return spans;
                if (span.start >= from)
                    spans.append(span);
            }
        }
        return spans;
    }

    // The lines' exact texts with every span replaced by "<>".
    static QString Replaced(const QTextDocument& document, const QList<Span>& spans)
    {
        QString text;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            text += (block.position() > 0 ? QStringLiteral("\n") : QString()) + ExactBlockText(block);
        for (auto span = spans.crbegin(); span != spans.crend(); ++span)
            text.replace(span->start, span->end - span->start, QStringLiteral("<>"));
        return text;
    }

    static QString LinesOf(const QTextDocument& document) { return Replaced(document, {}); }
};

const char* const Expressions[] = {
    // plain, and what a scan of the whole text could carry over a line break
    "b",
    "foo",
    "self",
    "[ab]+",
    "[^a]+",
    ".*",
    "\\s+",
    "\\s+$",
    "\\S+",
    "\\n",
    "a\\s*",
    "(\\w)\\1",
    "(\\s*)y\\1",
    // anchors
    "^",
    "$",
    "^$",
    "^b",
    "b$",
    "(?m)^b",
    "\\bb",
    "b\\b",
    "\\Bb",
    // look-arounds, at line starts and ends among them
    "(?<=^)a",
    "(?<=\\s)y",
    "(?<=a)b",
    "(?<=\\n)b",
    "(?=b)",
    "a(?=\\s*b)",
    "b(?=$)",
    "(?!a)",
    "(?<!a)b",
    // empty matches
    "x*",
    "\\s*",
    "(?:)",
    "a?",
    "|b",
    // searched line by line only
    "x\\s*+$",
    "(?>\\s*)y",
    "(?-m)^b",
    "b\\z",
    "\\Ab",
    "\\G\\w",
    "a\\K\\s*",
    "\\R",
    // options and Unicode
    "(?i)B",
    "\\p{Lu}\\w*",
    "\\x{FDD2}",
    "[\\x{2029}\\x{2028}]",
};

struct Text {
    const char16_t* text;
    // Find in selection over [start, end], widened to whole lines; -1: off.
    int start;
    int end;
};

QString LongText()
{
    // Stretches of lines far apart: the backward search reads upwards in
    // growing stretches, the counter and the forward search the whole text.
    QStringList lines;
    for (int i = 0; i < 600; ++i)
        lines.append(i == 3 || i == 430 ? QStringLiteral("a foo b") : QStringLiteral("xx yy"));
    return lines.join(QLatin1Char('\n'));
}

TEST_F(LineSearchTest, CountFindMarksAndReplaceAllSeeTheMatchesOfEachLine)
{
    const Text texts[] = {
        {u"foo one\ntwo foo\n\nfoo four\nfive foo", -1, -1},
        {u"foo one\ntwo foo\n\nfoo four\nfive foo", 9, 18},
        {u"foo one\ntwo foo\n\nfoo four\nfive foo", 20, 30}, // to the middle of the last line
        {u"ab\nb\n\nbb\n", -1, -1},
        {u"ab\nb\n\nbb\n", 3, 5},
        {u"x  \n  y\ny", -1, -1},
        {u"  def f(self):\n    return self  \n", -1, -1},
        {u"a\n\n\n", -1, -1},
        {u"", -1, -1},
        {u"aa ab\nb ba\n\nbb\n", 0, 9},
        {u"\u00c9t\u00e9 \u00fcber\n\u00dcber b\u00e9\n", -1, -1},
        // Characters the document keeps under stand-ins of its own.
        {u"a\u2029b\nb\ufdd0a\nb\ufdd1 \u2028b\u00a0a", -1, -1},
        {u"a\rb\r\ny\n", -1, -1},
    };
    const auto editor = MakeEditor(LanguageText, QString(), true);
    const QColor matching = BackgroundOf("findReplaceMatching");
    for (const char* pattern : Expressions) {
        const QRegularExpression expression = Expression(pattern);
        ASSERT_TRUE(expression.isValid()) << pattern;
        for (const Text& t : texts) {
            SetExactText(*editor, QString::fromUtf16(t.text));
            const QTextDocument& document = *editor->document();
            const int textEnd = document.characterCount() - 1;
            SCOPED_TRACE(testing::Message()
                         << "/" << pattern << "/ on \"" << LinesOf(document).replace("\n", "\\n").toStdString()
                         << "\" in [" << t.start << ", " << t.end << "]");
            editor->SetFindInSelection(t.start >= 0, t.start, t.end);
            int from = 0;
            int to = textEnd;
            if (t.start >= 0) {
                from = document.findBlock(t.start).position();
                const QTextBlock next = document.findBlock(t.end).next();
                to = next.isValid() ? next.position() : t.end;
            }
            const QList<Span> expected = LineByLine(document, expression, from, to);
            editor->SetFindExpression(expression);

            // The counter, and the index of each selected match (of those
            // that start where no other does).
            int current = 0;
            int count = 0;
            PutCursor(*editor, from);
            editor->CountMatches(expression, current, count);
            EXPECT_EQ(count, expected.size());
            for (int k = 0; k < expected.size(); ++k) {
                const Span& span = expected[k];
                if ((k > 0 && expected[k - 1].start == span.start)
                    || (k + 1 < expected.size() && expected[k + 1].start == span.start))
                    continue;
                PutCursor(*editor, span.end, span.start);
                editor->CountMatches(expression, current, count);
                EXPECT_EQ(current, k + 1) << "selected " << testing::PrintToString(span);
            }

            // Find from every place in the range: the first match starting
            // there or later, the last starting before it, else wrapped.
            for (int position = from; position <= to; ++position) {
                Span forward;
                Span backward;
                for (const Span& span : expected) {
                    if (span.start >= position && forward.start < 0)
                        forward = span;
                    if (span.start < position)
                        backward = span;
                }
                if (expected.isEmpty()) {
                    forward = backward = Span{0, 0}; // the cursor stays
                } else {
                    forward = forward.start < 0 ? expected.first() : forward;
                    backward = backward.start < 0 ? expected.last() : backward;
                }
                PutCursor(*editor, 0);
                EXPECT_EQ(editor->Find(position, false), !expected.isEmpty());
                EXPECT_EQ(SelectionOf(*editor), forward) << "forward from " << position;
                PutCursor(*editor, 0);
                EXPECT_EQ(editor->Find(position, true), !expected.isEmpty());
                EXPECT_EQ(SelectionOf(*editor), backward) << "backward from " << position;
            }

            // The marks: the text is all in view.
            PutCursor(*editor, 0);
            editor->UpdateExtraSelections();
            EXPECT_EQ(MarksWithBackground(*editor, matching), expected);

            // Replace All, undone again.
            const QString lines = LinesOf(document);
            const QString replaced = Replaced(document, expected);
            editor->ReplaceAll(expression, QStringLiteral("<>"), t.start >= 0);
            EXPECT_EQ(LinesOf(document), replaced);
            if (!expected.isEmpty())
                editor->undo();
            EXPECT_EQ(LinesOf(document), lines);
        }
    }
}

TEST_F(LineSearchTest, FarMatchesAreFoundBothWaysAndCountedInALongText)
{
    const auto editor = MakeEditor(LanguageText, LongText());
    const QTextDocument& document = *editor->document();
    for (const char* pattern : {"foo", "(?<=a )foo", "^a foo", "o+ b$", "x\\s*+$|foo"}) {
        SCOPED_TRACE(pattern);
        const QRegularExpression expression = Expression(pattern);
        editor->SetFindExpression(expression);
        const QList<Span> expected = LineByLine(document, expression, 0, document.characterCount() - 1);
        ASSERT_EQ(expected.size(), 2);
        EXPECT_EQ(document.findBlock(expected[0].start).blockNumber(), 3);
        EXPECT_EQ(document.findBlock(expected[1].start).blockNumber(), 430);
        int current = 0;
        int count = 0;
        PutCursor(*editor, expected[1].end, expected[1].start);
        editor->CountMatches(expression, current, count);
        EXPECT_EQ(count, 2);
        EXPECT_EQ(current, 2);
        for (const int line : {0, 2, 4, 100, 300, 429, 431, 599}) {
            const int position = document.findBlockByNumber(line).position();
            const bool between = position > expected[0].start && position <= expected[1].start;
            ASSERT_TRUE(editor->Find(position, false));
            EXPECT_EQ(SelectionOf(*editor), between ? expected[1] : expected[0]) << "forward from line " << line;
            ASSERT_TRUE(editor->Find(position, true));
            EXPECT_EQ(SelectionOf(*editor), between ? expected[0] : expected[1]) << "backward from line " << line;
        }
    }
}

} // namespace
