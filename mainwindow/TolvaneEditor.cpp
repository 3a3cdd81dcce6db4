#include "mainwindow/TolvaneEditor.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "mainwindow/AutosaveTimer.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/WindowPrompts.h"
#include "panels/ActivityBar.h"
#include "panels/PanelGroup.h"
#include "panels/SideBar.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/HostUi.h"
#include "plugin/bridge/OutputMessageType.h"

TolvaneEditor::TolvaneEditor(QWidget* parent) : QWidget(parent), hostMainWindow(GetHostMainWindow())
{
    setWindowTitle(QStringLiteral("Tolvane Editor 2"));
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TolvaneEditor2"));

    // Both exist before the first tab does.
    tabListSaveTimer = new QTimer(this);
    tabListSaveTimer->setSingleShot(true);
    tabListSaveTimer->setInterval(0);
    connect(tabListSaveTimer, &QTimer::timeout, this, &TolvaneEditor::SaveTabList);
    bufferAutosave = new AutosaveTimer(this);
    connect(bufferAutosave, &AutosaveTimer::Due, this, &TolvaneEditor::AutosaveBuffers);

    ForgetRememberedSizes();
    CreateActions();
    CreateMenus();
    CreateLayout();

    centralLayout = new QHBoxLayout();
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    if (Settings.sideBarLeft) {
        centralLayout->addWidget(activityBar);
        centralLayout->addWidget(sideBarSplitter);
    } else {
        centralLayout->addWidget(sideBarSplitter);
        centralLayout->addWidget(activityBar);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(menuBar);
    layout->addLayout(centralLayout);
    layout->addWidget(statusBar);

    ConnectSignals();
    ApplyPreferences();

    // Nothing came back (a first start): one buffer of each language. The
    // tabs' own notices write the tab list once construction is over.
    RestoreTabs();
    if (GetTotalCodeEditorCount() == 0) {
        NewBuffer(LanguageMel);
        NewBuffer(LanguagePython);
    }

    RefreshCodeEditorGroupMiniToolbar();
    OnActiveCodeEditorChanged();

    keyBindings.Load();
    outputPanel->AppendOutput(GetHostHistory(), MessageHistoryReplay);
    if (hostMainWindow)
        hostMainWindow->installEventFilter(this);
    constructed = true;
}

TolvaneEditor::~TolvaneEditor()
{
    if (hostMainWindow)
        hostMainWindow->removeEventFilter(this);
    // The children go after this body, and the focus leaves them as they go:
    // nothing they or the application emit then may reach this half-destroyed
    // window.
    qApp->disconnect(this);
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

bool TolvaneEditor::IsModuleStateInitialized() const { return moduleStateInitialized; }

void TolvaneEditor::EndModalRuns()
{
    // Maya may quit while a menu or dialog of the window runs its own event
    // loop. Each is ended, so that its caller sees it cancelled, and each
    // dialog leaves the window first: it may live on its caller's stack (or on
    // Qt's, in a static chooser), where deleting the window with it would
    // free it twice. Questions over the control stand outside the window.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QWidget* root = parentWidget() ? parentWidget() : this;
    for (QDialog* dialog : root->findChildren<QDialog*>()) {
        if (!dialog->isVisible() || !dialog->isModal())
            continue;
        dialog->reject();
        dialog->setParent(nullptr, dialog->windowFlags());
    }
}

void TolvaneEditor::PrepareForShutdown()
{
    EndModalRuns();
    disconnect(qApp, SIGNAL(focusChanged(QWidget*, QWidget*)), this,
               SLOT(OnApplicationFocusChanged(QWidget*, QWidget*)));
    SaveAll(true, Settings.saveAllOnExit);
    SaveState();
}

void TolvaneEditor::StoreWindowGeometry()
{
    if (isVisible() && IsOutsideHostMainWindow(this))
        Settings.windowGeometry = QRect(mapToGlobal(QPoint(0, 0)), size());
}

void TolvaneEditor::SetPrompts(WindowPrompts* newPrompts) { prompts = newPrompts; }

WindowPrompts& TolvaneEditor::Prompts() { return prompts ? *prompts : StandardWindowPrompts(); }

void TolvaneEditor::PythonRevertModuleState()
{
    RevertPythonModules();
    DisplayInfo("Python module state reverted.");
}

bool TolvaneEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && hostMainWindow && watched == hostMainWindow.data() && !AcceptHostClose()) {
        event->ignore();
        return true;
    }
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == window())
        StoreWindowGeometry();

    if (event->type() == QEvent::MouseButtonPress) {
        int first = 0;
        int second = 0;
        if (outputSplitter->count() > 1 && watched == outputSplitter->handle(1)) {
            if (OutputSizes(first, second) && first > 0 && second > 0)
                RememberOutputSizes();
        } else if (sideBarSplitter->count() > 1 && watched == sideBarSplitter->handle(1)) {
            if (SideBarSizes(first, second) && first > 0 && second > 0)
                RememberSideBarSizes();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TolvaneEditor::keyPressEvent(QKeyEvent* event)
{
    // The keypad's Enter runs the selection whatever the modifiers; no key
    // goes on to the host through the window.
    if (event->key() == Qt::Key_Enter)
        executeAction->trigger();
    event->accept();
}

void TolvaneEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ApplyFirstLayout();
    StoreWindowGeometry();
}

void TolvaneEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A floating window moves as a whole. Which ancestor is the window changes
    // as the control docks and floats, so every one is watched.
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        ancestor->installEventFilter(this);

    firstSideBarLayout = !sideBarSplitter->restoreState(Settings.sideBarState);
    firstOutputLayout = !outputSplitter->restoreState(Settings.outputState);
    ApplyFirstLayout();
    // The resizes of the first show's layout pass come before this.
    QTimer::singleShot(0, this, [this] { firstSideBarLayout = firstOutputLayout = false; });
    if (Settings.sideBarVisible)
        RememberSideBarSizes();
    if (Settings.codeEditorVisible && Settings.outputVisible)
        RememberOutputSizes();

    toggleLineNumbersInErrorsAction->setChecked(IsLineNumbersInErrorsEnabled());
    toggleShowStackTraceAction->setChecked(IsShowStackTraceEnabled());
    toggleSuppressStackWindowAction->setChecked(Settings.suppressStackWindow);

    const bool codeEditorWasVisible = Settings.codeEditorVisible;
    const bool outputWasVisible = Settings.outputVisible;
    ShowCodeEditorAndOutput();
    if (!outputWasVisible)
        HideOutput();
    else if (!codeEditorWasVisible)
        HideCodeEditor();

    if (SearchViewActive)
        UpdateCodeEditorsExtraSelections();
    SetActivityBarVisible(Settings.activityBarVisible);
    SetStatusBarVisible(Settings.statusBarVisible);
    if (Settings.codeEditorVisible)
        FocusActiveCodeEditor();
    UpdateWindowTitle();
    UpdatePylintPythonPath(Settings.pylintAdditionalImportPaths);

    if (!moduleStateInitialized) {
        UpdatePythonModules();
        moduleStateInitialized = true;
        if (IsEchoAllEnabled())
            SetEchoAllEnabled(true);
    }
}

void TolvaneEditor::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Docked, the rectangle is the dock's, which must not replace the
    // floating one.
    if (IsOutsideHostMainWindow(this))
        Settings.windowGeometry = QRect(mapToGlobal(QPoint(0, 0)), size());
    SaveSplitterStates();
}

// Compiled here rather than in the library-wide moc unit, so a test that links
// one QObject class of the static library does not pull in this one.
#include "moc_TolvaneEditor.cpp"
