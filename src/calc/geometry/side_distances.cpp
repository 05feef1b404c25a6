#include "calc/geometry/side_distances.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "calc/calculation_messages.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/outline_edges.h"
#include "calc/checks/check_common.h"
#include "calc/checks/usable_values.h"
#include "calc/form_access.h"
#include "model/design_model.h"
#include "model/typed_distances.h"
#include "platform/core/number_text.h"
#include "model/text_language.h"

namespace {

struct SidePair
{
    const char* leftField;
    const char* rightField;
    const char* germanName;   // "VX-Anker"
    const char* englishName;  // "VX anchor"
    const char* distance;     // "l1"
    bool leftPresent;
    bool rightPresent;
    float left;
    float right;
    float least;
};

std::vector<SidePair> Pairs(const DesignModel& m)
{
    return {
        {"VXLiX", "VXReX", "VX-Anker", "VX anchor", "l1", m.VXPresentLi == 1, m.VXPresentRe == 1, m.VXLiX, m.VXReX,
         VXLeastEdgeDistance(m)},
        {"HulsObLiX", "HulsObReX", "Verankerung oben", "Upper anchoring", "l2", true, true, m.HulsObLiX, m.HulsObReX,
         m.SleeveMinEdgeDistance},
        {"HulsUnLiX", "HulsUnReX", "Verankerung unten", "Lower anchoring", "l3", true, true, m.HulsUnLiX, m.HulsUnReX,
         m.SleeveMinEdgeDistance},
    };
}

class Lines
{
public:
    Lines(const DesignModel& m, std::vector<MisplacedDistance>& out)
        : m_(m)
        , out_(out)
    {
    }

    // In the user's number format, with the decimals of the element's boxes.
    std::string Cm(double value) const
    {
        return FormatFixed(value, m_.NumberPrecision, m_.NumberDigits) + " cm";
    }

    void Add(std::string field, std::string german, std::string english)
    {
        out_.push_back({std::move(field), std::move(german), std::move(english)});
    }

    // Two of one kind on one point would each be given the whole load of the point, and crossed
    // ones share it out with levers of the wrong sign: a pair must keep its order with room between.
    void Pair(const SidePair& p, float length)
    {
        const std::string both = std::string(p.leftField) + "/" + p.rightField;
        const bool pair = p.leftPresent && p.rightPresent;
        // A length that leaves no room for the least edge distances fits no value of the boxes:
        // one line says what to change instead of limits that exclude each other.
        if (pair && 2.0 * p.least >= length) {
            Add(both,
                std::string(p.germanName) + ": auf der Elementlänge " + Cm(length) + " passen " + p.distance
                    + " links und rechts nicht: je mindestens " + Cm(p.least)
                    + " (kleinster Randabstand), zusammen weniger als " + Cm(length)
                    + "; die Elementlänge muss größer sein als " + Cm(2.0 * p.least) + ".",
                std::string(p.englishName) + "s: " + p.distance + " left and right do not fit on the element length "
                    + Cm(length) + ": each at least " + Cm(p.least) + " (least edge distance), together less than "
                    + Cm(length) + "; the element length must be greater than " + Cm(2.0 * p.least) + ".");
            return;
        }
        if (!pair && 2.0 * p.least > length) {
            for (const bool left : {true, false}) {
                if (!(left ? p.leftPresent : p.rightPresent))
                    continue;
                Add(left ? p.leftField : p.rightField,
                    std::string(p.germanName) + (left ? " links" : " rechts") + ": auf der Elementlänge " + Cm(length)
                        + " passt kein " + p.distance + ": mindestens " + Cm(p.least)
                        + " (kleinster Randabstand) von beiden Enden; die Elementlänge muss mindestens "
                        + Cm(2.0 * p.least) + " sein.",
                    std::string(p.englishName) + (left ? " left" : " right") + ": no " + p.distance
                        + " fits on the element length " + Cm(length) + ": at least " + Cm(p.least)
                        + " (least edge distance) from both ends; the element length must be at least "
                        + Cm(2.0 * p.least) + ".");
            }
            return;
        }
        const double together = double(p.left) + p.right;
        if (pair && together >= length) {
            const bool meet = together == length;
            Add(both,
                std::string(p.germanName) + ": " + p.distance + " links " + Cm(p.left) + " und " + p.distance
                    + " rechts " + Cm(p.right) + (meet ? " stehen auf einem Punkt" : " kreuzen sich")
                    + " auf der Elementlänge " + Cm(length) + " (zusammen weniger als " + Cm(length) + ").",
                std::string(p.englishName) + "s: " + p.distance + " left " + Cm(p.left) + " and " + p.distance
                    + " right " + Cm(p.right) + (meet ? " stand on one point" : " cross") + " on the element length "
                    + Cm(length) + " (together less than " + Cm(length) + ").");
            return;
        }
        Side(p, true, pair, length);
        Side(p, false, pair, length);
    }

    // On the corner element each side has its own leg: only the least edge distances are the
    // pair's; where they stand on their legs is checked leg by leg.
    // A side whose leg has no room for any value is named once by the legs' check.
    void SidesOnLegs(const SidePair& p, float length, bool leftNamed, bool rightNamed)
    {
        if (!leftNamed)
            Side(p, true, true, length);
        if (!rightNamed)
            Side(p, false, true, length);
    }

private:
    void Side(const SidePair& p, bool left, bool pair, float length)
    {
        if (!(left ? p.leftPresent : p.rightPresent))
            return;
        const float value = left ? p.left : p.right;
        const std::string field = left ? p.leftField : p.rightField;
        const std::string germanSide = std::string(p.germanName) + (left ? " links: " : " rechts: ") + p.distance + " = "
                                       + Cm(value);
        const std::string englishSide = std::string(p.englishName) + (left ? " left: " : " right: ") + p.distance
                                        + " = " + Cm(value);
        if (value < p.least) {
            Add(field,
                germanSide + " ist kleiner als der kleinste Randabstand " + Cm(p.least) + " (Elementlänge "
                    + Cm(length) + ").",
                englishSide + " is less than the least edge distance " + Cm(p.least) + " (element length "
                    + Cm(length) + ").");
            return;
        }
        // A pair keeps its far ends apart by their order; a single one keeps the least distance
        // from the far end as from its own.
        const double most = double(length) - p.least;
        if (!pair && value > most) {
            Add(field,
                germanSide + " liegt nicht im Element: höchstens " + Cm(std::max(most, 0.0))
                    + " bei der Elementlänge " + Cm(length) + ".",
                englishSide + " lies outside the element: at most " + Cm(std::max(most, 0.0))
                    + " with the element length " + Cm(length) + ".");
        }
    }

