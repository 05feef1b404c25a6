#include "calc/input_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "calc/calculation_messages.h"
#include "calc/checks/anchor_checks.h"
#include "calc/form_access.h"
#include "calc/geometry/anchors_in_concrete.h"
#include "calc/geometry/opening_overlaps.h"
#include "calc/geometry/polygon_self_crossing.h"
#include "calc/geometry/side_distances.h"
#include "calc/loads/calculation_driver.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "model/text_language.h"

namespace {

// Partial and material safety factors, and the factors of the load tables.
constexpr double kMinFactor = 0.01;
constexpr double kMaxFactor = 100.0;
constexpr double kMaxConcreteWeight = 1000.0;  // kN/m³
constexpr double kMaxTemperature = 1000.0;     // °C
constexpr double kMaxFriction = 100.0;
constexpr double kMaxSiteAltitude = 9999.0;    // m, as the anchor panel's edit allows
constexpr double kMaxGridFactor = 1000.0;
// Largest coordinate the geometry may derive from inputs within their ranges, cm, and the largest
// area, m² and cm².
constexpr double kMaxDerivedLength = 10.0 * kMaxInputLength;
constexpr double kMaxDerivedArea = kMaxDerivedLength * kMaxDerivedLength / 10000.0;
constexpr double kMaxDerivedAreaCm = kMaxDerivedLength * kMaxDerivedLength;
// m; from 300 m on the wind profiles end and the calculation says so itself.
constexpr double kMaxBuildingHeight = 10000.0;
constexpr double kMaxReinforcement = 10000.0;  // cm²/m

const char* const kAnchorForm = "Form02_Anker";

// Rows of an item or load table to check: those the count names, within the table also when the
// count itself lies outside it (and is named for that).
int UsedRows(int count, int slots)
{
    return std::clamp(count, 0, slots);
}

// The numbers of an item or a table cell that a field name carries ("AddLoadVert[4][2]" gives
// " (4, 2)"), as a refusal names them after the box's caption; nothing for a field without.
std::string FieldNumbers(const std::string& field)
{
    std::string numbers;
    for (size_t open = field.find('['); open != std::string::npos; open = field.find('[', open + 1)) {
        const size_t close = field.find(']', open);
        if (close == std::string::npos)
            break;
        numbers += (numbers.empty() ? "" : ", ") + field.substr(open + 1, close - open - 1);
    }
    return numbers.empty() ? numbers : " (" + numbers + ")";
}

std::string FieldName(const char* field, int first = -1, int second = -1)
{
    std::string name = field;
    if (first >= 0)
        name += "[" + std::to_string(first) + "]";
    if (second >= 0)
        name += "[" + std::to_string(second) + "]";
    return name;
}

class Checker
{
public:
    Checker(const DesignModel& m, std::vector<RefusedInput>& refused)
        : german_(!InEnglish(m))
        , refused_(refused)
    {
    }

    // value in [low, high], or in (low, high] when the low end is excluded.
    bool Number(double value, double low, bool lowIncluded, double high, const char* field, int first,
                int second, const char* germanLabel, const char* englishLabel)
    {
        const bool aboveLow = lowIncluded ? value >= low : value > low;
        if (std::isfinite(value) && aboveLow && value <= high)
            return true;
        const std::string lowText = FormatGeneral(low);
        const std::string highText = FormatGeneral(high);
        const std::string range = german_
            ? lowText + (lowIncluded ? " ≤ Wert ≤ " : " < Wert ≤ ") + highText
            : lowText + (lowIncluded ? " ≤ value ≤ " : " < value ≤ ") + highText;
        Refuse(FieldName(field, first, second), germanLabel, englishLabel, FormatGeneral(value), range);
        return false;
    }

    void Length(float value, const char* field, int first, const char* de, const char* en)
    {
        Number(value, -kMaxInputLength, true, kMaxInputLength, field, first, -1, de, en);
    }
    void Length(float value, const char* field, const char* de, const char* en) { Length(value, field, -1, de, en); }

    // A length that divides or spans the mesh: at least what a box takes. Compared as the float
    // field holds it, so that a typed 0,01 passes.
    void PositiveLength(float value, const char* field, const char* de, const char* en)
    {
        if (value >= static_cast<float>(kMinInputLength) && value <= kMaxInputLength)
            return;
        Number(value, kMinInputLength, true, kMaxInputLength, field, -1, -1, de, en);
    }

