#pragma once
// The sender of every forwarded output text. Maya reports output on whatever
// thread produced it, while the window lives on the user-interface thread and
// may be deleted there at any moment (Maya's quit event). Emitting on the
// window itself from another thread would race with that deletion; emitting on
// this object, which belongs to the plug-in and outlives the output callback,
// is safe: Qt drops the queued texts of a receiver that is gone.

#include <QList>
#include <QObject>
#include <QString>

#include <mutex>

class TolvaneEditor;

class OutputRelay : public QObject {
    Q_OBJECT

public:
    // Passes every later text on to the window's AppendToOutputRequested, on
    // an automatic connection: texts sent on another thread are queued to the
    // window's thread in the order they were sent.
    void Attach(TolvaneEditor* window);

    // On the user-interface thread the text goes out at once, after the
    // texts other threads sent before it. Texts sent on other threads gather,
    // in order, and cross in one queued call per pass of the event loop
    // rather than one event per line. While the user-interface thread is
    // held (a long script), the gathered texts keep only what the output
    // view could show: the oldest go, and a notice says how much.
    void Send(const QString& text, int messageType);

    // The notice that takes the place of gathered texts the view's bounds
    // left out: so many lines, or, when none ended, so many characters.
    static QString DroppedNotice(qint64 lines, qint64 characters);

signals:
    void OutputSent(const QString& text, int messageType);

private slots:
    void DeliverGathered();

private:
    struct Gathered {
        QString text;
        int messageType;
        qsizetype breaks; // line breaks in text
    };
    // Drops the oldest gathered texts that the view would no longer show.
    void DropBeyondBounds();
    // The characters kept free for the notice.
    static constexpr qint64 NoticeRoom = 64;

    std::mutex mutex;
    // Guarded by mutex.
    QList<Gathered> gathered;
    qint64 gatheredBreaks = 0;
    qint64 gatheredCharacters = 0;
    qint64 droppedBreaks = 0;
    qint64 droppedCharacters = 0;
    // The view's line cap ("outputBufferSize"), read on the user-interface
    // thread whenever texts are delivered there.
    int lineBound = 0;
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
