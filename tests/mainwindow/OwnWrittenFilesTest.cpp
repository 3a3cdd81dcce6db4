// What the window's saves left on disk: a file matches only while size,
// modification time and content are all as they were right after the write.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "mainwindow/OwnWrittenFiles.h"

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void SetTime(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

TEST(OwnWrittenFilesTest, AFileMatchesOnlyWhileItHoldsWhatWasWritten)
{
    struct Case {
        const char* name;
        QByteArray after; // written over the recorded file; empty: left alone
        bool sameTime; // the time put back after the rewrite
        bool remove;
        bool matches;
    };
    const Case cases[] = {
        {"left alone", "", false, false, true},
        {"same size, other bytes, same time", "print 9;", true, false, false},
        {"same bytes, later time", "print 1;", false, false, false},
        {"longer", "print 1; print 2;", true, false, false},
        {"deleted", "", false, true, false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(row.name));
        const QDateTime written = QDateTime::currentDateTime().addSecs(-60);
        Write(path, "print 1;");
        SetTime(path, written);
        OwnWrittenFiles files;
        files.Record(path, FileFingerprint::OfFile(path));
        if (!row.after.isEmpty()) {
            Write(path, row.after);
            SetTime(path, row.sameTime ? written : written.addSecs(30));
        }
        if (row.remove)
            ASSERT_TRUE(QFile::remove(path));
        EXPECT_EQ(files.Matches(path), row.matches);
    }
}

TEST(OwnWrittenFilesTest, AForgottenOrUnrecordedFileNeverMatches)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("a.mel"));
    Write(path, "print 1;");
    OwnWrittenFiles files;
    EXPECT_FALSE(files.Matches(path));
    files.Record(path, FileFingerprint::OfFile(path));
    // Another spelling of the same file is the same file.
    EXPECT_TRUE(files.Matches(dir.path() + QStringLiteral("/./a.mel")));
    files.Forget(path);
    EXPECT_FALSE(files.Matches(path));
}

} // namespace