    // A factor that divides: not 0 nor so close to it that the quotient overflows.
    void Factor(float value, const char* field, int first, int second, const char* de, const char* en)
    {
        Number(value, kMinFactor, true, kMaxFactor, field, first, second, de, en);
    }

    bool Index(int value, int low, int high, const char* field, int first, const char* de, const char* en)
    {
        if (value >= low && value <= high)
            return true;
        const std::string range = std::to_string(low) + (german_ ? " bis " : " to ") + std::to_string(high);
        Refuse(FieldName(field, first), de, en, std::to_string(value), range);
        return false;
    }
    bool Index(int value, int low, int high, const char* field, const char* de, const char* en)
    {
        return Index(value, low, high, field, -1, de, en);
    }

    // A value the geometry derived from the inputs; only a broken input leaves it without a number
    // or beyond `limit` (a slope over a length of almost nothing puts a fixing far off the panel).
    void Derived(double value, const char* field, int first = -1, double limit = kMaxDerivedLength)
    {
        if (std::isfinite(value) && std::fabs(value) <= limit)
            return;
        RefusedInput r;
        r.Field = FieldName(field, first);
        // The record keeps the field; the line names no model field, which no box shows.
        r.Message = german_
            ? "Ein Wert der Elementgeometrie (" + FormatGeneral(value)
                  + ") ist nicht berechenbar; eine Eingabe der Geometrie passt nicht."
            : "A value of the element geometry (" + FormatGeneral(value)
                  + ") cannot be computed; an input of the geometry does not fit.";
        refused_.push_back(std::move(r));
    }

    bool German() const { return german_; }

    void Refuse(std::string field, const char* germanLabel, const char* englishLabel, const std::string& value,
                const std::string& range)
    {
        RefusedInput r;
        r.Field = std::move(field);
        r.Message = german_
            ? "Die Eingabe \"" + std::string(germanLabel) + "\"" + FieldNumbers(r.Field) + " = " + value
                  + " ist nicht verwendbar; erlaubt: " + range + "."
            : "The input \"" + std::string(englishLabel) + "\"" + FieldNumbers(r.Field) + " = " + value
                  + " cannot be used; allowed: " + range + ".";
        refused_.push_back(std::move(r));
    }

