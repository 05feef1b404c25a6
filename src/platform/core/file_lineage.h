#pragma once

// Which content a file holds, kept beside it in a side file of the program's own (".<name>.lineage"):
// the identity of the content and the version of the file that the program last wrote under it.

#include <string>

#include "platform/core/atomic_file.h"

// Copies of the program may have one project file open. A project file has no place to name its
// project, and a copy that finds the file changed must tell another copy's save of the project (its
// identity stays) from another project put in the file's place (a Save as onto it begins a new
// identity), however many saves followed. Every write of the program notes the version it left,
// under the file's lock; a version that the record does not describe was written by another program
// or is being written, and the record then tells nothing about it.
struct FileLineage
{
    std::string identity;
    // The file as the program left it: device, inode, size and modification time (the change time
    // is not kept: a look at the file's rights changes it, not its content).
    FileStamp version;
    bool Describes(const FileStamp& stamp) const;
};

// The side file of the file at `path`: beside the file the path names (a link followed), so that
// every copy finds one record whichever name it opened.
std::string LineageFilePath(const std::string& path);

// Reads the record beside the file at `path`; false when there is none, or what stands there is no
// record the program wrote whole (a link, a fifo, a cut, changed or overlong record is never taken).
bool ReadLineage(const std::string& path, FileLineage& lineage);

// The identity of what the file at `path` holds in the version `stamp`: the record's while it
// describes that version; empty when that is not known.
std::string IdentityOf(const std::string& path, const FileStamp& stamp);

// While the program holds the file's lock (FileWriteLock): the file as it is now (`saved`) is a save
// of what it held and keeps its identity; a file without a record begins one.
void NoteLineageSave(const std::string& path, const FileStamp& saved);

// The identity of the file at `path` as it was read (`read`), noted in its record when it has none
// or one that does not describe this version (written by another program): a record found keeps
// its identity, none found begins a new one. Only while nobody writes the file (its lock is free
// and it is still the version read); empty otherwise or when the record cannot be written.
std::string TakeUpLineage(const std::string& path, const FileStamp& read);

// While the program holds the file's lock and puts other content into the file (a Save as onto
// it): a new identity is noted at once, before the first byte is written, so that no other copy
// takes what follows for a save of what it had. Kept once the write has succeeded (Keep, which
// notes the version written); otherwise the record goes back to what it was.
class NewLineage
{
public:
    explicit NewLineage(std::string path);
    ~NewLineage();
    NewLineage(const NewLineage&) = delete;
    NewLineage& operator=(const NewLineage&) = delete;

    void Keep();

private:
    std::string path_;
    std::string identity_;
    bool existed_ = false;
    bool wrote_ = false;
    std::string before_;
    bool kept_ = false;
};
