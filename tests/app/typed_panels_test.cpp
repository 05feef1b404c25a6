#include <QApplication>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "app/drawn_panel_fixture.h"
#include "calc/geometry/side_distances.h"
#include "editor/ZEL_Form1.h"
#include "model/mounting_parts.h"
#include "platform/controls.h"
#include "platform/report_renderer.h"
#include "platform/widget_events.h"
#include "report/generated_panels.h"
#include "report/report_build.h"
#include "report/report_chapters.h"
#include "shell/Form_00_Haupt.h"
#include "support/drawing_layout_checks.h"
#include "support/line_difference.h"
#include "support/report_hash.h"

using namespace widget_events;

// Panels made up from a seed and typed into the program's own controls as an engineer types them,
// each in a new project with one position: the panel editor's boxes, the outline editor, the anchor
// panel's pages, the corner plate's dialog and the load tables; then Calculate. Those an engineer
// builds are calculated with the weight shared out onto the VX anchors and parts of a length; those
// no one can build are refused with a line that names what to change.

namespace {

using Lines = std::vector<std::string>;
using generated_panels::Draw;

// A number as the user types it under the decimal comma: whole, or to one decimal.
std::string Typed(float value)
{
    const float tenths = std::round(value * 10.0f);
    char text[32];
    if (std::fmod(tenths, 10.0f) == 0.0f)
        std::snprintf(text, sizeof text, "%d", int(tenths / 10.0f));
    else
        std::snprintf(text, sizeof text, "%.1f", double(tenths / 10.0f));
    std::string s = text;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// A value of a box: typed when it has one, else left as the program shows it.
using Box = std::optional<float>;

struct LoadRow
{
    int table = 0;  // 0 pin loads, 1 horizontal loads, 2 vertical loads
    std::vector<float> cells;
};

// A panel as typed: every input that is not given is left as the new position shows it.
struct EngineerPanel
{
    int number = 0;
    uint32_t seed = 0;
    Box length, height, facing, insulation, loadBearing;
    Box topBandThickness, topBandHeight, bottomBandThickness, bottomBandHeight;
    // a free outline's corners, drawn in the outline editor (empty: the standard outline)
    std::vector<std::pair<float, float>> outline;
    bool corner = false, cornerLeft = true;
    Box cornerDistance;
    bool parapet = false;
    int lowerLeftType = 0, lowerRightType = 0;  // entries: 0 support, 1 pins, 2 rail
    int upperLeftType = 0, upperRightType = 0;  // entries: 0 support, 1 rail
    int lowerLeftChoice = 0, upperRightChoice = 0;  // 0 automatic, else the entry chosen
    int vxType = 0;                                 // 0 automatic, else the entry chosen
    Box vxLeft, vxRight, upperLeft, upperRight, lowerLeft, lowerRight, upperLeftY, lowerLeftY, lowerRightY;
    bool insulationAsWallDistance = false;
    Box buildingHeight;
    std::vector<LoadRow> loads;

    float Length() const { return length.value_or(500.0f); }
    float Height() const { return height.value_or(300.0f); }
    float Facing() const { return facing.value_or(12.0f); }
    float Insulation() const { return insulation.value_or(20.0f); }
    float Wall() const { return Facing() + Insulation() + loadBearing.value_or(17.5f); }

    std::string Name() const
    {
        std::ostringstream s;
        auto box = [&s](const char* name, const Box& b) {
            if (b)
                s << " " << name << " " << Typed(*b);
        };
        s << "typed panel " << number << " of seed " << seed << ":";
        box("length", length);
        box("height", height);
        box("facing", facing);
        box(insulationAsWallDistance ? "wall distance" : "insulation", insulation);
        box("load-bearing", loadBearing);
        box("top band", topBandThickness);
        box("/", topBandHeight);
        box("bottom band", bottomBandThickness);
        box("/", bottomBandHeight);
        if (!outline.empty()) {
            s << " outline";
            for (const auto& [x, y] : outline)
                s << " (" << Typed(x) << ";" << Typed(y) << ")";
        }
        if (corner)
            s << " corner " << (cornerLeft ? "left" : "right");
        box("Eckabstand", cornerDistance);
        if (parapet)
            s << " parapet";
        s << " lower " << lowerLeftType << "/" << lowerRightType << " upper " << upperLeftType << "/" << upperRightType
          << " chosen " << lowerLeftChoice << "/" << upperRightChoice << " VX type " << vxType;
        box("l1 left", vxLeft);
        box("l1 right", vxRight);
        box("l2 left", upperLeft);
        box("l2 right", upperRight);
        box("l3 left", lowerLeft);
        box("l3 right", lowerRight);
        box("ho left", upperLeftY);
        box("hu left", lowerLeftY);
        box("hu right", lowerRightY);
        box("building height", buildingHeight);
        for (const LoadRow& row : loads) {
            s << " table " << row.table << " [";
            for (float v : row.cells)
                s << " " << Typed(v);
            s << " ]";
        }
        return s.str();
    }
};

// A value left as the program shows it about as often as one typed.
Box Maybe(Draw& d, float value)
{
    return d.Chance(0.5) ? Box(value) : Box();
}

// A buildable panel from the whole range of the boxes: a length of 40 cm to 15 m and a height of
// 40 cm to 5 m, layers of every thickness the boxes take, bands thinner than facing and insulation,
// the corner element on either side, parapets, free outlines, pins and rails, parts chosen, anchors
// and fixings where an engineer puts them, load rows on the panel.
EngineerPanel BuildablePanel(uint32_t seed, int number)
{
    Draw d(seed * 7919u + uint32_t(number) * 104729u + 17u);
    EngineerPanel p;
    p.number = number;
    p.seed = seed;
    const int lengthKind = d.Whole(0, 9);
    p.length = lengthKind < 6 ? d.Length(200.0f, 1500.0f) : lengthKind < 9 ? d.Length(100.0f, 200.0f, 1.0f)
                                                                            : d.Length(40.0f, 100.0f, 1.0f);
    if (d.Chance(0.1))
        p.length.reset();
    const int heightKind = d.Whole(0, 9);
    p.height = heightKind < 6 ? d.Length(150.0f, 500.0f) : heightKind < 9 ? d.Length(80.0f, 150.0f, 1.0f)
                                                                            : d.Length(40.0f, 80.0f, 1.0f);
    if (d.Chance(0.1))
        p.height.reset();
    p.facing = Maybe(d, d.Length(kFacingThicknessMin, 20.0f, 1.0f));
    // the insulation typed in the panel editor or, as the wall distance, on the anchor panel
    p.insulation = Maybe(d, d.Length(4.0f, 30.0f, 1.0f));
    p.insulationAsWallDistance = p.insulation && d.Chance(0.3);
    p.loadBearing = Maybe(d, d.Length(10.0f, 30.0f, 0.5f));
    const float past = p.Facing() + p.Insulation();
    const float height = p.Height();
    // a band thicker than the facing layer and thinner than facing and insulation
    if (d.Chance(0.3)) {
        p.topBandThickness = d.Length(p.Facing(), past - 1.0f, 1.0f);
        p.topBandHeight = d.Length(5.0f, std::max(5.0f, std::min(40.0f, height / 3.0f)), 1.0f);
    }
    if (d.Chance(0.3)) {
        p.bottomBandThickness = d.Length(p.Facing(), past - 1.0f, 1.0f);
        p.bottomBandHeight = d.Length(5.0f, std::max(5.0f, std::min(40.0f, height / 3.0f)), 1.0f);
    }
    const float length = p.Length();
    p.corner = length >= 150.0f && d.Chance(0.25);
    if (p.corner) {
        p.cornerLeft = d.Chance(0.5);
        // on the return leg room for the near anchor, on the main leg room for the corner fixings
        // before the far ones; a return leg at most half as long again as the main leg, which
        // carries enough weight onto its VX anchor against the horizontal loads
        const float low = std::max(p.Insulation() + 10.0f, p.Facing() + 30.0f);
        const float high = std::min(0.6f * length, length - p.Insulation() - p.Facing() - 10.0f - 40.0f);
        if (high > low + 10.0f && d.Chance(0.6))
            p.cornerDistance = d.Length(low, high, 1.0f);
    } else if (d.Chance(0.25)) {
        // a free outline: a gable, a step down on the right or a notch from the top
        const float l = length, h = height;
        switch (d.Whole(0, 2)) {
        case 0: p.outline = {{0, 0}, {0, h}, {d.Length(0.25f * l, 0.75f * l, 1.0f), h + d.Length(10.0f, 100.0f, 1.0f)}, {l, h}, {l, 0}}; break;
        case 1: {
            const float x = d.Length(0.4f * l, 0.7f * l, 1.0f), depth = d.Length(5.0f, std::max(5.0f, 0.3f * h), 1.0f);
            p.outline = {{0, 0}, {0, h}, {x, h}, {x, h - depth}, {l, h - depth}, {l, 0}};
            break;
        }
        default: {
            const float x = d.Length(0.3f * l, 0.45f * l, 1.0f), x2 = d.Length(0.55f * l, 0.7f * l, 1.0f);
            const float depth = d.Length(5.0f, std::max(5.0f, 0.3f * h), 1.0f);
            p.outline = {{0, 0}, {0, h}, {x, h}, {x, h - depth}, {x2, h - depth}, {x2, h}, {l, h}, {l, 0}};
            break;
        }
        }
    }
    p.parapet = d.Chance(0.15);
    auto type = [&d](int entries) { return d.Chance(0.5) ? 0 : d.Whole(0, entries - 1); };
    p.lowerLeftType = type(3);
    p.lowerRightType = type(3);
    p.upperLeftType = type(2);
    p.upperRightType = type(2);
    p.lowerLeftChoice = d.Chance(0.3) ? d.Whole(1, 3) : 0;
    p.upperRightChoice = d.Chance(0.3) ? d.Whole(1, 3) : 0;
    p.vxType = d.Chance(0.3) ? d.Whole(1, 5) : 0;
    // distances from the ends an engineer types: inside the panel's own third, off the corner
    if (!p.corner && length >= 120.0f) {
        const float most = std::max(25.0f, std::min(150.0f, 0.3f * length));
        if (d.Chance(0.3))
            p.vxLeft = d.Length(25.0f, most, 1.0f);
        if (d.Chance(0.3))
            p.vxRight = d.Length(25.0f, most, 1.0f);
        if (d.Chance(0.3))
            p.upperLeft = d.Length(20.0f, most, 1.0f);
        if (d.Chance(0.3))
            p.upperRight = d.Length(20.0f, most, 1.0f);
        if (d.Chance(0.3))
            p.lowerLeft = d.Length(20.0f, most, 1.0f);
        if (d.Chance(0.3))
            p.lowerRight = d.Length(20.0f, most, 1.0f);
    }
    if (height >= 80.0f) {
        if (d.Chance(0.3))
            p.upperLeftY = d.Length(10.0f, std::min(40.0f, height / 3.0f), 1.0f);
        if (p.lowerRightType == 0 && d.Chance(0.3))
            p.lowerRightY = d.Length(10.0f, std::min(40.0f, height / 3.0f), 1.0f);
    }
    if (d.Chance(0.3))
        p.buildingHeight = d.Length(2.0f, 100.0f, 0.5f);
    // load rows on the panel, below a free outline's lowest top
    float top = height;
    for (const auto& corner : p.outline)
        if (corner.second > 0.0f)
            top = std::min(top, corner.second);
    for (int table = 0; table < 3; ++table) {
        if (!d.Chance(0.25))
            continue;
        for (int row = d.Whole(1, 2); row > 0; --row) {
            const float x = d.Length(5.0f, length - 5.0f, 1.0f);
            if (table == 2)
                p.loads.push_back({2, {x, d.Length(0.0f, p.Wall(), 0.5f), d.Length(0.5f, 10.0f, 0.5f)}});
            else if (table == 1)
                p.loads.push_back({1, {x, d.Length(5.0f, top - 5.0f, 1.0f), d.Length(0.5f, 5.0f, 0.5f)}});
            else
                p.loads.push_back({0, {x, d.Length(5.0f, top - 5.0f, 1.0f), d.Length(0.1f, 2.0f, 0.1f),
                                       d.Length(0.1f, 1.0f, 0.1f), d.Length(0.1f, 1.0f, 0.1f)}});
        }
    }
    return p;
}

// A panel no one can build, typed as an engineer might mistype it, and the words of the message
// line that must name what to change.
struct ImpossiblePanel
{
    EngineerPanel panel;
    const char* kind = "";
    std::vector<std::string> named;  // the refusal holds a line with all of these
    bool loadLeftOut = false;        // a load row off the panel: named and left out, never applied
};

ImpossiblePanel MakeImpossiblePanel(uint32_t seed, int number)
{
    Draw d(seed * 104729u + uint32_t(number) * 7919u + 5u);
    ImpossiblePanel c;
    EngineerPanel& p = c.panel;
    p.number = number;
    p.seed = seed;
    p.length = d.Length(120.0f, 1500.0f, 1.0f);
    p.height = d.Length(100.0f, 500.0f, 1.0f);
    const float length = *p.length, height = *p.height;
    // a pair of one level on one point or crossed: left plus right at or beyond the length
    auto pair = [&](Box& left, Box& right) {
        left = d.Length(25.0f, length - 25.0f, 0.5f);
        right = std::max(25.0f, length - *left + (d.Chance(0.4) ? 0.0f : d.Length(0.5f, 50.0f, 0.5f)));
    };
    switch (number % 10) {
    case 0:
        c.kind = "VX anchors on one point or crossed";
        pair(p.vxLeft, p.vxRight);
        c.named = {"VX-Anker", "l1 links", "l1 rechts"};
        break;
    case 1:
        c.kind = "upper fixings on one point or crossed";
        pair(p.upperLeft, p.upperRight);
        c.named = {"Verankerung oben", "l2 links", "l2 rechts"};
        break;
    case 2:
        c.kind = "lower fixings on one point or crossed";
        pair(p.lowerLeft, p.lowerRight);
        c.named = {"Verankerung unten", "l3 links", "l3 rechts"};
        break;
    case 3: {
        c.kind = "lower fixing at or above the upper one";
        p.height = d.Length(40.0f, 120.0f, 1.0f);
        p.upperLeftY = d.Length(10.0f, *p.height - 10.0f, 0.5f);
        p.lowerLeftY = *p.height - *p.upperLeftY + (d.Chance(0.4) ? 0.0f : d.Length(0.5f, 30.0f, 0.5f));
        c.named = {"Verankerung links", "hu unten", "ho oben"};
        break;
    }
    case 4: {
        c.kind = "band as thick as facing and insulation or thicker";
        p.facing = d.Length(kFacingThicknessMin, 20.0f, 1.0f);
        p.insulation = d.Length(4.0f, 30.0f, 1.0f);
        const float thickness = *p.facing + *p.insulation + (d.Chance(0.4) ? 0.0f : d.Length(1.0f, 20.0f, 1.0f));
        // high enough to reach the fixings 15 cm from its edge
        if (d.Chance(0.5)) {
            p.bottomBandThickness = thickness;
            p.bottomBandHeight = d.Length(16.0f, 60.0f, 1.0f);
        } else {
            p.topBandThickness = thickness;
            p.topBandHeight = d.Length(16.0f, 60.0f, 1.0f);
        }
        c.named = {"keine freie Länge. Eine ", "Vorsatzschicht unter ", "Stärke der Dämmschicht über "};
        break;
    }
    case 5: {
        c.kind = "corner fixings at or past the far fixings";
        p.length = d.Length(250.0f, 1500.0f, 1.0f);
        p.corner = true;
        p.cornerLeft = d.Chance(0.5);
        // the far side's fixings typed, so that they stay where they are
        const float farUpper = d.Length(66.0f, 120.0f, 1.0f), farLower = d.Length(66.0f, 120.0f, 1.0f);
        (p.cornerLeft ? p.upperRight : p.upperLeft) = farUpper;
        (p.cornerLeft ? p.lowerRight : p.lowerLeft) = farLower;
        // the corner fixings 10 behind facing layer and insulation from the corner distance
        const float past = *p.length - std::min(farUpper, farLower) - 12.0f - 20.0f - 10.0f;
        p.cornerDistance = std::min(d.Length(past, past + 40.0f, 0.5f), *p.length - 30.0f);
        c.named = {"Eckabstand"};
        break;
    }
    case 6: {
        c.kind = "VX anchor off the return leg";
        p.corner = true;
        p.cornerLeft = d.Chance(0.5);
        p.length = d.Length(300.0f, 1500.0f, 1.0f);
        p.cornerDistance = d.Length(60.0f, 200.0f, 1.0f);
        (p.cornerLeft ? p.vxLeft : p.vxRight) = *p.cornerDistance - 12.0f + d.Length(0.0f, 60.0f, 0.5f);
        c.named = {"VX-Anker", "Rückschenkel"};
        break;
    }
    case 7: {
        c.kind = "a sliver";
        p.height = d.Length(1.0f, 9.0f, 0.5f);
        c.named = {"Elementhöhe"};
        break;
    }
    default: {
        // a load row off the panel: in X, in Y or, for a vertical load, behind or before the wall
        const int table = d.Whole(0, 2);
        const int where = d.Whole(0, 2);
        float x = d.Length(5.0f, length - 5.0f, 1.0f);
        float y = table == 2 ? d.Length(0.0f, p.Wall(), 0.5f) : d.Length(5.0f, height - 5.0f, 1.0f);
        const float off = d.Length(1.0f, 200.0f, 1.0f);
        if (where == 0)
            x = d.Chance(0.5) ? length + off : -off;
        else if (table == 2)
            y = d.Chance(0.5) ? p.Wall() + off : -off;
        else
            y = d.Chance(0.5) ? height + off : -off;
        c.kind = "a load row off the panel";
        if (table == 0)
            p.loads.push_back({0, {x, y, 1.0f, 0.5f, 0.5f}});
        else
            p.loads.push_back({table, {x, y, 3.0f}});
        c.named = {"Zeile 1 der Tabelle"};
        c.loadLeftOut = true;
        break;
    }
    }
    return c;
}

class TypedPanelsTest : public DrawnPanelTest
{
protected:
    static QString Q(float value) { return QString::fromStdString(Typed(value)); }

    // A box that takes no typing would pass the keys on to the next one.
    static void TypeBox(QLineEdit& edit, const Box& value)
    {
        if (!value)
            return;
        ASSERT_TRUE(edit.isEnabled()) << edit.objectName().toStdString();
        TypeInto(edit, Q(*value));
    }

    static void OnPage(QWidget* page)
    {
        ShowPage(page);
        QApplication::processEvents();
    }

    // The corner plate's dialog opened by the button of its side; OK closes it.
    static void OpenCornerPlateDialog(bool left)
    {
        bool opened = false;
        const WhenShown answerTheDialog(*Form5, [&] {
            opened = true;
            ShowActive(*Form5);
            Click(*Form5->BitBtn1);
        });
        OnPage(Form02_Anker->TS_Allgemein);
        Click(left ? *Form02_Anker->SpB_Eckplatte_Li : *Form02_Anker->SpB_Eckplatte_Re);
        QApplication::processEvents();
        ASSERT_TRUE(opened);
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
    }

    // The panel typed in the order of the forms.
    void Type(const EngineerPanel& p)
    {
        TypeBox(*Form1->Edit(3), p.length);
        TypeBox(*Form1->Edit(1), p.height);
        TypeBox(*Form1->Edit(4), p.facing);
        if (p.insulationAsWallDistance) {
            OnPage(Form02_Anker->TS_Allgemein);
            TypeBox(*Form02_Anker->E_Wandabstand, p.insulation);
        } else {
            TypeBox(*Form1->Edit(5), p.insulation);
        }
        TypeBox(*Form1->Edit(6), p.loadBearing);
        TypeBox(*Form1->Edit(21), p.topBandThickness);
        TypeBox(*Form1->Edit(22), p.topBandHeight);
        TypeBox(*Form1->Edit(25), p.bottomBandThickness);
        TypeBox(*Form1->Edit(26), p.bottomBandHeight);
        if (!p.outline.empty()) {
            std::vector<std::string> texts;
            for (const auto& [x, y] : p.outline) {
                texts.push_back(Typed(x));
                texts.push_back(Typed(y));
            }
            std::vector<std::pair<const char*, const char*>> points;
            for (size_t k = 0; k < texts.size(); k += 2)
                points.push_back({texts[k].c_str(), texts[k + 1].c_str()});
            DrawFreeOutline(points);
        }
        if (p.corner) {
            OnPage(Form02_Anker->TS_Allgemein);
            Click(*Form02_Anker->ChB_Eckplatte);
            QApplication::processEvents();
            ASSERT_EQ(M().CornerPlateOn, 1);
            // the tick's warning that the single-span system is taken
            boxes.clear();
            if (!p.cornerLeft)
                OpenCornerPlateDialog(false);
            if (p.cornerDistance) {
                OnPage(Form02_Anker->TS_Allgemein);
                TypeBox(*Form02_Anker->E_Eckabstand, p.cornerDistance);
            }
        }
        if (p.parapet) {
            OnPage(Form02_Anker->TS_Allgemein);
            Click(*Form02_Anker->ChB_TSAttika);
            QApplication::processEvents();
        }
        OnPage(Form02_Anker->TS_Tragsystem);
        TForm02_Anker& a = *Form02_Anker;
        if (p.vxType)
            ChooseWithKeys(a.CB_VX2AnkerTypLi, p.vxType);
        ChooseWithKeys(a.CB_VerankerungstypLiUn, p.lowerLeftType);
        ChooseWithKeys(a.CB_VerankerungstypReUn, p.lowerRightType);
        ChooseWithKeys(a.CB_VerankerungstypLiOb, p.upperLeftType);
        ChooseWithKeys(a.CB_VerankerungstypReOb, p.upperRightType);
        if (p.lowerLeftChoice)
            ChooseWithKeys(a.CB_VerankBerechLiUn, std::min(p.lowerLeftChoice, a.CB_VerankBerechLiUn->count() - 1));
        if (p.upperRightChoice)
            ChooseWithKeys(a.CB_VerankBerechReOb, std::min(p.upperRightChoice, a.CB_VerankBerechReOb->count() - 1));
        OnPage(Form02_Anker->TS_Tragsystem);
        TypeBox(*a.E_VXLiX, p.vxLeft);
        TypeBox(*a.E_VXReX, p.vxRight);
        TypeBox(*a.E_HulsL2Li, p.upperLeft);
        TypeBox(*a.E_HulsL2Re, p.upperRight);
        TypeBox(*a.E_HulsL3Li, p.lowerLeft);
        TypeBox(*a.E_HulsL3Re, p.lowerRight);
        TypeBox(*a.E_HulsHoLi, p.upperLeftY);
        TypeBox(*a.E_HulsHuLi, p.lowerLeftY);
        TypeBox(*a.E_HulsHuRe, p.lowerRightY);
        if (p.buildingHeight) {
            OnPage(Form02_Anker->TS_Windlast);
            TypeBox(*a.E_Bauwerkhoehe, p.buildingHeight);
        }
        int rows[3] = {0, 0, 0};
        if (!p.loads.empty())
            OnPage(Form02_Anker->TS_andereLasten);
        for (const LoadRow& row : p.loads) {
            std::vector<QString> cells;
            for (float v : row.cells)
                cells.push_back(Q(v));
            TypeLoadRow(row.table, ++rows[row.table], cells);
        }
        ShowActive(*Form00_Haupt);
    }

    // A refusal that names the usable value of a size the loads decide: the engineer types it and
    // calculates again. The least wall distance for the VX anchors the loads chose; the largest br
    // that keeps a VX anchor's load point on a low panel (rounded down to the tenth the box keeps).
    // Where a side is too low for the fixings' hu and ho, the engineer types both smaller: a third
    // of that height each, whole centimetres. Where the centre of gravity lies beside both VX
    // anchors, the engineer chooses the VX type the refusal names, if any, and types the l1 it names
    // a centimetre and more below its bound, whole centimetres.
    static void TakeTheUsableValuesNamed()
    {
        static const std::regex wallDistance("Ein Wandabstand ab ([0-9]+,[0-9]) cm");
        static const std::regex depth("VX-Anker (links|rechts): br = .*br höchstens ([0-9]+),([0-9])[0-9]* cm");
        static const std::regex heights("Verankerung (links|rechts): hu unten .* auf der Elementhöhe ([0-9]+),([0-9]+) cm");
        static const std::regex beside("Eigengewicht: der VX-Anker .*l1 (links|rechts) kleiner (sein )?als ([0-9]+),[0-9]+ cm");
        static const std::regex type("VX-Typ VX2-([A-E]) \\(ab ");
        for (int round = 0; round < 3 && M().CalculationDone != 1; ++round) {
            bool typed = false;
            for (const std::string& line : Messages()) {
                std::smatch match;
                if (std::regex_search(line, match, heights)) {
                    const bool left = match[1] == "links";
                    const int third = std::stoi(match[2]) / 3;
                    const QString value = QString::number(std::max(third, int(M().SleeveMinEdgeDistance)));
                    OnPage(Form02_Anker->TS_Tragsystem);
                    TypeInto(left ? *Form02_Anker->E_HulsHuLi : *Form02_Anker->E_HulsHuRe, value);
                    TypeInto(left ? *Form02_Anker->E_HulsHoLi : *Form02_Anker->E_HulsHoRe, value);
                    typed = true;
                } else if (std::regex_search(line, match, beside)) {
                    OnPage(Form02_Anker->TS_Tragsystem);
                    const bool left = match[1] == "links";
                    const int most = std::stoi(match[3]);
                    // l1's box keeps the least edge distance of the type the last calculation
                    // used: another type is chosen first, and l1 typed after its calculation.
                    if (std::regex_search(line, match, type)) {
                        ChooseWithKeys(Form02_Anker->CB_VX2AnkerTypLi, 1 + (match[1].str()[0] - 'A'));
                    } else {
                        const int least = int(std::ceil(VXLeastEdgeDistance(M())));
                        const QString value = QString::number(std::max(most - 1, least));
                        TypeInto(left ? *Form02_Anker->E_VXLiX : *Form02_Anker->E_VXReX, value);
                    }
                    typed = true;
                } else if (std::regex_search(line, match, wallDistance)) {
                    OnPage(Form02_Anker->TS_Allgemein);
                    TypeInto(*Form02_Anker->E_Wandabstand, QString::fromStdString(match[1]));
                    typed = true;
                } else if (std::regex_search(line, match, depth)) {
                    OnPage(Form02_Anker->TS_Tragsystem);
                    TEdit& box = match[1] == "links" ? *Form02_Anker->E_br1_Li : *Form02_Anker->E_br2_Re;
                    EXPECT_TRUE(box.isEnabled()) << line;
                    TypeInto(box, QString::fromStdString(std::string(match[2]) + "," + std::string(match[3])));
                    typed = true;
                }
            }
            if (!typed)
                return;
            CalculateByButton();
        }
    }

    // Calculate from outside every input, by the button.
    static void CalculateByButton()
    {
        ShowActive(*Form00_Haupt);
        Form00_Haupt->E_FocusAus->setFocus(Qt::OtherFocusReason);
        Click(*Form00_Haupt->SpBtn_Calc);
        QApplication::processEvents();
    }

    // A new project with the typed panel, calculated by the button, the usable values a refusal
    // names typed as the engineer types them.
    void TypeAndCalculate(const EngineerPanel& panel)
    {
        TearDown();
        SetUp();
        boxes.clear();
        Type(panel);
        if (HasFatalFailure())
            return;
        CalculateByButton();
        TakeTheUsableValuesNamed();
    }

    // The numbers of a report row after its label, "Fv,g,k =  | 20,51 kN | 18,58 kN".
    static std::vector<double> Forces(const std::string& row)
    {
        std::vector<double> values;
        static const std::regex number("(-?[0-9.]+,[0-9]+) kN");
        for (auto it = std::sregex_iterator(row.begin(), row.end(), number); it != std::sregex_iterator(); ++it) {
            std::string text = (*it)[1];
            text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
            std::replace(text.begin(), text.end(), ',', '.');
            values.push_back(std::stod(text));
        }
        return values;
    }

    // The parts of the position whose length reads 0 or less, in the parts list's words.
    static Lines PartsWithoutLength()
    {
        Lines faults;
        static const std::regex length("(L|l) *= *(-?[0-9]+([.,][0-9]+)?) *mm");
        static const std::regex negativeInNumber("[0-9][xX]-[0-9]|--[0-9]");
        for (int k = 0; k < kMountingPartCount; ++k) {
            const MountingPartEntry& part = M().MountingParts[size_t(k)];
            if (part.EBT3 == 0)
                continue;
            const std::string line = std::string(kMountingPartNames[size_t(k)]) + ": " + part.EBT1 + " | " + part.EBT2;
            std::smatch match;
            std::string text = part.EBT2;
            for (auto it = std::sregex_iterator(text.begin(), text.end(), length); it != std::sregex_iterator(); ++it) {
                std::string number = (*it)[2];
                std::replace(number.begin(), number.end(), ',', '.');
                if (!(std::stod(number) > 0.0))
                    faults.push_back(line);
            }
            if (std::regex_search(part.EBT1, negativeInNumber))
                faults.push_back(line);
        }
        return faults;
    }

    // The report's rows that print a length of 0 or less of a part: "L = -50 mm", "hx = -4,21 cm".
    static Lines ReportedLengthsWithoutLength(const Lines& rows)
    {
        Lines faults;
        static const std::regex length("\\b(L|hx|lf|l) *= *(-[0-9]|0(,0+)? *(mm|cm))");
        for (const std::string& row : rows)
            if (std::regex_search(row, length))
                faults.push_back(row);
        return faults;
    }

    // After Calculate, what holds for a buildable panel: calculated, no box refused a value, the
    // VX anchors' dead-load shares as printed not below 0 and adding up to G_k as printed, every
    // part of a length in the parts list and the report. Says whether it held.
    bool CalculatedAndBalanced()
    {
        const Lines list = Messages();
        EXPECT_EQ(M().CalculationDone, 1) << testing::PrintToString(list);
        if (M().CalculationDone != 1)
            return false;
        bool held = true;
        for (const MessageBoxRequest& box : boxes) {
            ADD_FAILURE() << "a box said: " << box.text;
            held = false;
        }
        const Lines rows = ReportRows(0);
        std::vector<double> weight, shares;
        for (const std::string& row : rows) {
            if (weight.empty() && row.find("Gk = ") != std::string::npos)
                weight = Forces(row);
            if (shares.empty() && row.starts_with("Fv,g,k = "))
                shares = Forces(row);
        }
        EXPECT_FALSE(weight.empty()) << "no G_k in the report";
        EXPECT_FALSE(shares.empty()) << "no F_v,g,k in the report";
        if (weight.empty() || shares.empty())
            return false;
        double sum = 0.0;
        for (double share : shares) {
            EXPECT_GE(share, 0.0) << testing::PrintToString(shares);
            held = held && share >= 0.0;
            sum += share;
        }
        // each printed share is rounded to the hundredth
        EXPECT_NEAR(sum, weight.back(), 0.006 * double(shares.size())) << testing::PrintToString(shares);
        held = held && std::fabs(sum - weight.back()) <= 0.006 * double(shares.size());
        const Lines parts = PartsWithoutLength();
        EXPECT_TRUE(parts.empty()) << testing::PrintToString(parts);
        const Lines printed = ReportedLengthsWithoutLength(rows);
        EXPECT_TRUE(printed.empty()) << testing::PrintToString(printed);
        return held && parts.empty() && printed.empty();
    }
};

// On a narrow gable (typed panel 34 of seed 107: 61 x 425, the ridge 79 higher at 42,3) an upper
// fixing stands near the steep edge, where the plate model leaves out the elements the edge cuts:
// no element held its node, and a box said the fixing points lay outside the panel, which they do
// not. The position is calculated on the single-span system without a box, and the message list
// says which point lies at the panel's edge.
TEST_F(TypedPanelsTest, AFixingBesideASteepGableIsNoPointOutsideThePanel)
{
    const EngineerPanel panel = BuildablePanel(107, 34);
    SCOPED_TRACE(panel.Name());
    TypeAndCalculate(panel);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(CalculatedAndBalanced());
    EXPECT_EQ(M().FESolved, 0);
    ASSERT_FALSE(M().FESkipReasons.empty());
    for (const GermanEnglishText& reason : M().FESkipReasons)
        EXPECT_NE(reason.german.find("liegt am Rand der Platte, wo das Plattenmodell keine Elemente hat"), std::string::npos)
            << reason.german;
}

// Panels of a shard: the shards of one seed run side by side under CTest.
constexpr uint32_t kSeed = 72;

// The seed of the typed panels: RDTQ_TYPED_SEED, where set, types another population by hand.
uint32_t Seed()
{
    const char* seed = std::getenv("RDTQ_TYPED_SEED");
    return seed ? uint32_t(std::strtoul(seed, nullptr, 10)) : kSeed;
}

constexpr int kShards = 8;
constexpr int kPanelsPerShard = 30;

class TypedBuildablePanels : public TypedPanelsTest, public testing::WithParamInterface<int>
{
};

TEST_P(TypedBuildablePanels, AreCalculatedWithTheWeightOnTheAnchorsAndEveryPartOfALength)
{
    const int shard = GetParam();
    int first = shard * kPanelsPerShard + 1;
    int last = first + kPanelsPerShard - 1;
    // RDTQ_TYPED_PANELS=first-last types those panels of the seed instead, to look at one.
    if (const char* only = std::getenv("RDTQ_TYPED_PANELS")) {
        if (shard != 0)
            GTEST_SKIP();
        std::sscanf(only, "%d-%d", &first, &last);
        last = std::max(first, last);
    }
    for (int n = first; n <= last; ++n) {
        const EngineerPanel panel = BuildablePanel(Seed(), n);
        SCOPED_TRACE(panel.Name());
        TypeAndCalculate(panel);
        if (HasFatalFailure())
            return;
        if (!CalculatedAndBalanced() && std::getenv("RDTQ_TYPED_PANELS"))
            std::cout << panel.Name() << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, TypedBuildablePanels, testing::Range(0, kShards));

// The report's two panel drawings of the typed panels, which nobody tuned the drawing to: each
// rule of the drawings' layout counted over both drawings of every panel, as over the generated
// panels of the report's tests; the kinds that hold at 0 here are checked, the others printed with
// the first case of each.
class TypedPanelDrawings : public TypedPanelsTest, public testing::WithParamInterface<std::tuple<uint32_t, int>>
{
protected:
    // The kinds of failure that hold at 0 over the typed panels.
    static const std::set<std::string>& HeldCounts()
    {
        static const std::set<std::string> held = {
            "refused by the program",
            "texts turned upside down",
            "leaders long",
            "leaders crossing or merging",
            "objects in the header or footer or off the printable area",
            "objects off the drawing's box",
            "titles touched by a line",
            "numbers past the overall line",
            "numbers in a section",
            "numbers in the panel",
            "numbers nearer another chain",
            "numbers beside another end mark",
            "drawings with few numbers",
            "markers on lines or texts",
            "numbers away from their segment without a leader",
            "texts or loads on an anchor's arm",
            "texts over texts",
            "numbers on lines",
            "texts crossed by a line",
        };
        return held;
    }

    // Types the panels `first` to `last` of the seed in turn, each calculated as the engineer
    // does, and hands each to `each` with the report of the position as it then stands.
    template <class Each>
    void ForTypedPanelReports(int first, int last, Each each)
    {
        for (int n = first; n <= std::max(first, last); ++n) {
            const EngineerPanel panel = BuildablePanel(Seed(), n);
            TypeAndCalculate(panel);
            if (HasFatalFailure())
                return;
            ReportDocument document;
            ReportBuild build(M(), document);
            BuildCalculationReport(build);
            each(n, panel, document);
        }
    }

    // The report of the position as it stands, both its drawings counted into `counts`.
    static void CountDrawingsOf(const std::string& name, drawing_layout::Counts& counts)
    {
        drawing_layout::Counts here;
        ReportDocument document;
        std::optional<ReportBuild> build;
        const int refused = drawing_layout::Count(here, "refused by the program", [&] {
            ASSERT_EQ(M().CalculationDone, 1) << testing::PrintToString(Messages());
            build.emplace(M(), document);
            BuildCalculationReport(*build);
            ASSERT_GE(document.PageCount(), 2);
        });
        if (refused == 0)
            drawing_layout::CountDrawings(document, *build, M(), name, here);
        drawing_layout::AddPanelCounts(name, here, counts);
    }

    // Types each of `panels` (seed, number) into a new project and counts both its drawings: each
    // of `kinds` holds at 0.
    void ExpectTypedPanelsRead(std::initializer_list<std::pair<uint32_t, int>> panels,
                               std::initializer_list<const char*> kinds)
    {
        for (const auto& [seed, number] : panels) {
            const EngineerPanel panel = BuildablePanel(seed, number);
            SCOPED_TRACE(panel.Name());
            TypeAndCalculate(panel);
            ASSERT_FALSE(HasFatalFailure());
            drawing_layout::Counts counts;
            CountDrawingsOf(panel.Name(), counts);
            for (const char* kind : kinds)
                EXPECT_EQ(counts.count[kind], 0) << kind;
        }
    }

    // A new project with the typed panel as it is, calculated by the button: it is refused with a
    // line `refused` takes.
    template <typename Refusal>
    void ExpectTypedPanelRefused(const EngineerPanel& panel, Refusal refused)
    {
        TearDown();
        SetUp();
        boxes.clear();
        Type(panel);
        ASSERT_FALSE(HasFatalFailure());
        CalculateByButton();
        EXPECT_EQ(M().CalculationDone, 0);
        const Lines lines = Messages();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), refused)) << testing::PrintToString(lines);
    }

