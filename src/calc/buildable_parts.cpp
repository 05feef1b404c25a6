#include "calc/buildable_parts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "calc/calculation_messages.h"
#include "calc/checks/usable_values.h"
#include "calc/checks/failed_checks.h"
#include "calc/input_check.h"
#include "calc/form_access.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/anchors_in_concrete.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/geometry/element_outline.h"
#include "calc/geometry/side_distances.h"
#include "model/design_model.h"
#include "platform/core/number_text.h"
#include "model/text_language.h"

namespace {

// The wall distance's box takes at most this, cm.
constexpr double kMaxWallDistance = 100.0;

struct AnchorSide
{
    int side;
    bool present;
    float hx;           // cm
    float rodLength;    // mm
    double angle;       // degrees
    const char* hxCheckBox;
    const char* hxField;
    const char* hxLabelDe;
    const char* hxLabelEn;
    float br;  // cm
    const char* brField;
    const char* brLabelDe;
    const char* brLabelEn;
    float layer;  // the facing layer's thickness where the bracket meets it, cm
    float x, y;   // the anchor's place
};

std::vector<AnchorSide> PresentSides(const DesignModel& m)
{
    std::vector<AnchorSide> sides;
    if (m.VXPresentLi == 1)
        sides.push_back({1, true, m.hxWert1, m.ThreadedRodLengthLi, m.MountingAngleLi, "ChB_hx1_Li", "hxWert1",
                         "Konsolhöhe links", "bracket height left", m.VXLiY, "VXLiY", "Konsolbreite links",
                         "bracket width left", m.VXLayerThicknessLi, m.VXAbsXLi, m.VXAbsYLi});
    if (m.VXPresentRe == 1)
        sides.push_back({2, true, m.hxWert2, m.ThreadedRodLengthRight, m.MountingAngleRe, "ChB_hx2_Re", "hxWert2",
                         "Konsolhöhe rechts", "bracket height right", m.VXReY, "VXReY", "Konsolbreite rechts",
                         "bracket width right", m.VXLayerThicknessRe, m.VXAbsXRe, m.VXAbsYRe});
    return sides;
}

bool HxTyped(const AnchorSide& s)
{
    return Forms().Checked("Form02_Anker", s.hxCheckBox);
}

// Under a parapet a br the user gave sets the bracket's angle, and so its rod: that br is what to
// change. A new wall distance would drop it for the standard bracket, and the same one typed again
// changes nothing.
bool BrGiven(const DesignModel& m, const AnchorSide& s)
{
    return m.AttikaPresent != 0 && (s.side == 1 ? m.BracketModeLi : m.BracketModeRe) == 1;
}

// An angle of 0 (no insulation to span) leaves the rod without a length.
bool RodBuildable(const AnchorSide& s)
{
    return std::isfinite(s.rodLength) && s.rodLength > 0.0f && std::isfinite(s.angle) && s.angle > 0.0;
}

bool HxBuildable(const AnchorSide& s)
{
    return std::isfinite(s.hx) && s.hx > 0.0f;
}

// The insulation the bracket at the corner plate's end spans.
template <typename Model>
auto& CornerEndInsulation(Model& m)
{
    return m.CornerPlateLeft == 1 ? m.InsulationThicknessLeft : m.InsulationThicknessRight;
}

// The side (1 left, 2 right) whose VX anchor's bracket spans the corner plate's own insulation,
// the return wall's, as the redraw sets it; 0 where none does, or where it is the wall's and the
// wall distance's box sets it.
int ReturnWallSide(const DesignModel& m)
{
    if (m.CornerPlateOn != 1 || m.DammEck == m.Damm)
        return 0;
    if (CornerEndInsulation(m) != m.DammEck)
        return 0;
    return m.CornerPlateLeft == 1 ? 1 : 2;
}

// The parts of every present anchor on the sides `sides` says (1 left, 2 right, 3 both) have a
// length; a bracket height the user typed is the user's.
bool PartsBuildableOnSides(const DesignModel& m, int sides)
{
    for (const AnchorSide& s : PresentSides(m))
        if ((sides & s.side) != 0 && (!RodBuildable(s) || (!HxTyped(s) && !HxBuildable(s))))
            return false;
    return true;
}

// The outline, the anchors' places and both standard brackets worked out again, as the redraw
// after an insulation's box works them out.
void WorkOutBracketsAfterAnInsulation(DesignModel& probe)
{
    ComputeElementOutline(probe);
    ComputeAnchorPositions(probe);
    ComputeBracketGeometry(probe, 1, 3);
    ComputeBracketGeometry(probe, 2, 3);
    RefreshDefaultBracketHeights(probe);
}

// The brackets of a copy of the position with this wall distance, worked out as the wall
// distance's box works them out. The anchor on the corner plate's own insulation is not the wall
// distance's: that box leaves it as it is.
bool BuildableWithWallDistance(const DesignModel& m, double wallDistance)
{
    DesignModel probe = m;
    const int returnWall = ReturnWallSide(m);
    const float old = probe.Damm;
    probe.Damm = static_cast<float>(wallDistance);
    if (probe.DammEck == old)
        probe.DammEck = probe.Damm;
    probe.InsulationThicknessLeft = probe.InsulationThicknessRight = probe.Damm;
    if (returnWall != 0)
        CornerEndInsulation(probe) = probe.DammEck;
    WorkOutBracketsAfterAnInsulation(probe);
    return PartsBuildableOnSides(probe, 3 & ~returnWall);
}

// The bracket of the anchor on the corner plate's own insulation, of a copy of the position with
// this insulation there, worked out as the redraw after the corner plate's dialog works it out.
bool BuildableWithCornerInsulation(const DesignModel& m, double insulation)
{
    DesignModel probe = m;
    const int returnWall = ReturnWallSide(m);
    probe.DammEck = CornerEndInsulation(probe) = static_cast<float>(insulation);
    WorkOutBracketsAfterAnInsulation(probe);
    return PartsBuildableOnSides(probe, returnWall);
}

// The least value in steps of a box's last decimal (it keeps `digits`), up to the wall distance's
// largest, for which `buildable` holds: the parts grow with the insulation they span.
std::optional<double> LeastBuildable(int digits, const std::function<bool(double)>& buildable)
{
    return LeastValueThatEnds(0.0, kMaxWallDistance, digits, buildable);
}

// What thickens the facing layer the anchor's bracket meets, where the rod is what cannot be built:
// the layer sets the insulation the rod spans, while the default hx follows the insulation alone.
LayerThickening LayerCause(const DesignModel& m, const AnchorSide& s)
{
    if (RodBuildable(s))
        return {};
    return ThickeningAt(m, true, s.br, s.layer, s.x, s.y);
}

void AddCause(std::vector<LayerThickening>& causes, const LayerThickening& cause)
{
    if (cause.kind == LayerThickening::Kind::None)
        return;
    for (const LayerThickening& c : causes)
        if (c.kind == cause.kind && c.reinforcement == cause.reinforcement)
            return;
    causes.push_back(cause);
}

// The anchors on `sides` of a copy of the position whose thickening has this thickness (or, for
// the band, this height), worked out as its box works them out, have parts that can be built: the
// band's boxes place the anchors and work both standard brackets out anew, a reinforcement's
// dialog places the anchors and works their rods out.
bool BuildableWithThickening(const DesignModel& m, const LayerThickening& t, bool height, double value, int sides)
{
    DesignModel probe = m;
    const float v = static_cast<float>(value);
    const bool band = t.kind != LayerThickening::Kind::Reinforcement;
    if (band)
        (height ? probe.Vovo : probe.Vovb) = v;
    else
        probe.VerDicke[t.reinforcement] = v;
    ComputeAnchorPositions(probe);
    ComputeBracketGeometry(probe, 1, band ? 3 : 1);
    ComputeBracketGeometry(probe, 2, band ? 3 : 1);
    RefreshDefaultBracketHeights(probe);
    return PartsBuildableOnSides(probe, sides);
}

// The thinner layers, and the lower bands, that give the anchors on `sides` parts that can be
// built, all else as it is: the greatest value of each box that does.
std::vector<UsableValue> ThinnerLayersThatBuild(const DesignModel& m, const std::vector<LayerThickening>& causes,
                                                int sides)
{
    const int digits = std::max(0, m.NumberDigits);
    const double step = std::pow(10.0, -digits);
    std::vector<UsableValue> values;
    for (const LayerThickening& t : causes) {
        for (const bool height : {false, true}) {
            const ThickeningBox box = height ? HeightBoxOf(m, t) : ThicknessBoxOf(m, t);
            if (box.field.empty())
                continue;
            // The band's box takes no thickness below the facing layer's.
            const bool band = t.kind != LayerThickening::Kind::Reinforcement;
            const double least = band && !height ? double(m.Vors) : step;
            const std::optional<double> most = GreatestValueThatEnds(
                least, box.value, digits,
                [&](double value) { return BuildableWithThickening(m, t, height, value, sides); });
            if (most)
                values.push_back(UsableValueOf(box, UsableRange::UpTo, 0.0, *most, digits));
        }
    }
    return values;
}

// The bracket of a copy of the position with this width given on `side`, worked out as the br
// box works it out, can be built.
bool BuildableWithBracketWidth(const DesignModel& m, int side, double br)
{
    DesignModel probe = m;
    (side == 1 ? probe.VXLiY : probe.VXReY) = static_cast<float>(br);
    ComputeAnchorPositions(probe);
    ComputeBracketFromGivenWidth(probe, side);
    RefreshDefaultBracketHeights(probe);
    for (const AnchorSide& s : PresentSides(probe))
        if (s.side == side)
            return RodBuildable(s) && (HxTyped(s) || HxBuildable(s));
    return false;
}

// The first run of widths, in the box's steps from its least value to the element's height at the
// anchor, whose bracket and rod can be built, and whether it reaches that height; none when no width
// gives them. How far below the anchor its load point lies follows the type the loads choose, and
// the check after the loads names the greatest br for that.
struct BracketWidths
{
    double low = 0.0;
    double high = 0.0;
    bool open = false;  // buildable up to the element's height
};

std::optional<BracketWidths> BuildableBracketWidths(const DesignModel& m, int side)
{
    FormsReadOnly readOnly;
    const double step = std::pow(10.0, -std::max(0, m.NumberDigits - 1));
    const double least = LeastBracketWidth(m);
    // The element's height at the anchor, as the load point's check measures it.
    const auto [bottom, top] = FacingEdgesAtVXAnchor(m, side == 1 ? m.VXAbsXLi : m.VXAbsXRe);
    const double height = std::isfinite(top - bottom) && top > bottom ? top - bottom : 0.0;
    const int first = static_cast<int>(std::ceil(least / step - 1e-9));
    const int last = static_cast<int>(std::floor(height / step + 1e-9));
    std::optional<BracketWidths> found;
    for (int k = first; k <= last; ++k) {
        const bool buildable = BuildableWithBracketWidth(m, side, k * step);
        if (buildable && !found)
            found = BracketWidths{k * step, k * step, false};
        else if (buildable)
            found->high = k * step;
        else if (found)
            return found;
    }
    if (found)
        found->open = true;
    return found;
}

std::string Centimetres(double value, int digits = 2)
{
    return FormatFixed(value, 15, digits) + " cm";
}

// "Konsolhöhe hx = -4,21 cm, Gewindestange L = -55 mm"
std::string PartValues(const AnchorSide& s, bool german, bool withHx)
{
    std::string text;
    if (withHx)
        text += (german ? "Konsolhöhe hx = " : "bracket height hx = ") + Centimetres(s.hx);
    if (!RodBuildable(s)) {
        if (!text.empty())
            text += ", ";
        if (s.angle > 0.0)
            text += (german ? "Gewindestange L = " : "threaded rod L = ") + FormatGeneralFloat(s.rodLength) + " mm";
        else
            text += german ? "Gewindestange ohne Länge" : "threaded rod without a length";
    }
    return text;
}

// A box the refusal names with its value.
struct NamedInput
{
    std::string german;
    std::string english;
    std::string field;
    float value;
};

// "Die Eingabe "Wandabstand" (Damm) = 14 lässt dem VX-Anker links keinen Platz: <parts>.", or with
// the layer beside it "Die Eingaben "Wandabstand" (Damm) = 14 und "Auskragung der Vorsatzschicht"
// (Vovb) = 16 lassen …".
std::string NoRoomLine(const std::vector<NamedInput>& inputs, const std::string& place, const std::string& parts,
                       bool german)
{
    std::string named;
    for (size_t k = 0; k < inputs.size(); ++k) {
        const NamedInput& i = inputs[k];
        if (k > 0)
            named += german ? " und " : " and ";
        named += "\"" + (german ? i.german : i.english) + "\" = " + FormatGeneralFloat(i.value);
    }
    const bool several = inputs.size() > 1;
    return german ? std::string(several ? "Die Eingaben " : "Die Eingabe ") + named +
                        (several ? " lassen" : " lässt") + " dem VX-Anker " + place + " keinen Platz: " + parts + "."
                  : std::string(several ? "The inputs " : "The input ") + named + (several ? " leave" : " leaves") +
                        " no room for the VX anchor " + place + ": " + parts + ".";
}

}  // namespace

