// Documents on disk: reading keeps every byte and refuses binary files,
// writing never loses the old file, the suffix rules of the save dialog and
// the path comparison that keeps one tab per file.
#include <sys/stat.h>

#include <QDateTime>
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

// The most memory this process has held at once, in KiB, since the last
// reset; -1 where the system does not say.
qint64 PeakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The peak starts again from what the process holds now.
bool ResetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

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
    EXPECT_EQ(te2test::LastError(),
              "[TolvaneEditor2] Failed to save file: " + path.toStdString() + " (No space left on device)");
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

// Where the folder takes no new file the file is written in place; when the
// disk fills up meanwhile, the old bytes are put back and the cause is named.
TEST_F(DocumentFilesTest, AFailedWriteInPlacePutsTheOldBytesBack)
{
    const QString mountPoint = PathOf("small");
    const te2test::SmallDisk disk(mountPoint, 2);
    if (!disk.Failure().empty())
        GTEST_SKIP() << "cannot mount a 64 KB tmpfs for a full disk here: " << disk.Failure();

    const QString path = mountPoint + QStringLiteral("/script.mel");
    const QByteArray old("print \"old\";\r\n");
    ASSERT_TRUE(WriteBytes(path, old));
    ASSERT_EQ(files.ReadFile(path), QStringLiteral("print \"old\";\n"));
    ASSERT_TRUE(disk.FillUp());
    // The folder takes no new file now, but the file itself is written.
    ASSERT_FALSE(WriteBytes(mountPoint + QStringLiteral("/other"), "x"));
    ASSERT_TRUE(files.SaveFile(path, QStringLiteral("print 1;\n")));
    EXPECT_EQ(ReadBytes(path), QByteArray("print 1;\r\n"));

    te2test::TakeMessages();
    EXPECT_FALSE(files.SaveFile(path, QString(20000, QLatin1Char('y'))));
    EXPECT_EQ(te2test::LastError(),
              "[TolvaneEditor2] Failed to save file: " + path.toStdString() + " (No space left on device)");
    EXPECT_EQ(ReadBytes(path), QByteArray("print 1;\r\n"));
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files), QStringList({"filler", "script.mel"}));
}

// Save As writes the new file in the format of the file the text came from;
// a Latin-1 text that gained a character Latin-1 lacks is written as UTF-8.
TEST_F(DocumentFilesTest, SaveAsKeepsTheFormatOfTheFileTheTextCameFrom)
{
    const QString crlf = MakeFile("crlf.mel", "\xEF\xBB\xBF"
                                              "a\r\n");
    const QString latin1 = MakeFile("latin1.mel", "caf\xE9\r");
    ASSERT_EQ(files.ReadFile(crlf), QStringLiteral("a\n"));
    ASSERT_EQ(files.ReadFile(latin1), QStringLiteral("caf\u00E9\n"));

    ASSERT_TRUE(files.SaveFile(PathOf("copy.mel"), QStringLiteral("a\nb\n"), crlf));
    EXPECT_EQ(ReadBytes(PathOf("copy.mel")), QByteArray("\xEF\xBB\xBF"
                                                        "a\r\nb\r\n"));
    ASSERT_TRUE(files.SaveFile(PathOf("copy1.mel"), QStringLiteral("caf\u00E9\n"), latin1));
    EXPECT_EQ(ReadBytes(PathOf("copy1.mel")), QByteArray("caf\xE9\r"));
    ASSERT_TRUE(files.SaveFile(PathOf("copy2.mel"), QStringLiteral("\u20AC\n"), latin1));
    EXPECT_EQ(ReadBytes(PathOf("copy2.mel")), QByteArray("\xE2\x82\xAC\r"));
    // A renamed file keeps what is known of it.
    files.Move(crlf, PathOf("moved.mel"));
    ASSERT_TRUE(QFile::rename(crlf, PathOf("moved.mel")));
    ASSERT_TRUE(files.SaveFile(PathOf("moved.mel"), QStringLiteral("c\n")));
    EXPECT_EQ(ReadBytes(PathOf("moved.mel")), QByteArray("\xEF\xBB\xBF"
                                                         "c\r\n"));
}

