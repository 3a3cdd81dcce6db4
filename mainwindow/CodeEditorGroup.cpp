/*
 * Shows code editors as the pages of a stack under a tab strip, with one index standing for both
 * page and tab. InsertCodeEditor adds page and tab and links the editor's signals to the group;
 * RemoveCodeEditor hands the editor out alive, and DeleteCodeEditor destroys it. The strip leads
 * when the user picks a tab, as its CurrentChanged makes the stack follow, while after a removal
 * the strip is set to the stack's page. Requests that concern more than this group, such as
 * closing a tab or executing code, leave as signals for the owner to act on.
 */
#include "mainwindow/CodeEditorGroup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QResizeEvent>
#include <QSet>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "config/ColorScheme.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroupTabBar.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "plugin/bridge/HostBridge.h"

namespace {

const char* const InsertMismatchMessage = "Failed to insert code editor. Tab and code editor count mismatch.";
const char* const RemoveMismatchMessage = "Failed to remove code editor. Tab and code editor count mismatch.";
const char* const DeleteMismatchMessage = "Failed to delete code editor. Tab and code editor count mismatch.";

// One tool-strip button of the row: its size, image and padding, tooltip.
struct RowButton {
    // A pointer to the group's field, so that the loop in CreateWidgets can store each button it
    // makes in the right place.
    FlatButton* CodeEditorGroup::*button;
    const char* name; // object name
    int width;
    const char* image; // null: no image
    int padding;
    const char* toolTip; // null: none
};

// The mini tool bar's entries: each menu text flips its setting.
struct MiniToolbarEntry {
    // The untranslated text, passed through tr() where it is shown. It is also the key by which
    // ToggleMiniToolbarDisplay finds the entry, so no two entries may have texts that translate
    // alike.
    const char* text;
    bool SettingsRecord::*setting;
};

// QT_TRANSLATE_NOOP only marks a text for translation and leaves it as it is. Its context has to
// be the class name, because tr() in the group's methods looks texts up under that name.
const MiniToolbarEntry MiniToolbarEntries[] = {
    {QT_TRANSLATE_NOOP("CodeEditorGroup", "Execute"), &SettingsRecord::showCodeEditorExecuteBtn},
    {QT_TRANSLATE_NOOP("CodeEditorGroup", "Execute All"), &SettingsRecord::showCodeEditorExecuteAllBtn},
    {QT_TRANSLATE_NOOP("CodeEditorGroup", "Execute Line"), &SettingsRecord::showCodeEditorExecuteLineBtn},
};

const int ButtonHeight = 18;
const int OpenEditorsSpacing = 2; // pixels, not scaled

// Connects or disconnects one signal of an editor to a slot of the group.
template <typename Signal, typename Slot>
void Link(bool connected, CodeEditor* editor, Signal signal, CodeEditorGroup* group, Slot slot)
{
    // UniqueConnection makes a second connect of the same pair do nothing, so a slot does not run
    // twice for one signal. It needs member functions: Qt cannot compare lambdas, and the
    // disconnect below could not name one either.
    if (connected)
        QObject::connect(editor, signal, group, slot, Qt::UniqueConnection);
    else
        QObject::disconnect(editor, signal, group, slot);
}

} // namespace

CodeEditorGroup::CodeEditorGroup(int id, KeyBindings* keyBindings, QWidget* parent)
    : QWidget(parent), id(id), keyBindings(keyBindings)
{
    setAcceptDrops(true);
    // The order matters: the layout and the connections both use the widget pointers that
    // CreateWidgets fills in.
    CreateWidgets();
    CreateLayout();
    ConnectWidgets();
    CreatePylintWorker();
}

void CodeEditorGroup::CreateWidgets()
{
    // The strip, the stack and the buttons are made without a parent. They become children of the
    // group once CreateLayout puts them in its layouts, and are destroyed with it from then on.
    tabBar = new CodeEditorGroupTabBar(keyBindings);
    tabBar->SetId(id);
    tabBar->SetMimeFormat(MoveCodeEditorMimeType);
    editorStack = new QStackedWidget;

    static const RowButton buttons[] = {
        {&CodeEditorGroup::scrollLeftButton, "scrollLeftButton", 18, ":/te2_icons/scroll_left.png", 6, nullptr},
        {&CodeEditorGroup::scrollRightButton, "scrollRightButton", 18, ":/te2_icons/scroll_right.png", 6, nullptr},
        {&CodeEditorGroup::miniToolbarSpacer, "miniToolbarSpacer", 14, nullptr, 0, nullptr},
        {&CodeEditorGroup::executeAllButton, "executeAllButton", 18, ":/te2_icons/execute_all.png", 4,
         QT_TRANSLATE_NOOP("CodeEditorGroup", "Execute All")},
        {&CodeEditorGroup::executeButton, "executeButton", 18, ":/te2_icons/execute.png", 8,
         QT_TRANSLATE_NOOP("CodeEditorGroup", "Execute")},
        {&CodeEditorGroup::executeLineButton, "executeLineButton", 18, ":/te2_icons/execute_line.png", 6,
         QT_TRANSLATE_NOOP("CodeEditorGroup", "Execute Line")},
        {&CodeEditorGroup::openEditorsButton, "openEditorsButton", 18, ":/te2_icons/list_code_editors.png", 8, nullptr},
    };
    // The spacer goes through the same loop as the real buttons: with neither image nor tooltip it
    // is just a gap of 14 by 18 units before scaling, which can be shown and hidden like a button.
    for (const RowButton& entry : buttons) {
        FlatButton* button = new FlatButton;
        button->setObjectName(QLatin1String(entry.name));
        SetScaledFixedSize(button, entry.width, ButtonHeight);
        if (entry.image)
            button->SetImage(QImage(QLatin1String(entry.image)), entry.padding);
        if (entry.toolTip)
            button->setToolTip(tr(entry.toolTip));
        this->*entry.button = button;
    }

    // It gets the group as parent here because it is in no layout: it floats over the editors, and
    // resizeEvent has to size and place it by hand.
    findReplace = new FindReplaceWidget(FindReplaceModeCodeEditor, this);
    findReplace->UpdateToolTips(keyBindings);
    findReplace->SetReplaceEnabled(true);
    findReplace->hide();
}

