// The Execute road (the focused editor's text into Maya) and the window's
// other commands that talk to the host: Python module state, forced imports,
// dir( ) and help( ), the environment printouts, the reference pages, the
// shelf and sourcing a script.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/TolvaneEditor.h"
#include "mainwindow/WindowPrompts.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"

namespace {

// Leading spaces and tabs of a line; `tab` tells whether a tab is among them.
int LeadingWhitespace(const QString& line, bool& tab)
{
    // Each tab counts as one character, so the result is a width in columns only while `tab` comes
    // back false. Two spaces, a tab and then text give 3 with `tab` true. A line of nothing but
    // blanks gives its full length.
    int count = 0;
    tab = false;
    while (count < line.size() && (line[count] == QLatin1Char(' ') || line[count] == QLatin1Char('\t'))) {
        tab = tab || line[count] == QLatin1Char('\t');
        ++count;
    }
    return count;
}

} // namespace

void TolvaneEditor::Execute() { ExecuteByType(ExecuteTypeSelection); }

void TolvaneEditor::ExecuteAll() { ExecuteByType(ExecuteTypeAll); }

void TolvaneEditor::ExecuteLine() { ExecuteByType(ExecuteTypeLine); }

// The common path of the three Execute commands: pick the text, save if the settings ask for it,
// then hand the text to the host by the editor's language.
void TolvaneEditor::ExecuteByType(ExecuteType type)
{
    // The focused editor, not the active tab: Execute from the menu while the
    // output or the side bar has the focus runs nothing.
    auto* editor = qobject_cast<CodeEditor*>(QApplication::focusWidget());
    if (!editor)
        return;
    if (Settings.pythonRevertModuleStateOnExecute)
        RevertPythonModules(); // queued for idle, so it follows an immediate run

    const int language = editor->GetLanguage();
    QString text;
    // Only a selection is dedented. With nothing selected the whole text runs just as it stands,
    // and so does the current line, indentation included.
    switch (type) {
    case ExecuteTypeAll:
        text = editor->GetText();
        break;
    case ExecuteTypeLine:
        text = editor->GetCurrentLineText();
        break;
    case ExecuteTypeSelection:
        text = editor->GetSelectedText();
        if (text.isEmpty())
            text = editor->GetText();
        else if (language == LanguagePython && Settings.pythonExecuteSelectionAdjustsForIndent)
            text = DedentSelection(text);
        break;
    }
    // Leaving here also skips the save below, so an Execute with nothing to run does not write
    // files.
    if (text.isEmpty())
        return;

    // The text to run was copied from the editor above, so it stays the same whatever the save
    // does.
    if (Settings.saveAllOnExecute)
        SaveAll(true, true);

    // An editor in neither language runs nothing, though its files may just have been saved.
    if (language == LanguageMel)
        ExecuteMel(text, Settings.executeScriptOnIdle);
    else if (language == LanguagePython)
        ExecutePythonCode(text, Settings.executeScriptOnIdle);
}

// Shifts an indented selection left so that Python accepts it as top-level code. The first line
// with text sets the amount: indents of 4 and 6 become 0 and 2. The text comes back unchanged if a
// line with text starts at the margin, has a tab in its indentation or is indented less than the
// first one.
QString TolvaneEditor::DedentSelection(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    int indent = -1;
    for (const QString& line : lines) {
        // Blank lines have no say in the amount, otherwise an empty line inside a selected block
        // would stop the dedent.
        if (line.trimmed().isEmpty())
            continue;
        bool tab = false;
        const int count = LeadingWhitespace(line, tab);
        if (tab || count == 0)
            return text;
        // With indents of 8 and then 4, taking 8 from both would lose the relation between the
        // lines, and taking 4 would leave the first line indented, so the text is left alone.
        if (indent < 0)
            indent = count;
        else if (count < indent)
            return text;
    }
    // The amount is still unset when the selection holds nothing but blank lines.
    if (indent < 0)
        return text;
    for (QString& line : lines) {
        // Lines with text are known to have enough spaces, but the blank ones skipped above may be
        // shorter or hold tabs. With an amount of 4, a line of two spaces just becomes empty.
        int spaces = 0;
        while (spaces < indent && spaces < line.size() && line[spaces] == QLatin1Char(' '))
            ++spaces;
        line.remove(0, spaces);
    }
    return lines.join(QLatin1Char('\n'));
}

void TolvaneEditor::ApplyForcedImports()
{
    // The accepted list is rebuilt from the setting on each call, so an import taken out of the
    // setting drops out here too.
    AcceptedForcedImports.clear();
    // A line break would let any code ride along after a valid first line.
    static const QRegularExpression forbidden(QStringLiteral("[:\\\\\\r\\n]"));
    // "import os; import sys" gives two statements, each judged by itself: one that is refused
    // brings a warning and the loop goes on with the next.
    const QStringList parts = Settings.pythonForcedImports.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Trimming first, so a break at either end only separates statements.
        const QString statement = part.trimmed();
        if (statement.isEmpty())
            continue;
        const bool plainImport =
            (statement.startsWith(QLatin1String("import")) || statement.startsWith(QLatin1String("from")))
            && !forbidden.match(statement).hasMatch();
        // The order matters: ExecPythonStatement is reached only by text that passed the check
        // above, and its result decides whether the statement is accepted.
        if (plainImport && ExecPythonStatement(statement)) {
            ExecutePythonSilently(statement);
            AcceptedForcedImports.append(statement);
        } else {
            DisplayWarning(QStringLiteral("Skipping invalid forced import: ") + statement);
        }
    }
}

