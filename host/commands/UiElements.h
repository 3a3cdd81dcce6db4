#pragma once
// The user interface elements of the stand-in's UI commands: Qt widgets and
// actions named by their object names, addressed by Maya's paths
// "window|layout|control" (the last part decides), and tagged with the
// property "te2UiType" holding the command that made them.

#include <functional>
#include <string>

#include <QList>
#include <QString>

#include <maya/MStatus.h>

class QObject;
class QWidget;

namespace te2host::commands {

// "symbolButton", "window", ...; menus and menu items of the main window
// count as "menu" and "menuItem" without a tag.
QString ElementType(const QObject* element);
void SetElementType(QObject* element, const char* type);

// The element named by the path's last part, of the type when one is given.
QObject* FindElement(const QString& path, const QString& type = QString());
QList<QObject*> ElementsOfType(const QString& type);

QString FullName(const QObject* element);
// base followed by the first counter value that no element uses ("window1").
QString NewElementName(const QString& base);
// An element name given by the caller, or a new one; fails (reported) when
// the name is taken.
bool ChooseName(const QString& requested, const QString& base, QString& name);

// Where new windows go: the main window when there is one (they close with
// it), else nowhere. Elements made without a parent are tracked and deleted
// when the stand-in starts again.
QWidget* WindowParent();
void Track(QObject* element);
void DeleteTrackedElements();

// Reports the message as an error of the running command and returns failure.
MStatus Fail(const std::string& message);
MStatus NotFound(const QString& name);

QString ToQ(const std::string& text);
std::string ToStd(const QString& text);

} // namespace te2host::commands