void CodeEditorGroup::CreateLayout()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(scrollLeftButton);
    row->addWidget(scrollRightButton);
    // The strip is the one widget of the row that is given no fixed size here, so the width the
    // buttons leave goes to it.
    row->addWidget(tabBar);
    row->addWidget(miniToolbarSpacer);
    row->addWidget(executeAllButton);
    row->addWidget(executeButton);
    row->addWidget(executeLineButton);
    row->addSpacing(OpenEditorsSpacing);
    row->addWidget(openEditorsButton);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The column is installed on the group, so adding the row to it also makes the row's widgets
    // children of the group.
    column->addLayout(row);
    column->addWidget(editorStack);
}

void CodeEditorGroup::ConnectWidgets()
{
    connect(tabBar, &CustomTabBar::CurrentChanged, this, &CodeEditorGroup::OnCurrentTabChanged);
    connect(tabBar, &CustomTabBar::NewTabRequested, this, &CodeEditorGroup::OnNewTabRequested);
    connect(tabBar, &CustomTabBar::CloseTabRequested, this, &CodeEditorGroup::OnCloseTabRequested);
    connect(tabBar, &CustomTabBar::CloseOtherTabsRequested, this, &CodeEditorGroup::OnCloseOtherTabsRequested);
    connect(tabBar, &CustomTabBar::CloseTabsToRightRequested, this, &CodeEditorGroup::OnCloseTabsToRightRequested);
    connect(tabBar, &CustomTabBar::MoveTabRequested, this, &CodeEditorGroup::OnMoveTabRequested);
    connect(tabBar, &CustomTabBar::OpenFileRequested, this, &CodeEditorGroup::OnOpenFileRequested);
    connect(tabBar, &CustomTabBar::Activated, this, &CodeEditorGroup::FocusCurrentCodeEditor);
    connect(tabBar, &CodeEditorGroupTabBar::CopyPathRequested, this, &CodeEditorGroup::CopyPath);
    connect(tabBar, &CodeEditorGroupTabBar::RenameRequested, this, &CodeEditorGroup::OnRenameRequested);
    connect(tabBar, &CodeEditorGroupTabBar::ShowInFolderRequested, this, &CodeEditorGroup::OnShowInFolder);
    connect(tabBar, &CodeEditorGroupTabBar::ShowInSideBarRequested, this, &CodeEditorGroup::OnShowInSideBar);
    connect(tabBar, &CodeEditorGroupTabBar::EmptyZoneContextMenuSelected, this,
            &CodeEditorGroup::ShowMiniToolbarContextMenu);

    // Scrolling lasts as long as the button is held, hence the pair of pressed and released
    // instead of clicked.
    connect(scrollLeftButton, &FlatButton::pressed, tabBar, &CustomTabBar::BeginScrollingLeft);
    connect(scrollLeftButton, &FlatButton::released, tabBar, &CustomTabBar::EndScrolling);
    connect(scrollRightButton, &FlatButton::pressed, tabBar, &CustomTabBar::BeginScrollingRight);
    connect(scrollRightButton, &FlatButton::released, tabBar, &CustomTabBar::EndScrolling);
    connect(executeButton, &FlatButton::clicked, this, &CodeEditorGroup::OnExecuteBtnClicked);
    connect(executeAllButton, &FlatButton::clicked, this, &CodeEditorGroup::OnExecuteAllBtnClicked);
    connect(executeLineButton, &FlatButton::clicked, this, &CodeEditorGroup::OnExecuteLineBtnClicked);
    connect(openEditorsButton, &FlatButton::pressed, this, &CodeEditorGroup::ShowOpenCodeEditorContextMenu);

    connect(findReplace, &FindReplaceWidget::SearchChanged, this, &CodeEditorGroup::OnSearchChanged);
    // qOverload states which Replace is meant, the one that takes just the text the widget sends.
    connect(findReplace, &FindReplaceWidget::ReplaceRequested, this,
            qOverload<const QString&>(&CodeEditorGroup::Replace));
    connect(findReplace, &FindReplaceWidget::ReplaceAllRequested, this,
            qOverload<const QString&>(&CodeEditorGroup::ReplaceAll));
    connect(findReplace, &FindReplaceWidget::FindNextRequested, this, &CodeEditorGroup::FindNext);
    connect(findReplace, &FindReplaceWidget::FindPreviousRequested, this, &CodeEditorGroup::FindPrevious);
    connect(findReplace, &FindReplaceWidget::ShowRequested, this, [this](bool replace) { ShowFindReplace(replace); });
    connect(findReplace, &FindReplaceWidget::Closed, this, &CodeEditorGroup::OnFindReplaceClosed);
}

