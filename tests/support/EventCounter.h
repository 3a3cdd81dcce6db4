#pragma once
// Counts the events of one type that reach an object, as an event filter.

#include <QEvent>
#include <QObject>

class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type) : watched(watched), type(type)
    {
        watched->installEventFilter(this);
    }

    int count = 0;

protected:
    // A filter on the application sees every object's events: only the
    // watched object's count.
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (receiver == watched && event->type() == type)
            ++count;
        return false;
    }

private:
    QObject* watched;
    QEvent::Type type;
};
