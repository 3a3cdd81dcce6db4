// The slice timers of the services that work between events take turns: one
// slice a pass of the event loop, so what came in during a slice is handled
// before any other service's slice runs.
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSignalSpy>
#include <QString>
#include <QTimer>
#include <gtest/gtest.h>

#include "language/SliceTimer.h"

namespace {

// Records the posted events it receives in the log it shares with the slices.
class EventLog : public QObject {
public:
    explicit EventLog(QStringList& log) : log(log) {}
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        log.append(QStringLiteral("event"));
        return true;
    }

private:
    QStringList& log;
};

// Slice timers named "a", "b", ... that each run slices times, starting
// themselves again after each but the last, and post an event from each.
struct Services {
    Services(int count, int slices)
    {
        for (int i = 0; i < count; ++i) {
            auto timer = std::make_unique<SliceTimer>();
            const QString name(QChar('a' + i));
            QObject::connect(timer.get(), &SliceTimer::timeout, [this, name, slices, t = timer.get()] {
                log.append(name);
                QCoreApplication::postEvent(&events, new QEvent(QEvent::User));
                if (log.count(name) < slices)
                    t->start();
            });
            timers.push_back(std::move(timer));
        }
    }
    bool AnyActive() const
    {
        for (const auto& timer : timers)
            if (timer->isActive())
                return true;
        return false;
    }
    QStringList log;
    EventLog events{log};
    std::vector<std::unique_ptr<SliceTimer>> timers;
};

TEST(SliceTimerTest, WhatASlicePostedIsHandledBeforeTheNextSliceOfAnyService)
{
    Services services(3, 4);
    for (const auto& timer : services.timers)
        timer->start();
    while (services.AnyActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents();

    QStringList expected;
    for (int round = 0; round < 4; ++round)
        for (const char* name : {"a", "b", "c"})
            expected << QLatin1String(name) << QStringLiteral("event");
    EXPECT_EQ(services.log, expected);
}

TEST(SliceTimerTest, ATimerThatFellDueDuringASliceFiresBeforeTheNextSlice)
{
    // A heartbeat, a key's auto-repeat, a blink: what fell due while a slice
    // worked comes before the next slice, of this service or another's.
    QStringList log;
    SliceTimer first;
    SliceTimer second;
    QTimer other;
    other.setSingleShot(true);
    other.setTimerType(Qt::PreciseTimer);
    other.setInterval(5);
    QObject::connect(&first, &SliceTimer::timeout, [&] {
        log.append(QStringLiteral("first"));
        // The slice's work, well past the other timer's time.
        QElapsedTimer work;
        work.start();
        while (work.elapsed() < 4 * other.interval()) {}
    });
    QObject::connect(&second, &SliceTimer::timeout, [&] { log.append(QStringLiteral("second")); });
    QObject::connect(&other, &QTimer::timeout, [&] { log.append(QStringLiteral("timer")); });
    first.start();
    second.start();
    other.start();
    while (second.isActive() || other.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    EXPECT_EQ(log, QStringList({QStringLiteral("first"), QStringLiteral("timer"), QStringLiteral("second")}));
}

TEST(SliceTimerTest, StoppingOrDestroyingOneInLineLeavesTheOthersTheirTurns)
{
    enum class Step { StopFirst, DestroyFirst, StopMiddle, StartTwice, StopAndStartAgain };
    const struct {
        Step step;
        const char* expected;
    } cases[] = {
        {Step::StopFirst, "bc"},   {Step::DestroyFirst, "bc"},       {Step::StopMiddle, "ac"},
        {Step::StartTwice, "abc"}, {Step::StopAndStartAgain, "bca"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Services services(3, 1);
        for (const auto& timer : services.timers)
            timer->start();
        switch (c.step) {
        case Step::StopFirst:
            services.timers[0]->stop();
            break;
        case Step::DestroyFirst:
            services.timers[0].reset();
            services.timers.erase(services.timers.begin());
            break;
        case Step::StopMiddle:
            services.timers[1]->stop();
            EXPECT_FALSE(services.timers[1]->isActive());
            break;
        case Step::StartTwice:
            services.timers[0]->start();
            break;
        case Step::StopAndStartAgain:
            services.timers[0]->stop();
            services.timers[0]->start();
            break;
        }
        // The one started last fires last.
        SliceTimer* lastStarted =
            c.step == Step::StopAndStartAgain ? services.timers.front().get() : services.timers.back().get();
        QSignalSpy last(lastStarted, &SliceTimer::timeout);
        ASSERT_TRUE(last.wait(5000));
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(services.AnyActive());
        EXPECT_EQ(services.log.filter(QStringLiteral("event")).size(), services.log.size() / 2);
        EXPECT_EQ(services.log.join(QString()).remove(QStringLiteral("event")), QLatin1String(c.expected));
    }
}

} // namespace
