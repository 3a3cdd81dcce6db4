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
    emit timeout();
    // Armed once the slice is over, the next turn falls due after every timer
    // that fell due during it: armed before, it would fire ahead of them in
    // the next pass, and two slices would run with nothing between them.
    // The slice may have destroyed this timer, or armed the next turn.
    if (!waiting.isEmpty() && !waiting.first()->turn.isActive())
        waiting.first()->turn.start();
}

#include "moc_SliceTimer.cpp"
