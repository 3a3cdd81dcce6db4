#pragma once
// What the go-to popup opens for: a file of the workspace, a symbol of the
// current file, a line, or the switcher between the active group's tabs.

enum GoToFilterType { GoToFilterFile = 0, GoToFilterSymbol = 1, GoToFilterLine = 2, GoToFilterUsedEditor = 3 };
