#pragma once
// The fixture of the UI command tests: the stand-in with its main window and a
// MEL command te2Clicked that counts its runs.

#include "support/HostMessages.h"
#include "support/MelRun.h"
#include "te2host/StandInTest.h"

namespace te2host::test {

using te2test::LastError;
using te2test::MelAnswer;
using te2test::MelInt;
using te2test::MelItems;
using te2test::MelText;
using te2test::RunMel;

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