    const DesignModel& m_;
    std::vector<MisplacedDistance>& out_;
};

// The value a box shows with one decimal fewer than the element's boxes, as the model keeps it.
float AsShown(const DesignModel& m, float value)
{
    double shown = value;
    TryTextToFloat(FormatFixed(value, m.NumberPrecision, m.NumberDigits - 1), shown);
    return static_cast<float>(shown);
}

// A VX anchor hangs br below the top edge at its place: it must stand above the bottom edge there.
void VXAnchorsOnTheHeight(const DesignModel& m, Lines& lines)
{
    const struct
    {
        bool present;
        float x;
        float y;
        float br;
        const char* field;
        const char* german;
        const char* english;
    } anchors[] = {{m.VXPresentLi == 1, m.VXAbsXLi, m.VXAbsYLi, m.VXLiY, "VXLiY", "links", "left"},
                   {m.VXPresentRe == 1, m.VXAbsXRe, m.VXAbsYRe, m.VXReY, "VXReY", "rechts", "right"}};
    for (const auto& a : anchors) {
        if (!a.present || !std::isfinite(a.y))
            continue;
        // The free outline's bottom is its lowest point; the standard outline's runs along its edge.
        const auto [bottom, top] = FacingEdgesAtVXAnchor(m, a.x);
        // Without an outline worked out there is no height to stand on.
        if (a.y > bottom || !(top > bottom))
            continue;
        const double height = double(a.y) + a.br - bottom;
        // br keeps the least bracket width of the type: a height not greater than that fits no br.
        const double least = LeastBracketWidth(m);
        if (least >= height) {
            lines.Add(a.field,
                      std::string("VX-Anker ") + a.german + ": auf der Elementhöhe am Anker "
                          + lines.Cm(std::max(height, 0.0)) + " passt kein br: mindestens " + lines.Cm(least)
                          + " (kleinster br des VX-Typs); das Element muss dort höher sein als " + lines.Cm(least) + ".",
                      std::string("VX anchor ") + a.english + ": no br fits on the element height at the anchor "
                          + lines.Cm(std::max(height, 0.0)) + ": at least " + lines.Cm(least)
                          + " (least br of the VX type); the element must be higher than " + lines.Cm(least)
                          + " there.");
            continue;
        }
        lines.Add(a.field,
                  std::string("VX-Anker ") + a.german + ": br = " + lines.Cm(a.br)
                      + " liegt nicht auf dem Element: kleiner als " + lines.Cm(std::max(height, 0.0))
                      + " (Elementhöhe am Anker).",
                  std::string("VX anchor ") + a.english + ": br = " + lines.Cm(a.br)
                      + " does not lie on the element: less than " + lines.Cm(std::max(height, 0.0))
                      + " (element height at the anchor).");
    }
}

// A lower fixing stands hu above the bottom edge at its own place, an upper one ho below the top
// edge at its own: under a sloped top or a gable the two of a side stand at different heights of the
// panel, and a lower one where the panel is lower than hu stands above its top edge (an upper one
// where it is lower than ho below its bottom edge) although the pair does not cross. A side whose
// crossing line names a height no greater than the one at the fixing says all there is to change.
void FixingsOnTheHeight(const DesignModel& m, const double (&crossingHeight)[7], Lines& lines)
{
    const bool corner = m.CornerPlateOn == 1;
    const float least = m.SleeveMinEdgeDistance;
    const PanelEnds ends = SideDistanceEnds(m);
    const struct
    {
        bool used;
        int sleeve;
        bool upper;
        float fromEdge;  // hu above the bottom edge, ho below the top edge
        float boxLeast;  // the least value of its box
        const char* field;
        const char* german;
        const char* english;
    } fixings[] = {
        {true, 1, false, m.HulsUnLiY, m.VerAnkTypUn[1] == 1 ? least : 0.0f, "HulsUnLiY", "Verankerung unten links",
         "Lower anchoring left"},
        {true, 2, false, m.HulsUnReY, m.VerAnkTypUn[2] == 1 ? least : 0.0f, "HulsUnReY", "Verankerung unten rechts",
         "Lower anchoring right"},
        // a pin or channel at the corner stands on the bottom edge
        {corner && m.VerAnkTypUn[0] == 1, 5, false, m.HulsMiUY, least, "HulsMiUY", "Verankerung unten an der Ecke",
         "Lower anchoring at the corner"},
        {true, 3, true, m.HulsObLiY, least, "HulsObLiY", "Verankerung oben links", "Upper anchoring left"},
        {true, 4, true, m.HulsObReY, least, "HulsObReY", "Verankerung oben rechts", "Upper anchoring right"},
        {corner, 6, true, m.HulsMiOY, least, "HulsMiOY", "Verankerung oben an der Ecke",
         "Upper anchoring at the corner"},
    };
    for (const auto& f : fixings) {
        const float x = m.SleeveAbsX[f.sleeve];
        const float y = m.SleeveAbsY[f.sleeve];
        if (!f.used || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(f.fromEdge))
            continue;
        // A fixing beside the panel has no height to stand on: its distance from the end is named.
        if (!(x > ends.left && x < ends.right))
            continue;
        // The edge the fixing is measured from is where its value puts it; the free outline's far
        // edge is that of its bounding box.
        const auto [bottom, top] = FacingEdgesAtVXAnchor(m, x);
        const double height = f.upper ? double(y) + f.fromEdge - bottom : top - (double(y) - f.fromEdge);
        // Without an outline worked out there is no height to stand on.
        if (!(top > bottom) || !std::isfinite(height) || (f.fromEdge >= 0.0f && f.fromEdge < height))
            continue;
        // The two heights are worked out along other float steps: alike to a hundredth they are one.
        if (crossingHeight[f.sleeve] > 0.0 && crossingHeight[f.sleeve] <= height + 0.005)
            continue;
        const char* value = f.upper ? "ho" : "hu";
        const std::string germanFixing = std::string(f.german) + ": ";
        const std::string englishFixing = std::string(f.english) + ": ";
        if (f.fromEdge >= 0.0f && double(f.boxLeast) >= height) {
            lines.Add(f.field,
                      germanFixing + "auf der Elementhöhe an der Befestigung " + lines.Cm(std::max(height, 0.0))
                          + " passt kein " + value + ": mindestens " + lines.Cm(f.boxLeast)
                          + " (kleinster Randabstand); das Element muss dort höher sein als " + lines.Cm(f.boxLeast)
                          + ".",
                      englishFixing + "no " + value + " fits on the element height at the fixing "
                          + lines.Cm(std::max(height, 0.0)) + ": at least " + lines.Cm(f.boxLeast)
                          + " (least edge distance); the element must be higher than " + lines.Cm(f.boxLeast)
                          + " there.");
            continue;
        }
        // Below 0 the fixing stands beyond the edge it is measured from.
        const bool beyondOwnEdge = f.fromEdge < 0.0f;
        const std::string germanLimit =
            beyondOwnEdge ? "mindestens " + lines.Cm(0.0) + (f.upper ? " (Oberkante)" : " (Unterkante)")
                          : "kleiner als " + lines.Cm(height) + " (Elementhöhe an der Befestigung)";
        const std::string englishLimit =
            beyondOwnEdge ? "at least " + lines.Cm(0.0) + (f.upper ? " (top edge)" : " (bottom edge)")
                          : "less than " + lines.Cm(height) + " (element height at the fixing)";
        lines.Add(f.field,
                  germanFixing + value + " = " + lines.Cm(f.fromEdge) + " liegt nicht auf dem Element: " + germanLimit
                      + ".",
                  englishFixing + value + " = " + lines.Cm(f.fromEdge) + " does not lie on the element: " + englishLimit
                      + ".");
    }
}

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// Where the corner distance lets one pair of distances stand on the corner element's legs with
// their least edge distance: the side at the corner plate inside the return leg's facing layer
// (a corner distance greater than `low`), the far side beyond the corner's place of its level on
// the main leg (a corner distance less than `high`). A side whose leg has no room now is named
// once, by the corner distance.
struct LegRoom
{
    double low = -kUnbounded;
    double high = kUnbounded;
    bool nearNamed = false;
    bool farNamed = false;
};

struct CornerRoom
{
    LegRoom pairs[3];
    double low = -kUnbounded;   // over all pairs
    double high = kUnbounded;
    bool tooShort = false;      // no corner distance leaves every pair room on both legs
    double length = 0.0;        // the element length beyond which one does
};

CornerRoom RoomOnTheLegs(const DesignModel& m)
{
    CornerRoom room;
    const bool left = m.CornerPlateLeft == 1;
    const CornerFixingDistances corner = CornerPlateFixingDistances(m);
    // How far beyond the corner distance the far side's place lies, per pair.
    const double offset[] = {double(m.Vors), corner.upper - m.EckAbst, corner.lower - m.EckAbst};
    const std::vector<SidePair> pairs = Pairs(m);
    double nearNeeds = -kUnbounded, farNeeds = -kUnbounded;
    for (size_t k = 0; k < pairs.size(); ++k) {
        const SidePair& p = pairs[k];
        LegRoom& r = room.pairs[k];
        if (left ? p.leftPresent : p.rightPresent) {
            r.low = double(p.least) + m.Vors;
            nearNeeds = std::max(nearNeeds, r.low);
        }
        if (left ? p.rightPresent : p.leftPresent) {
            r.high = double(m.Lges) - p.least - offset[k];
            farNeeds = std::max(farNeeds, double(p.least) + offset[k]);
        }
        room.low = std::max(room.low, r.low);
        room.high = std::min(room.high, r.high);
    }
    room.tooShort = room.low >= room.high;
    room.length = nearNeeds + farNeeds;
    for (size_t k = 0; k < pairs.size(); ++k) {
        LegRoom& r = room.pairs[k];
        r.nearNamed = room.tooShort || double(m.EckAbst) <= r.low;
        r.farNamed = room.tooShort || double(m.EckAbst) >= r.high;
    }
    return room;
}

// On the corner element the anchors and fixings of the side at the corner plate stand on the
// return leg, inside its facing layer (Eckabstand less the facing layer from the end); those of
// the far side stand on the main leg beyond the corner fixings of their level, the far VX anchor
// beyond the corner's facing layer. Otherwise the lever of a restraint changes its sign, two
// restraints meet, and the forces balance on places that the element has not.
void AnchorsOnTheirLegs(const DesignModel& m, const CornerRoom& room, Lines& lines)
{
    // The corner plate's system hangs the element on the VX anchor of each leg: without one of
    // them its share of the weight would go nowhere.
    for (const bool leftAnchor : {true, false}) {
        if ((leftAnchor ? m.VXPresentLi : m.VXPresentRe) == 1)
            continue;
        const char* side = leftAnchor ? "links" : "rechts";
        const char* sideEnglish = leftAnchor ? "left" : "right";
        lines.Add(leftAnchor ? "VXPresentLi" : "VXPresentRe",
                  std::string("VX-Anker ") + side + ": nicht vorhanden; die Eckwand hängt an beiden VX-Ankern. "
                      + "Bitte die Eckplatte abwählen und \"VX2 vorhanden\" wählen.",
                  std::string("VX anchor ") + sideEnglish + ": not present; the corner element hangs on both VX "
                      + "anchors. Please untick the corner plate and choose \"VX2 available\".");
    }
    if (room.tooShort) {
        lines.Add("Lges/EckAbst",
                  "Eckwand: auf der Elementlänge " + lines.Cm(m.Lges)
                      + " lässt kein Eckabstand den Ankern und Befestigungen auf beiden Schenkeln ihren kleinsten "
                        "Randabstand; die Elementlänge muss größer sein als "
                      + lines.Cm(room.length) + ".",
                  "Corner element: on the element length " + lines.Cm(m.Lges)
                      + " no corner distance leaves the anchors and fixings their least edge distance on both legs; "
                        "the element length must be greater than "
                      + lines.Cm(room.length) + ".");
        return;
    }
    const bool left = m.CornerPlateLeft == 1;
    const double returnInside = double(m.EckAbst) - m.Vors;
    const CornerFixingDistances corner = CornerPlateFixingDistances(m);
    // The far side's place from the corner end must lie beyond this, per pair.
    const double farBeyond[] = {double(m.EckAbst) + m.Vors, corner.upper, corner.lower};
    const char* const farGerman[] = {"der Vorsatzschale der Ecke", "der Befestigung oben an der Ecke",
                                     "der Befestigung unten an der Ecke"};
    const char* const farEnglish[] = {"the corner's facing layer", "the upper fixing at the corner",
                                      "the lower fixing at the corner"};
    // A line, and the corner distance it offers instead of its own box where that helps.
    struct Entry
    {
        std::string field, german, english;
        double above = -kUnbounded;  // "or a corner distance greater than"
        double below = kUnbounded;   // "or a corner distance less than"
    };
    std::vector<Entry> entries;
    // The corner distances the refusal names: those a leg without room needs, those offered.
    double needAbove = -kUnbounded, needBelow = kUnbounded;
    double offeredAbove = -kUnbounded, offeredBelow = kUnbounded;
    const std::vector<SidePair> pairs = Pairs(m);
    for (size_t k = 0; k < pairs.size(); ++k) {
        const SidePair& p = pairs[k];
        const LegRoom& r = room.pairs[k];
        const char* nearSide = left ? " links: " : " rechts: ";
        const char* nearSideEnglish = left ? " left: " : " right: ";
        const char* farSide = left ? " rechts: " : " links: ";
        const char* farSideEnglish = left ? " right: " : " left: ";
        const bool nearPresent = left ? p.leftPresent : p.rightPresent;
        const bool farPresent = left ? p.rightPresent : p.leftPresent;
        const float nearValue = left ? p.left : p.right;
        const float farValue = left ? p.right : p.left;
        const std::string nearField = left ? p.leftField : p.rightField;
        const std::string farField = left ? p.rightField : p.leftField;
        if (r.nearNamed) {
            // The return leg is not longer than the least edge distance: only the corner distance helps.
            entries.push_back({nearField + "/EckAbst",
                               std::string(p.germanName) + nearSide + "auf dem Rückschenkel der Eckwand passt kein "
                                   + p.distance + ": er ist innen " + lines.Cm(std::max(returnInside, 0.0))
                                   + " lang (Eckabstand " + lines.Cm(m.EckAbst) + " weniger Vorsatzschale "
                                   + lines.Cm(m.Vors) + "), nicht länger als der kleinste Randabstand "
                                   + lines.Cm(p.least) + ": Eckabstand größer als " + lines.Cm(r.low) + ".",
                               std::string(p.englishName) + nearSideEnglish + "no " + p.distance
                                   + " fits on the return leg of the corner element: it is "
                                   + lines.Cm(std::max(returnInside, 0.0)) + " long inside (corner distance "
                                   + lines.Cm(m.EckAbst) + " less the facing layer " + lines.Cm(m.Vors)
                                   + "), not longer than the least edge distance " + lines.Cm(p.least)
                                   + ": a corner distance greater than " + lines.Cm(r.low) + "."});
            needAbove = std::max(needAbove, r.low);
        } else if (nearPresent && std::isfinite(nearValue) && nearValue >= p.least && !(nearValue < returnInside)) {
            Entry e{nearField + "/EckAbst",
                    std::string(p.germanName) + nearSide + p.distance + " = " + lines.Cm(nearValue)
                        + " liegt nicht auf dem Rückschenkel der Eckwand: kleiner als " + lines.Cm(returnInside)
                        + " (Eckabstand " + lines.Cm(m.EckAbst) + " weniger Vorsatzschale " + lines.Cm(m.Vors) + ")",
                    std::string(p.englishName) + nearSideEnglish + p.distance + " = " + lines.Cm(nearValue)
                        + " does not lie on the return leg of the corner element: less than " + lines.Cm(returnInside)
                        + " (corner distance " + lines.Cm(m.EckAbst) + " less the facing layer " + lines.Cm(m.Vors)
                        + ")"};
            // A corner distance that would take the main leg's room is no way out.
            const double above = double(nearValue) + m.Vors;
            if (above < room.high) {
                e.above = above;
                offeredAbove = std::max(offeredAbove, above);
            }
            entries.push_back(e);
        }
        if (r.farNamed) {
            // Beyond the corner's place of the level the main leg keeps no more than the least edge
            // distance: only a shorter corner distance helps.
            const double most = double(m.Lges) - farBeyond[k];
            entries.push_back({farField + "/EckAbst",
                               std::string(p.germanName) + farSide + "auf dem Hauptschenkel der Eckwand passt kein "
                                   + p.distance + ": hinter " + farGerman[k] + " (" + lines.Cm(farBeyond[k])
                                   + " vom Elementende an der Eckplatte) bleiben " + lines.Cm(std::max(most, 0.0))
                                   + " bis zum Ende, nicht mehr als der kleinste Randabstand " + lines.Cm(p.least)
                                   + ": Eckabstand kleiner als " + lines.Cm(std::max(r.high, 0.0)) + ".",
                               std::string(p.englishName) + farSideEnglish + "no " + p.distance
                                   + " fits on the main leg of the corner element: beyond " + farEnglish[k] + " ("
                                   + lines.Cm(farBeyond[k]) + " from the element's end at the corner plate) "
                                   + lines.Cm(std::max(most, 0.0))
                                   + " remain to the end, not more than the least edge distance " + lines.Cm(p.least)
                                   + ": a corner distance less than " + lines.Cm(std::max(r.high, 0.0)) + "."});
            needBelow = std::min(needBelow, r.high);
            continue;
        }
        if (!farPresent || !std::isfinite(farValue) || farValue < p.least)
            continue;
        const double fromCorner = double(m.Lges) - farValue;
        if (fromCorner > farBeyond[k])
            continue;
        const double most = double(m.Lges) - farBeyond[k];
        Entry e{farField + "/EckAbst",
                std::string(p.germanName) + farSide + p.distance + " = " + lines.Cm(farValue) + " steht "
                    + lines.Cm(fromCorner) + " vom Elementende an der Eckplatte, nicht hinter " + farGerman[k] + " ("
                    + lines.Cm(farBeyond[k]) + "): kleiner als " + lines.Cm(most),
                std::string(p.englishName) + farSideEnglish + p.distance + " = " + lines.Cm(farValue) + " stands "
                    + lines.Cm(fromCorner) + " from the element's end at the corner plate, not beyond " + farEnglish[k]
                    + " (" + lines.Cm(farBeyond[k]) + "): less than " + lines.Cm(most)};
        // A corner distance that would take the return leg's room is no way out.
        const double below = double(m.EckAbst) - (farBeyond[k] - fromCorner);
        if (below > room.low && below > 0.0) {
            e.below = below;
            offeredBelow = std::min(offeredBelow, below);
        }
        entries.push_back(e);
    }
    // The corner distances offered stand beside the others of the refusal only where one value
    // meets them all; else each line keeps its own box's bound, which its leg has room for.
    const bool offer = std::max(needAbove, offeredAbove) < std::min(needBelow, offeredBelow);
    for (const Entry& e : entries) {
        std::string german = e.german;
        std::string english = e.english;
        if (offer && e.above > -kUnbounded) {
            german += " oder Eckabstand größer als " + lines.Cm(e.above);
            english += " or a corner distance greater than " + lines.Cm(e.above);
        } else if (offer && e.below < kUnbounded) {
            german += " oder Eckabstand kleiner als " + lines.Cm(e.below);
            english += " or a corner distance less than " + lines.Cm(e.below);
        }
        if (german.back() != '.') {
            german += ".";
            english += ".";
        }
        lines.Add(e.field, german, english);
    }
}

// The values of the boxes that give a fixing in a thickened layer a free length again, each with
// all else as it is: the layer's thickness below facing layer and insulation together, the band's
// height below the fixing's depth (`depth`, 0 where the program works the depth out), the insulation
// above what the layer adds to the facing layer. The free length must be greater than 0: the bounds
// are strict.
std::vector<UsableValue> ValuesThatLeaveAFreeLength(const DesignModel& m, const LayerThickening& t, float thickness,
                                                    float depth, float insulation, bool returnWall)
{
    const int digits = std::max(0, m.NumberDigits);
    const double through = double(m.Vors) + insulation;
    std::vector<UsableValue> values;
    if (t.kind == LayerThickening::Kind::Reinforcement) {
        const double most = through - m.VerLage[t.reinforcement];
        if (most > 0.0)
            values.push_back(UsableValueOf(ThicknessBoxOf(m, t), UsableRange::Below, 0.0, most, digits));
    } else if (t.kind != LayerThickening::Kind::None) {
        // The band's box takes no thickness below the facing layer's.
        if (through > m.Vors)
            values.push_back(UsableValueOf(ThicknessBoxOf(m, t), UsableRange::Below, 0.0, through, digits));
        if (depth > 0.0f)
            values.push_back(UsableValueOf(HeightBoxOf(m, t), UsableRange::Below, 0.0, depth, digits));
    }
    // The insulation's boxes take at most 100 cm.
    const double least = double(thickness) - m.Vors;
    if (least < 100.0)
        values.push_back(returnWall ? UsableValue{"DammEck", "ein Wandabstand der Eckplatte",
                                                  "a wall distance of the corner plate", UsableRange::Above, least,
                                                  0.0, digits}
                                    : UsableValue{"Damm", "eine Stärke der Dämmschicht",
                                                  "a thickness of insulation layer", UsableRange::Above, least, 0.0,
                                                  digits});
    return values;
}

// A fixing's bolt, strap or VX anchor crosses the insulation from the back of the facing layer:
// where the layer there (an edge band or a reinforcement) is as thick as facing layer and
// insulation together, it has no free length, and its part would be ordered 0 or less long.
void FreeLengthsThroughTheInsulation(const DesignModel& m, Lines& lines)
{
    // A layer the check refuses by itself is named once, not again with every fixing.
    if (!(m.Vors >= 0.01f) || !(m.Damm >= 0.0f) || !(m.DammEck >= 0.0f))
        return;
    const bool corner = m.CornerPlateOn == 1;
    const bool left = m.CornerPlateLeft == 1;
    // The side at the corner plate crosses the insulation of the return wall.
    auto returnWall = [&](bool leftSide) { return corner && leftSide == left; };
    auto insulation = [&](bool leftSide) { return returnWall(leftSide) ? m.DammEck : m.Damm; };
    const struct
    {
        bool used;
        bool upper;
        float thickness;
        float fromEdge;  // ho below the top edge, hu above the bottom edge, br of a VX anchor
        float insulation;
        bool returnWall;  // crosses the insulation at the corner plate
        const char* german;
        const char* english;
        float x, y;
        bool depthTyped;  // the depth is its box's value, not a br the program works out
    } fixings[] = {
        {m.VerAnkTypUn[1] != 2, false, m.SleeveLayerThickness[1], m.HulsUnLiY, insulation(true), returnWall(true),
         "Verankerung unten links", "Lower anchoring left", m.SleeveAbsX[1], m.SleeveAbsY[1], true},
        {m.VerAnkTypUn[2] != 2, false, m.SleeveLayerThickness[2], m.HulsUnReY, insulation(false), returnWall(false),
         "Verankerung unten rechts", "Lower anchoring right", m.SleeveAbsX[2], m.SleeveAbsY[2], true},
        {true, true, m.SleeveLayerThickness[3], m.HulsObLiY, insulation(true), returnWall(true),
         "Verankerung oben links", "Upper anchoring left", m.SleeveAbsX[3], m.SleeveAbsY[3], true},
        {true, true, m.SleeveLayerThickness[4], m.HulsObReY, insulation(false), returnWall(false),
         "Verankerung oben rechts", "Upper anchoring right", m.SleeveAbsX[4], m.SleeveAbsY[4], true},
        {corner && m.VerAnkTypUn[0] != 2, false, m.SleeveLayerThickness[5], m.HulsMiUY, m.Damm, false,
         "Verankerung unten an der Ecke", "Lower anchoring at the corner", m.SleeveAbsX[5], m.SleeveAbsY[5], true},
        {corner, true, m.SleeveLayerThickness[6], m.HulsMiOY, m.Damm, false, "Verankerung oben an der Ecke",
         "Upper anchoring at the corner", m.SleeveAbsX[6], m.SleeveAbsY[6], true},
        {m.VXPresentLi == 1, true, m.VXLayerThicknessLi, m.VXLiY, insulation(true), returnWall(true),
         "VX-Anker links", "VX anchor left", m.VXAbsXLi, m.VXAbsYLi, false},
        {m.VXPresentRe == 1, true, m.VXLayerThicknessRe, m.VXReY, insulation(false), returnWall(false),
         "VX-Anker rechts", "VX anchor right", m.VXAbsXRe, m.VXAbsYRe, false},
    };
    std::vector<std::string> named;
    for (const auto& f : fixings) {
        // In the float arithmetic the free lengths are worked out in.
        const float through = m.Vors + f.insulation;
        if (!f.used || !std::isfinite(f.thickness) || !std::isfinite(through) || through - f.thickness > 0.0f)
            continue;
        // The box to change: the insulation where the facing layer keeps its own thickness, else
        // the edge band the fixing stands in, else a reinforcement.
        const bool facing = f.thickness == m.Vors;
        // The return wall's own insulation, thinner than the wall's: the wall distance's check
        // after the loads probes the wall's insulation and would pass the corner's by, so the
        // corner plate's box is named here.
        const bool cornerInsulation = facing && f.returnWall && m.DammEck != m.Damm;
        // No insulation at all: the wall distance's own check after the loads names it with the
        // least wall distance whose VX anchors can be built.
        if (facing && !cornerInsulation && (m.VXPresentLi == 1 || m.VXPresentRe == 1))
            continue;
        std::string field;
        std::string german;
        std::string english;
        if (cornerInsulation) {
            field = "DammEck";
            german = ": \"Wandabstand\" der Eckplatte = " + lines.Cm(f.insulation) + " muss größer sein als "
                     + lines.Cm(0.0) + ".";
            english = ": \"wall distance\" of the corner plate = " + lines.Cm(f.insulation)
                      + " must be greater than " + lines.Cm(0.0) + ".";
        } else if (facing) {
            field = "Damm";
            german = ": \"Stärke der Dämmschicht\" = " + lines.Cm(f.insulation) + " muss größer sein als "
                     + lines.Cm(0.0) + ".";
            english = ": \"Thickness of insulation layer\" = " + lines.Cm(f.insulation) + " must be greater than "
                      + lines.Cm(0.0) + ".";
        } else {
            // A band or a reinforcement thickens the layer: each of its boxes, and the insulation
            // behind it, can end the refusal.
            const LayerThickening t = ThickeningAt(m, f.upper, f.fromEdge, f.thickness, f.x, f.y);
            const std::vector<UsableValue> values =
                ValuesThatLeaveAFreeLength(m, t, f.thickness, f.depthTyped ? f.fromEdge : 0.0f, f.insulation,
                                           f.returnWall);
            field = t.kind == LayerThickening::Kind::TopBand      ? "Vovb"
                    : t.kind == LayerThickening::Kind::BottomBand ? "Vuvb"
                                                                  : "VerDicke";
            german = ". " + UsableValuesSentence(values, true);
            english = ". " + UsableValuesSentence(values, false);
        }
        if (std::find(named.begin(), named.end(), field) != named.end())
            continue;
        named.push_back(field);
        lines.Add(field,
                  std::string(f.german) + ": die Vorsatzschicht ist an der Befestigung " + lines.Cm(f.thickness)
                      + " dick, nicht dünner als Vorsatzschale und Dämmung zusammen (" + lines.Cm(through)
                      + "), und lässt der Befestigung keine freie Länge" + german,
                  std::string(f.english) + ": the facing layer is " + lines.Cm(f.thickness)
                      + " thick at the fixing, not thinner than facing layer and insulation together ("
                      + lines.Cm(through) + "), and leaves the fixing no free length" + english);
    }
}

// The start layout's places of a pair keep at least a start distance between them on a panel of
// this length: two places only just apart put the weight of a panel whose centre of gravity lies a
// little off its middle onto one of them and pull on the other.
bool StartLayoutKeepsApart(float start, double length)
{
    return 3.0 * start <= length;
}

// The value a distance the program placed takes: its start value where that lies below `room` and
// the panel keeps the start layout's places apart, else the start value's share of the start
// layout's room applied to this room, at least `least`. Nothing when even that does not fit: the
// check before Calculate says what to change.
std::optional<float> FittedStart(const DesignModel& m, float start, double room, double startRoom, float least)
{
    if (start < room && StartLayoutKeepsApart(start, m.Lges))
        return start;
    const float target = AsShown(m, std::max(float(start * room / startRoom), least));
    if (!(target < room))
        return std::nullopt;
    return target;
}

// Says in the message list and in its box that the program moved a value it had placed itself.
void SayFitted(DesignModel& m, const char* edit, float was, float now, const std::string& german,
               const std::string& english)
{
    const std::string shown = FormatFixed(now, m.NumberPrecision, m.NumberDigits - 1);
    const std::string before = FormatFixed(was, m.NumberPrecision, m.NumberDigits - 1);
    Forms().SetText("Form02_Anker", edit, shown);
    RecordCalculationMessage(m, !InEnglish(m) ? german + " stand bei " + before + " cm und ist jetzt " + shown + " cm."
                                                : english + " stood at " + before + " cm and is now " + shown + " cm.");
}

// The corner element's start layout on the panel as it is now: the corner distance the program set
// follows a panel shorter than the start length as the box allows it; each side's distances that
// the program set follow their own leg, the return leg at the corner plate and the main leg beyond
// the corner fixings at the far end.
void FitCornerStartDistances(DesignModel& m)
{
    const float length = m.Lges;
    if (m.TypedCornerDistance == 0) {
        float target = kStartCornerDistance;
        if (length < kStartLength)
            target = AsShown(m, kStartCornerDistance * length / kStartLength);
        // The corner distance box's own range; the upper bound wins.
        target = std::min(std::max(target, m.Damm + 10.0f), length - m.Damm - 10.0f);
        if (target > 0.0f && target != m.EckAbst) {
            const float was = m.EckAbst;
            m.EckAbst = target;
            const std::string size = FormatFixed(length, m.NumberPrecision, m.NumberDigits);
            SayFitted(m, "E_Eckabstand", was, target, "Der Eckabstand für die Elementlänge " + size + " cm",
                      "The corner distance for the element length " + size + " cm");
        }
    }

    const bool cornerLeft = m.CornerPlateLeft == 1;
    const CornerFixingDistances corner = CornerPlateFixingDistances(m);
    // How far beyond the corner end's distance the far side's places must lie, per pair.
    const double farOffset[] = {double(m.Vors), corner.upper - m.EckAbst, corner.lower - m.EckAbst};
    const struct
    {
        float* value[2];  // left, right
        const char* edit[2];
        float start;
        float least;
        const char* german;
        const char* english;
        const char* distance;
    } pairs[] = {
        {{&m.VXLiX, &m.VXReX}, {"E_VXLiX", "E_VXReX"}, kStartVXDistance, VXLeastEdgeDistance(m), "Der VX-Anker",
         "The VX anchor", "l1"},
        {{&m.HulsObLiX, &m.HulsObReX}, {"E_HulsL2Li", "E_HulsL2Re"}, kStartFixingDistance, m.SleeveMinEdgeDistance,
         "Die Verankerung oben", "The upper anchoring", "l2"},
        {{&m.HulsUnLiX, &m.HulsUnReX}, {"E_HulsL3Li", "E_HulsL3Re"}, kStartFixingDistance, m.SleeveMinEdgeDistance,
         "Die Verankerung unten", "The lower anchoring", "l3"},
    };
    for (size_t k = 0; k < std::size(pairs); ++k) {
        const auto& p = pairs[k];
        for (int side = 0; side < 2; ++side) {
            float& value = *p.value[side];
            if (SideDistanceTyped(m, side, int(k)))
                continue;
            const bool nearSide = (side == 0) == cornerLeft;
            const double room = nearSide ? double(m.EckAbst) - m.Vors : double(length) - m.EckAbst - farOffset[k];
            const double startRoom = nearSide ? double(kStartCornerDistance) - m.Vors
                                              : double(kStartLength) - kStartCornerDistance - farOffset[k];
            const std::optional<float> target = FittedStart(m, p.start, room, startRoom, p.least);
            if (!target || *target == value)
                continue;
            const float was = value;
            value = *target;
            const char* sideGerman = side == 0 ? " links" : " rechts";
            const char* sideEnglish = side == 0 ? " on the left" : " on the right";
            SayFitted(m, p.edit[side], was, value,
                      std::string(p.german) + sideGerman + " (" + p.distance + ") auf dem "
                          + (nearSide ? "Rückschenkel" : "Hauptschenkel") + " der Eckwand",
                      std::string(p.english) + sideEnglish + " (" + p.distance + ") on the "
                          + (nearSide ? "return" : "main") + " leg of the corner element");
        }
    }
}

}  // namespace

