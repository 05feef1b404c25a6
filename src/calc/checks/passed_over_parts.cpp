/*
 * Finds the sizes that the calculation passed over: for each verification, the size directly below
 * the one taken, at the places where its stored value fails. Each helper works out the least
 * choice and the size taken, lets TriedBelow decide whether a smaller size was in question, and
 * then keeps the failing places. The sizes taken and the ratios of each class must already be in
 * the model. SizeName turns the size numbers into the names shown to the user.
 */
#include "calc/checks/passed_over_parts.h"

#include <algorithm>
#include <initializer_list>

#include "calc/checks/anchor_checks.h"
#include "calc/checks/check_common.h"
#include "model/design_model.h"
#include "platform/core/number_text.h"

using namespace anchor_checks;

namespace {

// The size below the one taken, when the calculation tried it: at least the smallest size and
// the level's least choice. 0 when none was passed over.
int TriedBelow(int taken, int leastChoice)
{
    // Taken 3 with least choice 1 gives 2. Taken 3 with least choice 3 gives 0, because nothing
    // below the choice was allowed, and taken 1 gives 0 because there is no smaller size.
    const int tried = taken - 1;
    return tried >= std::max(leastChoice, 1) ? tried : 0;
}

void AddVXType(const DesignModel& m, std::vector<PassedOverPart>& parts)
{
    if (m.VXPresentLi != 1 && m.VXPresentRe != 1)
        return;
    // Both anchors share one type, so the larger of the two choices is the minimum for both; 0
    // means no choice.
    const int chosen = std::clamp(std::max(m.VXTypLi, m.VXTypRe), 0, kVXTypeCount);
    // Here 0 stays possible, unlike for the other parts: without a type taken, TriedBelow gets 0
    // and nothing is reported.
    const int taken = std::clamp(int(m.VXTypeUsed), 0, kVXTypeCount);
    const int tried = TriedBelow(taken, chosen);
    if (tried == 0)
        return;
    // Picks the anchor that governs: the only one present, or the one with the larger vertical
    // force. Equal forces go to the left.
    const bool left = m.VXPresentLi == 1 && (m.VXPresentRe != 1 || !(m.VXForceVertTotalRe > m.VXForceVertTotalLi));
    const float force = left ? m.VXForceVertTotalLi : m.VXForceVertTotalRe;
    // The brackets of a larger type can hold a type whose load level the force keeps: then no
    // load level passed the smaller type over.
    if (force > VXTypeLimit(tried))
        parts.push_back({VerificationKind::VXAnchor, kLower, left ? kLeft : kRight, tried, taken, force, VXTypeLimit(tried)});
}

// Called once for each of the two bolt checks with the same tried rod, so a place appears only
// under the check that failed: buckling 0.9 and bearing 1.2 give a bearing entry alone.
void AddBolts(const DesignModel& m, std::vector<PassedOverPart>& parts, VerificationKind kind)
{
    for (int level : {kUpper, kLower}) {
        const std::vector<int> places = PlacesOfType(m, level, kTypeSupport);
        // The largest choice among the supported places is the minimum for the whole level, since
        // the level takes one rod size.
        int leastChoice = 0;
        for (int p : places)
            leastChoice = std::max(leastChoice, std::min(AnchoringChoice(m, level, p), kLargestRodClass));
        const int taken = std::clamp(level == kLower ? m.FixingClassType1Un : m.FixingClassType1Ob, 1, kLargestRodClass);
        const int tried = TriedBelow(taken, leastChoice);
        if (tried == 0)
            continue;
        // The tried rod may pass at some places of the level; only those where it fails explain
        // the larger size. The limit stored with the entry is the 1 that the ratio is held
        // against.
        for (int p : places) {
            const float ratio = kind == VerificationKind::BoltBuckling ? m.SupportBucklingRatio[tried][level][p]
                                                                        : m.SupportBearingRatio[tried][level][p];
            if (UtilisationFails(ratio))
                parts.push_back({kind, level, p, tried, taken, ratio, 1.0f});
        }
    }
}

void AddStraps(const DesignModel& m, std::vector<PassedOverPart>& parts)
{
    for (int level : {kUpper, kLower}) {
        const std::vector<int> places = PlacesOfType(m, level, level == kLower ? kLowerTypeRail : kUpperTypeRail);
        // Starts at 1 because the first menu row is already the smallest strap, so it sets no
        // higher minimum.
        int leastChoice = 1;
        for (int p : places)
            leastChoice = std::max(leastChoice, std::min(level == kLower ? m.LowerType3Row[p] : m.UpperType2Row[p],
                                                         kStrapClassCount));
        const int taken = std::clamp(level == kLower ? m.FixingClassType3Un : m.FixingClassType2Ob, 1, kStrapClassCount);
        const int tried = TriedBelow(taken, leastChoice);
        if (tried == 0)
            continue;
        for (int p : places)
            if (UtilisationFails(m.RailRatio[level][tried][p]))
                parts.push_back({VerificationKind::ToothAnchor, level, p, tried, taken, m.RailRatio[level][tried][p], 1.0f});
    }
}

void AddPins(const DesignModel& m, std::vector<PassedOverPart>& parts, VerificationKind kind)
{
    const std::vector<int> places = PlacesOfType(m, kLower, kLowerTypePin);
    // The largest choice is every pinned place's least class.
    int leastChoice = 0;
    for (int p : places)
        leastChoice = std::max(leastChoice, std::min(int(m.VerAnkBereichUn[p]), kLargestPinClass));
    // The size taken is read per place while the least choice is common to all. With choices 0 and
    // 2, a place that took 3 reports class 2, and a place that took 2 reports nothing.
    for (int p : places) {
        const int taken = std::clamp(int(m.FixingClassType2Un[p]), 1, kLargestPinClass);
        const int tried = TriedBelow(taken, leastChoice);
        if (tried == 0)
            continue;
        // Read from the per-class arrays, because the ratio wanted belongs to the smaller class
        // and not to the one taken.
        const float ratio = kind == VerificationKind::PinSteel ? m.PinSteelRatioOfClass[tried][p]
                                                               : m.PinEdgeRatioOfClass[tried][p];
        if (UtilisationFails(ratio))
            parts.push_back({kind, kLower, p, tried, taken, ratio, 1.0f});
    }
}

}  // namespace

