/*
 * Lays out the output panel and joins its controls to the output view. Text goes straight through
 * to the view, while the verbosity setters merely move the combo box: its change signal leads to
 * OnOutputTypeChanged, which writes the setting and the host's echo. The log file belongs to the
 * view, so the panel asks the view whether one is open instead of keeping a flag. Starting,
 * stopping and a failed write each bring the button's look in line and report through
 * WriteToFileUpdated.
 */
#include "panels/PanelGroup.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QPalette>
#include <QPointer>
#include <QStackedWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include "config/ColorScheme.h"
#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "panels/OutputTextEdit.h"
#include "panels/PanelGroupTabBar.h"
#include "panels/StandardOutputPanelDialogs.h"
#include "plugin/bridge/HostBridge.h"

namespace {

constexpr int ButtonSize = 18;
constexpr int ButtonPadding = 6;

const QString WriteToFileText = QStringLiteral("Write to File");
const QString StopWritingText = QStringLiteral("Stop writing to file");
const QString DialogTitle = QStringLiteral("Write Output to File");
const QString LogFilter = QStringLiteral("LOG (*.log)");
const QString AllFilesFilter = QStringLiteral("All Files(*.*)");
const QString LogSuffix = QStringLiteral(".log");

// Added to the combo box in this order, so each text must sit at the index of its OutputVerbosity
// value: "Minimal" at 2 is OutputVerbosityMinimal.
const char* const VerbosityTexts[] = {"Echo All", "Normal", "Minimal"};

FlatButton* NewButton(const char* name, const char* icon, const QString& toolTip, QWidget* parent)
{
    auto* button = new FlatButton(parent);
    button->setObjectName(QLatin1String(name));
    SetScaledFixedSize(button, ButtonSize, ButtonSize);
    button->SetImage(QImage(QStringLiteral(":/te2_icons/") + QLatin1String(icon)), ButtonPadding);
    button->setToolTip(toolTip);
    return button;
}

// Echo wins over the minimal setting: with echo on and outputMinimalTrace set the result is 0
// (Echo All), not 2.
int VerbosityFor(bool echoAll)
{
    if (echoAll)
        return OutputVerbosityEchoAll;
    return Settings.outputMinimalTrace ? OutputVerbosityMinimal : OutputVerbosityNormal;
}

} // namespace

