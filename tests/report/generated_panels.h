#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/panel_edit_commit.h"
#include "calc/geometry/side_distances.h"
#include "calc/panel_setup.h"
#include "editor/ZEL_Form1.h"
#include "model/design_model.h"
#include "model/item_records.h"
#include "model/typed_distances.h"
#include "report/bottom_fixings.h"
#include "shell/Form_00_Haupt.h"
#include "support/anchor_in_opening_lines.h"

// Panels made up at random from a seed, each one the program takes: of any size the forms allow
// for a wall, with openings of every kind that keep apart and inside the outline, edge bands, a
// corner plate with pins or fixings of every type, free outlines, in the three languages. The same
// seed gives the same panels on every machine (the numbers are drawn by hand from mt19937, whose
// sequence the standard fixes, not through the library's distributions).
// Seeds from kCrowdedSeedsFrom on draw crowded panels: small (150-500 x 80-250) with 6 to 12
// openings, bands and pin loads twice as often, and every length in half centimetres, so that
// the drawings' chains are as full and their segments as uneven as a panel gets.
// Seeds from kWholeCentimetreSeedsFrom on draw panels of the whole range with 6 to 12 openings and
// pin loads as often as crowded ones, every length in whole centimetres, and from
// kMillimetreSeedsFrom on in millimetres: lengths as an engineer types them off a plan, with
// segments of a millimetre where two edges nearly line up; from kHundredthSeedsFrom on in
// hundredths of a centimetre, the finest the boxes show.
// Seeds from kEditorGableSeedsFrom on draw panels of the whole range in whole centimetres whose
// gable is the editor's own, not a free outline: its gable button, the ridge's rise (box 9) and
// place along the length (box 10, up to the panel's end) typed, with a corner plate, pin loads and
// openings as often as on the panels typed off a plan.

struct GeneratedOpening
{
    enum class Kind { Rectangle, Circle, Bowl, Dome, Polygon };
    Kind kind = Kind::Rectangle;
    // the box it takes (cm, element coordinates)
    float left = 0.0f, bottom = 0.0f, width = 0.0f, height = 0.0f;
    // a polygon's corners relative to the box's lower left corner
    std::vector<std::pair<float, float>> corners;
};

struct GeneratedPanel
{
    enum class Outline { Rectangle, Gable, Notch, Step, EditorGable };
    enum class Language { German, English, Chinese };
    int number = 0;
    float length = 500.0f, height = 300.0f;
    Outline outline = Outline::Rectangle;
    // the gable's ridge (x, rise above the top); the notch's or the step's corner (x) and depth; the
    // editor's gable's ridge place (box 10) and rise (box 9)
    float outlineX = 0.0f, outlineDepth = 0.0f, outlineX2 = 0.0f;
    Language language = Language::German;
    bool topBand = false, bottomBand = false;
    float topBandHeight = 0.0f, bottomBandHeight = 0.0f, bandExtra = 0.0f;
    bool cornerPlate = false;
    float cornerDistance = 0.0f;
    int leftType = 1, rightType = 1;
    std::vector<std::pair<float, float>> pins;  // pin-load rows at (x, y)
    std::vector<GeneratedOpening> openings;

    std::string Name() const
    {
        static const char* outlines[] = {"rectangle", "gable", "notch", "step", "editor's gable"};
        static const char* languages[] = {"German", "English", "Chinese"};
        // a crowded panel's half centimetres shown: the name finds the panel again
        const auto cm = [](float v) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", double(v));
            return std::string(text);
        };
        std::string name = "generated panel " + std::to_string(number) + ": " + cm(length) + " x " + cm(height) +
                           ", " + outlines[int(outline)] + ", " +
                           std::to_string(openings.size()) + " openings";
        if (cornerPlate)
            name += ", corner plate at " + cm(cornerDistance);
        name += ", fixings " + std::to_string(leftType) + "/" + std::to_string(rightType);
        if (!pins.empty())
            name += ", " + std::to_string(pins.size()) + " pin loads";
        if (topBand || bottomBand)
            name += ", bands";
        return name + ", " + languages[int(language)];
    }
};

