// The side bar in the real plug-in module's window, in the stand-in Maya: the
// activity bar's Quick Help button shows the view, the stand-in's "help"
// fills the flag list from Maya's own help text, and a double-clicked flag
// leaves the side bar for the window. A picture of the window is kept under
// screenshots/ in the build folder.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "plugin/PluginTestSupport.h"
#include "support/MelRun.h"
#include "support/Screenshots.h"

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
