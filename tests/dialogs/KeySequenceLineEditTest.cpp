// The chord field: real key presses replace its text by one chord in portable
// form and report it once as an edit; modifiers alone change nothing.
#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "dialogs/KeySequenceLineEdit.h"

namespace {

// Sends rows of key presses to a KeySequenceLineEdit and checks its final text and the textEdited
// signals in their order, so a chord reported twice or a lone modifier reported at all fails. The
// expected texts are QKeySequence's portable names, such as Del for Delete. A separate test shows
// that keys which normally edit the text or move the cursor are recorded as chords too.
struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// The edits hold one entry for each press that is recorded, while the text holds only the last
// chord: Ctrl+A followed by Alt+F4 gives two edits but the text Alt+F4. Empty edits also require
// that textChanged stays silent.
struct ChordCase {
    const char* name;
    const char* before;
    std::vector<Press> presses;
    const char* text; // the field's text afterwards
    std::vector<const char*> edits; // textEdited arguments, in order
};

// Keypad presses carry KeypadModifier, which QKeySequence would write as Num+; the rows expect
// Enter and Ctrl+5, so that mark is dropped and Ctrl kept. The Backspace row starts from Ctrl+S,
// where ordinary editing would leave Ctrl+.
const ChordCase ChordCases[] = {
    {"CtrlAlone", "F2", {{Qt::Key_Control, Qt::ControlModifier}}, "F2", {}},
    {"EveryModifierAlone",
     "",
     {{Qt::Key_Shift, Qt::ShiftModifier},
      {Qt::Key_Alt, Qt::AltModifier},
      {Qt::Key_Meta, Qt::MetaModifier},
      {Qt::Key_unknown, Qt::NoModifier}},
     "",
     {}},
    {"CtrlShiftK", "", {{Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier}}, "Ctrl+Shift+K", {"Ctrl+Shift+K"}},
    {"F5", "", {{Qt::Key_F5, Qt::NoModifier}}, "F5", {"F5"}},
    {"BackspaceIsAChord", "Ctrl+S", {{Qt::Key_Backspace, Qt::NoModifier}}, "Backspace", {"Backspace"}},
    {"LetterIsAChord", "", {{Qt::Key_A, Qt::NoModifier}}, "A", {"A"}},
    {"ArrowWithAlt", "", {{Qt::Key_Left, Qt::AltModifier}}, "Alt+Left", {"Alt+Left"}},
    {"MetaKept", "", {{Qt::Key_M, Qt::MetaModifier}}, "Meta+M", {"Meta+M"}},
    {"KeypadEnterWithoutMark", "", {{Qt::Key_Enter, Qt::KeypadModifier}}, "Enter", {"Enter"}},
    {"KeypadDigitWithCtrl", "", {{Qt::Key_5, Qt::KeypadModifier | Qt::ControlModifier}}, "Ctrl+5", {"Ctrl+5"}},
    {"TwoChordsKeepTheLast",
     "",
     {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_F4, Qt::AltModifier}},
     "Alt+F4",
     {"Ctrl+A", "Alt+F4"}},
};

class ChordTest : public ::testing::TestWithParam<ChordCase> {};

// A press and a release as the keyboard delivers them (QTest::keyClick has no
// text for Key_unknown).
void Click(QWidget* widget, const Press& press)
{
    QKeyEvent down(QEvent::KeyPress, press.key, press.modifiers);
    // sendEvent delivers directly and returns when the event is handled, so the field needs no
    // focus and the event can live on the stack.
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, press.key, press.modifiers);
    QApplication::sendEvent(widget, &up);
}

} // namespace

TEST_P(ChordTest, TextAndEdits)
{
    const ChordCase& c = GetParam();
    KeySequenceLineEdit field(nullptr);
    // Set before the spies exist, because setText emits textChanged and would be counted.
    field.setText(QString::fromLatin1(c.before));
    QSignalSpy edited(&field, &QLineEdit::textEdited);
    QSignalSpy changed(&field, &QLineEdit::textChanged);

    for (const Press& press : c.presses)
        Click(&field, press);

    EXPECT_EQ(field.text(), QString::fromLatin1(c.text));
    // Asserted because the loop below uses the signal count to index the expected edits.
    ASSERT_EQ(edited.size(), static_cast<int>(c.edits.size()));
    for (int i = 0; i < edited.size(); ++i)
        EXPECT_EQ(edited.at(i).at(0).toString(), QString::fromLatin1(c.edits[i]));
    // A press that records nothing leaves the text alone too.
    if (c.edits.empty())
        EXPECT_EQ(changed.size(), 0);
}

INSTANTIATE_TEST_SUITE_P(KeySequenceLineEdit, ChordTest, ::testing::ValuesIn(ChordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeySequenceLineEdit, EditingKeysAreRecordedNotActedOn)
{
    KeySequenceLineEdit field(nullptr);
    field.setText(QStringLiteral("Ctrl+Shift+K"));
    // Position 4 is just after Ctrl, where an ordinary Delete would remove the plus sign and leave
    // CtrlShift+K.
    field.setCursorPosition(4);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), "Del");
    QTest::keyClick(&field, Qt::Key_Home);
    EXPECT_EQ(field.text(), "Home");
}
