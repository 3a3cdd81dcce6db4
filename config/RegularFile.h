#pragma once
// The check every road that reads a file makes before it opens it: opening a
// named pipe waits for a writer for ever, and a device or a folder holds no
// text, so only a regular file (a link to one included) is read.

#include <QString>

// Empty for a regular file and for a path where nothing is (opening it then
// reports that); otherwise why it is not read, as "it is a named pipe, not a
// regular file".
QString WhyNotRegularFile(const QString& path);
