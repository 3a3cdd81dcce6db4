// The saved tabs reopened by a fresh window in a fresh stand-in Maya, from
// real files: a whole round trip, hand-edited or hostile entries, files gone
// since the save, and the groups and the active one kept together.
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "config/UserDirectories.h"
#include "editor/CodeEditor.h"
#include "editor/EditorTabInfo.h"
#include "language/BaseParser.h"
#include "mainwindow/CodeEditorGroup.h"
#include "support/HostMessages.h"
#include "support/QtWarnings.h"

namespace {

// Three procs: fold headers at blocks 0, 3 and 6.
const QString ThreeProcs = QStringLiteral("proc a() {\n    print 1;\n}\nproc b() {\n    print 2;\n}\n"
                                          "proc c() {\n    print 3;\n}\n");

QString LongText()
{
    QString text = QStringLiteral("proc long() {\n");
    for (int line = 0; line < 200; ++line)
        text += QStringLiteral("    print %1;\n").arg(line);
    return text + QStringLiteral("}\n");
}

class RestoreTest : public TolvaneEditorTest {
protected:
    void SetUp() override
    {
        TolvaneEditorTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir().mkpath(GetInternalBufferDir()));
    }

    QString Write(const QString& name, const QString& text)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return QFileInfo(path).absoluteFilePath();
    }

    // The file paths of the tabs of the group at `position`, in tab order.
    QStringList PathsAt(int position) const
    {
        QStringList paths;
        if (CodeEditorGroup* group = Groups().value(position))
            for (const EditorTabInfo& info : group->GetEditorInfos())
                paths << info.path;
        return paths;
    }

    // Saves as shut-down does, throws the window away, reads the settings
    // file as the next start would and builds a fresh window on it.
    void Restart(bool show = true)
    {
        window->PrepareForShutdown();
        window.reset();
        Settings = SettingsRecord();
        LoadSettings();
        MakeWindow(show);
    }

    QTemporaryDir folder;
};

