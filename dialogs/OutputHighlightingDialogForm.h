#pragma once
// The controls of the highlight rule dialog, built in two steps: SetupUi makes
// the widgets with their object names, sizes and layouts, RetranslateUi gives
// them their texts through the translation context "OutputHighlightingDialog".

class ColorLabel;
class QCheckBox;
class QDialog;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

struct OutputHighlightingDialogForm {
    void SetupUi(QDialog* dialog);
    void RetranslateUi(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    QFormLayout* formLayout = nullptr;
    QLabel* nameLabel = nullptr;
    QHBoxLayout* nameLayout = nullptr; // "horizontalLayout_2"
    QLineEdit* nameLineEdit = nullptr;
    QLabel* matchLabel = nullptr;
    QHBoxLayout* matchLayout = nullptr; // "horizontalLayout_3"
    QLineEdit* matchLineEdit = nullptr;
    QCheckBox* regExpCB = nullptr;
    QLabel* foregroundLabel = nullptr;
    QHBoxLayout* foregroundLayout = nullptr; // "horizontalLayout_4"
    ColorLabel* foregroundColor = nullptr;
    QCheckBox* foregroundEnabledCB = nullptr;
    QLabel* backgroundLabel = nullptr;
    QHBoxLayout* backgroundLayout = nullptr;
    ColorLabel* backgroundColor = nullptr;
    QCheckBox* backgroundEnabledCB = nullptr;
    QLabel* highlightLineLabel = nullptr;
    QCheckBox* highlightLineCB = nullptr;
    QLabel* enabledLabel = nullptr;
    QCheckBox* enabledCB = nullptr;
    QHBoxLayout* buttonLayout = nullptr; // "horizontalLayout"
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
