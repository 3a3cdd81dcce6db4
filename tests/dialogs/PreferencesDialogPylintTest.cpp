// The Pylint page's buttons: the two choosers, which open where they first
// opened, and "Default", which makes the pylintrc with the applied pylint and
// only fills the field; Apply stores what the fields hold.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "PreferencesDialogTestSupport.h"
#include "config/UserDirectories.h"

namespace {

// Checks the page from outside: buttons are clicked on a shown dialog, and the outcome is read
// from the line edits, from the live Settings and from the requests that prompts recorded. A click
// is expected to reach the field first, and Settings once applyButton is pressed. Open builds the
// dialog from Settings, so the starting values are set before it. FakePylint writes a real shell
// script, so what "Default" puts on disk comes from a process that was really run.
class PylintPageTest : public PreferencesDialogTest {
protected:
    QLineEdit* Field(const char* name) const { return Find<QLineEdit>(name); }
    void Click(const char* name) const { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
    // A pylint that prints its configuration.
    QString FakePylint(const QByteArray& body)
    {
        // The name is the same at each call, so a second call in one test replaces the script
        // behind a path already stored in Settings.
        const QString path = scripts.filePath(QStringLiteral("pylint"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        // Closed before anyone runs it: this flushes the text, and Linux refuses to execute a file
        // that is still open for writing.
        file.close();
        // A newly created file has no execute bit, and without it the script could not be started.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }
    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from an empty one, so a failed
        // comparison tells which it was.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir scripts;
};

} // namespace

// Each chooser is used by one test only: where it opens is fixed for the
// process at its first use.
TEST_F(PylintPageTest, ExecutableChooserFillsTheFieldAndKeepsItsFirstStart)
{
    Settings.pylintPath = QStringLiteral("/first/pylint");
    Open();
    prompts.fileAnswers = {QStringLiteral("/chosen/pylint")};
    Click("pylintExecutablePathBtn");
    ASSERT_EQ(prompts.fileRequests.size(), 1);
    EXPECT_EQ(prompts.fileRequests[0].parent, dialog.get());
    EXPECT_EQ(prompts.fileRequests[0].title, "Select pylint executable");
    EXPECT_EQ(prompts.fileRequests[0].text, "/first/pylint");
    EXPECT_EQ(Field("pylintExecutablePathLE")->text(), "/chosen/pylint");
    // The chosen path is in the field alone so far; the setting moves with the Apply below.
    EXPECT_EQ(Settings.pylintPath, "/first/pylint");

    Click("applyButton");
    EXPECT_EQ(Settings.pylintPath, "/chosen/pylint");
    // A cancelled chooser changes nothing, and the start stays.
    Click("pylintExecutablePathBtn");
    EXPECT_EQ(Field("pylintExecutablePathLE")->text(), "/chosen/pylint");
    // Neither the applied "/chosen/pylint" nor this new value may become the start, even in a new
    // dialog: the third request still carries "/first/pylint".
    Settings.pylintPath = QStringLiteral("/later/pylint");
    Open();
    Click("pylintExecutablePathBtn");
    ASSERT_EQ(prompts.fileRequests.size(), 3);
    EXPECT_EQ(prompts.fileRequests[1].text, "/first/pylint");
    EXPECT_EQ(prompts.fileRequests[2].text, "/first/pylint");
}

TEST_F(PylintPageTest, ConfigChooserStartsInTheConfigFolderAndStaysThere)
{
    Settings.pylintConfigPath.clear();
    Open();
    prompts.fileAnswers = {QStringLiteral("/chosen/pylintrc")};
    Click("pylintConfigPathBtn");
    ASSERT_EQ(prompts.fileRequests.size(), 1);
    EXPECT_EQ(prompts.fileRequests[0].parent, dialog.get());
    EXPECT_EQ(prompts.fileRequests[0].text, GetUserConfigDir());
    EXPECT_EQ(Field("pylintConfigPathLE")->text(), "/chosen/pylintrc");
    EXPECT_EQ(Settings.pylintConfigPath, "");

    Click("applyButton");
    EXPECT_EQ(Settings.pylintConfigPath, "/chosen/pylintrc");
    // The setting now holds "/chosen/pylintrc", and the new dialog shows it in the field, yet the
    // chooser must open in the folder again.
    Open();
    Click("pylintConfigPathBtn");
    ASSERT_EQ(prompts.fileRequests.size(), 2);
    EXPECT_EQ(prompts.fileRequests[1].text, GetUserConfigDir());
    EXPECT_EQ(Field("pylintConfigPathLE")->text(), "/chosen/pylintrc");
}

TEST_F(PylintPageTest, DefaultUsesTheAppliedPylintNotTheTypedOne)
{
    Settings.pylintPath.clear();
    Open();
    // The script works, so if the typed path were used a pylintrc would appear and no warning
    // would be shown. Nothing is applied, so Settings.pylintPath stays empty.
    QTest::keyClicks(Field("pylintExecutablePathLE"), FakePylint("printf '[MAIN]'"));
    Click("pylintConfigGenerateBtn");
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_EQ(prompts.warnings[0].parent, dialog.get());
    EXPECT_EQ(prompts.warnings[0].title, "Pylint");
    EXPECT_EQ(prompts.warnings[0].text, "The path to the Pylint executable is not set.");
    EXPECT_FALSE(QFile::exists(GetUserConfigDir() + "/pylintrc"));
    EXPECT_EQ(Field("pylintConfigPathLE")->text(), "");
}

TEST_F(PylintPageTest, DefaultFillsTheFieldAndApplyStoresIt)
{
    const QString target = GetUserConfigDir() + QStringLiteral("/pylintrc");
    // The doubled backslashes reach the shell as \r\n, which printf turns into CR LF. ReadAll
    // opens without text mode, so the check covers the exact bytes.
    Settings.pylintPath = FakePylint("printf '[MAIN]\\r\\njobs=1\\r\\n'");
    Settings.pylintConfigPath = QStringLiteral("/old/pylintrc");
    Open();
    Click("pylintConfigGenerateBtn");
    EXPECT_EQ(ReadAll(target), "[MAIN]\r\njobs=1\r\n");
    EXPECT_EQ(Field("pylintConfigPathLE")->text(), target);
    EXPECT_EQ(Settings.pylintConfigPath, "/old/pylintrc");
    Click("applyButton");
    EXPECT_EQ(Settings.pylintConfigPath, target);

    // Kept on No: the field still shows the file.
    Field("pylintConfigPathLE")->setText(QStringLiteral("/other/pylintrc"));
    // The first click left the target on disk, so this one has to ask before overwriting. With No
    // ignored, the file would read "replaced".
    prompts.questionAnswers = {QMessageBox::No};
    Settings.pylintPath = FakePylint("printf 'replaced'");
    Click("pylintConfigGenerateBtn");
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions[0].parent, dialog.get());
    EXPECT_EQ(ReadAll(target), "[MAIN]\r\njobs=1\r\n");
    EXPECT_EQ(Field("pylintConfigPathLE")->text(), target);
}

TEST_F(PylintPageTest, FailedDefaultLeavesTheField)
{
    // The script prints to standard error and exits with 1, so there is a message but no
    // configuration. The old path must stay in the field, and no empty pylintrc may be left
    // behind.
    Settings.pylintPath = FakePylint("echo 'no luck' >&2\nexit 1");
    Settings.pylintConfigPath = QStringLiteral("/old/pylintrc");
    Open();
    Click("pylintConfigGenerateBtn");
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_EQ(prompts.warnings[0].text, "Failed to generate pylintrc");
    EXPECT_EQ(Field("pylintConfigPathLE")->text(), "/old/pylintrc");
    EXPECT_FALSE(QFile::exists(GetUserConfigDir() + "/pylintrc"));
}
