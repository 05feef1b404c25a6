#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calculation_results.h"
#include "calc/fe/plate_fe.h"
#include "calc/calculation_fixture.h"
#include "calc/first_seed.h"
#include "calc/form_access_fake.h"
#include "calc/geometry/outline_edges.h"
#include "calc/loads/calculation_driver.h"
#include "calc/loads/load_balance.h"
#include "calc/panel_setup.h"
#include "calc/refusal_listed.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "support/scratch_folder.h"

// Whole calculations on generated panels without the corner plate: rectangular, sloped and gabled
// outlines with openings, recesses and reinforcements, both statical systems, the anchor and
// anchoring choices of the anchor panel's lists and computed or typed wind loads. Every case must
// give finite forces that carry the loads, and the same results when it is calculated again.

namespace {

// Friction coefficient of each entry of the friction list (AuflagerTyp 1..6).
constexpr float kFrictionCoefficients[7] = {0.0f, 0.0f, 0.65f, 0.35f, 0.72f, 0.15f, 0.35f};
// FE grid factors an engineer enters.
constexpr float kGridFactors[] = {0.5f, 0.75f, 1.0f, 1.5f, 2.0f};

struct Box
{
    float left, bottom, right, top;
    bool Overlaps(const Box& o, float gap) const
    {
        return left < o.right + gap && o.left < right + gap && bottom < o.top + gap && o.bottom < top + gap;
    }
    bool Contains(float x, float y, float gap) const
    {
        return x > left - gap && x < right + gap && y > bottom - gap && y < top + gap;
    }
};

class Generator
{
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    float Uniform(float low, float high)
    {
        return std::uniform_real_distribution<float>(low, high)(rng_);
    }
    // A length as an engineer types it: whole or half centimetres.
    float Length(float low, float high) { return std::round(Uniform(low, high) * 2.0f) / 2.0f; }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

private:
    std::mt19937 rng_;
};

// Lowest top edge and highest bottom edge over [x0, x1]; both edges are straight between the
// corners and the gable, so the ends and the gable point bound them.
void EdgeBounds(const DesignModel& m, float x0, float x1, float& bottom, float& top)
{
    bottom = float(std::max(FacingBottomEdgeAt(m, x0), FacingBottomEdgeAt(m, x1)));
    top = float(std::min(FacingTopEdgeAt(m, x0), FacingTopEdgeAt(m, x1)));
    if (m.GableInVS == 1.0f && m.Fiabv > x0 && m.Fiabv < x1)
        top = std::min(top, float(FacingTopEdgeAt(m, m.Fiabv)));
}

struct GeneratedCase
{
    std::string text;  // the inputs, for the trace
    std::vector<Box> solid;  // openings and reinforcements placed so far
};

// Places a rectangle of the given size inside the facing layer, clear of the other items and of
// the points to keep free; false when no place was found.
bool PlaceBox(Generator& g, const DesignModel& m, float width, float height, const std::vector<Box>& taken,
              const std::vector<std::pair<float, float>>& freePoints, Box& box, float freeGap = 6.0f)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        const float x = g.Length(5.0f, m.Lges - width - 5.0f);
        float bottom = 0.0f;
        float top = 0.0f;
        EdgeBounds(m, x, x + width, bottom, top);
        if (top - bottom < height + 10.0f)
            continue;
        const float y = g.Length(bottom + 5.0f, top - height - 5.0f);
        const Box candidate{x, y, x + width, y + height};
        bool clear = true;
        for (const Box& other : taken)
            clear = clear && !candidate.Overlaps(other, 3.0f);
        for (const auto& [px, py] : freePoints)
            clear = clear && !candidate.Contains(px, py, freeGap);
        if (clear) {
            box = candidate;
            return true;
        }
    }
    return false;
}

// A point on the facing layer clear of the openings, for the loads.
std::pair<float, float> SolidPoint(Generator& g, const DesignModel& m, const std::vector<Box>& openings)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        const float x = g.Length(10.0f, m.Lges - 10.0f);
        float bottom = 0.0f;
        float top = 0.0f;
        EdgeBounds(m, x, x, bottom, top);
        if (top - bottom < 25.0f)
            continue;
        const float y = g.Length(bottom + 10.0f, top - 10.0f);
        bool clear = true;
        for (const Box& b : openings)
            clear = clear && !b.Contains(x, y, 3.0f);
        if (clear)
            return {x, y};
    }
    return {m.CentroidX, m.CentroidY};
}

