// The output panel: its header, the verbosity choice and what it sets in the
// host, the write-to-file road with its questions (answered from a table),
// the log file itself, and the requests it passes on.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <maya/MGlobal.h>

#include "config/ColorScheme.h"
#include "mainwindow/widgets/FlatButton.h"
#include "output_support.h"
#include "panels/OutputPanelDialogs.h"
#include "panels/PanelGroup.h"
#include "panels/PanelGroupTabBar.h"
#include "plugin/bridge/HostBridge.h"
#include "support/HostMessages.h"
#include "support/TestFiles.h"

using namespace te2test;

namespace {

// Answers the panel's questions from a table and keeps what it was asked.
class TableDialogs : public OutputPanelDialogs {
public:
    // One entry for each call of AskYesNo, in the order asked, so a test can check the wording and
    // the default button after the fact.
    struct Question {
        QString title;
        QString text;
        QMessageBox::StandardButton defaultButton;
    };

    // The question is recorded before the answer is looked up, so it stays visible even when none
    // was prepared. An empty table fails the test without stopping it and answers No.
    bool AskYesNo(QWidget*, const QString& title, const QString& text,
                  QMessageBox::StandardButton defaultButton) override
    {
        questions.push_back({title, text, defaultButton});
        EXPECT_FALSE(answers.empty()) << "unexpected question " << text.toStdString();
        if (answers.empty())
            return false;
        // The answer is copied into a plain bool first. front() of a vector<bool> gives a proxy to
        // the stored bit, and erase shifts the next answer into that place.
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // selectedFilter goes both ways: on entry it holds the filter the panel preselects, on return
    // the one the user picked. The incoming value has to be kept before it is overwritten.
    QString GetSaveFileName(QWidget*, const QString& caption, const QString& filter, QString& selectedFilter) override
    {
        ++fileDialogs;
        offeredCaption = caption;
        offeredFilter = filter;
        offeredSelection = selectedFilter;
        selectedFilter = chosenFilter;
        return chosenPath;
    }

    std::vector<bool> answers; // Yes is true, in the order asked
    QString chosenPath; // empty: the dialog is cancelled
    // Tests that do not set a filter run with the log filter, so a name typed without the suffix
    // gets one.
    QString chosenFilter = QStringLiteral("LOG (*.log)");
    std::vector<Question> questions;
    int fileDialogs = 0;
    QString offeredCaption;
    QString offeredFilter;
    QString offeredSelection;
};

// The two entries the dialog offers, spelled exactly as in the joined filter string. The panel's
// suffix rule depends on which one comes back in selectedFilter.
const QString LogFilter = QStringLiteral("LOG (*.log)");
const QString AllFilter = QStringLiteral("All Files(*.*)");

// The panel is given the addresses of bindings and dialogs. Each test holds its panel in a local
// variable, so it is destroyed before these fixture members.
class PanelTest : public OutputTest {
protected:
    // With shown false the panel is only constructed and sized, which lets a test look at what
    // construction alone does.
    std::unique_ptr<PanelGroup> MakePanel(bool shown = true)
    {
        auto panel = std::make_unique<PanelGroup>(&bindings, nullptr, &dialogs);
        panel->resize(600, 300);
        if (shown)
            Show(*panel);
        return panel;
    }
    // Found by type, so it relies on the panel holding a single OutputTextEdit. The result is null
    // if there is none.
    static OutputTextEdit* View(PanelGroup& panel) { return panel.findChild<OutputTextEdit*>(); }
    static FlatButton* Button(PanelGroup& panel, const char* name)
    {
        // Looks the button up by its object name. A renamed button gives null here, and the tests
        // use the result without a check.
        return panel.findChild<FlatButton*>(QLatin1String(name));
    }
    static QComboBox* Combo(PanelGroup& panel) { return panel.findChild<QComboBox*>(); }
    static QString ReadFile(const QString& path)
    {
        // The file is opened afresh on each call and without text mode, so "\r\n" comes back
        // unchanged. If it cannot be opened, the check fails and the text is empty.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(file.readAll());
    }
    // Starts writing to `path` through the panel with the All Files filter.
    void StartLog(PanelGroup& panel, const QString& path)
    {
        // With All Files the path is taken as typed, which lets tests name files such as out.txt
        // without getting ".log" added.
        dialogs.chosenPath = path;
        dialogs.chosenFilter = AllFilter;
        // This starts a log only while none is being written. On a panel that already writes, the
        // same call would ask whether to stop.
        panel.ToggleWriteToFile();
    }

