#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>


#include "calc/calculation_fixture.h"
#include "calc/first_seed.h"
#include "calc/form_access_fake.h"
#include "calc/loads/calculation_driver.h"
#include "calc/loads/corner_plate_distribution.h"
#include "calc/loads/load_tables.h"
#include "calc/calculation_results.h"
#include "calc/panel_setup.h"
#include "calc/polygon_clip_check.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "support/scratch_folder.h"

// Many corner elements an engineer could enter, each taken through the recalculation's geometry
// and a whole calculation: nothing may be NaN or infinite, the anchor forces of every action must
// balance its loads, and a second calculation on the same input must give the same bits.

namespace {

// ---- the generated input ---------------------------------------------------------------------

struct Opening
{
    float x, y, width, height, depth;
    float position = 0.0f;  // from the face; a recess from the back ends at Vors
};

struct Reinforcement
{
    float x, y, length, height, thickness;
};

struct PointLoad
{
    float x, y, a, b, c;
};

struct CornerCase
{
    unsigned seed = 0;
    int plateLeft = 1;
    int berArt = 1;  // the corner plate calculates as single span whatever is chosen
    float length = 500.0f;
    float height = 300.0f;
    float rise = 0.0f;  // top-right above top-left
    bool gable = false;
    float gableX = 0.0f, gableHeight = 0.0f;  // Fiabv, Ubom
    float vors = 8.0f;
    float damm = 16.0f;
    float dammEck = 16.0f;
    float eckAbst = 100.0f;
    // fixings, measured from the corner end (near) and from the far end (far)
    float nearLowerX = 30.0f, nearUpperX = 30.0f, farLowerX = 40.0f, farUpperX = 40.0f;
    float lowerY = 15.0f, upperY = 15.0f;
    float nearVXX = 50.0f, farVXX = 100.0f;
    float middleLowerY = 15.0f, middleUpperY = 15.0f;
    float boltLowerX = 10.0f, boltUpperX = 10.0f;
    int lowerTypes[3] = {1, 1, 1};  // middle, left, right: 1 support, 2 pinning, 3 rail
    int upperTypes[3] = {1, 1, 1};  // 1 support, 2 rail
    // the choices within each type: bolt (0 auto, M12, M16, M20) or pin (0 auto, 16, 20), rail row
    int lowerChoices[3] = {0, 0, 0};
    int upperChoices[3] = {0, 0, 0};
    int lowerRailRows[3] = {1, 1, 1};
    int upperRailRows[3] = {1, 1, 1};
    int vxTypeLeft = 0, vxTypeRight = 0;  // 0 automatic, else the least type A to E
    int concreteClass = 5;
    int language = 0;
    int parapet = 0;  // AttikaPresent
    std::vector<Opening> openings;
    std::vector<Reinforcement> reinforcements;
    bool typedWind = false;
    float typedPressure = 0.8f, typedSuction = -1.1f;
    int wZon = 2, gelKat = 1, seiVer = 2, bereichS = 2;
    float gebHo = 18.0f;
    std::vector<PointLoad> pins;            // x, y, dead, pressure, suction
    std::vector<PointLoad> horizontalLoads;  // x, y, force, factor
    std::vector<PointLoad> verticalLoads;    // x, z, force, factor