double LeastBracketWidth(const DesignModel& m)
{
    return m.VXMinBracketWidth[std::clamp(m.VXTypeUsed, int32_t{1}, int32_t{5})];
}

VerticalEdges FacingEdgesAtVXAnchor(const DesignModel& m, float x)
{
    if (m.PolygonOutlineMode == 1)
        return {double(m.PolygonBoundingBox[1]), double(m.PolygonBoundingBox[3])};
    return {FacingBottomEdgeAt(m, x), FacingTopEdgeAt(m, x)};
}

PanelEnds SideDistanceEnds(const DesignModel& m)
{
    if (m.PolygonOutlineMode == 1)
        return {m.PolygonBoundingBox[0], m.PolygonBoundingBox[2]};
    return {m.DerivedOutlineCoords[0], m.DerivedOutlineCoords[0] + m.Lges};
}

float VXLeastEdgeDistance(const DesignModel& m)
{
    return m.VXMinEdgeDistance[std::clamp(m.VXTypeUsed, int32_t{1}, int32_t{5})];
}

float FittingVXDistance(const DesignModel& m, float wanted, bool pair)
{
    const PanelEnds ends = SideDistanceEnds(m);
    const float length = ends.right - ends.left;
    const float least = VXLeastEdgeDistance(m);
    if (pair)
        return wanted < least && 2.0f * least <= length ? least : wanted;
    if (2.0f * least > length)
        return wanted;
    return std::clamp(wanted, least, length - least);
}

