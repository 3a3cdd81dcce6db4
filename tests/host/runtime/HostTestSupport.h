#pragma once
// Shared helpers of the stand-in's tests: the message log as (type, text)
// pairs and a fixture that clears it.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <maya/MCommandMessage.h>

#include "te2host/Recorder.h"
#include "te2host/StandInTest.h"

namespace te2host::test {

using Message = std::pair<int, std::string>;
using Messages = std::vector<Message>;

// Every message reported since the last call (and clears the log).
Messages TakeMessages();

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
