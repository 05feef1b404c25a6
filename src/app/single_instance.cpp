#include "app/single_instance.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace {
// A starting copy writes its name into the lock within microseconds of creating it; a lock that
// has named no owner for this long was left by a run that died in between.
constexpr qint64 OwnerlessLockAgeSeconds = 10;

bool IsOwnerlessLeftover(const QLockFile& lock, const QString& path)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false;
    const QFileInfo info(path);
    return info.exists() && info.lastModified().secsTo(QDateTime::currentDateTime()) > OwnerlessLockAgeSeconds;
}
}  // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    path_ = QDir(folder).filePath(name + QStringLiteral(".lock"));
    lock_ = std::make_unique<QLockFile>(path_);
    // A running copy may hold the lock for days; only a dead owner makes it stale.
    lock_->setStaleLockTime(0);
    bool locked = lock_->tryLock(0);
    if (!locked && lock_->error() == QLockFile::LockFailedError && IsOwnerlessLeftover(*lock_, path_)) {
        // The removal fails while a living copy holds the lock's file lock.
        lock_->removeStaleLockFile();
        locked = lock_->tryLock(0);
    }
    if (!locked) {
        // Only a lock held by another copy keeps this one out; a folder we cannot write to must
        // not stop the program from starting.
        first_ = lock_->error() != QLockFile::LockFailedError;
    }
}

SingleInstanceGuard::~SingleInstanceGuard() = default;
