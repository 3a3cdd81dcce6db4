// The outline after each parse of a file that is being edited: whatever the
// edit and whatever the user expanded, collapsed or selected before it, the
// tree is the one a rebuild from scratch gives for the same text (items,
// order, icons, ranges, hidden kinds, expansion, the stored expansion, scroll,
// no current item and no selection), and the editor hears of it only what a
// rebuild tells it.
#include <functional>
#include <random>

#include <QCryptographicHash>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "OutlineListing.h"
#include "config/Settings.h"
#include "language/PythonParser.h"
#include "panels/OutlineTreeWidget.h"
#include "panels/OutlineView.h"
#include "side_bar_support.h"
#include "support/QtPrinters.h"

using namespace te2test;

namespace {

const QString FilePath = QStringLiteral("/s/shapes.py");

// A shown outline in a window of its own.
struct ShownOutline {
    QWidget window;
    OutlineView* view;
    explicit ShownOutline(KeyBindings* bindings) : view(new OutlineView(bindings, nullptr))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        window.resize(260, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QTreeWidget* Tree() const { return view->findChild<OutlineTreeWidget*>(); }
};

// Everything of the tree a user or the window can tell apart.
struct Snapshot {
    QStringList items; // indent, text, icon, range, hidden, expanded
    QString current;
    int selected = 0;
    int scrollMaximum = 0;
    QStringList stored; // the file's "outlineState" entries, in order
};

QString IconKey(const QIcon& icon)
{
    const QImage image = icon.pixmap(16).toImage();
    const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return QString::fromLatin1(QCryptographicHash::hash(bits, QCryptographicHash::Md5).toHex().left(8));
}

Snapshot Take(QTreeWidget& tree)
{
    QCoreApplication::processEvents();
    Snapshot shot;
    QHash<qint64, QString> icons;
    shot.items = OutlineListing(tree, [&](const QTreeWidgetItem* item) {
        const QIcon icon = item->icon(0);
        if (!icons.contains(icon.cacheKey()))
            icons.insert(icon.cacheKey(), IconKey(icon));
        return QStringLiteral(" [%1]").arg(icons.value(icon.cacheKey()));
    });
    shot.current = tree.currentItem() ? tree.currentItem()->text(0) : QStringLiteral("(none)");
    shot.selected = int(tree.selectionModel()->selectedIndexes().size());
    shot.scrollMaximum = tree.verticalScrollBar()->maximum();
    shot.stored = Settings.outlineState.values(FilePath);
    return shot;
}

class OutlineViewTest : public SideBarTest {
protected:
    // Shows the parse of text in the outline being edited and checks it
    // against a new outline given the same parse with the same stored
    // expansion: a rebuild from scratch. The scroll stays where it was, as far
    // as the new tree reaches.
    void ParseAndCompare(const QString& text, const std::string& step)
    {
        SCOPED_TRACE(step);
        parser.Parse(text, FilePath);
        QTreeWidget* tree = edited.Tree();
        const int scroll = tree->verticalScrollBar()->value();
        const QMultiHash<QString, QString> storedBefore = Settings.outlineState;
        // A selection that goes tells the editor its current item once more.
        QList<QVariantList> toSay;
        if (const QTreeWidgetItem* current = tree->currentItem(); current && tree->selectionModel()->hasSelection())
            toSay << QVariantList{current->data(0, Qt::UserRole), current->data(0, Qt::UserRole + 1)};
        QSignalSpy said(edited.view, &OutlineView::SelectionChanged);
        edited.view->SetParser(&parser);
        const Snapshot shot = Take(*tree);
        EXPECT_EQ(QList<QVariantList>(said), toSay);
        EXPECT_EQ(tree->verticalScrollBar()->value(), qMin(scroll, shot.scrollMaximum));

        const QMultiHash<QString, QString> storedAfter = Settings.outlineState;
        Settings.outlineState = storedBefore;
        ShownOutline fresh(&bindings);
        if (tree->isSortingEnabled())
            fresh.view->ToggleSort();
        fresh.view->SetParser(&parser);
        const Snapshot expected = Take(*fresh.Tree());
        EXPECT_EQ(shot.items, expected.items);
        EXPECT_EQ(shot.current, expected.current);
        EXPECT_EQ(shot.selected, expected.selected);
        EXPECT_EQ(shot.scrollMaximum, expected.scrollMaximum);
        EXPECT_EQ(shot.stored, expected.stored);
        Settings.outlineState = storedAfter;
        ++compared;
    }

    QTreeWidgetItem* Item(const QString& text, int nth = 0)
    {
        const QList<QTreeWidgetItem*> found = edited.Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_GT(found.size(), nth) << text.toStdString();
        return found.value(nth);
    }
    // A click on the item, as a user selects a symbol.
    void Click(QTreeWidgetItem* item)
    {
        QTreeWidget* tree = edited.Tree();
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
    }
    // The item clicked, then expanded or collapsed with the arrow keys.
    void Open(QTreeWidgetItem* item, bool open)
    {
        Click(item);
        QTest::keyClick(edited.Tree(), open ? Qt::Key_Right : Qt::Key_Left);
        EXPECT_EQ(item->isExpanded(), open) << item->text(0).toStdString();
    }

