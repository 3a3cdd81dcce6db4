#pragma once
// The sender of every forwarded output text. Maya reports output on whatever
// thread produced it, while the window lives on the user-interface thread and
// may be deleted there at any moment (Maya's quit event). Emitting on the
// window itself from another thread would race with that deletion; emitting on
// this object, which belongs to the plug-in and outlives the output callback,
// is safe: Qt drops the queued texts of a receiver that is gone.

#include <QObject>
#include <QString>

class TolvaneEditor;

class OutputRelay : public QObject {
    Q_OBJECT

public:
    // Passes every later text on to the window's AppendToOutputRequested, on
    // an automatic connection: texts sent on another thread are queued to the
    // window's thread in the order they were sent.
    void Attach(TolvaneEditor* window);

    void Send(const QString& text, int messageType);

signals:
    void OutputSent(const QString& text, int messageType);
};

// The plug-in's one relay; built when the library loads (PluginMain.cpp).
extern OutputRelay CommandOutputRelay;

// Makes the window the plug-in's one editor window and the receiver of Maya's
// output. Main thread only.
void SetEditorWindow(TolvaneEditor* window);

// Stops forwarding before the window is deleted. Main thread only.
void ForgetEditorWindow();

// Whether the editor window exists; safe to ask on any thread.
bool IsEditorWindowCreated();
