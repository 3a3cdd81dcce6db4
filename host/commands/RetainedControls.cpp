/*
 * Carries workspace controls from one session to the next through a JSON file.
 * StartRetainedControls ties saving to the quitApplication event and may queue a restore on idle.
 * Saving turns each open, retained control into an object with Record; restoring passes each
 * object to Rebuild, which makes the control again. The keys and the order of the geometry numbers
 * must therefore stay the same in both.
 */
#include "commands/RetainedControls.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <maya/MCommandMessage.h>
#include <maya/MEventMessage.h>

#include "commands/PluginCommands.h"
#include "commands/UiElements.h"
#include "commands/WorkspaceControl.h"
#include "runtime/Runtime.h"
#include "te2host/StandIn.h"

namespace te2host::commands {

namespace {

const char* const FileName = "workspaceControls.json";

QString FilePath() { return QDir(ToQ(te2host::PrefsDir())).filePath(FileName); }

void Warn(const QString& text) { te2host::ReportOutput(MCommandMessage::kWarning, ToStd(text)); }

// Stores the plug-in both as the control names it and as the path it is loaded from now, so that
// Rebuild can fall back on the path when the name is not found by searching.
QJsonObject Record(const WorkspaceControl& control)
{
    const QRect g = control.FloatingGeometry();
    return {{"name", control.Name()},
            {"label", control.windowTitle()},
            {"requiredPlugin", control.requiredPlugin},
            {"pluginPath", LoadedPluginPath(control.requiredPlugin)},
            {"checksPlugins", control.checksPlugins},
            {"uiScript", control.uiScript},
            {"floating", control.IsFloating()},
            {"collapsed", control.IsCollapsed()},
            {"geometry", QJsonArray{g.left(), g.top(), g.width(), g.height()}}};
}

void Rebuild(const QJsonObject& record)
{
    const QString name = record["name"].toString();
    const QString plugin = record["requiredPlugin"].toString();
    // An existing control is left as it is, so restoring a second time makes no duplicates.
    if (name.isEmpty() || WorkspaceControl::Find(name))
        return;
    // The plug-in comes before the control, since the script may use its commands. A failure skips
    // this record only; the others are still rebuilt.
    if (!plugin.isEmpty() && !EnsurePluginLoaded(plugin, record["pluginPath"].toString())) {
        Warn(QString("Workspace control %1 not restored: its plug-in %2 did not load.").arg(name, plugin));
        return;
    }
    auto* control = new WorkspaceControl(name, record["label"].toString(name));
    control->retain = true;
    control->requiredPlugin = plugin;
    control->checksPlugins = record["checksPlugins"].toBool();
    control->uiScript = record["uiScript"].toString();
    const QJsonArray g = record["geometry"].toArray();
    const QRect geometry(g.at(0).toInt(), g.at(1).toInt(), g.at(2).toInt(), g.at(3).toInt());
    // Missing numbers read as 0, and a rectangle of zero width or height is not valid, so a record
    // without geometry keeps the control's default place.
    if (geometry.isValid())
        control->Place(geometry.top(), geometry.left(), geometry.width(), geometry.height());
    control->SetFloating(record["floating"].toBool(true));
    control->SetCollapsed(record["collapsed"].toBool());
    control->SetOpen(true);
    // Runs last, once the control is placed and open, so that the script fills a control in its
    // restored state.
    control->RunUiScript();
}

} // namespace

void StartRetainedControls(bool withMainWindow)
{
    MEventMessage::addEventCallback("quitApplication", [](void*) { SaveRetainedControls(); });
    if (withMainWindow && QFile::exists(FilePath()))
        detail::Runtime::Get().idle.Enqueue(RestoreRetainedControls);
}

void SaveRetainedControls()
{
    QJsonArray records;
    // With no control to keep, an empty list is still written; it replaces the old file, so
    // controls closed in this session do not come back.
    for (const WorkspaceControl* control : WorkspaceControl::All())
        if (control->retain && control->IsOpen())
            records.append(Record(*control));
    // QSaveFile replaces the target only on commit, so a failed write leaves the previous file
    // intact.
    QSaveFile file(FilePath());
    const QByteArray data = QJsonDocument(QJsonObject{{"controls", records}}).toJson();
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        Warn(QString("Cannot save the workspace controls to %1: %2").arg(FilePath(), file.errorString()));
}

void RestoreRetainedControls()
{
    QFile file(FilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        Warn(QString("Cannot read the workspace controls from %1: %2").arg(FilePath(), file.errorString()));
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.read(1 << 20), &error);
    // False both for text that does not parse and for valid JSON with another top level, such as
    // an array; the message tells the two apart.
    if (!document.isObject()) {
        Warn(QString("Workspace controls not restored: %1 is not a valid file (%2).")
                 .arg(FilePath(), error.error == QJsonParseError::NoError ? "no object" : error.errorString()));
        return;
    }
    for (const QJsonValue& record : document.object()["controls"].toArray())
        Rebuild(record.toObject());
}

} // namespace te2host::commands
