#pragma once
// Completion of Python names through the parser module in Maya's interpreter.
// It keeps no word list: to fill the popup it has the document rewritten into
// source that parses (PythonSourceRewriter: the statement under the cursor
// becomes a marker the parser looks for) and asks the parser for the names
// visible at the marker, or for the members of the dotted name before the
// cursor. The rewriter keeps the document's lines and the parser this
// completer's last text parsed, statement by statement; both redo only what
// changed, so a request costs what was edited, not the file's length. The
// parser is asked only when the popup opens or the prefix is empty; typed
// letters refilter, case-insensitively, in the parser's order.
//
// A text seen for the first time, or much changed, is parsed ahead in slices
// between events, a bounded amount of text each. A request that would have
// to parse much of the text itself meanwhile waits for that parse instead of
// holding the key: the popup opens when it is done (AnswerReady), if the
// cursor and the text are still where the request left them.

#include <QPointer>

#include "language/AutoCompleter.h"
#include "language/PythonSourceRewriter.h"
#include "language/SliceTimer.h"

class QStandardItemModel;
class QTextDocument;

class PythonAutoCompleter : public AutoCompleter {
    Q_OBJECT

public:
    explicit PythonAutoCompleter(QWidget* parent);
    // The parser drops the text it kept for this editor.
    ~PythonAutoCompleter() override;

    void UpdateCompletion(QTextCursor cursor, QRect popupRect, bool acceptIfSingle) override;
    void InitializeModel() override;
    // Sets the prefix, the object whose members are completed and, inside an
    // import statement, the import to add; true when there is a prefix or an
    // object. False with IsImportContext while a first module name is typed.
    bool ExtractPrefix(QTextCursor cursor) override;
    Qt::CaseSensitivity FilterCaseSensitivity() const override;
    // Refills the candidates for the cursor with one synchronous parser call.
    // Bounded, a request the parser would answer only after parsing much of
    // the text itself (a file just opened, its parse ahead under way) is left
    // unanswered instead: false, with the parse ahead running.
    bool BuildCandidates(QTextCursor cursor, bool bounded = false);
    // Has the parser parse ahead the document's text when it was never asked
    // for or much of it changed since the last request (a file just opened
    // or replaced), so that the next request parses only its own statement.
    // For a pause in typing, with the editor's cursor, where the next
    // request is most likely; the parse goes on in slices between events.
    void PrepareParse(const QTextCursor& cursor);
    bool IsParsingAhead() const { return sliceTimer.isActive(); }
    // Whether a request left waiting for the parse ahead was made at cursor,
    // the text unchanged since.
    bool Waits(const QTextCursor& cursor) const;

    QString GetObjectName() const { return objectName; }
    QString GetImportStatement() const { return importStatement; }
    bool IsImportContext() const { return importContext; }

signals:
    // The parse ahead is complete and a request waited for it.
    void AnswerReady(bool explicitRequest);

private:
    void StartParseAhead(QTextDocument& document);
    // A request at cursor left unanswered: the parse ahead runs, its state
    // kept at cursor's line.
    void WaitForParseAhead(const QTextCursor& cursor);
    void ParseAheadSlice();
    // Whether the rewriter still has so many of the document's lines to read
    // that a request waits for the parse ahead to read them.
    bool ManyLinesUnread(const QTextDocument& document) const;
    // Whether the module would leave a bounded request at cursor unanswered
    // because it would parse too much of the request's text itself, told
    // where the module keeps nothing of this editor's text yet, or only the
    // groups of its first parse ahead so far: the request is then not
    // written and handed over at all.
    bool ModuleWouldWait(const QTextCursor& cursor);

    QStandardItemModel* itemModel = nullptr; // a child of the popup
    QString objectName; // the dotted name before the last dot, or the imported module
    QString importStatement; // "import <module>" inside an import statement
    bool importContext = false;
    int startPosition = 0; // cursor minus prefix when the popup last opened
    const qint64 document; // the key of this editor's text kept by the parser
    PythonSourceRewriter rewriter;
    // Whether the module may keep a text of this editor: it answered a
    // request, or it was handed a parse ahead's whole text.
    bool moduleHasText = false;
    // While the module's only text of this editor is its first parse ahead,
    // how far that parse's groups reach; -1 otherwise.
    qint64 firstAheadParsedUpTo = -1;
    SliceTimer sliceTimer;
    // The parse ahead's slices: the document's lines read, its rewritten text
    // handed over in parts (from line sentLine on, for the text as it was at
    // sentRevision), then the module's parse. The module keeps the parse's
    // state at aheadCursor's line, where the editor's cursor was last seen.
    enum class AheadStep { Read, Send, Parse } aheadStep = AheadStep::Parse;
    QPointer<QTextDocument> aheadDocument;
    QTextCursor aheadCursor;
    int sentLine = 0;
    int sentRevision = -1;
    // The request left waiting: where it was made, and the text's revision then.
    struct WaitingRequest {
        int position = -1;
        int revision = -1;
        bool explicitRequest = false;
    } waiting;
};
