#pragma once
// One find-in-files hit: the window's search makes them, the side bar carries
// them to the results tree. A line with several hits gives one record per hit,
// each with the same line text.

#include <QString>

struct SearchMatch {
    QString fileName; // the file's name without its folder
    QString displayName; // what the results show for the file (a buffer's tab name)
    QString lineText; // the line holding the hit, trimmed
    int position = 0; // the hit's start in the whole text, a line break counting one
};
