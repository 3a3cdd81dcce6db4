// The outline: which parent each symbol hangs under, the kind table (icon,
// end position, filters), what the real parsers give, selection and focus,
// sorting, filters, and the per-file memory of expanded items and scroll
// across file switches, reparses while typing, purges and closes.
#include <vector>

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "config/Settings.h"
#include "language/BaseParser.h"
#include "language/MelParser.h"
#include "language/PythonParser.h"
#include "mainwindow/widgets/FlatButton.h"
#include "panels/OutlineTreeWidget.h"
#include "panels/OutlineView.h"
#include "side_bar_support.h"

using namespace te2test;

namespace {

// A parser that reports the symbols it is given.
class ListParser : public BaseParser {
public:
    // Neither makes both language queries answer false, which stands for a file the outline has no
    // builder for.
    enum Language { Mel, Python, Neither };
    explicit ListParser(Language language = Python) : language(language) {}
    // Can be called again on the same object to stand for a reparse of the file.
    void Set(const QString& filePath, const std::vector<OutlineSymbol>& list)
    {
        // The empty text is parsed first to hand over the file path; the symbols added after it
        // are the ones the outline gets.
        Parse(QString(), filePath);
        for (const OutlineSymbol& s : list)
            AddSymbol(s.name, s.kind, s.position, s.level);
    }
    bool IsMel() const override { return language == Mel; }
    bool IsPython() const override { return language == Python; }

private:
    Language language;
};

// The level comes before the position here, so tests that care only about nesting can leave the
// position out; in OutlineSymbol the position comes first.
OutlineSymbol Sym(const char* name, OutlineSymbolKind kind, int level, int position = 0)
{
    return {QLatin1String(name), kind, position, level};
}

// The tree as indented lines; hidden items end with " (hidden)", expanded
// ones with " +".
QStringList Listing(const QTreeWidget& tree)
{
    QStringList lines;
    // The lambda calls itself, which needs a named std::function captured by reference.
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        // Two spaces stand for one level. An item that is both hidden and expanded gets the hidden
        // mark first.
        QString line = QString(depth * 2, QLatin1Char(' ')) + item->text(0);
        if (item->isHidden())
            line += QStringLiteral(" (hidden)");
        if (item->isExpanded())
            line += QStringLiteral(" +");
        lines << line;
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

// The text must be unique in the tree. No match or several fail the test without ending it, and
// with no match the result is null.
QTreeWidgetItem* Find(const QTreeWidget& tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    return found.value(0);
}

class OutlineTest : public SideBarTest {
protected:
    OutlineTreeWidget* Tree(OutlineView& view) { return view.findChild<OutlineTreeWidget*>(); }
    // A shown outline in a window of the given height.
    std::unique_ptr<QWidget> MakeWindow(OutlineView*& view, int height = 400)
    {
        auto window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // The view is handed back through the reference while the window owns it, so the pointer
        // is good only as long as the caller keeps the returned window.
        view = new OutlineView(&bindings, nullptr);
        layout->addWidget(view);
        window->resize(300, height);
        Show(*window);
        return window;
    }
    static FlatButton* Button(OutlineView& view, const char* name)
    {
        return view.findChild<FlatButton*>(QLatin1String(name));
    }
};

// The name becomes part of the test's name, and the listing is in the form that Listing() gives.
struct ParentCase {
    const char* name;
    std::vector<OutlineSymbol> symbols;
    QStringList listing;
};

class OutlineParentTest : public OutlineTest, public ::testing::WithParamInterface<ParentCase> {};

// A symbol hangs under the latest possible parent of a lower level, the deepest one first. Levels
// may be skipped: with only Shape at level 0, a variable at level 3 lands directly under Shape. A
// symbol with no lower parent before it becomes a top-level item, whatever its own level.
std::vector<ParentCase> ParentCases()
{
    // Variables never become parents: y at level 2 hangs under f and not under x. In the nested
    // case method replaces Inner at level 1, so late at level 2 goes under method. In the gap case
    // f at level 2 is top-level and g at level 1, a variable, does not displace it, so h at level
    // 3 still goes under f. MEL kinds get no item at all in a Python outline, not even a hidden
    // one.
    return {
        {"ClassWithMethodsThenFunction",
         {Sym("Shape", SymbolPythonClass, 0), Sym("area", SymbolPythonFunction, 1),
          Sym("scale", SymbolPythonFunction, 1), Sym("main", SymbolPythonFunction, 0)},
         {"Shape", "  area", "  scale", "main"}},
        {"DeepLevelHangsUnderTheDeepestParent",
         {Sym("Shape", SymbolPythonClass, 0), Sym("deep", SymbolPythonVariable, 3)},
         {"Shape", "  deep"}},
        {"LevelOneFirstIsTopLevel",
         {Sym("stray", SymbolPythonFunction, 1), Sym("Shape", SymbolPythonClass, 0)},
         {"stray", "Shape"}},
        {"VariablesHoldNothing",
         {Sym("f", SymbolPythonFunction, 0), Sym("x", SymbolPythonVariable, 1), Sym("y", SymbolPythonVariable, 2)},
         {"f", "  x", "  y"}},
        {"NestedClassesAndBackOut",
         {Sym("Outer", SymbolPythonClass, 0), Sym("Inner", SymbolPythonClass, 1), Sym("deep", SymbolPythonFunction, 2),
          Sym("method", SymbolPythonFunction, 1), Sym("late", SymbolPythonVariable, 2)},
         {"Outer", "  Inner", "    deep", "  method", "    late"}},
        {"GapInLevelsPadsWithTopLevel",
         {Sym("f", SymbolPythonFunction, 2), Sym("g", SymbolPythonVariable, 1), Sym("h", SymbolPythonVariable, 3)},
         {"f", "  h", "g"}},
        {"MelKindsSkippedByThePythonBuilder",
         {Sym("global proc", SymbolMelGlobalProc, 0), Sym("Shape", SymbolPythonClass, 0),
          Sym("m", SymbolPythonStaticMethod, 1)},
         {"Shape", "  m"}},
    };
}

} // namespace

TEST_P(OutlineParentTest, SymbolsHangUnderTheirParentsByLevel)
{
    OutlineView view(&bindings, nullptr);
    ListParser parser;
    parser.Set(QStringLiteral("/s/a.py"), GetParam().symbols);
    view.SetParser(&parser);
    EXPECT_EQ(Listing(*Tree(view)), GetParam().listing);
}

// The generator puts each case's name into the test name. The names must therefore be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Levels, OutlineParentTest, ::testing::ValuesIn(ParentCases()),
                         [](const ::testing::TestParamInfo<ParentCase>& info) { return info.param.name; });

