// Key bindings: built-in shortcuts reaching real actions, the bindings file,
// and shortcuts claimed by two commands.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "config/KeyBindings.h"
#include "settings_host.h"

namespace {

// The built-in table must hold exactly this many records, and since their ids run from 1 without
// gaps, this is also the last id. Adding or dropping a command means changing it, and FixedCount
// too if the command is fixed.
constexpr int CommandCount = 92;
constexpr int FixedCount = 10;

// Expected values go through the same NativeText parsing as the chords the tests assign, so both
// sides are compared as key sequences and not as text.
QKeySequence Native(const char* text) { return QKeySequence(QString::fromLatin1(text), QKeySequence::NativeText); }

// Searches the records by number and gives null for an id that has none. Most callers dereference
// the result at once, so they may only pass ids that are in the table.
const KeyBinding* Record(const KeyBindings& bindings, KeyBindingId id)
{
    for (const KeyBinding* binding : bindings.GetBindings()) {
        if (binding->id == static_cast<int>(id))
            return binding;
    }
    return nullptr;
}

// Counts messages, not occurrences: a message holding the text twice adds one. TakeMessages
// empties its queue, so a count covers only what was shown since the previous call.
int CountShown(const QStringList& messages, const QString& text)
{
    int count = 0;
    for (const QString& message : messages)
        count += message.contains(text) ? 1 : 0;
    return count;
}

} // namespace

class KeyBindingsTest : public ConfigTest {
protected:
    QString BindingsFile() const { return ConfigDir() + QStringLiteral("/tolvaneEditor2_bindings.ini"); }

    // Stores each list under "user_bindings/" plus the command's name. The QSettings object writes
    // the file when it is destroyed at the end of this function, so a Load that follows sees the
    // entries.
    void WriteBindings(const QList<QPair<QString, QStringList>>& entries)
    {
        QSettings ini(BindingsFile(), QSettings::IniFormat);
        for (const auto& entry : entries)
            ini.setValue(QStringLiteral("user_bindings/") + entry.first, entry.second);
    }

    // One action per command on a shown window, as the main window has them.
    void AttachActions(KeyBindings& bindings)
    {
        // The window owns the actions, and adding them to it lets their shortcuts fire while it is
        // active. Tests that inspect actions call this before Load or AssignShortcuts, so that the
        // shortcuts have somewhere to go.
        for (const KeyBinding* binding : bindings.GetBindings()) {
            auto* action = new QAction(binding->label, &window);
            window.addAction(action);
            bindings.SetAction(static_cast<KeyBindingId>(binding->id), action);
        }
    }

    QAction* ActionOf(const KeyBindings& bindings, KeyBindingId id) { return Record(bindings, id)->action; }

    // Being a member of the fixture, the window and its actions outlive the KeyBindings objects,
    // which are local to each test body.
    QWidget window;
};

TEST_F(KeyBindingsTest, DefaultTableShape)
{
    const KeyBindings bindings;
    const QList<KeyBinding*>& records = bindings.GetBindings();
    ASSERT_EQ(records.size(), CommandCount);
    int fixed = 0;
    for (int i = 0; i < records.size(); ++i) {
        // Position and id are tied: index 0 holds id 1 and index 91 holds id 92. The save and load
        // test compares two tables by index on the strength of this.
        EXPECT_EQ(records[i]->id, i + 1);
        EXPECT_FALSE(records[i]->shortcuts.isEmpty()) << records[i]->name.toStdString();
        EXPECT_EQ(records[i]->action, nullptr);
        fixed += records[i]->fixed ? 1 : 0;
    }
    EXPECT_EQ(fixed, FixedCount);
    EXPECT_EQ(records.first()->name, QStringLiteral("newBuffer"));
    EXPECT_EQ(records.last()->name, QStringLiteral("escape"));

    // A command without a built-in shortcut has an empty default list, yet its current list holds
    // one empty sequence. That is why the loop above can demand a non-empty list of every record.
    const KeyBinding* saveAs = Record(bindings, KeyBindingId::saveAs);
    EXPECT_TRUE(saveAs->defaultShortcuts.isEmpty());
    EXPECT_EQ(saveAs->shortcuts, QList<QKeySequence>{QKeySequence()});
    EXPECT_TRUE(bindings.GetShortcut(KeyBindingId::saveAs).isEmpty());
    EXPECT_TRUE(bindings.GetShortcut(KeyBindingId::None).isEmpty());
    EXPECT_EQ(bindings.GetShortcut(KeyBindingId::find), Native("Ctrl+F"));
    // The built-in shortcut here is the platform's standard key for New, so it is compared with
    // the standard key and not with a fixed text.
    EXPECT_EQ(bindings.GetShortcut(KeyBindingId::newBuffer), QKeySequence(QKeySequence::New));
}

