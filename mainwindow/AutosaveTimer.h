#pragma once
// When the window writes its internal buffers to their files: a short quiet
// while after the last change, and while the typing goes on, at the latest a
// fixed time after the first change not yet written. A crash then loses at
// most those few seconds; a keystroke costs only the arming.

#include <QObject>
#include <QTimer>

class AutosaveTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int DefaultQuietMs = 2000;
    static constexpr int DefaultMaximumMs = 30000;

    explicit AutosaveTimer(QObject* parent = nullptr);

    void SetIntervals(int quietMs, int maximumMs);
    // A change: the quiet wait starts again, the longest wait goes on from
    // the first change since the last Due.
    void Arm();
    bool IsArmed() const;

signals:
    void Due();

private:
    void Fire();

    QTimer quiet;
    QTimer maximum;
};