    // A refusal that is no single value out of its range: its own line for the list.
    void Refuse(std::string field, const std::string& german, const std::string& english)
    {
        refused_.push_back({std::move(field), german_ ? german : english});
    }

private:
    bool german_;
    std::vector<RefusedInput>& refused_;
};

void CheckPanel(const DesignModel& m, Checker& c)
{
    c.PositiveLength(m.Lges, "Lges", "Länge", "length");
    c.PositiveLength(m.Holi, "Holi", "Höhe links", "height on the left");
    c.PositiveLength(m.Vors, "Vors", "Dicke der Vorsatzschale", "facing layer thickness");
    c.Length(m.Hoeh, "Hoeh", "Höhe rechts", "height on the right");
    c.Length(m.Bges, "Bges", "Dicke der Tragschale", "load-bearing layer thickness");
    c.Length(m.Damm, "Damm", "Dämmstärke", "insulation thickness");
    c.Length(m.DammEck, "DammEck", "Dämmstärke an der Eckplatte", "insulation thickness at the corner plate");
    c.Length(m.InsulationThicknessLeft, "InsulationThicknessLeft", "Dämmstärke links", "insulation thickness left");
    c.Length(m.InsulationThicknessRight, "InsulationThicknessRight", "Dämmstärke rechts",
             "insulation thickness right");
    c.Length(m.Firs, "Firs", "Firsthöhe der Tragschale", "ridge height of the load-bearing layer");
    c.Length(m.Fiab, "Fiab", "Firstabstand der Tragschale", "ridge position of the load-bearing layer");
    c.Length(m.Ubom, "Ubom", "Firsthöhe der Vorsatzschale", "ridge height of the facing layer");
    c.Length(m.Fiabv, "Fiabv", "Firstabstand der Vorsatzschale", "ridge position of the facing layer");
    c.Length(m.Ubli, "Ubli", "Überstand links", "overhang left");
    c.Length(m.Ubre, "Ubre", "Überstand rechts", "overhang right");
    c.Length(m.Ubur, "Ubur", "Überstand unten rechts", "overhang bottom right");
    c.Length(m.Ubor, "Ubor", "Überstand oben rechts", "overhang top right");
    c.Length(m.UbolTS, "UbolTS", "Überstand oben links der Tragschale", "top-left overhang of the load-bearing layer");
    c.Length(m.UborTS, "UborTS", "Überstand oben rechts der Tragschale",
             "top-right overhang of the load-bearing layer");
    c.Length(m.Umbl, "Umbl", "Umbug links", "corner return left");
    c.Length(m.Umbr, "Umbr", "Umbug rechts", "corner return right");
    c.Length(m.Vorl, "Vorl", "Vorsprung links", "projection left");
    c.Length(m.Vorr, "Vorr", "Vorsprung rechts", "projection right");
    c.Length(m.Vovb, "Vovb", "Vorsprung oben, Breite", "top projection, width");
    c.Length(m.Vovo, "Vovo", "Vorsprung oben, Höhe", "top projection, height");
    c.Length(m.Fell, "Fell", "Feld links", "field left");
    c.Length(m.Felb, "Felb", "Feldbreite", "field width");
    c.Length(m.Vuvb, "Vuvb", "Vorsprung unten, Breite", "bottom projection, width");
    c.Length(m.Vuvo, "Vuvo", "Vorsprung unten, Höhe", "bottom projection, height");
}

// "rectangular opening 2" in the user's language, and the name of its kind's count field.
std::string OpeningName(ItemKind kind, int number, bool german)
{
    const char* name = kind == ItemKind::RectOpening    ? (german ? "rechteckige Öffnung " : "rectangular opening ")
                       : kind == ItemKind::RoundOpening ? (german ? "runde Öffnung " : "round opening ")
                                                        : (german ? "polygonale Öffnung " : "polygonal opening ");
    return name + std::to_string(number);
}

std::string OpeningField(ItemKind kind, int number)
{
    const char* field = kind == ItemKind::RectOpening ? "AX" : kind == ItemKind::RoundOpening ? "ARX" : "APX";
    return FieldName(field, number);
}

// Openings over each other would have the area they share taken away twice; openings that touch
// are apart.
void CheckOpeningOverlaps(const DesignModel& m, Checker& c)
{
    for (const OpeningOverlap& o : OverlappingOpenings(m)) {
        c.Refuse(OpeningField(o.firstKind, o.first) + "/" + OpeningField(o.secondKind, o.second),
                 "Die Öffnungen überlappen sich: " + OpeningName(o.firstKind, o.first, true) + " und "
                     + OpeningName(o.secondKind, o.second, true) + ".",
                 "The openings overlap: " + OpeningName(o.firstKind, o.first, false) + " and "
                     + OpeningName(o.secondKind, o.second, false) + ".");
    }
}

// A polygon whose edges cross would be taken with the signed sum of its lobes.
void CheckSelfCrossings(const DesignModel& m, Checker& c)
{
    for (int k = 1; k <= UsedRows(m.PolygonOpeningCount, kMaxItems); ++k) {
        if (m.PolygonPointCount[k] < 0 || m.PolygonPointCount[k] >= kPolygonPointSlots)
            continue;
        if (const auto crossing = FindSelfCrossing(PolygonOpeningEnteredPoints(m, k)))
            c.Refuse(FieldName("PolygonPointX", k), PolygonOpeningCrossingLine(true, k, *crossing),
                     PolygonOpeningCrossingLine(false, k, *crossing));
    }
    if (m.PolygonOutlineMode != 0) {
        if (const auto crossing = FindSelfCrossing(FreeOutlineEnteredPoints(m)))
            c.Refuse("OutlinePolygonX", OutlineCrossingLine(true, *crossing), OutlineCrossingLine(false, *crossing));
    }
}

void CheckItems(const DesignModel& m, Checker& c)
{
    c.Index(m.RectOpeningCount, 0, kMaxItems, "RectOpeningCount", "Anzahl Rechteckaussparungen",
            "number of rectangular openings");
    for (int k = 1; k <= UsedRows(m.RectOpeningCount, kMaxItems); ++k) {
        c.Length(m.AX[k], "AX", k, "Aussparung x", "opening x");
        c.Length(m.AY[k], "AY", k, "Aussparung y", "opening y");
        c.Length(m.AL[k], "AL", k, "Aussparung Länge", "opening length");
        c.Length(m.AH[k], "AH", k, "Aussparung Höhe", "opening height");
        c.Length(m.ALage[k], "ALage", k, "Aussparung Lage", "opening position");
        c.Length(m.ADicke[k], "ADicke", k, "Aussparung Tiefe", "opening depth");
    }
    c.Index(m.RoundOpeningCount, 0, kMaxItems, "RoundOpeningCount", "Anzahl runder Aussparungen",
            "number of round openings");
    for (int k = 1; k <= UsedRows(m.RoundOpeningCount, kMaxItems); ++k) {
        c.Length(m.ARX[k], "ARX", k, "runde Aussparung x", "round opening x");
        c.Length(m.ARY[k], "ARY", k, "runde Aussparung y", "round opening y");
        c.Length(m.ARD[k], "ARD", k, "runde Aussparung Durchmesser", "round opening diameter");
        c.Length(m.ARA[k], "ARA", k, "runde Aussparung Anfangswinkel", "round opening start angle");
        c.Length(m.ARE[k], "ARE", k, "runde Aussparung Endwinkel", "round opening end angle");
        c.Length(m.ARLage[k], "ARLage", k, "runde Aussparung Lage", "round opening position");
        c.Length(m.ARDicke[k], "ARDicke", k, "runde Aussparung Tiefe", "round opening depth");
    }
    c.Index(m.PolygonOpeningCount, 0, kMaxItems, "PolygonOpeningCount", "Anzahl Polygonaussparungen",
            "number of polygonal openings");
    for (int k = 1; k <= UsedRows(m.PolygonOpeningCount, kMaxItems); ++k) {
        c.Length(m.APX[k], "APX", k, "Polygonaussparung x", "polygonal opening x");
        c.Length(m.APY[k], "APY", k, "Polygonaussparung y", "polygonal opening y");
        c.Length(m.APLage[k], "APLage", k, "Polygonaussparung Lage", "polygonal opening position");
        c.Length(m.APDicke[k], "APDicke", k, "Polygonaussparung Tiefe", "polygonal opening depth");
        if (!c.Index(m.PolygonPointCount[k], 0, kPolygonPointSlots - 1, "PolygonPointCount", k,
                     "Punktzahl der Polygonaussparung", "point count of the polygonal opening"))
            continue;
        for (int j = 0; j <= m.PolygonPointCount[k]; ++j) {
            c.Number(m.PolygonPointX[k][j], -kMaxInputLength, true, kMaxInputLength, "PolygonPointX", k, j,
                     "Polygonpunkt x", "polygon point x");
            c.Number(m.PolygonPointY[k][j], -kMaxInputLength, true, kMaxInputLength, "PolygonPointY", k, j,
                     "Polygonpunkt y", "polygon point y");
        }
    }
    c.Index(m.ReinforcementCount, 0, kMaxItems, "ReinforcementCount", "Anzahl Verstärkungen",
            "number of reinforcements");
    for (int k = 1; k <= UsedRows(m.ReinforcementCount, kMaxItems); ++k) {
        c.Length(m.VerX[k], "VerX", k, "Verstärkung x", "reinforcement x");
        c.Length(m.VerY[k], "VerY", k, "Verstärkung y", "reinforcement y");
        c.Length(m.VerL[k], "VerL", k, "Verstärkung Länge", "reinforcement length");
        c.Length(m.VerH[k], "VerH", k, "Verstärkung Höhe", "reinforcement height");
        c.Length(m.VerLage[k], "VerLage", k, "Verstärkung Lage", "reinforcement position");
        c.Length(m.VerDicke[k], "VerDicke", k, "Verstärkung Dicke", "reinforcement thickness");
    }
    if (m.PolygonOutlineMode != 0
        && c.Index(m.OutlinePolygonPointCount, 0, 101, "OutlinePolygonPointCount", "Punktzahl der Elementkontur",
                   "point count of the element outline")) {
        for (int j = 0; j < m.OutlinePolygonPointCount; ++j) {
            c.Length(m.OutlinePolygonX[j], "OutlinePolygonX", j, "Konturpunkt x", "outline point x");
            c.Length(m.OutlinePolygonY[j], "OutlinePolygonY", j, "Konturpunkt y", "outline point y");
        }
    }
}

// The element's area, m²: the corner element's is that of its two legs, the area of the whole
// outline is not worked out for it.
double ElementArea(const DesignModel& m)
{
    return m.CornerPlateOn == 1 ? (double(m.PartArea[0]) + m.PartArea[1]) / 10000.0 : double(m.ElementArea);
}

void CheckAnchors(const DesignModel& m, Checker& c)
{
    // The choices of the anchor panel's lists: -1 (a list without a choice) or 0 (no anchoring
    // type) are what a list can hold and what the checks read as no choice; only values past the
    // lists are refused.
    c.Index(m.VXTypLi, -1, 5, "VXTypLi", "VX-Typ links", "VX type left");
    c.Index(m.VXTypRe, -1, 5, "VXTypRe", "VX-Typ rechts", "VX type right");
    c.Length(m.VXLiX, "VXLiX", "VX-Anker links l1", "VX anchor left l1");
    c.Length(m.VXReX, "VXReX", "VX-Anker rechts l1", "VX anchor right l1");
    c.Length(m.VXLiY, "VXLiY", "Konsolbreite links", "bracket width left");
    c.Length(m.VXReY, "VXReY", "Konsolbreite rechts", "bracket width right");
    c.Length(m.hxWert1, "hxWert1", "Konsolhöhe links", "bracket height left");
    c.Length(m.hxWert2, "hxWert2", "Konsolhöhe rechts", "bracket height right");
    c.Length(m.HulsObLiX, "HulsObLiX", "Verankerung oben links l2", "upper anchoring left l2");
    c.Length(m.HulsObReX, "HulsObReX", "Verankerung oben rechts l2", "upper anchoring right l2");
    c.Length(m.HulsObLiY, "HulsObLiY", "Verankerung oben links ho", "upper anchoring left ho");
    c.Length(m.HulsObReY, "HulsObReY", "Verankerung oben rechts ho", "upper anchoring right ho");
    c.Length(m.HulsUnLiX, "HulsUnLiX", "Verankerung unten links l3", "lower anchoring left l3");
    c.Length(m.HulsUnReX, "HulsUnReX", "Verankerung unten rechts l3", "lower anchoring right l3");
    c.Length(m.HulsUnLiY, "HulsUnLiY", "Verankerung unten links hu", "lower anchoring left hu");
    c.Length(m.HulsUnReY, "HulsUnReY", "Verankerung unten rechts hu", "lower anchoring right hu");
    for (int k = 1; k <= 3; ++k)
        c.Length(m.DornZ[k], "DornZ", k, "Abstand hz", "distance hz");
    for (int p = 1; p <= 2; ++p) {
        c.Index(m.VerAnkTypUn[p], 0, 3, "VerAnkTypUn", p, "Verankerungstyp unten", "lower anchoring type");
        c.Index(m.VerAnkTypOb[p], 0, 2, "VerAnkTypOb", p, "Verankerungstyp oben", "upper anchoring type");
        c.Index(m.VerAnkBereichUn[p], -1, 3, "VerAnkBereichUn", p, "Verankerung unten, Auswahl",
                "lower anchoring, choice");
        c.Index(m.VerAnkBereichOb[p], -1, 3, "VerAnkBereichOb", p, "Verankerung oben, Auswahl",
                "upper anchoring, choice");
    }
    c.Number(m.ReibKoef, -kMaxFriction, true, kMaxFriction, "ReibKoef", -1, -1, "Reibbeiwert",
             "friction coefficient");
    if (m.CornerPlateOn == 1) {
        c.Length(m.EckAbst, "EckAbst", "Eckabstand", "corner distance");
        c.Length(m.EckBoltObX, "EckBoltObX", "Befestigung oben an der Ecke", "upper fixing at the corner");
        c.Length(m.EckBoltUnX, "EckBoltUnX", "Befestigung unten an der Ecke", "lower fixing at the corner");
        c.Length(m.HulsMiOY, "HulsMiOY", "Befestigung oben, ho", "upper fixing, ho");
        c.Length(m.HulsMiUY, "HulsMiUY", "Befestigung unten, hu", "lower fixing, hu");
    }
    // Anchors and fixings that cross or leave the panel would have forces shared over places that
    // no panel has.
    for (MisplacedDistance& d : DistancesThatDoNotFit(m))
        c.Refuse(std::move(d.Field), d.German, d.English);
    // So would an anchor or a fixing in an opening, which holds nothing there; where openings
    // leave the element no area at all, that is the refusal, not where its anchors stand.
    if (ElementArea(m) > 0.0)
        for (MisplacedDistance& d : AnchorsOutOfConcrete(m, AnchorPoints::Placed))
            c.Refuse(std::move(d.Field), d.German, d.English);
}

// The typed wind loads are read from the anchor panel as the calculation reads them. A text that is
// no number is left to the calculation's own conversion message.
void CheckTypedWindLoad(Checker& c, const char* control, const char* de, const char* en)
{
    double value = 0.0;
    if (!TryTextToFloat(Forms().Text(kAnchorForm, control), value))
        return;
    c.Number(value, -kMaxWindPressure, true, kMaxWindPressure, control, -1, -1, de, en);
}

void CheckLoadsAndMaterials(const DesignModel& m, Checker& c)
{
    c.Factor(m.GammaG, "GammaG", -1, -1, "Teilsicherheitsbeiwert Eigengewicht", "partial factor of the dead load");
    c.Factor(m.GammaQ, "GammaQ", -1, -1, "Teilsicherheitsbeiwert Wind", "partial factor of the wind");
    c.Factor(m.SafetyFactorM, "SafetyFactorM", -1, -1, "Materialsicherheitsbeiwert Stahl",
             "material safety factor of the steel");
    c.Factor(m.SafetyFactorC, "SafetyFactorC", -1, -1, "Materialsicherheitsbeiwert Beton",
             "material safety factor of the concrete");
    c.Factor(m.ResistanceSafetyFactor, "ResistanceSafetyFactor", -1, -1, "Sicherheitsbeiwert des Widerstands",
             "safety factor of the resistance");
    c.Index(m.BInd, 1, 14, "BInd", "Betongüte", "concrete class");
    c.Number(m.Betonwichte, 0.0, true, kMaxConcreteWeight, "Betonwichte", -1, -1, "Betonwichte",
             "concrete unit weight");
    c.Length(m.Bede, "Bede", "Betondeckung", "concrete cover");

    // A choice outside the wind lists gives no velocity pressure: the calculation would end with no
    // wind at all.
    c.Index(m.WindCB, 0, 1, "WindCB", "Windlasten", "wind loads");
    if (m.WindCB == 0) {
        c.Index(m.WZon, 1, 4, "WZon", "Windzone", "wind zone");
        c.Index(m.GelKat, 1, 3, "GelKat", "Geländekategorie", "terrain category");
        c.Index(m.BWLage, 0, 1, "BWLage", "Bauwerkstandort", "site");
        c.Index(m.BereichD, 1, 1, "BereichD", "Bereich Druck", "pressure zone");
    }
    c.Index(m.SeiVer_hd, 1, 3, "SeiVer_hd", "Seitenverhältnis h/d", "aspect ratio h/d");
    c.Index(m.BereichS, 1, 4, "BereichS", "Bereich Sog", "suction zone");
    c.Number(m.BWLageH, -kMaxSiteAltitude, true, kMaxSiteAltitude, "BWLageH", -1, -1, "Höhe des Bauwerkstandorts",
             "altitude of the site");
    c.Number(m.GebHo, -kMaxBuildingHeight, true, kMaxBuildingHeight, "GebHo", -1, -1, "Gebäudehöhe",
             "building height");
    if (m.WindCB == 1) {
        CheckTypedWindLoad(c, "E_Winddruck", "Winddruck", "wind pressure");
        CheckTypedWindLoad(c, "E_Windsog", "Windsog", "wind suction");
    }

    c.Index(m.PinLoadCount, 0, kLoadRowSlots - 1, "PinLoadCount", "Anzahl Stiftlasten", "number of pin loads");
    for (int r = 1; r <= UsedRows(m.PinLoadCount, kLoadRowSlots - 1); ++r) {
        c.Number(m.PinLoad[1][r], -kMaxInputLength, true, kMaxInputLength, "PinLoad", 1, r, "Stiftlast x",
                 "pin load x");
        c.Number(m.PinLoad[2][r], -kMaxInputLength, true, kMaxInputLength, "PinLoad", 2, r, "Stiftlast y",
                 "pin load y");
        for (int k = 3; k <= 5; ++k)
            c.Number(m.PinLoad[k][r], -kMaxInputLoad, true, kMaxInputLoad, "PinLoad", k, r, "Stiftlast",
                     "pin load");
    }
    c.Index(m.AddLoadHorCount, 0, kLoadRowSlots - 1, "AddLoadHorCount", "Anzahl horizontaler Zusatzlasten",
            "number of horizontal additional loads");
    for (int r = 1; r <= UsedRows(m.AddLoadHorCount, kLoadRowSlots - 1); ++r) {
        c.Number(m.AddLoadHor[1][r], -kMaxInputLength, true, kMaxInputLength, "AddLoadHor", 1, r,
                 "Zusatzlast horizontal x", "horizontal additional load x");
        c.Number(m.AddLoadHor[2][r], -kMaxInputLength, true, kMaxInputLength, "AddLoadHor", 2, r,
                 "Zusatzlast horizontal y", "horizontal additional load y");
        c.Number(m.AddLoadHor[3][r], -kMaxInputLoad, true, kMaxInputLoad, "AddLoadHor", 3, r,
                 "Zusatzlast horizontal", "horizontal additional load");
        c.Number(m.AddLoadHor[4][r], -kMaxFactor, true, kMaxFactor, "AddLoadHor", 4, r,
                 "Teilsicherheitsbeiwert der Zusatzlast", "partial factor of the additional load");
    }
    c.Index(m.AddLoadVertCount, 0, kLoadRowSlots - 1, "AddLoadVertCount", "Anzahl vertikaler Zusatzlasten",
            "number of vertical additional loads");
    for (int r = 1; r <= UsedRows(m.AddLoadVertCount, kLoadRowSlots - 1); ++r) {
        c.Number(m.AddLoadVert[1][r], -kMaxInputLength, true, kMaxInputLength, "AddLoadVert", 1, r,
                 "Zusatzlast vertikal x", "vertical additional load x");
        c.Number(m.AddLoadVert[2][r], -kMaxInputLength, true, kMaxInputLength, "AddLoadVert", 2, r,
                 "Zusatzlast vertikal z", "vertical additional load z");
        c.Number(m.AddLoadVert[3][r], -kMaxInputLoad, true, kMaxInputLoad, "AddLoadVert", 3, r,
                 "Zusatzlast vertikal", "vertical additional load");
        // The plate model divides the design share by it.
        c.Factor(m.AddLoadVert[4][r], "AddLoadVert", 4, r, "Teilsicherheitsbeiwert der Zusatzlast",
                 "partial factor of the additional load");
    }

    if (m.FEGridFactorOn != 0)
        c.Number(m.FE_StepFak, -kMaxGridFactor, true, kMaxGridFactor, "FE_StepFak", -1, -1, "Rasterfaktor",
                 "grid factor");
    if (m.FEReinforcementOn == 1)
        c.Number(m.FE_AsBew, 0.0, true, kMaxReinforcement, "FE_AsBew", -1, -1, "Bewehrungsquerschnitt",
                 "reinforcement cross-section");
    c.Number(m.FE_DelT, -kMaxTemperature, true, kMaxTemperature, "FE_DelT", -1, -1, "Temperaturdifferenz",
             "temperature difference");
}

// A panel of no area or no weight gives its anchors no force at all, and a report of such forces
// reads like a design.
void CheckAreaAndWeight(const DesignModel& m, Checker& c)
{
    const auto shown = [&m](double value) { return FormatFixed(value, m.NumberPrecision, m.NumberDigits); };
    // The corner element is weighed by its parts, the main and the return leg. A corner distance
    // that leaves the main leg no length is the corner's own refusal, not an element without area.
    const double area = ElementArea(m);
    if (std::isfinite(area) && area <= 0.0) {
        c.Refuse(m.CornerPlateOn == 1 ? "PartArea" : "ElementArea",
                 "Die Fläche des Elements ergibt sich zu " + shown(area)
                     + " m²: ein Element ohne Fläche wird nicht berechnet. Bitte Kontur und Öffnungen prüfen.",
                 "The element's area comes out as " + shown(area)
                     + " m²: an element without area is not calculated. Please check the outline and the openings.");
        return;
    }
    // The corner element is weighed by its legs.
    const float weight = m.CornerPlateOn == 1 ? m.CornerElementWeight : m.PanelWeight;
    if (std::isfinite(weight) && weight <= 0.0f) {
        c.Refuse(m.CornerPlateOn == 1 ? "CornerElementWeight" : "PanelWeight",
                 "Das Gewicht des Elements ergibt sich zu " + shown(weight)
                     + " kN: ein Element ohne Gewicht wird nicht berechnet. Bitte Betonwichte, Dicken und "
                       "Öffnungen prüfen.",
                 "The element's weight comes out as " + shown(weight)
                     + " kN: an element without weight is not calculated. Please check the concrete unit weight, "
                       "the thicknesses and the openings.");
    }
}

// What the geometry derived from the inputs and the calculation reads.
void CheckDerivedValues(const DesignModel& m, Checker& c)
{
    constexpr double kAny = std::numeric_limits<double>::max();
    c.Derived(m.ElementArea, "ElementArea", -1, kMaxDerivedArea);
    c.Derived(m.PanelWeight, "PanelWeight", -1, kAny);
    c.Derived(m.CentroidX, "CentroidX");
    c.Derived(m.CentroidY, "CentroidY");
    c.Derived(m.CentroidZ, "CentroidZ");
    for (int k = 0; k < 4; ++k)
        c.Derived(m.ElementBoundingBox[k], "ElementBoundingBox", k);
    for (int k = 0; k < 2; ++k) {
        c.Derived(m.PartArea[k], "PartArea", k, kMaxDerivedAreaCm);
        c.Derived(m.PartCentroidX[k], "PartCentroidX", k);
        c.Derived(m.PartCentroidY[k], "PartCentroidY", k);
    }
    const int fixings = m.CornerPlateOn == 1 ? 6 : 4;
    for (int k = 1; k <= fixings; ++k) {
        c.Derived(m.SleeveAbsX[k], "SleeveAbsX", k);
        c.Derived(m.SleeveAbsY[k], "SleeveAbsY", k);
        c.Derived(m.SleeveLayerThickness[k], "SleeveLayerThickness", k);
    }
    if (m.VXPresentLi == 1) {
        c.Derived(m.VXAbsXLi, "VXAbsXLi");
        c.Derived(m.VXAbsYLi, "VXAbsYLi");
        c.Derived(m.MountingAngleLi, "MountingAngleLi", -1, 360.0);
        c.Derived(m.VXLayerThicknessLi, "VXLayerThicknessLi");
    }
    if (m.VXPresentRe == 1) {
        c.Derived(m.VXAbsXRe, "VXAbsXRe");
        c.Derived(m.VXAbsYRe, "VXAbsYRe");
        c.Derived(m.MountingAngleRe, "MountingAngleRe", -1, 360.0);
        c.Derived(m.VXLayerThicknessRe, "VXLayerThicknessRe");
    }
    if (m.CornerPlateOn == 1) {
        c.Derived(m.CornerElementWeight, "CornerElementWeight", -1, kAny);
        c.Derived(m.CornerCentroidX, "CornerCentroidX");
        c.Derived(m.CornerCentroidZ, "CornerCentroidZ");
    }
    CheckAreaAndWeight(m, c);
}

}  // namespace

