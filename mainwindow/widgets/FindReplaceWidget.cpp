/*
 * Builds the bar's fields and buttons, turns edits and option toggles into one search expression,
 * and passes the other actions on as signals. A changed text or option ends in
 * OnSearchParametersChanged, which reads the controls afresh, so there is no second copy of the
 * options to keep in step. The host's counts return through UpdateMatchCount, and the label shows
 * either them or the expression's error. Whether the replace row is on is recorded only in the
 * replace field's own hidden flag, which ShowReplace sets and ResizeToWidth reads; both combine it
 * with the width to decide on the replace buttons.
 */
#include "mainwindow/widgets/FindReplaceWidget.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "config/KeyBindings.h"
#include "mainwindow/widgets/BuildSearchRegex.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"

namespace {

// Unscaled pixels. NewButton and RowHeight each scale it, so that a row is high enough for its
// buttons.
const int ButtonSize = 18;

const QString MatchCountText = QStringLiteral("%1 of %2");
const QString NoResultsText = QStringLiteral("No Results");
const QString InvalidExpressionText = QStringLiteral("Invalid expression");
const QString ToolTipText = QStringLiteral("%1 (%2)");

// Each name is used twice: as the button's first tooltip, and in UpdateToolTips as the part before
// the shortcut, so that a binding of F3 would give "Next Match (F3)".
const QString NextMatchName = QStringLiteral("Next Match");
const QString PreviousMatchName = QStringLiteral("Previous Match");
const QString ReplaceName = QStringLiteral("Replace");
const QString ReplaceAllName = QStringLiteral("Replace All");

QImage Icon(const char* name) { return QImage(QStringLiteral(":/te2_icons/") + QLatin1String(name)); }

QLineEdit* NewLineEdit(const char* name, QWidget* parent)
{
    auto* lineEdit = new QLineEdit(parent);
    lineEdit->setObjectName(QLatin1String(name));
    return lineEdit;
}

// The icon's padding is in plain pixels: only the button's size is scaled.
FlatButton* NewButton(const char* name, const QImage& icon, int padding, const QString& toolTip, QWidget* parent)
{
    auto* button = new FlatButton(parent);
    button->setObjectName(QLatin1String(name));
    SetScaledFixedSize(button, ButtonSize, ButtonSize);
    button->SetImage(icon, padding);
    button->setToolTip(toolTip);
    return button;
}

} // namespace

FindReplaceWidget::FindReplaceWidget(FindReplaceMode mode, QWidget* parent) : QWidget(parent), mode(mode)
{
    // The bar floats over its host, whose content would otherwise show through the gaps between
    // the controls.
    setAutoFillBackground(true);
    // The members start as unscaled defaults. This runs before CreateChildren, which already uses
    // matchCountLabelWidth, and must run only once, since a second pass would scale the scaled
    // values again.
    for (int* width : {&horizontalMargin, &maximumBarWidth, &minimumBarWidth, &matchCountMinBarWidth,
                       &navigationMinBarWidth, &optionsMinBarWidth, &matchCountLabelWidth})
        *width = ScaledPixels(*width);

    collapsedImage = Icon("view_collapsed.png");
    expandedImage = Icon("view_expanded.png");

    // The order matters: the layout and the connections use the widgets created first, and
    // RowHeight below asks the find field for its size.
    CreateChildren();
    CreateLayout();
    Connect();

    // Children hidden explicitly stay hidden when the bar itself is shown, so the bar opens with
    // its find row alone.
    replaceLE->hide();
    replaceBtn->hide();
    replaceAllBtn->hide();
    setFixedHeight(RowHeight());
}

void FindReplaceWidget::CreateChildren()
{
    findLE = NewLineEdit("findLE", this);
    // No icon until the host enables replacing.
    toggleReplaceBtn = NewButton("toggleReplaceBtn", QImage(), 0, QStringLiteral("Toggle Replace"), this);
    matchCaseBtn = NewButton("matchCaseBtn", Icon("match_case.png"), 2, QStringLiteral("Match Case"), this);
    matchWordBtn = NewButton("matchWordBtn", Icon("match_word.png"), 1, QStringLiteral("Match Whole Word"), this);
    regExBtn = NewButton("regExBtn", Icon("regular_expression.png"), 6, QStringLiteral("Use Regular Expression"), this);

    matchCountLabel = new QLabel(NoResultsText, this);
    matchCountLabel->setObjectName(QStringLiteral("matchCountLabel"));
    matchCountLabel->setAlignment(Qt::AlignCenter);
    matchCountLabel->setMinimumWidth(matchCountLabelWidth);

    // One image serves both directions: the previous arrow is the next arrow flipped left to
    // right.
    previousMatchBtn =
        NewButton("previousMatchBtn", Icon("next.png").mirrored(true, false), 6, PreviousMatchName, this);
    nextMatchBtn = NewButton("nextMatchBtn", Icon("next.png"), 6, NextMatchName, this);
    findInSelectionBtn =
        NewButton("findInSelectionBtn", Icon("text.png"), 6, QStringLiteral("Find in Selection"), this);
    if (mode == FindReplaceModeOutput)
        findInSelectionBtn->hide();
    closeBtn = NewButton("closeBtn", Icon("close_white.png"), 10, QStringLiteral("Close"), this);

    replaceLE = NewLineEdit("replaceLE", this);
    replaceBtn = NewButton("replaceBtn", Icon("replace.png"), 1, ReplaceName, this);
    replaceAllBtn = NewButton("replaceAllBtn", Icon("replace_all.png"), 0, ReplaceAllName, this);
}

