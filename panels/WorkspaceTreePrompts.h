#pragma once
// The questions, name and folder dialogs and context menus of the workspace
// tree and its section, behind one replaceable seam: the base class runs Qt's
// own modal boxes, a test installs a subclass that answers from a table.
// The tree and its section ask through CurrentWorkspacePrompts() only.

#include <memory>

#include <QString>

class QMenu;
class QMessageBox;
class QPoint;
class QWidget;

class WorkspaceTreePrompts {
public:
    virtual ~WorkspaceTreePrompts() = default;

    // The delete question (MakeDeleteQuestion); true only for Yes.
    virtual bool ConfirmDelete(QWidget* parent, const QString& title, const QString& text);
    // A name for a new file or folder; empty when cancelled.
    virtual QString GetName(QWidget* parent, const QString& title, const QString& label);
    // An existing folder; empty when cancelled.
    virtual QString GetExistingDirectory(QWidget* parent, const QString& caption);
    // Runs the menu modally at the global position; the chosen entry
    // triggers its action before this returns.
    virtual void RunMenu(QMenu& menu, const QPoint& globalPos);

    // The delete question as ConfirmDelete shows it: "Yes" and "No" with their
    // own roles, "No" the default and the answer to Escape and to closing the
    // box, and the text shown as typed, never as markup.
    static std::unique_ptr<QMessageBox> MakeDeleteQuestion(QWidget* parent, const QString& title, const QString& text);
    // The "Yes" button of a box made by MakeDeleteQuestion.
    static bool IsYes(const QMessageBox& box);
};

// The prompts in use: the installed ones, else Qt's boxes.
WorkspaceTreePrompts& CurrentWorkspacePrompts();
// Installs prompts the caller keeps alive; nullptr goes back to Qt's boxes.
// Returns what was installed before (nullptr for Qt's boxes).
WorkspaceTreePrompts* InstallWorkspacePrompts(WorkspaceTreePrompts* prompts);