// One list serves both directions, so what is linked when an editor comes in is unlinked when it
// leaves. A signal connected elsewhere would still reach this group after the editor had moved to
// another one.
void CodeEditorGroup::ConnectCodeEditor(CodeEditor* editor, bool connected)
{
    using G = CodeEditorGroup;
    Link(connected, editor, &CodeEditor::ReceivedFocus, this, &G::OnCodeEditorReceivedFocus);
    // Not to be confused with textChanged of QPlainTextEdit two lines on: the names differ only in
    // case, and they go to different slots.
    Link(connected, editor, &CodeEditor::TextChanged, this, &G::OnTextChanged);
    Link(connected, editor, &CodeEditor::ModificationChanged, this, &G::OnModificationChanged);
    Link(connected, editor, &QPlainTextEdit::textChanged, this, &G::OnCodeEditorTextEdited);
    Link(connected, editor, &CodeEditor::FileChanged, this, &G::OnFileChanged);
    Link(connected, editor, &QPlainTextEdit::cursorPositionChanged, this, &G::OnCursorPositionChanged);
    Link(connected, editor, &CodeEditor::OverwriteModeChanged, this, &G::OnOverwriteModeChanged);
    Link(connected, editor, &CodeEditor::ErrorAndWarningTextChanged, this, &G::OnErrorAndWarningTextChanged);
    Link(connected, editor, &CodeEditor::QuickHelpChanged, this, &G::OnQuickHelpChanged);
    Link(connected, editor, &CodeEditor::EscapeKeyPressed, this, &G::CloseFindReplace);
    Link(connected, editor, &CodeEditor::IncreaseFontSizeRequested, this, &G::OnIncreaseFontSizeRequested);
    Link(connected, editor, &CodeEditor::DecreaseFontSizeRequested, this, &G::OnDecreaseFontSizeRequested);
    Link(connected, editor, &CodeEditor::ExecuteRequested, this, &G::OnExecute);
    Link(connected, editor, &CodeEditor::ExecuteAllRequested, this, &G::OnExecuteAll);
    Link(connected, editor, &CodeEditor::ExecuteLineRequested, this, &G::OnExecuteLine);
    Link(connected, editor, &CodeEditor::SaveScriptToShelfRequested, this, &G::OnSaveScriptToShelf);
    Link(connected, editor, &CodeEditor::InsertPathRequested, this, &G::OnInsertPathRequested);
    Link(connected, editor, &CodeEditor::PythonDirRequested, this, &G::OnPythonDirRequested);
    Link(connected, editor, &CodeEditor::PythonHelpRequested, this, &G::OnPythonHelpRequested);
    Link(connected, editor, &CodeEditor::PythonUpdateModuleStateRequested, this,
         &G::OnPythonUpdateModuleStateRequested);
    Link(connected, editor, &CodeEditor::PythonRevertModuleStateRequested, this,
         &G::OnPythonRevertModuleStateRequested);
    Link(connected, editor, &CodeEditor::TogglePythonRevertModuleStateOnExecuteRequested, this,
         &G::OnTogglePythonRevertModuleStateOnExecuteRequested);
}

// --- Editors in and out --------------------------------------------------------

bool CodeEditorGroup::CountsDiffer() const { return editorStack->count() != tabBar->Count(); }

// Returns the index the editor got, or -1. The counts are checked before the editor is made, so
// that none is left without an owner. Text and folding are set before InsertCodeEditor links the
// signals, so filling the editor does not reach the group as an edit.
int CodeEditorGroup::CreateCodeEditor(int index, const EditorTabInfo& info, const QString& text)
{
    if (CountsDiffer()) {
        DisplayError(InsertMismatchMessage);
        return -1;
    }
    auto* editor = new CodeEditor(info, keyBindings, nullptr);
    // Decided before the text goes in, so that SetText already finds the setting in place. A text
    // of exactly LargeTextLimit characters keeps its services; one more turns them off.
    editor->SetLanguageServicesOff(text.size() > CodeEditor::LargeTextLimit);
    editor->SetText(text);
    editor->UnfoldAll();
    return InsertCodeEditor(index, editor);
}

