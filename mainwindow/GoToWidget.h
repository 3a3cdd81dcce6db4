#pragma once
// The go-to popup over the code-editor area: a filter field over a list.
// The filter's first character picks the mode: "@" lists the current file's
// symbols, ":" goes to a line, anything else finds a file of the workspace
// folders; the tab switcher lists the active group's tabs in recently-used
// order while Ctrl is held. It knows no window: whoever opens it passes in
// the parser, line count, cursor, scroll value and tabs of the moment, and
// hears its choices through signals.

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include "editor/EditorTabInfo.h"
#include "mainwindow/GoToFilterType.h"

class BaseParser;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QShowEvent;
class QSortFilterProxyModel;
class QStandardItemModel;

class GoToWidget : public QWidget {
    Q_OBJECT

public:
    // Rows keep their target under Qt::UserRole (a file's absolute path, a
    // symbol's position, a tab's path) and, under PlainTextRole, the text
    // they are filtered, sorted and matched on: a file's "name folder/path".
    static constexpr int PlainTextRole = Qt::UserRole + 1;

    explicit GoToWidget(QWidget* parent);
    ~GoToWidget() override;

    // Opens the popup in the mode of type. The switcher lists usedEditors
    // and starts on the second row (backwards: the last).
    void Show(GoToFilterType type, BaseParser* parser, int blockCount, int cursorPosition, int scrollValue,
              const QList<EditorTabInfo>& usedEditors, bool backwards);
    // The workspace changed: the file list is built again at its next use.
    void InvalidateFileList();

signals:
    void OpenFileRequested(const QString& text);
    void SeekPositionRequested(int position, bool startOfLine);
    void SeekLineNumberRequested(int lineNumber);
    void CodeEditorRequested(const QString& filePath);
    // Escape: the editor goes back to where it was when the popup opened.
    void Cancelled(int position, int scrollBarValue);

public slots:
    // Follows the filter text: mode, rows, selection, help text.
    void Update(bool firstShow = false);
    void ApplySelection();
    // In symbol mode the editor shows the selected symbol's line.
    void OnSelectionChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The popup's keys (Escape, Return, Up, Down, Tab, ...) are its own
    // wherever the focus is inside it: neither the field nor the list, nor
    // the focus chain, takes them first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { None, Files, Symbols, Line, Switcher };

    // The filter text without its "@" or ":".
    QString GetFilterText() const;
    // The typed line number when it lies in 1 to lineCount, else -1.
    int GetLineNumber() const;
    void SelectBestRow();
    void SelectNextRow();
    void SelectPreviousRow();
    void SelectCurrentRow();
    void AdjustGeometry();
    void RefreshFileList();
    void RefreshSymbolList();
    const QIcon& LanguageIcon(int language) const;
    void SetSourceModel(QStandardItemModel* model);

    QLineEdit* filterEdit = nullptr;
    QListView* listView = nullptr;
    QLabel* helpLabel = nullptr;
    QStandardItemModel* fileModel = nullptr;
    QStandardItemModel* itemModel = nullptr;
    QSortFilterProxyModel* proxyModel = nullptr;
    BaseParser* parser = nullptr; // not owned
    int lineCount = 0;
    int startPosition = 0;
    int startScrollValue = 0;
    Mode mode = Mode::None;
    bool fileListDirty = true;
    int currentRow = -1;
    int rowHeight = 0; // of one row, once measured

    QIcon melIcon;
    QIcon pythonIcon;
    QIcon textIcon;
    QIcon melGlobalProcIcon;
    QIcon melProcIcon;
    QIcon pythonFunctionIcon;
    QIcon pythonClassIcon;
    QIcon pythonStaticMethodIcon;
    QIcon pythonClassMethodIcon;
};