std::vector<MisplacedDistance> DistancesThatDoNotFit(const DesignModel& m)
{
    std::vector<MisplacedDistance> found;
    Lines lines(m, found);
    const PanelEnds ends = SideDistanceEnds(m);
    const float length = ends.right - ends.left;
    // A length the check refuses by itself is named once, not again with every distance.
    if (!std::isfinite(length) || length < 0.01f)
        return found;
    const bool corner = m.CornerPlateOn == 1;
    const CornerRoom room = corner ? RoomOnTheLegs(m) : CornerRoom{};
    const std::vector<SidePair> pairs = Pairs(m);
    for (size_t k = 0; k < pairs.size(); ++k) {
        const SidePair& p = pairs[k];
        if (corner) {
            const bool left = m.CornerPlateLeft == 1;
            const LegRoom& r = room.pairs[k];
            lines.SidesOnLegs(p, length, left ? r.nearNamed : r.farNamed, left ? r.farNamed : r.nearNamed);
        } else {
            lines.Pair(p, length);
        }
    }

    // The upper fixing of a side is measured down from the top edge, the lower one up from the
    // bottom edge: on a low panel the lower one comes to stand on or above the upper one.
    const struct
    {
        bool used;
        int lower;
        int upper;
        float hu;
        float ho;
        const char* field;
        const char* german;
        const char* english;
        bool support;  // a support's sleeve keeps the least edge distance below too
    } heights[] = {
        {true, 1, 3, m.HulsUnLiY, m.HulsObLiY, "HulsUnLiY/HulsObLiY", "Verankerung links", "Anchoring left",
         m.VerAnkTypUn[1] == 1},
        {true, 2, 4, m.HulsUnReY, m.HulsObReY, "HulsUnReY/HulsObReY", "Verankerung rechts", "Anchoring right",
         m.VerAnkTypUn[2] == 1},
        {corner, 5, 6, m.VerAnkTypUn[0] == 1 ? m.HulsMiUY : 0.0f, m.HulsMiOY, "HulsMiUY/HulsMiOY",
         "Verankerung an der Ecke", "Anchoring at the corner", m.VerAnkTypUn[0] == 1}};
    // The height a side's crossing line names, per sleeve of the side; 0 where none is named.
    double crossingHeight[7] = {};
    for (const auto& h : heights) {
        const float lowerY = m.SleeveAbsY[h.lower];
        const float upperY = m.SleeveAbsY[h.upper];
        if (!h.used || !std::isfinite(lowerY) || !std::isfinite(upperY) || lowerY < upperY)
            continue;
        const double height = (double(upperY) + h.ho) - (double(lowerY) - h.hu);
        if (height > 0.0)
            crossingHeight[h.lower] = crossingHeight[h.upper] = height;
        // Without an outline worked out there is no height to cross on.
        if (height <= 0.0)
            continue;
        // Each keeps the least edge distance from its edge (a pin or a channel below stands at
        // any height): a height not greater than both fits no values of the boxes.
        const double least = double(m.SleeveMinEdgeDistance) + (h.support ? m.SleeveMinEdgeDistance : 0.0f);
        if (least >= height) {
            lines.Add(h.field,
                      std::string(h.german) + ": auf der Elementhöhe " + lines.Cm(height)
                          + " passen hu und ho nicht übereinander: zusammen mindestens " + lines.Cm(least)
                          + " (kleinster Randabstand), weniger als " + lines.Cm(height)
                          + "; das Element muss dort höher sein als " + lines.Cm(least) + ".",
                      std::string(h.english) + ": hu and ho do not fit one above the other on the element height "
                          + lines.Cm(height) + ": together at least " + lines.Cm(least)
                          + " (least edge distance), less than " + lines.Cm(height)
                          + "; the element must be higher than " + lines.Cm(least) + " there.");
            continue;
        }
        const bool meet = lowerY == upperY;
        lines.Add(h.field,
                  std::string(h.german) + ": hu unten " + lines.Cm(h.hu) + " und ho oben " + lines.Cm(h.ho)
                      + (meet ? " stehen auf einem Punkt" : " kreuzen sich") + " auf der Elementhöhe "
                      + lines.Cm(height) + " (zusammen weniger als " + lines.Cm(height) + ").",
                  std::string(h.english) + ": hu below " + lines.Cm(h.hu) + " and ho on top " + lines.Cm(h.ho)
                      + (meet ? " stand on one point" : " cross") + " on the element height " + lines.Cm(height)
                      + " (together less than " + lines.Cm(height) + ").");
    }
    FixingsOnTheHeight(m, crossingHeight, lines);
    VXAnchorsOnTheHeight(m, lines);

    using namespace anchor_checks;
    if (corner) {
        // The corner plate's fixings are measured from its end of the panel; they must stay on it.
        const CornerFixingDistances distances = CornerPlateFixingDistances(m);
        const struct
        {
            double distance;
            const char* field;
            const char* german;
            const char* english;
        } cornerFixings[] = {
            {distances.lower, "EckBoltUnX", "Befestigung unten an der Ecke", "Lower fixing at the corner"},
            {distances.upper, "EckBoltObX", "Befestigung oben an der Ecke", "Upper fixing at the corner"}};
        for (const auto& c : cornerFixings) {
            if (!std::isfinite(c.distance) || (c.distance > 0.0 && c.distance < m.Lges))
                continue;
            lines.Add(c.field,
                      std::string(c.german) + " steht " + lines.Cm(c.distance)
                          + " vom Elementende an der Eckplatte, außerhalb des Elements (Eckabstand "
                          + lines.Cm(m.EckAbst) + ", Elementlänge " + lines.Cm(m.Lges) + ").",
                      std::string(c.english) + " stands " + lines.Cm(c.distance)
                          + " from the element's end at the corner plate, outside the element (corner distance "
                          + lines.Cm(m.EckAbst) + ", element length " + lines.Cm(m.Lges) + ").");
        }
        AnchorsOnTheirLegs(m, room, lines);
    }
    FreeLengthsThroughTheInsulation(m, lines);

    // A pin or channel reaches hz into the facing layer from its outer face; it must end inside it.
    const struct
    {
        int p;
        const char* german;
        const char* english;
    } lower[] = {{kMiddle, "Verankerung unten an der Ecke", "Lower anchoring at the corner"},
                 {kLeft, "Verankerung unten links", "Lower anchoring left"},
                 {kRight, "Verankerung unten rechts", "Lower anchoring right"}};
    for (const auto& l : lower) {
        if (!PositionInUse(m, l.p) || (m.VerAnkTypUn[l.p] != kLowerTypePin && m.VerAnkTypUn[l.p] != kLowerTypeRail))
            continue;
        const int k = l.p == kMiddle ? 3 : l.p;
        const float depth = m.DornZ[k];
        const float thickness = m.SleeveLayerThickness[SleeveIndex(kLower, l.p)];
        if (!std::isfinite(depth) || !std::isfinite(thickness) || (depth > 0.0f && depth < thickness))
            continue;
        lines.Add("DornZ[" + std::to_string(k) + "]",
                  std::string(l.german) + ": hz = " + lines.Cm(depth)
                      + " liegt nicht in der Vorsatzschale (Dicke an der Befestigung " + lines.Cm(thickness)
                      + ").",
                  std::string(l.english) + ": hz = " + lines.Cm(depth)
                      + " does not lie inside the facing layer (thickness at the fixing " + lines.Cm(thickness)
                      + ").");
    }
    return found;
}

