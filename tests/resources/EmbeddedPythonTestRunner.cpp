// Runs one unittest module inside the stand-in Maya's embedded Python, where
// the maya package and the rest of Maya's Python environment are real.
//   te2_embedded_python_tests <tests dir> <resources dir> <module>
#include <cstdio>
#include <string>

#include <QCoreApplication>
#include <maya/MCommandMessage.h>
#include <maya/MGlobal.h>
#include <maya/MMessage.h>
#include <te2host/StandIn.h>

#include "plugin/bridge/StringLiteral.h"

namespace {

void PrintOutput(const MString& message, MCommandMessage::MessageType type, void*)
{
    if (type == MCommandMessage::kHistory)
        return;
    std::fputs(message.asChar(), stderr);
    // Display text is written as it came, since a break after each piece would split lines printed
    // in parts. The other types get their own line.
    if (type != MCommandMessage::kDisplay)
        std::fputc('\n', stderr);
}

QString Literal(const char* text)
{
    return QLatin1Char('"') + EscapePythonStringLiteral(QString::fromUtf8(text)) + QLatin1Char('"');
}

} // namespace

// Exits with 2 on a wrong argument count, 0 when both Python commands ran and the tests succeeded,
// and 1 otherwise.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <tests dir> <resources dir> <module>\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    te2host::ScopedStandIn standIn;
    const MCallbackId callback = MCommandMessage::addCommandOutputCallback(PrintOutput);

    // exit=False keeps unittest.main from raising SystemExit, so __te2_run is left for the next
    // command to read. Both folders go to the front of sys.path, the tests folder first, and so
    // win over modules of the same name elsewhere.
    const QString setup = QStringLiteral("import sys, unittest\n"
                                         "sys.path[0:0] = [%1, %2]\n"
                                         "__te2_run = unittest.main(module=%3, argv=['unittest', '-v'], exit=False)\n")
                              .arg(Literal(argv[1]), Literal(argv[2]), Literal(argv[3]));
    int passed = 0;
    // If the setup fails, the second command is skipped and passed stays 0.
    const bool ran = MGlobal::executePythonCommand(MString(setup.toUtf8().constData()))
                     && MGlobal::executePythonCommand("int(__te2_run.result.wasSuccessful())", passed);
    MMessage::removeCallback(callback);
    return ran && passed ? 0 : 1;
}
