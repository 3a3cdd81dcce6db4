// Python completion over the parse the parser module keeps for each editor:
// what the completer offers against a parse of the whole text each time, and
// the special attributes an instance shows after "self.".
#include <algorithm>
#include <numeric>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <maya/MGlobal.h>

#include "completion_support.h"
#include "language/AutoCompleter.h"
#include "language/PythonAutoCompleter.h"
#include "plugin/bridge/HostBridge.h"

namespace {

class PythonAutoCompleterTest : public PythonCompletionTest {
protected:
    std::unique_ptr<CodeEditor> MakeEditor(const QString& text, bool cursorMarked = true)
    {
        return MakeCompletionEditor(keyBindings, LanguagePython, text, cursorMarked);
    }
    // Opens the popup at the cursor as typing does, and closes it again.
    QStringList CompleteAt(CodeEditor& editor)
    {
        AutoCompleter* completer = CompleterOf(editor);
        completer->hide();
        ShowCompleter(editor, false);
        const QStringList rows = Rows(*completer);
        completer->hide();
        return rows;
    }
    static QString ReadText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Files of Debian's Python 3.11 standard library, one after the other;
    // empty where it is not installed.
    static QString LibraryFiles(std::initializer_list<const char*> names)
    {
        QString text;
        for (const char* name : names)
            text += ReadText(QStringLiteral("/usr/lib/python3.11/") + QLatin1String(name));
        return text;
    }
    // A focused editor over argparse.py and textwrap.py whose requests have
    // their names compared with a whole parse and their comparisons checked
    // (SpyOnKeptEnds); null where the standard library is not installed.
    std::unique_ptr<CodeEditor> MakeCheckedEditor();
    // More than 20 comparisons told of an unchanged start, each deciding
    // what comparing every group decides, and the names of a whole parse.
    static void ExpectCheckedComparisons();
};

struct RealFile {
    const char* path; // relative paths are under tests/data
    int step; // every how many lines a cursor stands
};
const RealFile RealFiles[] = {
    {"/usr/lib/python3.11/argparse.py", 97}, {"/usr/lib/python3.11/ast.py", 89},
    {"/usr/lib/python3.11/textwrap.py", 37}, {"parsers/scene_export.py", 3},
    {"parsers/broken_script.py", 1},
};

// Where the cursor goes on a line, and what is typed there first: the end
// of the line as it is, a new line below it with the same indentation and a
// statement begun, and members asked for after a dot.
struct Typing {
    const char* typed; // after a line break and the line's indentation; null: the line's end as it is
};
const Typing Typings[] = {{nullptr}, {"x = s"}, {"self."}, {"os.pa"}, {"def f(se"}, {"class K(ob"}};

TEST_F(PythonAutoCompleterTest, OffersWhatAParseOfTheWholeTextOffers)
{
    Settings.pythonIncludeKeywords = true;
    Settings.pythonIncludeBuiltins = false;
    ASSERT_TRUE(MGlobal::executePythonCommand("__te2_compare = True"));
    int requests = 0;
    int answered = 0;
    for (const RealFile& file : RealFiles) {
        const QString path = QString::fromLatin1(file.path).startsWith(QLatin1Char('/'))
                                 ? QString::fromLatin1(file.path)
                                 : QStringLiteral(TE2_DATA_DIR "/") + QLatin1String(file.path);
        const QString text = ReadText(path);
        if (text.isEmpty()) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        // One editor per file: each request after the first meets the
        // parse the one before left, from another place and another edit.
        auto editor = MakeEditor(text, false);
        QTextDocument* document = editor->document();
        for (int line = document->blockCount() - 1; line >= 0; line -= file.step) {
            for (const Typing& typing : Typings) {
                const QTextBlock block = document->findBlockByNumber(line);
                QTextCursor cursor(block);
                cursor.movePosition(QTextCursor::EndOfBlock);
                QString typed;
                if (typing.typed) {
                    const QString text = block.text();
                    const QString indent = text.left(qMax(0, int(text.indexOf(QRegularExpression("\\S")))));
                    typed = QLatin1Char('\n') + indent + QLatin1String(typing.typed);
                    cursor.insertText(typed);
                }
                editor->setTextCursor(cursor);
                answered += CompleteAt(*editor).isEmpty() ? 0 : 1;
                ++requests;
                if (!typed.isEmpty()) {
                    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(typed.length()));
                    cursor.removeSelectedText();
                }
            }
        }
        EXPECT_EQ(editor->GetText(), text) << path.toStdString();
    }
    QStringList differences;
    ASSERT_TRUE(QueryPythonStringList(QStringLiteral("__te2_differences"), differences));
    EXPECT_TRUE(differences.isEmpty()) << differences.size() << " of " << requests << ":\n"
                                       << differences.mid(0, 5).join(QLatin1String("\n")).toStdString();
    EXPECT_GT(ParserCallCount(), requests * 9 / 10); // a first module name typed asks nothing
    EXPECT_GT(answered, requests / 3);
}

