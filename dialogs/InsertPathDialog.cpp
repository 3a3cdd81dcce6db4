/*
 * Turns a typed or chosen file into path text in the form the user picks. Each change to the path
 * field or to an option runs UpdatePreview, which rebuilds the result in the read-only preview
 * field, and GetPath returns that field's text. The file chooser opens shortly after the dialog is
 * shown, or from the browse button, and feeds its choice into the path field. The options start
 * from Settings and go back there only through accept.
 */
#include "dialogs/InsertPathDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "config/Settings.h"
#include "dialogs/DialogPrompts.h"
#include "plugin/bridge/HostBridge.h"

// Shared by all dialogs of this class, so the chooser reopens where the last one ended; empty
// until the first use.
QString InsertPathDialog::lastOpenFolder;

namespace {

// How long after the dialog is shown the file chooser opens by itself.
constexpr int ChooserDelayMs = 200;

} // namespace

InsertPathDialog::InsertPathDialog(const QString& currentFilePath, QWidget* parent)
    : QDialog(parent), baseDir(QFileInfo(currentFilePath).absolutePath())
{
    setObjectName(QStringLiteral("InsertPathDialog"));
    setWindowTitle(tr("Insert Path"));
    setMinimumSize(500, 180);
    CreateWidgets();
    CreateLayout();

    connect(pathEdit, &QLineEdit::textChanged, this, &InsertPathDialog::UpdatePreview);
    // clicked comes once per user action, whereas toggled would fire for both radio buttons when
    // the choice moves from one to the other. The casts give the list a single element type.
    for (QAbstractButton* option :
         {static_cast<QAbstractButton*>(absoluteRadio), static_cast<QAbstractButton*>(relativeRadio),
          static_cast<QAbstractButton*>(forwardSlashesBox), static_cast<QAbstractButton*>(escapeBackslashesBox)})
        connect(option, &QAbstractButton::clicked, this, &InsertPathDialog::UpdatePreview);
    connect(browseButton, &QPushButton::clicked, this, &InsertPathDialog::ShowOpenFileDialog);
    connect(okButton, &QPushButton::clicked, this, &InsertPathDialog::accept);
    // Closing rejects the dialog without passing through accept, so Settings keeps its earlier
    // options.
    connect(cancelButton, &QPushButton::clicked, this, &InsertPathDialog::close);
    // No signal has fired yet, so this first call sets whether the escape box is visible.
    UpdatePreview();
}

// Tab moves through the widgets in the order they are created here, so moving a block changes the
// keyboard order as well.
void InsertPathDialog::CreateWidgets()
{
    pathEdit = new QLineEdit(this);
    pathEdit->setObjectName(QStringLiteral("pathEdit"));
    browseButton = new QPushButton(this);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    browseButton->setFixedSize(36, 20);
    absoluteRadio = new QRadioButton(this);
    absoluteRadio->setObjectName(QStringLiteral("absoluteRadio"));
    relativeRadio = new QRadioButton(this);
    relativeRadio->setObjectName(QStringLiteral("relativeRadio"));
    (Settings.insertPathAbsolute ? absoluteRadio : relativeRadio)->setChecked(true);
    forwardSlashesBox = new QCheckBox(this);
    forwardSlashesBox->setObjectName(QStringLiteral("forwardSlashesBox"));
    forwardSlashesBox->setChecked(Settings.insertPathForwardSlashes);
    escapeBackslashesBox = new QCheckBox(this);
    escapeBackslashesBox->setObjectName(QStringLiteral("escapeBackslashesBox"));
    escapeBackslashesBox->setChecked(Settings.insertPathEscapeBackslashes);
    previewEdit = new QLineEdit(this);
    previewEdit->setObjectName(QStringLiteral("previewEdit"));
    previewEdit->setReadOnly(true);
    okButton = new QPushButton(this);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    browseButton->setText(tr("..."));
    absoluteRadio->setText(tr("Absolute"));
    relativeRadio->setText(tr("Relative"));
    forwardSlashesBox->setText(tr("Use forward slashes"));
    escapeBackslashesBox->setText(tr("Escape backslashes"));
    okButton->setText(tr("OK"));
    cancelButton->setText(tr("Cancel"));
}

