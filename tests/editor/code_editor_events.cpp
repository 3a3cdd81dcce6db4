// The editor's own answers to Qt events: Ctrl+wheel zoom requests, focus,
// URL drags left to the group, and the drop overlay.
#include <QFocusEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include "code_editor_support.h"
#include "editor/OverlayWidget.h"

namespace {
// Sends a wheel turn to the viewport, where Qt delivers it to the editor.
bool TurnWheel(CodeEditor& editor, int angle, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(50, 50);
    // The pixel delta stays empty and the turn is given as a vertical angle, where 120 is one
    // notch of a common wheel and a negative value scrolls down.
    QWheelEvent event(at, editor.viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(editor.viewport(), &event);
    return event.isAccepted();
}

QString Lines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

bool DragEnterAccepted(CodeEditor& editor, QMimeData& data)
{
    QDragEnterEvent event(QPoint(60, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The event starts out ignored, so a true result can only come from its handling.
    event.ignore();
    QCoreApplication::sendEvent(editor.viewport(), &event);
    return event.isAccepted();
}
} // namespace

TEST_F(CodeEditorTest, ControlWheelAsksForAnotherFontSizeOtherWheelsScroll)
{
    struct Case {
        int angle;
        Qt::KeyboardModifiers modifiers;
        bool setting;
        int increases;
        int decreases;
        bool scrolls;
    };
    // Zoom needs Control as the sole modifier and the setting switched on; with Shift or Alt added
    // the wheel scrolls. A Control turn of angle 0 does neither.
    const Case cases[] = {
        {120, Qt::ControlModifier, true, 1, 0, false},
        {-120, Qt::ControlModifier, true, 0, 1, false},
        {0, Qt::ControlModifier, true, 0, 0, false},
        {-120, Qt::ControlModifier | Qt::ShiftModifier, true, 0, 0, true},
        {-120, Qt::ControlModifier | Qt::AltModifier, true, 0, 0, true},
        {-120, Qt::ControlModifier, false, 0, 0, true},
        {-120, Qt::NoModifier, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        Settings.codeEditorMouseWheelChangesFontSize = c.setting;
        // A new editor for each row starts at the top, so a scroll bar value above 0 means this
        // turn moved it. 300 lines give it room to scroll.
        const auto editor = MakeEditor(LanguageMel, Lines(300), true);
        QSignalSpy increase(editor.get(), &CodeEditor::IncreaseFontSizeRequested);
        QSignalSpy decrease(editor.get(), &CodeEditor::DecreaseFontSizeRequested);
        TurnWheel(*editor, c.angle, c.modifiers);
        EXPECT_EQ(increase.count(), c.increases) << c.angle << " " << c.modifiers;
        EXPECT_EQ(decrease.count(), c.decreases) << c.angle << " " << c.modifiers;
        EXPECT_EQ(editor->verticalScrollBar()->value() > 0, c.scrolls) << c.angle << " " << c.modifiers;
        // The editor only asks for another size; its own font must stay as configured.
        EXPECT_EQ(editor->font().pointSize(), Settings.codeEditorFont.pointSize());
    }
}

TEST_F(CodeEditorTest, FocusInIsReported)
{
    const auto editor = MakeEditor(LanguageText, QString(), true);
    QSignalSpy spy(editor.get(), &CodeEditor::ReceivedFocus);
    // Sent directly, so the result does not depend on the window system granting focus. The spy is
    // made after the editor and misses any focus gained while it was set up.
    QFocusEvent event(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(editor.get(), &event);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(CodeEditorTest, DraggedFilesAreLeftToTheGroupOtherDragsToTheText)
{
    const auto editor = MakeEditor(LanguageMel, QStringLiteral("print 1;"), true);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.mel"))});
    // Qt offers a drag enter that a widget leaves unaccepted to its parent, which is how the group
    // gets to see dragged files.
    EXPECT_FALSE(DragEnterAccepted(*editor, files));

    QMimeData text;
    text.setText(QStringLiteral("ls"));
    EXPECT_TRUE(DragEnterAccepted(*editor, text));
}

TEST_F(CodeEditorTest, OverlayShowsOverADropZoneAndCoversTheEditorAfterResize)
{
    const auto editor = MakeEditor(LanguagePython, Lines(5), true);
    auto* overlay = editor->findChild<OverlayWidget*>();
    ASSERT_TRUE(overlay);
    // The overlay lies above the text, so accepting drops itself would take drags away from the
    // editor.
    EXPECT_FALSE(overlay->acceptDrops());

    const QRect firstHalf(0, 0, editor->width() / 2, editor->height());
    editor->SetOverlayGeometry(firstHalf);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), firstHalf);
    // An empty rectangle is the way to hide the overlay.
    editor->SetOverlayGeometry(QRect());
    EXPECT_FALSE(overlay->isVisible());

    // The overlay is hidden by now, yet its geometry must follow the editor's new size. Running
    // the event loop lets pending resize events arrive before the check.
    editor->resize(500, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 500, 300));
}

TEST_F(CodeEditorTest, OverlayLightensWhatLiesBeneathEvenly)
{
    const auto editor = MakeEditor(LanguageText, QString(), true);
    // Right of the middle in an empty editor, the probe is clear of gutter and text and hits plain
    // background.
    const QPoint probe(editor->width() * 3 / 4, editor->height() / 2);
    const QImage before = editor->grab().toImage();
    editor->SetOverlayGeometry(editor->rect());
    const QImage after = editor->grab().toImage();

    // A grabbed image is measured in device pixels, so on a scaled screen the logical point has to
    // be multiplied before the lookup.
    const qreal ratio = before.devicePixelRatio();
    const QColor under = before.pixelColor(probe * ratio);
    const QColor veiled = after.pixelColor(probe * ratio);
    // White laid over the colour at alpha 50 of 255: a channel of 0 becomes 50, 100 becomes 130
    // and 255 stays as it is. The tolerance of 1 below absorbs rounding in the blend.
    const auto expected = [](int channel) { return channel + (255 - channel) * 50 / 255; };
    EXPECT_NEAR(veiled.red(), expected(under.red()), 1);
    EXPECT_NEAR(veiled.green(), expected(under.green()), 1);
    EXPECT_NEAR(veiled.blue(), expected(under.blue()), 1);
}

TEST_F(CodeEditorTest, OverlayWithoutParentPaintsNothing)
{
    OverlayWidget overlay(nullptr);
    // A bare widget of the same size supplies the default background, so anything the overlay
    // painted would show as a difference.
    QWidget plain;
    overlay.resize(40, 30);
    plain.resize(40, 30);
    EXPECT_EQ(overlay.grab().toImage(), plain.grab().toImage());
}
