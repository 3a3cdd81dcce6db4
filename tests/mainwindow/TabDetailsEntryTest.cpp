// The saved-tab entry: what it writes for files and buffers, and how it reads
// entries from a settings file that may be old, hand-edited or hostile.
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "mainwindow/TabDetailsEntry.h"

namespace {

TEST(TabDetailsEntryTest, WritesSixFieldsForAFileAndSevenForABuffer)
{
    TabDetailsEntry file;
    file.group = 2;
    file.kind = KindFile;
    file.path = QStringLiteral("/scripts/tool.py");
    file.current = true;
    file.cursor = 42;
    file.scroll = 7;
    file.name = QStringLiteral("ignored");
    EXPECT_EQ(file.ToString(), QStringLiteral("2;1;/scripts/tool.py;1;42;7"));

    TabDetailsEntry buffer;
    buffer.group = 0;
    buffer.kind = KindInternalBuffer;
    buffer.path = QStringLiteral("melBuffer_a1B2c3.mel");
    buffer.cursor = 3;
    buffer.name = QStringLiteral("My MEL");
    EXPECT_EQ(buffer.ToString(), QStringLiteral("0;0;melBuffer_a1B2c3.mel;0;3;0;My MEL"));
}

TEST(TabDetailsEntryTest, WrittenEntriesReadBackTheSame)
{
    TabDetailsEntry file;
    file.group = 1;
    file.path = QStringLiteral("/odd;folder/a;b.mel"); // ";" is legal in a path
    file.current = true;
    file.cursor = 10;
    file.scroll = 20;
    TabDetailsEntry read;
    ASSERT_TRUE(TabDetailsEntry::Parse(file.ToString(), read));
    EXPECT_EQ(read.group, 1);
    EXPECT_EQ(read.kind, KindFile);
    EXPECT_EQ(read.path, file.path);
    EXPECT_TRUE(read.current);
    EXPECT_EQ(read.cursor, 10);
    EXPECT_EQ(read.scroll, 20);
    EXPECT_TRUE(read.name.isEmpty());

    TabDetailsEntry buffer;
    buffer.group = 2;
    buffer.kind = KindInternalBuffer;
    buffer.path = QStringLiteral("textBuffer_ZZ9zz9.txt");
    buffer.name = QStringLiteral("Notes");
    ASSERT_TRUE(TabDetailsEntry::Parse(buffer.ToString(), read));
    EXPECT_EQ(read.kind, KindInternalBuffer);
    EXPECT_EQ(read.group, 2);
    EXPECT_EQ(read.path, buffer.path);
    EXPECT_EQ(read.name, QStringLiteral("Notes"));
}

struct ReadCase {
    const char* text;
    bool accepted;
    int group;
    int kind;
    const char* path;
    bool current;
    int cursor;
    int scroll;
    const char* name;
};

TEST(TabDetailsEntryTest, ReadsEntriesByTheFieldRules)
{
    const ReadCase cases[] = {
        // Group out of range or not a number: group 0.
        {"7;1;/a.mel;0;5;6", true, 0, KindFile, "/a.mel", false, 5, 6, ""},
        {"-1;1;/a.mel;0;5;6", true, 0, KindFile, "/a.mel", false, 5, 6, ""},
        {"x;1;/a.mel;1;5;6", true, 0, KindFile, "/a.mel", true, 5, 6, ""},
        // Bad numbers fall back to 0; any other integer than 0 is current.
        {"1;1;/a.mel;3;c;s", true, 1, KindFile, "/a.mel", true, 0, 0, ""},
        {"1;1;/a.mel;no;1;2", true, 1, KindFile, "/a.mel", false, 1, 2, ""},
        // Unknown kinds and short entries are skipped.
        {"0;2;/a.mel;0;0;0", false, 0, 0, "", false, 0, 0, ""},
        {"0;k;/a.mel;0;0;0", false, 0, 0, "", false, 0, 0, ""},
        {"0;1;/a.mel;0;0", false, 0, 0, "", false, 0, 0, ""},
        {"", false, 0, 0, "", false, 0, 0, ""},
        // A file path holding ";" keeps every part.
        {"0;1;/x;y/z;.py;1;9;8", true, 0, KindFile, "/x;y/z;.py", true, 9, 8, ""},
        {"0;1;;0;0;0", true, 0, KindFile, "", false, 0, 0, ""},
        // A six-field buffer has no name: its language's default applies.
        {"2;0;pythonBuffer_Qw3rTy.py;1;4;0", true, 2, KindInternalBuffer, "pythonBuffer_Qw3rTy.py", true, 4, 0, ""},
        {"1;0;melBuffer_000000.mel;0;0;0;Tool", true, 1, KindInternalBuffer, "melBuffer_000000.mel", false, 0, 0,
         "Tool"},
        // A buffer names a buffer file in the buffer folder and nothing else.
        {"0;0;/home/user/.bashrc;0;0;0;x", false, 0, 0, "", false, 0, 0, ""},
        {"0;0;../melBuffer_abcdef.mel;0;0;0;x", false, 0, 0, "", false, 0, 0, ""},
        {"0;0;sub/melBuffer_abcdef.mel;0;0;0;x", false, 0, 0, "", false, 0, 0, ""},
        {"0;0;notes.txt;0;0;0;x", false, 0, 0, "", false, 0, 0, ""},
        {"0;0;melBuffer_abcdef.py;0;0;0;x", false, 0, 0, "", false, 0, 0, ""},
        {"0;0;;0;0;0;x", false, 0, 0, "", false, 0, 0, ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        TabDetailsEntry read;
        read.path = QStringLiteral("untouched");
        const bool accepted = TabDetailsEntry::Parse(QString::fromUtf8(c.text), read);
        ASSERT_EQ(accepted, c.accepted);
        if (!accepted) {
            EXPECT_EQ(read.path, QStringLiteral("untouched"));
            continue;
        }
        EXPECT_EQ(read.group, c.group);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.path, QString::fromUtf8(c.path));
        EXPECT_EQ(read.current, c.current);
        EXPECT_EQ(read.cursor, c.cursor);
        EXPECT_EQ(read.scroll, c.scroll);
        EXPECT_EQ(read.name, QString::fromUtf8(c.name));
    }
}

// Qt's own comparison of two empty QList<int> can pass memcmp a null
// pointer, which the sanitizers report: the runs are compared as vectors.
std::vector<std::vector<int>> FoldRuns(const QStringList& foldedBlocks)
{
    std::vector<std::vector<int>> runs;
    for (const QList<int>& run : TabDetailsEntry::FoldRuns(foldedBlocks))
        runs.emplace_back(run.cbegin(), run.cend());
    return runs;
}

TEST(TabDetailsEntryTest, FoldRunsBelongToTheEntriesInOrder)
{
    using Runs = std::vector<std::vector<int>>;
    EXPECT_EQ(FoldRuns({}), Runs());
    EXPECT_EQ(FoldRuns({"-1", "3", "7", "-1", "-1"}), Runs({{}, {3, 7}, {}}));
    // Strings that are not numbers go; the runs stay in step.
    EXPECT_EQ(FoldRuns({"x", "2", "", "-1", "5", "-1"}), Runs({{2}, {5}}));
    // An unclosed last run still counts.
    EXPECT_EQ(FoldRuns({"-1", "4"}), Runs({{}, {4}}));
}

} // namespace
