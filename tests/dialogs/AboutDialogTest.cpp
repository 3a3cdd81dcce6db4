// The About box: its texts with the product's name and version, its sizes and
// a text box that never takes the keyboard focus.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "dialogs/AboutDialog.h"

namespace {

// Checks a newly built AboutDialog through its child widgets, which are looked up by object name
// and type. Google Test builds a new fixture for each test, so sizes, focus and typed keys in one
// test do not reach the next. The parent window is declared before the dialog, so the dialog is
// destroyed first and leaves its parent's child list; in the other order the window would try to
// delete a member object.
class AboutDialogTest : public ::testing::Test {
protected:
    template <typename T>
    T* Find(const char* name)
    {
        // findChild searches the whole tree below the dialog and gives null when the name or the
        // type differs. The expectation records that without stopping, so a caller that uses the
        // pointer at once depends on the widget being there.
        T* child = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    QWidget window;
    AboutDialog dialog{&window};
};

} // namespace

TEST_F(AboutDialogTest, NameAndVersionReplaceThePlaceholders)
{
    EXPECT_EQ(dialog.objectName(), "AboutDialog");
    EXPECT_EQ(dialog.windowTitle(), "About Tolvane Editor 2");
    EXPECT_EQ(Find<QLabel>("versionLabel")->text(), "Version: ");
    EXPECT_EQ(Find<QLabel>("versionNumberLabel")->text(), "2.10.2");

    const QString title = Find<QLabel>("titleLabel")->text();
    EXPECT_TRUE(title.contains("Tolvane Editor 2")) << title.toStdString();
    EXPECT_FALSE(title.contains("Application Name")) << title.toStdString();
    EXPECT_TRUE(title.contains("font-size:12pt")) << title.toStdString();

    QTextEdit* text = Find<QTextEdit>("textEdit");
    EXPECT_FALSE(text->toHtml().contains("Application Name"));
    EXPECT_TRUE(text->toPlainText().startsWith("Tolvane Editor 2\n")) << text->toPlainText().toStdString();
    // Read from the first text fragment, so the product's name must still carry the size of the
    // run it was put into; fontPointSize would give 0 if none were set.
    EXPECT_EQ(text->document()->firstBlock().begin().fragment().charFormat().fontPointSize(), 8.0);
}

TEST_F(AboutDialogTest, SizesAndLayout)
{
    EXPECT_EQ(dialog.parent(), &window);
    EXPECT_EQ(dialog.size(), QSize(400, 240));
    EXPECT_EQ(dialog.minimumSize(), QSize(400, 240));
    EXPECT_EQ(Find<QLabel>("titleLabel")->minimumWidth(), 360);
    EXPECT_EQ(Find<QLabel>("versionLabel")->maximumWidth(), 54);
    auto* outer = Find<QLayout>("verticalLayout_2");
    EXPECT_EQ(outer->spacing(), 4);
    EXPECT_EQ(outer->contentsMargins(), QMargins(6, 6, 6, 6));
    EXPECT_EQ(Find<QLayout>("verticalLayout")->contentsMargins().bottom(), 10);
    EXPECT_EQ(Find<QLayout>("verticalLayout")->contentsMargins().right(), 0);
    EXPECT_NE(Find<QLayout>("horizontalLayout"), nullptr);

    dialog.show();
    dialog.resize(200, 100);
    // 200 by 100 is below the minimum, so Qt raises the request to 400 by 240.
    EXPECT_EQ(dialog.size(), QSize(400, 240));
    QTextEdit* text = Find<QTextEdit>("textEdit");
    QApplication::processEvents();
    const int before = text->height();
    dialog.resize(400, 400);
    QApplication::processEvents();
    // The dialog grew from 240 to 400, and the whole 160 must go to the text box, none to the
    // labels.
    EXPECT_EQ(text->height(), before + 160);
}

TEST_F(AboutDialogTest, TextBoxTakesNeitherFocusNorEdits)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QTextEdit* text = Find<QTextEdit>("textEdit");
    const QString before = text->toPlainText();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&dialog, Qt::Key_Tab);
    // A scroll area gets its mouse events on the viewport, so that is where the click must go.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_FALSE(text->hasFocus());
    EXPECT_EQ(text->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(text->isReadOnly());
    // Keys sent straight to the text box bypass the focus, so this tests the read-only state by
    // itself.
    QTest::keyClicks(text, "typed");
    QTest::keyClick(text, Qt::Key_Backspace);
    EXPECT_EQ(text->toPlainText(), before);
}
