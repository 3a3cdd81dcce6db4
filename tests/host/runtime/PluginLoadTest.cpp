// Plug-in modules: load runs initializePlugin, unload uninitializePlugin, and
// a load after an unload builds the module afresh; bad modules fail clearly.
#include <maya/MGlobal.h>

#include "HostTestSupport.h"
#include "te2host/Commands.h"

namespace te2host::test {
namespace {

using PluginLoadTest = HostTest;

// Starts from -1, so a failed call cannot pass for an expected 0 or 1. The failure names the
// command and lets the test go on.
int IntResult(const char* command)
{
    int value = -1;
    EXPECT_TRUE(MGlobal::executeCommand(command, value)) << command;
    return value;
}

TEST_F(PluginLoadTest, LoadUnloadLoadRebuildsTheModule)
{
    std::string error;
    ASSERT_TRUE(LoadPlugin(TE2_TEST_PLUGIN, &error)) << error;
    ASSERT_EQ(LoadedPlugins().size(), 1u);
    EXPECT_TRUE(Host().HasCommand("te2TestCmd"));
    EXPECT_EQ(IntResult("te2TestCmd -moduleConstructions"), 1);

    ASSERT_TRUE(MGlobal::executeCommand("te2TestCmd -e -b on; te2TestCmd -e -stringFlag \"some text\""));
    EXPECT_EQ(IntResult("te2TestCmd -q -b"), 1);
    MString text;
    ASSERT_TRUE(MGlobal::executeCommand("te2TestCmd -q -s", text));
    EXPECT_EQ(text, "some text");
    // Drops earlier reports, so that each comparison below sees one failing command.
    TakeMessages();
    // This flag parses, and the refusal names the command; the -e -b call below lacks its value
    // and gets the general flag error.
    EXPECT_FALSE(MGlobal::executeCommand("te2TestCmd -b off"));
    EXPECT_EQ(TakeMessages(), (Messages{{MCommandMessage::kError, "line 1: te2TestCmd: a flag needs -e or -q"}}));
    EXPECT_FALSE(MGlobal::executeCommand("te2TestCmd -e -b"));
    EXPECT_EQ(TakeMessages(),
              (Messages{{MCommandMessage::kError, "line 1: Flag '-b' must be passed a boolean argument."}}));

    ASSERT_TRUE(UnloadPlugin(TE2_TEST_PLUGIN, &error)) << error;
    EXPECT_TRUE(LoadedPlugins().empty());
    EXPECT_FALSE(Host().HasCommand("te2TestCmd"));

    ASSERT_TRUE(LoadPlugin(TE2_TEST_PLUGIN, &error)) << error;
    // The option variable outlives the module and reaches 2 on the second load, while the module's
    // own construction count below is 1 again.
    EXPECT_EQ(MGlobal::optionVarIntValue("te2TestPluginInits"), 2);
    // Fresh module-level objects: the module really left the process.
    EXPECT_EQ(IntResult("te2TestCmd -moduleConstructions"), 1);
    // The edit before the unload had set this to 1; the new module starts from 0.
    EXPECT_EQ(IntResult("te2TestCmd -q -b"), 0);
    MString ran;
    // __import__('maya.cmds') returns the top package maya, hence the further .cmds. It keeps the
    // code a single expression, which a call that wants a result needs.
    ASSERT_TRUE(MGlobal::executePythonCommand("__import__('maya.cmds').cmds.te2TestCmd()", ran));
    EXPECT_EQ(ran, "te2TestCmd ran");
    // str() is needed because an int result does not convert to an MString.
    ASSERT_TRUE(
        MGlobal::executePythonCommand("str(__import__('maya.cmds').cmds.te2TestCmd(q=True, boolFlag=True))", ran));
    EXPECT_EQ(ran, "0");
}

TEST_F(PluginLoadTest, QuitFiresTheEventThenUnloadsPlugins)
{
    ASSERT_TRUE(LoadPlugin(TE2_TEST_PLUGIN));
    Quit();
    // The plug-in is gone by now, so the value it left in the host shows that the event reached it
    // before the unload.
    EXPECT_EQ(MGlobal::optionVarIntValue("te2TestPluginQuit"), 1);
    EXPECT_TRUE(LoadedPlugins().empty());
    EXPECT_FALSE(Host().HasCommand("te2TestCmd"));
}

TEST_F(PluginLoadTest, ModulesThatDoNotLoadFailWithAMessage)
{
    struct Case {
        std::string path;
        const char* messageStart;
    };
    // A missing file, a file that is no library, and a library without the entry points. Only the
    // start of each message is compared, as the rest varies with the path or the loader.
    const Case cases[] = {
        {"/nonexistent/te2Plugin.so", "Plug-in file not found: /nonexistent/te2Plugin.so"},
        {TE2_TEST_DATA_DIR "/not_a_module.so", "Unable to load plug-in "},
        {TE2_STANDIN_LIBRARY, "Not a plug-in (no initializePlugin or uninitializePlugin): "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(LoadPlugin(c.path, &error));
        EXPECT_EQ(error.rfind(c.messageStart, 0), 0u) << error;
        // The error string and the reported message must be the same text, reported once.
        EXPECT_EQ(TakeMessages(), (Messages{{MCommandMessage::kError, error}}));
    }
    ASSERT_TRUE(LoadPlugin(TE2_TEST_PLUGIN));
    std::string error;
    EXPECT_FALSE(LoadPlugin(TE2_TEST_PLUGIN, &error));
    EXPECT_EQ(error.rfind("Plug-in is already loaded: ", 0), 0u);
    EXPECT_FALSE(UnloadPlugin("/nonexistent/other.so", &error));
    EXPECT_EQ(LoadedPlugins().size(), 1u);
}

TEST_F(PluginLoadTest, AFailedInitializeLeavesNothingBehind)
{
    MGlobal::setOptionVarValue("te2TestPluginFailInit", 1);
    std::string error;
    EXPECT_FALSE(LoadPlugin(TE2_TEST_PLUGIN, &error));
    EXPECT_EQ(error.rfind("initializePlugin function failed (", 0), 0u) << error;
    EXPECT_TRUE(LoadedPlugins().empty());
    MGlobal::setOptionVarValue("te2TestPluginFailInit", 0);
    // The same module loads once the switch is off, so the failed attempt did not leave it
    // registered as loaded.
    EXPECT_TRUE(LoadPlugin(TE2_TEST_PLUGIN, &error)) << error;
}

} // namespace
} // namespace te2host::test