// Builds a panel from the seed and returns the inputs as text.
// The harder variant places more openings and lets them come up to the anchor points, or over
// them.
std::string GeneratePanel(unsigned seed, DesignModel& m, FakeFormAccess& forms, bool harder = false)
{
    Generator g(seed);
    std::ostringstream text;

    PanelShape shape;
    shape.length = g.Length(200.0f, 900.0f);
    shape.heightLeft = g.Length(150.0f, 450.0f);
    shape.facing = g.Length(7.0f, 14.0f);
    const int outline = g.Pick(0, 4);  // rectangle, sloped top, sloped bottom, both, gable
    if (outline == 1 || outline == 3)
        shape.rise = g.Length(-60.0f, 60.0f);
    if (outline == 2 || outline == 3)
        shape.drop = g.Length(-30.0f, 30.0f);
    if (outline == 4) {
        shape.gable = true;
        shape.gableX = g.Length(0.3f * shape.length, 0.7f * shape.length);
        shape.gableHeight = g.Length(20.0f, 150.0f);
    }
    SetUpPanel(m, shape);
    m.Damm = m.DammEck = m.InsulationThicknessLeft = m.InsulationThicknessRight = g.Length(8.0f, 22.0f);
    m.Vovb = m.Vuvb = m.Vors;
    for (float& z : m.DornZ)
        z = m.Vors / 2.0f;
    m.CornerPlateOn = 0;
    text << "outline " << outline << " L " << shape.length << " H " << shape.heightLeft << " rise " << shape.rise
         << " drop " << shape.drop << " gable " << shape.gable << "@" << shape.gableX << "+" << shape.gableHeight
         << " Vors " << m.Vors << " Damm " << m.Damm;

    // Statical system and FE options.
    m.BerArt = g.Pick(0, 1);
    m.FEGridFactorOn = g.Chance(0.5) ? 1 : 0;
    m.FE_StepFak = m.FEGridFactorOn == 1 ? kGridFactors[g.Pick(0, 4)] : 1.0f;
    m.FEReinforcementOn = g.Chance(0.3) ? 1 : 0;
    m.FE_DelT = double(g.Length(0.0f, 20.0f));
    m.BInd = g.Pick(1, 14);
    text << " | BerArt " << m.BerArt << " grid " << m.FEGridFactorOn << "x" << m.FE_StepFak << " FEBew "
         << m.FEReinforcementOn << " dT " << m.FE_DelT << " BInd " << m.BInd;

    // Anchors, fixings and the anchor panel's lists.
    const int vx = g.Pick(0, 9);  // mostly both VX anchors
    m.VXPresentLi = vx == 8 || vx == 9 ? 0 : 1;
    m.VXPresentRe = vx == 7 || vx == 9 ? 0 : 1;
    m.VXTypLi = g.Chance(0.7) ? 0 : g.Pick(1, 5);
    m.VXTypRe = g.Chance(0.7) ? 0 : g.Pick(1, 5);
    const float reach = std::min(150.0f, m.Lges / 3.0f);
    m.VXLiX = g.Length(30.0f, reach);
    m.VXReX = g.Length(30.0f, reach);
    m.HulsUnLiX = g.Length(20.0f, reach);
    m.HulsUnReX = g.Length(20.0f, reach);
    m.HulsObLiX = g.Length(20.0f, reach);
    m.HulsObReX = g.Length(20.0f, reach);
    m.HulsObLiY = g.Length(10.0f, 30.0f);
    m.HulsObReY = g.Length(10.0f, 30.0f);
    for (int p = 1; p <= 2; ++p) {
        m.VerAnkTypUn[p] = g.Pick(1, 3);
        m.VerAnkTypOb[p] = g.Pick(1, 2);
        const int lowerChoices = m.VerAnkTypUn[p] == 1 ? 3 : (m.VerAnkTypUn[p] == 2 ? 2 : 1);
        const int upperChoices = m.VerAnkTypOb[p] == 1 ? 3 : 1;
        m.VerAnkBereichUn[p] = g.Pick(0, lowerChoices);
        m.VerAnkBereichOb[p] = g.Pick(0, upperChoices);
    }
    // The lower type's change handler puts a support's sleeve 15 cm up and the others at the edge;
    // the engineer may move a support's sleeve.
    m.HulsUnLiY = m.VerAnkTypUn[1] == 1 ? g.Length(10.0f, 30.0f) : 0.0f;
    m.HulsUnReY = m.VerAnkTypUn[2] == 1 ? g.Length(10.0f, 30.0f) : 0.0f;
    m.AuflagerTyp = g.Pick(1, 6);
    m.ReibKoef = kFrictionCoefficients[m.AuflagerTyp];
    text << " | VX " << int(m.VXPresentLi) << int(m.VXPresentRe) << " typ " << m.VXTypLi << "/" << m.VXTypRe << " at "
         << m.VXLiX << "/" << m.VXReX << " sleeves un " << m.HulsUnLiX << "," << m.HulsUnLiY << " / " << m.HulsUnReX
         << "," << m.HulsUnReY << " ob " << m.HulsObLiX << "," << m.HulsObLiY << " / " << m.HulsObReX << ","
         << m.HulsObReY << " types un " << m.VerAnkTypUn[1] << "." << m.VerAnkBereichUn[1] << " " << m.VerAnkTypUn[2]
         << "." << m.VerAnkBereichUn[2] << " ob " << m.VerAnkTypOb[1] << "." << m.VerAnkBereichOb[1] << " "
         << m.VerAnkTypOb[2] << "." << m.VerAnkBereichOb[2] << " friction " << m.AuflagerTyp;

    // The points the openings must keep clear of: the fixings and the VX anchors with their load
    // points below them.
    RecalculateElement(m);
    std::vector<std::pair<float, float>> anchorPoints;
    for (int k = 1; k <= 4; ++k)
        anchorPoints.push_back({m.SleeveAbsX[k], m.SleeveAbsY[k]});
    for (float drop = 0.0f; drop <= 20.0f; drop += 5.0f) {
        anchorPoints.push_back({m.VXAbsXLi, m.VXAbsYLi - drop});
        anchorPoints.push_back({m.VXAbsXRe, m.VXAbsYRe - drop});
    }

    std::vector<Box> openings;
    std::vector<Box> taken;
    const int rectCount = harder ? g.Pick(0, 6) : g.Pick(0, 3);
    // Clearance of the openings from the anchor points; below 0 they may cover them.
    const float anchorGap = harder ? g.Length(-10.0f, 6.0f) : 6.0f;
    for (int n = 0; n < rectCount; ++n) {
        Box b{};
        const float w = g.Length(20.0f, m.Lges / 3.0f);
        const float h = g.Length(20.0f, shape.heightLeft / 2.5f);
        if (!PlaceBox(g, m, w, h, taken, anchorGap < 0.0f ? std::vector<std::pair<float, float>>{} : anchorPoints, b,
                      anchorGap))
            continue;
        const int depthKind = g.Pick(0, 4);  // through, recess from the face, recess from the back
        float position = 0.0f;
        float depth = m.Vors;
        if (depthKind == 3) {
            depth = g.Length(1.0f, m.Vors - 1.0f);
        } else if (depthKind == 4) {
            depth = g.Length(1.0f, m.Vors - 1.0f);
            position = m.Vors - depth;
        }
        AddRectOpening(m, b.left, b.bottom, w, h, position, depth);
        openings.push_back(b);
        taken.push_back(b);
        text << " | rect " << b.left << "," << b.bottom << " " << w << "x" << h << " z " << position << "+" << depth;
    }
    const int roundCount = harder ? g.Pick(0, 4) : g.Pick(0, 2);
    for (int n = 0; n < roundCount; ++n) {
        Box b{};
        const float d = g.Length(15.0f, std::min(m.Lges, shape.heightLeft) / 4.0f);
        if (!PlaceBox(g, m, d, d, taken, anchorGap < 0.0f ? std::vector<std::pair<float, float>>{} : anchorPoints, b,
                      anchorGap))
            continue;
        // Whole circles only: the arc of a part circle is drawn by the editor's redraw, which the
        // recalculation here does not stand in for. The draw that chose arcs stays, so that every
        // seed keeps its panel.
        if (g.Chance(0.15))
            g.Pick(0, 3);
        const float start = 0.0f;
        const float end = 360.0f;
        const float depth = g.Chance(0.75) ? m.Vors : g.Length(1.0f, m.Vors - 1.0f);
        AddRoundOpening(m, b.left + d / 2.0f, b.bottom + d / 2.0f, d, start, end, 0.0f, depth);
        openings.push_back(b);
        taken.push_back(b);
        text << " | round " << b.left + d / 2.0f << "," << b.bottom + d / 2.0f << " d " << d << " " << start << ".."
             << end << " depth " << depth;
    }
    const int reinforcementCount = g.Pick(0, 2);
    for (int k = 0; k < reinforcementCount; ++k) {
        Box b{};
        const float w = g.Length(20.0f, m.Lges / 3.0f);
        const float h = g.Length(20.0f, shape.heightLeft / 3.0f);
        if (!PlaceBox(g, m, w, h, taken, {}, b))
            continue;
        const float thickness = g.Length(2.0f, m.Damm / 2.0f);
        const bool front = g.Chance(0.2);
        AddReinforcement(m, b.left, b.bottom, w, h, front ? -thickness : m.Vors, thickness);
        taken.push_back(b);
        text << " | reinforcement " << b.left << "," << b.bottom << " " << w << "x" << h << " at "
             << (front ? -thickness : m.Vors) << "+" << thickness;
    }

    // Wind, computed from the wind inputs or typed into the anchor panel.
    m.WindCB = g.Chance(0.25) ? 1 : 0;
    m.WZon = g.Pick(1, 4);
    m.GelKat = g.Pick(1, 3);
    m.BWLage = g.Pick(0, 1);
    m.BWLageH = g.Length(0.0f, 1500.0f);
    m.GebHo = g.Length(2.0f, 150.0f);
    m.SeiVer_hd = g.Pick(1, 3);
    m.BereichS = g.Pick(1, 4);
    m.BereichD = 1;
    const float typedPressure = g.Length(0.2f, 2.0f);
    const float typedSuction = -g.Length(0.2f, 2.5f);
    forms.texts[FakeFormAccess::Key("Form02_Anker", "E_Winddruck")] = FormatFixed(typedPressure, 5, 2);
    forms.texts[FakeFormAccess::Key("Form02_Anker", "E_Windsog")] = FormatFixed(typedSuction, 5, 2);
    text << " | wind " << (m.WindCB == 1 ? "typed " : "computed ") << typedPressure << "/" << typedSuction << " zone "
         << m.WZon << " terrain " << m.GelKat << " site " << m.BWLage << "," << m.BWLageH << " z " << m.GebHo
         << " hd " << m.SeiVer_hd << " S " << m.BereichS;

    // Loads on the solid facing layer.
    RecalculateElement(m);
    m.PinLoadCount = g.Pick(0, 2);
    for (int r = 1; r <= m.PinLoadCount; ++r) {
        const auto [x, y] = SolidPoint(g, m, openings);
        m.PinLoad[1][r] = x;
        m.PinLoad[2][r] = y;
        m.PinLoad[3][r] = g.Length(-3.0f, 3.0f);
        m.PinLoad[4][r] = g.Length(-3.0f, 3.0f);
        m.PinLoad[5][r] = g.Length(-3.0f, 3.0f);
        text << " | pin " << x << "," << y << " " << m.PinLoad[3][r] << "/" << m.PinLoad[4][r] << "/" << m.PinLoad[5][r];
    }
    m.AddLoadHorCount = g.Pick(0, 2);
    for (int r = 1; r <= m.AddLoadHorCount; ++r) {
        const auto [x, y] = SolidPoint(g, m, openings);
        m.AddLoadHor[1][r] = x;
        m.AddLoadHor[2][r] = y;
        m.AddLoadHor[3][r] = g.Length(-5.0f, 5.0f);
        m.AddLoadHor[4][r] = g.Chance(0.5) ? 1.5f : 1.35f;
        text << " | hor " << x << "," << y << " " << m.AddLoadHor[3][r] << "*" << m.AddLoadHor[4][r];
    }
    m.AddLoadVertCount = g.Pick(0, 2);
    for (int r = 1; r <= m.AddLoadVertCount; ++r) {
        m.AddLoadVert[1][r] = g.Length(10.0f, m.Lges - 10.0f);
        m.AddLoadVert[2][r] = g.Length(0.0f, m.Vors + m.Damm);
        m.AddLoadVert[3][r] = g.Length(-5.0f, 20.0f);
        m.AddLoadVert[4][r] = g.Chance(0.5) ? 1.5f : 1.35f;
        text << " | vert " << m.AddLoadVert[1][r] << " z " << m.AddLoadVert[2][r] << " " << m.AddLoadVert[3][r] << "*"
             << m.AddLoadVert[4][r];
    }
    return text.str();
}

