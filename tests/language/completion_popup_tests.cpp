// The popup every completer shares, driven through a MEL editor: its size and
// place, its keys, and accepting a row.
#include <QGuiApplication>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "completion_support.h"
#include "config/ColorScheme.h"
#include "language/AutoCompleter.h"
#include "language/MelAutoCompleter.h"
#include "plugin/bridge/BridgeGlobals.h"

namespace {

// Drives the completion popup as a user would, with key and mouse events sent to its list view,
// and checks geometry, current row and editor text. MakeMelEditor sets the global word lists,
// drops the shared model and then builds the editor, so each test controls its own rows. The tests
// call ShowCompleter themselves after a typed key to refresh the rows. MEL keywords are in the
// list too, so the exact row counts hold only while no keyword begins with the stems used here.
class CompletionPopupTest : public CompletionTest {
protected:
    // A MEL editor whose word list is exactly the given commands (and the
    // MEL keywords), holding text with the cursor at its end.
    std::unique_ptr<CodeEditor> MakeMelEditor(const QStringList& commands, const QString& text)
    {
        MelCommands = commands;
        MelRuntimeCommands.clear();
        MelProcedures.clear();
        // This must come after the lists are set and before the editor is made, because the model
        // takes its words when the editor first needs it.
        ReleaseMelCompletionModel();
        return MakeCompletionEditor(keyBindings, LanguageMel, text);
    }
    void TearDown() override
    {
        // Only the commands need clearing here, since MakeMelEditor leaves the other two lists
        // empty.
        MelCommands.clear();
        CompletionTest::TearDown();
    }
};

// Builds stem plus a two-digit number from 00: ("pa", 3) gives pa00, pa01, pa02. The zero padding
// makes the sorted order the same as the numeric order for up to 100 words.
QStringList Numbered(const QString& stem, int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words.append(stem + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return words;
}

TEST_F(CompletionPopupTest, SetUpGivesAHiddenFramelessPopupInThePanelColour)
{
    auto editor = MakeMelEditor({QStringLiteral("polyCube")}, QString());
    AutoCompleter* completer = CompleterOf(*editor);
    ASSERT_NE(completer, nullptr);
    EXPECT_FALSE(completer->isVisible());
    EXPECT_TRUE(completer->windowFlags() & Qt::Popup);
    QListView* list = ListOf(*completer);
    // With no frame, the popup's height can be an exact multiple of the row height, as the size
    // test expects.
    EXPECT_EQ(list->frameStyle(), 0);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->palette().brush(QPalette::Active, QPalette::Base).color(), PanelBaseColor);
}

// Width: the widest row, at least 100 pixels, plus 40; height: up to 12 rows.
TEST_F(CompletionPopupTest, SizeFollowsTheRowsUpToTwelve)
{
    struct Case {
        QStringList words;
        QString typed;
        int visibleRows;
        bool wide;
    };
    const QString longWord = QStringLiteral("pcVeryLongCommandNameThatNeedsMoreThanAHundredPixels");
    // Thirty words are cut to 12 rows, while exactly 12 is the edge where all rows still fit and
    // no scroll bar is needed.
    const Case cases[] = {
        {Numbered(QStringLiteral("pa"), 3), QStringLiteral("pa"), 3, false},
        {Numbered(QStringLiteral("pb"), 30), QStringLiteral("pb"), 12, false},
        {Numbered(QStringLiteral("pb"), 12), QStringLiteral("pb"), 12, false},
        {{longWord, QStringLiteral("pcShort")}, QStringLiteral("pc"), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.join(QLatin1Char(' ')).toStdString());
        auto editor = MakeMelEditor(c.words, c.typed);
        AutoCompleter* completer = CompleterOf(*editor);
        ShowCompleter(*editor, false);
        ASSERT_TRUE(completer->isVisible());
        QListView* list = ListOf(*completer);
        EXPECT_EQ(completer->height(), c.visibleRows * list->sizeHintForRow(0));
        if (c.wide) {
            EXPECT_GT(list->sizeHintForColumn(0), 100);
            EXPECT_EQ(completer->width(), list->sizeHintForColumn(0) + 40);
        } else {
            EXPECT_LE(list->sizeHintForColumn(0), 100);
            // The 100 pixel minimum applies here, so the width is 100 + 40 whatever the words
            // measure.
            EXPECT_EQ(completer->width(), 140);
        }
        EXPECT_EQ(completer->geometry().topLeft(), PopupRectAt(*editor).topLeft());
        EXPECT_EQ(list->verticalScrollBar()->isVisible(), list->model()->rowCount() > 12);
    }
}

TEST_F(CompletionPopupTest, NearTheScreenCornerThePopupIsCutNotMoved)
{
    auto editor = MakeMelEditor(Numbered(QStringLiteral("pa"), 30), QStringLiteral("pa"));
    AutoCompleter* completer = CompleterOf(*editor);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // From this corner only 51 by 31 pixels are left, as right() and bottom() are the last pixels
    // inside the screen. The popup would need at least 140 pixels in width, so it has to be cut.
    const QPoint corner(screen.right() - 50, screen.bottom() - 30);
    completer->UpdateCompletion(editor->textCursor(), QRect(corner, QSize(1, 1)), false);
    ASSERT_TRUE(completer->isVisible());
    EXPECT_EQ(completer->geometry().topLeft(), corner);
    EXPECT_EQ(completer->geometry().right(), screen.right());
    EXPECT_EQ(completer->geometry().bottom(), screen.bottom());

    // Refreshing keeps the place the popup opened at.
    QTest::keyClick(ListOf(*completer), Qt::Key_1);
    // The text is now "pa1", which still matches pa10 to pa19, so the popup stays open.
    // ShowCompleter passes the place at the editor's cursor, not the corner, yet the popup must
    // not move there.
    ShowCompleter(*editor, false);
    ASSERT_TRUE(completer->isVisible());
    EXPECT_EQ(completer->geometry().topLeft(), corner);
}

TEST_F(CompletionPopupTest, UpAndDownStopAtTheEndsAndPageKeysDoNothing)
{
    auto editor = MakeMelEditor(Numbered(QStringLiteral("pa"), 3), QStringLiteral("pa"));
    AutoCompleter* completer = CompleterOf(*editor);
    ShowCompleter(*editor, false);
    ASSERT_TRUE(completer->isVisible());
    QListView* list = ListOf(*completer);
    EXPECT_EQ(CurrentRowText(*completer), QStringLiteral("pa00"));

    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(CurrentRowText(*completer), QStringLiteral("pa00"));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(CurrentRowText(*completer), QStringLiteral("pa02"));
    // Already on the last of three rows, so another Down must not wrap round to pa00.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(CurrentRowText(*completer), QStringLiteral("pa02"));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(CurrentRowText(*completer), QStringLiteral("pa01"));

    for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown})
        QTest::keyClick(list, key);
    QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier); // Shift+Tab as the platform reports it
    EXPECT_TRUE(completer->isVisible());
    EXPECT_EQ(CurrentRowText(*completer), QStringLiteral("pa01"));
    EXPECT_EQ(editor->GetText(), QStringLiteral("pa"));

    // Escape closes the popup without accepting the current row, so the text is still the typed
    // "pa".
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(completer->isVisible());
    EXPECT_EQ(editor->GetText(), QStringLiteral("pa"));
}

