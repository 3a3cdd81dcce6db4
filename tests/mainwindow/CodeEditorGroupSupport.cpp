/*
 * Builds a fresh editor group in a shown window before a test and takes it down afterwards, with
 * short calls through which tests fill and read it. Setup saves the global settings and resets the
 * other globals before it creates the group, which is made under them. Teardown deletes the group
 * first and then puts the globals back. The lookups go to the live group, so they need a finished
 * setup.
 */
#include "CodeEditorGroupSupport.h"

#include <QDir>
#include <QTest>

#include "config/ColorScheme.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorSharedState.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/CodeEditorGroupTabBar.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "te2host/Recorder.h"

void CodeEditorGroupTest::SetUp()
{
    StandInTest::SetUp();
    te2host::ClearRecordedMessages();
    savedSettings = Settings;
    HostDpiScale = 1.0;
    OverwriteModeEnabled = false;
    BuildDefaultColors();
    RegisterEmbeddedResources();
    ASSERT_TRUE(folder.isValid());
    window.resize(800, 500);
    // The window is the parent, yet TearDown deletes the group itself; a deleted child leaves its
    // parent, so the window does not delete it again.
    group = new CodeEditorGroup(0, &keyBindings, &window);
    group->setGeometry(0, 0, 800, 500);
    group->ApplyPreferences();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

void CodeEditorGroupTest::TearDown()
{
    delete group;
    group = nullptr;
    // DeleteCodeEditor leaves its editor to a deferred delete; sending those events here destroys
    // such editors before the next test begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settings = savedSettings;
    FindInFilesRegex = QRegularExpression();
    SearchViewActive = false;
    StandInTest::TearDown();
}

QString CodeEditorGroupTest::PathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }

EditorTabInfo CodeEditorGroupTest::Info(const QString& name, int language, int kind) const
{
    EditorTabInfo info;
    info.kind = kind;
    info.language = language;
    info.path = PathOf(name);
    info.name = name;
    return info;
}

int CodeEditorGroupTest::AddEditor(const QString& name, int language, const QString& text, int kind, int index)
{
    return group->CreateCodeEditor(index, Info(name, language, kind), text);
}

QStringList CodeEditorGroupTest::TabTexts() const
{
    QStringList texts;
    for (int i = 0; i < TabBar()->Count(); ++i)
        texts << TabBar()->TabText(i);
    return texts;
}

QString CodeEditorGroupTest::CurrentName() const
{
    const CodeEditor* editor = group->GetCurrentCodeEditor();
    return editor ? editor->GetName() : QStringLiteral("<none>");
}

CodeEditorGroupTabBar* CodeEditorGroupTest::TabBar() const { return group->findChild<CodeEditorGroupTabBar*>(); }

FindReplaceWidget* CodeEditorGroupTest::FindBar() const { return group->findChild<FindReplaceWidget*>(); }
