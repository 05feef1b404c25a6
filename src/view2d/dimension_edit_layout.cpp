#include "view2d/dimension_edit_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/form_access.h"
#include "model/design_model.h"
#include "view2d/drawing_pixels.h"

namespace {

constexpr const char* kForm = "Form1";

// Positions are float sums cut toward zero at the end of each formula.
int Trunc(double value)
{
    return Pixel(value);
}

void Place(const std::string& edit, int top, int left)
{
    Forms().SetPosition(kForm, edit, left, top);
}

void Show(const std::string& edit, bool visible)
{
    Forms().SetVisible(kForm, edit, visible);
}

// A box in the panel's pixels, right and bottom edges excluded.
struct EditBox
{
    int left, top, right, bottom;
    bool Meets(const EditBox& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

void Layout(int number, int top, int left, bool visible)
{
    const std::string name = EditName(number);
    Place(name, top, left);
    Show(name, visible);
}

}  // namespace

std::string EditName(int number)
{
    return "Edit" + std::to_string(number);
}

void LayoutDimensionEdits(DesignModel& m)
{
    const double sx = m.DrawScaleX;
    const double sy = m.DrawScaleY;
    const double x0 = m.DrawOffsetX;
    const double xl = m.LoadBearingLeftX;
    const double y0 = m.DrawOffsetY;
    const double yb = m.FrontBaseY;
    const float* d = m.DerivedOutlineCoords;
    const float* t = m.TSCornerCoords;
    // The widths and heights compared here are the layout's own; every edit is W x H pixels.
    const int w = m.EditWidthPosition;
    const int h = m.EditHeight;
    const bool standard = m.PolygonOutlineMode == 0;
    auto flag = [&](int k) { return m.GeometryDim[k] == 1; };
    // A strip of an overhang v holds an edit when it is high enough for it.
    auto stripFits = [&](float v) { return h < (std::fabs(v) - 5.0) * sy; };
    // A horizontal distance d is too narrow for an edit centred on it.
    auto narrow = [&](double distance) { return w > (distance - 5.0) * sx; };

    Layout(1, Trunc(y0 - (d[3] - d[1]) / 2.0 * sy - h / 2), m.ElevationLeft + 5, flag(1) && standard);
    Layout(2, Trunc(y0 - ((d[7] - d[9]) / 2.0 + d[9]) * sy - h / 2), Trunc(m.Lges * sx + x0 + 7), flag(2) && standard);
    Layout(3, m.ElevationBottom - h - 5, Trunc((d[8] - d[0]) / 2.0 * sx + x0 - w / 2), flag(3) && standard);

    // The two boxes of each gable get both positions before both visibilities.
    {
        const int left = narrow(m.Fiab) ? Trunc(m.Fiab * sx + xl + 5) : Trunc(m.Fiab / 3.0 * sx + xl - w / 2);
        Place("Edit7", Trunc(y0 - t[5] * sy - 17), left);
        Place("Edit8", Trunc(y0 - t[5] * sy - h - 22), left);
        const bool on = m.GableInTS == 1.0f && standard;
        Show("Edit7", on && flag(7));
        Show("Edit8", on && flag(8));
    }
    {
        const int left = narrow(m.Fiabv) ? Trunc(m.Fiabv * sx + x0 + 5) : Trunc(m.Fiabv / 2.0 * sx + x0 - w / 2);
        Place("Edit9", Trunc(yb - m.ElementHeight * sy - h - 5), left);
        Place("Edit10", Trunc(yb - m.ElementHeight * sy - 2 * h - 10), left);
        const bool on = m.GableInVS == 1.0f && standard;
        Show("Edit9", on && flag(9));
        Show("Edit10", on && flag(10));
    }

    Layout(11,
           stripFits(m.UbolTS) ? Trunc(yb - (m.UbolTS / 2.0 + t[3]) * sy - h / 2)
                               : Trunc(yb - (t[3] + m.UbolTS) * sy - h - 5),
           m.Ubli < 0.0f ? Trunc(x0 + 10) : Trunc(xl + 10), flag(11) && m.AttikaPresent == 1);
    Layout(12,
           stripFits(m.Ubor) ? Trunc(y0 - (m.Ubor / 2.0 + d[3]) * sy - h / 2) : Trunc(y0 - (d[3] + m.Ubor) * sy - h - 5),
           Trunc(m.Lges * sx + x0 + 7), flag(12) && standard);
    Layout(13, Trunc(y0 - d[3] / 2.0 * sy - h / 2),
           narrow(std::fabs(m.Ubli)) ? Trunc(std::max(-m.Ubli, 0.0f) * sx + xl + 5) : Trunc(xl - m.Ubli / 2.0 * sx - w / 2),
           flag(13) && m.CornerReturnLeft == 1.0f && standard);
    Layout(14,
           stripFits(m.UborTS) ? Trunc(yb - (m.UborTS / 2.0 + t[7]) * sy - h / 2)
                               : Trunc(yb - (t[7] + m.UborTS) * sy - h - 5),
           m.Ubre < 0.0f ? Trunc(d[6] * sx + x0 - w - 3) : Trunc(t[6] * sx + x0 - w - 3),
           flag(14) && m.AttikaPresent == 1);
    Layout(15, Trunc(y0 - d[3] / 2.0 * sy + 15),
           narrow(std::fabs(m.Ubre)) ? Trunc((m.LengthBetweenOverhangs - std::max(-m.Ubre, 0.0f)) * sx + xl - w - 3)
                                     : Trunc((m.Ubre / 2.0 + m.LengthBetweenOverhangs) * sx + xl - w / 2),
           flag(15) && m.CornerReturnRight == 1.0f && standard);
    Layout(16, stripFits(m.Ubur) ? Trunc(m.Ubur / 2.0 * sy + yb - h / 2) : Trunc(m.Ubur * sy + yb + 5),
           Trunc(m.ElementRightOffset * sx + xl + 7), flag(16) && standard);

    // Items: the two coordinate boxes under the reference corner, the size boxes above it.
    // Items close together would cover each other's boxes, and an opening standing on the base
    // (a door) would put its coordinate boxes onto the length dimension. A pair of boxes that
    // would do so moves a pair's height further out, the coordinate pair down (or, where that
    // reaches the length dimension, above the bottom edge), the size pair up. Where nothing is
    // in the way the boxes stay at their corner.
    std::vector<EditBox> taken;
    const int lengthRow = m.ElevationBottom - h - 5;  // top of the length dimension's box
    const double pairStep = 2 * h + 10;
    auto pairBox = [&](double top, double left) {
        return EditBox{Trunc(left), Trunc(top), Trunc(left) + w, Trunc(top) + 2 * h + 5};
    };
    // The upper box's top of the first free candidate, or of the first one when none is free.
    auto placePair = [&](const std::vector<double>& tops, double left, bool visible) {
        if (!visible)
            return tops.front();
        for (double top : tops) {
            const EditBox pair = pairBox(top, left);
            if (std::none_of(taken.begin(), taken.end(), [&](const EditBox& b) { return b.Meets(pair); })) {
                taken.push_back(pair);
                return top;
            }
        }
        taken.push_back(pairBox(tops.front(), left));
        return tops.front();
    };
    auto rectangle = [&](auto edit, int count, const float* x, const float* y, const float* length,
                         const float* yDim, const float* xDim, const float* hDim, const float* lDim) {
        for (int k = 1; k <= kMaxItems; ++k) {
            m.ItemLoopIndex = k;
            const double bottom = y0 - y[k] * sy;
            const double left = x[k] * sx + x0;
            const double middle = (length[k] / 2.0 + x[k]) * sx + x0;
            const bool any = count > 0;
            const bool showY = any && yDim[k] == 1.0f;
            const bool showX = any && xDim[k] == 1.0f;
            const bool showH = any && hDim[k] == 1.0f;
            const bool showL = any && lDim[k] == 1.0f;

            auto clearOfLength = [&](double top) { return pairBox(top, left).bottom <= lengthRow - 2; };
            std::vector<double> coordinateTops;
            for (int tier = 0; tier < kMaxItems && clearOfLength(bottom + 5 + tier * pairStep); ++tier)
                coordinateTops.push_back(bottom + 5 + tier * pairStep);
            const bool onLength = coordinateTops.empty();
            for (int tier = 0; tier < kMaxItems; ++tier)
                coordinateTops.push_back(bottom - 2 * h - 10 - tier * pairStep);
            if (onLength)
                coordinateTops.push_back(bottom + 5);  // nothing free above either: stay at the corner
            const double coordinateLeft = left - w - 5;
            const double xTop = placePair(coordinateTops, coordinateLeft, showY || showX);
            Layout(edit(k, 0), Trunc(xTop + h + 5), Trunc(coordinateLeft), showY);
            Layout(edit(k, 1), Trunc(xTop), Trunc(coordinateLeft), showX);

            std::vector<double> sizeTops;
            for (int tier = 0; tier < kMaxItems; ++tier)
                sizeTops.push_back(bottom - 2 * h - 10 - tier * pairStep);
            const double sizeLeft = middle - w / 2;
            const double lTop = placePair(sizeTops, sizeLeft, showH || showL);
            Layout(edit(k, 2), Trunc(lTop + h + 5), Trunc(sizeLeft), showH);
            Layout(edit(k, 3), Trunc(lTop), Trunc(sizeLeft), showL);
        }
    };
    rectangle(RectOpeningEdit, m.RectOpeningCount, m.AX, m.AY, m.AL, m.AYShow, m.AXShow, m.AHShow, m.ALShow);

    for (int k = 1; k <= kMaxItems; ++k) {
        m.ItemLoopIndex = k;
        const double xc = m.ARX[k] * sx + x0;
        const double yc = y0 - m.ARY[k] * sy;
        const bool any = m.RoundOpeningCount > 0;
        Layout(RoundOpeningEdit(k, 0), Trunc(yc + 3), Trunc(xc - w - 1), any && m.ARYShow[k] == 1.0f);
        Layout(RoundOpeningEdit(k, 1), Trunc(yc - h - 3), Trunc(xc - w - 1), any && m.ARXShow[k] == 1.0f);
        Layout(RoundOpeningEdit(k, 2), Trunc(yc - h / 2), Trunc(xc + 1), any && m.ARDShow[k] == 1.0f);
    }
    for (int k = 1; k <= kMaxItems; ++k) {
        m.ItemLoopIndex = k;
        const double xr = m.APX[k] * sx + x0;
        const double yr = y0 - m.APY[k] * sy;
        const bool any = m.PolygonOpeningCount > 0;
        Layout(PolygonOpeningEdit(k, 0), Trunc(yr + 3), Trunc(xr - w - 3), any && m.APYShow[k] == 1.0f);
        Layout(PolygonOpeningEdit(k, 1), Trunc(yr - h - 3), Trunc(xr - w - 3), any && m.APXShow[k] == 1.0f);
    }
    rectangle(ReinforcementEdit, m.ReinforcementCount, m.VerX, m.VerY, m.VerL, m.VerYShow, m.VerXShow, m.VerHShow,
              m.VerLShow);
}

void LayoutSectionEdits(DesignModel& m)
{
    const double sx = m.DrawScaleX;
    const double x0 = m.DrawOffsetX;
    const double xl = m.LoadBearingLeftX;
    const double ps = m.PlanScale;
    const double outer = m.PlanOuterY;
    const double inner = m.PlanInnerY;
    const float* d = m.DerivedOutlineCoords;
    const int w = m.EditWidthPosition;
    const int h = m.EditHeight;
    const bool standard = m.PolygonOutlineMode == 0;
    auto flag = [&](int k) { return m.GeometryDim[k] == 1; };
    const bool returnLeft = m.CornerReturnLeft == 1.0f;
    const bool returnRight = m.CornerReturnRight == 1.0f;

    auto checkBox = [&](const char* name, int left, bool visible) {
        Forms().SetPosition(kForm, name, left, m.DrawingFrameBottom - 10 - Forms().ControlHeight(kForm, name));
        Show(name, visible);
    };
    checkBox("CheckBox3", m.ElevationLeft + 10, flag(29) && standard);
    checkBox("CheckBox4", Trunc(m.ElementRightOffset * sx + xl - Forms().ControlWidth(kForm, "CheckBox4") + 25),
             flag(30) && standard);

    const int middle = Trunc((d[8] - d[0]) / 2.0 * sx + x0 - w / 2);
    Layout(4, Trunc(outer - m.Vors / 2.0 * ps - h / 2), middle, flag(4));
    Layout(5, Trunc(outer - (m.Damm / 2.0 + m.Vors) * ps - h / 2), Trunc((d[8] - d[0]) / 2.0 * sx + x0 + w / 2),
           flag(5));
    Layout(6, Trunc(m.Bges / 2.0 * ps + inner - h / 2), middle, flag(6));

    // A return too thin for a box gets it at its inner line instead of across the wall.
    const int acrossWall = Trunc(outer - (m.Vors + m.Damm + m.Bges) / 2.0 * ps - h / 2);
    auto returnFits = [&](float depth) { return h < (std::fabs(depth) - 4.0) * ps; };
    Place("Edit17", returnFits(m.Umbl) ? acrossWall : Trunc(outer - m.Umbl * ps + 5), m.ElevationLeft + 10);
    Place("Edit18", Trunc(inner - 5), Trunc(m.Vorl * sx + x0 + 5));
    Show("Edit17", returnLeft && flag(17) && standard);
    Show("Edit18", returnLeft && flag(18) && standard);
    Place("Edit19", returnFits(m.Umbr) ? acrossWall : Trunc(outer - m.Umbr * ps - 5),
          Trunc(m.ElementRightOffset * sx + xl + 15));
    Place("Edit20", Trunc(inner - 5), Trunc((m.Lges - m.Vorr) * sx + x0 - w + 3));
    Show("Edit19", returnRight && flag(19) && standard);
    Show("Edit20", returnRight && flag(20) && standard);
}

void LayoutBottomDetailEdits(DesignModel& m, float sectionOuterX, float sectionBottomY)
{
    const double ss = m.SideScale;
    const double sh = m.SideHeightScale;
    const double outerX = sectionOuterX;
    const double topEdge = m.SectionATopEdgeY;
    const int w = m.EditWidthPosition;
    const int h = m.EditHeight;
    const bool standard = m.PolygonOutlineMode == 0;
    auto flag = [&](int k) { return m.GeometryDim[k] == 1; };
    const double facingInner = m.Vors * ss + outerX;
    const double loadBearingFace = (m.Vors + m.InsulationThicknessLeft) * ss + outerX;

    // The reveal boxes and the detail check box stand at the lowest opening of section A's list.
    // Openings that all lie in the right half leave that list empty: the boxes then have nothing
    // to stand at and hide, instead of standing at an opening of an earlier drawing.
    const bool listed = m.SectionAOpeningCount > 0;
    const double openingBottom = m.SectionAOpeningBottomY[1];
    const double openingTop = m.SectionAOpeningTopY[1];
    const bool anyOpening = m.RectOpeningCount != 0 || m.RoundOpeningCount != 0 || m.PolygonOpeningCount != 0;

    // The check box stays inside section A's column: in a narrow window it moves left off the
    // outer face rather than across the front view's frame line.
    const int detailWidth = Forms().ControlWidth(kForm, "CheckBox5");
    const int detailLeft =
        std::max(m.DrawingFrameLeft + 4, std::min(Trunc(outerX), m.ElevationLeft - 4 - detailWidth));
    Forms().SetPosition(kForm, "CheckBox5", detailLeft, Trunc(openingBottom - 20));
    Show("CheckBox5", listed && m.RectOpeningCount != 0 && flag(31) && standard);
    Layout(21, Trunc(topEdge - 45), Trunc(m.Vovb / 2.0 * ss + outerX - w / 2), flag(21) && standard);
    Layout(22, Trunc(m.Vovo / 2.0 * sh + topEdge - h / 2), Trunc(loadBearingFace + 4),
           m.Vovb > m.Vors && flag(22) && standard);
    Place("Edit23", Trunc(openingTop + 3), Trunc(facingInner - w - 1));
    Place("Edit24", Trunc(openingTop - h - 3), Trunc(loadBearingFace + 4));
    Show("Edit23", listed && anyOpening && flag(23) && standard);
    Show("Edit24", listed && anyOpening && m.Fell > 0.0f && flag(24) && standard);
    Layout(25, Trunc(sectionBottomY + 6.0), Trunc(facingInner + 3), flag(25) && standard);
    Layout(26, Trunc(sectionBottomY - h - 3.0), Trunc(loadBearingFace + 4), m.Vuvb > m.Vors && flag(26) && standard);
}
