/*
 * Builds editors for the completion tests, drives their popups and reads back what these show. A
 * test makes an editor, calls ShowCompleter as a key press would, then reads the rows from the
 * list's model. For Python, set-up replaces the parser's entry point with a wrapper that logs
 * requests in Python globals, and the C++ side reads or steers it by running small Python
 * commands. Settings, colours and word caches are process-wide, so the fixtures save or fill them
 * before a test body runs.
 */
#include "completion_support.h"

#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <maya/MGlobal.h>
#include <maya/MQtUtil.h>

#include "config/ColorScheme.h"
#include "editor/CodeEditorSharedState.h"
#include "language/AutoCompleter.h"
#include "language/MelAutoCompleter.h"
#include "language/PythonAutoCompleter.h"
#include "plugin/bridge/BridgeGlobals.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/StringLiteral.h"
#include "te2host/Recorder.h"

namespace {

bool RunPython(const QString& code)
{
    // The returned status converts to true on success, so code that raises gives false.
    return bool(MGlobal::executePythonCommand(MQtUtil::toMString(code), false, false));
}

// Keeps the completer's requests with their arguments as Python received
// them, a text handed over from its unchanged start on joined to the start
// of the one the module keeps; while __te2_answer holds a list, the spy
// answers it instead. The module's asking for a whole text is no request of
// its own. While __te2_compare is set, each answer is also asked of a
// whole-text parse of the same source, and every request where the two
// differ is kept.
const char* const ParserSpy = R"(
__te2_sent = []
__te2_answer = None
__te2_compare = False
__te2_differences = []
def __te2_spy(original):
    def complete(document, source, obj=None, keywords=False, builtins=False, native_maya_parsing=False,
                 limit=None, *handover):
        tail = source
        origin = handover[3] if len(handover) > 3 else 0
        kept = TolvaneEditorParser._documents.get(document)
        if origin and kept is not None:
            source = "".join(group.text for group in kept.groups)[:origin] + source
        sent = [source, obj or "", str(bool(keywords)), str(bool(builtins))]
        if __te2_answer is not None:
            __te2_sent.append(sent)
            return list(__te2_answer)
        names = original(document, tail, obj, keywords, builtins, native_maya_parsing, limit, *handover)
        if names == [TolvaneEditorParser.WHOLE_TEXT_ASKED]:
            return names
        __te2_sent.append(sent)
        if __te2_compare and names is not None:
            whole = TolvaneEditorParser().parse_source(source, obj, keywords, builtins, native_maya_parsing)
            if names != whole:
                __te2_differences.append(repr((source[-300:], obj, sorted(set(names) ^ set(whole)))))
        return names
    return staticmethod(complete)
TolvaneEditorParser.complete = __te2_spy(TolvaneEditorParser.complete)
)";

void PrepareColors()
{
    // The static runs its lambda once per process. Later set-ups do not rebuild the colours, so a
    // test that changes one has to put it back itself.
    static const bool built = [] {
        BuildDefaultColors();
        return true;
    }();
    (void)built;
}

} // namespace

std::unique_ptr<CodeEditor> MakeCompletionEditor(KeyBindings& keyBindings, int language, const QString& text,
                                                 bool cursorMarked)
{
    EditorTabInfo info;
    info.kind = KindInternalBuffer;
    info.language = language;
    info.path = QStringLiteral("/buffers/completion.txt");
    info.name = QStringLiteral("completion");
    auto editor = std::make_unique<CodeEditor>(info, &keyBindings, nullptr);
    QString plain = text;
    // Without a bar this is -1, which later selects the end of the text. "pri|nt" gives 3: the
    // text becomes "print" with the cursor before "n". A second bar would stay in the text.
    const int cursorAt = cursorMarked ? int(plain.indexOf(QLatin1Char('|'))) : -1;
    if (cursorAt >= 0)
        plain.remove(cursorAt, 1);
    editor->setPlainText(plain);
    editor->resize(600, 300);
    editor->move(20, 20);
    editor->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    // Set after setPlainText, which puts the cursor back at the start.
    editor->SetCursorPosition(cursorAt >= 0 ? cursorAt : int(plain.length()), false, false);
    return editor;
}

AutoCompleter* CompleterOf(const CodeEditor& editor) { return editor.findChild<AutoCompleter*>(); }

QListView* ListOf(const AutoCompleter& completer) { return completer.findChild<QListView*>(); }

QStringList Rows(const AutoCompleter& completer)
{
    QStringList rows;
    // The model also holds the rows scrolled out of sight, which the view would not show.
    const QAbstractItemModel* model = ListOf(completer)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->index(row, 0).data().toString());
    return rows;
}

QString CurrentRowText(const AutoCompleter& completer)
{
    // With no current row the index is invalid and its data turns into an empty string.
    return ListOf(completer)->selectionModel()->currentIndex().data().toString();
}

