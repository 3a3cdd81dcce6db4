/*
 * Recolours single roles in a copy of a widget's palette and sets the copy back, so the roles not
 * named here keep their colours.
 */
#include "panels/SideBarColors.h"

#include <QPalette>
#include <QWidget>

#include "config/ColorScheme.h"

namespace {

void SetRole(QPalette& palette, QPalette::ColorRole role, const QColor& color)
{
    // The Disabled group is left out, so a disabled widget keeps its own colours.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, role, color);
}

} // namespace

void SetSideBarBaseColor(QWidget* widget)
{
    QPalette palette = widget->palette();
    SetRole(palette, QPalette::Base, PanelBaseColor);
    widget->setPalette(palette);
}

void SetSideBarColors(QWidget* widget)
{
    QPalette palette = widget->palette();
    SetRole(palette, QPalette::Base, PanelBaseColor);
    SetRole(palette, QPalette::Highlight, PanelHighlightColor);
    widget->setPalette(palette);
}