TEST_F(OutlineTest, EachKindHasItsIconEndAndFilter)
{
    struct KindCase {
        OutlineSymbolKind kind;
        const char* name;
        const char* icon;
        int end; // from position 100
        bool hidden; // with the default filters: imports hidden
    };
    // The end is the start plus the length of the name to select in the editor. "os.path" has
    // seven characters, so 100 gives 107. For an alias or a from-import only the first word
    // counts: "np  numpy" ends at 102 and " join os.path" at 104, its leading space not counted.
    const KindCase cases[] = {
        {SymbolMelGlobalProc, "gp", "mel_global_proc.png", 102, false},
        {SymbolMelProc, "proc1", "mel_proc.png", 105, false},
        {SymbolMelGlobalVariable, "$gv", "mel_global_var.png", 103, false},
        {SymbolPythonImport, "os.path", "python_import.png", 107, true},
        {SymbolPythonImportAs, "np  numpy", "python_import.png", 102, true},
        {SymbolPythonFromImport, " join os.path", "python_import.png", 104, true},
        {SymbolPythonMain, "__main__", "python_main.png", 108, false},
        {SymbolPythonFunction, "run", "python_method.png", 103, false},
        {SymbolPythonStaticMethod, "make", "python_static_method.png", 104, false},
        {SymbolPythonClassMethod, "build", "python_class_method.png", 105, false},
        {SymbolPythonClass, "Shape", "python_class.png", 105, false},
        {SymbolPythonVariable, "x", "python_variable.png", 101, false},
        {SymbolPythonClassVariable, "count", "python_class_variable.png", 105, false},
    };
    for (const KindCase& c : cases) {
        // Relies on the enum listing the MEL kinds first, with SymbolMelGlobalVariable as the last
        // of them. The parser has to report the matching language, or the builder would skip the
        // symbol.
        const bool mel = c.kind <= SymbolMelGlobalVariable;
        OutlineView view(&bindings, nullptr);
        ListParser parser(mel ? ListParser::Mel : ListParser::Python);
        parser.Set(QStringLiteral("/s/kinds"), {Sym(c.name, c.kind, 0, 100)});
        view.SetParser(&parser);
        // The item exists even for the hidden imports, since filters hide rows and do not remove
        // them.
        ASSERT_EQ(Tree(view)->topLevelItemCount(), 1) << c.name;
        const QTreeWidgetItem* item = Tree(view)->topLevelItem(0);
        // Qt::UserRole holds the start of the name and the role after it the end.
        EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), 100) << c.name;
        EXPECT_EQ(item->data(0, Qt::UserRole + 1).toInt(), c.end) << c.name;
        EXPECT_EQ(item->isHidden(), c.hidden) << c.name;
        const QIcon expected(QStringLiteral(":/te2_icons/") + QLatin1String(c.icon));
        // The icons are compared as rendered images, because QIcon has no comparison of its own.
        EXPECT_EQ(item->icon(0).pixmap(16).toImage(), expected.pixmap(16).toImage()) << c.name;
    }
}