std::optional<double> LeastBuildableWallDistance(const DesignModel& m)
{
    // As the box keeps what is typed.
    return LeastBuildable(std::max(0, m.NumberDigits - 1),
                          [&m](double wallDistance) { return BuildableWithWallDistance(m, wallDistance); });
}

namespace {

// The sentence of the wall distance's last line: the least wall distance whose anchors on `sides`
// can be built, and the thinner layers named with it that build them, or that none does.
std::string WallDistanceValues(const DesignModel& m, const std::vector<LayerThickening>& causes, int sides,
                               bool german)
{
    std::vector<UsableValue> values;
    if (const std::optional<double> least = LeastBuildableWallDistance(m))
        values.push_back({"Damm", "ein Wandabstand", "a wall distance", UsableRange::From, *least, 0.0,
                          std::max(0, m.NumberDigits - 1)});
    for (UsableValue& v : ThinnerLayersThatBuild(m, causes, sides))
        values.push_back(std::move(v));
    if (!values.empty())
        return UsableValuesSentence(values, german);
    return german ? "Kein Wandabstand bis 100 cm gibt diesen VX-Ankern baubare Teile; bitte die Konsolen prüfen."
                  : "No wall distance up to 100 cm gives these VX anchors parts that can be built; please check "
                    "the brackets.";
}

// The same for the anchor on the corner plate's own insulation, whose box keeps a decimal more.
std::string CornerInsulationValues(const DesignModel& m, const LayerThickening& cause, int side, bool german)
{
    const int boxDigits = std::max(0, m.NumberDigits);
    std::vector<UsableValue> values;
    const std::optional<double> least = LeastBuildable(
        boxDigits, [&m](double insulation) { return BuildableWithCornerInsulation(m, insulation); });
    if (least)
        values.push_back({"DammEck", "ein Wandabstand der Eckplatte", "a wall distance of the corner plate",
                          UsableRange::From, *least, 0.0, boxDigits});
    std::vector<LayerThickening> causes;
    AddCause(causes, cause);
    for (UsableValue& v : ThinnerLayersThatBuild(m, causes, side))
        values.push_back(std::move(v));
    if (!values.empty())
        return UsableValuesSentence(values, german);
    return german ? "Kein Wandabstand der Eckplatte bis 100 cm gibt diesem VX-Anker baubare Teile; bitte die "
                    "Konsolen prüfen."
                  : "No wall distance of the corner plate up to 100 cm gives this VX anchor parts that can be "
                    "built; please check the brackets.";
}

}  // namespace

