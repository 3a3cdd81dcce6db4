// The side bar: the Explorer first, every view signal reaching the window
// under the side bar's name with the same arguments (and no other signal),
// the view switch with SearchViewActive, and the Explorer's find-in-folder
// request opening the Search view.
#include <functional>
#include <vector>

#include <QLineEdit>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "config/SharedState.h"
#include "panels/ExplorerView.h"
#include "panels/QuickHelpView.h"
#include "panels/SearchView.h"
#include "panels/SideBar.h"
#include "side_bar_support.h"

using namespace te2test;

namespace {

// Borrowed pointers to the three pages of one side bar's stack. The bar owns the pages, so a Views
// must not be used after its bar is gone. A member is null when the page at that index is of
// another type.
struct Views {
    ExplorerView* explorer;
    SearchView* search;
    QuickHelpView* quickHelp;
};

// Finds the stack by type and takes its pages by position: 0 is the Explorer, 1 the Search view, 2
// the quick help. A new or moved page has to be matched here, and in the indexes the SetView test
// expects.
Views ViewsOf(SideBar& bar)
{
    auto* stack = bar.findChild<QStackedWidget*>();
    EXPECT_NE(stack, nullptr);
    EXPECT_EQ(stack->count(), 3);
    return {qobject_cast<ExplorerView*>(stack->widget(0)), qobject_cast<SearchView*>(stack->widget(1)),
            qobject_cast<QuickHelpView*>(stack->widget(2))};
}

// Spies on every signal the side bar declares.
class AllSignals {
public:
    // Takes the list of signals from the meta-object, so a signal added to SideBar later is
    // watched without a change here. A spy records only what is emitted after its creation, so
    // build this after the bar and before the action under test.
    explicit AllSignals(SideBar& bar)
    {
        const QMetaObject& meta = SideBar::staticMetaObject;
        // Starting at methodOffset() leaves out the methods inherited from QWidget and QObject,
        // whose signals have nothing to do with the relays.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(&bar, method));
        }
    }
    // "Name(arguments)" of each emission, in spy order.
    std::vector<std::pair<QByteArray, QVariantList>> Emitted() const
    {
        // The result is grouped by signal in declaration order, not by time, so it cannot tell
        // which of two different signals came first.
        std::vector<std::pair<QByteArray, QVariantList>> emitted;
        for (const auto& spy : spies) {
            for (const QVariantList& arguments : *spy)
                emitted.emplace_back(spy->signal(), arguments);
        }
        return emitted;
    }

private:
    // Held by pointer because a QSignalSpy is a QObject, which can be neither copied nor moved
    // when the vector grows.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

// One view signal to emit and the single side bar emission it must cause. The name becomes the end
// of the test's name, so it must be unique and made of letters and digits.
struct RelayCase {
    const char* name;
    std::function<void(const Views&)> emitFromView;
    // Compared byte for byte with QSignalSpy::signal(), so it has no spaces, parameter names or
    // const references: "FileOpenRequested(QString,bool)".
    QByteArray sideBarSignal; // normalized signature
    QVariantList arguments;
};

const QStringList Includes{QStringLiteral("*.py"), QStringLiteral("src")};
const QStringList Excludes{QStringLiteral("build")};

// The lambdas that use file or other capture them by copy, because they run after this function
// has returned. Includes and Excludes live at namespace scope and need no capture.
std::vector<RelayCase> RelayCases()
{
    const QString file = QStringLiteral("/scripts/a b.mel");
    const QString other = QStringLiteral("/scripts/c.mel");
    // Most rows expect the same name and arguments on both sides. The exceptions are the three
    // hide requests, which become a visibility request with false, FindInSelected, which becomes a
    // request for the Search view, and FlagSelected, which gets a longer name.
    return {
        {"ExplorerHide",
         [](const Views& v) { emit v.explorer->HideSideBarRequested(); },
         "SideBarVisibilityChangeRequested(bool)",
         {false}},
        {"ExplorerEditorSelected",
         [](const Views& v) { emit v.explorer->CodeEditorSelected(2, 7); },
         "CodeEditorSelected(int,int)",
         {2, 7}},
        {"ExplorerFileOpen",
         [=](const Views& v) { emit v.explorer->FileOpenRequested(file, true); },
         "FileOpenRequested(QString,bool)",
         {file, true}},
        {"ExplorerPathChanged",
         [=](const Views& v) { emit v.explorer->FilePathChanged(file, other); },
         "FilePathChanged(QString,QString)",
         {file, other}},
        {"ExplorerFindInSelected",
         [=](const Views& v) { emit v.explorer->FindInSelected(file, QString()); },
         "ViewChangeRequested(SideBarView)",
         {QVariant::fromValue(ViewSearch)}},
        {"ExplorerItemDeleted",
         [=](const Views& v) { emit v.explorer->WorkspaceItemDeleted(file, false); },
         "WorkspaceItemDeleted(QString,bool)",
         {file, false}},
        {"ExplorerWorkspaceModified",
         [](const Views& v) { emit v.explorer->WorkspaceModified(); },
         "WorkspaceModified()",
         {}},
        {"ExplorerOutlineSelection",
         [](const Views& v) { emit v.explorer->OutlineSelectionChanged(12, 19); },
         "OutlineSelectionChanged(int,int)",
         {12, 19}},
        {"ExplorerSaveAll", [](const Views& v) { emit v.explorer->SaveAllRequested(); }, "SaveAllRequested()", {}},
        {"ExplorerCloseAll", [](const Views& v) { emit v.explorer->CloseAllRequested(); }, "CloseAllRequested()", {}},
        {"SearchHide",
         [](const Views& v) { emit v.search->HideSideBarRequested(); },
         "SideBarVisibilityChangeRequested(bool)",
         {false}},
        {"SearchRequested",
         [](const Views& v) {
             // The two lists differ and neighbouring flags differ, so lists or neighbouring flags
             // passed on in the wrong order show up in the comparison.
             emit v.search->SearchRequested(QStringLiteral("def "), Includes, Excludes, true, false, true);
         },
         "SearchRequested(QString,QStringList,QStringList,bool,bool,bool)",
         {QStringLiteral("def "), Includes, Excludes, true, false, true}},
        {"SearchCleared", [](const Views& v) { emit v.search->SearchCleared(); }, "SearchCleared()", {}},
        {"SearchFocus",
         [=](const Views& v) { emit v.search->SearchFocusChanged(file, 40); },
         "SearchFocusChanged(QString,int)",
         {file, 40}},
        {"SearchReplace",
         [=](const Views& v) { emit v.search->FindAndReplace(file, -1); },
         "FindAndReplace(QString,int)",
         {file, -1}},
        {"QuickHelpHide",
         [](const Views& v) { emit v.quickHelp->HideSideBarRequested(); },
         "SideBarVisibilityChangeRequested(bool)",
         {false}},
        {"QuickHelpFlag",
         [](const Views& v) { emit v.quickHelp->FlagSelected(QStringLiteral("-query")); },
         "QuickHelpFlagSelected(QString)",
         {QStringLiteral("-query")}},
    };
}

// SideBarTest already brings the gtest fixture base, so only the parameter interface is added.
// TestWithParam would bring in a second one.
class SideBarRelayTest : public SideBarTest, public ::testing::WithParamInterface<RelayCase> {};

} // namespace

