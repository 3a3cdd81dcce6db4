/*
 * Turns the argument list into a HostOptions record with Qt's command line parser. Syntax errors,
 * a bad number and stray arguments each print one line to stderr and return false, while --help
 * ends the process. The later checks run after fields have been filled, so options is to be used
 * only when the result is true.
 */
#include "HostOptions.h"

#include <QCommandLineParser>

#include <cstdio>

bool ParseHostOptions(const QStringList& arguments, HostOptions& options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("The stand-in Maya that loads the Tolvane Editor 2 plug-in.");
    parser.addHelpOption();
    const QCommandLineOption batch("batch", "Run in batch mode: no main window, plug-ins stay inert.");
    const QCommandLineOption prefs("prefs", "Use DIR as the user preferences folder.", "DIR");
    const QCommandLineOption command("c", "Run MEL after loading (repeatable).", "MEL");
    const QCommandLineOption plugin("plugin", "Load the plug-in module at PATH.", "PATH");
    const QCommandLineOption screenshot(
        "screenshot", "Write a PNG of the visible windows once started (or after --quit-after), then quit.", "FILE");
    const QCommandLineOption quitAfter("quit-after", "Quit (or take the screenshot) after MS milliseconds.", "MS");
    parser.addOptions({batch, prefs, command, plugin, screenshot, quitAfter});
    // Unlike process(), parse() neither exits on an error nor acts on --help, so both are handled
    // here.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "te2host: %s\n", qPrintable(parser.errorText()));
        return false;
    }
    if (parser.isSet("help")) {
        std::printf("%s", qPrintable(parser.helpText()));
        std::exit(0);
    }
    options.batch = parser.isSet(batch);
    options.prefsDir = parser.value(prefs);
    options.commands = parser.values(command);
    options.plugin = parser.value(plugin);
    options.screenshot = parser.value(screenshot);
    // Without the option quitAfterMs keeps its -1, meaning not asked for. "abc" converts to 0,
    // which is also a valid delay, so ok has to be tested too.
    if (parser.isSet(quitAfter)) {
        bool ok = false;
        options.quitAfterMs = parser.value(quitAfter).toInt(&ok);
        if (!ok || options.quitAfterMs < 0) {
            std::fprintf(stderr, "te2host: --quit-after needs a number of milliseconds\n");
            return false;
        }
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "te2host: unexpected argument %s\n", qPrintable(parser.positionalArguments().first()));
        return false;
    }
    return true;
}
