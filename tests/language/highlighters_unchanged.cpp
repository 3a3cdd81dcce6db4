// The highlighters against their frozen earlier selves (highlighters_reference.h):
// generated MEL and Python, the sample scripts, the first 20,000 lines of the
// interpreter's standard library and random edits give the same format for
// every character, the same block states and the same block data. A
// highlighter's own whole-document pass gives what QSyntaxHighlighter's does.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextDocumentLayout>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "highlighters_comparison.h"
#include "highlighters_reference.h"
#include "highlighters_support.h"
#include "language/MelHighlighter.h"
#include "language/Python3Highlighter.h"
#include "language/PythonHighlighter.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {
QString Tokens(const QStringList& tokens, int lines, quint32 seed)
{
    QRandomGenerator random(seed);
    QStringList text;
    for (int n = 0; n < lines; ++n) {
        QString line;
        const int count = random.bounded(17);
        for (int t = 0; t < count; ++t)
            line += tokens[random.bounded(int(tokens.size()))];
        if (random.bounded(12) == 0)
            line += QLatin1Char('\\');
        text << line;
    }
    return text.join(QLatin1Char('\n'));
}

QStringList Some(const QStringList& names, int count)
{
    QStringList some;
    for (int i = 0; i < names.size() && some.size() < count; i += 1 + names.size() / count)
        some << names[i];
    return some;
}

const QString LoneSurrogate = QString(QChar(0xD800));

// What opens and closes MEL's regions, flags, variables, numbers of every
// shape, brackets, blanks, listed and unlisted names.
QString GeneratedMel(int lines, quint32 seed)
{
    QStringList tokens = {"\"", "\\\"",  "\\\\",         "\\",  "//", "/*",   "*/",   "$a", "$name1", "-flag", "-",
                          "$",  "proc ", "global proc ", "(",   ")",  "{",    "}",    "[",  "]",      "1.5",   ".5",
                          "12", "1.",    "a1",           "3e4", ";",  " ",    "  ",   "\t", "'",      "`",     "+",
                          "=",  "$-",    "-$",           ".",   "é",  "proc", "x.1.2"};
    tokens << LoneSurrogate << QString(QChar(0x2028));
    tokens += Some(GetMelKeywords(), 20);
    tokens += Some(GetMelCommands(), 40);
    tokens += {QStringLiteral("CreatePolygonCube"), QStringLiteral("buildViewMenu")};
    return Tokens(tokens, lines, seed);
}

// What opens and closes Python's strings and comments, with prefixes,
// escapes and f-string fields, numbers of every shape, decorators,
// definitions, calls, operators, listed and unlisted names.
QString GeneratedPython(int lines, quint32 seed)
{
    QStringList tokens = {
        "'",     "\"",    "'''",    "\"\"\"", "f'",     "rf\"",  "Rb'",       "b'",          "F\"\"\"", "fr'''", "xf'",
        "u'",    "bf'",   "{",      "}",      "{{",     "}}",    "{x!r:>10}", "{a[{b: c}]}", "#",       "\\",    "\\'",
        "\\\"",  "@deco", "@",      "def ",   "class ", "self",  "cls",       "(",           ")",       "[",     "]",
        ":",     "!",     "!=",     "=",      "+=",     "**",    ".",         ",",           "0x_FF",   "1e-5",  "3j",
        "1_000", ".5",    "1.5e10", "0o17",   "0b10",   "1.5ex", "12",        " ",           "  ",      "\t",    "é",
        "print", "len",   "cmds.",  "foo",    "x1",     "None",  "if",        "lambda",      "-",       "$",     "1.",
        "e5",    "j",     "0x",     "_1",     "a.b"};
    tokens << LoneSurrogate;
    tokens += Some(GetPythonKeywords(), 15);
    tokens += Some(GetPythonBuiltins(), 25);
    tokens += Some(GetMelCommands(), 15);
    return Tokens(tokens, lines, seed);
}

