// window, columnLayout, deleteUI and lsUI, and the start of the UI commands.
#include "commands/UiCommands.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidget>

#include <maya/MPxCommand.h>
#include <maya/MQtUtil.h>
#include <maya/MStringArray.h>

#include "commands/CommandSyntax.h"
#include "commands/RetainedControls.h"
#include "commands/UiElements.h"
#include "commands/WorkspaceControl.h"
#include "runtime/Runtime.h"
#include "te2host/Commands.h"
#include "te2host/StandIn.h"

namespace te2host::commands {

namespace {

// A window or layout that holds controls stacked top to bottom.
QWidget* NewContainer(QWidget* parent, const QString& name, const char* type)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    // A plain QWidget has no type that ElementType could derive from its class, so without this
    // tag no lookup by type would find the container.
    SetElementType(widget, type);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(2, 2, 2, 2);
    return widget;
}

MStatus Window(const MArgDatabase& args)
{
    const QString requested = ObjectName(args);
    if (args.isFlagSet("-exists")) {
        MPxCommand::setResult(static_cast<bool>(FindElement(requested, "window")));
        return MStatus::kSuccess;
    }
    if (args.isQuery() || args.isEdit()) {
        auto* window = qobject_cast<QWidget*>(FindElement(requested, "window"));
        if (!window)
            return NotFound(requested);
        // A query gives the title whatever flag comes with it; an edit without -title succeeds and
        // changes nothing.
        if (args.isQuery())
            MPxCommand::setResult(MQtUtil::toMString(window->windowTitle()));
        else if (args.isFlagSet("-title"))
            window->setWindowTitle(FlagString(args, "-title"));
        return MStatus::kSuccess;
    }
    // Without a name the window gets a numbered one such as window1; a name already in use by any
    // element is refused.
    QString name;
    if (!ChooseName(requested, "window", name))
        return MStatus::kFailure;
    // Starts without a parent. With a main window it is then reparented, and Qt::Window keeps it a
    // separate window. Without one nothing owns it, so it is tracked for DeleteTrackedElements to
    // remove at the next StartUiCommands.
    QWidget* window = NewContainer(nullptr, name, "window");
    // A window of Maya's belongs to its main window and closes with it.
    if (QWidget* owner = WindowParent())
        window->setParent(owner, Qt::Window);
    else
        Track(window);
    window->setWindowTitle(args.isFlagSet("-title") ? FlagString(args, "-title") : name);
    // Makes the new window the current parent, so a columnLayout that follows goes into it.
    te2host::SetCurrentParent(window);
    MPxCommand::setResult(MQtUtil::toMString(name));
    return MStatus::kSuccess;
}

// Each layout becomes the current parent in turn, so successive calls nest: after window1, two
// calls with fresh counters give window1|columnLayout1 and then
// window1|columnLayout1|columnLayout2.
MStatus ColumnLayout(const MArgDatabase& args)
{
    QWidget* parent = MQtUtil::getCurrentParent();
    // The parent needs a Qt layout as well, since the new widget is added to that layout below.
    if (!parent || !parent->layout())
        return Fail("columnLayout needs a window or layout to go into; none is current.");
    QString name;
    if (!ChooseName(ObjectName(args), "columnLayout", name))
        return MStatus::kFailure;
    QWidget* layout = NewContainer(parent, name, "columnLayout");
    parent->layout()->addWidget(layout);
    te2host::SetCurrentParent(layout);
    MPxCommand::setResult(MQtUtil::toMString(FullName(layout)));
    return MStatus::kSuccess;
}

// Which element types each deleteUI flag allows.
struct DeleteKind {
    const char* flag;
    QStringList types; // empty: any widget that no other flag names
};

// An empty type list, as -control has, takes a widget unless it is a window, column layout or
// menu. Menu items are actions, not widgets, and so fail the first test.
bool KindAllows(const DeleteKind& kind, const QString& type, const QObject* element)
{
    if (!kind.types.isEmpty())
        return kind.types.contains(type);
    return element->isWidgetType() && type != "window" && type != "columnLayout" && type != "menu";
}

MStatus DeleteUi(const MArgDatabase& args)
{
    static const DeleteKind kinds[] = {{"-window", {"window"}},
                                       {"-layout", {"columnLayout"}},
                                       {"-menu", {"menu"}},
                                       {"-menuItem", {"menuItem"}},
                                       {"-control", {}}};
    // Stays null when no kind flag is given, and then elements of any type may be deleted. With
    // several flags the last match in the table decides.
    const DeleteKind* kind = nullptr;
    for (const DeleteKind& k : kinds)
        if (args.isFlagSet(k.flag))
            kind = &k;
    MStringArray names;
    args.getObjects(names);
    if (names.length() == 0)
        return Fail("deleteUI needs the name of the element to delete.");
    // Names are looked up one at a time, because deleting an element also deletes its Qt children:
    // after a window is gone, a layout inside it is reported as not found. An error ends the loop,
    // and what was deleted before it stays deleted.
    for (unsigned int i = 0; i < names.length(); ++i) {
        const QString name = QString::fromUtf8(names[i].asChar());
        QObject* element = FindElement(name);
        const QString type = element ? ElementType(element) : QString();
        if (!element || (kind && !KindAllows(*kind, type, element)))
            return NotFound(name);
        if (element == te2host::MainWindow())
            return Fail("The main window cannot be deleted.");
        // Workspace controls are removed by name through their own class; other elements are
        // deleted directly, which also takes them out of their Qt parent.
        if (type == "workspaceControl")
            WorkspaceControl::Delete(name);
        else
            delete element;
    }
    return MStatus::kSuccess;
}

MStatus LsUi(const MArgDatabase& args)
{
    QStringList types;
    // -type may be given several times; each use has its own argument list with the type at index
    // 0.
    for (unsigned int i = 0; i < args.numberOfFlagUses("-type"); ++i) {
        MArgList use;
        args.getFlagArgumentList("-type", i, use);
        types.append(QString::fromUtf8(use.asString(0).asChar()));
    }
    if (args.isFlagSet("-windows"))
        types.append("window");
    // Names come grouped by type in the order the types were asked for. Without -type or -windows
    // the list is empty.
    MStringArray names;
    for (const QString& type : types)
        for (QObject* element : ElementsOfType(type))
            names.append(MQtUtil::toMString(args.isFlagSet("-long") ? FullName(element) : element->objectName()));
    MPxCommand::setResult(names);
    return MStatus::kSuccess;
}

} // namespace