TEST_F(RestoreTest, ARestartBringsBackTheTabsOfEveryGroupAsTheyWere)
{
    MakeWindow();
    // Group 0 holds enough tabs for its strip to scroll.
    QStringList paths[3];
    for (int n = 0; n < 8; ++n)
        paths[0] << Write(QStringLiteral("first%1.mel").arg(n), ThreeProcs);
    paths[1] << Write(QStringLiteral("second0.mel"), LongText()) << Write(QStringLiteral("second1.mel"), ThreeProcs)
             << Write(QStringLiteral("second2.py"), QStringLiteral("print(2)\n"));
    paths[2] << Write(QStringLiteral("third0.py"), QStringLiteral("import os\n"));
    for (int position = 0; position < 3; ++position) {
        window->MakeCodeEditorGroupActive(Groups()[position]);
        for (const QString& path : paths[position])
            window->OpenFile(path);
    }
    // A buffer with unsaved text, which the shut-down writes.
    window->MakeCodeEditorGroupActive(Groups()[2]);
    window->NewBuffer(LanguagePython);
    CodeEditorGroup* third = Groups()[2];
    third->GetCodeEditor(1)->setPlainText(QStringLiteral("x = 1\n"));
    third->GetCodeEditor(1)->SetModified(true);
    const QString bufferPath = third->GetCodeEditor(1)->GetFilePath();
    ASSERT_EQ(PathsAt(2), QStringList({paths[2][0], bufferPath}));

    CodeEditorGroup* first = Groups()[0];
    // Its current tab scrolls the strip to show it.
    first->SetCurrentTab(6);
    first->SetCursorPosition(6, 25, false);
    CodeEditorGroup* second = Groups()[1];
    second->SetCurrentTab(1);
    second->SetFoldedBlocks(1, {0});
    ASSERT_EQ(second->GetFoldedBlocks(1), QList<int>{0});
    second->SetCursorPosition(1, 30, false); // on the line after the fold
    second->SetCursorPosition(0, 1200, false);
    second->SetScrollPosition(0, 100);
    third->SetCurrentTab(0);
    window->MakeCodeEditorGroupActive(second);
    QApplication::processEvents();
    window->BuildTabDetails();
    const QStringList savedTabs = Settings.tabDetails;
    const QStringList savedFolds = Settings.foldedBlocks;
    const QStringList savedStrips = Settings.tabBarScrolling;
    ASSERT_GT(first->GetTabBarScrollPosition(), 0);

    // Hidden, the restored window holds every value as it was read: the
    // state it would save is the one saved, strip scrolls and the cursor and
    // scroll of every tab included.
    Restart(false);
    window->BuildTabDetails();
    EXPECT_EQ(Settings.tabDetails, savedTabs);
    EXPECT_EQ(Settings.foldedBlocks, savedFolds);
    EXPECT_EQ(Settings.tabBarScrolling, savedStrips);

    window->resize(1200, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (int position = 0; position < 3; ++position)
        EXPECT_EQ(PathsAt(position), paths[position] + (position == 2 ? QStringList{bufferPath} : QStringList()))
            << position;
    const QList<CodeEditorGroup*> groups = Groups();
    EXPECT_EQ(groups[0]->GetCurrentIndex(), 6);
    EXPECT_EQ(groups[1]->GetCurrentIndex(), 1);
    EXPECT_EQ(groups[2]->GetCurrentIndex(), 0);
    EXPECT_EQ(window->GetActiveCodeEditorGroup(), groups[1]);
    EXPECT_EQ(Settings.activeTabViewIndex, 1);
    // The fold is on the second tab of group 1 and nowhere else.
    EXPECT_EQ(groups[1]->GetFoldedBlocks(1), QList<int>{0});
    EXPECT_FALSE(groups[1]->GetCodeEditor(1)->document()->findBlockByNumber(1).isVisible());
    for (int position = 0; position < 3; ++position)
        for (int index = 0; index < groups[position]->GetCodeEditorCount(); ++index)
            if (position != 1 || index != 1)
                EXPECT_TRUE(groups[position]->GetFoldedBlocks(index).isEmpty()) << position << " " << index;
    EXPECT_EQ(groups[0]->GetCursorPosition(6), 25);
    EXPECT_EQ(groups[1]->GetCursorPosition(1), 30);
    EXPECT_EQ(groups[1]->GetCursorPosition(0), 1200);
    // Shown, the long tab scrolls to where it was.
    groups[1]->SetCurrentTab(0);
    EXPECT_EQ(groups[1]->GetCodeEditor(0)->verticalScrollBar()->value(), 100);
    // Shown, the strip of the first group is scrolled still (how far
    // depends on its width, which the state does not hold).
    EXPECT_GT(groups[0]->GetTabBarScrollPosition(), 0);
    EXPECT_EQ(groups[2]->GetCodeEditor(1)->GetText(), QStringLiteral("x = 1\n"));
    EXPECT_EQ(groups[2]->GetCodeEditor(1)->GetKind(), KindInternalBuffer);
}

TEST_F(RestoreTest, AScrolledTabKeepsItsPlaceOverTwoRestartsWithoutBeingLookedAt)
{
    MakeWindow();
    const QString longPath = Write(QStringLiteral("long.mel"), LongText());
    const QString shortPath = Write(QStringLiteral("short.mel"), ThreeProcs);
    window->OpenFile(longPath);
    window->OpenFile(shortPath);
    CodeEditorGroup* group = Groups()[0];
    group->SetCurrentTab(0);
    group->SetScrollPosition(0, 60);
    ASSERT_EQ(group->GetScrollPosition(0), 60);
    group->SetCurrentTab(1);

    // The restored window stays hidden, so the long tab never shows: its
    // scroll still waits when the next shut-down saves it.
    Restart(false);
    EXPECT_EQ(Groups()[0]->GetScrollPosition(0), 60);
    Restart();
    EXPECT_EQ(Groups()[0]->GetCurrentIndex(), 1);
    Groups()[0]->SetCurrentTab(0);
    EXPECT_EQ(Groups()[0]->GetCodeEditor(0)->verticalScrollBar()->value(), 60);
}

TEST_F(RestoreTest, AHiddenRestoredWindowKeepsTheSavedGeometry)
{
    const QRect saved(31, 42, 640, 480);
    Settings.windowGeometry = saved;
    Settings.tabDetails = QStringList{QStringLiteral("0;1;%1;1;0;0").arg(Write(QStringLiteral("a.mel"), ThreeProcs))};
    MakeWindow(false);
    ASSERT_EQ(window->GetTotalCodeEditorCount(), 1);
    window->PrepareForShutdown();
    Settings = SettingsRecord();
    LoadSettings();
    EXPECT_EQ(Settings.windowGeometry, saved);
}

// Each entry alone in "tabDetails": where its tab lands, if anywhere.
TEST_F(RestoreTest, EntriesAreReadByTheFieldRules)
{
    const QString file = Write(QStringLiteral("plain.mel"), ThreeProcs);
    const QString oddFile = Write(QStringLiteral("a;b;c.mel"), ThreeProcs);
    const QString bufferName = QStringLiteral("melBuffer_abc123.mel");
    const QString buffer = QDir(GetInternalBufferDir()).filePath(bufferName);
    const QString outsider = Write(QStringLiteral("melBuffer_zzz999.mel"), ThreeProcs);
    {
        QFile bufferFile(buffer);
        ASSERT_TRUE(bufferFile.open(QIODevice::WriteOnly));
        bufferFile.write("print 1;\n");
    }
    const struct Case {
        QString entry;
        QString path; // the file the entry names
        bool opened;
        QString name; // the tab's name when opened
    } cases[] = {
        {QStringLiteral("7;1;%1;1;0;0").arg(file), file, true, QStringLiteral("plain.mel")},
        {QStringLiteral("x;1;%1;1;0;0").arg(file), file, true, QStringLiteral("plain.mel")},
        {QStringLiteral("-1;1;%1;1;zz;yy").arg(file), file, true, QStringLiteral("plain.mel")},
        {QStringLiteral("0;2;%1;1;0;0").arg(file), file, false, QString()},
        {QStringLiteral("0;1;%1;1;0").arg(file), file, false, QString()},
        {QStringLiteral("0;0;%1;1;0;0").arg(bufferName), buffer, true, QStringLiteral("MEL")},
        {QStringLiteral("0;0;%1;1;0;0;Mine").arg(bufferName), buffer, true, QStringLiteral("Mine")},
        {QStringLiteral("0;0;%1;1;0;0;Mine").arg(outsider), outsider, false, QString()},
        {QStringLiteral("0;1;%1;1;0;0").arg(oddFile), oddFile, true, QStringLiteral("a;b;c.mel")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        window.reset();
        Settings = SettingsRecord();
        Settings.tabDetails = QStringList{c.entry};
        keepFirstStartBuffers = true;
        MakeWindow(false);
        CodeEditorGroup* group = window->GetCodeEditorGroupByPath(c.path);
        if (!c.opened) {
            EXPECT_EQ(group, nullptr);
            // Nothing came back: the first start's two buffers.
            EXPECT_EQ(window->GetTotalCodeEditorCount(), 2);
            continue;
        }
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group, Groups()[0]);
        EXPECT_EQ(window->GetTotalCodeEditorCount(), 1);
        EditorTabInfo info;
        ASSERT_TRUE(group->GetEditorInfo(group->IndexOfPath(c.path), info));
        EXPECT_EQ(info.name, c.name);
        EXPECT_EQ(group->GetCursorPosition(0), 0);
    }
    // The buffer named by a whole path was neither opened nor touched.
    EXPECT_TRUE(QFileInfo::exists(outsider));
    EXPECT_TRUE(QFileInfo::exists(buffer));
}

TEST_F(RestoreTest, AFileGoneSinceTheSaveIsReportedOnceAndTheOthersKeepTheirOwnFolds)
{
    const QString kept0 = Write(QStringLiteral("kept0.mel"), ThreeProcs);
    const QString gone = Write(QStringLiteral("gone.mel"), ThreeProcs);
    const QString kept1 = Write(QStringLiteral("kept1.mel"), ThreeProcs);
    Settings.tabDetails =
        QStringList{QStringLiteral("0;1;%1;0;5;0").arg(kept0), QStringLiteral("0;1;%1;0;9;0").arg(gone),
                    QStringLiteral("0;1;%1;1;40;0").arg(kept1)};
    Settings.foldedBlocks = QStringList{"0", "-1", "3", "-1", "6", "x", "-1"};
    ASSERT_TRUE(QFile::remove(gone));
    te2test::TakeMessages();
    MakeWindow();

    std::vector<std::string> ownErrors;
    for (const std::string& error : te2test::ErrorMessages())
        if (error.rfind("[TolvaneEditor2] ", 0) == 0)
            ownErrors.push_back(error);
    EXPECT_EQ(ownErrors, std::vector<std::string>{
                             QStringLiteral("[TolvaneEditor2] Failed to open file: %1").arg(gone).toStdString()});
    CodeEditorGroup* group = Groups()[0];
    EXPECT_EQ(PathsAt(0), QStringList({kept0, kept1}));
    EXPECT_EQ(group->GetFoldedBlocks(0), QList<int>{0});
    EXPECT_EQ(group->GetFoldedBlocks(1), QList<int>{6});
    EXPECT_EQ(group->GetCursorPosition(0), 5);
    EXPECT_EQ(group->GetCursorPosition(1), 40);
    EXPECT_EQ(group->GetCurrentIndex(), 1);
}

// A saved tab whose file has become a named pipe would hold the start for
// ever: it is refused, saying why, and the others come back.
TEST_F(RestoreTest, ATabWhoseFileIsNowANamedPipeIsRefusedWithTheReason)
{
    const QString kept = Write(QStringLiteral("kept.mel"), ThreeProcs);
    const QString pipe = folder.filePath(QStringLiteral("pipe.mel"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Settings.tabDetails =
        QStringList{QStringLiteral("0;1;%1;0;0;0").arg(pipe), QStringLiteral("0;1;%1;1;0;0").arg(kept)};
    te2test::TakeMessages();
    MakeWindow();

    EXPECT_TRUE(te2test::AnyMessageContains(
        QStringLiteral("Failed to open file: %1 (it is a named pipe, not a regular file)").arg(pipe).toStdString()));
    EXPECT_EQ(PathsAt(0), QStringList{kept});
}

TEST_F(RestoreTest, WhenNoTabOfTheFirstGroupComesBackTheNextGroupsStayWhole)
{
    const QString gone0 = Write(QStringLiteral("gone0.mel"), ThreeProcs);
    const QString gone1 = Write(QStringLiteral("gone1.mel"), ThreeProcs);
    const QString second0 = Write(QStringLiteral("second0.mel"), ThreeProcs);
    const QString second1 = Write(QStringLiteral("second1.mel"), ThreeProcs);
    const QString third0 = Write(QStringLiteral("third0.mel"), ThreeProcs);
    Settings.tabDetails =
        QStringList{QStringLiteral("0;1;%1;1;0;0").arg(gone0), QStringLiteral("0;1;%1;0;0;0").arg(gone1),
                    QStringLiteral("1;1;%1;0;0;0").arg(second0), QStringLiteral("1;1;%1;1;0;0").arg(second1),
                    QStringLiteral("2;1;%1;1;0;0").arg(third0)};
    Settings.foldedBlocks = QStringList{"-1", "-1", "-1", "3", "-1", "6", "-1"};
    Settings.activeTabViewIndex = 2;
    ASSERT_TRUE(QFile::remove(gone0));
    ASSERT_TRUE(QFile::remove(gone1));
    MakeWindow();

    EXPECT_EQ(PathsAt(0), QStringList({second0, second1}));
    EXPECT_EQ(PathsAt(1), QStringList({third0}));
    EXPECT_TRUE(PathsAt(2).isEmpty());
    EXPECT_EQ(Groups()[0]->GetCurrentIndex(), 1);
    EXPECT_EQ(Groups()[0]->GetFoldedBlocks(1), QList<int>{3});
    EXPECT_EQ(Groups()[1]->GetFoldedBlocks(0), QList<int>{6});
    // The saved active group is still the active one, at its new position.
    EXPECT_EQ(window->GetActiveCodeEditorGroup(), Groups()[1]);
    EXPECT_EQ(Settings.activeTabViewIndex, 1);
}

TEST_F(RestoreTest, AnActiveGroupThatGotNoTabBackGivesWayToTheFirst)
{
    const QString kept = Write(QStringLiteral("kept.mel"), ThreeProcs);
    const QString gone = Write(QStringLiteral("gone.mel"), ThreeProcs);
    const struct {
        QStringList tabDetails;
        int saved;
    } cases[] = {
        {{QStringLiteral("0;1;%1;1;0;0").arg(kept), QStringLiteral("1;1;%1;1;0;0").arg(gone)}, 1},
        {{QStringLiteral("0;1;%1;1;0;0").arg(kept)}, 5},
        {{QStringLiteral("0;1;%1;1;0;0").arg(kept)}, -1},
    };
    ASSERT_TRUE(QFile::remove(gone));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        window.reset();
        Settings = SettingsRecord();
        Settings.tabDetails = c.tabDetails;
        Settings.activeTabViewIndex = c.saved;
        MakeWindow();
        EXPECT_EQ(Settings.activeTabViewIndex, 0);
        EXPECT_EQ(window->GetActiveCodeEditorGroup(), window->GetCodeEditorGroupByPath(kept));
        // New tabs have a group to go to.
        window->NewBuffer(LanguageMel);
        EXPECT_EQ(window->GetTotalCodeEditorCount(), 2);
    }
}

TEST_F(RestoreTest, NoGroupParsesWhileTabsAreRestored)
{
    Settings.tabDetails = QStringList{QStringLiteral("0;1;%1;1;0;0").arg(Write(QStringLiteral("a.mel"), ThreeProcs))};
    MakeWindow();
    CodeEditorGroup* group = Groups()[0];
    QSignalSpy updates(group, &CodeEditorGroup::ParserUpdated);
    window->SetRestoringTabs(true);
    group->ParseCurrentCodeEditor();
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.takeFirst().at(0).value<BaseParser*>(), nullptr);
    window->SetRestoringTabs(false);
    group->ParseCurrentCodeEditor();
    ASSERT_EQ(updates.size(), 1);
    EXPECT_NE(updates.takeFirst().at(0).value<BaseParser*>(), nullptr);
}

} // namespace

