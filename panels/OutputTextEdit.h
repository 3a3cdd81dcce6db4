#pragma once
// The read-only view of the output panel. Every text the host reports arrives
// through AppendText with its message type; each block keeps the type of the
// text that last wrote into it as its user state, and blocks of a suppressed
// type (info, warning, error, result) are hidden. Texts that arrive while the
// view is hidden wait in pendingOutput and appear at the next show. While a
// log file is open every text is copied to it once, on arrival.
//
// The document's block cap ("outputBufferSize") is set by the panel; each
// append is one edit block, so the cap cuts the top only after the new blocks
// are typed and hidden.
//
// Three kinds of highlights are painted over the text on screen: the user's
// output highlight rules, the other occurrences of the selected text and,
// while the find bar is open, its matches. They cover only the range from 600
// characters above the first visible position to 50 px below the bottom, so
// they are rebuilt whenever that range moves: on scrolling, selection changes
// and appends, at most once per pass of the event loop. Find matches are
// matched line by line, as the find steps through them.
//
// A line longer than LongLineLimit shows its start and a marker saying how
// much is left out; the rest is kept on the block (OutputLineTail), so Copy
// of a selection that reaches the marker and find still see the whole line.
// A find match in the part left out stands on the marker.

#include <memory>

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QString>
#include <QTextEdit>

#include "plugin/bridge/OutputMessageType.h"

class FindReplaceWidget;
class KeyBindings;
class QFile;
class QFocusEvent;
class QKeyEvent;
class QMenu;
class QMimeData;
class QMouseEvent;
class QResizeEvent;
class QShowEvent;
class QTextBlock;
class QTextCursor;
class QTextStream;
class QTimer;
class QWheelEvent;

class OutputTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    OutputTextEdit(KeyBindings* keyBindings, QWidget* parent);
    ~OutputTextEdit() override;

    void AppendText(const QString& text, OutputMessageType type);

    // Lines longer than this are shown cut; the marker says by how much.
    // Laying out and painting a line grows with its length: at this one a
    // repaint of the view stays within a frame or two.
    static constexpr int LongLineLimit = 100000;
    // The most characters the view keeps, shown or left out of long lines;
    // the oldest lines go beyond it.
    static constexpr int MaxKeptCharacters = 8000000;
    static QString LongLineMarker(qint64 omitted);
    // The characters the view keeps now: shown, left out and waiting.
    qint64 KeptCharacters() const;

    // Empties an existing file; on failure reports it and returns false.
    bool StartWritingToFile(const QString& path);
    void StopWritingToFile();
    bool IsWritingToFile() const;

    // The suppress settings applied again to every block, then to the end.
    void UpdateBlockVisibility();
    // The output font plus "outputZoom", kept within 6 .. 24 points (the zoom
    // is rewritten to the step that reaches the limit); then the text options.
    void UpdateFont();
    void UpdateColors();
    void UpdateTextOptions();

    // Copy, Select All and Clear Output with their bindings' shortcuts; the
    // caller owns and runs it.
    std::unique_ptr<QMenu> CreateContextMenu();

    // Whether a block of this type is hidden by the suppress settings.
    static bool IsSuppressed(int type);

    bool HasFindText() const;
    bool IsFindReplaceVisible() const;

    // The matches of expression in the whole text and the 1-based number of
    // the one the selection is, or -1 when the selection is none.
    struct MatchCount {
        int current = -1;
        int total = 0;
    };
    MatchCount CountFindMatches(const QRegularExpression& expression) const;

signals:
    void ReceivedFocus();
    void IncreaseFontSizeRequested();
    void DecreaseFontSizeRequested();
    // A write to the log failed: reported once, and the log is closed.
    void WriteToFileFailed();

public slots:
    // Puts the texts that wait for the end of the frame into the view now;
    // nothing while the view is hidden.
    void FlushOutput();
    void ClearAll();
    void UpdateExtraSelections();
    // A page step moves the view after the scroll bar reports it: the
    // highlights follow a moment later.
    void QueueUpdateExtraSelections(int action);
    void OnSearchChanged(const QRegularExpression& regEx, bool findInSelection, bool findNext);
    // Selects the next match from position, wrapping around the text once.
    bool Find(int position, bool backwards);
    bool FindNext();
    bool FindPrevious();
    void OnFindReplaceClosed();
    // Seeds the find text from the selection, else the word under the cursor,
    // never from more than one line.
    void ShowFindReplace(bool updateFindText = true, bool hasFocus = true);
    void CloseFindReplace();
    void ShowContextMenu(const QPoint& p);

