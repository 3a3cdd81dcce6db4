#pragma once
// The collapsible section the Explorer stacks in its splitter (workspace,
// outline, open editors): a header strip with an arrow, an upper-case title
// and small buttons at the right that show while the pointer is over the
// section, above the section's content. A left click on the header collapses
// or expands it; collapsed it shrinks to its header, expanded it is at least
// 100 pixels high. Each section adds its buttons and content and stores its
// expanded flag by overriding UpdateExpandedState. The overlay veils the
// section while another section is dragged onto it.

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class KeyBindings;
class OverlayWidget;
class QEnterEvent;
class QEvent;
class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QResizeEvent;
class QShowEvent;
class QVBoxLayout;

class SubView : public QWidget {
    Q_OBJECT

public:
    SubView(KeyBindings* keyBindings, QWidget* parent);
    ~SubView() override;

    // Registers the widget for the hover rule (null is ignored); the section
    // puts it into HeaderLayout() itself, after the stretch.
    void AddHeaderButton(QWidget* button);
    QHBoxLayout* HeaderLayout() const;
    // The section's layout: the header first, then the content.
    QVBoxLayout* ContentLayout() const;
    // Before scaling; every header button gets it through SetScaledFixedSize.
    static QSize HeaderButtonSize();
    bool IsExpanded() const;
    // A section that cannot collapse shows no arrow and keeps its buttons
    // shown while expanded. The expanded flag is left as it is.
    void SetCollapsible(bool collapsible);
    // Ignored while not collapsible; otherwise emits ExpandedStateChanged,
    // also when nothing changed.
    void SetExpanded(bool expanded);
    void SetOverlayVisible(bool visible);
    // In the parent's coordinates: the strip the title spans.
    QRect HeaderRect() const;
    QRect TitleGeometry() const;
    // The title is shown upper-cased, as plain text, in bold when asked.
    virtual void SetTitle(const QString& text, bool bold);
    // Applies the expanded flag: arrow and heights. An override calls this
    // first, then shows or hides its content and stores the flag.
    virtual void UpdateExpandedState();

signals:
    void ExpandedStateChanged();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    KeyBindings* keyBindings;

private:
    void UpdateHeaderButtons(bool hovered);
    void UpdateTitleWidth();

    bool expanded = true;
    bool collapsible = true;
    bool buttonsAlwaysVisible = false;
    QHBoxLayout* headerLayout;
    QVBoxLayout* contentLayout;
    QLabel* arrowLabel;
    QLabel* titleLabel;
    QPixmap collapsedPixmap;
    QPixmap expandedPixmap;
    QList<QWidget*> headerButtons;
    OverlayWidget* overlay;
    int headerHeight;
};
