// The side bar in the real plug-in module's window, in the stand-in Maya: the
// activity bar's Quick Help button shows the view, the stand-in's "help"
// fills the flag list from Maya's own help text, and a double-clicked flag
// leaves the side bar for the window. A picture of the window is kept under
// screenshots/ in the build folder. Keys typed into a Python file keep the
// outline's items of the symbols they do not change, and the outline is then
// the one a switch away and back rebuilds.

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "OutlineListing.h"
#include "plugin/PluginTestSupport.h"
#include "support/MelRun.h"
#include "support/Screenshots.h"
#include "support/TestFiles.h"

using namespace te2test;

namespace {

class SideBarPluginTest : public OpenedWindowTest {
protected:
    // The module's own classes are not this program's: children are found by
    // their object names.
    template <typename T>
    T* Child(const char* name)
    {
        auto* child = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QWidget* SideBarObject()
    {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (QLatin1String(widget->metaObject()->className()) == QLatin1String("SideBar"))
                return widget;
        }
        ADD_FAILURE() << "no side bar";
        return nullptr;
    }
};

} // namespace

TEST_F(SideBarPluginTest, QuickHelpListsTheFlagsOfHelp)
{
    QWidget* sideBar = SideBarObject();
    ASSERT_NE(sideBar, nullptr);
    ASSERT_TRUE(sideBar->isVisible());
    auto* quickHelpButton = Child<QWidget>("quickHelpButton");
    ASSERT_NE(quickHelpButton, nullptr);
    QTest::mouseClick(quickHelpButton, Qt::LeftButton);

    auto* field = Child<QLineEdit>("commandEdit");
    auto* list = Child<QListWidget>("flagsList");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->isVisible(); }));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("help"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("-lng/-language    String"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("-so/-syntaxOnly"));

    QSignalSpy flags(sideBar, SIGNAL(QuickHelpFlagSelected(QString)));
    const QPoint centre = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_EQ(flags.count(), 1);
    EXPECT_EQ(flags[0][0].toString(), QStringLiteral("-syntaxOnly"));

    te2test::KeepScreenshot(*window, QStringLiteral(TE2_SCREENSHOT_DIR), QStringLiteral("window_quick_help.png"));
}

TEST_F(SideBarPluginTest, QuickHelpOnACommandWithoutHelpWritesNothingIntoTheOutput)
{
    auto* quickHelpButton = Child<QWidget>("quickHelpButton");
    ASSERT_NE(quickHelpButton, nullptr);
    QTest::mouseClick(quickHelpButton, Qt::LeftButton);
    auto* field = Child<QLineEdit>("commandEdit");
    auto* list = Child<QListWidget>("flagsList");
    QPlainTextEdit* output = FindOutputView();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(output, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->isVisible(); }));

    // "print" is a command Maya has no help for.
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("print"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(list->count(), 0);
    // Output reaches the panel in the order Maya gave it: once the marker
    // printed after the look-up is there, so would be anything the look-up wrote.
    ASSERT_TRUE(te2test::RunMel("print \"te2 marker\\n\"").ok);
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->toPlainText().contains(QStringLiteral("te2 marker")); }));
    EXPECT_FALSE(output->toPlainText().contains(QStringLiteral("No help found")))
        << output->toPlainText().toStdString();
    EXPECT_FALSE(output->toPlainText().contains(QStringLiteral("Error"))) << output->toPlainText().toStdString();

    // A command with help still lists its flags.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("help"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(list->count(), 2);
}

namespace {

class OutlinePluginTest : public SideBarPluginTest {
protected:
    void PrepareFirstStart() override
    {
        // Typed text stays as typed: no completion list, no closing quotes.
        WriteSetting(PrefsDir(), QStringLiteral("preferences/pythonCompleteOnLetters"), false);
        WriteSetting(PrefsDir(), QStringLiteral("preferences/pythonInsertClosingQuotes"), false);
        WriteSetting(PrefsDir(), QStringLiteral("preferences/pythonInsertClosingParentheses"), false);
    }
    QTreeWidget* OutlineTree()
    {
        for (QTreeWidget* tree : window->findChildren<QTreeWidget*>()) {
            if (QLatin1String(tree->metaObject()->className()) == QLatin1String("OutlineTreeWidget"))
                return tree;
        }
        ADD_FAILURE() << "no outline";
        return nullptr;
    }
    static QTreeWidgetItem* Item(QTreeWidget& tree, const char* text)
    {
        return tree.findItems(QLatin1String(text), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    }
    TestFolder files;
};

} // namespace

TEST_F(OutlinePluginTest, KeysTypedKeepTheItemsOfSymbolsTheyDoNotChange)
{
    const QString other = files.MakeFile(QStringLiteral("other.py"), "def other():\n    pass\n");
    const QString shapes = files.MakeFile(QStringLiteral("shapes.py"), "import os\n\n\nclass Shape(object):\n"
                                                                       "    def area(self):\n        return 0\n\n"
                                                                       "    def scale(self):\n        return 1\n\n\n"
                                                                       "class Circle(Shape):\n    def area(self):\n"
                                                                       "        return 3\n\n\ndef main():\n"
                                                                       "    return Shape()\n");
    ASSERT_TRUE(OpenInEditor(other));
    ASSERT_TRUE(OpenInEditor(shapes));
    QTreeWidget* tree = OutlineTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Item(*tree, "Circle") != nullptr; }));

    // The user expands Circle by the keyboard and marks nothing else.
    QTreeWidgetItem* circle = Item(*tree, "Circle");
    tree->scrollToItem(circle);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(circle).center());
    QTest::keyClick(tree, Qt::Key_Right);
    ASSERT_TRUE(circle->isExpanded());
    const int kept = Qt::UserRole + 20; // what the module never sets
    for (const char* text : {"Circle", "main", "os"})
        Item(*tree, text)->setData(0, kept, true);

    // A method typed into Shape, after its scale, then a letter in a body.
    QPlainTextEdit* editor = FindShownCodeEditor([](const QString& text) { return text.contains("class Circle"); });
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    for (int line = 1; line < 9; ++line)
        QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("def grow(self):"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Item(*tree, "grow") != nullptr; }));
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClicks(editor, QStringLiteral("x = 1"));
    const int mainAt = int(editor->toPlainText().indexOf(QStringLiteral("def main")) + 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Item(*tree, "main")->data(0, Qt::UserRole).toInt() == mainAt; }));
    for (const char* text : {"Circle", "main", "os"})
        EXPECT_TRUE(Item(*tree, text)->data(0, kept).toBool()) << text;
    const QStringList typed = OutlineListing(*tree);
    const int circleAt = int(editor->toPlainText().indexOf(QStringLiteral("class Circle")) + 6);
    EXPECT_TRUE(typed.contains(QStringLiteral("Circle %1-%2 +").arg(circleAt).arg(circleAt + 6)))
        << typed.join(QLatin1Char('\n')).toStdString();

    // Away and back: the same tree, rebuilt.
    ASSERT_TRUE(OpenInEditor(other));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Item(*tree, "other") != nullptr; }));
    ASSERT_TRUE(OpenInEditor(shapes));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Item(*tree, "Circle") != nullptr; }));
    EXPECT_FALSE(Item(*tree, "Circle")->data(0, kept).toBool());
    EXPECT_EQ(OutlineListing(*tree), typed);
}
