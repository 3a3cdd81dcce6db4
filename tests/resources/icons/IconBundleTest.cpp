// The icons under ":/te2_icons/": every name the windows, views and dialogs
// load resolves to an image, and the committed PNGs are what the generator in
// resources/icons/ draws.
#include <QDir>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

#include "IconDrawings.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {

// The names the plug-in loads, by who loads them.
const QStringList UsedIconNames = {
    // status bar
    "error.png",
    "warning.png",
    // editor group: scroll, execute and open-editors buttons
    "scroll_left.png",
    "scroll_right.png",
    "execute_all.png",
    "execute.png",
    "execute_line.png",
    "list_code_editors.png",
    // tab strip glyphs and language icons
    "close_white.png",
    "modified.png",
    "python.png",
    "mel.png",
    "text.png",
    // find and replace bar, search view
    "view_collapsed.png",
    "view_expanded.png",
    "match_case.png",
    "match_word.png",
    "regular_expression.png",
    "next.png",
    "replace.png",
    "replace_all.png",
    "refresh.png",
    "collapse.png",
    "clear_field.png",
    "search_filters.png",
    // output panel, activity bar, quick help
    "write_to_file.png",
    "explorer_view.png",
    "search_view.png",
    "quick_help_view.png",
    "settings.png",
    // outline, go-to popup, open editors, workspace
    "mel_global_proc.png",
    "mel_proc.png",
    "mel_global_var.png",
    "python_main.png",
    "python_import.png",
    "python_class.png",
    "python_method.png",
    "python_class_method.png",
    "python_static_method.png",
    "python_variable.png",
    "python_class_variable.png",
    "sort-by-alphabet.png",
    "mel_icon.png",
    "python_icon.png",
    "text_icon.png",
    "save_all.png",
    "close_all.png",
    "new_file.png",
    "new_folder.png",
    "folder_closed.png",
    "folder_opened.png",
    // output highlight rule editor
    "delete_highlight.png",
};

class IconBundleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEmbeddedResources(); }
    static void TearDownTestSuite() { UnregisterEmbeddedResources(); }
};

// Pixels whose channels differ by more than a rounding step.
int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            const int delta = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                        std::abs(p.blue() - q.blue()), std::abs(p.alpha() - q.alpha())});
            differing += delta > 8;
        }
    }
    return differing;
}

} // namespace

TEST_F(IconBundleTest, EveryUsedNameResolvesToAnImage)
{
    for (const QString& name : UsedIconNames) {
        const QImage image(QStringLiteral(":/te2_icons/") + name);
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.size(), QSize(IconCanvasSize, IconCanvasSize)) << name.toStdString();
        EXPECT_TRUE(image.hasAlphaChannel()) << name.toStdString();
        // Drawn shapes on a transparent ground: the corner is clear, something is not.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << name.toStdString();
    }
}

TEST_F(IconBundleTest, BundleHoldsTheDrawingsAsCommitted)
{
    QStringList drawn;
    for (const IconDrawing& drawing : IconDrawings()) {
        const QString name = QString::fromLatin1(drawing.name);
        drawn << name;
        const QImage committed = QImage(QStringLiteral(":/te2_icons/") + name).convertToFormat(QImage::Format_ARGB32);
        const QImage fresh = DrawIcon(drawing);
        ASSERT_EQ(committed.size(), fresh.size()) << name.toStdString();
        // Antialiasing may differ slightly between Qt versions, shapes may not.
        EXPECT_LE(DifferingPixels(committed, fresh), fresh.width() * fresh.height() / 100) << name.toStdString();
        int opaque = 0;
        for (int y = 0; y < fresh.height(); ++y) {
            for (int x = 0; x < fresh.width(); ++x)
                opaque += fresh.pixelColor(x, y).alpha() > 128;
        }
        EXPECT_GT(opaque, 100) << name.toStdString(); // legible when scaled to 12 pixels
    }
    drawn.sort();
    QStringList bundled = QDir(QStringLiteral(":/te2_icons")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(bundled, drawn);
    for (const QString& name : UsedIconNames)
        EXPECT_TRUE(drawn.contains(name)) << name.toStdString();
}
