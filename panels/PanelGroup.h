#pragma once
// The output panel of the main window: a header with the "OUTPUT" tab, the
// verbosity choice and the Write to File and Clear buttons, over the output
// view. The window hands it every output text (AppendOutput) and tells it when
// settings change; the panel forwards to the view, turns the verbosity choice
// into the host's command echo and "outputMinimalTrace", and starts and stops
// the log file. Its questions and file dialog go through OutputPanelDialogs.

#include <memory>

#include <QString>
#include <QWidget>

class FlatButton;
class KeyBindings;
class OutputPanelDialogs;
class OutputTextEdit;
class PanelGroupTabBar;
class QComboBox;
class QStackedWidget;

// The index of the verbosity combo box.
enum OutputVerbosity : int {
    OutputVerbosityEchoAll = 0, // host command echo on
    OutputVerbosityNormal = 1,
    OutputVerbosityMinimal = 2, // "outputMinimalTrace": history messages dropped
};

class PanelGroup : public QWidget {
    Q_OBJECT

public:
    // Without `dialogs` the panel asks through QMessageBox and QFileDialog;
    // given ones stay the caller's.
    PanelGroup(KeyBindings* keyBindings, QWidget* parent, OutputPanelDialogs* dialogs = nullptr);
    ~PanelGroup() override;

    void AppendOutput(const QString& text, int messageType);
    void ClearOutput();
    // The verbosity choice, an OutputVerbosity.
    int OutputType() const;
    // Echo All when enabled; otherwise Minimal while "outputMinimalTrace" is
    // set, else Normal. A change of the choice reaches OnOutputTypeChanged.
    void SetEchoAllCommands(bool enabled);
    void SetOutputTypeMinimal();
    void SetOutputTypeNormal();
    // The view's block cap from "outputBufferSize".
    void UpdateOutputBufferSize();
    void UpdateFont();
    // The view's colours, then UpdatePalette.
    void UpdateColors();
    // The panel and its tab strip take the output's background; also after
    // the panel moved.
    void UpdatePalette();
    void UpdateTextOptions();
    void UpdateBlockVisibility();
    // "Write to File (shortcut)"; left alone while writing.
    void UpdateToolTips();

signals:
    void EchoAllCommandsChanged();
    // After every ToggleWriteToFile and when a log write failed: whether a
    // log file is open.
    void WriteToFileUpdated(bool enabled);
    void IncreaseOutputFontSizeRequested();
    void DecreaseOutputFontSizeRequested();
    void ReceivedFocus();

public slots:
    // "outputMinimalTrace" and the host's command echo follow the choice.
    void OnOutputTypeChanged(int index);
    void OnReceivedFocus();
    void OnIncreaseOutputFontSizeRequested();
    void OnDecreaseOutputFontSizeRequested();
    // Writing: asks whether to stop. Otherwise asks for a log file (".log"
    // added with the LOG filter) and starts writing to it.
    void ToggleWriteToFile();

private slots:
    void OnWriteToFileFailed();

private:
    void CreateVerbosityCombo();
    void StartWritingToFile();
    void SetWritingLook(bool writing);

    KeyBindings* keyBindings;
    std::unique_ptr<OutputPanelDialogs> ownDialogs;
    OutputPanelDialogs* dialogs;
    PanelGroupTabBar* tabBar = nullptr;
    QStackedWidget* stack = nullptr;
    OutputTextEdit* outputTextEdit = nullptr;
    QComboBox* outputTypeCombo = nullptr;
    FlatButton* writeToFileButton = nullptr;
    FlatButton* clearButton = nullptr;
};
