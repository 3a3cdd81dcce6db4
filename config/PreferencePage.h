#pragma once
// The preferences dialog's page to open, shared by the dialog, the window and
// the activity bar. 0 to 8 are the dialog's page rows in order; 9 is no page.

enum PreferencePage {
    PageGeneral = 0,
    PageKeyboard = 1,
    PageTabsAndSpacing = 2,
    PageFontsAndColors = 3,
    PageCodeEditor = 4,
    PageOutput = 5,
    PageMel = 6,
    PagePython = 7,
    PagePylint = 8,
    PageLastUsed = 10, // the page current when the dialog was last closed
};