void FindReplaceWidget::CreateLayout()
{
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(toggleReplaceBtn);
    findRow->addWidget(findLE);
    findRow->addWidget(matchCaseBtn);
    findRow->addSpacing(1);
    findRow->addWidget(matchWordBtn);
    findRow->addSpacing(1);
    findRow->addWidget(regExBtn);
    findRow->addWidget(matchCountLabel);
    findRow->addWidget(previousMatchBtn);
    findRow->addWidget(nextMatchBtn);
    findRow->addWidget(findInSelectionBtn);
    findRow->addWidget(closeBtn);

    auto* replaceRow = new QHBoxLayout;
    // Stands in for the toggle button of the row above, so that the replace field begins exactly
    // below the find field.
    replaceRow->addSpacing(toggleReplaceBtn->width());
    replaceRow->addWidget(replaceLE);
    replaceRow->addWidget(replaceBtn);
    replaceRow->addSpacing(2);
    replaceRow->addWidget(replaceAllBtn);
    replaceRow->addStretch();

    // Passing the bar makes this its layout. The two rows have no parent until addLayout hands
    // them over.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QHBoxLayout* row : {findRow, replaceRow}) {
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        column->addLayout(row);
    }
}

void FindReplaceWidget::Connect()
{
    connect(toggleReplaceBtn, SIGNAL(clicked()), this, SLOT(ToggleReplace()));
    connect(matchCaseBtn, SIGNAL(clicked()), this, SLOT(ToggleMatchCase()));
    connect(matchWordBtn, SIGNAL(clicked()), this, SLOT(ToggleMatchWord()));
    connect(regExBtn, SIGNAL(clicked()), this, SLOT(ToggleRegularExpression()));
    connect(previousMatchBtn, SIGNAL(clicked()), this, SLOT(FindPrevious()));
    connect(nextMatchBtn, SIGNAL(clicked()), this, SLOT(FindNext()));
    connect(closeBtn, SIGNAL(clicked()), this, SLOT(Close()));
    connect(replaceBtn, SIGNAL(clicked()), this, SLOT(Replace()));
    connect(replaceAllBtn, SIGNAL(clicked()), this, SLOT(ReplaceAll()));
    if (mode == FindReplaceModeCodeEditor)
        connect(findInSelectionBtn, SIGNAL(clicked()), this, SLOT(ToggleFindInSelection()));
    // The slot takes none of the signal's text and runs with its defaults: find the next match,
    // leave the selection range alone.
    connect(findLE, SIGNAL(textChanged(const QString&)), this, SLOT(OnSearchParametersChanged()));
    connect(findLE, SIGNAL(returnPressed()), this, SLOT(OnReturnPressed()));
    // The filter sees a field's events before the field does, which lets it take Tab and follow
    // the find field's width.
    findLE->installEventFilter(this);
    replaceLE->installEventFilter(this);
}

void FindReplaceWidget::FocusFind()
{
    findLE->setFocus(Qt::OtherFocusReason);
    findLE->selectAll();
    // Searches again with findNext off, so the host is asked to renew its range but not to move to
    // another match.
    if (findInSelectionBtn->IsChecked())
        OnSearchParametersChanged(false, true);
}

void FindReplaceWidget::FocusReplace()
{
    replaceLE->setFocus(Qt::OtherFocusReason);
    replaceLE->selectAll();
    if (findInSelectionBtn->IsChecked())
        OnSearchParametersChanged(false, true);
}

bool FindReplaceWidget::HasFindText() const { return !findLE->text().isEmpty(); }

void FindReplaceWidget::SetFindText(const QString& text)
{
    // setText emits textChanged only when the text differs, so an equal text has to start the
    // search directly.
    if (text == findLE->text())
        OnSearchParametersChanged(true, false);
    else
        findLE->setText(text); // its textChanged runs the search
}

