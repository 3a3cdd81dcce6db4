#pragma once
// Owns one PylintWorker and the thread it runs on; each editor group holds
// one. The constructor starts the thread with the worker moved onto it; the
// group connects its request signal to Worker()'s Pylint slot and the
// worker's PylintOutput to its own slot, both queued across the threads. What
// the worker reports is shown through the error display on this object's
// thread, the user-interface thread.
//
// Destroying the owner stops the worker (a running pylint is killed), waits
// until the thread has ended, which takes no longer than the worker's own
// bounded waits, and deletes the worker and the thread.

#include <QObject>

class QThread;
class PylintWorker;

class PylintWorkerThread : public QObject {
    Q_OBJECT
public:
    explicit PylintWorkerThread(QObject* parent = nullptr);
    ~PylintWorkerThread() override;

    PylintWorker* Worker() const { return worker; }

private:
    QThread* thread = nullptr;
    PylintWorker* worker = nullptr;
};
