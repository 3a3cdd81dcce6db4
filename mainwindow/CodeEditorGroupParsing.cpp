// Checking the current editor: the group's MEL and Python parsers give it its
// issue marks and the window its outline; a long text is parsed on the
// group's parse thread. For Python with pylint on, the marks come from the
// group's pylint worker instead. Both threads end before the group does.
#include <utility>

#include <QStackedWidget>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "language/PylintSettings.h"
#include "language/PylintWorker.h"
#include "language/PylintWorkerThread.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "plugin/bridge/HostBridge.h"

namespace {

// A pylint category letter and the issue list it goes to; other letters are dropped.
enum class PylintList { Errors, Warnings, Infos };

struct PylintCategory {
    QChar letter;
    PylintList list;
};

const PylintCategory PylintCategories[] = {
    {QLatin1Char('E'), PylintList::Errors},   {QLatin1Char('F'), PylintList::Errors},
    {QLatin1Char('W'), PylintList::Warnings}, {QLatin1Char('C'), PylintList::Infos},
    {QLatin1Char('R'), PylintList::Infos},
};

const PylintCategory* FindCategory(const QString& field)
{
    if (field.size() != 1)
        return nullptr;
    for (const PylintCategory& category : PylintCategories) {
        if (category.letter == field.front())
            return &category;
    }
    return nullptr;
}

} // namespace

void CodeEditorGroup::CreatePylintWorker()
{
    pylintThread = new PylintWorkerThread;
    pylintWorker = pylintThread->Worker();
    connect(this, &CodeEditorGroup::ShutdownWorkers, pylintWorker, &PylintWorker::Shutdown);
    // The request takes a copy of the pylint settings here, on the
    // user-interface thread, so that the worker never reads Settings.
    connect(this, &CodeEditorGroup::PylintSourceCode, this,
            [worker = pylintWorker](const QString& text, const QString& filePath, const QString& pythonPath) {
                const PylintSettings settings = PylintSettings::ReadCurrent();
                QMetaObject::invokeMethod(
                    worker, [=] { worker->Pylint(text, filePath, pythonPath, settings); }, Qt::QueuedConnection);
            });
    connect(pylintWorker, &PylintWorker::PylintOutput, this, &CodeEditorGroup::OnPylintOutput);
}

CodeEditorGroup::~CodeEditorGroup()
{
    emit ShutdownWorkers();
    // A parse still running ends first; its result goes with the thread.
    delete parseThread;
    parseThread = nullptr;
    // Waits until the thread has ended, however long pylint takes to die:
    // the worker's own waits are bounded, and a thread still running when
    // its object is destroyed would abort Maya.
    delete pylintThread;
}

void CodeEditorGroup::SetParsingEnabled(bool enabled) { parsingEnabled = enabled; }

BaseParser* CodeEditorGroup::GetCurrentParser()
{
    const CodeEditor* editor = GetCurrentCodeEditor();
    if (!editor || editor->AreLanguageServicesOff())
        return nullptr;
    switch (editor->GetLanguage()) {
    case LanguageMel:
        return &melParser;
    case LanguagePython:
        return &pythonParser;
    default:
        return nullptr;
    }
}

void CodeEditorGroup::ParseCurrentCodeEditor() { ParseCodeEditor(GetCurrentCodeEditor()); }

void CodeEditorGroup::ParseCodeEditor(CodeEditor* editor)
{
    // Whatever the parse thread has of an earlier request is out of date.
    ++parseRequest;
    threadedEditor = nullptr;
    threadedText.clear();
    if (parseThread)
        parseThread->Withdraw();

    BaseParser* parser = nullptr;
    if (editor && editor->isVisible() && parsingEnabled) {
        const int language = editor->GetLanguage();
        const bool services = !editor->AreLanguageServicesOff();
        if (services && (language == LanguageMel || language == LanguagePython)) {
            parser = language == LanguageMel ? static_cast<BaseParser*>(&melParser) : &pythonParser;
            const QString text = editor->GetText();
            if (text.size() > ThreadedParseLength) {
                ParseOnThread(editor, text);
                return;
            }
            parser->Parse(text, editor->GetFilePath());
            FinishParse(editor, parser);
            return;
        }
        editor->SetIssues({}, {}, {});
    }
    emit ParserUpdated(parser);
}

