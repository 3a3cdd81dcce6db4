/*
 * Gives Qt objects Maya-style names, types and paths, so that commands can find, list and create
 * elements. Lookups keep no registry: they walk the live widgets through AllElements each time, so
 * a deleted object drops out by itself. A type comes from the tag set by SetElementType, else from
 * the Qt class. Elements without an owner can be given to Track and are deleted by
 * DeleteTrackedElements.
 */
#include "commands/UiElements.h"

#include <map>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <maya/MCommandMessage.h>

#include "te2host/StandIn.h"

namespace te2host::commands {

namespace {

const char* const TypeProperty = "te2UiType";

// QPointer turns null when its object is deleted elsewhere, for example by deleteUI, so no
// dangling pointer is left in the list.
QList<QPointer<QObject>>& Tracked()
{
    static QList<QPointer<QObject>> tracked;
    return tracked;
}

// Every named widget and every named action of a menu, widgets first.
QList<QObject*> AllElements()
{
    QList<QObject*> all;
    QList<QObject*> actions;
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->objectName().isEmpty())
            all.append(w);
        // An action that opens a submenu is skipped, since its QMenu is already listed as a
        // widget. The parent check counts an action shown in several menus once, under its owner.
        if (auto* menu = qobject_cast<QMenu*>(w))
            for (QAction* a : menu->actions())
                if (!a->menu() && !a->objectName().isEmpty() && a->parent() == menu)
                    actions.append(a);
    }
    return all + actions;
}

} // namespace

QString ElementType(const QObject* element)
{
    // The tag comes first, so it overrides what the class would give. Untagged objects other than
    // menus, actions and the main window have an empty type.
    const QVariant tag = element->property(TypeProperty);
    if (tag.isValid())
        return tag.toString();
    if (qobject_cast<const QMenu*>(element))
        return "menu";
    if (qobject_cast<const QAction*>(element))
        return "menuItem";
    if (qobject_cast<const QMainWindow*>(element) && element == te2host::MainWindow())
        return "window";
    return QString();
}

void SetElementType(QObject* element, const char* type)
{
    element->setProperty(TypeProperty, QString::fromLatin1(type));
}

QObject* FindElement(const QString& path, const QString& type)
{
    const QString leaf = path.section('|', -1);
    if (leaf.isEmpty())
        return nullptr;
    QObject* found = nullptr;
    for (QObject* element : AllElements()) {
        if (element->objectName() != leaf || (!type.isEmpty() && ElementType(element) != type))
            continue;
        // Of elements with the same name, the one whose path ends like the asked one.
        const QString full = FullName(element);
        // The added separator makes whole parts match: b|c fits a|b|c but not a|xb|c.
        if (full == path || full.endsWith("|" + path))
            return element;
        if (!found)
            found = element;
    }
    // Reached when no full name ends like the path: gives the first element with the right last
    // part and type, or null if there is none.
    return found;
}

QList<QObject*> ElementsOfType(const QString& type)
{
    QList<QObject*> found;
    for (QObject* element : AllElements())
        if (ElementType(element) == type)
            found.append(element);
    return found;
}

// Maya's paths start at the window: the named ancestors up to it.
QString FullName(const QObject* element)
{
    QStringList parts;
    // Unnamed ancestors are left out: an item save in the menu file, under an unnamed menu bar of
    // the window main, gives main|file|save. The walk ends at the nearest window, so a window
    // owned by the main window starts its own paths.
    for (const QObject* o = element; o; o = o->parent()) {
        if (!o->objectName().isEmpty())
            parts.prepend(o->objectName());
        if (o->isWidgetType() && ElementType(o) == "window")
            break;
    }
    return parts.join('|');
}

QString NewElementName(const QString& base)
{
    // Counters only go up, so the name of a deleted element is not handed out again. Numbers taken
    // by explicit names are passed over: if window1 exists, the first call for window gives
    // window2.
    static std::map<QString, int> counters;
    for (;;) {
        const QString name = base + QString::number(++counters[base]);
        bool used = false;
        for (QObject* element : AllElements())
            used = used || element->objectName() == name;
        if (!used)
            return name;
    }
}

bool ChooseName(const QString& requested, const QString& base, QString& name)
{
    if (requested.isEmpty()) {
        name = NewElementName(base);
        return true;
    }
    // A separator inside a name would be read as a path by FindElement, so it is refused like a
    // taken name. On failure the error is reported and name stays unchanged.
    if (requested.contains('|') || FindElement(requested)) {
        Fail("Object's name '" + ToStd(requested) + "' is not unique.");
        return false;
    }
    name = requested;
    return true;
}

QWidget* WindowParent() { return te2host::MainWindow(); }

void Track(QObject* element) { Tracked().append(element); }

void DeleteTrackedElements()
{
    // Deleting one element may delete another tracked one as its child; that pointer is then null,
    // and deleting null does nothing.
    for (const QPointer<QObject>& element : Tracked())
        delete element.data();
    Tracked().clear();
}

// Returns the failing status so that a command can report and leave in one return statement.
MStatus Fail(const std::string& message)
{
    te2host::ReportOutput(MCommandMessage::kError, message);
    return MStatus::kFailure;
}

MStatus NotFound(const QString& name) { return Fail("Object '" + ToStd(name) + "' not found."); }

QString ToQ(const std::string& text) { return QString::fromStdString(text); }

std::string ToStd(const QString& text) { return text.toStdString(); }

} // namespace te2host::commands
