#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc/form_access_fake.h"
#include "calc/geometry/outline_edges.h"
#include "calc/geometry/facing_openings.h"
#include "calc/geometry/polygon_primitives.h"
#include "calc/loads/calculation_driver.h"
#include "calc/loads/load_tables.h"
#include "calc/panel_setup.h"
#include "model/design_model.h"
#include "platform/core/number_text.h"

// Panels from all over the input space, as the boxes of the editor and the anchor panel let them
// through: lengths from 1 cm to 15 m, slivers and tall panels, sloped, gabled and free outlines,
// thin and thick layers, edge bands up to and past facing plus insulation, the corner element on
// either side with the corner distance anywhere on the length, parapets, supports, pins and rails
// with their chosen sizes, VX anchors and fixings anywhere (on one point, crossed, off the panel)
// and load rows with points anywhere, also behind the wall. Each is either refused before
// Calculate or must come out as a panel that can be built; tests add their own assertions on
// what a calculated one gives.

namespace generated_panels {

struct Load
{
    float x = 0.0f, y = 0.0f;  // y is the depth Z for a vertical load
    float a = 0.0f, b = 0.0f, c = 0.0f;
};

// An opening of the facing layer through its whole thickness, as the editor's opening dialogs
// take it.
struct Opening
{
    enum class Kind { Rectangle, Round, Polygon };
    Kind kind = Kind::Rectangle;
    float x = 0.0f, y = 0.0f;  // a rectangle's lower left corner, a round one's centre, a polygon's reference point
    float width = 0.0f, height = 0.0f;            // rectangle
    float diameter = 0.0f, start = 0.0f, end = 360.0f;  // round, degrees counter-clockwise
    std::vector<std::pair<float, float>> corners;       // polygon, from (x, y)
};

struct Panel
{
    unsigned seed = 0;
    int outline = 0;  // 0 rectangle, 1 sloped top, 2 gable, 3 free outline
    float length = 500.0f, height = 300.0f, rise = 0.0f, gableX = 250.0f, gableHeight = 30.0f;
    std::vector<std::pair<float, float>> freeOutline;
    float vors = 12.0f, damm = 20.0f, dammEck = 20.0f, bges = 17.5f;
    float topBandThickness = 12.0f, topBandHeight = 20.0f;       // Vovb, Vovo
    float bottomBandThickness = 12.0f, bottomBandHeight = 8.0f;  // Vuvb, Vuvo
    int berArt = 1;
    bool corner = false;
    int cornerLeft = 1;
    float eckAbst = 200.0f, boltLowerX = 10.0f, boltUpperX = 10.0f, middleLowerY = 15.0f, middleUpperY = 15.0f;
    int parapet = 0;
    bool vxLeft = true, vxRight = true;
    int vxTypeLeft = 0, vxTypeRight = 0;
    float vxLeftX = 85.0f, vxRightX = 85.0f;
    float upperLeftX = 65.0f, upperRightX = 65.0f, lowerLeftX = 65.0f, lowerRightX = 65.0f;
    float upperLeftY = 15.0f, upperRightY = 15.0f, lowerLeftY = 15.0f, lowerRightY = 15.0f;
    int lowerTypes[3] = {1, 1, 1};  // middle, left, right: 1 support, 2 pins, 3 rail
    int upperTypes[3] = {1, 1, 1};  // 1 support, 2 rail
    int lowerChoices[3] = {0, 0, 0};
    int upperChoices[3] = {0, 0, 0};
    float pinDepth[4] = {0.0f, 6.0f, 6.0f, 6.0f};  // DornZ[1..3]
    bool typedWind = false;
    float typedPressure = 0.8f, typedSuction = -1.1f;
    int wZon = 2, gelKat = 1;
    float gebHo = 18.0f;
    std::vector<Load> pins, horizontalLoads, verticalLoads;
    std::vector<Opening> openings;
};

class Draw
{
public:
    explicit Draw(unsigned seed) : rng_(seed) {}
    float Uniform(float low, float high)
    {
        return high <= low ? low : std::uniform_real_distribution<float>(low, high)(rng_);
    }
    // A length as a box keeps it: to the half centimetre, now and then to the hundredth.
    float Length(float low, float high)
    {
        const float v = Uniform(low, high);
        return Chance(0.1) ? std::round(v * 100.0f) / 100.0f : std::round(v * 2.0f) / 2.0f;
    }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

private:
    std::mt19937 rng_;
};

// A distance from an end: mostly where an engineer puts it, often anywhere on the length, now and
// then on the far half, on the other side's place or past the end.
inline float SideDistance(Draw& d, float length, float usual)
{
    switch (d.Pick(0, 19)) {
    case 0:
        return d.Length(0.0f, length * 1.2f);
    case 1:
        return d.Length(length / 2.0f - 5.0f, length / 2.0f + 5.0f);
    case 2:
        return d.Length(0.0f, 20.0f);
    default: {
        // The start layout shrunk with a short panel, as the program lays it out.
        const float around = usual * std::min(1.0f, length / 500.0f);
        return d.Length(std::max(around * 0.6f, 20.0f), std::max(around * 1.6f, 25.0f));
    }
    }
}

inline Panel MakePanel(unsigned seed)
{
    Draw d(seed);
    Panel p;
    p.seed = seed;
    // Lengths and heights over the whole range of the boxes, with short and low ones often.
    p.length = d.Chance(0.15) ? d.Length(1.0f, 150.0f) : d.Length(1.0f, 1500.0f);
    p.height = d.Chance(0.15) ? d.Length(1.0f, 40.0f) : d.Length(20.0f, 500.0f);
    p.vors = d.Length(2.0f, 20.0f);
    p.damm = d.Chance(0.1) ? d.Length(0.0f, 3.0f) : d.Length(4.0f, 30.0f);
    p.dammEck = d.Chance(0.6) ? p.damm : d.Length(0.0f, 30.0f);
    p.bges = d.Length(8.0f, 30.0f);
    // Edge bands: mostly as thick as the facing layer, often thicker, up to and past facing plus
    // insulation.
    const float past = p.vors + p.damm;
    auto band = [&](float& thickness, float& height) {
        switch (d.Pick(0, 11)) {
        case 0:
        case 1:
            thickness = d.Length(p.vors, past);
            break;
        case 2:
            thickness = past;
            break;
        case 3:
            thickness = d.Length(past, past + 15.0f);
            break;
        default:
            thickness = p.vors;
        }
        height = d.Length(0.0f, std::min(60.0f, p.height));
    };
    band(p.topBandThickness, p.topBandHeight);
    band(p.bottomBandThickness, p.bottomBandHeight);

    p.corner = d.Chance(0.3);
    p.outline = d.Pick(0, p.corner ? 2 : 3);
    if (p.outline == 1)
        p.rise = d.Length(-std::min(60.0f, p.height * 0.8f), 60.0f);
    if (p.outline == 2) {
        p.gableX = d.Length(0.0f, p.length);
        p.gableHeight = d.Length(0.0f, 150.0f);
    }
    if (p.outline == 3) {
        // A panel whose top runs over a peak or a step; drawn clockwise or counter-clockwise.
        const float peakX = d.Length(0.0f, p.length);
        const float peakY = p.height + d.Length(-p.height * 0.5f, 100.0f);
        const float rightY = d.Length(std::max(1.0f, p.height * 0.3f), p.height * 1.3f);
        p.freeOutline = {{0.0f, 0.0f}, {0.0f, p.height}, {peakX, peakY}, {p.length, rightY}, {p.length, 0.0f}};
        if (d.Chance(0.5))
            std::reverse(p.freeOutline.begin(), p.freeOutline.end());
    }
    p.berArt = d.Chance(0.2) && !p.corner ? 0 : 1;
    p.parapet = d.Chance(0.2) ? 1 : 0;

    p.cornerLeft = d.Pick(0, 1);
    // The corner distance anywhere the box lets it: between the insulation + 10 and the length
    // less the insulation + 10 (the upper bound winning), or the start value.
    if (d.Chance(0.2)) {
        p.eckAbst = 200.0f;
    } else {
        const float low = p.damm + 10.0f, high = p.length - p.damm - 10.0f;
        p.eckAbst = std::max(0.01f, high < low ? high : d.Length(low, high));
    }
    p.boltLowerX = d.Chance(0.5) ? 10.0f : d.Length(0.0f, 60.0f);
    p.boltUpperX = d.Chance(0.5) ? 10.0f : d.Length(0.0f, 60.0f);
    p.middleLowerY = d.Chance(0.5) ? 15.0f : d.Length(0.0f, p.height);
    p.middleUpperY = d.Chance(0.5) ? 15.0f : d.Length(0.0f, p.height);

    const int vx = d.Pick(0, 9);
    p.vxLeft = vx != 8 && vx != 9;
    p.vxRight = vx != 7 && vx != 9;
    p.vxTypeLeft = d.Chance(0.6) ? 0 : d.Pick(1, 5);
    p.vxTypeRight = d.Chance(0.6) ? 0 : d.Pick(1, 5);
    p.vxLeftX = SideDistance(d, p.length, 85.0f);
    p.vxRightX = d.Chance(0.1) ? p.length - p.vxLeftX : SideDistance(d, p.length, 85.0f);
    p.upperLeftX = SideDistance(d, p.length, 65.0f);
    p.upperRightX = d.Chance(0.1) ? p.length - p.upperLeftX : SideDistance(d, p.length, 65.0f);
    p.lowerLeftX = d.Chance(0.3) ? p.upperLeftX : SideDistance(d, p.length, 65.0f);
    p.lowerRightX = d.Chance(0.3) ? p.upperRightX : SideDistance(d, p.length, 65.0f);
    auto fromEdge = [&]() { return d.Chance(0.6) ? 15.0f : d.Length(0.0f, std::min(p.height, 80.0f)); };
    p.upperLeftY = fromEdge();
    p.upperRightY = fromEdge();
    for (int k = 0; k < 3; ++k) {
        p.lowerTypes[k] = d.Chance(0.5) ? 1 : d.Pick(1, 3);
        p.upperTypes[k] = d.Chance(0.6) ? 1 : d.Pick(1, 2);
        const int lowerChoices = p.lowerTypes[k] == 1 ? 3 : (p.lowerTypes[k] == 2 ? 2 : 1);
        const int upperChoices = p.upperTypes[k] == 1 ? 3 : 1;
        p.lowerChoices[k] = d.Chance(0.6) ? 0 : d.Pick(0, lowerChoices);
        p.upperChoices[k] = d.Chance(0.6) ? 0 : d.Pick(0, upperChoices);
        // The lower type's change handler puts a support's sleeve 15 cm up and the others on the edge.
        p.pinDepth[k + 1] = d.Chance(0.7) ? p.vors / 2.0f : d.Length(0.0f, p.vors * 1.3f);
    }
    p.lowerLeftY = p.lowerTypes[1] == 1 ? fromEdge() : 0.0f;
    p.lowerRightY = p.lowerTypes[2] == 1 ? fromEdge() : 0.0f;

    p.typedWind = d.Chance(0.25);
    p.typedPressure = d.Length(0.2f, 2.0f);
    p.typedSuction = -d.Length(0.2f, 2.5f);
    p.wZon = d.Pick(1, 4);
    p.gelKat = d.Pick(1, 3);
    p.gebHo = d.Length(2.0f, 100.0f);

    // Load rows with points anywhere: mostly on the panel, else beside it, behind or before the wall.
    auto along = [&](float extent) { return d.Chance(0.8) ? d.Length(0.0f, extent) : d.Length(-100.0f, extent + 100.0f); };
    const float wall = p.vors + p.damm + p.bges;
    for (int n = d.Pick(0, 2); n > 0; --n)
        p.pins.push_back({along(p.length), along(p.height), d.Length(-2.0f, 3.0f), d.Length(-2.0f, 3.0f),
                          d.Length(-2.0f, 3.0f)});
    for (int n = d.Pick(0, 2); n > 0; --n)
        p.horizontalLoads.push_back(
            {along(p.length), along(p.height), d.Length(-5.0f, 5.0f), d.Chance(0.5) ? 1.5f : 1.35f, 0.0f});
    for (int n = d.Pick(0, 2); n > 0; --n) {
        const float z = d.Chance(0.75) ? d.Length(0.0f, wall) : d.Length(-100.0f, 600.0f);
        p.verticalLoads.push_back({along(p.length), z, d.Length(-5.0f, 20.0f), d.Chance(0.5) ? 1.5f : 1.35f, 0.0f});
    }
    return p;
}

inline std::string Describe(const Panel& p)
{
    std::ostringstream s;
    s << "seed " << p.seed << ": outline " << p.outline << " " << p.length << " x " << p.height << " rise " << p.rise
      << " gable " << p.gableX << "+" << p.gableHeight;
    for (const auto& [x, y] : p.freeOutline)
        s << " (" << x << "," << y << ")";
    s << "; Vors " << p.vors << " Damm " << p.damm << " DammEck " << p.dammEck << " Bges " << p.bges << " bands top "
      << p.topBandThickness << "/" << p.topBandHeight << " bottom " << p.bottomBandThickness << "/"
      << p.bottomBandHeight << "; BerArt " << p.berArt << " parapet " << p.parapet;
    if (p.corner)
        s << "; corner " << (p.cornerLeft == 1 ? "left" : "right") << " EckAbst " << p.eckAbst << " bolts "
          << p.boltLowerX << "/" << p.boltUpperX << " middle hu/ho " << p.middleLowerY << "/" << p.middleUpperY;
    s << "; VX " << p.vxLeft << p.vxRight << " types " << p.vxTypeLeft << "/" << p.vxTypeRight << " l1 " << p.vxLeftX
      << "/" << p.vxRightX << "; l2 " << p.upperLeftX << "/" << p.upperRightX << " ho " << p.upperLeftY << "/"
      << p.upperRightY << "; l3 " << p.lowerLeftX << "/" << p.lowerRightX << " hu " << p.lowerLeftY << "/"
      << p.lowerRightY << "; types lower " << p.lowerTypes[0] << p.lowerTypes[1] << p.lowerTypes[2] << " upper "
      << p.upperTypes[0] << p.upperTypes[1] << p.upperTypes[2] << " choices " << p.lowerChoices[0]
      << p.lowerChoices[1] << p.lowerChoices[2] << "/" << p.upperChoices[0] << p.upperChoices[1]
      << p.upperChoices[2] << " hz " << p.pinDepth[1] << "/" << p.pinDepth[2] << "/" << p.pinDepth[3];
    if (p.typedWind)
        s << "; typed wind " << p.typedPressure << "/" << p.typedSuction;
    else
        s << "; wind zone " << p.wZon << " terrain " << p.gelKat << " h " << p.gebHo;
    for (const Load& l : p.pins)
        s << "; pin " << l.x << "," << l.y << " " << l.a << "/" << l.b << "/" << l.c;
    for (const Load& l : p.horizontalLoads)
        s << "; hor " << l.x << "," << l.y << " " << l.a << "x" << l.b;
    for (const Load& l : p.verticalLoads)
        s << "; vert X " << l.x << " Z " << l.y << " " << l.a << "x" << l.b;
    for (const Opening& o : p.openings) {
        if (o.kind == Opening::Kind::Rectangle)
            s << "; window X " << o.x << " Y " << o.y << " " << o.width << " x " << o.height;
        else if (o.kind == Opening::Kind::Round)
            s << "; round X " << o.x << " Y " << o.y << " D " << o.diameter << " " << o.start << ".." << o.end;
        else {
            s << "; polygon X " << o.x << " Y " << o.y;
            for (const auto& [x, y] : o.corners)
                s << " (" << x << "," << y << ")";
        }
    }
    return s.str();
}

// Puts the panel into the model and the typed wind loads into the fake anchor panel, and runs the
// recalculation's geometry as an input change leaves it for Calculate.
inline void Apply(const Panel& p, DesignModel& m, FakeFormAccess& forms)
{
    PanelShape shape;
    shape.length = p.length;
    shape.heightLeft = p.height;
    shape.facing = p.vors;
    shape.rise = p.rise;
    shape.gable = p.outline == 2;
    shape.gableX = p.gableX;
    shape.gableHeight = p.gableHeight;
    SetUpPanel(m, shape);
    m.Damm = m.InsulationThicknessLeft = m.InsulationThicknessRight = p.damm;
    m.DammEck = p.corner ? p.dammEck : p.damm;
    m.Bges = p.bges;
    m.Vovb = p.topBandThickness;
    m.Vovo = p.topBandHeight;
    m.Vuvb = p.bottomBandThickness;
    m.Vuvo = p.bottomBandHeight;
    m.BerArt = p.berArt;
    m.AttikaPresent = p.parapet;
    m.CornerPlateOn = p.corner ? 1 : 0;
    m.CornerPlateLeft = p.cornerLeft;
    m.EckAbst = p.eckAbst;
    m.EckBoltUnX = p.boltLowerX;
    m.EckBoltObX = p.boltUpperX;
    m.HulsMiUY = p.middleLowerY;
    m.HulsMiOY = p.middleUpperY;
    if (p.outline == 3) {
        m.PolygonOutlineMode = 1;
        m.OutlinePolygonPointCount = int32_t(p.freeOutline.size());
        for (size_t k = 0; k < p.freeOutline.size(); ++k) {
            m.OutlinePolygonX[k] = p.freeOutline[k].first;
            m.OutlinePolygonY[k] = p.freeOutline[k].second;
        }
        float top = 0.0f;
        for (const auto& point : p.freeOutline)
            top = std::max(top, point.second);
        m.PolygonBoundingBox[0] = 0.0f;
        m.PolygonBoundingBox[1] = 0.0f;
        m.PolygonBoundingBox[2] = p.length;
        m.PolygonBoundingBox[3] = top;
    }
    m.VXPresentLi = p.vxLeft ? 1 : 0;
    m.VXPresentRe = p.vxRight ? 1 : 0;
    m.VXTypLi = p.vxTypeLeft;
    m.VXTypRe = p.vxTypeRight;
    m.VXLiX = p.vxLeftX;
    m.VXReX = p.vxRightX;
    m.HulsObLiX = p.upperLeftX;
    m.HulsObReX = p.upperRightX;
    m.HulsUnLiX = p.lowerLeftX;
    m.HulsUnReX = p.lowerRightX;
    m.HulsObLiY = p.upperLeftY;
    m.HulsObReY = p.upperRightY;
    m.HulsUnLiY = p.lowerLeftY;
    m.HulsUnReY = p.lowerRightY;
    for (int k = 0; k < 3; ++k) {
        m.VerAnkTypUn[k] = p.lowerTypes[k];
        m.VerAnkTypOb[k] = p.upperTypes[k];
        m.VerAnkBereichUn[k] = p.lowerChoices[k];
        m.VerAnkBereichOb[k] = p.upperChoices[k];
        m.DornZ[k + 1] = p.pinDepth[k + 1];
    }
    m.WindCB = p.typedWind ? 1 : 0;
    forms.texts[FakeFormAccess::Key("Form02_Anker", "E_Winddruck")] = FormatFixed(p.typedPressure, 5, 2);
    forms.texts[FakeFormAccess::Key("Form02_Anker", "E_Windsog")] = FormatFixed(p.typedSuction, 5, 2);
    m.WZon = p.wZon;
    m.GelKat = p.gelKat;
    m.BWLage = 0;
    m.GebHo = p.gebHo;
    m.SeiVer_hd = 2;
    m.BereichS = 2;
    m.BereichD = 1;
    auto rows = [](const std::vector<Load>& loads, int32_t& count, auto& table, int columns) {
        count = int32_t(loads.size());
        for (size_t i = 0; i < loads.size(); ++i) {
            const float values[5] = {loads[i].x, loads[i].y, loads[i].a, loads[i].b, loads[i].c};
            for (int c = 0; c < columns; ++c)
                table[c + 1][i + 1] = values[c];
        }
    };
    rows(p.pins, m.PinLoadCount, m.PinLoad, 5);
    rows(p.horizontalLoads, m.AddLoadHorCount, m.AddLoadHor, 4);
    rows(p.verticalLoads, m.AddLoadVertCount, m.AddLoadVert, 4);
    for (const Opening& o : p.openings) {
        switch (o.kind) {
        case Opening::Kind::Rectangle:
            AddRectOpening(m, o.x, o.y, o.width, o.height, 0.0f, p.vors);
            break;
        case Opening::Kind::Round:
            AddRoundOpening(m, o.x, o.y, o.diameter, o.start, o.end, 0.0f, p.vors);
            break;
        case Opening::Kind::Polygon:
            AddPolygonOpeningOf(m, o.x, o.y, o.corners, 0.0f, p.vors);
            break;
        }
    }
    if (p.corner)
        RecalculateCornerElement(m);
    else
        RecalculateElement(m);
}

// ---- openings anywhere, over the anchors too ------------------------------------------------------

// The points of a panel that must stand in concrete, as the recalculation placed them: the VX
// anchors and below each its load point (its drop follows the VX type the loads choose; `drop` is
// the one the panel has, or a likely one before the calculation), the fixings, the corner
// fixings, and beside a pinned lower fixing the second pin of a pair where the checks chose one
// (`pairSpacing` as they set it, or a likely one).
struct AnchorPoint
{
    std::string name;
    double x = 0.0, y = 0.0;
};

inline std::vector<AnchorPoint> AnchorPoints(const DesignModel& m, bool likely, float likelyDrop = 15.0f,
                                             float likelySpacing = 30.0f)
{
    std::vector<AnchorPoint> points;
    const bool corner = m.CornerPlateOn == 1;
    if (m.VXPresentLi == 1) {
        points.push_back({"VX left", m.VXAbsXLi, m.VXAbsYLi});
        points.push_back({"VX left load point", m.VXAbsXLi,
                          double(m.VXAbsYLi) - (likely ? likelyDrop : m.VXLoadPointOffsetLi)});
    }
    if (m.VXPresentRe == 1) {
        points.push_back({"VX right", m.VXAbsXRe, m.VXAbsYRe});
        points.push_back({"VX right load point", m.VXAbsXRe,
                          double(m.VXAbsYRe) - (likely ? likelyDrop : m.VXLoadPointOffsetRe)});
    }
    const char* names[] = {"", "lower left", "lower right", "upper left", "upper right", "lower middle", "upper middle"};
    for (int k = 1; k <= (corner ? 6 : 4); ++k)
        points.push_back({names[k], m.SleeveAbsX[k], m.SleeveAbsY[k]});
    // place 0 (the corner's) at sleeve 5, 1 at 1, 2 at 2; the second pin stands towards the inside
    const struct
    {
        int place, sleeve;
        bool used;
        float toward;
    } pins[] = {{1, 1, true, 1.0f}, {2, 2, true, -1.0f}, {0, 5, corner, m.CornerPlateLeft == 1 ? 1.0f : -1.0f}};
    for (const auto& pin : pins) {
        if (!pin.used || m.VerAnkTypUn[pin.place] != 2 || (!likely && m.FixingClassType2Un[pin.place] != 3))
            continue;
        const float spacing = likely ? likelySpacing : m.PinPairSpacingUn[pin.place];
        points.push_back({std::string("second pin ") + names[pin.sleeve],
                          double(m.SleeveAbsX[pin.sleeve]) + pin.toward * spacing, m.SleeveAbsY[pin.sleeve]});
    }
    return points;
}

// Where an opening lies: its box, to keep openings apart.
struct OpeningBox
{
    float left, bottom, right, top;
};

inline OpeningBox BoxOf(const Opening& o)
{
    switch (o.kind) {
    case Opening::Kind::Rectangle:
        return {o.x, o.y, o.x + o.width, o.y + o.height};
    case Opening::Kind::Round: {
        const float r = o.diameter / 2.0f;
        const bool half = o.end - o.start < 360.0f;
        const bool upper = o.start < 90.0f;
        return {o.x - r, half && upper ? o.y : o.y - r, o.x + r, half && !upper ? o.y : o.y + r};
    }
    case Opening::Kind::Polygon: {
        OpeningBox box{o.x, o.y, o.x, o.y};
        for (const auto& [x, y] : o.corners) {
            box.left = std::min(box.left, o.x + x);
            box.right = std::max(box.right, o.x + x);
            box.bottom = std::min(box.bottom, o.y + y);
            box.top = std::max(box.top, o.y + y);
        }
        return box;
    }
    }
    return {};
}

// An opening over the point (px, py) or beside it: covering it, with an edge or a corner through
// it, a door from the bottom edge under it, a round or polygonal one about it, or one a few
// centimetres beside it. Sizes from 5 cm to about a third of the panel.
inline Opening OpeningAt(Draw& d, const Panel& p, float px, float py, bool beside = false)
{
    Opening o;
    const float most = std::max(6.0f, std::min(250.0f, 0.4f * std::max(p.length, p.height)));
    const float w = d.Length(5.0f, most), h = d.Length(5.0f, most);
    switch (beside ? 9 : d.Pick(0, 10)) {
    case 0:
    case 1:  // a window over it
        o.width = w;
        o.height = h;
        o.x = px - d.Uniform(0.1f, 0.9f) * w;
        o.y = py - d.Uniform(0.1f, 0.9f) * h;
        break;
    case 2: {  // an edge through it: the left, right, bottom or top one
        o.width = w;
        o.height = h;
        const int edge = d.Pick(0, 3);
        o.x = edge == 0 ? px : edge == 1 ? px - w : px - d.Uniform(0.1f, 0.9f) * w;
        o.y = edge == 2 ? py : edge == 3 ? py - h : py - d.Uniform(0.1f, 0.9f) * h;
        // an edge that the float sum of corner and size puts beside the point is made exact
        if (edge == 1 && o.x + o.width != px)
            o.x = px, o.width = w;
        if (edge == 3 && o.y + o.height != py)
            o.y = py, o.height = h;
        break;
    }
    case 3:  // a corner on it
        o.width = w;
        o.height = h;
        o.x = d.Chance(0.5) ? px : px - w;
        o.y = d.Chance(0.5) ? py : py - h;
        break;
    case 4:  // a door from the bottom edge, up to or past the point, or with its edge through it
        o.width = w;
        o.x = d.Chance(0.2) ? px : px - d.Uniform(0.1f, 0.9f) * w;
        o.y = 0.0f;
        o.height = std::max(5.0f, d.Chance(0.7) ? d.Length(py, py + most) : d.Length(0.0f, std::max(5.0f, py)));
        break;
    case 5:
    case 6: {  // a round one about it, whole or half, or with its arc through it
        o.kind = Opening::Kind::Round;
        o.diameter = std::max(5.0f, w);
        const float r = o.diameter / 2.0f;
        const int shape = d.Pick(0, 2);
        o.start = shape == 1 ? 0.0f : shape == 2 ? 180.0f : 0.0f;
        o.end = shape == 1 ? 180.0f : 360.0f;
        if (d.Chance(0.2)) {
            // the arc through the point, at a corner of its polyline
            o.x = px - r;
            o.y = py;
        } else {
            o.x = px + d.Uniform(-0.6f, 0.6f) * r;
            o.y = py + (shape == 1 ? -d.Uniform(0.0f, 0.6f) : shape == 2 ? d.Uniform(0.0f, 0.6f) : d.Uniform(-0.6f, 0.6f)) * r;
        }
        break;
    }
    case 7:
    case 8: {  // a polygon about it: a triangle, a diamond, a house, or one with a corner on it
        o.kind = Opening::Kind::Polygon;
        switch (d.Pick(0, 3)) {
        case 0:
            o.corners = {{0, 0}, {w, 0}, {w / 2, h}};
            break;
        case 1:
            o.corners = {{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}};
            break;
        case 2:
            o.corners = {{0, 0}, {w, 0}, {w, 0.6f * h}, {w / 2, h}, {0, 0.6f * h}};
            break;
        default:
            o.corners = {{0, 0}, {w, 0.3f * h}, {0.4f * w, h}};
            break;
        }
        if (d.Chance(0.3)) {
            // its first corner on the point
            o.x = px;
            o.y = py;
        } else {
            o.x = px - d.Uniform(0.2f, 0.8f) * w;
            o.y = py - d.Uniform(0.2f, 0.6f) * h;
        }
        break;
    }
    default: {  // a window a few centimetres beside it
        o.width = w;
        o.height = h;
        const float gap = d.Length(0.5f, 5.0f);
        const int side = d.Pick(0, 3);
        o.x = side == 0 ? px + gap : side == 1 ? px - gap - w : px - d.Uniform(0.1f, 0.9f) * w;
        o.y = side == 2 ? py + gap : side == 3 ? py - gap - h : py - d.Uniform(0.1f, 0.9f) * h;
        break;
    }
    }
    return o;
}

// An opening anywhere on the panel's box.
inline Opening OpeningAnywhere(Draw& d, const Panel& p)
{
    const float top = std::max(p.height, p.height + p.rise);
    return OpeningAt(d, p, d.Uniform(0.0f, p.length), d.Uniform(0.0f, top));
}

// Most panels of the whole input space are refused for a reason of their own, which hides what an
// opening does: this one keeps the panel's outline, corner plate, fixing types and loads, and takes
// a size, layers and distances an engineer types for a wall, the start layout where it fits.
inline void MakeUsual(Panel& p, Draw& d)
{
    p.length = d.Length(p.corner ? 300.0f : 200.0f, 1200.0f);
    p.height = d.Length(100.0f, 400.0f);
    p.rise = p.outline == 1 ? d.Length(-0.3f * p.height, 60.0f) : 0.0f;
    p.gableX = d.Length(0.2f * p.length, 0.8f * p.length);
    p.gableHeight = d.Length(0.0f, 100.0f);
    if (p.outline == 3) {
        const float peakX = d.Length(0.2f * p.length, 0.8f * p.length);
        const float peakY = p.height + d.Length(0.0f, 80.0f);
        p.freeOutline = {{0.0f, 0.0f}, {0.0f, p.height}, {peakX, peakY}, {p.length, p.height}, {p.length, 0.0f}};
    }
    p.vors = d.Length(7.0f, 14.0f);
    p.damm = p.dammEck = d.Length(8.0f, 20.0f);
    p.bges = d.Length(14.0f, 24.0f);
    p.topBandThickness = p.bottomBandThickness = p.vors;
    p.topBandHeight = d.Length(0.0f, 30.0f);
    p.bottomBandHeight = d.Length(0.0f, 20.0f);
    p.vxLeft = p.vxRight = true;
    p.vxTypeLeft = p.vxTypeRight = 0;
    const float scale = std::min(1.0f, p.length / 500.0f);
    p.vxLeftX = p.vxRightX = std::round(85.0f * scale);
    p.upperLeftX = p.upperRightX = p.lowerLeftX = p.lowerRightX = std::round(65.0f * scale);
    if (d.Chance(0.5)) {
        p.lowerLeftX = d.Length(20.0f, 0.4f * p.length);
        p.upperRightX = d.Length(20.0f, 0.4f * p.length);
    }
    p.upperLeftY = p.upperRightY = 15.0f;
    p.lowerLeftY = p.lowerTypes[1] == 1 ? 15.0f : 0.0f;
    p.lowerRightY = p.lowerTypes[2] == 1 ? 15.0f : 0.0f;
    for (int k = 1; k <= 3; ++k)
        p.pinDepth[k] = p.vors / 2.0f;
    p.boltLowerX = p.boltUpperX = 10.0f;
    p.middleLowerY = p.middleUpperY = 15.0f;
    if (p.corner) {
        // where the start layout stands on both legs: the near VX anchor inside the return leg's
        // facing, the far fixings beyond the corner fixings, a return leg of at most 0,6 of the length
        const float low = std::max(p.damm + 10.0f, p.vxLeftX + p.vors + 1.0f);
        const float high = std::min({p.length - p.damm - 10.0f, p.length - 65.0f - (p.vors + p.dammEck + 10.0f) - 1.0f,
                                     0.6f * p.length});
        p.eckAbst = high > low ? d.Length(low, high) : low;
    }
}

// A panel of MakePanel's with one to four openings, most of them over or beside one of its
// anchors, as `Apply` places those, in the single-span system or the plate model alike. The
// openings are drawn from a stream of their own, so that the panel's other values stay those of
// MakePanel's for the seed; openings keep 1 cm apart from each other.
inline Panel MakePanelWithOpenings(unsigned seed, FakeFormAccess& forms)
{
    Panel p = MakePanel(seed);
    Draw d(seed * 2654435761u + 97u);
    if (d.Chance(0.6))
        MakeUsual(p, d);
    if (!p.corner)
        p.berArt = d.Chance(0.5) ? 0 : 1;
    auto placed = std::make_unique<DesignModel>();
    Apply(p, *placed, forms);
    const std::vector<AnchorPoint> targets =
        AnchorPoints(*placed, true, d.Length(5.0f, 30.0f), d.Chance(0.5) ? 30.0f : 60.0f);
    // Now and then the openings keep clear of every anchor, as an engineer places windows between
    // them: beside an anchor, or anywhere their box leaves every anchor out.
    const bool clear = d.Chance(0.35);
    const int wanted = d.Pick(1, 3);
    std::vector<OpeningBox> boxes;
    for (int n = 0; n < wanted; ++n)
        for (int attempt = 0; attempt < 20; ++attempt) {
            Opening o;
            if (!targets.empty() && d.Chance(0.7)) {
                const AnchorPoint& t = targets[size_t(d.Pick(0, int(targets.size()) - 1))];
                o = OpeningAt(d, p, float(t.x), float(t.y), clear);
            } else {
                o = OpeningAnywhere(d, p);
            }
            const OpeningBox box = BoxOf(o);
            const bool apart = std::all_of(boxes.begin(), boxes.end(), [&box](const OpeningBox& other) {
                return box.right + 1.0f <= other.left || other.right + 1.0f <= box.left
                       || box.top + 1.0f <= other.bottom || other.top + 1.0f <= box.bottom;
            });
            const bool leavesTheAnchors = std::none_of(targets.begin(), targets.end(), [&box](const AnchorPoint& t) {
                return t.x > box.left - 0.5f && t.x < box.right + 0.5f && t.y > box.bottom - 0.5f && t.y < box.top + 0.5f;
            });
            if (!apart || (clear && !leavesTheAnchors))
                continue;
            boxes.push_back(box);
            p.openings.push_back(o);
            break;
        }
    return p;
}

// ---- what a calculated panel must hold, worked out from the placed points ------------------------

// Where a point lies against an opening or an outline: surely in it (on its edge counts as in
// it), surely out of it, or so near its edge that either reading is sound (the program takes a
// thousandth of a centimetre as on the edge, and a round opening's arc as 18 chords).
enum class Reading { Out, In, OnEdge, Either };

inline double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0.0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

inline Reading InPolygon(double px, double py, const std::vector<std::pair<double, double>>& corners)
{
    bool inside = false;
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const auto [ax, ay] = corners[j];
        const auto [bx, by] = corners[i];
        nearest = std::min(nearest, DistanceToSegment(px, py, ax, ay, bx, by));
        if ((ay > py) != (by > py) && px < ax + (py - ay) * (bx - ax) / (by - ay))
            inside = !inside;
    }
    if (nearest <= 1e-4)
        return Reading::OnEdge;
    if (nearest <= 2e-3)
        return Reading::Either;
    return inside ? Reading::In : Reading::Out;
}

