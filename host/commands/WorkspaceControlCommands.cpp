// workspaceControl and workspaceControlState.
#include "commands/UiCommands.h"

#include <maya/MIntArray.h>
#include <maya/MPxCommand.h>
#include <maya/MQtUtil.h>

#include "commands/CommandSyntax.h"
#include "commands/UiElements.h"
#include "commands/WorkspaceControl.h"
#include "te2host/Commands.h"
#include "te2host/StandIn.h"

namespace te2host::commands {

namespace {

// Answers a single flag per call, even when several are set: the table is tried first, then
// -retain, -uiScript and -label. A query with none of these flags sets no result and still
// succeeds.
MStatus Query(const MArgDatabase& args, WorkspaceControl& control)
{
    struct IntQuery {
        const char* flag;
        bool (WorkspaceControl::*get)() const;
    };
    // Row order decides which flag answers: with -collapse and -visible both set, the result is
    // the collapsed state. Another flag with a const bool getter needs only a row here.
    static const IntQuery ints[] = {{"-floating", &WorkspaceControl::IsFloating},
                                    {"-collapse", &WorkspaceControl::IsCollapsed},
                                    {"-visible", &WorkspaceControl::IsOpen}};
    for (const IntQuery& q : ints)
        if (args.isFlagSet(q.flag)) {
            MPxCommand::setResult((control.*q.get)() ? 1 : 0);
            return MStatus::kSuccess;
        }
    if (args.isFlagSet("-retain"))
        MPxCommand::setResult(control.retain ? 1 : 0);
    else if (args.isFlagSet("-uiScript"))
        MPxCommand::setResult(MQtUtil::toMString(control.uiScript));
    else if (args.isFlagSet("-label"))
        MPxCommand::setResult(MQtUtil::toMString(control.windowTitle()));
    return MStatus::kSuccess;
}

// Applies the flags in the order below, whatever order the caller wrote them in. So -collapse true
// with -restore ends expanded, and -restore with -visible false ends expanded but hidden.
MStatus Edit(const MArgDatabase& args, WorkspaceControl& control)
{
    if (args.isFlagSet("-label"))
        control.setWindowTitle(FlagString(args, "-label"));
    if (args.isFlagSet("-uiScript"))
        control.uiScript = FlagString(args, "-uiScript");
    // Must come before -close, because CloseControl reads retain: -retain false -close in one call
    // deletes the control, while -retain true -close only hides it.
    if (args.isFlagSet("-retain"))
        control.retain = FlagBool(args, "-retain", control.retain);
    if (args.isFlagSet("-floating"))
        control.SetFloating(FlagBool(args, "-floating", true));
    if (args.isFlagSet("-collapse"))
        control.SetCollapsed(FlagBool(args, "-collapse", false));
    if (args.isFlagSet("-restore"))
        control.Restore();
    if (args.isFlagSet("-visible"))
        control.SetOpen(FlagBool(args, "-visible", true));
    // Stays last: without retain, CloseControl runs delete this, and the reference dangles from
    // then on.
    if (args.isFlagSet("-close"))
        control.CloseControl(); // may delete the control
    return MStatus::kSuccess;
}

// Builds a control under a name that is still free, and returns that name rather than the dock's
// longer object name. Properties are stored first, then the window state is set, then the script
// runs.
MStatus Create(const MArgDatabase& args, const QString& requested)
{
    if (requested.isEmpty())
        return Fail("workspaceControl needs the name of the control.");
    // A '|' would make the name read as a path. The content widget and the dock each take a name,
    // so for "tools" both "tools" and "toolsWorkspaceControl" must be unused; the suffix has to
    // match DockSuffix in WorkspaceControl.cpp.
    if (requested.contains('|') || FindElement(requested) || FindElement(requested + "WorkspaceControl"))
        return Fail("Object's name '" + ToStd(requested) + "' is not unique.");
    // Not deleted here: the constructor parents the dock to the main window, or hands it to Track
    // when there is none.
    auto* control = new WorkspaceControl(requested, args.isFlagSet("-label") ? FlagString(args, "-label") : requested);
    control->retain = FlagBool(args, "-retain", true);
    control->checksPlugins = FlagBool(args, "-checksPlugins", false);
    control->requiredPlugin = FlagString(args, "-requiredPlugin");
    control->uiScript = FlagString(args, "-uiScript");
    // Starting from the default 480 by 400, -initialWidth 300 alone gives 300 by 400. This relies
    // on getFlagArgument leaving its output untouched when the flag is absent.
    if (args.isFlagSet("-initialWidth") || args.isFlagSet("-initialHeight")) {
        QSize size = WorkspaceControl::DefaultFloatingSize;
        args.getFlagArgument("-initialWidth", 0, size.rwidth());
        args.getFlagArgument("-initialHeight", 0, size.rheight());
        control->SetInitialSize(size);
    }
    // Needs the initial size set above: the first floating turns it into the stored floating
    // geometry, after which SetFloating no longer looks at it.
    control->SetFloating(FlagBool(args, "-floating", false));
    control->SetCollapsed(FlagBool(args, "-collapse", false));
    control->SetOpen(FlagBool(args, "-visible", true));
    // Runs after the state is set, so the script finds the control as requested. Even with an
    // empty script this makes the content widget the current parent.
    control->RunUiScript();
    MPxCommand::setResult(MQtUtil::toMString(requested));
    return MStatus::kSuccess;
}

MStatus WorkspaceControlCommand(const MArgDatabase& args)
{
    const QString name = ObjectName(args);
    WorkspaceControl* control = WorkspaceControl::Find(name);
    // Tested before the mode, since a plain -exists is neither query nor edit and would otherwise
    // create the control it asks about.
    if (args.isFlagSet("-exists")) {
        MPxCommand::setResult(control ? 1 : 0);
        return MStatus::kSuccess;
    }
    if (!args.isQuery() && !args.isEdit())
        return Create(args, name);
    if (!control)
        return NotFound(name);
    return args.isQuery() ? Query(args, *control) : Edit(args, *control);
}

// Has no create mode: a call that is not a query counts as an edit, and the control must already
// exist.
MStatus WorkspaceControlState(const MArgDatabase& args)
{
    const QString name = ObjectName(args);
    WorkspaceControl* control = WorkspaceControl::Find(name);
    if (!control)
        return NotFound(name);
    // The stored floating geometry wins even while the control is docked; the dock's actual
    // geometry serves only until one has been stored.
    QRect geometry = control->FloatingGeometry().isValid() ? control->FloatingGeometry() : control->geometry();
    if (args.isQuery()) {
        // Top comes before left, the reverse of Qt's x, y: a control at x 300, y 120 answers {120,
        // 300}.
        if (args.isFlagSet("-topLeftCorner")) {
            MIntArray corner;
            corner.append(geometry.top());
            corner.append(geometry.left());
            MPxCommand::setResult(corner);
        } else if (args.isFlagSet("-width") || args.isFlagSet("-height")) {
            MPxCommand::setResult(args.isFlagSet("-width") ? geometry.width() : geometry.height());
        }
        return MStatus::kSuccess;
    }
    // Flags that are not given keep their present values: from top 120, left 300, 480 by 400,
    // -width 600 leads to Place(120, 300, 600, 400).
    int top = geometry.top();
    int left = geometry.left();
    int width = geometry.width();
    int height = geometry.height();
    args.getFlagArgument("-topLeftCorner", 0, top);
    args.getFlagArgument("-topLeftCorner", 1, left);
    args.getFlagArgument("-width", 0, width);
    args.getFlagArgument("-height", 0, height);
    control->Place(top, left, width, height);
    return MStatus::kSuccess;
}

} // namespace

// The handlers look flags up by their long names, so those must match the rows here. Rows without
// a type are switches that take no argument.
void RegisterWorkspaceControlCommands()
{
    RegisterCommand("workspaceControl",
                    Syntax({{"-l", "-label", MSyntax::kString},
                            {"-rt", "-retain", MSyntax::kBoolean},
                            {"-fl", "-floating", MSyntax::kBoolean},
                            {"-vis", "-visible", MSyntax::kBoolean},
                            {"-clp", "-collapse", MSyntax::kBoolean},
                            {"-rp", "-requiredPlugin", MSyntax::kString},
                            {"-ckp", "-checksPlugins", MSyntax::kBoolean},
                            {"-ui", "-uiScript", MSyntax::kString},
                            {"-iw", "-initialWidth", MSyntax::kLong},
                            {"-ih", "-initialHeight", MSyntax::kLong},
                            {"-ex", "-exists"},
                            {"-rs", "-restore"},
                            {"-cl", "-close"}},
                           Mode::QueryEdit),
                    WorkspaceControlCommand);
    RegisterCommand("workspaceControlState",
                    Syntax({{"-tlc", "-topLeftCorner", MSyntax::kLong, MSyntax::kLong},
                            {"-w", "-width", MSyntax::kLong},
                            {"-h", "-height", MSyntax::kLong}},
                           Mode::QueryEdit),
                    WorkspaceControlState);
}

} // namespace te2host::commands
