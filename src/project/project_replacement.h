#pragma once

// Another project put into a project file that another copy of the program may have open: a write
// that gives the file a new identity, so that the other copy is told its project was replaced and
// never saves into the new one.

#include <functional>
#include <string>

// While the program holds the lock of `target` (FileWriteLock): `write` puts another project into
// the file. The file's lineage takes a new identity before the first byte is written, kept once
// `write` has succeeded and put back otherwise; the file's last write is noted as a replacement, not
// as a save of what it held (NoteSavedUnderLock). What `write` returns.
bool WriteReplacingProject(const std::string& target, const std::function<bool()>& write);