std::vector<RefusedInput> FindUnbuildableAnchorParts(const DesignModel& m)
{
    std::vector<RefusedInput> refused;
    const bool german = !InEnglish(m);
    const int returnWall = ReturnWallSide(m);
    // The last line that names the wall distance takes the values that build, of the wall distance
    // and of the layers that the lines name with it.
    std::optional<size_t> wallDistanceLine;
    std::vector<LayerThickening> wallCauses;
    for (const AnchorSide& s : PresentSides(m)) {
        const std::string place = AnchorPlaceName(m, s.side);
        if (HxTyped(s) && !HxBuildable(s)) {
            const std::string label = german ? s.hxLabelDe : s.hxLabelEn;
            refused.push_back({s.hxField, german ? "Die Eingabe \"" + label + "\" = " +
                                                      FormatGeneralFloat(s.hx) + " ergibt keine baubare Konsole am VX-Anker " +
                                                      place + "; erlaubt: 0 < Wert."
                                                : "The input \"" + label + "\" = " +
                                                      FormatGeneralFloat(s.hx) + " gives no bracket that can be built at "
                                                      "the VX anchor " + place + "; allowed: 0 < value."});
        }
        const bool hxFromWallDistance = !HxTyped(s) && !HxBuildable(s);
        if (!hxFromWallDistance && RodBuildable(s))
            continue;
        // "Die Eingabe "<label>" (<field>) = <value> lässt dem VX-Anker links keinen Platz: …", the
        // layer that thickens the facing layer at the bracket named beside the insulation.
        const LayerThickening cause = LayerCause(m, s);
        auto noRoom = [&](const NamedInput& insulation) {
            std::vector<NamedInput> inputs{insulation};
            if (cause.kind != LayerThickening::Kind::None) {
                const ThickeningBox box = ThicknessBoxOf(m, cause);
                inputs.push_back({box.german, box.english, box.field, box.value});
            }
            return NoRoomLine(inputs, place, PartValues(s, german, hxFromWallDistance), german);
        };
        if (BrGiven(m, s)) {
            // The widths the box can take instead, or plainly that none gives the anchor its parts.
            const int boxDigits = std::max(0, m.NumberDigits - 1);
            std::string line = NoRoomLine({{s.brLabelDe, s.brLabelEn, s.brField, s.br}}, place,
                                          PartValues(s, german, hxFromWallDistance), german);
            const auto widths = BuildableBracketWidths(m, s.side);
            if (widths)
                line += " " + UsableValuesSentence({{s.brField, "ein br", "a br",
                                                     widths->open ? UsableRange::From : UsableRange::Between,
                                                     widths->low, widths->high, boxDigits}},
                                                   german);
            else
                line += german ? " Kein br bis zur Elementhöhe gibt diesem VX-Anker baubare Teile; bitte Wandabstand "
                                 "und Konsolen prüfen."
                               : " No br up to the element's height gives this VX anchor parts that can be built; "
                                 "please check the wall distance and the brackets.";
            refused.push_back({s.brField, line});
            continue;
        }
        if (s.side == returnWall) {
            // The corner plate's own insulation is what this anchor spans: its box is the one to
            // change, not the wall distance, which leaves it as it is. It keeps a decimal more.
            std::string line = noRoom({"Wandabstand der Eckplatte", "Wall distance of the corner plate", "DammEck",
                                       m.DammEck});
            line += " " + CornerInsulationValues(m, cause, returnWall, german);
            refused.push_back({"DammEck", line});
            continue;
        }
        refused.push_back({"Damm", noRoom({"Wandabstand", "Wall distance", "Damm", m.Damm})});
        AddCause(wallCauses, cause);
        wallDistanceLine = refused.size() - 1;
    }
    if (wallDistanceLine)
        refused[*wallDistanceLine].Message += " " + WallDistanceValues(m, wallCauses, 3 & ~returnWall, german);
    return refused;
}

