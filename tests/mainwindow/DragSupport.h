#pragma once
// Drags as the platform's drag loop delivers them: each event goes to the
// widget under the pointer of a shown window and travels up to the widget
// that takes it. A tab drag runs from a real press and move on a tab strip;
// its events are sent from inside it, as they arrive during the real loop.

#include <functional>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QWidget>

#include "mainwindow/widgets/CustomTabBar.h"

namespace te2test {

class Dragging {
public:
    // Over `window`, at points in its coordinates.
    explicit Dragging(QWidget* window) : window(window) {}

    // Enter at pos and a first move; whether the enter was taken.
    bool EnterAt(const QPoint& pos, const QMimeData& data)
    {
        QWidget* under = Under(pos);
        QDragEnterEvent enter(under->mapFrom(window, pos), Actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(under, &enter);
        MoveTo(pos, data);
        return enter.isAccepted();
    }
    void MoveTo(const QPoint& pos, const QMimeData& data)
    {
        QWidget* under = Under(pos);
        QDragMoveEvent move(under->mapFrom(window, pos), Actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(under, &move);
    }
    // Whether the drop was taken.
    bool DropAt(const QPoint& pos, const QMimeData& data)
    {
        QWidget* under = Under(pos);
        QDropEvent drop(under->mapFrom(window, pos), Actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(under, &drop);
        return drop.isAccepted();
    }
    void Leave()
    {
        QDragLeaveEvent leave;
        QApplication::sendEvent(window, &leave);
    }
    // The whole drag: enter, move and drop at pos.
    bool DragAndDrop(const QPoint& pos, const QMimeData& data)
    {
        EnterAt(pos, data);
        return DropAt(pos, data);
    }

    // Presses on tab `index` of `strip` and moves on: the strip starts its
    // drag, and `during` runs inside it with the strip's payload.
    static void DragTab(CustomTabBar* strip, int index, const std::function<void(const QMimeData&)>& during)
    {
        CustomTabBar::SetDragRunner([&during](CustomTabBar*, const QMimeData& payload) { during(payload); });
        const QPoint press = strip->TabRect(index).center();
        QTest::mousePress(strip, Qt::LeftButton, {}, press);
        QTest::mouseMove(strip, press + QPoint(0, QApplication::startDragDistance() + 5));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, press);
        CustomTabBar::SetDragRunner({});
    }

private:
    static constexpr Qt::DropActions Actions = Qt::MoveAction | Qt::CopyAction;

    QWidget* Under(const QPoint& pos) const
    {
        QWidget* child = window->childAt(pos);
        return child ? child : window;
    }

    QWidget* window;
};

} // namespace te2test
