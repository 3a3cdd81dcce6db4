#pragma once
// The small floating find and replace bar of every editor group and, without
// replacing, of the output view. It searches nothing itself: each change of
// its find text or option toggles becomes one ready expression in
// SearchChanged, the host searches its own text and reports the matches back
// through UpdateMatchCount. The host creates the bar hidden as its child,
// shows, places and raises it, and calls ResizeToWidth with its own width on
// every resize; a narrow bar drops the counter first, then the navigation
// buttons, then the option toggles and the replace buttons.
//
// In output mode replacing stays disabled and the find-in-selection toggle is
// never shown nor connected; its operations do nothing.

#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

class FlatButton;
class KeyBindings;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;

enum FindReplaceMode : quint8 {
    FindReplaceModeCodeEditor = 0,
    FindReplaceModeOutput = 1,
};

class FindReplaceWidget : public QWidget {
    Q_OBJECT

public:
    FindReplaceWidget(FindReplaceMode mode, QWidget* parent);

    // Focus the field and select its text; with find in selection on, the
    // host takes its current selection as the range again.
    void FocusFind();
    void FocusReplace();
    bool HasFindText() const;
    // The same text as now searches again, although the field does not change.
    void SetFindText(const QString& text);
    void SetFindInSelection(bool checked, bool findNext);
    void SetReplaceEnabled(bool enabled);
    // Shows the replace row only while replacing is enabled.
    void ShowReplace(bool show);
    void ResizeToWidth(int availableWidth);
    // current <= 0 keeps the number shown last; it is clamped into 1..total.
    void UpdateMatchCount(int current, int total);
    // Button tooltips "Name (Shortcut)" from the window's bindings.
    void UpdateToolTips(KeyBindings* keyBindings);

    // Tab and Backtab move between the two fields; the find field's width is
    // handed to the replace field so that both line up.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void SearchChanged(const QRegularExpression& regEx, bool findInSelection, bool findNext, bool updateSelection);
    void ReplaceRequested(const QString& replaceText);
    void ReplaceAllRequested(const QString& replaceText);
    void FindNextRequested();
    void FindPreviousRequested();
    void ShowRequested(bool replace);
    void Closed();

public slots:
    void ToggleReplace();
    void ToggleMatchCase();
    void ToggleMatchWord();
    void ToggleRegularExpression();
    void ToggleFindInSelection();
    // Both emit only while the replace row is on screen.
    void Replace();
    void ReplaceAll();
    void FindNext();
    void FindPrevious();
    // Return in the find field: Shift+Return goes backwards.
    void OnReturnPressed();
    // Asks the host to show the bar; the bar never shows itself.
    void Show(bool replace = false);
    // Hides the bar and turns find in selection off without searching again.
    void Close();
    void OnSearchParametersChanged(bool findNext = true, bool updateSelection = false);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateChildren();
    void CreateLayout();
    void Connect();
    // The replace row is switched on (it is on screen whenever the bar is).
    bool IsReplaceRowOn() const;
    // The find field's height, or the buttons' when they are taller.
    int RowHeight() const;
    void ShowMatchCount();

    QLineEdit* findLE = nullptr;
    FlatButton* toggleReplaceBtn = nullptr;
    FlatButton* matchCaseBtn = nullptr;
    FlatButton* matchWordBtn = nullptr;
    FlatButton* regExBtn = nullptr;
    QLabel* matchCountLabel = nullptr;
    FlatButton* previousMatchBtn = nullptr;
    FlatButton* nextMatchBtn = nullptr;
    FlatButton* findInSelectionBtn = nullptr;
    FlatButton* closeBtn = nullptr;
    QLineEdit* replaceLE = nullptr;
    FlatButton* replaceBtn = nullptr;
    FlatButton* replaceAllBtn = nullptr;
    QImage collapsedImage;
    QImage expandedImage;
    bool replaceEnabled = false;
    bool compact = false;
    FindReplaceMode mode;
    int currentMatch = -1;
    int matchTotal = 0;
    // Why the expression last emitted is invalid; empty while it is valid.
    QString expressionError;
    // Widths scaled once by the UI scale in the constructor.
    int horizontalMargin = 100; // kept free beside the bar by the host
    int maximumBarWidth = 400;
    int minimumBarWidth = 140;
    int matchCountMinBarWidth = 350; // narrower bars hide the counter
    int navigationMinBarWidth = 280; // ... previous, next and find in selection
    int optionsMinBarWidth = 200; // ... the option toggles, Replace and Replace All
    int matchCountLabelWidth = 76;
};