// Has the parser module note the length of every text it parses for its
// kept groups in __te2_parsed, a long definition's runs included (that spy
// stays); __te2_split is the function it had.
bool SpyOnParsedLengths()
{
    return static_cast<bool>(
        MGlobal::executePythonCommand("__te2_parsed = []\n"
                                      "__te2_split = TolvaneEditorParser._split_groups\n"
                                      "def __te2_spy_split(cls, text):\n"
                                      "    __te2_parsed.append(str(len(text)))\n"
                                      "    return __te2_split.__func__(cls, text)\n"
                                      "TolvaneEditorParser._split_groups = classmethod(__te2_spy_split)\n"
                                      "if not hasattr(TolvaneEditorParser.LongDefinition.step, 'te2_spy'):\n"
                                      "    def __te2_spy_step(self, step=TolvaneEditorParser.LongDefinition.step):\n"
                                      "        done = step(self)\n"
                                      "        __te2_parsed.append(str(self.work))\n"
                                      "        return done\n"
                                      "    __te2_spy_step.te2_spy = True\n"
                                      "    TolvaneEditorParser.LongDefinition.step = __te2_spy_step\n"));
}

// The lengths the spy noted, as numbers.
QList<int> ParsedLengths()
{
    QStringList lengths;
    EXPECT_TRUE(QueryPythonStringList(QStringLiteral("__te2_parsed"), lengths));
    QList<int> numbers;
    for (const QString& length : lengths)
        numbers.append(length.toInt());
    return numbers;
}

// Has the parser module check every comparison told of an unchanged start
// against the comparison of every group, made again on copies of the same
// groups, with the whole text where only its end was handed over (its start
// is then that of the groups): __te2_told gets "same" or both answers for
// each, __te2_heads the first group compared and the number of groups
// ("whole" for a comparison told of nothing). __te2_kept_ends is the
// function it had.
bool SpyOnKeptEnds()
{
    return static_cast<bool>(MGlobal::executePythonCommand(
        "__te2_told = []\n"
        "__te2_heads = []\n"
        "__te2_kept_ends = TolvaneEditorParser.__dict__['_kept_ends']\n"
        "def __te2_checked(old_groups, source, handed=None):\n"
        "    if handed is None:\n"
        "        __te2_heads.append('whole')\n"
        "        return __te2_kept_ends.__func__(old_groups, source)\n"
        "    __te2_heads.append('%d %d' % (handed.first_compared(), len(old_groups)))\n"
        "    copies = [TolvaneEditorParser.StatementGroup(group.text, group.statements, group.own)\n"
        "              for group in old_groups]\n"
        "    origin = handed.origin\n"
        "    whole = ''.join(group.text for group in old_groups)[:origin] + source\n"
        "    head, start, stop, tail = __te2_kept_ends.__func__(copies, whole)\n"
        "    expected = (head, start - origin, stop - origin, tail)\n"
        "    told = __te2_kept_ends.__func__(old_groups, source, handed)\n"
        "    same = told == expected and all(a.text == b.text for a, b in zip(old_groups, copies))\n"
        "    __te2_told.append('same' if same else repr((told, expected)))\n"
        "    return told\n"
        "TolvaneEditorParser._kept_ends = staticmethod(__te2_checked)"));
}

std::unique_ptr<CodeEditor> PythonAutoCompleterTest::MakeCheckedEditor()
{
    const QString text = LibraryFiles({"argparse.py", "textwrap.py"});
    if (text.isEmpty())
        return nullptr;
    EXPECT_TRUE(MGlobal::executePythonCommand("__te2_compare = True"));
    EXPECT_TRUE(SpyOnKeptEnds());
    auto editor = MakeEditor(text, false);
    editor->activateWindow();
    editor->setFocus();
    return editor;
}

void PythonAutoCompleterTest::ExpectCheckedComparisons()
{
    ASSERT_TRUE(MGlobal::executePythonCommand("TolvaneEditorParser._kept_ends = __te2_kept_ends"));
    QStringList told;
    ASSERT_TRUE(QueryPythonStringList(QStringLiteral("__te2_told"), told));
    EXPECT_GT(told.count(QStringLiteral("same")), 20);
    told.removeAll(QStringLiteral("same"));
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1String("\n")).toStdString();
    QStringList differences;
    ASSERT_TRUE(QueryPythonStringList(QStringLiteral("__te2_differences"), differences));
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1String("\n")).toStdString();
}

PythonAutoCompleter* PythonCompleterOf(const CodeEditor& editor)
{
    return qobject_cast<PythonAutoCompleter*>(CompleterOf(editor));
}

