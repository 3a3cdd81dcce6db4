// Pictures of the activity bar beside the side bar's Quick Help view (the
// flags of the stand-in's "help"), and of the outline and open-editors
// sections, at UI scales 1.0 and 1.5, written to screenshots/ in the build
// folder for a person to look at.
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "config/ColorScheme.h"
#include "config/SharedState.h"
#include "language/PythonParser.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "panels/ActivityBar.h"
#include "panels/OpenCodeEditorsView.h"
#include "panels/OutlineTreeWidget.h"
#include "panels/OutlineView.h"
#include "panels/QuickHelpView.h"
#include "panels/SideBar.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"
#include "side_bar_support.h"
#include "support/Screenshots.h"

using namespace te2test;

namespace {

class SideBarScreenshotTest : public SideBarTest, public ::testing::WithParamInterface<double> {
protected:
    te2host::StandInOptions Options() const override
    {
        te2host::StandInOptions options;
        options.uiScaleValue = GetParam();
        return options;
    }
    void SetUp() override
    {
        // The base set-up comes first because it resets the settings, builds the default colours
        // and loads the embedded scripts. HostDpiScale is a global: SideBarTest::TearDown puts it
        // back to 1.0, so a run at 1.5 does not change the tests after it.
        SideBarTest::SetUp();
        HostDpiScale = QueryHostDpiScale(); // as the plug-in does at start-up
        LoadMelInfo();
    }
};

// The window's ground and text as dark as Maya's.
void PaintDark(QWidget& window)
{
    window.setAutoFillBackground(true);
    // The palette is changed as a copy and set back whole. Child widgets inherit the roles they do
    // not set themselves, so one call on the window darkens their text too.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(45, 45, 45));
    palette.setColor(QPalette::WindowText, QColor(200, 200, 200));
    palette.setColor(QPalette::Text, QColor(200, 200, 200));
    window.setPalette(palette);
}

} // namespace

TEST_P(SideBarScreenshotTest, ActivityBarBesideQuickHelp)
{
    QWidget window;
    PaintDark(window);
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Created without a parent: addWidget gives both widgets to the window, which deletes them
    // when the test ends.
    auto* activityBar = new ActivityBar(&bindings, nullptr);
    auto* sideBar = new SideBar(&bindings, nullptr);
    row->addWidget(activityBar);
    row->addWidget(sideBar, 1);
    // Nothing connects the two bars here, so each is told the view itself.
    activityBar->SetView(ViewQuickHelp);
    sideBar->SetView(ViewQuickHelp);
    sideBar->SetQuickHelpCommand(QStringLiteral("help"), false);

    window.resize(360, 320);
    // Far from the window, so that no button is drawn as hovered.
    QCursor::setPos(3000, 3000);
    Show(window);

    // Taken before the checks, so that a failed check still leaves a picture to look at.
    const QImage picture = te2test::KeepScreenshot(window, QStringLiteral(TE2_SCREENSHOT_DIR),
                                                   te2test::ScaledName("side_bar", GetParam()));

    auto* list = sideBar->findChild<QListWidget*>(QStringLiteral("flagsList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    // The list stands on the panel colour.
    const QPoint inside = list->mapTo(&window, QPoint(list->width() - 3, list->height() - 3));
    // mapTo answers in logical pixels but the picture is stored in device pixels. At a ratio of 2,
    // the point (100, 200) is read at (200, 400).
    EXPECT_EQ(picture.pixelColor(inside * picture.devicePixelRatio()), PanelBaseColor);
    auto* explorer = activityBar->findChild<FlatButton*>(QStringLiteral("explorerButton"));
    EXPECT_EQ(explorer->size(), QSize(ScaledPixels(30), ScaledPixels(30)));
}

TEST_P(SideBarScreenshotTest, OutlineAndOpenEditors)
{
    QWidget window;
    PaintDark(window);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* outline = new OutlineView(&bindings, nullptr);
    auto* openEditors = new OpenCodeEditorsView(&bindings, nullptr);
    column->addWidget(outline);
    column->addWidget(openEditors);

    PythonParser parser;
    // Three symbols at the top level, os, Shape and main, with area and unit inside Shape. The
    // checks at the end count on this order: Shape is item 1 and has two children.
    parser.Parse(QStringLiteral("import os\n\nclass Shape(object):\n    def area(self):\n        return 0\n\n"
                                "    @classmethod\n    def unit(cls):\n        return cls()\n\n"
                                "def main():\n    pass\n"),
                 QStringLiteral("/scripts/shape.py"));
    outline->SetParser(&parser);
    auto* tree = outline->findChild<OutlineTreeWidget*>();
    // Only items already in the tree can be expanded, so the parser is set first.
    tree->expandAll();
    EditorTabInfo mel;
    mel.language = LanguageMel;
    mel.name = QStringLiteral("rig_tools.mel");
    EditorTabInfo python;
    python.language = LanguagePython;
    python.name = QStringLiteral("shape.py");
    // shape.py is listed under both 0 and 1, so a name alone does not tell the entries apart.
    openEditors->SetOpenEditors(0, {mel, python});
    openEditors->SetOpenEditors(1, {python});
    openEditors->SelectOpenEditor(0, 1);

    window.resize(280, 420);
    QCursor::setPos(window.mapToGlobal(QPoint(100, 10))); // over the outline: its buttons show
    Show(window);

    const QImage picture = te2test::KeepScreenshot(window, QStringLiteral(TE2_SCREENSHOT_DIR),
                                                   te2test::ScaledName("outline_open_editors", GetParam()));

    // An assertion, since topLevelItem(1) would be null in a shorter tree and the next lines use
    // it.
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Shape"));
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 2);
    auto* title = openEditors->findChild<QLabel*>(QStringLiteral("titleLabel"));
    EXPECT_EQ(title->height(), ScaledPixels(20));
}

// Two tests at two scales make four runs.
INSTANTIATE_TEST_SUITE_P(UiScales, SideBarScreenshotTest, ::testing::Values(1.0, 1.5), te2test::UiScaleName);