// Every value of a float field, of any rank.
template <typename T>
void ExpectFinite(const char* name, const T& field, bool infinityAllowed = false)
{
    using Element = std::remove_all_extents_t<T>;
    const Element* v = reinterpret_cast<const Element*>(&field);
    for (std::size_t i = 0; i < sizeof(T) / sizeof(Element); ++i) {
        const bool ok = std::isfinite(v[i]) || (infinityAllowed && v[i] > 0.0f);
        EXPECT_TRUE(ok) << name << " [" << i << "] = " << v[i];
    }
}

#define EXPECT_FINITE(field) ExpectFinite(#field, m.field)
// A zero resistance gives an infinite ratio where a force meets it.
#define EXPECT_FINITE_OR_INFINITE_RATIO(field) ExpectFinite(#field, m.field, true)

void ExpectFiniteResults(const DesignModel& m)
{
    EXPECT_FINITE(PeakVelocityPressure);
    EXPECT_FINITE(Wdd);
    EXPECT_FINITE(Wsd);
    EXPECT_FINITE(ElementArea);
    EXPECT_FINITE(PanelWeightDesign);
    EXPECT_FINITE(CentroidX);
    EXPECT_FINITE(CentroidY);
    EXPECT_FINITE(CentroidZ);
    EXPECT_FINITE(ReibKraftLi);
    EXPECT_FINITE(ReibKraftRe);
    EXPECT_FINITE(VXForceHorLi);
    EXPECT_FINITE(VXForceHorRe);
    EXPECT_FINITE(VXForceVertLi);
    EXPECT_FINITE(VXForceVertRe);
    EXPECT_FINITE(VXForceResLi);
    EXPECT_FINITE(VXForceResRe);
    EXPECT_FINITE(VXAddForceVertRowLi);
    EXPECT_FINITE(VXAddForceVertRowRe);
    EXPECT_FINITE(VXAddForceHorRowLi);
    EXPECT_FINITE(VXAddForceHorRowRe);
    EXPECT_FINITE(AnchorDesignForce);
    EXPECT_FINITE(RestraintLength);
    EXPECT_FINITE(FEReaction);
    EXPECT_FINITE(FEPinReaction);
    EXPECT_FINITE(VXForceVertCharLi);
    EXPECT_FINITE(VXForceVertCharRe);
    EXPECT_FINITE(VXForceResTotalLi);
    EXPECT_FINITE(VXForceResTotalRe);
    EXPECT_FINITE(VXLoadPointOffsetLi);
    EXPECT_FINITE(VXLoadPointOffsetRe);
    EXPECT_FINITE(VXUpperPartLevelLi);
    EXPECT_FINITE(VXUpperPartLevelRe);
    EXPECT_FINITE(SuctionCaseForce);
    EXPECT_FINITE(PressureCaseForce);
    EXPECT_FINITE(SuctionAnchorCaseForce);
    EXPECT_FINITE(SupportChi);
    EXPECT_FINITE(SupportBucklingResistance);
    EXPECT_FINITE_OR_INFINITE_RATIO(SupportBucklingRatio);
    EXPECT_FINITE_OR_INFINITE_RATIO(SupportBearingRatio);
    EXPECT_FINITE(SupportVariantResistance);
    EXPECT_FINITE_OR_INFINITE_RATIO(SupportVariantRatio);
    EXPECT_FINITE(SupportConeResistance);
    EXPECT_FINITE_OR_INFINITE_RATIO(SupportConeRatio);
    EXPECT_FINITE(RailChi);
    EXPECT_FINITE_OR_INFINITE_RATIO(RailRatio);
    EXPECT_FINITE(PinShearForce);
    EXPECT_FINITE_OR_INFINITE_RATIO(PinShearRatio);
    EXPECT_FINITE_OR_INFINITE_RATIO(PinEdgeRatio);
    EXPECT_FINITE(PinEdgeResistance);
}