// A file just opened is parsed ahead from the editor's pause notice on, in
// slices between events, so its first request parses only its own
// statement, and offers what a parse of the whole text offers.
TEST_F(PythonAutoCompleterTest, AFileJustOpenedIsParsedAheadOfItsFirstRequest)
{
    const QString text = ReadText(QStringLiteral("/usr/lib/python3.11/argparse.py"));
    if (text.isEmpty())
        GTEST_SKIP() << "Debian's Python 3.11 standard library is not installed";
    ASSERT_TRUE(MGlobal::executePythonCommand("__te2_compare = True"));
    ASSERT_TRUE(SpyOnParsedLengths());
    // The marker takes the blank line's place above it: the class before
    // keeps its parse all the same.
    auto editor = MakeEditor(text + QStringLiteral("\n_os.pa"), false);
    QSignalSpy settled(editor.get(), &CodeEditor::TextChanged);
    EXPECT_TRUE(settled.wait(5000));
    PythonAutoCompleter* completer = PythonCompleterOf(*editor);
    EXPECT_TRUE(completer->IsParsingAhead());
    EXPECT_TRUE(QTest::qWaitFor([completer] { return !completer->IsParsingAhead(); }, 60000));
    const QList<int> ahead = ParsedLengths();
    ASSERT_TRUE(MGlobal::executePythonCommand("__te2_parsed.clear()"));
    const QStringList rows = CompleteAt(*editor);
    const QList<int> parsed = ParsedLengths();
    ASSERT_TRUE(MGlobal::executePythonCommand("TolvaneEditorParser._split_groups = __te2_split"));

    // The whole text, its try blocks rewritten, in pieces.
    EXPECT_GT(ahead.size(), 2);
    EXPECT_GT(std::accumulate(ahead.begin(), ahead.end(), 0), text.length() * 9 / 10);
    ASSERT_FALSE(parsed.isEmpty());
    for (int length : parsed)
        EXPECT_LT(length, 200);
    EXPECT_TRUE(rows.contains(QStringLiteral("path")));
    QStringList differences;
    ASSERT_TRUE(QueryPythonStringList(QStringLiteral("__te2_differences"), differences));
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1String("\n")).toStdString();
}

// A text of more than a million characters is parsed ahead as well, its
// statements handed over a slice at a time; a request made meanwhile waits
// for the parse and then offers the names.
TEST_F(PythonAutoCompleterTest, AVeryLongTextIsParsedAheadInSlices)
{
    QString text;
    for (int i = 0; text.length() <= (1 << 20); ++i)
        text += QStringLiteral("value_%1 = %1\n").arg(i);
    ASSERT_TRUE(SpyOnParsedLengths());
    auto editor = MakeEditor(text + QStringLiteral("value_1"), false);
    QSignalSpy settled(editor.get(), &CodeEditor::TextChanged);
    EXPECT_TRUE(settled.wait(5000));
    EXPECT_TRUE(PythonCompleterOf(*editor)->IsParsingAhead());
    const QStringList rows = CompleteAt(*editor);
    const QList<int> ahead = ParsedLengths();
    ASSERT_TRUE(MGlobal::executePythonCommand("TolvaneEditorParser._split_groups = __te2_split"));
    EXPECT_TRUE(rows.contains(QStringLiteral("value_10")));
    EXPECT_GT(ahead.size(), text.length() / 20000);
    // Each piece ends at the first statement past a slice's length.
    for (int length : ahead)
        EXPECT_LT(length, 16384 + 20);
}

