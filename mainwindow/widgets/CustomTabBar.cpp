/*
 * Keeps the tab list and turns it into rectangles in steps: MeasureTabs gives each new or renamed
 * tab a width, UpdateTabRects lines the tabs up from scrollOffset, and painting and hit-testing
 * read the result. A null layoutRect marks a tab still to be measured, so a text change has to
 * clear it before the next layout. A changed offset likewise needs a new layout before the
 * rectangles hold again. Insertion and removal disarm any pressed tab and lay out the strip before
 * they adjust the current index and report it.
 */
#include "mainwindow/widgets/CustomTabBar.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>

#include "config/SharedState.h"
#include "editor/CodeEditorLanguage.h"
#include "mainwindow/widgets/ScaledSize.h"

namespace {

const int StripHeight = 24;
const QColor DropIndicatorColor(255, 255, 255, 80);

// A missing resource comes back as a null pixmap, and drawing that later shows nothing.
QPixmap LoadIcon(const char* name, int edge)
{
    const QPixmap pixmap(QStringLiteral(":/te2_icons/") + QLatin1String(name));
    if (pixmap.isNull())
        return pixmap;
    return pixmap.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool FitsSignedByte(int value) { return value >= -128 && value <= 127; }

} // namespace

CustomTabBar::CustomTabBar(QWidget* parent)
    : QWidget(parent),
      mimeFormat(UnknownTabMimeType),
      iconSize(ScaledPixels(12)),
      glyphSize(ScaledPixels(8)),
      iconLeft(ScaledPixels(8)),
      iconTop(ScaledPixels(7)),
      glyphOffset(ScaledPixels(-16)),
      glyphTop(ScaledPixels(9)),
      extraWidth(ScaledPixels(50))
{
    setFixedHeight(ScaledPixels(StripHeight));
    // Without tracking, move events arrive only while a button is held, and hovering could not be
    // followed.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    closePixmap = LoadIcon("close_white.png", glyphSize);
    modifiedPixmap = LoadIcon("modified.png", glyphSize);
    pythonPixmap = LoadIcon("python.png", iconSize);
    melPixmap = LoadIcon("mel.png", iconSize);
    textPixmap = LoadIcon("text.png", iconSize);
    connect(&scrollTimer, &QTimer::timeout, this, &CustomTabBar::DoScroll);
}

CustomTabBar::~CustomTabBar() = default;

QMimeData* CustomTabBar::CreateDragPayload(const QString& format, int ownerId, int index)
{
    // The narrowing casts below would silently change a larger value: index 200 would be stored as
    // -56.
    if (!FitsSignedByte(ownerId) || !FitsSignedByte(index))
        return nullptr;
    QByteArray bytes;
    bytes.append(static_cast<char>(static_cast<qint8>(ownerId)));
    bytes.append(static_cast<char>(static_cast<qint8>(index)));
    // No parent is set, so the caller owns the returned object.
    auto* data = new QMimeData;
    data->setData(format, bytes);
    return data;
}

bool CustomTabBar::ReadDragPayload(const QMimeData* data, const QString& format, int& ownerId, int& index)
{
    if (!data || !data->hasFormat(format))
        return false;
    const QByteArray bytes = data->data(format);
    if (bytes.size() != 2)
        return false;
    // Plain char is unsigned on some platforms; the cast to qint8 makes byte 0xFF read as -1 on
    // those too. The outputs are written only after the checks have passed.
    ownerId = static_cast<qint8>(bytes.at(0));
    index = static_cast<qint8>(bytes.at(1));
    return true;
}

int CustomTabBar::InsertTab(int index, const QString& text)
{
    TabRecord tab;
    tab.text = text;
    // An index equal to Count() takes the append branch, which gives the same place.
    if (index >= 0 && index < Count()) {
        tabs.insert(index, tab);
    } else {
        tabs.append(tab);
        index = Count() - 1;
    }
    pressedIndex = -1; // the armed tab may have moved
    UpdateTabRects(false);
    repaint();
    if (current < 0) {
        current = 0;
    } else if (index <= current) {
        // The insertion pushed the current tab one place right: with current 2 and an insertion at
        // 1, it now sits at 3. An appended tab lies beyond the current one, so it sends no signal.
        ++current;
        EnsureCurrentVisible();
        emit CurrentChanged(current);
    }
    return index;
}

void CustomTabBar::RemoveTab(int index)
{
    if (!IsValidIndex(index))
        return;
    tabs.removeAt(index);
    pressedIndex = -1;
    if (hoverIndex >= Count())
        hoverIndex = -1;
    UpdateTabRects(true);
    // Removal can leave a gap at the right end. With a strip 300 wide, tabs now 500 in total and
    // an offset of -250, the last tab ends at 249; the offset becomes 300 - 500 = -200 and the tab
    // ends at 299, flush with the strip. If the tabs need less than the strip, the offset comes
    // out positive and UpdateTabRects sets it to 0.
    if (!tabs.isEmpty() && tabs.last().rect.right() < rect().right()) {
        scrollOffset = width() - TotalWidth();
        UpdateTabRects(true);
    }
    UpdateVisibleRange();
    if (tabs.isEmpty()) {
        // No tab left to be current; the next insertion makes its tab current.
        current = -1;
    } else if (current >= Count()) {
        // This also covers removing an earlier tab while the last one was current: with three tabs
        // and current 2, removing tab 0 makes current 1, which is still the same tab, and the new
        // index is reported.
        current = Count() - 1;
        EnsureCurrentVisible();
        emit CurrentChanged(current);
    }
}

int CustomTabBar::Count() const { return static_cast<int>(tabs.size()); }

int CustomTabBar::CurrentIndex() const { return current; }

void CustomTabBar::SetCurrentIndex(int index, bool repaintNow)
{
    if (index == current || !IsValidIndex(index))
        return;
    current = index;
    // Scrolling comes before the signal, so a listener that asks for TabRect gets the tab's new
    // place.
    EnsureCurrentVisible();
    emit CurrentChanged(current);
    if (repaintNow)
        repaint();
}

QString CustomTabBar::TabText(int index) const { return IsValidIndex(index) ? tabs.at(index).text : QString(); }

void CustomTabBar::SetTabText(int index, const QString& text)
{
    // The owner hands a tab its own name again whenever its modified mark
    // changes (every tab of a Save All): nothing to measure or repaint then.
    if (!IsValidIndex(index) || tabs.at(index).text == text)
        return;
    tabs[index].text = text;
    // Only this tab is measured again; the others keep their widths and the layout merely shifts
    // those after it.
    tabs[index].layoutRect = QRect();
    UpdateTabRects(false);
    repaint();
}

void CustomTabBar::SetTabToolTip(int index, const QString& text)
{
    if (IsValidIndex(index))
        tabs[index].toolTip = text;
}

QVariant CustomTabBar::TabData(int index) const { return IsValidIndex(index) ? tabs.at(index).data : QVariant(); }

void CustomTabBar::SetTabData(int index, const QVariant& data)
{
    if (IsValidIndex(index))
        tabs[index].data = data;
}

void CustomTabBar::SetTabLanguage(int index, int language)
{
    if (!IsValidIndex(index))
        return;
    tabs[index].language = language;
    update();
}

void CustomTabBar::SetTabModified(int index, bool modified)
{
    if (!IsValidIndex(index))
        return;
    tabs[index].modified = modified;
    update();
}

// Takes widget coordinates and tests the scrolled rectangles. These adjoin without overlapping, so
// at most one tab can match.
int CustomTabBar::TabAt(const QPoint& pos) const
{
    for (int i = 0; i < Count(); ++i) {
        if (tabs.at(i).rect.contains(pos))
            return i;
    }
    return -1;
}

QRect CustomTabBar::TabRect(int index) const { return IsValidIndex(index) ? tabs.at(index).rect : QRect(); }

QRect CustomTabBar::CloseRect(int index) const { return IsValidIndex(index) ? tabs.at(index).closeRect : QRect(); }

QRect CustomTabBar::IconRect(int index) const { return IsValidIndex(index) ? tabs.at(index).iconRect : QRect(); }

void CustomTabBar::SetId(int id) { ownerId = id; }

void CustomTabBar::SetMimeFormat(const QString& format) { mimeFormat = format; }

void CustomTabBar::SetShowCloseButtons(bool show)
{
    showCloseButtons = show;
    UpdateTabRects(true);
}

void CustomTabBar::SetAcceptDrops(bool accept)
{
    dragDropEnabled = accept;
    setAcceptDrops(accept);
}

void CustomTabBar::SetUnderlineCurrentTab(bool underline)
{
    underlineCurrent = underline;
    update();
}

void CustomTabBar::SetShowLanguageIcons(bool show)
{
    showLanguageIcons = show;
    update();
}

void CustomTabBar::SetCurrentTabColor(const QColor& color)
{
    currentTabColor = color;
    update();
}

void CustomTabBar::SetBackgroundColor(const QColor& color)
{
    backgroundColor = color;
    update();
}

bool CustomTabBar::event(QEvent* event)
{
    // The event stops here, because QWidget::event would show the widget's own tooltip instead of
    // the tab's.
    if (event->type() == QEvent::ToolTip) {
        ShowToolTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::Show && pendingScroll >= 0) {
        // A strip is sized before it becomes visible, so a position restored
        // while hidden may meet no resize once shown: it is applied here.
        ApplyPendingScroll();
        // This has to follow the restored position, which may leave the current tab out of view.
        EnsureCurrentVisible();
    }
    return QWidget::event(event);
}

QRect CustomTabBar::DropIndicator() const { return dropIndicator; }

bool CustomTabBar::IsScrolling() const { return scrollTimer.isActive(); }

bool CustomTabBar::IsValidIndex(int index) const { return index >= 0 && index < Count(); }

bool CustomTabBar::MeasureTabs()
{
    bool measured = false;
    const QFontMetrics metrics(font());
    for (TabRecord& tab : tabs) {
        if (!tab.layoutRect.isNull())
            continue;
        // The extra width and the height keep this from being null even for an empty text, so a
        // tab is not measured again until SetTabText clears it.
        tab.layoutRect = QRect(0, 0, metrics.horizontalAdvance(tab.text) + extraWidth, height());
        measured = true;
    }
    return measured;
}

int CustomTabBar::TotalWidth() const { return WidthOfFirst(Count()); }

// The result is also the unscrolled left edge of tab `count`: with widths 80, 100 and 60, a count
// of 2 gives 180. An unmeasured tab adds 0, so measuring must come first.
int CustomTabBar::WidthOfFirst(int count) const
{
    int width = 0;
    for (int i = 0; i < count && i < Count(); ++i)
        width += tabs.at(i).layoutRect.width();
    return width;
}

void CustomTabBar::UpdateTabRects(bool update)
{
    // Tabs not yet measured (inserted or renamed while hidden) get their size
    // here, so that a hidden strip lays out and hit-tests like a shown one.
    MeasureTabs();
    if (scrollOffset > 0)
        scrollOffset = 0;
    // Each tab starts where the one before it ends: with an offset of -50 and widths 80 and 100,
    // the tabs start at -50 and 30.
    int x = scrollOffset;
    for (TabRecord& tab : tabs) {
        tab.rect = tab.layoutRect.translated(x, 0);
        x += tab.layoutRect.width();
        tab.iconRect = QRect(tab.rect.left() + iconLeft, tab.rect.top() + iconTop, iconSize, iconSize);
        // right() is the last pixel inside the tab. For a tab at 0 that is 100 wide, with an
        // offset of -16 and a glyph of 8, the glyph covers 83 to 90.
        tab.closeRect = QRect(tab.rect.right() + glyphOffset, tab.rect.top() + glyphTop, glyphSize, glyphSize);
    }
    // The parameter hides QWidget::update(), hence the explicit this.
    if (update)
        this->update();
}

void CustomTabBar::UpdateVisibleRange()
{
    // Both stay -1 when no tab fits whole, as when a single tab is wider than the strip.
    firstVisible = -1;
    lastVisible = -1;
    const QRect area = rect();
    for (int i = 0; i < Count(); ++i) {
        if (!area.contains(tabs.at(i).rect))
            continue;
        if (firstVisible < 0)
            firstVisible = i;
        lastVisible = i;
    }
}

void CustomTabBar::PaintGlyph(QPainter& painter, const TabRecord& tab, bool pointerOnGlyph) const
{
    // A modified tab shows its mark until the pointer is on it, then the cross.
    const QPixmap& glyph = tab.modified && !pointerOnGlyph ? modifiedPixmap : closePixmap;
    painter.drawPixmap(tab.closeRect, glyph);
}

void CustomTabBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Passing false keeps the layout from scheduling another repaint from within this one.
    if (MeasureTabs())
        UpdateTabRects(false);
    UpdateVisibleRange();
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (backgroundColor.isValid())
        painter.fillRect(rect(), backgroundColor);