// Returns the index used, or -1 with the editor neither inserted nor linked, in which case it
// still belongs to the caller.
int CodeEditorGroup::InsertCodeEditor(int index, CodeEditor* editor)
{
    if (CountsDiffer()) {
        DisplayError(InsertMismatchMessage);
        return -1;
    }
    const int used = InsertPage(index, editor);
    ConnectCodeEditor(editor, true);
    return used;
}

// The part that a new editor and a moved one share. It leaves the signals alone, because an editor
// moved within the group is linked already.
int CodeEditorGroup::InsertPage(int index, CodeEditor* editor)
{
    // The stack appends the page when the index is out of range and returns the real position: -1
    // with three pages gives 3. The tab has to use the returned value, or page and tab would part.
    index = editorStack->insertWidget(index, editor);
    tabBar->InsertTab(index, editor->GetName());
    tabBar->SetTabKind(index, editor->GetKind());
    tabBar->SetTabLanguage(index, editor->GetLanguage());
    EditorTabInfo info;
    editor->GetInfo(info);
    UpdateTab(index, info.name, editor->IsModified(), info.kind);
    UpdateTabToolTip(index, info);
    emit TabsChanged();
    return index;
}

// The caller becomes the owner of the editor returned, which has no parent any more. Null means
// the counts differ or there is no such page, and nothing was changed.
CodeEditor* CodeEditorGroup::RemoveCodeEditor(int index)
{
    if (CountsDiffer()) {
        DisplayError(RemoveMismatchMessage);
        return nullptr;
    }
    CodeEditor* editor = GetCodeEditor(index);
    if (!editor)
        return nullptr;
    // Unlinked first, so that signals the editor sends while it is being taken out no longer reach
    // this group.
    ConnectCodeEditor(editor, false);
    editorStack->removeWidget(editor);
    // The stack would stay its parent and destroy it with the group.
    editor->setParent(nullptr);
    tabBar->RemoveTab(index);
    KeepCurrentInStep();
    emit TabsChanged();
    return editor;
}

void CodeEditorGroup::DeleteCodeEditor(int index)
{
    if (CountsDiffer()) {
        DisplayError(DeleteMismatchMessage);
        return;
    }
    CodeEditor* editor = GetCodeEditor(index);
    if (!editor)
        return;
    editorStack->removeWidget(editor);
    // Destruction waits for the event loop, so a handler of this editor that is still on the call
    // stack can finish. The links need no undoing here, as Qt drops them with the object.
    editor->deleteLater();
    tabBar->RemoveTab(index);
    KeepCurrentInStep();
    emit TabsChanged();
    // Sent even when the deleted tab was not the current one. RemoveCodeEditor does not send it
    // itself.
    emit CurrentTabChanged();
}

// The target index counts the tabs after the editor has been taken out, and so is where it ends
// up: moving A from 0 to 2 in A B C D leaves B C D, then gives B C A D. The editor's links stay in
// place throughout.
void CodeEditorGroup::MoveCodeEditor(int from, int to)
{
    CodeEditor* editor = GetCodeEditor(from);
    if (from == to || !editor)
        return;
    editorStack->removeWidget(editor);
    tabBar->RemoveTab(from);
    InsertPage(to, editor);
    KeepCurrentInStep();
}

// Moves an editor between groups: the source unlinks it and gives it up, then this group links it
// to itself. Nothing happens when the source has no editor at that index.
void CodeEditorGroup::TakeCodeEditor(CodeEditorGroup* source, int from, int to)
{
    if (!source)
        return;
    CodeEditor* editor = source->RemoveCodeEditor(from);
    if (editor)
        InsertCodeEditor(to, editor);
}

// With A B C D and B current at 1, removing A leaves the stack on B, now 0, while the strip still
// says 1, which is C. The strip is then set to 0.
void CodeEditorGroup::KeepCurrentInStep()
{
    // The stack keeps its current page when a page before it leaves, while
    // the strip keeps its current number; the strip follows the stack, which
    // reports the change like any other.
    const int page = editorStack->currentIndex();
    // The page is -1 when the stack is empty, and there is nothing to follow.
    if (page >= 0 && tabBar->CurrentIndex() != page)
        tabBar->SetCurrentIndex(page, false);
}

// --- Queries -------------------------------------------------------------------

int CodeEditorGroup::GetId() const { return id; }

int CodeEditorGroup::GetCodeEditorCount() const { return editorStack->count(); }

int CodeEditorGroup::GetCurrentIndex() const { return editorStack->currentIndex(); }

// Null for an index without a page, since the stack returns null there and the cast passes it on.
// The methods that take an index from outside rely on this instead of checking the range.
CodeEditor* CodeEditorGroup::GetCodeEditor(int index) const
{
    return qobject_cast<CodeEditor*>(editorStack->widget(index));
}

CodeEditor* CodeEditorGroup::GetCurrentCodeEditor() const
{
    return qobject_cast<CodeEditor*>(editorStack->currentWidget());
}

