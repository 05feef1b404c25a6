#pragma once

// Another project put into a project file that another copy of the program may have open: the
// user's consent first, then a write that gives the file a new identity, so that the other copy is
// told its project was replaced and never saves into the new one.

#include <functional>
#include <string>

// While the program holds the lock of `target` (FileWriteLock): `write` puts another project into
// the file. The file's lineage takes a new identity before the first byte is written, kept once
// `write` has succeeded and put back otherwise; the file's last write is noted as a replacement, not
// as a save of what it held (NoteSavedUnderLock). What `write` returns.
bool WriteReplacingProject(const std::string& target, const std::function<bool()>& write);

// New project onto `chosen`: when another copy of the program has the file open, or who has it open
// cannot be read, the user is asked first whether its project is to be replaced by a new one
// (`asked` then says so: the others need not be told again). True when the new project may go on;
// false when the user said No, or, with `error` set, when the wait for another program's write that
// held the register ended.
bool MayNewProjectReplace(const std::string& chosen, bool& asked, std::string* error);