#undef EXPECT_FINITE
#undef EXPECT_FINITE_OR_INFINITE_RATIO

double RestraintSum(const DesignModel& m, int action)
{
    return double(m.AnchorDesignForce[action][0][1]) + m.AnchorDesignForce[action][0][2] + m.AnchorDesignForce[action][1][1]
           + m.AnchorDesignForce[action][1][2];
}

// Float sums of a few kN: a relative tolerance with a floor for loads near 0. The plate model's
// solve over elements from half a centimetre to a metre wide holds the balance to a few parts in
// ten thousand, far below what the design notices.
void ExpectBalanced(const char* what, double actual, double expected, double relative = 1e-4)
{
    EXPECT_NEAR(actual, expected, relative * std::fabs(expected) + 2e-4) << what;
}

// The VX anchors carry the design dead load and the vertical additional loads; the restraint forces
// sum to the loads of each action, whichever system gave them.
void ExpectForcesBalanceLoads(const DesignModel& m, bool plateSolved)
{
    const bool anyVX = m.VXPresentLi == 1 || m.VXPresentRe == 1;
    ExpectBalanced("design dead load", m.PanelWeightDesign, double(m.GammaG) * m.PanelWeight);
    ExpectBalanced("VX vertical dead load", double(m.VXForceVertLi) + m.VXForceVertRe, anyVX ? m.PanelWeightDesign : 0.0);
    double vertical = 0.0;
    for (int r = 1; r <= m.AddLoadVertCount; ++r)
        vertical += double(m.AddLoadVert[3][r]) * m.AddLoadVert[4][r];
    ExpectBalanced("VX vertical additional loads", double(m.VXAddForceVertLi) + m.VXAddForceVertRe, anyVX ? vertical : 0.0);

    double pinDead = 0.0, pinPressure = 0.0, pinSuction = 0.0;
    for (int r = 1; r <= m.PinLoadCount; ++r) {
        pinDead += m.PinLoad[3][r];
        pinPressure += m.PinLoad[4][r];
        pinSuction += m.PinLoad[5][r];
    }
    double horizontalDesign = 0.0, horizontalChar = 0.0;
    for (int r = 1; r <= m.AddLoadHorCount; ++r) {
        horizontalDesign += double(m.AddLoadHor[3][r]) * m.AddLoadHor[4][r];
        horizontalChar += m.AddLoadHor[3][r];
    }
    double vxHorizontalDesign = 0.0, vxHorizontalChar = 0.0;
    for (int r = 1; r <= m.AddLoadVertCount; ++r) {
        const double rowHorizontal = double(m.VXAddForceHorRowLi[r]) + m.VXAddForceHorRowRe[r];
        vxHorizontalDesign += rowHorizontal;
        vxHorizontalChar += rowHorizontal / m.AddLoadVert[4][r];
    }
    const double vxDead = (m.VXPresentLi == 1 ? double(m.VXForceHorLi) : 0.0) + (m.VXPresentRe == 1 ? double(m.VXForceHorRe) : 0.0);

    // The plate model loads the whole loaded area, the single-span system the area of its part.
    const double area = plateSolved ? double(m.ElementArea) : double(m.PartArea[0]) / 10000.0;
    const double tolerance = plateSolved ? 1e-3 : 1e-4;
    ExpectBalanced("wind pressure", RestraintSum(m, 1), area * m.Wdd * m.GammaQ + pinPressure, tolerance);
    ExpectBalanced("wind suction", RestraintSum(m, 0), area * m.Wsd * m.GammaQ + pinSuction, tolerance);
    ExpectBalanced("dead load", RestraintSum(m, 2), vxDead + pinDead, tolerance);
    ExpectBalanced("horizontal additional loads, design", RestraintSum(m, 3), horizontalDesign, tolerance);
    ExpectBalanced("horizontal additional loads", RestraintSum(m, 4), horizontalChar, tolerance);
    ExpectBalanced("vertical additional loads", RestraintSum(m, 5), anyVX ? vxHorizontalChar : 0.0, tolerance);
    ExpectBalanced("vertical additional loads, design", RestraintSum(m, 6), anyVX ? vxHorizontalDesign : 0.0, tolerance);
}

