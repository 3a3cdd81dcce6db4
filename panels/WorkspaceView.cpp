/*
 * Connects the workspace tree, the workspace file and the settings. The tree holds the folder
 * list; when it reports a change, the view marks the list unsaved, writes it to the file named by
 * Settings.workspacePath and only then passes the signal on. Loading runs the other way: the file
 * is read completely before the tree is emptied and refilled, and the loading flag keeps that
 * refilling from being taken for a user's change. The tree's other signals are relayed to the
 * view's own listeners without touching the file.
 */
#include "panels/WorkspaceView.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "config/RegularFile.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "config/UserDirectories.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "panels/SideBarColors.h"
#include "panels/WorkspaceFile.h"
#include "panels/WorkspaceTreeWidget.h"
#include "plugin/bridge/HostBridge.h"

namespace {

const QString DefaultWorkspaceName = QStringLiteral("WORKSPACE");
const QString ExplorerPrefix = QStringLiteral("EXPLORER: ");

// baseName stops at the first dot, so "/work/shot.v2.json" gives "shot". A file name that starts
// with a dot gives an empty name, which SetTitle replaces with the default.
QString TitleName(const QString& path) { return QFileInfo(path).baseName(); }

} // namespace

// The order matters: the tree exists before SetExpanded, since UpdateExpandedState uses it, and
// the signals are connected before ChooseWorkspaceFile, so that a folder added on a first start
// can reach OnWorkspaceModified.
WorkspaceView::WorkspaceView(KeyBindings* keyBindings, QWidget* parent)
    : SubView(keyBindings, parent), tree(new WorkspaceTreeWidget(nullptr))
{
    SetTitle(DefaultWorkspaceName, true);
    // Added to the header layout before the other three buttons; TitleAreaContains relies on this
    // and takes its left edge as the end of the free room.
    newFileButton = MakeHeaderButton(QStringLiteral(":/te2_icons/new_file.png"), QStringLiteral("New File"));
    newFolderButton = MakeHeaderButton(QStringLiteral(":/te2_icons/new_folder.png"), QStringLiteral("New Folder"));
    refreshButton = MakeHeaderButton(QStringLiteral(":/te2_icons/refresh.png"), QStringLiteral("Refresh"));
    collapseAllButton = MakeHeaderButton(QStringLiteral(":/te2_icons/collapse.png"), QStringLiteral("Collapse All"));

    auto* treeLayout = new QVBoxLayout();
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->setSpacing(0);
    treeLayout->addWidget(tree);
    ContentLayout()->addLayout(treeLayout);

    connect(newFileButton, &FlatButton::clicked, tree, &WorkspaceTreeWidget::NewFile);
    connect(newFolderButton, &FlatButton::clicked, tree, &WorkspaceTreeWidget::NewFolder);
    connect(refreshButton, &FlatButton::clicked, tree, &WorkspaceTreeWidget::Refresh);
    connect(collapseAllButton, &FlatButton::clicked, tree, &QTreeView::collapseAll);
    connect(tree, &WorkspaceTreeWidget::FileOpenRequested, this, &WorkspaceView::OnFileOpenRequested);
    connect(tree, &WorkspaceTreeWidget::FilePathChanged, this, &WorkspaceView::OnFilePathChanged);
    connect(tree, &WorkspaceTreeWidget::FindInSelected, this, &WorkspaceView::OnFindInSelected);
    connect(tree, &WorkspaceTreeWidget::FileAdded, this, &WorkspaceView::OnFileAdded);
    connect(tree, &WorkspaceTreeWidget::ItemDeleted, this, &WorkspaceView::OnItemDeleted);
    connect(tree, &WorkspaceTreeWidget::WorkspaceModified, this, &WorkspaceView::OnWorkspaceModified);
    // The files below the folders changed: lists of files follow, the
    // workspace file stays as it is.
    connect(tree, &WorkspaceTreeWidget::Refreshed, this, &WorkspaceView::WorkspaceModified);

    SetSideBarColors(tree);

    SetExpanded(Settings.workspaceExpanded);
    ChooseWorkspaceFile();
}

