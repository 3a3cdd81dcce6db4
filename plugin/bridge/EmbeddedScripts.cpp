#include "plugin/bridge/EmbeddedScripts.h"

#include <QByteArray>
#include <QFile>
#include <QSet>

#include <maya/MGlobal.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include "plugin/bridge/BridgeGlobals.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/InternalCallGuard.h"
#include "plugin/bridge/PythonObjectCall.h"
#include "plugin/bridge/StringLiteral.h"

// Q_INIT_RESOURCE must be used outside any namespace.
void RegisterEmbeddedResources()
{
    Q_INIT_RESOURCE(te2_scripts);
    Q_INIT_RESOURCE(te2_icons);
}

void UnregisterEmbeddedResources()
{
    Q_CLEANUP_RESOURCE(te2_icons);
    Q_CLEANUP_RESOURCE(te2_scripts);
}

namespace {

// Reads a resource whole; the scripts are plain ASCII, decoded as Latin-1.
bool ReadResource(const char* path, QString& text)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromLatin1(file.readAll());
    return true;
}

void RunMelResource(const char* path, const char* failure)
{
    QString script;
    if (!ReadResource(path, script)) {
        DisplayError(failure);
        return;
    }
    MGlobal::executeCommand(ToMString(script), false, false);
}

bool RunPythonResource(const char* path, const char* failure)
{
    QString script;
    if (!ReadResource(path, script)) {
        DisplayError(failure);
        return false;
    }
    MGlobal::executePythonCommand(ToMString(script), false, false);
    return true;
}

void FillMelList(const char* command, QStringList& list)
{
    MStringArray names;
    if (!MGlobal::executeCommand(MString(command), names, false, false))
        return;
    // The procedure keeps each name at its index in melInfo's list, so the
    // answer has holes where a name did not qualify.
    for (unsigned int i = 0; i < names.length(); ++i) {
        if (names[i].length() > 0)
            list.append(ToQString(names[i]));
    }
}

QStringList CachedPythonList(QStringList& cache, const char* command)
{
    if (cache.isEmpty())
        QueryPythonStringList(QString::fromLatin1(command), cache);
    return cache;
}

void RunHelperOnIdle(const QString& command) { MGlobal::executePythonCommandOnIdle(ToMString(command), false); }

// After a silent call, one more statement lets Maya flush the call's output
// while the flag is still set.
void FlushSilentOutput() { MGlobal::executePythonCommand(MString("pass"), false, false); }

// The parser callables that failed since the module was last loaded: each is
// reported at its first failure only, as a broken module fails at every key.
QSet<QByteArray> ReportedParserFailures;

// A silent call into the parser module; its failure is reported once the
// call's own output is no longer silenced.
bool CallParser(const char* callable, const QVariantList& arguments, QStringList& results, bool noneAnswers = false,
                bool* failed = nullptr)
{
    QString failure;
    bool answered = false;
    {
        InternalCallGuard silent;
        answered = CallPythonForStringList(callable, arguments, results, failure, noneAnswers);
        FlushSilentOutput();
    }
    if (failed)
        *failed = !failure.isEmpty();
    if (failure.isEmpty() || ReportedParserFailures.contains(callable))
        return answered;
    ReportedParserFailures.insert(callable);
    DisplayWarning(QStringLiteral("%1 failed: %2").arg(QLatin1String(callable), failure));
    return answered;
}

// A check call's answer: None goes on, ["lost"] is the module's word for a
// check it no longer holds, and a failed call answers nothing, as a whole
// check that fails does.
SyntaxCheckProgress CheckProgress(const char* callable, const QVariantList& arguments, QStringList& result)
{
    bool failed = false;
    if (!CallParser(callable, arguments, result, true, &failed))
        return failed ? SyntaxCheckProgress::Answered : SyntaxCheckProgress::GoesOn;
    if (result == QStringList{QStringLiteral("lost")}) {
        result.clear();
        return SyntaxCheckProgress::Lost;
    }
    return SyntaxCheckProgress::Answered;
}

} // namespace

