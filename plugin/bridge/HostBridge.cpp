/*
 * Turns the plug-in's requests into MEL or Python text, runs it through MGlobal and converts the
 * answers back to Qt types. MEL queries funnel into QueryMelValue and report failure as false; the
 * getters built on them turn that into an empty or default value. Text that goes inside a MEL
 * string literal passes EscapeForMel first, and a refused text stops the command. The help
 * functions look names up in MelCommands, so that list has to be filled before a command can be
 * found by name.
 */
#include "plugin/bridge/HostBridge.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <maya/MCommandResult.h>
#include <maya/MGlobal.h>
#include <maya/MQtUtil.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include "plugin/bridge/BridgeGlobals.h"
#include "plugin/bridge/InternalCallGuard.h"
#include "plugin/bridge/StringLiteral.h"

// Empty until UpdatePylintPythonPath first succeeds; a later update that fails leaves the previous
// value in place.
QString PylintPythonPath;

namespace {

MString Prefixed(const QString& message) { return ToMString(ToQString(HostMessagePrefix) + message); }

// One MEL query whose answer must be of the given type; `value` is written only
// when the call succeeded and the answer had that type.
template <typename T>
bool QueryMelValue(const QString& command, MCommandResult::Type type, T& value, bool display = false,
                   bool undoable = false)
{
    MCommandResult commandResult;
    if (!MGlobal::executeCommand(ToMString(command), commandResult, display, undoable))
        return false;
    // An answer of another type is a failure and is not converted: a command that answers an int
    // to a kString query ends here with false.
    if (commandResult.resultType() != type)
        return false;
    // Read into a local first, so a failing getResult cannot disturb the caller's value.
    // QueryHostDpiScale relies on this to keep its default.
    T answer{};
    if (!commandResult.getResult(answer))
        return false;
    value = answer;
    return true;
}

// On failure result keeps what it held, whereas QueryPythonStringList empties its list before it
// asks.
bool QueryPythonString(const QString& command, QString& result)
{
    MString answer;
    if (!MGlobal::executePythonCommand(ToMString(command), answer, false, false))
        return false;
    result = ToQString(answer);
    return true;
}

QString QueryMelStringOrEmpty(const QString& command)
{
    // The returned bool can be ignored because a failed query leaves the string empty. Callers
    // therefore cannot tell a failure from an empty answer.
    QString result;
    QueryMelString(command, result);
    return result;
}

bool IsOptionVarOn(const char* name) { return MGlobal::optionVarIntValue(MString(name)) != 0; }

// Host toggles are queued on idle so they never run in the middle of the
// caller's work; the stored value follows at once.
void QueueHostToggle(const char* mel, bool on)
{
    // The flag is appended directly, so mel must end with a space: "stackTrace -state " with on
    // set becomes "stackTrace -state 1".
    MGlobal::executeCommandOnIdle(ToMString(QLatin1String(mel) + Flag(on)), false);
}

void SetHostToggle(const char* mel, const char* optionVar, bool on)
{
    QueueHostToggle(mel, on);
    // Written here without waiting for the queued command, so IsEchoAllEnabled asked right after
    // SetEchoAllEnabled(true) already answers true.
    MGlobal::setOptionVarValue(MString(optionVar), on ? 1 : 0);
}

} // namespace

void DisplayError(const QString& message) { MGlobal::displayError(Prefixed(message)); }

void DisplayError(const char* message) { DisplayError(QString::fromUtf8(message)); }

void DisplayWarning(const QString& message) { MGlobal::displayWarning(Prefixed(message)); }

void DisplayWarning(const char* message) { DisplayWarning(QString::fromUtf8(message)); }

void DisplayInfo(const char* message) { MGlobal::displayInfo(Prefixed(QString::fromUtf8(message))); }

void ExecuteMel(const QString& code, bool onIdle)
{
    // A text that is only a variable name prints its value, as Maya's own
    // editor does; the print command itself is not echoed.
    static const QRegularExpression variableOnly(QStringLiteral("^\\$[a-zA-Z0-9_]+$"));
    QString mel = code;
    bool echo = true;
    if (variableOnly.match(mel).hasMatch()) {
        // "$foo" becomes print($foo); print("\n"), the second call ending the line. "$foo;" and
        // "$foo[0]" do not match the pattern and run as written.
        mel = QStringLiteral("print(") + code + QStringLiteral("); print(\"\\n\")");
        echo = false;
    }
    if (onIdle)
        MGlobal::executeCommandOnIdle(ToMString(mel), echo);
    else
        MGlobal::executeCommand(ToMString(mel), echo, true);
}

