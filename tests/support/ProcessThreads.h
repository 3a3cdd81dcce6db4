#pragma once
// The threads of the test's own process, for tests that check a worker
// thread has ended.

#include <QSet>
#include <QString>

namespace te2test {

// The system threads of this process that QThreads run: Qt names them after
// the class once they have started; its pooled helpers carry other names.
QSet<QString> QThreadTasks();

} // namespace te2test
