#pragma once
// The workspace tree and section in a fresh stand-in Maya: fresh settings, a
// temporary folder to build files in, the prompts answered from a table, and
// the tree as the user sees it, one line per item.

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "panels/WorkspaceTreePrompts.h"
#include "te2host/StandInTest.h"

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace te2test {

// Answers every question, dialog and menu from a table and keeps what was
// asked; `during` runs while one is open, as the event loop would run
// whatever else happened meanwhile.
class TablePrompts : public WorkspaceTreePrompts {
public:
    struct Asked {
        QString title;
        QString text;
    };

    bool ConfirmDelete(QWidget* parent, const QString& title, const QString& text) override;
    QString GetName(QWidget* parent, const QString& title, const QString& label) override;
    QString GetExistingDirectory(QWidget* parent, const QString& caption) override;
    void RunMenu(QMenu& menu, const QPoint& globalPos) override;

    std::vector<bool> deleteAnswers; // Yes is true, in the order asked
    QStringList names; // answers to name dialogs; empty string cancels
    QStringList folders; // answers to folder dialogs; empty string cancels
    QString menuChoice; // the entry to take; empty closes the menu
    std::function<void()> during;

    std::vector<Asked> asked; // every question and dialog, in order
    QStringList menuEntries; // the last menu: texts, "-" for separators, "(off)" after disabled entries
    int menus = 0;
};

// Makes one file impossible to change, rename over or delete, for root too
// (the immutable flag), and ordinary again at the end.
class Undeletable {
public:
    explicit Undeletable(const QString& path);
    ~Undeletable();
    Undeletable(const Undeletable&) = delete;
    Undeletable& operator=(const Undeletable&) = delete;
    // False where the flag cannot be set: the test has no case then.
    bool Locked() const;

private:
    QString path;
    bool locked = false;
};

class WorkspaceTest : public te2host::StandInTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The absolute path of an entry below the temporary folder.
    QString Path(const QString& relative) const;
    // Creates a file (with its folders) or, with a trailing "/", a folder.
    QString Make(const QString& relative, const QByteArray& content = QByteArray()) const;
    static void Show(QWidget& widget);

    QTemporaryDir temp;
    TablePrompts prompts;
};

// One line per item, depth-first: two spaces per level, folders with "/",
// "+" after an expanded folder, "~" for a placeholder.
QStringList Listing(const QTreeWidget& tree);
QTreeWidgetItem* ItemByText(const QTreeWidget& tree, const QString& text);
QString ItemPath(const QTreeWidgetItem* item);
// "[TolvaneEditor2] " and the message.
std::string Prefixed(const QString& message);

} // namespace te2test
