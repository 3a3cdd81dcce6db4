#pragma once
// The one checked write behind every file the editor writes (documents,
// settings stores, the workspace file): a write may put fewer bytes than
// asked without saying why, and a buffered one reports a full disk only when
// it is flushed, so a bare write can look like success on a full disk.

#include <QByteArray>
#include <QFileDevice>

// Whether the test write limit applies: it stands for a full disk under the
// files the user keeps, not under the editor's scratch copies.
enum class WriteLimit { Applies, Ignored };

// Writes until every byte is written (a short write is followed by another,
// which then fails and names the cause) and flushes; true when all of bytes
// reached the file without an error.
bool WriteWhole(QFileDevice& file, const QByteArray& bytes, WriteLimit limit = WriteLimit::Applies);

// For tests: every write the limit applies to stops after this many bytes, as
// on a full disk; a negative limit (the default) writes everything.
void SetWriteLimitForTesting(qint64 bytes);