std::vector<MisplacedDistance> VXLoadPointsOffThePanel(const DesignModel& m)
{
    std::vector<MisplacedDistance> found;
    Lines lines(m, found);
    const struct
    {
        bool present;
        float x;
        float y;
        float drop;
        float br;
        const char* field;
        const char* german;
        const char* english;
    } anchors[] = {
        {m.VXPresentLi == 1, m.VXAbsXLi, m.VXAbsYLi, m.VXLoadPointOffsetLi, m.VXLiY, "VXLiY", "links", "left"},
        {m.VXPresentRe == 1, m.VXAbsXRe, m.VXAbsYRe, m.VXLoadPointOffsetRe, m.VXReY, "VXReY", "rechts", "right"}};
    for (const auto& a : anchors) {
        if (!a.present || !std::isfinite(a.y) || !std::isfinite(a.drop))
            continue;
        const auto [bottom, top] = FacingEdgesAtVXAnchor(m, a.x);
        const double below = bottom - (double(a.y) - a.drop);
        // Without an outline worked out there is no bottom edge to drop below.
        if (!(below > 0.0) || !(top > bottom))
            continue;
        const double most = double(a.br) - below;
        // br keeps the least bracket width of the type: below that only a higher element helps.
        const double least = LeastBracketWidth(m);
        const std::string german = most >= least ? "br höchstens " + lines.Cm(most)
                                                 : "das Element ist dort um " + lines.Cm(least - most) + " zu niedrig";
        const std::string english = most >= least ? "br at most " + lines.Cm(most)
                                                  : "the element is " + lines.Cm(least - most) + " too low there";
        lines.Add(a.field,
                  std::string("VX-Anker ") + a.german + ": br = " + lines.Cm(a.br) + "; sein Lastangriffspunkt "
                      + lines.Cm(a.drop) + " unter dem Anker liegt " + lines.Cm(below)
                      + " unter der Unterkante des Elements: " + german + ".",
                  std::string("VX anchor ") + a.english + ": br = " + lines.Cm(a.br) + "; its load point "
                      + lines.Cm(a.drop) + " below the anchor lies " + lines.Cm(below)
                      + " below the element's bottom edge: " + english + ".");
    }
    return found;
}

