#pragma once
// The completion popup of a code editor: a list of candidates under the
// cursor, opened by the editor and answering only through Accepted. The base
// owns the list, the prefix, the filter, the placement and the keys; the MEL
// and Python completers derive from it, supply the candidates and decide when
// the popup opens.
//
// The editor drives it only through UpdateCompletion (with SetListFont before
// opening); keys the popup does not use are sent on to the editor, which
// calls UpdateCompletion again while the popup is visible.

#include <QPointer>
#include <QRect>
#include <QString>
#include <QTextCursor>
#include <QWidget>

class QFont;
class QKeyEvent;
class QListView;
class QShowEvent;
class QSortFilterProxyModel;

class AutoCompleter : public QWidget {
    Q_OBJECT

public:
    explicit AutoCompleter(QWidget* parent);
    ~AutoCompleter() override;

    // Called once by the editor right after construction; leaves the popup hidden.
    void SetUpPopup();
    void SelectCurrentRow();
    int RowCount() const;
    // Row 0, or the first row that starts with the prefix in exact case.
    void SelectBestMatch();
    void SetListFont(const QFont& font);
    // Keeps the rows that start with the prefix, in the subclass's case sensitivity.
    void ApplyFilter();
    // Sizes the popup to its rows with its top-left at popupRect's (screen
    // coordinates), cut at the screen's edges, never moved.
    void PlacePopup(QRect popupRect);
    // The same sizing from the current geometry: the open popup keeps its place.
    void ResizePopup();

    // Opens, refreshes or closes the popup for the cursor. popupRect counts
    // only while the popup is hidden; acceptIfSingle (an explicit request)
    // accepts a single candidate without showing the list.
    virtual void UpdateCompletion(QTextCursor cursor, QRect popupRect, bool acceptIfSingle) = 0;
    // Creates the model once and gives it to the list.
    virtual void InitializeModel() = 0;
    // Sets the prefix from the word before the cursor; true when there is
    // something to complete (a plain word not after "-" or "$").
    virtual bool ExtractPrefix(QTextCursor cursor);
    virtual Qt::CaseSensitivity FilterCaseSensitivity() const;

    QString GetPrefix() const { return prefix; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A candidate was chosen: text replaces the prefixLength characters
    // before the editor's cursor.
    void Accepted(const QString& text, int prefixLength);

public slots:
    // Accepts the current row; without one the popup stays as it is.
    void ApplySelection();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // What both completers do once they have their rows: refilter an open
    // popup (closing it when nothing is left), or open a hidden one.
    void RefreshVisiblePopup();
    void OpenHiddenPopup(QRect popupRect, bool acceptIfSingle);
    void SetModel(QSortFilterProxyModel* proxy);

    QListView* listView = nullptr; // a child of the popup
    // Set once by InitializeModel; guarded, because the MEL model is shared
    // and released at unload.
    QPointer<QSortFilterProxyModel> model;
    QString prefix;
    int currentRow = 0;

private:
    void SizePopup(QRect rect);
};
