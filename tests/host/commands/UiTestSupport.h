#pragma once
// Shared helpers of the UI command tests: MEL run without display with its
// result as text, int or string array, and a fixture with the main window.

#include <string>
#include <vector>

#include "te2host/StandInTest.h"

namespace te2host::test {

struct MelRun {
    bool ok = false;
    std::string text; // a string, int or float result as text
    std::vector<std::string> items; // a string array result
};

MelRun Mel(const std::string& code);
std::string MelText(const std::string& code); // fails the test when the call fails
int MelInt(const std::string& code);
std::vector<std::string> MelItems(const std::string& code);

// The last error message reported, or an empty text.
std::string LastError();

// Counts the runs of the MEL command te2Clicked.
int& ClickedRuns();
void RegisterClickedCommand();

class UiTest : public StandInTest {
protected:
    StandInOptions Options() const override
    {
        StandInOptions options;
        options.mainWindow = true;
        return options;
    }
    void SetUp() override;
};

} // namespace te2host::test