    ShownOutline edited{&bindings};
    PythonParser parser;
    int compared = 0;
};

const char* const Module = R"(import os
from sys import path as search_path


class Shape(object):
    sides = 0

    def area(self):
        return 0

    def scale(self, factor):
        def helper(x):
            return x * factor
        return helper


class Circle(Shape):
    def area(self):
        return 3


def main():
    return Shape()


if __name__ == "__main__":
    main()
)";

QString Replaced(const QString& text, const char* from, const char* to)
{
    QString changed = text;
    EXPECT_TRUE(changed.contains(QLatin1String(from))) << from;
    changed.replace(QLatin1String(from), QLatin1String(to));
    return changed;
}

} // namespace

TEST_F(OutlineViewTest, EveryEditGivesTheTreeARebuildGives)
{
    // Each step: what the user does in the outline, then the edit.
    struct Step {
        const char* name;
        std::function<void()> user;
        std::function<QString(const QString&)> edit;
    };
    const auto nothing = [] {};
    const auto replace = [](const char* from, const char* to) {
        return [from, to](const QString& text) { return Replaced(text, from, to); };
    };
    const Step steps[] = {
        {"ALetterInABody", [&] { Open(Item(QStringLiteral("Shape")), true); }, replace("return 0", "return 10")},
        {"NothingChanged", [&] { Click(Item(QStringLiteral("scale"))); }, [](const QString& text) { return text; }},
        {"AMethodAdded", [&] { Open(Item(QStringLiteral("scale")), true); },
         replace("    def scale", "    def perimeter(self):\n        return 1\n\n    def scale")},
        {"AFunctionRemoved", nothing, replace("def main():\n    return Shape()\n\n\n", "")},
        {"AClassRenamed", [&] { Open(Item(QStringLiteral("Circle")), true); },
         replace("class Shape(object)", "class Shapes(object)")},
        {"RenamedBack", nothing, replace("class Shapes(object)", "class Shape(object)")},
        {"ALetterInAnExpandedClass", [&] { Open(Item(QStringLiteral("Circle")), true); },
         replace("    main()\n", "    main(1)\n")},
        {"AnExpandedClassRenamedInPlace", nothing, replace("class Circle(", "class Round(")},
        {"AndBackInPlace", nothing, replace("class Round(", "class Circle(")},
        {"AMethodMovedBetweenClasses", [&] { Open(Item(QStringLiteral("Shape")), true); },
         [](const QString& text) {
             const QString moved = QStringLiteral("    def perimeter(self):\n        return 1\n\n");
             QString changed = text;
             changed.remove(moved);
             return Replaced(changed, "    def area(self):\n        return 3\n",
                             "    def area(self):\n        return 3\n\n    def perimeter(self):\n        return 1\n");
         }},
        {"AClassesMembersChanged", [&] { Click(Item(QStringLiteral("area"), 1)); },
         replace("    def area(self):\n        return 3\n",
                 "    def radius(self):\n        def inner():\n            pass\n        return 3\n")},
        {"ACollapsedClassChanges", [&] { Open(Item(QStringLiteral("Circle")), false); },
         replace("def radius", "def diameter")},
        {"AnImportAdded", nothing, replace("import os\n", "import os\nimport re\n")},
        {"AClassAddedAtTheTop", nothing,
         replace("import re\n", "import re\n\nclass First:\n    def one(self):\n        pass\n")},
        {"ANameTypedLetterByLetter", nothing, replace("\nif __name__", "\ndef n\nif __name__")},
        {"TypedOn", nothing, replace("\ndef n\n", "\ndef na\n")},
        {"AndOn", nothing, replace("\ndef na\n", "\ndef nam():\n    pass\n")},
        {"AMethodIndentedIntoAFunction", nothing, replace("    def scale", "        def scale")},
        {"EverythingRemoved", nothing, [](const QString&) { return QString(); }},
        {"AndBack", nothing, [](const QString&) { return QString::fromLatin1(Module); }},
    };
    QString text = QString::fromLatin1(Module);
    ParseAndCompare(text, "opened");
    for (const Step& step : steps) {
        step.user();
        text = step.edit(text);
        ParseAndCompare(text, step.name);
    }
    EXPECT_EQ(compared, 1 + int(std::size(steps)));
}