// A long text reaches the parser module in parts, none much longer than a
// slice, each handed over between events; an edit made while the parts go
// over has the text sent again from its first part, and the kept parse is
// of the text as edited.
TEST_F(PythonAutoCompleterTest, ALongTextIsHandedOverInPartsAndAgainAfterAnEdit)
{
    const QString text = ReadText(QStringLiteral("/usr/lib/python3.11/argparse.py"));
    if (text.isEmpty())
        GTEST_SKIP() << "Debian's Python 3.11 standard library is not installed";
    ASSERT_TRUE(
        MGlobal::executePythonCommand("__te2_parts = []\n"
                                      "__te2_prepare = TolvaneEditorParser.prepare\n"
                                      "def __te2_spy_prepare(document, source, first=True, last=True, *serial):\n"
                                      "    __te2_parts.append('%d %d %d' % (len(source), first, last))\n"
                                      "    return __te2_prepare(document, source, first, last, *serial)\n"
                                      "TolvaneEditorParser.prepare = staticmethod(__te2_spy_prepare)\n"));
    const auto parts = [] {
        QStringList noted;
        EXPECT_TRUE(QueryPythonStringList(QStringLiteral("__te2_parts"), noted));
        return noted;
    };
    auto editor = MakeEditor(text.repeated(6) + QStringLiteral("\n"), false);
    editor->activateWindow();
    editor->setFocus();
    PythonAutoCompleter* completer = PythonCompleterOf(*editor);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !parts().isEmpty(); }, 10000));
    ASSERT_TRUE(parts().last().endsWith(QLatin1String(" 0")));
    QTest::keyClicks(editor.get(), QStringLiteral("edited_name_69 = 1"));
    QTest::keyClick(editor.get(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([completer] { return !completer->IsParsingAhead(); }, 60000));
    const QStringList noted = parts();
    ASSERT_TRUE(MGlobal::executePythonCommand("TolvaneEditorParser.prepare = __te2_prepare"));

    int firsts = 0;
    for (const QString& part : noted) {
        const QStringList fields = part.split(QLatin1Char(' '));
        EXPECT_LT(fields[0].toInt(), 65536 + 200) << part.toStdString();
        firsts += fields[1].toInt();
    }
    EXPECT_GT(noted.size(), 6 * text.length() / 65536);
    EXPECT_EQ(firsts, 2);
    EXPECT_TRUE(noted.last().endsWith(QLatin1String(" 1")));
    int kept = 0;
    ASSERT_TRUE(MGlobal::executePythonCommand("int('edited_name_69 = 1' in ''.join(group.text for group in\n"
                                              "    list(TolvaneEditorParser._documents.values())[-1].groups))",
                                              kept));
    EXPECT_EQ(kept, 1);
}

// Typed into a long file just opened, the key that opens the popup asks the
// parser for nothing it would have to parse whole: the popup opens once the
// parse ahead is done, with the names of a whole parse. A request left
// behind by the typing that followed opens nothing.
TEST_F(PythonAutoCompleterTest, AKeyInAFileJustOpenedWaitsForTheParseAheadNotTheOtherWayRound)
{
    const QString text = LibraryFiles({"argparse.py", "ast.py", "textwrap.py"});
    if (text.isEmpty())
        GTEST_SKIP() << "Debian's Python 3.11 standard library is not installed";
    ASSERT_TRUE(MGlobal::executePythonCommand("__te2_compare = True"));
    ASSERT_TRUE(SpyOnParsedLengths());
    struct Case {
        const char* typed;
        bool popup;
    } const cases[] = {{"os.", true}, {"os. ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto editor = MakeEditor(text + QStringLiteral("\nimport os\n"), false);
        editor->activateWindow();
        editor->setFocus();
        QSignalSpy settled(editor.get(), &CodeEditor::TextChanged);
        EXPECT_TRUE(settled.wait(5000));
        PythonAutoCompleter* completer = PythonCompleterOf(*editor);
        ASSERT_TRUE(completer->IsParsingAhead());
        ASSERT_TRUE(MGlobal::executePythonCommand("__te2_parsed.clear()"));
        QTest::keyClicks(editor.get(), QString::fromLatin1(c.typed));
        EXPECT_FALSE(completer->isVisible());
        const QList<int> duringKeys = ParsedLengths();
        EXPECT_TRUE(duringKeys.isEmpty() || *std::max_element(duringKeys.begin(), duringKeys.end()) < 32768);
        EXPECT_TRUE(QTest::qWaitFor([completer] { return !completer->IsParsingAhead(); }, 60000));
        QCoreApplication::processEvents();
        EXPECT_EQ(completer->isVisible(), c.popup);
        if (c.popup)
            EXPECT_TRUE(Rows(*completer).contains(QStringLiteral("path")));
    }
    ASSERT_TRUE(MGlobal::executePythonCommand("TolvaneEditorParser._split_groups = __te2_split"));
    QStringList differences;
    ASSERT_TRUE(QueryPythonStringList(QStringLiteral("__te2_differences"), differences));
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1String("\n")).toStdString();
}