QString StandardLibrary()
{
    const QDir dir(QStringLiteral("/usr/lib/python3.11"));
    QStringList lines;
    for (const QString& name : dir.entryList({QStringLiteral("*.py")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        lines += QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (lines.size() >= 20000)
            break;
    }
    return lines.mid(0, 20000).join(QLatin1Char('\n'));
}

// Each highlighter of today beside the frozen one it replaces.
struct Pair {
    const char* name;
    MakeHighlighter product;
    MakeHighlighter reference;
};

template <typename H>
std::unique_ptr<QSyntaxHighlighter> Make(QTextDocument* document)
{
    return std::make_unique<H>(document);
}

const Pair Pairs[] = {
    {"plain", &Make<Highlighter>, &Make<ReferenceHighlighter>},
    {"mel", &Make<MelHighlighter>, &Make<ReferenceMelHighlighter>},
    {"legacy python", &Make<PythonHighlighter>, &Make<ReferencePythonHighlighter>},
    {"python 3", &Make<Python3Highlighter>, &Make<ReferencePython3Highlighter>},
};

// Where whitespace is drawn every blank keeps the whitespace colour, as
// before; where it is not, a blank may take the format around it but draws
// as before.
void ExpectUnchanged(const QString& text, const char* what)
{
    for (const Pair& pair : Pairs) {
        for (const bool whitespaceShown : {true, false}) {
            const HighlightedDocument actual(text, pair.product, whitespaceShown);
            const HighlightedDocument expected(text, pair.reference, whitespaceShown);
            EXPECT_TRUE(SameHighlighting(actual.document, expected.document, !whitespaceShown))
                << what << " / " << pair.name << (whitespaceShown ? "" : " / whitespace hidden");
        }
    }
}
// The format ranges of every line, as the layouts keep them.
QList<QList<QTextLayout::FormatRange>> Ranges(const QTextDocument& document)
{
    QList<QList<QTextLayout::FormatRange>> ranges;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        ranges.append(block.layout()->formats());
    return ranges;
}

// Runs of lines that have formats.
int ColouredRuns(const QTextDocument& document)
{
    int runs = 0;
    bool coloured = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const bool now = !block.layout()->formats().isEmpty();
        runs += now && !coloured ? 1 : 0;
        coloured = now;
    }
    return runs;
}

// A highlighter's own pass over a document beside QSyntaxHighlighter's
// (after the text was set, which colours its new lines as an edit): the
// same ranges, states and block data, each run of lines it colours reported
// to the layout once. A
// pass that changes nothing reports nothing, and one after whitespace is
// shown or hidden colours the blanks as QSyntaxHighlighter's pass does.
void ExpectOwnPassAsQts(const QString& text, const char* what)
{
    for (const Pair& pair : Pairs) {
        for (const bool whitespaceShown : {true, false}) {
            SCOPED_TRACE(std::string(what) + " / " + pair.name + (whitespaceShown ? "" : " / whitespace hidden"));
            const HighlightedDocument qts(text, pair.product, whitespaceShown);
            const HighlightedDocument qtsOther(text, pair.product, !whitespaceShown);
            const QList<QList<QTextLayout::FormatRange>> asColouredByTheEdit = Ranges(qts.document);
            for (const HighlightedDocument* qt : {&qts, &qtsOther})
                qt->highlighter->rehighlight();
            EXPECT_EQ(Ranges(qts.document), asColouredByTheEdit);
            QTextDocument own;
            own.setDocumentLayout(new QPlainTextDocumentLayout(&own));
            QTextOption option = own.defaultTextOption();
            option.setFlags(option.flags().setFlag(QTextOption::ShowTabsAndSpaces, whitespaceShown));
            own.setDefaultTextOption(option);
            own.setPlainText(text);
            const std::unique_ptr<QSyntaxHighlighter> made = pair.product(&own);
            auto& highlighter = static_cast<Highlighter&>(*made);
            QSignalSpy updates(own.documentLayout(), &QAbstractTextDocumentLayout::update);
            highlighter.rehighlight();
            EXPECT_TRUE(SameHighlighting(own, qts.document));
            EXPECT_EQ(Ranges(own), Ranges(qts.document));
            EXPECT_LE(updates.count(), ColouredRuns(own));
            // QSyntaxHighlighter's first pass, due since the highlighter came.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();

            updates.clear();
            highlighter.rehighlight();
            EXPECT_EQ(updates.count(), 0);
            EXPECT_EQ(Ranges(own), Ranges(qts.document));

            option.setFlags(option.flags().setFlag(QTextOption::ShowTabsAndSpaces, !whitespaceShown));
            own.setDefaultTextOption(option);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            EXPECT_TRUE(SameHighlighting(own, qtsOther.document));
            EXPECT_EQ(Ranges(own), Ranges(qtsOther.document));
        }
    }
}
} // namespace