    // A new project with the typed panel as it is, calculated by the button (no usable value a
    // refusal names is typed in): calculated, with no text or load arrow of either drawing on an
    // anchor's arm.
    void ExpectTypedPanelClearOfTheAnchorsArm(const EngineerPanel& panel)
    {
        TearDown();
        SetUp();
        Type(panel);
        ASSERT_FALSE(HasFatalFailure());
        CalculateByButton();
        drawing_layout::Counts counts;
        CountDrawingsOf(panel.Name(), counts);
        EXPECT_EQ(counts.count["texts or loads on an anchor's arm"], 0);
        EXPECT_EQ(counts.count["refused by the program"], 0);
    }
};

TEST_P(TypedPanelDrawings, ReadRightOnEveryTypedPanel)
{
    auto [seed, shard] = GetParam();
    // a run by hand with another seed (RDTQ_TYPED_SEED) counts its panels in the first seed's shards
    if (std::getenv("RDTQ_TYPED_SEED")) {
        if (seed != kSeed)
            GTEST_SKIP() << "RDTQ_TYPED_SEED counts in the shards of seed " << kSeed;
        seed = Seed();
    }
    int first = shard * kPanelsPerShard + 1;
    int last = first + kPanelsPerShard - 1;
    // RDTQ_TYPED_PANELS=first-last counts those panels of the seed instead, to look at them.
    if (const char* only = std::getenv("RDTQ_TYPED_PANELS")) {
        if (shard != 0)
            GTEST_SKIP();
        std::sscanf(only, "%d-%d", &first, &last);
        last = std::max(first, last);
    }
    drawing_layout::Counts counts;
    for (int n = first; n <= last; ++n) {
        const EngineerPanel panel = BuildablePanel(seed, n);
        TypeAndCalculate(panel);
        if (HasFatalFailure())
            return;
        CountDrawingsOf(panel.Name(), counts);
    }
    drawing_layout::ExpectHeldCountsZero(counts, HeldCounts());
}