// While a file just opened is handed over to the module in parts, or parsed
// there from the top, the key that opens the popup at its end is not written
// out and handed over only for the module to leave it waiting (it keeps no
// part of the text yet, or only the first groups, and would parse all the
// rest): the module is asked nothing until the parse ahead is done, and the
// popup then offers a whole parse's names. Near the top, where the request
// parses only its own statement, the module answers at once.
TEST_F(PythonAutoCompleterTest, AKeyWhileTheTextIsHandedOverAsksTheModuleOnlyWhatItAnswers)
{
    const QString text = LibraryFiles({"argparse.py", "ast.py", "textwrap.py"});
    if (text.isEmpty())
        GTEST_SKIP() << "Debian's Python 3.11 standard library is not installed";
    ASSERT_TRUE(MGlobal::executePythonCommand("__te2_compare = True"));
    ASSERT_TRUE(
        MGlobal::executePythonCommand("__te2_parts = []\n"
                                      "__te2_prepare = TolvaneEditorParser.prepare\n"
                                      "def __te2_spy_prepare(document, source, first=True, last=True, *serial):\n"
                                      "    __te2_parts.append(int(last))\n"
                                      "    return __te2_prepare(document, source, first, last, *serial)\n"
                                      "TolvaneEditorParser.prepare = staticmethod(__te2_spy_prepare)\n"));
    struct Case {
        const char* where;
        bool atTop;
        bool lastPartSent; // the parse under way, else the handover
        bool answeredAtOnce;
    } const cases[] = {{"at the end, handed over", false, false, false},
                       {"at the top, handed over", true, false, true},
                       {"at the end, parsed", false, true, false},
                       {"at the top, parsed", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto editor = MakeEditor(text + QStringLiteral("\n"), false);
        editor->activateWindow();
        editor->setFocus();
        if (c.atTop) {
            editor->moveCursor(QTextCursor::Start);
            QTest::keyClick(editor.get(), Qt::Key_Return);
            QTest::keyClick(editor.get(), Qt::Key_Up);
        }
        PythonAutoCompleter* completer = PythonCompleterOf(*editor);
        // One pass of the event loop at a time, until the first part or the
        // last one is over.
        ASSERT_TRUE(MGlobal::executePythonCommand("__te2_parts.clear()"));
        const char* const reached = c.lastPartSent ? "int(1 in __te2_parts)" : "len(__te2_parts)";
        int parts = 0;
        QElapsedTimer waited;
        waited.start();
        while (parts == 0 && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            ASSERT_TRUE(MGlobal::executePythonCommand(reached, parts));
        }
        int lastPart = -1;
        ASSERT_TRUE(MGlobal::executePythonCommand("__te2_parts[-1]", lastPart));
        ASSERT_EQ(lastPart, int(c.lastPartSent));
        ASSERT_TRUE(completer->IsParsingAhead());
        ClearSentRequests();
        QTest::keyClicks(editor.get(), QStringLiteral("import os"));
        QTest::keyClick(editor.get(), Qt::Key_Return);
        QTest::keyClicks(editor.get(), QStringLiteral("os."));
        EXPECT_EQ(completer->isVisible(), c.answeredAtOnce);
        EXPECT_EQ(ParserCallCount() > 0, c.answeredAtOnce);
        EXPECT_TRUE(QTest::qWaitFor([completer] { return !completer->IsParsingAhead(); }, 60000));
        QCoreApplication::processEvents();
        ASSERT_TRUE(completer->isVisible());
        EXPECT_TRUE(Rows(*completer).contains(QStringLiteral("path")));
    }
    ASSERT_TRUE(MGlobal::executePythonCommand("TolvaneEditorParser.prepare = __te2_prepare"));
    QStringList differences;
    ASSERT_TRUE(QueryPythonStringList(QStringLiteral("__te2_differences"), differences));
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1String("\n")).toStdString();
}

// Keys typed anywhere in a real editor, each request handing the module the
// number of its text and how much of it is unchanged: what the module takes
// as the text's unchanged groups is what comparing every group decides (the
// comparison made again on copies of the groups), and the names are those of
// a whole parse.
TEST_F(PythonAutoCompleterTest, RequestsAnywhereReuseWhatComparingEveryGroupReuses)
{
    auto editor = MakeCheckedEditor();
    if (!editor)
        GTEST_SKIP() << "Debian's Python 3.11 standard library is not installed";
    PythonAutoCompleter* completer = PythonCompleterOf(*editor);
    QSignalSpy settled(editor.get(), &CodeEditor::TextChanged);
    EXPECT_TRUE(settled.wait(5000));
    EXPECT_TRUE(QTest::qWaitFor([completer] { return !completer->IsParsingAhead(); }, 60000));
    QRandomGenerator random(1116);
    const char* const typings[] = {"x = s", "os.pa", "self.", "def f(se", "(", ")", "'", "import o"};
    for (int request = 0; request < 48; ++request) {
        SCOPED_TRACE(request);
        // Typing goes on in one place for a few requests, then elsewhere.
        if (request % 6 == 0) {
            QTextCursor cursor(
                editor->document()->findBlockByNumber(int(random.bounded(editor->document()->blockCount()))));
            cursor.movePosition(QTextCursor::EndOfBlock);
            editor->setTextCursor(cursor);
            QTest::keyClick(editor.get(), Qt::Key_Return);
        }
        if (random.bounded(4) == 0)
            QTest::keyClick(editor.get(), Qt::Key_Backspace);
        QTest::keyClicks(editor.get(), QString::fromLatin1(typings[random.bounded(int(std::size(typings)))]));
        CompleteAt(*editor);
    }
    ExpectCheckedComparisons();
}

