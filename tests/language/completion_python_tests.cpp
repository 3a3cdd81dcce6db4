// Python completion through the embedded parser in the stand-in Maya's
// Python: the source and object the completer sends for the cursor, and the
// names it offers.
#include <QFile>
#include <QListView>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "completion_support.h"
#include "config/SharedState.h"
#include "language/PythonAutoCompleter.h"
#include "te2host/Recorder.h"

namespace {

// Runs Python completion end to end: the completer rewrites the editor's text so that it can be
// parsed, sends it with the object to complete, and filters the names that come back. Some tests
// inspect the recorded requests, others the rows or the text after a choice. While a popup is open
// and only the prefix grows, the kept names are filtered again without a new request, so a test
// that needs a fresh one hides the popup first. AnswerParserWith fixes the names where a test
// needs known rows.
class PythonCompleterTest : public PythonCompletionTest {
protected:
    // Pass false for cursorMarked when the text is real source, which may hold "|" itself.
    std::unique_ptr<CodeEditor> MakeEditor(const QString& text, bool cursorMarked = true)
    {
        return MakeCompletionEditor(keyBindings, LanguagePython, text, cursorMarked);
    }
    void TearDown() override
    {
        // Forced imports are global and are added to the source sent to the parser, so leftovers
        // would change the requests of later tests.
        AcceptedForcedImports.clear();
        PythonCompletionTest::TearDown();
    }
};

struct SentCase {
    const char* name;
    const char* text; // "|" marks the cursor
    const char* source; // as the parser receives it
    // The name before the last dot at the cursor, such as "os" for "os.pa", or empty when a bare
    // name is completed.
    const char* object;
    bool signature; // keywords and builtins off whatever the settings
};

// The unfinished statement at the cursor gives way to a placeholder that parses: an assignment in
// a body, "while" for a "for" header, or a one-line def or class with "pass". Lines stay
// countable: a call over three lines becomes one assignment and two empty lines. At module level
// the text below is dropped, while inside a function the rest of its body is kept. "try" and
// "except" turn into "if True" and "if False".
const SentCase SentCases[] = {
    {"module-level statement: nothing below reaches the parser", "import os\nos.pa|\nx = 1\n",
     "import os\n__tolvane_lctr_mrrw__ = None\n", "os", false},
    {"indented last line", "def f(x):\n    |", "def f(x):\n    __tolvane_lctr_mrrw__ = None\n", "", false},
    {"def header in a class: the class stays, nothing below", "class A:\n    def foo(se|\n    def bar(self): pass\n",
     "class A:\n    def __tedefloc__(__tolvane_lctr_mrrw__): pass\n", "", true},
    {"class header", "import os\nclass B(os.Pa|", "import os\nclass __teclsloc__(__tolvane_lctr_mrrw__): pass\n", "os",
     true},
    {"for header inside a function", "def f(items):\n    for i in it|:\n        pass\n    return 1\n",
     "def f(items):\n    while __tolvane_lctr_mrrw__:\n        pass\n    return 1\n", "", false},
    {"a call over three lines keeps the line count",
     "def f(a):\n    x = foo(a,\n            b|,\n            c)\n    return x\n",
     "def f(a):\n    __tolvane_lctr_mrrw__ = None\n\n\n    return x\n", "", false},
    {"statement with ';' and a try block", "try:\n    import os\nexcept ImportError:\n    pass\nx = 1; os.pa|",
     "if True:\n    import os\nif False:\n    pass\nx = 1;__tolvane_lctr_mrrw__ = None;\n", "os", false},
    {"a header without body gets pass", "def g(items):\n    for i in items:\n    total = i.re|\n    return total\n",
     "def g(items):\n    for i in items: pass\n    __tolvane_lctr_mrrw__ = None\n    return total\n", "i", false},
    {"a line continuing brackets is no header",
     "class C:\n    def m(self, xs):\n        if [x for x in xs\n            for y in x if y]:\n            pass\n     "
     "   "
     "self.|",
     "class C:\n    def m(self, xs):\n        if [x for x in xs\n            for y in x if y]:\n            pass\n"
     "        __tolvane_lctr_mrrw__ = None\n",
     "self", false},
    {"a line after a backslash is no header", "if a and \\\n        for_b:\n    pass\nos.pa|",
     "if a and \\\n        for_b:\n    pass\n__tolvane_lctr_mrrw__ = None\n", "os", false},
    {"import statement", "import os.pa|", "__tolvane_lctr_mrrw__ = None\nimport os\n", "os", false},
};

class PythonSentSourceTest : public PythonCompleterTest, public ::testing::WithParamInterface<SentCase> {};

TEST_P(PythonSentSourceTest, SendsTheRewrittenSourceAndObject)
{
    const SentCase& c = GetParam();
    // Both settings are on, so a "False" in the request can only come from the completer's own
    // choice for def and class headers.
    Settings.pythonIncludeKeywords = true;
    Settings.pythonIncludeBuiltins = true;
    auto editor = MakeEditor(QString::fromLatin1(c.text));
    ShowCompleter(*editor, true);
    const auto sent = SentRequests();
    // One completion must ask the parser exactly once; stopping here also protects the sent[0]
    // reads below.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].source, QString::fromLatin1(c.source));
    EXPECT_EQ(sent[0].object, QString::fromLatin1(c.object));
    // The flags are recorded as text in Python's spelling, not as bool values.
    const QString expectedFlag = QString::fromLatin1(c.signature ? "False" : "True");
    EXPECT_EQ(sent[0].keywords, expectedFlag);
    EXPECT_EQ(sent[0].builtins, expectedFlag);
}

// The descriptions hold spaces and punctuation, which GoogleTest does not allow in test names, so
// the index is used: the first row is Case0.
INSTANTIATE_TEST_SUITE_P(Cursors, PythonSentSourceTest, ::testing::ValuesIn(SentCases),
                         [](const ::testing::TestParamInfo<SentCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(PythonCompleterTest, ForcedImportsAndWordWrapDoNotChangeTheStatement)
{
    // The forced imports are expected after the rewritten source, one on each line and in this
    // order.
    AcceptedForcedImports = {QStringLiteral("import maya.cmds as cmds"), QStringLiteral("import re")};
    // The bracket is never closed, so the whole "value = [..." statement has to be replaced, not
    // only the "os.pa" at its end.
    const QString text = QStringLiteral("import os\nvalue = [first_long_name, second_long_name, "
                                        "third_long_name, fourth_long_name, os.pa");
    const QString expected = QStringLiteral("import os\n__tolvane_lctr_mrrw__ = None\n"
                                            "import maya.cmds as cmds\nimport re\n");
    auto editor = MakeEditor(text);
    ShowCompleter(*editor, true);
    Settings.wordWrapEnabled = true;
    editor->UpdateTextOptions();
    editor->resize(200, 300);
    QCoreApplication::processEvents();
    // The statement must really cover several visual lines, or the second request would prove
    // nothing about wrapping.
    ASSERT_GT(editor->document()->lastBlock().layout()->lineCount(), 2);
    editor->SetCursorPosition(int(text.length()), false, false);
    // With the popup still open, the next call would filter the kept names and send nothing, and
    // there would be no second request to compare.
    CompleterOf(*editor)->hide();
    ShowCompleter(*editor, true);
    const auto sent = SentRequests();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].source, expected);
    EXPECT_EQ(sent[1].source, expected);
}

TEST_F(PythonCompleterTest, MembersOfAnImportedModuleAndNoParserCallWhileRefiltering)
{
    auto editor = MakeEditor(QStringLiteral("import os\nos."));
    AutoCompleter* completer = CompleterOf(*editor);
    ShowCompleter(*editor, false);
    ASSERT_TRUE(completer->isVisible());
    EXPECT_EQ(ParserCallCount(), 1);
    const QStringList members = Rows(*completer);
    EXPECT_TRUE(members.contains(QStringLiteral("path")));
    EXPECT_TRUE(members.contains(QStringLiteral("getcwd")));

    // The request for "os." is forgotten here, so the count below covers only the two typed
    // letters.
    ClearSentRequests();
    for (const Qt::Key key : {Qt::Key_P, Qt::Key_A}) {
        QTest::keyClick(ListOf(*completer), key);
        // Each key lengthens the prefix, from "" to "p" to "pa", while the object stays "os", so
        // the names already fetched are enough.
        ShowCompleter(*editor, false);
    }
    EXPECT_EQ(editor->GetText(), QStringLiteral("import os\nos.pa"));
    EXPECT_EQ(ParserCallCount(), 0);
    const QStringList narrowed = Rows(*completer);
    EXPECT_TRUE(narrowed.contains(QStringLiteral("path")));
    EXPECT_LT(narrowed.size(), members.size());
    for (const QString& name : narrowed)
        EXPECT_TRUE(name.startsWith(QStringLiteral("pa"), Qt::CaseInsensitive)) << name.toStdString();

    // A name typed in another case still matches; a new dot asks again.
    // The editor refreshes the open popup after each key; back at "os." the
    // prefix is empty and the members are asked for once more.
    QTest::keyClick(ListOf(*completer), Qt::Key_Backspace);
    QTest::keyClick(ListOf(*completer), Qt::Key_Backspace);
    // Deleting back to "os." may itself have asked the parser, so the count is taken after it and
    // later checks compare against this number.
    const int asked = ParserCallCount();
    for (const char* letters : {"PATH"})
        QTest::keyClicks(ListOf(*completer), QString::fromLatin1(letters));
    ShowCompleter(*editor, false);
    EXPECT_EQ(ParserCallCount(), asked);
    // No row begins with "PATH" in that case, so the current row falls back to the first one that
    // matches when case is ignored.
    EXPECT_EQ(CurrentRowText(*completer), QStringLiteral("path"));
    QTest::keyClick(ListOf(*completer), Qt::Key_Period);
    ShowCompleter(*editor, false);
    EXPECT_GT(ParserCallCount(), asked); // the editor asks on the dot itself, then once per refresh
    // A dot does not accept the current row: the text keeps "PATH" as typed, and that spelling is
    // sent as the object.
    EXPECT_EQ(SentRequests().last().object, QStringLiteral("os.PATH"));
}

TEST_F(PythonCompleterTest, UpdateCompletionAfterOsPaOffersPath)
{
    auto editor = MakeEditor(QStringLiteral("import os\nos.pa"));
    AutoCompleter* completer = CompleterOf(*editor);
    ShowCompleter(*editor, false);
    ASSERT_TRUE(completer->isVisible());
    EXPECT_TRUE(Rows(*completer).contains(QStringLiteral("path")));
    EXPECT_TRUE(Rows(*completer).contains(QStringLiteral("pardir")));
    QTest::keyClick(ListOf(*completer), Qt::Key_Return);
    EXPECT_FALSE(completer->isVisible());
    // Which row is current depends on the names in Python's os module, so only the part that each
    // "pa" match shares is compared.
    EXPECT_TRUE(editor->GetText().startsWith(QStringLiteral("import os\nos.pa")));
}

TEST_F(PythonCompleterTest, ImportStatementsCompleteModuleMembers)
{
    for (const char* text : {"import os.pa", "from os import pa", "from os."}) {
        SCOPED_TRACE(text);
        auto editor = MakeEditor(QString::fromLatin1(text));
        ShowCompleter(*editor, false);
        EXPECT_TRUE(Rows(*CompleterOf(*editor)).contains(QStringLiteral("path")));
    }
    // The first module name after "import" opens nothing, even on an explicit request.
    auto editor = MakeEditor(QStringLiteral("import o"));
    ShowCompleter(*editor, true);
    EXPECT_FALSE(CompleterOf(*editor)->isVisible());
    // The three texts in the loop asked once each; "import o" must not reach the parser at all.
    EXPECT_EQ(ParserCallCount(), 3);
}

TEST_F(PythonCompleterTest, AnIndentedEmptyLastLineOffersTheFunctionsParameters)
{
    // With both off, the rows come from the source itself: the two parameters and the function's
    // own name.
    Settings.pythonIncludeKeywords = false;
    Settings.pythonIncludeBuiltins = false;
    // The function has no body yet. The placeholder put on the indented line gives it one, which
    // lets the source parse and places the cursor inside f.
    auto editor = MakeEditor(QStringLiteral("def f(first, second):\n    "));
    ShowCompleter(*editor, true);
    const QStringList rows = Rows(*CompleterOf(*editor));
    EXPECT_TRUE(rows.contains(QStringLiteral("first"))) << rows.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("second")));
    EXPECT_TRUE(rows.contains(QStringLiteral("f")));
}

