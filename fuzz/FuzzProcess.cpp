/*
 * Sets up one process for many runs: the application and the host object are each built by the
 * first call that needs them and are not deleted here.
 */
#include "FuzzProcess.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QFile>
#include <QString>
#include <te2host/Recorder.h>
#include <te2host/StandIn.h>

void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Its own arguments, so that Qt never reads libFuzzer's flags.
    static int argc = 1;
    // QApplication keeps using argc and argv for as long as it lives, so both must outlive this
    // call.
    static char name[] = "te2fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

void EnsureStandIn()
{
    EnsureApplication();
    static te2host::ScopedStandIn* standIn = new te2host::ScopedStandIn();
    (void)standIn;
}

void WriteFuzzFile(const QString& path, const char* data, long long size)
{
    QFile file(path);
    // A short write counts as a failure too, so no target goes on with half a file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data, size) != size) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

void ForgetStandInRecords()
{
    te2host::ClearRecordedCalls();
    te2host::ClearRecordedMessages();
    te2host::ClearScriptEditorHistory();
}
