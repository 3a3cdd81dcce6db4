/*
 * Provides a section with a clickable header above its content, which can fold down to the header
 * alone. Clicks and SetExpanded change the expanded state, which then drives the arrow, the height
 * limits and the header buttons. Hovering, showing and folding all pass through
 * UpdateHeaderButtons, which ends by fitting the title into the width the buttons leave.
 */
#include "panels/SubView.h"

#include <algorithm>

#include <QCursor>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "config/SharedState.h"
#include "editor/OverlayWidget.h"
#include "mainwindow/widgets/ScaledSize.h"

namespace {

const int ExpandedMinimumHeight = 100;
const int NoLimit = 16777215; // QWIDGETSIZE_MAX
// The title's room leaves this much to the header's ends.
const int TitleMargin = 12;
// Gap after each header button.
const int ButtonGap = 2;
// The arrow images are drawn large; the header shows them at this size.
const int ArrowSize = 10;

// The unscaled height is 18 + 2 = 20. A scale of 1.5 gives 30, fractions are cut off, and a zero
// or negative scale counts as unscaled.
int HeaderHeightFor(double scale)
{
    const int height = SubView::HeaderButtonSize().height() + 2;
    if (scale > 0 && scale != 1.0)
        return static_cast<int>(height * scale);
    return height;
}

QPixmap ArrowPixmap(const char* path)
{
    const int size = ScaledPixels(ArrowSize);
    return QPixmap::fromImage(
        QImage(QLatin1String(path)).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

SubView::SubView(KeyBindings* keyBindings, QWidget* parent)
    : QWidget(parent),
      keyBindings(keyBindings),
      headerLayout(new QHBoxLayout),
      contentLayout(new QVBoxLayout(this)),
      arrowLabel(new QLabel),
      titleLabel(new QLabel(QStringLiteral("UNTITLED"))),
      collapsedPixmap(ArrowPixmap(":/te2_icons/view_collapsed.png")),
      expandedPixmap(ArrowPixmap(":/te2_icons/view_expanded.png")),
      overlay(new OverlayWidget(this)),
      headerHeight(HeaderHeightFor(HostDpiScale))
{
    setAutoFillBackground(true);
    arrowLabel->setObjectName(QStringLiteral("arrowLabel"));
    arrowLabel->setPixmap(expandedPixmap);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    // Rich text always, so that an escaped title shows as written.
    titleLabel->setTextFormat(Qt::RichText);
    titleLabel->setFixedHeight(headerHeight);
    // Clicks on the title fall through to the section, whose mouseReleaseEvent does the folding.
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->hide();

    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(2);
    headerLayout->addWidget(arrowLabel);
    headerLayout->addWidget(titleLabel);
    headerLayout->addStretch();
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addLayout(headerLayout);
}

SubView::~SubView() = default;

// Only registers the button for showing, hiding and width sums; the caller places it through
// HeaderLayout. Null is ignored.
void SubView::AddHeaderButton(QWidget* button)
{
    if (button)
        headerButtons.append(button);
}

QHBoxLayout* SubView::HeaderLayout() const { return headerLayout; }

QVBoxLayout* SubView::ContentLayout() const { return contentLayout; }

QSize SubView::HeaderButtonSize() { return QSize(18, 18); }

bool SubView::IsExpanded() const { return expanded; }

// A section that cannot fold shows its buttons without hovering. Turning folding back on hides
// them until the pointer next enters.
void SubView::SetCollapsible(bool value)
{
    collapsible = value;
    arrowLabel->setVisible(collapsible);
    buttonsAlwaysVisible = !collapsible;
    UpdateHeaderButtons(!collapsible);
}

// Does nothing on a section that cannot fold. Otherwise the signal is sent even if the value is
// unchanged, so a receiver must not take it as proof of a change.
void SubView::SetExpanded(bool value)
{
    if (!collapsible)
        return;
    expanded = value;
    UpdateExpandedState();
    if (!expanded)
        UpdateHeaderButtons(false);
    emit ExpandedStateChanged();
}

void SubView::SetOverlayVisible(bool visible)
{
    if (visible) {
        // The overlay is in no layout, so it is raised above its siblings and sized by hand.
        overlay->raise();
        overlay->setGeometry(rect());
    }
    overlay->setVisible(visible);
}

// The top is y(), so the rectangle is placed vertically in the parent's coordinates, unlike the
// local one in mouseReleaseEvent.
QRect SubView::HeaderRect() const { return QRect(0, y(), width(), titleLabel->height()); }

QRect SubView::TitleGeometry() const { return titleLabel->geometry(); }

void SubView::SetTitle(const QString& text, bool bold)
{
    // Titles can be file names: upper-cased and escaped, never read as markup.
    const QString title = text.toUpper().toHtmlEscaped();
    titleLabel->setText(bold ? QStringLiteral("<STRONG>%1</STRONG>").arg(title) : title);
}

void SubView::UpdateExpandedState()
{
    arrowLabel->setPixmap(expanded ? expandedPixmap : collapsedPixmap);
    if (expanded) {
        // setFixedHeight sets both limits, so unfolding has to reset the minimum and the maximum.
        setMinimumHeight(ExpandedMinimumHeight);
        setMaximumHeight(NoLimit);
    } else {
        setFixedHeight(headerHeight);
    }
}

void SubView::mouseReleaseEvent(QMouseEvent* event)
{
    const QRect header(0, 0, width(), titleLabel->height());
    if (event->button() != Qt::LeftButton || !header.contains(event->position().toPoint())) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (collapsible) {
        expanded = !expanded;
        UpdateExpandedState();
        if (!expanded)
            UpdateHeaderButtons(false);
        emit ExpandedStateChanged();
    }
    // The pointer is still on the header after a click, and no new enter event would bring the
    // buttons back.
    if (expanded)
        UpdateHeaderButtons(true);
}

void SubView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    UpdateHeaderButtons(true);
}

void SubView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    UpdateHeaderButtons(false);
}

void SubView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateTitleWidth();
}

void SubView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // No enter event comes for a pointer that already rests on the section.
    UpdateHeaderButtons(rect().contains(mapFromGlobal(QCursor::pos())));
}

// A folded section hides its buttons even when they are otherwise always visible.
void SubView::UpdateHeaderButtons(bool hovered)
{
    const bool visible = expanded && (buttonsAlwaysVisible || hovered);
    for (QWidget* button : headerButtons)
        button->setVisible(visible);
    UpdateTitleWidth();
}

void SubView::UpdateTitleWidth()
{
    int buttons = 0;
    for (const QWidget* button : headerButtons) {
        // isVisibleTo ignores whether the section itself is on screen, so the sum is also right
        // before the first show.
        if (button->isVisibleTo(this))
            buttons += button->width() + ButtonGap;
    }
    if (buttons == 0) {
        titleLabel->setMaximumWidth(NoLimit);
        return;
    }
    const int arrow = arrowLabel->isVisibleTo(this) ? arrowLabel->width() : 0;
    // At width 200 with a 10 pixel arrow and two 18 pixel buttons, the title gets 200 - 12 - 10 -
    // 40 = 138. A very narrow section gives 0 instead of a negative width.
    titleLabel->setMaximumWidth(std::max(0, width() - TitleMargin - arrow - buttons));
}

#include "moc_SubView.cpp"
