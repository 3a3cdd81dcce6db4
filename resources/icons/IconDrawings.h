#pragma once
// The plug-in's icons, drawn here as plain shapes on a transparent ground:
// the one table from which draw_icons writes the PNGs under resources/icons/
// and the bundle file resources/te2_icons.qrc (prefix "/te2_icons"). Each icon
// is drawn on a square canvas of IconCanvasSize pixels with strokes thick
// enough to stay legible when scaled down to 12 pixels. Tool-strip icons are
// one light colour with transparent cut-outs, so that a silhouette of them
// (hover, checked, tint) still reads.

#include <vector>

#include <QImage>

class QPainter;

constexpr int IconCanvasSize = 64;

struct IconDrawing {
    const char* name; // the resource name, e.g. "error.png"
    void (*draw)(QPainter& painter);
};

const std::vector<IconDrawing>& IconDrawings();

// A transparent canvas with the icon drawn on it.
QImage DrawIcon(const IconDrawing& drawing);
