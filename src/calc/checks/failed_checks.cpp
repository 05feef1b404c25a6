/*
 * Turns the results that the checks left in the model into verification lines and into messages
 * for those that fail. PrintedVerificationLines picks, place by place, the utilisation stored for
 * the size class the report prints; FailedCheckMessages keeps the failing ones and adds lines for
 * places where even the largest size is not enough. RecordFailedChecks passes the finished texts
 * to the message list. The checks must have stored their ratios, forces, chosen classes and
 * failure flags first, because these are only read here. The loops share PlacesInUse, so tables
 * and messages name the places in one order.
 */
#include "calc/checks/failed_checks.h"

#include <algorithm>
#include <initializer_list>

#include "calc/calculation_messages.h"
#include "calc/checks/anchor_checks.h"
#include "calc/checks/check_common.h"
#include "model/design_model.h"
#include "platform/core/number_text.h"
#include "model/text_language.h"

using namespace anchor_checks;

namespace {

// The places of a level in the order of the report's tables: left, between (corner plate only),
// right.
std::vector<int> PlacesInUse(const DesignModel& m)
{
    // The order is not that of the position numbers: left is 1, between is 0, right is 2, so a
    // full level gives 1, 0, 2. The vector is empty when no position is in use, and the loops over
    // it then add nothing.
    std::vector<int> places;
    for (int p : {kLeft, kMiddle, kRight})
        if (PositionInUse(m, p))
            places.push_back(p);
    return places;
}

// Asks only the places in use, so a type stored for an unused place does not count.
bool AnyFixingOfType(const DesignModel& m, int level, int type)
{
    for (int p : PlacesInUse(m))
        if (AnchoringType(m, level, p) == type)
            return true;
    return false;
}

// Gives 0, 1 or 2. Besides the number of anchor lines it decides the wording: with exactly one
// anchor the place name is the middle, whichever side's flag is set.
int AnchorCount(const DesignModel& m)
{
    return (m.VXPresentLi != 0 ? 1 : 0) + (m.VXPresentRe != 0 ? 1 : 0);
}

// ---- Texts ----------------------------------------------------------------------------------------

bool German(const DesignModel& m)
{
    return !InEnglish(m);
}

// Utilisations and forces in the messages are formatted here, so they share the precision and
// digits set in the model.
std::string Number(const DesignModel& m, double value)
{
    return FormatFixed(value, m.NumberPrecision, m.NumberDigits);
}

std::string CheckName(const DesignModel& m, VerificationKind kind)
{
    const bool de = German(m);
    switch (kind) {
    case VerificationKind::VXAnchor:
        return de ? "Fassadenplattenanker" : "Facade panel anchor";
    case VerificationKind::BoltBuckling:
        return de ? "Knicknachweis Druckschraube" : "Buckling of the compression bolt";
    case VerificationKind::BoltBearing:
        return de ? "Teilflächenpressung unter der Mutter" : "Bearing under the nut";
    case VerificationKind::Punching:
        return de ? "Durchstanzen" : "Punching";
    case VerificationKind::PullOut:
        return de ? "Herausziehen der Hülse" : "Pull-out of the sleeve";
    case VerificationKind::ToothAnchor:
        return de ? "Knicknachweis Zahnhalteanker" : "Buckling of the tooth anchor";
    case VerificationKind::PinSteel:
        return de ? "Verstiftung, Stahlversagen" : "Pinning, steel failure";
    case VerificationKind::ConcreteEdge:
        return de ? "Betonkantenbruch" : "Concrete edge failure";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above. A new
    // kind needs its own case, or its message would start with an empty name.
    return {};
}

// The text ends in a fixed "> 1", so callers must pass only lines whose utilisation fails. A VX
// anchor is named by its side alone and its level is ignored; the other kinds give level and
// position, as in "Durchstanzen oben links: β_N = 1,23 > 1".
std::string FailedLineText(const DesignModel& m, const VerificationLine& line)
{
    if (line.kind == VerificationKind::VXAnchor)
        return CheckName(m, line.kind) + " " + AnchorPlaceName(m, line.position) + ": "
               + (German(m) ? "Ausnutzung" : "utilisation") + " = " + Number(m, line.ratio) + " > 1";
    return CheckName(m, line.kind) + " " + PlaceName(m, line.level, line.position) + ": β_N = "
           + Number(m, line.ratio) + " > 1";
}

// ---- Size classes beyond the last ----------------------------------------------------------------

// A level whose rod sizes all fail: every place where the largest rod fails, with the larger of
// its buckling and bearing utilisations.
void AddFailedRodClass(const DesignModel& m, int level, std::vector<std::string>& lines)
{
    // The flag speaks for the whole level, because a level has one rod size. Which places caused
    // it is found below from the ratios of the largest rod.
    const int failed = level == kLower ? m.SupportClassFailedUn : m.SupportClassFailedOb;
    if (failed != 1)
        return;
    for (int p : PlacesInUse(m)) {
        // One level can mix fixing types, and only the supported places have rod ratios that mean
        // anything here.
        if (AnchoringType(m, level, p) != kTypeSupport)
            continue;
        // One line per place covers both checks, so the larger value is shown: buckling 0.9 and
        // bearing 1.3 give 1.3.
        const float ratio = std::max(m.SupportBucklingRatio[kLargestRodClass][level][p],
                                     m.SupportBearingRatio[kLargestRodClass][level][p]);
        // A place that holds with the largest rod is left out even though its level failed: with
        // 0.8 on the left and 1.3 on the right, only the right one is named.
        if (!UtilisationFails(ratio))
            continue;
        const std::string where = PlaceName(m, level, p);
        const std::string value = Number(m, ratio);
        lines.push_back(German(m) ? "Horizontalverankerung " + where
                                        + ": auch die Druckschraube M20 reicht nicht aus, β_N = " + value + " > 1"
                                  : "Horizontal restraint " + where
                                        + ": even the compression bolt M20 does not suffice, β_N = " + value + " > 1");
    }
}

// A pinned place whose pin classes all fail: the larger of its steel and edge utilisations with
// two pins.
void AddFailedPinClass(const DesignModel& m, int position, std::vector<std::string>& lines)
{
    // Pins are decided place by place, so the flag is per place too. It counts only while the
    // place is still pinned. The flag alone decides on the line; the ratios below are just shown.
    if (m.VerAnkTypUn[position] != kLowerTypePin || m.PinClassFailed[position] != 1)
        return;
    const float steel = m.PinShearRatio[position];
    const float edge = m.PinEdgeRatio[position];
    const std::string where = PlaceName(m, kLower, position);
    // The negated comparison also picks the edge value when that is not a number, instead of
    // hiding it behind the steel value.
    const std::string value = Number(m, !(edge <= steel) ? edge : steel);
    lines.push_back(German(m) ? "Verstiftung " + where + ": auch zwei Dorne Ø 20 mm reichen nicht aus, β_N = "
                                    + value + " > 1"
                              : "Pinning " + where + ": even two pins Ø 20 mm do not suffice, β_N = " + value
                                    + " > 1");
}

// A place whose suction-anchor case force is beyond what the largest suction anchor carries.
void AddSuctionBeyondLastClass(const DesignModel& m, int level, int position, std::vector<std::string>& lines)
{
    if (!SuctionBeyondLargestHolder(m, level, position))
        return;
    // The force is negative here, since the test above lets through only values below the negative
    // rating, and it is printed with its sign.
    const float force = m.SuctionAnchorCaseForce[level][position];
    const std::string where = PlaceName(m, level, position);
    const std::string symbol = level == kUpper ? "D_o,s,k" : "D_u,s,k";
    const std::string values = symbol + " = " + Number(m, force) + " kN";
    // Named as the holder is sold.
    const std::string rating = FormatFixed(LargestSuctionAnchorRating(), m.NumberPrecision, 1);
    lines.push_back(German(m) ? "Sogsicherung " + where + ": " + values + ", auch der Soghalter " + rating
                                    + " kN reicht nicht aus"
                              : "Suction restraint " + where + ": " + values + ", even the suction holder " + rating
                                    + " kN does not suffice");
}

// A VX anchor whose vertical design force is beyond what type E carries.
void AddAnchorBeyondLastType(const DesignModel& m, int side, std::vector<std::string>& lines)
{
    const bool present = side == kLeft ? m.VXPresentLi != 0 : m.VXPresentRe != 0;
    const float force = side == kLeft ? m.VXForceVertTotalLi : m.VXForceVertTotalRe;
    // A force exactly at the limit of type E still holds, and an absent anchor gives no line
    // whatever force is stored for it.
    if (!present || !(force > LargestVXTypeLimit()))
        return;
    const std::string where = AnchorPlaceName(m, side);
    const std::string values = "F_v,d = " + Number(m, force) + " kN > " + Number(m, LargestVXTypeLimit()) + " kN";
    lines.push_back(German(m) ? "VX2 Anker " + where + ": " + values + " (Typ E), kein Ankertyp reicht aus"
                              : "VX2 anchor " + where + ": " + values + " (type E), no anchor type suffices");
}

}  // namespace

// Written as a negated "at most 1" because each comparison with a value that is not a number is
// false; a plain "above 1" would let such a ratio pass.
bool UtilisationFails(double ratio)
{
    return !(ratio <= 1.0);
}

// Suction is stored as a negative force, hence the comparison with the negative rating. It is
// strict: with a rating of 5 kN, -5.0 still holds and -5.1 is beyond. Without the place's flag the
// force is not considered.
bool SuctionBeyondLargestHolder(const DesignModel& m, int level, int position)
{
    const int* flags = level == kLower ? m.NegativeForceUn : m.NegativeForceOb;
    return flags[position] == 1 && m.SuctionAnchorCaseForce[level][position] < -LargestSuctionAnchorRating();
}

// The clamp keeps the result usable as an index into the ratio arrays: a stored 0 reads as class
// 1, and a value past the largest rod reads as the largest.
int PrintedRodClass(const DesignModel& m, int level)
{
    return std::clamp(level == kLower ? m.FixingClassType1Un : m.FixingClassType1Ob, 1, kLargestRodClass);
}

// Tooth anchors are type 2 at the top but type 3 at the bottom, so the two levels read differently
// numbered fields.
int PrintedStrapClass(const DesignModel& m, int level)
{
    return std::clamp(level == kUpper ? m.FixingClassType2Ob : m.FixingClassType3Un, 1, kStrapClassCount);
}

// Unlike rods and straps, the pin class belongs to a single place, so neighbours can differ.
int PrintedPinClass(const DesignModel& m, int position)
{
    return std::clamp(m.FixingClassType2Un[position], 1, kLargestPinClass);
}

// Builds the lines table by table: VX anchors, buckling, bearing, punching, pull-out, tooth
// anchors, pin steel, concrete edge. Within a table the top level comes before the bottom one.
// Passing and failing lines are both returned; callers sort out the failures.
std::vector<VerificationLine> PrintedVerificationLines(const DesignModel& m)
{
    std::vector<VerificationLine> lines;
    auto add = [&](VerificationKind kind, int level, int p, float ratio) { lines.push_back({kind, level, p, ratio}); };

    if (AnchorCount(m) == 2) {
        add(VerificationKind::VXAnchor, kLower, kLeft, m.VXUtilisationLi);
        add(VerificationKind::VXAnchor, kLower, kRight, m.VXUtilisationRe);
    } else if (AnchorCount(m) == 1) {
        // A single anchor keeps the side it stands on, so that its own utilisation is read,
        // although its name will say middle.
        const int side = m.VXPresentLi != 0 ? kLeft : kRight;
        add(VerificationKind::VXAnchor, kLower, side, side == kLeft ? m.VXUtilisationLi : m.VXUtilisationRe);
    }

    // Buckling and bearing test the type of each place again, but the punching lines go by their
    // ratio alone, so for them this is the only test that bolts exist.
    const bool bolts = AnyFixingOfType(m, kUpper, kTypeSupport) || AnyFixingOfType(m, kLower, kTypeSupport);
    if (bolts)
        for (int l : {kUpper, kLower})
            for (int p : PlacesInUse(m))
                if (AnchoringType(m, l, p) == kTypeSupport)
                    add(VerificationKind::BoltBuckling, l, p, m.SupportBucklingRatio[PrintedRodClass(m, l)][l][p]);
    // The bearing under the nut decides the rod as the buckling does.
    if (bolts)
        for (int l : {kUpper, kLower})
            for (int p : PlacesInUse(m))
                if (AnchoringType(m, l, p) == kTypeSupport)
                    add(VerificationKind::BoltBearing, l, p, m.SupportBearingRatio[PrintedRodClass(m, l)][l][p]);
    // Punching and pull-out show the places the checks gave a utilisation above 0.
    if (bolts && m.SupportConeCheckUsed == 1)
        for (int l : {kUpper, kLower})
            for (int p : PlacesInUse(m))
                if (const float ratio = m.SupportConeRatio[l][p][PrintedRodClass(m, l)]; ratio > 0.0f)
                    add(VerificationKind::Punching, l, p, ratio);
    // Does not depend on the bolts found above, only on its own flag. Mind the index order: these
    // ratios and the punching ones are [level][place][class], while buckling and bearing are
    // [class][level][place].
    if (m.SupportVariantCheckUsed == 1)
        for (int l : {kUpper, kLower})
            for (int p : PlacesInUse(m))
                if (const float ratio = m.SupportVariantRatio[l][p][PrintedRodClass(m, l)]; ratio > 0.0f)
                    add(VerificationKind::PullOut, l, p, ratio);

    for (int l : {kUpper, kLower}) {
        // The same fixing has a different type constant on each level, so comparing both levels
        // with one constant would miss tooth anchors.
        const int railType = l == kUpper ? kUpperTypeRail : kLowerTypeRail;
        for (int p : PlacesInUse(m))
            if (AnchoringType(m, l, p) == railType)
                add(VerificationKind::ToothAnchor, l, p, m.RailRatio[l][PrintedStrapClass(m, l)][p]);
    }

    // The outer loop runs over the checks, so the steel lines of all pinned places come before the
    // edge lines. Pins exist only at the bottom level.
    for (VerificationKind kind : {VerificationKind::PinSteel, VerificationKind::ConcreteEdge})
        for (int p : PlacesInUse(m))
            if (m.VerAnkTypUn[p] == kLowerTypePin)
                add(kind, kLower, p, kind == VerificationKind::PinSteel ? m.PinShearRatio[p] : m.PinEdgeRatio[p]);
    return lines;
}

// A place can be named twice: once by its failing printed line and once by the line saying that
// the largest size is not enough either.
std::vector<std::string> FailedCheckMessages(const DesignModel& m)
{
    std::vector<std::string> lines;
    for (int side : {kLeft, kRight})
        AddAnchorBeyondLastType(m, side, lines);
    for (const VerificationLine& line : PrintedVerificationLines(m))
        if (UtilisationFails(line.ratio))
            lines.push_back(FailedLineText(m, line));
    for (int l : {kUpper, kLower})
        AddFailedRodClass(m, l, lines);
    for (int p : PlacesInUse(m))
        AddFailedPinClass(m, p, lines);
    for (int l : {kUpper, kLower})
        for (int p : PlacesInUse(m))
            AddSuctionBeyondLastClass(m, l, p, lines);
    return lines;
}

void RecordFailedChecks(DesignModel& m)
{
    // The list is complete before the first line is recorded, so recording cannot change the
    // values it is built from.
    for (const std::string& line : FailedCheckMessages(m))
        RecordCalculationMessage(m, line);
}

std::string PlaceName(const DesignModel& m, int level, int position)
{
    return PlaceNameIn(TextLanguage(m), level, position);
}

std::string PlaceNameIn(int32_t language, int level, int position)
{
    // Language 0 is German and any other number gives English. A position that is neither left nor
    // right is named as the middle one.
    const bool de = language == 0;
    const std::string height = level == kUpper ? (de ? "oben" : "top") : (de ? "unten" : "bottom");
    const std::string side = position == kLeft ? (de ? "links" : "left")
                             : position == kRight ? (de ? "rechts" : "right")
                                                  : (de ? "zwischen" : "middle");
    return height + " " + side;
}

// A VX anchor is named by its side; the one anchor of a panel with a single anchor stands in the
// middle, as the report calls it.
std::string AnchorPlaceName(const DesignModel& m, int side)
{
    return AnchorPlaceNameIn(m, TextLanguage(m), side);
}

std::string AnchorPlaceNameIn(const DesignModel& m, int32_t language, int side)
{
    const bool de = language == 0;
    if (AnchorCount(m) == 1)
        return de ? "Mitte" : "centre";
    return side == kLeft ? (de ? "links" : "left") : (de ? "rechts" : "right");
}
