// cmdScrollFieldReporter, symbolButton, scriptToShelf and the ScriptEditor
// run-time command.
#include "commands/UiCommands.h"

#include <QLayout>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>
#include <maya/MQtUtil.h>

#include "commands/CommandSyntax.h"
#include "commands/HistoryReporter.h"
#include "commands/UiElements.h"
#include "runtime/MainWindow.h"
#include "te2host/Commands.h"
#include "te2host/StandIn.h"

namespace te2host::commands {

namespace {

// Fixed names, so that a second ScriptEditor call finds the window the first one made.
const char* const ScriptEditorWindowName = "scriptEditorPanel1Window";
const char* const ScriptEditorReporterName = "scriptEditorPanel1Reporter";

// A new control in the current layout, named as asked or after its type.
template <typename Widget>
Widget* NewControl(const QString& requested, const char* type, MStatus& status)
{
    // Failure is set first so that both early returns carry it; only a finished control changes it
    // to success.
    status = MStatus::kFailure;
    QWidget* parent = MQtUtil::getCurrentParent();
    if (!parent || !parent->layout()) {
        Fail(std::string(type) + " needs a window or layout to go into; none is current.");
        return nullptr;
    }
    QString name;
    // The name is settled before the widget is built, so a refused name leaves nothing behind in
    // the layout.
    if (!ChooseName(requested, type, name))
        return nullptr;
    // The parent owns the control and deletes it with itself; callers must not delete the returned
    // pointer.
    auto* control = new Widget(parent);
    control->setObjectName(name);
    // This must be the same type text that the command's query and edit branches pass to
    // FindElement.
    SetElementType(control, type);
    parent->layout()->addWidget(control);
    status = MStatus::kSuccess;
    return control;
}

// All reporters show the one shared history, so clearing it through any of them has to redraw the
// others as well.
void RefreshReporters()
{
    for (QObject* element : ElementsOfType("cmdScrollFieldReporter"))
        if (auto* reporter = qobject_cast<HistoryReporter*>(element))
            reporter->Refresh();
}

// Serves all three modes: query and edit need an existing reporter and return early, and what
// remains is creation.
MStatus Reporter(const MArgDatabase& args)
{
    const QString name = ObjectName(args);
    if (args.isQuery() || args.isEdit()) {
        if (!FindElement(name, "cmdScrollFieldReporter"))
            return NotFound(name);
        // A query without -text still succeeds but sets no result.
        if (args.isQuery() && args.isFlagSet("-text"))
            MPxCommand::setResult(MString(te2host::ScriptEditorHistory().c_str()));
        if (args.isEdit() && args.isFlagSet("-clear")) {
            te2host::ClearScriptEditorHistory();
            RefreshReporters();
        }
        return MStatus::kSuccess;
    }
    // The history keeps no source language per entry, so only "no filter" can be honoured.
    if (args.isFlagSet("-filterSourceType") && !FlagString(args, "-filterSourceType").isEmpty())
        return Fail("cmdScrollFieldReporter: only an empty -filterSourceType (no filter) is supported.");
    MStatus status;
    HistoryReporter* reporter = NewControl<HistoryReporter>(name, "cmdScrollFieldReporter", status);
    // With no reporter, the failure status set by NewControl is what gets returned.
    if (reporter)
        MPxCommand::setResult(MQtUtil::toMString(FullName(reporter)));
    return status;
}

// The text is stored twice: the property is what a query reads back, the tooltip is what the user
// sees. Changing both here keeps them equal.
void SetButtonAnnotation(QToolButton* button, const QString& annotation)
{
    button->setProperty("annotation", annotation);
    button->setToolTip(annotation);
}

// Creates a button in the current layout, or queries or edits one found by name. The command and
// annotation live as dynamic properties on the button itself, so no separate table has to be kept
// in step.
MStatus SymbolButton(const MArgDatabase& args)
{
    const QString name = ObjectName(args);
    if (args.isQuery() || args.isEdit()) {
        auto* button = qobject_cast<QToolButton*>(FindElement(name, "symbolButton"));
        if (!button)
            return NotFound(name);
        if (args.isQuery()) {
            // One query gives one value: -command wins if it is set, and any other query returns
            // the annotation.
            const char* property = args.isFlagSet("-command") ? "command" : "annotation";
            MPxCommand::setResult(MQtUtil::toMString(button->property(property).toString()));
            return MStatus::kSuccess;
        }
        // Only the flags given are written, so an edit with just -annotation leaves the command as
        // it was.
        if (args.isFlagSet("-command"))
            button->setProperty("command", FlagString(args, "-command"));
        if (args.isFlagSet("-annotation"))
            SetButtonAnnotation(button, FlagString(args, "-annotation"));
        return MStatus::kSuccess;
    }
    MStatus status;
    auto* button = NewControl<QToolButton>(name, "symbolButton", status);
    if (!button)
        return status;
    // No picture is loaded: the -image text itself becomes the label, or the control's name when
    // the flag is absent.
    button->setText(args.isFlagSet("-image") ? FlagString(args, "-image") : button->objectName());
    button->setProperty("command", FlagString(args, "-command"));
    SetButtonAnnotation(button, FlagString(args, "-annotation"));
    // The click passes on the button rather than a copy of its command, since an edit may replace
    // the property later. Using the button as context ends the connection with it.
    QObject::connect(button, &QToolButton::clicked, button, [button] { detail::MainWindow::RunButtonCommand(button); });
    MPxCommand::setResult(MQtUtil::toMString(FullName(button)));
    return MStatus::kSuccess;
}

// scriptToShelf(label, code, python): a button on the shelf that runs the code.
MStatus ScriptToShelf(const MArgDatabase& args)
{
    // Without a main window the cast yields null, and the shelf lookup is skipped rather than made
    // on a null pointer.
    auto* window = qobject_cast<QMainWindow*>(te2host::MainWindow());
    auto* shelf = window ? window->findChild<QToolBar*>("ShelfLayout") : nullptr;
    if (!shelf)
        return Fail("scriptToShelf: there is no shelf without the main window.");
    const QString label = QString::fromUtf8(args.commandArgumentString(0).asChar());
    const QString code = QString::fromUtf8(args.commandArgumentString(1).asChar());
    // Any non-zero third argument means Python, zero means MEL.
    const bool python = args.commandArgumentInt(2) != 0;
    auto* button = new QToolButton(shelf);
    button->setObjectName(NewElementName("shelfButton"));
    SetElementType(button, "shelfButton");
    button->setText(label);
    button->setToolTip(label);
    button->setProperty("command", code);
    button->setProperty("sourceType", python ? "python" : "mel");
    // The code and language are captured by value, so the click runs what was passed here even if
    // the button's properties are changed afterwards.
    QObject::connect(button, &QToolButton::clicked, button, [code, python] {
        const MString text(code.toUtf8().constData());
        if (python)
            MGlobal::executePythonCommand(text);
        else
            MGlobal::executeCommand(text);
    });
    shelf->addWidget(button);
    return MStatus::kSuccess;
}

// The stand-in's own small Script Editor: a window showing the history.
MStatus ScriptEditor(const MArgDatabase&)
{
    // An existing window is reused, so repeated calls never stack up copies; the building below
    // runs only when none is found.
    auto* window = qobject_cast<QWidget*>(FindElement(ScriptEditorWindowName, "window"));
    if (!window) {
        // Qt::Window keeps it a separate top-level window even when it has a parent.
        window = new QWidget(WindowParent(), Qt::Window);
        // With no parent to own the window, it is handed to Track instead.
        if (!WindowParent())
            Track(window);
        window->setObjectName(ScriptEditorWindowName);
        SetElementType(window, "window");
        window->setWindowTitle("Script Editor");
        window->resize(520, 320);
        // Beside the main window, where it hides nothing.
        if (WindowParent())
            window->move(WindowParent()->frameGeometry().topRight() + QPoint(8, 0));
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(2, 2, 2, 2);
        // Built directly rather than through NewControl, which would put it in whatever layout is
        // current and not in this window. The type set below is what lets RefreshReporters reach
        // it too.
        auto* reporter = new HistoryReporter(window);
        reporter->setObjectName(ScriptEditorReporterName);
        SetElementType(reporter, "cmdScrollFieldReporter");
        layout->addWidget(reporter);
    }
    // Runs for new and reused windows alike, so a closed one reappears and a covered one comes to
    // the front.
    window->show();
    window->raise();
    return MStatus::kSuccess;
}

} // namespace

// Ties each command name to its syntax and callback. The callbacks look flags up by their long
// names as text, so renaming one in a table means changing the matching isFlagSet and FlagString
// calls.
void RegisterControlCommands()
{
    RegisterCommand(
        "cmdScrollFieldReporter",
        Syntax({{"-fst", "-filterSourceType", MSyntax::kString}, {"-t", "-text"}, {"-clr", "-clear"}}, Mode::QueryEdit),
        Reporter);
    RegisterCommand("symbolButton",
                    Syntax({{"-c", "-command", MSyntax::kString},
                            {"-ann", "-annotation", MSyntax::kString},
                            {"-i", "-image", MSyntax::kString}},
                           Mode::QueryEdit),
                    SymbolButton);
    // Takes no flags and no objects, just label, code and language in the order ScriptToShelf
    // reads them by index.
    RegisterCommand("scriptToShelf", Syntax({}, Mode::Create, 0, {MSyntax::kString, MSyntax::kString, MSyntax::kLong}),
                    ScriptToShelf);
    RegisterCommand("ScriptEditor", Syntax({}, Mode::Create, 0), ScriptEditor, CommandKind::RunTime);
}

} // namespace te2host::commands
