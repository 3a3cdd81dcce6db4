#include "language/SliceTimer.h"

#include <QList>

namespace {
// The started slice timers of this thread, in their order; the first one's
// turn is armed.
thread_local QList<SliceTimer*> waiting;
} // namespace

SliceTimer::SliceTimer(QObject* parent) : QObject(parent)
{
    turn.setSingleShot(true);
    turn.setInterval(0);
    connect(&turn, &QTimer::timeout, this, &SliceTimer::Fire);
}

SliceTimer::~SliceTimer() { stop(); }

void SliceTimer::start()
{
    if (waiting.contains(this))
        return;
    waiting.append(this);
    if (waiting.size() == 1)
        turn.start();
}

void SliceTimer::stop()
{
    const qsizetype index = waiting.indexOf(this);
    if (index < 0)
        return;
    waiting.removeAt(index);
    if (index == 0) {
        turn.stop();
        if (!waiting.isEmpty())
            waiting.first()->turn.start();
    }
}

bool SliceTimer::isActive() const { return waiting.contains(this); }

void SliceTimer::Fire()
{
    waiting.removeOne(this);
    // Armed now, the next one's turn falls due in the next pass, after the
    // events that came in during this slice.
    if (!waiting.isEmpty())
        waiting.first()->turn.start();
    emit timeout();
}

#include "moc_SliceTimer.cpp"