protected:
    // The whole text of the long lines the selection reaches into.
    QMimeData* createMimeDataFromSelection() const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A cut line the text ends: the index of its break in the shown text,
    // and the characters left out.
    struct CutLine {
        qsizetype breakAt;
        QString tail;
    };
    struct PendingOutput {
        QString text;
        OutputMessageType type;
        int breaks; // line breaks in text
        QList<CutLine> cuts;
    };
    static qint64 TailCharacters(const QList<CutLine>& cuts);

    void WriteToLog(const QString& text);
    // Queues a text, its long lines cut, keeping only what the caps can show.
    void QueueOutput(const QString& text, OutputMessageType type);
    // The text as shown: the part of each line beyond LongLineLimit left out
    // and a marker before the line's break. Counts the line breaks; the cut
    // lines it ends go to cuts, the open line's tail grows in openTail.
    QString CutLongLines(const QString& text, int& breaks, QList<CutLine>& cuts);
    // Drops the lines at the top while the view keeps more than it may.
    void DropTopBeyondBound();
    void DropPendingBeyondCap();
    // Everything in pendingOutput into the document, in one edit.
    void InsertPendingOutput();
    void ClearPendingOutput();
    // Inserts at `cursor` and types the blocks it wrote; inside an edit block.
    static void InsertTyped(QTextCursor& cursor, const QString& text, OutputMessageType type);
    // Double click with "outputDoubleClickIncludesDollarSign": "$" and a
    // variable's name select as one.
    void IncludeDollarSign();

    // Highlights (OutputTextEditHighlights.cpp).
    void ScheduleExtraSelections();
    void RunScheduledExtraSelections();
    void AddRuleHighlights(int from, int to);
    void AddSelectionHighlights(int from, int to);
    void AddFindHighlights(int from, int to);
    // Adds a highlight unless it lies off screen to the side of a long line.
    void AddHighlight(int start, int end, const QTextCharFormat& format);
    // The columns of a line that are on screen, remembered for one rebuild.
    std::pair<int, int> VisibleColumns(const QTextBlock& block);
    // The document's characters from `from` up to `to`, line breaks as "\n";
    // with wholeLines, a cut line whose marker the range reaches has the part
    // left out in the marker's place.
    QString TextBetween(int from, int to, bool wholeLines = false) const;

    // Find (OutputTextEditFind.cpp).
    // The selected text with its line breaks as "\n".
    QString SelectedText() const;
    // The first (or, backwards, the last) match that starts at or after
    // (before) position, without wrapping.
    bool FindMatch(int position, bool backwards, int& start, int& end) const;
    void UpdateMatchCount();
    void OnContentsChange(int position, int charsRemoved, int charsAdded);

    struct CompiledRule {
        QString matchText;
        bool regExp = false;
        QRegularExpression expression;
    };

    KeyBindings* keyBindings;
    FindReplaceWidget* findReplaceWidget = nullptr;
    QList<QTextEdit::ExtraSelection> extraSelections;
    QFile* logFile = nullptr;
    QTextStream* logStream = nullptr;
    QRegularExpression searchExpression;
    QElapsedTimer repaintTimer;
    QList<PendingOutput> pendingOutput;
    int pendingBreaks = 0; // line breaks in pendingOutput
    qint64 pendingCharacters = 0;
    QTimer* flushTimer = nullptr; // the end of the current frame
    QElapsedTimer flushClock; // since the last batch went in; invalid before the first
    // The line being written, as shown: its length so far and how much of it
    // was left out. While it is open and cut, the marker at the document's
    // end is openMarkerLength characters long; the next batch replaces it.
    int lineLength = 0;
    qint64 lineOmitted = 0;
    int openMarkerLength = 0;
    QString openTail; // what is left out of the open line so far
    // The characters of every OutputLineTail alive.
    std::shared_ptr<qint64> tailCharacters = std::make_shared<qint64>(0);
    // Texts were dropped from pendingOutput: what is left starts a fresh
    // document, since the cap would have dropped the old blocks too.
    bool pendingReplacesAll = false;

    bool extraSelectionsScheduled = false;
    QHash<int, std::pair<int, int>> visibleColumns; // by block number

    // The rules' expressions, index for index, compiled again only when a
    // rule's text or kind changed.
    QList<CompiledRule> compiledRules;
    QRegularExpression selectionPattern;
    // The matches of countedExpression per block while the find bar is open,
    // kept up to date on every change of the text: an append counts only the
    // lines it wrote.
    mutable QList<int> blockMatchCounts;
    mutable int blockMatchTotal = 0;
    mutable bool blockMatchCountsValid = false;
    mutable QRegularExpression countedExpression;
};