void ExecutePythonCode(const QString& code, bool onIdle)
{
    if (onIdle)
        MGlobal::executePythonCommandOnIdle(ToMString(code), true);
    else
        MGlobal::executePythonCommand(ToMString(code), true, true);
}

void ExecutePython(const QString& code, bool display, bool undoable)
{
    MGlobal::executePythonCommand(ToMString(code), display, undoable);
}

void ExecutePythonSilently(const QString& code)
{
    // The guard has to be a named local: it then lives until the function returns and so covers
    // the call below. An unnamed temporary would be destroyed before the call ran.
    InternalCallGuard silent;
    MGlobal::executePythonCommand(ToMString(code), false, false);
}

bool QueryMelString(const QString& command, QString& result, bool display, bool undoable)
{
    MString answer;
    if (!QueryMelValue(command, MCommandResult::kString, answer, display, undoable))
        return false;
    result = ToQString(answer);
    return true;
}

bool QueryPythonStringList(const QString& command, QStringList& result, bool display, bool undoable)
{
    // Cleared before the call, so a failure leaves an empty list and not entries from an earlier
    // query.
    result.clear();
    MStringArray answer;
    if (!MGlobal::executePythonCommand(ToMString(command), answer, display, undoable))
        return false;
    for (unsigned int i = 0; i < answer.length(); ++i)
        result.append(ToQString(answer[i]));
    return true;
}

bool QueryMelInt(const QString& command, int& value) { return QueryMelValue(command, MCommandResult::kInt, value); }

void SourceMelFile(const QString& path) { MGlobal::sourceFile(ToMString(path)); }

QString ToQString(const MString& text) { return MQtUtil::toQString(text); }

MString ToMString(const QString& text) { return MQtUtil::toMString(text); }

QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The error is shown here, so callers just return on false without a message of their own. literal
// is written only on success, which is why the result must be tested before a command is built
// from it.
bool EscapeForMel(const QString& text, QString& literal)
{
    const std::optional<QString> escaped = EscapeMelStringLiteral(text);
    if (!escaped) {
        DisplayError("Text holding a NUL character cannot be passed to MEL; the command was not run.");
        return false;
    }
    literal = *escaped;
    return true;
}

QString GetHostVersion() { return QueryMelStringOrEmpty(QStringLiteral("about -version;")); }

QString GetHostUserPrefDir() { return QueryMelStringOrEmpty(QStringLiteral("internalVar -userPrefDir")); }

QString GetUserScriptDir() { return QueryMelStringOrEmpty(QStringLiteral("internalVar -userScriptDir")); }

bool IsBatchMode()
{
    // Both a failed query and an answer of 0 count as interactive.
    int batch = 0;
    return QueryMelInt(QStringLiteral("about -batch"), batch) && batch != 0;
}

double QueryHostDpiScale()
{
    // Mode 2 means Maya does not scale its interface.
    int mode = 0;
    // A failed mode query also ends at 1.0, without asking for the scale.
    if (!QueryMelInt(QStringLiteral("mayaDpiSetting -q -m;"), mode) || mode == 2)
        return 1.0;
    double scale = 1.0;
    // The result is not tested: when the call fails or answers something other than a double,
    // scale is still 1.0.
    QueryMelValue(QStringLiteral("mayaDpiSetting -q -rsv;"), MCommandResult::kDouble, scale);
    return scale;
}

QString GetPythonVersion()
{
    // Only a non-empty answer ends the asking. While TolvaneEditorHelpers cannot answer yet, the
    // cache stays empty and the next call tries again.
    if (PythonVersionCache.isEmpty())
        QueryPythonString(QStringLiteral("TolvaneEditorHelpers.python_version()"), PythonVersionCache);
    return PythonVersionCache;
}

void ImportPyMel() { MGlobal::executePythonCommand(MString("import pymel.core"), false, false); }

bool IsEchoAllEnabled() { return IsOptionVarOn("echoAllLines"); }

void SetEchoAllEnabled(bool on) { SetHostToggle("commandEcho -state ", "echoAllLines", on); }

bool IsLineNumbersInErrorsEnabled() { return IsOptionVarOn("showLineNumbersIsOn"); }

void SetLineNumbersInErrorsEnabled(bool on) { SetHostToggle("commandEcho -lineNumbers ", "showLineNumbersIsOn", on); }

bool IsShowStackTraceEnabled() { return IsOptionVarOn("stackTraceIsOn"); }

void SetShowStackTraceEnabled(bool on) { SetHostToggle("stackTrace -state ", "stackTraceIsOn", on); }