TEST_F(OutlineTest, AnImportAliasWithoutWordsEndsWhereItStarts)
{
    OutlineView view(&bindings, nullptr);
    ListParser parser;
    // A name of spaces has no first word, so the length added is 0 and the end stays at 40.
    parser.Set(QStringLiteral("/s/a.py"), {Sym("   ", SymbolPythonImportAs, 0, 40)});
    view.SetParser(&parser);
    EXPECT_EQ(Tree(view)->topLevelItem(0)->data(0, Qt::UserRole + 1).toInt(), 40);
}

TEST_F(OutlineTest, RealParsersNestMethodsUnderTheirClass)
{
    OutlineView view(&bindings, nullptr);
    // The source mixes an import, a class with a plain and a decorated method, and a function
    // after the class. The expected listing has no row for the assignment to sides, and main has
    // to come back out to the top level.
    PythonParser python;
    python.Parse(QStringLiteral("import os\n\nclass Shape(object):\n    sides = 0\n\n    def area(self):\n"
                                "        return 0\n\n    @staticmethod\n    def unit():\n        pass\n\n"
                                "def main():\n    pass\n"),
                 QStringLiteral("/s/shape.py"));
    view.SetParser(&python);
    EXPECT_EQ(Listing(*Tree(view)), (QStringList{"os (hidden)", "Shape", "  area", "  unit", "main"}));

    MelParser mel;
    mel.Parse(QStringLiteral("global proc build() {}\nproc helper() {}\nglobal string $gName;\n"),
              QStringLiteral("/s/tool.mel"));
    // The same view gets a parser of another language, so the Python rows have to be gone before
    // the MEL ones are added. The MEL outline is flat.
    view.SetParser(&mel);
    EXPECT_EQ(Listing(*Tree(view)), (QStringList{"build", "helper", "$gName"}));

    // Neither MEL nor Python: nothing; null: nothing.
    ListParser neither(ListParser::Neither);
    // The symbol given is one that a Python outline would show, so the empty tree is due to the
    // parser's language and not to a lack of symbols.
    neither.Set(QStringLiteral("/s/t.txt"), {Sym("x", SymbolPythonClass, 0)});
    view.SetParser(&neither);
    EXPECT_EQ(Tree(view)->topLevelItemCount(), 0);
    // The tree is filled again first, so that passing null has rows to clear.
    view.SetParser(&mel);
    view.SetParser(nullptr);
    EXPECT_EQ(Tree(view)->topLevelItemCount(), 0);
}