void TolvaneEditor::PythonUpdateModuleState()
{
    if (Settings.pythonConfirmOverwriteModuleState) {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Python Module State"),
                             QStringLiteral("Overwrite existing Python module state?"),
                             QMessageBox::Yes | QMessageBox::No, parentWidget());
        // Any answer other than Yes keeps the stored state.
        if (Prompts().RunDialog(&question) != QMessageBox::Yes)
            return;
    }
    UpdatePythonModules();
    DisplayInfo("Python module state updated.");
}

void TolvaneEditor::OnTogglePythonRevertModuleStateOnExecuteRequested()
{
    // Flips the action first and then reads the setting back from it, so the menu's check mark and
    // the setting agree.
    pythonRevertModuleStateOnExecuteAction->setChecked(!pythonRevertModuleStateOnExecuteAction->isChecked());
    Settings.pythonRevertModuleStateOnExecute = pythonRevertModuleStateOnExecuteAction->isChecked();
}

void TolvaneEditor::UpdatePythonRevertModuleStateOnExecute()
{
    // Here the action's state is taken as it is and only copied; flipping it as the method above
    // does would undo the change.
    Settings.pythonRevertModuleStateOnExecute = pythonRevertModuleStateOnExecuteAction->isChecked();
}

void TolvaneEditor::PythonDirSelection()
{
    CodeEditor* editor = GetActiveCodeEditor();
    if (!editor || editor->GetLanguage() != LanguagePython)
        return;
    // Without a selection this sends "dir()", which is valid Python and lists the names of the
    // current scope.
    ExecutePython(QStringLiteral("dir(%1)").arg(editor->GetSelectedText()), true, false);
}

void TolvaneEditor::PythonHelpSelection()
{
    CodeEditor* editor = GetActiveCodeEditor();
    if (!editor || editor->GetLanguage() != LanguagePython)
        return;
    const QString selection = editor->GetSelectedText();
    // Unlike dir, help needs a selection: a bare "help()" starts Python's interactive help, which
    // waits for input.
    if (!selection.isEmpty())
        ExecutePython(QStringLiteral("help(%1)").arg(selection), true, false);
}

void TolvaneEditor::PrintMayaEnvVarPaths()
{
    // The actions are titled with the variable they print.
    if (auto* action = qobject_cast<QAction*>(sender()))
        PythonHelpersPrintEnvVarPaths(action->text());
}

void TolvaneEditor::PrintPythonEnviron() { PythonHelpersPrintEnviron(); }

void TolvaneEditor::PrintPythonPath() { PythonHelpersPrintPath(); }

void TolvaneEditor::MelCommandReference() { ShowHostHelp(QStringLiteral("DocsMelCommands")); }

void TolvaneEditor::PythonCommandReference() { ShowHostHelp(QStringLiteral("DocsPythonCommands")); }

void TolvaneEditor::NodeAndAttributeReference() { ShowHostHelp(QStringLiteral("DocsNodes")); }

void TolvaneEditor::OpenCommandReference()
{
    if (CodeEditor* editor = GetActiveCodeEditor())
        editor->CommandDocumentation();
}

void TolvaneEditor::SaveScriptToShelf()
{
    CodeEditorGroup* group = GetActiveCodeEditorGroup();
    if (!group)
        return;
    CodeEditor* editor = group->GetCodeEditor(group->GetCurrentIndex());
    if (!editor)
        return;
    // The code is settled before the dialog opens, so the user is not asked to name a button that
    // would have nothing to run.
    QString code = editor->GetSelectedText();
    if (code.isEmpty())
        code = editor->GetText();
    if (code.isEmpty())
        return;

    QInputDialog dialog(this, Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(QStringLiteral("New Shelf Item"));
    dialog.setLabelText(QStringLiteral("Enter name of new shelf item:"));
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(QString());
    if (Prompts().RunDialog(&dialog) != QDialog::Accepted)
        return;
    const QString name = dialog.textValue();
    // The bridge escapes both texts and asks for a Python button by its flag.
    if (!name.isEmpty())
        CreateShelfButton(name, code, editor->GetLanguage() == LanguagePython);
}

void TolvaneEditor::SourceScript()
{
    // Static, so the filter last used is offered again for as long as the program runs. It changes
    // only when the dialog is accepted.
    static QString selectedFilter = FilterMel;
    QFileDialog dialog(this, QStringLiteral("Source Script"), QString(),
                       FilterMel + QStringLiteral(";;") + FilterAllFiles);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.selectNameFilter(selectedFilter);
    if (Prompts().RunDialog(&dialog) != QDialog::Accepted)
        return;
    selectedFilter = dialog.selectedNameFilter();
    // value(0) gives an empty string for an empty list, which the next check catches.
    const QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty())
        SourceMelFile(path);
}
