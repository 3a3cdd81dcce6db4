#pragma once
// The About box: the product's display name and the version the plug-in
// registers with Maya. ShowAboutDialog runs one modally over the given window
// (the window's "About..." action calls it).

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

void ShowAboutDialog(QWidget* parent);
