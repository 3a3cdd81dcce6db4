// The menu item, the Script Editor button and the control's label, linked into
// the test and run against the stand-in's MEL.

#include <gtest/gtest.h>

#include <algorithm>

#include <maya/MCommandResult.h>
#include <maya/MGlobal.h>
#include <maya/MString.h>

#include "plugin/bridge/BridgeGlobals.h"
#include "plugin/bridge/HostUi.h"
#include "support/HostMessages.h"
#include "te2host/Recorder.h"
#include "te2host/StandInTest.h"

namespace {

using te2::mel::MelValue;
using te2host::Language;
using te2test::ErrorMessages;

const char* const Button = "MayaWindow|toolBar|scriptEditorButton";

// With a start position of 0, rfind can match only at the very beginning, so a command that holds
// the prefix further on is not counted.
int CountStartingWith(const std::string& prefix)
{
    const std::vector<std::string> calls = te2host::RecordedCode(Language::Mel);
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

class HostUiTest : public te2host::StandInTest {
protected:
    // Both names are globals and outlive the test. Left filled, they would give the next test a
    // button or menu item that it never set up.
    void TearDown() override
    {
        HostMenuItemName.clear();
        ScriptEditorButtonName.clear();
        te2host::StandInTest::TearDown();
    }
};

TEST_F(HostUiTest, ButtonIsTakenOverAndGivenBackOnce)
{
    te2host::AddCannedAnswer(Language::Mel, "mwGetScriptEditorButtonName()", MelValue::FromString(Button));
    // The trailing true makes the text a pattern. Without it, as in the line above, the text is
    // literal and its parentheses need no escape.
    te2host::AddCannedAnswer(Language::Mel, "symbolButton -e .*", MelValue::FromString(""), true);

    OverrideScriptEditorButton();
    // The second call must find the button already taken over: the counts below stay at 1.
    OverrideScriptEditorButton();
    EXPECT_EQ(CountStartingWith("mwGetScriptEditorButtonName()"), 1);
    EXPECT_EQ(CountStartingWith("symbolButton -e -c \"tolvaneEditor2\""), 1);

    RestoreScriptEditorButton();
    RestoreScriptEditorButton();
    EXPECT_EQ(CountStartingWith("symbolButton -e -c \"ScriptEditor\""), 1);
    EXPECT_EQ(CountStartingWith("symbolButton -e -ann \"Script Editor\""), 1);
    EXPECT_EQ(ErrorMessages(), std::vector<std::string>{});
}

// One way for the takeover or the give-back to fail, with the single message it must report.
struct ButtonFailure {
    const char* name;
    const char* failingCommand; // pattern
    bool overriding; // the failure hits taking over (else giving back)
    // Without the "[TolvaneEditor2] " prefix, which the test puts in front.
    const char* message;
    // Whether ScriptEditorButtonName still holds the name after the failure.
    bool remembered;
};

void PrintTo(const ButtonFailure& c, std::ostream* out) { *out << c.name; }

class ButtonFailureTest : public HostUiTest, public ::testing::WithParamInterface<ButtonFailure> {};

TEST_P(ButtonFailureTest, ReportsAndRemembersAsItShould)
{
    const ButtonFailure& c = GetParam();
    te2host::AddCannedAnswer(Language::Mel, "mwGetScriptEditorButtonName()", MelValue::FromString(Button));
    te2host::AddCannedAnswer(Language::Mel, "symbolButton -e .*", MelValue::FromString(""), true);
    // The canned "symbolButton -e .*" matches these commands too, so the forced failure has to win
    // over it.
    if (c.overriding)
        te2host::AddForcedFailure(Language::Mel, c.failingCommand, "", true);
    OverrideScriptEditorButton();
    if (!c.overriding) {
        // Added only after the takeover: "symbolButton -e -c .*" matches the takeover's command as
        // well and would make that fail first.
        te2host::AddForcedFailure(Language::Mel, c.failingCommand, "", true);
        RestoreScriptEditorButton();
    }
    EXPECT_EQ(ErrorMessages(), std::vector<std::string>{std::string("[TolvaneEditor2] ") + c.message});
    EXPECT_EQ(ScriptEditorButtonName.isEmpty(), !c.remembered);
}

// Only the failed lookup leaves no name behind. Once the button is known, a failed edit keeps it,
// in either direction.
INSTANTIATE_TEST_SUITE_P(Failures, ButtonFailureTest,
                         ::testing::Values(ButtonFailure{"NotFound", "mwGetScriptEditorButtonName\\(\\)", true,
                                                         "Failed to identify Script Editor button", false},
                                           ButtonFailure{"OverrideCommand", "symbolButton -e -c .*", true,
                                                         "Failed to override Script Editor button command", true},
                                           ButtonFailure{"OverrideAnnotation", "symbolButton -e -ann .*", true,
                                                         "Failed to override Script Editor button annotation", true},
                                           ButtonFailure{"RestoreCommand", "symbolButton -e -c .*", false,
                                                         "Failed to restore Script Editor button command", true},
                                           ButtonFailure{"RestoreAnnotation", "symbolButton -e -ann .*", false,
                                                         "Failed to restore Script Editor button annotation", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostUiTest, FailedMenuItemIsReportedAndNeverDeleted)
{
    te2host::AddCannedAnswer(Language::Mel, "mwCreateTolvaneEditorMenuItem(.*)", MelValue::FromString(""), true);
    CreateHostMenuItem();
    EXPECT_EQ(ErrorMessages(),
              std::vector<std::string>{"[TolvaneEditor2] Failed to create 'Tolvane Editor 2' menu item"});
    DeleteHostMenuItem();
    // Without a remembered item the delete must send nothing, neither the plug-in's own procedure
    // nor a plain deleteUI.
    EXPECT_EQ(CountStartingWith("mwDeleteTolvaneEditorMenuItem"), 0);
    EXPECT_EQ(CountStartingWith("deleteUI"), 0);
}

TEST_F(HostUiTest, MenuItemThatCannotBeRemovedStaysRemembered)
{
    te2host::AddCannedAnswer(Language::Mel, "mwCreateTolvaneEditorMenuItem(.*)", MelValue::FromString("menuItem9"),
                             true);
    // A literal text, so the parentheses and quotes stand for themselves and only the removal of
    // exactly this item fails.
    te2host::AddForcedFailure(Language::Mel, "mwDeleteTolvaneEditorMenuItem(\"menuItem9\")", "");
    CreateHostMenuItem();
    // An item is already remembered, so this call must not create a second one.
    CreateHostMenuItem();
    EXPECT_EQ(CountStartingWith("mwCreateTolvaneEditorMenuItem"), 1);
    DeleteHostMenuItem();
    EXPECT_EQ(ErrorMessages(),
              std::vector<std::string>{"[TolvaneEditor2] Failed to remove 'Tolvane Editor 2' menu item"});
    EXPECT_EQ(HostMenuItemName, QStringLiteral("menuItem9"));
}

// The label reaches the stand-in's real control exactly as given, whatever
// it holds: the interpreter reads the escaped literal back.
class LabelTest : public HostUiTest, public ::testing::WithParamInterface<bool> {
protected:
    te2host::StandInOptions Options() const override
    {
        te2host::StandInOptions options;
        options.mainWindow = true; // somewhere to dock
        return options;
    }
};

TEST_P(LabelTest, TitleReachesAFloatingControlUnchanged)
{
    const bool floating = GetParam();
    ASSERT_TRUE(MGlobal::executeCommand(MString("workspaceControl -floating ") + (floating ? "1" : "0")
                                        + " TolvaneEditor2Window"));
    // The quote would end a MEL literal early and let deleteUI run as a command, the backslash and
    // newline need escapes, and %1 and %2 would be replaced if the title went through QString::arg
    // before another argument.
    const QString title = QStringLiteral("odd \"name\"; deleteUI -all; \\ %1 %2\n.mel");
    SetWorkspaceControlLabel(title);
    MCommandResult result;
    ASSERT_TRUE(MGlobal::executeCommand("workspaceControl -q -label TolvaneEditor2Window", result));
    MString label;
    result.getResult(label);
    // A docked control must show the plain product name whatever the title is.
    EXPECT_EQ(std::string(label.asChar()), floating ? title.toStdString() : std::string("Tolvane Editor 2"));
}

INSTANTIATE_TEST_SUITE_P(Docking, LabelTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Floating" : "Docked"; });

} // namespace