// The kept parse of the editor's text, as the parser module holds it: a
// Python expression.
const char* const KeptParse = "list(TolvaneEditorParser._documents.values())[-1]";

// Right after a parse ahead, and after a key typed while it ran whose
// request waited for it: the request names the parse ahead's text, so the
// module compares only the last few of its groups, at the end of the text,
// and what it takes as unchanged is what comparing every group decides.
TEST_F(PythonAutoCompleterTest, TheFirstRequestAfterTheParseAheadNamesItsText)
{
    const QString text = LibraryFiles({"argparse.py", "ast.py", "textwrap.py"});
    if (text.isEmpty())
        GTEST_SKIP() << "Debian's Python 3.11 standard library is not installed";
    ASSERT_TRUE(MGlobal::executePythonCommand("__te2_compare = True"));
    ASSERT_TRUE(SpyOnKeptEnds());
    // The end of each parse ahead is noted among the comparisons.
    ASSERT_TRUE(MGlobal::executePythonCommand("__te2_prepare_step = TolvaneEditorParser.prepare_step\n"
                                              "def __te2_noted_step(document):\n"
                                              "    more = __te2_prepare_step(document)\n"
                                              "    if not more:\n"
                                              "        __te2_heads.append('parsed ahead')\n"
                                              "    return more\n"
                                              "TolvaneEditorParser.prepare_step = staticmethod(__te2_noted_step)"));
    const bool whileParsedAhead[] = {false, true};
    for (const bool whileRunning : whileParsedAhead) {
        SCOPED_TRACE(whileRunning ? "typed while it ran" : "typed after it");
        auto editor = MakeEditor(text + QStringLiteral("\nimport os\n"), false);
        editor->activateWindow();
        editor->setFocus();
        PythonAutoCompleter* completer = PythonCompleterOf(*editor);
        // The whole text handed over, its parse running, or done.
        const auto handedOver = [whileRunning] {
            const QString kept = QLatin1String(KeptParse);
            const QString state = whileRunning ? kept + QLatin1String(".ahead is not None") : kept + ".seen";
            int holds = 0;
            return MGlobal::executePythonCommand(MString(QStringLiteral("int(%1)").arg(state).toUtf8().constData()),
                                                 holds)
                   && holds == 1;
        };
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return handedOver() && completer->IsParsingAhead() == whileRunning; }, 60000));
        ASSERT_TRUE(MGlobal::executePythonCommand("__te2_told.clear()\n__te2_heads.clear()"));
        QTest::keyClicks(editor.get(), QStringLiteral("os."));
        EXPECT_TRUE(QTest::qWaitFor([completer] { return completer->isVisible(); }, 60000));
        EXPECT_TRUE(Rows(*completer).contains(QStringLiteral("path")));
        QStringList told;
        ASSERT_TRUE(QueryPythonStringList(QStringLiteral("__te2_told"), told));
        EXPECT_FALSE(told.isEmpty());
        EXPECT_EQ(told.count(QStringLiteral("same")), told.size()) << told.join(QLatin1String("\n")).toStdString();
        // The comparisons after the parse ahead, the first one the popup's.
        QStringList heads;
        ASSERT_TRUE(QueryPythonStringList(QStringLiteral("__te2_heads"), heads));
        heads = heads.mid(heads.lastIndexOf(QStringLiteral("parsed ahead")) + 1);
        heads.removeAll(QStringLiteral("parsed ahead"));
        ASSERT_FALSE(heads.isEmpty());
        for (const QString& head : heads) {
            const QStringList firstAndCount = head.split(QLatin1Char(' '));
            EXPECT_TRUE(firstAndCount.size() == 2 && firstAndCount[0].toInt() > firstAndCount.value(1).toInt() - 3)
                << head.toStdString();
        }
    }
    ASSERT_TRUE(MGlobal::executePythonCommand("TolvaneEditorParser._kept_ends = __te2_kept_ends\n"
                                              "TolvaneEditorParser.prepare_step = __te2_prepare_step"));
    QStringList differences;
    ASSERT_TRUE(QueryPythonStringList(QStringLiteral("__te2_differences"), differences));
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1String("\n")).toStdString();
}

