#pragma once
// The controls of the About dialog, built in two steps: SetupUi makes the
// widgets with their object names, sizes and layouts, RetranslateUi gives them
// their texts through the translation context "AboutDialog". The texts carry
// the placeholder "Application Name", which the dialog replaces.

class QDialog;
class QHBoxLayout;
class QLabel;
class QTextEdit;
class QVBoxLayout;

struct AboutDialogForm {
    void SetupUi(QDialog* dialog);
    void RetranslateUi(QDialog* dialog);

    QVBoxLayout* outerLayout = nullptr; // "verticalLayout_2"
    QVBoxLayout* headerLayout = nullptr; // "verticalLayout"
    QLabel* titleLabel = nullptr;
    QHBoxLayout* versionLayout = nullptr; // "horizontalLayout"
    QLabel* versionLabel = nullptr;
    QLabel* versionNumberLabel = nullptr;
    QTextEdit* textEdit = nullptr;
};
