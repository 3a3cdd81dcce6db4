#pragma once
// The painted one-row tab strip of the editor groups and the output panel. It
// keeps its own list of tabs, lays them out from a horizontal scroll offset,
// paints their text, language icon and close or modified glyph, scrolls one
// tab at a time while a scroll button is held or a drag rests near an end,
// drags a tab out with a two-byte payload [owner id, index], and turns drops
// of tabs and files into requests. A drag never changes the list: the owner
// moves the tabs when it gets MoveTabRequested or OpenFileRequested.

#include <functional>

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QHelpEvent;
class QMimeData;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QResizeEvent;

class CustomTabBar : public QWidget {
    Q_OBJECT

public:
    struct TabRecord {
        QString text;
        QString toolTip;
        QRect layoutRect; // unscrolled, origin (0, 0); null until measured
        QRect rect; // layoutRect at its scrolled place
        QRect iconRect;
        QRect closeRect;
        QVariant data;
        bool modified = false;
        int language = 0; // a CodeEditorLanguage
    };

    explicit CustomTabBar(QWidget* parent = nullptr);
    ~CustomTabBar() override;

    // The drag payload in `format`: [ownerId, index] as signed bytes. Null
    // when either value lies outside -128..127, since it would arrive as
    // another tab.
    static QMimeData* CreateDragPayload(const QString& format, int ownerId, int index);
    // Reads a payload of exactly two bytes in `format`, both sign-extended.
    static bool ReadDragPayload(const QMimeData* data, const QString& format, int& ownerId, int& index);

    // Whether the tab drag now running was started by a strip of
    // `receiver`'s window. A payload from anywhere else (another Maya
    // session, say) names tabs of another window; it is no tab here.
    static bool IsOwnWindowTabDrag(const QWidget* receiver);

    // While set, every strip's tab drag runs through `runner` in place of the
    // platform's modal drag loop, with the strip as source and its payload;
    // tests deliver the drag events from it. An empty one restores the
    // platform's drag.
    using DragRunner = std::function<void(CustomTabBar* source, const QMimeData& payload)>;
    static void SetDragRunner(DragRunner runner);

    // At `index`, or appended when it lies out of range; returns the index
    // used. The first tab of an empty strip becomes current without a signal;
    // an insertion at or before the current tab moves `current` up by one, so
    // the same tab stays current, and reports it through CurrentChanged.
    int InsertTab(int index, const QString& text);
    // Removing a tab before the current one leaves the index as it is (it
    // then names the next tab: the owner keeps its pages in step); removing
    // the current last tab makes the new last one current and reports it;
    // removing the last tab left leaves no current tab (-1), silently.
    void RemoveTab(int index);
    int Count() const;
    int CurrentIndex() const;
    // Nothing for the current index or one out of range; otherwise the tab is
    // scrolled into view and CurrentChanged emitted.
    void SetCurrentIndex(int index, bool repaintNow);

    QString TabText(int index) const;
    void SetTabText(int index, const QString& text);
    void SetTabToolTip(int index, const QString& text);
    QVariant TabData(int index) const;
    void SetTabData(int index, const QVariant& data);
    void SetTabLanguage(int index, int language);
    void SetTabModified(int index, bool modified);
    int TabAt(const QPoint& pos) const;
    // Where tab `index` is drawn and where its glyph sits; null out of range.
    QRect TabRect(int index) const;
    QRect CloseRect(int index) const;
    QRect IconRect(int index) const;

    void SetId(int id);
    void SetMimeFormat(const QString& format);
    void SetShowCloseButtons(bool show);
    // Off: no tab drags start and no drops are taken.
    void SetAcceptDrops(bool accept);
    void SetUnderlineCurrentTab(bool underline);
    void SetShowLanguageIcons(bool show);
    // An invalid colour draws no fill.
    void SetCurrentTabColor(const QColor& color);
    void SetBackgroundColor(const QColor& color);

    // The scroll position the owner saves and restores with its tabs; set
    // while hidden, it waits until the strip is shown. EnsureCurrentVisible
    // scrolls the least that shows the current tab whole.
    int ScrollPosition() const;
    void SetScrollPosition(int position);
    void EnsureCurrentVisible();