    // Drawing the current tab turns the pen white, so the original colour is kept for the others.
    const QColor defaultPenColor = painter.pen().color();
    for (int i = 0; i < Count(); ++i) {
        const TabRecord& tab = tabs.at(i);
        // Tabs scrolled out of the strip cost their text's shaping all the same.
        if (!tab.rect.intersects(event->rect()))
            continue;
        const bool pointerOnGlyph = i == hoverIndex && hoverOnClose;
        if (i == current) {
            painter.setPen(Qt::white);
            if (currentTabColor.isValid())
                painter.fillRect(tab.rect, currentTabColor);
            if (showCloseButtons)
                PaintGlyph(painter, tab, pointerOnGlyph);
        } else {
            painter.setPen(defaultPenColor);
            if (i == hoverIndex) {
                if (showCloseButtons)
                    PaintGlyph(painter, tab, pointerOnGlyph);
            } else if (tab.modified) {
                // A tab neither current nor hovered shows its modified mark whatever
                // showCloseButtons says.
                painter.drawPixmap(tab.closeRect, modifiedPixmap);
            }
        }
        if (showLanguageIcons) {
            // Any language other than Python and MEL gets the text icon.
            const QPixmap& icon = tab.language == LanguagePython ? pythonPixmap
                                  : tab.language == LanguageMel  ? melPixmap
                                                                 : textPixmap;
            painter.drawPixmap(tab.iconRect, icon);
        }
        QRect textBounds;
        painter.drawText(tab.rect, Qt::AlignCenter, tab.text, &textBounds);
        if (underlineCurrent && i == current) {
            // drawText has filled textBounds with the area of the drawn text, so the line is as
            // wide as the text, not the tab, and lies on the strip's bottom pixel row.
            textBounds.moveTop(height() - 1);
            textBounds.setHeight(1);
            painter.fillRect(textBounds, Qt::darkGray);
        }
    }
    // Painted last, since the colour is translucent and has to lie over the finished tabs.
    if (dropIndicator.isValid())
        painter.fillRect(dropIndicator, DropIndicatorColor);
}

#include "moc_CustomTabBar.cpp"