// The order is fixed by the calls: VX type, buckling, bearing, straps, pin steel, concrete edge.
// The same smaller size can be listed under both checks of a bolt or pin.
std::vector<PassedOverPart> PassedOverParts(const DesignModel& m)
{
    std::vector<PassedOverPart> parts;
    AddVXType(m, parts);
    AddBolts(m, parts, VerificationKind::BoltBuckling);
    AddBolts(m, parts, VerificationKind::BoltBearing);
    AddStraps(m, parts);
    AddPins(m, parts, VerificationKind::PinSteel);
    AddPins(m, parts, VerificationKind::ConcreteEdge);
    return parts;
}

std::string SizeName(const DesignModel& m, VerificationKind kind, int size)
{
    switch (kind) {
    case VerificationKind::BoltBuckling:
    case VerificationKind::BoltBearing:
    case VerificationKind::Punching:
    case VerificationKind::PullOut:
        // Rod classes 1, 2 and 3 give 8 + 4 × class, so M12, M16 and M20.
        return "M" + std::to_string(8 + 4 * std::clamp(size, 1, kLargestRodClass));
    case VerificationKind::ToothAnchor:
        return "t = " + FormatGeneral(m.StrapThickness[std::clamp(size, 1, kStrapClassCount)]) + " mm";
    case VerificationKind::PinSteel:
    case VerificationKind::ConcreteEdge:
        // Class 3 is not a thicker pin but two of the class 2 pins. Sizes below 1 read as the
        // smallest.
        return size <= 1 ? "Ø16" : size == 2 ? "Ø20" : "2 × Ø20";
    case VerificationKind::VXAnchor:
        // Type 1 gives the letter A, type 2 the letter B and so on; the clamp keeps the letter
        // within the known types.
        return std::string("VX2-") + char('A' + std::clamp(size, 1, kVXTypeCount) - 1);
    }
    return {};
}
