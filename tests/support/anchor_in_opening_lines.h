#pragma once

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "model/item_records.h"

// The lines of the message list that refuse an anchor, a fixing, a VX anchor's load point or a
// pin standing in an opening, in German or English (Chinese shows the English ones): each names
// the point, its place and the opening by its kind and number.

inline bool NamesAnAnchorInAnOpening(const std::string& line)
{
    static const std::regex german(
        "^(VX-Anker|Lastangriffspunkt des VX-Ankers|Verankerung|Zweiter Dorn der Verankerung) .*\\(X -?[0-9.,]+, Y "
        "-?[0-9.,]+\\) steht in der (rechteckigen|runden|polygonalen) Öffnung [0-9]+ \\(X ");
    static const std::regex english(
        "^(VX anchor|Load point of the VX anchor|Upper anchoring|Lower anchoring|Second pin of the lower anchoring) "
        ".*\\(X -?[0-9.,]+, Y -?[0-9.,]+\\) stands in (rectangular|round|polygonal) opening [0-9]+ \\(X ");
    return std::regex_search(line, german) || std::regex_search(line, english);
}

struct NamedOpening
{
    ItemKind kind = ItemKind::RectOpening;
    int number = 0;
    bool operator==(const NamedOpening&) const = default;
};

// The openings such lines name, each once, in the order of the lines.
inline std::vector<NamedOpening> OpeningsNamedForAnchors(const std::vector<std::string>& lines)
{
    static const std::regex named(
        "(rechteckigen|runden|polygonalen) Öffnung ([0-9]+) \\(X |(rectangular|round|polygonal) opening ([0-9]+) \\(X ");
    std::vector<NamedOpening> openings;
    for (const std::string& line : lines) {
        std::smatch found;
        if (!NamesAnAnchorInAnOpening(line) || !std::regex_search(line, found, named))
            continue;
        const std::string kind = found[1].matched ? found[1].str() : found[3].str();
        const int number = std::stoi(found[2].matched ? found[2].str() : found[4].str());
        const NamedOpening opening{kind == "rechteckigen" || kind == "rectangular" ? ItemKind::RectOpening
                                   : kind == "runden" || kind == "round"          ? ItemKind::RoundOpening
                                                                                   : ItemKind::PolygonOpening,
                                   number};
        if (std::find(openings.begin(), openings.end(), opening) == openings.end())
            openings.push_back(opening);
    }
    return openings;
}
