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

#include <memory>

#include <QElapsedTimer>
#include <QList>
#include <QPlainTextEdit>
#include <QString>

#include "plugin/bridge/OutputMessageType.h"

class FindReplaceWidget;
class KeyBindings;
class QFile;
class QFocusEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QResizeEvent;
class QShowEvent;
class QTextCursor;
class QTextStream;
class QWheelEvent;

class OutputTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    OutputTextEdit(KeyBindings* keyBindings, QWidget* parent);
    ~OutputTextEdit() override;

    void AppendText(const QString& text, OutputMessageType type);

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

signals:
    void ReceivedFocus();
    void IncreaseFontSizeRequested();
    void DecreaseFontSizeRequested();
    // A write to the log failed: reported once, and the log is closed.
    void WriteToFileFailed();

public slots:
    void ClearAll();
    void ShowContextMenu(const QPoint& p);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct PendingOutput {
        QString text;
        OutputMessageType type;
    };

    void WriteToLog(const QString& text);
    // Queues a text while hidden, keeping only what the block cap can show.
    void QueueOutput(const QString& text, OutputMessageType type);
    void DropPendingBeyondCap();
    // Inserts at `cursor` and types the blocks it wrote; inside an edit block.
    static void InsertTyped(QTextCursor& cursor, const QString& text, OutputMessageType type);
    // Double click with "outputDoubleClickIncludesDollarSign": "$" and a
    // variable's name select as one.
    void IncludeDollarSign();

    KeyBindings* keyBindings;
    FindReplaceWidget* findReplaceWidget = nullptr;
    QFile* logFile = nullptr;
    QTextStream* logStream = nullptr;
    QElapsedTimer repaintTimer;
    QList<PendingOutput> pendingOutput;
    int pendingBreaks = 0; // line breaks in pendingOutput
    // Texts were dropped from pendingOutput: what is left starts a fresh
    // document, since the cap would have dropped the old blocks too.
    bool pendingReplacesAll = false;
};