void SetSuppressStackWindow(bool on) { QueueHostToggle("scriptEditorInfo -ssw ", on); }

void ShowCommandHelp(const QString& command, bool python)
{
    // An empty command passes this check on purpose of the index page below; any other name must
    // be in MelCommands.
    if (!command.isEmpty() && !MelCommands.contains(command)) {
        DisplayError(QStringLiteral("Command not found: %1").arg(command));
        return;
    }
    // "polyCube" with python set gives "CommandsPython/polyCube", and an empty command without it
    // gives "Commands/index". The ".html" is added when the MEL is built.
    const QString page =
        QStringLiteral("%1/%2").arg(python ? QStringLiteral("CommandsPython") : QStringLiteral("Commands"),
                                    command.isEmpty() ? QStringLiteral("index") : command);
    QString literal;
    if (EscapeForMel(page, literal))
        MGlobal::executeCommand(ToMString(QStringLiteral("showHelp -docs \"%1.html\"").arg(literal)), false, false);
}

QStringList GetCommandFlags(const QString& command)
{
    if (command.isEmpty() || !MelCommands.contains(command))
        return {};
    // A query, not a user's command: the embedded procedure keeps a command
    // without help from writing an error into the output.
    QString literal;
    QString help;
    if (!EscapeForMel(command, literal)
        || !QueryMelString(QStringLiteral("mwGetCommandHelp(\"%1\")").arg(literal), help) || help.isEmpty())
        return {};
    // The heading must split the help into exactly two non-empty parts, the synopsis and the flag
    // lines. Help without flags has one part and yields an empty list.
    const QStringList sections = help.split(QStringLiteral("Flags:"), Qt::SkipEmptyParts);
    if (sections.size() != 2)
        return {};

    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    static const QRegularExpression blank(QStringLiteral("[ \t]"));
    // A flat list with three entries per line, so the flag of line i starts at index 3 * i. The
    // line "-n -name String" adds "-n", "-name" and "String"; "-q -query" adds "-q", "-query" and
    // an empty string. Callers must step through it in threes.
    QStringList flags;
    for (const QString& line : sections[1].split(lineBreak, Qt::SkipEmptyParts)) {
        const QStringList pieces = line.split(blank, Qt::SkipEmptyParts);
        // Short name, long name and argument types; a missing piece stays empty.
        for (int i = 0; i < 3; ++i)
            flags.append(pieces.value(i));
    }
    return flags;
}

void ShowHostHelp(const QString& topic)
{
    QString literal;
    if (EscapeForMel(topic, literal))
        MGlobal::executeCommand(ToMString(QStringLiteral("showHelp \"%1\"").arg(literal)), false, false);
}

void RevealInExplorer(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // A folder is passed alone and opened; for a file "/select," comes first, so that its folder
    // opens with the file selected.
    QStringList arguments;
    if (!info.isDir())
        arguments << QStringLiteral("/select,");
    arguments << QDir::toNativeSeparators(path);
    // True only says that the process started; the fallback below is for systems where explorer
    // cannot be launched.
    if (QProcess::startDetached(QStringLiteral("explorer"), arguments, QString()))
        return;
    // No system file browser to select the file in: open its folder instead.
    const QString folder = info.isDir() ? path : info.path();
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void CreateShelfButton(const QString& label, const QString& code, bool python)
{
    QString labelLiteral;
    QString codeLiteral;
    // The || stops at the first refused text, so at most one error message appears and no button
    // is queued.
    if (!EscapeForMel(label, labelLiteral) || !EscapeForMel(code, codeLiteral))
        return;
    // One arg() call with three values substitutes them in a single pass, so a "%2" or "%3" inside
    // the label or the user's code stays as it is. Chained arg() calls would replace it.
    const QString mel =
        QStringLiteral("scriptToShelf(\"%1\", \"%2\", %3)").arg(labelLiteral, codeLiteral, Flag(python));
    MGlobal::executeCommandOnIdle(ToMString(mel), false);
}

// The additional folders go in front of Maya's path and are therefore searched first. With ":" as
// separator, "/extra" and "/a:/b" give "/extra:/a:/b".
void UpdatePylintPythonPath(const QString& additionalImportPaths)
{
    QString hostPath;
    if (!QueryPythonString(QStringLiteral("TolvaneEditorHelpers.get_python_path_str()"), hostPath))
        return;
    // Maya's path comes joined with the platform's separator; the extra folders
    // must use the same one or pylint sees a single broken entry.
    PylintPythonPath =
        additionalImportPaths.isEmpty() ? hostPath : additionalImportPaths + QDir::listSeparator() + hostPath;
}