    float CornerEnd(float fromCornerEnd) const { return plateLeft == 1 ? fromCornerEnd : length - fromCornerEnd; }
};

std::string Describe(const CornerCase& c)
{
    std::ostringstream s;
    s << "seed " << c.seed << ": BerArt " << c.berArt << ", plate " << (c.plateLeft == 1 ? "left" : "right") << ", " << c.length << " x "
      << c.height << " rise " << c.rise << " gable " << c.gable << " at " << c.gableX << " high " << c.gableHeight
      << ", Vors " << c.vors << ", Damm " << c.damm << ", DammEck " << c.dammEck << ", EckAbst "
      << c.eckAbst << "; near sleeves " << c.nearLowerX << "/" << c.nearUpperX << ", far " << c.farLowerX << "/"
      << c.farUpperX << " at " << c.lowerY << "/" << c.upperY << ", middle at " << c.middleLowerY << "/"
      << c.middleUpperY << ", VX " << c.nearVXX << "/" << c.farVXX << "; types lower " << c.lowerTypes[0]
      << c.lowerTypes[1] << c.lowerTypes[2] << " upper " << c.upperTypes[0] << c.upperTypes[1] << c.upperTypes[2]
      << "; choices lower " << c.lowerChoices[0] << c.lowerChoices[1] << c.lowerChoices[2] << " upper "
      << c.upperChoices[0] << c.upperChoices[1] << c.upperChoices[2] << " rails " << c.lowerRailRows[0]
      << c.lowerRailRows[1] << c.lowerRailRows[2] << "/" << c.upperRailRows[0] << c.upperRailRows[1]
      << c.upperRailRows[2] << "; VX types " << c.vxTypeLeft << "/" << c.vxTypeRight << ", concrete " << c.concreteClass
      << ", language " << c.language << ", parapet " << c.parapet << "; bolts " << c.boltLowerX << "/" << c.boltUpperX;
    for (const Opening& o : c.openings)
        s << "; opening " << o.x << "," << o.y << " " << o.width << "x" << o.height << " depth " << o.depth << " from " << o.position;
    for (const Reinforcement& r : c.reinforcements)
        s << "; reinforcement " << r.x << "," << r.y << " " << r.length << "x" << r.height << " t " << r.thickness;
    if (c.typedWind)
        s << "; typed wind " << c.typedPressure << "/" << c.typedSuction;
    else
        s << "; wind zone " << c.wZon << " terrain " << c.gelKat << " h " << c.gebHo << " hd " << c.seiVer
          << " zone " << c.bereichS;
    for (const PointLoad& p : c.pins)
        s << "; pin " << p.x << "," << p.y << " " << p.a << "/" << p.b << "/" << p.c;
    for (const PointLoad& p : c.horizontalLoads)
        s << "; hor " << p.x << "," << p.y << " " << p.a << "x" << p.b;
    for (const PointLoad& p : c.verticalLoads)
        s << "; vert " << p.x << "," << p.y << " " << p.a << "x" << p.b;
    return s.str();
}

// Rounds to the 0.5 cm an engineer would type.
float Half(float v)
{
    return std::round(v * 2.0f) / 2.0f;
}

bool Apart(float a, float aLength, float b, float bLength)
{
    return a + aLength <= b || b + bLength <= a;
}

// Openings and reinforcements an engineer enters do not overlap one another.
bool Overlaps(const CornerCase& c, float x, float y, float width, float height)
{
    for (const Opening& o : c.openings)
        if (!Apart(x, width, o.x, o.width) && !Apart(y, height, o.y, o.height))
            return true;
    for (const Reinforcement& r : c.reinforcements)
        if (!Apart(x, width, r.x, r.length) && !Apart(y, height, r.y, r.height))
            return true;
    return false;
}

class Generator
{
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng_); }
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    CornerCase Make(unsigned seed)
    {
        CornerCase c;
        c.seed = seed;
        c.plateLeft = Int(0, 1);
        c.berArt = Int(0, 1);
        c.length = Half(Uniform(300.0f, 800.0f));
        c.height = Half(Uniform(200.0f, 400.0f));
        if (Chance(0.25))
            c.rise = Half(Uniform(-60.0f, 60.0f));
        else if (Chance(0.2)) {
            c.gable = true;
            c.gableX = Half(Uniform(0.3f, 0.7f) * c.length);
            c.gableHeight = Half(Uniform(10.0f, 80.0f));
        }
        const float vorsChoices[] = {6.0f, 7.0f, 8.0f, 10.0f, 12.0f, 14.0f};
        c.vors = vorsChoices[Int(0, 5)];
        c.damm = Half(Uniform(8.0f, 20.0f));
        c.dammEck = Chance(0.5) ? c.damm : Half(Uniform(8.0f, 20.0f));
        // the return leg carries its two sleeves and its VX anchor
        const float minReturn = std::max(c.damm + 10.0f, 45.0f);
        const float maxReturn = std::min(c.length - 130.0f, c.length * 0.7f);
        c.eckAbst = Half(Uniform(minReturn, maxReturn));
        const float returnInside = c.eckAbst - c.vors;  // inner length of the return leg
        c.nearLowerX = Half(Uniform(8.0f, returnInside - 5.0f));
        c.nearUpperX = Chance(0.5) ? c.nearLowerX : Half(Uniform(8.0f, returnInside - 5.0f));
        c.nearVXX = Half(Uniform(19.0f, returnInside - 5.0f));
        const float mainLength = c.length - c.eckAbst;
        c.farLowerX = Half(Uniform(10.0f, std::min(120.0f, mainLength / 3.0f)));
        c.farUpperX = Chance(0.5) ? c.farLowerX : Half(Uniform(10.0f, std::min(120.0f, mainLength / 3.0f)));
        c.farVXX = Half(Uniform(19.0f, mainLength - c.vors - c.dammEck - 60.0f));
        c.lowerY = Half(Uniform(8.0f, 40.0f));
        c.upperY = Half(Uniform(8.0f, 40.0f));
        c.middleLowerY = Half(Uniform(8.0f, 40.0f));
        c.middleUpperY = Half(Uniform(8.0f, 40.0f));
        for (int p = 0; p < 3; ++p) {
            c.lowerTypes[p] = Int(1, 3);
            c.upperTypes[p] = Int(1, 2);
            c.lowerChoices[p] = Int(0, c.lowerTypes[p] == 2 ? 2 : 3);
            c.upperChoices[p] = Int(0, 3);
            c.lowerRailRows[p] = Int(1, 4);
            c.upperRailRows[p] = Int(1, 4);
        }
        c.vxTypeLeft = Chance(0.7) ? 0 : Int(1, 5);
        c.vxTypeRight = Chance(0.7) ? 0 : Int(1, 5);
        c.concreteClass = Int(1, 14);
        c.language = Int(0, 1);
        c.parapet = Chance(0.2) ? 1 : 0;
        // the middle fixings keep their least distance from the corner for their type
        const float lowerMin = c.lowerTypes[0] == 1 ? 10.0f : c.lowerTypes[0] == 2 ? c.vors / 2.0f : c.vors + c.dammEck;
        const float upperMin = c.upperTypes[0] == 1 ? 10.0f : c.vors + c.dammEck;
        c.boltLowerX = Half(Uniform(lowerMin, lowerMin + 30.0f));
        c.boltUpperX = Half(Uniform(upperMin, upperMin + 30.0f));

        const float cut = c.CornerEnd(c.eckAbst);
        // the cuts of the legs: at the corner, and Vors short of it on the return leg
        const float cuts[2] = {cut, c.CornerEnd(c.eckAbst - c.vors)};
        auto place = [&](float width) {
            switch (Int(0, 3)) {
            case 0:
                return Half(cut - Uniform(5.0f, width - 5.0f));  // across the corner
            case 1: {
                const float at = cuts[Int(0, 1)];  // an edge on a cut
                return Chance(0.5) ? at : at - width;
            }
            default:
                return Half(Uniform(0.0f, c.length - width));
            }
        };
        for (int n = Int(0, 3); n > 0; --n) {
            Opening o;
            o.width = Half(Uniform(20.0f, 120.0f));
            o.height = Half(Uniform(20.0f, std::min(150.0f, c.height - 100.0f)));
            // about half the openings lie across the corner
            o.x = place(o.width);
            o.x = std::clamp(o.x, 0.0f, c.length - o.width);
            o.y = Half(Uniform(30.0f, c.height - std::max(0.0f, -c.rise) - o.height - 30.0f));
            o.depth = Chance(0.7) ? c.vors : c.vors / 2.0f;
            o.position = o.depth < c.vors && Chance(0.5) ? c.vors - o.depth : 0.0f;
            if (Chance(0.15))
                o.y = 0.0f;  // a door
            if (!Overlaps(c, o.x, o.y, o.width, o.height))
                c.openings.push_back(o);
        }
        for (int n = Int(0, 2); n > 0; --n) {
            Reinforcement r;
            r.length = Half(Uniform(20.0f, 100.0f));
            r.height = Half(Uniform(20.0f, 100.0f));
            r.x = place(r.length);
            r.x = std::clamp(r.x, 0.0f, c.length - r.length);
            r.y = Half(Uniform(0.0f, c.height - std::max(0.0f, -c.rise) - r.height));
            // thinner than the insulation, which the anchors still cross
            r.thickness = Half(Uniform(2.0f, std::min(8.0f, std::min(c.damm, c.dammEck) - 3.0f)));
            if (!Overlaps(c, r.x, r.y, r.length, r.height))
                c.reinforcements.push_back(r);
        }
        c.typedWind = Chance(0.3);
        c.typedPressure = Uniform(0.2f, 1.5f);
        c.typedSuction = -Uniform(0.2f, 2.0f);
        c.wZon = Int(1, 4);
        c.gelKat = Int(1, 3);
        c.seiVer = Int(1, 3);
        c.bereichS = Int(1, 4);
        c.gebHo = Half(Uniform(3.0f, 100.0f));
        // loads anywhere, or on the corner, on the cut of the return leg or between the two
        auto loadX = [&]() {
            switch (Int(0, 5)) {
            case 0:
                return cuts[0];
            case 1:
                return cuts[1];
            case 2:
                return Half((cuts[0] + cuts[1]) / 2.0f);
            default:
                return Half(Uniform(5.0f, c.length - 5.0f));
            }
        };
        for (int n = Int(0, 2); n > 0; --n)
            c.pins.push_back({loadX(), Half(Uniform(5.0f, c.height - 5.0f)),
                              Uniform(-1.0f, 2.0f), Uniform(0.0f, 2.0f), -Uniform(0.0f, 2.0f)});
        for (int n = Int(0, 2); n > 0; --n)
            c.horizontalLoads.push_back({loadX(), Half(Uniform(5.0f, c.height - 5.0f)),
                                         Uniform(-3.0f, 3.0f), Chance(0.5) ? 1.35f : 1.5f, 0.0f});
        for (int n = Int(0, 2); n > 0; --n)
            c.verticalLoads.push_back({loadX(), Half(Uniform(c.vors, c.vors + 30.0f)),
                                       Uniform(-2.0f, 4.0f), Chance(0.5) ? 1.35f : 1.5f, 0.0f});
        return c;
    }

private:
    std::mt19937 rng_;
};

// ---- the model of a case ---------------------------------------------------------------------

