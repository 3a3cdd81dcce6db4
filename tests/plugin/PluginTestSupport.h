#pragma once
// Running the real plug-in module inside the stand-in Maya: loading and
// unloading it, running MEL as Maya does, and finding the editor window the
// module created (through Qt's object tree, which the module shares).

#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QDockWidget>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include "support/HostMessages.h"
#include "support/MelRun.h"
#include "te2host/Recorder.h"
#include "te2host/StandIn.h"
#include "te2host/StandInTest.h"

namespace te2test {

// "key" in the group of the settings file, written before the plug-in loads.
void WriteSetting(const std::string& prefsDir, const QString& key, const QVariant& value);
QVariant ReadSetting(const std::string& prefsDir, const QString& key);

// The editor window the module made, or null.
QWidget* FindEditorWindow();
QPlainTextEdit* FindOutputView();
// The module's code editors in the window, and the tooltips (the files'
// paths) of the tabs the shown strips show, in strip order.
QList<QPlainTextEdit*> FindCodeEditors();
QStringList ShownTabToolTips();
int EditorWindowCount();

// Every MEL string run since the recorder was cleared, in order.
std::vector<std::string> MelCalls();
bool Contains(const std::vector<std::string>& list, const std::string& text);
bool AnyStartsWith(const std::vector<std::string>& list, const std::string& prefix);

// Records what the window's AppendToOutputRequested carries, and on which
// thread it was emitted (connected directly, by signature: the window's class
// lives in the module).
class OutputRecorder : public QObject {
    Q_OBJECT

public:
    explicit OutputRecorder(QObject* window);

    QStringList texts;
    QList<int> types;
    QList<QThread*> threads;

public slots:
    void Record(const QString& text, int messageType);
};

// The stand-in's own user interface as the plug-in meets it: the workspace
// control (its dock and the layout the window goes into), the items of
// Windows > General Editors and the Script Editor button.
QDockWidget* FindEditorControl();
QWidget* FindEditorControlLayout();
// "workspaceControl -q <flag> TolvaneEditor2Window" as an int.
int EditorControlFlag(const char* flag);
// A retained control of that name as Maya rebuilds it at start-up, before the
// plug-in's command ran in it.
void MakeRetainedEditorControl(bool collapsed);
QMenu* GeneralEditorsMenu();
QList<QAction*> EditorMenuItems(); // the items labelled "Tolvane Editor 2"
QToolButton* FindScriptEditorButton();

// The stand-in, with its (hidden) main window so the plug-in meets the real
// menus, buttons and workspace controls, and the plug-in module loaded
// (unloaded again at the end when still loaded).
class LoadedPluginTest : public te2host::StandInTest {
protected:
    te2host::StandInOptions Options() const override;
    void TearDown() override;

    bool LoadModule(std::string* error = nullptr);
    bool UnloadModule(std::string* error = nullptr);
    // The command without flags; true when it succeeded.
    bool OpenEditor();
};

// The module loaded with Maya's Script Editor button left as it is, and its
// window opened and active. PrepareFirstStart runs before the module loads,
// for the settings and files the window's first start finds.
class OpenedWindowTest : public LoadedPluginTest {
protected:
    void SetUp() override;
    virtual void PrepareFirstStart() {}

    QWidget* window = nullptr;
};

// Opens the file in the window as "tolvaneEditor2 -openFile" does; true when
// the command succeeded.
bool OpenInEditor(const QString& path);

// The shown code editor of the window whose text passes `matches`, or null.
QPlainTextEdit* FindShownCodeEditor(const std::function<bool(const QString&)>& matches);

} // namespace te2test