void LoadEmbeddedScripts()
{
    ReportedParserFailures.clear();
    RunMelResource(":/te2_scripts/TolvaneEditor2.mel", "Failed to load MEL scripts.");
    RunPythonResource(":/te2_python/tolvane_editor_helpers.py", "Failed to load Python helpers.");
    if (RunPythonResource(":/te2_python/tolvane_editor_parser.py", "Failed to load Python parser."))
        MGlobal::executePythonCommand(MString("TolvaneEditorParser.initialize()"), false, false);
}

void ClearHostHistory() { MGlobal::executeCommand(MString("mwClearExistingHistory()"), false, false); }

QString GetHostHistory()
{
    QString history;
    QueryMelString(QStringLiteral("mwGetExistingHistory()"), history);
    return history;
}

void LoadMelInfo()
{
    MelCommands.clear();
    MelRuntimeCommands.clear();
    MelProcedures.clear();
    FillMelList("mwGetMelInfo(1, 0, 0)", MelCommands);
    FillMelList("mwGetMelInfo(0, 1, 0)", MelRuntimeCommands);
    FillMelList("mwGetMelInfo(0, 0, 1)", MelProcedures);
}

QStringList GetMelCommands() { return MelCommands; }

QStringList GetMelRuntimeCommands() { return MelRuntimeCommands; }

QStringList GetMelProcedures() { return MelProcedures; }

QStringList GetMelKeywords()
{
    return {QStringLiteral("break"),  QStringLiteral("case"),   QStringLiteral("continue"), QStringLiteral("default"),
            QStringLiteral("do"),     QStringLiteral("else"),   QStringLiteral("false"),    QStringLiteral("float"),
            QStringLiteral("for"),    QStringLiteral("global"), QStringLiteral("if"),       QStringLiteral("in"),
            QStringLiteral("int"),    QStringLiteral("matrix"), QStringLiteral("no"),       QStringLiteral("off"),
            QStringLiteral("on"),     QStringLiteral("proc"),   QStringLiteral("return"),   QStringLiteral("string"),
            QStringLiteral("switch"), QStringLiteral("true"),   QStringLiteral("vector"),   QStringLiteral("while"),
            QStringLiteral("yes")};
}

QStringList GetPythonKeywords()
{
    return CachedPythonList(PythonKeywordsCache, "TolvaneEditorHelpers.list_keywords()");
}

QStringList GetPythonBuiltins()
{
    return CachedPythonList(PythonBuiltinsCache, "TolvaneEditorHelpers.list_builtins()");
}

void UpdatePythonModules() { RunHelperOnIdle(QStringLiteral("TolvaneEditorHelpers.update_modules()")); }

void RevertPythonModules() { RunHelperOnIdle(QStringLiteral("TolvaneEditorHelpers.revert_modules()")); }

void PythonHelpersPrintPath() { RunHelperOnIdle(QStringLiteral("TolvaneEditorHelpers.print_python_path()")); }

void PythonHelpersPrintEnviron() { RunHelperOnIdle(QStringLiteral("TolvaneEditorHelpers.print_python_environ()")); }

void PythonHelpersPrintEnvVarPaths(const QString& variable)
{
    RunHelperOnIdle(QStringLiteral("TolvaneEditorHelpers.print_maya_env_var_paths(\"%1\")")
                        .arg(EscapePythonStringLiteral(variable)));
}