void SetUpCorner(DesignModel& m, FakeFormAccess& forms, const CornerCase& c)
{
    SetPlainElement(m);
    m.LengthUnit = 2;
    m.Betonwichte = 25.0f;
    m.BerArt = c.berArt;
    m.CornerPlateOn = 1;
    m.CornerPlateLeft = c.plateLeft;
    m.Lges = c.length;
    m.Holi = c.height;
    m.Ubor = c.rise;
    m.GableInVS = m.GableInTS = c.gable ? 1.0f : 0.0f;
    if (c.gable) {
        m.Fiabv = m.Fiab = c.gableX;
        m.Ubom = m.Firs = c.gableHeight;
    }
    m.Vors = c.vors;
    m.Vovb = m.Vuvb = c.vors;
    m.Damm = m.InsulationThicknessLeft = m.InsulationThicknessRight = c.damm;
    m.DammEck = c.dammEck;
    m.EckAbst = c.eckAbst;
    m.VXPresentLi = m.VXPresentRe = 1;
    const bool left = c.plateLeft == 1;
    m.HulsUnLiX = left ? c.nearLowerX : c.farLowerX;
    m.HulsUnReX = left ? c.farLowerX : c.nearLowerX;
    m.HulsObLiX = left ? c.nearUpperX : c.farUpperX;
    m.HulsObReX = left ? c.farUpperX : c.nearUpperX;
    m.VXLiX = left ? c.nearVXX : c.farVXX;
    m.VXReX = left ? c.farVXX : c.nearVXX;
    m.HulsUnLiY = m.HulsUnReY = c.lowerY;
    m.HulsObLiY = m.HulsObReY = c.upperY;
    m.HulsMiUY = c.middleLowerY;
    m.HulsMiOY = c.middleUpperY;
    m.EckBoltUnX = c.boltLowerX;
    m.EckBoltObX = c.boltUpperX;
    m.VXTypLi = c.vxTypeLeft;
    m.VXTypRe = c.vxTypeRight;
    m.BInd = c.concreteClass;
    m.Language = c.language;
    m.AttikaPresent = c.parapet;
    for (int p = 0; p < 3; ++p) {
        m.VerAnkTypUn[p] = c.lowerTypes[p];
        m.VerAnkTypOb[p] = c.upperTypes[p];
        m.VerAnkBereichUn[p] = c.lowerChoices[p];
        m.VerAnkBereichOb[p] = c.upperChoices[p];
        m.LowerType3Row[p] = c.lowerRailRows[p];
        m.UpperType2Row[p] = c.upperRailRows[p];
        m.DornZ[p + 1] = c.vors / 2.0f;
    }
    for (const Opening& o : c.openings)
        AddRectOpening(m, o.x, o.y, o.width, o.height, o.position, o.depth);
    for (const Reinforcement& r : c.reinforcements)
        AddReinforcement(m, r.x, r.y, r.length, r.height, c.vors, r.thickness);

    m.WindCB = c.typedWind ? 1 : 0;
    forms.texts[FakeFormAccess::Key("Form02_Anker", "E_Winddruck")] = FormatFixed(c.typedPressure, 7, 4);
    forms.texts[FakeFormAccess::Key("Form02_Anker", "E_Windsog")] = FormatFixed(c.typedSuction, 7, 4);
    m.WZon = c.wZon;
    m.GelKat = c.gelKat;
    m.BWLage = 0;
    m.GebHo = c.gebHo;
    m.SeiVer_hd = c.seiVer;
    m.BereichS = c.bereichS;
    m.BereichD = 1;

    m.PinLoadCount = int32_t(c.pins.size());
    for (std::size_t i = 0; i < c.pins.size(); ++i) {
        const int r = int(i) + 1;
        m.PinLoad[1][r] = c.pins[i].x;
        m.PinLoad[2][r] = c.pins[i].y;
        m.PinLoad[3][r] = c.pins[i].a;
        m.PinLoad[4][r] = c.pins[i].b;
        m.PinLoad[5][r] = c.pins[i].c;
    }
    m.AddLoadHorCount = int32_t(c.horizontalLoads.size());
    for (std::size_t i = 0; i < c.horizontalLoads.size(); ++i) {
        const int r = int(i) + 1;
        m.AddLoadHor[1][r] = c.horizontalLoads[i].x;
        m.AddLoadHor[2][r] = c.horizontalLoads[i].y;
        m.AddLoadHor[3][r] = c.horizontalLoads[i].a;
        m.AddLoadHor[4][r] = c.horizontalLoads[i].b;
    }
    m.AddLoadVertCount = int32_t(c.verticalLoads.size());
    for (std::size_t i = 0; i < c.verticalLoads.size(); ++i) {
        const int r = int(i) + 1;
        m.AddLoadVert[1][r] = c.verticalLoads[i].x;
        m.AddLoadVert[2][r] = c.verticalLoads[i].y;
        m.AddLoadVert[3][r] = c.verticalLoads[i].a;
        m.AddLoadVert[4][r] = c.verticalLoads[i].b;
    }
    RecalculateCornerElement(m);
}

// ---- the element measured by hand --------------------------------------------------------------

struct PlaneMoments
{
    double area = 0.0;
    double x = 0.0;  // centroid
    double y = 0.0;
};

// Area and centroid of a polygon, whatever its turning sense.
PlaneMoments MomentsOf(const PolygonPointList& points)
{
    double a = 0.0, sx = 0.0, sy = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PolygonPoint& p = points[i];
        const PolygonPoint& q = points[(i + 1) % points.size()];
        const double cross = double(p.X) * q.Y - double(q.X) * p.Y;
        a += cross;
        sx += (double(p.X) + q.X) * cross;
        sy += (double(p.Y) + q.Y) * cross;
    }
    PlaneMoments r;
    if (a == 0.0)
        return r;
    r.area = std::fabs(a) / 2.0;
    r.x = sx / (3.0 * a);
    r.y = sy / (3.0 * a);
    return r;
}

// The part of a polygon between two verticals.
PlaneMoments MomentsBetween(const PolygonPointList& polygon, double low, double high)
{
    if (high <= low)
        return {};
    const PolygonPointList strip{ClipPoint(low, -1000.0), ClipPoint(low, 2000.0), ClipPoint(high, 2000.0),
                                 ClipPoint(high, -1000.0)};
    return MomentsOf(ClipToConvex(polygon, strip));
}

PolygonPointList Rectangle(double x, double y, double width, double height)
{
    return {ClipPoint(x, y), ClipPoint(x, y + height), ClipPoint(x + width, y + height), ClipPoint(x + width, y)};
}

// The facing layer's outline, clockwise.
PolygonPointList OutlineOf(const CornerCase& c)
{
    PolygonPointList points{ClipPoint(0.0, 0.0), ClipPoint(0.0, c.height)};
    if (c.gable)
        points.push_back(ClipPoint(c.gableX, double(c.height) + c.gableHeight));
    points.push_back(ClipPoint(c.length, double(c.height) + c.rise));
    points.push_back(ClipPoint(c.length, 0.0));
    return points;
}

struct Measured
{
    double area[2] = {};       // plane area of the main (0) and return (1) leg, less the through openings
    double centroidX[2] = {};  // from each part's own origin
    double centroidY[2] = {};
    double weight = 0.0;       // kN, both legs
    double centre[3] = {};     // centre of gravity of both legs: x, y, z as the corner's centre
};

