// menu, menuItem and the procedures that build the Windows menu: menus and
// items of the main window's menu bar are QMenus and QActions.
#include "commands/UiCommands.h"

#include <QAction>
#include <QMenu>

#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>
#include <maya/MQtUtil.h>
#include <maya/MStringArray.h>

#include "commands/CommandSyntax.h"
#include "commands/UiElements.h"
#include "te2host/Commands.h"

namespace te2host::commands {

namespace {

// The labels uiRes hands out, by resource key.
const char* const Resources[][2] = {{"m_WindowMenu.kGeneralEditorsLabel", "General Editors"}};

// Items buildObjectEdMenu puts into the General Editors menu: name, label, command.
const char* const GeneralEditors[][3] = {{"wmScriptEditor", "Script Editor", "ScriptEditor"}};

// Returns null with a failing status in two cases, each reported here: the name belongs to
// something other than a menu, or no element has it. Callers just pass the status on.
QMenu* FindMenu(const QString& name, MStatus& status)
{
    auto* menu = qobject_cast<QMenu*>(FindElement(name, "menu"));
    status = menu                ? MStatus(MStatus::kSuccess)
             : FindElement(name) ? Fail("'" + ToStd(name) + "' is not a menu.")
                                 : NotFound(name);
    return menu;
}

// Maya names every item; Qt's own separators and submenus get a name when asked for.
QString ItemName(QAction* action)
{
    // A submenu's action stands for the QMenu it opens. The name goes on the menu, because
    // AllElements lists the menu as a widget and skips the action, so FindElement could not find a
    // name set on the action.
    QObject* item = action->menu() ? static_cast<QObject*>(action->menu()) : action;
    if (item->objectName().isEmpty())
        item->setObjectName(NewElementName(action->menu() ? "menu" : "menuItem"));
    return item->objectName();
}

// The menu must be the item's parent, not just show it: AllElements lists an action only under the
// menu that owns it, and BuildObjectEdMenu looks for direct children.
QAction* AddItem(QMenu* menu, const QString& name, const QString& label, const QString& command)
{
    auto* item = new QAction(label, menu);
    item->setObjectName(name);
    item->setProperty("command", command);
    // The command is read from the property at each trigger, so text changed by menuItem -edit
    // -command runs without a new connection. An empty command does nothing.
    QObject::connect(item, &QAction::triggered, item, [item] {
        const QString code = item->property("command").toString();
        if (!code.isEmpty())
            MGlobal::executeCommand(MString(code.toUtf8().constData()));
    });
    menu->addAction(item);
    return item;
}

MStatus Menu(const MArgDatabase& args)
{
    const QString name = ObjectName(args);
    // Answered before the query check, so -exists works without -query, and an unknown name gives
    // false rather than an error.
    if (args.isFlagSet("-exists")) {
        MPxCommand::setResult(static_cast<bool>(FindElement(name, "menu")));
        return MStatus::kSuccess;
    }
    if (!args.isQuery())
        return Fail("menu: the stand-in's menus are fixed; only -exists, -q -itemArray and -q -label are available.");
    MStatus status;
    QMenu* menu = FindMenu(name, status);
    if (!menu)
        return status;
    // With both flags -itemArray wins; with neither the query succeeds without setting a result.
    if (args.isFlagSet("-itemArray")) {
        MStringArray items;
        // Asking for the items also names the unnamed ones, so each returned name can be passed
        // back to find its item.
        for (QAction* action : menu->actions())
            items.append(MQtUtil::toMString(ItemName(action)));
        MPxCommand::setResult(items);
    } else if (args.isFlagSet("-label")) {
        MPxCommand::setResult(MQtUtil::toMString(menu->title()));
    }
    return MStatus::kSuccess;
}

// Works in three ways, tested in this order: -exists, then query or edit of an existing item, then
// creation under the menu given by -parent.
MStatus MenuItem(const MArgDatabase& args)
{
    const QString requested = ObjectName(args);
    if (args.isFlagSet("-exists")) {
        MPxCommand::setResult(static_cast<bool>(FindElement(requested, "menuItem")));
        return MStatus::kSuccess;
    }
    if (args.isQuery() || args.isEdit()) {
        auto* item = qobject_cast<QAction*>(FindElement(requested, "menuItem"));
        if (!item)
            return NotFound(requested);
        // A query with -command gives the command text; any other query gives the label.
        if (args.isQuery())
            MPxCommand::setResult(
                MQtUtil::toMString(args.isFlagSet("-command") ? item->property("command").toString() : item->text()));
        if (args.isEdit() && args.isFlagSet("-label"))
            item->setText(FlagString(args, "-label"));
        if (args.isEdit() && args.isFlagSet("-command"))
            item->setProperty("command", FlagString(args, "-command"));
        return MStatus::kSuccess;
    }
    if (!args.isFlagSet("-parent"))
        return Fail("menuItem needs the menu to go into (-parent).");
    MStatus status;
    QMenu* menu = FindMenu(FlagString(args, "-parent"), status);
    if (!menu)
        return status;
    // An empty request gets a generated name such as menuItem1, while a taken name is refused.
    // ChooseName has already reported that error, so only the failure is returned here.
    QString name;
    if (!ChooseName(requested, "menuItem", name))
        return MStatus::kFailure;
    QAction* item = AddItem(menu, name, FlagString(args, "-label"), FlagString(args, "-command"));
    item->setSeparator(FlagBool(args, "-divider", false));
    // The result is the full path from the window down, not the bare name, so it still tells apart
    // items that share a name in different menus.
    MPxCommand::setResult(MQtUtil::toMString(FullName(item)));
    return MStatus::kSuccess;
}

// The stand-in's Windows menu is built with the main window: this only checks it.
MStatus BuildViewMenu(const MArgDatabase& args)
{
    MStatus status;
    // The menu itself is not needed: the status carries the outcome, and a failure has been
    // reported by FindMenu.
    FindMenu(ObjectName(args), status);
    return status;
}

// Can be run repeatedly on the same menu: an entry is added only when no direct child action has
// its name. The first call on an empty menu adds wmScriptEditor, the second adds nothing.
MStatus BuildObjectEdMenu(const MArgDatabase& args)
{
    MStatus status;
    QMenu* menu = FindMenu(ObjectName(args), status);
    if (!menu)
        return status;
    for (const auto& editor : GeneralEditors)
        if (!menu->findChild<QAction*>(editor[0], Qt::FindDirectChildrenOnly))
            AddItem(menu, editor[0], editor[1], editor[2]);
    return MStatus::kSuccess;
}

// The key must match exactly: m_WindowMenu.kGeneralEditorsLabel gives "General Editors", and an
// unknown key is an error instead of an empty label.
MStatus UiRes(const MArgDatabase& args)
{
    const std::string key = args.commandArgumentString(0).asChar();
    for (const auto& resource : Resources)
        if (key == resource[0]) {
            MPxCommand::setResult(MString(resource[1]));
            return MStatus::kSuccess;
        }
    return Fail("uiRes: no resource with the key \"" + key + "\".");
}

} // namespace

void RegisterMenuCommands()
{
    // Edit mode gets through the syntax here, but Menu itself turns down everything except -exists
    // and queries, with its own message.
    RegisterCommand(
        "menu",
        Syntax({{"-ex", "-exists"}, {"-ia", "-itemArray"}, {"-l", "-label", MSyntax::kString}}, Mode::QueryEdit), Menu);
    RegisterCommand("menuItem",
                    Syntax({{"-ex", "-exists"},
                            {"-p", "-parent", MSyntax::kString},
                            {"-l", "-label", MSyntax::kString},
                            {"-c", "-command", MSyntax::kString},
                            {"-d", "-divider", MSyntax::kBoolean}},
                           Mode::QueryEdit),
                    MenuItem);
    RegisterCommand("buildViewMenu", Syntax({}, Mode::Create), BuildViewMenu);
    RegisterCommand("buildObjectEdMenu", Syntax({}, Mode::Create), BuildObjectEdMenu);
    RegisterCommand("uiRes", Syntax({}, Mode::Create, 0, {MSyntax::kString}), UiRes);
}

} // namespace te2host::commands
