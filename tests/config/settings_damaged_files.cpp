// Damaged settings, colours and bindings files: what cannot be read gets its
// built-in value, the rest is read, the user hears of it once, and a copy of
// the file as it was is kept before anything rewrites it. Files the stores
// wrote themselves, and values at the edges of their ranges, read silently.
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>

#include "config/ColorScheme.h"
#include "config/ColorsFile.h"
#include "config/IniText.h"
#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "settings_host.h"

namespace {

enum class Store { Settings, Colours, Bindings };

// Names the file of each store. The final return is reached only for a value outside the
// enumerators.
const char* FileName(Store store)
{
    switch (store) {
    case Store::Settings:
        return "tolvaneEditor2.ini";
    case Store::Colours:
        return "tolvaneEditor2_colors.ini";
    case Store::Bindings:
        return "tolvaneEditor2_bindings.ini";
    }
    return "";
}

// A file that cannot be opened gives the same empty result as an empty file, so a comparison with
// non-empty content fails in both cases.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The seed is fixed, so each run gets the same bytes and a failure can be repeated. bounded(256)
// yields 0 to 255, which covers control bytes and invalid UTF-8.
QByteArray RandomBytes(int size)
{
    QRandomGenerator generator(48);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

// While it lives, a reader waiting in open() on the named pipe is let go (the
// pipe is opened for writing and closed, so the reader meets its end) and
// counted: a test that opens the pipe fails instead of hanging.
class PipeWatch {
public:
    // The path is encoded before the thread starts and not changed afterwards, so the thread can
    // read it without a lock.
    explicit PipeWatch(const QString& pipe) : path(QFile::encodeName(pipe))
    {
        watcher = std::thread([this] {
            // Nothing signals a blocked open: the pipe is tried every 10 ms.
            while (!done) {
                // Opening a named pipe for writing with O_NONBLOCK fails at once while no reader
                // has it open, so a valid descriptor means that somebody is reading. A reader
                // blocked in open() stays there until a writer comes, so polling does not miss it.
                const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ++readers;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    // The flag ends the loop and join waits for the last round, at most about one pause of 10 ms.
    // Destroying a std::thread that is still joinable would terminate the process.
    ~PipeWatch()
    {
        done = true;
        watcher.join();
    }
    // The thread works on this object through its address, so a copy would have no thread of its
    // own to count for it.
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    int Readers() const { return readers; }

private:
    QByteArray path;
    // Shared between the test's thread and the watcher, hence atomic.
    std::atomic<bool> done{false};
    std::atomic<int> readers{0};
    std::thread watcher;
};

// While it lives, the process may map at most 256 MiB more than it has: a
// test that reads a device without end fails at that point instead of taking
// the machine's memory.
class MemoryBound {
public:
    // Reads the current size of the address space and lowers the soft limit to that size plus 2^28
    // bytes. Allocations beyond it then fail inside the process.
    MemoryBound()
    {
        ::getrlimit(RLIMIT_AS, &old);
        QFile statm(QStringLiteral("/proc/self/statm"));
        statm.open(QIODevice::ReadOnly);
        // The first field of statm is the total program size in pages. With 1000 pages of 4096
        // bytes the bound is 4,096,000 + 268,435,456 = 272,531,456 bytes.
        const rlim_t pages = statm.readLine().split(' ').value(0).toULongLong();
        rlimit bound = old;
        // Only the soft limit changes, and it may not exceed the hard one. The hard limit stays as
        // it was, because a process without privileges could not raise it again in the destructor.
        bound.rlim_cur = std::min<rlim_t>(old.rlim_max, pages * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 28));
        ::setrlimit(RLIMIT_AS, &bound);
    }
    // Lifts the bound at the end of the scope, so the tests that follow run with the limits the
    // process had before.
    ~MemoryBound() { ::setrlimit(RLIMIT_AS, &old); }
    MemoryBound(const MemoryBound&) = delete;
    MemoryBound& operator=(const MemoryBound&) = delete;

private:
    rlimit old{};
};

QKeySequence Native(const char* text) { return QKeySequence(QString::fromLatin1(text), QKeySequence::NativeText); }

// Colour as the files write it: the decimal form of 0xAARRGGBB with full alpha.
QString Rgb(const QColor& color) { return QString::number(color.rgb()); }

} // namespace

// Fixture that puts raw bytes in place of a store's file and then drives the three stores through
// the same Load and Save calls, so one table of cases can cover all of them.
class DamagedFilesTest : public ConfigTest {
protected:
    QString FilePath(Store store) const { return ConfigDir() + QLatin1Char('/') + QLatin1String(FileName(store)); }

    // Writes the bytes as they are, without QSettings, which could not produce a damaged file. A
    // failed ASSERT here leaves this helper and not the calling test, but it still marks the test
    // as failed.
    void WriteFile(Store store, const QByteArray& content)
    {
        ASSERT_TRUE(QDir().mkpath(ConfigDir()));
        QFile file(FilePath(store));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

    // As a new process reads the file at start-up.
    void Load(Store store)
    {
        // The settings are reset first, so a value left from an earlier load cannot pass for one
        // read from the file. LoadColors starts from the built-in values by itself, and the
        // bindings get a new object.
        switch (store) {
        case Store::Settings:
            ResetSettings();
            LoadSettings();
            break;
        case Store::Colours:
            LoadColors();
            break;
        case Store::Bindings:
            bindings = std::make_unique<KeyBindings>();
            bindings->Load();
            break;
        }
    }

    // For the bindings a Load must come first, since the object that is saved is created there.
    void Save(Store store)
    {
        switch (store) {
        case Store::Settings:
            SaveSettings();
            break;
        case Store::Colours:
            SaveColors();
            break;
        case Store::Bindings:
            bindings->Save();
            break;
        }
    }

    QKeySequence Shortcut(KeyBindingId id) const { return bindings->GetShortcut(id); }

    // Null until the first Load of the bindings; Save and Shortcut use it without a check.
    std::unique_ptr<KeyBindings> bindings;
};

TEST_F(DamagedFilesTest, WhatCannotBeReadIsBuiltInReportedOnceAndKept)
{
    // Taken before the first change, so the checks compare with the values the test began with.
    const SettingsRecord defaults = Settings;
    const QString fg = Rgb(QColor(1, 2, 3));

    // A whole file the store wrote, then cut in the middle of its last line.
    Settings.checkForModifiedFiles = false;
    SaveSettings();
    const QByteArray whole = ReadFile(FilePath(Store::Settings));
    // The last three bytes include the final line end, so the file stops inside its last entry.
    // Everything before it is intact, including checkForModifiedFiles=false, which must still be
    // read.
    const QByteArray cut = whole.left(whole.size() - 3);

    struct Case {
        const char* name;
        Store store;
        QByteArray content;
        const char* named; // what the message names
        // It runs twice: after the damaged file was loaded, and after the save and a second load.
        // It must therefore hold for the values the store writes as well.
        std::function<void()> check; // after loading, and again after saving and loading
    };
    // Files far beyond any the stores write are refused whole: reading one
    // cost seconds and gigabytes at start-up.
    const QByteArray oversized = "[preferences]\ntabsSizeDefault=8\nfiller=" + QByteArray(10 * 1024 * 1024, 'x') + "\n";
    // The loop runs up to and including 10000, which makes 10,001 rules, one more than allowed.
    // The format line before them is readable, so it would show if part of the file were used
    // after all.
    QByteArray manyRules = "[codeeditor]\nmelKeywords=0,0,700,1,0\n[customhighlighting]\n";
    for (int i = 0; i <= 10000; ++i)
        manyRules += QByteArray::number(i) + "=\"R;;;1;;;1;;;1;;;0;;;x;;;0;;;1;;;1\"\n";
    QByteArray manyEntries = "[user_bindings]\n";
    // Again one past the limit: 0 to 20000 makes 20,001 entries.
    for (int i = 0; i <= 20000; ++i)
        manyEntries += "command" + QByteArray::number(i) + "=F9\n";
    // Shared by the two refused colours files: six built-in rules, and melKeywords equal to its
    // default although the second file sets its weight to 700.
    const auto builtInColours = [&] {
        EXPECT_EQ(OutputHighlightRules.size(), 6);
        EXPECT_EQ(GetCodeEditorFormat(QStringLiteral("melKeywords")),
                  GetCodeEditorFormat(QStringLiteral("melKeywords"), true));
    };

    const Case cases[] = {
        {"settings over 10 MB", Store::Settings, oversized, "larger than 10 MB, so the built-in values are used",
         [&] { EXPECT_EQ(Settings.tabsSizeDefault, defaults.tabsSizeDefault); }},
        {"colours over 10 MB", Store::Colours, oversized, "larger than 10 MB", builtInColours},
        {"colours with more than 10,000 rules", Store::Colours, manyRules,
         "more than 10,000 highlight rules, so the built-in values are used", builtInColours},
        {"bindings with more than 20,000 entries", Store::Bindings, manyEntries, "more than 20,000 entries",
         [&] { EXPECT_EQ(Shortcut(KeyBindingId::find), Native("Ctrl+F")); }},
        {"settings cut short", Store::Settings, cut, "cut short",
         [&] { EXPECT_FALSE(Settings.checkForModifiedFiles); }},
        {"settings of random bytes", Store::Settings, RandomBytes(700), "bytes that are no text",
         [&] {
             // These three stand for a number, a font and a list; random bytes must not leave a
             // stray value in any of them.
             EXPECT_EQ(Settings.outputBufferSize, defaults.outputBufferSize);
             EXPECT_EQ(Settings.codeEditorFont, defaults.codeEditorFont);
             EXPECT_EQ(Settings.recentFiles, defaults.recentFiles);
         }},
        {"settings with a broken group line", Store::Settings,
         "[preferences]\ntabsSizeDefault=8\n[broken\noutputBufferSize=5000\n", "lines that are no entries",
         [&] {
             // The entry above the broken line is still read, because damage counts from where it
             // occurs and not for the whole file.
             EXPECT_EQ(Settings.tabsSizeDefault, 8);
             EXPECT_EQ(Settings.outputBufferSize, 3000); // moved into the group "broken"
         }},
        {"settings with a binary value", Store::Settings,
         QByteArray("[preferences]\ntabsSizeDefault=8\noutputBufferSize=@Variant(\0\0\0\x0b\x1b\0\0\0)\n", 63),
         "values in binary form",
         [&] {
             EXPECT_EQ(Settings.tabsSizeDefault, 8);
             EXPECT_EQ(Settings.outputBufferSize, 3000);
         }},
        {"settings that are no numbers", Store::Settings,
         "[main]\ncodeEditorZoom=-40\nwindowGeometry=elsewhere\n"
         "[preferences]\ntabsSizePython=four\noutputBufferSize=50.5\ncodeEditorFontSize=\n",
         "preferences/tabsSizePython",
         [&] {
             // "four" and "50.5" are no whole numbers and the font size is empty, so all three
             // fall back to the built-in values, and the message names them together.
             EXPECT_EQ(Settings.tabsSizePython, 4);
             EXPECT_EQ(Settings.outputBufferSize, 3000);
             EXPECT_EQ(Settings.codeEditorFont.pointSize(), 9);
             EXPECT_FALSE(Settings.windowGeometry.isValid());
             EXPECT_EQ(Settings.codeEditorZoom, -40); // no range of its own
         }},
        {"colours with broken rules", Store::Colours,
         ("[customhighlighting]\n0=\"Good;;;" + fg + ";;;" + fg
          + ";;;1;;;0;;;x;;;0;;;1;;;2\"\n1=broken\n"
            "2=\"Red;;;red;;;"
          + fg + ";;;1;;;0;;;y;;;0;;;1;;;1\"\n")
             .toUtf8(),
         "customhighlighting/1",
         [&] {
             // Three entries, two rules: "broken" does not have nine fields and is dropped, while
             // the rule with the colour "red" is kept without a foreground.
             ASSERT_EQ(OutputHighlightRules.size(), 2);
             EXPECT_EQ(OutputHighlightRules[0].name, QStringLiteral("Good"));
             EXPECT_TRUE(OutputHighlightRules[0].enabled); // flag "2"
             EXPECT_EQ(OutputHighlightRules[1].name, QStringLiteral("Red"));
             EXPECT_FALSE(OutputHighlightRules[1].foreground.isValid());
         }},
        {"colours with a broken format", Store::Colours, "[codeeditor]\nplainText=garbage\nmelKeywords=0,0,700,1,0\n",
         "codeeditor/plainText",
         [&] {
             EXPECT_EQ(GetCodeEditorFormat(QStringLiteral("plainText")),
                       GetCodeEditorFormat(QStringLiteral("plainText"), true));
             EXPECT_EQ(GetCodeEditorFormat(QStringLiteral("melKeywords")).fontWeight(), 700);
         }},
        {"bindings with a shortcut that is none", Store::Bindings, "[user_bindings]\ncloseFile=Garbage\nfind=F9\n",
         "user_bindings/closeFile",
         [&] {
             // The unreadable shortcut falls back alone; the entry for find beside it still
             // counts.
             EXPECT_EQ(Shortcut(KeyBindingId::closeFile), Native("Ctrl+Shift+W"));
             EXPECT_EQ(Shortcut(KeyBindingId::find), Native("F9"));
         }},
        {"bindings of random bytes", Store::Bindings, RandomBytes(300), "bytes that are no text",
         [&] { EXPECT_EQ(Shortcut(KeyBindingId::closeFile), Native("Ctrl+Shift+W")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left a copy for the same store, and the new one would then get
        // a numbered name instead of the plain one expected below.
        QFile::remove(FilePath(c.store) + QStringLiteral(".broken"));
        WriteFile(c.store, c.content);
        // Empties the pending messages, so the count below covers this load alone.
        SettingsHost::TakeMessages();
        Load(c.store);
        c.check();

        const QStringList messages = SettingsHost::TakeMessages();
        // One message for each load, even when several values are bad: the reasons are gathered
        // into a single text.
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        const QString& message = messages.first();
        EXPECT_TRUE(message.contains(FilePath(c.store) + QStringLiteral(" could not be read (")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.named))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("; a copy is kept as ") + FilePath(c.store) + ".broken"))
            << message.toStdString();
        // The copy is compared byte for byte with what was written, including the parts that could
        // not be read.
        EXPECT_EQ(ReadFile(FilePath(c.store) + QStringLiteral(".broken")), c.content);

        // The save replaces the file without a word; the copy stays, and what
        // was saved reads back silently with the same values.
        Save(c.store);
        EXPECT_EQ(SettingsHost::TakeMessages(), QStringList());
        // Saves keep entries the store does not know, but not those of a refused file: the 10 MB
        // filler and the 20,001 entries must be gone, or the next start would refuse the file
        // again.
        EXPECT_LT(ReadFile(FilePath(c.store)).size(), 64 * 1024);
        EXPECT_EQ(ReadFile(FilePath(c.store) + QStringLiteral(".broken")), c.content);
        Load(c.store);
        // After the save the same values must come from a file that is now sound, without another
        // message.
        c.check();
        EXPECT_EQ(SettingsHost::TakeMessages(), QStringList());
    }
}

// Numbers are taken as the file holds them, whatever a preferences control
// offers, and saved so: the readers bound what they must. Only a number no
// int holds is moved, with a message, and saved at its limit.
TEST_F(DamagedFilesTest, NumbersAreTakenAsWrittenAndSavedSo)
{
    struct Case {
        const char* line; // in "[preferences]" unless it names its group
        // A function and not a stored value, as the field has to be read after the load.
        std::function<int()> field;
        int read;
        const char* saved; // the line the save writes
    };
    const Case cases[] = {
        {"codeEditorFontSize=30", [] { return Settings.codeEditorFont.pointSize(); }, 30, "codeEditorFontSize=30"},
        {"outputFontSize=5", [] { return Settings.outputFont.pointSize(); }, 5, "outputFontSize=5"},
        {"tabsSizeDefault=0", [] { return Settings.tabsSizeDefault; }, 0, "tabsSizeDefault=0"},
        {"tabsSizeMel=100", [] { return Settings.tabsSizeMel; }, 100, "tabsSizeMel=100"},
        {"tabsSizePython=1000000000", [] { return Settings.tabsSizePython; }, 1000000000, "tabsSizePython=1000000000"},
        {"outputBufferSize=50", [] { return Settings.outputBufferSize; }, 50, "outputBufferSize=50"},
        {"main/codeEditorZoom=-40", [] { return Settings.codeEditorZoom; }, -40, "codeEditorZoom=-40"},
        // Qt refuses a point size below 1: the font keeps its own
        {"codeEditorFontSize=0", [] { return Settings.codeEditorFont.pointSize(); }, 9, "codeEditorFontSize=9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QByteArray line(c.line);
        // "main/codeEditorZoom=-40" has its slash at 4 and gives group "main" and entry
        // "codeEditorZoom=-40". Without a slash indexOf returns -1, so mid(0) takes the whole line
        // and the group is "preferences".
        const qsizetype slash = line.indexOf('/');
        const QByteArray group = slash < 0 ? QByteArray("preferences") : line.left(slash);
        WriteFile(Store::Settings, "[" + group + "]\n" + line.mid(slash + 1) + "\n");
        Load(Store::Settings);
        EXPECT_EQ(c.field(), c.read);
        EXPECT_EQ(SettingsHost::TakeMessages(), QStringList());
        Save(Store::Settings);
        const QByteArray saved = ReadFile(FilePath(Store::Settings));
        // The line ends on both sides make this match a whole line; otherwise
        // "outputBufferSize=50" would also be found in "outputBufferSize=500".
        EXPECT_TRUE(saved.contains("\n" + QByteArray(c.saved) + "\n")) << saved.constData();
        EXPECT_EQ(SettingsHost::TakeMessages(), QStringList());
    }

    // A number past an int is taken at its limit and said once; what is
    // saved reads back silently.
    WriteFile(Store::Settings, "[preferences]\ntabsSizePython=-99999999999\ntabsSizeMel=99999999999\n");
    Load(Store::Settings);
    // -99999999999 lies below the smallest int, -2147483648, and 99999999999 above the largest,
    // 2147483647, so each is taken at the limit on its own side and does not wrap round.
    EXPECT_EQ(Settings.tabsSizePython, std::numeric_limits<int>::min());
    EXPECT_EQ(Settings.tabsSizeMel, std::numeric_limits<int>::max());
    const QStringList messages = SettingsHost::TakeMessages();
    // Two numbers were moved, but the user sees one message that names both.
    ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
    for (const char* named : {"preferences/tabsSizePython=-99999999999 is taken as -2147483648",
                              "preferences/tabsSizeMel=99999999999 is taken as 2147483647"})
        EXPECT_TRUE(messages[0].contains(QLatin1String(named))) << named << " in " << messages[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(FilePath(Store::Settings) + QStringLiteral(".broken")))
        << "a number typed in by hand is no damaged file";
    Save(Store::Settings);
    Load(Store::Settings);
    // The saved numbers are the limits themselves. They fit an int, so this load has nothing to
    // report.
    EXPECT_EQ(Settings.tabsSizePython, std::numeric_limits<int>::min());
    EXPECT_EQ(Settings.tabsSizeMel, std::numeric_limits<int>::max());
    EXPECT_EQ(SettingsHost::TakeMessages(), QStringList());
}

TEST_F(DamagedFilesTest, SoundFilesReadSilently)
{
    struct Case {
        const char* name;
        Store store;
        QByteArray content;
        std::function<void()> check;
    };
    // Contents that look unusual but are sound. A leading "@@" is how QSettings writes a text that
    // begins with "@", and "\x40" further inside a value is an ordinary "@", so neither is a
    // binary value. 4278190335 is 0xFF0000FF, opaque blue, and its flag 7 counts as on.
    const Case cases[] = {
        {"edges of the ranges", Store::Settings,
         "[preferences]\noutputBufferSize=100\ntabsSizeDefault=99\ntabsSizeMel=1\ncodeEditorFontSize=6\n"
         "outputFontSize=24\n",
         [&] {
             EXPECT_EQ(Settings.outputBufferSize, 100);
             EXPECT_EQ(Settings.tabsSizeDefault, 99);
             EXPECT_EQ(Settings.tabsSizeMel, 1);
             EXPECT_EQ(Settings.codeEditorFont.pointSize(), 6);
             EXPECT_EQ(Settings.outputFont.pointSize(), 24);
         }},
        {"upper edge", Store::Settings, "[preferences]\noutputBufferSize=99999\n",
         [&] { EXPECT_EQ(Settings.outputBufferSize, 99999); }},
        {"Windows line ends", Store::Settings, "[preferences]\r\ntabsSizeDefault=8\r\n",
         [&] { EXPECT_EQ(Settings.tabsSizeDefault, 8); }},
        {"a text that starts like a binary value", Store::Settings,
         "[main]\nrecentFiles=@@Variant(1).mel, \"x\\x40Variant(2).py\"\n",
         [&] {
             EXPECT_EQ(Settings.recentFiles,
                       (QStringList{QStringLiteral("@Variant(1).mel"), QStringLiteral("x@Variant(2).py")}));
         }},
        {"empty", Store::Settings, "", [&] { EXPECT_EQ(Settings.tabsSizeDefault, 4); }},
        {"rules with flags other than 1", Store::Colours,
         "[customhighlighting]\n0=\"n;;;4278190335;;;4278190080;;;7;;;0;;;m;;;1;;;1;;;1\"\n",
         [&] {
             ASSERT_EQ(OutputHighlightRules.size(), 1);
             EXPECT_EQ(OutputHighlightRules[0].foreground, QColor(0, 0, 255));
         }},
        {"placeholder and empty shortcuts", Store::Bindings, "[user_bindings]\nfind=UndefinedKey, F9\nsaveAll=\n",
         [&] {
             // The two entries differ in meaning: the placeholder "UndefinedKey" leaves the
             // built-in shortcut in place, even with F9 after it, while an empty entry means that
             // the user wants no shortcut.
             EXPECT_EQ(Shortcut(KeyBindingId::find), Native("Ctrl+F"));
             EXPECT_EQ(Shortcut(KeyBindingId::saveAll), QKeySequence());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.store, c.content);
        Load(c.store);
        c.check();
        EXPECT_EQ(SettingsHost::TakeMessages(), QStringList());
        // A copy marks a file as damaged, so a sound one must not leave any.
        EXPECT_FALSE(QFileInfo::exists(FilePath(c.store) + QStringLiteral(".broken")));
    }

    // What the stores write themselves reads back silently.
    for (const Store store : {Store::Settings, Store::Colours, Store::Bindings}) {
        SCOPED_TRACE(FileName(store));
        // With the file removed, the first load yields the built-in values. The save then writes
        // them, and the second load reads the store's own output.
        QFile::remove(FilePath(store));
        Load(store);
        Save(store);
        Load(store);
        EXPECT_EQ(SettingsHost::TakeMessages(), QStringList());
    }
}

// Keys another build or a studio tool wrote stay through every save, whole
// groups included; going back a build and forward again loses nothing.
TEST_F(DamagedFilesTest, SavesKeepWhatTheStoreDoesNotKnow)
{
    struct Case {
        const char* name;
        Store store;
        QByteArray content;
        QStringList unknown; // keys whose values the saves keep
    };
    // Each file mixes entries the store knows with unknown keys in a known group and with a whole
    // unknown group. The lists "a, b" and "x, y" are included because a value with commas could
    // come back in another form.
    const Case cases[] = {
        {"settings",
         Store::Settings,
         "[main]\nexplorerOrder=a, b\n[preferences]\nfutureOption=42\ntabsSizeDefault=8\n"
         "[laterGroup]\nanything=kept\nlist=x, y\n",
         {"preferences/futureOption", "laterGroup/anything", "laterGroup/list"}},
        {"colours",
         Store::Colours,
         "[codeeditor]\nnewerColourKey=1,2,3,4,5\nmelKeywords=0,0,700,1,0\n[laterGroup]\nx=1\n",
         {"codeeditor/newerColourKey", "laterGroup/x"}},
        {"bindings",
         Store::Bindings,
         "[user_bindings]\nretiredCommand=F12\nescape=F1\nfind=F9\n[laterGroup]\nx=1\n",
         {"user_bindings/retiredCommand", "user_bindings/escape", "laterGroup/x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.store, c.content);
        QSettings before(FilePath(c.store), QSettings::IniFormat);
        Load(c.store);
        Save(c.store);
        // A second round, because it starts from what the first save wrote, and a loss there would
        // not show after one save.
        Load(c.store);
        Save(c.store);
        EXPECT_EQ(SettingsHost::TakeMessages(), QStringList());
        QSettings after(FilePath(c.store), QSettings::IniFormat);
        for (const QString& key : c.unknown) {
            // Guards the comparison below: a key missing on both sides would give two equal empty
            // values.
            ASSERT_TRUE(before.contains(key)) << key.toStdString();
            EXPECT_EQ(after.value(key), before.value(key)) << key.toStdString();
        }
    }
    // Just the first case wrote the settings file, so it still holds that content after the loop.
    // A list has to come back as a list, and a known value must survive beside the unknown ones.
    QSettings settings(FilePath(Store::Settings), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("main/explorerOrder")).toStringList(), (QStringList{"a", "b"}));
    EXPECT_EQ(settings.value(QStringLiteral("preferences/tabsSizeDefault")).toInt(), 8);
}

// Each damaged file the user had is kept: a later one goes beside the earlier
// copies, the same bytes again make no new copy, and the names are bounded.
TEST_F(DamagedFilesTest, EachDistinctDamagedFileKeepsItsOwnCopy)
{
    const QString broken = FilePath(Store::Settings) + QStringLiteral(".broken");
    // The group line without its closing bracket makes the file damaged, and the number makes the
    // bytes of each n different.
    const auto damaged = [](int n) {
        return "[preferences]\ntabsSizeDefault=" + QByteArray::number(n) + "\n[broken\n";
    };
    struct Step {
        QByteArray content;
        const char* keptAs; // the copy the message names
    };
    // File 1 takes the plain name and file 2 gets ".1". When both return, their bytes are found
    // among the copies and the old names are reported again. File 3 is new and gets ".2".
    const Step steps[] = {
        {damaged(1), ""}, {damaged(2), ".1"}, {damaged(1), ""}, {damaged(2), ".1"}, {damaged(3), ".2"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.content.constData());
        WriteFile(Store::Settings, step.content);
        Load(Store::Settings);
        const QStringList messages = SettingsHost::TakeMessages();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].endsWith(QStringLiteral("; a copy is kept as ") + broken + step.keptAs))
            << messages[0].toStdString();
        // Rewrites the file as the program would, so that the next damaged content arrives in
        // place of a sound file.
        Save(Store::Settings);
    }
    EXPECT_EQ(ReadFile(broken).toStdString(), damaged(1).toStdString());
    EXPECT_EQ(ReadFile(broken + ".1").toStdString(), damaged(2).toStdString());
    EXPECT_EQ(ReadFile(broken + ".2").toStdString(), damaged(3).toStdString());

    // Once every name holds a copy, the last name takes the newest one.
    for (int n = 4; n <= 12; ++n) {
        WriteFile(Store::Settings, damaged(n));
        Load(Store::Settings);
        Save(Store::Settings);
    }
    SettingsHost::TakeMessages();
    EXPECT_EQ(ReadFile(broken).toStdString(), damaged(1).toStdString());
    // Copy number index holds file index + 1, since file 1 has the name without a number. These
    // earlier copies must not be touched by the later files.
    for (int index = 1; index <= 8; ++index)
        EXPECT_EQ(ReadFile(broken + "." + QString::number(index)).toStdString(), damaged(index + 1).toStdString());
    EXPECT_EQ(ReadFile(broken + ".9").toStdString(), damaged(12).toStdString());
    EXPECT_FALSE(QFileInfo::exists(broken + ".10"));
}

// A named pipe in place of a preference file held the start for ever, and a
// link to /dev/zero read until memory ran out. Neither is opened: the store
// keeps its built-in values, says why once, refuses to save over it, and the
// special file stays as it was.
TEST_F(DamagedFilesTest, PreferenceFilesThatAreNoRegularFilesAreNeitherReadNorWritten)
{
    // Each store is tried with a named pipe and with a link to /dev/zero. The two texts are the
    // beginnings of the messages for a refused load and a refused save.
    struct Case {
        Store store;
        bool pipe; // else a link to /dev/zero
        const char* reading; // the store's message, before the path
        const char* writing;
    };
    const Case cases[] = {
        {Store::Settings, true,
         "Failed to read settings file, using defaults where needed: ", "Failed to write settings file: "},
        {Store::Settings, false,
         "Failed to read settings file, using defaults where needed: ", "Failed to write settings file: "},
        {Store::Colours, true,
         "Failed to read colours file, using built-in colours where needed: ", "Failed to write colours file: "},
        {Store::Colours, false,
         "Failed to read colours file, using built-in colours where needed: ", "Failed to write colours file: "},
        {Store::Bindings, true, "Failed to read key bindings file, using built-in shortcuts where needed: ",
         "Failed to write key bindings file: "},
        {Store::Bindings, false, "Failed to read key bindings file, using built-in shortcuts where needed: ",
         "Failed to write key bindings file: "},
    };
    // The special files are created directly and not through WriteFile, so the folder has to be
    // made here.
    ASSERT_TRUE(QDir().mkpath(ConfigDir()));
    for (const Case& c : cases) {
        const QString path = FilePath(c.store);
        SCOPED_TRACE((path + (c.pipe ? " as a named pipe" : " linked to /dev/zero")).toStdString());
        QFile::remove(path);
        if (c.pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        const QString shown = QStringLiteral("[TolvaneEditor2] ");
        const QString reason = c.pipe ? QStringLiteral(" (it is a named pipe, not a regular file)")
                                      : QStringLiteral(" (it is a device, not a regular file)");
        // Filled for pipes only. On the link the watcher's open() would succeed without any
        // reader, as /dev/zero accepts writers, and the count would mean nothing.
        std::optional<PipeWatch> watch;
        if (c.pipe)
            watch.emplace(path);
        {
            // Covers just the load and the save; the checks after the block run without the bound.
            MemoryBound bound;
            Load(c.store);
            // The whole list is compared, so a second message or other wording fails too. The load
            // and the save must each give the reason once.
            EXPECT_EQ(SettingsHost::TakeMessages(), QStringList{shown + QLatin1String(c.reading) + path + reason});
            Save(c.store);
            EXPECT_EQ(SettingsHost::TakeMessages(), QStringList{shown + QLatin1String(c.writing) + path + reason});
        }
        if (watch)
            EXPECT_EQ(watch->Readers(), 0) << "the pipe was opened";
        // Stops the thread before the pipe is removed at the end of the round. On an empty
        // optional this does nothing.
        watch.reset();
        switch (c.store) {
        case Store::Settings:
            EXPECT_EQ(Settings.tabsSizeDefault, 4);
            break;
        case Store::Colours:
            EXPECT_EQ(OutputHighlightRules.size(), 6);
            break;
        case Store::Bindings:
            EXPECT_EQ(Shortcut(KeyBindingId::find), Native("Ctrl+F"));
            break;
        }
        const QFileInfo info(path);
        // The link must still be a link: a save that replaced it with a regular file would have
        // lost what the user set up. isFile follows links and is false for a device as well as for
        // a pipe.
        EXPECT_EQ(info.isSymLink(), !c.pipe);
        EXPECT_FALSE(info.isFile());
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".broken")));
        QFile::remove(path);
    }
}

TEST_F(DamagedFilesTest, RestoredGeometryFitsTheScreens)
{
    // The available area leaves out panels and docks, and the expected positions are computed from
    // it, so the test fits whatever screen it runs on.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(screen.isValid());
    struct Case {
        const char* name;
        QRect stored;
        QRect restored;
    };
    // A size that fits is kept and the window is moved; a larger one is cut down to the screen.
    // QRect's bottomRight is the last pixel inside. On a screen of 1920 by 1080 at the origin it
    // is (1919, 1079), so the last row stores its corner at (1820, 1030) and expects (1620, 880),
    // where a width of 300 ends exactly at 1919.
    const Case cases[] = {
        {"fits", QRect(screen.topLeft() + QPoint(10, 20), QSize(300, 200)),
         QRect(screen.topLeft() + QPoint(10, 20), QSize(300, 200))},
        {"larger than any screen", QRect(screen.topLeft() + QPoint(10, 20), QSize(30000, 30000)), screen},
        {"on a screen that is gone", QRect(screen.topLeft() - QPoint(5000, 5000), QSize(300, 200)),
         QRect(screen.topLeft(), QSize(300, 200))},
        {"over the far edge", QRect(screen.bottomRight() - QPoint(99, 49), QSize(300, 200)),
         QRect(screen.bottomRight() - QPoint(299, 199), QSize(300, 200))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Written to disk when this object is destroyed at the end of the block, before the
            // load below.
            QSettings ini(SettingsFile(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("main/windowGeometry"), c.stored);
        }
        ResetSettings();
        LoadSettings();
        EXPECT_EQ(Settings.windowGeometry, c.restored);
    }
    // Moving or shrinking a window is no damage to the file, so the user is not told about it.
    EXPECT_EQ(SettingsHost::TakeMessages(), QStringList());
}

TEST(IniText, BinaryValuesAreFoundInEveryFormQtDecodes)
{
    struct Case {
        const char* text;
        bool binary;
    };
    // The test has to decode escapes as Qt does, or a value could hide its beginning. "\x10040" is
    // 0x10040, which leaves 0x0040 in 16 bits, and octal 100 is 64; both are "@". The doubled
    // backslashes put the escapes into the text as characters. A list is checked entry by entry,
    // and case counts: "@variant" is plain text.
    const Case cases[] = {
        {"k=@Variant(\\0\\0\\0\\xb)", true},
        {"k=@DateTime(\\0)", true},
        {"k=\\x40Variant(x)", true}, // hexadecimal "@"
        {"k=\\x0040Variant(x)", true},
        {"k=\\x10040Variant(x)", true}, // summed into 16 bits
        {"k=\\100Variant(x)", true}, // octal "@"
        {"k=@\\x56\\x61riant(x)", true},
        {"k=\"@Variant(x)\"", true},
        {"k=\"@Var\"  iant(x)", true}, // Qt skips the blanks after a closing quote
        {"k=a, @Variant(x)", true},
        {"k=@Var\\\niant(x)", true}, // an escaped line end joins the lines
        {"k=@Var\\\r\niant(x)", true},
        {"k=@@Variant(x)", false}, // a text beginning with "@"
        {"k=@\"@Variant(x)\"", false},
        {"k=\\\\x40Variant(x)", false}, // an escaped backslash, then text
        {"k=@ByteArray(\\0\\x1)", false},
        {"k=@Rect(1 2 3 4)", false},
        {"k=Variant(x)", false},
        {"k=@variant(x)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HoldsBinaryValue(QByteArray(c.text)), c.binary);
    }

    // The lines holding one are left out; a value joined across lines goes with both.
    const IniText text = CheckIniText("[a]\nkeep=1\nk=@Var\\\niant(x)\nalso=2\n");
    EXPECT_EQ(text.readable, QByteArray("[a]\nkeep=1\nalso=2\n"));
    EXPECT_EQ(text.problems, QStringList{QStringLiteral("values in binary form")});
    // A file whose last line has no line end counts as cut short, even though the entry itself
    // could be read.
    EXPECT_EQ(CheckIniText("[a]\nk=1").problems, QStringList{QStringLiteral("cut short")});
    // The byte 0xFF cannot occur in UTF-8, and 0x01 in the next check is a control character; both
    // get the same reason.
    EXPECT_EQ(CheckIniText("[a]\nk=\xff\n").problems, QStringList{QStringLiteral("bytes that are no text")});
    EXPECT_EQ(CheckIniText("[a]\nk=\x01\n").problems, QStringList{QStringLiteral("bytes that are no text")});
    // The opposite side of that rule: a two-byte UTF-8 letter, a tab, the byte 0x7F and Windows
    // line ends all pass as text.
    EXPECT_EQ(CheckIniText("[a]\r\nk=\"\xc3\xbc\"\t\x7f\r\n").problems, QStringList());
}