    TableDialogs dialogs;
    QTemporaryDir dir;
};

// Header and verbosity ---------------------------------------------------------

TEST_F(PanelTest, TheHeaderHoldsTheOutputTabTheVerbosityChoiceAndTwoButtons)
{
    auto panel = MakePanel();
    auto* tabBar = panel->findChild<PanelGroupTabBar*>();
    ASSERT_NE(tabBar, nullptr);
    EXPECT_EQ(tabBar->Count(), 1);
    EXPECT_EQ(tabBar->TabText(0), QStringLiteral("OUTPUT"));
    auto* stack = panel->findChild<QStackedWidget*>();
    ASSERT_NE(stack, nullptr);
    // The tab and the page both sit at index 0, so the OUTPUT tab belongs to the output view.
    EXPECT_EQ(stack->widget(0), View(*panel));

    QComboBox* combo = Combo(*panel);
    // The order of the entries matters beyond their looks: OutputType() is compared with these
    // indexes throughout, 0 for Echo All, 1 for Normal and 2 for Minimal.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Echo All"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Normal"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Minimal"));
    EXPECT_EQ(combo->toolTip(), QStringLiteral("Output Verbosity"));
    EXPECT_EQ(Button(*panel, "writeToFileButton")->toolTip(), QStringLiteral("Write to File"));
    EXPECT_EQ(Button(*panel, "clearButton")->toolTip(), QStringLiteral("Clear"));
    EXPECT_EQ(Button(*panel, "clearButton")->size(), QSize(18, 18));
}

// A start state made of Maya's echo option and the minimal trace setting, with the combo index the
// panel should derive from them.
struct StartCase {
    const char* name;
    bool echoAll;
    bool minimalTrace;
    int index;
};

class VerbosityStartTest : public PanelTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(VerbosityStartTest, ThePanelStartsAtTheHostsChoiceAndChangesNothing)
{
    const StartCase& c = GetParam();
    // Both values have to be in place before the panel is made, because its starting choice is
    // taken from them during construction.
    MGlobal::setOptionVarValue("echoAllLines", c.echoAll ? 1 : 0);
    Settings.outputMinimalTrace = c.minimalTrace;
    // Cleared after the setup and before the panel is made, so whatever is found afterwards was
    // caused by the construction.
    te2host::ClearRecordedCalls();
    auto panel = MakePanel(false);
    EXPECT_EQ(panel->OutputType(), c.index);
    EXPECT_EQ(Settings.outputMinimalTrace, c.minimalTrace);
    // Showing the starting choice must not count as choosing it. Otherwise opening a panel would
    // queue a commandEcho and could overwrite the trace setting.
    EXPECT_EQ(te2host::IdleQueueLength(), 0);
    EXPECT_EQ(te2host::RecordedCode(te2host::Language::Mel), std::vector<std::string>{});
}

// Echo wins over minimal trace: with both on, the index is 0 and the trace setting still stays
// true. The setting decides between 2 and 1 only when echo is off.
INSTANTIATE_TEST_SUITE_P(Start, VerbosityStartTest,
                         ::testing::Values(StartCase{"EchoOn", true, false, 0},
                                           StartCase{"EchoOnWithMinimalTrace", true, true, 0},
                                           StartCase{"EchoOffMinimal", false, true, 2},
                                           StartCase{"EchoOffNormal", false, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A move of the combo from one index to another, with the trace setting and the echo state
// expected after it.
struct ChoiceCase {
    const char* name;
    int from;
    int index;
    bool minimalTrace;
    bool echoAll;
};

class VerbosityChoiceTest : public PanelTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(VerbosityChoiceTest, ChoosingSetsMinimalTraceAndTheHostsEcho)
{
    const ChoiceCase& c = GetParam();
    // The starting index is turned back into the two values the panel reads. From 2 gives echo 0
    // and trace true, from 1 gives echo 0 and trace false, and the panel then opens at that entry.
    MGlobal::setOptionVarValue("echoAllLines", c.from == 0 ? 1 : 0);
    Settings.outputMinimalTrace = c.from == 2;
    auto panel = MakePanel();
    QSignalSpy changed(panel.get(), &PanelGroup::EchoAllCommandsChanged);

    // The user picks the entry in the combo box with one key.
    te2host::ClearRecordedCalls();
    QComboBox* combo = Combo(*panel);
    // One key press has to reach the target, since a stop on the way would be a choice of its own
    // and signal twice. From 1 to 2 the distance is 1 and Down is sent; from 0 to 2 it is 2 and
    // End is sent; from 2 to 0 it is -2 and Home is sent.
    const int distance = c.index - c.from;
    QTest::keyClick(combo, distance == 1    ? Qt::Key_Down
                           : distance == -1 ? Qt::Key_Up
                           : distance > 0   ? Qt::Key_End
                                            : Qt::Key_Home);
    // Checked as fatal because the expectations below mean nothing if the key did not land on the
    // wanted entry.
    ASSERT_EQ(panel->OutputType(), c.index);

    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(Settings.outputMinimalTrace, c.minimalTrace);
    EXPECT_EQ(IsEchoAllEnabled(), c.echoAll);
    // Maya's echo follows on idle.
    const std::vector<std::string> queued = te2host::RecordedCode(te2host::Language::Mel);
    // One command is queued for each choice, even where echo stays as it was: Normal to Minimal
    // still sends "commandEcho -state 0".
    EXPECT_EQ(queued, std::vector<std::string>{std::string("commandEcho -state ") + (c.echoAll ? "1" : "0")});
    EXPECT_EQ(te2host::IdleQueueLength(), 1);
}

// The six cases are every ordered pair of two different entries, so each way into and out of a
// choice is covered.
INSTANTIATE_TEST_SUITE_P(Choices, VerbosityChoiceTest,
                         ::testing::Values(ChoiceCase{"NormalToMinimal", 1, 2, true, false},
                                           ChoiceCase{"NormalToEchoAll", 1, 0, false, true},
                                           ChoiceCase{"MinimalToEchoAll", 2, 0, false, true},
                                           ChoiceCase{"MinimalToNormal", 2, 1, false, false},
                                           ChoiceCase{"EchoAllToNormal", 0, 1, false, false},
                                           ChoiceCase{"EchoAllToMinimal", 0, 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The operation is a plain function pointer, which the lambdas in the table can convert to because
// they capture nothing.
struct SetCase {
    const char* name;
    void (*call)(PanelGroup&);
    bool minimalTrace;
    int index;
};

class VerbosityOperationTest : public PanelTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(VerbosityOperationTest, TheWindowsOperationsChooseThroughTheCombo)
{
    const SetCase& c = GetParam();
    MGlobal::setOptionVarValue("echoAllLines", 0);
    Settings.outputMinimalTrace = false;
    auto panel = MakePanel();
    ASSERT_EQ(panel->OutputType(), 1);
    // Set only after the panel has opened at Normal, so the combo and the setting disagree until
    // the operation runs. SetEchoAllCommands(false) then picks the entry by this setting: true
    // gives 2, false leaves it at 1.
    Settings.outputMinimalTrace = c.minimalTrace;
    QSignalSpy changed(panel.get(), &PanelGroup::EchoAllCommandsChanged);
    c.call(*panel);
    EXPECT_EQ(panel->OutputType(), c.index);
    // Only a real change of the choice reaches the host.
    EXPECT_EQ(changed.count(), c.index == 1 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, VerbosityOperationTest,
    ::testing::Values(SetCase{"EchoOn", [](PanelGroup& p) { p.SetEchoAllCommands(true); }, false, 0},
                      SetCase{"EchoOffWithMinimalTrace", [](PanelGroup& p) { p.SetEchoAllCommands(false); }, true, 2},
                      SetCase{"EchoOffWithoutMinimalTrace", [](PanelGroup& p) { p.SetEchoAllCommands(false); }, false,
                              1},
                      SetCase{"Minimal", [](PanelGroup& p) { p.SetOutputTypeMinimal(); }, false, 2},
                      SetCase{"Normal", [](PanelGroup& p) { p.SetOutputTypeNormal(); }, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Write to file ---------------------------------------------------------------

struct SuffixCase {
    const char* name;
    // The name as typed in the dialog, relative to the temporary folder; opened is the name
    // expected on disk afterwards.
    const char* typed;
    bool logFilter;
    const char* opened;
};

class LogSuffixTest : public PanelTest, public ::testing::WithParamInterface<SuffixCase> {};

// Runs the whole road from the button click through the dialog to the first logged text, once for
// each name and filter.
TEST_P(LogSuffixTest, TheLogFilterAddsTheSuffixWhereItIsMissing)
{
    const SuffixCase& c = GetParam();
    auto panel = MakePanel();
    QSignalSpy updated(panel.get(), &PanelGroup::WriteToFileUpdated);
    dialogs.chosenPath = dir.filePath(QLatin1String(c.typed));
    dialogs.chosenFilter = c.logFilter ? LogFilter : AllFilter;
    QTest::mouseClick(Button(*panel, "writeToFileButton"), Qt::LeftButton);

    EXPECT_EQ(dialogs.fileDialogs, 1);
    EXPECT_EQ(dialogs.offeredCaption, QStringLiteral("Write Output to File"));
    EXPECT_EQ(dialogs.offeredFilter, QStringLiteral("LOG (*.log);;All Files(*.*)"));
    EXPECT_EQ(dialogs.offeredSelection, LogFilter);
    EXPECT_TRUE(dialogs.questions.empty());
    ASSERT_TRUE(View(*panel)->IsWritingToFile());
    panel->AppendOutput(QStringLiteral("logged\n"), MessageDisplay);
    // The complete folder listing is compared, so a stray "x" created beside "x.log" would fail
    // too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QLatin1String(c.opened)});
    // Read while the log is still open, so the text must have reached the file and not just a
    // buffer in the process.
    EXPECT_EQ(ReadFile(dir.filePath(QLatin1String(c.opened))), QStringLiteral("logged\n"));

    EXPECT_TRUE(Button(*panel, "writeToFileButton")->IsChecked());
    EXPECT_EQ(Button(*panel, "writeToFileButton")->toolTip(), QStringLiteral("Stop writing to file"));
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).toBool(), true);
}

// The rule looks at the ending without regard to case, not at whether there is an extension.
// "x.txt" therefore becomes "x.txt.log", while "x.LOG" is kept. With All Files nothing is added.
INSTANTIATE_TEST_SUITE_P(Suffixes, LogSuffixTest,
                         ::testing::Values(SuffixCase{"BareWithLogFilter", "x", true, "x.log"},
                                           SuffixCase{"OtherExtensionWithLogFilter", "x.txt", true, "x.txt.log"},
                                           SuffixCase{"UpperCaseLogWithLogFilter", "x.LOG", true, "x.LOG"},
                                           SuffixCase{"LogWithLogFilter", "x.log", true, "x.log"},
                                           SuffixCase{"BareWithAllFiles", "x", false, "x"},
                                           SuffixCase{"OtherExtensionWithAllFiles", "x.txt", false, "x.txt"},
                                           SuffixCase{"UpperCaseLogWithAllFiles", "x.LOG", false, "x.LOG"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, AnAddedSuffixThatNamesAnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString existing = dir.filePath(QStringLiteral("x.log"));
    ASSERT_TRUE(te2test::WriteBytes(existing, "yesterday's log\n"));
    auto panel = MakePanel();
    QSignalSpy updated(panel.get(), &PanelGroup::WriteToFileUpdated);
    // The dialog returns "x" and the log filter turns it into "x.log". The user never confirmed
    // that name in the dialog, so the panel has to ask about it itself.
    dialogs.chosenPath = dir.filePath(QStringLiteral("x"));

    dialogs.answers = {false};
    panel->ToggleWriteToFile();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].title, QStringLiteral("Write Output to File"));
    EXPECT_TRUE(dialogs.questions[0].text.contains(existing)) << dialogs.questions[0].text.toStdString();
    // No is the default, so pressing Enter by reflex does not destroy the older log.
    EXPECT_EQ(dialogs.questions[0].defaultButton, QMessageBox::No);
    EXPECT_FALSE(View(*panel)->IsWritingToFile());
    // The old content is still there, which shows that the file is not opened, and so not emptied,
    // before the answer is known.
    EXPECT_EQ(ReadFile(existing), QStringLiteral("yesterday's log\n"));
    EXPECT_FALSE(Button(*panel, "writeToFileButton")->IsChecked());
    // A refused start also sends the signal, carrying the unchanged state false.
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).toBool(), false);

    dialogs.answers = {true};
    panel->ToggleWriteToFile();
    EXPECT_TRUE(View(*panel)->IsWritingToFile());
    // After Yes the file is emptied on opening. Nothing has been appended yet, so it reads as
    // empty.
    EXPECT_EQ(ReadFile(existing), QString());
    EXPECT_EQ(updated.at(1).at(0).toBool(), true);
}

TEST_F(PanelTest, ANameTheDialogConfirmedIsNotAskedAboutAgain)
{
    const QString existing = dir.filePath(QStringLiteral("x.log"));
    ASSERT_TRUE(te2test::WriteBytes(existing, "old\n"));
    auto panel = MakePanel();
    // The typed name already ends in ".log", so it passes through unchanged and the question about
    // an added suffix does not arise.
    dialogs.chosenPath = existing;
    panel->ToggleWriteToFile();
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(View(*panel)->IsWritingToFile());
}

TEST_F(PanelTest, ACancelledDialogChangesNothingAndStillReports)
{
    auto panel = MakePanel();
    QSignalSpy updated(panel.get(), &PanelGroup::WriteToFileUpdated);
    // An empty path stands for Cancel. It is the default as well, but the test sets it so as not
    // to depend on that.
    dialogs.chosenPath.clear();
    panel->ToggleWriteToFile();
    EXPECT_FALSE(View(*panel)->IsWritingToFile());
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).toBool(), false);
}

TEST_F(PanelTest, StoppingAsksFirstAndNoKeepsWriting)
{
    auto panel = MakePanel();
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    StartLog(*panel, path);
    ASSERT_TRUE(View(*panel)->IsWritingToFile());
    // Attached after the log was started, so entry 0 is the refused stop and entry 1 the accepted
    // one.
    QSignalSpy updated(panel.get(), &PanelGroup::WriteToFileUpdated);

    dialogs.answers = {false};
    panel->ToggleWriteToFile();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].title, QStringLiteral("Write Output to File"));
    EXPECT_EQ(dialogs.questions[0].text, QStringLiteral("Stop writing output to file?"));
    // Unlike the question about replacing a file, this one names no default button.
    EXPECT_EQ(dialogs.questions[0].defaultButton, QMessageBox::NoButton);
    EXPECT_TRUE(View(*panel)->IsWritingToFile());
    EXPECT_TRUE(Button(*panel, "writeToFileButton")->IsChecked());
    ASSERT_EQ(updated.count(), 1);
    // The signal carries the state after the toggle, not the wish to change it. A refused stop
    // therefore reports true.
    EXPECT_EQ(updated.at(0).at(0).toBool(), true);

    dialogs.answers = {true};
    panel->ToggleWriteToFile();
    EXPECT_FALSE(View(*panel)->IsWritingToFile());
    EXPECT_FALSE(Button(*panel, "writeToFileButton")->IsChecked());
    EXPECT_EQ(Button(*panel, "writeToFileButton")->toolTip(), QStringLiteral("Write to File"));
    EXPECT_EQ(updated.at(1).at(0).toBool(), false);
    // The file is released: what comes later is not in it.
    panel->AppendOutput(QStringLiteral("after\n"), MessageDisplay);
    // Nothing was appended while the log was open, so any content here would be the text sent
    // after the stop.
    EXPECT_EQ(ReadFile(path), QString());
}

TEST_F(PanelTest, AFileThatCannotBeOpenedIsReportedAndNothingIsChecked)
{
    auto panel = MakePanel();
    QSignalSpy updated(panel.get(), &PanelGroup::WriteToFileUpdated);
    // The parent folders do not exist and opening a file does not create them, so the open fails.
    const QString path = dir.filePath(QStringLiteral("missing/folder/out.txt"));
    te2host::ClearRecordedMessages();
    StartLog(*panel, path);
    // The whole list is compared: exactly one error, naming the full path.
    EXPECT_EQ(ErrorMessages(),
              std::vector<std::string>{"[TolvaneEditor2] Failed to open log file for write: " + path.toStdString()});
    EXPECT_FALSE(View(*panel)->IsWritingToFile());
    EXPECT_FALSE(Button(*panel, "writeToFileButton")->IsChecked());
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).toBool(), false);
}

TEST_F(PanelTest, ALogThatCannotBeWrittenIsReportedOnceAndStops)
{
    auto panel = MakePanel();
    // On Linux this device opens normally but refuses every write as if the disk were full. The
    // start succeeds and the failure comes only with the first text.
    StartLog(*panel, QStringLiteral("/dev/full"));
    ASSERT_TRUE(View(*panel)->IsWritingToFile());
    QSignalSpy updated(panel.get(), &PanelGroup::WriteToFileUpdated);
    te2host::ClearRecordedMessages();

    // Several texts are sent to show that the first failure ends the log. If it stayed open, each
    // further text would add another error.
    for (int i = 0; i < 5; ++i)
        panel->AppendOutput(QStringLiteral("line %1\n").arg(i), MessageDisplay);

    const std::vector<std::string> errors = ErrorMessages();
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 tests only the start of the message, so whatever follows the path is
    // left open.
    EXPECT_EQ(errors[0].rfind("[TolvaneEditor2] Failed to write log file /dev/full", 0), 0u) << errors[0];
    EXPECT_FALSE(View(*panel)->IsWritingToFile());
    EXPECT_FALSE(Button(*panel, "writeToFileButton")->IsChecked());
    EXPECT_EQ(Button(*panel, "writeToFileButton")->toolTip(), QStringLiteral("Write to File"));
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).toBool(), false);
    // The output itself goes on.
    View(*panel)->FlushOutput();
    EXPECT_TRUE(View(*panel)->toPlainText().endsWith(QStringLiteral("line 4\n")));
    // The next toggle starts a new log instead of asking to stop one.
    dialogs.chosenPath.clear();
    panel->ToggleWriteToFile();
    // One file dialog came from StartLog and the second from this toggle, so the panel no longer
    // takes itself to be writing.
    EXPECT_EQ(dialogs.fileDialogs, 2);
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(PanelTest, TheLogHoldsEveryTextOnceAsItArrivedAlsoWhileHidden)
{
    ASSERT_TRUE(te2test::WriteBytes(dir.filePath(QStringLiteral("log.txt")), "old content\n"));
    auto panel = MakePanel();
    panel->AppendOutput(QStringLiteral("before the log\n"), MessageDisplay);
    StartLog(*panel, dir.filePath(QStringLiteral("log.txt")));
    // Emptied when opened; nothing written until a text comes.
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("log.txt"))), QString());

    // Pieces chosen to be awkward: a line split over two texts, a "\r\n" ending, characters
    // outside ASCII, and a last text without a line end.
    const QStringList texts = {QStringLiteral("shown\n"), QStringLiteral("hidden a "), QStringLiteral("b\r\n"),
                               QStringLiteral("\u00e9t\u00e9 \u2713\n"), QStringLiteral("shown again")};
    panel->AppendOutput(texts[0], MessageDisplay);
    panel->hide();
    // Texts 1 to 3 arrive while the panel is hidden. The second half of the split line comes as a
    // warning, so the type changes in the middle of a line.
    for (int i = 1; i < 4; ++i) {
        panel->AppendOutput(texts[i], i == 2 ? MessageWarning : MessageDisplay);
        // Written on arrival, before the panel shows again.
        EXPECT_TRUE(ReadFile(dir.filePath(QStringLiteral("log.txt"))).endsWith(texts[i]));
    }
    Show(*panel);
    panel->AppendOutput(texts[4], MessageResult);
    View(*panel)->FlushOutput();
    // Joined without a separator, the log must equal the texts exactly. It lacks "before the log",
    // which came too early, and it keeps the "\r\n".
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("log.txt"))), texts.join(QString()));
    // The view differs from the log in two ways: it has the text from before the log, and "\r\n"
    // shows as one line break.
    EXPECT_EQ(View(*panel)->toPlainText(),
              QStringLiteral("before the log\nshown\nhidden a b\n\u00e9t\u00e9 \u2713\nshown again"));
}

