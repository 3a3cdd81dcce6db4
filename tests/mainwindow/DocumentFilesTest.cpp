// Documents on disk: reading keeps every byte and refuses binary files,
// writing never loses the old file, the suffix rules of the save dialog and
// the path comparison that keeps one tab per file.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "mainwindow/DocumentFiles.h"
#include "support/HostMessages.h"
#include "support/TestFiles.h"
#include "te2host/StandInTest.h"

namespace {

using te2test::ReadBytes;
using te2test::WriteBytes;

} // namespace

class DocumentFilesTest : public te2host::StandInTest, protected te2test::TestFolder {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        te2test::TakeMessages();
    }

    DocumentFiles files;
};

TEST_F(DocumentFilesTest, ReadsUtf8WithItsByteOrderMarkAndLineEnds)
{
    MakeFile("a.py", "\xEF\xBB\xBFprint('\xC3\xA9')\r\nx = 1\n");
    EXPECT_EQ(files.ReadFile(PathOf("a.py")), QStringLiteral("print('\u00e9')\nx = 1\n"));
    EXPECT_FALSE(files.IsLatin1File(PathOf("a.py")));

    MakeFile("empty.mel", "");
    const QString empty = files.ReadFile(PathOf("empty.mel"));
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(te2test::TakeMessages().empty());
}

TEST_F(DocumentFilesTest, MissingAndBinaryFilesAreRefusedWithAMessage)
{
    EXPECT_TRUE(files.ReadFile(PathOf("missing.mel")).isNull());
    EXPECT_EQ(te2test::LastError(), "[TolvaneEditor2] Failed to open file: " + PathOf("missing.mel").toStdString());

    MakeFile("image.mel", QByteArray("GIF89a\0\0\1", 9));
    EXPECT_TRUE(files.ReadFile(PathOf("image.mel")).isNull());
    EXPECT_TRUE(te2test::AnyMessageContains("NUL bytes"));
}

TEST_F(DocumentFilesTest, Latin1BytesRoundTripAndAForeignCharacterFailsTheSave)
{
    const QByteArray cp1252("// caf\xE9 \xA9 2024\nprint \"\xFC\";\n");
    const QString path = PathOf("legacy.mel");
    ASSERT_TRUE(WriteBytes(path, cp1252));
    const QString text = files.ReadFile(path);
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(text.contains(QStringLiteral("caf\u00e9")));
    EXPECT_TRUE(files.IsLatin1File(path));
    EXPECT_TRUE(te2test::AnyMessageContains("opened as Latin-1"));

    ASSERT_TRUE(files.SaveFile(path, text));
    EXPECT_EQ(ReadBytes(path), cp1252);

    te2test::TakeMessages();
    EXPECT_FALSE(files.SaveFile(path, text + QStringLiteral("// \u20ac\n")));
    EXPECT_TRUE(te2test::AnyMessageContains("outside Latin-1"));
    EXPECT_EQ(ReadBytes(path), cp1252);

    // Read again once it holds UTF-8, it is saved as UTF-8.
    ASSERT_TRUE(WriteBytes(path, "// \xE2\x82\xAC\n"));
    EXPECT_EQ(files.ReadFile(path), QStringLiteral("// \u20ac\n"));
    EXPECT_FALSE(files.IsLatin1File(path));
}

TEST_F(DocumentFilesTest, SaveWritesUtf8WithoutByteOrderMark)
{
    const QString path = PathOf("new.py");
    ASSERT_TRUE(files.SaveFile(path, QStringLiteral("s = '\u00e9\u20ac'\n")));
    EXPECT_EQ(ReadBytes(path), QByteArray("s = '\xC3\xA9\xE2\x82\xAC'\n"));
    EXPECT_FALSE(files.SaveFile(QString(), QStringLiteral("x")));
    EXPECT_TRUE(te2test::TakeMessages().empty());
}

TEST_F(DocumentFilesTest, AFailedOpenIsReportedAndWritesNothing)
{
    MakeFile("plain", "not a folder");
    const QString path = PathOf("plain/inside.mel");
    EXPECT_FALSE(files.SaveFile(path, QStringLiteral("print 1;")));
    EXPECT_EQ(te2test::LastError(), "[TolvaneEditor2] Failed to open file for save: " + path.toStdString());
    EXPECT_EQ(ReadBytes(PathOf("plain")), QByteArray("not a folder"));
}

