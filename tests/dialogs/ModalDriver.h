#pragma once
// Acting on a modal dialog that code under test builds and runs on its own
// stack: a zero single-shot timer runs the action inside the dialog's own
// event loop, on QApplication::activeModalWidget(). Used only where the
// dialog's exec itself is what is tested; questions go through
// ScriptedPrompts instead. A driver that never met its dialog stops its timer
// when it goes, so it cannot act on a later test's dialog.

#include <QApplication>
#include <QTimer>
#include <functional>

template <typename Dialog>
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(Dialog*)> action)
    {
        timer.setSingleShot(true);
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this, action] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ran = dialog != nullptr;
            if (dialog)
                action(dialog);
        });
        timer.start();
    }
    // Whether the action met a Dialog.
    bool Ran() const { return ran; }

private:
    QTimer timer;
    bool ran = false;
};
