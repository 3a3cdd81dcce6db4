// How the editor answers the pointer: tooltips with the issue under it, the
// hand over folded-text boxes and presses on them, the double click that
// takes in a MEL variable's "$", and the context menu.
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QToolTip>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"

namespace {

// A letter, digit or underscore: what may stand before a MEL variable's "$"
// without being part of it.
bool IsWordCharacter(QChar c)
{
    // ASCII only, matching the two patterns below: an accented letter before a "$" doesn't count
    // as a word character.
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

// Compiled once, at the first call, and shared afterwards. At least one character must follow the
// "$", so a lone "$" doesn't match.
const QRegularExpression& MelVariable()
{
    static const QRegularExpression expression(QStringLiteral("^\\$[a-zA-Z0-9_]+$"));
    return expression;
}

// The same characters without the "$": used to tell that a double click took just a name.
const QRegularExpression& PlainWord()
{
    static const QRegularExpression expression(QStringLiteral("^[a-zA-Z0-9_]+$"));
    return expression;
}

// The message of the last issue whose range holds position; issues not yet
// placed in the text (start -1) never match.
QString LastIssueAt(const QList<CodeEditorIssue>& issues, int position)
{
    // Searched from the back, so of overlapping issues the later one in the list wins. Both ends
    // count: a range from 4 to 9 also matches position 9, right after its last character.
    for (auto it = issues.crbegin(); it != issues.crend(); ++it) {
        if (it->start >= 0 && it->start <= position && position <= it->end)
            return it->message;
    }
    return QString();
}

// One row of the menu tables; the order of the rows is the order in the menu. Text and run are
// read only for actions, except that PythonMenu also uses its text as the submenu's title.
struct MenuEntry {
    // PythonMenu and PythonSeparator rows appear only in Python tabs and are handled by
    // CreateContextMenu's own loop.
    enum Kind { Action, Separator, PythonMenu, PythonSeparator };
    Kind kind;
    const char* text;
    KeyBindingId binding;
    void (CodeEditor::*run)();
    // The tick is always read from the setting for reverting the module state on execute, so a
    // checkable row for anything else needs a source of its own.
    bool checkable;
};

constexpr MenuEntry Separator = {MenuEntry::Separator, nullptr, KeyBindingId::None, nullptr, false};

const MenuEntry ContextMenuEntries[] = {
    {MenuEntry::Action, "Cut", KeyBindingId::cut, &CodeEditor::CustomCut, false},
    {MenuEntry::Action, "Copy", KeyBindingId::copy, &CodeEditor::CustomCopy, false},
    {MenuEntry::Action, "Paste", KeyBindingId::paste, &CodeEditor::CustomPaste, false},
    Separator,
    {MenuEntry::Action, "Select All", KeyBindingId::selectAll, &QPlainTextEdit::selectAll, false},
    Separator,
    {MenuEntry::Action, "Execute", KeyBindingId::execute, &CodeEditor::Execute, false},
    {MenuEntry::Action, "Execute Line", KeyBindingId::executeLine, &CodeEditor::ExecuteLine, false},
    {MenuEntry::Action, "Execute All", KeyBindingId::executeAll, &CodeEditor::ExecuteAll, false},
    Separator,
    {MenuEntry::Action, "Save Script to Shelf", KeyBindingId::saveScriptToShelf, &CodeEditor::SaveScriptToShelf, false},
    Separator,
    {MenuEntry::Action, "Insert Path...", KeyBindingId::insertPath, &CodeEditor::InsertPath, false},
    Separator,
    {MenuEntry::PythonMenu, "Python", KeyBindingId::None, nullptr, false},
    {MenuEntry::PythonSeparator, nullptr, KeyBindingId::None, nullptr, false},
    {MenuEntry::Action, "Quick Help", KeyBindingId::quickHelp, &CodeEditor::QuickHelp, false},
    {MenuEntry::Action, "Command Reference", KeyBindingId::commandReference, &CodeEditor::CommandDocumentation, false},
};

// May hold only Action and Separator rows: addEntries treats whatever isn't a separator as an
// action and connects its run pointer.
const MenuEntry PythonMenuEntries[] = {
    {MenuEntry::Action, "dir( )", KeyBindingId::pythonSelectionDir, &CodeEditor::PythonDirSelection, false},
    {MenuEntry::Action, "help( )", KeyBindingId::pythonSelectionHelp, &CodeEditor::PythonHelpSelection, false},
    Separator,
    {MenuEntry::Action, "Update Module State", KeyBindingId::pythonUpdateModuleState,
     &CodeEditor::PythonUpdateModuleState, false},
    {MenuEntry::Action, "Revert Module State", KeyBindingId::pythonRevertModuleState,
     &CodeEditor::PythonRevertModuleState, false},
    Separator,
    {MenuEntry::Action, "Revert Module State on Execute", KeyBindingId::pythonRevertModuleStateOnExecute,
     &CodeEditor::TogglePythonRevertModuleStateOnExecute, true},
};

} // namespace

// Tooltip requests are taken here. Without an issue under the pointer the event goes on to the
// base class.
bool CodeEditor::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString message = IssueMessageAt(help->pos());
        if (!message.isEmpty()) {
            // Messages quote the user's code: shown as written, never as markup.
            QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(message), this);
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

// Takes a position in the editor's own coordinates, gutter included. In the marker column the
// whole line counts; elsewhere the issue's range must hold the text position. Empty means there is
// nothing to show, as for plain text tabs.
QString CodeEditor::IssueMessageAt(const QPoint& position) const
{
    const bool display = (info.language == LanguageMel && Settings.melDisplayErrors)
                         || (info.language == LanguagePython && Settings.pythonDisplayErrors);
    if (!display)
        return QString();
    if (position.x() < GetMarkerColumnWidth()) {
        const QTextBlock line = LineNumbersBlockAt(position.y());
        if (!line.isValid())
            return QString();
        const int number = line.blockNumber();
        // The order sets the priority: on a line with both an error and a warning, only the error
        // is shown.
        for (const QMap<int, QString>* messages : {&errorMessages, &warningMessages, &infoMessages}) {
            const auto found = messages->constFind(number);
            if (found != messages->constEnd())
                return *found;
        }
        return QString();
    }
    // The text starts to the right of the gutter, so its width is taken off first: with a gutter
    // of 40, x = 60 becomes 20. Qt returns the nearest text position, so a pointer beyond a line's
    // end counts as at that end.
    const int textPosition = cursorForPosition(position - QPoint(GetLineNumberAreaWidth(), 0)).position();
    for (const QList<CodeEditorIssue>* issues : {&errors, &warnings, &infos}) {
        const QString message = LastIssueAt(*issues, textPosition);
        if (!message.isEmpty())
            return message;
    }
    return QString();
}

// Returns the line number of the folded-text box at a viewport position, or -1. The number is a
// block number, which mousePressEvent turns back into the header line.
int CodeEditor::FoldBoxAt(const QPoint& position) const
{
    for (auto it = foldBoxes.cbegin(); it != foldBoxes.cend(); ++it) {
        if (it.value().contains(position))
            return it.key();
    }
    return -1;
}

void CodeEditor::mousePressEvent(QMouseEvent* event)
{
    // Only the left button acts on a box; other buttons go to the base class even over one.
    const int boxLine = event->button() == Qt::LeftButton ? FoldBoxAt(event->position().toPoint()) : -1;
    if (boxLine < 0) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    // The press stays away from the base class, so the cursor keeps its place.
    const QTextBlock header = document()->findBlockByNumber(boxLine);
    if (!header.isValid())
        return;
    // Alt must be the only modifier. Alt with Shift, for instance, toggles just this one fold.
    if (event->modifiers() == Qt::AltModifier) {
        if (IsFolded(header))
            UnfoldRecursive(header);
        else
            FoldRecursive(header);
    } else {
        ToggleFold(header, true);
    }
}

void CodeEditor::mouseMoveEvent(QMouseEvent* event)
{
    if (QToolTip::isVisible())
        QToolTip::hideText();
    // Set on each move, so the text cursor returns as soon as the pointer leaves a box.
    viewport()->setCursor(FoldBoxAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::IBeamCursor);
    QPlainTextEdit::mouseMoveEvent(event);
}

void CodeEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class selects first; the rest only widens what it selected.
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (info.language != LanguageMel || !Settings.melDoubleClickIncludesDollarSign || !textCursor().hasSelection())
        return;

    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QString selected = cursor.selectedText();
    // A "$" that follows a word character belongs to no variable.
    const auto freeStandingAt = [this](int dollar) {
        return dollar == 0 || !IsWordCharacter(document()->characterAt(dollar - 1));
    };

