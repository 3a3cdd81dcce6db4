// Mouse, wheel, keys, focus and resize of the output view, its context menu
// and what Copy puts on the clipboard.
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "panels/OutputLineTail.h"
#include "panels/OutputTextEdit.h"

namespace {

constexpr int FindBarRightMargin = 20; // between the find bar and the scroll bar

// The characters of a MEL variable's name.
bool IsNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

bool IsName(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!IsNameCharacter(c))
            return false;
    }
    return true;
}

struct MenuEntry {
    const char* text;
    KeyBindingId binding;
    void (OutputTextEdit::*run)();
};

// The order here is the order in the menu. `copy` and `selectAll` are inherited, and their member
// pointers convert to the type of `run`.
const MenuEntry ContextMenuEntries[] = {
    {"Copy", KeyBindingId::copy, &QPlainTextEdit::copy},
    {"Select All", KeyBindingId::selectAll, &QPlainTextEdit::selectAll},
    {"Clear Output", KeyBindingId::clearOutput, &OutputTextEdit::ClearAll},
};

} // namespace

// The base class runs first because it makes the selection that IncludeDollarSign then widens.
void OutputTextEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (Settings.outputDoubleClickIncludesDollarSign && textCursor().hasSelection())
        IncludeDollarSign();
}

// Widens the selection to the whole "$name", whichever part the double click took. With "$foo" in
// a block at position 10, a selected "foo" starts at 11 (column 1) and the anchor moves back to
// 10. A selected "$" scans columns 1 to 3, stops at 4 and ends the selection at 14. Anything else
// stays as selected.
void OutputTextEdit::IncludeDollarSign()
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QString selected = cursor.selectedText();
    const QTextBlock block = document()->findBlock(start);
    const QString line = block.text();
    const int column = start - block.position();
    // Reads outside the line give a null character, so the tests at `column - 1` and `column - 2`
    // need no bounds checks.
    auto at = [&line](int i) { return i >= 0 && i < line.size() ? line.at(i) : QChar(); };

    int anchor = start;
    int position = end;
    if (selected == QLatin1String("$")) {
        // "a$b" is no variable: a name character right before the "$" keeps
        // the selection as it is.
        if (IsNameCharacter(at(column - 1)))
            return;
        int nameEnd = column + 1;
        while (IsNameCharacter(at(nameEnd)))
            ++nameEnd;
        // No name follows the "$", so it stays selected alone.
        if (nameEnd == column + 1)
            return;
        position = block.position() + nameEnd;
    } else if (IsName(selected)) {
        if (at(column - 1) != u'$' || IsNameCharacter(at(column - 2)))
            return;
        anchor = start - 1;
    } else {
        return;
    }
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void OutputTextEdit::wheelEvent(QWheelEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Tested before Ctrl, so Ctrl+Shift does not zoom either. Ignoring the event passes it on to
    // the parent widget.
    if (modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    if (modifiers & Qt::ControlModifier) {
        if (Settings.outputMouseWheelChangesFontSize) {
            const int delta = event->angleDelta().y();
            if (delta > 0)
                emit IncreaseFontSizeRequested();
            else if (delta < 0)
                emit DecreaseFontSizeRequested();
        }
        // Accepted even when zooming is off or the vertical delta is 0, so a Ctrl+wheel never
        // scrolls the view.
        event->accept();
        return;
    }
    QPlainTextEdit::wheelEvent(event);
}

void OutputTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    findReplaceWidget->Close();
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
}

void OutputTextEdit::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    emit ReceivedFocus();
}

void OutputTextEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // A view that follows the output stays at its bottom.
    if (textCursor().atEnd()) {
        // Must follow the base class's resize, which lays the text out anew and so changes the
        // maximum.
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    }
    findReplaceWidget->ResizeToWidth(width());
    // A scroll bar that is not shown takes no room, whatever width it had.
    const int scrollBarWidth = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    // Right-aligned at the top: a view 800 wide with a scroll bar of 16 and a find bar of 300 puts
    // the bar at x = 464. Its width must be set before this.
    findReplaceWidget->move(width() - scrollBarWidth - FindBarRightMargin - findReplaceWidget->width(), 0);
    findReplaceWidget->raise();
}

// A selection that reaches into a cut line's marker is copied as plain text, with the text the
// marker stands for put in its place. Other selections take the base class's path.
QMimeData* OutputTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const int end = cursor.selectionEnd();
    bool reachesMarker = false;
    // With no cut-off characters held, the walk over the selected blocks is skipped.
    if (*tailCharacters > 0) {
        for (QTextBlock block = document()->findBlock(cursor.selectionStart());
             block.isValid() && block.position() < end && !reachesMarker; block = block.next()) {
            const OutputLineTail* tail = OutputLineTail::Of(block);
            // The end is exclusive: for a block at 100 whose marker starts at column 50, a
            // selection ending at 150 stops short of the marker, one ending at 151 reaches it.
            reachesMarker = tail && end > block.position() + tail->MarkerStart();
        }
    }
    if (!reachesMarker)
        return QPlainTextEdit::createMimeDataFromSelection();
    auto* data = new QMimeData;
    data->setText(TextBetween(cursor.selectionStart(), cursor.selectionEnd(), true));
    return data;
}

// The menu has no parent, so the caller owns it. It is built anew for each call and so takes the
// current shortcuts.
std::unique_ptr<QMenu> OutputTextEdit::CreateContextMenu()
{
    auto menu = std::make_unique<QMenu>();
    for (const MenuEntry& entry : ContextMenuEntries) {
        if (!menu->isEmpty())
            menu->addSeparator();
        QAction* action = menu->addAction(QLatin1String(entry.text));
        // Without key bindings the entries still work, just with no shortcut shown.
        if (keyBindings)
            action->setShortcut(keyBindings->GetShortcut(entry.binding));
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, entry.run);
    }
    return menu;
}

void OutputTextEdit::ShowContextMenu(const QPoint& p)
{
    // The scroll area reports the position in its viewport's coordinates.
    std::unique_ptr<QMenu> menu = CreateContextMenu();
    // `exec` returns only once the menu has closed, so the menu outlives its use here.
    menu->exec(viewport()->mapToGlobal(p));
}
