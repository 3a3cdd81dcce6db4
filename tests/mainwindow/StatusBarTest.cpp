// The status bar in a fresh stand-in Maya: its texts, the parts its context
// menu hides and shows, the request to hide the bar, and line messages that
// quote the user's code.
#include <vector>

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "editor/CodeEditorSharedState.h"
#include "mainwindow/StatusBar.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"
#include "te2host/StandInTest.h"

namespace {

// Checks the bar through its labels, found by object name, and through the context menu it builds
// on request. These constants are the endings of menu texts; the bar puts "Show" or "Hide" before
// them according to the current state. The fixture sets the global Settings to their defaults
// before and after each test, so a test that wants another start changes them before it constructs
// its bar. Menu checks build a new menu each time, because the texts depend on what is visible at
// that moment.
const char* const InterpreterEntry = "Interpreter";
const char* const CountEntry = "Error/Warning Count";
const char* const MessageEntry = "Current Line Message";

class StatusBarTest : public te2host::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        // The settings are global and the menu tests change them, so each test begins with a
        // default record.
        Settings = SettingsRecord();
        RegisterEmbeddedResources();
        LoadEmbeddedScripts();
    }
    void TearDown() override
    {
        Settings = SettingsRecord();
        StandInTest::TearDown();
    }

    // Labels are looked up by object name, so renaming one in the bar fails these tests. The
    // expectation reports the missing name.
    static QLabel* Label(StatusBar& bar, const char* name)
    {
        auto* label = bar.findChild<QLabel*>(QLatin1String(name));
        EXPECT_NE(label, nullptr) << name;
        return label;
    }
    static QString Text(StatusBar& bar, const char* name) { return Label(bar, name)->text(); }

    // The menu entry whose text ends with `entry`, e.g. "Hide Interpreter".
    static QAction* Entry(QMenu& menu, const QString& entry)
    {
        for (QAction* action : menu.actions()) {
            // Comparing only the end finds an entry under either wording. Separators are passed
            // over.
            if (!action->isSeparator() && action->text().endsWith(entry))
                return action;
        }
        ADD_FAILURE() << "no menu entry " << entry.toStdString();
        return nullptr;
    }
    static QString EntryText(StatusBar& bar, const char* entry)
    {
        // The menu owns its actions and dies with this function, so the text is returned as a
        // string and no action pointer leaves.
        std::unique_ptr<QMenu> menu = bar.CreateContextMenu();
        QAction* action = Entry(*menu, QLatin1String(entry));
        return action ? action->text() : QString();
    }
    static void Trigger(StatusBar& bar, const char* entry)
    {
        // The menu has to live until trigger() returns, as the action belongs to it.
        std::unique_ptr<QMenu> menu = bar.CreateContextMenu();
        if (QAction* action = Entry(*menu, QLatin1String(entry)))
            action->trigger();
    }

    // Bars are given a pointer to it, so it must outlive them: it belongs to the fixture while the
    // bars are local to the tests. Being a member, it is also new for each test.
    KeyBindings bindings;
};

// What a tool tip shows: Qt renders a text it takes for rich text as HTML.
QString ShownToolTip(const QString& toolTip)
{
    // Tool tips have no text format to set; Qt guesses with this same function. Text it takes for
    // plain is shown as it is, so it is returned unchanged.
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

} // namespace

TEST_F(StatusBarTest, StartsWithPlaceholders)
{
    StatusBar bar(&bindings);
    EXPECT_EQ(Text(bar, "interpreterLabel"), QString());
    // The placeholder has no trailing spaces; SetErrorWarningCount adds them later, so "0" and "0
    // " tell the two states apart.
    EXPECT_EQ(Text(bar, "errorCountLabel"), QStringLiteral("0"));
    EXPECT_EQ(Text(bar, "warningCountLabel"), QStringLiteral("0"));
    EXPECT_EQ(Text(bar, "lineMessageLabel"), QString());
    EXPECT_EQ(Text(bar, "positionLabel"), QStringLiteral("Ln 0      Col 0      Sel 0"));
    EXPECT_EQ(Text(bar, "modeLabel"), QStringLiteral("INS"));
    for (const char* icon : {"errorIconLabel", "warningIconLabel"})
        EXPECT_EQ(Label(bar, icon)->pixmap().size(), QSize(14, 14)) << icon;
    EXPECT_EQ(bar.contextMenuPolicy(), Qt::CustomContextMenu);
    // An explicit minimum of 1 overrides the label's own minimum, which for a single line is the
    // width of its text. 0 would count as not set, and a long message would then widen the window.
    EXPECT_EQ(Label(bar, "lineMessageLabel")->minimumWidth(), 1);
}

