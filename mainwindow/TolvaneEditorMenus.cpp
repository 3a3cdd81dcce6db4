// The window's menu bar, built from one table, and what the menus adjust as
// they open.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "mainwindow/TolvaneEditor.h"
#include "panels/PanelGroup.h"

// Builds the menu bar by walking a flat table once, while a stack of open menus decides where each
// row lands. The table names the window's actions through member pointers that are read during the
// walk, so those actions must exist before this runs. Some menus are connected to a slot that
// brings shared or checkable actions up to date just before the menu appears. One such action is
// findInFilesAction, which sits in two menus and changes its text to suit the one being opened.
void TolvaneEditor::CreateMenus()
{
    enum Kind { Menu, End, Action, Separator, Entry };
    struct MenuRow {
        Kind kind;
        // A pointer to member rather than a QAction pointer: the row says which member to use, and
        // its value is read from this window when the row is handled.
        QAction* TolvaneEditor::*action; // Action
        const char* text; // Menu, Entry
        // Holds the string made by the SLOT macro. Qt looks it up at run time, so a misspelt slot
        // still compiles and shows up just as a warning when the connection is made.
        const char* slot; // Menu: its show handler; Entry: what it runs
        QMenu* TolvaneEditor::*menu; // Menu: kept in this member
        bool tearOff; // Menu
    };
    // Each Menu row opens a menu (a submenu inside another) that its End row
    // closes.
    auto menu = [](const char* text, const char* showSlot = nullptr, QMenu* TolvaneEditor::*member = nullptr,
                   bool tearOff = true) { return MenuRow{Menu, nullptr, text, showSlot, member, tearOff}; };
    auto end = [] { return MenuRow{End, nullptr, nullptr, nullptr, nullptr, false}; };
    auto action = [](QAction* TolvaneEditor::*member) {
        return MenuRow{Action, member, nullptr, nullptr, nullptr, false};
    };
    auto separator = [] { return MenuRow{Separator, nullptr, nullptr, nullptr, nullptr, false}; };
    auto entry = [](const char* text, const char* slot) { return MenuRow{Entry, nullptr, text, slot, nullptr, false}; };
    using T = TolvaneEditor;
    // Menu and End rows must balance. A missing End would turn the following top-level menu into a
    // submenu of the one left open, and one End too many would take an entry from an empty list.
    // Adding an existing action to a menu needs no more than a new row here.
    const MenuRow rows[] = {
        menu("File"),
        action(&T::newBufferAction),
        action(&T::newMelBufferAction),
        action(&T::newPythonBufferAction),
        separator(),
        action(&T::openFileAction),
        menu("Recent Files", nullptr, &T::recentFilesMenu, false),
        end(),
        separator(),
        action(&T::openWorkspaceAction),
        separator(),
        action(&T::addFolderToWorkspaceAction),
        action(&T::saveWorkspaceAsAction),
        separator(),
        action(&T::saveAction),
        action(&T::saveAsAction),
        action(&T::saveAllAction),
        action(&T::renameAction),
        separator(),
        action(&T::saveScriptToShelfAction),
        action(&T::sourceScriptAction),
        separator(),
        action(&T::revertFileAction),
        action(&T::closeFileAction),
        action(&T::closeAllFilesAction),
        separator(),
        action(&T::saveStateAction),
        end(),

        menu("Edit", SLOT(OnShowEditMenu())),
        action(&T::undoAction),
        action(&T::redoAction),
        separator(),
        action(&T::cutAction),
        action(&T::copyAction),
        action(&T::pasteAction),
        action(&T::selectAllAction),
        separator(),
        menu("Line"),
        action(&T::increaseIndentAction),
        action(&T::decreaseIndentAction),
        action(&T::copyLineUpAction),
        action(&T::copyLineDownAction),
        action(&T::moveLineUpAction),
        action(&T::moveLineDownAction),
        action(&T::deleteLineAction),
        end(),
        menu("Comment"),
        action(&T::toggleCommentAction),
        action(&T::toggleBlockCommentAction),
        end(),
        separator(),
        action(&T::convertTabsToSpacesAction),
        separator(),
        action(&T::findAction),
        action(&T::replaceAction),
        separator(),
        action(&T::findInFilesAction),
        action(&T::replaceInFilesAction),
        separator(),
        action(&T::insertPathAction),
        separator(),
        action(&T::clearOutputAction),
        separator(),
        action(&T::preferencesAction),
        end(),

        menu("View", SLOT(OnShowViewMenu())),
        action(&T::explorerAction),
        action(&T::findInFilesAction),
        action(&T::quickHelpAction),
        separator(),
        action(&T::toggleCodeEditorAction),
        action(&T::toggleOutputAction),
        action(&T::toggleSideBarAction),
        action(&T::toggleActivityBarAction),
        action(&T::toggleStatusBarAction),
        separator(),
        action(&T::toggleCodeEditorLayoutAction),
        action(&T::toggleSidebarPositionAction),
        menu("Output Position"),
        entry("Top", SLOT(OutputPositionTop())),
        entry("Bottom", SLOT(OutputPositionBottom())),
        entry("Left", SLOT(OutputPositionLeft())),
        entry("Right", SLOT(OutputPositionRight())),
        end(),
        separator(),
        action(&T::toggleRenderWhitespaceAction),
        action(&T::toggleWordWrapAction),
        separator(),
        action(&T::increaseFontSizeAction),
        action(&T::decreaseFontSizeAction),
        action(&T::resetFontSizeAction),
        end(),

        menu("Go"),
        menu("Switch Editor"),
        action(&T::nextEditorAction),
        action(&T::previousEditorAction),
        separator(),
        action(&T::nextUsedEditorAction),
        action(&T::previousUsedEditorAction),
        end(),
        menu("Switch Group"),
        action(&T::nextEditorGroupAction),
        action(&T::previousEditorGroupAction),
        end(),
        separator(),
        action(&T::gotoFileAction),
        action(&T::gotoSymbolInFileAction),
        action(&T::gotoLineAction),
        end(),

        // The Output menu's show handler is wired with the other signals.
        menu("Output", nullptr, &T::outputMenu),
        menu("Verbosity", SLOT(OnShowOutputVerbosityMenu()), nullptr, false),
        action(&T::echoAllAction),
        action(&T::normalAction),
        action(&T::minimalAction),
        end(),
        separator(),
        action(&T::toggleLineNumbersInErrorsAction),
        action(&T::toggleShowStackTraceAction),
        separator(),
        action(&T::toggleSuppressResultAction),
        action(&T::toggleSuppressInfoAction),
        action(&T::toggleSuppressWarningsAction),
        action(&T::toggleSuppressErrorsAction),
        separator(),
        action(&T::toggleSuppressStackWindowAction),
        separator(),
        action(&T::toggleWriteOutputToFileAction),
        end(),

        menu("Command"),
        action(&T::executeAction),
        action(&T::executeLineAction),
        action(&T::executeAllAction),
        separator(),
        menu("Environment Variables"),
        action(&T::mayaScriptPathAction),
        action(&T::mayaPlugInPathAction),
        action(&T::mayaModulePathAction),
        action(&T::mayaShelfPathAction),
        action(&T::xbmLangPathAction),
        separator(),
        action(&T::pythonPathAction),
        end(),
        separator(),
        menu("Python"),
        action(&T::sysPathAction),
        action(&T::osEnvironAction),
        separator(),
        action(&T::pythonSelectionDirAction),
        action(&T::pythonSelectionHelpAction),
        separator(),
        action(&T::pythonUpdateModuleStateAction),
        action(&T::pythonRevertModuleStateAction),
        separator(),
        action(&T::pythonRevertModuleStateOnExecuteAction),
        end(),
        menu("Pylint"),
        action(&T::openPylintrcAction),
        end(),
        end(),

        menu("Help"),
        action(&T::melCommandReferenceAction),
        action(&T::pythonCommandReferenceAction),
        action(&T::nodeAndAttributeReferenceAction),
        separator(),
        action(&T::aboutAction),
        end(),
    };

    menuBar = new QMenuBar(this);
    // The menus opened but not yet closed, innermost last. After the File row it holds File; the
    // Recent Files row makes it File, Recent Files; the next End row brings it back to File, so
    // the separator that follows lands in File.
    QList<QMenu*> open;
    for (const MenuRow& row : rows) {
        switch (row.kind) {
        case Menu: {
            const QString title = QString::fromLatin1(row.text);
            // With nothing open, the menu belongs to the bar; otherwise it becomes a submenu of
            // the innermost open one. Either way its parent owns it.
            QMenu* created = open.isEmpty() ? menuBar->addMenu(title) : open.last()->addMenu(title);
            created->setTearOffEnabled(row.tearOff);
            // aboutToShow is emitted before the menu is drawn, so what the handler changes is
            // already visible in that same opening.
            if (row.slot)
                connect(created, SIGNAL(aboutToShow()), this, row.slot);
            // Kept for menus that are filled or connected outside the table; the others are
            // reachable just through their parents.
            if (row.menu)
                this->*row.menu = created;
            open.append(created);
            break;
        }
        case End:
            // Closes the menu for further rows and nothing more; the QMenu itself lives on in its
            // parent.
            open.removeLast();
            break;
        case Action:
            // The menu shares the action and does not copy it. An action listed in two menus, as
            // findInFilesAction is, therefore has one text, one check mark and one enabled state
            // in both.
            open.last()->addAction(this->*row.action);
            break;
        case Separator:
            open.last()->addSeparator();
            break;
        case Entry:
            // Unlike an Action row, this creates a new QAction owned by the menu and connects it
            // to the slot. No member refers to it, so it suits commands whose text and state stay
            // fixed.
            open.last()->addAction(QString::fromLatin1(row.text), this, row.slot);
            break;
        }
    }
    // Must follow the walk: recentFilesMenu gets its value there, and the table leaves that menu
    // empty.
    UpdateRecentFilesMenu();
}

// The text belongs to the shared action, so a change made for one menu shows wherever else the
// action is used, and it stays until the other menu opens.
void TolvaneEditor::SetFindInFilesText(const QString& text)
{
    findInFilesAction->setText(text);
    findInFilesAction->setStatusTip(text);
}

void TolvaneEditor::OnShowEditMenu() { SetFindInFilesText(QStringLiteral("Find in Files")); }

void TolvaneEditor::OnShowViewMenu() { SetFindInFilesText(QStringLiteral("Search")); }

// Reads the verbosity from the output panel at each opening, so the check mark follows a value
// changed elsewhere. Setting the check mark emits toggled but not triggered.
void TolvaneEditor::OnShowOutputVerbosityMenu()
{
    // The order is the mapping: 0 is echoAllAction, 1 normalAction, 2 minimalAction. Reordering
    // the array would check the wrong entry.
    QAction* const byVerbosity[] = {echoAllAction, normalAction, minimalAction};
    const int verbosity = outputPanel->OutputType();
    // A value outside 0 to 2 would index past the array; the check marks are then left as they
    // are.
    if (verbosity >= 0 && verbosity < 3)
        byVerbosity[verbosity]->setChecked(true);
}
