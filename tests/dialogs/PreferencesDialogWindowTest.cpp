// The preferences dialog run by the editor window in a fresh stand-in Maya,
// used as a user does: the window opens it, the test ticks and types in it and
// presses OK, and the window's widgets, actions and settings files follow.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "../mainwindow/TolvaneEditorFixture.h"
#include "PreferencesDialogTestSupport.h"
#include "config/ColorScheme.h"
#include "config/Settings.h"
#include "dialogs/ColorLabel.h"
#include "dialogs/KeySequenceLineEdit.h"
#include "editor/CodeEditor.h"
#include "panels/OutputTextEdit.h"

namespace {

using PreferencesWindowTest = TolvaneEditorTest;

// An answer that shows the dialog, lets `edit` work in it as the user, then
// presses OK, which accepts and applies.
std::function<int(QDialog*)> EditThenOk(std::function<void(PreferencesDialog*)> edit)
{
    return [edit](QDialog* shown) {
        auto* dialog = qobject_cast<PreferencesDialog*>(shown);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        edit(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        return dialog->result();
    };
}

template <typename Widget>
Widget* Child(QWidget* dialog, const char* name)
{
    auto* widget = dialog->findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

} // namespace

TEST_F(PreferencesWindowTest, WordWrapReachesTheOutputAndTheSettingsFile)
{
    MakeWindow();
    auto* output = window->findChild<OutputTextEdit*>();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->lineWrapMode(), QPlainTextEdit::NoWrap);
    prompts.answers = {EditThenOk([](PreferencesDialog* dialog) {
        dialog->SetCurrentPage(PageOutput);
        ClickBox(Child<QCheckBox>(dialog, "outputWordWrapCB"));
    })};
    Action(QStringLiteral("Preferences..."))->trigger();
    ASSERT_EQ(prompts.runs.size(), 1);
    EXPECT_NE(output->lineWrapMode(), QPlainTextEdit::NoWrap);
    QSettings file(QDir(ConfigDir()).filePath(QStringLiteral("tolvaneEditor2.ini")), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("preferences/outputWordWrapEnabled")).toBool(), true);
}

// The editable Execute command takes Ctrl+E on the Keyboard page; the
// window's action and the bindings file have it after OK.
TEST_F(PreferencesWindowTest, AssignedShortcutReachesTheActionAndTheBindingsFile)
{
    MakeWindow();
    prompts.answers = {EditThenOk([](PreferencesDialog* dialog) {
        dialog->SetCurrentPage(PageKeyboard);
        auto* list = Child<QListWidget>(dialog, "keyboardCommandListWdg");
        const QList<QListWidgetItem*> execute = list->findItems(QStringLiteral("Execute"), Qt::MatchExactly);
        ASSERT_EQ(execute.size(), 1);
        list->setCurrentItem(execute.first());
        QTest::keyClick(Child<KeySequenceLineEdit>(dialog, "pressShortcutKeysLE"), Qt::Key_E, Qt::ControlModifier);
        QTest::mouseClick(Child<QPushButton>(dialog, "assignShortcutBtn"), Qt::LeftButton);
    })};
    window->ShowPreferencesDialog();
    QAction* executeAlt = Action(QStringLiteral("Execute Alt"));
    ASSERT_NE(executeAlt, nullptr);
    EXPECT_TRUE(executeAlt->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+E"))));

    QSignalSpy triggered(executeAlt, &QAction::triggered);
    CodeEditor* editor = AddEditor(0, QStringLiteral("print \"hi\\n\";"));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(triggered.count(), 1);

    QSettings file(QDir(ConfigDir()).filePath(QStringLiteral("tolvaneEditor2_bindings.ini")), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("user_bindings/executeAlt")).toString(), "Ctrl+E");
}

// A new colour for MEL keywords shows in an open editor after OK.
TEST_F(PreferencesWindowTest, RecolouredMelKeywordsShowInAnEditor)
{
    const QColor red(230, 20, 20);
    ScriptedPrompts colours;
    colours.colorAnswers = {red};
    if (CodeEditorColorKeys.isEmpty())
        BuildDefaultColors();
    const QTextCharFormat saved = GetCodeEditorFormat(QStringLiteral("melKeywords"));
    MakeWindow();
    CodeEditor* editor = AddEditor(0, QStringLiteral("proc p() {}"));
    ASSERT_NE(editor, nullptr);
    const auto keywordColour = [editor] {
        for (const QTextLayout::FormatRange& range : editor->document()->firstBlock().layout()->formats()) {
            if (range.start == 0)
                return range.format.foreground().color();
        }
        return QColor();
    };
    EXPECT_EQ(keywordColour(), QColor(197, 134, 192));

    prompts.answers = {EditThenOk([](PreferencesDialog* dialog) {
        dialog->SetCurrentPage(PageFontsAndColors);
        auto* items = Child<QListWidget>(dialog, "highlightItemList");
        const QList<QListWidgetItem*> keywords = items->findItems(QStringLiteral("MEL Keywords"), Qt::MatchExactly);
        ASSERT_EQ(keywords.size(), 1);
        items->setCurrentItem(keywords.first());
        QTest::mouseClick(Child<ColorLabel>(dialog, "foregroundColor"), Qt::LeftButton);
    })};
    window->ShowPreferencesDialog();
    EXPECT_EQ(colours.colorRequests.size(), 1);
    EXPECT_EQ(keywordColour(), red);
    SetCodeEditorFormat(QStringLiteral("melKeywords"), saved);
}
