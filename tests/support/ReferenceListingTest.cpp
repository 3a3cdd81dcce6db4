// The reference-listing comparison every listing test relies on: the diff it
// prints and the rewrite switch.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/ReferenceListing.h"

namespace {

// Both ends are included, so Numbers(1, 5) gives five lines; a `from` above `to` gives an empty
// list.
QStringList Numbers(int from, int to)
{
    QStringList lines;
    for (int i = from; i <= to; ++i)
        lines << QString::number(i);
    return lines;
}

// ASSERT_TRUE returns from this helper alone, so the calling test runs on after a failed open. The
// file closes on return, which flushes the content before the test reads it.
void Write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Sets TE2_UPDATE_LISTINGS for the life of the object.
class UpdateListings {
public:
    // The old value is read in the initializer list, before the body overwrites it, so the
    // destructor can put it back.
    explicit UpdateListings(const char* value) : before(qgetenv("TE2_UPDATE_LISTINGS"))
    {
        qputenv("TE2_UPDATE_LISTINGS", value);
    }
    ~UpdateListings() { qputenv("TE2_UPDATE_LISTINGS", before); }

private:
    QByteArray before;
};

} // namespace

TEST(UnifiedDiff, EqualListingsGiveNothing) { EXPECT_EQ(UnifiedDiff(Numbers(1, 5), Numbers(1, 5), "a", "b"), ""); }

TEST(UnifiedDiff, ChangesFarApartMakeHunksWithThreeLinesOfContext)
{
    QStringList actual = Numbers(1, 20);
    actual[1] = QStringLiteral("two");
    actual.removeAt(15); // "16"
    actual << QStringLiteral("21");
    EXPECT_EQ(UnifiedDiff(Numbers(1, 20), actual, QStringLiteral("sample.listing"), QStringLiteral("actual")),
              "--- sample.listing\n+++ actual\n"
              "@@ -1,5 +1,5 @@\n 1\n-2\n+two\n 3\n 4\n 5\n"
              "@@ -13,8 +13,8 @@\n 13\n 14\n 15\n-16\n 17\n 18\n 19\n 20\n+21\n");
}

TEST(UnifiedDiff, EmptySideNamesTheLineBefore)
{
    // An empty side has no first line, so its range is 0,0; a count of 1 is still written out.
    EXPECT_EQ(UnifiedDiff({}, {QStringLiteral("new")}, "a", "b"), "--- a\n+++ b\n@@ -0,0 +1,1 @@\n+new\n");
}

TEST(ReferenceListing, MatchesTheFileWithItsFinalLineBreak)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.listing"));
    Write(path, "1:0 3 keyword\n1:4 2 number\n");
    EXPECT_TRUE(MatchesReferenceListing(QStringLiteral("1:0 3 keyword\n1:4 2 number"), path));
    EXPECT_TRUE(MatchesReferenceListing(QStringLiteral("1:0 3 keyword\n1:4 2 number\n"), path));
}

TEST(ReferenceListing, AMismatchShowsTheDiffAndLeavesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.listing"));
    Write(path, "a\nb\nc\n");
    const ::testing::AssertionResult result = MatchesReferenceListing(QStringLiteral("a\nB\nc\n"), path);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n"), std::string::npos)
        << result.message();
    EXPECT_EQ(Read(path), "a\nb\nc\n");
}

TEST(ReferenceListing, AMissingFileFailsAndNamesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.listing"));
    const ::testing::AssertionResult result = MatchesReferenceListing(QStringLiteral("a\n"), path);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find(path.toStdString()), std::string::npos);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ReferenceListing, UpdateSwitchRewritesChangedAndMissingFiles)
{
    QTemporaryDir dir;
    const QString changed = dir.filePath(QStringLiteral("changed.listing"));
    const QString missing = dir.filePath(QStringLiteral("missing.listing"));
    Write(changed, "old\n");
    {
        // The switch holds only inside this block, so the old value is back before the files are
        // read.
        const UpdateListings update("1");
        EXPECT_TRUE(MatchesReferenceListing(QStringLiteral("new"), changed));
        EXPECT_TRUE(MatchesReferenceListing(QStringLiteral("made\n"), missing));
    }
    EXPECT_EQ(Read(changed), "new\n");
    EXPECT_EQ(Read(missing), "made\n");
    const UpdateListings other("0");
    // The file holds "new" by now, so a switch set to "0" must compare and fail, not rewrite.
    EXPECT_FALSE(MatchesReferenceListing(QStringLiteral("newer"), changed));
}

TEST(ReferenceListing, AFailedRewriteFails)
{
    QTemporaryDir dir;
    const UpdateListings update("1");
    // The parent folders do not exist, and the rewrite is expected to report that instead of
    // passing.
    EXPECT_FALSE(MatchesReferenceListing(QStringLiteral("x"), dir.filePath(QStringLiteral("no/such/dir/x.listing"))));
}