// The first editor with exactly this path, compared with regard to case, or -1. An empty path
// matches the first editor that has none.
int CodeEditorGroup::IndexOfPath(const QString& path) const
{
    for (int i = 0; i < editorStack->count(); ++i) {
        if (GetCodeEditor(i)->GetFilePath() == path)
            return i;
    }
    return -1;
}

bool CodeEditorGroup::GetEditorInfo(int index, EditorTabInfo& out) const
{
    const CodeEditor* editor = GetCodeEditor(index);
    if (!editor)
        return false;
    editor->GetInfo(out);
    return true;
}

QList<EditorTabInfo> CodeEditorGroup::GetEditorInfos() const
{
    QList<EditorTabInfo> infos;
    for (int i = 0; i < editorStack->count(); ++i) {
        EditorTabInfo info;
        GetCodeEditor(i)->GetInfo(info);
        infos.append(info);
    }
    return infos;
}

// The current editor comes first, then the others by last use, then those never noted as used, in
// tab order. With recent paths c, a and tabs a b c d the result is c, a, b, d.
QList<EditorTabInfo> CodeEditorGroup::GetEditorInfosByRecentUse()
{
    UpdateRecentPaths();
    QList<EditorTabInfo> infos;
    QSet<int> used;
    // Walks from the oldest path to the newest and puts each in front, so the newest ends up
    // first. Paths whose editor has been closed stay in the list and are skipped here.
    for (auto path = recentPaths.crbegin(); path != recentPaths.crend(); ++path) {
        const int index = IndexOfPath(*path);
        if (index < 0 || used.contains(index))
            continue;
        EditorTabInfo info;
        GetCodeEditor(index)->GetInfo(info);
        infos.prepend(info);
        used.insert(index);
    }
    // Also picks up an editor that shares its path with an earlier tab, because IndexOfPath finds
    // just the first of them.
    for (int i = 0; i < editorStack->count(); ++i) {
        if (used.contains(i))
            continue;
        EditorTabInfo info;
        GetCodeEditor(i)->GetInfo(info);
        infos.append(info);
    }
    return infos;
}

// Like the getters below, it answers a missing index with an empty or zero value. A caller that
// has to tell this from a real 0, such as a cursor at the start of the text, should use
// GetEditorInfo, which returns false.
QString CodeEditorGroup::GetText(int index) const
{
    const CodeEditor* editor = GetCodeEditor(index);
    return editor ? editor->GetText() : QString();
}

QString CodeEditorGroup::GetSelectedText(int index) const
{
    const CodeEditor* editor = GetCodeEditor(index);
    return editor ? editor->GetSelectedText() : QString();
}

int CodeEditorGroup::GetLanguage(int index) const
{
    const CodeEditor* editor = GetCodeEditor(index);
    return editor ? editor->GetLanguage() : 0;
}

int CodeEditorGroup::GetKind(int index) const
{
    const CodeEditor* editor = GetCodeEditor(index);
    return editor ? editor->GetKind() : 0;
}

bool CodeEditorGroup::IsModified(int index) const
{
    const CodeEditor* editor = GetCodeEditor(index);
    return editor && editor->IsModified();
}

int CodeEditorGroup::GetCursorPosition(int index) const
{
    const CodeEditor* editor = GetCodeEditor(index);
    return editor ? editor->GetCursorPosition() : 0;
}

int CodeEditorGroup::GetScrollPosition(int index) const
{
    const CodeEditor* editor = GetCodeEditor(index);
    return editor ? editor->GetScrollPosition() : 0;
}

QList<int> CodeEditorGroup::GetFoldedBlocks(int index) const
{
    const CodeEditor* editor = GetCodeEditor(index);
    return editor ? editor->GetFoldedBlocks() : QList<int>();
}

int CodeEditorGroup::GetTabBarScrollPosition() const { return tabBar->ScrollPosition(); }

bool CodeEditorGroup::IsFindReplaceVisible() const { return findReplace->isVisible(); }

bool CodeEditorGroup::FindReplaceHasText() const { return findReplace->HasFindText(); }

// --- Setters -------------------------------------------------------------------

void CodeEditorGroup::SetCurrentTab(int index) { tabBar->SetCurrentIndex(index, false); }

void CodeEditorGroup::SetCursorPosition(int index, int position, bool centre)
{
    if (CodeEditor* editor = GetCodeEditor(index))
        editor->SetCursorPosition(position, false, centre);
}

void CodeEditorGroup::SetFoldedBlocks(int index, const QList<int>& blocks)
{
    if (CodeEditor* editor = GetCodeEditor(index))
        editor->SetFoldedBlocks(blocks);
}

void CodeEditorGroup::SetModified(int index, bool modified)
{
    if (CodeEditor* editor = GetCodeEditor(index))
        editor->SetModified(modified);
}

void CodeEditorGroup::SetText(int index, const QString& text)
{
    if (CodeEditor* editor = GetCodeEditor(index))
        editor->SetText(text);
}

void CodeEditorGroup::SetScrollPosition(int index, int position)
{
    if (CodeEditor* editor = GetCodeEditor(index))
        editor->SetScrollPosition(position);
}

