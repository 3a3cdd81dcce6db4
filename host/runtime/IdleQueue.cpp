#include "runtime/IdleQueue.h"

#include <QCoreApplication>
#include <QTimer>

namespace te2host::detail {

IdleQueue::IdleQueue() = default;

IdleQueue::~IdleQueue() { delete timer; }

void IdleQueue::Enqueue(std::function<void()> call)
{
    calls.push_back(std::move(call));
    Arm();
}

void IdleQueue::Arm()
{
    if (!QCoreApplication::instance())
        return; // without an event loop the queue runs only when drained
    if (!timer) {
        // A zero timer fires once the loop has handled the pending events.
        timer = new QTimer;
        timer->setSingleShot(true);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [this] {
            RunOne();
            if (!calls.empty())
                timer->start();
        });
    }
    if (!timer->isActive())
        timer->start();
}

bool IdleQueue::RunOne()
{
    if (calls.empty())
        return false;
    std::function<void()> call = std::move(calls.front());
    calls.pop_front();
    call();
    return true;
}

int IdleQueue::Drain()
{
    int count = 0;
    while (RunOne())
        ++count;
    return count;
}

void IdleQueue::Clear()
{
    calls.clear();
    if (timer)
        timer->stop();
}

} // namespace te2host::detail