// The drawings are counted over the panels of several seeds: each seed types other sizes, parts and
// loads, and the drawings' rules must hold for all of them.
constexpr uint32_t kDrawingSeeds[] = {kSeed, 1, 2};

INSTANTIATE_TEST_SUITE_P(Shards, TypedPanelDrawings, testing::Combine(testing::ValuesIn(kDrawingSeeds), testing::Range(0, kShards)),
                         [](const testing::TestParamInfo<std::tuple<uint32_t, int>>& info) {
                             return "Seed" + std::to_string(std::get<0>(info.param)) + "Shard" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The program's own new position, left as it comes and calculated, in each language of the menu.
TEST_F(TypedPanelDrawings, ReadRightOnTheNewPositionInEveryLanguage)
{
    drawing_layout::Counts counts;
    for (TMenuItem* TForm00_Haupt::*language : {&TForm00_Haupt::Deutsch1, &TForm00_Haupt::English1, &TForm00_Haupt::Chinesisch1}) {
        TearDown();
        SetUp();
        TMenuItem& item = *(Form00_Haupt->*language);
        item.trigger();
        CalculateByButton();
        CountDrawingsOf("the new position, " + item.text().toStdString(), counts);
    }
    drawing_layout::ExpectHeldCountsZero(counts, HeldCounts());
}

// Typed panel 124 (485 x 445, a top band 12 thick) leaves its VX anchors' brackets at br = 0: each
// drawing dimensioned that width with a line of no length and its number "0,0" beside it, tied to
// nothing. A width that reads 0 is not dimensioned; every other number stands at its own segment.
TEST_F(TypedPanelDrawings, ABracketOfNoWidthWasDimensionedWithALineOfNoLength)
{
    const EngineerPanel panel = BuildablePanel(kSeed, 124);
    SCOPED_TRACE(panel.Name());
    TypeAndCalculate(panel);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(M().CalculationDone, 1);
    ASSERT_EQ(M().VXLiY, 0.0f);
    ASSERT_EQ(M().VXReY, 0.0f);
    drawing_layout::Counts counts;
    CountDrawingsOf(panel.Name(), counts);
    EXPECT_EQ(counts.count["numbers away from their segment without a leader"], 0);
    EXPECT_EQ(counts.count["refused by the program"], 0);
}

// On a long low corner element (typed panel 161: 1325 x 60) the turned drawing is narrow, and the
// VX anchor's marker 1 stayed on the lines of its symbol: a number stood within a unit of where it
// was set, so that no leader back to that place kept clear of it in any direction. The leader
// now ends a unit short of such a number, as of every other text, and the marker stands clear.
TEST_F(TypedPanelDrawings, AMarkerStayedOnItsSymbolBesideANumber)
{
    const EngineerPanel panel = BuildablePanel(kSeed, 161);
    SCOPED_TRACE(panel.Name());
    TypeAndCalculate(panel);
    ASSERT_FALSE(HasFatalFailure());
    drawing_layout::Counts counts;
    CountDrawingsOf(panel.Name(), counts);
    EXPECT_EQ(counts.count["markers on lines or texts"], 0);
    EXPECT_EQ(counts.count["texts over texts"], 0);
    EXPECT_EQ(counts.count["refused by the program"], 0);
}

// In the crowded section B of a low corner element with two horizontal loads (typed panel 167:
// 165 x 43, a top band) the loads' name "Zh1-2" found no place a unit and a half clear of every
// line within reach of its arrows and stayed where the section's height dimension ran through it.
// It takes the nearest place within reach that no line comes within half a unit of.
TEST_F(TypedPanelDrawings, ALoadsNameStayedOnASectionsDimensionLine)
{
    const EngineerPanel panel = BuildablePanel(kSeed, 167);
    SCOPED_TRACE(panel.Name());
    TypeAndCalculate(panel);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(M().CalculationDone, 1);
    ReportDocument document;
    ReportBuild build(M(), document);
    BuildCalculationReport(build);
    ASSERT_GE(document.PageCount(), 2);
    const ReportPage& page = document.pages.front();
    // the names of the loads: bold texts of size 5
    auto loadName = [](const ReportObject& o) { return o.bold && o.fontSize == 5; };
    EXPECT_EQ(std::count_if(page.objects.begin(), page.objects.end(),
                            [](const ReportObject& o) { return o.kind == ReportObjectKind::Memo && o.text == "Zh1-2"; }),
              1);
    EXPECT_EQ(drawing_layout::ExpectTextsKeepClearOfLines(page, loadName, 0.5 - 0.01, "touched by"), 0);
}

// A horizontal load at the height where the VX anchor's bar ends just inside the facing's outer
// face: its arrow, ending on that face, touched the bar (typed panel 199: 845 x 330, "Zh1" at 282
// in section A; typed panel 25: 1495 long, "Zh2" in section B). The arrow now stands back along
// its own line until it keeps a unit clear of the arm.
TEST_F(TypedPanelDrawings, ALoadArrowTouchedTheAnchorsArmAtTheOuterFace)
{
    for (const int number : {199, 25}) {
        const EngineerPanel panel = BuildablePanel(kSeed, number);
        SCOPED_TRACE(panel.Name());
        ExpectTypedPanelClearOfTheAnchorsArm(panel);
    }
}

// Panel 197 of the typed panels of seed 4 (1435 x 200, a pin and two horizontal loads in section
// A): the pin's "V", which found no place a unit and a half clear of every line near its arrows,
// took the nearest place half a unit clear, on the end of the stirrup that hangs from the VX
// anchor's arm. The lines of an anchor's arm keep their full clearance in that search too.
TEST_F(TypedPanelDrawings, APinsVStoodOnTheEndOfTheAnchorsStirrup)
{
    const EngineerPanel panel = BuildablePanel(4, 197);
    SCOPED_TRACE(panel.Name());
    ExpectTypedPanelClearOfTheAnchorsArm(panel);
}

// On a short narrow panel drawn large the VX anchors' distances along the length, 45 page units
// below the anchors, ran at the height of the centre of gravity they are measured to: along the
// arm of its cross, the anchors' numbers to it over each other and over its own numbers, or its
// numbers on the anchors' stirrups where the line left them no room (typed panels 41 x 149,
// 72 x 200, 43 x 128, 57 x 165, 47 x 140). The line and its numbers keep a row clear of the cross
// and its numbers, running below them.
TEST_F(TypedPanelDrawings, TheAnchorsDistancesRanAlongTheCentreOfGravity)
{
    ExpectTypedPanelsRead({{72u, 35}, {72u, 98}, {72u, 193}, {72u, 75}, {1u, 61}, {3u, 91}},
                          {"texts over texts", "texts crossed by a line", "numbers on lines",
                           "refused by the program"});
}

// On small low panels (52 x 74, 45 x 67, 65 x 70, 45 x 108 with a gable) the VX anchors stand a few
// cm either side of the centre of gravity: the number of each one's distance to it had no room on
// its segment and was set below the line beside the anchor, a row above the foot, where it stood
// among the anchor's stirrups, the section's cut line and the foot, and the anchors' distances to
// the edges on the lower fixings' rings. Such a line runs below the panel, beyond the fixings' line.
TEST_F(TypedPanelDrawings, TheAnchorsDistancesHadNoRoomInASmallPanel)
{
    ExpectTypedPanelsRead({{72u, 185}, {1u, 67}, {3u, 108}, {100u, 25}},
                          {"texts over texts", "texts crossed by a line", "numbers on lines",
                           "refused by the program"});
}

// On a long low panel (typed panel 3 of seed 102: 435 x 65) the lower right fixing's distance to
// the foot ran inwards, its line a few cm clear of the VX anchor's plate; but its number, set
// above the fixing on the anchor's side of the line, stood in the anchor's plate among its
// stirrups on both drawings. Where the number would reach the anchor's symbol the line runs
// outwards.
TEST_F(TypedPanelDrawings, ALowerFixingsNumberStoodInTheAnchorsStirrups)
{
    ExpectTypedPanelsRead({{102u, 3}}, {"texts crossed by a line", "numbers on lines", "refused by the program"});
}

// A 117 x 185 panel with a notch down to 134 on the right (typed panel 165 of seed 127): in the
// right section of page 1 the facing layer ends low before the load-bearing layer's parapet, and
// the name "Zv1-2" of two vertical loads, set above their arrows, found no place clear of that
// layer's face within its reach and stood on it. It takes the nearest clear place a little
// further off, beside its arrows.
TEST_F(TypedPanelDrawings, ALoadsNameStoodOnTheLoadBearingLayersFace)
{
    ExpectTypedPanelsRead({{127u, 165}}, {"texts crossed by a line", "numbers on lines", "refused by the program"});
}

// On a long low panel drawn small (typed panel 22 of seed 2: 940 x 45) the right VX anchor's
// distance to the top edge ran outwards, where its number, with no room on its line, stood beyond
// the top edge right on the top fixing's distance along the length (that fixing as far from the
// edge as the anchor), on both drawings. Its line runs inwards there, clear of the fixing's.
TEST_F(TypedPanelDrawings, AnAnchorsNumberToTheTopEdgeStoodOnTheTopFixingsLine)
{
    ExpectTypedPanelsRead({{2u, 22}}, {"texts crossed by a line", "numbers on lines", "refused by the program"});
}

// On corner elements the corner fixing's distance to the edge ran a fixed way beside its bolt, on
// the main leg's side: where the main leg is short and drawn large that line ran along the VX
// anchor's plate and stirrups, and its number, set aside beyond the fixing, stood on the other
// fixing's ring or on the anchor's lines (page 1 of 160 x 61, 174 x 59, 166 x 67, 176 x 40,
// 158 x 300, 185 x 305 and 165 x 101 corner elements; the turned drawing of 176 x 70 and 154 x 90
// ones). There the line runs on the other side of the bolt, towards the joint.
TEST_F(TypedPanelDrawings, ACornerFixingsNumberStoodOnTheOtherFixingsRing)
{
    ExpectTypedPanelsRead({{30u, 185}, {30u, 29}, {102u, 165}, {19u, 194}, {11u, 47}, {17u, 77}, {13u, 148},
                           {3u, 100}, {39u, 209}},
                          {"texts crossed by a line", "numbers on lines", "refused by the program"});
}

// On long low panels drawn small (1230 x 48, 1455 x 56, 1035 x 40) the lower fixing's distance to
// the foot had no room for its number, which was set aside above the fixing: it reached past the
// top edge, onto the upper fixing's number and lines; on a 1185 x 185 panel it stood across the VX
// anchors' distances along the length, which run in the panel. Such a number stands below the
// foot.
TEST_F(TypedPanelDrawings, ALowerFixingsNumberHadNoRoomAboveTheFixing)
{
    ExpectTypedPanelsRead({{17u, 165}, {27u, 62}, {33u, 232}, {28u, 111}},
                          {"texts over texts", "texts crossed by a line", "numbers on lines",
                           "refused by the program"});
}

// On the turned drawing of a 1445 x 54 panel (typed panel 82 of seed 6) the left fixings stand
// 24 cm apart along the length, both distances to the edges running outwards: the lower one's
// number, hanging below its line, stood on the upper one's line, a little more than a text's
// height off. Its line runs beyond the edge there, as where the two lines run within a text's
// height.
TEST_F(TypedPanelDrawings, ALowerFixingsNumberStoodOnTheUpperFixingsLine)
{
    ExpectTypedPanelsRead({{6u, 82}}, {"texts crossed by a line", "numbers on lines", "refused by the program"});
}

// On long panels (1290 x 225, 1145 x 160, 1020 x 115, 1185 x 185) the VX anchors' distances along
// the length ran in the panel a row above the foot, and a lower fixing's distance to the foot, too
// short for its number, had that number set above the fixing: it stood on the anchors' line, and
// below the foot the section's mark left it no place. The anchors' line runs below the panel there.
TEST_F(TypedPanelDrawings, ALowerFixingsNumberStoodOnTheAnchorsDistancesInThePanel)
{
    ExpectTypedPanelsRead({{21u, 223}, {32u, 24}, {18u, 177}, {28u, 111}},
                          {"texts crossed by a line", "numbers on lines", "refused by the program"});
}

// Where a VX anchor's distance to the top edge has no room for its number on its segment, the
// number stands beyond the top edge, under the top fixing's distance along the length: on a
// 790 x 41 panel the fixing stood further from the edge than the anchor, so that the line ran over
// both sides of it ('23,0', and on the turned drawing of a 1440 x 98 panel '37,0', which the
// label pass then moved onto a part's marker); on a 143 x 450 and a 116 x 495 panel the anchors
// stood too close together to run the line inwards ('11,0' at the upper pins' line, '1,0' beyond
// the side edge on the fixing's end mark). The fixing's line runs beyond the number, or the
// anchor's line inwards where both anchors' numbers keep apart there.
TEST_F(TypedPanelDrawings, AnAnchorsNumberToTheTopEdgeHadNoSideClearOfTheTopFixingsLine)
{
    ExpectTypedPanelsRead({{34u, 83}, {20u, 24}, {4u, 188}, {30u, 16}},
                          {"texts crossed by a line", "numbers on lines", "markers on lines or texts",
                           "refused by the program"});
}

// On small panels (50 to 70 long, 40 to 145 high) the anchors' stirrups run on either side of the
// centre of gravity's cross a little less apart than the length of its numbers and a unit either
// end: the second of its numbers found no place a unit clear of every line and stayed where it was
// set, across a stirrup or a fixing's ring, on the turned drawing (on page 1 of a 52 x 42 and of a
// 70 x 142 panel). It stands beside the cross half a unit clear of them, or turned to read along
// the cross's other arm, where its height finds room between two stirrups.
TEST_F(TypedPanelDrawings, TheCentreOfGravitysNumberStoodOnTheAnchorsStirrups)
{
    ExpectTypedPanelsRead({{10u, 109}, {12u, 109}, {15u, 101}, {16u, 114}, {20u, 193}, {20u, 195}, {21u, 104},
                           {22u, 16}, {26u, 164}, {40u, 126}, {28u, 214}},
                          {"texts over texts", "texts crossed by a line", "refused by the program"});
}

// In the small sections of a long or a low panel the dimensions in front of the facing layer,
// their numbers first among them, filled the room beside the loads' arrows: a load's name found no
// place clear of them near its arrows and stayed where a dimension's line or end tick ran through
// it ("Zh1" of 103 x 46, of 91 x 40 and of 1370 x 84, "Zh2" of 1365 x 80), on the pin's "V" (1390
// x 109) or by the anchor's arm ("Zh1-2" of 1355 x 98). The numbers, which find their places after
// the names, give way where nothing else would, moving aside or by a leader: each name stands
// clear, beside its arrows.
TEST_F(TypedPanelDrawings, ALoadsNameFoundNoPlaceAmongTheSectionsNumbers)
{
    for (const auto& [seed, number] : {std::pair{13u, 119}, {18u, 65}, {9u, 62}, {36u, 37}, {17u, 51}, {26u, 55}}) {
        const EngineerPanel panel = BuildablePanel(seed, number);
        SCOPED_TRACE(panel.Name());
        TypeAndCalculate(panel);
        ASSERT_FALSE(HasFatalFailure());
        drawing_layout::Counts counts;
        CountDrawingsOf(panel.Name(), counts);
        for (const char* kind : {"texts over texts", "texts crossed by a line", "texts or loads on an anchor's arm",
                                 "numbers on lines", "refused by the program"})
            EXPECT_EQ(counts.count[kind], 0) << kind;
        ReportDocument document;
        ReportBuild build(M(), document);
        BuildCalculationReport(build);
        ASSERT_GE(document.PageCount(), 2);
        const ReportPage& page = document.pages.front();
        const std::vector<const ReportObject*> arrows = drawing_layout::LoadArrowShafts(page);
        int names = 0;
        for (const ReportObject& o : page.objects) {
            // the names of the loads: bold texts of size 5
            if (o.kind != ReportObjectKind::Memo || !o.bold || o.fontSize != 5)
                continue;
            ++names;
            const drawing_layout::Box e = drawing_layout::Extent(o);
            double nearest = 1e9;
            for (const ReportObject* shaft : arrows) {
                const double x1 = std::min(shaft->left, shaft->left + shaft->width), x2 = x1 + std::fabs(shaft->width);
                const double dx = std::max({0.0, x1 - e.right, e.left - x2});
                const double dy = std::max({0.0, e.top - shaft->top, shaft->top - e.bottom});
                nearest = std::min(nearest, std::hypot(dx, dy));
            }
            // beside them: no further off than twice its height
            EXPECT_LE(nearest, 2.0 * (e.bottom - e.top))
                << "\"" << o.text << "\" at (" << e.left << ", " << e.top << ")";
        }
        EXPECT_GT(names, 0);
    }
}

// Two short distances of the same value side by side, one a row further out: the inner one's
// "15,0" stood beside its segment, in line with the outer one's segment just past its end and
// nearer that line than the outer number, so that it read as the outer one's, and the outer
// number stood beside the inner one's end mark (on the turned drawings of 945 x 40, 1190 x 69
// and 1420 x 83 panels). Each number stands where it reads as its own.
TEST_F(TypedPanelDrawings, ANumberReadAsTheNextDistancesOfTheSameValue)
{
    ExpectTypedPanelsRead({{50u, 60}, {62u, 109}, {65u, 201}},
                          {"numbers beside another end mark", "numbers on lines", "texts crossed by a line",
                           "refused by the program"});
}

// On the turned drawing of a 425 x 400 panel the section's "6,0", set above its short segment,
// was tied to it by a leader from over the end of the anchor's bar: it read as the anchor's upper
// part rising into the number.
TEST_F(TypedPanelDrawings, ALeaderFromTheEndOfAnAnchorsBarReadAsItsUpperPart)
{
    ExpectTypedPanelsRead({{43u, 55}}, {"texts or loads on an anchor's arm", "numbers on lines",
                                        "texts crossed by a line", "refused by the program"});
}

// On tall narrow panels drawn small (122 x 445, and 123 x 485 under a gable) the two VX anchors
// stand close, each top fixing a little inwards of its anchor: the anchors' distances to the top
// edge ran inwards, right beside the fixings' own distances, which run inwards there too, and
// the fixings' numbers stood on the anchors' end marks. Such an anchor's line runs outwards.
TEST_F(TypedPanelDrawings, AnAnchorsLineToTheTopEdgeRanBesideTheTopFixingsOwnLine)
{
    ExpectTypedPanelsRead({{47u, 220}, {58u, 138}},
                          {"texts crossed by a line", "numbers on lines", "markers on lines or texts",
                           "refused by the program"});
}

// A number with no clear place near its segment looks again twice as far off, where its leader
// may run to the very end of its segment; the places it had looked at first came first and used
// up what it may weigh, so it never weighed them so tied and stayed where it stood: on page 1 of
// a 73 x 185 panel with a notch a "17,5" stood on the stirrups of an anchor, and of a 1365 x 132
// panel with a corner plate the "40,0" of a segment shorter than itself stood past it on the next
// segment's end mark, nearer the overall line than its own. Each stands clear, tied to its segment.
TEST_F(TypedPanelDrawings, ANumberLookingFurtherOffWeighsItsFirstPlacesTiedToItsSegmentsEnd)
{
    ExpectTypedPanelsRead({{39u, 190}, {76u, 90}}, {"numbers on lines", "texts crossed by a line",
                                                    "numbers nearer another chain", "refused by the program"});
}

// On the turned drawing of a 1240 x 44 panel with a parapet, drawn small, the right VX anchor's
// distance to the top edge set its "21,4" beyond the edge, hanging beside the bar's end, where the
// upper part's head reaches past the edge: the number stood 0.9 units off the head's arm.
TEST_F(TypedPanelDrawings, TheAnchorsDistanceToTheTopEdgeStoodByTheUpperPartsHead)
{
    ExpectTypedPanelsRead({{6u, 51}}, {"numbers on lines", "texts crossed by a line", "refused by the program"});
}

// Stepped panels whose right side is 30 cm high or less (1130 x 40 stepping down to 29 on the right,
// 725 x 40 and 95 x 41 stepping down to 30): there hu and ho of 15 cross or stand on one point, and
// the position is refused with a line naming both and that height. The engineer types both as a
// third of it, and the panel is calculated, both its drawings reading right.
TEST_F(TypedPanelDrawings, ALowSidesFixingsTypedSmallerAfterTheRefusalNamesThem)
{
    const struct
    {
        uint32_t seed;
        int number;
        const char* refusal;
        float typed;  // hu and ho, cm
    } cases[] = {
        {23u, 67, "Verankerung rechts: hu unten 15,00 cm und ho oben 15,00 cm kreuzen sich auf der Elementhöhe 29,00 cm", 9.0f},
        {23u, 196, "Verankerung rechts: hu unten 15,00 cm und ho oben 15,00 cm stehen auf einem Punkt auf der "
                   "Elementhöhe 30,00 cm", 10.0f},
        {68u, 8, "Verankerung rechts: hu unten 15,00 cm und ho oben 15,00 cm stehen auf einem Punkt auf der "
                 "Elementhöhe 30,00 cm", 10.0f},
    };
    for (const auto& c : cases) {
        const EngineerPanel panel = BuildablePanel(c.seed, c.number);
        SCOPED_TRACE(panel.Name());
        ExpectTypedPanelRefused(panel, [&](const std::string& line) { return line.starts_with(c.refusal); });
        ASSERT_FALSE(HasFatalFailure());
        TakeTheUsableValuesNamed();
        EXPECT_TRUE(CalculatedAndBalanced());
        EXPECT_EQ(M().HulsUnReY, c.typed);
        EXPECT_EQ(M().HulsObReY, c.typed);
        drawing_layout::Counts counts;
        CountDrawingsOf(panel.Name(), counts);
        for (const std::string& kind : HeldCounts())
            EXPECT_EQ(counts.count[kind], 0) << kind;
    }
}

// L-shaped panels 40 cm long whose tall part on the left is the narrower (40 x 375 stepping down to
// 279 at 17, type D chosen; 40 x 132 stepping down to 100 at 18): their centre of gravity lies
// left of both VX anchors the program put at 19 and 21, and the right one would be pulled. The
// refusal names the l1 that brings it between them, and, where the type in use keeps l1 at 19 or
// more, a type that lets l1 be that small. The engineer chooses that type, types that l1, and the
// panel is calculated with the weight on both anchors.
TEST_F(TypedPanelDrawings, ACentreOfGravityBesideTheVXAnchorsNamesTheDistanceAndTheTypeThatCarryIt)
{
    const struct
    {
        uint32_t seed;
        int number;
        const char* refusal;
        int type;  // chosen after the refusal, 0 none
        std::set<std::string> unheld;  // kinds of the drawings left to their own work
    } cases[] = {
        {40u, 192, "Der Schwerpunkt (x = 18,53 cm) muss zwischen den VX-Ankern (x = 19,00 und 21,00 cm) liegen. Kein l1 "
                   "links ab 19,00 cm (kleinster Randabstand des VX-Typs) bringt ihn dorthin: VX-Typ VX2-C (ab 16,00 "
                   "cm) wählen und l1 links kleiner als 18,53 cm.",
         3, {}},
        {77u, 28, "Der Schwerpunkt (x = 18,62 cm) muss zwischen den VX-Ankern (x = 19,00 und 21,00 cm) liegen. Dafür muss "
                  "l1 links kleiner sein als 18,62 cm.",
         0, {"numbers on lines", "texts crossed by a line"}},
    };
    for (const auto& c : cases) {
        const EngineerPanel panel = BuildablePanel(c.seed, c.number);
        SCOPED_TRACE(panel.Name());
        ExpectTypedPanelRefused(panel, [&](const std::string& line) {
            return line.starts_with("Eigengewicht: der VX-Anker rechts erhielte") && line.ends_with(c.refusal);
        });
        ASSERT_FALSE(HasFatalFailure());
        TakeTheUsableValuesNamed();
        EXPECT_TRUE(CalculatedAndBalanced());
        if (c.type != 0) {
            EXPECT_EQ(M().VXTypLi, c.type);
        }
        EXPECT_LT(M().VXAbsXLi, M().CentroidX);
        EXPECT_GT(M().VXAbsXRe, M().CentroidX);
        drawing_layout::Counts counts;
        CountDrawingsOf(panel.Name(), counts);
        for (const std::string& kind : HeldCounts()) {
            if (!c.unheld.contains(kind)) {
                EXPECT_EQ(counts.count[kind], 0) << kind;
            }
        }
    }
}

// A number that found no clear place takes the place of one that had found it, which settles
// again round it; where that one then finds none, the exchange leaves as many numbers without a
// place. On page 1 of a 1200 x 68 panel section B's "hx=32,5" gave its place beside the front
// view's overall line to the section's "15,0", tied there by a long leader, and then stood across
// that line's end tick. Each keeps a clear place.
TEST_F(TypedPanelDrawings, ANumberGaveItsPlaceToAnotherAndFoundNoneItself)
{
    ExpectTypedPanelsRead({{89u, 236}}, {"numbers on lines", "texts crossed by a line", "refused by the program"});
}

// A number with no clear place but one tied to the very end of its segment by a leader that ran by
// a marker set on a line, which stands aside once the numbers stand, stayed where it stood: on the
// turned drawing of a 1130 x 44 panel with a gable the right VX anchor's "23,0" by the top edge,
// beside the "6" set on its line, stood on the arrow below; on that of a 1360 x 40 and a 1095 x 46
// panel with a parapet a fixing's "15,0" by anchor A, beside the "3" set on a line there, stood
// across the panel's edge and the fixing's end marks. Each is tied to its segment.
TEST_F(TypedPanelDrawings, ALeaderToItsSegmentsEndPassesAMarkerThatStandsAsideLater)
{
    ExpectTypedPanelsRead({{90u, 191}, {41u, 141}, {85u, 118}},
                          {"numbers on lines", "texts crossed by a line", "refused by the program"});
}

// On narrow stepped panels drawn large (42 x 160 stepping down to 131, 40 x 132 stepping down to
// 100) the VX anchors stand a few cm either side of the centre of gravity: the left one's distance
// to it (0,95 and 1,62) had no room on its segment in the panel and was set below its line beside
// the anchor, where it stood on the right anchor's stirrup, the cross's arm through the segment's
// end and that end's mark, with no clear place near. Such a line runs below the panel, beyond the
// fixings' line.
TEST_F(TypedPanelDrawings, AnAnchorsNumberToTheCentreOfGravityStoodOnTheOtherAnchorAndTheCross)
{
    ExpectTypedPanelsRead({{30u, 182}, {77u, 28}}, {"numbers on lines", "texts crossed by a line", "texts over texts",
                                                    "refused by the program"});
}

// In section A on page 1 the fixings' distances from the top and bottom edges set their numbers
// in front of their line, towards br's line 30 cm further out. Drawn small (a 1000 x 65 and a
// 356 x 49 panel) that room was too narrow: the upper "15,0" stood on br's line, beside its end
// mark and nearer to it than to its own line, and "Zh1-2", set in the same room, was crossed by
// br's line. The numbers come nearer their own line and br's line runs out as far as they need.
TEST_F(TypedPanelDrawings, TheFixingsNumbersInSectionAStoodOnTheBracketsLine)
{
    ExpectTypedPanelsRead({{6u, 200}, {60u, 184}},
                          {"numbers on lines", "texts crossed by a line", "texts over texts",
                           "numbers beside another end mark", "numbers nearer another chain", "refused by the program"});
}

// On the turned drawing of long low panels drawn small (1360 x 40 with a parapet, 1095 x 46,
// 1205 x 40) a lower fixing's "15,0", with no room on its short segment, was set aside towards the
// top edge, where it reached past that edge onto the upper fixing's distance and ring. It stands
// beyond the foot, where nothing of the drawing is in its way.
TEST_F(TypedPanelDrawings, ALowerFixingsNumberReachedPastTheTopEdgeOfALowPanel)
{
    ExpectTypedPanelsRead({{41u, 141}, {85u, 118}, {94u, 216}},
                          {"numbers on lines", "texts crossed by a line", "texts over texts",
                           "numbers away from their segment without a leader", "refused by the program"});
}

// On page 1 of a 500 x 51 panel with a top band, the left VX anchor's distance to the top edge
// (29 cm) had room for its "29,0", but the band's hidden edge, 14 cm below the top edge, cuts it
// into two parts each shorter than the number, which stood across that line. A line that leaves
// no part of the segment room for its number sets it beyond the top edge, as on a short segment.
TEST_F(TypedPanelDrawings, ABandsLineCutTheAnchorsDistanceToTheTopEdgeTooShortForItsNumber)
{
    ExpectTypedPanelsRead({{61u, 86}}, {"numbers on lines", "texts crossed by a line", "texts over texts",
                                        "numbers away from their segment without a leader",
                                        "numbers nearer another chain", "refused by the program"});
}

// Not a check: writes the report of the typed panels RDTQ_TYPED_PANELS names ("first-last") as
// PDFs into the folder RDTQ_DRAWING_PDFS names, for looking at the drawings by eye.
TEST_F(TypedPanelDrawings, DISABLED_WritePdfsOfTheTypedPanels)
{
    const char* folder = std::getenv("RDTQ_DRAWING_PDFS");
    const char* only = std::getenv("RDTQ_TYPED_PANELS");
    ASSERT_TRUE(folder && only);
    int first = 0, last = 0;
    std::sscanf(only, "%d-%d", &first, &last);
    ForTypedPanelReports(first, last, [&](int n, const EngineerPanel& panel, const ReportDocument& document) {
        QString error;
        const QString path = QString::fromLocal8Bit(folder) + QStringLiteral("/typed%1.pdf").arg(n);
        EXPECT_TRUE(ExportReportPdf(document, path, {}, &error)) << error.toStdString();
        std::printf("%s: %s, %d pages\n", path.toStdString().c_str(), panel.Name().c_str(), document.PageCount());
    });
}

// Not a check: prints each page's fingerprint of the typed panels (RDTQ_TYPED_SEED, RDTQ_TYPED_PANELS) to compare two builds.
TEST_F(TypedPanelDrawings, DISABLED_PrintPageHashesOfTheTypedPanels)
{
    int first = 1, last = kShards * kPanelsPerShard;
    if (const char* only = std::getenv("RDTQ_TYPED_PANELS"))
        std::sscanf(only, "%d-%d", &first, &last);
    ForTypedPanelReports(first, last, [&](int n, const EngineerPanel&, const ReportDocument& document) {
        const std::string hashes = M().CalculationDone == 1 ? report_hash::PageHashes(document) : "refused";
        std::printf("hash seed %u panel %d: %s\n", Seed(), n, hashes.c_str());
    });
}

constexpr int kImpossibleShards = 4;
constexpr int kImpossiblePerShard = 40;

class TypedImpossiblePanels : public TypedPanelsTest, public testing::WithParamInterface<int>
{
};

TEST_P(TypedImpossiblePanels, AreRefusedWithALineThatNamesWhatToChange)
{
    const char* const notCalculated = "Es wurde nicht gerechnet; die Position bleibt unberechnet.";
    const int first = GetParam() * kImpossiblePerShard + 1;
    for (int n = first; n < first + kImpossiblePerShard; ++n) {
        const ImpossiblePanel c = MakeImpossiblePanel(kSeed, n);
        SCOPED_TRACE(std::string(c.kind) + ", " + c.panel.Name());
        TearDown();
        SetUp();
        Type(c.panel);
        if (HasFatalFailure())
            return;
        CalculateByButton();
        const Lines lines = Messages();
        const bool named = std::any_of(lines.begin(), lines.end(), [&c](const std::string& line) {
            return std::all_of(c.named.begin(), c.named.end(),
                               [&line](const std::string& word) { return line.find(word) != std::string::npos; });
        });
        EXPECT_TRUE(named) << testing::PrintToString(lines);
        if (c.loadLeftOut) {
            // the row is said to be left out; the panel itself is one that can be built
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                return line.find("nicht angesetzt") != std::string::npos;
            })) << testing::PrintToString(lines);
            if (M().CalculationDone == 1)
                CalculatedAndBalanced();
            continue;
        }
        EXPECT_EQ(M().CalculationDone, 0) << testing::PrintToString(lines);
        EXPECT_FALSE(lines.empty());
        if (!lines.empty()) {
            EXPECT_EQ(lines.back(), notCalculated) << testing::PrintToString(lines);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, TypedImpossiblePanels, testing::Range(0, kImpossibleShards));

// A 174-cm panel with a gable rising to 127 cm at x 103,5: the start layout of the VX anchors (85
// from each end) was kept because the two did not cross, so they stood at x 85 and 89, and the centre
// of gravity at x 89,18 lay beyond them; the position was refused with a pull on the left anchor.
// The start layout shrinks with a panel on which its two places would not keep a start distance
// between them, and the panel is calculated.
TEST_F(TypedPanelsTest, TheStartLayoutOfANarrowPanelKeepsTheCentreOfGravityBetweenTheVXAnchors)
{
    EngineerPanel p;
    p.length = 174.0f;
    p.height = 55.0f;
    p.facing = 10.0f;
    p.outline = {{0, 0}, {0, 55}, {103.5f, 127}, {174, 55}, {174, 0}};
    Type(p);
    ASSERT_FALSE(HasFatalFailure());
    const Lines typed = Messages();
    EXPECT_NE(std::find(typed.begin(), typed.end(),
                        "Die VX-Anker standen bei l1 = 85,0 cm; für die Elementlänge 174,00 cm ist l1 jetzt links und "
                        "rechts 29,6 cm."),
              typed.end())
        << testing::PrintToString(typed);
    EXPECT_EQ(Form02_Anker->E_VXLiX->text(), QStringLiteral("29,6"));
    CalculateByButton();
    CalculatedAndBalanced();
    EXPECT_LT(M().VXAbsXLi, M().CentroidX);
    EXPECT_GT(M().VXAbsXRe, M().CentroidX);
}

// A corner element at type E's limit with type A chosen on the panel: 28,8 kN typed at its middle
// gives type E, 28,9 kN more than type E carries, so the chosen A stands. Calculated with the one
// load and then with the other typed into the same row, the position prints what a new position
// typed with that load prints, in either order.
TEST_F(TypedPanelsTest, ALoadChangedAtATypesLimitPrintsAsANewPositionWithIt)
{
    const auto corner = [](float load) {
        EngineerPanel p;
        p.corner = true;
        p.vxType = 1;
        p.loads = {{2, {250.0f, 6.0f, load}}};
        return p;
    };
    struct Order
    {
        float first, then;
        int type;  // the type the second load gives
    };
    const Order orders[] = {{28.9f, 28.8f, 5}, {28.8f, 28.9f, 1}};
    for (const Order& o : orders) {
        SCOPED_TRACE(Typed(o.first) + " kN, then " + Typed(o.then) + " kN");
        TypeAndCalculate(corner(o.then));
        ASSERT_EQ(M().CalculationDone, 1);
        ASSERT_EQ(M().VXTypeUsed, o.type);
        const Lines fresh = ReportOnF3();
        TypeAndCalculate(corner(o.first));
        ASSERT_EQ(M().CalculationDone, 1);
        ASSERT_NE(M().VXTypeUsed, o.type);
        OnPage(Form02_Anker->TS_andereLasten);
        ::TypeLoadRow(2, 1, {Q(250.0f), Q(6.0f), Q(o.then)});
        CalculateByButton();
        EXPECT_EQ(M().CalculationDone, 1);
        EXPECT_EQ(M().VXTypeUsed, o.type);
        const Lines after = ReportOnF3();
        EXPECT_FALSE(after.empty());
        EXPECT_TRUE(after == fresh) << FirstDifferingLines(fresh, after, 6);
    }
}

// A corner element whose return leg is four times its main leg (525 cm, Eckabstand 418): the
// horizontal loads lift the VX anchor of the short main leg, F_v,g,k = -1,27 kN was printed and the
// position was calculated. It is refused, naming the corner distance and l1.
TEST_F(TypedPanelsTest, ACornerElementWhoseHorizontalLoadsLiftAVXAnchorIsRefused)
{
    EngineerPanel p;
    p.length = 525.0f;
    p.height = 115.0f;
    p.facing = 20.0f;
    p.insulation = 10.0f;
    p.loadBearing = 16.0f;
    p.corner = true;
    p.cornerDistance = 418.0f;
    p.lowerRightY = 16.0f;
    p.buildingHeight = 68.0f;
    Type(p);
    ASSERT_FALSE(HasFatalFailure());
    CalculateByButton();
    EXPECT_EQ(M().CalculationDone, 0);
    EXPECT_EQ(Messages(), (Lines{"Eckplatte: der VX-Anker rechts erhielte aus Eigengewicht und den horizontalen Lasten "
                                 "F_v,g,k = -1,27 kN; ein VX-Anker trägt nur eine Last nach unten. Eckabstand (418,00 "
                                 "cm) oder l1 ändern, so dass jeder Schenkel genug Gewicht auf seinen VX-Anker bringt.",
                                 "Die Kräfte halten das Element nicht im Gleichgewicht; die Position bleibt unberechnet."}));
}

// A thicker insulation or facing layer moves the corner fixings (10 cm behind both) further from
// the corner: on a 350-cm element with Eckabstand 242 they stood at 284 cm, one before the far
// fixings the program set (65 from the far end, 285). Typed 22 as the wall distance, as the
// insulation or 14 as the facing layer, the corner fixings stood on or beyond them and the position
// was refused. The far fixings the program set follow, and the element is calculated.
TEST_F(TypedPanelsTest, TheFarFixingsFollowTheCornerFixingsWhenALayerGetsThicker)
{
    struct Case
    {
        const char* name;
        bool wallDistance;
        Box insulation, facing;
    };
    const Case cases[] = {
        {"wall distance 22", true, 22.0f, {}},
        {"insulation 22", false, 22.0f, {}},
        {"facing 14", false, {}, 14.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        EngineerPanel p;
        p.length = 350.0f;
        p.corner = true;
        p.cornerLeft = false;
        p.cornerDistance = 242.0f;
        Type(p);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FLOAT_EQ(M().HulsObLiX, 65.0f);
        // the layers typed after the corner element was laid out
        EngineerPanel layers;
        layers.insulation = c.insulation;
        layers.insulationAsWallDistance = c.wallDistance;
        layers.facing = c.facing;
        Type(layers);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_LT(M().HulsObLiX, 65.0f);
        EXPECT_LT(M().HulsUnLiX, 65.0f);
        CalculateByButton();
        CalculatedAndBalanced();
    }
}

// On a short panel the program moved both VX anchors to the same l1 (31,8 on a 187-cm panel, 40 on
// a 235-cm one); ticked as a corner element, the anchor on the return leg kept that l1 as if the
// user had typed it, and with the corner distance typed short (40 and 43) it stood off the return
// leg and the position was refused. A distance the program set follows the leg whichever refit set
// it; one the user typed stays as typed, and the refusal names it.
TEST_F(TypedPanelsTest, AnL1TheProgramSetFollowsATypedCornerDistance)
{
    struct Case
    {
        const char* name;
        float length, height, facing;
        bool cornerLeft;
        float cornerDistance;
        Box typedL1;  // l1 on the return leg's side, typed before the corner distance
    };
    const Case cases[] = {
        {"187 x 355, corner right, Eckabstand 40", 187.0f, 355.0f, 9.0f, false, 40.0f, {}},
        {"235 x 450, corner left, Eckabstand 43", 235.0f, 450.0f, 12.0f, true, 43.0f, {}},
        {"187 x 355, corner right, l1 33 typed", 187.0f, 355.0f, 9.0f, false, 40.0f, 33.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        EngineerPanel p;
        p.length = c.length;
        p.height = c.height;
        p.facing = c.facing;
        p.corner = true;
        p.cornerLeft = c.cornerLeft;
        Type(p);
        ASSERT_FALSE(HasFatalFailure());
        TForm02_Anker& a = *Form02_Anker;
        TEdit& returnLegL1 = c.cornerLeft ? *a.E_VXLiX : *a.E_VXReX;
        if (c.typedL1) {
            OnPage(a.TS_Tragsystem);
            TypeBox(returnLegL1, c.typedL1);
        }
        OnPage(a.TS_Allgemein);
        TypeBox(*a.E_Eckabstand, c.cornerDistance);
        ShowActive(*Form00_Haupt);
        const DesignModel& m = M();
        const float l1 = c.cornerLeft ? m.VXLiX : m.VXReX;
        if (c.typedL1) {
            EXPECT_EQ(l1, *c.typedL1);
            EXPECT_EQ(returnLegL1.text(), QStringLiteral("33,0"));
            CalculateByButton();
            EXPECT_EQ(m.CalculationDone, 0);
            const Lines lines = Messages();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                return line.starts_with("VX-Anker rechts: l1 = 33,00 cm liegt nicht auf dem Rückschenkel");
            })) << testing::PrintToString(lines);
            continue;
        }
        EXPECT_LT(l1, c.cornerDistance - c.facing);
        EXPECT_EQ(returnLegL1.text().toStdString(), FormatFixed(l1, m.NumberPrecision, m.NumberDigits - 1));
        CalculateByButton();
        CalculatedAndBalanced();
    }
}

