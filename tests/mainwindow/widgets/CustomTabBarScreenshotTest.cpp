// Pictures of the tab strips at Maya's UI scales 1.0 and 1.5, written to
// screenshots/ in the build folder for a person to look at: an editor strip
// with a current, a hovered, a modified and a drop-target tab, the same with
// close buttons hidden, and the output panel's one-tab strip. The test checks
// what the picture must show.
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "config/SharedState.h"
#include "editor/CodeEditorLanguage.h"
#include "mainwindow/widgets/CustomTabBar.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "support/Screenshots.h"

namespace {

const QColor Ground(45, 45, 48);
const QColor EditorFill(30, 30, 30);
const QColor OutputGround(30, 30, 30);

struct TabLook {
    const char* text;
    int language;
    bool modified;
};

const TabLook Tabs[] = {
    {"main.mel", LanguageMel, false},       {"tool.py", LanguagePython, true},   {"notes.txt", LanguageText, false},
    {"rig_setup.py", LanguagePython, true}, {"helpers.mel", LanguageMel, false},
};

CustomTabBar* AddEditorStrip(QVBoxLayout* column, bool closeButtons)
{
    auto* strip = new CustomTabBar;
    strip->SetId(0);
    strip->SetMimeFormat(MoveCodeEditorMimeType);
    strip->SetShowCloseButtons(closeButtons);
    strip->SetAcceptDrops(true);
    strip->SetShowLanguageIcons(true);
    strip->SetCurrentTabColor(EditorFill);
    for (const TabLook& look : Tabs) {
        const int index = strip->InsertTab(-1, QLatin1String(look.text));
        strip->SetTabLanguage(index, look.language);
        strip->SetTabModified(index, look.modified);
    }
    column->addWidget(strip);
    return strip;
}

double Brightness(const QColor& color) { return (color.red() + color.green() + color.blue()) / 3.0; }

class TabStripScreenshotTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override
    {
        HostDpiScale = GetParam();
        RegisterEmbeddedResources();
    }
    void TearDown() override { HostDpiScale = 1.0; }
};

} // namespace

TEST_P(TabStripScreenshotTest, EditorAndOutputStrips)
{
    const double scale = GetParam();
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Ground);
    palette.setColor(QPalette::WindowText, QColor(170, 170, 170));
    window.setPalette(palette);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(6 * scale));

    CustomTabBar* editor = AddEditorStrip(column, true);
    CustomTabBar* noClose = AddEditorStrip(column, false);
    auto* output = new CustomTabBar;
    output->SetCurrentTabColor(QColor());
    output->SetAcceptDrops(false);
    output->SetShowCloseButtons(false);
    output->SetUnderlineCurrentTab(true);
    output->SetBackgroundColor(OutputGround);
    output->InsertTab(0, QStringLiteral("OUTPUT"));
    column->addWidget(output);
    column->addStretch();

    window.resize(static_cast<int>(640 * scale), static_cast<int>(110 * scale));
    QCursor::setPos(3000, 3000);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The pointer on the modified tab's glyph turns it into the close cross;
    // files dragged over the last tab mark it as the drop target.
    QTest::mouseMove(editor, editor->CloseRect(1).center());
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QDir::tempPath())});
    const QPoint target = editor->TabRect(4).center();
    QDragEnterEvent enter(target, Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(editor, &enter);
    ASSERT_EQ(editor->DropIndicator(), editor->TabRect(4));

    const QImage picture =
        te2test::KeepScreenshot(window, QStringLiteral(TE2_SCREENSHOT_DIR), te2test::ScaledName("tab_strip", scale));

    const int height = static_cast<int>(24 * scale);
    for (const CustomTabBar* strip : {editor, noClose, output})
        EXPECT_EQ(strip->height(), height);
    const auto at = [&](const CustomTabBar* strip, const QPoint& pos) {
        return picture.pixelColor(strip->mapTo(&window, pos));
    };
    const auto corner = [](const QRect& rect) { return rect.topLeft() + QPoint(2, 1); };
    // The current tab is filled; the others show the window behind them.
    EXPECT_EQ(at(editor, corner(editor->TabRect(0))), EditorFill);
    EXPECT_EQ(at(editor, corner(editor->TabRect(2))), Ground);
    // The drop target is lightened, the rest of its strip is not.
    EXPECT_GT(Brightness(at(editor, corner(editor->TabRect(4)))), Brightness(Ground) + 40);
    EXPECT_EQ(at(noClose, corner(noClose->TabRect(4))), Ground);
    // The output strip has its own ground and underlines its one tab.
    EXPECT_EQ(at(output, QPoint(output->width() - 3, 2)), OutputGround);
    EXPECT_EQ(at(output, QPoint(output->TabRect(0).center().x(), height - 1)), QColor(Qt::darkGray));
    // Every tab has room for its icon, text and glyph side by side.
    for (int i = 0; i < editor->Count(); ++i) {
        EXPECT_LT(editor->IconRect(i).right(), editor->TabRect(i).center().x() - 10) << i;
        EXPECT_GT(editor->CloseRect(i).left(), editor->TabRect(i).center().x() + 10) << i;
        EXPECT_LE(editor->CloseRect(i).bottom(), height - 1) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(UiScales, TabStripScreenshotTest, ::testing::Values(1.0, 1.5), te2test::UiScaleName);