// What the panel passes on --------------------------------------------------

TEST_F(PanelTest, TheClearButtonClearsTheOutput)
{
    auto panel = MakePanel();
    panel->AppendOutput(QStringLiteral("text\n"), MessageDisplay);
    // The text is not flushed first, so clearing has to leave the view empty whether or not the
    // text was already in the document.
    QTest::mouseClick(Button(*panel, "clearButton"), Qt::LeftButton);
    EXPECT_TRUE(View(*panel)->toPlainText().isEmpty());
    panel->AppendOutput(QStringLiteral("more\n"), MessageDisplay);
    panel->ClearOutput();
    EXPECT_TRUE(View(*panel)->toPlainText().isEmpty());
}

TEST_F(PanelTest, TheViewsRequestsComeOutOfThePanel)
{
    auto panel = MakePanel();
    QSignalSpy increase(panel.get(), &PanelGroup::IncreaseOutputFontSizeRequested);
    QSignalSpy decrease(panel.get(), &PanelGroup::DecreaseOutputFontSizeRequested);
    QSignalSpy focus(panel.get(), &PanelGroup::ReceivedFocus);
    QWidget* viewport = View(*panel)->viewport();
    // A delta of 120 is one notch of a usual wheel. With Ctrl held, two notches up and one down
    // should give two increase requests and one decrease.
    for (const int delta : {120, 120, -120}) {
        const QPointF centre = viewport->rect().center();
        QWheelEvent wheel(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        // Sent to the viewport because a scroll area gets its wheel events there. sendEvent
        // returns after delivery, so the counts can be read without waiting.
        QCoreApplication::sendEvent(viewport, &wheel);
    }
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    // The focus event is delivered by hand, so the test does not depend on the window system
    // making the window active.
    QCoreApplication::sendEvent(View(*panel), &focusIn);
    EXPECT_EQ(increase.count(), 2);
    EXPECT_EQ(decrease.count(), 1);
    EXPECT_EQ(focus.count(), 1);
}

TEST_F(PanelTest, SettingsReachTheView)
{
    auto panel = MakePanel();
    // Each part follows the same pattern: change the setting, call the matching update, then read
    // the result from the view.
    Settings.outputBufferSize = 250;
    panel->UpdateOutputBufferSize();
    EXPECT_EQ(View(*panel)->document()->maximumBlockCount(), 250);

    Settings.outputZoom = 2;
    panel->UpdateFont();
    // The zoom is added to the configured font size, so a 10 point font with zoom 2 would show at
    // 12.
    EXPECT_EQ(View(*panel)->font().pointSize(), Settings.outputFont.pointSize() + 2);

    Settings.outputWordWrapEnabled = true;
    panel->UpdateTextOptions();
    EXPECT_EQ(View(*panel)->document()->defaultTextOption().wrapMode(), QTextOption::WordWrap);

    Settings.outputSuppressWarnings = true;
    // The warning arrives while warnings are suppressed. The first block can be visible at the end
    // only if the update brings back text that was kept but hidden.
    panel->AppendOutput(QStringLiteral("careful\n"), MessageWarning);
    Settings.outputSuppressWarnings = false;
    panel->UpdateBlockVisibility();
    EXPECT_TRUE(View(*panel)->document()->firstBlock().isVisible());
}

TEST_F(PanelTest, ThePanelTakesTheOutputsBackground)
{
    auto panel = MakePanel();
    panel->UpdateColors();
    const QColor background = GetOutputFormat(QStringLiteral("plainText")).background().color();
    // Active and inactive are checked separately because a palette holds a colour for each, and
    // the panel should not change colour when the window loses focus.
    EXPECT_EQ(panel->palette().color(QPalette::Active, QPalette::Window), background);
    EXPECT_EQ(panel->palette().color(QPalette::Inactive, QPalette::Window), background);
    // Without this flag a child widget does not paint its palette's window colour, and the colour
    // set above would have no effect.
    EXPECT_TRUE(panel->autoFillBackground());
}

TEST_F(PanelTest, TheWriteToFileTooltipShowsItsShortcut)
{
    auto panel = MakePanel();
    panel->UpdateToolTips();
    EXPECT_EQ(Button(*panel, "writeToFileButton")->toolTip(), QStringLiteral("Write to File"));
    // GetBindings hands out pointers, so the shortcut is changed in the same bindings object the
    // panel was given.
    for (KeyBinding* binding : bindings.GetBindings()) {
        if (binding->id == static_cast<int>(KeyBindingId::toggleWriteOutputToFile))
            binding->shortcuts = {QKeySequence(QStringLiteral("Ctrl+Alt+L"))};
    }
    panel->UpdateToolTips();
    EXPECT_EQ(Button(*panel, "writeToFileButton")->toolTip(), QStringLiteral("Write to File (Ctrl+Alt+L)"));
    // While writing the tooltip says how to stop.
    StartLog(*panel, dir.filePath(QStringLiteral("log.txt")));
    panel->UpdateToolTips();
    // An exact comparison: the shortcut set above is not appended to the stop text.
    EXPECT_EQ(Button(*panel, "writeToFileButton")->toolTip(), QStringLiteral("Stop writing to file"));
}

} // namespace
