/*
 * Draws every icon of the table with plain QPainter calls, in pixel coordinates of the 64 by 64
 * canvas. DrawIcon prepares a transparent image and hands its painter to the function stored in an
 * IconDrawing, which paints from back to front. The small helpers set both pen and brush before
 * drawing, so they can be called in any order; code that calls the painter directly has to set
 * both itself, since an earlier helper leaves its own behind. Cut-outs erase what is already
 * there, so they follow the shape they pierce and precede whatever must stay whole.
 */
#include "IconDrawings.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// Tool-strip glyphs are light grey; hover and checked turn them white.
const QColor Glyph(205, 205, 205);
const QColor White(255, 255, 255);
const QColor Modified(220, 220, 220);
const QColor Mel(232, 160, 58);
const QColor Python(86, 152, 222);
const QColor PlainText(176, 176, 176);
const QColor Execute(98, 190, 98);
const QColor Error(222, 72, 72);
const QColor Warning(240, 192, 52);
const QColor Folder(220, 182, 92);
const QColor Method(172, 124, 222);
const QColor Class(226, 186, 72);
const QColor Variable(72, 186, 200);
const QColor Import(120, 192, 104);

const double Pi = 3.14159265358979323846;

// Round caps and joins reach half the width past the given points: a line of width 6 from x = 8 to
// x = 56 covers 5 to 59. Coordinates near the canvas edge need that margin, or the stroke is
// clipped.
QPen Stroke(const QColor& color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Line(QPainter& p, const QColor& color, double width, QPointF from, QPointF to)
{
    p.setPen(Stroke(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawLine(from, to);
}

void Polyline(QPainter& p, const QColor& color, double width, std::initializer_list<QPointF> points)
{
    p.setPen(Stroke(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF(QList<QPointF>(points)));
}

void StrokePath(QPainter& p, const QColor& color, double width, const QPainterPath& path)
{
    p.setPen(Stroke(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// A filled polygon with slightly rounded corners.
void FillPolygon(QPainter& p, const QColor& color, std::initializer_list<QPointF> points)
{
    // The outline adds 1.5 pixels on every side, so the filled shape is a little larger than its
    // points say. The same holds for FillPath.
    p.setPen(Stroke(color, 3));
    p.setBrush(color);
    p.drawPolygon(QPolygonF(QList<QPointF>(points)));
}

void FillEllipse(QPainter& p, const QColor& color, QPointF center, double radius)
{
    // With no pen the radius is exact, unlike the filled polygons, which grow by half their
    // outline.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(center, radius, radius);
}

void StrokeEllipse(QPainter& p, const QColor& color, double width, QPointF center, double radius)
{
    // The radius runs to the middle of the stroke: radius 23 with width 8 paints a ring from 19 to
    // 27.
    p.setPen(Stroke(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(center, radius, radius);
}

// Whatever is drawn inside `cut` punches a transparent hole.
template <typename Drawing>
void Cut(QPainter& p, Drawing cut)
{
    // Clear mode erases the destination wherever the shape covers it, so the colour passed to the
    // helpers inside a cut has no effect; only geometry and stroke width count. The mode is set
    // back to SourceOver rather than to its former value, so cuts can't be nested: an inner one
    // would end the outer one's erasing.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    cut();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A filled arrowhead whose tip is at `tip`, pointing along `angle` (radians,
// screen coordinates: 0 is right, pi/2 is down).
void ArrowHead(QPainter& p, const QColor& color, QPointF tip, double angle, double size)
{
    // The middle of the base lies `size` behind the tip, and `side` is the perpendicular half
    // base, 0.6 of the size. For tip (44, 32), angle 0 and size 16, back is (28, 32) and side (0,
    // 9.6), which gives the corners (44, 32), (28, 41.6) and (28, 22.4).
    const QPointF back(tip.x() - size * std::cos(angle), tip.y() - size * std::sin(angle));
    const QPointF side(-std::sin(angle) * size * 0.6, std::cos(angle) * size * 0.6);
    FillPolygon(p, color, {tip, back + side, back - side});
}

// Shapes shared by several icons.

QPainterPath PagePath(double left, double top, double right, double bottom, double ear)
{
    // A rectangle whose upper right corner is cut off diagonally, `ear` pixels along both edges.
    QPainterPath path;
    path.moveTo(left, top);
    path.lineTo(right - ear, top);
    path.lineTo(right, top + ear);
    path.lineTo(right, bottom);
    path.lineTo(left, bottom);
    path.closeSubpath();
    return path;
}

// A filled page in the language's colour, its letter or lines cut out.
void FilledPage(QPainter& p, const QColor& color)
{
    p.setPen(Stroke(color, 3));
    p.setBrush(color);
    // With right 56, top 4 and ear 16 the diagonal runs from (40, 4) to (56, 20). The fold cut
    // below repeats these points as literals, so the two must change together.
    p.drawPath(PagePath(8, 4, 56, 60, 16));
    // The folded corner reads as a notch.
    Cut(p, [&] { Polyline(p, color, 3, {{40, 4}, {40, 20}, {56, 20}}); });
}

void Diamond(QPainter& p, const QColor& color) { FillPolygon(p, color, {{32, 4}, {60, 32}, {32, 60}, {4, 32}}); }

void LetterM(QPainter& p, const QColor& color, double width, QRectF box)
{
    // One continuous stroke from the lower left, its middle dipping to 55% of the height: in a box
    // with top 12 and height 42 that is y = 35.1.
    Polyline(p, color, width,
             {box.bottomLeft(),
              box.topLeft(),
              {box.center().x(), box.top() + box.height() * 0.55},
              box.topRight(),
              box.bottomRight()});
}

void LetterP(QPainter& p, const QColor& color, double width, QRectF box)
{
    const double bowlBottom = box.top() + box.height() * 0.58;
    const double bowlLeft = box.left() + box.width() * 0.45;
    QPainterPath path;
    path.moveTo(box.bottomLeft());
    path.lineTo(box.topLeft());
    path.lineTo(bowlLeft, box.top());
    // A cubic whose two control points share one x gets only three quarters of the way towards
    // them, hence controls 2 pixels beyond the box. For a box from x = 16 to 48, bowlLeft is 30.4
    // and the controls are at 50, so the bowl's furthest point is 0.25 * 30.4 + 0.75 * 50 = 45.1.
    path.cubicTo(box.right() + 2, box.top(), box.right() + 2, bowlBottom, bowlLeft, bowlBottom);
    path.lineTo(box.left(), bowlBottom);
    StrokePath(p, color, width, path);
}

QPainterPath FolderPath(double top)
{
    // Width 56 and height 42 are fixed; `top` only shifts the folder up or down. The tab stands 6
    // pixels above the body.
    QPainterPath path;
    path.moveTo(4, top);
    path.lineTo(24, top);
    path.lineTo(30, top + 6);
    path.lineTo(60, top + 6);
    path.lineTo(60, top + 42);
    path.lineTo(4, top + 42);
    path.closeSubpath();
    return path;
}

void FillPath(QPainter& p, const QColor& color, const QPainterPath& path)
{
    p.setPen(Stroke(color, 3));
    p.setBrush(color);
    p.drawPath(path);
}

// The back one of two stacked squares: only its top and right edges show.
void BackSquare(QPainter& p, const QColor& color)
{
    // The ends fit a front square from (7, 18) to (46, 57). With the round caps they reach y =
    // 16.5 and x = 47.5, just where a front square outlined with a pen of 3 begins, so moving
    // either square means moving the other.
    Polyline(p, color, 5, {{18, 14}, {18, 7}, {57, 7}, {57, 46}, {50, 46}});
}

QPainterPath FloppyPath(double left, double top, double size)
{
    // A square with its upper right corner cut off by 9 pixels.
    QPainterPath path;
    path.moveTo(left, top);
    path.lineTo(left + size - 9, top);
    path.lineTo(left + size, top + 9);
    path.lineTo(left + size, top + size);
    path.lineTo(left, top + size);
    path.closeSubpath();
    return path;
}

// Arrow along a quarter curve from above down to the right, used by replace.
void ReplaceArrow(QPainter& p)
{
    QPainterPath path;
    path.moveTo(16, 30);
    // The control point is level with the end point, so the curve arrives horizontally and the
    // head can point along angle 0. The head's base is at x = 24, which hides the curve's end at
    // 26.
    path.quadTo(16, 46, 26, 46);
    StrokePath(p, Glyph, 5, path);
    ArrowHead(p, Glyph, {34, 46}, 0, 10);
}

// The icons.

void ClearField(QPainter& p)
{
    Line(p, Glyph, 6, {8, 14}, {56, 14});
    // This line and the next are shortened to leave the lower right corner to the cross.
    Line(p, Glyph, 6, {8, 30}, {40, 30});
    Line(p, Glyph, 6, {8, 46}, {26, 46});
    Line(p, Glyph, 6, {38, 38}, {56, 56});
    Line(p, Glyph, 6, {56, 38}, {38, 56});
}

void CloseAll(QPainter& p)
{
    BackSquare(p, Glyph);
    p.setPen(Stroke(Glyph, 3));
    p.setBrush(Glyph);
    // Filled, so that the cross can be cut out of it. The square's centre, (26.5, 37.5), is also
    // where the strokes of the cross meet.
    p.drawRoundedRect(QRectF(7, 18, 39, 39), 4, 4);
    Cut(p, [&] {
        Line(p, Glyph, 6, {18, 29}, {35, 46});
        Line(p, Glyph, 6, {35, 29}, {18, 46});
    });
}

void CloseWhite(QPainter& p)
{
    Line(p, White, 8, {12, 12}, {52, 52});
    Line(p, White, 8, {52, 12}, {12, 52});
}

void Collapse(QPainter& p)
{
    BackSquare(p, Glyph);
    p.setPen(Stroke(Glyph, 5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(7, 18, 39, 39), 4, 4);
    // Centred in the front square: y = 37.5 is 18 plus half of 39.
    Line(p, Glyph, 6, {17, 37.5}, {36, 37.5});
}

void DeleteHighlight(QPainter& p)
{
    Line(p, Glyph, 6, {8, 14}, {56, 14});
    Polyline(p, Glyph, 5, {{24, 13}, {24, 6}, {40, 6}, {40, 13}});
    // The body's outline starts at y = 19.5 and the lid's stroke ends at 17, which leaves a thin
    // gap between them.
    FillPolygon(p, Glyph, {{13, 21}, {51, 21}, {47, 59}, {17, 59}});
    Cut(p, [&] {
        Line(p, Glyph, 4, {26, 29}, {26, 50});
        Line(p, Glyph, 4, {38, 29}, {38, 50});
    });
}

void ErrorIcon(QPainter& p)
{
    FillEllipse(p, Error, {32, 32}, 29);
    // The cross is a hole, so it shows whatever background the icon lies on.
    Cut(p, [&] {
        Line(p, Error, 7, {21, 21}, {43, 43});
        Line(p, Error, 7, {43, 21}, {21, 43});
    });
}

void ExecuteIcon(QPainter& p) { FillPolygon(p, Execute, {{15, 7}, {55, 32}, {15, 57}}); }

void ExecuteAll(QPainter& p)
{
    FillPolygon(p, Execute, {{5, 10}, {32, 32}, {5, 54}});
    // Starts at x = 31, before the first triangle's tip at 32, so the two join into one double
    // arrow.
    FillPolygon(p, Execute, {{31, 10}, {58, 32}, {31, 54}});
}

void ExecuteLine(QPainter& p)
{
    FillPolygon(p, Execute, {{16, 5}, {48, 25}, {16, 45}});
    Line(p, Execute, 7, {8, 56}, {56, 56});
}

void ExplorerView(QPainter& p)
{
    // Only the visible edge of the page behind. The front page is an unfilled outline and would
    // hide nothing, so this line stops at its border.
    Polyline(p, Glyph, 5, {{20, 12}, {20, 5}, {44, 5}, {56, 17}, {56, 48}, {48, 48}});
    StrokePath(p, Glyph, 5, PagePath(9, 16, 46, 59, 12));
}

void FolderClosed(QPainter& p)
{
    FillPath(p, Folder, FolderPath(10));
    // A transparent line sets the tab strip off from the folder's front.
    Cut(p, [&] { Line(p, Folder, 3, {4, 24}, {60, 24}); });
}

void FolderOpened(QPainter& p)
{
    // darker(135) divides the colour's brightness by 1.35, which shades the back. The back is two
    // pieces, a strip along the top and one down the left side; the front is drawn last and covers
    // their lower parts.
    FillPolygon(p, Folder.darker(135), {{4, 10}, {22, 10}, {28, 16}, {54, 16}, {54, 28}, {4, 28}});
    FillPolygon(p, Folder.darker(135), {{4, 10}, {10, 10}, {10, 54}, {4, 54}});
    FillPolygon(p, Folder, {{15, 30}, {62, 30}, {52, 54}, {4, 54}});
}

void ListCodeEditors(QPainter& p)
{
    for (double y : {14.0, 32.0, 50.0}) {
        FillEllipse(p, Glyph, {10, y}, 5);
        Line(p, Glyph, 6, {22, y}, {57, y});
    }
}

void MatchCase(QPainter& p)
{
    Polyline(p, Glyph, 6, {{5, 54}, {17, 12}, {29, 54}});
    // At y = 40 the slanted legs are at x = 9 and x = 25, so the bar's ends disappear in their
    // strokes.
    Line(p, Glyph, 5, {10, 40}, {24, 40});
    StrokeEllipse(p, Glyph, 5.5, {45, 43}, 9.5);
    Line(p, Glyph, 5.5, {55, 30}, {55, 54});
}

void MatchWord(QPainter& p)
{
    // Each ring touches its stem: 18 + 9 = 27 here, and 46 - 9 = 37 for the second letter.
    StrokeEllipse(p, Glyph, 5, {18, 30}, 9);
    Line(p, Glyph, 5, {27, 20}, {27, 40});
    Line(p, Glyph, 5, {37, 6}, {37, 40});
    StrokeEllipse(p, Glyph, 5, {46, 31}, 9);
    Polyline(p, Glyph, 5, {{5, 46}, {5, 56}, {59, 56}, {59, 46}});
}

void MelTab(QPainter& p) { LetterM(p, Mel, 9, QRectF(10, 12, 44, 42)); }

void MelGlobalProc(QPainter& p) { Diamond(p, Mel); }

void MelProc(QPainter& p)
{
    p.setPen(Stroke(Mel, 7));
    p.setBrush(Qt::NoBrush);
    // The pen of 7 reaches 3.5 pixels past the corners, so the outline spans 2.5 to 61.5. Diamond
    // has the same extent, with corners at 4 and 60 and a pen of 3, so hollow and solid icons look
    // equally large.
    p.drawPolygon(QPolygonF(QList<QPointF>{{32, 6}, {58, 32}, {32, 58}, {6, 32}}));
}

void MelGlobalVar(QPainter& p)
{
    Line(p, Mel, 6, {32, 3}, {32, 61});
    QPainterPath s;
    s.moveTo(47, 18);
    // At each join the neighbouring control points lie almost on one line through it, as (16, 9),
    // (17, 22) and (18, 33) do, so the S has no visible kink there. Move them together.
    s.cubicTo(42, 9, 16, 9, 17, 22);
    s.cubicTo(18, 33, 46, 30, 47, 43);
    s.cubicTo(48, 55, 21, 57, 15, 46);
    StrokePath(p, Mel, 7, s);
}

void MelIcon(QPainter& p)
{
    FilledPage(p, Mel);
    Cut(p, [&] { LetterM(p, Mel, 6, QRectF(18, 26, 28, 24)); });
}

void ModifiedIcon(QPainter& p) { FillEllipse(p, Modified, {32, 32}, 20); }

void NewFile(QPainter& p)
{
    // The outline stays open at the lower right, where the plus goes.
    Polyline(p, Glyph, 5, {{34, 58}, {8, 58}, {8, 5}, {32, 5}, {46, 19}, {46, 32}});
    Line(p, Glyph, 6, {48, 36}, {48, 60});
    Line(p, Glyph, 6, {36, 48}, {60, 48});
}

void NewFolder(QPainter& p)
{
    FillPath(p, Glyph, FolderPath(8));
    // Clears a disc before the plus is drawn; the other order would erase the plus. Its arms, caps
    // included, reach 14 pixels from the centre, so a clear ring of about 2 pixels parts it from
    // the folder.
    Cut(p, [&] { FillEllipse(p, Glyph, {48, 48}, 16); });
    Line(p, Glyph, 6, {48, 37}, {48, 59});
    Line(p, Glyph, 6, {37, 48}, {59, 48});
}

void Next(QPainter& p)
{
    Line(p, Glyph, 7, {8, 32}, {50, 32});
    Polyline(p, Glyph, 7, {{34, 14}, {53, 32}, {34, 50}});
}

void PythonTab(QPainter& p) { LetterP(p, Python, 9, QRectF(16, 9, 32, 46)); }

void PythonClass(QPainter& p)
{
    p.setPen(Stroke(Class, 3));
    p.setBrush(Class);
    p.drawRoundedRect(QRectF(6, 6, 52, 52), 7, 7);
    // The bars stop short of the sides, so the square stays in one piece.
    Cut(p, [&] {
        Line(p, Class, 5, {14, 24}, {50, 24});
        Line(p, Class, 5, {14, 40}, {50, 40});
    });
}

void PythonClassMethod(QPainter& p)
{
    // The three method icons share one colour and differ in shape alone: solid, solid with a hole,
    // and outline with a dot.
    Diamond(p, Method);
    Cut(p, [&] { FillEllipse(p, Method, {32, 32}, 9); });
}

void PythonClassVariable(QPainter& p)
{
    StrokeEllipse(p, Variable, 8, {32, 32}, 23);
    // The ring's inner edge is at radius 19, so 10 clear pixels set this dot apart from it and the
    // icon differs from the plain variable's ring.
    FillEllipse(p, Variable, {32, 32}, 9);
}

void PythonIcon(QPainter& p)
{
    FilledPage(p, Python);
    Cut(p, [&] { LetterP(p, Python, 6, QRectF(23, 25, 19, 27)); });
}

void PythonImport(QPainter& p)
{
    Polyline(p, Import, 6, {{30, 8}, {56, 8}, {56, 56}, {30, 56}});
    Line(p, Import, 7, {6, 32}, {32, 32});
    ArrowHead(p, Import, {44, 32}, 0, 16);
}

void PythonMain(QPainter& p)
{
    FillEllipse(p, Python, {32, 32}, 29);
    // FillPolygon's outline erases too, so the hole is 1.5 pixels larger on each side than the
    // triangle given.
    Cut(p, [&] { FillPolygon(p, Python, {{24, 17}, {47, 32}, {24, 47}}); });
}

void PythonMethod(QPainter& p) { Diamond(p, Method); }

void PythonStaticMethod(QPainter& p)
{
    p.setPen(Stroke(Method, 7));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF(QList<QPointF>{{32, 6}, {58, 32}, {32, 58}, {6, 32}}));
    FillEllipse(p, Method, {32, 32}, 7);
}

void PythonVariable(QPainter& p) { StrokeEllipse(p, Variable, 8, {32, 32}, 23); }

void QuickHelpView(QPainter& p)
{
    QPainterPath path;
    path.moveTo(19, 21);
    path.cubicTo(19, 6, 46, 5, 45, 21);
    // The last control point is straight above the end point, so the stroke comes down vertically
    // over the dot.
    path.cubicTo(44, 32, 32, 31, 32, 43);
    StrokePath(p, Glyph, 7, path);
    FillEllipse(p, Glyph, {32, 55}, 5);
}

void Refresh(QPainter& p)
{
    // An open circle, its gap at the upper right, running counter-clockwise.
    const QPointF center(32, 32);
    const double radius = 21;
    // Degrees, counter-clockwise from three o'clock. 80 + 280 = 360, so the arc ends at three
    // o'clock and leaves the gap between 0 and 80.
    const double start = 80;
    const double span = 280;
    p.setPen(Stroke(Glyph, 6));
    p.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree: 80 becomes 1280 and 280 becomes 4480.
    p.drawArc(QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius), int(start * 16),
              int(span * 16));
    const double end = (start + span) * Pi / 180;
    // The sine is subtracted because y grows downwards on the canvas. Here the end is a full turn,
    // so this point is (53, 32).
    const QPointF tip(center.x() + radius * std::cos(end), center.y() - radius * std::sin(end));
    // Along the arc's direction at its end, pushed a little past it.
    const double direction = std::atan2(-std::cos(end), -std::sin(end));
    // At that end the direction is -pi/2, straight up, so the head's tip lands on (53, 26) and its
    // base covers the last part of the arc.
    ArrowHead(p, Glyph, tip + QPointF(6 * std::cos(direction), 6 * std::sin(direction)), direction, 16);
}

void RegularExpression(QPainter& p)
{
    FillEllipse(p, Glyph, {13, 50}, 7);
    const QPointF center(41, 24);
    // Each line runs through the centre, so three of them, 60 degrees apart, make a star with six
    // arms.
    for (double degrees : {90.0, 30.0, 150.0}) {
        const double a = degrees * Pi / 180;
        const QPointF arm(15 * std::cos(a), 15 * std::sin(a));
        Line(p, Glyph, 6, center - arm, center + arm);
    }
}

void Replace(QPainter& p)
{
    p.setPen(Stroke(Glyph, 5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 6, 22, 20));
    ReplaceArrow(p);
    // ReplaceArrow has left its own pen and brush in the painter, so both are set again for the
    // solid square.
    p.setPen(Stroke(Glyph, 3));
    p.setBrush(Glyph);
    p.drawRect(QRectF(38, 36, 20, 20));
}

void ReplaceAll(QPainter& p)
{
    p.setPen(Stroke(Glyph, 5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 6, 22, 20));
    ReplaceArrow(p);
    p.setPen(Stroke(Glyph, 3));
    p.setBrush(Glyph);
    // Two bars take the place of Replace's single square; the 6 pixels between them shrink to 3
    // once the outlines are added.
    p.drawRect(QRectF(38, 28, 20, 12));
    p.drawRect(QRectF(38, 46, 20, 12));
}

void SaveAll(QPainter& p)
{
    // The edge of a disk behind, with the same 9-pixel corner cut as FloppyPath. It stops about a
    // pixel short of the front disk's outline.
    Polyline(p, Glyph, 5, {{16, 12}, {16, 5}, {50, 5}, {59, 14}, {59, 48}, {52, 48}});
    FillPath(p, Glyph, FloppyPath(5, 17, 42));
    Cut(p, [&] {
        // No pen here, so the erased rectangles have exactly the given size.
        p.setPen(Qt::NoPen);
        p.setBrush(Glyph);
        // Starts at the path's own top, y = 17, so the 1.5 pixels of outline above it remain as a
        // thin edge.
        p.drawRect(QRectF(14, 17, 19, 11));
        p.drawRect(QRectF(12, 40, 28, 14));
    });
}

void ScrollLeft(QPainter& p) { Polyline(p, Glyph, 8, {{40, 10}, {20, 32}, {40, 54}}); }

void ScrollRight(QPainter& p) { Polyline(p, Glyph, 8, {{24, 10}, {44, 32}, {24, 54}}); }

void SearchFilters(QPainter& p)
{
    for (double x : {10.0, 32.0, 54.0})
        FillEllipse(p, Glyph, {x, 32}, 7);
}

void SearchView(QPainter& p)
{
    StrokeEllipse(p, Glyph, 7, {26, 26}, 17);
    // The handle starts about 18.4 pixels from the lens centre, within the ring's stroke (13.5 to
    // 20.5), so the two join without a gap.
    Line(p, Glyph, 10, {39, 39}, {56, 56});
}

void SettingsIcon(QPainter& p)
{
    const QPointF center(32, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(Glyph);
    p.drawEllipse(center, 21, 21);
    for (int tooth = 0; tooth < 8; ++tooth) {
        // Saving and restoring undoes the shift and turn after each tooth; without it they would
        // add up from one tooth to the next.
        p.save();
        p.translate(center);
        p.rotate(tooth * 45.0);
        // In coordinates around the centre, the tooth reaches from 30 down to 16 pixels out. The
        // disc's radius is 21, so the tooth overlaps it by 5 and stands out by 9.
        p.drawRoundedRect(QRectF(-6, -30, 12, 14), 2, 2);
        p.restore();
    }
    // Cut last, through the disc once all the teeth are on.
    Cut(p, [&] { FillEllipse(p, Glyph, center, 9); });
}

void SortByAlphabet(QPainter& p)
{
    Polyline(p, Glyph, 5, {{5, 28}, {15, 5}, {25, 28}});
    Line(p, Glyph, 4, {9, 20}, {21, 20});
    Polyline(p, Glyph, 5, {{6, 37}, {25, 37}, {6, 58}, {25, 58}});
    Line(p, Glyph, 6, {45, 6}, {45, 50});
    // Pi / 2 points down. The base is at y = 44, so the head covers the shaft's end at 50.
    ArrowHead(p, Glyph, {45, 60}, Pi / 2, 16);
}

void TextTab(QPainter& p)
{
    Line(p, Glyph, 6, {8, 12}, {56, 12});
    Line(p, Glyph, 6, {8, 26}, {56, 26});
    Line(p, Glyph, 6, {8, 40}, {56, 40});
    Line(p, Glyph, 6, {8, 54}, {38, 54});
}

void TextIcon(QPainter& p)
{
    FilledPage(p, PlainText);
    // The lines start below the folded corner, which ends at y = 20.
    Cut(p, [&] {
        Line(p, PlainText, 4, {17, 30}, {47, 30});
        Line(p, PlainText, 4, {17, 40}, {47, 40});
        Line(p, PlainText, 4, {17, 50}, {37, 50});
    });
}

void ViewCollapsed(QPainter& p) { Polyline(p, Glyph, 8, {{22, 10}, {43, 32}, {22, 54}}); }

void ViewExpanded(QPainter& p) { Polyline(p, Glyph, 8, {{10, 22}, {32, 43}, {54, 22}}); }

void WarningIcon(QPainter& p)
{
    // A pen of 6 instead of FillPolygon's 3 rounds the corners more. It adds 3 pixels all round,
    // so the triangle spans x = 1 to 63.
    p.setPen(Stroke(Warning, 6));
    p.setBrush(Warning);
    p.drawPolygon(QPolygonF(QList<QPointF>{{32, 5}, {60, 56}, {4, 56}}));
    Cut(p, [&] {
        Line(p, Warning, 7, {32, 22}, {32, 38});
        FillEllipse(p, Warning, {32, 48}, 4.5);
    });
}

void WriteToFile(QPainter& p)
{
    Polyline(p, Glyph, 6, {{8, 36}, {8, 58}, {56, 58}, {56, 36}});
    Line(p, Glyph, 6, {32, 4}, {32, 34});
    // The head's base is at y = 28, above the shaft's end at 34, so the two overlap. The tip stays
    // clear of the tray's floor at 58.
    ArrowHead(p, Glyph, {32, 46}, Pi / 2, 18);
}

} // namespace

// Built on the first call and kept until the program ends, so the reference and the entries in it
// stay valid. An icon that isn't listed here is neither written nor bundled. The names become both
// file names and resource aliases, so a renamed entry also changes the path under which the icon
// is loaded.
const std::vector<IconDrawing>& IconDrawings()
{
    static const std::vector<IconDrawing> drawings = {
        {"clear_field.png", ClearField},
        {"close_all.png", CloseAll},
        {"close_white.png", CloseWhite},
        {"collapse.png", Collapse},
        {"delete_highlight.png", DeleteHighlight},
        {"error.png", ErrorIcon},
        {"execute.png", ExecuteIcon},
        {"execute_all.png", ExecuteAll},
        {"execute_line.png", ExecuteLine},
        {"explorer_view.png", ExplorerView},
        {"folder_closed.png", FolderClosed},
        {"folder_opened.png", FolderOpened},
        {"list_code_editors.png", ListCodeEditors},
        {"match_case.png", MatchCase},
        {"match_word.png", MatchWord},
        {"mel.png", MelTab},
        {"mel_global_proc.png", MelGlobalProc},
        {"mel_global_var.png", MelGlobalVar},
        {"mel_icon.png", MelIcon},
        {"mel_proc.png", MelProc},
        {"modified.png", ModifiedIcon},
        {"new_file.png", NewFile},
        {"new_folder.png", NewFolder},
        {"next.png", Next},
        {"python.png", PythonTab},
        {"python_class.png", PythonClass},
        {"python_class_method.png", PythonClassMethod},
        {"python_class_variable.png", PythonClassVariable},
        {"python_icon.png", PythonIcon},
        {"python_import.png", PythonImport},
        {"python_main.png", PythonMain},
        {"python_method.png", PythonMethod},
        {"python_static_method.png", PythonStaticMethod},
        {"python_variable.png", PythonVariable},
        {"quick_help_view.png", QuickHelpView},
        {"refresh.png", Refresh},
        {"regular_expression.png", RegularExpression},
        {"replace.png", Replace},
        {"replace_all.png", ReplaceAll},
        {"save_all.png", SaveAll},
        {"scroll_left.png", ScrollLeft},
        {"scroll_right.png", ScrollRight},
        {"search_filters.png", SearchFilters},
        {"search_view.png", SearchView},
        {"settings.png", SettingsIcon},
        {"sort-by-alphabet.png", SortByAlphabet},
        {"text.png", TextTab},
        {"text_icon.png", TextIcon},
        {"view_collapsed.png", ViewCollapsed},
        {"view_expanded.png", ViewExpanded},
        {"warning.png", WarningIcon},
        {"write_to_file.png", WriteToFile},
    };
    return drawings;
}

QImage DrawIcon(const IconDrawing& drawing)
{
    // The drawings use raw pixel coordinates and nothing scales the painter, so a different
    // IconCanvasSize would crop them or leave an empty margin.
    QImage image(IconCanvasSize, IconCanvasSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without the fill they would show around the shapes
    // and through antialiased edges.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.draw(painter);
    // Painting has to be finished before the image is read.
    painter.end();
    // Back to straight alpha, the form in which PNG stores its pixels; the premultiplied format
    // serves the blending.
    return image.convertToFormat(QImage::Format_ARGB32);
}
