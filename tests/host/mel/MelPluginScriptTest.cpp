// The plug-in's embedded MEL script (resources/TolvaneEditor2.mel, unchanged),
// run as one command the way the plug-in runs it, then its global procedures
// called the way the plug-in calls them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "FakeMelHost.h"
#include "mel/MelConvert.h"

using te2::mel::MelValue;

namespace {

std::string ReadScript()
{
    // Binary mode passes the script's bytes on unchanged. A file that cannot be opened gives an
    // empty string rather than an error.
    std::ifstream file(TE2_PLUGIN_SCRIPT, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class PluginScript : public ::testing::Test {
protected:
    // Runs before each test, so every test starts with a fresh host in which the script has
    // already run once. A failed ASSERT here ends SetUp, and gtest then skips the test body.
    void SetUp() override
    {
        // The path of the created menu item, checked below, begins with this value.
        host.interpreter.SetGlobal("$gMainWindowMenu", MelValue::FromString("MayaWindow|mainWindowMenu"));
        MelValue result;
        ASSERT_TRUE(host.interpreter.Execute(ReadScript(), result, false));
        // Running the script only sets things up: it must not print, warn or show a result.
        ASSERT_TRUE(host.outputs.empty());
    }
    // Runs one call and returns its value. The check is EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value, so after a failure the test goes on with
    // whatever the result holds.
    MelValue Call(const std::string& mel)
    {
        MelValue result;
        EXPECT_TRUE(host.interpreter.Execute(mel, result, false)) << mel;
        return result;
    }
    FakeMelHost host;
};

TEST_F(PluginScript, DefinesTheProcedures)
{
    // The text says "entered interactively" because the script ran through Execute. A procedure
    // from a sourced file is reported with its path instead.
    for (const char* name :
         {"mwGetExistingHistory", "mwClearExistingHistory", "mwGetMelInfo", "mwCreateTolvaneEditorMenuItem",
          "mwDeleteTolvaneEditorMenuItem", "mwGetScriptEditorButtonName"})
        EXPECT_EQ(host.interpreter.WhatIs(name), "Mel procedure entered interactively.") << name;
}

TEST_F(PluginScript, ReadsAndClearsTheHistory)
{
    const MelValue history = Call("mwGetExistingHistory()");
    EXPECT_EQ(history.type, MelValue::Type::String);
    EXPECT_EQ(history.stringValue, "// earlier history\n");
    // Reading the history must leave no window open behind it.
    EXPECT_TRUE(host.windows.empty());
    // A temporary window left over from before is replaced.
    host.windows.push_back("mwTempReporterWnd");
    Call("mwClearExistingHistory()");
    EXPECT_EQ(host.history, "");
    EXPECT_TRUE(host.windows.empty());
    EXPECT_EQ(Call("mwGetExistingHistory()").stringValue, "");
}

TEST_F(PluginScript, ListsNamesByKindKeepingTheirPlaces)
{
    // The three flags ask for commands, run-time commands and procedures, in that order. With none
    // set the result is still a string array, but an empty one.
    const MelValue names = Call("mwGetMelInfo(0, 0, 0)");
    // The full list is the reference for the index checks below. Nothing defines a procedure
    // between these calls, so the positions stay comparable.
    const std::vector<std::string> all = host.interpreter.MelInfo();
    const MelValue commands = Call("mwGetMelInfo(1, 0, 0)");
    const MelValue runTime = Call("mwGetMelInfo(0, 1, 0)");
    const MelValue procedures = Call("mwGetMelInfo(0, 0, 1)");
    EXPECT_EQ(names.type, MelValue::Type::StringArray);
    EXPECT_TRUE(names.stringArray.empty());
    ASSERT_EQ(commands.type, MelValue::Type::StringArray);
    // Each kept name stands at its index in melInfo's list; the others are empty
    // and the array ends with the last kept name.
    for (const MelValue* list : {&commands, &runTime, &procedures}) {
        ASSERT_FALSE(list->stringArray.empty());
        EXPECT_FALSE(list->stringArray.back().empty());
        for (std::size_t i = 0; i < list->stringArray.size(); ++i) {
            if (!list->stringArray[i].empty()) {
                EXPECT_EQ(list->stringArray[i], all[i]);
            }
        }
    }
    auto has = [](const MelValue& list, const char* name) {
        return std::find(list.stringArray.begin(), list.stringArray.end(), name) != list.stringArray.end();
    };
    EXPECT_TRUE(has(commands, "echoArgs"));
    EXPECT_TRUE(has(commands, "print"));
    // RunIt is a run-time command, so the commands list must leave it out.
    EXPECT_FALSE(has(commands, "RunIt"));
    EXPECT_EQ(std::count_if(runTime.stringArray.begin(), runTime.stringArray.end(),
                            [](const std::string& name) { return !name.empty(); }),
              1);
    EXPECT_TRUE(has(runTime, "RunIt"));
    EXPECT_TRUE(has(procedures, "mwGetMelInfo"));
    EXPECT_FALSE(has(procedures, "print"));
    // At least one gap must remain, which shows that names of other kinds are blanked and not
    // squeezed out.
    EXPECT_GT(std::count(commands.stringArray.begin(), commands.stringArray.end(), std::string()), 0);
}

using MenuItems = std::vector<std::pair<std::string, std::string>>;

TEST_F(PluginScript, AddsTheMenuItemUnderGeneralEditors)
{
    const MelValue item = Call("mwCreateTolvaneEditorMenuItem(\"Tolvane Editor 2\", \"tolvaneEditor2\")");
    // The return value is the full path of the new item, which the delete procedure takes later.
    EXPECT_EQ(item.stringValue, "MayaWindow|mainWindowMenu|menuGeneralEditors|menuItem2");
    EXPECT_EQ(host.addedMenuItems,
              (MenuItems{{"menuGeneralEditors|mwTolvaneEditorMenuDivider", "menuGeneralEditors|divider"},
                         {"menuGeneralEditors|menuItem2", "menuGeneralEditors|Tolvane Editor 2|tolvaneEditor2"}}));
    // The item that is not a menu was skipped quietly.
    EXPECT_EQ(host.Messages(), "");

    // Without the last entry of the window menu the procedure finds no place for the item. It then
    // returns an empty string and adds nothing, not even the divider, while the call itself still
    // succeeds.
    host.windowMenuItems.pop_back();
    host.addedMenuItems.clear();
    EXPECT_EQ(Call("mwCreateTolvaneEditorMenuItem(\"Tolvane Editor 2\", \"tolvaneEditor2\")").stringValue, "");
    EXPECT_TRUE(host.addedMenuItems.empty());
}

TEST_F(PluginScript, RemovesTheMenuItemWithItsDivider)
{
    const std::string item =
        Call("mwCreateTolvaneEditorMenuItem(\"Tolvane Editor 2\", \"tolvaneEditor2\")").stringValue;
    Call("mwDeleteTolvaneEditorMenuItem(\"" + item + "\")");
    EXPECT_TRUE(host.addedMenuItems.empty());
    EXPECT_EQ(host.Messages(), "");

    // An item that cannot be deleted fails the call and keeps its divider.
    Call("mwCreateTolvaneEditorMenuItem(\"Tolvane Editor 2\", \"tolvaneEditor2\")");
    MelValue result;
    // Goes to Execute directly because Call would count the expected failure as a test failure.
    EXPECT_FALSE(host.interpreter.Execute("mwDeleteTolvaneEditorMenuItem(\"noSuchItem\")", result, false));
    // The two entries are the divider and the item, both untouched by the failed delete.
    EXPECT_EQ(host.addedMenuItems.size(), 2u);
    // A divider left from before is used again, not doubled.
    host.addedMenuItems.pop_back();
    Call("mwCreateTolvaneEditorMenuItem(\"Tolvane Editor 2\", \"tolvaneEditor2\")");
    EXPECT_EQ(host.addedMenuItems.size(), 2u);
}

TEST_F(PluginScript, FindsTheScriptEditorButtonByItsCommand)
{
    EXPECT_EQ(Call("mwGetScriptEditorButtonName()").stringValue, "btnScriptEditor");
    // catch, unlike catchQuiet, reports the button that could not be asked, at its line.
    const std::string script = ReadScript();
    const auto line = 1 + std::count(script.begin(), script.begin() + script.find("catch($command"), '\n');
    EXPECT_EQ(host.Messages(), "Error: line " + std::to_string(line) + ": No command on 'btnBroken'.\n");
    host.symbolButtons.erase("btnScriptEditor");
    // With the matching button gone, the search ends in an empty name and not in an error.
    EXPECT_EQ(Call("mwGetScriptEditorButtonName()").stringValue, "");
}

} // namespace
