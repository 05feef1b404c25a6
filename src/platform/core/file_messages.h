#pragma once

// The file layer's messages, and the number texts' one, in the user's language: each message is an id with its arguments,
// rendered through the text table of the language the program runs in (German, English, Chinese).

#include <initializer_list>
#include <string>
#include <string_view>

enum class FileText : int
{
    PathReason,          // "%1: %2": a file and why nothing is read or written there
    SystemError,         // the reason for a system error number this table has no words for
    LinkAtName,          // a link at a name that is not followed
    NotARegularFile,     // %2: what stands there instead (KindFifo …)
    KindFifo,
    KindSocket,
    KindDevice,
    KindFolder,
    KindOther,
    NameTooLong,         // %2 bytes of the name, %3 bytes the file system takes
    ReplacedWhileOpened, // the file at the name was swapped while it was opened
    OldFileNotRemoved,   // %2: the reason
    FileBecameShorter,
    WaitEndedByUser,
    WaitingForOther,     // %1 the file, %2 seconds so far
    CancelWait,
    LockFolder,          // %1 the folder, %2 the reason
    LockLink,
    LockNotRegular,      // %2: what stands there instead
    LockNotOpened,       // %2 the reason
    LockOwner,           // %2 the reason, %3 the lock file's owner, %4 this user
    LockUnsupported,     // %2 the reason
    LockStalled,         // %2 seconds without progress
    LockBusy,            // another program holds the lock, its write goes on
    LockStalledUsers,    // the others that have the file open follow
    UserLine,            // %1 user, %2 host, %3 since
    UserLineElsewhere,   // what follows the line of a copy on another computer: %1 how long ago
    MoreUsers,           // %1 how many more are not listed
    DateFormat,          // strftime format of "since"
    AgeDay,
    AgeDays,
    AgeHour,
    AgeHours,
    AgeMinute,
    AgeMinutes,
    AgeUnderMinute,
    NameCutMark,         // what stands where a long name was cut
    NotEntered,          // %1 the reason: this copy could not enter itself in the register
    UsersUnknown,        // %1 the file, %2 the reason: who has it open cannot be read
    NewProjectOverOne,   // %1 the file, %2 the other copy: New project would replace the project it has open
    NewProjectOverMany,  // %1 the file, %2 how many copies, %3 who they are: the same for several copies
    NewProjectUsersUnknown, // %1 the file, %2 the reason: who has it open cannot be read, before New project
    NotXmlFrom,          // %1 the file, %2 line, %3 column where reading stops: no XML, so no project
    NotAProjectRoot,     // %1 the root element that a project file has and this file lacks
    NotAFloatingPoint,   // %1 the text: the number texts' one message, shown as the classic box
    ProjectZerosFrom,    // %1 the project file, %2 line, %3 column where its zero bytes begin
    ProjectZeroByte,     // %1 the project file, %2 line, %3 column of a zero byte
    ProjectAfterEnd,     // %1 the project file, %2 line, %3 column of what follows the project's end
    ProjectTooLarge,     // %1 the project file, %2 the largest size in MB
    ProjectNotOpened,    // the first sentence of the box when a project file cannot be opened
    RescueWholeOne,      // %1 the name of the one position that stands whole in a damaged file
    RescueWholeMany,     // %1 how many positions stand whole, %2 their names
    RescueNotWhole,      // %1 the names of what does not read whole
    RescuePartFrom,      // %1 the line where a damaged part that names no position begins
    RescueMore,          // %1 how many more names are not listed
    RescueQuestion,      // whether the whole positions go into a new file
    RescueFileName,      // %1 the damaged file's name without its suffix
    RescueNotOntoDamaged, // %1 the damaged file, chosen as the new file
    RescueNotWritten,    // the new file could not be written; the reason follows
    ListBadName,         // %1 the file, %2 the position's number, %3 its name: no valid position name
    ListBadPieces,       // %1 the file, %2 the position's name, %3 its piece count: no valid count
    ListNoPosition,      // %1 the file: it holds no position
    ContentAfterRoot,    // %1 the file, %2 the root element: more follows the root element
    MissingPosition,     // %1 the position's number: the file holds no such position
    ChangedByOther,      // the file was changed by another program since it was opened
    AnotherProject,      // the file holds another project now
    PositionGone,        // %1 the position's name: no longer in the file
    PositionTwice,       // %1 the position's name: stands more than once in the file
    LastPosition,        // the position is the file's last one
    PositionPresent,     // %1 the position's name: a position of that name stands in the file already
    PositionChanged,     // %1 the position's name: changed in the file by another program
    NewContentRefused,   // %1 the file, %2 what is wrong: the new content would not open again
    NewContentCount,     // %1 positions found, %2 positions listed
    NewContentOutside,   // a position lies outside the content
    NewContentBeside,    // content beside the root element
    NewContentBetween,   // an element between the positions
    NewContentNamed,     // %1 the position's number, %2 its name, %3 the name listed
    NewContentNotWhole,  // %1 the position's number: no whole element
    NewContentEmpty,     // no position
    ListMismatch,        // %1 the file: the position list does not fit the file
    BadPositionName,     // %1 the file, %2 the name: not a valid position name
    BadPieceCount,       // %1 the file, %2 the count: not a valid piece count
    Count
};

// The language the messages are given in: 0 German, 1 English, 2 Chinese (the program's language
// numbers); any other counts as German. The program sets it when it starts and when the user
// chooses another language. Any thread may read it.
void SetFileTextLanguage(int language);
int FileTextLanguage();

// The text of `id` in the current language, with "%1", "%2" … replaced by `arguments` in order.
std::string FileTextOf(FileText id, std::initializer_list<std::string_view> arguments = {});
// The same in the given language (the table of every language is tested as a whole).
std::string FileTextIn(int language, FileText id, std::initializer_list<std::string_view> arguments = {});

// Why a system call failed with `code` (errno), in the current language: never the system's own
// English text inside a box of another language.
std::string SystemReason(int code);
std::string SystemReasonIn(int language, int code);

// "<path>: <the system's reason for code>" in the current language.
std::string PathSystemReason(const std::string& path, int code);