// The legs of the unfolded element, from the corner end: the return leg reaches to EckAbst for its
// plane area and to EckAbst - Vors for its concrete (the corner column belongs to the main leg); a
// reinforcement running into the corner stops Vors and its own thickness short of it on the main leg.
Measured Measure(const CornerCase& c)
{
    const double l = c.length, e = c.eckAbst, v = c.vors;
    const bool left = c.plateLeft == 1;
    const PolygonPointList outline = OutlineOf(c);
    // element x ranges of the plane areas of part 0 and part 1
    const double areaLow[2] = {left ? e : 0.0, left ? 0.0 : l - e};
    const double areaHigh[2] = {left ? l : l - e, left ? e : l};
    const double origin[2] = {left ? e : 0.0, left ? 0.0 : l - e};
    Measured r;
    double sumX[2] = {}, sumY[2] = {};
    auto addArea = [&](const PolygonPointList& polygon, double sign) {
        for (int p = 0; p < 2; ++p) {
            const PlaneMoments piece = MomentsBetween(polygon, areaLow[p], areaHigh[p]);
            r.area[p] += sign * piece.area;
            sumX[p] += sign * piece.area * piece.x;
            sumY[p] += sign * piece.area * piece.y;
        }
    };
    addArea(outline, 1.0);

    // Concrete as slabs on the two legs, in plan: x along the main leg from the outer corner, z
    // along the return leg; the depth of a slab runs along z on the main leg and along x on the
    // return leg. The return leg stops Vors short of the cut.
    const double returnLow = left ? 0.0 : l - e + v, returnHigh = left ? e - v : l;
    const double mainLow = left ? e : 0.0, mainHigh = left ? l : l - e;
    double volume = 0.0, momentX = 0.0, momentY = 0.0, momentZ = 0.0;
    auto fromCornerEnd = [&](double x) { return left ? x : l - x; };
    auto addSlab = [&](const PolygonPointList& polygon, double low, double high, double depthCentre,
                       double thickness) {
        const PlaneMoments main = MomentsBetween(polygon, std::max(low, mainLow), std::min(high, mainHigh));
        const double mainVolume = main.area * thickness;
        volume += mainVolume;
        momentX += mainVolume * (fromCornerEnd(main.x) - e);
        momentY += mainVolume * main.y;
        momentZ += mainVolume * depthCentre;
        const PlaneMoments ret = MomentsBetween(polygon, std::max(low, returnLow), std::min(high, returnHigh));
        const double returnVolume = ret.area * thickness;
        volume += returnVolume;
        momentX += returnVolume * depthCentre;
        momentY += returnVolume * ret.y;
        momentZ += returnVolume * (e - fromCornerEnd(ret.x));
    };
    addSlab(outline, 0.0, l, v / 2.0, v);
    for (const Opening& o : c.openings) {
        const PolygonPointList hole = Rectangle(o.x, o.y, o.width, o.height);
        addSlab(hole, 0.0, l, double(o.position) + o.depth / 2.0, -double(o.depth));
        if (o.depth == c.vors && o.position == 0.0f)
            addArea(hole, -1.0);
    }
    const double cut = left ? e : l - e;
    for (const Reinforcement& rf : c.reinforcements) {
        const PolygonPointList piece = Rectangle(rf.x, rf.y, rf.length, rf.height);
        const double x1 = rf.x, x2 = double(rf.x) + rf.length;
        const double t = rf.thickness;
        if (x1 < cut && cut < x2) {
            // its main-leg piece loses the strip at the corner, at most down to nothing
            if (left) {
                addSlab(piece, 0.0, cut, v + t / 2.0, t);
                addSlab(piece, std::min(cut + v + t, x2), l, v + t / 2.0, t);
            } else {
                addSlab(piece, 0.0, std::max(cut - v - t, x1), v + t / 2.0, t);
                addSlab(piece, cut, l, v + t / 2.0, t);
            }
        } else {
            addSlab(piece, 0.0, l, v + t / 2.0, t);
        }
    }
    for (int p = 0; p < 2; ++p) {
        r.centroidX[p] = sumX[p] / r.area[p] - origin[p];
        r.centroidY[p] = sumY[p] / r.area[p];
    }
    r.weight = volume * 25.0 * 1e-6;
    // a corner at the right end counts x from the main leg's far end, the element's left end
    r.centre[0] = left ? momentX / volume : l - e - momentX / volume;
    r.centre[1] = momentY / volume;
    r.centre[2] = momentZ / volume;
    return r;
}

// ---- invariants ------------------------------------------------------------------------------

template <typename T>
void ExpectFinite(const char* name, const T& field)
{
    using Element = std::remove_all_extents_t<T>;
    constexpr std::size_t count = sizeof(T) / sizeof(Element);
    const Element* v = reinterpret_cast<const Element*>(&field);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_TRUE(std::isfinite(double(v[i]))) << name << " [" << i << "] = " << v[i];
}

// Ratios may be +infinite where a resistance of 0 meets a force, never NaN.
template <typename T>
void ExpectNoNaN(const char* name, const T& field)
{
    using Element = std::remove_all_extents_t<T>;
    constexpr std::size_t count = sizeof(T) / sizeof(Element);
    const Element* v = reinterpret_cast<const Element*>(&field);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_FALSE(std::isnan(double(v[i])) || v[i] == -std::numeric_limits<Element>::infinity())
            << name << " [" << i << "] = " << v[i];
}

#define EXPECT_FINITE(field) ExpectFinite(#field, m.field)
#define EXPECT_NO_NAN(field) ExpectNoNaN(#field, m.field)

void ExpectFiniteResults(const DesignModel& m)
{
    EXPECT_FINITE(PanelWeightDesign);
    EXPECT_FINITE(CornerElementWeight);
    EXPECT_FINITE(CornerCentroidX);
    EXPECT_FINITE(CornerCentroidY);
    EXPECT_FINITE(CornerCentroidZ);
    EXPECT_FINITE(CornerColumnVolume);
    EXPECT_FINITE(PartArea);
    EXPECT_FINITE(PartCentroidX);
    EXPECT_FINITE(PartCentroidY);
    EXPECT_FINITE(PartWeight);
    EXPECT_FINITE(PeakVelocityPressure);
    EXPECT_FINITE(WindPressureWall);
    EXPECT_FINITE(WindSuctionWall);
    EXPECT_FINITE(AnchorDesignForce);
    EXPECT_FINITE(RestraintLength);
    EXPECT_FINITE(VXForceResLi);
    EXPECT_FINITE(VXForceResRe);
    EXPECT_FINITE(VXForceVertLi);
    EXPECT_FINITE(VXForceVertRe);
    EXPECT_FINITE(VXAddForceResLi);
    EXPECT_FINITE(VXAddForceResRe);
    EXPECT_FINITE(VXLateralForceResLi);
    EXPECT_FINITE(VXLateralForceResRe);
    EXPECT_FINITE(VXLateralForceResCharLi);
    EXPECT_FINITE(VXLateralForceResCharRe);
    EXPECT_FINITE(VXLoadPointOffsetLi);
    EXPECT_FINITE(VXLoadPointOffsetRe);
    EXPECT_FINITE(VXForceVertCharLi);
    EXPECT_FINITE(VXForceVertCharRe);
    EXPECT_FINITE(VXForceResTotalLi);
    EXPECT_FINITE(VXForceResTotalRe);
    EXPECT_FINITE(SuctionCaseForce);
    EXPECT_FINITE(PressureCaseForce);
    EXPECT_FINITE(SuctionAnchorCaseForce);
    EXPECT_FINITE(PinShearForce);
    EXPECT_NO_NAN(SupportBucklingRatio);
    EXPECT_NO_NAN(SupportBearingRatio);
    EXPECT_NO_NAN(SupportVariantRatio);
    EXPECT_NO_NAN(SupportConeRatio);
    EXPECT_NO_NAN(RailRatio);
    EXPECT_NO_NAN(PinShearRatio);
    EXPECT_NO_NAN(PinEdgeRatio);
}

#undef EXPECT_FINITE
#undef EXPECT_NO_NAN

// The six equilibrium equations of the corner element (forces along x at the return leg, along z
// at the main leg, moments about x, about the vertical and about z, vertical forces), from the
// positions of the anchors, with x along the main leg and z along the return leg measured from the
// inner corner of the facing layer.
using Equations = std::array<double, 6>;

struct Frame
{
    const DesignModel& m;
    bool left;

    double FromCornerEnd(double x) const { return left ? x : double(m.Lges) - x; }
    double LeverZ(double x) const { return double(m.EckAbst) - m.Vors - FromCornerEnd(x); }
    double LeverX(double x) const { return FromCornerEnd(x) - m.EckAbst - m.Vors; }
    bool OnReturnLeg(double x) const { return FromCornerEnd(x) < m.EckAbst; }

    Equations ReturnLeg(double height, double lever, double f) const { return {f, 0, 0, f * lever, 0, f * height}; }
    Equations MainLeg(double height, double lever, double f) const { return {0, f, f * height, -f * lever, 0, 0}; }
    Equations Vertical(double leverX, double leverZ, double f) const { return {0, 0, f * leverZ, 0, f, f * leverX}; }
    Equations AtPoint(double x, double y, double f) const
    {
        return OnReturnLeg(x) ? ReturnLeg(y, LeverZ(x), f) : MainLeg(y, LeverX(x), f);
    }
};

void Add(Equations& sum, const Equations& add)
{
    for (std::size_t i = 0; i < 6; ++i)
        sum[i] += add[i];
}

