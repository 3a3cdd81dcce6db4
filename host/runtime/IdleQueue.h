#pragma once
// Maya's idle queue: calls run first in, first out from the Qt event loop once
// it has nothing else to do, one per pass so events interleave.

#include <deque>
#include <functional>

class QTimer;

namespace te2host::detail {

class IdleQueue {
public:
    IdleQueue();
    ~IdleQueue();
    void Enqueue(std::function<void()> call);
    int Drain();
    int Length() const { return static_cast<int>(calls.size()); }
    void Clear();

private:
    bool RunOne();
    void Arm();

    std::deque<std::function<void()>> calls;
    QTimer* timer = nullptr;
};

} // namespace te2host::detail
