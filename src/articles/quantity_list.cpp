/*
 * Works out the mounting parts of a design and writes them into the model's MountingParts: each
 * gets a designation, a description and a piece count. BuildQuantityList runs one step per group
 * of parts; a step clears its own families of entries, then refills those whose type numbers,
 * classes and form choices lie in the ranges it knows, so an entry left empty means the part is
 * not needed. Entries are addressed by a family name plus a place or side suffix. Some inputs are
 * read straight from the forms through Forms(), so these must hold the design's values before the
 * build. JoinFixingMemo and kFixingPlaces also serve the parts database.
 */
#include "articles/quantity_list.h"

#include <cassert>
#include <initializer_list>

#include "articles/article_text.h"
#include "calc/form_access.h"
#include "model/design_model.h"
#include "platform/core/number_text.h"

namespace {

constexpr const char* kAnchorForm = "Form02_Anker";
constexpr const char* kCornerPlateForm = "Form5";

// Every number of a designation or description is a whole number without separators.
std::string Number(const DesignModel& m, double value)
{
    return FormatFixed(value, m.NumberPrecision, 0);
}

// The name must be one that MountingPartIndex knows: the assert is the only check before the index
// goes into the array. A new family or suffix therefore has to be in the table of part names
// first.
MountingPartEntry& Part(DesignModel& m, const std::string& name)
{
    const int index = MountingPartIndex(name);
    assert(index >= 0);
    return m.MountingParts[size_t(index)];
}

void Fill(MountingPartEntry& entry, std::string designation, std::string description, int32_t pieces)
{
    entry.EBT1 = std::move(designation);
    entry.EBT2 = std::move(description);
    entry.EBT3 = pieces;
}

// An article: its description is its number in the words of the current language.
void FillArticle(DesignModel& m, const std::string& name, std::string designation, int32_t pieces)
{
    // Made before the designation is moved into the entry below; the other way round it would be
    // looked up from an emptied string.
    std::optional<std::string> description = ArticleDescription(name, designation, CurrentArticleWords(m));
    assert(description);
    Fill(Part(m, name), std::move(designation), description.value_or(std::string()), pieces);
}

// Every entry of these families at every place: no text, no pieces.
void ResetFamilies(DesignModel& m, std::initializer_list<std::string_view> families)
{
    // Families match by prefix, so "ZusBew" clears the "ZusBewZus" entries too.
    for (int i = 0; i < kMountingPartCount; ++i)
        for (std::string_view family : families)
            if (std::string_view(kMountingPartNames[size_t(i)]).starts_with(family))
                m.MountingParts[size_t(i)] = MountingPartEntry{};
}

JoinedLines JoinedMemo(const char* form, const char* memo)
{
    return JoinFixingMemo(Forms().Text(form, memo));
}

// Characters (not bytes) of a UTF-8 text from `from` on.
size_t CharactersFrom(const std::string& text, size_t from)
{
    size_t count = 0;
    // UTF-8 continuation bytes (10xxxxxx) are passed over, so "Ø", two bytes long, counts once.
    for (size_t i = from; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    return count;
}

// ---- The VX anchors -----------------------------------------------------------------------------

struct SeriesTexts
{
    const char* size;
    const char* letter;
};

// By VX type A..E; null for a type outside the table.
const SeriesTexts* SeriesOf(int type)
{
    static constexpr SeriesTexts kSeries[] = {
        {"10", "A"}, {"10", "B"}, {"12", "C"}, {"20", "D"}, {"20", "E"},
    };
    // Types count from 1 and the table from 0: type 3 gives size "12" and letter "C".
    return type >= 1 && type <= 5 ? &kSeries[type - 1] : nullptr;
}

struct UpperPartKind
{
    const char* codeSuffix;
    const char* fixingPrefix;  // a two-hole upper part takes two of the fixing means
};

// By the item index of the upper-part list: "Quenda", "Quenda D", "Quenda A".
const UpperPartKind* UpperPartOf(int item)
{
    static constexpr UpperPartKind kKinds[] = {{"", ""}, {"-D", "2x "}, {"-A", "2x "}};
    // For an index outside the list FillAnchorSide leaves out the upper part, but still writes the
    // fixing, without a prefix.
    return item >= 0 && item <= 2 ? &kKinds[item] : nullptr;
}

// What depends on the side where the anchor stands. It is kept apart from the suffix of the
// entries because a lone right anchor is recorded under Li.
struct AnchorSideInputs
{
    const char* upperPartList;
    const char* fixingMemo;
    float threadedRodLength;  // mm
};

// Fills the entries ending in `suffix` from the inputs of `side`. A type outside 1..5 leaves only
// the fixing entry; type 3 with item 1 of the upper-part list gives the upper part "VX2-D-12-D".
void FillAnchorSide(DesignModel& m, const std::string& suffix, const AnchorSideInputs& side)
{
    const int type = m.VXTypeUsed;
    const UpperPartKind* upper = UpperPartOf(Forms().ItemIndex(kAnchorForm, side.upperPartList));
    if (const SeriesTexts* series = SeriesOf(type)) {
        const std::string size = series->size;
        if (upper)
            FillArticle(m, "Obteil" + suffix, "VX2-D-" + size + upper->codeSuffix, 1);
        const std::string rod = Number(m, side.threadedRodLength);
        FillArticle(m, "GewStange" + suffix, "VX2-TRX M" + size + "x" + rod, 1);
        FillArticle(m, "Garnitur" + suffix, "VX2-" + std::string(series->letter) + "-G", 1);
        // The stirrup arrays are indexed by the type itself, not by type - 1 as the series table
        // is. The length is printed times ten: 45 becomes "450 mm".
        Fill(Part(m, "ZusBew" + suffix), "",
             "2xBü Ø" + Number(m, m.StirrupDiameter[type]) + "-" + Number(m, double(m.StirrupLength[type]) * 10) +
                 " mm",
             2);
        if (type == 5)
            Fill(Part(m, "ZusBewZus" + suffix), "",
                 "2 Ø" + Number(m, m.TypeEPartSize) + "-" + Number(m, double(m.TypeEPartLength) * 10) + " mm", 2);
    }
    // The pieces are the lines of the memo. The "2x " of a two-hole upper part goes into the text
    // only and does not double them.
    const JoinedLines fixing = JoinedMemo(kAnchorForm, side.fixingMemo);
    Fill(Part(m, "BefOTeil" + suffix), "", std::string(upper ? upper->fixingPrefix : "") + fixing.text,
         fixing.count);
}

void FillAnchorGroup(DesignModel& m)
{
    // Cleared before the sides are chosen, so that the Re entries of an earlier build do not
    // outlive the change to a single anchor, nor any entry the removal of both.
    ResetFamilies(m, {"Obteil", "GewStange", "Garnitur", "ZusBew", "BefOTeil"});
    const AnchorSideInputs left{"CB_OberteilTypLi", "M_Oberteil_Li", m.ThreadedRodLengthLi};
    const AnchorSideInputs right{"CB_OberteilTypRe", "M_Oberteil_Re", m.ThreadedRodLengthRight};
    // The first anchor present is recorded under Li, built from the side where it stands.
    if (m.VXPresentLi && m.VXPresentRe) {
        FillAnchorSide(m, "Li", left);
        FillAnchorSide(m, "Re", right);
    } else if (m.VXPresentLi) {
        FillAnchorSide(m, "Li", left);
    } else if (m.VXPresentRe) {
        FillAnchorSide(m, "Li", right);
    }
}

// ---- Fixing texts of the six places ---------------------------------------------------------------

void FillFixingTexts(DesignModel& m)
{
    for (int k = 0; k < 6; ++k) {
        m.FixingText[k].clear();
        // Text and count are reset before the middle places are skipped: without a corner plate
        // these keep an empty text and a count of 1, not the values of an earlier build.
        m.FixingCount[k] = 1;
        if (kFixingPlaces[k].middle && m.CornerPlateOn != 1)
            continue;
        JoinedLines joined = JoinedMemo(kFixingPlaces[k].form, kFixingPlaces[k].memo);
        m.FixingText[k] = std::move(joined.text);
        m.FixingCount[k] = joined.count;
    }
}

// ---- Fastening parts of the anchorage places ------------------------------------------------------

struct Place
{
    const char* suffix;
    bool top;
    int k3;  // arrays of three: 0 middle, 1 left, 2 right
    int k6;  // arrays of six: 0..2 bottom, 3..5 top, each middle, left, right
    const char* form;
    const char* variantList;  // the channel choice
};

// In the order in which the places are filled.
constexpr Place kPlaces[] = {
    {"LiOb", true, 1, 4, kAnchorForm, "CB_VerankBerechLiOb"},
    {"MiOb", true, 0, 3, kCornerPlateForm, "CB_VerankBerechMitteOb"},
    {"ReOb", true, 2, 5, kAnchorForm, "CB_VerankBerechReOb"},
    {"LiUn", false, 1, 1, kAnchorForm, "CB_VerankBerechLiUn"},
    {"MiUn", false, 0, 0, kCornerPlateForm, "CB_VerankBerechMitteUn"},
    {"ReUn", false, 2, 2, kAnchorForm, "CB_VerankBerechReUn"},
};

// The left and right places always exist, the two middle ones only with a corner plate.
bool PlaceExists(const DesignModel& m, const Place& place)
{
    return place.k3 != 0 || m.CornerPlateOn == 1;
}

// The same number means different fastenings above and below: channels are type 2 at the top but 3
// at the bottom, pins are type 2 at the bottom, and support bolts are type 1 at both.
int AnchoringType(const DesignModel& m, const Place& place)
{
    return place.top ? m.VerAnkTypOb[place.k3] : m.VerAnkTypUn[place.k3];
}

// cm
double FixingPartLength(const DesignModel& m, const Place& place)
{
    // k6 is split into row and column: "ReOb" with 5 reads [1][2], top right, and "LiUn" with 1
    // reads [0][1], bottom left.
    return m.RestraintLength[place.k6 / 3][place.k6 % 3];
}

// Only top places can have the detail. The middle one has no flag of its own and takes that of the
// side its corner plate belongs to: left when CornerPlateLeft is 1, right when it is 0.
bool HasParapetDetail(const DesignModel& m, const Place& place)
{
    if (!place.top)
        return false;
    switch (place.k3) {
    case 1: return m.AttikaDetailLeft == 1;
    case 2: return m.AttikaDetailRight == 1;
    default:
        return (m.AttikaDetailLeft == 1 && m.CornerPlateLeft == 1) ||
               (m.AttikaDetailRight == 1 && m.CornerPlateLeft == 0);
    }
}

void FillChannels(DesignModel& m)
{
    ResetFamilies(m, {"Schiene", "ZALasche"});
    for (const Place& place : kPlaces) {
        if (!PlaceExists(m, place) || AnchoringType(m, place) != (place.top ? 2 : 3))
            continue;
        // The chosen text itself begins the designation, so it must contain the size. "38" is
        // looked for first and wins if both numbers occur.
        const std::string channel = Forms().Text(place.form, place.variantList);
        // Only the two channels of the system have ties; any other text is no channel.
        const char* tieSize = channel.find("38") != std::string::npos   ? "38"
                              : channel.find("28") != std::string::npos ? "28"
                                                                         : nullptr;
        if (!tieSize)
            continue;
        const std::string channelDesignation = channel + "-150-A4";
        FillArticle(m, std::string("Schiene") + place.suffix, channelDesignation, 1);

        const int tieClass = place.top ? m.FixingClassType2Ob : m.FixingClassType3Un;
        // A class outside the table leaves out the tie only; the channel filled above stays.
        if (tieClass < 1 || tieClass > 4)
            continue;
        const bool straight = HasParapetDetail(m, place);
        // Times ten turns cm into mm. With a fixing length of 20 and additions of 3 and 2, the
        // straight tie is 250 long and the "-L" tie, which takes no additions, 200.
        const double length = straight ? (FixingPartLength(m, place) + double(m.RailLengthAddition2) +
                                          double(m.RailLengthAddition1)) * 10
                                       : FixingPartLength(m, place) * 10;
        const std::string tie = std::string("ZRV") + (straight ? "" : "-L") + "-" + tieSize + " 40-" +
                                Number(m, m.StrapThickness[tieClass]) + "-" + Number(m, length);
        FillArticle(m, std::string("ZALasche") + place.suffix, tie, 1);
    }
}

void FillPins(DesignModel& m)
{
    ResetFamilies(m, {"Dorn", "Huelse"});
    // Set on every build, even when no place has pins.
    m.MortarSleeveArticle = "VX2-KCSX-40-100";
    struct PinClass
    {
        const char* diameter;
        const char* sleeveSize;
        int32_t pins;  // the largest class holds with two pins
    };
    static constexpr PinClass kClasses[] = {{"16", "17", 1}, {"20", "21", 1}, {"20", "21", 2}};
    for (const Place& place : kPlaces) {
        if (place.top || !PlaceExists(m, place) || AnchoringType(m, place) != 2)
            continue;
        const int c = m.FixingClassType2Un[place.k3];
        if (c < 1 || c > 3)
            continue;
        // The table is indexed by class - 1, but AnchorageType2Length below by the class itself.
        // Class 3 with a stored length of 30 gives two pins "VX2-PNX-20-300" and two sleeves of
        // size 21.
        const PinClass& pin = kClasses[c - 1];
        // Pins occur only at the bottom, so their entries are named by side alone: "LiUn" becomes
        // "Li".
        const std::string side = std::string(place.suffix, 2);
        const std::string length = Number(m, double(m.AnchorageType2Length[c]) * 10);
        FillArticle(m, "Dorn" + side, "VX2-PNX-" + std::string(pin.diameter) + "-" + length, pin.pins);
        const bool oval = m.LowerPinSecondRow[place.k3] != 0;
        const std::string code = oval ? "KBSX" : "KASX";
        FillArticle(m, "Huelse" + side, "VX2-" + code + "-" + pin.sleeveSize + "-100", pin.pins);
    }
}

// Fills the bolt set of each place of type 1, and the suction holder where one is needed. A bolt
// class outside 1..3 leaves out both, since thread, washer and bracket all depend on it.
void FillSupportBolts(DesignModel& m)
{
    ResetFamilies(m, {"Schraub", "Mutter", "UScheibe", "GewHul", "NagTel", "SogHalt"});
    static constexpr const char* kThreads[] = {"12", "16", "20"};
    static constexpr const char* kWashers[] = {"13x37", "17x56", "22x60"};
    static constexpr const char* kRatings[] = {"2,0", "3,5", "6,0"};
    for (const Place& place : kPlaces) {
        if (!PlaceExists(m, place) || AnchoringType(m, place) != 1)
            continue;
        const int c = place.top ? m.FixingClassType1Ob : m.FixingClassType1Un;
        if (c < 1 || c > 3)
            continue;
        const std::string at = place.suffix;
        const std::string t = kThreads[c - 1];
        const std::string screwLength =
            Number(m, (FixingPartLength(m, place) + double(m.ScrewLengthAddition)) * 10);
        FillArticle(m, "Schraub" + at, "VX2-CSX-M" + t + "x" + screwLength, 1);
        FillArticle(m, "Mutter" + at, "VX2-NUX-M" + t, 1);
        FillArticle(m, "UScheibe" + at, "VX2-WSX-" + std::string(kWashers[c - 1]), 1);
        // One variant serves all top places (index 2) and one all bottom places (index 1). Outside
        // 1..3 only the threaded sleeve is left out.
        const int variant = m.ChosenSupportVariant[place.top ? 2 : 1];
        if (variant >= 1 && variant <= 3) {
            const std::string sleeveLength = Number(m, double(m.Type1ValueA[c][variant]) * 10);
            FillArticle(m, "GewHul" + at, "VX2-TSX-M" + t + "x" + sleeveLength, 1);
        }
        FillArticle(m, "NagTel" + at, "VX2-CPX-M" + t, 1);

        const int* negative = place.top ? m.NegativeForceOb : m.NegativeForceUn;
        const int g = (place.top ? m.SuctionAnchorClassOb : m.SuctionAnchorClassUn)[place.k3];
        // This ends the work on the place, so a part that does not depend on suction has to be
        // filled above it.
        if (negative[place.k3] != 1 || g < 1 || g > 3)
            continue;
        // The bracket's thread follows the holder's rating and the bolt class of the place.
        const char* bracket = g == 1 ? "12" : g == 2 ? (c == 1 ? "12" : "16") : (c <= 2 ? "16" : "20");
        const std::string rating = kRatings[g - 1];
        // Holder class 2 gives "VX2-LX0-M12-3,5" with bolt class 1, but M16 with bolt class 2 or
        // 3. The comma belongs to the article number and is no formatted decimal.
        FillArticle(m, "SogHalt" + at, "VX2-LX0-M" + std::string(bracket) + "-" + rating, 1);
    }
}

}  // namespace

// The order is the index into FixingText and FixingCount. The parts database finds the stored
// memos by these form and memo names and appends the suffix to its part names, so a renamed entry
// would no longer match saved projects.
const FixingPlace kFixingPlaces[6] = {
    {"LiOb", kAnchorForm, "M_SoghalterObLi", false},   {"MiOb", kCornerPlateForm, "M_Befest_Mi_Ob", true},
    {"ReOb", kAnchorForm, "M_SoghalterObRe", false},   {"LiUn", kAnchorForm, "M_SoghalterUnLi", false},
    {"MiUn", kCornerPlateForm, "M_Befest_Mi_Un", true}, {"ReUn", kAnchorForm, "M_SoghalterUnRe", false},
};

// Trims blanks and control characters, line breaks among them, at both ends, so that empty lines
// there add no pieces. The unsigned comparison keeps the bytes of UTF-8 letters, which are
// negative where char is signed. A memo of blanks only gives an empty text with a count of 1.
JoinedLines JoinFixingMemo(std::string_view text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return JoinFixingLines(text.substr(first, last - first));
}

// Replaces the first five line breaks by spaces and counts the lines: "M12\r\nM16" becomes "M12
// M16" with a count of 2, "M12\r\nx" becomes "M12 x" with 1. The characters counted after a break
// are the whole rest of the text, later lines included. The count is thus at most 6, and further
// breaks stay in the text.
JoinedLines JoinFixingLines(std::string_view text)
{
    JoinedLines joined{std::string(text), 1};
    std::string& s = joined.text;
    for (int i = 0; i < 5; ++i) {
        const size_t at = s.find_first_of("\r\n");
        if (at == std::string::npos)
            break;
        // A CR LF pair is one break; taken singly, its two characters would use up two of the five
        // rounds and could count a line twice.
        const size_t length = s.compare(at, 2, "\r\n") == 0 ? 2 : 1;
        s.replace(at, length, " ");
        // A break followed by a single character does not start a line of its own.
        if (CharactersFrom(s, at + 1) >= 2)
            ++joined.count;
    }
    return joined;
}

// The steps that fill parts clear families that do not overlap, so none wipes out another's
// entries. MountingPartsCurrent is set last, once the whole list is filled.
void BuildQuantityList(DesignModel& m)
{
    FillAnchorGroup(m);
    FillFixingTexts(m);
    FillChannels(m);
    FillPins(m);
    FillSupportBolts(m);
    m.MountingPartsCurrent = 1;
}
