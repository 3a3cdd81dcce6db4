#pragma once
// What the window's Execute commands run of the focused editor.

enum ExecuteType {
    ExecuteTypeAll = 0, // the whole text
    ExecuteTypeSelection = 1, // the selection, or the whole text without one
    ExecuteTypeLine = 2, // the cursor's line
};