std::vector<RefusedInput> FindUnusableInputs(const DesignModel& m)
{
    std::vector<RefusedInput> refused;
    Checker c(m, refused);
    CheckPanel(m, c);
    CheckItems(m, c);
    CheckOpeningOverlaps(m, c);
    CheckSelfCrossings(m, c);
    CheckAnchors(m, c);
    CheckLoadsAndMaterials(m, c);
    CheckDerivedValues(m, c);
    return refused;
}

bool CheckInputsBeforeCalculation(DesignModel& m)
{
    const std::vector<RefusedInput> refused = FindUnusableInputs(m);
    if (refused.empty())
        return true;
    // The list shows this refusal in place of the lines of an earlier calculation; the results
    // (and with them the load level) stay those of that calculation.
    StartCalculationMessages(m);
    for (const RefusedInput& r : refused)
        RecordCalculationMessage(m, r.Message);
    EndWithoutCalculating(m);
    return false;
}

void EndWithoutCalculating(DesignModel& m)
{
    RecordCalculationMessage(m, !InEnglish(m) ? "Es wurde nicht gerechnet; die Position bleibt unberechnet."
                                                : "Nothing was calculated; the position stays not calculated.");
    LeavePositionNotCalculated(m);
}

void LeavePositionNotCalculated(DesignModel& m)
{
    CheckAdditionalLoads(m);
    MarkPositionNotCalculated(m);
}
