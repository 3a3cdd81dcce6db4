#pragma once
// The side bar's current view, equal to its stack index; the activity bar
// shows the same choice.

enum SideBarView { ViewExplorer = 0, ViewSearch = 1, ViewQuickHelp = 2 };