// On a low element with a thick insulation the bracket at the standard angle is wider than the
// element is high: the br the program worked out (44,13 on a 41-cm parapet element, 44 and 40 on
// 40-cm elements) hung the VX anchor below the bottom edge and the position was refused. The br the
// program sets keeps the anchor and its load point on the element, the bracket standing steeper.
TEST_F(TypedPanelsTest, TheBracketWidthTheProgramSetsKeepsTheVXAnchorOnALowElement)
{
    struct Case
    {
        const char* name;
        EngineerPanel panel;
    };
    std::vector<Case> cases(3);
    cases[0].name = "1425 x 41, parapet, bottom band 36 / 12, insulation 26";
    cases[0].panel.length = 1425.0f;
    cases[0].panel.height = 41.0f;
    cases[0].panel.insulation = 26.0f;
    cases[0].panel.bottomBandThickness = 36.0f;
    cases[0].panel.bottomBandHeight = 12.0f;
    cases[0].panel.parapet = true;
    cases[1].name = "185 x 40, facing 16, insulation 30";
    cases[1].panel.length = 185.0f;
    cases[1].panel.height = 40.0f;
    cases[1].panel.facing = 16.0f;
    cases[1].panel.insulation = 30.0f;
    cases[2].name = "134 x 40, wall distance 28";
    cases[2].panel.length = 134.0f;
    cases[2].panel.height = 40.0f;
    cases[2].panel.insulation = 28.0f;
    cases[2].panel.insulationAsWallDistance = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Type(c.panel);
        ASSERT_FALSE(HasFatalFailure());
        const DesignModel& m = M();
        EXPECT_LT(m.VXLiY, *c.panel.height);
        EXPECT_LT(m.VXReY, *c.panel.height);
        EXPECT_EQ(Form02_Anker->E_br1_Li->text().toStdString(),
                  FormatFixed(m.VXLiY, m.NumberPrecision, m.NumberDigits - 1));
        CalculateByButton();
        CalculatedAndBalanced();
    }
}