TEST_P(SideBarRelayTest, ViewSignalReachesTheWindowUnderTheSideBarsName)
{
    SideBar bar(&bindings, nullptr);
    const Views views = ViewsOf(bar);
    // Created after the bar, so signals emitted while the bar is built are not counted.
    AllSignals spies(bar);

    GetParam().emitFromView(views);

    const auto emitted = spies.Emitted();
    // Exactly one emission: a second signal fails the case just as a lost one does. It has to be
    // an ASSERT, since the next lines read element 0.
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_EQ(emitted[0].first, GetParam().sideBarSignal);
    EXPECT_EQ(emitted[0].second, GetParam().arguments);
}

// The generator replaces the numeric suffix with the row's name, so a failure reads as
// ".../ExplorerHide" instead of ".../0".
INSTANTIATE_TEST_SUITE_P(Relays, SideBarRelayTest, ::testing::ValuesIn(RelayCases()),
                         [](const ::testing::TestParamInfo<RelayCase>& info) { return info.param.name; });

TEST_F(SideBarTest, StartsOnTheExplorerWithTheSearchViewInactive)
{
    // Set to true first so that the check below proves the constructor resets this shared flag.
    // Left at false, it would pass even if nothing were done.
    SearchViewActive = true;
    SideBar bar(&bindings, nullptr);
    const Views views = ViewsOf(bar);
    ASSERT_NE(views.explorer, nullptr);
    ASSERT_NE(views.search, nullptr);
    ASSERT_NE(views.quickHelp, nullptr);
    EXPECT_EQ(bar.CurrentView(), ViewExplorer);
    EXPECT_EQ(bar.findChild<QStackedWidget*>()->currentWidget(), views.explorer);
    EXPECT_FALSE(SearchViewActive);
    EXPECT_TRUE(bar.autoFillBackground());
}

