#pragma once
// A tab strip in a shown window for the tab-strip tests: its drags are
// recorded instead of run (a real drag is a modal loop), and the drop and
// scrolling helpers are reachable.

#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QStringList>

#include "mainwindow/widgets/CustomTabBar.h"

class ProbeTabBar : public CustomTabBar {
public:
    using CustomTabBar::CustomTabBar;
    using CustomTabBar::UpdateDropIndicator;
    using CustomTabBar::UpdateDropIndicatorAt;
    using CustomTabBar::UpdateTabRects;
    using CustomTabBar::UpdateVisibleRange;

    struct StartedDrag {
        QStringList formats;
        QByteArray bytes;
    };
    QList<StartedDrag> drags;

protected:
    void ExecuteDrag(QMimeData* payload) override
    {
        const QStringList formats = payload->formats();
        drags.append({formats, formats.isEmpty() ? QByteArray() : payload->data(formats.first())});
        delete payload;
    }
};
