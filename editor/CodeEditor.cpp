// Construction, tab information, highlighter and completer, the request
// slots and the Qt event handlers of this concern.
#include "editor/CodeEditor.h"
#include "editor/CodeEditorDocumentLayout.h"

#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlock>
#include <QWheelEvent>

#include "config/Settings.h"
#include "editor/CodeEditorErrorBarOverlay.h"
#include "editor/CodeEditorLineNumbers.h"
#include "editor/CodeEditorScrollBar.h"
#include "editor/CodeEditorSharedState.h"
#include "editor/OverlayWidget.h"
#include "language/Highlighter.h"
#include "language/MelAutoCompleter.h"
#include "language/MelHighlighter.h"
#include "language/Python3Highlighter.h"
#include "language/PythonAutoCompleter.h"
#include "language/PythonHighlighter.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {
constexpr int TextChangedDelayMs = 250;
}

CodeEditor::CodeEditor(const EditorTabInfo& info, KeyBindings* keyBindings, QWidget* parent)
    : QPlainTextEdit(parent), info(info), keyBindings(keyBindings)
{
    // QPlainTextEdit takes only a document whose layout is a QPlainTextDocumentLayout, so the
    // layout is installed before setDocument(). All later uses of document(), the highlighter's
    // and the contentsChange connection, rely on this document being in place.
    auto* text = new QTextDocument(this);
    text->setDocumentLayout(new CodeEditorDocumentLayout(text));
    setDocument(text);
    setFrameStyle(0);
    setAttribute(Qt::WA_MouseTracking);
    // Typing past the right edge moves the horizontal slider at every key:
    // this bar repaints only around its ends.
    setHorizontalScrollBar(new CodeEditorScrollBar(Qt::Horizontal));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With both bars always shown a new scroll range changes nothing of the
    // layout, yet Qt lays the children out again after each one and raises
    // both bars, which repaints them whole: at every key that widens the text.
    for (const QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        disconnect(bar, &QScrollBar::rangeChanged, this, nullptr);
    setCenterOnScroll(false);

    lineNumbers = new CodeEditorLineNumbers(this);
    errorBar = new CodeEditorErrorBarOverlay(verticalScrollBar());
    overlay = new OverlayWidget(this);
    overlay->hide();

    // The initialiser has already stored this record, so the languages compare equal; force is
    // what gets the first highlighter and completer made.
    SetInfo(info, true);

    UpdateColors();
    // Keeps a strip left of the viewport free for the gutter, which resizeEvent lays there with
    // the same width.
    setViewportMargins(GetLineNumberAreaWidth(), 0, 0, 0);

    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::UpdateLineNumberWidth);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::UpdateVScrollBarRange);
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::UpdateLineNumbers);
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::UpdateVScrollBarRange);
    // Must stay behind the disconnect above: that one cuts every rangeChanged connection from the
    // bar to this editor and would take this one along.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &CodeEditor::UpdateVScrollBarRange);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeEditor::UpdateExtraSelections);
    connect(this, &QPlainTextEdit::selectionChanged, this, &CodeEditor::UpdateExtraSelections);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CodeEditor::UpdateExtraSelections);
    connect(this, &QPlainTextEdit::textChanged, this, &CodeEditor::OnTextChanged);
    connect(this, &QPlainTextEdit::modificationChanged, this, &CodeEditor::OnModificationChanged);
    // Unlike textChanged, this signal tells where the text changed and how many characters went
    // and came. It belongs to the document, so replacing the document would need a new connection.
    connect(document(), &QTextDocument::contentsChange, this, &CodeEditor::OnDocumentContentsChanged);
    connect(&fileWatcher, &QFileSystemWatcher::fileChanged, this, &CodeEditor::OnFileChanged);

    FetchCodeEditorFormatRefs();

    textChangedTimer.setSingleShot(true);
    textChangedTimer.setInterval(TextChangedDelayMs);
    connect(&textChangedTimer, &QTimer::timeout, this, &CodeEditor::OnTextChangedDelay);
    connect(&syntaxCheckTimer, &SliceTimer::timeout, this, &CodeEditor::ContinueSyntaxCheck);

    // With this policy Qt emits customContextMenuRequested instead of opening the text edit's
    // standard menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CodeEditor::ShowContextMenu);
}

