#include "language/PylintWorkerThread.h"

#include <QCoreApplication>
#include <QThread>

#include "language/PylintWorker.h"
#include "plugin/bridge/HostBridge.h"

PylintWorkerThread::PylintWorkerThread(QObject* parent) : QObject(parent), thread(new QThread), worker(new PylintWorker)
{
    qRegisterMetaType<PylintSettings>();
    // Maya is called only on its main thread: the worker's reports are queued here.
    connect(worker, &PylintWorker::ErrorReported, this, [](const QString& message) { DisplayError(message); });
    worker->moveToThread(thread);
    thread->start(QThread::InheritPriority);
}

PylintWorkerThread::~PylintWorkerThread()
{
    QMetaObject::invokeMethod(worker, &PylintWorker::Shutdown, Qt::QueuedConnection);
    thread->wait();
    // What the worker reported on its way out is still shown.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    delete worker;
    delete thread;
}

#include "moc_PylintWorkerThread.cpp"
