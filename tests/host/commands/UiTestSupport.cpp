/*
 * Counts the runs of te2Clicked in one process-wide counter, which every set-up resets before
 * dropping the messages and calls recorded so far. The base set-up must come first, as it starts
 * the host in which the command is registered.
 */
#include "UiTestSupport.h"

#include "te2host/Commands.h"
#include "te2host/Recorder.h"

namespace te2host::test {

int& ClickedRuns()
{
    static int runs = 0;
    return runs;
}

void RegisterClickedCommand()
{
    ClickedRuns() = 0;
    RegisterRawCommand("te2Clicked", [](const std::vector<te2::mel::MelValue>&, te2::mel::MelValue&) {
        ++ClickedRuns();
        return true;
    });
}

void UiTest::SetUp()
{
    StandInTest::SetUp();
    RegisterClickedCommand();
    ClearRecordedMessages();
    ClearRecordedCalls();
}

} // namespace te2host::test