PanelGroup::PanelGroup(KeyBindings* keyBindings, QWidget* parent, OutputPanelDialogs* dialogs)
    : QWidget(parent), keyBindings(keyBindings), dialogs(dialogs)
{
    // The parameter hides the member of the same name, hence this->. ownDialogs is filled only
    // when the caller gave no dialogs, so a caller's object is never deleted here.
    if (!this->dialogs) {
        ownDialogs = std::make_unique<StandardOutputPanelDialogs>();
        this->dialogs = ownDialogs.get();
    }
    setObjectName(QStringLiteral("outputPanel"));
    setAutoFillBackground(true);

    tabBar = new PanelGroupTabBar();
    tabBar->SetCurrentTabColor(QColor());
    tabBar->SetAcceptDrops(false);
    tabBar->SetShowCloseButtons(false);
    tabBar->SetUnderlineCurrentTab(true);

    stack = new QStackedWidget();
    // Created without a parent; inserting it into the stack hands it over, and the stack goes with
    // the panel.
    outputTextEdit = new OutputTextEdit(keyBindings, nullptr);
    outputTextEdit->setObjectName(QStringLiteral("output"));
    stack->insertWidget(0, outputTextEdit);
    tabBar->InsertTab(0, QStringLiteral("OUTPUT"));

    // Has to run before the header is filled, because outputTypeCombo is null until then.
    CreateVerbosityCombo();

    writeToFileButton = NewButton("writeToFileButton", "write_to_file.png", WriteToFileText, this);
    clearButton = NewButton("clearButton", "clear_field.png", QStringLiteral("Clear"), this);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(4);
    header->addWidget(tabBar, 0);
    header->addWidget(outputTypeCombo, 0);
    header->addWidget(writeToFileButton, 0);
    header->addWidget(clearButton, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(stack);

    connect(outputTypeCombo, &QComboBox::currentIndexChanged, this, &PanelGroup::OnOutputTypeChanged);
    connect(writeToFileButton, &FlatButton::clicked, this, &PanelGroup::ToggleWriteToFile);
    connect(clearButton, &FlatButton::clicked, outputTextEdit, &OutputTextEdit::ClearAll);
    connect(outputTextEdit, &OutputTextEdit::IncreaseFontSizeRequested, this,
            &PanelGroup::OnIncreaseOutputFontSizeRequested);
    connect(outputTextEdit, &OutputTextEdit::DecreaseFontSizeRequested, this,
            &PanelGroup::OnDecreaseOutputFontSizeRequested);
    connect(outputTextEdit, &OutputTextEdit::ReceivedFocus, this, &PanelGroup::OnReceivedFocus);
    connect(outputTextEdit, &OutputTextEdit::WriteToFileFailed, this, &PanelGroup::OnWriteToFileFailed);
}

// Defined here because the header only declares OutputPanelDialogs, and the unique_ptr needs the
// complete type to delete it.
PanelGroup::~PanelGroup() = default;

void PanelGroup::CreateVerbosityCombo()
{
    outputTypeCombo = new QComboBox(this);
    outputTypeCombo->setObjectName(QStringLiteral("outputTypeCombo"));
    outputTypeCombo->setToolTip(QStringLiteral("Output Verbosity"));
    for (const char* text : VerbosityTexts)
        outputTypeCombo->addItem(QLatin1String(text));
    // Set before it is connected: building the panel changes no setting.
    outputTypeCombo->setCurrentIndex(VerbosityFor(IsEchoAllEnabled()));
}

// The number is cast without a range check, so callers must pass a valid OutputMessageType value.
void PanelGroup::AppendOutput(const QString& text, int messageType)
{
    outputTextEdit->AppendText(text, static_cast<OutputMessageType>(messageType));
}

void PanelGroup::ClearOutput() { outputTextEdit->ClearAll(); }

int PanelGroup::OutputType() const { return outputTypeCombo->currentIndex(); }

// The combo box signals only when its index really changes, so repeating the present choice writes
// nothing. Leaving Minimal for Echo All moves the index from 2 to 0, and OnOutputTypeChanged then
// clears outputMinimalTrace; a later call with false therefore lands on Normal, unless the setting
// was set again in between.
void PanelGroup::SetEchoAllCommands(bool enabled) { outputTypeCombo->setCurrentIndex(VerbosityFor(enabled)); }

void PanelGroup::SetOutputTypeMinimal() { outputTypeCombo->setCurrentIndex(OutputVerbosityMinimal); }

void PanelGroup::SetOutputTypeNormal() { outputTypeCombo->setCurrentIndex(OutputVerbosityNormal); }

void PanelGroup::UpdateOutputBufferSize()
{
    // Qt drops the oldest blocks once the cap is passed, and takes zero or less as no limit.
    outputTextEdit->document()->setMaximumBlockCount(Settings.outputBufferSize);
}

void PanelGroup::UpdateFont() { outputTextEdit->UpdateFont(); }

void PanelGroup::UpdateColors()
{
    outputTextEdit->UpdateColors();
    UpdatePalette();
}

void PanelGroup::UpdatePalette()
{
    // The panel has no colour of its own: it borrows the background of the view's plain text
    // format. The Window role shows because the constructor turned on autoFillBackground.
    const QTextCharFormat plain = GetOutputFormat(QStringLiteral("plainText"), false);
    const QColor background = plain.background().color();
    QPalette own = palette();
    own.setColor(QPalette::Window, background);
    setPalette(own);
    tabBar->SetBackgroundColor(background);
}

void PanelGroup::UpdateTextOptions() { outputTextEdit->UpdateTextOptions(); }

void PanelGroup::UpdateBlockVisibility() { outputTextEdit->UpdateBlockVisibility(); }

void PanelGroup::UpdateToolTips()
{
    // While a log is open the button reads as a stop button, and the text below would hide that.
    if (outputTextEdit->IsWritingToFile())
        return;
    // Without key bindings the shortcut stays empty, which gives the bare text with no brackets.
    const QString shortcut =
        keyBindings
            ? keyBindings->GetShortcut(KeyBindingId::toggleWriteOutputToFile).toString(QKeySequence::PortableText)
            : QString();
    writeToFileButton->setToolTip(shortcut.isEmpty() ? WriteToFileText
                                                     : QStringLiteral("%1 (%2)").arg(WriteToFileText, shortcut));
}

void PanelGroup::OnOutputTypeChanged(int index)
{
    // Both states are written before the signal, so listeners already read the new values. Index 1
    // clears both. The signal also goes out between Normal and Minimal, where the echo stays off.
    Settings.outputMinimalTrace = index == OutputVerbosityMinimal;
    SetEchoAllEnabled(index == OutputVerbosityEchoAll);
    emit EchoAllCommandsChanged();
}

void PanelGroup::OnReceivedFocus() { emit ReceivedFocus(); }

void PanelGroup::OnIncreaseOutputFontSizeRequested() { emit IncreaseOutputFontSizeRequested(); }

void PanelGroup::OnDecreaseOutputFontSizeRequested() { emit DecreaseOutputFontSizeRequested(); }

void PanelGroup::ToggleWriteToFile()
{
    // Maya may quit while a question runs, and the panel go with the window.
    const QPointer<PanelGroup> alive(this);
    // The view's own state picks the branch, so a log that closed itself after a failed write
    // leads to the file dialog and not to the stop question.
    if (outputTextEdit->IsWritingToFile()) {
        if (dialogs->AskYesNo(this, DialogTitle, QStringLiteral("Stop writing output to file?"),
                              QMessageBox::NoButton)) {
            outputTextEdit->StopWritingToFile();
            SetWritingLook(false);
        }
    } else {
        StartWritingToFile();
    }
    // Sent after a cancelled or failed attempt too, with the state read afresh, so whoever shows
    // it can fall back to what is true.
    if (alive)
        emit WriteToFileUpdated(outputTextEdit->IsWritingToFile());
}

void PanelGroup::StartWritingToFile()
{
    // Starts as the LOG filter and is looked at again after the dialog to decide about the suffix.
    QString selectedFilter = LogFilter;
    QString path =
        dialogs->GetSaveFileName(this, DialogTitle, LogFilter + QStringLiteral(";;") + AllFilesFilter, selectedFilter);
    if (path.isEmpty())
        return;
    // With the LOG filter "trace" becomes "trace.log" and "trace.txt" becomes "trace.txt.log",
    // while "trace.LOG" stays. With the other filter the name is kept as typed.
    if (selectedFilter.startsWith(QLatin1String("LOG")) && !path.endsWith(LogSuffix, Qt::CaseInsensitive)) {
        path += LogSuffix;
        // The dialog confirmed the name as typed, not this one: opening it
        // empties it, so an existing file is replaced only when the user says so.
        if (QFileInfo::exists(path)
            && !dialogs->AskYesNo(this, DialogTitle,
                                  QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path),
                                  QMessageBox::No))
            return;
    }
    // When the file can't be opened the view has already shown the error, and the button keeps its
    // idle look.
    if (outputTextEdit->StartWritingToFile(path))
        SetWritingLook(true);
}

// The view closes the log before it emits this, so there is nothing left to stop and false can be
// sent directly.
void PanelGroup::OnWriteToFileFailed()
{
    SetWritingLook(false);
    emit WriteToFileUpdated(false);
}

void PanelGroup::SetWritingLook(bool writing)
{
    writeToFileButton->SetChecked(writing);
    writeToFileButton->setToolTip(writing ? StopWritingText : WriteToFileText);
}

#include "moc_PanelGroup.cpp"