class CalculationRobustness : public WholeCalculationTest
{
protected:
    CalculationRobustness() : WholeCalculationTest("rdtq-calculation-robustness") {}

    // Calculates the generated panel twice and checks every invariant; returns whether the plate
    // model ran.
    bool CheckCase(unsigned seed, bool harder = false)
    {
        auto m = std::make_unique<DesignModel>();
        const std::string inputs = GeneratePanel(seed, *m, forms, harder);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + inputs);
        m->Prj_Pfad = folder;
        const int berArt = m->BerArt;

        // Whether the plate model's forces replaced those of the single-span system.
        bool plateSolved = false;
        CalcHooks().SolvePlateFe = [&plateSolved](DesignModel& model) { plateSolved = SolvePlateFe(model); };

        forms.messages.clear();
        RunCalculation(*m);
        // An opening over an anchor is refused by its name, before anything is calculated.
        if (RefusedForAnAnchorInAnOpening(*m)) {
            ++refusedInOpenings;
            return false;
        }
        const auto first = std::make_unique<DesignModel>(*m);
        const std::vector<std::string> firstMessages = forms.messages;

        EXPECT_EQ(m->BerArt, berArt);
        ExpectFiniteResults(*m);
        ExpectForcesBalanceLoads(*m, plateSolved);

        forms.messages.clear();
        RunCalculation(*m);
        ExpectSameResults(*first, *m);
        EXPECT_EQ(forms.messages, firstMessages);
        return plateSolved;
    }

    // Panels refused because the generator stood an anchor in an opening.
    int refusedInOpenings = 0;
        std::unique_ptr<DesignModel> model = std::make_unique<DesignModel>();
};

TEST_F(CalculationRobustness, GeneratedPanelsGiveFiniteBalancedRepeatableResults)
{
    const unsigned kFirstSeed = FirstSeed(1000);
    constexpr unsigned kCases = 110;
    int plateRuns = 0;
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kCases; ++seed) {
        plateRuns += CheckCase(seed) ? 1 : 0;
        if (HasFatalFailure())
            return;
    }
    // The generator reaches the plate model often enough to test it.
    EXPECT_GT(plateRuns, int(kCases) / 8);
}

