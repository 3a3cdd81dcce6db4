#pragma once
// The stand-in Maya main window ("MayaWindow"): a menu bar whose Windows menu
// has a "General Editors" submenu, a shelf, a command line for MEL or Python
// with a one-line reporter, and the Script Editor symbol button.
//
// Maya's interface is dark: while the main window exists the application has
// its palette, light text on grey ground, which every widget of a plug-in
// inherits; the palette before it comes back when the window goes.
//
// Object names the UI commands find: "MayaWindow", "mainWindowMenu" (the
// Windows menu), "mainGeneralEditorsMenu", "ShelfLayout", "commandLineField",
// "commandLineReporter" and "scriptEditorButton". A symbol button carries the
// properties "te2UiType" = "symbolButton", "command" and "annotation".

#include <mutex>
#include <string>

#include <QMainWindow>
#include <QPalette>
#include <QString>

class QLineEdit;
class QPushButton;
class QToolButton;
class QToolBar;

namespace te2host::detail {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs a symbol button's "command" property as MEL, as Maya does on a click.
    static void RunButtonCommand(QToolButton* button);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildShelf();
    QWidget* BuildCommandLine();
    void RunCommandLine();
    // The reporter's text for a line of output; empty when it shows nothing.
    static QString ReporterLine(int type, const std::string& text);

    // The latest line of output for the reporter, and whether a call to show
    // it is queued already.
    struct PendingReport {
        std::mutex mutex;
        QString line;
        bool queued = false;
    };

    QPalette previousPalette;
    QPushButton* languageButton = nullptr;
    QLineEdit* commandField = nullptr;
    QLineEdit* reporter = nullptr;
};

} // namespace te2host::detail
