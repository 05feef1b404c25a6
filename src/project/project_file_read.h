#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A project file is read to a bound, and its bytes are a project file only up to where they stop
// being one. Whatever stands at its name (a project followed by gigabytes of zeros, a sparse file
// of two gigabytes, a project with a long tail of something else), the program reads no more than
// a project file can hold and stops where the file stops being one:
//  - at the first block of 64 KiB of zero bytes, which no project file holds (a hole, a zeroed
//    tail);
//  - 64 KiB past the end of the root element: what follows a project is no part of it;
//  - at LargestProjectFile(): more than any project file the program writes.
// What was read up to there is kept, so that the whole positions in it can be taken over.

struct ProjectFileRead
{
    // Why the reading stopped before the end of the file; None when `text` holds the whole file.
    enum class Stop
    {
        None,
        ZeroBlock,    // `text` ends where the zero bytes begin
        PastRootEnd,  // the file goes on past the root's end
        TooLarge,     // the file is larger than LargestProjectFile()
    };
    std::string text;
    Stop stop = Stop::None;
};

// One gigabyte (a project of many thousand positions) unless a test sets it.
size_t& LargestProjectFile();

// Reads the project file at `path` (a link is followed) to the bounds above. False, with the path
// and the reason, when it cannot be read at all (gone, no rights, not a regular file).
bool ReadProjectFileText(const std::string& path, ProjectFileRead& read, std::string* error = nullptr);

// The message that names where the bytes of a project file stop being one, in the user's
// language, with `source` and the line and column: the reading stopped early (`stop`), a zero byte
// stands in a UTF-8 text, or content follows the root element. Nothing when none of that holds (the
// parser names any other damage).
std::optional<std::string> ProjectTextDamage(std::string_view text, ProjectFileRead::Stop stop,
                                             const std::string& source);
