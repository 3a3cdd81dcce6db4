#include "mainwindow/TolvaneEditor.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "config/ColorsFile.h"
#include "config/Settings.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/HostUi.h"
#include "plugin/bridge/OutputMessageType.h"

namespace {

// Whether the user's filters hide blocks of this message type.
bool IsSuppressed(int messageType)
{
    switch (messageType) {
    case MessageInfo:
        return Settings.outputSuppressInfo;
    case MessageWarning:
        return Settings.outputSuppressWarnings;
    case MessageError:
        return Settings.outputSuppressErrors;
    case MessageResult:
        return Settings.outputSuppressResults;
    default:
        return false;
    }
}

// Blocks carry their message type as the block state.
void ApplyVisibility(QTextBlock block) { block.setVisible(!IsSuppressed(block.userState())); }

} // namespace

TolvaneEditor::TolvaneEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TolvaneEditor"));
    setWindowTitle(QStringLiteral("Tolvane Editor 2"));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    fileTabs = new QTabWidget(splitter);
    fileTabs->setObjectName(QStringLiteral("fileTabs"));
    output = new QPlainTextEdit(splitter);
    output->setObjectName(QStringLiteral("output"));
    output->setReadOnly(true);
    output->setFont(Settings.outputFont);
    output->setLineWrapMode(Settings.outputWordWrapEnabled ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    keyBindings.Load();

    AppendToOutput(GetHostHistory(), MessageHistoryReplay);
    connect(this, &TolvaneEditor::AppendToOutputRequested, this, &TolvaneEditor::AppendToOutput);
}

TolvaneEditor::~TolvaneEditor() = default;

bool TolvaneEditor::IsModuleStateInitialized() const { return moduleStateInitialized; }

void TolvaneEditor::PrepareForShutdown() { SaveState(); }

void TolvaneEditor::SaveState()
{
    StoreWindowGeometry();
    SaveSettings();
    SaveColors();
    keyBindings.Save();
}

void TolvaneEditor::StoreWindowGeometry()
{
    if (isVisible() && IsOutsideHostMainWindow(this))
        Settings.windowGeometry = QRect(mapToGlobal(QPoint(0, 0)), size());
}

void TolvaneEditor::AppendToOutput(QString text, int messageType)
{
    if (text.isEmpty())
        return;
    QTextDocument* document = output->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // A text that continues a line keeps that line's type; every line it
    // starts takes its own.
    const int firstBlock = cursor.block().length() == 1 ? cursor.blockNumber() : cursor.blockNumber() + 1;
    const int start = cursor.position();
    cursor.insertText(text);
    for (QTextBlock block = document->findBlockByNumber(firstBlock); block.isValid(); block = block.next()) {
        block.setUserState(messageType);
        ApplyVisibility(block);
    }
    document->markContentsDirty(start, document->characterCount() - start);
    output->verticalScrollBar()->setValue(output->verticalScrollBar()->maximum());
}

void TolvaneEditor::ClearHistory()
{
    if (Settings.outputForceClearHistory)
        ClearHostHistory();
    output->clear();
}

void TolvaneEditor::UpdateOutputBlockVisiblity()
{
    QTextDocument* document = output->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        ApplyVisibility(block);
    document->markContentsDirty(0, document->characterCount());
    output->viewport()->update();
}

void TolvaneEditor::OpenFile(QString filePath, bool temp)
{
    if (filePath.isEmpty() || temp)
        return;
    for (int index = 0; index < fileTabs->count(); ++index) {
        if (fileTabs->tabToolTip(index) == filePath) {
            fileTabs->setCurrentIndex(index);
            return;
        }
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        DisplayError(QStringLiteral("Failed to open file: %1").arg(filePath));
        return;
    }
    auto* editor = new QPlainTextEdit(QString::fromUtf8(file.readAll()), fileTabs);
    editor->setFont(Settings.codeEditorFont);
    const int index = fileTabs->addTab(editor, QFileInfo(filePath).fileName());
    fileTabs->setTabToolTip(index, filePath);
    fileTabs->setCurrentIndex(index);
    SaveState();
}

void TolvaneEditor::PythonRevertModuleState()
{
    RevertPythonModules();
    DisplayInfo("Python module state reverted.");
}

bool TolvaneEditor::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == window())
        StoreWindowGeometry();
    return QWidget::eventFilter(watched, event);
}

void TolvaneEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    StoreWindowGeometry();
}

void TolvaneEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A floating window moves as a whole. Which ancestor is the window changes
    // as the control docks and floats, so every one is watched.
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        ancestor->installEventFilter(this);
    if (!moduleStateInitialized) {
        UpdatePythonModules();
        moduleStateInitialized = true;
    }
}

// Compiled here rather than in the library-wide moc unit, so a test that links
// one QObject class of the static library does not pull in this one.
#include "moc_TolvaneEditor.cpp"
