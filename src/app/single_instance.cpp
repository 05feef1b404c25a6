#include "app/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

SingleInstanceGuard::SingleInstanceGuard(const QString& name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    path_ = QDir(folder).filePath(name + QStringLiteral(".lock"));
    lock_ = std::make_unique<QLockFile>(path_);
    // A running copy may hold the lock for days; only a dead owner makes it stale.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        // Only a lock held by another copy keeps this one out; a folder we cannot write to must
        // not stop the program from starting.
        first_ = lock_->error() != QLockFile::LockFailedError;
    }
}

SingleInstanceGuard::~SingleInstanceGuard() = default;