TEST_F(StatusBarTest, ModeStartsFromTheEditorsOverwriteFlag)
{
    // The flag is read at construction: the first bar keeps "OVR" although the flag is off by the
    // time it is checked. The second assignment also leaves the global off for later tests.
    OverwriteModeEnabled = true;
    StatusBar overwriting(&bindings);
    OverwriteModeEnabled = false;
    StatusBar inserting(&bindings);
    EXPECT_EQ(Text(overwriting, "modeLabel"), QStringLiteral("OVR"));
    EXPECT_EQ(Text(inserting, "modeLabel"), QStringLiteral("INS"));
}

TEST_F(StatusBarTest, LayoutKeepsItsMarginsAndGaps)
{
    StatusBar bar(&bindings);
    auto* layout = qobject_cast<QHBoxLayout*>(bar.layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins(10, 4, 10, 4));
    EXPECT_EQ(layout->spacing(), 0);
    QStringList items;
    // Turns the layout into one line of words: a widget gives its object name, a spacer that can
    // grow gives "stretch", and a fixed spacer its width in pixels. With a spacing of 0, no other
    // gaps come from the layout.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget())
            items << item->widget()->objectName();
        else if (item->spacerItem()->expandingDirections() & Qt::Horizontal)
            items << QStringLiteral("stretch");
        else
            items << QString::number(item->spacerItem()->sizeHint().width());
    }
    EXPECT_EQ(items.join(QLatin1Char(' ')).toStdString(),
              "interpreterLabel errorIconLabel 3 errorCountLabel warningIconLabel 3 warningCountLabel "
              "lineMessageLabel 12 stretch positionLabel 30 modeLabel");
}

TEST_F(StatusBarTest, SettersWriteTheirTexts)
{
    StatusBar bar(&bindings);
    const QString python = GetPythonVersion();
    // The version's form is checked first, because an empty version on both sides would let the
    // comparison below pass.
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(python).hasMatch())
        << python.toStdString();

    struct InterpreterCase {
        CodeEditorLanguage language;
        QString text;
    };
    // The trailing spaces belong to the texts and separate them from the next label. The empty
    // text comes last, so it also shows that an earlier interpreter is cleared.
    const InterpreterCase interpreters[] = {
        {LanguageMel, QStringLiteral("MEL     ")},
        {LanguagePython, QStringLiteral("Python %1 (64-bit)     ").arg(python)},
        {LanguageText, QString()},
    };
    for (const InterpreterCase& c : interpreters) {
        bar.SetInterpreter(c.language);
        EXPECT_EQ(Text(bar, "interpreterLabel"), c.text) << c.language;
    }

    struct CountCase {
        int errors;
        int warnings;
        const char* errorText;
        const char* warningText;
    };
    // Errors end in two spaces and warnings in four: 12 and 3 give "12  " and "3    ". 1000 is
    // written without a group separator.
    const CountCase counts[] = {{0, 0, "0  ", "0    "}, {12, 3, "12  ", "3    "}, {1, 1000, "1  ", "1000    "}};
    for (const CountCase& c : counts) {
        bar.SetErrorWarningCount(c.errors, c.warnings);
        EXPECT_EQ(Text(bar, "errorCountLabel"), QLatin1String(c.errorText));
        EXPECT_EQ(Text(bar, "warningCountLabel"), QLatin1String(c.warningText));
    }

    // The arguments are line, column and selection length, shown as they are passed.
    bar.SetCursorInfo(12, 5, 0);
    EXPECT_EQ(Text(bar, "positionLabel"), QStringLiteral("Ln 12      Col 5      Sel 0"));
    bar.SetCursorInfo(1, 120, 3456);
    EXPECT_EQ(Text(bar, "positionLabel"), QStringLiteral("Ln 1      Col 120      Sel 3456"));

    // The bar starts in "INS", so switching on comes first; the other order would pass its first
    // check without any change.
    bar.SetOverwriteMode(true);
    EXPECT_EQ(Text(bar, "modeLabel"), QStringLiteral("OVR"));
    bar.SetOverwriteMode(false);
    EXPECT_EQ(Text(bar, "modeLabel"), QStringLiteral("INS"));

    bar.SetCurrentLineMessage(QStringLiteral("Undefined variable: x"));
    EXPECT_EQ(Text(bar, "lineMessageLabel"), QStringLiteral("Undefined variable: x"));
    // The tool tip may hold HTML, so it is compared as rendered, not as stored.
    EXPECT_EQ(ShownToolTip(Label(bar, "lineMessageLabel")->toolTip()), QStringLiteral("Undefined variable: x"));
    // An empty message must empty the tool tip too, or the last message would still appear on
    // hovering.
    bar.SetCurrentLineMessage(QString());
    EXPECT_TRUE(Label(bar, "lineMessageLabel")->toolTip().isEmpty());
}

