#include "mainwindow/TolvaneEditor.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "config/ColorsFile.h"
#include "config/Settings.h"
#include "panels/PanelGroup.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/HostUi.h"
#include "plugin/bridge/OutputMessageType.h"

TolvaneEditor::TolvaneEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TolvaneEditor"));
    setWindowTitle(QStringLiteral("Tolvane Editor 2"));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    fileTabs = new QTabWidget(splitter);
    fileTabs->setObjectName(QStringLiteral("fileTabs"));
    outputPanel = new PanelGroup(&keyBindings, nullptr);
    outputPanel->setMinimumHeight(100);
    splitter->addWidget(outputPanel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    keyBindings.Load();
    outputPanel->UpdateOutputBufferSize();
    outputPanel->UpdateColors();
    outputPanel->UpdateToolTips();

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

void TolvaneEditor::AppendToOutput(QString text, int messageType) { outputPanel->AppendOutput(text, messageType); }

void TolvaneEditor::ClearHistory() { outputPanel->ClearOutput(); }

void TolvaneEditor::UpdateOutputBlockVisiblity() { outputPanel->UpdateBlockVisibility(); }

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
