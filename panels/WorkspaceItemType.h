#pragma once
// The item types of the workspace tree, kept as each QTreeWidgetItem's type.

enum WorkspaceItemType : int {
    ItemFolder = 0,
    ItemFile = 1,
    // The lone child of a folder that has entries but has not been listed yet.
    ItemPlaceholder = 2,
};
