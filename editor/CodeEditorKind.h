#pragma once
// What a tab holds: an internal buffer (a file of its own in the internal
// buffer folder, not watched) or a file on disk (watched for outside changes).

enum CodeEditorKind { KindInternalBuffer = 0, KindFile = 1 };