bool ParsePythonSource(qint64 document, const QString& source, const QString& objectName, QStringList& results,
                       bool withoutKeywordsAndBuiltins, const PythonCompletionSettings& settings, int waitBeyond,
                       const PythonSourceHandover& handover)
{
    // Without an object the live-object fallback stays at its default, off.
    QVariantList arguments = {
        document,
        source,
        objectName.isEmpty() ? QVariant() : QVariant(objectName),
        !withoutKeywordsAndBuiltins && settings.includeKeywords,
        !withoutKeywordsAndBuiltins && settings.includeBuiltins,
        !objectName.isEmpty() && settings.nativeMayaAutoCompleteFallback,
    };
    if (waitBeyond >= 0 || handover.serial != 0)
        arguments.append(waitBeyond >= 0 ? QVariant(waitBeyond) : QVariant());
    if (handover.serial != 0)
        arguments << handover.serial << (handover.base != 0 ? QVariant(handover.base) : QVariant())
                  << handover.unchanged;
    // None is the module's "wait" where a limit was given.
    const bool noneAnswers = waitBeyond >= 0;
    // The unchanged start, which the module holds as base's groups, is not
    // handed over again: turning a long text into a str each time costs more
    // than the request. The module joins what follows to the start of the
    // group it begins in, a copy of it: worth it only for a short end, as
    // typed at the end of a file. Where the module no longer holds that
    // start, or must read it after all, it asks for the whole text.
    const qsizetype rest = source.size() - handover.unchanged;
    if (handover.base != 0 && handover.unchanged > 0 && rest >= 0 && rest <= source.size() / 4) {
        QVariantList tailArguments = arguments;
        tailArguments[1] = source.mid(handover.unchanged);
        tailArguments << handover.unchanged;
        const bool answered = CallParser("TolvaneEditorParser.complete", tailArguments, results, noneAnswers);
        if (!answered || results != QStringList{QStringLiteral("whole text")})
            return answered || !noneAnswers;
        results.clear();
    }
    return CallParser("TolvaneEditorParser.complete", arguments, results, noneAnswers) || !noneAnswers;
}

void PreparePythonSource(qint64 document, const QString& source, bool first, bool last, qint64 serial,
                         qint64 cursorLineStart)
{
    QStringList none;
    QVariantList arguments = {document, source};
    const bool cursorGiven = cursorLineStart >= 0;
    if (!first || !last || serial != 0 || cursorGiven)
        arguments << first << last;
    if (serial != 0 || cursorGiven)
        arguments << (serial != 0 ? QVariant(serial) : QVariant());
    if (cursorGiven)
        arguments << cursorLineStart;
    CallParser("TolvaneEditorParser.prepare", arguments, none);
}

bool ContinuePythonParse(qint64 document, qint64* parsedUpTo)
{
    QStringList more;
    CallParser("TolvaneEditorParser.prepare_step", {document}, more);
    if (parsedUpTo) {
        bool told = more.size() == 2;
        const qint64 reach = told ? more[1].toLongLong(&told) : -1;
        *parsedUpTo = told ? reach : -1;
    }
    return !more.isEmpty();
}

void ReleasePythonSource(qint64 document)
{
    QStringList none;
    CallParser("TolvaneEditorParser.release", {document}, none);
}

bool ExecPythonStatement(const QString& statement)
{
    const QString command =
        QStringLiteral("TolvaneEditorParser.exec_statement(\"%1\")").arg(EscapePythonStringLiteral(statement));
    InternalCallGuard silent;
    int executed = 0;
    const MStatus status = MGlobal::executePythonCommand(ToMString(command), executed, false, false);
    FlushSilentOutput();
    return status && executed != 0;
}

bool PythonSyntaxCheck(const QString& source, QStringList& result, qint64 document, int sliceCharacters)
{
    return PythonSyntaxCheck(source.toUtf8(), result, document, sliceCharacters);
}

bool PythonSyntaxCheck(const QByteArray& utf8Source, QStringList& result, qint64 document, int sliceCharacters)
{
    QVariantList arguments = {utf8Source, document != 0 ? QVariant(document) : QVariant()};
    if (sliceCharacters <= 0) {
        CallParser("TolvaneEditorParser.syntax_check", arguments, result);
        return true;
    }
    arguments.append(sliceCharacters);
    // None is the module's "goes on"; a failed call answers nothing, as a
    // whole check that fails does.
    bool failed = false;
    return CallParser("TolvaneEditorParser.syntax_check", arguments, result, true, &failed) || failed;
}

SyntaxCheckProgress ContinuePythonSyntaxCheck(qint64 document, QStringList& result)
{
    return CheckProgress("TolvaneEditorParser.syntax_check_step", {document}, result);
}

SyntaxCheckProgress PythonSyntaxCheckPart(const QByteArray& utf8Part, bool first, bool last, QStringList& result,
                                          qint64 document, int sliceCharacters)
{
    return CheckProgress("TolvaneEditorParser.syntax_check", {utf8Part, document, sliceCharacters, first, last},
                         result);
}

void ReleasePythonSyntaxCheck(qint64 document)
{
    QStringList none;
    CallParser("TolvaneEditorParser.release_syntax_check", {document}, none);
}
