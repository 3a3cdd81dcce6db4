#pragma once
// The MEL script and Python modules the plug-in carries in its resources, and
// the wrappers that call them in Maya.

#include <QString>
#include <QStringList>

// The resource bundles, one with the MEL script and the Python modules, one
// with the icons (":/te2_icons/"); the plug-in's load code registers them
// explicitly so they exist in the static library too.
void RegisterEmbeddedResources();
void UnregisterEmbeddedResources();

void LoadEmbeddedScripts();

void ClearHostHistory();
QString GetHostHistory();

// Maya's MEL commands, run-time commands and procedures (filled once).
void LoadMelInfo();
QStringList GetMelCommands();
QStringList GetMelRuntimeCommands();
QStringList GetMelProcedures();
QStringList GetMelKeywords();

// Python keyword and builtin names, asked of Maya's Python until it answers.
QStringList GetPythonKeywords();
QStringList GetPythonBuiltins();

// Python module-state snapshot and printouts, all queued on idle.
void UpdatePythonModules();
void RevertPythonModules();
void PythonHelpersPrintPath();
void PythonHelpersPrintEnviron();
void PythonHelpersPrintEnvVarPaths(const QString& variable);

// The settings a completion query follows: "pythonIncludeKeywords",
// "pythonIncludeBuiltins" and "pythonNativeMayaAutoCompleteFallback".
struct PythonCompletionSettings {
    bool includeKeywords = false;
    bool includeBuiltins = false;
    bool nativeMayaAutoCompleteFallback = false;
};

// What a completion query's source shares with the one handed over before it
// for the same document: the caller's numbers for the two (base 0: none),
// and how many characters, as Python counts them, it begins with alike.
struct PythonSourceHandover {
    qint64 serial = 0;
    qint64 base = 0;
    qint64 unchanged = 0;
};

// Calls into the embedded parser module; their output never reaches the panel.
// Each takes its texts as they are. The completion query hands the source to
// Python as a str object; document keys the parse the module keeps of that
// editor's text between queries, so that only what changed is parsed again.
// With waitBeyond at 0 or more, a query in a text never parsed, or while its
// parse ahead is under way, that would parse more than so many characters
// itself is not answered: false, results empty. True otherwise. The first
// failure of each parser call (an exception, or no list of str) is reported
// as a warning naming the call; loading the scripts again reports afresh.
// With a handover the module compares with the text it keeps only what
// follows the unchanged start, where it still keeps base's text; the
// answer is the same. Only what follows that start is handed over then,
// where it is at most a quarter of the text, with the whole text again where
// the module asks for it; the characters before it have no surrogate pair,
// as the rewriter counts them.
bool ParsePythonSource(qint64 document, const QString& source, const QString& objectName, QStringList& results,
                       bool withoutKeywordsAndBuiltins, const PythonCompletionSettings& settings, int waitBeyond = -1,
                       const PythonSourceHandover& handover = {});
// Begins the parse of source for document ahead of its next query, from
// what the module kept of its last text; ContinuePythonParse carries it on
// a slice at a time (a bounded amount of text each) and is true while some
// is left. The finished parse is kept for the queries that follow. A long
// source may come in parts, one call each, first and last marking the ends:
// the parse begins with the last part. A serial (not 0) with the last part
// numbers the whole source as a query's does: a query handed over with it
// as its base (or the base of queries made while the parse goes on) counts
// its unchanged start once the parse is complete. A cursorLineStart (not
// negative) with the last part is where the line of the editor's cursor
// begins in the whole source: a query there afterwards parses and visits
// only its own statement.
void PreparePythonSource(qint64 document, const QString& source, bool first = true, bool last = true, qint64 serial = 0,
                         qint64 cursorLineStart = -1);
// parsedUpTo, where given, is set to how many characters of the source
// (as Python counts them) the groups parsed so far reach: -1 where the
// module does not say.
bool ContinuePythonParse(qint64 document, qint64* parsedUpTo = nullptr);
// Drops the parse kept for document, whose editor is gone.
void ReleasePythonSource(qint64 document);
bool ExecPythonStatement(const QString& statement);
// The first syntax error of source: empty when it parses, else the message
// and the line number. With a document key (not 0) the module keeps that
// editor's last text that parsed and parses again only what changed; the
// answer is the same. With sliceCharacters too, a call hands the parser
// about that many characters: false when the check goes on, and
// ContinuePythonSyntaxCheck carries it on a slice at a time.
bool PythonSyntaxCheck(const QString& source, QStringList& result, qint64 document = 0, int sliceCharacters = 0);
// The same with the source already in UTF-8, the one copy of a long text.
bool PythonSyntaxCheck(const QByteArray& utf8Source, QStringList& result, qint64 document = 0, int sliceCharacters = 0);
enum class SyntaxCheckProgress {
    GoesOn,
    Answered, // result holds the answer
    Lost, // no check under way for document: its state was dropped
};
SyntaxCheckProgress ContinuePythonSyntaxCheck(qint64 document, QStringList& result);
// A long source handed over in parts, one call each, so that no call
// converts all of it: the first part with first, the last one with last,
// each whole UTF-8 characters. GoesOn for the parts before the last; the
// last one begins the check as PythonSyntaxCheck with sliceCharacters does
// (GoesOn while it goes on), or is Lost when the interpreter no longer
// holds the parts before it.
SyntaxCheckProgress PythonSyntaxCheckPart(const QByteArray& utf8Part, bool first, bool last, QStringList& result,
                                          qint64 document, int sliceCharacters);
// Drops what the syntax check keeps for document and ends its check under
// way: the editor is gone, or its services are off.
void ReleasePythonSyntaxCheck(qint64 document);
