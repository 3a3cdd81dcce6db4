#pragma once
// The files a drag carries: of its URLs, those whose local path names an
// existing file (not a folder), as absolute paths, from the last URL to the
// first. A drop target opens each at one index fixed before the first, in
// front of the one opened before it, so the files end in their dropped order.
// URLs that are not local files, folders and missing files are left out.

#include <QStringList>

class QMimeData;

QStringList DroppedFilePaths(const QMimeData* data);
