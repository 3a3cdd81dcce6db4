// The on-idle queue: first in, first out, after the current work, from the
// Qt event loop or drained by tests.
#include <QCoreApplication>
#include <QTest>

#include <maya/MGlobal.h>

#include "HostTestSupport.h"

namespace te2host::test {
namespace {

using IdleQueueTest = HostTest;

// Keeps only the display messages. Taking them empties the whole log, so messages of other types
// are lost and the next call sees only what came later.
Messages DisplayedOnly()
{
    Messages out;
    for (Message m : TakeMessages()) {
        if (m.first != MCommandMessage::kDisplay)
            continue;
        // Python's print ends with a newline and MEL's does not; dropping one lets both be
        // compared alike.
        if (!m.second.empty() && m.second.back() == '\n')
            m.second.pop_back();
        out.push_back(m);
    }
    return out;
}

TEST_F(IdleQueueTest, IdleCallsRunAfterImmediateOnesInOrder)
{
    ASSERT_TRUE(MGlobal::executeCommandOnIdle("print \"idle 1\""));
    ASSERT_TRUE(MGlobal::executeCommand("print \"now 1\""));
    ASSERT_TRUE(MGlobal::executePythonCommandOnIdle("print('idle 2')"));
    ASSERT_TRUE(MGlobal::executePythonCommandOnIdle(
        "import maya.utils\nmaya.utils.executeDeferred(lambda: print('deferred from idle'))"));
    ASSERT_TRUE(MGlobal::executeCommandOnIdle("print \"idle 3\""));
    ASSERT_TRUE(MGlobal::executePythonCommand("print('now 2')"));
    EXPECT_EQ(DisplayedOnly(), (Messages{{MCommandMessage::kDisplay, "now 1"}, {MCommandMessage::kDisplay, "now 2"}}));
    EXPECT_EQ(IdleQueueLength(), 4);

    // Four entries were waiting. The third queues its lambda while the queue is being drained, so
    // it lands behind "idle 3" and is run as the fifth in the same drain.
    EXPECT_EQ(DrainIdleQueue(), 5);
    EXPECT_EQ(DisplayedOnly(), (Messages{{MCommandMessage::kDisplay, "idle 1"},
                                         {MCommandMessage::kDisplay, "idle 2"},
                                         {MCommandMessage::kDisplay, "idle 3"},
                                         {MCommandMessage::kDisplay, "deferred from idle"}}));
    const auto calls = RecordedCalls();
    // Four idle and two immediate calls; the deferred lambda is not recorded as a call. They stand
    // in the order they were requested, so the first idle call comes before "now 1" although it
    // ran later.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_TRUE(calls[0].onIdle);
    EXPECT_FALSE(calls[1].onIdle);
}

TEST_F(IdleQueueTest, TheEventLoopRunsTheQueueWhenIdle)
{
    // Display is on, so the command is echoed when it runs, with a semicolon and newline added.
    ASSERT_TRUE(MGlobal::executeCommandOnIdle("optionVar -iv te2IdleRan 1", true));
    EXPECT_EQ(MGlobal::optionVarIntValue("te2IdleRan"), 0);
    (void)QTest::qWaitFor([&] { return IdleQueueLength() == 0; });
    ASSERT_EQ(IdleQueueLength(), 0);
    EXPECT_EQ(MGlobal::optionVarIntValue("te2IdleRan"), 1);
    EXPECT_EQ(TakeMessages(), (Messages{{MCommandMessage::kHistory, "optionVar -iv te2IdleRan 1;\n"}}));
}

TEST_F(IdleQueueTest, DeferredCallsFromAnotherPythonThreadReachTheMainThread)
{
    // The join waits only until the worker has handed te2_note over, not until it has run.
    ASSERT_TRUE(MGlobal::executePythonCommand(
        "import threading, maya.utils\n"
        "te2_seen = []\n"
        "def te2_note():\n    te2_seen.append(threading.current_thread() is threading.main_thread())\n"
        "t = threading.Thread(target=lambda: maya.utils.executeDeferred(te2_note))\n"
        "t.start(); t.join()\n"));
    int seen = 0;
    // Waiting keeps the event loop turning, which is what lets the deferred call run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return MGlobal::executePythonCommand("len(te2_seen)", seen) && seen == 1; }));
    int onMain = 0;
    ASSERT_TRUE(MGlobal::executePythonCommand("int(te2_seen[0])", onMain));
    EXPECT_EQ(onMain, 1);
}

} // namespace
} // namespace te2host::test