// Typed panel 181 of seed 38 (152 x 195, facing 9, a top band 17 thick and 32 high, a parapet, l1
// right typed): under the parapet the standard bracket of the new position's VX type D reached 14,1
// deep, inside the band; the loads chose type A, whose standard bracket reaches 32,1, below it.
// The typed l1 and the left br box that Enter passed through on the way on kept both widths as if
// the user had given them: the brackets stayed in the band with threaded rods of -63 mm, and the
// refusal called the wall distance 20 too small and "ab 20,0" usable in one breath. The standard
// brackets are worked out for type A and the panel is calculated, with the brackets it gets when
// the band and the parapet are typed last. Typed panel 30 of seed 69 (880 x 235, a band 27 thick
// and 32 high, a parapet, l1 right typed) had rods of -456 and -398 mm the same way.
TEST_F(TypedPanelsTest, AMovedAnchorOrAPassedWidthBoxKeepsTheStandardBracketForTheTypeInUse)
{
    struct Brackets
    {
        float br[2], hx[2], rod[2];
        double angle[2];
    };
    for (const auto& [seed, number] : {std::pair{38u, 181}, std::pair{69u, 30}}) {
        const EngineerPanel typed = BuildablePanel(seed, number);
        SCOPED_TRACE(typed.Name());
        std::vector<Brackets> made;
        for (const bool bandLast : {false, true}) {
            SCOPED_TRACE(bandLast ? "band and parapet typed last" : "as typed");
            TearDown();
            SetUp();
            EngineerPanel p = typed;
            if (bandLast) {
                p.topBandThickness.reset();
                p.topBandHeight.reset();
                p.parapet = false;
            }
            Type(p);
            ASSERT_FALSE(HasFatalFailure());
            if (bandLast) {
                TypeBox(*Form1->Edit(21), typed.topBandThickness);
                TypeBox(*Form1->Edit(22), typed.topBandHeight);
                OnPage(Form02_Anker->TS_Allgemein);
                Click(*Form02_Anker->ChB_TSAttika);
                QApplication::processEvents();
            }
            CalculateByButton();
            ASSERT_TRUE(CalculatedAndBalanced());
            const DesignModel& m = M();
            EXPECT_GT(m.VXLiY, m.Vovo);
            EXPECT_GT(m.VXReY, m.Vovo);
            made.push_back({{m.VXLiY, m.VXReY},
                            {m.hxWert1, m.hxWert2},
                            {m.ThreadedRodLengthLi, m.ThreadedRodLengthRight},
                            {m.MountingAngleLi, m.MountingAngleRe}});
        }
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(side == 0 ? "left" : "right");
            EXPECT_NEAR(made[0].br[side], made[1].br[side], 1e-4);
            EXPECT_NEAR(made[0].hx[side], made[1].hx[side], 1e-4);
            EXPECT_EQ(made[0].rod[side], made[1].rod[side]);
            EXPECT_NEAR(made[0].angle[side], made[1].angle[side], 1e-9);
        }
    }
}