// The loads of each kind, worked out from the inputs and the areas, weights and wind the run left.
struct Loads
{
    Equations dead{}, pressure{}, suction{}, pinDead{}, pinPressure{}, pinSuction{}, horizontal{}, vertical{};
};

Loads LoadsOf(const DesignModel& m)
{
    const Frame g{m, m.CornerPlateLeft == 1};
    Loads l;
    const double deadX = g.left ? double(m.CornerCentroidX) - m.Vors
                                : double(m.Lges) - m.EckAbst - m.CornerCentroidX - m.Vors;
    l.dead = g.Vertical(deadX, double(m.CornerCentroidZ) - m.Vors, m.PanelWeightDesign);
    auto wind = [&m](float w, int part) { return double(m.GammaQ) * w * m.PartArea[part] / 10000.0; };
    const double x0 = m.PartCentroidX[0];
    const double x1 = m.PartCentroidX[1];
    const double returnLever = g.left ? double(m.EckAbst) - m.Vors - x1 : x1 - m.Vors;
    const double mainLever = g.left ? x0 - m.Vors : double(m.Lges) - m.EckAbst - m.Vors - x0;
    l.pressure = g.MainLeg(m.PartCentroidY[0], mainLever, wind(m.WindPressureWall[0], 0));
    Add(l.pressure, g.ReturnLeg(m.PartCentroidY[1], returnLever, wind(m.WindSuctionWall[1], 1)));
    l.suction = g.MainLeg(m.PartCentroidY[0], mainLever, wind(m.WindSuctionWall[0], 0));
    Add(l.suction, g.ReturnLeg(m.PartCentroidY[1], returnLever, wind(m.WindPressureWall[1], 1)));
    // A row whose point is not on the panel acts nowhere.
    for (int r = 1; r <= m.PinLoadCount; ++r) {
        if (!LoadRowOnPanel(m, PointLoadTable::PinLoads, r))
            continue;
        Add(l.pinDead, g.AtPoint(m.PinLoad[1][r], m.PinLoad[2][r], m.PinLoad[3][r]));
        Add(l.pinPressure, g.AtPoint(m.PinLoad[1][r], m.PinLoad[2][r], m.PinLoad[4][r]));
        Add(l.pinSuction, g.AtPoint(m.PinLoad[1][r], m.PinLoad[2][r], m.PinLoad[5][r]));
    }
    for (int r = 1; r <= m.AddLoadHorCount; ++r)
        if (LoadRowOnPanel(m, PointLoadTable::HorizontalLoads, r))
            Add(l.horizontal, g.AtPoint(m.AddLoadHor[1][r], m.AddLoadHor[2][r],
                                    double(m.AddLoadHor[3][r] * m.AddLoadHor[4][r])));
    for (int r = 1; r <= m.AddLoadVertCount; ++r) {
        if (!LoadRowOnPanel(m, PointLoadTable::VerticalLoads, r))
            continue;
        const double x = m.AddLoadVert[1][r];
        const double depth = double(m.AddLoadVert[2][r]) - m.Vors;
        const double f = double(m.AddLoadVert[3][r] * m.AddLoadVert[4][r]);
        Add(l.vertical, g.OnReturnLeg(x) ? g.Vertical(depth, g.LeverZ(x), f) : g.Vertical(g.LeverX(x), depth, f));
    }
    return l;
}

// The resultant of the equations for the sleeve forces of one action and the vertical forces of
// the two VX anchors (left and right), with the sum of the magnitudes of their terms, which sets
// the round-off the float forces may carry.
struct Balance
{
    Equations sum{};
    Equations scale{};
};

Balance BalanceOf(const DesignModel& m, const float (&action)[3][3], double vertLi, double vertRe)
{
    const Frame g{m, m.CornerPlateLeft == 1};
    const int nearSide = g.left ? 1 : 2;
    const int farSide = 3 - nearSide;
    // sleeve entries of the fixings: near lower and upper, far lower and upper
    const int nearLower = g.left ? 1 : 2, nearUpper = g.left ? 3 : 4;
    const int farLower = g.left ? 2 : 1, farUpper = g.left ? 4 : 3;
    const double f1 = action[0][nearSide], f7 = action[1][nearSide];
    const double f2 = action[1][farSide], f8 = action[0][farSide];
    const double f3 = action[1][0], f4 = action[0][0];
    const double z1 = g.LeverZ(m.SleeveAbsX[nearLower]), z7 = g.LeverZ(m.SleeveAbsX[nearUpper]);
    const double x2 = g.LeverX(m.SleeveAbsX[farUpper]), x8 = g.LeverX(m.SleeveAbsX[farLower]);
    const double x3 = g.LeverX(m.SleeveAbsX[6]), x4 = g.LeverX(m.SleeveAbsX[5]);
    const double y1 = m.SleeveAbsY[nearLower], y7 = m.SleeveAbsY[nearUpper];
    const double y2 = m.SleeveAbsY[farUpper], y8 = m.SleeveAbsY[farLower];
    const double y3 = m.SleeveAbsY[6], y4 = m.SleeveAbsY[5];
    const double nearX = g.left ? m.VXAbsXLi : m.VXAbsXRe, farX = g.left ? m.VXAbsXRe : m.VXAbsXLi;
    const double nearY = g.left ? double(m.VXAbsYLi) - m.VXLoadPointOffsetLi : double(m.VXAbsYRe) - m.VXLoadPointOffsetRe;
    const double farY = g.left ? double(m.VXAbsYRe) - m.VXLoadPointOffsetRe : double(m.VXAbsYLi) - m.VXLoadPointOffsetLi;
    const double pi = m.Pi;
    const double tN = std::tan((g.left ? m.MountingAngleLi : m.MountingAngleRe) * pi / 180.0);
    const double tF = std::tan((g.left ? m.MountingAngleRe : m.MountingAngleLi) * pi / 180.0);
    const double z5 = g.LeverZ(nearX), x6 = g.LeverX(farX);
    const double v5 = g.left ? vertLi : vertRe;
    const double v6 = g.left ? vertRe : vertLi;
    const std::array<std::vector<double>, 6> terms = {{
        {f1, f7, -tN * v5},
        {f2, f3, f4, f8, -tF * v6},
        {y2 * f2, y3 * f3, y4 * f4, y8 * f8, z5 * v5, -farY * tF * v6},
        {z1 * f1, z7 * f7, -x2 * f2, -x3 * f3, -x4 * f4, -x8 * f8, -z5 * tN * v5, x6 * tF * v6},
        {v5, v6},
        {y1 * f1, y7 * f7, -nearY * tN * v5, x6 * v6},
    }};
    Balance b;
    for (std::size_t i = 0; i < 6; ++i)
        for (const double t : terms[i]) {
            b.sum[i] += t;
            b.scale[i] += std::fabs(t);
        }
    return b;
}

void ExpectBalanced(const char* what, const Balance& b, const Equations& load)
{
    for (std::size_t i = 0; i < 6; ++i) {
        // float forces: a few units of the last place of the largest term, and a newton
        const double tolerance = 2e-5 * (b.scale[i] + std::fabs(load[i])) + 1e-3;
        EXPECT_NEAR(b.sum[i], load[i], tolerance) << what << ", equation " << i + 1;
    }
}

// Sums the sleeve forces of several actions.
struct ActionSum
{
    float forces[3][3] = {};
    void Add(const float (&action)[3][3])
    {
        for (int l = 0; l < 2; ++l)
            for (int p = 0; p < 3; ++p)
                forces[l][p] += action[l][p];
    }
};