CodeEditor::~CodeEditor() { EndSyntaxCheck(); }

void CodeEditor::SetInfo(const EditorTabInfo& newInfo, bool force)
{
    // The old path has to go while info still holds it. An unchanged path is removed and added
    // again, which renews the watch on a file that was replaced on disk.
    if (!info.path.isEmpty())
        fileWatcher.removePath(info.path);
    if (newInfo.kind == KindFile && !newInfo.path.isEmpty())
        fileWatcher.addPath(newInfo.path);

    // Compared before info is overwritten, since afterwards both would be equal. A new path or
    // name in the same language keeps the highlighter and the completer.
    const bool languageChanged = newInfo.language != info.language;
    info = newInfo;
    if (!languageChanged && !force)
        return;

    UpdateHighlighter();
    UpdateCompleter();
}

void CodeEditor::UpdateCompleter()
{
    // Nulled at once because the early return below and languages without a completer leave it so.
    // The old object's connections end with it.
    delete completer;
    completer = nullptr;
    if (languageServicesOff)
        return;
    if (info.language == LanguageMel)
        completer = new MelAutoCompleter(this);
    else if (info.language == LanguagePython) {
        // The lambda can hold the plain pointer: the connection ends when its sender is deleted,
        // so it cannot run for a completer that is gone.
        auto* python = new PythonAutoCompleter(this);
        // A request that waited for the parse ahead opens its popup where
        // the user still is; one left behind by typing or moving is dropped.
        connect(python, &PythonAutoCompleter::AnswerReady, this, [this, python](bool explicitRequest) {
            if (python->Waits(textCursor()))
                ShowCompleter(explicitRequest);
        });
        completer = python;
    }
    if (completer) {
        completer->SetUpPopup();
        connect(completer, &AutoCompleter::Accepted, this, &CodeEditor::CompleteCode);
    }
}

void CodeEditor::GetInfo(EditorTabInfo& out) const { out = info; }

int CodeEditor::GetKind() const { return info.kind; }

int CodeEditor::GetLanguage() const { return info.language; }

QString CodeEditor::GetFilePath() const { return info.path; }

QString CodeEditor::GetName() const { return info.name; }

const char* const CodeEditor::LargeTextMessage =
    "Large file: highlighting, parsing, pylint and completion are off for this tab";

void CodeEditor::SetLanguageServicesOff(bool off)
{
    if (off == languageServicesOff)
        return;
    // Set before the two updates, which both read it: when off they only delete, when on they
    // build again for info.language.
    languageServicesOff = off;
    if (off)
        EndSyntaxCheck();
    UpdateHighlighter();
    UpdateCompleter();
}

bool CodeEditor::AreLanguageServicesOff() const { return languageServicesOff; }

void CodeEditor::UpdateHighlighter()
{
    // The old highlighter leaves the document before a new one is attached, so two never colour
    // the same text.
    delete highlighter;
    highlighter = nullptr;
    if (languageServicesOff)
        return;
    switch (info.language) {
    case LanguageMel:
        highlighter = new MelHighlighter(document());
        break;
    case LanguagePython:
        // Read only while a highlighter is being made, so an open editor follows a change of the
        // setting through OnPythonSyntaxHighlighterChanged.
        if (Settings.pythonLegacySyntaxHighlighter)
            highlighter = new PythonHighlighter(document());
        else
            highlighter = new Python3Highlighter(document());
        break;
    default:
        highlighter = new Highlighter(document());
        break;
    }
    // Every case above, the default included, has made a highlighter, so the pointer is not null
    // here. Each new one needs its own connection.
    connect(highlighter, &Highlighter::RevisionGrewWithoutChange, this, &CodeEditor::OnRevisionGrewWithoutChange);
}

void CodeEditor::OnPythonSyntaxHighlighterChanged()
{
    if (info.language == LanguagePython)
        UpdateHighlighter();
}

void CodeEditor::SetOverlayGeometry(const QRect& rect)
{
    // A default QRect has width and height 0 and counts as invalid, so passing QRect() hides the
    // overlay.
    if (!rect.isValid()) {
        overlay->hide();
        return;
    }
    overlay->setGeometry(rect);
    // The gutter and the viewport are siblings of the overlay and could otherwise cover it.
    overlay->raise();
    overlay->show();
}

