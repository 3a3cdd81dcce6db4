#pragma once
// What the benchmarks that run in the stand-in Maya share: the scope that
// loads the plug-in's resources and scripts into it as after start-up, the
// editor window shown in it, its tabs closed, and the scope that deletes that
// window again.

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdio>

#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/TolvaneEditor.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "te2host/StandIn.h"

namespace EditorBench {

// The stand-in Maya with the plug-in's resources and scripts loaded.
struct StandInScope {
    StandInScope()
    {
        RegisterEmbeddedResources();
        LoadEmbeddedScripts();
    }
    ~StandInScope() { UnregisterEmbeddedResources(); }
    te2host::ScopedStandIn standIn;
};

inline TolvaneEditor*& WindowSlot()
{
    static TolvaneEditor* window = nullptr;
    return window;
}

// The window at 1200 x 800, shown and exposed, made at its first use.
inline TolvaneEditor* Window()
{
    TolvaneEditor*& window = WindowSlot();
    if (!window) {
        window = new TolvaneEditor();
        window->resize(1200, 800);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            std::fprintf(stderr, "the window was never exposed\n");
        QApplication::processEvents();
    }
    return window;
}

// Every tab of the window closed unsaved.
inline void CloseAllTabs()
{
    for (int position = 0; position < 3; ++position) {
        CodeEditorGroup* group = Window()->GetCodeEditorGroupAt(position);
        while (group && group->GetCodeEditorCount() > 0) {
            group->SetModified(0, false);
            group->DeleteCodeEditor(0);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The stand-in around benchmarks of the window; the window goes before it.
struct WindowScope : StandInScope {
    ~WindowScope()
    {
        delete WindowSlot();
        WindowSlot() = nullptr;
    }
};

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace EditorBench