TEST_F(OutlineViewTest, RandomEditsOfARealFileGiveTheTreesOfARebuild)
{
    // A real module with classes, methods and nested functions; random line
    // edits, and between them a user expanding, collapsing, selecting,
    // scrolling, filtering and sorting.
    QFile file(QStringLiteral("/usr/lib/python3.11/argparse.py"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList original = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')).mid(0, 900);
    std::mt19937 random;
    const auto pick = [&](int count) { return int(random() % unsigned(qMax(1, count))); };
    const QStringList inserted = {QStringLiteral("def added%1(x):"), QStringLiteral("    def method%1(self):"),
                                  QStringLiteral("class Added%1:"), QStringLiteral("        def nested%1():"),
                                  QStringLiteral("import mod%1"), QStringLiteral("    pass"),
                                  // keys twice: a rebuild expands every item of a stored key
                                  QStringLiteral("class Twin:"), QStringLiteral("    def twin(self):")};
    // Seeds whose edits found faults of earlier attempts.
    for (const unsigned seed : {69u, 16u, 26u, 30u}) {
        random.seed(seed);
        QStringList lines = original;
        ParseAndCompare(lines.join(QLatin1Char('\n')), "seed " + std::to_string(seed));
        for (int step = 0; step < 200 && !HasFailure(); ++step) {
            const int at = pick(int(lines.size()));
            switch (pick(6)) {
            case 0:
                lines.removeAt(at);
                break;
            case 1:
                lines.insert(
                    at,
                    QString(inserted[pick(int(inserted.size()))]).replace(QStringLiteral("%1"), QString::number(step)));
                break;
            case 2: { // a definition renamed
                const int def = int(lines.indexOf(QRegularExpression(QStringLiteral("^\\s*(def|class) ")), at));
                if (def >= 0)
                    lines[def].replace(QRegularExpression(QStringLiteral("(def|class) (\\w)")),
                                       QStringLiteral("\\1 \\2%1").arg(step));
                break;
            }
            case 3: // a block of lines moved
                for (const QString& line : lines.mid(at, 12))
                    lines.insert(pick(int(lines.size())), line);
                for (int i = 0; i < 12 && at < lines.size(); ++i)
                    lines.removeAt(at);
                break;
            case 4:
                lines[at] = QStringLiteral("    ") + lines[at];
                break;
            default:
                lines[at] += QStringLiteral("x");
            }
            QTreeWidget* tree = edited.Tree();
            const QList<QTreeWidgetItem*> all =
                tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
            switch (all.isEmpty() ? -1 : pick(11)) {
            case 0:
            case 1:
                all[pick(int(all.size()))]->setExpanded(true);
                break;
            case 2:
                all[pick(int(all.size()))]->setExpanded(false);
                break;
            case 3:
                tree->setCurrentItem(all[pick(int(all.size()))]);
                break;
            case 4:
                tree->verticalScrollBar()->setValue(pick(tree->verticalScrollBar()->maximum() + 1));
                break;
            case 5: // as the window does before it saves its state
                edited.view->SaveExpanded();
                break;
            case 6:
                if (pick(4) == 0)
                    edited.view->ToggleImportVisibility();
                else if (pick(4) == 0)
                    edited.view->ToggleSort();
                break;
            default:
                break;
            }
            ParseAndCompare(lines.join(QLatin1Char('\n')),
                            "seed " + std::to_string(seed) + " step " + std::to_string(step));
        }
    }
}

TEST_F(OutlineViewTest, AnEditChangesOnlyTheItemsOfTheSymbolsItChanges)
{
    // From the module as opened, each edit in turn; the rows the tree's model
    // reports put in, taken out and changed.
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        int inserted;
        int removed;
        int changed;
    };
    const Case cases[] = {
        {"ALetterInABody", "return 0", "return 10", 0, 0, 0},
        {"NothingChanged", "", "", 0, 0, 0},
        {"AMethodRenamed", "def scale", "def scaled", 0, 0, 1},
        {"AClassRenamed", "class Circle", "class Round", 0, 0, 1},
        // A function between two top-level ones: that one item.
        {"AFunctionAdded", "\ndef main", "\ndef added():\n    pass\n\n\ndef main", 1, 0, 0},
        // A method: it, and the class's methods after it, with their own.
        {"AMethodAdded", "    def scale", "    def perimeter(self):\n        return 1\n\n    def scale", 2, 1, 0},
        {"AFunctionRemoved", "def main():\n    return Shape()\n", "", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromLatin1(Module);
        parser.Parse(text, FilePath);
        edited.view->SetParser(&parser);
        QCoreApplication::processEvents();
        const QAbstractItemModel* model = edited.Tree()->model();
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        ParseAndCompare(Replaced(text, c.from, c.to), c.name);
        const auto rows = [](const QSignalSpy& spy) {
            int count = 0;
            for (const QVariantList& rowRange : spy)
                count += rowRange[2].toInt() - rowRange[1].toInt() + 1;
            return count;
        };
        EXPECT_EQ(reset.count(), 0);
        EXPECT_EQ(rows(inserted), c.inserted);
        EXPECT_EQ(rows(removed), c.removed);
        EXPECT_EQ(changed.count(), c.changed);
    }
}