    if (selected == QLatin1String("$")) {
        if (!freeStandingAt(start))
            return;
        // Widened on a separate cursor, so the selection stays as it was unless the result is a
        // whole variable. For "$foo" at 0 the selection grows from 0 to 1 into 0 to 4.
        QTextCursor widened(document());
        widened.setPosition(start);
        widened.setPosition(end, QTextCursor::KeepAnchor);
        widened.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        if (MelVariable().match(widened.selectedText()).hasMatch())
            setTextCursor(widened);
        return;
    }
    // The click took the name without its "$". In "int $foo" the name starts at 5, the "$" at 4
    // follows a space, and 4 to 8 is selected. In "a$foo" the "$" follows a letter, so just the
    // name stays selected.
    if (PlainWord().match(selected).hasMatch() && start > 0 && document()->characterAt(start - 1) == QLatin1Char('$')
        && freeStandingAt(start - 1)) {
        cursor.setPosition(start - 1);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
}

// The caller owns the menu; the Python submenu is its child and goes with it. Built anew on each
// call, so language, shortcuts and tick are current.
std::unique_ptr<QMenu> CodeEditor::CreateContextMenu()
{
    auto menu = std::make_unique<QMenu>();
    const bool python = info.language == LanguagePython;
    // Takes a range of rows, so it serves both a single row of the main table and the whole Python
    // table.
    const auto addEntries = [this](QMenu* to, const MenuEntry* first, const MenuEntry* last) {
        for (const MenuEntry* entry = first; entry != last; ++entry) {
            if (entry->kind == MenuEntry::Separator) {
                to->addSeparator();
                continue;
            }
            QAction* action = to->addAction(QLatin1String(entry->text));
            // Without key bindings the action gets an empty shortcut and still works by click.
            action->setShortcut(keyBindings ? keyBindings->GetShortcut(entry->binding) : QKeySequence());
            action->setShortcutVisibleInContextMenu(true);
            if (entry->checkable) {
                action->setCheckable(true);
                action->setChecked(Settings.pythonRevertModuleStateOnExecute);
            }
            connect(action, &QAction::triggered, this, entry->run);
        }
    };

    for (const MenuEntry& entry : ContextMenuEntries) {
        switch (entry.kind) {
        case MenuEntry::Action:
            addEntries(menu.get(), &entry, &entry + 1);
            break;
        case MenuEntry::Separator:
            menu->addSeparator();
            break;
        case MenuEntry::PythonMenu:
            if (python)
                addEntries(menu->addMenu(QLatin1String(entry.text)), std::begin(PythonMenuEntries),
                           std::end(PythonMenuEntries));
            break;
        case MenuEntry::PythonSeparator:
            if (python)
                menu->addSeparator();
            break;
        }
    }
    return menu;
}

void CodeEditor::ShowContextMenu(const QPoint& p)
{
    // The scroll area reports the position in its viewport's coordinates.
    const std::unique_ptr<QMenu> menu = CreateContextMenu();
    // exec blocks until the menu closes, so the menu lives long enough and is freed on return.
    menu->exec(viewport()->mapToGlobal(p));
}