// The same panel with a width in the band given: br 14 typed into both boxes keeps the brackets in
// the band for type A, with threaded rods of no length. The refusal names the widths by their boxes, not the
// wall distance, which typed again would change nothing.
TEST_F(TypedPanelsTest, AGivenBracketWidthThatLeavesNoRoomIsNamedByItsBox)
{
    Type(BuildablePanel(38, 181));
    ASSERT_FALSE(HasFatalFailure());
    OnPage(Form02_Anker->TS_Tragsystem);
    TypeInto(*Form02_Anker->E_br1_Li, QStringLiteral("14"));
    TypeInto(*Form02_Anker->E_br2_Re, QStringLiteral("14"));
    CalculateByButton();
    EXPECT_EQ(M().CalculationDone, 0);
    EXPECT_EQ(Messages(),
              (Lines{"Die Eingabe \"Konsolbreite links\" = 14 lässt dem VX-Anker links keinen Platz: "
                     "Gewindestange L = -64 mm. Ein br ab 32,1 cm ist verwendbar.",
                     "Die Eingabe \"Konsolbreite rechts\" = 14 lässt dem VX-Anker rechts keinen Platz: "
                     "Gewindestange L = -64 mm. Ein br ab 32,1 cm ist verwendbar.",
                     "Es wurde nicht gerechnet; die Position bleibt unberechnet."}));
}