void CodeEditorGroup::FinishParse(CodeEditor* editor, BaseParser* parser)
{
    // The Python parser runs even then: outline and go-to list need its symbols.
    if (editor->GetLanguage() == LanguagePython && Settings.pylintEnabled) {
        emit PylintSourceCode(editor->GetText(), editor->GetFilePath(), PylintPythonPath);
    } else {
        // A text just opened or typed has its change notice on the way, which
        // parses the current editor again: the interpreter's syntax check,
        // most of the cost of opening a long script, waits for that parse.
        const auto syntaxCheck =
            editor->IsTextChangePending() ? CodeEditor::SyntaxCheck::Later : CodeEditor::SyntaxCheck::Now;
        editor->SetIssues(parser->GetErrors(), parser->GetWarnings(), parser->GetTodos(), syntaxCheck);
    }
    emit ParserUpdated(parser);
}

void CodeEditorGroup::ParseOnThread(CodeEditor* editor, const QString& text)
{
    if (!parseThread) {
        parseThread = new CodeEditorGroupParseThread(this);
        connect(parseThread, &CodeEditorGroupParseThread::Parsed, this, &CodeEditorGroup::OnParsed);
        connect(&parsedTurn, &SliceTimer::timeout, this, &CodeEditorGroup::TakeParsed);
    }
    threadedEditor = editor;
    threadedText = text;
    threadedLanguage = editor->GetLanguage();
    const bool mel = threadedLanguage == LanguageMel;
    const QString path = editor->GetFilePath();
    // Until the result comes, the outline and the go-to list show the
    // editor's last results, never another file's.
    const BaseParser& parser = mel ? static_cast<BaseParser&>(melParser) : pythonParser;
    if (parser.GetFilePath() != path)
        emit ParserUpdated(TakeResult(threadedLanguage, {0, path, {}, {}, {}, {}}));
    parseThread->Parse(parseRequest, mel, text, path);
}

void CodeEditorGroup::OnParsed(const CodeEditorGroupParseThread::Result& result)
{
    parsed = result;
    parsedTurn.start();
}

void CodeEditorGroup::TakeParsed()
{
    const CodeEditorGroupParseThread::Result result = std::exchange(parsed, {});
    if (result.request != parseRequest || !threadedEditor)
        return;
    CodeEditor* editor = threadedEditor;
    const QString text = threadedText;
    threadedEditor = nullptr;
    threadedText.clear();
    // A change since has its own pause coming, a tab made current or a group
    // shown is parsed then: the result holds only for what it was asked for.
    if (editor != GetCurrentCodeEditor() || !editor->isVisible() || !parsingEnabled || editor->AreLanguageServicesOff()
        || editor->GetLanguage() != threadedLanguage || editor->IsTextChangePending())
        return;
    // The text read at the pause is the one kept: the same string.
    const QString current = editor->GetText();
    if (current.constData() != text.constData() && current != text)
        return;
    FinishParse(editor, TakeResult(threadedLanguage, result));
}

BaseParser* CodeEditorGroup::TakeResult(int language, const CodeEditorGroupParseThread::Result& result)
{
    if (language == LanguageMel) {
        melParser.TakeResult(result);
        return &melParser;
    }
    pythonParser.TakeResult(result);
    return &pythonParser;
}

void CodeEditorGroup::OnTextChanged(const QString& path, const QString& text)
{
    if (GetCurrentCodeEditor() && findReplace->isVisible() && IsSearchOn())
        UpdateMatchCount();
    ParseCodeEditor(GetCurrentCodeEditor());
    if (Settings.sideBarVisible && SearchViewActive && !FindInFilesRegex.pattern().isEmpty())
        emit TextChanged(path, text);
}

void CodeEditorGroup::OnPylintOutput(const QString& path, const QStringList& issues, int elementCount)
{
    QList<CodeEditorIssue> lists[3];
    for (const QString& issue : issues) {
        const QStringList fields = issue.split(PylintIssueSeparator, Qt::SkipEmptyParts);
        if (fields.size() != elementCount || elementCount < PylintIssueFieldCount)
            continue;
        bool lineOk = false;
        bool columnOk = false;
        const int line = fields[1].toInt(&lineOk, 10);
        const int column = fields[2].toInt(&columnOk, 10);
        const PylintCategory* category = FindCategory(fields[0]);
        if (!lineOk || !columnOk || !category)
            continue;
        CodeEditorIssue record;
        record.message = QStringLiteral("%1 %2").arg(fields[3], fields[4].trimmed());
        record.start = -1;
        record.end = -1;
        record.line = line - 1;
        record.column = column;
        lists[int(category->list)].append(record);
    }
    CodeEditor* editor = GetCurrentCodeEditor();
    if (editor && editor->GetFilePath() == path)
        editor->SetIssues(lists[int(PylintList::Errors)], lists[int(PylintList::Warnings)],
                          lists[int(PylintList::Infos)]);
}
