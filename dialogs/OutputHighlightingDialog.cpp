/*
 * Copies an OutputHighlightRule into the form's controls and builds a new rule from them when
 * asked. The constructor fills in the new-rule state and then wires the signals; a caller editing
 * an existing rule calls SetRule before running the dialog and GetRule after it was accepted. The
 * colour switches decide both whether a swatch reacts and which colours the rule applies, so
 * UpdateDisplay runs again when one is toggled. accept stands between the OK button and the
 * result, so a rule read after acceptance has passed its checks.
 */
#include "dialogs/OutputHighlightingDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "dialogs/ColorLabel.h"
#include "dialogs/DialogPrompts.h"
#include "dialogs/OutputHighlightingDialogForm.h"

namespace {

// The brush colour when the colour applies, else the colour last picked, else
// the text view's own.
QColor SwatchColor(bool enabled, const QBrush& brush, const QColor& picked, const QColor& fallback)
{
    // With the switch off, a picked colour of red gives red, and an invalid one gives the
    // fallback.
    if (enabled)
        return brush.color();
    return picked.isValid() ? picked : fallback;
}

void PickColor(QWidget* parent, ColorLabel* swatch)
{
    // An invalid colour counts as no choice and leaves the swatch as it was.
    const QColor chosen =
        CurrentPrompts().ChooseColor(parent, swatch->GetColor(), OutputHighlightingDialog::tr("Select Color"));
    if (chosen.isValid())
        swatch->SetColor(chosen);
}

} // namespace

OutputHighlightingDialog::OutputHighlightingDialog(QWidget* parent)
    : QDialog(parent), form(std::make_unique<OutputHighlightingDialogForm>())
{
    form->SetupUi(this);
    // The signals are not connected yet, so the toggles made here reach no slot and SetDefaults
    // calls UpdateDisplay itself.
    SetDefaults();
    connect(form->foregroundColor, &ColorLabel::Clicked, this, &OutputHighlightingDialog::SelectForegroundColor);
    connect(form->backgroundColor, &ColorLabel::Clicked, this, &OutputHighlightingDialog::SelectBackgroundColor);
    connect(form->foregroundEnabledCB, &QCheckBox::toggled, this, &OutputHighlightingDialog::UpdateDisplay);
    connect(form->backgroundEnabledCB, &QCheckBox::toggled, this, &OutputHighlightingDialog::UpdateDisplay);
    connect(form->okButton, &QPushButton::clicked, this, &OutputHighlightingDialog::accept);
    connect(form->cancelButton, &QPushButton::clicked, this, &OutputHighlightingDialog::reject);
}

// Defined here, where the form's type is complete, because unique_ptr must be able to delete it.
OutputHighlightingDialog::~OutputHighlightingDialog() = default;

void OutputHighlightingDialog::SetDefaults()
{
    setWindowTitle(tr("New Highlight"));
    // The colours a rule without its own would show in the output view.
    const QPlainTextEdit textView;
    // SetRule falls back on these two, so they must be read before it runs; the constructor sees
    // to that.
    defaultTextColor = textView.palette().color(QPalette::Text);
    defaultBaseColor = textView.palette().color(QPalette::Base);

    form->nameLineEdit->setText(tr("Unnamed"));
    form->foregroundColor->SetColor(QColor(0, 255, 0));
    form->foregroundEnabledCB->setChecked(true);
    form->backgroundColor->SetColor(defaultBaseColor);
    form->backgroundEnabledCB->setChecked(false);
    form->enabledCB->setChecked(true);
    form->matchLineEdit->clear();
    form->regExpCB->setChecked(false);
    form->highlightLineCB->setChecked(false);
    UpdateDisplay();
}

void OutputHighlightingDialog::SetRule(const OutputHighlightRule& rule)
{
    setWindowTitle(tr("Edit Highlight"));
    form->nameLineEdit->setText(rule.name);
    form->foregroundColor->SetColor(
        SwatchColor(rule.foregroundEnabled, rule.format.foreground(), rule.foreground, defaultTextColor));
    form->foregroundEnabledCB->setChecked(rule.foregroundEnabled);
    form->backgroundColor->SetColor(
        SwatchColor(rule.backgroundEnabled, rule.format.background(), rule.background, defaultBaseColor));
    form->backgroundEnabledCB->setChecked(rule.backgroundEnabled);
    form->matchLineEdit->setText(rule.matchText);
    form->regExpCB->setChecked(rule.regExp);
    form->highlightLineCB->setChecked(rule.highlightLine);
    form->enabledCB->setChecked(rule.enabled);
    // setChecked emits toggled only when the state changes, so the swatches are brought in line
    // explicitly.
    UpdateDisplay();
}

OutputHighlightRule OutputHighlightingDialog::GetRule() const
{
    const bool foregroundOn = form->foregroundEnabledCB->isChecked();
    const bool backgroundOn = form->backgroundEnabledCB->isChecked();
    // A colour switched off goes in as an invalid QColor, so the constructor gets only the colours
    // in use.
    OutputHighlightRule rule(form->nameLineEdit->text(), foregroundOn ? form->foregroundColor->GetColor() : QColor(),
                             backgroundOn ? form->backgroundColor->GetColor() : QColor(), form->matchLineEdit->text(),
                             form->regExpCB->isChecked(), form->highlightLineCB->isChecked(),
                             form->enabledCB->isChecked());
    // Kept though switched off, so the next edit shows the colour last picked.
    if (!foregroundOn)
        rule.foreground = form->foregroundColor->GetColor();
    if (!backgroundOn)
        rule.background = form->backgroundColor->GetColor();
    return rule;
}

void OutputHighlightingDialog::accept()
{
    QString problem;
    // The checks run in order and only the first failure is reported. The expression is tested
    // only with RegExp ticked: "a(" is accepted as plain text but refused as an expression.
    if (form->nameLineEdit->text().isEmpty())
        problem = tr("Name field is empty");
    else if (form->matchLineEdit->text().isEmpty())
        problem = tr("Text matching field is empty");
    else if (form->regExpCB->isChecked() && !QRegularExpression(form->matchLineEdit->text()).isValid())
        // Such a rule would never match anything, without a word of why.
        problem = tr("Text matching is not a valid regular expression");
    if (!problem.isEmpty()) {
        CurrentPrompts().Warn(this, tr("Invalid"), problem);
        // Returning without the base call keeps the dialog open with its input intact.
        return;
    }
    QDialog::accept();
}

void OutputHighlightingDialog::UpdateDisplay()
{
    form->foregroundColor->setEnabled(form->foregroundEnabledCB->isChecked());
    form->backgroundColor->setEnabled(form->backgroundEnabledCB->isChecked());
}

void OutputHighlightingDialog::SelectForegroundColor() { PickColor(this, form->foregroundColor); }

void OutputHighlightingDialog::SelectBackgroundColor() { PickColor(this, form->backgroundColor); }

#include "moc_OutputHighlightingDialog.cpp"