void FitStartDistancesToLength(DesignModel& m)
{
    const PanelEnds ends = SideDistanceEnds(m);
    const float length = ends.right - ends.left;
    if (!std::isfinite(length) || length < 0.01f)
        return;
    if (m.CornerPlateOn == 1) {
        FitCornerStartDistances(m);
        return;
    }
    const bool german = !InEnglish(m);
    const struct
    {
        float* left;
        float* right;
        const char* leftEdit;
        const char* rightEdit;
        float start;
        float least;
        const char* germanName;
        const char* englishName;
        const char* distance;
        bool pair;
    } pairs[] = {
        {&m.VXLiX, &m.VXReX, "E_VXLiX", "E_VXReX", kStartVXDistance, VXLeastEdgeDistance(m), "Die VX-Anker",
         "The VX anchors", "l1", m.VXPresentLi == 1 && m.VXPresentRe == 1},
        {&m.HulsObLiX, &m.HulsObReX, "E_HulsL2Li", "E_HulsL2Re", kStartFixingDistance, m.SleeveMinEdgeDistance,
         "Die Verankerungen oben", "The upper anchorings", "l2", true},
        {&m.HulsUnLiX, &m.HulsUnReX, "E_HulsL3Li", "E_HulsL3Re", kStartFixingDistance, m.SleeveMinEdgeDistance,
         "Die Verankerungen unten", "The lower anchorings", "l3", true},
    };
    for (size_t k = 0; k < std::size(pairs); ++k) {
        const auto& p = pairs[k];
        // Only a pair of both sides that the program placed (the start layout, or where an earlier
        // length change moved it) and that stands together; a side the user typed stays.
        const float now = *p.left;
        const bool placedByProgram =
            now == *p.right && !SideDistanceTyped(m, 0, int(k)) && !SideDistanceTyped(m, 1, int(k));
        if (!p.pair || !placedByProgram)
            continue;
        // The start layout where its two places keep at least a start distance between them, else
        // the start layout shrunk with the panel.
        float target = p.start;
        if (!StartLayoutKeepsApart(p.start, length)) {
            target = AsShown(m, std::max(p.start * length / kStartLength, p.least));
            if (2.0 * target >= length)
                continue;  // no room: the check before Calculate says what to change
        }
        if (target == now)
            continue;
        *p.left = *p.right = target;
        const std::string shown = FormatFixed(target, m.NumberPrecision, m.NumberDigits - 1);
        Forms().SetText("Form02_Anker", p.leftEdit, shown);
        Forms().SetText("Form02_Anker", p.rightEdit, shown);
        const std::string was = FormatFixed(now, m.NumberPrecision, m.NumberDigits - 1);
        const std::string size = FormatFixed(length, m.NumberPrecision, m.NumberDigits);
        RecordCalculationMessage(
            m, german ? std::string(p.germanName) + " standen bei " + p.distance + " = " + was
                            + " cm; für die Elementlänge " + size + " cm ist " + p.distance
                            + " jetzt links und rechts " + shown + " cm."
                      : std::string(p.englishName) + " stood at " + p.distance + " = " + was
                            + " cm; for the element length " + size + " cm " + p.distance + " is now " + shown
                            + " cm on the left and on the right.");
    }
}