void CodeEditorGroup::SetTabBarScrollPosition(int position) { tabBar->SetScrollPosition(position); }

// Changes tab and editor together so that they show the same name, kind and language. The modified
// state is not taken from the info but asked of the editor.
void CodeEditorGroup::SetEditorInfo(int index, const EditorTabInfo& info)
{
    CodeEditor* editor = GetCodeEditor(index);
    if (!editor)
        return;
    UpdateTab(index, info.name, editor->IsModified(), info.kind);
    UpdateTabToolTip(index, info);
    tabBar->SetTabLanguage(index, info.language);
    editor->SetInfo(info, false);
    emit TabsChanged();
}

// Goes on after a match, because several tabs may show the same file. The tab's name becomes the
// last part of the new path, so "src/tools/b.py" gives "b.py".
void CodeEditorGroup::RenamePath(const QString& oldPath, const QString& newPath, int language)
{
    for (int i = 0; i < editorStack->count(); ++i) {
        EditorTabInfo info;
        GetCodeEditor(i)->GetInfo(info);
        if (info.path != oldPath)
            continue;
        info.path = newPath;
        info.name = QFileInfo(newPath).fileName();
        info.language = language;
        SetEditorInfo(i, info);
    }
}

void CodeEditorGroup::UpdateTab(int index, const QString& name, bool modified, int kind)
{
    // OnModificationChanged passes -1 when the editor is not a page of the stack.
    if (index < 0)
        return;
    tabBar->SetTabText(index, name);
    tabBar->SetTabKind(index, kind);
    // The modified mark is for files; for other kinds the tab's mark is left as it was.
    if (kind == KindFile)
        tabBar->SetTabModified(index, modified);
}

void CodeEditorGroup::UpdateTabToolTip(int index, const EditorTabInfo& info)
{
    // Paths are kept with forward slashes and turned to the platform's form for display:
    // "C:/a/b.py" reads "C:\a\b.py" on Windows. An internal buffer shows its name instead.
    tabBar->SetTabToolTip(index, info.kind != KindInternalBuffer ? QDir::toNativeSeparators(info.path) : info.name);
}

// Keeps the newest path first and each path once: the old entry is removed before the path goes to
// the front, so c, b, a becomes a, c, b when a is used.
void CodeEditorGroup::UpdateRecentPaths()
{
    const CodeEditor* editor = GetCurrentCodeEditor();
    if (!editor)
        return;
    const QString path = editor->GetFilePath();
    recentPaths.removeAll(path);
    recentPaths.prepend(path);
}

void CodeEditorGroup::SetDropZonesEnabled(bool enabled) { dropZonesEnabled = enabled; }

// --- Mini tool bar and preferences ----------------------------------------------

void CodeEditorGroup::SetMiniToolbarVisible(bool visible)
{
    // Remembered apart from the settings, so that ApplyPreferences can work out the buttons again
    // after a setting changed without losing what the caller asked for.
    miniToolbarVisible = visible;
    const bool shown = visible && Settings.showTabBar && Settings.showTabBarMiniToolbar;
    const bool execute = shown && Settings.showCodeEditorExecuteBtn;
    const bool executeAll = shown && Settings.showCodeEditorExecuteAllBtn;
    const bool executeLine = shown && Settings.showCodeEditorExecuteLineBtn;
    executeButton->setVisible(execute);
    executeAllButton->setVisible(executeAll);
    executeLineButton->setVisible(executeLine);
    // The gap is shown only next to at least one button; otherwise it would take width from the
    // strip for nothing.
    miniToolbarSpacer->setVisible(execute || executeAll || executeLine);
}

void CodeEditorGroup::ApplyPreferences()
{
    tabBar->SetShowCloseButtons(Settings.showCloseButtonOnTabs);
    tabBar->SetAcceptDrops(!Settings.lockTabPositions);
    tabBar->SetShowLanguageIcons(true);
    // The casts give the braced list a single element type, without which the loop could not
    // deduce one.
    for (QWidget* widget : {static_cast<QWidget*>(tabBar), static_cast<QWidget*>(scrollLeftButton),
                            static_cast<QWidget*>(scrollRightButton), static_cast<QWidget*>(openEditorsButton)})
        widget->setVisible(Settings.showTabBar);
    SetMiniToolbarVisible(miniToolbarVisible);
    // Showing or hiding the row moves the top of the editor area, and no layout carries the find
    // box along.
    PositionFindReplace();
}

void CodeEditorGroup::UpdateColors()
{
    for (int i = 0; i < editorStack->count(); ++i)
        GetCodeEditor(i)->UpdateColors();
    // The current tab takes the background of plain text, so that it and the editor below it share
    // one colour.
    tabBar->SetCurrentTabColor(GetCodeEditorFormat(QStringLiteral("plainText"), false).background().color());
}

void CodeEditorGroup::UpdateFonts()
{
    for (int i = 0; i < editorStack->count(); ++i)
        GetCodeEditor(i)->UpdateFont();
}

void CodeEditorGroup::UpdateTextOptions()
{
    for (int i = 0; i < editorStack->count(); ++i)
        GetCodeEditor(i)->UpdateTextOptions();
}

