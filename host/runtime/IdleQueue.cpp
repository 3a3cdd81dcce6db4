#include "runtime/IdleQueue.h"

#include <QCoreApplication>
#include <QTimer>

namespace te2host::detail {

IdleQueue::IdleQueue() = default;

IdleQueue::~IdleQueue() { delete timer_; }

void IdleQueue::Enqueue(std::function<void()> call)
{
    calls_.push_back(std::move(call));
    Arm();
}

void IdleQueue::Arm()
{
    if (!QCoreApplication::instance())
        return; // without an event loop the queue runs only when drained
    if (!timer_) {
        // A zero timer fires once the loop has handled the pending events.
        timer_ = new QTimer;
        timer_->setSingleShot(true);
        timer_->setInterval(0);
        QObject::connect(timer_, &QTimer::timeout, [this] {
            RunOne();
            if (!calls_.empty())
                timer_->start();
        });
    }
    if (!timer_->isActive())
        timer_->start();
}

bool IdleQueue::RunOne()
{
    if (calls_.empty())
        return false;
    std::function<void()> call = std::move(calls_.front());
    calls_.pop_front();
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
    calls_.clear();
    if (timer_)
        timer_->stop();
}

} // namespace te2host::detail