void FindReplaceWidget::SetFindInSelection(bool checked, bool findNext)
{
    if (mode != FindReplaceModeCodeEditor)
        return;
    // Setting the button's state emits nothing by itself; the search below is what tells the host,
    // and it runs even when the state was already the same.
    findInSelectionBtn->SetChecked(checked);
    OnSearchParametersChanged(findNext, false);
}

void FindReplaceWidget::SetReplaceEnabled(bool enabled)
{
    // Set before the call to ShowReplace, which reads it. That call is made even if the row stays
    // as it was, because it also chooses the toggle button's icon. Disabling hides the row, and
    // enabling again does not bring it back: its hidden flag is by then the only record.
    replaceEnabled = enabled;
    toggleReplaceBtn->setEnabled(enabled);
    ShowReplace(enabled && IsReplaceRowOn());
}

void FindReplaceWidget::ShowReplace(bool show)
{
    const bool visible = replaceEnabled && show;
    replaceLE->setVisible(visible);
    // A compact bar keeps the replace field but has no room for its buttons.
    replaceBtn->setVisible(visible && !compact);
    replaceAllBtn->setVisible(visible && !compact);
    setFixedHeight(RowHeight() * (visible ? 2 : 1));
    toggleReplaceBtn->SetImage(!replaceEnabled ? QImage() : visible ? expandedImage : collapsedImage, 0);
}

// With unscaled widths: 500 available gives the full 400 with everything shown; 420 gives 320,
// which hides the counter; 360 gives 260, which also hides the navigation; 280 gives 180, which
// hides the options too. With 200 available the result of 100 is raised to the minimum of 140, so
// the bar then takes more than its margin leaves.
void FindReplaceWidget::ResizeToWidth(int availableWidth)
{
    compact = false;
    bool counter = true;
    bool navigation = true;
    bool options = true;
    if (availableWidth >= horizontalMargin + maximumBarWidth) {
        setFixedWidth(maximumBarWidth);
    } else {
        const int width = qMax(availableWidth - horizontalMargin, minimumBarWidth);
        setFixedWidth(width);
        counter = width >= matchCountMinBarWidth;
        navigation = width >= navigationMinBarWidth;
        options = width >= optionsMinBarWidth;
        // Remembered for ShowReplace, which may open the row later without knowing the width.
        compact = !options;
    }

    matchCountLabel->setVisible(counter);
    for (FlatButton* button : {matchCaseBtn, matchWordBtn, regExBtn})
        button->setVisible(options);
    previousMatchBtn->setVisible(navigation);
    nextMatchBtn->setVisible(navigation);
    findInSelectionBtn->setVisible(navigation && mode == FindReplaceModeCodeEditor);
    // The replace field itself is not touched here, so a change of width never switches the row on
    // or off.
    replaceBtn->setVisible(IsReplaceRowOn() && options);
    replaceAllBtn->setVisible(IsReplaceRowOn() && options);
}

// A total of 5 with no current match yet shows "1 of 5", because -1 is raised to 1. If 7 was shown
// last and only 3 matches remain, it becomes "3 of 3". With a total of 0 the number is kept for
// the next count.
void FindReplaceWidget::UpdateMatchCount(int current, int total)
{
    if (current > 0)
        currentMatch = current;
    matchTotal = total;
    if (total > 0)
        currentMatch = qBound(1, currentMatch, total);
    ShowMatchCount();
}

void FindReplaceWidget::ShowMatchCount()
{
    // An invalid expression matches nothing; saying "No Results" would
    // present the failure as an answer.
    if (!expressionError.isEmpty()) {
        matchCountLabel->setText(InvalidExpressionText);
        matchCountLabel->setToolTip(expressionError);
        return;
    }
    // Removes the error text that an earlier invalid expression left on the label.
    matchCountLabel->setToolTip(QString());
    matchCountLabel->setText(matchTotal > 0 ? MatchCountText.arg(currentMatch).arg(matchTotal) : NoResultsText);
}

// The bindings are used without a test, so they must not be null. A command without a shortcut
// gets its bare name, with no empty brackets.
void FindReplaceWidget::UpdateToolTips(KeyBindings* keyBindings)
{
    struct ButtonBinding {
        FlatButton* button;
        // Only a reference: it names one of the constants above, which outlive this array.
        const QString& name;
        KeyBindingId id;
    };
    const ButtonBinding buttons[] = {
        {nextMatchBtn, NextMatchName, KeyBindingId::findNext},
        {previousMatchBtn, PreviousMatchName, KeyBindingId::findPrevious},
        {replaceBtn, ReplaceName, KeyBindingId::replaceNext},
        {replaceAllBtn, ReplaceAllName, KeyBindingId::replaceAll},
    };
    for (const ButtonBinding& entry : buttons) {
        const QString shortcut = keyBindings->GetShortcut(entry.id).toString(QKeySequence::PortableText);
        // Passing both texts in one call fills the markers in a single pass, so a percent sign in
        // the shortcut is not taken for another marker.
        entry.button->setToolTip(shortcut.isEmpty() ? entry.name : ToolTipText.arg(entry.name, shortcut));
    }
}

