/*
 * Tests anchor points of the element against the facing layer's openings and returns a German and
 * an English message for each point that stands in one. Small builders supply a point's texts, two
 * collectors add the coordinates from the model, and AnchorsOutOfConcrete runs the collected
 * points through the checks. The model is only read, so the placement has to be up to date
 * beforehand, and for the worked-out points also the bracket geometry and the pin check. The order
 * in which the collectors add points is the order of the messages.
 */
#include "calc/geometry/anchors_in_concrete.h"

#include <cmath>
#include <string>

#include "calc/checks/check_common.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/facing_openings.h"
#include "calc/loads/load_tables.h"
#include "model/design_model.h"

namespace {

using namespace anchor_checks;

// A point that must stand in concrete, with its name and what moves it, in German and English.
struct AnchorPoint
{
    // The builders below fill only the texts; the collector must set x and y, or the point would
    // be tested at 0/0.
    double x = 0.0;
    double y = 0.0;
    std::string field;  // the boxes that move it, "HulsUnLiX/HulsUnLiY"
    std::string german;
    std::string english;
    // Stands between "bitte" and "ändern" in the message, so it has to be an object phrase ("den
    // Eckabstand oder ..."). The English text follows "please change" in the same way.
    std::string changeGerman;
    std::string changeEnglish;
    // named here also beside the element's length; the other points are named by the distances
    // that put them there
    bool withinTheLength = false;
};

// What moves a corner fixing: the corner distance and its own distance from the corner, and its
// height, but for a pinning or a rail, which stands on the bottom edge there.
AnchorPoint CornerFixing(const DesignModel& m, bool upper)
{
    const char* germanLevel = upper ? "oben" : "unten";
    const char* englishLevel = upper ? "upper" : "lower";
    const bool height = upper || m.VerAnkTypUn[kMiddle] == kTypeSupport;
    const char* value = upper ? "ho" : "hu";
    AnchorPoint a;
    // The upper fixing gives "EckAbst/EckBoltObX/HulsMiOY"; a lower one that is not a support
    // anchorage gives "EckAbst/EckBoltUnX", without a height box.
    a.field = std::string("EckAbst/") + (upper ? "EckBoltObX" : "EckBoltUnX")
              + (height ? (upper ? "/HulsMiOY" : "/HulsMiUY") : "");
    a.german = std::string("Verankerung ") + germanLevel + " an der Ecke";
    a.english = std::string(upper ? "Upper" : "Lower") + " anchoring at the corner";
    // With a height the list has three entries, "a, b oder c", without one only two, "a oder b";
    // the first separator therefore depends on the height as well.
    a.changeGerman = std::string("den Eckabstand") + (height ? ", " : " oder ") + "den Abstand der Befestigung "
                     + germanLevel + " an der Ecke" + (height ? std::string(" oder ") + value : "");
    a.changeEnglish = std::string("the corner distance") + (height ? ", " : " or ") + "the distance of the "
                      + englishLevel + " fixing at the corner" + (height ? std::string(" or ") + value : "");
    return a;
}

AnchorPoint SideFixing(bool upper, int side)
{
    const bool left = side == kLeft;
    const char* distance = upper ? "l2" : "l3";
    const char* value = upper ? "ho" : "hu";
    // Upper left gives "HulsObLi", and so the field "HulsObLiX/HulsObLiY".
    const std::string box = std::string("Huls") + (upper ? "Ob" : "Un") + (left ? "Li" : "Re");
    AnchorPoint a;
    a.field = box + "X/" + box + "Y";
    a.german = std::string("Verankerung ") + (upper ? "oben " : "unten ") + (left ? "links" : "rechts");
    a.english = std::string(upper ? "Upper" : "Lower") + " anchoring " + (left ? "left" : "right");
    a.changeGerman = std::string(distance) + " oder " + value;
    a.changeEnglish = std::string(distance) + " or " + value;
    return a;
}

AnchorPoint VXAnchor(bool left, bool loadPoint)
{
    AnchorPoint a;
    a.field = left ? "VXLiX/VXLiY" : "VXReX/VXReY";
    const char* germanSide = left ? "links" : "rechts";
    const char* englishSide = left ? "left" : "right";
    a.german = loadPoint ? std::string("Lastangriffspunkt des VX-Ankers ") + germanSide
                         : std::string("VX-Anker ") + germanSide;
    a.english = loadPoint ? std::string("Load point of the VX anchor ") + englishSide
                          : std::string("VX anchor ") + englishSide;
    // The load point names the same inputs as its anchor because its place is derived from the
    // anchor's.
    a.changeGerman = "l1 oder br";
    a.changeEnglish = "l1 or br";
    return a;
}

// The VX anchors where their brackets place them: the brackets follow the VX type in use.
void AddVXAnchors(const DesignModel& m, std::vector<AnchorPoint>& points)
{
    for (const bool left : {true, false}) {
        if ((left ? m.VXPresentLi : m.VXPresentRe) != 1)
            continue;
        AnchorPoint a = VXAnchor(left, false);
        a.x = left ? m.VXAbsXLi : m.VXAbsXRe;
        a.y = left ? m.VXAbsYLi : m.VXAbsYRe;
        points.push_back(a);
    }
}

std::vector<AnchorPoint> PlacedPoints(const DesignModel& m)
{
    std::vector<AnchorPoint> points;
    AddVXAnchors(m, points);
    // Without a corner plate the two corner sleeves are left out, so whatever their slots hold
    // cannot raise a message.
    const bool corner = m.CornerPlateOn == 1;
    // sleeves 3, 4 and 6 upper, 1, 2 and 5 lower
    for (const bool upper : {true, false}) {
        for (const int side : {kLeft, kRight}) {
            AnchorPoint a = SideFixing(upper, side);
            const int sleeve = SleeveIndex(upper ? kUpper : kLower, side);
            a.x = m.SleeveAbsX[sleeve];
            a.y = m.SleeveAbsY[sleeve];
            points.push_back(a);
        }
        if (corner) {
            AnchorPoint a = CornerFixing(m, upper);
            const int sleeve = SleeveIndex(upper ? kUpper : kLower, kMiddle);
            a.x = m.SleeveAbsX[sleeve];
            a.y = m.SleeveAbsY[sleeve];
            points.push_back(a);
        }
    }
    return points;
}

// The second pins depend on the class the pin check gave, so collecting them before that check has
// run would go by an earlier result.
std::vector<AnchorPoint> WorkedOutPoints(const DesignModel& m)
{
    std::vector<AnchorPoint> points;
    AddVXAnchors(m, points);
    for (const bool left : {true, false}) {
        if ((left ? m.VXPresentLi : m.VXPresentRe) != 1)
            continue;
        AnchorPoint a = VXAnchor(left, true);
        a.x = left ? m.VXAbsXLi : m.VXAbsXRe;
        // The load point lies below the anchor and Y counts upwards: an anchor at Y 250 with an
        // offset of 30 is tested at Y 220.
        a.y = left ? double(m.VXAbsYLi) - m.VXLoadPointOffsetLi : double(m.VXAbsYRe) - m.VXLoadPointOffsetRe;
        points.push_back(a);
    }
    for (const int position : {kLeft, kRight, kMiddle}) {
        if (!HasSecondPin(m, position))
            continue;
        AnchorPoint a = position == kMiddle ? CornerFixing(m, false) : SideFixing(false, position);
        // "Zweiter Dorn der Verankerung unten links", "Second pin of the lower anchoring left"
        a.german = "Zweiter Dorn der " + a.german;
        // Swaps the capital L of "Lower" for a small one inside the sentence. This relies on both
        // builders starting the lower English name with that letter.
        a.english = "Second pin of the l" + a.english.substr(1);
        a.x = SecondPinX(m, position);
        // The second pin stands beside the first at the same height, so only X differs.
        a.y = m.SleeveAbsY[SleeveIndex(kLower, position)];
        a.withinTheLength = true;
        points.push_back(a);
    }
    return points;
}

// "der rechteckigen Öffnung 1 (X 40, Y 5, 60 × 40)", "rectangular opening 1 (...)": the opening
// by the values the user typed for it.
std::pair<std::string, std::string> OpeningNames(const DesignModel& m, const OpeningAtPoint& o)
{
    // The opening's number shown to the user is also its index in the model's arrays.
    const int n = o.number;
    const std::string number = std::to_string(n);
    switch (o.kind) {
    case ItemKind::RectOpening: {
        const std::string values = " (X " + CoordinateText(m.AX[n]) + ", Y " + CoordinateText(m.AY[n]) + ", "
                                   + CoordinateText(m.AL[n]) + " × " + CoordinateText(m.AH[n]) + ")";
        return {"der rechteckigen Öffnung " + number + values, "rectangular opening " + number + values};
    }
    case ItemKind::RoundOpening: {
        const std::string values = " (X " + CoordinateText(m.ARX[n]) + ", Y " + CoordinateText(m.ARY[n]) + ", Ø "
                                   + CoordinateText(m.ARD[n]) + ")";
        return {"der runden Öffnung " + number + values, "round opening " + number + values};
    }
    // Takes every kind not handled above, so a new kind of opening needs its own case or it is
    // named polygonal.
    default: {
        const std::string values = " (X " + CoordinateText(m.APX[n]) + ", Y " + CoordinateText(m.APY[n]) + ")";
        return {"der polygonalen Öffnung " + number + values, "polygonal opening " + number + values};
    }
    }
}

}  // namespace

