// Maya's main window (the stand-in's, as MQtUtil::mainWindow() gives it)
// closed while the editor holds unsaved work: the window-wide question, the
// saves, and Maya kept open by Cancel or by a save that failed.
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include "ClosingTestSupport.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "te2host/StandIn.h"

namespace {

using te2test::ReadBytes;

// Table-driven test of closing the host window while tabs are open. Each row fixes two exit
// settings, what is modified, the reply to the question and whether the save can work. The body
// queues the replies before it closes the window, then compares the boxes shown, the window's
// visibility, the bytes on disk and the editor's modified state with the row.
const QString ExitQuestion =
    QStringLiteral("Tolvane Editor 2|Tolvane Editor 2 files have been modified. Save all changes?");
const QString StaysOpen = QStringLiteral(
    "Tolvane Editor 2|Not every file could be saved, so Maya stays open.\n\nThe output shows what failed.");

struct ExitCase {
    const char* name;
    bool saveAllOnExit;
    bool showDialog;
    bool modifiedFile; // else only a modified buffer
    // NoButton also keeps the test from queuing a reply, so a question that appears anyway shows
    // up as a mismatch in asked.
    int answer; // to the exit question; NoButton: none expected
    bool saveFails;
    bool stillOpen;
    // True only when the typed text must reach the disk; a save that was tried and failed counts
    // as false.
    bool saved;
};

const ExitCase ExitCases[] = {
    {"SaveAllOnExitSavesBeforeMayaGoes", true, true, true, QMessageBox::NoButton, false, false, true},
    {"SaveAllOnExitFailingKeepsMayaOpen", true, true, true, QMessageBox::NoButton, true, true, false},
    {"YesSavesAndMayaGoes", false, true, true, QMessageBox::Yes, false, false, true},
    {"NoLeavesTheFileAndMayaGoes", false, true, true, QMessageBox::No, false, false, false},
    {"CancelKeepsMayaOpen", false, true, true, QMessageBox::Cancel, false, true, false},
    {"YesWithAFailingSaveKeepsMayaOpen", false, true, true, QMessageBox::Yes, true, true, false},
    {"OnlyBuffersAskNothing", false, true, false, QMessageBox::NoButton, false, false, false},
    {"WithoutTheQuestionNothingIsAsked", false, false, true, QMessageBox::NoButton, false, false, false},
};

class HostCloseTest : public ClosingTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(HostCloseTest, ClosingMayaAsksAndSavesAsSet)
{
    const ExitCase& row = GetParam();
    Settings.saveAllOnExit = row.saveAllOnExit;
    Settings.showUnsavedFileDialogOnMayaExit = row.showDialog;
    MakeWindow();
    QWidget* host = te2host::MainWindow();
    ASSERT_NE(host, nullptr);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host));

    CodeEditor* buffer = NewBufferTab(QStringLiteral("print 0;"));
    ASSERT_NE(buffer, nullptr);
    const QString path = MakeFile(QStringLiteral("scripts/a.mel"), "print 1;");
    CodeEditor* file = OpenFileTab(path);
    ASSERT_NE(file, nullptr);
    if (row.modifiedFile)
        Type(file, QStringLiteral("print 2;"));
    // With its folder gone, the open file has nowhere to be written, which is how the row makes
    // the save fail.
    if (row.saveFails)
        ASSERT_TRUE(QDir(QFileInfo(path).absolutePath()).removeRecursively());
    QStringList expected;
    if (row.answer != QMessageBox::NoButton) {
        Answer(row.answer);
        expected << ExitQuestion;
    }
    // The failure box comes after the question, if there is one. With saveAllOnExit set it is the
    // only box.
    if (row.saveFails) {
        Answer(QMessageBox::Ok);
        expected << StaysOpen;
    }

    host->close();

    EXPECT_EQ(asked, expected);
    EXPECT_EQ(host->isVisible(), row.stillOpen);
    // After a failed save the file no longer exists, and the expected content is an empty array.
    EXPECT_EQ(ReadBytes(path), row.saveFails ? QByteArray() : row.saved ? "print 1;print 2;" : "print 1;");
    // Answering No lets the window go but leaves the editor marked as modified.
    EXPECT_EQ(file->IsModified(), row.modifiedFile && !row.saved);
    // A reply left over means that a box the row counted on never came.
    EXPECT_TRUE(prompts.answers.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, HostCloseTest, ::testing::ValuesIn(ExitCases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

} // namespace