namespace generated_panels {

constexpr uint32_t kCrowdedSeedsFrom = 1000;
constexpr uint32_t kWholeCentimetreSeedsFrom = 2000;
constexpr uint32_t kMillimetreSeedsFrom = 3000;
constexpr uint32_t kHundredthSeedsFrom = 4000;
constexpr uint32_t kEditorGableSeedsFrom = 5000;

// Draws from a seeded mt19937 by hand: the same numbers on every standard library.
class Draw
{
public:
    // `finestStep`, where given, takes the place of every coarser step of the lengths drawn
    explicit Draw(uint32_t seed, float finestStep = 0.0f) : random_(seed), finestStep_(finestStep) {}
    // uniform in [0, 1)
    double Unit() { return double(random_() >> 5) / double(1u << 27); }
    // a whole number from `from` to `to`, both included
    int Whole(int from, int to) { return from + int(Unit() * double(to - from + 1)); }
    // a length from `from` to `to` in steps of `step` cm
    float Length(float from, float to, float step = 5.0f)
    {
        if (finestStep_ > 0.0f)
            step = std::min(step, finestStep_);
        const int steps = Whole(0, int(std::floor((to - from) / step)));
        // hundredths as the boxes keep them: five figures (a tenth from 1000 cm on), and the
        // decimal itself, which a float product drifts off in its last bits
        if (step < 0.1f) {
            const double v = double(from) + std::round(double(step) * steps * 100.0) / 100.0;
            return float(v >= 1000.0 ? std::round(v * 10.0) / 10.0 : v);
        }
        return from + step * float(steps);
    }
    bool Chance(double p) { return Unit() < p; }

private:
    std::mt19937 random_;
    float finestStep_;
};

// The top of the outline at x (cm): where openings stay below.
inline float TopAt(const GeneratedPanel& p, float x)
{
    switch (p.outline) {
    case GeneratedPanel::Outline::Notch: return x >= p.outlineX && x <= p.outlineX2 ? p.height - p.outlineDepth : p.height;
    case GeneratedPanel::Outline::Step: return x >= p.outlineX ? p.height - p.outlineDepth : p.height;
    default: return p.height;
    }
}

inline bool Apart(const GeneratedOpening& a, const GeneratedOpening& b, float gap)
{
    return a.left + a.width + gap <= b.left || b.left + b.width + gap <= a.left || a.bottom + a.height + gap <= b.bottom ||
           b.bottom + b.height + gap <= a.bottom;
}

// On a short panel the start layout leaves the VX anchors close together (85 cm from either end
// of a 175-cm panel stand 5 cm apart), and where its weight lies off the middle (a free outline,
// openings on one side) the centre of gravity falls outside them: the program refuses the
// position, naming the centre. The engineer then types l1 on both sides so that the anchors stand
// either side of it, 30 % of the length from it or as far as the least edge distance lets them.
inline void TypeVXAnchorsAboutTheCentreOfGravity(DesignModel& m)
{
    if (m.CornerPlateOn == 1 || m.VXPresentLi != 1 || m.VXPresentRe != 1)
        return;
    const float centre = m.CentroidX;
    if (centre > m.VXAbsXLi && centre < m.VXAbsXRe)
        return;
    const float least = VXLeastEdgeDistance(m);
    const float reach = std::floor(std::min({0.3f * m.Lges, centre - least, m.Lges - least - centre}));
    if (reach < 1.0f)
        return;
    Form02_Anker->E_VXLiX->setText(QString::number(double(std::round(centre - reach))));
    Form02_Anker->E_VXLiXExit();
    Form02_Anker->E_VXReX->setText(QString::number(double(std::round(m.Lges - centre - reach))));
    Form02_Anker->E_VXReXExit();
}

// A corner element whose horizontal loads would lift a VX anchor off its bracket (the far fixings
// close behind the corner fixings on a short return leg) is refused, naming the corner distance.
// The engineer who reads that types the corner distance in the middle of the range the layout
// allows (`low` to `high`, as the panel was entered), and where the calculation still refuses it,
// the whole centimetres next to it, nearest first, until one is taken; a corner element the
// calculation takes keeps its own. Where none serves (a short panel whose legs cannot both carry
// their VX anchors at any corner distance its layout allows), the engineer takes the corner plate
// off and designs the panel flat.
inline void TypeACornerDistanceEachLegCarries(DesignModel& m, float low, float high)
{
    if (m.CornerPlateOn != 1)
        return;
    Form00_Haupt->SpBtn_CalcClick(nullptr);
    const bool lifted = (m.VXPresentLi == 1 && m.VXForceVertCharLi < 0.0f) || (m.VXPresentRe == 1 && m.VXForceVertCharRe < 0.0f);
    if (m.CalculationDone == 1 || !lifted)
        return;
    auto typeAndCalculate = [&](float distance) {
        Form02_Anker->E_Eckabstand->setText(QString::number(double(distance)));
        Form02_Anker->E_EckabstandExit();
        Form00_Haupt->SpBtn_CalcClick(nullptr);
        return m.CalculationDone == 1;
    };
    const float middle = std::round((low + high) / 2.0f);
    for (float step = 0.0f; middle - step >= low || middle + step <= high; step += 1.0f) {
        if (middle - step >= low && typeAndCalculate(middle - step))
            return;
        if (step > 0.0f && middle + step <= high && typeAndCalculate(middle + step))
            return;
    }
    if (!typeAndCalculate(middle)) {
        Form02_Anker->ChB_Eckplatte->SetCheckedAndClick(false);
        Form00_Haupt->SpBtn_CalcClick(nullptr);
    }
}

// An opening drawn over an anchor of the panel is refused by its name before Calculate, or once
// the loads chose the VX type and the pinning: the engineer who reads that takes the opening off
// this panel and calculates again, until the panel is refused for nothing of the kind. The openings
// clear of the anchors stay as they were drawn.
inline void TakeOpeningsOffTheAnchors(DesignModel& m)
{
    if (m.RectOpeningCount + m.RoundOpeningCount + m.PolygonOpeningCount == 0)
        return;
    for (int round = 0; round < 8; ++round) {
        Form00_Haupt->SpBtn_CalcClick(nullptr);
        std::vector<NamedOpening> named = OpeningsNamedForAnchors(m.CalculationMessages);
        if (m.CalculationDone == 1 || named.empty())
            return;
        // the highest number first, so that the others keep theirs
        std::sort(named.begin(), named.end(), [](const NamedOpening& a, const NamedOpening& b) {
            return a.kind != b.kind ? a.kind < b.kind : a.number > b.number;
        });
        for (const NamedOpening& o : named)
            RemoveItem(m, o.kind, o.number);
        RunRecalcAndRedraw(m);
        TypeVXAnchorsAboutTheCentreOfGravity(m);
    }
}

}  // namespace generated_panels

