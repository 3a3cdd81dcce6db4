#pragma once
// The side bar's current view, equal to its stack index; the activity bar
// shows the same choice. The int base keeps any number a valid value, so the
// bars can be handed one outside the three views and ignore it.

enum SideBarView : int { ViewExplorer = 0, ViewSearch = 1, ViewQuickHelp = 2 };