TEST(HighlighterOwnPass, GeneratedMel) { ExpectOwnPassAsQts(GeneratedMel(3000, 7), "generated MEL"); }

TEST(HighlighterOwnPass, GeneratedPython) { ExpectOwnPassAsQts(GeneratedPython(3000, 11), "generated Python"); }

TEST(HighlighterOwnPass, SampleScripts)
{
    ExpectOwnPassAsQts(ReadDataFile(QStringLiteral("sample.mel")), "sample.mel");
    ExpectOwnPassAsQts(ReadDataFile(QStringLiteral("sample.py")), "sample.py");
}

TEST(HighlighterUnchanged, GeneratedMel) { ExpectUnchanged(GeneratedMel(3000, 7), "generated MEL"); }

TEST(HighlighterUnchanged, GeneratedPython) { ExpectUnchanged(GeneratedPython(3000, 11), "generated Python"); }

TEST(HighlighterUnchanged, SampleScripts)
{
    ExpectUnchanged(ReadDataFile(QStringLiteral("sample.mel")), "sample.mel");
    ExpectUnchanged(ReadDataFile(QStringLiteral("sample.py")), "sample.py");
}

TEST(HighlighterUnchanged, StandardLibrary) { ExpectUnchanged(StandardLibrary(), "the standard library"); }

// Random edits to one document, as typing, pasting and deleting make them:
// after each the document matches a frozen highlighter given the same edits.
TEST(HighlighterUnchanged, Edits)
{
    const QStringList inserts = {"\"", "'",    "'''", "\"\"\"", "/*",  "*/", "//",  "#",    "\\", "\n", "f'{x}",
                                 "(",  "x = ", "\t",  " ",      "1.5", "$a", "rf'", "\n\n", "{",  "}'", "@d"};
    for (const Pair& pair : Pairs) {
        QRandomGenerator random(3);
        const QString text = GeneratedPython(150, 5) + QLatin1Char('\n') + GeneratedMel(150, 6);
        HighlightedDocument actual(text, pair.product, false);
        HighlightedDocument expected(text, pair.reference, false);
        for (int edit = 0; edit < 200; ++edit) {
            const int length = actual.document.characterCount() - 1;
            const int position = random.bounded(length + 1);
            const int removed = random.bounded(4) == 0 ? std::min(random.bounded(40), length - position) : 0;
            const QString inserted = inserts[random.bounded(int(inserts.size()))];
            for (HighlightedDocument* doc : {&actual, &expected}) {
                QTextCursor cursor(&doc->document);
                cursor.setPosition(position);
                cursor.setPosition(position + removed, QTextCursor::KeepAnchor);
                cursor.insertText(inserted);
            }
            actual.Settle();
            ASSERT_TRUE(SameHighlighting(actual.document, expected.document, true))
                << pair.name << ", edit " << edit << ": " << inserted.toStdString() << " at " << position;
        }
    }
}
