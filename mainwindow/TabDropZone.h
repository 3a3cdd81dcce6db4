#pragma once
// Where a dragged tab or dragged files land on an editor group's editor area:
// the group itself, a new group shown before or after it, or nowhere.

enum TabDropZone { DropZoneCenter = 0, DropZoneBefore = 1, DropZoneAfter = 2, DropZoneNone = 3 };