TEST_F(SideBarTest, SetViewMovesTheStackAndKeepsSearchViewActiveInStep)
{
    SideBar bar(&bindings, nullptr);
    auto* stack = bar.findChild<QStackedWidget*>();
    // The view is a plain int so that the table can also hold values outside the enumeration.
    struct Step {
        int view;
        int index; // the stack's current index after it
        bool searchActive;
    };
    // The steps run on one bar, so each starts from the state the last one left. After ViewSearch
    // and a move to the quick help and back, 7 and -1 keep the stack at index 1 but still clear
    // SearchViewActive. Asking for ViewSearch twice changes nothing the second time.
    const Step steps[] = {
        {ViewSearch, 1, true},    {ViewQuickHelp, 2, false}, {ViewSearch, 1, true}, {7, 1, false},
        {-1, 1, false},           {ViewExplorer, 0, false},  {ViewSearch, 1, true}, {ViewSearch, 1, true},
        {ViewExplorer, 0, false},
    };
    QSignalSpy viewRequests(&bar, &SideBar::ViewChangeRequested);
    for (const Step& step : steps) {
        bar.SetView(static_cast<SideBarView>(step.view));
        EXPECT_EQ(stack->currentIndex(), step.index) << "after SetView(" << step.view << ")";
        // The view values double as stack indexes, so one expected number serves for both checks.
        EXPECT_EQ(bar.CurrentView(), step.index);
        EXPECT_EQ(SearchViewActive, step.searchActive) << "after SetView(" << step.view << ")";
    }
    EXPECT_EQ(viewRequests.count(), 0); // the window decides; the bar never asks for itself
}

TEST_F(SideBarTest, FindInFolderFillsTheFiltersAndAsksForTheSearchView)
{
    struct Case {
        QString include;
        QString exclude;
        // One filled filter is enough to show both fields; only a request with neither leaves them
        // hidden.
        bool filtersShown;
    };
    const Case cases[] = {
        {QStringLiteral("/scripts/tools"), QString(), true},
        {QString(), QStringLiteral("*.txt"), true},
        {QStringLiteral("a"), QStringLiteral("b"), true},
        {QString(), QString(), false},
    };
    for (const Case& c : cases) {
        // A new bar for each case, because filters once shown stay shown and the last case expects
        // them hidden.
        SideBar bar(&bindings, nullptr);
        Show(bar);
        const Views views = ViewsOf(bar);
        auto* include = views.search->findChild<QLineEdit*>(QStringLiteral("includeLE"));
        auto* exclude = views.search->findChild<QLineEdit*>(QStringLiteral("excludeLE"));
        ASSERT_NE(include, nullptr);
        ASSERT_NE(exclude, nullptr);
        // Old text that an empty exclude must overwrite, so that a filter from an earlier search
        // cannot narrow the new one.
        exclude->setText(QStringLiteral("stale"));
        QSignalSpy viewRequests(&bar, &SideBar::ViewChangeRequested);

        emit views.explorer->FindInSelected(c.include, c.exclude);

        EXPECT_EQ(include->text(), c.include);
        EXPECT_EQ(exclude->text(), c.exclude); // emptied when the request has none
        // isVisibleTo leaves the Search view's own state out of it. That page is still behind the
        // Explorer here, so isVisible() would be false in every case.
        EXPECT_EQ(include->isVisibleTo(views.search), c.filtersShown) << c.include.toStdString();
        EXPECT_EQ(exclude->isVisibleTo(views.search), c.filtersShown);
        ASSERT_EQ(viewRequests.count(), 1);
        EXPECT_EQ(viewRequests[0][0].value<SideBarView>(), ViewSearch);
        EXPECT_EQ(bar.CurrentView(), ViewExplorer); // until the window switches
    }
}

TEST_F(SideBarTest, BothEmptyKeepsShownFiltersShown)
{
    SideBar bar(&bindings, nullptr);
    Show(bar);
    const Views views = ViewsOf(bar);
    views.search->ShowFilters();
    // Called directly, with no view signal in between. Empty filters mean only that there is no
    // reason to show the fields, not that fields already open should be hidden.
    bar.ShowSearchView(QString(), QString());
    auto* include = views.search->findChild<QLineEdit*>(QStringLiteral("includeLE"));
    EXPECT_TRUE(include->isVisibleTo(views.search));
}
