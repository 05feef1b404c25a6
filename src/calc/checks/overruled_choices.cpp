#include "calc/checks/overruled_choices.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "calc/calculation_messages.h"
#include "calc/checks/anchor_checks.h"
#include "calc/checks/check_common.h"
#include "calc/checks/failed_checks.h"
#include "calc/checks/passed_over_parts.h"
#include "model/design_model.h"
#include "platform/core/number_text.h"
#include "model/text_language.h"

using namespace anchor_checks;

namespace {

// Text slots of the lines, filled by the language tables.
constexpr int kLineSlot = 5301;            // "%1: gewählt %2, genommen %3, weil %4"
constexpr int kTooSmallValueSlot = 5302;   // "%1 hier nicht ausreicht (%2)"
constexpr int kTooSmallSlot = 5303;        // "%1 hier nicht ausreicht"
constexpr int kOtherChoiceSlot = 5304;     // "%1 %2 gewählt ist und diese Wahl für die ganze Lage gilt"
constexpr int kOtherNeedSlot = 5305;       // "%1 %2 braucht und eine Lage nur eine Größe hat"
constexpr int kBoltSlot = 5306;
constexpr int kPinSlot = 5307;
constexpr int kStrapSlot = 5308;
constexpr int kVXSlot = 5309;
constexpr int kPlaceSlot = 5310;           // + 3 level + position
// The rows of the strap menus, "DOV t = 4 mm" to "DOV t = 8 mm".
constexpr int kStrapRowSlot = 4967;

std::string Word(const DesignModel& m, int slot, const char* german, const char* english)
{
    const std::string& text = m.UiText[slot];
    return !text.empty() ? text : !InEnglish(m) ? german : english;
}

std::string Place(const DesignModel& m, int level, int position)
{
    const std::string& text = m.UiText[kPlaceSlot + 3 * level + position];
    return !text.empty() ? text : PlaceName(m, level, position);
}

std::string Number(const DesignModel& m, double value)
{
    return FormatFixed(value, m.NumberPrecision, m.NumberDigits);
}

// Why a place took more than it chose.
struct Reason
{
    enum Kind
    {
        TooSmall,     // the chosen size does not pass at the place; `value` names what fails, if known
        OtherChoice,  // another place of the level chose the size taken
        OtherNeed,    // another place of the level needs the size taken
    } kind;
    std::string value;
    int otherPlace = 0;
    // TooSmall: the size whose failing `value` is named, when it is not the chosen one (the size
    // directly below the one taken, which the report names under its check too).
    std::string tried;
};

std::string Line(const DesignModel& m, const std::string& head, const std::string& chosen, const std::string& taken,
                 int level, const Reason& reason)
{
    std::string why;
    switch (reason.kind) {
    case Reason::TooSmall: {
        const std::string& failing = reason.tried.empty() ? chosen : reason.tried;
        why = reason.value.empty() ? FilledTextSlot(m, kTooSmallSlot, {failing})
                                   : FilledTextSlot(m, kTooSmallValueSlot, {failing, reason.value});
        break;
    }
    case Reason::OtherChoice:
        // The size chosen there, when the place went on beyond it.
        why = FilledTextSlot(m, kOtherChoiceSlot,
                             {Place(m, level, reason.otherPlace), reason.value.empty() ? taken : reason.value});
        break;
    case Reason::OtherNeed:
        why = FilledTextSlot(m, kOtherNeedSlot, {Place(m, level, reason.otherPlace), taken});
        break;
    }
    return FilledTextSlot(m, kLineSlot, {head, chosen, taken, why});
}

// Why a place of a level that takes one size for all took `taken` above its choice (0 none): its
// own checks need that much (`need`, taken + 1 when even that fails), another place chose it, or
// another place needs it. Without a choice of its own, only another place's choice overrules.
// `triedFails` names the failing check of `tried`, the size directly below the one taken.
template <typename ChoiceOf, typename NeedOf>
std::optional<Reason> ReasonOf(const std::vector<int>& places, int p, int chosen, int need, int taken,
                               const std::string& tried, const std::string& triedFails, ChoiceOf choiceOf,
                               NeedOf needOf)
{
    if (need >= taken)
        return chosen >= 1 ? std::optional<Reason>(Reason{Reason::TooSmall, triedFails, 0, tried}) : std::nullopt;
    for (int q : places)
        if (q != p && choiceOf(q) == taken)
            return Reason{Reason::OtherChoice, {}, q, {}};
    if (chosen >= 1)
        for (int q : places)
            if (q != p && needOf(q) >= taken)
                return Reason{Reason::OtherNeed, {}, q, {}};
    return std::nullopt;
}

// ---- Compression bolts: one rod size per level ---------------------------------------------------

std::string RodName(const DesignModel& m, int rodClass)
{
    return rodClass >= 1 ? SizeName(m, VerificationKind::BoltBuckling, rodClass) : "Bolt auto";
}

double BoltRatio(const DesignModel& m, int c, int level, int p)
{
    return std::max(m.SupportBucklingRatio[c][level][p], m.SupportBearingRatio[c][level][p]);
}

// The smallest rod up to `taken` that passes at the place on its own, or taken + 1.
int BoltNeed(const DesignModel& m, int level, int p, int taken)
{
    for (int c = 1; c <= taken; ++c)
        if (!UtilisationFails(BoltRatio(m, c, level, p)))
            return c;
    return taken + 1;
}

void AddBoltLines(const DesignModel& m, std::vector<std::string>& lines)
{
    for (int level : {kUpper, kLower}) {
        const std::vector<int> places = PlacesOfType(m, level, kTypeSupport);
        const int taken = std::clamp(level == kLower ? m.FixingClassType1Un : m.FixingClassType1Ob, 1, kLargestRodClass);
        for (int p : places) {
            const int chosen = std::clamp(AnchoringChoice(m, level, p), 0, kLargestRodClass);
            if (taken <= chosen)
                continue;
            const auto otherChoice = [&](int q) { return std::clamp(AnchoringChoice(m, level, q), 0, kLargestRodClass); };
            const auto otherNeed = [&](int q) { return BoltNeed(m, level, q, taken); };
            // The size directly below the one taken failed here, as the report says under its check.
            const int tried = std::max({taken - 1, chosen, 1});
            const std::optional<Reason> reason = ReasonOf(places, p, chosen, BoltNeed(m, level, p, taken), taken,
                                                          RodName(m, tried),
                                                          "β_N = " + Number(m, BoltRatio(m, tried, level, p)) + " > 1",
                                                          otherChoice, otherNeed);
            if (reason)
                lines.push_back(Line(m, Word(m, kBoltSlot, "Horizontalverankerung", "Horizontal restraint") + " " +
                                            Place(m, level, p),
                                     RodName(m, chosen), RodName(m, taken), level, *reason));
        }
    }
}

// ---- Pins: the largest choice is the least class of every pinned place ---------------------------

std::string PinName(const DesignModel& m, int pinClass)
{
    return pinClass >= 1 ? SizeName(m, VerificationKind::PinSteel, pinClass) : "Dorn auto";
}

void AddPinLines(const DesignModel& m, std::vector<std::string>& lines)
{
    const std::vector<int> places = PlacesOfType(m, kLower, kLowerTypePin);
    auto choice = [&m](int p) { return std::clamp(m.VerAnkBereichUn[p], 0, kLargestPinClass); };
    for (int p : places) {
        const int chosen = choice(p);
        const int taken = std::clamp(m.FixingClassType2Un[p], 1, kLargestPinClass);
        if (taken <= chosen)
            continue;
        const int own = m.PinClassOnItsOwn[p];
        std::optional<Reason> reason;
        if (own == 0 || own >= taken) {
            // Its own checks took it there: only a choice of its own was overruled.
            if (chosen >= 1)
                reason = Reason{Reason::TooSmall, {}, 0, {}};
        } else {
            // Another place's larger choice raised it beyond its own need.
            int other = -1;
            for (int q : places)
                if (q != p && choice(q) > chosen && (other < 0 || choice(q) > choice(other)))
                    other = q;
            if (other >= 0)
                reason = Reason{Reason::OtherChoice, PinName(m, choice(other)), other, {}};
        }
        if (reason)
            lines.push_back(Line(m, Word(m, kPinSlot, "Verstiftung", "Pinning") + " " + Place(m, kLower, p),
                                 PinName(m, chosen), PinName(m, taken), kLower, *reason));
    }
}

// ---- Tooth-anchor straps: one strap per level; the menu's first row is the preset ----------------

std::string StrapName(const DesignModel& m, int strapClass)
{
    const std::string& text = m.UiText[kStrapRowSlot + strapClass - 1];
    return !text.empty() ? text : "t = " + FormatGeneral(m.StrapThickness[strapClass]) + " mm";
}

int StrapNeed(const DesignModel& m, int level, int p, int taken)
{
    for (int k = 1; k <= taken; ++k)
        if (!UtilisationFails(m.RailRatio[level][k][p]))
            return k;
    return taken + 1;
}

int StrapChoice(const DesignModel& m, int level, int p)
{
    return std::clamp(level == kLower ? m.LowerType3Row[p] : m.UpperType2Row[p], 1, kStrapClassCount);
}

void AddStrapLines(const DesignModel& m, std::vector<std::string>& lines)
{
    for (int level : {kUpper, kLower}) {
        const std::vector<int> places = PlacesOfType(m, level, level == kLower ? kLowerTypeRail : kUpperTypeRail);
        const int taken = std::clamp(level == kLower ? m.FixingClassType3Un : m.FixingClassType2Ob, 1, kStrapClassCount);
        for (int p : places) {
            const int chosen = StrapChoice(m, level, p);
            // The first row is preset: it chooses nothing above the calculation.
            if (taken <= chosen)
                continue;
            // The first row is the preset, no choice of the user's.
            const auto choiceOf = [&](int q) { const int c = StrapChoice(m, level, q); return c >= 2 ? c : 0; };
            const auto needOf = [&](int q) { return StrapNeed(m, level, q, taken); };
            const int tried = std::max(taken - 1, chosen);
            const std::optional<Reason> reason = ReasonOf(places, p, choiceOf(p), needOf(p), taken, StrapName(m, tried),
                                                          "β_N = " + Number(m, m.RailRatio[level][tried][p]) + " > 1",
                                                          choiceOf, needOf);
            if (reason)
                lines.push_back(Line(m, Word(m, kStrapSlot, "Zahnhalteanker", "Tooth anchor") + " " + Place(m, level, p),
                                     StrapName(m, chosen), StrapName(m, taken), level, *reason));
        }
    }
}

// ---- VX type: one type for both anchors -----------------------------------------------------------

void AddVXLine(const DesignModel& m, std::vector<std::string>& lines)
{
    if (m.VXPresentLi != 1 && m.VXPresentRe != 1)
        return;
    const int chosen = std::clamp(std::max(m.VXTypLi, m.VXTypRe), 0, kVXTypeCount);
    const int taken = m.VXTypeUsed;
    if (chosen < 1 || taken < 1 || taken > kVXTypeCount || taken <= chosen)
        return;
    const float governing = std::max(m.VXPresentLi == 1 ? m.VXForceVertTotalLi : 0.0f,
                                     m.VXPresentRe == 1 ? m.VXForceVertTotalRe : 0.0f);
    // The type directly below the one taken, whose load level the report names too.
    const int tried = taken - 1;
    const std::string value = "F_v,d = " + Number(m, governing) + " kN > " + Number(m, VXTypeLimit(tried)) + " kN";
    const bool exceeded = governing > VXTypeLimit(tried);
    lines.push_back(Line(m, Word(m, kVXSlot, "VX2 Anker", "VX2 anchor"), SizeName(m, VerificationKind::VXAnchor, chosen),
                         SizeName(m, VerificationKind::VXAnchor, taken), kLower,
                         Reason{Reason::TooSmall, exceeded ? value : std::string(), 0,
                                exceeded ? SizeName(m, VerificationKind::VXAnchor, tried) : std::string()}));
}

}  // namespace

std::vector<std::string> OverruledChoiceMessages(const DesignModel& m)
{
    std::vector<std::string> lines;
    AddVXLine(m, lines);
    AddBoltLines(m, lines);
    AddStrapLines(m, lines);
    AddPinLines(m, lines);
    return lines;
}

void RecordOverruledChoices(DesignModel& m)
{
    for (const std::string& line : OverruledChoiceMessages(m))
        RecordCalculationMessage(m, line);
}
