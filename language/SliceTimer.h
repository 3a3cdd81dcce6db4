#pragma once
// A zero-interval single-shot timer for work done in slices between events:
// the highlighter's deferred lines, the syntax check of a long text, the
// parse ahead. Zero-interval timers restarted in one pass of the event loop
// all fall due in the next and fire there one after the other, with no input
// handled between them; several services' slices then add up to one long
// hold. The slice timers of a thread take turns instead: one fires per pass,
// in the order they were started, and one that is started again goes to the
// back. The next turn falls due when a slice ends, so that the timers that
// fell due during the slice fire before it.

#include <QObject>
#include <QTimer>

class SliceTimer : public QObject {
    Q_OBJECT

public:
    explicit SliceTimer(QObject* parent = nullptr);
    ~SliceTimer() override;

    // Queues the timer for its turn; a queued timer keeps its place.
    void start();
    void stop();
    bool isActive() const;

signals:
    void timeout();

private:
    void Fire();

    QTimer turn; // armed while this timer is the first in line
};