TEST_F(PythonCompleterTest, SignatureModeOffersSelfWithoutKeywordsOrBuiltins)
{
    Settings.pythonIncludeKeywords = true;
    Settings.pythonIncludeBuiltins = true;
    auto editor = MakeEditor(QStringLiteral("class A:\n    def one(self): pass\n    def two(se"));
    ShowCompleter(*editor, false);
    const QStringList rows = Rows(*CompleterOf(*editor));
    EXPECT_TRUE(rows.contains(QStringLiteral("self"))) << rows.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(rows.contains(QStringLiteral("print")));
    EXPECT_FALSE(rows.contains(QStringLiteral("def")));

    // An explicit request on an empty line lists keywords and builtins too.
    editor = MakeEditor(QStringLiteral("value = 1\n"));
    // An empty line gives ExtractPrefix nothing to complete, but an explicit request still opens
    // the list. The prefix is empty, so no name is filtered out.
    ShowCompleter(*editor, true);
    const QStringList all = Rows(*CompleterOf(*editor));
    EXPECT_TRUE(all.contains(QStringLiteral("value")));
    EXPECT_TRUE(all.contains(QStringLiteral("print")));
    EXPECT_TRUE(all.contains(QStringLiteral("def")));
}

TEST_F(PythonCompleterTest, TheBestMatchIsTheFirstRowWithTheExactCase)
{
    AnswerParserWith({QStringLiteral("Abc"), QStringLiteral("abc"), QStringLiteral("abd")});
    auto editor = MakeEditor(QStringLiteral("ab"));
    AutoCompleter* completer = CompleterOf(*editor);
    ShowCompleter(*editor, false);
    EXPECT_EQ(Rows(*completer), QStringList({QStringLiteral("Abc"), QStringLiteral("abc"), QStringLiteral("abd")}));
    // All three rows match "ab" when case is ignored, but "Abc" differs in its first letter, so
    // the second row is the first exact one.
    EXPECT_EQ(CurrentRowText(*completer), QStringLiteral("abc"));

    AnswerParserWith({QStringLiteral("Abc"), QStringLiteral("ABd")});
    // Hiding the popup makes the next call ask again and get the new answer instead of filtering
    // the old names.
    completer->hide();
    ShowCompleter(*editor, false);
    // Neither name begins with a small "ab", so the first row becomes current.
    EXPECT_EQ(CurrentRowText(*completer), QStringLiteral("Abc"));
}

