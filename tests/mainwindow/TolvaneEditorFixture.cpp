#include "TolvaneEditorFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "config/UserDirectories.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "panels/PanelGroup.h"
#include "panels/SideBar.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostUi.h"

// The dialog is noted and answered without being opened here. takeFirst removes an answer before
// it runs, so each serves one dialog: with one answer and two dialogs, the second gets Rejected.
int ScriptedWindowPrompts::RunDialog(QDialog* dialog)
{
    runs.append({QString::fromLatin1(dialog->metaObject()->className()), dialog->minimumSize()});
    return answers.isEmpty() ? int(QDialog::Rejected) : answers.takeFirst()(dialog);
}

te2host::StandInOptions TolvaneEditorTest::Options() const
{
    te2host::StandInOptions options;
    options.mainWindow = true;
    return options;
}

void TolvaneEditorTest::SetUp()
{
    StandInTest::SetUp();
    // These globals outlive a test in the same process, so one test's choices would otherwise
    // reach the next window.
    Settings = SettingsRecord();
    HostDpiScale = 1.0;
    SearchViewActive = false;
    RegisterEmbeddedResources();
    LoadEmbeddedScripts();
}

void TolvaneEditorTest::TearDown()
{
    // The window goes while the host still runs, and before the settings are reset, so that what
    // it saves on its way out is cleared too.
    window.reset();
    Settings = SettingsRecord();
    HostDpiScale = 1.0;
    StandInTest::TearDown();
}

QWidget* TolvaneEditorTest::OpenInFirstStartControl(double scale)
{
    // Set before the control is made, whose first size depends on it; TearDown puts it back.
    HostDpiScale = scale;
    QWidget* layout = CreateWorkspaceControl(Settings.windowGeometry, HostDpiScale);
    if (!layout)
        return nullptr;
    MakeWindow(false);
    AddToWorkspaceControl(window.get(), layout);
    // Inside the control the editor is a child widget, so its top-level widget is the floating
    // control.
    QWidget* control = window->window();
    if (!QTest::qWaitForWindowExposed(control))
        return nullptr;
    QApplication::processEvents();
    return control;
}

void TolvaneEditorTest::MakeWindow(bool show)
{
    if (window) {
        // A window made again in the same test starts afresh, not from the
        // tabs the last one saved (Restart in the restore tests reopens them).
        window.reset();
        Settings.tabDetails.clear();
        Settings.foldedBlocks.clear();
        Settings.tabBarScrolling.clear();
    }
    // Both are read before the constructor can change them. A saved index of 3 finds no group
    // below, so the window's own fallback to 0 stays.
    const bool firstStart = Settings.tabDetails.isEmpty();
    const int active = Settings.activeTabViewIndex;
    window = std::make_unique<TolvaneEditor>();
    if (firstStart && !keepFirstStartBuffers) {
        // The first start's buffers go again, files and all, and with them
        // what their tabs did to the groups: none hidden, none taking side
        // drops, as in a window that never had a tab. (Their two refreshes
        // left the groups in id order.) The group the settings name is then
        // made active.
        for (CodeEditorGroup* group : Groups()) {
            // The tabs behind move up, so index 0 is deleted until none is left; the path is
            // copied while its editor still exists.
            while (group->GetCodeEditorCount() > 0) {
                const QString path = group->GetCodeEditor(0)->GetFilePath();
                group->DeleteCodeEditor(0);
                QFile::remove(path);
            }
            group->setHidden(false);
            group->SetDropZonesEnabled(false);
        }
        for (int position = 0; position < 3; ++position)
            ASSERT_EQ(window->GetCodeEditorGroupAt(position)->GetId(), position);
        window->RefreshOpenEditors();
        window->OnActiveCodeEditorChanged();
        if (CodeEditorGroup* group = window->GetCodeEditorGroupAt(active))
            window->MakeCodeEditorGroupActive(group);
    }
    window->SetPrompts(&prompts);
    if (!show)
        return;
    window->resize(1200, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The splitters take their first sizes from posted layout requests.
    QApplication::processEvents();
}

QList<QAction*> TolvaneEditorTest::Actions(const QString& text) const
{
    QList<QAction*> found;
    for (QAction* action : window->actions()) {
        if (action->text() == text)
            found.append(action);
    }
    return found;
}

QAction* TolvaneEditorTest::Action(const QString& text) const
{
    const QList<QAction*> found = Actions(text);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    // Null when nothing matched, the first match when several did.
    return found.value(0);
}

PanelGroup* TolvaneEditorTest::Output() const { return window->findChild<PanelGroup*>(); }

SideBar* TolvaneEditorTest::Side() const { return window->findChild<SideBar*>(); }

QSplitter* TolvaneEditorTest::OutputSplitter() const { return qobject_cast<QSplitter*>(Output()->parentWidget()); }

QSplitter* TolvaneEditorTest::SideBarSplitter() const { return qobject_cast<QSplitter*>(Side()->parentWidget()); }

QSplitter* TolvaneEditorTest::CodeEditorSplitter() const
{
    auto* group = window->findChild<CodeEditorGroup*>();
    return group ? qobject_cast<QSplitter*>(group->parentWidget()) : nullptr;
}

QList<CodeEditorGroup*> TolvaneEditorTest::Groups() const
{
    QList<CodeEditorGroup*> groups;
    QSplitter* splitter = CodeEditorSplitter();
    for (int i = 0; splitter && i < splitter->count(); ++i)
        groups.append(qobject_cast<CodeEditorGroup*>(splitter->widget(i)));
    return groups;
}

CodeEditor* TolvaneEditorTest::AddEditor(int position, const QString& text)
{
    CodeEditorGroup* group = Groups().value(position);
    if (!group)
        return nullptr;
    EditorTabInfo info;
    info.kind = KindInternalBuffer;
    info.language = LanguageMel;
    // Numbered by this group's tabs alone, so the first buffer of an empty group is buffer0.mel.
    info.name = QStringLiteral("buffer%1.mel").arg(group->GetCodeEditorCount());
    info.path = QDir(ConfigDir()).filePath(info.name);
    const int index = group->CreateCodeEditor(group->GetCodeEditorCount(), info, text);
    if (index < 0)
        return nullptr;
    group->SetCurrentTab(index);
    return group->GetCodeEditor(index);
}

QString TolvaneEditorTest::ConfigDir() const { return GetUserConfigDir(); }