void CodeEditorGroup::UpdateOverwriteMode()
{
    for (int i = 0; i < editorStack->count(); ++i)
        GetCodeEditor(i)->UpdateOverwriteMode();
}

// Built anew for each use, so the check marks show the settings of that moment. The actions belong
// to the menu and go with it.
std::unique_ptr<QMenu> CodeEditorGroup::CreateMiniToolbarMenu()
{
    auto menu = std::make_unique<QMenu>();
    for (const MiniToolbarEntry& entry : MiniToolbarEntries) {
        QAction* action = menu->addAction(tr(entry.text));
        action->setCheckable(true);
        action->setChecked(Settings.*entry.setting);
        connect(action, &QAction::triggered, this, &CodeEditorGroup::ToggleMiniToolbarDisplay);
    }
    return menu;
}

void CodeEditorGroup::ShowMiniToolbarContextMenu(const QPoint& p)
{
    if (!Settings.showTabBarMiniToolbar || !miniToolbarVisible)
        return;
    // The temporary menu lives until the end of this statement. exec returns when the menu is
    // closed, so the slot of the chosen action runs while the action still exists. The point comes
    // in the strip's coordinates.
    CreateMiniToolbarMenu()->exec(tabBar->mapToGlobal(p));
}

// Works only as the slot of a menu action, which it finds through sender(); called directly it
// does nothing. It flips the stored setting and sends the signal, but leaves the buttons as they
// are until SetMiniToolbarVisible or ApplyPreferences runs again.
void CodeEditorGroup::ToggleMiniToolbarDisplay()
{
    const auto* action = qobject_cast<const QAction*>(sender());
    if (!action)
        return;
    for (const MiniToolbarEntry& entry : MiniToolbarEntries) {
        if (action->text() == tr(entry.text))
            Settings.*entry.setting = !(Settings.*entry.setting);
    }
    emit MiniToolbarDisplayModified();
}

std::unique_ptr<QMenu> CodeEditorGroup::CreateOpenCodeEditorMenu()
{
    auto menu = std::make_unique<QMenu>();
    for (int i = 0; i < tabBar->Count(); ++i) {
        // An action's text takes "&" for a mnemonic: "a&b.py" would show as "ab.py".
        QString text = tabBar->TabText(i);
        QAction* action = menu->addAction(text.replace(QLatin1Char('&'), QLatin1String("&&")));
        // The choice is carried as an index, since two tabs may have the same name. It holds for
        // as long as the tabs do not change, which is why the menu is not kept.
        action->setData(i);
        connect(action, &QAction::triggered, this, &CodeEditorGroup::SetCurrentTabFromAction);
    }
    return menu;
}

void CodeEditorGroup::ShowOpenCodeEditorContextMenu()
{
    // The lower left corner of the button, where the menu opens. The button's position is relative
    // to the group, so the group maps it to the screen.
    const QPoint corner(openEditorsButton->x(), openEditorsButton->y() + openEditorsButton->height());
    CreateOpenCodeEditorMenu()->exec(mapToGlobal(corner));
}

// --- Tab strip requests -----------------------------------------------------------

void CodeEditorGroup::OnCurrentTabChanged(int index)
{
    // Done before the stack switches, while GetCurrentCodeEditor still returns the editor being
    // left.
    if (findReplace->isVisible())
        ResetSearchScope();
    editorStack->setCurrentIndex(index);
    UpdateRecentPaths();
    if (findReplace->isVisible())
        findReplace->SetFindInSelection(false, false);
    // Sent last, so that a receiver asking for the current editor or the recent ones gets the new
    // state.
    emit CurrentTabChanged();
}

void CodeEditorGroup::SetCurrentTabFromAction()
{
    if (const auto* action = qobject_cast<const QAction*>(sender()))
        tabBar->SetCurrentIndex(action->data().toInt(), false);
    // Also run when the chosen tab is already the current one, so picking it still brings the
    // focus back to the text.
    FocusCurrentCodeEditor();
}

void CodeEditorGroup::OnNewTabRequested() { emit NewTabRequested(); }

void CodeEditorGroup::OnCloseTabRequested(int index) { emit CloseTabRequested(this, index); }

void CodeEditorGroup::OnCloseOtherTabsRequested(int index) { emit CloseOtherTabsRequested(this, index); }

void CodeEditorGroup::OnCloseTabsToRightRequested(int index) { emit CloseTabsToRightRequested(this, index); }

// Groups are named by id here, not by pointer: the tab may come from another group's strip, and a
// strip knows its group by the id given in SetId.
void CodeEditorGroup::OnMoveTabRequested(int oldId, int oldIndex, int newId, int newIndex)
{
    emit MoveTabRequested(oldId, oldIndex, newId, newIndex);
}

void CodeEditorGroup::OnOpenFileRequested(int index, const QString& filePath)
{
    emit OpenFileRequested(id, index, filePath);
}

void CodeEditorGroup::OnRenameRequested(int index) { emit RenameRequested(this, index); }