QRect PopupRectAt(const CodeEditor& editor)
{
    QTextCursor wordStart = editor.textCursor();
    wordStart.movePosition(QTextCursor::StartOfWord);
    QRect rect = editor.cursorRect(wordStart);
    const QPoint topLeft = editor.mapToGlobal(rect.topLeft());
    // The cursor rectangle is relative to the text area, right of the line numbers, so their width
    // is added. A top left at (100, 240) with a height of 16 and a 30 pixel number area moves to
    // (130, 258).
    rect.moveTopLeft(QPoint(topLeft.x() + editor.GetLineNumberAreaWidth(), topLeft.y() + rect.height() + 2));
    return rect;
}

void ShowCompleter(CodeEditor& editor, bool explicitRequest)
{
    AutoCompleter* completer = CompleterOf(editor);
    QRect rect = completer->geometry();
    // An open popup keeps its place while the word grows; one that is closed gets the editor's
    // font and a fresh position.
    if (!completer->isVisible()) {
        completer->SetListFont(editor.font());
        rect = PopupRectAt(editor);
    }
    completer->UpdateCompletion(editor.textCursor(), rect, explicitRequest);
    // A request that waits for the parse ahead is answered by the editor
    // once that parse is complete.
    auto* python = qobject_cast<PythonAutoCompleter*>(completer);
    // For a MEL completer the cast gives null and there is no wait. The spy can be made this late
    // because the signal is still to come while Waits holds; it arrives in the event loop that
    // wait runs, for up to 60 seconds.
    if (python && python->Waits(editor.textCursor())) {
        QSignalSpy ready(python, &PythonAutoCompleter::AnswerReady);
        EXPECT_TRUE(ready.wait(60000));
    }
}

void CompletionTest::SetUp()
{
    PrepareColors();
    // The Python highlighter's words, which outside Maya nothing else fills.
    if (PythonKeywordsCache.isEmpty())
        PythonKeywordsCache = {QStringLiteral("def"), QStringLiteral("import")};
    if (PythonBuiltinsCache.isEmpty())
        PythonBuiltinsCache = {QStringLiteral("print")};
    // Copied after the colours are built and before the test body, so that TearDown can undo
    // whatever the test changes.
    savedSettings = Settings;
    OverwriteModeEnabled = false;
}

void CompletionTest::TearDown()
{
    Settings = savedSettings;
    ReleaseMelCompletionModel();
}

void PythonCompletionTest::SetUp()
{
    StandInTest::SetUp();
    PrepareColors();
    savedSettings = Settings;
    RegisterEmbeddedResources();
    LoadEmbeddedScripts();
    // The spy wraps TolvaneEditorParser, so the scripts must be loaded first. Running its source
    // also sets __te2_answer back to None, which ends a fixed answer left by an earlier test.
    ASSERT_TRUE(RunPython(QString::fromLatin1(ParserSpy)));
    ClearSentRequests();
}

void PythonCompletionTest::TearDown()
{
    Settings = savedSettings;
    UnregisterEmbeddedResources();
    StandInTest::TearDown();
}

QList<PythonCompletionTest::SentRequest> PythonCompletionTest::SentRequests() const
{
    QList<SentRequest> requests;
    int count = 0;
    EXPECT_TRUE(MGlobal::executePythonCommand(MString("len(__te2_sent)"), count, false, false));
    for (int i = 0; i < count; ++i) {
        QStringList fields;
        // An entry is a list of four strings, since the spy turns the flags into text. A handover
        // with origin 10 and tail "os.path", over a kept text starting with "import os\n", reads
        // back as "import os\nos.path".
        EXPECT_TRUE(QueryPythonStringList(QStringLiteral("__te2_sent[%1]").arg(i), fields));
        if (fields.size() == 4)
            requests.append({fields[0], fields[1], fields[2], fields[3]});
    }
    return requests;
}

void PythonCompletionTest::ClearSentRequests()
{
    // Empties the log but leaves __te2_answer alone, so a fixed answer stays in force.
    RunPython(QStringLiteral("__te2_sent.clear()"));
    te2host::ClearRecordedCalls();
}

int PythonCompletionTest::ParserCallCount() const
{
    int count = 0;
    EXPECT_TRUE(MGlobal::executePythonCommand(MString("len(__te2_sent)"), count, false, false));
    return count;
}

void PythonCompletionTest::AnswerParserWith(const QStringList& names)
{
    QString list;
    // The names "a" and "b" give ["a", "b", ], whose trailing comma Python accepts. No names give
    // [], which is not None, so the spy then answers with an empty list.
    for (const QString& name : names)
        list += QLatin1Char('"') + EscapePythonStringLiteral(name) + QStringLiteral("\", ");
    ASSERT_TRUE(RunPython(QStringLiteral("__te2_answer = [%1]").arg(list)));
}
