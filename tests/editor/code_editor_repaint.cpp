// What a key repaints in a shown, coloured code editor: the edited line when
// its height, the line count and its indentation stay; the whole view and
// gutter otherwise, so the guides and chevrons that follow a line's
// indentation, and the lines an opened string re-colours, are painted again.
#include <functional>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRegion>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QTextBlock>

#include "code_editor_support.h"
#include "editor/CodeEditorDocumentLayout.h"
#include "editor/CodeEditorLanguage.h"
#include "editor/CodeEditorLineNumbers.h"
#include "language/Highlighter.h"

namespace {
// Collects the regions painted on a widget.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

struct RepaintCase {
    const char* name;
    int column; // in the middle line, "    value = compute(1, 2)"
    const char* typed; // "\n" is Return, "\b" Backspace
    bool wholeView;
    // What follows each middle line: a blank line, or a coloured one.
    const char* below = "";
    const char* find = ""; // the find bar's expression, marking every line
};

class CodeEditorRepaintTest : public CodeEditorTest {};

// Fusion with a grip in the middle of a scroll bar's slider, as some styles
// draw one: the pixels there change with every move of the slider.
class GripStyle : public QProxyStyle {
public:
    GripStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ScrollBar) {
            const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget);
            painter->fillRect(QRect(slider.center() - QPoint(1, 1), QSize(3, 3)), Qt::black);
        }
    }
};

// Lets the setup's own repaints happen before a recorder starts: the lines
// the first colouring has left (a slice that re-colours a line laid out
// repaints the view), and what the window has yet to paint. A window's
// update requests are taken at its own pace, so on a loaded machine a pass
// or two of the event loop can leave a whole repaint for a later pass,
// where a recorder would count it as the key's.
void PaintWhatIsPending(CodeEditor* editor)
{
    const auto* highlighter = editor->document()->findChild<Highlighter*>();
    ASSERT_TRUE(highlighter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !highlighter->HasDeferredLines(); }));
    editor->repaint();
    QApplication::processEvents();
}

int Area(const QRegion& region)
{
    int area = 0;
    for (const QRect& rect : region)
        area += rect.width() * rect.height();
    return area;
}

// A letter that widens the text moves an end of the horizontal slider: the
// bar repaints the strips around the ends that moved and nothing of the
// gutter beside it, unless its style draws the slider otherwise along its
// length; either way the window shows after each letter what a whole
// repaint gives.
TEST_F(CodeEditorRepaintTest, ALetterThatWidensTheTextRepaintsTheScrollBarAroundTheSlidersEnds)
{
    struct Case {
        const char* name;
        bool atEnd; // typed at the end of the longest line, past the right edge, or at its start
        bool grip;
    };
    const Case cases[] = {
        {"at the start of the longest line", false, false},
        {"at its end, the view following", true, false},
        {"at its start, a grip on the slider", false, true},
        {"at its end, a grip on the slider", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        for (int line = 0; line < 100; ++line)
            text += line == 50 ? QStringLiteral("    value = compute(%1)\n").arg(QString(70, QLatin1Char('a')))
                               : QStringLiteral("    short = 1\n");
        GripStyle gripStyle;
        auto editor = MakeEditor(LanguagePython, text, true);
        QScrollBar* bar = editor->horizontalScrollBar();
        QWidget* gutter = editor->findChild<CodeEditorLineNumbers*>();
        ASSERT_TRUE(gutter);
        if (c.grip)
            bar->setStyle(&gripStyle);
        QTextCursor cursor(editor->document()->findBlockByNumber(50));
        // Past the indentation's end, where a letter repaints the whole gutter.
        cursor.movePosition(c.atEnd ? QTextCursor::EndOfBlock : QTextCursor::NextWord, QTextCursor::MoveAnchor,
                            c.atEnd ? 1 : 2);
        editor->setTextCursor(cursor);
        editor->centerCursor();
        // A new style lays the bar out again at a later pass.
        QApplication::processEvents();
        PaintWhatIsPending(editor.get());
        ASSERT_GT(bar->maximum(), 0);
        const QRect besideBar(0, editor->viewport()->height(), gutter->width(), bar->height());

        PaintRecorder barPaints(bar);
        PaintRecorder verticalBarPaints(editor->verticalScrollBar());
        PaintRecorder gutterPaints(gutter);
        int moves = 0;
        for (int letter = 0; letter < 12; ++letter) {
            SCOPED_TRACE(letter);
            for (PaintRecorder* recorder : {&barPaints, &verticalBarPaints, &gutterPaints})
                recorder->painted = QRegion();
            QTest::keyClicks(editor->viewport(), QStringLiteral("x"));
            editor->viewport()->repaint();
            if (!barPaints.painted.isEmpty()) {
                ++moves;
                if (c.grip)
                    EXPECT_EQ(barPaints.painted, QRegion(bar->rect()));
                else
                    EXPECT_LT(Area(barPaints.painted), bar->width() * bar->height() / 4);
            }
            // Nor does the next pass of the event loop repaint a bar.
            barPaints.painted = QRegion();
            QApplication::processEvents();
            EXPECT_TRUE(barPaints.painted.isEmpty());
            if (!c.grip) {
                EXPECT_FALSE(gutterPaints.painted.intersects(besideBar));
                EXPECT_TRUE(verticalBarPaints.painted.isEmpty());
            }
            const QImage shown = editor->screen()->grabWindow(editor->winId()).toImage();
            const QImage whole = editor->grab().toImage();
            ASSERT_EQ(shown.convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32));
        }
        EXPECT_GE(moves, 10);
    }
}