// Every action on its own: the run's model with only one kind of load left, distributed again.
void ExpectEachActionBalanced(const DesignModel& run)
{
    const Loads loads = LoadsOf(run);
    // The whole run: all actions of the sleeves and the three VX force kinds together.
    {
        ActionSum all;
        for (const int action : {0, 1, 2, 3, 6})
            all.Add(run.AnchorDesignForce[action]);
        const double vertLi = double(run.VXForceVertLi) + run.VXAddForceVertLi + run.VXLateralForceVertLi;
        const double vertRe = double(run.VXForceVertRe) + run.VXAddForceVertRe + run.VXLateralForceVertRe;
        Equations load = loads.dead;
        for (const Equations* e : {&loads.pressure, &loads.suction, &loads.pinDead, &loads.pinPressure,
                                   &loads.pinSuction, &loads.horizontal, &loads.vertical})
            Add(load, *e);
        ExpectBalanced("all loads of the run", BalanceOf(run, all.forces, vertLi, vertRe), load);
        // the vertical additional loads alone keep their own VX forces
        ExpectBalanced("vertical additional loads of the run",
                       BalanceOf(run, run.AnchorDesignForce[6], run.VXAddForceVertLi, run.VXAddForceVertRe),
                       loads.vertical);
    }

    enum Kind
    {
        kDead,
        kPressureCase,
        kSuctionCase,
        kPinDead,
        kPinPressure,
        kPinSuction,
        kHorizontal
    };
    struct Case
    {
        const char* name;
        Kind kind;
        int action;
        bool deadVX;  // the VX share is in the dead-load fields, else in the lateral ones
        Equations load;
    };
    const Case cases[] = {
        {"dead load", kDead, 2, true, loads.dead},
        {"wind pressure case", kPressureCase, 1, false, loads.pressure},
        {"wind suction case", kSuctionCase, 0, false, loads.suction},
        {"pin dead loads", kPinDead, 2, false, loads.pinDead},
        {"pin pressure loads", kPinPressure, 1, false, loads.pinPressure},
        {"pin suction loads", kPinSuction, 0, false, loads.pinSuction},
        {"horizontal additional loads", kHorizontal, 3, false, loads.horizontal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto copy = std::make_unique<DesignModel>(run);
        DesignModel& k = *copy;
        // every load off but the one kind of the case
        if (c.kind != kDead)
            k.PanelWeightDesign = 0.0f;
        if (c.kind != kPressureCase)
            k.WindPressureWall[0] = k.WindSuctionWall[1] = 0.0f;
        if (c.kind != kSuctionCase)
            k.WindSuctionWall[0] = k.WindPressureWall[1] = 0.0f;
        for (int r = 1; r <= k.PinLoadCount; ++r) {
            if (c.kind != kPinDead)
                k.PinLoad[3][r] = 0.0f;
            if (c.kind != kPinPressure)
                k.PinLoad[4][r] = 0.0f;
            if (c.kind != kPinSuction)
                k.PinLoad[5][r] = 0.0f;
        }
        if (c.kind != kHorizontal)
            k.AddLoadHorCount = 0;
        k.AddLoadVertCount = 0;
        DistributeCornerPlateLoads(k);
        ASSERT_EQ(k.CornerPlateSystemSingular, 0);
        const Balance b = c.deadVX ? BalanceOf(k, k.AnchorDesignForce[c.action], k.VXForceVertLi, k.VXForceVertRe)
                                   : BalanceOf(k, k.AnchorDesignForce[c.action], k.VXLateralForceVertLi,
                                               k.VXLateralForceVertRe);
        ExpectBalanced(c.name, b, c.load);
    }
}

// The largest vertical force each VX type A to E carries, kN.
constexpr float kVXTypeLimitKN[] = {11.72f, 15.11f, 21.51f, 31.78f, 51.84f};


// A position calculated before with heavier loads, then calculated again with its own loads, gives
// what a new position with those loads gives.
void ExpectSameAfterAnEarlierRun(FakeFormAccess& forms, const CornerCase& c, const DesignModel& fresh)
{
    auto m = std::make_unique<DesignModel>();
    SetUpCorner(*m, forms, c);
    m->Prj_Pfad = fresh.Prj_Pfad;
    const int rows = m->AddLoadVertCount;
    for (const float heavy : {4.0f, 12.0f, 25.0f}) {
        m->AddLoadVertCount = rows + 1;
        m->AddLoadVert[1][rows + 1] = c.CornerEnd(c.length / 2.0f);
        m->AddLoadVert[2][rows + 1] = c.vors;
        m->AddLoadVert[3][rows + 1] = heavy;
        m->AddLoadVert[4][rows + 1] = 1.0f;
        RunCalculation(*m);
        m->AddLoadVertCount = rows;
        RunCalculation(*m);
        SCOPED_TRACE("after an earlier run with " + std::to_string(heavy) + " kN more");
        ExpectSameResults(fresh, *m);
    }
}

// ---- the fixture -----------------------------------------------------------------------------

class CornerCalculationRobustness : public WholeCalculationTest
{
protected:
    CornerCalculationRobustness() : WholeCalculationTest("rdtq-corner-robustness") {}
};

TEST_F(CornerCalculationRobustness, GeneratedCornerElementsCalculateSoundly)
{
    const unsigned kFirstSeed = FirstSeed(20261213);
    constexpr int kCases = 400;
    int inOpenings = 0;
    for (int i = 0; i < kCases; ++i) {
        const unsigned seed = kFirstSeed + unsigned(i);
        Generator gen(seed);
        CornerCase c = gen.Make(seed);
        SCOPED_TRACE(Describe(c));
        auto m = std::make_unique<DesignModel>();
        forms.messages.clear();
        SetUpCorner(*m, forms, c);
        m->Prj_Pfad = folder;
        RunCalculation(*m);
        // A door or window the generator put over an anchor is refused by its name, before
        // anything is calculated; the engineer who reads that takes the opening elsewhere, off
        // this element.
        if (RefusedForAnAnchorInAnOpening(*m)) {
            ++inOpenings;
            const std::vector<NamedOpening> named = OpeningsNamedForAnchors(m->CalculationMessages);
            ASSERT_FALSE(named.empty()) << testing::PrintToString(m->CalculationMessages);
            std::vector<Opening> kept;
            for (size_t k = 0; k < c.openings.size(); ++k)
                if (std::find(named.begin(), named.end(), NamedOpening{ItemKind::RectOpening, int(k) + 1}) == named.end())
                    kept.push_back(c.openings[k]);
            c.openings = kept;
            m = std::make_unique<DesignModel>();
            SetUpCorner(*m, forms, c);
            m->Prj_Pfad = folder;
            RunCalculation(*m);
        }
        SCOPED_TRACE(Describe(c));
        EXPECT_EQ(m->CornerPlateSystemSingular, 0);
        EXPECT_EQ(m->BerArt, c.berArt);
        ExpectFiniteResults(*m);
        EXPECT_GT(m->PanelWeightDesign, 0.0f);
        EXPECT_NEAR(m->PanelWeightDesign, m->GammaG * (double(m->PartWeight[0]) + m->PartWeight[1]),
                    1e-5 * m->PanelWeightDesign);
        const Measured measured = Measure(c);
        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE(p == 0 ? "main leg" : "return leg");
            EXPECT_NEAR(m->PartArea[p], measured.area[p], 1e-5 * measured.area[p]);
            EXPECT_NEAR(m->PartCentroidX[p], measured.centroidX[p], 1e-3);
            EXPECT_NEAR(m->PartCentroidY[p], measured.centroidY[p], 1e-3);
        }
        EXPECT_NEAR(m->CornerElementWeight, measured.weight, 1e-5 * measured.weight);
        EXPECT_NEAR(m->CornerCentroidX, measured.centre[0], 1e-3);
        EXPECT_NEAR(m->CornerCentroidY, measured.centre[1], 1e-3);
        EXPECT_NEAR(m->CornerCentroidZ, measured.centre[2], 1e-3);
        ExpectEachActionBalanced(*m);
        // the type reported carries the governing vertical force, unless no type does
        const float governing = std::max(m->VXForceVertTotalLi, m->VXForceVertTotalRe);
        if (m->VXLoadLevelExceeded == 0) {
            ASSERT_GE(m->VXTypeUsed, 1);
            ASSERT_LE(m->VXTypeUsed, 5);
            EXPECT_LE(governing, kVXTypeLimitKN[m->VXTypeUsed - 1]) << "type " << m->VXTypeUsed;
        } else {
            EXPECT_GT(governing, kVXTypeLimitKN[4]);
        }

        const auto first = std::make_unique<DesignModel>(*m);
        RunCalculation(*m);
        ExpectSameResults(*first, *m);
        // nor does what an earlier calculation of the position left behind
        ExpectSameAfterAnEarlierRun(forms, c, *first);
        if (HasFailure())
            break;
    }
    // A door or window over an anchor comes up now and then.
    EXPECT_GT(inOpenings, 0);
}