void InsertPathDialog::CreateLayout()
{
    // Belongs to the dialog from the start; the rows below are made without a parent and are
    // adopted by addLayout.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(2);

    layout->addWidget(new QLabel(tr("Path:"), this));
    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(4);
    pathRow->addWidget(pathEdit);
    pathRow->addWidget(browseButton);
    layout->addLayout(pathRow);
    layout->addSpacing(8);

    auto* formRow = new QHBoxLayout;
    formRow->addWidget(absoluteRadio);
    formRow->addWidget(relativeRadio);
    formRow->addStretch();
    layout->addLayout(formRow);
    auto* slashRow = new QHBoxLayout;
    slashRow->addWidget(forwardSlashesBox);
    slashRow->addWidget(escapeBackslashesBox);
    slashRow->addStretch();
    layout->addLayout(slashRow);
    layout->addSpacing(8);

    layout->addWidget(new QLabel(tr("Preview:"), this));
    layout->addWidget(previewEdit);
    layout->addSpacing(8);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(4);
    buttonRow->addStretch();
    buttonRow->addWidget(okButton);
    buttonRow->addWidget(cancelButton);
    layout->addLayout(buttonRow);
    // Takes up spare height, so the rows stay together at the top when the dialog is made taller.
    layout->addStretch();
}

QString InsertPathDialog::GetPath() const { return previewEdit->text(); }

// With "/work/scripts" as baseDir, a typed "tex/a.png" first becomes "/work/scripts/tex/a.png".
// Relative turns that back into "tex/a.png"; without forward slashes it is shown as "tex\a.png",
// and with escaping as "tex\\a.png".
void InsertPathDialog::UpdatePreview()
{
    // With forward slashes there is nothing to escape. The hidden box keeps its tick, which accept
    // still stores.
    escapeBackslashesBox->setVisible(!forwardSlashesBox->isChecked());
    QString path = pathEdit->text();
    if (path.isEmpty()) {
        previewEdit->clear();
        return;
    }
    // Joined to baseDir first, since absoluteFilePath would resolve a relative path against the
    // process's working folder.
    if (QDir::isRelativePath(path))
        path = QStringLiteral("%1/%2").arg(baseDir.absolutePath(), path);
    path = QFileInfo(path).absoluteFilePath();
    // A file outside baseDir gets "..": "/work/tex/a.png" seen from "/work/scripts" is
    // "../tex/a.png". On Windows a path on another drive stays absolute.
    if (relativeRadio->isChecked())
        path = baseDir.relativeFilePath(path);
    // Comes last because Qt's path functions work with "/"; the replacement is one backslash, or
    // two when escaping.
    if (!forwardSlashesBox->isChecked())
        path.replace(QLatin1Char('/'),
                     escapeBackslashesBox->isChecked() ? QStringLiteral("\\\\") : QStringLiteral("\\"));
    previewEdit->setText(path);
}

void InsertPathDialog::ShowOpenFileDialog()
{
    if (lastOpenFolder.isEmpty())
        lastOpenFolder = GetUserScriptDir();
    // A typed relative path means the same file here as in the preview: one
    // beside the edited file, not in Maya's working folder.
    const QString typed = pathEdit->text();
    // An empty text resolves to baseDir itself, which may well exist, so the test below checks for
    // it separately to keep the remembered folder.
    const QFileInfo typedInfo(QDir::isRelativePath(typed) ? baseDir.filePath(typed) : typed);
    if (!typed.isEmpty() && typedInfo.exists())
        lastOpenFolder = typedInfo.isDir() ? typedInfo.absoluteFilePath() : typedInfo.absolutePath();

    const QString chosen = CurrentPrompts().ChooseOpenFile(this, tr("Open File"), lastOpenFolder);
    if (chosen.isEmpty())
        return;
    // Fires textChanged, which updates the preview without a call here.
    pathEdit->setText(chosen);
    lastOpenFolder = QFileInfo(chosen).absolutePath();
}

void InsertPathDialog::showEvent(QShowEvent*)
{
    // Returns at once, so the dialog can appear before the modal chooser opens over it. Tied to
    // this object, the timer does nothing once the dialog is destroyed.
    QTimer::singleShot(ChooserDelayMs, this, &InsertPathDialog::ShowOpenFileDialog);
}

// Stores the options before QDialog::accept ends the dialog, so code that runs after it already
// sees the new choices.
void InsertPathDialog::accept()
{
    Settings.insertPathAbsolute = absoluteRadio->isChecked();
    Settings.insertPathForwardSlashes = forwardSlashesBox->isChecked();
    Settings.insertPathEscapeBackslashes = escapeBackslashesBox->isChecked();
    QDialog::accept();
}

#include "moc_InsertPathDialog.cpp"
