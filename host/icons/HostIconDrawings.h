#pragma once
// The few icons of Maya's own resources that the plug-in shows, drawn here as
// plain shapes so that the stand-in can offer them under Maya's names
// (":/moveLayerUp.png", ...). draw_host_icons writes them as the PNGs beside
// this file, listed in host_icons.qrc, which the stand-in's runtime library
// carries; the build never runs the generator.

#include <vector>

#include <QImage>

class QPainter;

constexpr int HostIconSize = 32;

struct HostIconDrawing {
    const char* name; // the resource name under ":/", e.g. "moveLayerUp.png"
    void (*draw)(QPainter& painter);
};

const std::vector<HostIconDrawing>& HostIconDrawings();

// A transparent canvas with the icon drawn on it.
QImage DrawHostIcon(const HostIconDrawing& drawing);