// The same element with the corner at the other end: every x mirrored, left and right inputs
// exchanged.
CornerCase Mirrored(const CornerCase& c)
{
    CornerCase r = c;
    r.plateLeft = 1 - c.plateLeft;
    r.gableX = c.length - c.gableX;
    for (Opening& o : r.openings)
        o.x = c.length - o.x - o.width;
    for (Reinforcement& f : r.reinforcements)
        f.x = c.length - f.x - f.length;
    for (auto* loads : {&r.pins, &r.horizontalLoads, &r.verticalLoads})
        for (PointLoad& p : *loads)
            p.x = c.length - p.x;
    std::swap(r.lowerTypes[1], r.lowerTypes[2]);
    std::swap(r.upperTypes[1], r.upperTypes[2]);
    std::swap(r.lowerChoices[1], r.lowerChoices[2]);
    std::swap(r.upperChoices[1], r.upperChoices[2]);
    std::swap(r.lowerRailRows[1], r.lowerRailRows[2]);
    std::swap(r.upperRailRows[1], r.upperRailRows[2]);
    std::swap(r.vxTypeLeft, r.vxTypeRight);
    return r;
}

// A corner at the right end calculates as the mirror image of one at the left.
TEST_F(CornerCalculationRobustness, MirroredCornerElementsGiveMirroredResults)
{
    const unsigned kFirstSeed = FirstSeed(7100);
    constexpr int kCases = 100;
    for (int i = 0; i < kCases; ++i) {
        const unsigned seed = kFirstSeed + unsigned(i);
        Generator gen(seed);
        CornerCase c = gen.Make(seed);
        c.rise = 0.0f;  // a sloped top mirrors into another height at the left
        SCOPED_TRACE(Describe(c));
        auto a = std::make_unique<DesignModel>();
        SetUpCorner(*a, forms, c);
        a->Prj_Pfad = folder;
        RunCalculation(*a);
        auto b = std::make_unique<DesignModel>();
        SetUpCorner(*b, forms, Mirrored(c));
        b->Prj_Pfad = folder;
        RunCalculation(*b);
        EXPECT_NEAR(a->PanelWeightDesign, b->PanelWeightDesign, 1e-5 * a->PanelWeightDesign);
        EXPECT_EQ(a->VXTypeUsed, b->VXTypeUsed);
        for (int action = 0; action <= 6; ++action)
            for (int l = 0; l < 2; ++l) {
                SCOPED_TRACE("action " + std::to_string(action) + " level " + std::to_string(l));
                const auto& fa = a->AnchorDesignForce[action][l];
                const auto& fb = b->AnchorDesignForce[action][l];
                const double tolerance = 1e-4 * (1.0 + std::fabs(fa[0]) + std::fabs(fa[1]) + std::fabs(fa[2]));
                EXPECT_NEAR(fa[0], fb[0], tolerance);
                EXPECT_NEAR(fa[1], fb[2], tolerance);
                EXPECT_NEAR(fa[2], fb[1], tolerance);
            }
        const double vxTolerance = 1e-4 * (1.0 + std::fabs(a->VXForceResLi) + std::fabs(a->VXForceResRe));
        EXPECT_NEAR(a->VXForceResLi, b->VXForceResRe, vxTolerance);
        EXPECT_NEAR(a->VXForceResRe, b->VXForceResLi, vxTolerance);
        EXPECT_NEAR(a->VXLateralForceResLi, b->VXLateralForceResRe, vxTolerance);
        EXPECT_NEAR(a->VXLateralForceResRe, b->VXLateralForceResLi, vxTolerance);
        EXPECT_NEAR(a->VXAddForceResLi, b->VXAddForceResRe, vxTolerance);
        if (HasFailure())
            break;
    }
}

// Near the limit of a VX type the load point of one type can give forces that choose the other
// type, whose load point gives forces that choose the first again. The forces stored must still be
// those of the load point of the type reported. A vertical load on the main leg is raised in small
// steps through the limit of type D, so that some step lands in that band.
TEST_F(CornerCalculationRobustness, ForcesBelongToTheReportedTypeAtATypeLimit)
{
    CornerCase c;
    c.plateLeft = 1;
    c.length = 392.5f;
    c.height = 338.0f;
    c.rise = -32.0f;
    c.vors = 12.0f;
    c.damm = c.dammEck = 13.0f;
    c.eckAbst = 78.0f;
    c.nearLowerX = c.nearUpperX = 14.0f;
    c.farLowerX = 24.5f;
    c.farUpperX = 77.0f;
    c.nearVXX = 19.5f;
    c.farVXX = 176.0f;
    c.typedWind = true;
    c.typedPressure = 0.5f;
    c.typedSuction = -0.5f;
    c.verticalLoads.push_back({c.length - c.farVXX, c.vors, 0.0f, 1.0f, 0.0f});

    auto m = std::make_unique<DesignModel>();
    SetUpCorner(*m, forms, c);
    m->Prj_Pfad = folder;
    auto governing = [](const DesignModel& d) { return std::max(d.VXForceVertTotalLi, d.VXForceVertTotalRe); };
    // the load at which the type changes from D to E, to a tenth of a kilonewton
    float load = 0.0f;
    RunCalculation(*m);
    ASSERT_LT(governing(*m), 31.0f);
    while (m->VXTypeUsed < 5 && load < 40.0f) {
        load += 0.1f;
        m->AddLoadVert[3][1] = load;
        RunCalculation(*m);
    }
    ASSERT_EQ(m->VXTypeUsed, 5);

    int steps = 0;
    for (float f = load - 0.2f; f <= load + 0.05f; f += 0.0005f, ++steps) {
        SCOPED_TRACE("vertical load " + std::to_string(f));
        m->AddLoadVert[3][1] = f;
        RunCalculation(*m);
        ASSERT_EQ(m->CornerPlateSystemSingular, 0);
        auto again = std::make_unique<DesignModel>(*m);
        DistributeCornerPlateLoads(*again);
        for (int a = 0; a <= 6; ++a)
            EXPECT_EQ(std::memcmp(again->AnchorDesignForce[a], m->AnchorDesignForce[a], sizeof m->AnchorDesignForce[a]),
                      0)
                << "action " << a << ", type " << m->VXTypeUsed;
        EXPECT_EQ(again->VXForceVertRe, m->VXForceVertRe);
        EXPECT_EQ(again->VXAddForceVertRe, m->VXAddForceVertRe);
        EXPECT_EQ(again->VXLateralForceVertRe, m->VXLateralForceVertRe);
        // the panel's choice stays automatic, and a second run gives the same
        EXPECT_EQ(m->VXTypLi, 0);
        const auto first = std::make_unique<DesignModel>(*m);
        RunCalculation(*m);
        ExpectSameResults(*first, *m);
        if (HasFailure())
            break;
    }
    EXPECT_GT(steps, 400);
}