TEST_F(KeyBindingsTest, WithoutFileExecuteReactsToItsThreeShortcuts)
{
    KeyBindings bindings;
    AttachActions(bindings);
    bindings.Load();
    QAction* execute = ActionOf(bindings, KeyBindingId::execute);
    // Return is the main key and Enter the keypad's; Qt gives them different codes, so both need
    // an entry. The order of the list is part of the check.
    EXPECT_EQ(execute->shortcuts(),
              (QList<QKeySequence>{Native("Ctrl+Return"), Native("Ctrl+Enter"), QKeySequence(Qt::Key_Enter)}));
    EXPECT_TRUE(SettingsHost::TakeMessages().isEmpty());

    window.show();
    window.activateWindow();
    // Window shortcuts fire only in the active window, so without this wait the clicks below could
    // be lost and the count would come out too low.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy triggered(execute, &QAction::triggered);
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClick(&window, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(triggered.count(), 3);

    // Withdrawn while the focus is elsewhere, then back exactly as before.
    bindings.SetShortcutsEnabled(false);
    // The spy keeps adding up over the whole test: three clicks gave 3, this one must leave it at
    // 3, and the one after re-enabling makes it 4.
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(triggered.count(), 3);
    for (const KeyBinding* binding : bindings.GetBindings())
        EXPECT_TRUE(binding->action->shortcuts().isEmpty());
    bindings.SetShortcutsEnabled(true);
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(triggered.count(), 4);
    EXPECT_EQ(ActionOf(bindings, KeyBindingId::find)->shortcuts(), QList<QKeySequence>{Native("Ctrl+F")});
}

TEST_F(KeyBindingsTest, UndefinedKeyStandsForTheBuiltInShortcuts)
{
    // Three forms of entry: the UndefinedKey word is replaced in its place by the built-in Ctrl+F,
    // with F9 kept after it; an empty string means no shortcut at all; and a chord of two strokes,
    // with its comma, is one single entry.
    WriteBindings({{"find", {"UndefinedKey", "F9"}}, {"replace", {""}}, {"saveAll", {"Ctrl+K, Ctrl+S"}}});
    KeyBindings bindings;
    bindings.Load();
    EXPECT_EQ(Record(bindings, KeyBindingId::find)->shortcuts, (QList<QKeySequence>{Native("Ctrl+F"), Native("F9")}));
    EXPECT_EQ(Record(bindings, KeyBindingId::replace)->shortcuts, QList<QKeySequence>{QKeySequence()});
    EXPECT_EQ(bindings.GetShortcut(KeyBindingId::saveAll), Native("Ctrl+K, Ctrl+S"));
    EXPECT_EQ(bindings.GetShortcut(KeyBindingId::gotoLine), Native("Ctrl+G")); // absent key
}

TEST_F(KeyBindingsTest, LowerIdKeepsASharedShortcut)
{
    // Only newBuffer, id 1, is in the file. The absent find keeps its built-in Ctrl+F, so both now
    // claim it, and find, having the higher id, loses it.
    WriteBindings({{"newBuffer", {"Ctrl+F"}}});
    KeyBindings bindings;
    AttachActions(bindings);
    bindings.Load();
    EXPECT_EQ(CountShown(SettingsHost::TakeMessages(), QStringLiteral("Duplicate hotkey detected: Find (Ctrl+F)")), 1);
    EXPECT_EQ(ActionOf(bindings, KeyBindingId::newBuffer)->shortcuts(), QList<QKeySequence>{Native("Ctrl+F")});
    // An editable command loses the shortcut in its record as well as on its action, and is left
    // with one empty sequence.
    EXPECT_EQ(Record(bindings, KeyBindingId::find)->shortcuts, QList<QKeySequence>{QKeySequence()});
    EXPECT_TRUE(ActionOf(bindings, KeyBindingId::find)->shortcut().isEmpty());

    // The loss is saved as an empty string. Were the key left out instead, the next Load would
    // give find its built-in Ctrl+F again and repeat the clash.
    bindings.Save();
    QSettings ini(BindingsFile(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("user_bindings/find")).toStringList(), QStringList{QString()});
}

TEST_F(KeyBindingsTest, ChordTakenFromAFixedCommandLeavesItsRecordAlone)
{
    WriteBindings({{"newBuffer", {"Ctrl+Return", "Ctrl+N"}}, {"openFile", {"F2"}}});
    KeyBindings bindings;
    AttachActions(bindings);
    bindings.Load();
    EXPECT_EQ(
        CountShown(SettingsHost::TakeMessages(), QStringLiteral("Duplicate hotkey detected: Execute (Ctrl+Return)")),
        1);
    const KeyBinding* execute = Record(bindings, KeyBindingId::execute);
    // Copied by value, so that a change made to the live record by the later reinstall would show
    // up as a difference.
    const QList<KeyBinding*> snapshot{new KeyBinding(*execute)};
    EXPECT_EQ(execute->shortcuts, execute->defaultShortcuts);
    // Only the action gives way: of its three shortcuts Ctrl+Return is dropped and the other two
    // stay in order, while the record still lists all three.
    EXPECT_EQ(execute->action->shortcuts(), (QList<QKeySequence>{Native("Ctrl+Enter"), QKeySequence(Qt::Key_Enter)}));
    // The file's entry for a fixed command is ignored.
    EXPECT_EQ(Record(bindings, KeyBindingId::openFile)->shortcuts,
              Record(bindings, KeyBindingId::openFile)->defaultShortcuts);

    // The clash is found again each time the shortcuts are installed.
    bindings.SetShortcutsEnabled(true);
    // The earlier TakeMessages emptied the queue, so this one message comes from the reinstall. It
    // recurs because the record still holds Ctrl+Return.
    EXPECT_EQ(CountShown(SettingsHost::TakeMessages(), QStringLiteral("Duplicate hotkey detected: Execute")), 1);
    EXPECT_EQ(execute->shortcuts, snapshot.first()->shortcuts);
    qDeleteAll(snapshot);
}

TEST_F(KeyBindingsTest, EqualShortcutsWithinOneCommandBothStay)
{
    // A clash is between two commands; the same key twice in one command's list is neither
    // reported nor reduced.
    WriteBindings({{"find", {"F9", "F9"}}});
    KeyBindings bindings;
    AttachActions(bindings);
    bindings.Load();
    EXPECT_EQ(ActionOf(bindings, KeyBindingId::find)->shortcuts().size(), 2);
    EXPECT_TRUE(SettingsHost::TakeMessages().isEmpty());
}

TEST_F(KeyBindingsTest, SaveWritesEveryEditableCommandAndLoadKeepsAll)
{
    KeyBindings edited;
    QList<KeyBinding*> copies;
    const char* const chords[] = {"Ctrl+K, Ctrl+%1", "Alt+Shift+%1", "Ctrl+Alt+K, Shift+%1"};
    for (const KeyBinding* binding : edited.GetBindings()) {
        auto* copy = new KeyBinding(*binding);
        // Fixed commands and ids divisible by 7, such as 77, keep their built-in shortcuts, so the
        // file gets both edited and untouched entries.
        if (!copy->fixed && copy->id % 7 != 0) {
            const int n = copy->id;
            // For id 8, 8 % 3 = 2 picks the third pattern and 8 % 10 = 8 the digit, giving
            // "Ctrl+Alt+K, Shift+8". Being even, it also gets F9 (1 + 8 % 12) and the letter I (A
            // + 8), which is what the check on saveAll expects.
            copy->shortcuts = {QKeySequence(QString::fromLatin1(chords[n % 3]).arg(n % 10), QKeySequence::NativeText)};
            if (n % 2 == 0)
                copy->shortcuts.append(
                    QKeySequence(QStringLiteral("Ctrl+Shift+F%1, %2").arg(1 + n % 12).arg(QChar('A' + n % 26)),
                                 QKeySequence::NativeText));
        }
        copies.append(copy);
    }
    edited.AssignShortcuts(copies);
    edited.Save();
    qDeleteAll(copies);

    QSettings ini(BindingsFile(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("user_bindings"));
    // 92 - 10 = 82 keys: each editable command is written, changed or not, and the fixed ones are
    // left out.
    EXPECT_EQ(ini.childKeys().size(), CommandCount - FixedCount);
    EXPECT_FALSE(ini.contains(QStringLiteral("execute")));
    EXPECT_EQ(ini.value(QStringLiteral("saveAll")).toStringList(),
              (QStringList{"Ctrl+Alt+K, Shift+8", "Ctrl+Shift+F9, I"}));
    EXPECT_EQ(ini.value(QStringLiteral("nextEditor")).toStringList(), QStringList{"Ctrl+PgDown"}); // id 77, untouched
    EXPECT_EQ(ini.value(QStringLiteral("saveAs")).toStringList(), QStringList{QString()});
    ini.endGroup();

    KeyBindings loaded;
    loaded.Load();
    ASSERT_EQ(loaded.GetBindings().size(), CommandCount);
    // The comparison is with the records of the edited object after the assignment, not with the
    // copies, which are already deleted.
    for (int i = 0; i < CommandCount; ++i) {
        SCOPED_TRACE(edited.GetBindings()[i]->name.toStdString());
        EXPECT_EQ(loaded.GetBindings()[i]->shortcuts, edited.GetBindings()[i]->shortcuts);
    }
}

TEST_F(KeyBindingsTest, SaveKeepsKeysOfOtherCommands)
{
    // One key names no command in the table, one a fixed command, one an editable command. Save
    // writes into the existing file, so the first two must come through unchanged.
    WriteBindings({{"retiredCommand", {"F12"}}, {"escape", {"F1"}}, {"find", {"F9"}}});
    KeyBindings bindings;
    bindings.Load();
    bindings.Save();
    QSettings ini(BindingsFile(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("user_bindings/retiredCommand")).toStringList(), QStringList{"F12"});
    EXPECT_EQ(ini.value(QStringLiteral("user_bindings/escape")).toStringList(),
              QStringList{"F1"}); // fixed: not written
    EXPECT_EQ(ini.value(QStringLiteral("user_bindings/find")).toStringList(), QStringList{"F9"});
}

TEST_F(KeyBindingsTest, AssignShortcutsReachesFixedRecordsAndIgnoresUnknownIds)
{
    KeyBindings bindings;
    AttachActions(bindings);
    KeyBinding copy = *Record(bindings, KeyBindingId::copy);
    copy.shortcuts = {Native("Ctrl+Insert")};
    KeyBinding stranger;
    // Records are matched by id, and 500 lies beyond the last one, so this entry must be skipped
    // without an error and without growing the table.
    stranger.id = 500;
    stranger.shortcuts = {Native("F5")};
    bindings.AssignShortcuts({&copy, &stranger});
    EXPECT_EQ(Record(bindings, KeyBindingId::copy)->shortcuts, QList<QKeySequence>{Native("Ctrl+Insert")});
    // A fixed command's action still gets its built-in shortcut.
    EXPECT_EQ(ActionOf(bindings, KeyBindingId::copy)->shortcuts(),
              QList<QKeySequence>{QKeySequence(QKeySequence::Copy)});
    EXPECT_EQ(bindings.GetBindings().size(), CommandCount);
}

TEST_F(KeyBindingsTest, DamagedFileAndUnknownFolder)
{
    QDir().mkpath(ConfigDir());
    QFile file(BindingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written as raw bytes because QSettings would escape them. The lines hold an unknown key
    // name, control bytes and a key without "=". The \x02 escape ends at the "g"; a following word
    // that began with a hex digit would become part of it.
    file.write("[user_bindings]\nfind=Ctrl+Bogus+Key\n\x01\x02garbage\nreplace\n[[broken\n");
    file.close();
    KeyBindings bindings;
    AttachActions(bindings);
    bindings.Load();
    EXPECT_EQ(bindings.GetShortcut(KeyBindingId::find), Native("Ctrl+F")); // no shortcut: the built-in one
    EXPECT_EQ(bindings.GetShortcut(KeyBindingId::replace), Native("Ctrl+H"));
    EXPECT_EQ(bindings.GetShortcut(KeyBindingId::gotoLine), Native("Ctrl+G"));
    // However many lines are bad, the file is reported once.
    EXPECT_EQ(CountShown(SettingsHost::TakeMessages(), QStringLiteral("could not be read")), 1);

    // A folder in place of the file cannot be written over.
    QFile::remove(BindingsFile());
    // The file has to be removed first, since mkpath cannot make a folder where a file of that
    // name exists.
    ASSERT_TRUE(QDir().mkpath(BindingsFile()));
    bindings.Save();
    EXPECT_EQ(CountShown(SettingsHost::TakeMessages(), QStringLiteral("Failed to write key bindings file")), 1);

    SettingsHost::SetUserPrefDir(QString());
    KeyBindings noFolder;
    noFolder.Load();
    noFolder.Save();
    EXPECT_EQ(noFolder.GetShortcut(KeyBindingId::find), Native("Ctrl+F"));
    // Load and Save each need the folder, and the check leaves open how many of them report it.
    EXPECT_GE(CountShown(SettingsHost::TakeMessages(), QStringLiteral("Failed to retrieve Maya prefs directory")), 1);
}
