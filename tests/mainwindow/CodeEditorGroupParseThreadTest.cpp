// The group parsing a long text on its parse thread: at a pause in real
// typing the user-interface thread does not parse; when the result comes,
// the marks, the syntax check, pylint's request and the parser reported are
// those of a parse on that thread; an edit during the parse drops its result;
// a tab closed or a group destroyed during a parse is clean. The texts are
// whole files of Python's standard library and generated MEL, in the stand-in
// Maya with the plug-in's scripts (the real syntax check) and the fake pylint.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "CodeEditorGroupSupport.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "language/BaseParser.h"
#include "language/MelParser.h"
#include "language/PythonParser.h"
#include "language/SliceTimer.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/CodeEditorGroupParseThread.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "support/ProcessThreads.h"

namespace {

// Whole files of the standard library, in name order, until the text is
// longer than length; a to-do note at the end.
QString StandardLibraryText(int length)
{
    const QDir dir(QStringLiteral("/usr/lib/python3.11"));
    QString text;
    for (const QString& name : dir.entryList({QStringLiteral("*.py")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
        if (text.size() > length)
            break;
    }
    return text + QStringLiteral("# TODO: the end\n");
}

// Procedures, global variables and comments, blank lines at the top (a
// warning), until the text is longer than length.
QString MelText(int length)
{
    QString text = QStringLiteral("\n\n");
    for (int i = 0; text.size() <= length; ++i) {
        text += QStringLiteral("global proc string build%1(string $root)\n{\n    global int $gCount%1;\n"
                               "    // TODO: name the joints\n    return `joint -n ($root + \"%1\")`;\n}\n"
                               "proc helper%1() { print \"%1\\n\"; }\n")
                    .arg(i);
    }
    return text;
}

// What a parser found, one line per symbol and issue, to compare two parses.
QStringList Described(const BaseParser& parser)
{
    QStringList lines{QStringLiteral("path ") + parser.GetFilePath()};
    for (const OutlineSymbol& symbol : parser.GetSymbols())
        lines << QStringLiteral("symbol %1 %2 %3 %4")
                     .arg(symbol.name)
                     .arg(symbol.kind)
                     .arg(symbol.position)
                     .arg(symbol.level);
    const auto issues = [&](const char* kind, const QList<CodeEditorIssue>& list) {
        for (const CodeEditorIssue& issue : list)
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(QLatin1String(kind), issue.message)
                         .arg(issue.start)
                         .arg(issue.end);
    };
    issues("error", parser.GetErrors());
    issues("warning", parser.GetWarnings());
    issues("todo", parser.GetTodos());
    return lines;
}

// The same text parsed here, on this thread.
QStringList ParsedHere(int language, const QString& text, const QString& path)
{
    MelParser mel;
    PythonParser python;
    BaseParser& parser = language == LanguageMel ? static_cast<BaseParser&>(mel) : python;
    parser.Parse(text, path);
    return Described(parser);
}

class GroupParseThreadTest : public CodeEditorGroupTest {
protected:
    void SetUp() override
    {
        CodeEditorGroupTest::SetUp();
        LoadEmbeddedScripts();
        Settings.pylintEnabled = false;
        Settings.pylintPath = QStringLiteral(TE2_DATA_DIR "/pylint/fake_pylint.py");
        Settings.pylintUseMinimalCheckers = false;
    }

    CodeEditor* Editor(int index = 0) const { return group->GetCodeEditor(index); }
    CodeEditorGroupParseThread* ParseThread() const { return group->findChild<CodeEditorGroupParseThread*>(); }

    // Waits until the editor's text has rested and the group's parser holds
    // what a parse of it here finds.
    ::testing::AssertionResult Settled(CodeEditor* editor, int language)
    {
        const bool settled = QTest::qWaitFor(
            [&] {
                BaseParser* parser = group->GetCurrentParser();
                return !editor->IsTextChangePending() && parser
                       && Described(*parser) == ParsedHere(language, editor->GetText(), editor->GetFilePath());
            },
            20000);
        if (settled)
            return ::testing::AssertionSuccess();
        BaseParser* parser = group->GetCurrentParser();
        return ::testing::AssertionFailure()
               << "no parse of the text came: pending " << editor->IsTextChangePending() << ", parser "
               << (parser ? Described(*parser).join(u'\n') : QStringLiteral("none")).toStdString() << "; here "
               << ParsedHere(language, editor->GetText(), editor->GetFilePath()).join(u'\n').toStdString();
    }

    // The message of each line that has one.
    static QMap<int, QString> Marks(CodeEditor* editor)
    {
        QMap<int, QString> marks;
        const QTextCursor kept = editor->textCursor();
        for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
            editor->setTextCursor(QTextCursor(block));
            const QString message = editor->GetCurrentLineMessage();
            if (!message.isEmpty())
                marks.insert(block.blockNumber(), message);
        }
        editor->setTextCursor(kept);
        return marks;
    }
};

struct LongTextCase {
    const char* name;
    int language;
    bool pylint;
    const char* typed; // at the end of the text
};

class GroupLongTextTest : public GroupParseThreadTest, public ::testing::WithParamInterface<LongTextCase> {};

TEST_P(GroupLongTextTest, APauseParsesOnTheThreadAndWhatFollowsIsTheParseOfTheText)
{
    const LongTextCase& c = GetParam();
    Settings.pylintEnabled = c.pylint;
    const bool mel = c.language == LanguageMel;
    const QString text = mel ? MelText(CodeEditorGroup::ThreadedParseLength + 20000)
                             : StandardLibraryText(CodeEditorGroup::ThreadedParseLength + 20000);
    AddEditor(mel ? QStringLiteral("long.mel") : QStringLiteral("long.py"), c.language, text);
    CodeEditor* editor = Editor();
    ASSERT_TRUE(Settled(editor, c.language));
    const QMap<int, QString> marksBefore = Marks(editor);

    // What the group does in the pause, and in which order after it.
    QStringList events;
    int parsedInThePause = -1;
    QSignalSpy parsers(group, &CodeEditorGroup::ParserUpdated);
    QObject::connect(group, &CodeEditorGroup::ParserUpdated, editor, [&] { events << QStringLiteral("parser"); });
    QObject::connect(group, &CodeEditorGroup::PylintSourceCode, editor, [&](const QString& sent) {
        events << (sent == editor->GetText() ? "pylint" : "pylint other text");
    });
    // Connected after the group: runs once the group has answered the pause.
    QObject::connect(editor, &CodeEditor::TextChanged, editor, [&] { parsedInThePause = int(events.size()); });
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QLatin1String(c.typed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return parsedInThePause >= 0; }, 5000)) << "the pause came";
    EXPECT_EQ(parsedInThePause, 0) << "the pause itself parses nothing";
    ASSERT_TRUE(parsers.wait(20000)) << "the result came";