TEST_F(StatusBarTest, PartsStartAsTheSettingsSay)
{
    Settings.statusBarErrorCountVisible = false;
    StatusBar bar(&bindings);
    for (const char* name : {"errorIconLabel", "errorCountLabel", "warningIconLabel", "warningCountLabel"})
        EXPECT_TRUE(Label(bar, name)->isHidden()) << name;
    EXPECT_FALSE(Label(bar, "interpreterLabel")->isHidden());
    EXPECT_FALSE(Label(bar, "lineMessageLabel")->isHidden());
    EXPECT_EQ(EntryText(bar, CountEntry), QStringLiteral("Show Error/Warning Count"));
    EXPECT_EQ(EntryText(bar, InterpreterEntry), QStringLiteral("Hide Interpreter"));
    EXPECT_EQ(EntryText(bar, MessageEntry), QStringLiteral("Hide Current Line Message"));
}

TEST_F(StatusBarTest, MenuEntriesToggleTheirPart)
{
    struct ToggleCase {
        const char* entry;
        // A pointer to member lets one loop read a different setting in each case.
        bool SettingsRecord::*setting;
        std::vector<const char*> labels;
    };
    const ToggleCase cases[] = {
        {InterpreterEntry, &SettingsRecord::statusBarInterpreterVisible, {"interpreterLabel"}},
        {CountEntry,
         &SettingsRecord::statusBarErrorCountVisible,
         {"errorIconLabel", "errorCountLabel", "warningIconLabel", "warningCountLabel"}},
        {MessageEntry, &SettingsRecord::statusBarLineMessageVisible, {"lineMessageLabel"}},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.entry);
        StatusBar bar(&bindings);
        // Each value is the state after a click. Parts start visible, so the clicks hide, show and
        // hide again, and the entry read before each click names that coming action: "Hide",
        // "Show", "Hide".
        for (bool expected : {false, true, false}) {
            const QString before = EntryText(bar, c.entry);
            EXPECT_EQ(before,
                      QStringLiteral("%1 %2").arg(QLatin1String(expected ? "Show" : "Hide"), QLatin1String(c.entry)));
            Trigger(bar, c.entry);
            EXPECT_EQ(Settings.*c.setting, expected);
            for (const char* label : c.labels)
                EXPECT_EQ(Label(bar, label)->isHidden(), !expected) << label;
        }
        // The other parts and settings stay as they were.
        int visibleSettings = Settings.statusBarInterpreterVisible + Settings.statusBarErrorCountVisible
                              + Settings.statusBarLineMessageVisible;
        // The last click left this case's part hidden, so of three settings, added up as 0 or 1,
        // two must still be on.
        EXPECT_EQ(visibleSettings, 2);
        // The next case constructs its own bar and needs all parts visible again.
        Settings = SettingsRecord();
    }
}