TEST_F(CodeEditorRepaintTest, AKeyRepaintsItsLineUnlessTheLinesAroundItCanChange)
{
    const RepaintCase cases[] = {
        {"a letter after the indentation", 12, "x", false},
        {"Backspace after the indentation", 12, "\b", false},
        {"a letter at the line's end", 25, "x", false},
        {"a space in the indentation", 2, " ", true},
        {"a letter where the indentation ends", 4, "x", true},
        {"Return", 12, "\n", true},
        {"an opening triple quote", 12, "\"\"\"", true},
        // Backspace next to the line's end re-colours the line below too.
        {"a letter and Backspace at the line's end, a coloured line below", 25, "x\b", false, "    return value"},
        // The find marks of the other lines stay as they are.
        {"a letter after a find match", 20, "x", false, "", "compute"},
        {"a letter that breaks a find match", 14, "x", false, "", "compute"},
        {"a letter and Backspace that break and mend a find match", 14, "x\b", false, "", "compute"},
        {"Return with find marks", 12, "\n", true, "", "compute"},
    };
    for (const RepaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        for (int line = 0; line < 200; ++line)
            text += QStringLiteral("def f%1():\n    value = compute(1, 2)\n%2\n").arg(line).arg(QLatin1String(c.below));
        auto editor = MakeEditor(LanguagePython, text, true);
        editor->resize(600, 400);
        editor->SetFindExpression(QRegularExpression(QString::fromLatin1(c.find)));
        const QTextBlock middle = editor->document()->findBlockByNumber(301);
        ASSERT_EQ(middle.text(), QStringLiteral("    value = compute(1, 2)"));
        QTextCursor cursor(middle);
        cursor.setPosition(middle.position() + c.column);
        editor->setTextCursor(cursor);
        editor->centerCursor();
        QApplication::processEvents();
        PaintWhatIsPending(editor.get());

        PaintRecorder viewport(editor->viewport());
        for (const QChar ch : QString::fromUtf8(c.typed)) {
            if (ch == QLatin1Char('\n'))
                QTest::keyClick(editor->viewport(), Qt::Key_Return);
            else if (ch == QLatin1Char('\b'))
                QTest::keyClick(editor->viewport(), Qt::Key_Backspace);
            else
                QTest::keyClicks(editor->viewport(), QString(ch));
        }
        for (int i = 0; i < 5 && viewport.painted.isEmpty(); ++i)
            QApplication::processEvents();

        const QRect line = editor->cursorRect();
        const QRect view = editor->viewport()->rect();
        ASSERT_FALSE(viewport.painted.isEmpty());
        EXPECT_TRUE(viewport.painted.boundingRect().contains(QRect(0, line.top(), 1, line.height())));
        if (c.wholeView)
            EXPECT_EQ(viewport.painted.boundingRect(), view);
        else
            EXPECT_LE(viewport.painted.boundingRect().height(), 3 * line.height());
    }
}
// A key where the indentation ends repaints the whole view and gutter once;
// the keys after it on the same line, which leave its indentation as it is,
// repaint their line in both.
TEST_F(CodeEditorRepaintTest, KeysOnALineWhoseIndentationStaysRepaintTheirLine)
{
    struct Case {
        const char* name;
        const char* before; // typed before recording, where the indentation ends
        const char* typed;
        bool wholeView;
    };
    const Case cases[] = {
        {"Backspace after a letter", "x", "\b", false},
        {"a letter after a letter and Backspace", "x\b", "y", false},
        {"a space after a letter and Backspace", "x\b", " ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor =
            MakeEditor(LanguagePython, QStringLiteral("def f():\n    value = 1\n    return 1\n").repeated(200), true);
        editor->resize(600, 400);
        QWidget* gutter = editor->findChild<CodeEditorLineNumbers*>();
        ASSERT_TRUE(gutter);
        const QTextBlock middle = editor->document()->findBlockByNumber(301);
        ASSERT_EQ(middle.text(), QStringLiteral("    value = 1"));
        QTextCursor cursor(middle);
        cursor.setPosition(middle.position() + 4);
        editor->setTextCursor(cursor);
        editor->centerCursor();
        const auto type = [&](const char* keys) {
            for (const QChar ch : QString::fromUtf8(keys)) {
                if (ch == QLatin1Char('\b'))
                    QTest::keyClick(editor->viewport(), Qt::Key_Backspace);
                else
                    QTest::keyClicks(editor->viewport(), QString(ch));
                QApplication::processEvents();
            }
        };
        type(c.before);
        PaintWhatIsPending(editor.get());

        const QRect line = editor->cursorRect();
        PaintRecorder viewport(editor->viewport());
        PaintRecorder rows(gutter);
        type(c.typed);
        for (int i = 0; i < 5 && viewport.painted.isEmpty(); ++i)
            QApplication::processEvents();

        ASSERT_FALSE(viewport.painted.isEmpty());
        if (c.wholeView) {
            EXPECT_EQ(viewport.painted.boundingRect(), editor->viewport()->rect());
            EXPECT_EQ(rows.painted.boundingRect().height(), gutter->height());
        } else {
            EXPECT_LE(viewport.painted.boundingRect().height(), 3 * line.height());
            EXPECT_LE(rows.painted.boundingRect().height(), 3 * line.height());
        }
    }
}

// The gutter repaints a row only when it would look otherwise: a key that
// makes a fold header, not a letter that leaves the number, chevron and dot
// as they were, nor one that scrolls the view sideways.
TEST_F(CodeEditorRepaintTest, ALetterRepaintsTheGuttersRowOnlyWhenItLooksOtherwise)
{
    struct Case {
        const char* name;
        int language;
        const char* line; // the middle line; the cursor goes to its end
        Qt::Key key;
        bool rowRepainted;
        bool scrolled = false; // the view follows the cursor sideways
    };
    const QByteArray pastTheEdge = "    value = compute(1, 2)" + QByteArray(90, ' ');
    const Case cases[] = {
        {"a letter in a Python line", LanguagePython, "    value = compute(1, 2)", Qt::Key_X, false},
        {"a letter past the right edge", LanguagePython, pastTheEdge.constData(), Qt::Key_X, false, true},
        {"a closing brace taken in MEL", LanguageMel, "    int $value = 1; {}", Qt::Key_Backspace, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        for (int line = 0; line < 200; ++line)
            text += line == 100 ? QString::fromLatin1(c.line) + QLatin1Char('\n') : QStringLiteral("    short = 1;\n");
        auto editor = MakeEditor(c.language, text, true);
        QWidget* gutter = editor->findChild<CodeEditorLineNumbers*>();
        ASSERT_TRUE(gutter);
        QTextCursor cursor(editor->document()->findBlockByNumber(100));
        cursor.movePosition(QTextCursor::EndOfBlock);
        editor->setTextCursor(cursor);
        editor->centerCursor();
        PaintWhatIsPending(editor.get());

        PaintRecorder rows(gutter);
        const int scroll = editor->horizontalScrollBar()->value();
        QTest::keyClick(editor->viewport(), c.key);
        QApplication::processEvents();
        EXPECT_EQ(editor->horizontalScrollBar()->value() != scroll, c.scrolled);
        EXPECT_EQ(!rows.painted.isEmpty(), c.rowRepainted);
        if (c.rowRepainted)
            EXPECT_LE(rows.painted.boundingRect().height(), 3 * editor->cursorRect().height());
        const QImage shown = editor->screen()->grabWindow(editor->winId()).toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                  editor->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

// The current line's band and the find marks are painted by the editor: a
// cursor moved to another line repaints the band's old and new rows whole,
// and nothing else.
TEST_F(CodeEditorRepaintTest, ACursorMovedToAnotherLineRepaintsBothBandsWhole)
{
    auto editor = MakeEditor(LanguagePython, QStringLiteral("value = compute(1, 2)\n").repeated(200), true);
    editor->resize(600, 400);
    editor->SetFindExpression(QRegularExpression(QStringLiteral("compute")));
    QTextCursor cursor(editor->document()->findBlockByNumber(100));
    editor->setTextCursor(cursor);
    editor->centerCursor();
    PaintWhatIsPending(editor.get());
    const QRect before = editor->cursorRect();

    PaintRecorder viewport(editor->viewport());
    QTest::keyClick(editor->viewport(), Qt::Key_Down);
    for (int i = 0; i < 5 && viewport.painted.isEmpty(); ++i)
        QApplication::processEvents();
    const QRect after = editor->cursorRect();
    const int width = editor->viewport()->width();
    EXPECT_TRUE(viewport.painted.contains(QRect(0, before.top(), width, before.height())));
    EXPECT_TRUE(viewport.painted.contains(QRect(0, after.top(), width, after.height())));
    EXPECT_LE(viewport.painted.boundingRect().height(), 3 * after.height());
}

// A new find expression or range repaints the lines whose marks it changes.
TEST_F(CodeEditorRepaintTest, ANewExpressionOrRangeRepaintsTheLinesItMarks)
{
    auto editor = MakeEditor(LanguagePython, QStringLiteral("a = 1\nvalue = compute(1, 2)\n").repeated(100), true);
    editor->resize(600, 400);
    QApplication::processEvents();
    const auto row = [&](int line) {
        const QRect caret = editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(line)));
        return QRect(0, caret.top(), editor->viewport()->width(), caret.height());
    };
    const auto repainted = [&](const std::function<void()>& change) {
        PaintRecorder viewport(editor->viewport());
        change();
        for (int i = 0; i < 5 && viewport.painted.isEmpty(); ++i)
            QApplication::processEvents();
        return viewport.painted;
    };
    QRegion painted = repainted([&] {
        editor->SetFindExpression(QRegularExpression(QStringLiteral("compute")));
        editor->UpdateExtraSelections();
    });
    EXPECT_TRUE(painted.contains(row(3)));
    EXPECT_TRUE(painted.contains(row(7)));
    painted = repainted([&] { editor->SetFindInSelection(true, 8, 40); });
    EXPECT_TRUE(painted.contains(row(2)));
}

// A line marked changed without an edit (re-coloured, or shown or hidden by
// a fold) is laid out again, and the lines below it keep their layouts.
TEST_F(CodeEditorRepaintTest, AMarkedLineIsLaidOutAgainAndTheLinesBelowKeepTheirLayouts)
{
    QString text;
    for (int line = 0; line < 60; ++line)
        text += QStringLiteral("x%1 = 1\n\n").arg(line);
    auto editor = MakeEditor(LanguagePython, text, true);
    editor->resize(600, 400);
    QApplication::processEvents();
    ASSERT_TRUE(qobject_cast<CodeEditorDocumentLayout*>(editor->document()->documentLayout()));
    QTextDocument* document = editor->document();
    const QTextBlock line = document->findBlockByNumber(4);
    ASSERT_GT(line.layout()->lineCount(), 0);
    ASSERT_GT(line.next().layout()->lineCount(), 0);
    ASSERT_GT(line.next().next().layout()->lineCount(), 0);

    PaintRecorder viewport(editor->viewport());
    document->markContentsDirty(line.position(), line.length());
    EXPECT_EQ(line.layout()->lineCount(), 0);
    EXPECT_GT(line.next().layout()->lineCount(), 0);
    EXPECT_GT(line.next().next().layout()->lineCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewport.painted.isEmpty(); }));
    EXPECT_GT(line.layout()->lineCount(), 0);

    // Hidden alone, the line leaves the document's height; shown, it comes back.
    QSignalSpy resized(document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged);
    const qreal height = document->documentLayout()->documentSize().height();
    QTextBlock hidden = line;
    hidden.setVisible(false);
    document->markContentsDirty(line.position(), line.length());
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(document->documentLayout()->documentSize().height(), height - 1);
    hidden.setVisible(true);
    document->markContentsDirty(line.position(), line.length());
    EXPECT_EQ(resized.count(), 2);
    EXPECT_EQ(document->documentLayout()->documentSize().height(), height);
}
} // namespace