void CodeEditorGroup::FocusCurrentCodeEditor()
{
    if (CodeEditor* editor = GetCurrentCodeEditor())
        editor->setFocus(Qt::OtherFocusReason);
}

void CodeEditorGroup::CopyPath(int index)
{
    QClipboard* clipboard = QApplication::clipboard();
    // Cleared first, so that for an editor without a path the clipboard ends up empty instead of
    // keeping something that could be taken for the path.
    clipboard->clear();
    const CodeEditor* editor = GetCodeEditor(index);
    const QString path = editor ? editor->GetFilePath() : QString();
    if (!path.isEmpty())
        clipboard->setText(QDir::toNativeSeparators(path));
}

void CodeEditorGroup::OnShowInFolder(int index)
{
    const CodeEditor* editor = GetCodeEditor(index);
    RevealInExplorer(editor ? editor->GetFilePath() : QString());
}

void CodeEditorGroup::OnShowInSideBar(int index)
{
    const CodeEditor* editor = GetCodeEditor(index);
    if (editor && !editor->GetFilePath().isEmpty())
        emit ShowInSideBarRequested(editor->GetFilePath());
}

// --- Editor requests ----------------------------------------------------------------

void CodeEditorGroup::OnCodeEditorReceivedFocus()
{
    emit ReceivedFocus(this);
    tabBar->EnsureCurrentVisible();
}

void CodeEditorGroup::OnModificationChanged(bool modified, CodeEditor* codeEditor)
{
    if (!codeEditor || codeEditor->GetKind() != KindFile)
        return;
    UpdateTab(editorStack->indexOf(codeEditor), codeEditor->GetName(), modified, codeEditor->GetKind());
}

void CodeEditorGroup::OnCodeEditorTextEdited()
{
    // textChanged carries no argument, so the editor is known through sender() alone, and the slot
    // has to be reached by the signal.
    const auto* editor = qobject_cast<const CodeEditor*>(sender());
    if (editor && editor->GetKind() == KindInternalBuffer)
        emit BufferTextEdited();
}

void CodeEditorGroup::OnFileChanged(const QString& path) { emit FileChanged(path); }

void CodeEditorGroup::OnCursorPositionChanged() { emit CursorPositionChanged(); }

void CodeEditorGroup::OnOverwriteModeChanged() { emit OverwriteModeChanged(); }

void CodeEditorGroup::OnErrorAndWarningTextChanged() { emit ErrorAndWarningTextChanged(); }

void CodeEditorGroup::OnExecute() { emit ExecutePressed(); }

void CodeEditorGroup::OnExecuteAll() { emit ExecuteAllPressed(); }

void CodeEditorGroup::OnExecuteLine() { emit ExecuteLinePressed(); }

void CodeEditorGroup::OnExecuteBtnClicked()
{
    // The click came from the strip, so the focus is put on the current editor before the request
    // goes out. OnExecute skips this, as its request comes from an editor itself.
    FocusCurrentCodeEditor();
    emit ExecutePressed();
}

void CodeEditorGroup::OnExecuteAllBtnClicked()
{
    FocusCurrentCodeEditor();
    emit ExecuteAllPressed();
}

void CodeEditorGroup::OnExecuteLineBtnClicked()
{
    FocusCurrentCodeEditor();
    emit ExecuteLinePressed();
}

void CodeEditorGroup::OnSaveScriptToShelf() { emit SaveScriptToShelfPressed(); }

void CodeEditorGroup::OnInsertPathRequested() { emit InsertPathRequested(); }

void CodeEditorGroup::OnPythonDirRequested() { emit PythonDirRequested(); }

void CodeEditorGroup::OnPythonHelpRequested() { emit PythonHelpRequested(); }

void CodeEditorGroup::OnPythonUpdateModuleStateRequested() { emit PythonUpdateModuleStateRequested(); }

void CodeEditorGroup::OnPythonRevertModuleStateRequested() { emit PythonRevertModuleStateRequested(); }

void CodeEditorGroup::OnTogglePythonRevertModuleStateOnExecuteRequested()
{
    emit TogglePythonRevertModuleStateOnExecuteRequested();
}

void CodeEditorGroup::OnQuickHelpChanged(const QString& text, bool showWhenHidden)
{
    emit QuickHelpChanged(text, showWhenHidden);
}

void CodeEditorGroup::OnIncreaseFontSizeRequested() { emit IncreaseFontSizeRequested(); }

void CodeEditorGroup::OnDecreaseFontSizeRequested() { emit DecreaseFontSizeRequested(); }

// --- Qt handlers ----------------------------------------------------------------------

void CodeEditorGroup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The box is sized first, then placed, and raised last so that the editor stack does not cover
    // it.
    findReplace->ResizeToWidth(width());
    PositionFindReplace();
    findReplace->raise();
}

void CodeEditorGroup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs each time the group is shown, which includes a return from a minimized window. In an
    // empty group the argument is null.
    ParseCodeEditor(GetCurrentCodeEditor());
}

#include "moc_CodeEditorGroup.cpp"
