#pragma once
// The one-tab strip in the output panel's header ("OUTPUT"): the painted tab
// strip as it is, without drags, drops or close buttons, which the panel
// switches off.

#include "mainwindow/widgets/CustomTabBar.h"

class PanelGroupTabBar : public CustomTabBar {
    Q_OBJECT

public:
    explicit PanelGroupTabBar(QWidget* parent = nullptr);
    ~PanelGroupTabBar() override;
};
