#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The mounting parts of every position of a saved project, gathered into a temporary SQLite
// database "DBTempMont.tmp" (table DBTempMont: one row per part element and position) so that the
// parts list can sum the pieces per article over positions and panels. Every statement is a
// constant text with bound values: the texts of a project file (user-typed fixing means among
// them) never steer a statement.

// "DBTempMont.tmp" in the user's cache folder.
std::string DefaultPartsDatabasePath();

// One article of a category: its designation, description and the pieces summed over the part
// entries, each weighted by its position's number of panels.
class XmlElement;
struct ArticleWords;

struct PartsRow
{
    std::string designation;
    std::string description;
    int64_t sum = 0;
    // The sum lies beyond what 64 bits hold (sum is then their largest value): the list says so
    // instead of printing a number.
    bool sumTooLarge = false;
};

struct PartsDatabaseBuild
{
    bool ok = false;
    std::string error;  // when not ok: the database file that could not be made, and why
    // Positions of which an element could not be read (no name, no panel count, a part without its
    // texts or with a count that is no whole number or longer than the nine digits a box takes,
    // a suction holder or channel without the memo of its fixing) or that hold a part no
    // calculation makes (an unknown name, a second element of one name): those elements count as
    // no parts.
    std::vector<std::string> incompletePositions;
    // Positions whose parts no calculation of their stored inputs made, and those whose last
    // calculation found a check that fails, in file order: their parts are not ordered.
    std::vector<std::string> uncalculatedPositions;
    std::vector<std::string> failingPositions;
};

class PartsDatabase
{
public:
    explicit PartsDatabase(std::string path = DefaultPartsDatabasePath());
    ~PartsDatabase();
    PartsDatabase(const PartsDatabase&) = delete;
    PartsDatabase& operator=(const PartsDatabase&) = delete;

    const std::string& Path() const { return path_; }

    // Replaces the database file by a new one holding the parts of the project whose root element
    // is given (the project file's document). The n-th position element is the position of the
    // n-th name of `positionNames` (the position list, whose names are unique also where a file
    // repeats one); past those, the element's "Name" names it. With `listWords`, every article's
    // description is made anew from its number in those words, whatever language its position was
    // calculated in; without, or for an article whose number no calculation makes, it is the text
    // the position stores.
    PartsDatabaseBuild Build(const XmlElement& projectRoot, const std::vector<std::string>& positionNames = {},
                             const ArticleWords* listWords = nullptr);
    // The same for a project whose positions `walk` hands over one after the other, in file order;
    // a walk that fails gives its reason as the build's error.
    using PositionWalk =
        std::function<bool(const std::function<void(const XmlElement&)>& visit, std::string* error)>;
    PartsDatabaseBuild Build(const PositionWalk& walk, const std::vector<std::string>& positionNames = {},
                             const ArticleWords* listWords = nullptr);

    // The articles of the category whose part names begin with `key`, of the whole project or of
    // the position of that name, with at least one piece per panel, ordered by designation and
    // then description: one row per article number, and one per text of the parts without a
    // number (the fixing means). The whole project's are those of the positions ordered: a position whose
    // parts no calculation of its inputs made, or whose checks fail, is left out. Beside the parts
    // a position stores, a category holds the fixings to the building its parts call for (the
    // suction holders' and the anchor channels', by the memo of their place). Throws
    // std::runtime_error (naming the file) when the database cannot be read.
    std::vector<PartsRow> CategoryRows(const std::string& key,
                                       const std::optional<std::string>& position = std::nullopt) const;

private:
    std::string path_;
};