std::vector<MisplacedDistance> AnchorsOutOfConcrete(const DesignModel& m, AnchorPoints which)
{
    std::vector<MisplacedDistance> found;
    const std::vector<FacingOpeningPiece> openings = FacingOpeningPieces(m);
    const PanelEnds ends = SideDistanceEnds(m);
    for (const AnchorPoint& a : which == AnchorPoints::Placed ? PlacedPoints(m) : WorkedOutPoints(m)) {
        // Must come before the length check: a NaN fails both comparisons there and would be
        // reported as outside the element.
        if (!std::isfinite(a.x) || !std::isfinite(a.y))
            continue;
        const std::string place = " (X " + CoordinateText(a.x) + ", Y " + CoordinateText(a.y) + ")";
        // Openings are tested for all points, the length further down only for those that ask for
        // it.
        if (const std::optional<OpeningAtPoint> opening = FacingOpeningAt(openings, a.x, a.y)) {
            const auto [german, english] = OpeningNames(m, *opening);
            found.push_back({a.field,
                             a.german + place + " steht in " + german + ", nicht im Beton: bitte " + a.changeGerman
                                 + " ändern oder die Öffnung verschieben.",
                             a.english + place + " stands in " + english + ", not in concrete: please change "
                                 + a.changeEnglish + ", or move the opening."});
            // One message per point: a second pin that stands in an opening is not also reported
            // as outside the element.
            continue;
        }
        // The ends themselves count as outside: with ends at 0 and 600, a pin at 600 is reported
        // and one at 599.9 passes.
        if (a.withinTheLength && !(a.x > ends.left && a.x < ends.right))
            found.push_back({a.field,
                             a.german + place + " steht außerhalb des Elements: bitte " + a.changeGerman + " ändern.",
                             a.english + place + " stands outside the element: please change " + a.changeEnglish
                                 + "."});
    }
    return found;
}