TEST_F(OutlineTest, ClickingASymbolSelectsItsNameAndFocusLossClearsQuietly)
{
    OutlineView* view = nullptr;
    auto window = MakeWindow(view);
    ListParser parser;
    parser.Set(QStringLiteral("/s/a.py"),
               {Sym("alpha", SymbolPythonFunction, 0, 10), Sym("np numpy", SymbolPythonImportAs, 0, 30)});
    // Imports are hidden by default, and a hidden row could not be clicked. The setting is changed
    // before SetParser() builds the tree from it.
    Settings.outlineHideImports = false;
    view->SetParser(&parser);
    QSignalSpy selected(view, &OutlineView::SelectionChanged);
    OutlineTreeWidget* tree = Tree(*view);

    auto click = [&](const char* text) {
        // The item's rectangle is in viewport coordinates, so the click is sent to the viewport.
        const QRect rect = tree->visualItemRect(Find(*tree, QLatin1String(text)));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    };
    click("alpha");
    // The first click changes the current item and may report more than once, so only the last
    // report is compared: "alpha" at 10 has five letters and ends at 15.
    ASSERT_GE(selected.count(), 1);
    EXPECT_EQ(selected.last(), (QVariantList{10, 15}));
    selected.clear();
    click("alpha"); // the current item again
    // The selection does not change on this click, yet the position must be reported once more, so
    // that the user can get back to the symbol.
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.last(), (QVariantList{10, 15}));
    selected.clear();
    click("np numpy");
    EXPECT_EQ(selected.last(), (QVariantList{30, 32})); // the alias only

    selected.clear();
    // Sent directly to the tree, so the test does not depend on how the window system moves the
    // focus.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(tree, &out);
    EXPECT_TRUE(tree->selectedItems().isEmpty());
    // Clearing the selection must give no signal, or a listener would take the loss of focus for a
    // choice.
    EXPECT_EQ(selected.count(), 0);
}

TEST_F(OutlineTest, SortingTogglesAndTurnsBackToDocumentOrderKeepingExpansion)
{
    OutlineView view(&bindings, nullptr);
    ListParser parser;
    parser.Set(QStringLiteral("/s/a.py"), {Sym("zeta", SymbolPythonClass, 0), Sym("m", SymbolPythonFunction, 1),
                                           Sym("alpha", SymbolPythonFunction, 0)});
    view.SetParser(&parser);
    // Expanded before sorting, since both toggles below have to keep it.
    Find(*Tree(view), QStringLiteral("zeta"))->setExpanded(true);
    FlatButton* sort = Button(view, "sortButton");
    EXPECT_FALSE(Tree(view)->isSortingEnabled());

    view.ToggleSort();
    EXPECT_TRUE(sort->IsChecked());
    // Only siblings are sorted among themselves, so m stays under zeta.
    EXPECT_EQ(Listing(*Tree(view)), (QStringList{"alpha", "zeta +", "  m"}));
    view.ToggleSort();
    EXPECT_FALSE(sort->IsChecked());
    // Switching off sorting in a QTreeWidget leaves the rows as sorted. The document order, zeta
    // before alpha, therefore has to be set up again, and the expansion with it.
    EXPECT_EQ(Listing(*Tree(view)), (QStringList{"zeta +", "  m", "alpha"}));
}

