/*
 * Builds the dialog's widget tree in code and fills the form's pointers with it. The small
 * factories create named, parented widgets and unparented rows, which SetupUi then nests: rows
 * into the form layout, the form layout and the button row into the vertical layout on the dialog.
 * Qt's parent ownership deletes the lot with the dialog, so the pointers here own nothing and are
 * valid only while it lives. Texts come last, in a separate step that needs the widgets to exist.
 */
#include "dialogs/OutputHighlightingDialogForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "dialogs/ColorLabel.h"

namespace {

// Used as both minimum and maximum, which pins a swatch at 71 by 16 whatever the layout offers.
const QSize SwatchSize(71, 16);

template <typename Widget>
Widget* Make(QWidget* parent, const char* objectName)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}

// The row has no parent until it is added to another layout; one that is never added would leak.
QHBoxLayout* MakeRow(const char* objectName)
{
    auto* row = new QHBoxLayout();
    row->setObjectName(QLatin1String(objectName));
    return row;
}

ColorLabel* MakeSwatch(QWidget* parent, const char* objectName)
{
    auto* swatch = Make<ColorLabel>(parent, objectName);
    swatch->setMinimumSize(SwatchSize);
    swatch->setMaximumSize(SwatchSize);
    swatch->setFrameShape(QFrame::Box);
    return swatch;
}

// A layout takes ownership of the item it is given, so a fresh spacer is needed for each row.
QSpacerItem* HorizontalSpacer() { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }

} // namespace

void OutputHighlightingDialogForm::SetupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("OutputHighlightingDialog"));
    dialog->resize(400, 225);

    // Passing the dialog installs this as its top-level layout; the others are nested in it.
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    formLayout = new QFormLayout();
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

    nameLabel = Make<QLabel>(dialog, "nameLabel");
    nameLayout = MakeRow("horizontalLayout_2");
    nameLineEdit = Make<QLineEdit>(dialog, "nameLineEdit");
    nameLayout->addWidget(nameLineEdit);
    formLayout->addRow(nameLabel, nameLayout);

    matchLabel = Make<QLabel>(dialog, "matchLabel");
    matchLayout = MakeRow("horizontalLayout_3");
    matchLineEdit = Make<QLineEdit>(dialog, "matchLineEdit");
    regExpCB = Make<QCheckBox>(dialog, "regExpCB");
    matchLayout->addWidget(matchLineEdit);
    matchLayout->addWidget(regExpCB);
    formLayout->addRow(matchLabel, matchLayout);

    foregroundLabel = Make<QLabel>(dialog, "foregroundLabel");
    foregroundLayout = MakeRow("horizontalLayout_4");
    foregroundColor = MakeSwatch(dialog, "foregroundColor");
    foregroundEnabledCB = Make<QCheckBox>(dialog, "foregroundEnabledCB");
    foregroundEnabledCB->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    foregroundLayout->addWidget(foregroundColor);
    foregroundLayout->addWidget(foregroundEnabledCB);
    foregroundLayout->addItem(HorizontalSpacer());
    formLayout->addRow(foregroundLabel, foregroundLayout);

    backgroundLabel = Make<QLabel>(dialog, "backgroundLabel");
    backgroundLayout = MakeRow("backgroundLayout");
    backgroundColor = MakeSwatch(dialog, "backgroundColor");
    backgroundEnabledCB = Make<QCheckBox>(dialog, "backgroundEnabledCB");
    backgroundLayout->addWidget(backgroundColor);
    backgroundLayout->addWidget(backgroundEnabledCB);
    backgroundLayout->addItem(HorizontalSpacer());
    formLayout->addRow(backgroundLabel, backgroundLayout);

    highlightLineLabel = Make<QLabel>(dialog, "highlightLineLabel");
    highlightLineCB = Make<QCheckBox>(dialog, "highlightLineCB");
    formLayout->addRow(highlightLineLabel, highlightLineCB);

    enabledLabel = Make<QLabel>(dialog, "enabledLabel");
    enabledCB = Make<QCheckBox>(dialog, "enabledCB");
    formLayout->addRow(enabledLabel, enabledCB);

    verticalLayout->addLayout(formLayout);
    // Takes up the spare height, so the rows stay at the top and the buttons at the bottom.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    buttonLayout = MakeRow("horizontalLayout");
    buttonLayout->addItem(HorizontalSpacer());
    okButton = Make<QPushButton>(dialog, "okButton");
    cancelButton = Make<QPushButton>(dialog, "cancelButton");
    buttonLayout->addWidget(okButton);
    buttonLayout->addWidget(cancelButton);
    verticalLayout->addLayout(buttonLayout);

    RetranslateUi(dialog);
}

void OutputHighlightingDialogForm::RetranslateUi(QDialog* dialog)
{
    // The struct is no QObject and has no tr of its own; naming the dialog class as context puts
    // these texts beside those the dialog translates with tr.
    const auto text = [](const char* source) {
        return QCoreApplication::translate("OutputHighlightingDialog", source);
    };
    // SetDefaults and SetRule replace this title, so running this step again later would bring
    // "Dialog" back.
    dialog->setWindowTitle(text("Dialog"));
    nameLabel->setText(text("Name:"));
    matchLabel->setText(text("Text Matching:"));
    regExpCB->setText(text("RegExp"));
    foregroundLabel->setText(text("Foreground:"));
    foregroundEnabledCB->setText(text("Enabled"));
    backgroundLabel->setText(text("Background:"));
    backgroundEnabledCB->setText(text("Enabled"));
    highlightLineLabel->setText(text("Highlight Line"));
    enabledLabel->setText(text("Enabled:"));
    okButton->setText(text("OK"));
    cancelButton->setText(text("Cancel"));
}
