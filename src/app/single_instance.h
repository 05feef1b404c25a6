#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Only one copy of the program runs per user: the first takes a lock file named after the program
// in the user's runtime folder and holds it until the process ends. A lock left behind by a run
// that crashed belongs to no living process and is taken over.
class SingleInstanceGuard
{
public:
    explicit SingleInstanceGuard(const QString& name);
    ~SingleInstanceGuard();

    // False when another running copy holds the lock.
    bool IsFirst() const { return first_; }
    QString LockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    bool first_ = true;
};