// The parse ahead keeps the visit's state at the editor's cursor: the first
// request there after it visits only its own statement, not the groups
// between it and the checkpoint before. Lines pasted at the top start that
// parse, which visits every group again, the cursor on the blank line above
// a definition in the middle of the text.
TEST_F(PythonAutoCompleterTest, TheFirstRequestAtTheCursorAfterTheParseAheadVisitsOnlyItsStatement)
{
    const QString text = LibraryFiles({"argparse.py", "ast.py", "textwrap.py"});
    if (text.isEmpty())
        GTEST_SKIP() << "Debian's Python 3.11 standard library is not installed";
    auto editor = MakeEditor(text, false);
    PythonAutoCompleter* completer = PythonCompleterOf(*editor);
    QSignalSpy settled(editor.get(), &CodeEditor::TextChanged);
    EXPECT_TRUE(settled.wait(5000));
    EXPECT_TRUE(QTest::qWaitFor([completer] { return !completer->IsParsingAhead(); }, 60000));
    QTextBlock definition = editor->document()->findBlockByNumber(editor->blockCount() / 2);
    while (definition.isValid() && !definition.text().startsWith(QLatin1String("def "))
           && !definition.text().startsWith(QLatin1String("class ")))
        definition = definition.next();
    ASSERT_TRUE(definition.isValid() && definition.previous().text().isEmpty());
    QString pasted;
    for (int k = 0; k < 60; ++k)
        pasted += QStringLiteral("pasted_%1 = %1\n").arg(k);
    QTextCursor(editor->document()).insertText(pasted);
    editor->setTextCursor(QTextCursor(definition.previous()));
    EXPECT_TRUE(settled.wait(5000));
    EXPECT_TRUE(completer->IsParsingAhead());
    EXPECT_TRUE(QTest::qWaitFor([completer] { return !completer->IsParsingAhead(); }, 60000));
    ASSERT_TRUE(MGlobal::executePythonCommand("__te2_bodies = []\n"
                                              "__te2_body = TolvaneEditorParser.StatementGroup.body\n"
                                              "def __te2_counted_body(group):\n"
                                              "    __te2_bodies.append(group.text)\n"
                                              "    return __te2_body(group)\n"
                                              "TolvaneEditorParser.StatementGroup.body = __te2_counted_body"));
    const QStringList rows = CompleteAt(*editor);
    QStringList visited;
    ASSERT_TRUE(QueryPythonStringList(QStringLiteral("__te2_bodies"), visited));
    ASSERT_TRUE(MGlobal::executePythonCommand("TolvaneEditorParser.StatementGroup.body = __te2_body"));

    EXPECT_TRUE(rows.contains(QStringLiteral("pasted_59")));
    // The marker's statement, parsed anew; what follows it is cut.
    ASSERT_EQ(visited.size(), 1) << visited.join(QLatin1String("\n---\n")).left(2000).toStdString();
    EXPECT_TRUE(visited[0].contains(QLatin1String("__tolvane_lctr_mrrw__")));
}

// Keys typed here and there, with blocks of lines pasted now and then, so
// that the editor's pause has the text parsed ahead again, a few keys typed
// while it runs: each request after it, and the requests after those, take
// as unchanged what comparing every group decides, and the names are those
// of a whole parse.
TEST_F(PythonAutoCompleterTest, RequestsAroundParseAheadsReuseWhatComparingEveryGroupReuses)
{
    auto editor = MakeCheckedEditor();
    if (!editor)
        GTEST_SKIP() << "Debian's Python 3.11 standard library is not installed";
    PythonAutoCompleter* completer = PythonCompleterOf(*editor);
    QTextDocument* document = editor->document();
    QRandomGenerator random(69);
    const char* const typings[] = {"x = s", "os.pa", "self.", "def f(se", "(", ")", "'", "import o"};
    int aheads = 0;
    for (int request = 0; request < 40; ++request) {
        SCOPED_TRACE(request);
        if (request % 8 == 0) {
            // Sixty lines pasted at a line start, or before a top-level
            // statement; the pause has them parsed ahead.
            QTextBlock block = document->findBlockByNumber(int(random.bounded(document->blockCount())));
            while (random.bounded(2) == 0 && block.next().isValid()
                   && (block.text().isEmpty() || block.text().front().isSpace()))
                block = block.next();
            QString pasted;
            for (int line = 0; line < 60; ++line)
                pasted += QStringLiteral("pasted_%1_%2 = %2\n").arg(request).arg(line);
            QTextCursor cursor(block);
            cursor.insertText(pasted);
            editor->setTextCursor(cursor);
            EXPECT_TRUE(QTest::qWaitFor([completer] { return completer->IsParsingAhead(); }, 5000));
            ++aheads;
            if (random.bounded(3) != 0)
                EXPECT_TRUE(QTest::qWaitFor([completer] { return !completer->IsParsingAhead(); }, 60000));
            QTest::keyClick(editor.get(), Qt::Key_Return);
        }
        if (random.bounded(4) == 0)
            QTest::keyClick(editor.get(), Qt::Key_Backspace);
        QTest::keyClicks(editor.get(), QString::fromLatin1(typings[random.bounded(int(std::size(typings)))]));
        CompleteAt(*editor);
    }
    EXPECT_TRUE(QTest::qWaitFor([completer] { return !completer->IsParsingAhead(); }, 60000));
    EXPECT_EQ(aheads, 5);
    ExpectCheckedComparisons();
}