namespace {

void AddLines(const DesignModel& m, std::vector<MisplacedDistance> lines, std::vector<RefusedInput>& refused)
{
    for (MisplacedDistance& d : lines)
        refused.push_back({std::move(d.Field), !InEnglish(m) ? d.German : d.English});
}

bool EndWhenRefused(DesignModel& m, const std::vector<RefusedInput>& refused)
{
    if (refused.empty())
        return true;
    for (const RefusedInput& r : refused)
        RecordCalculationMessage(m, r.Message);
    EndWithoutCalculating(m);
    return false;
}

}  // namespace

bool CheckAnchorPartsAfterCalculation(DesignModel& m)
{
    std::vector<RefusedInput> refused = FindUnbuildableAnchorParts(m);
    // The load point below an anchor follows the type too, and the second pin the pinning.
    AddLines(m, VXLoadPointsOffThePanel(m), refused);
    AddLines(m, AnchorsOutOfConcrete(m, AnchorPoints::WorkedOut), refused);
    return EndWhenRefused(m, refused);
}

bool CheckWorkedOutAnchorsAfterPlateModel(DesignModel& m)
{
    std::vector<RefusedInput> refused;
    AddLines(m, AnchorsOutOfConcrete(m, AnchorPoints::WorkedOut), refused);
    return EndWhenRefused(m, refused);
}

bool PanelLeftWithoutArea(const DesignModel& m)
{
    // Less than a square centimetre is no panel: the loads and the plate model divide by it.
    // Nothing weighs what has no area: a panel with weight keeps some, whichever layout measured it.
    constexpr float kLeastArea = 1.0e-4f;  // m²
    return !(m.ElementArea >= kLeastArea) && !(m.PanelWeight > 0.0f);
}