TEST_F(PythonCompleterTest, AnExplicitRequestWithOneRowAcceptsItUnseen)
{
    AnswerParserWith({QStringLiteral("getcwd"), QStringLiteral("path")});
    auto editor = MakeEditor(QStringLiteral("import os\nos.getc"));
    // Only getcwd begins with "getc", so the single row is accepted at once and replaces the
    // prefix; "os." before it stays.
    ShowCompleter(*editor, true);
    EXPECT_FALSE(CompleterOf(*editor)->isVisible());
    EXPECT_EQ(editor->GetText(), QStringLiteral("import os\nos.getcwd"));
}

TEST_F(PythonCompleterTest, TheLastMethodOfArgparseOffersTheClassMembers)
{
    QFile file(QStringLiteral("/usr/lib/python3.11/argparse.py"));
    // The test reads an installed file, so it is skipped where that file cannot be opened.
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "Debian's Python 3.11 standard library is not installed";
    // Eight spaces put the new line at the depth of a method body, so "self." continues the last
    // method of the file.
    const QString text = QString::fromUtf8(file.readAll()) + QStringLiteral("        self.");
    auto editor = MakeEditor(text, false);
    ShowCompleter(*editor, false);
    const QStringList rows = Rows(*CompleterOf(*editor));
    // Its own methods and attributes, those of both base classes, and object's.
    for (const char* name : {"parse_args", "print_usage", "error", "prog", "add_argument", "add_argument_group",
                             "_registries", "_get_kwargs", "__repr__", "__class__", "formatter_class"})
        EXPECT_TRUE(rows.contains(QString::fromLatin1(name))) << name;
    // A lower bound leaves room for further names beside those listed above.
    EXPECT_GE(rows.size(), 90);

    // The module's own import under another name.
    editor = MakeEditor(text.chopped(13) + QStringLiteral("\n_os.pa"), false);
    ShowCompleter(*editor, false);
    EXPECT_TRUE(Rows(*CompleterOf(*editor)).contains(QStringLiteral("path")));
}

} // namespace