// Panel `number` of the generated ones: the same for the same seed and number.
inline GeneratedPanel GeneratePanel(uint32_t seed, int number)
{
    using generated_panels::Draw;
    using generated_panels::kMillimetreSeedsFrom, generated_panels::kWholeCentimetreSeedsFrom;
    const bool editorGable = seed >= generated_panels::kEditorGableSeedsFrom;
    const bool typedOffAPlan = seed >= kWholeCentimetreSeedsFrom;
    const bool crowded = seed >= generated_panels::kCrowdedSeedsFrom && !typedOffAPlan;
    const float finestStep = crowded                                      ? 0.5f
                             : editorGable                                   ? 1.0f
                             : seed >= generated_panels::kHundredthSeedsFrom ? 0.01f
                             : seed >= kMillimetreSeedsFrom                  ? 0.1f
                             : typedOffAPlan                                 ? 1.0f
                                                                             : 0.0f;
    Draw draw(seed * 7919u + uint32_t(number) * 104729u + 1u, finestStep);
    GeneratedPanel p;
    p.number = number;
    p.length = crowded ? draw.Length(150.0f, 500.0f) : draw.Length(150.0f, 1500.0f);
    p.height = crowded ? draw.Length(80.0f, 250.0f) : draw.Length(80.0f, 500.0f);
    p.language = GeneratedPanel::Language(draw.Whole(0, 2));
    const int shape = draw.Whole(0, 9);
    p.outline = shape < 4 ? GeneratedPanel::Outline::Rectangle : GeneratedPanel::Outline(1 + (shape - 4) % 3);
    switch (p.outline) {
    case GeneratedPanel::Outline::Gable:
        p.outlineX = draw.Length(0.25f * p.length, 0.75f * p.length);
        p.outlineDepth = draw.Length(10.0f, std::max(10.0f, std::min(100.0f, 0.4f * p.height)));
        break;
    case GeneratedPanel::Outline::Notch:
        p.outlineX = draw.Length(0.1f * p.length, 0.5f * p.length);
        p.outlineX2 = std::min(p.length - 0.1f * p.length, p.outlineX + draw.Length(40.0f, std::max(40.0f, 0.4f * p.length)));
        p.outlineDepth = draw.Length(10.0f, std::max(10.0f, 0.3f * p.height));
        break;
    case GeneratedPanel::Outline::Step:
        p.outlineX = draw.Length(0.3f * p.length, 0.7f * p.length);
        p.outlineDepth = draw.Length(10.0f, std::max(10.0f, 0.3f * p.height));
        break;
    default: break;
    }
    if (editorGable) {
        // a ridge anywhere from a tenth of the length to the far end, where the gable is a lean-to
        p.outline = GeneratedPanel::Outline::EditorGable;
        p.outlineX = std::min(p.length, std::round(draw.Chance(0.2) ? p.length : draw.Length(0.1f * p.length, p.length)));
        p.outlineDepth = std::round(draw.Length(10.0f, std::max(10.0f, std::min(100.0f, 0.4f * p.height))));
    }
    p.topBand = draw.Chance(crowded ? 0.5 : 0.25);
    p.bottomBand = draw.Chance(crowded ? 0.5 : 0.25);
    p.topBandHeight = draw.Length(10.0f, 30.0f);
    p.bottomBandHeight = draw.Length(5.0f, 20.0f);
    p.bandExtra = draw.Length(2.0f, 6.0f, 1.0f);
    // the corner plate only on the standard outline, whose editor offers it, and on a panel long
    // enough for the start layout to stand on both legs (the near VX anchor beyond the return
    // leg's facing, the far fixings beyond the corner fixings: 206 cm with the layers' start
    // thicknesses); on a shorter one its numbers are drawn all the same, so that the panels after
    // it keep theirs
    const bool standardOutline = p.outline == GeneratedPanel::Outline::Rectangle || editorGable;
    const bool cornerDrawn = standardOutline && p.length >= 200.0f && draw.Chance(editorGable ? 0.5 : 0.3);
    if (cornerDrawn)
        p.cornerDistance = draw.Length(40.0f, p.length - 40.0f);
    p.cornerPlate = cornerDrawn && p.length >= 210.0f;
    if (!p.cornerPlate)
        p.cornerDistance = 0.0f;
    p.leftType = draw.Whole(1, 3);
    p.rightType = draw.Whole(1, 3);
    const int pins = draw.Chance(crowded || typedOffAPlan ? 0.7 : 0.35) ? draw.Whole(1, 6) : 0;
    for (int k = 0; k < pins; ++k)
        p.pins.push_back({draw.Length(10.0f, p.length - 10.0f), draw.Length(10.0f, p.height - 10.0f)});

    // openings: no more than ten of a kind, apart from each other and from the outline
    using Kind = GeneratedOpening::Kind;
    const int wanted = crowded || typedOffAPlan ? draw.Whole(6, 12) : draw.Whole(0, 12);
    int ofKind[3] = {0, 0, 0};  // rectangles, round ones, polygons
    constexpr float kMargin = 5.0f, kGap = 5.0f;
    for (int n = 0; n < wanted; ++n) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            GeneratedOpening o;
            o.kind = Kind(draw.Whole(0, 4));
            const int family = o.kind == Kind::Rectangle ? 0 : o.kind == Kind::Polygon ? 2 : 1;
            if (ofKind[family] >= 10)
                continue;
            const float most = std::max(10.0f, std::min(250.0f, 0.45f * p.length));
            const float tallest = std::max(10.0f, std::min(250.0f, 0.6f * p.height));
            if (o.kind == Kind::Rectangle || o.kind == Kind::Polygon) {
                o.width = draw.Length(10.0f, most);
                o.height = draw.Length(10.0f, tallest);
            } else {
                const float diameter = draw.Length(10.0f, std::min(most, o.kind == Kind::Circle ? tallest : 2.0f * tallest));
                o.width = diameter;
                o.height = o.kind == Kind::Circle ? diameter : diameter / 2.0f;
            }
            // now and then a door: a rectangle standing on the bottom edge
            const bool door = o.kind == Kind::Rectangle && draw.Chance(0.15);
            o.left = draw.Length(kMargin, std::max(kMargin, p.length - kMargin - o.width), 1.0f);
            const float top = std::min(generated_panels::TopAt(p, o.left), generated_panels::TopAt(p, o.left + o.width));
            o.bottom = door ? 0.0f : draw.Length(kMargin, std::max(kMargin, top - kMargin - o.height), 1.0f);
            if (o.left + o.width > p.length - kMargin || o.bottom + o.height > top - kMargin)
                continue;
            // the notch's and the step's corners lie within the top's span checked at the ends
            if (p.outline == GeneratedPanel::Outline::Notch && o.left < p.outlineX2 && o.left + o.width > p.outlineX &&
                o.bottom + o.height > p.height - p.outlineDepth - kMargin)
                continue;
            if (std::any_of(p.openings.begin(), p.openings.end(),
                            [&](const GeneratedOpening& other) { return !generated_panels::Apart(o, other, kGap); }))
                continue;
            if (o.kind == Kind::Polygon) {
                const float w = o.width, h = o.height;
                switch (draw.Whole(0, 3)) {
                case 0: o.corners = {{0, 0}, {w, 0}, {w / 2, h}}; break;
                case 1: o.corners = {{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}}; break;
                case 2: o.corners = {{0, 0}, {w, 0}, {0.75f * w, h}, {0.25f * w, h}}; break;
                default: o.corners = {{0, 0}, {w, 0}, {w, 0.6f * h}, {w / 2, h}, {0, 0.6f * h}}; break;
                }
            }
            ++ofKind[family];
            p.openings.push_back(o);
            break;
        }
    }
    return p;
}