TEST_F(CompletionPopupTest, OtherKeysReachTheEditorAndTheListRefilters)
{
    auto editor =
        MakeMelEditor({QStringLiteral("pa11"), QStringLiteral("pa12"), QStringLiteral("pa21")}, QStringLiteral("pa"));
    AutoCompleter* completer = CompleterOf(*editor);
    ShowCompleter(*editor, false);
    ASSERT_EQ(Rows(*completer).size(), 3);

    // The key is sent to the list, not the editor, because the open popup has the keyboard. The
    // completer has to pass it on for the text to change.
    QTest::keyClick(ListOf(*completer), Qt::Key_1);
    EXPECT_EQ(editor->GetText(), QStringLiteral("pa1"));
    ShowCompleter(*editor, false);
    EXPECT_EQ(Rows(*completer), QStringList({QStringLiteral("pa11"), QStringLiteral("pa12")}));

    // A key that leaves no row closes the popup.
    QTest::keyClick(ListOf(*completer), Qt::Key_9);
    EXPECT_EQ(editor->GetText(), QStringLiteral("pa19"));
    // No word begins with "pa19", so this refresh finds no row and closes the popup.
    ShowCompleter(*editor, false);
    EXPECT_FALSE(completer->isVisible());
}

TEST_F(CompletionPopupTest, AcceptingHidesThePopupAndReplacesThePrefix)
{
    const std::pair<const char*, std::function<void(QListView*)>> ways[] = {
        {"Return", [](QListView* list) { QTest::keyClick(list, Qt::Key_Return); }},
        {"Enter", [](QListView* list) { QTest::keyClick(list, Qt::Key_Enter); }},
        {"Tab", [](QListView* list) { QTest::keyClick(list, Qt::Key_Tab); }},
        {"double click",
         [](QListView* list) {
             // The first click of the two, then the second press that makes it double.
             const QPoint centre = list->visualRect(list->currentIndex()).center();
             // Item views take mouse events on their viewport. The point lies in the current row,
             // so the clicks accept the same word as the keys do.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
         }},
    };
    for (const auto& [name, accept] : ways) {
        SCOPED_TRACE(name);
        auto editor = MakeMelEditor(Numbered(QStringLiteral("pa"), 3), QStringLiteral("x pa y"));
        // Position 4 is just after "pa" in "x pa y", so the text on both sides must survive the
        // replacement.
        editor->SetCursorPosition(4, false, false);
        AutoCompleter* completer = CompleterOf(*editor);
        QSignalSpy accepted(completer, &AutoCompleter::Accepted);
        ShowCompleter(*editor, false);
        ASSERT_TRUE(completer->isVisible());
        // Moving from pa00 to pa01 shows that the current row is accepted, not simply the first
        // one.
        QTest::keyClick(ListOf(*completer), Qt::Key_Down);
        accept(ListOf(*completer));
        EXPECT_FALSE(completer->isVisible());
        ASSERT_EQ(accepted.size(), 1);
        EXPECT_EQ(accepted[0][0].toString(), QStringLiteral("pa01"));
        // The second argument is the length of the typed prefix, 2 for "pa": the number of
        // characters that the word replaces.
        EXPECT_EQ(accepted[0][1].toInt(), 2);
        EXPECT_EQ(editor->GetText(), QStringLiteral("x pa01 y"));
        // The word starts at 2 and has 4 characters, so the cursor ends right behind it, at 6.
        EXPECT_EQ(editor->GetCursorPosition(), 6);
    }
}

} // namespace