// The same with more openings, which may come up to the anchor points or cover them (the position
// is then refused, naming the anchor and the opening).
TEST_F(CalculationRobustness, GeneratedPanelsWithManyOpeningsNearTheAnchorsGiveBalancedResults)
{
    const unsigned kFirstSeed = FirstSeed(60340);
    constexpr unsigned kCases = 60;
    int plateRuns = 0;
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kCases; ++seed) {
        plateRuns += CheckCase(seed, true) ? 1 : 0;
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(plateRuns, int(kCases) / 8);
    // Both come up: openings over an anchor, and openings up to the anchors that leave them in concrete.
    EXPECT_GT(refusedInOpenings, 0);
    EXPECT_LT(refusedInOpenings, int(kCases) / 4);
}

// Panels of the harder kind on which the plate model lost part of the wind or gave up:
// - 2982, 60965: a ray of the inside test grazed a window's corner, the point of a plate element in
//   another window counted as inside the recess, and the element floated loose with its load;
// - 62444: the lines through an upper fixing and a VX load point lay a tenth of a millimetre apart
//   and the sliver row between them spoiled the solve;
// - 303, 2669: a fixing on a sloped bottom edge took the node half a centimetre beside it, which
//   lies outside the panel, and the system was singular.
TEST_F(CalculationRobustness, PlateModelCarriesTheLoadsOfPanelsWithOpeningsNearTheAnchors)
{
    for (const unsigned seed : {303u, 2669u, 2982u, 60965u, 62444u})
        EXPECT_TRUE(CheckCase(seed, true)) << "the plate model did not run for seed " << seed;
}

// Generated panels on which the plate model lost part of the loads: key points of the mesh a
// hair apart (a computed load point, an edge on a slope, a round opening's vertex beside another
// key) made sliver elements far stiffer than their neighbours, and the solve gave back up to half
// of the wind.
TEST_F(CalculationRobustness, PlateModelCarriesTheLoadsOfPanelsWithMeshKeysAHairApart)
{
    for (const unsigned seed : {2584u, 2749u, 3015u, 3478u})
        EXPECT_TRUE(CheckCase(seed)) << "the plate model did not run for seed " << seed;
}

// Generated panels whose mesh has elements of sizes that read alike with two decimals but differ in
// the third (slivers beside round openings, sloped edges and recesses): assembled with a
// neighbour's stiffness, their fixings missed the wind's moment by up to 3 % and left a moment from
// the temperature, and the balance check refused them. Each element is as stiff as its own size.
TEST_F(CalculationRobustness, PlateModelBalancesTheMomentsWhereElementSizesDifferBelowAHundredth)
{
    const std::pair<unsigned, bool> panels[] = {{1705u, false}, {2465u, false}, {2496u, false}, {60269u, true},
                                                {60385u, true}, {60448u, true}, {60668u, true}};
    for (const auto& [seed, harder] : panels) {
        auto m = std::make_unique<DesignModel>();
        const std::string inputs = GeneratePanel(seed, *m, forms, harder);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + inputs);
        m->Prj_Pfad = folder;
        forms.messages.clear();
        RunCalculation(*m);
        ASSERT_EQ(m->FESolved, 1) << ::testing::PrintToString(forms.messages);
        EXPECT_EQ(m->CalculationDone, 1) << ::testing::PrintToString(forms.messages);
        EXPECT_EQ(UnbalancedResults(*m), std::vector<std::string>{});
    }
}

// The same on a panel made for it: a pin load a tenth of a millimetre beside a window's edge.
TEST_F(CalculationRobustness, PlateModelCarriesTheWindBesideALoadAHairFromAnOpeningEdge)
{
    DesignModel& m = *model;
    SetUpPanel(m);
    m.BerArt = 0;
    m.Prj_Pfad = folder;
    AddRectOpening(m, 150.0f, 80.0f, 120.0f, 140.0f, 0.0f, m.Vors);
    m.PinLoadCount = 1;
    m.PinLoad[1][1] = 270.01f;
    m.PinLoad[2][1] = 150.0f;
    m.PinLoad[3][1] = 1.0f;
    m.PinLoad[4][1] = 1.0f;
    m.PinLoad[5][1] = -1.0f;
    RecalculateElement(m);
    bool solved = false;
    CalcHooks().SolvePlateFe = [&solved](DesignModel& model) { solved = SolvePlateFe(model); };
    RunCalculation(m);
    ASSERT_TRUE(solved);
    const double wind = double(m.ElementArea) * m.Wdd * m.GammaQ + 1.0;
    EXPECT_NEAR(RestraintSum(m, 1), wind, 1e-4 * wind);
}

// What the plate model reports stays in the message list after the anchor checks that follow it
// have rebuilt the list: here that a pin load in a window is left out of it (a singular system,
// after which the single-span forces stand, is reported the same way).
TEST_F(CalculationRobustness, PlateModelMessagesOutlastTheChecksAfterIt)
{
    DesignModel& m = *model;
    SetUpPanel(m);
    m.BerArt = 0;
    m.Prj_Pfad = folder;
    m.VXPresentLi = m.VXPresentRe = 1;
    AddRectOpening(m, 150.0f, 60.0f, 80.0f, 60.0f, 0.0f, m.Vors);
    m.PinLoadCount = 1;
    m.PinLoad[1][1] = 190.0f;
    m.PinLoad[2][1] = 90.0f;
    m.PinLoad[3][1] = 1.0f;
    RecalculateElement(m);
    forms.messages.clear();
    RunCalculation(m);
    ASSERT_EQ(m.FEPossible, 1);
    const std::string leftOut = "Die Last in Zeile 1 der Tabelle \"Stiftlasten\" (X 190, Y 90) liegt in einer Öffnung "
                                "der Platte und wird nicht angesetzt.";
    EXPECT_EQ(std::count(forms.messages.begin(), forms.messages.end(), leftOut), 1);
}