// A full disk fails the write after the file was opened: the old file stays
// whole and the failure is reported.
TEST_F(DocumentFilesTest, AFullDiskKeepsTheOldFile)
{
    const QString mountPoint = PathOf("small");
    const te2test::SmallDisk disk(mountPoint);
    if (!disk.Failure().empty())
        GTEST_SKIP() << "cannot mount a 64 KB tmpfs for a full disk here: " << disk.Failure();

    const QString path = mountPoint + QStringLiteral("/script.mel");
    ASSERT_TRUE(files.SaveFile(path, QStringLiteral("print \"old\";\n")));
    ASSERT_TRUE(disk.FillUp());
    te2test::TakeMessages();
    EXPECT_FALSE(files.SaveFile(path, QString(20000, QLatin1Char('y'))));
    EXPECT_TRUE(te2test::AnyMessageContains("Failed to save file: " + path.toStdString()));
    EXPECT_EQ(ReadBytes(path), QByteArray("print \"old\";\n"));
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files), QStringList({"filler", "script.mel"}));
}

// A folder that refuses new files cannot take the temporary file, so the file
// itself is written.
TEST_F(DocumentFilesTest, AFolderThatRefusesNewFilesStillSavesItsFile)
{
    const QString sub = PathOf("locked");
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString path = sub + QStringLiteral("/script.mel");
    ASSERT_TRUE(WriteBytes(path, "old\n"));
    ASSERT_TRUE(QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    struct Unlock {
        QString path;
        ~Unlock()
        {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    } unlock{sub};
    ASSERT_TRUE(files.SaveFile(path, QStringLiteral("new\n")));
    EXPECT_EQ(ReadBytes(path), QByteArray("new\n"));
}

TEST(DocumentFilesLanguage, SuffixTable)
{
    const struct {
        const char* name;
        CodeEditorLanguage language;
    } cases[] = {
        {"a.py", LanguagePython}, {"a.PYW", LanguagePython},  {"a.mel", LanguageMel},
        {"a.Mel", LanguageMel},   {"a.pyi", LanguageText},    {"a.txt", LanguageText},
        {"a", LanguageText},      {"a.py.bak", LanguageText}, {"dir.mel/a", LanguageText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentFiles::LanguageFromSuffix(QFileInfo(QString::fromLatin1(c.name))), c.language) << c.name;
}

TEST(DocumentFilesSuffix, FilterTable)
{
    const struct {
        const char* typed;
        const char* filter;
        const char* saved;
    } cases[] = {
        {"/s/script", FilterMel, "/s/script.mel"},       {"/s/Script.MEL", FilterMel, "/s/Script.MEL"},
        {"/s/a.py", FilterMel, "/s/a.py.mel"},           {"/s/tool", FilterPython, "/s/tool.py"},
        {"/s/tool.pyw", FilterPython, "/s/tool.pyw"},    {"/s/tool.PYI", FilterPython, "/s/tool.PYI"},
        {"/s/tool.mel", FilterPython, "/s/tool.mel.py"}, {"/s/notes", FilterAllFiles, "/s/notes"},
        {"/s/notes", FilterScriptFiles, "/s/notes"},     {"", FilterMel, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DocumentFiles::WithFilterSuffix(QString::fromLatin1(c.typed), QString::fromLatin1(c.filter)),
                  QString::fromLatin1(c.saved))
            << c.typed << " with " << c.filter;
    }
}

TEST_F(DocumentFilesTest, PathTable)
{
    MakeFile("b.py", "");
    ASSERT_TRUE(QDir().mkpath(PathOf("a")));
    ASSERT_TRUE(QFile::link(PathOf("b.py"), PathOf("link.py")));
    const QString b = PathOf("b.py");
    const struct {
        QString other;
        bool same;
    } cases[] = {
        {b, true},
        {PathOf("a/../b.py"), true},
        {PathOf("./a/./../b.py"), true},
        {PathOf("link.py"), true},
        {QDir(folder.path()).path() + QStringLiteral("//b.py"), true},
        {PathOf("c.py"), false},
        {PathOf("B.py"), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentFiles::SamePath(b, c.other), c.same) << c.other.toStdString();

    // A missing file is compared by its clean absolute path.
    EXPECT_TRUE(DocumentFiles::SamePath(PathOf("new/x.mel"), PathOf("new/y/../x.mel")));
    EXPECT_EQ(DocumentFiles::NormalizedPath(PathOf("link.py")), QFileInfo(b).canonicalFilePath());
}