TEST_F(StatusBarTest, HideStatusBarAsksTheWindowAndChangesNoSetting)
{
    StatusBar bar(&bindings);
    QSignalSpy requests(&bar, &StatusBar::StatusBarVisibilityChangeRequested);
    std::unique_ptr<QMenu> menu = bar.CreateContextMenu();
    const QList<QAction*> actions = menu->actions();
    // Three toggles, a separator and the hide entry. The assertion guards the fixed indexes used
    // below.
    ASSERT_EQ(actions.size(), 5);
    EXPECT_TRUE(actions[3]->isSeparator());
    QAction* hide = actions[4];
    EXPECT_EQ(hide->text(), QStringLiteral("Hide Status Bar"));
    EXPECT_TRUE(hide->shortcut().isEmpty()); // no built-in shortcut
    hide->trigger();
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).toBool(), false);
    // The bar only sends the request with false; the setting stays as it was, since carrying the
    // request out is left to the receiver.
    EXPECT_TRUE(Settings.statusBarVisible);
    EXPECT_TRUE(Settings.statusBarInterpreterVisible);
    EXPECT_TRUE(Settings.statusBarErrorCountVisible);
    EXPECT_TRUE(Settings.statusBarLineMessageVisible);
}

TEST_F(StatusBarTest, HideStatusBarShowsTheUsersShortcut)
{
    KeyBinding edited;
    edited.id = static_cast<int>(KeyBindingId::toggleStatusBar);
    edited.shortcuts = {QKeySequence(QStringLiteral("Ctrl+Alt+B"))};
    // The shortcut is assigned before the bar and its menu are built, and index 4 below is the
    // hide entry, as in the test before.
    bindings.AssignShortcuts({&edited});
    StatusBar bar(&bindings);
    std::unique_ptr<QMenu> menu = bar.CreateContextMenu();
    EXPECT_EQ(menu->actions().value(4)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+B")));
}

TEST_F(StatusBarTest, LongMessageKeepsTheBarsWidthAndSitsWholeInTheToolTip)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new StatusBar(&bindings);
    // Adding the bar to the window's layout makes the window its parent, which then deletes it.
    layout->addWidget(bar);
    window.resize(500, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bar->SetInterpreter(LanguageMel);
    bar->SetCurrentLineMessage(QStringLiteral("short"));
    // Layout changes are posted as events; they must be processed before the width is measured,
    // here and after the long message.
    QApplication::processEvents();
    const int minimumWidth = window.minimumSizeHint().width();

    QString message = QStringLiteral("Line too long (%1/100): ").arg(3000);
    // The start has 26 characters and each round adds 5, so 595 rounds end at 3001. The text is
    // far wider than the 500 pixels of the window.
    while (message.size() < 3000)
        message += QStringLiteral("word ");
    bar->SetCurrentLineMessage(message);
    QApplication::processEvents();

    EXPECT_EQ(window.minimumSizeHint().width(), minimumWidth);
    EXPECT_EQ(bar->width(), 500);
    QLabel* position = Label(*bar, "positionLabel");
    EXPECT_GE(position->width(), position->sizeHint().width()); // the position is not squeezed
    QLabel* lineMessage = Label(*bar, "lineMessageLabel");
    EXPECT_LT(lineMessage->width(), 500);
    // The label is cut off by its width only: its text is still the whole message, without an
    // ellipsis.
    EXPECT_EQ(lineMessage->text(), message);
    EXPECT_EQ(ShownToolTip(lineMessage->toolTip()), message);
}

TEST_F(StatusBarTest, MarkupInAMessageShowsLiterally)
{
    StatusBar bar(&bindings);
    // Tags that would turn bold or vanish, a bare "<" beside "&", an entity that must not shrink
    // to "&", and a text wrapped in a tag that marks it as rich text.
    const QString messages[] = {
        QStringLiteral("<b>bold</b> is not defined"),
        QStringLiteral("Undefined name <img src=\"x.png\">"),
        QStringLiteral("if a < b && c > d: & then &amp;"),
        QStringLiteral("<qt>print('<i>')</qt>"),
    };
    for (const QString& message : messages) {
        bar.SetCurrentLineMessage(message);
        QLabel* label = Label(bar, "lineMessageLabel");
        // The label's default format guesses from the content, so plain text has to be set
        // explicitly to keep the tags visible.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), message);
        // The tool tip cannot be told to be plain, so the bar has to pass a text that reads as the
        // message once Qt has rendered it.
        EXPECT_EQ(ShownToolTip(label->toolTip()), message);
    }
}