TEST_F(OutlineTest, FiltersMenuHidesKindsAndShowAllClearsEveryFlag)
{
    OutlineView view(&bindings, nullptr);
    ListParser parser;
    parser.Set(QStringLiteral("/s/a.py"), {Sym("os", SymbolPythonImport, 0), Sym("__main__", SymbolPythonMain, 0)});
    view.SetParser(&parser);
    std::unique_ptr<QMenu> menu = view.CreateFiltersMenu();
    // The menu has no parent, so the unique_ptr is its only owner.
    EXPECT_EQ(menu->parent(), nullptr);
    EXPECT_EQ(Entries(*menu), (QStringList{"Hide Imports", "Hide __main__", "-", "Hide Global Variables (MEL)",
                                           "Hide Global Procs (MEL)", "Hide Procs (MEL)", "-", "Show All"}));
    std::vector<bool> checked;
    for (QAction* action : menu->actions())
        checked.push_back(action->isChecked());
    // Separators are actions too and take up a place, which makes eight entries. Only the first is
    // checked, as imports are the one kind hidden by default.
    EXPECT_EQ(checked, (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_FALSE(menu->actions().last()->isCheckable());

    // The entry has to act on the tree at once: no SetParser() call follows before the listing is
    // read.
    Trigger(*menu, QStringLiteral("Hide __main__"));
    EXPECT_TRUE(Settings.outlineHideMain);
    EXPECT_EQ(Listing(*Tree(view)), (QStringList{"os (hidden)", "__main__ (hidden)"}));
    // Sets the remaining flags directly, so "Show All" has to clear all five, also those whose
    // kinds are not in this tree. A new menu is created afterwards to reflect them.
    Settings.outlineHideProcs = true;
    Settings.outlineHideGlobalProcs = true;
    Settings.outlineHideGlobalVariables = true;
    Trigger(*view.CreateFiltersMenu(), QStringLiteral("Show All"));
    EXPECT_EQ(Listing(*Tree(view)), (QStringList{"os", "__main__"}));
    for (bool flag : {Settings.outlineHideImports, Settings.outlineHideMain, Settings.outlineHideGlobalProcs,
                      Settings.outlineHideGlobalVariables, Settings.outlineHideProcs})
        EXPECT_FALSE(flag);
}

TEST_F(OutlineTest, CollapseAllForgetsTheExpansion)
{
    OutlineView view(&bindings, nullptr);
    ListParser parser;
    parser.Set(QStringLiteral("/s/a.py"), {Sym("A", SymbolPythonClass, 0), Sym("m", SymbolPythonFunction, 1)});
    view.SetParser(&parser);
    Find(*Tree(view), QStringLiteral("A"))->setExpanded(true);
    // Expanding writes to the settings at once, under the file's path. A top-level item has no
    // parent text, so its key is just "A".
    EXPECT_EQ(Settings.outlineState.values(QStringLiteral("/s/a.py")), QStringList{"A"});
    QTest::mouseClick(Button(view, "collapseAllButton"), Qt::LeftButton);
    EXPECT_EQ(Listing(*Tree(view)), (QStringList{"A", "  m"}));
    // The stored keys must go as well, or the next rebuild would open the items again.
    EXPECT_TRUE(Settings.outlineState.values(QStringLiteral("/s/a.py")).isEmpty());
}

TEST_F(OutlineTest, ExpandedItemsAreKeyedByParentAndOwnText)
{
    OutlineView view(&bindings, nullptr);
    ListParser parser;
    // The tree is A > B > f > g with a second class C > B. The two items named B are there to show
    // that the text alone would not tell them apart.
    parser.Set(QStringLiteral("/s/a.py"),
               {Sym("A", SymbolPythonClass, 0), Sym("B", SymbolPythonClass, 1), Sym("f", SymbolPythonFunction, 2),
                Sym("g", SymbolPythonFunction, 3), Sym("C", SymbolPythonClass, 0), Sym("B", SymbolPythonClass, 1)});
    view.SetParser(&parser);
    // Expanding a child under a collapsed parent counts too.
    Tree(view)->topLevelItem(0)->child(0)->setExpanded(true); // A/B
    // f occurs once and can be found by its text. The B above is reached by index, because Find()
    // fails on a text that occurs twice.
    Find(*Tree(view), QStringLiteral("f"))->setExpanded(true); // B/f
    Tree(view)->topLevelItem(1)->setExpanded(true); // C
    QStringList saved = Settings.outlineState.values(QStringLiteral("/s/a.py"));
    // Sorted because the order in which the settings give back the values does not matter here.
    saved.sort();
    // The keys are the parent's text joined to the item's own: A and B give "AB", B and f give
    // "Bf". Only the direct parent counts, so A is missing from the key of f.
    EXPECT_EQ(saved, (QStringList{"AB", "Bf", "C"}));

    // Rebuilding restores them; C's own B is "CB", not expanded.
    view.SetParser(&parser);
    // A itself was never expanded and stays closed, although the B inside it is open.
    EXPECT_EQ(Listing(*Tree(view)), (QStringList{"A", "  B +", "    f +", "      g", "C +", "  B"}));
}

TEST_F(OutlineTest, ExpansionAndScrollSurviveAFileSwitchAndTyping)
{
    OutlineView* view = nullptr;
    // The low window makes the 60 classes overflow, which the scroll checks need.
    auto window = MakeWindow(view, 200);
    std::vector<OutlineSymbol> many;
    // Class i starts at i * 100 and its method 20 later, so the positions rise in document order
    // and do not repeat. The method gives each class something to expand.
    for (int i = 0; i < 60; ++i) {
        const QByteArray name = "Class" + QByteArray::number(i);
        many.push_back({QString::fromLatin1(name), SymbolPythonClass, i * 100, 0});
        many.push_back({QStringLiteral("method%1").arg(i), SymbolPythonFunction, i * 100 + 20, 1});
    }
    ListParser parserA;
    parserA.Set(QStringLiteral("/s/a.py"), many);
    ListParser parserB;
    parserB.Set(QStringLiteral("/s/b.py"), {Sym("Other", SymbolPythonClass, 0)});
    OutlineTreeWidget* tree = Tree(*view);

    view->SetParser(&parserA);
    Find(*tree, QStringLiteral("Class3"))->setExpanded(true);
    Find(*tree, QStringLiteral("Class40"))->setExpanded(true);
    // Lets the tree lay out its rows, so the scroll bar's range is up to date before it is used.
    QCoreApplication::processEvents();
    QScrollBar* bar = tree->verticalScrollBar();
    // setValue() clamps to the range. A maximum above 30 makes 31, the highest value used below,
    // reachable.
    ASSERT_GT(bar->maximum(), 30);
    bar->setValue(25); // scrolled by the user: nothing saved yet

    // Away and back: the expansion and the scroll come back.
    view->SetParser(&parserB);
    // The other file has a single class, so its outline starts at the top and does not take over
    // the scroll of the first.
    EXPECT_EQ(bar->value(), 0);
    view->SetParser(&parserA);
    // The scroll is read only after pending events have run, since the range must have grown again
    // before 25 can hold.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Find(*tree, QStringLiteral("Class3"))->isExpanded());
    EXPECT_TRUE(Find(*tree, QStringLiteral("Class40"))->isExpanded());
    // Its name is the beginning of "Class40", so this would fail if saved keys were matched by
    // prefix.
    EXPECT_FALSE(Find(*tree, QStringLiteral("Class4"))->isExpanded());
    EXPECT_EQ(bar->value(), 25);

    // Typing: every reparse of the same file rebuilds the tree where it was.
    for (int value : {31, 12, 12}) {
        // The values go further down, then back up, then stay the same, so a position saved in an
        // earlier round would show up as a wrong value.
        bar->setValue(value);
        // The same parser object reports the same path again. The view thus gets no change of file
        // to tell it to save, and must keep the current scroll through the rebuild.
        parserA.Set(QStringLiteral("/s/a.py"), many);
        view->SetParser(&parserA);
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->value(), value);
        EXPECT_TRUE(Find(*tree, QStringLiteral("Class40"))->isExpanded());
    }
}

TEST_F(OutlineTest, PurgeAndRemoveForgetClosedFiles)
{
    OutlineView view(&bindings, nullptr);
    ListParser a;
    // The child m is needed so that the class above it can be expanded and leave an entry in the
    // settings.
    a.Set(QStringLiteral("/s/a.py"), {Sym("A", SymbolPythonClass, 0), Sym("m", SymbolPythonFunction, 1)});
    ListParser b;
    b.Set(QStringLiteral("/s/B.py"), {Sym("B", SymbolPythonClass, 0), Sym("m", SymbolPythonFunction, 1)});
    // Each file is shown in turn and its first item expanded, which stores one entry for each
    // path.
    for (ListParser* parser : {&a, &b}) {
        view.SetParser(parser);
        Tree(view)->topLevelItem(0)->setExpanded(true);
    }
    // This entry belongs to a file the view never showed, so the purge has to work on the stored
    // keys and not on known parsers.
    Settings.outlineState.insert(QStringLiteral("/s/c.py"), QStringLiteral("C"));

    view.PurgeExpandedStates({QStringLiteral("/s/a.py"), QStringLiteral("/s/b.py")}); // case counts
    QStringList kept = Settings.outlineState.uniqueKeys();
    // Paths are compared exactly: "/s/b.py" in the list does not keep the stored "/s/B.py".
    // "/s/c.py" is in no list and goes too.
    EXPECT_EQ(kept, QStringList{"/s/a.py"});

    // Closing a file forgets it and empties the tree; reopening shows it collapsed.
    view.SetParser(&a);
    EXPECT_EQ(Listing(*Tree(view)), (QStringList{"A +", "  m"}));
    view.RemoveExpandedState(QStringLiteral("/s/a.py"), true);
    EXPECT_EQ(Tree(view)->topLevelItemCount(), 0);
    // Emptying the tree must not store the expansion again, so the settings are checked after the
    // tree is already empty.
    EXPECT_TRUE(Settings.outlineState.isEmpty());
    view.SetParser(&a);
    // The parser is unchanged, so A staying closed shows that its expansion was really forgotten.
    EXPECT_EQ(Listing(*Tree(view)), (QStringList{"A", "  m"}));
}

TEST_F(OutlineTest, ExpandedFlagIsStoredAndHidesTheTree)
{
    // Set before the view is built, because the constructor reads the flag.
    Settings.outlineExpanded = false;
    OutlineView view(&bindings, nullptr);
    EXPECT_FALSE(view.IsExpanded());
    // The view is never shown here, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the tree itself is hidden.
    EXPECT_FALSE(Tree(view)->isVisibleTo(&view));
    view.SetExpanded(true);
    // The flag is written as soon as the section is expanded or collapsed, with no separate save.
    EXPECT_TRUE(Settings.outlineExpanded);
    EXPECT_TRUE(Tree(view)->isVisibleTo(&view));
    view.SetExpanded(false);
    EXPECT_FALSE(Settings.outlineExpanded);
}

TEST_F(OutlineTest, HeaderButtonsAndTitle)
{
    OutlineView view(&bindings, nullptr);
    // Object names are paired with tool tips, and each button must also have the fixed size of 18
    // by 18.
    const std::pair<const char*, const char*> buttons[] = {
        {"sortButton", "Sort by Name"}, {"collapseAllButton", "Collapse All"}, {"filtersButton", "Filters"}};
    for (const auto& [name, tip] : buttons) {
        FlatButton* button = Button(view, name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), QLatin1String(tip));
        EXPECT_EQ(button->size(), QSize(18, 18));
    }
    EXPECT_TRUE(Tree(view)->isHeaderHidden());
    EXPECT_EQ(Tree(view)->frameStyle(), 0);
    // The inactive group colours a selection while the window is not the active one. Setting it
    // keeps the selected row in a fixed grey instead of the style's own colour.
    EXPECT_EQ(Tree(view)->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(54, 54, 54));
}