namespace {

TEST_F(RestoreTest, ACursorPastTheEndOfAFileThatShrankLandsAtItsEnd)
{
    // Saved with the cursor at 53 of a longer text; the file has changed since.
    const QString shrunk = Write(QStringLiteral("shrunk.mel"), QStringLiteral("print 1;\n"));
    Settings.tabDetails = QStringList{QStringLiteral("0;1;%1;1;53;0").arg(shrunk)};
    Settings.foldedBlocks = QStringList{"-1"};
    te2test::QtWarnings capture;
    MakeWindow();
    EXPECT_EQ(Groups()[0]->GetCursorPosition(0), 9);
    EXPECT_EQ(capture.warnings, QStringList());
}

TEST_F(RestoreTest, TheWindowsMainScenariosPrintNoQtWarning)
{
    te2test::QtWarnings capture;
    const QString first = Write(QStringLiteral("first.py"), QStringLiteral("def f():\n    x = (1, 2)\n    return x\n"));
    Settings.tabDetails = QStringList{QStringLiteral("0;2;%1;1;200;0").arg(first)};
    Settings.foldedBlocks = QStringList{"0", "-1"};
    MakeWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    CodeEditor* editor = window->GetActiveCodeEditor();
    ASSERT_NE(editor, nullptr);

    // Jumps, typing, find and replace, a reset of the text, saving.
    editor->setFocus();
    editor->GoToLine(2);
    QTest::keyClicks(editor, "y = [3]");
    QTest::keyClick(editor, Qt::Key_Return);
    window->Find();
    QTest::keyClicks(QApplication::focusWidget(), "^");
    window->FindNext();
    window->FindNext();
    editor->setPlainText(QStringLiteral("print(1)\nprint(2)\n"));
    editor->SetCursorPosition(500, false, true);
    window->Save();
    window->OpenFile(Write(QStringLiteral("second.mel"), QStringLiteral("proc a() {\n    print 1;\n}\n")));
    window->GetActiveCodeEditor()->setPlainText(QStringLiteral("print 2;"));
    window->CloseFile();
    Restart();
    QApplication::processEvents();
    EXPECT_EQ(capture.warnings, QStringList());
}

} // namespace