// The br that refusal calls usable is what the engineer can type: its least value and a greater one
// typed into both boxes are calculated, and a tenth less is refused by the box again.
TEST_F(TypedPanelsTest, TheBracketWidthsARefusalCallsUsableAreCalculated)
{
    const struct
    {
        const char* br;
        bool calculated;
    } cases[] = {{"32,1", true}, {"32", false}, {"60", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.br);
        TearDown();
        SetUp();
        boxes.clear();
        Type(BuildablePanel(38, 181));
        ASSERT_FALSE(HasFatalFailure());
        OnPage(Form02_Anker->TS_Tragsystem);
        TypeInto(*Form02_Anker->E_br1_Li, QString::fromLatin1(c.br));
        TypeInto(*Form02_Anker->E_br2_Re, QString::fromLatin1(c.br));
        CalculateByButton();
        if (c.calculated) {
            EXPECT_TRUE(CalculatedAndBalanced());
            continue;
        }
        EXPECT_EQ(M().CalculationDone, 0);
        const Lines refusal = Messages();
        EXPECT_TRUE(std::any_of(refusal.begin(), refusal.end(),
                                [](const std::string& line) {
                                    return line.starts_with("Die Eingabe \"Konsolbreite links\" = 32 lässt")
                                           && line.ends_with("Ein br ab 32,1 cm ist verwendbar.");
                                }))
            << testing::PrintToString(refusal);
    }
}

// The corner plate's side chosen by its button after the tick: the start distances the program set
// stood fitted to the left corner, so that on a 175-cm element the right VX anchor (85) and the
// right fixings stood off the right return leg (Eckabstand 70) and the position was refused. They
// follow the leg of the side chosen, and the element is calculated.
TEST_F(TypedPanelsTest, ChoosingTheCornerPlatesSideFitsTheStartDistancesToItsLegs)
{
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        TearDown();
        SetUp();
        EngineerPanel p;
        p.length = 175.0f;
        p.height = 440.0f;
        p.facing = 10.0f;
        p.corner = true;
        p.cornerLeft = left;
        Type(p);
        if (HasFatalFailure())
            return;
        const DesignModel& m = M();
        const float returnLeg = m.EckAbst - m.Vors;
        EXPECT_LT(left ? m.VXLiX : m.VXReX, returnLeg);
        EXPECT_LT(left ? m.HulsObLiX : m.HulsObReX, returnLeg);
        EXPECT_LT(left ? m.HulsUnLiX : m.HulsUnReX, returnLeg);
        CalculateByButton();
        CalculatedAndBalanced();
    }
}

}  // namespace
