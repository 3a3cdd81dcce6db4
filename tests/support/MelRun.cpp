/*
 * Runs MEL through MGlobal and sorts the result into a MelAnswer by its type. MelText, MelInt and
 * MelItems build on RunMel and add an EXPECT that quotes the last recorded error, so a failing
 * command marks the test as failed but lets it go on.
 */
#include "MelRun.h"

#include <gtest/gtest.h>

#include <maya/MCommandResult.h>
#include <maya/MGlobal.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include "HostMessages.h"

namespace te2test {

MelAnswer RunMel(const std::string& command)
{
    MelAnswer answer;
    MCommandResult result;
    answer.ok = static_cast<bool>(MGlobal::executeCommand(MString(command.c_str()), result, false, false));
    switch (result.resultType()) {
    case MCommandResult::kInt:
        result.getResult(answer.number);
        // MelInt parses the text, so an int is kept in both forms: 7 gives number 7 and text "7".
        answer.text = std::to_string(answer.number);
        break;
    case MCommandResult::kString: {
        MString value;
        result.getResult(value);
        answer.text = value.asChar();
        break;
    }
    case MCommandResult::kStringArray: {
        MStringArray values;
        result.getResult(values);
        for (unsigned int i = 0; i < values.length(); ++i)
            answer.items.emplace_back(values[i].asChar());
        break;
    }
    default:
        break;
    }
    return answer;
}

std::string MelText(const std::string& command)
{
    const MelAnswer answer = RunMel(command);
    EXPECT_TRUE(answer.ok) << command << ": " << LastError();
    return answer.text;
}

int MelInt(const std::string& command)
{
    const MelAnswer answer = RunMel(command);
    EXPECT_TRUE(answer.ok) << command << ": " << LastError();
    // A string result of digits counts as well: "12" gives 12. An empty text, as from a command
    // without a result, is read as "-1".
    return answer.ok ? std::stoi(answer.text.empty() ? "-1" : answer.text) : -1;
}

std::vector<std::string> MelItems(const std::string& command)
{
    const MelAnswer answer = RunMel(command);
    EXPECT_TRUE(answer.ok) << command << ": " << LastError();
    return answer.items;
}

} // namespace te2test