    // The area lit as the drop target (null when none), and whether the
    // scroll timer runs.
    QRect DropIndicator() const;
    bool IsScrolling() const;

signals:
    // The strip emits CurrentChanged, CloseTabRequested (a press on a glyph),
    // MoveTabRequested (a tab dropped: the target id is this strip's),
    // Activated (any other left press) and OpenFileRequested (files dropped,
    // last first at one index); the others are for derived strips.
    void CurrentChanged(int index);
    void NewTabRequested();
    void CloseTabRequested(int index);
    void CloseOtherTabsRequested(int index);
    void CloseTabsToRightRequested(int index);
    void MoveTabRequested(int oldId, int oldIndex, int newId, int newIndex);
    void Activated();
    void OpenFileRequested(int index, QString filePath);

public slots:
    // A held scroll button: one tab at once, one more every 400 ms.
    void BeginScrollingLeft();
    void BeginScrollingRight();
    void EndScrolling();
    void DoScroll();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Runs the drag of a tab with its payload (taking ownership) until it
    // ends; tests replace it (or set a drag runner), since the real drag is
    // a modal loop.
    virtual void ExecuteDrag(QMimeData* payload);

    // Places every tab from the scroll offset, measuring new ones first;
    // `update` schedules a repaint.
    void UpdateTabRects(bool update);
    // firstVisible and lastVisible: the tabs lying wholly inside the strip.
    void UpdateVisibleRange();
    // The drop target under pos for the dragged data, and what is dragged.
    void UpdateDropIndicator(const QPoint& pos, const QMimeData* mimeData);
    // After a scroll step: the tab now under pos, for the drag already known.
    void UpdateDropIndicatorAt(const QPoint& pos);

    // An event position in whole pixels, halves away from zero.
    static QPoint WholePixels(const QPointF& position);

private:
    // Measures the tabs whose layoutRect is null; true when any was.
    bool MeasureTabs();
    int TotalWidth() const;
    // The width of tabs 0 .. count-1.
    int WidthOfFirst(int count) const;
    bool IsValidIndex(int index) const;
    void SetDropIndicator(const QRect& indicator);
    void ClearDragState();
    void StartAutoScroll(bool left);
    void ApplyPendingScroll();
    // Shows the tooltip of the tab under the event, or hides any and leaves
    // the event unaccepted.
    void ShowToolTip(QHelpEvent* help);
    void PaintGlyph(QPainter& painter, const TabRecord& tab, bool pointerOnGlyph) const;

    int ownerId = -1;
    int current = -1;
    int hoverIndex = -1;
    bool hoverOnClose = false;
    QRect dropIndicator;
    int dragSourceId = -1; // payload of the tab dragged over the strip
    int dragSourceIndex = -1;
    bool draggingFiles = false;
    QList<TabRecord> tabs;
    QPoint pressPos;
    int pressedIndex = -1; // tab armed for dragging by the last left press
    int scrollOffset = 0; // x of the first tab's left edge, never positive after a layout
    int firstVisible = -1;
    int lastVisible = -1;
    bool showCloseButtons = false;
    bool dragDropEnabled = false;
    bool underlineCurrent = false;
    bool showLanguageIcons = false;
    bool scrollingLeft = false;
    QTimer scrollTimer;
    bool dropping = false; // a drop is being handled: the strip does not scroll
    QColor currentTabColor;
    QColor backgroundColor;
    QString mimeFormat;
    int dragStartX = -1; // x of the last left press when it lay in an edge zone
    QPixmap closePixmap;
    QPixmap modifiedPixmap;
    QPixmap pythonPixmap;
    QPixmap melPixmap;
    QPixmap textPixmap;
    int pendingScroll = -1; // scroll position waiting for the strip to be shown

    // Scaled by the UI scale at construction.
    const int iconSize; // edge of a language icon
    const int glyphSize; // edge of the close and modified glyphs
    const int iconLeft; // icon offset from the tab's top-left corner
    const int iconTop;
    const int glyphOffset; // glyph's left edge relative to the tab's right edge
    const int glyphTop;
    const int extraWidth; // added to the text's advance to make a tab's width
};