void CodeEditor::CustomUndo() {}

void CodeEditor::CustomRedo() {}

void CodeEditor::Execute() { emit ExecuteRequested(); }

void CodeEditor::ExecuteAll() { emit ExecuteAllRequested(); }

void CodeEditor::ExecuteLine() { emit ExecuteLineRequested(); }

void CodeEditor::SaveScriptToShelf() { emit SaveScriptToShelfRequested(); }

void CodeEditor::InsertPath() { emit InsertPathRequested(); }

void CodeEditor::PythonDirSelection() { emit PythonDirRequested(); }

void CodeEditor::PythonHelpSelection() { emit PythonHelpRequested(); }

void CodeEditor::PythonUpdateModuleState() { emit PythonUpdateModuleStateRequested(); }

void CodeEditor::PythonRevertModuleState() { emit PythonRevertModuleStateRequested(); }

void CodeEditor::TogglePythonRevertModuleStateOnExecute() { emit TogglePythonRevertModuleStateOnExecuteRequested(); }

void CodeEditor::wheelEvent(QWheelEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl has to be the only one of these modifiers: Ctrl+Shift, or Ctrl with the setting off,
    // goes to Qt's own handler.
    const bool zoom = (modifiers & Qt::ControlModifier)
                      && !(modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier))
                      && Settings.codeEditorMouseWheelChangesFontSize;
    if (!zoom) {
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    // Only the sign counts: 120 and 240 both ask for one step. A purely sideways turn gives 0 and
    // asks for none, but is still accepted below.
    const int delta = event->angleDelta().y();
    if (delta > 0)
        emit IncreaseFontSizeRequested();
    else if (delta < 0)
        emit DecreaseFontSizeRequested();
    // Keeps the event from travelling on to the parent widget, which might scroll.
    event->accept();
}

void CodeEditor::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    emit ReceivedFocus();
}

void CodeEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect contents = contentsRect();
    // The viewport margins leave this strip free; the gutter takes the full height of the
    // contents.
    lineNumbers->setGeometry(contents.left(), contents.top(), GetLineNumberAreaWidth(), contents.height());
    UpdateErrorBarGeometry();
    UpdateVScrollBarRange();
    // Replaces whatever rectangle SetOverlayGeometry gave by the whole editor; a hidden overlay
    // stays hidden.
    overlay->setGeometry(0, 0, width(), height());
}

bool CodeEditor::viewportEvent(QEvent* event)
{
    // Colouring comes before the base class handles the paint, so the lines appear in their
    // colours at once. With nothing deferred a paint skips the walk.
    if (event->type() == QEvent::Paint && highlighter && highlighter->HasDeferredLines()) {
        // The last line in view, counted without laying lines out.
        const int rows = viewport()->height() / qMax(1, fontMetrics().lineSpacing()) + 1;
        // A viewport 600 pixels high with a line spacing of 15 gives 600 / 15 + 1 = 41 rows, the
        // extra one for a row cut off at the bottom. Starting with the first block's own rows,
        // unwrapped lines end the walk 40 blocks further on; a wrapped block counts all its rows,
        // and the end of the text stops it early.
        QTextBlock last = firstVisibleBlock();
        for (int row = qMax(1, last.lineCount()); row < rows && last.next().isValid(); row += qMax(1, last.lineCount()))
            last = last.next();
        highlighter->ColourUpTo(last);
    }
    return QPlainTextEdit::viewportEvent(event);
}

void CodeEditor::dragEnterEvent(QDragEnterEvent* event)
{
    // Files dropped on an editor open as tabs: the group underneath takes them.
    if (event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QPlainTextEdit::dragEnterEvent(event);
}

void CodeEditor::showEvent(QShowEvent* event)
{
    QPlainTextEdit::showEvent(event);
    UpdateErrorBarGeometry();
    UpdateVScrollBarRange();
    // 0 is a real position, the top, so -1 stands for none.
    if (pendingScrollPosition >= 0) {
        // Comes after UpdateVScrollBarRange because setValue() clamps to the bar's current range.
        // Clearing the position then lets later shows keep wherever the user has scrolled to.
        verticalScrollBar()->setValue(pendingScrollPosition);
        pendingScrollPosition = -1;
    }
}

#include "moc_CodeEditor.cpp"
