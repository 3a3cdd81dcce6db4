// The Insert Path dialog: its form, the preview of every path form, the
// options read from and stored to the settings, the file chooser that opens by
// itself after each show and the folder it opens in.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"
#include "config/Settings.h"
#include "dialogs/InsertPathDialog.h"
#include "te2host/StandIn.h"
#include "te2host/StandInTest.h"

namespace {

// Drives an InsertPathDialog through its named widgets and checks the text it would insert, the
// options it stores and the folder its file chooser is asked to open. The folder of the edited
// file given here is the base for relative paths. Settings and lastOpenFolder outlive a dialog, so
// the fixture resets both around each test. ScriptedPrompts stands in for the chooser: it records
// the requests and hands out queued answers, and with none queued the chooser counts as cancelled.
const QString CurrentFile = QStringLiteral("/work/scripts/rig.mel");

// Looks a widget up by type and object name, so a renamed widget fails with the name in the
// message. A null result is still returned, and most callers use it at once.
template <typename T>
T* Find(QWidget& dialog, const char* name)
{
    T* child = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// A click where a user clicks a radio button or check box: on its indicator.
void ClickOption(QAbstractButton* button)
{
    // By default mouseClick aims at the widget's centre, which in a wide row can lie to the right
    // of the text, where the button does not react. Six pixels from the left edge at half height
    // lands on the indicator.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Gives each test default settings, no remembered folder and its own prompts, whose list of
// requests starts empty.
class InsertPathDialogTest : public te2host::StandInTest {
protected:
    void SetUp() override
    {
        // The base class is set up first and torn down last, so the resets here run inside its
        // set-up.
        StandInTest::SetUp();
        Settings = SettingsRecord();
        InsertPathDialog::lastOpenFolder.clear();
    }
    void TearDown() override
    {
        // Left as they are, options stored by OK would become the starting options of a later test
        // in the same process.
        Settings = SettingsRecord();
        InsertPathDialog::lastOpenFolder.clear();
        StandInTest::TearDown();
    }
    static QLineEdit* PathEdit(QWidget& dialog) { return Find<QLineEdit>(dialog, "pathEdit"); }
    static QString Preview(QWidget& dialog) { return Find<QLineEdit>(dialog, "previewEdit")->text(); }
    // Sends one key press per character straight to the path field, so it works on a dialog that
    // has not been shown.
    static void Type(QWidget& dialog, const QString& text) { QTest::keyClicks(PathEdit(dialog), text); }
    // Shows the dialog and waits for the chooser it opens by itself.
    bool ShowAndWaitForChooser(InsertPathDialog& dialog, int requests = 1)
    {
        dialog.show();
        // The number is the total recorded since the test began, not the count for this dialog, so
        // a second show waits for 2. qWaitFor runs the event loop meanwhile, which the delayed
        // opening needs, and gives false after 2000 ms.
        return QTest::qWaitFor([&] { return prompts.fileRequests.size() >= requests; }, 2000);
    }
    static QString ScriptDir() { return QString::fromStdString(te2host::ScriptDir()); }

    ScriptedPrompts prompts;
};

} // namespace

TEST_F(InsertPathDialogTest, FormHoldsTheWidgetsInOrder)
{
    InsertPathDialog dialog(CurrentFile);
    EXPECT_EQ(dialog.windowTitle(), "Insert Path");
    EXPECT_EQ(dialog.minimumSize(), QSize(500, 180));
    auto* browse = Find<QPushButton>(dialog, "browseButton");
    EXPECT_EQ(browse->text(), "...");
    EXPECT_EQ(browse->minimumSize(), QSize(36, 20));
    EXPECT_EQ(browse->maximumSize(), QSize(36, 20));
    EXPECT_EQ(Find<QRadioButton>(dialog, "absoluteRadio")->text(), "Absolute");
    EXPECT_EQ(Find<QRadioButton>(dialog, "relativeRadio")->text(), "Relative");
    EXPECT_EQ(Find<QCheckBox>(dialog, "forwardSlashesBox")->text(), "Use forward slashes");
    EXPECT_EQ(Find<QCheckBox>(dialog, "escapeBackslashesBox")->text(), "Escape backslashes");
    EXPECT_TRUE(Find<QLineEdit>(dialog, "previewEdit")->isReadOnly());
    EXPECT_EQ(Find<QPushButton>(dialog, "okButton")->text(), "OK");
    EXPECT_EQ(Find<QPushButton>(dialog, "cancelButton")->text(), "Cancel");

    auto* layout = qobject_cast<QVBoxLayout*>(dialog.layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins(8, 8, 8, 8));
    EXPECT_EQ(layout->spacing(), 2);
    // Label, path row, spacing, two option rows, spacing, label, preview,
    // spacing, button row, stretch.
    ASSERT_EQ(layout->count(), 11);
    // Spacings and nested rows count as items too: label 0, path row 1, spacing 2, option rows 3
    // and 4, spacing 5, which puts the second label at 6, the preview at 7 and the buttons at 9.
    // An item added in between shifts the later indices.
    EXPECT_EQ(qobject_cast<QLabel*>(layout->itemAt(0)->widget())->text(), "Path:");
    EXPECT_EQ(layout->itemAt(1)->layout()->itemAt(0)->widget(), PathEdit(dialog));
    EXPECT_EQ(layout->itemAt(1)->layout()->itemAt(1)->widget(), browse);
    EXPECT_EQ(layout->itemAt(1)->layout()->spacing(), 4);
    EXPECT_EQ(qobject_cast<QLabel*>(layout->itemAt(6)->widget())->text(), "Preview:");
    EXPECT_EQ(layout->itemAt(7)->widget()->objectName(), "previewEdit");
    EXPECT_EQ(layout->itemAt(9)->layout()->itemAt(1)->widget()->objectName(), "okButton");
    EXPECT_EQ(layout->itemAt(9)->layout()->itemAt(2)->widget()->objectName(), "cancelButton");
}

TEST_F(InsertPathDialogTest, OptionsComeFromTheSettings)
{
    for (const bool on : {true, false}) {
        Settings.insertPathAbsolute = on;
        Settings.insertPathForwardSlashes = on;
        // Set opposite to the other two, so that reading one option in place of another fails in
        // both rounds.
        Settings.insertPathEscapeBackslashes = !on;
        // Built anew in each round and checked without a show, so the options must already be read
        // by the constructor.
        InsertPathDialog dialog(CurrentFile);
        EXPECT_EQ(Find<QRadioButton>(dialog, "absoluteRadio")->isChecked(), on);
        EXPECT_EQ(Find<QRadioButton>(dialog, "relativeRadio")->isChecked(), !on);
        EXPECT_EQ(Find<QCheckBox>(dialog, "forwardSlashesBox")->isChecked(), on);
        EXPECT_EQ(Find<QCheckBox>(dialog, "escapeBackslashesBox")->isChecked(), !on);
        // The escape box is offered only while backslashes are used.
        EXPECT_EQ(Find<QCheckBox>(dialog, "escapeBackslashesBox")->isHidden(), on);
    }
}

// One row of the preview table: the typed path, the options clicked away from their defaults and
// the text expected for CurrentFile. With the three flags false the result is absolute with
// forward slashes. An escape flag without the backslashes flag means that the escape box is ticked
// and then hidden again.
struct PreviewCase {
    // Used as the end of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    const char* typed;
    bool relative; // click Relative
    bool backslashes; // untick Use forward slashes
    bool escape; // tick Escape backslashes
    const char* preview;
};

class InsertPathPreviewTest : public InsertPathDialogTest, public ::testing::WithParamInterface<PreviewCase> {};

// Relative results are counted from /work/scripts: /work/data/table.txt needs one step up, giving
// ../data/table.txt, while /other/table.txt needs two to reach the root, giving
// ../../other/table.txt. The row with %1 and %2 shows that a path is not taken for a pattern with
// places to fill in.
const PreviewCase PreviewCases[] = {
    {"AbsoluteForwardSlashes", "icons/logo.png", false, false, false, "/work/scripts/icons/logo.png"},
    {"RelativeForwardSlashes", "icons/logo.png", true, false, false, "icons/logo.png"},
    {"AbsoluteBackslashes", "icons/logo.png", false, true, false, R"(\work\scripts\icons\logo.png)"},
    {"AbsoluteEscapedBackslashes", "icons/logo.png", false, true, true, R"(\\work\\scripts\\icons\\logo.png)"},
    {"RelativeBackslashes", "icons/logo.png", true, true, false, R"(icons\logo.png)"},
    {"RelativeEscapedBackslashes", "icons/logo.png", true, true, true, R"(icons\\logo.png)"},
    {"ChosenFileBesideTheFolderMadeRelative", "/work/data/table.txt", true, false, false, "../data/table.txt"},
    {"TypedAbsolutePathIgnoresTheFolder", "/other/table.txt", false, false, false, "/other/table.txt"},
    {"TypedAbsolutePathMadeRelative", "/other/table.txt", true, false, false, "../../other/table.txt"},
    {"DotsAreResolved", "../data/./table.txt", false, false, false, "/work/data/table.txt"},
    // The escape box counts only while it is offered.
    {"EscapeIgnoredWithForwardSlashes", "icons/logo.png", false, false, true, "/work/scripts/icons/logo.png"},
    {"PercentSignsKept", "%1 and %2.txt", false, false, false, "/work/scripts/%1 and %2.txt"},
};

TEST_P(InsertPathPreviewTest, ShowsTheTextToInsert)
{
    const PreviewCase& c = GetParam();
    InsertPathDialog dialog(CurrentFile);
    Type(dialog, QString::fromUtf8(c.typed));
    if (c.relative)
        ClickOption(Find<QRadioButton>(dialog, "relativeRadio"));
    // Tested before the backslashes flag because this branch handles both: the escape box can be
    // clicked only after the slashes box is unticked.
    if (c.escape) {
        // Ticked while offered, so that a later tick of the slashes box hides it.
        ClickOption(Find<QCheckBox>(dialog, "forwardSlashesBox"));
        ClickOption(Find<QCheckBox>(dialog, "escapeBackslashesBox"));
        // A second click ticks the slashes box again. The escape box stays ticked but hidden, and
        // the preview must then ignore it.
        if (!c.backslashes)
            ClickOption(Find<QCheckBox>(dialog, "forwardSlashesBox"));
    } else if (c.backslashes) {
        ClickOption(Find<QCheckBox>(dialog, "forwardSlashesBox"));
    }
    EXPECT_EQ(Preview(dialog), QString::fromUtf8(c.preview));
    // Held to the same text as the preview, so the user cannot be shown one path and have another
    // inserted.
    EXPECT_EQ(dialog.GetPath(), QString::fromUtf8(c.preview));
}

// Takes the instance name from the row, so a failure reads
// Forms/InsertPathPreviewTest.ShowsTheTextToInsert/DotsAreResolved and not a bare index.
INSTANTIATE_TEST_SUITE_P(Forms, InsertPathPreviewTest, ::testing::ValuesIn(PreviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InsertPathDialogTest, EmptyPathPreviewsNothing)
{
    InsertPathDialog dialog(CurrentFile);
    EXPECT_EQ(Preview(dialog), "");
    Type(dialog, "x");
    EXPECT_EQ(Preview(dialog), "/work/scripts/x");
    QTest::keyClick(PathEdit(dialog), Qt::Key_Backspace);
    // An emptied field must give an empty preview; joining nothing to the folder would show
    // /work/scripts instead.
    EXPECT_EQ(Preview(dialog), "");
    // OK accepts an empty path, so code that reads GetPath afterwards must be ready for an empty
    // string.
    QTest::mouseClick(Find<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetPath(), "");
}

TEST_F(InsertPathDialogTest, OkStoresTheOptionsEvenAHiddenEscapeBox)
{
    InsertPathDialog dialog(CurrentFile);
    auto* slashes = Find<QCheckBox>(dialog, "forwardSlashesBox");
    auto* escape = Find<QCheckBox>(dialog, "escapeBackslashesBox");
    ClickOption(Find<QRadioButton>(dialog, "relativeRadio"));
    ClickOption(slashes);
    // The dialog is not shown in this test, so isVisible would be false for its children whatever
    // their state; isHidden tells whether the box itself was hidden.
    EXPECT_FALSE(escape->isHidden());
    ClickOption(escape);
    ClickOption(slashes);
    EXPECT_TRUE(escape->isHidden());
    EXPECT_TRUE(escape->isChecked());
    // Nothing is stored before OK.
    EXPECT_TRUE(Settings.insertPathAbsolute);
    EXPECT_FALSE(Settings.insertPathEscapeBackslashes);

    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::mouseClick(Find<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(Settings.insertPathAbsolute);
    // Clicked twice, so it is back at its default of true. The escape choice is stored although
    // its box is hidden, and so is there again when backslashes are next chosen.
    EXPECT_TRUE(Settings.insertPathForwardSlashes);
    EXPECT_TRUE(Settings.insertPathEscapeBackslashes);
}

TEST_F(InsertPathDialogTest, CancelClosesAndStoresNothing)
{
    InsertPathDialog dialog(CurrentFile);
    // Lets the delayed chooser come and be cancelled first, so that it cannot open in the middle
    // of the clicks below.
    ASSERT_TRUE(ShowAndWaitForChooser(dialog));
    ClickOption(Find<QRadioButton>(dialog, "relativeRadio"));
    ClickOption(Find<QCheckBox>(dialog, "forwardSlashesBox"));
    ClickOption(Find<QCheckBox>(dialog, "escapeBackslashesBox"));
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    // The three options now differ from their defaults, so storing even one of them on Cancel
    // would show in the checks that follow.
    QTest::mouseClick(Find<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(Settings.insertPathAbsolute);
    EXPECT_TRUE(Settings.insertPathForwardSlashes);
    EXPECT_FALSE(Settings.insertPathEscapeBackslashes);
}

TEST_F(InsertPathDialogTest, ChooserOpensByItselfAfterEachShow)
{
    InsertPathDialog dialog(CurrentFile);
    QElapsedTimer clock;
    clock.start();
    dialog.show();
    QApplication::processEvents();
    // One pass through the pending events must not open the chooser yet: it comes after a delay,
    // once the dialog itself is on screen.
    EXPECT_TRUE(prompts.fileRequests.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.fileRequests.isEmpty(); }, 2000));
    // The clock was started before show, so it covers the whole delay. This is the lower bound;
    // the upper one is the 2000 ms limit of the wait.
    EXPECT_GE(clock.elapsed(), 190);
    ASSERT_EQ(prompts.fileRequests.size(), 1);
    EXPECT_EQ(prompts.fileRequests[0].parent, &dialog);
    EXPECT_EQ(prompts.fileRequests[0].title, "Open File");
    // First use: the user script folder.
    EXPECT_EQ(prompts.fileRequests[0].text, ScriptDir());
    // Cancelled: the dialog stays open with an empty path.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(PathEdit(dialog)->text(), "");

    dialog.hide();
    ASSERT_TRUE(ShowAndWaitForChooser(dialog, 2));
    // Exactly 2, one for each show, so hiding and showing again neither loses the request nor
    // doubles it.
    EXPECT_EQ(prompts.fileRequests.size(), 2);
}

TEST_F(InsertPathDialogTest, ChosenFileFillsThePathAndASecondUseOpensBesideIt)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("table.txt"));
    // One answer for two requests: the first dialog's chooser takes it and the second dialog's is
    // cancelled.
    prompts.fileAnswers << file;
    {
        // This dialog is gone before the second is built, so the folder can pass between them only
        // through the static lastOpenFolder.
        InsertPathDialog dialog(CurrentFile);
        ASSERT_TRUE(ShowAndWaitForChooser(dialog));
        EXPECT_EQ(PathEdit(dialog)->text(), file);
        EXPECT_EQ(Preview(dialog), file);
        QTest::mouseClick(Find<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        EXPECT_EQ(dialog.GetPath(), file);
    }
    EXPECT_EQ(InsertPathDialog::lastOpenFolder, folder.path());
    InsertPathDialog second(CurrentFile);
    ASSERT_TRUE(ShowAndWaitForChooser(second, 2));
    EXPECT_EQ(prompts.fileRequests.last().text, folder.path());
}

TEST_F(InsertPathDialogTest, BrowseOpensWhereTheTypedPathIs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("sub/deeper"));
    QFile file(folder.filePath("sub/logo.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString current = folder.filePath(QStringLiteral("rig.mel"));
    // The rows depend on their order. The third path does not exist, so the chooser opens in the
    // folder remembered from the second row, sub, even though the chooser was cancelled there.
    // Moving or removing the second row changes what the third must expect.
    const struct {
        QString typed;
        QString folder;
    } cases[] = {
        {folder.filePath("sub/deeper"), folder.filePath("sub/deeper")}, // a folder
        {folder.filePath("sub/logo.png"), folder.filePath("sub")}, // a file: its folder
        {folder.filePath("missing.txt"), folder.filePath("sub")}, // nothing there: kept
        {"sub/deeper", folder.filePath("sub/deeper")}, // relative: beside the edited file
    };
    for (const auto& c : cases) {
        InsertPathDialog dialog(current);
        Type(dialog, c.typed);
        // The dialog is not shown, so the request comes from the button and not from the opening
        // by itself. Requests pile up over the rows, and the last one belongs to this row.
        QTest::mouseClick(Find<QPushButton>(dialog, "browseButton"), Qt::LeftButton);
        ASSERT_FALSE(prompts.fileRequests.isEmpty());
        EXPECT_EQ(prompts.fileRequests.last().text, c.folder) << c.typed.toStdString();
    }
}
