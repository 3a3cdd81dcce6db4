#pragma once
// Qt's warnings (and worse) while an object of this class lives, collected
// through a message handler: an out-of-range cursor position, a failed
// connection. Debug and info messages pass on to the handler before it.

#include <QStringList>
#include <QtGlobal>

namespace te2test {

class QtWarnings {
public:
    QtWarnings();
    ~QtWarnings();
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    QStringList warnings;

private:
    QtMessageHandler previous = nullptr;
    QtWarnings* outer = nullptr;
};

} // namespace te2test
