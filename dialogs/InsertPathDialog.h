#pragma once
// The Insert Path dialog: the user picks or types a file path and sees the text
// that will be inserted at the cursor, absolute or relative to the folder of the
// file being edited, with forward slashes, backslashes or doubled backslashes
// (for string literals). The file chooser opens by itself shortly after the
// dialog is shown. The options are read from and, on OK, stored in the
// "insertPath..." settings.

#include <QDialog>
#include <QDir>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;

class InsertPathDialog : public QDialog {
    Q_OBJECT

public:
    explicit InsertPathDialog(const QString& currentFilePath, QWidget* parent = nullptr);

    // The text to insert (the preview); empty when no path is given.
    QString GetPath() const;

    // The folder the file chooser opens in, shared by every dialog until the
    // plug-in is unloaded; empty until the chooser is first used.
    static QString lastOpenFolder;

public slots:
    void UpdatePreview();
    void ShowOpenFileDialog();
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateWidgets();
    void CreateLayout();

    QLineEdit* pathEdit = nullptr;
    QPushButton* browseButton = nullptr;
    QRadioButton* absoluteRadio = nullptr;
    QRadioButton* relativeRadio = nullptr;
    QCheckBox* forwardSlashesBox = nullptr;
    QCheckBox* escapeBackslashesBox = nullptr;
    QLineEdit* previewEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QDir baseDir;
};