bool FindReplaceWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != findLE && watched != replaceLE)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
            return false;
        const Qt::FocusReason reason = key == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason;
        // With the replace row hidden, neither branch applies to the find field; the key is still
        // consumed and the focus stays where it is.
        if (watched == findLE && replaceLE->isVisible())
            replaceLE->setFocus(reason);
        else if (watched == replaceLE)
            findLE->setFocus(reason);
        return true; // the focus never leaves the bar by Tab
    }
    // Only observed: returning false below lets the field handle its own resize as well.
    if (event->type() == QEvent::Resize && watched == findLE)
        replaceLE->setFixedWidth(findLE->width());
    return false;
}

// Has no effect on the row while replacing is disabled, since ShowReplace checks that itself.
void FindReplaceWidget::ToggleReplace() { ShowReplace(!IsReplaceRowOn()); }

// A click does not change a FlatButton's checked state. The slot flips it first, because the
// search that follows reads the state from the button.
void FindReplaceWidget::ToggleMatchCase()
{
    matchCaseBtn->SetChecked(!matchCaseBtn->IsChecked());
    OnSearchParametersChanged(true, false);
}

void FindReplaceWidget::ToggleMatchWord()
{
    matchWordBtn->SetChecked(!matchWordBtn->IsChecked());
    OnSearchParametersChanged(true, false);
}

void FindReplaceWidget::ToggleRegularExpression()
{
    regExBtn->SetChecked(!regExBtn->IsChecked());
    OnSearchParametersChanged(true, false);
}

void FindReplaceWidget::ToggleFindInSelection()
{
    // The slot is public, so leaving it unconnected in output mode would not be enough to keep it
    // from running.
    if (mode != FindReplaceModeCodeEditor)
        return;
    findInSelectionBtn->SetChecked(!findInSelectionBtn->IsChecked());
    OnSearchParametersChanged(true, false);
}

void FindReplaceWidget::Replace()
{
    // isVisible also requires the bar to be shown, unlike IsReplaceRowOn. In a compact bar the
    // field is visible without its buttons, so the action still works when it is called by other
    // means.
    if (replaceLE->isVisible())
        emit ReplaceRequested(replaceLE->text());
}

void FindReplaceWidget::ReplaceAll()
{
    if (replaceLE->isVisible())
        emit ReplaceAllRequested(replaceLE->text());
}

void FindReplaceWidget::FindNext() { emit FindNextRequested(); }

void FindReplaceWidget::FindPrevious() { emit FindPreviousRequested(); }

void FindReplaceWidget::OnReturnPressed()
{
    // returnPressed carries no modifiers, so they are read from the application.
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
        emit FindPreviousRequested();
    else
        emit FindNextRequested();
}

void FindReplaceWidget::Show(bool replace) { emit ShowRequested(replace); }

void FindReplaceWidget::Close()
{
    hide();
    findInSelectionBtn->SetChecked(false);
    // Emitted last, so that a directly connected host already finds the bar hidden and the toggle
    // off.
    emit Closed();
}

void FindReplaceWidget::OnSearchParametersChanged(bool findNext, bool updateSelection)
{
    const QRegularExpression regex =
        BuildSearchRegex(findLE->text(), matchCaseBtn->IsChecked(), matchWordBtn->IsChecked(), regExBtn->IsChecked());
    // Only a regular expression typed by the user can be invalid.
    const QString error = regex.isValid() ? QString() : regex.errorString();
    // The error is stored before the signal goes out: a host that reports its count from within
    // SearchChanged then gets the right label. While there is an error, counts are stored but not
    // shown.
    if (error != expressionError) {
        expressionError = error;
        ShowMatchCount();
    }
    // An invalid expression is emitted too, so the host has to cope with one.
    emit SearchChanged(regex, findInSelectionBtn->IsChecked(), findNext, updateSelection);
}

// Keys that the focused field leaves unused travel up to the bar; here Escape closes it and the
// others get the default handling.
void FindReplaceWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        Close();
    else
        QWidget::keyPressEvent(event);
}

int FindReplaceWidget::RowHeight() const
{
    // The field's font may not grow with the UI scale as the buttons do: a
    // row never gets lower than its buttons, which would overlap the next row.
    return qMax(findLE->sizeHint().height(), ScaledPixels(ButtonSize));
}

// isHidden reports the field's own flag, not whether it is on screen, so the row's state survives
// hiding and showing the bar.
bool FindReplaceWidget::IsReplaceRowOn() const { return !replaceLE->isHidden(); }

#include "moc_FindReplaceWidget.cpp"