FlatButton* WorkspaceView::MakeHeaderButton(const QString& image, const QString& tooltip)
{
    auto* button = new FlatButton(nullptr);
    SetScaledFixedSize(button, HeaderButtonSize());
    button->SetImage(QImage(image), 6);
    button->setToolTip(tooltip);
    AddHeaderButton(button);
    HeaderLayout()->addWidget(button);
    return button;
}

void WorkspaceView::ChooseWorkspaceFile()
{
    // Made absolute because it is compared with the default path as plain text below.
    const QString saved =
        Settings.workspacePath.isEmpty() ? QString() : QFileInfo(Settings.workspacePath).absoluteFilePath();
    const QString defaultPath = DefaultWorkspaceFilePath();
    // A saved path other than the default is tried even if the file is gone, so that LoadWorkspace
    // can report it. A saved default that no longer exists is treated like a first start instead.
    if (!saved.isEmpty() && (saved != defaultPath || QFileInfo::exists(defaultPath))) {
        LoadWorkspace(saved);
        return;
    }
    if (QFileInfo::exists(defaultPath)) {
        LoadWorkspace(defaultPath);
        return;
    }
    // First start: Maya's user script folder, or the user's choice once the
    // section is on screen.
    Settings.workspacePath = defaultPath;
    // Unlike in LoadWorkspace, loading is false here, so a change reported by the tree is saved,
    // to the default path just set.
    const QString scripts = GetUserScriptDir();
    if (!scripts.isEmpty())
        tree->AddWorkspaceFolder(scripts);
    else
        askForFolder = true;
}

void WorkspaceView::showEvent(QShowEvent* event)
{
    SubView::showEvent(event);
    // The exchange clears the flag as it reads it, so later shows do not ask again.
    if (!std::exchange(askForFolder, false))
        return;
    // The zero timer lets the show event finish before the folder is asked for. With the tree as
    // context, the call is dropped if the tree is destroyed first.
    QTimer::singleShot(0, tree, [this] { tree->AddFolderToWorkspace(); });
}

void WorkspaceView::LoadWorkspace(const QString& path)
{
    if (path.isEmpty())
        return;
    // A named pipe would hold the start for ever.
    if (const QString refusal = WhyNotRegularFile(path); !refusal.isEmpty()) {
        DisplayError(QStringLiteral("Failed to open workspace file: %1 (%2)").arg(path, refusal));
        return;
    }
    // Read into a local list first, so the failure returns below leave tree, title and settings as
    // they were.
    QStringList folders;
    switch (WorkspaceFile::Read(path, folders)) {
    case WorkspaceFile::ReadResult::OpenFailed:
        // The default file failing to open is passed over silently; for a file the user chose it
        // is an error.
        if (path != DefaultWorkspaceFilePath())
            DisplayError(QStringLiteral("Failed to open workspace file: %1").arg(path));
        return;
    case WorkspaceFile::ReadResult::NotWorkspace:
        DisplayError(QStringLiteral("Failed to read workspace file: %1").arg(path));
        return;
    case WorkspaceFile::ReadResult::Read:
        break;
    }
    tree->ClearWorkspace();
    WorkspaceFolders.clear();
    Settings.workspacePath = path;
    // Without this flag, a change reported after the first of three folders would make
    // OnWorkspaceModified write a list of one over the file being loaded.
    loading = true;
    for (const QString& folder : folders)
        tree->AddWorkspaceFolder(folder);
    loading = false;
    unsaved = false;
    SetTitle(TitleName(path), true);
}

void WorkspaceView::SaveWorkspace()
{
    if (Settings.workspacePath.isEmpty())
        Settings.workspacePath = DefaultWorkspaceFilePath();
    // SaveWorkspaceAs writes unconditionally, so this test is what keeps an unchanged list from
    // being written again.
    if (unsaved)
        SaveWorkspaceAs(Settings.workspacePath);
}