// The first `count` generated panels of the seed.
inline std::vector<GeneratedPanel> GeneratePanels(uint32_t seed, int count)
{
    std::vector<GeneratedPanel> panels;
    for (int n = 1; n <= count; ++n)
        panels.push_back(GeneratePanel(seed, n));
    return panels;
}

// What becomes of an opening drawn over an anchor: taken off the panel as the refusal asks, or
// kept for a test of the refusal itself.
enum class OpeningsOverAnchors
{
    TakenOff,
    Kept,
};

// Sets the running program's position to the panel as the user enters it: the language from the
// menu, the size with the fixings still at their start distances fitted to the length, the free
// outline, the edge bands, the fixings in the anchor panel, the openings and the pin loads; then
// the one redraw that follows an input. The caller calculates.
inline void EnterGeneratedPanel(const GeneratedPanel& p, OpeningsOverAnchors overAnchors = OpeningsOverAnchors::TakenOff)
{
    switch (p.language) {
    case GeneratedPanel::Language::German: Form00_Haupt->Deutsch1Click(nullptr); break;
    case GeneratedPanel::Language::English: Form00_Haupt->English1Click(nullptr); break;
    case GeneratedPanel::Language::Chinese: Form00_Haupt->Chinesisch1Click(nullptr); break;
    }
    DesignModel& m = *Form00_Haupt;
    // a sum of two lengths as the engineer types it: the number nearest to the decimal sum, not
    // the float sum with its last bit off (a gable's 444.8 + 36 typed as 480.8, not 480.80002)
    const auto typed = [](float a, float b) { return float(std::round((double(a) + double(b)) * 1000.0) / 1000.0); };
    m.Lges = p.length;
    m.Holi = p.height;
    FitStartDistancesToLength(m);
    if (p.outline == GeneratedPanel::Outline::EditorGable) {
        // the editor's gable button, then its boxes as typed: the rise, then the ridge's place
        Form1->SpBut_VSClick();
        Form1->Edit(9)->setText(QString::number(double(p.outlineDepth)));
        Form1->GeometryEditExit(9);
        Form1->Edit(10)->setText(QString::number(double(p.outlineX)));
        Form1->GeometryEditExit(10);
    } else if (p.outline != GeneratedPanel::Outline::Rectangle) {
        const float l = p.length, h = p.height, x = p.outlineX, x2 = p.outlineX2, d = p.outlineDepth;
        std::vector<std::pair<float, float>> corners;
        switch (p.outline) {
        case GeneratedPanel::Outline::Gable: corners = {{0, 0}, {0, h}, {x, typed(h, d)}, {l, h}, {l, 0}}; break;
        case GeneratedPanel::Outline::Notch:
            corners = {{0, 0}, {0, h}, {x, h}, {x, typed(h, -d)}, {x2, typed(h, -d)}, {x2, h}, {l, h}, {l, 0}};
            break;
        default: corners = {{0, 0}, {0, h}, {x, h}, {x, typed(h, -d)}, {l, typed(h, -d)}, {l, 0}}; break;
        }
        m.OutlinePolygonPointCount = int32_t(corners.size());
        for (size_t k = 0; k < corners.size(); ++k) {
            m.OutlinePolygonX[k] = corners[k].first;
            m.OutlinePolygonY[k] = corners[k].second;
        }
        // taken as the outline editor's OK takes it: its box, the fixings fitted to its length
        Form1->Button_Pol_OKClick();
    }
    if (p.topBand) {
        m.Vovo = p.topBandHeight;
        m.Vovb = m.Vors + p.bandExtra;
    }
    if (p.bottomBand) {
        m.Vuvo = p.bottomBandHeight;
        m.Vuvb = m.Vors + p.bandExtra;
    }
    std::pair<float, float> cornerRange;
    if (p.cornerPlate) {
        // Within the box's range, and where the start layout stands on its legs: the near VX
        // anchor (85) inside the return leg's facing layer, the far fixings (65 from the far end)
        // beyond the corner fixings (10 behind facing layer and insulation), and a return leg no
        // longer than 0,6 of the element, whose main leg carries enough weight onto its VX anchor
        // against the horizontal loads; the upper bound wins.
        const float low = std::max(m.Damm + 10.0f, 85.0f + m.Vors + 1.0f);
        const float high = std::min({m.Lges - m.Damm - 10.0f, m.Lges - 65.0f - (m.Vors + m.DammEck + 10.0f) - 1.0f,
                                     0.6f * m.Lges});
        m.EckAbst = std::min(std::max(p.cornerDistance, low), high);
        // typed into its box: the program keeps it where the panel changes
        *TypedMarkOf(m, "EckAbst") = 1;
        cornerRange = {low, high};
    }
    SetBottomFixings(p.cornerPlate, p.leftType, p.rightType);
    for (const GeneratedOpening& o : p.openings) {
        using Kind = GeneratedOpening::Kind;
        switch (o.kind) {
        case Kind::Rectangle: AddRectOpening(m, o.left, o.bottom, o.width, o.height, 0, m.Vors); break;
        case Kind::Circle:
            AddRoundOpening(m, typed(o.left, o.width / 2), typed(o.bottom, o.height / 2), o.width, 0, 360, 0, m.Vors);
            break;
        case Kind::Bowl:
            AddRoundOpening(m, typed(o.left, o.width / 2), typed(o.bottom, o.height), o.width, 180, 360, 0, m.Vors);
            break;
        case Kind::Dome: AddRoundOpening(m, typed(o.left, o.width / 2), o.bottom, o.width, 0, 180, 0, m.Vors); break;
        case Kind::Polygon: AddPolygonOpeningOf(m, o.left, o.bottom, o.corners, 0, m.Vors); break;
        }
    }
    for (const auto& [x, y] : p.pins) {
        const int row = ++m.PinLoadCount;
        const float values[] = {x, y, 1.2f, 0.8f, -0.6f};
        for (int c = 0; c < 5; ++c)
            m.PinLoad[c + 1][row] = values[c];
    }
    RunRecalcAndRedraw(m);
    generated_panels::TypeVXAnchorsAboutTheCentreOfGravity(m);
    if (p.cornerPlate)
        generated_panels::TypeACornerDistanceEachLegCarries(m, std::min(cornerRange.first, cornerRange.second), cornerRange.second);
    if (overAnchors == OpeningsOverAnchors::TakenOff)
        generated_panels::TakeOpeningsOffTheAnchors(m);
    // An opening taken off changes what each leg weighs: the corner distance typed before may lift
    // a VX anchor now, and the engineer types it again.
    if (p.cornerPlate && overAnchors == OpeningsOverAnchors::TakenOff)
        generated_panels::TypeACornerDistanceEachLegCarries(m, std::min(cornerRange.first, cornerRange.second), cornerRange.second);
}
