// The workspace file's format: what reading keeps and refuses, the indented
// form it is written in, and writes that fail without touching the old file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "config/WholeWrite.h"
#include "panels/WorkspaceFile.h"
#include "support/TestFiles.h"
#include "workspace_support.h"

namespace {

// An unreadable file gives a marker text instead of an empty array, so it cannot pass for an empty
// file.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(WorkspaceFileTest, ReadingKeepsEveryStringOfFoldersAndRefusesWhatIsNoObject)
{
    // An empty or blank file is a workspace with no folders, not an error. In a valid object,
    // entries that are not strings are skipped, while duplicates and order are kept. Anything that
    // does not parse, or whose top level is not an object, is refused.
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
        // The old entry shows that Decode replaces the list in every case, also when it refuses
        // the bytes.
        QStringList folders = {"left over"};
        EXPECT_EQ(WorkspaceFile::Decode(c.bytes, folders), c.workspace) << c.name;
        EXPECT_EQ(folders, c.folders) << c.name;
    }
}

TEST(WorkspaceFileTest, WritingGivesTheIndentedObjectAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.te2-workspace"));
    ASSERT_EQ(WorkspaceFile::Write(path, {"/one", "C:/two"}), WorkspaceFile::WriteResult::Written);
    // The exact bytes matter: four spaces for each level, one folder on a line and a newline at
    // the end.
    EXPECT_EQ(ReadAll(path), QByteArray("{\n    \"folders\": [\n        \"/one\",\n        \"C:/two\"\n    ]\n}\n"));
    ASSERT_EQ(WorkspaceFile::Write(path, {}), WorkspaceFile::WriteResult::Written);
    EXPECT_EQ(ReadAll(path), QByteArray("{\n    \"folders\": [\n    ]\n}\n")) << "a shorter list leaves nothing behind";
    QStringList folders;
    EXPECT_EQ(WorkspaceFile::Read(path, folders), WorkspaceFile::ReadResult::Read);
    EXPECT_TRUE(folders.isEmpty());
    // A missing file is reported as a failure to open, unlike an empty one, which reads as a
    // workspace without folders.
    EXPECT_EQ(WorkspaceFile::Read(dir.filePath(QStringLiteral("missing")), folders),
              WorkspaceFile::ReadResult::OpenFailed);
}

TEST(WorkspaceFileTest, AFailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.te2-workspace"));
    ASSERT_EQ(WorkspaceFile::Write(path, {"/one"}), WorkspaceFile::WriteResult::Written);
    const QByteArray before = ReadAll(path);
    // Write does not create the missing parent folder; it fails at opening and leaves the first
    // file alone.
    EXPECT_EQ(WorkspaceFile::Write(dir.filePath(QStringLiteral("missing/a.te2-workspace")), {"/two"}),
              WorkspaceFile::WriteResult::OpenFailed);
    {
        // The inner block ends the lock before the folder is listed and before QTemporaryDir has
        // to delete the file.
        const te2test::Undeletable locked(path);
        if (!locked.Locked())
            GTEST_SKIP() << "no way here to make a file unwritable";
        // Accepts either kind of failure, since what matters here is that the old content
        // survives.
        EXPECT_NE(WorkspaceFile::Write(path, {"/two"}), WorkspaceFile::WriteResult::Written)
            << "the new content cannot take the old one's place";
        EXPECT_EQ(ReadAll(path), before);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.te2-workspace"}) << "no file left behind";
}

// A write that stops part way, as on a full disk: after the file was opened,
// so the failure is its own, and the old file stays byte for byte.
TEST(WorkspaceFileTest, AWriteCutShortFailsAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.te2-workspace"));
    ASSERT_EQ(WorkspaceFile::Write(path, {"/one"}), WorkspaceFile::WriteResult::Written);
    const QByteArray before = ReadAll(path);
    // Stops before the first byte, within the text, and at the old file's 42 bytes, which is still
    // short of the 58 that two folders need.
    for (const qint64 limit : {0, 10, int(before.size())}) {
        SCOPED_TRACE(limit);
        SetWriteLimitForTesting(limit);
        EXPECT_EQ(WorkspaceFile::Write(path, {"/one", "/two"}), WorkspaceFile::WriteResult::WriteFailed);
        // The limit stays in force between calls, so it is switched off before the checks and
        // before the final write.
        SetWriteLimitForTesting(-1);
        EXPECT_EQ(ReadAll(path), before);
        // Hidden files are listed too, so a temporary file whose name starts with a dot would be
        // noticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.te2-workspace"})
            << "no file left behind";
    }
    // The same write succeeds once the limit is gone, so the limit alone caused the failures
    // above.
    EXPECT_EQ(WorkspaceFile::Write(path, {"/one", "/two"}), WorkspaceFile::WriteResult::Written);
}

TEST(WorkspaceFileTest, AFullDiskFailsTheWriteAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath(QStringLiteral("small"));
    // Declared after dir and so destroyed before it, while the folder that holds the mount point
    // still exists.
    const te2test::SmallDisk disk(mountPoint);
    if (!disk.Failure().empty())
        GTEST_SKIP() << "cannot mount a 64 KB tmpfs for a full disk here: " << disk.Failure();
    const QString path = mountPoint + QStringLiteral("/a.te2-workspace");
    ASSERT_EQ(WorkspaceFile::Write(path, {"/one"}), WorkspaceFile::WriteResult::Written);
    const QByteArray before = ReadAll(path);
    // Room for the temporary file, not for what it is to hold.
    ASSERT_TRUE(disk.FillUp());
    // Each entry takes 52 bytes with indent, quotes, comma and newline, so the text comes to about
    // 104,000 bytes, more than the whole 64 KB disk.
    const QStringList many(2000, QString(40, QLatin1Char('f')));
    EXPECT_EQ(WorkspaceFile::Write(path, many), WorkspaceFile::WriteResult::WriteFailed);
    EXPECT_EQ(ReadAll(path), before);
    // The filler belongs to FillUp and is expected; a leftover temporary file would be a third
    // name.
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), QStringList({"a.te2-workspace", "filler"}));
}

} // namespace
