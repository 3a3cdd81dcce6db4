// te2host: the stand-in Maya application. Starts the stand-in with its main
// window, loads the plug-in, runs the -c commands and then the event loop.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

#include <maya/MCommandMessage.h>
#include <maya/MGlobal.h>

#include "HostOptions.h"
#include "Screenshot.h"
#include "te2host/StandIn.h"

namespace {

// Maya's output on the terminal too, as Maya prints it in batch mode.
void PrintOutput(const MString& message, MCommandMessage::MessageType type, void*)
{
    static const char* const framing[] = {"", "", "", "Warning: ", "Error: ", "Result: ", ""};
    const bool framed = type >= MCommandMessage::kInfo && type <= MCommandMessage::kResult;
    if (framed)
        std::printf("// %s%s //\n", framing[type], message.asChar());
    else
        std::printf("%s", message.asChar());
    std::fflush(stdout);
}

void LoadPlugin(const HostOptions& options)
{
    const QString path = options.plugin.isEmpty() ? QString::fromUtf8(TE2_DEFAULT_PLUGIN) : options.plugin;
    if (options.plugin.isEmpty() && !QFileInfo::exists(path)) {
        std::fprintf(stderr, "te2host: no plug-in at %s; starting without one\n", qPrintable(path));
        return;
    }
    // A module that does not load is reported as an error message; te2host goes on without it.
    te2host::LoadPlugin(path.toStdString());
}

// Closing the main window is how Maya quits: its plug-ins may still object.
void RequestQuit()
{
    if (QWidget* window = te2host::MainWindow()) {
        window->close();
        return;
    }
    te2host::Quit();
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char** argv)
{
    // Qt would take "--plugin" as its own option: te2host reads the command
    // line itself and gives Qt only the program name.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    app.setApplicationName("te2host");
    HostOptions options;
    if (!ParseHostOptions(arguments, options))
        return 2;

    te2host::StandInOptions standIn;
    standIn.prefsDir = options.prefsDir.toStdString();
    standIn.batch = options.batch;
    standIn.mainWindow = !options.batch;
    te2host::Start(standIn);
    MCommandMessage::addCommandOutputCallback(PrintOutput);
    if (QWidget* window = te2host::MainWindow())
        window->show();

    LoadPlugin(options);
    // Maya has finished starting up before the first command it is given
    // runs: what it queued at start-up has run, and the retained workspace
    // controls are back as they were (a docked one docked).
    if (!options.batch)
        te2host::DrainIdleQueue();
    for (const QString& command : options.commands)
        MGlobal::executeCommand(MString(command.toUtf8().constData()), true, false);

    int status = 0;
    if (!options.screenshot.isEmpty()) {
        // Once everything queued at start-up has run and been laid out, or
        // after --quit-after, for work that answers later (a pylint run).
        QTimer::singleShot(std::max(options.quitAfterMs, 0), &app, [&] {
            te2host::DrainIdleQueue();
            QApplication::processEvents();
            if (!WriteScreenshot(options.screenshot))
                status = 1;
            RequestQuit();
        });
    } else if (options.quitAfterMs >= 0) {
        QTimer::singleShot(options.quitAfterMs, &app, RequestQuit);
    } else if (options.batch) {
        te2host::DrainIdleQueue();
        te2host::Quit();
        te2host::Stop();
        return 0;
    }
    const int rc = app.exec();
    te2host::Stop();
    return status ? status : rc;
}