// The disk is compared with what was last read or written: a touch changes
// nothing, other bytes do; a read not taken by a tab changes nothing known.
TEST_F(DocumentFilesTest, ChangedOnDiskComparesTheBytesLastMet)
{
    const QString path = MakeFile("a.mel", "print 1;");
    EXPECT_FALSE(files.ChangedOnDisk(path));
    ASSERT_FALSE(files.ReadFile(path).isNull());
    EXPECT_FALSE(files.ChangedOnDisk(path));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(9), QFileDevice::FileModificationTime));
    }
    EXPECT_FALSE(files.ChangedOnDisk(path));
    ASSERT_TRUE(WriteBytes(path, "print 2;"));
    EXPECT_TRUE(files.ChangedOnDisk(path));
    DocumentFiles::FileText read;
    ASSERT_TRUE(files.Read(path, read));
    EXPECT_TRUE(files.ChangedOnDisk(path));
    files.Adopt(path, read);
    EXPECT_FALSE(files.ChangedOnDisk(path));
    ASSERT_TRUE(WriteBytes(path, "print 3;"));
    ASSERT_TRUE(files.SaveFile(path, QStringLiteral("print 4;")));
    EXPECT_FALSE(files.ChangedOnDisk(path));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(files.ChangedOnDisk(path));
}

// A named pipe would hold the read for ever; a folder or a device holds no
// text. Each is refused before it is opened, saying why.
TEST_F(DocumentFilesTest, SpecialFilesAreRefusedWithTheReason)
{
    const QString pipe = PathOf("pipe.mel");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(PathOf("folder.mel")));
    ASSERT_TRUE(QFile::link(pipe, PathOf("link.mel")));
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {pipe, "it is a named pipe, not a regular file"},
        {PathOf("link.mel"), "it is a named pipe, not a regular file"},
        {PathOf("folder.mel"), "it is a folder, not a regular file"},
        {QStringLiteral("/dev/null"), "it is a device, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        te2test::TakeMessages();
        EXPECT_TRUE(files.ReadFile(c.path).isNull());
        EXPECT_EQ(te2test::LastError(),
                  "[TolvaneEditor2] Failed to open file: " + c.path.toStdString() + " (" + c.reason + ")");
    }
}

// A file is judged by its size and its first bytes before the rest is read:
// one too large to edit, or binary from its start, is refused without its
// bytes ever in memory; files of tens of MB still open.
TEST_F(DocumentFilesTest, LargeAndBinaryFilesAreRefusedBeforeTheyAreRead)
{
    if (!ResetPeakResident() || PeakResidentKiB() < 0)
        GTEST_SKIP() << "this system does not report the peak memory of a process";
    const qint64 mib = 1024 * 1024;
    QByteArray text;
    while (text.size() < 30 * mib)
        text += "print('a line of a script of tens of megabytes')\n";
    const struct {
        const char* name;
        qint64 sparse; // a file of this many NUL bytes, or the text above
        const char* refusal;
    } cases[] = {
        {"huge.py", 3 * 1024 * mib, "(it is 3.0 GiB: too large to edit, the largest a tab takes here is "},
        {"zeros.py", 40 * mib, "(it holds NUL bytes: not a text file)"},
        {"tens-of-mb.py", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(QString::fromLatin1(c.name));
        if (c.sparse > 0) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.resize(c.sparse));
        } else {
            ASSERT_TRUE(WriteBytes(path, text));
        }
        te2test::TakeMessages();
        ASSERT_TRUE(ResetPeakResident());
        const qint64 before = PeakResidentKiB();
        const QString read = files.ReadFile(path);
        const qint64 rise = (PeakResidentKiB() - before) * 1024;
        if (!c.refusal) {
            EXPECT_EQ(read.size(), text.size());
            EXPECT_TRUE(te2test::ErrorMessages().empty());
            continue;
        }
        EXPECT_TRUE(read.isNull());
        const std::string prefix = "[TolvaneEditor2] Failed to open file: " + path.toStdString() + " " + c.refusal;
        EXPECT_EQ(te2test::LastError().substr(0, prefix.size()), prefix);
        EXPECT_LT(rise, 8 * mib);
    }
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
