#pragma once
// The fixture of the stand-in's runtime tests: a clean message log and call
// record, failing on off-main-thread calls.

#include <maya/MCommandMessage.h>

#include "support/HostMessages.h"
#include "te2host/Recorder.h"
#include "te2host/StandInTest.h"

namespace te2host::test {

using te2test::Message;
using te2test::Messages;
using te2test::TakeMessages;

// The stand-in with a clean message log, failing on off-main-thread calls.
class HostTest : public StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        ClearRecordedMessages();
        ClearRecordedCalls();
    }
};

} // namespace te2host::test
