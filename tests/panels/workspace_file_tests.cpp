// The workspace file's format: what reading keeps and refuses, the indented
// form it is written in, and writes that fail without touching the old file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "panels/WorkspaceFile.h"
#include "workspace_support.h"

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(WorkspaceFileTest, ReadingKeepsEveryStringOfFoldersAndRefusesWhatIsNoObject)
{
    const struct {
        const char* name;
        QByteArray bytes;
        bool workspace;
        QStringList folders;
    } cases[] = {
        {"empty file", "", true, {}},
        {"only white space", " \n\t", true, {}},
        {"two folders", R"({"folders": ["/a", "/b"]})", true, {"/a", "/b"}},
        {"other values passed over", R"({"folders": ["/a", 3, null, "/a", {"x": 1}]})", true, {"/a", "/a"}},
        {"no folders key", R"({"other": ["/a"]})", true, {}},
        {"folders not an array", R"({"folders": "/a"})", true, {}},
        {"not JSON", "folders = /a", false, {}},
        {"cut short", R"({"folders": ["/a")", false, {}},
        {"an array", R"(["/a"])", false, {}},
        {"binary", QByteArray("\x00\xff\xfe\x01", 4), false, {}},
    };
    for (const auto& c : cases) {
        QStringList folders = {"left over"};
        EXPECT_EQ(WorkspaceFile::Decode(c.bytes, folders), c.workspace) << c.name;
        EXPECT_EQ(folders, c.folders) << c.name;
    }
}

TEST(WorkspaceFileTest, WritingGivesTheIndentedObjectAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.te2-workspace"));
    ASSERT_TRUE(WorkspaceFile::Write(path, {"/one", "C:/two"}));
    EXPECT_EQ(ReadAll(path), QByteArray("{\n    \"folders\": [\n        \"/one\",\n        \"C:/two\"\n    ]\n}\n"));
    ASSERT_TRUE(WorkspaceFile::Write(path, {}));
    EXPECT_EQ(ReadAll(path), QByteArray("{\n    \"folders\": [\n    ]\n}\n")) << "a shorter list leaves nothing behind";
    QStringList folders;
    EXPECT_EQ(WorkspaceFile::Read(path, folders), WorkspaceFile::ReadResult::Read);
    EXPECT_TRUE(folders.isEmpty());
    EXPECT_EQ(WorkspaceFile::Read(dir.filePath(QStringLiteral("missing")), folders),
              WorkspaceFile::ReadResult::OpenFailed);
}

TEST(WorkspaceFileTest, AFailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.te2-workspace"));
    ASSERT_TRUE(WorkspaceFile::Write(path, {"/one"}));
    const QByteArray before = ReadAll(path);
    EXPECT_FALSE(WorkspaceFile::Write(dir.filePath(QStringLiteral("missing/a.te2-workspace")), {"/two"}));
    {
        const te2test::Undeletable locked(path);
        if (!locked.Locked())
            GTEST_SKIP() << "no way here to make a file unwritable";
        EXPECT_FALSE(WorkspaceFile::Write(path, {"/two"})) << "the new content cannot take the old one's place";
        EXPECT_EQ(ReadAll(path), before);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.te2-workspace"}) << "no file left behind";
}

} // namespace
