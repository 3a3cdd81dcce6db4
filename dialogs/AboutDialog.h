#pragma once
// The About box: the product's display name and the version the plug-in
// registers with Maya. The window's "About..." action runs one modally over
// the window.

#include <QDialog>
#include <memory>

struct AboutDialogForm;

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

private:
    std::unique_ptr<AboutDialogForm> form;
};
