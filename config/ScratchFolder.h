#pragma once
// A private folder in the system's temporary folder for what the editor
// reads or writes only on the way (the INI files' scratch copies). It is
// named "tolvaneEditor2-XXXXXX" and holds the lock "owner.lock" for as long
// as it lives, so that a folder left behind by a session that was killed is
// known for the editor's own and for stale: its lock names a process that is
// gone. RemoveStale clears those at start-up and leaves everything else.

#include <memory>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

class QLockFile;

class ScratchFolder {
public:
    explicit ScratchFolder(const QString& parent = QDir::tempPath());
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Whether the folder exists and is locked as this session's.
    bool isValid() const;
    QString path() const;

    // Removes the folders under `parent` that sessions now gone left behind:
    // named as above, owned by this user, their lock held by no live process.
    // The number removed.
    static int RemoveStale(const QString& parent = QDir::tempPath());

private:
    QTemporaryDir folder;
    std::unique_ptr<QLockFile> owner; // released before the folder goes
};
