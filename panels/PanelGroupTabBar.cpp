/*
 * Passes the parent on to CustomTabBar and adds no behaviour of its own.
 */
#include "panels/PanelGroupTabBar.h"

PanelGroupTabBar::PanelGroupTabBar(QWidget* parent) : CustomTabBar(parent) {}

PanelGroupTabBar::~PanelGroupTabBar() = default;

#include "moc_PanelGroupTabBar.cpp"
