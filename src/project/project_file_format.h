#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The project file: one XML document whose root "KorvestaXmlFile" holds one element per position,
// in the order of the position list. This module creates such files, adds position elements and
// reads the list of positions back, checking what it reads.

inline constexpr const char* ProjectRootName = "KorvestaXmlFile";
// The deepest nesting of a project file: root, position, form, class, control and "Atributte". A
// reader keeps nothing below it.
inline constexpr int ProjectFileDepth = 6;

// "Cells" followed by the column and the row number ("Cells112" is column 1, row 12).
std::string GridCellAttributeName(int col, int row);

// The lines a memo's "Atributte" element stores: "Line0" up to its "LineCount", at most `most`. A
// count that is no count leaves the lines stored, in their order, to say how many there are: a memo
// whose count was damaged keeps its lines.
class XmlAttributeIndex;
std::vector<std::string> StoredMemoLines(const XmlAttributeIndex& attributes, int most);

// A position name becomes an element tag and may become part of a file name: letters (A to Z, a to
// z, Ä, Ö, Ü, ä, ö, ü and ß, in UTF-8) and digits, not starting with a digit, at most 64 characters.
bool IsValidPositionName(std::string_view name);
// A number of pieces: digits only (empty allowed).
bool IsValidPieceCount(std::string_view pieces);

struct PositionEntry
{
    std::string name;    // "Name"
    std::string pieces;  // "PosStk"
};

// A position whose stored name an earlier one of the file already has, and the name it gets.
struct PositionRename
{
    int number = 0;  // its place in the file, from 1
    std::string stored;
    std::string now;
};

// Reads the positions of a project file. Fails, with a message that names the file and the reason,
// when the file cannot be read, is no well-formed XML, is no project file, holds no position, or a
// position has a name or number of pieces that a project file cannot hold. `tooDeep` receives the
// paths of the elements nested deeper than a project file (ProjectFileDepth), which no reader keeps.
// A name that an earlier position already has is made unique, as the position dialogs never allow
// two positions of one name (everything that lists parts by position would merge them): the first
// keeps it, a later one gets a letter after it ("Position1b"); `renamed` lists each such change.
bool ReadPositionEntries(const std::string& path, std::vector<PositionEntry>& positions, std::string* error,
                         std::vector<std::string>* tooDeep = nullptr, std::vector<PositionRename>* renamed = nullptr);
// The same for a text; `source` names it in the message.
bool ParsePositionEntries(std::string_view text, const std::string& source, std::vector<PositionEntry>& positions,
                          std::string* error, std::vector<std::string>* tooDeep = nullptr,
                          std::vector<PositionRename>* renamed = nullptr);

// A project file's text as its positions stand in it: each position element found, parsed and
// checked on its own, so that a project is never held as one document.
struct ProjectScan
{
    // Each position element's first byte and length in the text (in `written` when that is set).
    std::vector<std::pair<size_t, size_t>> spans;
    std::vector<PositionEntry> positions;  // as the file holds them, not yet checked
    std::vector<std::string> tooDeep;      // the elements below ProjectFileDepth, left out
    // A text in a form that cannot be cut as it is (another encoding) is parsed whole and stands
    // here as the XML layer writes it.
    std::string written;
};
// Scans a project file's text. Fails, with a message that names `source` and the reason, when it is
// no well-formed XML or is no project file.
bool ScanProjectText(std::string_view text, const std::string& source, ProjectScan& scan, std::string* error);
// The same for a file as ReadProjectFileText read it: a file whose reading stopped early is
// damaged where it stopped.
struct ProjectFileRead;
bool ScanProjectRead(const ProjectFileRead& read, const std::string& source, ProjectScan& scan, std::string* error);
// The checks of ReadPositionEntries on a scan.
bool CheckPositionEntries(const ProjectScan& scan, const std::string& source, std::vector<PositionEntry>& positions,
                          std::string* error, std::vector<std::string>* tooDeep = nullptr,
                          std::vector<PositionRename>* renamed = nullptr);

// True when `bytes` are one whole element of that tag as far as its ends tell: its start tag at the
// first byte and its end at the last. A file changed in place by another program, with its size and
// time as they were, leaves other bytes at a remembered place.
bool HoldsElement(std::string_view bytes, std::string_view tag);

// Where a writer put the positions into a new content: each position element's first byte and
// length, and whether its text is new (written now) rather than bytes taken over from the file as
// it was read, which were read back as a whole when the file was read.
struct PositionPlaces
{
    std::vector<std::pair<size_t, size_t>> spans;
    std::vector<bool> written;
};

// True when `content` reads back as a project file that holds positions of exactly these names, in
// this order; false with the reason, naming `path`, when it does not. With the `places` of the
// positions, only what the writer made is read: the text around the positions (the root, blanks,
// notes) whole, the positions' ends and start tags, and the texts written now whole; a position
// taken over from the file is not read again through its hundred kilobytes.
bool IsProjectTextOf(std::string_view content, const std::string& path, const std::vector<std::string>& names,
                     std::string* error, const PositionPlaces* places = nullptr);
// The error log that goes with the project file at `path`: "<file>_error.log" beside it (shortened
// where that name would be longer than the file system takes).
std::string ErrorLogPath(const std::string& path);
// Replaces the project file at `path` by `content`, completely or not at all, and only when the
// content reads back as a project file of these positions (IsProjectTextOf): otherwise the old file
// stays and the reason is given as for a write that failed.
bool SaveProjectText(const std::string& path, const std::string& content, const std::vector<std::string>& names,
                     std::string* error, const PositionPlaces* places = nullptr);
// A test's stand-in for a writer that went wrong: when set, it changes every content SaveProjectText
// is handed before the check. Empty in the program.
std::function<void(std::string&)>& ProjectTextFaultForTests();


// Writes a new project file that holds only the root element (replacing a file of that name).
bool CreateEmptyProjectFile(const std::string& path, std::string* error);
// The attribute of a position's "Einbau_Montageteile" element that says where its parts come from,
// and its values: a calculation of the inputs as stored whose checks pass or fail, or none. A file
// written before knows nothing of it: its positions' parts are taken as they stand.
constexpr const char* kPartsStateAttribute = "Rechenstand";
constexpr const char* kPartsChecksPass = "erfuellt";
constexpr const char* kPartsChecksFail = "nicht_erfuellt";
constexpr const char* kPartsNotCalculated = "unberechnet";
// The attribute of a side distance's or the corner distance's box that says whether the user typed
// its value ("True") or the program placed it ("False"). A file written before knows nothing of it:
// its distances other than their start values count as typed, as they always did.
constexpr const char* kTypedAttribute = "Typed";

// Reasons used in messages.
std::string NotAProjectFileReason();
std::string MissingPositionReason(int row);
std::string ChangedByAnotherProgramReason();
std::string AnotherProjectReason();
std::string PositionNotInFileReason(const std::string& name);
std::string PositionTwiceInFileReason(const std::string& name);
std::string PositionAlreadyInFileReason(const std::string& name);
std::string PositionChangedInFileReason(const std::string& name);
std::string LastPositionOfFileReason();