    BaseParser* parser = parsers.last().at(0).value<BaseParser*>();
    ASSERT_EQ(parser, group->GetCurrentParser());
    EXPECT_EQ(Described(*parser), ParsedHere(c.language, editor->GetText(), editor->GetFilePath()));
    if (c.pylint) {
        EXPECT_EQ(events, (QStringList{QStringLiteral("pylint"), QStringLiteral("parser")}));
        EXPECT_EQ(Marks(editor), marksBefore) << "the marks wait for pylint's answer";
        return;
    }
    EXPECT_EQ(events, QStringList{QStringLiteral("parser")});
    // The marks, the syntax check's included (a long text's answers between
    // events), are those the parser's lists give when handed over here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->IsSyntaxCheckPending(); }, 10000));
    const QMap<int, QString> marks = Marks(editor);
    editor->SetIssues(parser->GetErrors(), parser->GetWarnings(), parser->GetTodos());
    EXPECT_EQ(marks, Marks(editor));
    // Python's by the syntax check, MEL's a to-do note.
    EXPECT_TRUE(marks.contains(editor->document()->lastBlock().blockNumber())) << "the typed line is marked";
}

INSTANTIATE_TEST_SUITE_P(Table, GroupLongTextTest,
                         ::testing::Values(LongTextCase{"Python", LanguagePython, false, "value = = 1"},
                                           LongTextCase{"PythonWithPylint", LanguagePython, true, "value = = 1"},
                                           LongTextCase{"Mel", LanguageMel, false, "proc typed() {} // TODO: typed"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupParseThreadTest, AnEditDuringTheParseDropsItsResultAndThePauseParsesTheNewText)
{
    AddEditor(QStringLiteral("long.py"), LanguagePython, StandardLibraryText(CodeEditorGroup::ThreadedParseLength));
    CodeEditor* editor = Editor();
    ASSERT_TRUE(Settled(editor, LanguagePython));
    const QMap<int, QString> marksBefore = Marks(editor);
    QSignalSpy parsed(ParseThread(), &CodeEditorGroupParseThread::Parsed);
    QSignalSpy parsers(group, &CodeEditorGroup::ParserUpdated);

    group->ParseCurrentCodeEditor();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    // The key comes before the result can: both reach this thread's loop.
    QTest::keyClicks(editor, QStringLiteral("def typed(): pass"));
    ASSERT_TRUE(parsed.wait(20000)) << "the parse of the text before the key ended";
    EXPECT_EQ(parsers.count(), 0) << "its result is dropped";
    EXPECT_EQ(Marks(editor), marksBefore);

    ASSERT_TRUE(parsers.wait(20000)) << "the pause after the key parses again";
    ASSERT_EQ(parsers.count(), 1);
    BaseParser* parser = parsers.at(0).at(0).value<BaseParser*>();
    EXPECT_EQ(Described(*parser), ParsedHere(LanguagePython, editor->GetText(), editor->GetFilePath()));
    EXPECT_TRUE(Described(*parser).join(u'\n').contains(QLatin1String("symbol typed")));
}

TEST_F(GroupParseThreadTest, AnotherFilesResultsAreNotShownWhileALongTextIsParsed)
{
    AddEditor(QStringLiteral("short.py"), LanguagePython, QStringLiteral("def short():\n    pass\n"));
    ASSERT_TRUE(Settled(Editor(0), LanguagePython));
    AddEditor(QStringLiteral("long.py"), LanguagePython, StandardLibraryText(CodeEditorGroup::ThreadedParseLength));
    // The window parses the tab it makes current.
    group->SetCurrentTab(1);
    group->ParseCurrentCodeEditor();
    ASSERT_TRUE(Settled(Editor(1), LanguagePython));
    group->SetCurrentTab(0);
    group->ParseCurrentCodeEditor();
    ASSERT_TRUE(Settled(Editor(0), LanguagePython));

    QSignalSpy parsers(group, &CodeEditorGroup::ParserUpdated);
    group->SetCurrentTab(1);
    group->ParseCurrentCodeEditor();
    ASSERT_EQ(parsers.count(), 1) << "the short file's results go at once";
    BaseParser* parser = parsers.at(0).at(0).value<BaseParser*>();
    EXPECT_EQ(Described(*parser), QStringList{QStringLiteral("path ") + PathOf(QStringLiteral("long.py"))});
    ASSERT_TRUE(parsers.wait(20000));
    EXPECT_EQ(Described(*parser), ParsedHere(LanguagePython, Editor(1)->GetText(), Editor(1)->GetFilePath()));
}

// The thread's result is taken in a turn of its own among the slices of the
// services that work between events: the pass of the event loop that takes
// it runs no other slice, so the two never add up to one hold.
TEST_F(GroupParseThreadTest, TheResultIsTakenInAPassWithNoOtherSlice)
{
    AddEditor(QStringLiteral("long.py"), LanguagePython, StandardLibraryText(CodeEditorGroup::ThreadedParseLength));
    ASSERT_TRUE(Settled(Editor(), LanguagePython));
    // A service that slices on without end, as a long parse ahead does.
    SliceTimer service;
    int slices = 0;
    QObject::connect(&service, &SliceTimer::timeout, [&] {
        ++slices;
        service.start();
    });
    service.start();
    QSignalSpy parsers(group, &CodeEditorGroup::ParserUpdated);
    group->ParseCurrentCodeEditor();
    int slicesInItsPass = -1;
    QElapsedTimer waited;
    waited.start();
    while (parsers.isEmpty() && waited.elapsed() < 20000) {
        const int before = slices;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!parsers.isEmpty())
            slicesInItsPass = slices - before;
    }
    ASSERT_EQ(parsers.count(), 1);
    EXPECT_EQ(slicesInItsPass, 0);
    EXPECT_GT(slices, 0);
}

TEST_F(GroupParseThreadTest, ATabClosedDuringAParseDropsItsResult)
{
    AddEditor(QStringLiteral("long.py"), LanguagePython, StandardLibraryText(CodeEditorGroup::ThreadedParseLength));
    ASSERT_TRUE(Settled(Editor(), LanguagePython));
    QSignalSpy parsed(ParseThread(), &CodeEditorGroupParseThread::Parsed);
    QSignalSpy parsers(group, &CodeEditorGroup::ParserUpdated);
    group->ParseCurrentCodeEditor();
    group->DeleteCodeEditor(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(group->GetCodeEditorCount(), 0);
    ASSERT_TRUE(parsed.wait(20000));
    QCoreApplication::processEvents();
    EXPECT_EQ(parsers.count(), 0);
}

TEST_F(GroupParseThreadTest, AGroupDestroyedDuringAParseEndsItsThread)
{
    // About 3 M characters: a parse of tens of milliseconds.
    const QString text = StandardLibraryText(30 * CodeEditorGroup::ThreadedParseLength);
    for (int round = 0; round < 3; ++round) {
        const QSet<QString> threadsBefore = te2test::QThreadTasks();
        AddEditor(QStringLiteral("long%1.py").arg(round), LanguagePython, text);
        group->ParseCurrentCodeEditor();
        ASSERT_NE(ParseThread(), nullptr);
        QSet<QString> started;
        // The system thread takes its name as it starts.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !(started = te2test::QThreadTasks() - threadsBefore).isEmpty(); }, 2000));
        QElapsedTimer timer;
        timer.start();
        delete group;
        group = nullptr;
        // The parse running is waited for: well under a second.
        EXPECT_LT(timer.elapsed(), 5000) << "round " << round;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !te2test::QThreadTasks().intersects(started); }, 2000))
            << "round " << round;
        group = new CodeEditorGroup(round, &keyBindings, &window);
        group->setGeometry(0, 0, 800, 500);
        group->show();
    }
}

} // namespace