// A value a damaged project file or a stray input can put into a field: 0, signs, NaN, infinities,
// huge and tiny numbers.
constexpr float kSpoilValues[] = {0.0f, -0.0f, -1.0f, -1.0e6f, 1.0e6f, 1.0e30f, -1.0e30f, 1.0e-30f,
                                  std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::denorm_min(), 12.5f, 3.0e5f};
constexpr int kSpoilIndices[] = {-2147483647 - 1, -1, 0, 1, 2, 3, 4, 5, 6, 11, 14, 15, 20, 21, 2147483647};

struct SpoiledField
{
    const char* field;  // as the message list names it
    std::function<float&(DesignModel&)> value;
};
struct SpoiledIndex
{
    const char* field;
    std::function<int32_t&(DesignModel&)> value;
    int low, high;  // what the geometry itself can index without the check (a count within its slots)
};

const SpoiledField kSpoilableFields[] = {
    {"Lges", [](DesignModel& d) -> float& { return d.Lges; }},
    {"Holi", [](DesignModel& d) -> float& { return d.Holi; }},
    {"Vors", [](DesignModel& d) -> float& { return d.Vors; }},
    {"Damm", [](DesignModel& d) -> float& { return d.Damm; }},
    {"Ubur", [](DesignModel& d) -> float& { return d.Ubur; }},
    {"Ubor", [](DesignModel& d) -> float& { return d.Ubor; }},
    {"Fiabv", [](DesignModel& d) -> float& { return d.Fiabv; }},
    {"VXLiX", [](DesignModel& d) -> float& { return d.VXLiX; }},
    {"VXReX", [](DesignModel& d) -> float& { return d.VXReX; }},
    {"HulsObLiY", [](DesignModel& d) -> float& { return d.HulsObLiY; }},
    {"HulsUnReX", [](DesignModel& d) -> float& { return d.HulsUnReX; }},
    {"GammaG", [](DesignModel& d) -> float& { return d.GammaG; }},
    {"GammaQ", [](DesignModel& d) -> float& { return d.GammaQ; }},
    {"Betonwichte", [](DesignModel& d) -> float& { return d.Betonwichte; }},
    {"BWLageH", [](DesignModel& d) -> float& { return d.BWLageH; }},
    {"GebHo", [](DesignModel& d) -> float& { return d.GebHo; }},
    {"FE_StepFak", [](DesignModel& d) -> float& { d.FEGridFactorOn = 1; return d.FE_StepFak; }},
    {"FE_AsBew", [](DesignModel& d) -> float& { d.FEReinforcementOn = 1; return d.FE_AsBew; }},
    {"ReibKoef", [](DesignModel& d) -> float& { return d.ReibKoef; }},
    {"AX[1]", [](DesignModel& d) -> float& { d.RectOpeningCount = std::max(d.RectOpeningCount, 1); return d.AX[1]; }},
    {"AL[1]", [](DesignModel& d) -> float& { d.RectOpeningCount = std::max(d.RectOpeningCount, 1); return d.AL[1]; }},
    {"ARD[1]", [](DesignModel& d) -> float& { d.RoundOpeningCount = std::max(d.RoundOpeningCount, 1); return d.ARD[1]; }},
    {"VerDicke[1]",
     [](DesignModel& d) -> float& { d.ReinforcementCount = std::max(d.ReinforcementCount, 1); return d.VerDicke[1]; }},
    {"PinLoad[2][1]", [](DesignModel& d) -> float& { d.PinLoadCount = std::max(d.PinLoadCount, 1); return d.PinLoad[2][1]; }},
    {"PinLoad[4][1]", [](DesignModel& d) -> float& { d.PinLoadCount = std::max(d.PinLoadCount, 1); return d.PinLoad[4][1]; }},
    {"AddLoadHor[3][1]",
     [](DesignModel& d) -> float& { d.AddLoadHorCount = std::max(d.AddLoadHorCount, 1); return d.AddLoadHor[3][1]; }},
    {"AddLoadHor[4][1]",
     [](DesignModel& d) -> float& { d.AddLoadHorCount = std::max(d.AddLoadHorCount, 1); return d.AddLoadHor[4][1]; }},
    {"AddLoadVert[3][1]",
     [](DesignModel& d) -> float& { d.AddLoadVertCount = std::max(d.AddLoadVertCount, 1); return d.AddLoadVert[3][1]; }},
    {"AddLoadVert[4][1]",
     [](DesignModel& d) -> float& { d.AddLoadVertCount = std::max(d.AddLoadVertCount, 1); return d.AddLoadVert[4][1]; }},
};

