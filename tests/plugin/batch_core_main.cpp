// Unloading in batch mode inside a process that has no QGuiApplication, as
// Maya's batch mode may be: the plug-in must not reach for the clipboard.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "te2host/StandIn.h"

TEST(BatchWithoutGui, LoadsAndUnloadsWithoutAClipboard)
{
    te2host::StandInOptions options;
    options.batch = true;
    te2host::ScopedStandIn standIn(options);
    std::string error;
    ASSERT_TRUE(te2host::LoadPlugin(TE2_PLUGIN_MODULE, &error)) << error;
    EXPECT_TRUE(te2host::UnloadPlugin(TE2_PLUGIN_MODULE, &error)) << error;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
