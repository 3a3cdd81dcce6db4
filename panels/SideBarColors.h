#pragma once
// The side bar's views draw their fields, lists and trees on the panel colours
// (PanelBaseColor as Base, PanelHighlightColor as Highlight), in the active and
// the inactive colour group alike.

class QWidget;

// Base only: for text fields.
void SetSideBarBaseColor(QWidget* widget);
// Base and Highlight: for lists and trees.
void SetSideBarColors(QWidget* widget);