const SpoiledIndex kSpoilableIndices[] = {
    {"BInd", [](DesignModel& d) -> int32_t& { return d.BInd; }, -2147483647 - 1, 2147483647},
    {"VXTypLi", [](DesignModel& d) -> int32_t& { return d.VXTypLi; }, -2147483647 - 1, 2147483647},
    {"VerAnkTypUn[1]", [](DesignModel& d) -> int32_t& { return d.VerAnkTypUn[1]; }, -2147483647 - 1, 2147483647},
    {"VerAnkBereichOb[2]", [](DesignModel& d) -> int32_t& { return d.VerAnkBereichOb[2]; }, -2147483647 - 1,
     2147483647},
    {"SeiVer_hd", [](DesignModel& d) -> int32_t& { return d.SeiVer_hd; }, -2147483647 - 1, 2147483647},
    {"BereichS", [](DesignModel& d) -> int32_t& { return d.BereichS; }, -2147483647 - 1, 2147483647},
    {"PinLoadCount", [](DesignModel& d) -> int32_t& { return d.PinLoadCount; }, -2147483647 - 1, 2147483647},
    {"AddLoadVertCount", [](DesignModel& d) -> int32_t& { return d.AddLoadVertCount; }, -2147483647 - 1, 2147483647},
    // The geometry reads the item slots by the count before the calculation does.
    {"RectOpeningCount", [](DesignModel& d) -> int32_t& { return d.RectOpeningCount; }, 0, 11},
};

// Typed wind loads beyond what the forces carry, as texts the anchor panel's edit may hold.
const char* const kSpoiledWindTexts[] = {"1E39", "1000000000000000000000000000000000000000", "3E38", "-3,4E38",
                                         "1001", "1E-45", "0"};

// Generated panels with one to three inputs spoiled: the calculation never crashes and never
// leaves a result that is no number; an input it refuses is named in the message list, and then
// nothing of the earlier results changes.
TEST_F(CalculationRobustness, GeneratedPanelsWithSpoiledInputsAreRefusedByNameOrGiveFiniteResults)
{
    const unsigned kFirstSeed = FirstSeed(7000);
    constexpr unsigned kCases = 150;
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kCases; ++seed) {
        auto m = std::make_unique<DesignModel>();
        const std::string inputs = GeneratePanel(seed, *m, forms);
        m->Prj_Pfad = folder;
        RunCalculation(*m);
        const auto before = std::make_unique<DesignModel>(*m);

        Generator g(seed * 7919u);
        std::ostringstream spoiled;
        std::vector<std::string> mustBeNamed;
        // A field spoiled twice holds the later value.
        auto spoil = [&mustBeNamed](const std::string& field, bool refused) {
            mustBeNamed.erase(std::remove(mustBeNamed.begin(), mustBeNamed.end(), field), mustBeNamed.end());
            if (refused)
                mustBeNamed.push_back(field);
        };
        const int count = g.Pick(1, 3);
        for (int k = 0; k < count; ++k) {
            const int kind = g.Pick(0, 9);
            if (kind <= 6) {
                const SpoiledField& f = kSpoilableFields[g.Pick(0, int(std::size(kSpoilableFields)) - 1)];
                const float v = kSpoilValues[g.Pick(0, int(std::size(kSpoilValues)) - 1)];
                f.value(*m) = v;
                spoiled << " " << f.field << "=" << v;
                spoil(f.field, !std::isfinite(v) || std::fabs(v) > 1.0e20f);
            } else if (kind <= 8) {
                const SpoiledIndex& f = kSpoilableIndices[g.Pick(0, int(std::size(kSpoilableIndices)) - 1)];
                const int v = std::clamp(kSpoilIndices[g.Pick(0, int(std::size(kSpoilIndices)) - 1)], f.low, f.high);
                f.value(*m) = v;
                spoiled << " " << f.field << "=" << v;
                spoil(f.field, v < -1000 || v > 1000);
            } else {
                const char* text = kSpoiledWindTexts[g.Pick(0, int(std::size(kSpoiledWindTexts)) - 1)];
                const bool suction = g.Chance(0.5);
                m->WindCB = 1;
                forms.texts[FakeFormAccess::Key("Form02_Anker", suction ? "E_Windsog" : "E_Winddruck")] = text;
                spoiled << " " << (suction ? "E_Windsog" : "E_Winddruck") << "=" << text;
                double typed = 0.0;
                spoil(suction ? "E_Windsog" : "E_Winddruck", TryTextToFloat(text, typed) && std::fabs(typed) > 1.0e6);
            }
        }
        // A row's value spoiled after its table's count brings the count back up to the row: the
        // count is no longer spoiled.
        for (const SpoiledIndex& f : kSpoilableIndices)
            if (f.value(*m) >= -1000 && f.value(*m) <= 1000)
                spoil(f.field, false);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + inputs + " | spoiled:" + spoiled.str());
        // A row or an item that a spoiled count leaves out is not read.
        auto unread = [&m](const std::string& field) {
            auto starts = [&field](const char* prefix) { return field.rfind(prefix, 0) == 0; };
            return (starts("PinLoad[") && m->PinLoadCount < 1) || (starts("AddLoadVert[") && m->AddLoadVertCount < 1)
                   || ((starts("AX[") || starts("AL[")) && m->RectOpeningCount < 1);
        };
        mustBeNamed.erase(std::remove_if(mustBeNamed.begin(), mustBeNamed.end(), unread), mustBeNamed.end());

        // The recalculation after an input, then the Calculate command.
        forms.messages.clear();
        ASSERT_NO_THROW(RecalculateElement(*m));
        ASSERT_NO_THROW(RunCalculation(*m));
        if (m->CalculationDone == 1) {
            EXPECT_TRUE(mustBeNamed.empty()) << "calculated on a refused input";
            ExpectFiniteResults(*m);
        } else {
            ExpectSameResults(*before, *m);
            for (const std::string& field : mustBeNamed) {
                const bool named = RefusalListed(*m, forms.messages, field);
                EXPECT_TRUE(named) << field << " not named in " << testing::PrintToString(forms.messages);
            }
        }
        // Put the typed wind loads back for the next panel.
        forms.texts.clear();
        if (HasFailure())
            return;
    }
}

}  // namespace