// A corner at type B's limit: with the brackets and load point of type B its forces choose type C,
// with those of type C they choose B again. The type must not depend on whether the position was
// calculated with heavier loads before, nor on the type its brackets were worked out for.
TEST_F(CornerCalculationRobustness, TypeDoesNotDependOnAnEarlierCalculation)
{
    CornerCase c;
    c.plateLeft = 0;
    c.length = 431.0f;
    c.height = 238.5f;
    c.gable = true;
    c.gableX = 270.5f;
    c.gableHeight = 72.0f;
    c.vors = 8.0f;
    c.damm = 11.5f;
    c.dammEck = 8.5f;
    c.eckAbst = 155.0f;
    c.nearLowerX = c.nearUpperX = 11.5f;
    c.farLowerX = 56.0f;
    c.farUpperX = 76.0f;
    c.lowerY = 30.0f;
    c.upperY = 10.5f;
    c.middleLowerY = 28.0f;
    c.middleUpperY = 34.5f;
    c.nearVXX = 87.5f;
    c.farVXX = 99.5f;
    const int lowerTypes[3] = {3, 1, 1}, upperTypes[3] = {2, 2, 1};
    const int lowerChoices[3] = {0, 1, 2}, upperChoices[3] = {0, 0, 1};
    const int lowerRows[3] = {1, 3, 4}, upperRows[3] = {3, 4, 1};
    for (int p = 0; p < 3; ++p) {
        c.lowerTypes[p] = lowerTypes[p];
        c.upperTypes[p] = upperTypes[p];
        c.lowerChoices[p] = lowerChoices[p];
        c.upperChoices[p] = upperChoices[p];
        c.lowerRailRows[p] = lowerRows[p];
        c.upperRailRows[p] = upperRows[p];
    }
    c.concreteClass = 14;
    c.parapet = 1;
    c.boltLowerX = 32.5f;
    c.boltUpperX = 35.0f;
    c.openings = {{146.5f, 113.5f, 68.5f, 33.5f, 4.0f}, {274.0f, 61.0f, 36.0f, 101.0f, 8.0f}};
    c.typedWind = true;
    c.typedPressure = 0.3005f;
    c.typedSuction = -1.881f;
    // The load puts the governing force at type B's limit.
    c.verticalLoads = {{171.5f, 15.0f, -1.112f, 1.35f, 0.0f}};

    auto m = std::make_unique<DesignModel>();
    SetUpCorner(*m, forms, c);
    m->Prj_Pfad = folder;
    RunCalculation(*m);
    const auto governing = [](const DesignModel& d) { return std::max(d.VXForceVertTotalLi, d.VXForceVertTotalRe); };
    // The larger type holds the forces of its own brackets and load point.
    EXPECT_EQ(m->VXTypeUsed, 3);
    EXPECT_EQ(m->BracketVXType, 3);
    EXPECT_GT(governing(*m), kVXTypeLimitKN[1]) << "the case no longer sits at type B's limit";
    EXPECT_LE(governing(*m), kVXTypeLimitKN[2]);
    EXPECT_EQ(m->VXTypLi, 0);
    {
        // Type C chosen on the panel gives the same forces.
        auto atC = std::make_unique<DesignModel>();
        SetUpCorner(*atC, forms, c);
        atC->Prj_Pfad = folder;
        atC->VXTypLi = atC->VXTypRe = 3;
        RunCalculation(*atC);
        ASSERT_EQ(atC->VXTypeUsed, 3);
        ExpectSameResults(*atC, *m);
    }
    ExpectSameAfterAnEarlierRun(forms, c, *m);
}

// What the user reads of a VX anchor besides its forces: its bracket (br, the mounting angle, the
// threaded rod) and the lines of the message list. The height hx shown is the redraw's, which
// works it out for the type in use after every calculation.
void ExpectSameBracketsAndMessages(const DesignModel& first, const DesignModel& second)
{
    ExpectSameBits("VXLiY", first.VXLiY, second.VXLiY);
    ExpectSameBits("VXReY", first.VXReY, second.VXReY);
    ExpectSameBits("MountingAngleLi", first.MountingAngleLi, second.MountingAngleLi);
    ExpectSameBits("MountingAngleRe", first.MountingAngleRe, second.MountingAngleRe);
    ExpectSameBits("ThreadedRodLengthLi", first.ThreadedRodLengthLi, second.ThreadedRodLengthLi);
    ExpectSameBits("ThreadedRodLengthRight", first.ThreadedRodLengthRight, second.ThreadedRodLengthRight);
    ExpectSameBits("BracketVXType", first.BracketVXType, second.BracketVXType);
    EXPECT_EQ(first.CalculationMessages, second.CalculationMessages);
}

// Generated corner elements whose governing VX force lies at a type's limit: with the brackets of
// one type the forces choose that type, with those of another they choose the other (beyond type
// E, with a type chosen on the panel, the chosen type's brackets hold). Each calculates as a new
// position does, also after earlier calculations of other inputs in several orders: heavier or
// lighter loads, each type chosen on the anchor panel and then the element's own choice again.
TEST_F(CornerCalculationRobustness, ElementsAtATypeLimitCalculateAlikeWhateverWasCalculatedBefore)
{
    const unsigned seeds[] = {500023u, 507092u, 515616u, 527357u, 535423u, 661073u};
    for (const unsigned seed : seeds) {
        Generator gen(seed);
        const CornerCase c = gen.Make(seed);
        SCOPED_TRACE(Describe(c));
        auto fresh = std::make_unique<DesignModel>();
        SetUpCorner(*fresh, forms, c);
        fresh->Prj_Pfad = folder;
        RunCalculation(*fresh);
        ASSERT_EQ(fresh->CornerPlateSystemSingular, 0);
        const float governing = std::max(fresh->VXForceVertTotalLi, fresh->VXForceVertTotalRe);
        ASSERT_TRUE(std::any_of(std::begin(kVXTypeLimitKN), std::end(kVXTypeLimitKN),
                                [governing](float limit) { return std::fabs(governing - limit) < 1.0f; }))
            << governing << " kN: the element no longer lies near a type's limit";
        ExpectSameAfterAnEarlierRun(forms, c, *fresh);

        // An earlier run changes the inputs, a later one gives the element's own back: a load
        // lifting the element at its middle, or a type chosen on the panel.
        struct Earlier
        {
            std::string name;
            float lift;
            int type;
        };
        std::vector<Earlier> earlier = {{"a load of 8 kN lifting the element", -8.0f, 0}};
        for (int type = 1; type <= 5; ++type)
            earlier.push_back({"type " + std::to_string(type) + " chosen", 0.0f, type});
        // several orders: each earlier run alone, all of them forwards and backwards
        std::vector<std::vector<size_t>> orders;
        std::vector<size_t> all;
        for (size_t e = 0; e < earlier.size(); ++e) {
            orders.push_back({e});
            all.push_back(e);
        }
        orders.push_back(all);
        orders.emplace_back(all.rbegin(), all.rend());
        for (const std::vector<size_t>& order : orders) {
            auto m = std::make_unique<DesignModel>();
            SetUpCorner(*m, forms, c);
            m->Prj_Pfad = folder;
            const int rows = m->AddLoadVertCount;
            std::string named;
            for (const size_t e : order) {
                const Earlier& run = earlier[e];
                named += (named.empty() ? "" : ", ") + run.name;
                if (run.lift != 0.0f) {
                    m->AddLoadVertCount = rows + 1;
                    m->AddLoadVert[1][rows + 1] = c.CornerEnd(c.length / 2.0f);
                    m->AddLoadVert[2][rows + 1] = c.vors;
                    m->AddLoadVert[3][rows + 1] = run.lift;
                    m->AddLoadVert[4][rows + 1] = 1.0f;
                }
                if (run.type != 0)
                    m->VXTypLi = m->VXTypRe = run.type;
                RunCalculation(*m);
                m->AddLoadVertCount = rows;
                m->VXTypLi = c.vxTypeLeft;
                m->VXTypRe = c.vxTypeRight;
            }
            RunCalculation(*m);
            SCOPED_TRACE("after an earlier run with " + named);
            ExpectSameResults(*fresh, *m);
            ExpectSameBracketsAndMessages(*fresh, *m);
        }
        if (HasFailure())
            break;
    }
}

}  // namespace
