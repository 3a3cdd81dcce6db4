/*
 * Builds the About dialog's widgets from top to bottom: a header with the title above a version
 * row, then a read-only text that takes the remaining space. SetupUi creates everything and ends
 * by calling RetranslateUi, which fills in the texts. The dialog owns the widgets and layouts, so
 * the struct's pointers are valid only while the dialog lives.
 */
#include "dialogs/AboutDialogForm.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

// Meant for one call on a dialog without a layout: a second call would make a second set of
// widgets and overwrite the pointers to the first.
void AboutDialogForm::SetupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("AboutDialog"));
    dialog->resize(400, 240);
    dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The same size as the resize above, so the dialog opens at its smallest and can only grow.
    dialog->setMinimumSize(400, 240);

    // Passing the dialog makes this its top-level layout, which resizes the contents with the
    // window.
    outerLayout = new QVBoxLayout(dialog);
    outerLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    outerLayout->setSpacing(4);
    outerLayout->setContentsMargins(6, 6, 6, 6);

    // Made without a parent, as addLayout below hands it to outerLayout; versionLayout joins
    // headerLayout in the same way.
    headerLayout = new QVBoxLayout();
    headerLayout->setObjectName(QStringLiteral("verticalLayout"));
    // -1 keeps the style's margin on the left and at the top.
    headerLayout->setContentsMargins(-1, -1, 0, 10);
    titleLabel = new QLabel(dialog);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setMinimumWidth(360);
    headerLayout->addWidget(titleLabel);

    versionLayout = new QHBoxLayout();
    versionLayout->setObjectName(QStringLiteral("horizontalLayout"));
    versionLabel = new QLabel(dialog);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Caps the caption's width so that the number stays close beside it when the dialog is
    // widened.
    versionLabel->setMaximumWidth(54);
    versionNumberLabel = new QLabel(dialog);
    versionNumberLabel->setObjectName(QStringLiteral("versionNumberLabel"));
    versionLayout->addWidget(versionLabel);
    versionLayout->addWidget(versionNumberLabel);
    headerLayout->addLayout(versionLayout);
    outerLayout->addLayout(headerLayout);

    textEdit = new QTextEdit(dialog);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Keeps the text out of the Tab order and shows no cursor in it.
    textEdit->setFocusPolicy(Qt::NoFocus);
    textEdit->setReadOnly(true);
    outerLayout->addWidget(textEdit);

    // Comes last because RetranslateUi uses the label and text pointers without testing them for
    // null.
    RetranslateUi(dialog);
}

// Sets every text afresh, so calling it again also brings back the placeholders that AboutDialog
// replaced.
void AboutDialogForm::RetranslateUi(QDialog* dialog)
{
    const auto text = [](const char* source) { return QCoreApplication::translate("AboutDialog", source); };
    dialog->setWindowTitle(text("About"));
    titleLabel->setText(text("<html><head/><body style=\"font-size:8pt;\">"
                             "<p style=\"margin-top:14px; margin-bottom:12px;\">"
                             "<span style=\"font-size:12pt; font-weight:600;\">Application Name</span></p>"
                             "</body></html>"));
    versionLabel->setText(text("Version: "));
    // Only a filler: AboutDialog overwrites it with PluginVersion.
    versionNumberLabel->setText(text("1.01"));
    textEdit->setHtml(text("<html><head/><body>"
                           "<p><span style=\"font-size:8pt;\">Application Name</span></p>"
                           "<p><span style=\"font-size:8pt;\">A MEL and Python script editor for Maya: tabbed "
                           "editors in up to three groups, an output panel with filters and highlight rules, "
                           "a workspace explorer, an outline of the current script, find and replace across "
                           "files, and quick help for MEL commands.</span></p>"
                           "</body></html>"));
}
