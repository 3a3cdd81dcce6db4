#pragma once
// Edits one output highlight rule: its name, the text or expression it
// matches, its two colours each with its own switch, whole-line highlighting
// and whether it is on. Opens in its new-rule state; SetRule fills it with a
// rule to edit. OK refuses an empty name, an empty match text and, with
// "RegExp" ticked, an expression that does not compile. A colour switched off
// stays in the rule's record so that the next edit offers it again.

#include <QColor>
#include <QDialog>
#include <memory>

#include "config/OutputHighlightRule.h"

struct OutputHighlightingDialogForm;

class OutputHighlightingDialog : public QDialog {
    Q_OBJECT

public:
    // The parent is the rule list that runs the dialog.
    explicit OutputHighlightingDialog(QWidget* parent);
    ~OutputHighlightingDialog() override;

    // The new-rule state: "Unnamed", green text, the base colour switched off.
    void SetDefaults();
    void SetRule(const OutputHighlightRule& rule);
    OutputHighlightRule GetRule() const;

public slots:
    void accept() override;
    // A swatch takes clicks only while its colour is switched on.
    void UpdateDisplay();
    void SelectForegroundColor();
    void SelectBackgroundColor();

private:
    std::unique_ptr<OutputHighlightingDialogForm> form;
    QColor defaultTextColor;
    QColor defaultBaseColor;
};
