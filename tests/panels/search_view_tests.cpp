// The Search view: its buttons, the request a search sends, what gates
// replacing, clearing, the replace row and FindInFilesReplaceText across view
// switches, the Replace All question, and the header's menu; on its own and
// inside the side bar.
#include <functional>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "config/SharedState.h"
#include "config/SideBarView.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "panels/SearchResultsTreeWidget.h"
#include "panels/SearchResultsView.h"
#include "panels/SearchView.h"
#include "panels/SearchViewDialogs.h"
#include "panels/SideBar.h"
#include "panels/StandardSearchViewDialogs.h"
#include "side_bar_support.h"

using namespace te2test;

namespace {

using Requests = std::vector<std::pair<QString, int>>;

// Answers the Replace All question from its script and keeps what it was
// asked.
class ScriptedDialogs : public SearchViewDialogs {
public:
    // Notes the question before giving the scripted answer, and opens no box, so a test cannot get
    // stuck waiting for a user.
    bool AskReplaceAll(QWidget*, const QString& text) override
    {
        asked.append(text);
        return answer;
    }
    // Starts as a refusal, so a test that expects replacements has to set it.
    bool answer = false;
    QStringList asked;
};

// Reads the first two arguments of each signal as path and position. -1 as position stands for the
// whole file.
Requests Taken(const QSignalSpy& spy)
{
    Requests requests;
    for (const QList<QVariant>& arguments : spy)
        requests.emplace_back(arguments.at(0).toString(), arguments.at(1).toInt());
    return requests;
}

class SearchViewTest : public SideBarTest {
protected:
    void SetUp() override
    {
        SideBarTest::SetUp();
        // This text is shared by the whole program, so it is reset before the view is made and
        // again once it is gone.
        FindInFilesReplaceText = QString();
        view = std::make_unique<SearchView>(&bindings, nullptr);
        view->resize(300, 500);
        // Set before anything is shown, so no real question can come up. The view merely borrows
        // the object; TearDown resets the view while the member still exists.
        view->SetDialogs(&dialogs);
        Show(*view);
        searchField = view->findChild<QLineEdit*>(QStringLiteral("searchLE"));
        replaceField = view->findChild<QLineEdit*>(QStringLiteral("replaceLE"));
        includeField = view->findChild<QLineEdit*>(QStringLiteral("includeLE"));
        excludeField = view->findChild<QLineEdit*>(QStringLiteral("excludeLE"));
        tree = view->GetResultsView()->GetTree();
    }
    void TearDown() override
    {
        // The view writes the shared text while it lives, so it has to go before the text is
        // cleared.
        view.reset();
        FindInFilesReplaceText = QString();
        SideBarTest::TearDown();
    }

    // Gives null for an unknown name, which the table of buttons checks before it uses the result.
    FlatButton* Button(const char* name) const { return view->findChild<FlatButton*>(QLatin1String(name)); }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }

    // Two files of results, with a replacement typed and the replace row on.
    void Fill()
    {
        // Shows the row first, because the view refuses to replace while it is hidden.
        view->SetReplaceVisible(true);
        replaceField->setText(QStringLiteral("<b>new</b>"));
        // Three matches in two files: 1.py at 3 and 9, and 2.py at 1. No search is sent here, so
        // tests that replace have to call Refresh as well.
        view->AddSearchResults(QStringLiteral("/w/a"), QString(),
                               {{QStringLiteral("1.py"), QStringLiteral("1.py"), QStringLiteral("x"), 3},
                                {QStringLiteral("1.py"), QStringLiteral("1.py"), QStringLiteral("x"), 9},
                                {QStringLiteral("2.py"), QStringLiteral("2.py"), QStringLiteral("x"), 1}});
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<SearchView> view;
    QLineEdit* searchField = nullptr;
    QLineEdit* replaceField = nullptr;
    QLineEdit* includeField = nullptr;
    QLineEdit* excludeField = nullptr;
    SearchResultsTreeWidget* tree = nullptr;
};

// Children ---------------------------------------------------------------------

TEST_F(SearchViewTest, TheButtonsHaveTheirSizesAndTooltips)
{
    const struct {
        const char* name;
        int size;
        const char* toolTip;
    } buttons[] = {
        {"refreshBtn", 18, "Refresh"},
        {"collapseAllBtn", 18, "Collapse All"},
        {"clearBtn", 18, "Clear"},
        {"toggleReplaceBtn", 18, "Toggle Replace"},
        {"matchCaseBtn", 18, "Match Case"},
        {"matchWordBtn", 18, "Match Whole Word"},
        {"regExBtn", 18, "Use Regular Expression"},
        {"replaceAllBtn", 18, "Replace All (Ctrl+Alt+Return)"},
        {"showFiltersBtn", 12, "Toggle Search Details"},
        {"hideFiltersBtn", 12, "Toggle Search Details"},
    };
    // The tooltip is brought up to date by the call below and not by the new shortcut itself, so
    // the two go together.
    SetShortcut(KeyBindingId::replaceAll, QKeySequence(QStringLiteral("Ctrl+Alt+Return")));
    view->UpdateReplaceAllToolTip();
    for (const auto& button : buttons) {
        FlatButton* widget = Button(button.name);
        ASSERT_NE(widget, nullptr) << button.name;
        // The table holds unscaled sizes, so they go through ScaledPixels before they are compared
        // with the real ones.
        EXPECT_EQ(widget->size(), QSize(ScaledPixels(button.size), ScaledPixels(button.size))) << button.name;
        EXPECT_EQ(widget->toolTip(), QLatin1String(button.toolTip)) << button.name;
    }
    // Without a shortcut the tooltip drops the brackets too and does not show an empty pair.
    SetShortcut(KeyBindingId::replaceAll, QKeySequence());
    view->UpdateReplaceAllToolTip();
    EXPECT_EQ(Button("replaceAllBtn")->toolTip(), QStringLiteral("Replace All"));

    // The replace row and the filters start hidden.
    EXPECT_FALSE(replaceField->isVisible());
    EXPECT_FALSE(Button("replaceAllBtn")->isVisible());
    EXPECT_FALSE(includeField->isVisible());
    // The two filter buttons take turns: whichever fits the present state is visible and the other
    // is hidden.
    EXPECT_TRUE(Button("showFiltersBtn")->isVisible());
    EXPECT_FALSE(Button("hideFiltersBtn")->isVisible());
}

// Searching ------------------------------------------------------------------

struct EntriesCase {
    // Becomes part of the test's name, so GoogleTest allows only letters and digits here, and each
    // name may be used once.
    const char* name;
    const char* text;
    QStringList entries;
};

// The fixture already derives from GoogleTest's Test class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class EntriesTest : public SearchViewTest, public ::testing::WithParamInterface<EntriesCase> {};

TEST_P(EntriesTest, FilterTextsSplitAtCommasWithoutEmptyEntries)
{
    const EntriesCase& c = GetParam();
    // The same text goes into both fields, so one table covers the include and the exclude side.
    includeField->setText(QString::fromUtf8(c.text));
    excludeField->setText(QString::fromUtf8(c.text));
    QSignalSpy requests(view.get(), &SearchView::SearchRequested);
    view->Refresh();
    ASSERT_EQ(requests.count(), 1);
    // Arguments 1 and 2 carry the include and exclude entries. "a,,b," gives "a" and "b", whereas
    // "a, ,b" keeps its blank entry, as nothing is trimmed at this stage.
    EXPECT_EQ(requests[0][1].toStringList(), c.entries);
    EXPECT_EQ(requests[0][2].toStringList(), c.entries);
}

INSTANTIATE_TEST_SUITE_P(Entries, EntriesTest,
                         ::testing::Values(EntriesCase{"Empty", "", {}}, EntriesCase{"One", "*.py", {"*.py"}},
                                           EntriesCase{"BlankKeptForTheSearch", "a, ,b", {"a", " ", "b"}},
                                           EntriesCase{"UntrimmedHere", " a , b", {" a ", " b"}},
                                           EntriesCase{"TwoCommasGiveNothingEmpty", "a,,b,", {"a", "b"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchViewTest, RefreshAndReturnSendTheTextAndOptionsAndTogglesDoNotSearch)
{
    // Listens before the toggles are clicked, so a search started by one of them would be counted.
    QSignalSpy requests(view.get(), &SearchView::SearchRequested);
    // Two options are switched on and whole word stays off, so the middle one of the three flags
    // has to arrive as false.
    Click("matchCaseBtn");
    Click("regExBtn");
    EXPECT_EQ(requests.count(), 0); // a toggle does not search
    EXPECT_TRUE(Button("matchCaseBtn")->IsChecked());

    // The trailing blank is part of the search and has to arrive untrimmed.
    QTest::keyClicks(searchField, QStringLiteral("def "));
    QTest::keyClick(searchField, Qt::Key_Return);
    Click("refreshBtn");
    view->SetReplaceVisible(true);
    QTest::keyClick(replaceField, Qt::Key_Return);
    searchField->clear();
    view->Refresh(); // an empty text is sent too
    ASSERT_EQ(requests.count(), 4);
    // The first three requests come from Return in the search field, the refresh button and Return
    // in the replace field; they have to be alike.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i][0].toString(), QStringLiteral("def "));
        EXPECT_EQ(requests[i][3].toBool(), true);
        EXPECT_EQ(requests[i][4].toBool(), false);
        EXPECT_EQ(requests[i][5].toBool(), true);
    }
    EXPECT_EQ(requests[3][0].toString(), QString());
}

TEST_F(SearchViewTest, HiddenFiltersKeepTheirTextsAndStillTakePart)
{
    Click("showFiltersBtn");
    EXPECT_TRUE(includeField->isVisible());
    EXPECT_FALSE(Button("showFiltersBtn")->isVisible());
    includeField->setText(QStringLiteral("*.mel"));
    excludeField->setText(QStringLiteral("old"));
    Click("hideFiltersBtn");
    EXPECT_FALSE(includeField->isVisible());
    // Made after the filters were hidden, so the first request recorded is one sent without
    // visible fields.
    QSignalSpy requests(view.get(), &SearchView::SearchRequested);
    view->Refresh();
    EXPECT_EQ(requests[0][1].toStringList(), QStringList{QStringLiteral("*.mel")});
    EXPECT_EQ(requests[0][2].toStringList(), QStringList{QStringLiteral("old")});
}

TEST_F(SearchViewTest, AMultiLineTextLeavesTheSearchFieldAlone)
{
    // Gives the field a known text, so that a refused one can be told from one that was cut or
    // joined.
    view->SetSearchText(QStringLiteral("one"));
    // Covers a line feed, the paragraph separator that QTextCursor puts into selected text in
    // place of a line break, and a carriage return with line feed.
    for (const QString& text : {QStringLiteral("a\nb"), QStringLiteral("a\u2029b"), QStringLiteral("a\r\nb")})
        view->SetSearchText(text);
    EXPECT_EQ(searchField->text(), QStringLiteral("one"));
}

// Replacing ------------------------------------------------------------------

TEST_F(SearchViewTest, ReplacingGoesThroughOnlyAfterASearchForTheTextAndWithTheReplaceRowShown)
{
    Fill();
    QSignalSpy replace(view.get(), &SearchView::FindAndReplace);
    // Used through all the steps, which works because Refresh only sends its request here and
    // leaves the listed results in place.
    QTreeWidgetItem* match = tree->topLevelItem(0)->child(0)->child(0);
    // The steps run in order and build on one another. Hiding and showing the replace row needs no
    // new search, while changing the text does.
    const struct {
        const char* step;
        std::function<void()> act;
        bool passes;
    } steps[] = {
        {"before any search", [] {}, false},
        {"searched", [&] { view->Refresh(); }, true},
        {"a toggle keeps it", [&] { Click("matchWordBtn"); }, true},
        {"the text edited", [&] { QTest::keyClicks(searchField, QStringLiteral("x")); }, false},
        {"searched again", [&] { view->Refresh(); }, true},
        {"replace row hidden", [&] { Click("toggleReplaceBtn"); }, false},
        {"replace row shown", [&] { Click("toggleReplaceBtn"); }, true},
        {"set from outside", [&] { view->SetSearchText(QStringLiteral("y")); }, false},
    };
    for (const auto& step : steps) {
        step.act();
        // Cleared after the step and before the attempt, so the count covers this one attempt
        // alone.
        replace.clear();
        tree->Replace(match);
        EXPECT_EQ(replace.count(), step.passes ? 1 : 0) << step.step;
        dialogs.asked.clear();
        // The scripted answer is no, so nothing is replaced; whether the question was asked tells
        // if the view let the request through.
        view->ReplaceAll();
        EXPECT_EQ(dialogs.asked.size(), step.passes ? 1 : 0) << step.step;
    }
}

TEST_F(SearchViewTest, ReplaceAllAsksWithTheCountsAndReplacesOnlyWhenTold)
{
    Fill();
    view->Refresh();
    QSignalSpy replace(view.get(), &SearchView::FindAndReplace);
    dialogs.answer = false;
    Click("replaceAllBtn");
    // The counts come from Fill: three matches in two files. The replacement appears with its tags
    // as typed.
    EXPECT_EQ(dialogs.asked, QStringList{QStringLiteral("Replace 3 occurrances across 2 files with '<b>new</b>'")});
    EXPECT_EQ(replace.count(), 0); // Cancel changes nothing

    dialogs.answer = true;
    view->ReplaceAll();
    // Three matches give two requests, because Replace All asks once per file with position -1.
    EXPECT_EQ(Taken(replace), (Requests{{"/w/a/1.py", -1}, {"/w/a/2.py", -1}}));
}

// The box the view asks through by default: Return and Escape both cancel,
// and the user's replacement is shown as typed.
TEST_F(SearchViewTest, TheReplaceAllQuestionDefaultsToCancelAndShowsPlainText)
{
    // The box is only built and not run, so it can be looked at without waiting for an answer.
    const std::unique_ptr<QMessageBox> box =
        StandardSearchViewDialogs::CreateReplaceAllQuestion(view.get(), QStringLiteral("with '<b>x</b>'"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Replace All"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), QStringLiteral("with '<b>x</b>'"));
    const QList<QAbstractButton*> buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 2);
    QAbstractButton* replace = nullptr;
    QAbstractButton* cancel = nullptr;
    // Sorts the two buttons by role, so the test does not depend on the order in which the
    // platform lays them out.
    for (QAbstractButton* button : buttons)
        (box->buttonRole(button) == QMessageBox::AcceptRole ? replace : cancel) = button;
    ASSERT_NE(replace, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(replace->text(), QStringLiteral("Replace"));
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    // The loop counts any button that does not accept as cancel, so its real role is checked
    // separately.
    EXPECT_EQ(box->buttonRole(cancel), QMessageBox::RejectRole);
    EXPECT_EQ(box->defaultButton(), cancel);
    EXPECT_EQ(box->escapeButton(), cancel);

    // Return in the shown box presses Cancel.
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    QTest::keyClick(box.get(), Qt::Key_Return);
    EXPECT_EQ(box->clickedButton(), cancel);
}

TEST_F(SearchViewTest, TheReplacementIsSharedWhileTheReplaceRowIsOnScreen)
{
    replaceField->setText(QStringLiteral("kept"));
    // isNull is stricter than isEmpty: an empty string that is not null would fail here.
    EXPECT_TRUE(FindInFilesReplaceText.isNull()); // the row is hidden
    view->SetReplaceVisible(true);
    EXPECT_EQ(FindInFilesReplaceText, QStringLiteral("kept"));
    // Each key typed into the visible row reaches the shared text at once, without a Return.
    QTest::keyClicks(replaceField, QStringLiteral("!"));
    EXPECT_EQ(FindInFilesReplaceText, QStringLiteral("kept!"));
    // Hiding the whole view takes the text away but does not switch the row off, so showing the
    // view again brings the text back.
    view->hide();
    EXPECT_TRUE(FindInFilesReplaceText.isNull());
    view->show();
    EXPECT_EQ(FindInFilesReplaceText, QStringLiteral("kept!"));
    Click("toggleReplaceBtn");
    EXPECT_TRUE(FindInFilesReplaceText.isNull());
}

TEST_F(SearchViewTest, TheResultsOfferReplacingOnlyWhileTheReplaceRowIsShown)
{
    Fill();
    auto* overlay = view->GetResultsView()->findChild<FlatButton*>(QStringLiteral("overlayReplaceBtn"));
    ASSERT_NE(overlay, nullptr);
    // The single match of 2.py, at position 1.
    tree->setCurrentItem(tree->topLevelItem(0)->child(1)->child(0));
    EXPECT_TRUE(overlay->isVisible());
    Click("toggleReplaceBtn");
    EXPECT_FALSE(overlay->isVisible());
    Click("toggleReplaceBtn");
    EXPECT_TRUE(overlay->isVisible());

    // The overlay is visible without a search, but its click goes through only after one.
    view->Refresh();
    QSignalSpy replace(view.get(), &SearchView::FindAndReplace);
    QTest::mouseClick(overlay, Qt::LeftButton);
    EXPECT_EQ(Taken(replace), (Requests{{"/w/a/2.py", 1}}));
}

TEST_F(SearchViewTest, ClearEmptiesTheSearchButKeepsTheFilterTexts)
{
    Fill();
    searchField->setText(QStringLiteral("x"));
    includeField->setText(QStringLiteral("*.py"));
    // The shared search state is filled by hand, so that the checks below show which parts Clear
    // resets.
    FindInFilesRegex = QRegularExpression(QStringLiteral("x"));
    FindInFilesIncludeFilters = {QRegularExpression(QStringLiteral("py"))};
    FindInFilesExcludeFilters = {QRegularExpression(QStringLiteral("old"))};
    FindInFilesIncludePaths = {QStringLiteral("/w/a")};
    QSignalSpy cleared(view.get(), &SearchView::SearchCleared);
    Click("clearBtn");
    EXPECT_TRUE(searchField->text().isEmpty());
    EXPECT_TRUE(replaceField->text().isEmpty());
    EXPECT_EQ(includeField->text(), QStringLiteral("*.py"));
    EXPECT_TRUE(FindInFilesRegex.pattern().isEmpty());
    EXPECT_TRUE(FindInFilesIncludeFilters.isEmpty());
    EXPECT_TRUE(FindInFilesExcludeFilters.isEmpty());
    // The include paths outlive a clear, unlike the expression and both filter lists.
    EXPECT_EQ(FindInFilesIncludePaths, QStringList{QStringLiteral("/w/a")});
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(cleared.count(), 1);
    // TearDown does not reset this list, so it is emptied here to keep it from reaching later
    // tests.
    FindInFilesIncludePaths.clear();
}

// The header's menu --------------------------------------------------------------

TEST_F(SearchViewTest, TheHeaderOffersHideSideBarWithItsShortcut)
{
    // Bound here because the menu entry shows the shortcut after a tab, and the expected text
    // names it.
    SetShortcut(KeyBindingId::toggleSideBar, QKeySequence(QStringLiteral("Ctrl+B")));
    EXPECT_EQ(view->CreateContextMenu(QPoint(0, view->height() - 2)), nullptr); // below the header
    const std::unique_ptr<QMenu> menu = view->CreateContextMenu(QPoint(2, 2));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Entries(*menu), QStringList{QStringLiteral("Hide Side Bar\tCtrl+B")});
    QSignalSpy hide(view.get(), &SearchView::HideSideBarRequested);
    Trigger(*menu, QStringLiteral("Hide Side Bar"));
    EXPECT_EQ(hide.count(), 1);
}

// Inside the side bar ----------------------------------------------------------

class SideBarSearchTest : public SideBarTest {
protected:
    void SetUp() override
    {
        SideBarTest::SetUp();
        savedFolders = WorkspaceFolders;
        WorkspaceFolders = {QStringLiteral("/w/a")};
    }
    void TearDown() override
    {
        // The side bars are local to their tests and gone by now, so nothing writes this text
        // again after the reset.
        FindInFilesReplaceText = QString();
        WorkspaceFolders = savedFolders;
        SideBarTest::TearDown();
    }

    QStringList savedFolders;
};

TEST_F(SideBarSearchTest, SwitchingViewsTakesTheReplacementAwayAndBringsItBack)
{
    SideBar bar(&bindings, nullptr);
    bar.resize(300, 500);
    Show(bar);
    auto* search = bar.findChild<SearchView*>();
    ASSERT_NE(search, nullptr);
    bar.SetView(ViewSearch);
    bar.SetReplaceVisible(true);
    // Text set from code is shared just like typed text, as long as the row is on screen.
    search->findChild<QLineEdit*>(QStringLiteral("replaceLE"))->setText(QStringLiteral("new"));
    EXPECT_EQ(FindInFilesReplaceText, QStringLiteral("new"));
    // Another view covers the search view, which counts as hiding it although its replace row
    // stays switched on.
    bar.SetView(ViewExplorer);
    EXPECT_TRUE(FindInFilesReplaceText.isNull());
    bar.SetView(ViewSearch);
    EXPECT_EQ(FindInFilesReplaceText, QStringLiteral("new"));
    // Hiding the bar hides the views inside it too, so the shared text goes without a change of
    // view.
    bar.hide();
    EXPECT_TRUE(FindInFilesReplaceText.isNull());
}

TEST_F(SideBarSearchTest, ResultsStepAndReplaceThroughTheSideBar)
{
    SideBar bar(&bindings, nullptr);
    bar.resize(300, 500);
    Show(bar);
    bar.SetView(ViewSearch);
    auto* search = bar.findChild<SearchView*>();
    ScriptedDialogs dialogs;
    dialogs.answer = true;
    // Without the scripted answers the standard question would open and wait for a user.
    search->SetDialogs(&dialogs);
    // Only fills the field. The Return below sends the search, which ReplaceAll later needs before
    // it lets anything through.
    bar.SetSearchText(QStringLiteral("x"));
    QSignalSpy requests(&bar, &SideBar::SearchRequested);
    QTest::keyClick(search->findChild<QLineEdit*>(QStringLiteral("searchLE")), Qt::Key_Return);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests[0][0].toString(), QStringLiteral("x"));

    bar.AddSearchResults(QStringLiteral("/w/a"), QStringLiteral("sub"),
                         {{QStringLiteral("f.py"), QStringLiteral("f.py"), QStringLiteral("x = 1"), 0},
                          {QStringLiteral("f.py"), QStringLiteral("f.py"), QStringLiteral("x = 2"), 6}});
    QSignalSpy focus(&bar, &SideBar::SearchFocusChanged);
    // Two matches and three steps forward give 0, 6 and 0 again by wrapping; the step back then
    // wraps to 6.
    bar.SelectNextSearchResult();
    bar.SelectNextSearchResult();
    bar.SelectNextSearchResult();
    bar.SelectPreviousSearchResult();
    EXPECT_EQ(Taken(focus),
              (Requests{{"/w/a/sub/f.py", 0}, {"/w/a/sub/f.py", 6}, {"/w/a/sub/f.py", 0}, {"/w/a/sub/f.py", 6}}));

    QSignalSpy replace(&bar, &SideBar::FindAndReplace);
    // Replacing is refused while the row is hidden, so it is shown before ReplaceAll is called.
    bar.SetReplaceVisible(true);
    bar.ReplaceAll();
    // Reports that the file has no matches left, as after a finished replace; its row and its root
    // go.
    bar.UpdateSearchFileResults(QStringLiteral("/w/a/sub/f.py"), {});
    EXPECT_EQ(Taken(replace), (Requests{{"/w/a/sub/f.py", -1}}));
    EXPECT_EQ(search->GetResultsView()->GetTree()->topLevelItemCount(), 0);
    // The tree is empty at this point, so new results are added to give ClearSearchResults
    // something to remove.
    bar.AddSearchResults(QStringLiteral("/w/a"), QString(),
                         {{QStringLiteral("g.py"), QStringLiteral("g.py"), QStringLiteral("x"), 1}});
    bar.ClearSearchResults();
    EXPECT_EQ(search->GetResultsView()->GetTree()->topLevelItemCount(), 0);
}

} // namespace
