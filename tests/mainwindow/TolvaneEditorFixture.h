#pragma once
// The editor window built in a fresh stand-in Maya with its (hidden) main
// window: the fixture shows it at a fixed size, answers its dialogs from a
// table, and finds its actions, splitters and panels the way a user sees
// them, by text and place.

#include <functional>
#include <memory>

#include <QAction>
#include <QDialog>
#include <QList>
#include <QSize>
#include <QSplitter>
#include <QString>
#include <gtest/gtest.h>

#include "mainwindow/TolvaneEditor.h"
#include "mainwindow/WindowPrompts.h"
#include "te2host/StandInTest.h"

class CodeEditor;
class CodeEditorGroup;
class PanelGroup;
class SideBar;

// Records each dialog the window runs and answers it with the next of
// `answers` (which may fill the dialog in first), Rejected once they run out.
class ScriptedWindowPrompts : public WindowPrompts {
public:
    struct Run {
        QString className;
        QSize minimumSize;
    };
    int RunDialog(QDialog* dialog) override;

    QList<std::function<int(QDialog*)>> answers;
    QList<Run> runs;
};

class TolvaneEditorTest : public te2host::StandInTest {
protected:
    te2host::StandInOptions Options() const override;
    void SetUp() override;
    void TearDown() override;

    // Builds the window (once the settings are as the test wants them);
    // shown at 1200 x 800 unless `show` is false. Without saved tabs the
    // first start's buffers (a MEL and a Python one) are closed again and
    // their files removed, unless `keepFirstStartBuffers` is set.
    void MakeWindow(bool show = true);
    // A first start as the host command makes it, at UI scale `scale`: the
    // floating control at its first size with the window in it, shown and
    // laid out; null when the control could not be made or shown.
    QWidget* OpenInFirstStartControl(double scale);

    // The window's one action with that text; Actions gives every one.
    QAction* Action(const QString& text) const;
    QList<QAction*> Actions(const QString& text) const;
    PanelGroup* Output() const;
    SideBar* Side() const;
    QSplitter* OutputSplitter() const;
    QSplitter* SideBarSplitter() const;
    QSplitter* CodeEditorSplitter() const;
    // In display order.
    QList<CodeEditorGroup*> Groups() const;

    // A new MEL buffer with `text` at the end of the group at `position`,
    // made current; null when the group refused it.
    CodeEditor* AddEditor(int position, const QString& text);

    // The config folder of the stand-in's user preferences.
    QString ConfigDir() const;

    std::unique_ptr<TolvaneEditor> window;
    ScriptedWindowPrompts prompts;
    bool keepFirstStartBuffers = false;
};