void WorkspaceView::SaveWorkspaceAs(const QString& path)
{
    if (path.isEmpty())
        return;
    switch (WorkspaceFile::Write(path, tree->WorkspaceFolderPaths())) {
    case WorkspaceFile::WriteResult::Written:
        break;
    case WorkspaceFile::WriteResult::OpenFailed:
        DisplayError(QStringLiteral("Failed to open workspace file for write: %1").arg(path));
        return;
    case WorkspaceFile::WriteResult::WriteFailed:
        DisplayError(QStringLiteral("Failed to write workspace file: %1").arg(path));
        return;
    }
    // Reached only after a successful write. A failed one leaves unsaved set and the old path
    // current, so the next SaveWorkspace tries again.
    unsaved = false;
    Settings.workspacePath = path;
    SetTitle(TitleName(path), true);
}

void WorkspaceView::OnWorkspaceModified()
{
    if (loading)
        return;
    // Has to be set before SaveWorkspace, which otherwise writes nothing. The signal below goes
    // out even if the write fails.
    unsaved = true;
    SaveWorkspace();
    emit WorkspaceModified();
}

void WorkspaceView::Refresh() { tree->Refresh(); }

void WorkspaceView::RevealPath(const QString& filePath) { tree->RevealPath(filePath); }

void WorkspaceView::AddFolderToWorkspace(const QString& dirPath)
{
    if (dirPath.isEmpty())
        tree->AddFolderToWorkspace();
    else
        tree->AddWorkspaceFolder(dirPath);
}

WorkspaceTreeWidget* WorkspaceView::Tree() const { return tree; }

void WorkspaceView::SetExplorerTitle(bool explorer)
{
    explorerTitle = explorer;
    // workspaceName is kept without the prefix, so switching back and forth never stacks it.
    SetTitle(workspaceName, true);
}

// The bold argument is ignored; the explorer mode decides instead. An empty name or "default" in
// any case becomes the default name, so "Default" in explorer mode shows as "EXPLORER: WORKSPACE".
void WorkspaceView::SetTitle(const QString& name, bool)
{
    workspaceName = name.isEmpty() || name.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0
                        ? DefaultWorkspaceName
                        : name;
    SubView::SetTitle(explorerTitle ? ExplorerPrefix + workspaceName : workspaceName, !explorerTitle);
}

bool WorkspaceView::TitleAreaContains(const QPoint& point) const
{
    QRect area = TitleGeometry();
    // QRect's right edge is inclusive, hence the 1 taken off: with the button's left edge at 180
    // the area ends at 179, and a point at 180 belongs to the button. With the button hidden, the
    // area runs to the section's last column.
    area.setRight((newFileButton->isVisible() ? newFileButton->geometry().left() : width()) - 1);
    return area.contains(point);
}

void WorkspaceView::UpdateExpandedState()
{
    SubView::UpdateExpandedState();
    tree->setVisible(IsExpanded());
    // Stored on every update, so that the constructor can restore the state from the settings.
    Settings.workspaceExpanded = IsExpanded();
}

// A new file leaves the folder list unchanged, so listeners are told without marking the workspace
// unsaved or writing its file.
void WorkspaceView::OnFileAdded() { emit WorkspaceModified(); }

void WorkspaceView::OnFileOpenRequested(const QString& filePath, bool temp) { emit FileOpenRequested(filePath, temp); }

void WorkspaceView::OnFilePathChanged(const QString& oldFilePath, const QString& newFilePath)
{
    emit FilePathChanged(oldFilePath, newFilePath);
}

void WorkspaceView::OnFindInSelected(const QString& includedStr, const QString& excludeStr)
{
    emit FindInSelected(includedStr, excludeStr);
}

void WorkspaceView::OnItemDeleted(const QString& path, bool isFolder) { emit ItemDeleted(path, isFolder); }

#include "moc_WorkspaceView.cpp"
