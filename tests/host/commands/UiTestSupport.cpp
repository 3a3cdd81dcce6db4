#include "UiTestSupport.h"

#include <maya/MCommandMessage.h>
#include <maya/MCommandResult.h>
#include <maya/MGlobal.h>
#include <maya/MStringArray.h>

#include "te2host/Commands.h"
#include "te2host/Recorder.h"

namespace te2host::test {

MelRun Mel(const std::string& code)
{
    MelRun run;
    MCommandResult result;
    run.ok = static_cast<bool>(MGlobal::executeCommand(MString(code.c_str()), result));
    if (!run.ok)
        return run;
    switch (result.resultType()) {
    case MCommandResult::kInt: {
        int value = 0;
        result.getResult(value);
        run.text = std::to_string(value);
        break;
    }
    case MCommandResult::kString: {
        MString value;
        result.getResult(value);
        run.text = value.asChar();
        break;
    }
    case MCommandResult::kStringArray: {
        MStringArray values;
        result.getResult(values);
        for (unsigned int i = 0; i < values.length(); ++i)
            run.items.emplace_back(values[i].asChar());
        break;
    }
    default:
        break;
    }
    return run;
}

std::string MelText(const std::string& code)
{
    const MelRun run = Mel(code);
    EXPECT_TRUE(run.ok) << code << ": " << LastError();
    return run.text;
}

int MelInt(const std::string& code)
{
    const MelRun run = Mel(code);
    EXPECT_TRUE(run.ok) << code << ": " << LastError();
    return run.ok ? std::stoi(run.text.empty() ? "-1" : run.text) : -1;
}

std::vector<std::string> MelItems(const std::string& code)
{
    const MelRun run = Mel(code);
    EXPECT_TRUE(run.ok) << code << ": " << LastError();
    return run.items;
}

std::string LastError()
{
    const auto messages = RecordedMessages();
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->type == MCommandMessage::kError)
            return it->text;
    return std::string();
}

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