// Opening n of each kind as typed, against a point.
inline Reading InRectOpening(const DesignModel& m, int n, double px, double py)
{
    const double x0 = m.AX[n], y0 = m.AY[n], x1 = double(m.AX[n]) + m.AL[n], y1 = double(m.AY[n]) + m.AH[n];
    return InPolygon(px, py, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

inline Reading InRoundOpening(const DesignModel& m, int n, double px, double py)
{
    const double r = m.ARD[n] / 2.0, dx = px - m.ARX[n], dy = py - m.ARY[n];
    const double distance = std::hypot(dx, dy);
    const double sweep = std::fabs(double(m.ARE[n]) - m.ARA[n]);
    // the chords of 18 steps lie up to r (1 - cos(half a step)) inside the arc
    const double chords = r * std::cos(std::min(sweep, 360.0) / 36.0 * std::acos(-1.0) / 180.0);
    Reading circle = distance < chords - 2e-3 ? Reading::In : distance <= r + 2e-3 ? Reading::Either : Reading::Out;
    if (sweep >= 360.0 || circle == Reading::Out)
        return circle;
    // the half circles the generator makes: above the chord from 0 to 180, below it from 180 to 360
    const double side = m.ARA[n] < 90.0f ? dy : -dy;
    if (side < -2e-3)
        return Reading::Out;
    return side <= 2e-3 ? Reading::Either : circle;
}

inline Reading InPolygonOpening(const DesignModel& m, int n, double px, double py)
{
    std::vector<std::pair<double, double>> corners;
    for (int j = 1; j <= m.PolygonPointCount[n]; ++j)
        corners.push_back({double(m.APX[n]) + m.PolygonPointX[n][j], double(m.APY[n]) + m.PolygonPointY[n][j]});
    return corners.size() < 3 ? Reading::Out : InPolygon(px, py, corners);
}

// The places where a calculated panel stands an anchor out of concrete: in an opening as typed,
// or on its edge where the opening takes away the panel beside the point (one line names both), or
// beside a free outline or a second pin beside the panel's length; one line each. Without `worked` only the
// anchors and fixings as placed, not the load points and second pins the calculation works out.
inline std::vector<std::string> ConcreteFaults(const DesignModel& m, bool worked = true)
{
    std::vector<std::string> faults;
    auto text = [](double v) { return FormatGeneral(std::round(v * 1000.0) / 1000.0); };
    const bool free = m.PolygonOutlineMode == 1;
    std::vector<std::pair<double, double>> freeOutline;
    for (int j = 0; free && j < m.OutlinePolygonPointCount; ++j)
        freeOutline.push_back({m.OutlinePolygonX[j], m.OutlinePolygonY[j]});
    const double left = m.DerivedOutlineCoords[0], right = left + m.Lges;
    auto onPanel = [&](double x, double y) {
        return free ? freeOutline.size() >= 3 && InPolygon(x, y, freeOutline) != Reading::Out
                    : x > left && x < right && y >= FacingBottomEdgeAt(m, float(x)) - 1e-3
                          && y <= FacingTopEdgeAt(m, float(x)) + 1e-3;
    };
    // In the opening, or on its edge with the opening on the panel beside it.
    auto inOpening = [&](const auto& reading, double x, double y) {
        const Reading here = reading(x, y);
        if (here == Reading::In)
            return true;
        if (here != Reading::OnEdge)
            return false;
        constexpr double kBeside = 0.05;  // cm
        for (int k = 0; k < 16; ++k) {
            const double angle = k * std::acos(-1.0) / 8.0;
            const double sx = x + kBeside * std::cos(angle), sy = y + kBeside * std::sin(angle);
            if (reading(sx, sy) == Reading::In && onPanel(sx, sy))
                return true;
        }
        return false;
    };
    for (const AnchorPoint& a : AnchorPoints(m, false)) {
        if (!worked && (a.name.find("load point") != std::string::npos || a.name.find("second pin") != std::string::npos))
            continue;
        const std::string at = a.name + " (" + text(a.x) + ", " + text(a.y) + ")";
        // A point off the panel is the distances' fault, which GeometryFaults names; a second pin
        // stands on the bottom edge at its first one's height, whatever the edge's slope, and within
        // the panel's length.
        const bool secondPin = a.name.find("second pin") != std::string::npos;
        const double low = free ? m.PolygonBoundingBox[0] : left, high = free ? m.PolygonBoundingBox[2] : right;
        if (secondPin ? !(a.x > low && a.x < high) : !onPanel(a.x, a.y)) {
            if (free || secondPin)
                faults.push_back("off the panel: " + at);
            continue;
        }
        const struct
        {
            const char* kind;
            int count;
            Reading (*reading)(const DesignModel&, int, double, double);
        } kinds[] = {{"rectangular", m.RectOpeningCount, InRectOpening},
                     {"round", m.RoundOpeningCount, InRoundOpening},
                     {"polygonal", m.PolygonOpeningCount, InPolygonOpening}};
        for (const auto& kind : kinds)
            for (int n = 1; n <= kind.count; ++n) {
                const auto reading = [&](double x, double y) { return kind.reading(m, n, x, y); };
                if (inOpening(reading, a.x, a.y))
                    faults.push_back("in an opening: " + at + " in " + kind.kind + " opening " + std::to_string(n));
            }
    }
    if (!worked)
        return faults;
    // A pin or horizontal load that acts stands on concrete: in no opening as typed, and where it
    // lies on an opening's edge, with the panel beside it in no opening.
    const struct
    {
        int count;
        Reading (*reading)(const DesignModel&, int, double, double);
    } typed[] = {{m.RectOpeningCount, InRectOpening},
                 {m.RoundOpeningCount, InRoundOpening},
                 {m.PolygonOpeningCount, InPolygonOpening}};
    auto worst = [&](double x, double y) {
        Reading found = Reading::Out;
        for (const auto& kind : typed)
            for (int n = 1; n <= kind.count; ++n) {
                const Reading here = kind.reading(m, n, x, y);
                if (here == Reading::In || (here == Reading::OnEdge && found != Reading::In))
                    found = here;
                else if (here == Reading::Either && found == Reading::Out)
                    found = here;
            }
        return found;
    };
    const struct
    {
        PointLoadTable table;
        const char* name;
        const float (*xs)[kLoadRowSlots];
    } tables[] = {{PointLoadTable::PinLoads, "pin load", &m.PinLoad[1]},
                  {PointLoadTable::HorizontalLoads, "horizontal load", &m.AddLoadHor[1]}};
    for (const auto& t : tables)
        for (int r = 1; r <= LoadRowCount(m, t.table); ++r) {
            if (!LoadRowApplied(m, t.table, r))
                continue;
            const double x = t.xs[0][r], y = t.xs[1][r];
            const Reading here = worst(x, y);
            bool onConcrete = here == Reading::Out || here == Reading::Either;
            for (int k = 0; !onConcrete && here == Reading::OnEdge && k < 16; ++k) {
                const double angle = k * std::acos(-1.0) / 8.0;
                const double sx = x + 0.05 * std::cos(angle), sy = y + 0.05 * std::sin(angle);
                onConcrete = onPanel(sx, sy) && worst(sx, sy) == Reading::Out;
            }
            if (!onConcrete)
                faults.push_back(std::string("in an opening: ") + t.name + " row " + std::to_string(r) + " ("
                                 + text(x) + ", " + text(y) + ")");
        }
    return faults;
}

// The places where a calculated panel is not buildable, one line each; empty when it is.
inline std::vector<std::string> GeometryFaults(DesignModel& m)
{
    std::vector<std::string> faults;
    auto fault = [&faults](const std::string& line) { faults.push_back(line); };
    auto text = [](double v) { return FormatGeneral(std::round(v * 1000.0) / 1000.0); };
    const bool corner = m.CornerPlateOn == 1;
    const bool cornerLeft = m.CornerPlateLeft == 1;
    const bool free = m.PolygonOutlineMode == 1;
    const double left = free ? m.PolygonBoundingBox[0] : m.DerivedOutlineCoords[0];
    const double right = free ? m.PolygonBoundingBox[2] : double(m.DerivedOutlineCoords[0]) + m.Lges;
    if (!(right - left > 0.0))
        fault("no length");

    struct Point
    {
        const char* name;
        bool used;
        double x, y;
    };
    const Point points[] = {
        {"VX left", m.VXPresentLi == 1, m.VXAbsXLi, m.VXAbsYLi},
        {"VX right", m.VXPresentRe == 1, m.VXAbsXRe, m.VXAbsYRe},
        {"lower left", true, m.SleeveAbsX[1], m.SleeveAbsY[1]},
        {"lower right", true, m.SleeveAbsX[2], m.SleeveAbsY[2]},
        {"upper left", true, m.SleeveAbsX[3], m.SleeveAbsY[3]},
        {"upper right", true, m.SleeveAbsX[4], m.SleeveAbsY[4]},
        {"lower middle", corner, m.SleeveAbsX[5], m.SleeveAbsY[5]},
        {"upper middle", corner, m.SleeveAbsX[6], m.SleeveAbsY[6]},
    };
    // On the panel: inside its length and between its bottom and top edge (a fixing on the bottom
    // edge, as pins and rails stand, counts as on it).
    for (const Point& p : points) {
        if (!p.used)
            continue;
        if (!(p.x > left && p.x < right)) {
            fault(std::string(p.name) + " at x " + text(p.x) + " off the length " + text(left) + ".." + text(right));
            continue;
        }
        if (!free) {
            const double bottom = FacingBottomEdgeAt(m, float(p.x)), top = FacingTopEdgeAt(m, float(p.x));
            if (!(p.y >= bottom - 1e-3 && p.y <= top + 1e-3))
                fault(std::string(p.name) + " at y " + text(p.y) + " off the height " + text(bottom) + ".." + text(top));
        }
    }
    // The horizontal force of a VX anchor acts at its load point below it, on the panel too.
    const struct
    {
        const char* name;
        bool used;
        double x, y, drop;
    } loadPoints[] = {{"VX left load point", m.VXPresentLi == 1, m.VXAbsXLi, m.VXAbsYLi, m.VXLoadPointOffsetLi},
                      {"VX right load point", m.VXPresentRe == 1, m.VXAbsXRe, m.VXAbsYRe, m.VXLoadPointOffsetRe}};
    for (const auto& p : loadPoints)
        if (p.used && !free && p.x > left && p.x < right && !(p.y - p.drop >= FacingBottomEdgeAt(m, float(p.x)) - 1e-3))
            fault(std::string(p.name) + " at y " + text(p.y - p.drop) + " below the bottom edge");
    // One level's left and right apart and in order; a side's lower fixing below its upper one.
    auto order = [&](const char* what, bool used, double a, double b) {
        if (used && !(a < b))
            fault(std::string(what) + ": " + text(a) + " not before " + text(b));
    };
    if (!corner) {
        order("VX anchors", m.VXPresentLi == 1 && m.VXPresentRe == 1, m.VXAbsXLi, m.VXAbsXRe);
        order("lower fixings", true, m.SleeveAbsX[1], m.SleeveAbsX[2]);
        order("upper fixings", true, m.SleeveAbsX[3], m.SleeveAbsX[4]);
    }
    order("left fixings", true, m.SleeveAbsY[1], m.SleeveAbsY[3]);
    order("right fixings", true, m.SleeveAbsY[2], m.SleeveAbsY[4]);
    if (corner) {
        order("middle fixings", true, m.SleeveAbsY[5], m.SleeveAbsY[6]);
        // From the corner end: the near ones on the return leg, inside its facing; the corner
        // fixings before the far ones of their level; the far VX anchor behind the corner.
        const double length = m.Lges;
        auto fromCorner = [&](double x) { return cornerLeft ? x - left : right - x; };
        const double returnInside = double(m.EckAbst) - m.Vors;
        const int nearLower = cornerLeft ? 1 : 2, nearUpper = cornerLeft ? 3 : 4;
        const int farLower = cornerLeft ? 2 : 1, farUpper = cornerLeft ? 4 : 3;
        const double nearVX = fromCorner(cornerLeft ? m.VXAbsXLi : m.VXAbsXRe);
        const double farVX = fromCorner(cornerLeft ? m.VXAbsXRe : m.VXAbsXLi);
        const bool nearVXUsed = cornerLeft ? m.VXPresentLi == 1 : m.VXPresentRe == 1;
        const bool farVXUsed = cornerLeft ? m.VXPresentRe == 1 : m.VXPresentLi == 1;
        order("near VX anchor on the return leg", nearVXUsed, nearVX, returnInside);
        order("near lower fixing on the return leg", true, fromCorner(m.SleeveAbsX[nearLower]), returnInside);
        order("near upper fixing on the return leg", true, fromCorner(m.SleeveAbsX[nearUpper]), returnInside);
        order("corner and far lower fixing", true, fromCorner(m.SleeveAbsX[5]), fromCorner(m.SleeveAbsX[farLower]));
        order("corner and far upper fixing", true, fromCorner(m.SleeveAbsX[6]), fromCorner(m.SleeveAbsX[farUpper]));
        order("far VX anchor on the main leg", farVXUsed, double(m.EckAbst) + m.Vors, farVX);
        order("corner distance", true, 0.0, m.EckAbst);
        order("corner distance within the length", true, m.EckAbst, length);
    }

    // Free lengths and the parts made from them.
    for (int level = 0; level < 2; ++level)
        for (int p = corner ? 0 : 1; p <= 2; ++p) {
            const int type = level == 0 ? m.VerAnkTypUn[p] : m.VerAnkTypOb[p];
            if (level == 0 && type == 2)
                continue;  // a pin's free length is its own
            if (!(m.RestraintLength[level][p] > 0.0f))
                fault(std::string(level == 0 ? "lower" : "upper") + " fixing " + std::to_string(p) + " free length "
                      + text(m.RestraintLength[level][p]));
        }
    const struct
    {
        const char* name;
        bool used;
        double thickness;
        double insulation;
    } vxLengths[] = {
        {"VX left", m.VXPresentLi == 1, m.VXLayerThicknessLi, corner && cornerLeft ? m.DammEck : m.Damm},
        {"VX right", m.VXPresentRe == 1, m.VXLayerThicknessRe, corner && !cornerLeft ? m.DammEck : m.Damm},
    };
    for (const auto& v : vxLengths)
        if (v.used && !(double(m.Vors) + v.insulation - v.thickness > 0.0))
            fault(std::string(v.name) + " free length " + text(double(m.Vors) + v.insulation - v.thickness));
    // A pin ends inside the facing layer.
    const struct
    {
        int p, k, sleeve;
    } pins[] = {{1, 1, 1}, {2, 2, 2}, {0, 3, 5}};
    for (const auto& pin : pins) {
        if (m.VerAnkTypUn[pin.p] != 2 || (pin.p == 0 && !corner))
            continue;
        if (!(m.DornZ[pin.k] > 0.0f && m.DornZ[pin.k] < m.SleeveLayerThickness[pin.sleeve]))
            fault("pin " + std::to_string(pin.p) + " hz " + text(m.DornZ[pin.k]) + " in "
                  + text(m.SleeveLayerThickness[pin.sleeve]));
    }

    // Every load row that is applied stands on the panel, a vertical one within the wall of its
    // leg: on the corner element's return leg (before the corner distance from the corner end) the
    // wall has the insulation at the corner plate.
    auto wallAt = [&](double x) {
        const double fromCornerEnd = cornerLeft ? x : double(m.Lges) - x;
        const double insulation = corner && fromCornerEnd < m.EckAbst ? m.DammEck : m.Damm;
        return double(m.Vors) + insulation + m.Bges;
    };
    for (int r = 1; r <= LoadRowCount(m, PointLoadTable::PinLoads); ++r)
        if (LoadRowOnPanel(m, PointLoadTable::PinLoads, r)
            && PlaceOnFacing(m, m.PinLoad[1][r], m.PinLoad[2][r]) != FacingPointPlace::OnPanel)
            fault("pin load row " + std::to_string(r) + " off the panel");
    for (int r = 1; r <= LoadRowCount(m, PointLoadTable::HorizontalLoads); ++r)
        if (LoadRowOnPanel(m, PointLoadTable::HorizontalLoads, r)
            && PlaceOnFacing(m, m.AddLoadHor[1][r], m.AddLoadHor[2][r]) != FacingPointPlace::OnPanel)
            fault("horizontal load row " + std::to_string(r) + " off the panel");
    for (int r = 1; r <= LoadRowCount(m, PointLoadTable::VerticalLoads); ++r) {
        if (!LoadRowOnPanel(m, PointLoadTable::VerticalLoads, r))
            continue;
        const double x = m.AddLoadVert[1][r], z = m.AddLoadVert[2][r];
        if (!(x >= left && x <= right && z >= 0.0 && z <= wallAt(x)))
            fault("vertical load row " + std::to_string(r) + " at X " + text(x) + " Z " + text(z) + " off the wall");
    }
    for (const std::string& line : ConcreteFaults(m))
        fault(line);
    return faults;
}

// The panel entered into a new position of `folder` and calculated; its messages in
// `forms.messages`.
inline std::unique_ptr<DesignModel> Calculated(const Panel& panel, FakeFormAccess& forms, const std::string& folder)
{
    auto m = std::make_unique<DesignModel>();
    Apply(panel, *m, forms);
    m->Prj_Pfad = folder;
    forms.messages.clear();
    RunCalculation(*m);
    return m;
}

}  // namespace generated_panels