// The parse kept for an editor goes with the editor, so closed files hold no
// memory in Maya's Python.
TEST_F(PythonAutoCompleterTest, TheParseKeptForAnEditorGoesWithIt)
{
    const auto keptCount = [] {
        QStringList count;
        EXPECT_TRUE(QueryPythonStringList(QStringLiteral("[str(len(TolvaneEditorParser._documents))]"), count));
        return count.value(0).toInt();
    };
    const int before = keptCount();
    auto editor = MakeEditor(QStringLiteral("import os\nos.|"));
    EXPECT_TRUE(CompleteAt(*editor).contains(QStringLiteral("path")));
    EXPECT_EQ(keptCount(), before + 1);
    editor.reset();
    EXPECT_EQ(keptCount(), before);
}

TEST_F(PythonAutoCompleterTest, SelfOffersTheSpecialAttributesOfAnInstance)
{
    struct Case {
        const char* text;
        QStringList present;
        QStringList absent;
    } const cases[] = {
        {"class A:\n    def m(self):\n        self.|",
         {"__dict__", "__module__", "__weakref__", "__class__", "m"},
         {"__slots__", "__annotations__"}},
        {"class A:\n    __slots__ = ('x',)\n    def m(self):\n        self.|",
         {"__slots__", "__module__", "__class__"},
         {"__dict__", "__weakref__", "__annotations__"}},
        {"class A:\n    size: int = 1\n    def m(self):\n        self.|",
         {"__annotations__", "__dict__", "__module__"},
         {"__slots__"}},
        {"class Base:\n    __slots__ = ()\nclass A(Base):\n    def m(self):\n        self.|",
         {"__slots__", "__dict__", "__weakref__", "__module__"},
         {"__annotations__"}},
        // Only an instance: members of the class itself stay as they were.
        {"class A:\n    shared = 1\n    @classmethod\n    def m(cls):\n        cls.|", {"shared", "m"}, {"__dict__"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto editor = MakeEditor(QString::fromLatin1(c.text));
        const QStringList rows = CompleteAt(*editor);
        for (const QString& name : c.present)
            EXPECT_TRUE(rows.contains(name)) << name.toStdString();
        for (const QString& name : c.absent)
            EXPECT_FALSE(rows.contains(name)) << name.toStdString();
    }
}

// The places of tests/data/completion/jedi_cases.json (the benchmark's) and
// the names jedi offered there, recorded once with the benchmark's
// --record-jedi: every one of them is offered too, with the settings' default
// keywords and builtins. The exceptions: jedi's "__annotations__" after
// "self." in a class that annotates nothing, whose instances have none (dir()
// does not list it and reading it raises AttributeError); and names the
// module level binds in ways the parser has never followed: the star import
// "from _ast import *" of ast.py ("Or", "operator") and a "global" statement
// inside a function of _pyio.py ("OpenWrapper").
TEST_F(PythonAutoCompleterTest, OffersEveryNameJediOfferedInTheRecordedCases)
{
    const QStringList notFollowed = {QStringLiteral("Or"), QStringLiteral("operator"), QStringLiteral("OpenWrapper")};
    QFile casesFile(QStringLiteral(TE2_DATA_DIR "/completion/jedi_cases.json"));
    ASSERT_TRUE(casesFile.open(QIODevice::ReadOnly));
    const QJsonArray cases = QJsonDocument::fromJson(casesFile.readAll()).object().value("cases").toArray();
    ASSERT_EQ(cases.size(), 4);
    for (const QJsonValue& value : cases) {
        const QJsonObject c = value.toObject();
        SCOPED_TRACE(c.value("name").toString().toStdString());
        QStringList texts;
        for (const QJsonValue& path : c.value("files").toArray()) {
            QString text = ReadText(path.toString());
            if (text.isEmpty())
                GTEST_SKIP() << "Debian's Python 3.11 standard library is not installed";
            if (text.endsWith(QLatin1Char('\n')))
                text.chop(1);
            texts.append(text);
        }
        auto editor =
            MakeEditor(texts.join(QLatin1Char('\n')) + QLatin1Char('\n') + c.value("suffix").toString(), false);
        const QStringList rows = CompleteAt(*editor);
        const QJsonArray jedi = c.value("jedi").toArray();
        ASSERT_FALSE(jedi.isEmpty());
        for (const QJsonValue& name : jedi) {
            if (name.toString() == QLatin1String("__annotations__") && c.value("object").toString() == "self")
                EXPECT_FALSE(rows.contains(name.toString()));
            else if (!notFollowed.contains(name.toString()))
                EXPECT_TRUE(rows.contains(name.toString())) << name.toString().toStdString();
        }
    }
}

} // namespace