void RegisterWindowCommands()
{
    RegisterCommand("window", Syntax({{"-ex", "-exists"}, {"-t", "-title", MSyntax::kString}}, Mode::QueryEdit),
                    Window);
    RegisterCommand("columnLayout", Syntax({}, Mode::Create), ColumnLayout);
    RegisterCommand(
        "deleteUI",
        Syntax({{"-wnd", "-window"}, {"-ctl", "-control"}, {"-lay", "-layout"}, {"-m", "-menu"}, {"-mi", "-menuItem"}},
               Mode::Create, 0xffffffffu),
        DeleteUi);
    RegisterCommand(
        "lsUI",
        Syntax({{"-typ", "-type", MSyntax::kString, MSyntax::kNoArg, true}, {"-wnd", "-windows"}, {"-l", "-long"}},
               Mode::Create, 0),
        LsUi);
}

// The order matters: leftovers of an earlier run go first, so their names are free again, and the
// commands are registered before the retained controls are started, whose scripts may call them.
void StartUiCommands()
{
    DeleteTrackedElements();
    RegisterWindowCommands();
    RegisterControlCommands();
    RegisterMenuCommands();
    RegisterWorkspaceControlCommands();
    RegisterPluginCommands();
    detail::Runtime& runtime = detail::Runtime::Get();
    if (QWidget* window = te2host::MainWindow()) {
        // The global holds the full path, which scripts can hand to menu or buildViewMenu. It is
        // not set here when there is no main window or no such menu.
        if (QObject* menu = window->findChild<QMenu*>("mainWindowMenu"))
            runtime.mel->SetGlobal("$gMainWindowMenu", te2::mel::MelValue::FromString(ToStd(FullName(menu))));
    }
    StartRetainedControls(runtime.options.mainWindow);
}

} // namespace te2host::commands
