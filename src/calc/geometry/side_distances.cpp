#include "calc/geometry/side_distances.h"

#include <algorithm>
#include <cmath>

#include "calc/calculation_messages.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/checks/check_common.h"
#include "calc/form_access.h"
#include "model/design_model.h"
#include "platform/core/number_text.h"

namespace {

// The distances the model reset sets and the panel length they were laid out for, cm.
constexpr float kStartVXDistance = 85.0f;
constexpr float kStartFixingDistance = 65.0f;
constexpr float kStartLength = 500.0f;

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

    void Pair(const SidePair& p, float length)
    {
        const std::string both = std::string(p.leftField) + "/" + p.rightField;
        const bool pair = p.leftPresent && p.rightPresent;
        if (pair && double(p.left) + p.right > length) {
            Add(both,
                std::string(p.germanName) + ": " + p.distance + " links " + Cm(p.left) + " und " + p.distance
                    + " rechts " + Cm(p.right) + " kreuzen sich auf der Elementlänge " + Cm(length)
                    + " (zusammen höchstens " + Cm(length) + ").",
                std::string(p.englishName) + "s: " + p.distance + " left " + Cm(p.left) + " and " + p.distance
                    + " right " + Cm(p.right) + " cross on the element length " + Cm(length)
                    + " (together at most " + Cm(length) + ").");
            return;
        }
        Side(p, true, pair, length);
        Side(p, false, pair, length);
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

}  // namespace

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
    for (const SidePair& p : Pairs(m))
        lines.Pair(p, length);

    // The upper fixing of a side is measured down from the top edge, the lower one up from the
    // bottom edge: on a low panel the lower one comes to stand above the upper one.
    const struct
    {
        int lower;
        int upper;
        float hu;
        float ho;
        const char* field;
        const char* german;
        const char* english;
    } heights[] = {{1, 3, m.HulsUnLiY, m.HulsObLiY, "HulsUnLiY/HulsObLiY", "Verankerung links", "Anchoring left"},
                   {2, 4, m.HulsUnReY, m.HulsObReY, "HulsUnReY/HulsObReY", "Verankerung rechts", "Anchoring right"}};
    for (const auto& h : heights) {
        const float lowerY = m.SleeveAbsY[h.lower];
        const float upperY = m.SleeveAbsY[h.upper];
        if (!std::isfinite(lowerY) || !std::isfinite(upperY) || lowerY <= upperY)
            continue;
        const double height = (double(upperY) + h.ho) - (double(lowerY) - h.hu);
        // Without an outline worked out there is no height to cross on.
        if (height <= 0.0)
            continue;
        lines.Add(h.field,
                  std::string(h.german) + ": hu unten " + lines.Cm(h.hu) + " und ho oben " + lines.Cm(h.ho)
                      + " kreuzen sich auf der Elementhöhe " + lines.Cm(height) + " (zusammen höchstens "
                      + lines.Cm(height) + ").",
                  std::string(h.english) + ": hu below " + lines.Cm(h.hu) + " and ho on top " + lines.Cm(h.ho)
                      + " cross on the element height " + lines.Cm(height) + " (together at most "
                      + lines.Cm(height) + ").");
    }

    using namespace anchor_checks;
    if (m.CornerPlateOn == 1) {
        // The corner plate's fixings are measured from its end of the panel; they must stay on it.
        const CornerFixingDistances distances = CornerPlateFixingDistances(m);
        const struct
        {
            double distance;
            const char* field;
            const char* german;
            const char* english;
        } corner[] = {{distances.lower, "EckBoltUnX", "Befestigung unten an der Ecke", "Lower fixing at the corner"},
                      {distances.upper, "EckBoltObX", "Befestigung oben an der Ecke", "Upper fixing at the corner"}};
        for (const auto& c : corner) {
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
    }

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

void FitStartDistancesToLength(DesignModel& m)
{
    const PanelEnds ends = SideDistanceEnds(m);
    const float length = ends.right - ends.left;
    if (!std::isfinite(length) || length < 0.01f)
        return;
    const bool german = m.Language == 0;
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
        float& fittedBefore = m.FittedSideDistance[k];
        // Only a pair of both sides that stands where the program put it: at the start layout, or
        // where an earlier length change moved it.
        const float now = *p.left;
        const bool placedByProgram = now == *p.right && (now == p.start || (fittedBefore != 0.0f && now == fittedBefore));
        if (!p.pair || !placedByProgram) {
            fittedBefore = 0.0f;
            continue;
        }
        // The start layout where it fits, else the start layout shrunk with the panel.
        float target = p.start;
        if (2.0 * p.start > length) {
            target = AsShown(m, std::max(p.start * length / kStartLength, p.least));
            if (2.0 * target > length)
                continue;  // no room: the check before Calculate says what to change
        }
        if (target == now)
            continue;
        *p.left = *p.right = target;
        fittedBefore = target == p.start ? 0.0f : target;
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
