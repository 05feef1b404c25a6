#include "report/report_drawing.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/checks/anchor_checks.h"
#include "calc/checks/check_common.h"
#include "calc/fe/plate_fe.h"
#include "calc/geometry/polygon_intersection.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/geometry/round_openings.h"
#include "platform/core/number_text.h"
#include "report/report_chapters.h"
#include "report/report_drawing_parts.h"
#include "report/report_drawing_remedies.h"
#include "report/report_rows.h"
#include "report/labels/clearance.h"

namespace {

// ---- Title, centre of gravity, section marks -----------------------------------------------------

void DrawTitleAndMarks(PanelDrawer& dr)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const float top = dr.d.Frame.DrawingTop;
    dr.d.Titles.push_back(dr.Rotated() ? &DrawRotatedText(dr.b, 9, 1, top + 10.0f, m.DrawingOriginY - 70.0f, 90, m.UiText[945])
                                       : &DrawRotatedText(dr.b, 9, 1, m.DrawingOriginX, top + 10.0f, 0, m.UiText[945]));
    dr.d.ViewTitles.push_back(dr.d.Titles.back());

    // The centre of gravity means nothing for a corner element; it is not marked there.
    if (m.CornerPlateOn == 0) {
        const PagePoint c = dr.P(m.CentroidX, m.CentroidY);
        const std::string tx = FormatFixed(m.CentroidX, m.NumberPrecision, m.NumberDigits);
        const std::string ty = FormatFixed(m.CentroidY, m.NumberPrecision, m.NumberDigits);
        const float arm = CentreOfGravityArm(m);
        // The two numbers read as one label of two lines, the x over the y (turned, left of it),
        // just off the arm they read along, a unit apart and starting together. They belong to
        // that arm and are kept clear of the drawing's other lines, an opening's edge among them,
        // as the dimensions' numbers are, as one label: each moved on its own, they stood apart.
        ReportObject* x = nullptr;
        ReportObject* y = nullptr;
        const float h = MeasureDrawingText(4, ty).height;
        if (dr.Rotated()) {
            x = &DrawRotatedText(dr.b, 4, 0, c.x + 1.0f, c.y + 3.0f, 90, tx);
            y = &DrawRotatedText(dr.b, 4, 0, c.x + h + 2.0f, c.y + 3.0f, 90, ty);
            // both read upwards from where they start
            const ReportRect bx = MemoTextBox(*x), by = MemoTextBox(*y);
            y->top += float(bx.top + bx.height - (by.top + by.height));
        } else {
            x = &DrawRotatedText(dr.b, 4, 0, c.x + 3.0f, c.y + 1.0f, 0, tx);
            y = &DrawRotatedText(dr.b, 4, 0, c.x + 3.0f, c.y + h + 2.0f, 0, ty);
        }
        const float line = dr.Rotated() ? c.x : c.y;
        const float along = dr.Rotated() ? c.y : c.x;
        DimensionLabel label{x, false, line, along - arm, along + arm};
        label.mark = true;
        label.secondLine = y;
        dr.d.Labels.push_back(label);
        for (const auto& [dx, dy] : {std::pair{0.0f, -arm}, {0.0f, arm}, {-arm, 0.0f}, {arm, 0.0f}})
            DrawLine(dr.b, 1, 3, m.FacingLayerPenColor, c.x, c.y, dx, dy);
    }

    const float a = kSectionArrowLength * s;
    ReportObject* letters[2] = {nullptr, nullptr};
    for (const int side : {1, 2}) {
        const bool first = side == 1;
        const float x = first ? m.VXAbsXLi : m.VXAbsXRe;
        const float yb = std::fabs(x * m.OutlineSlopes[1]);
        const PagePoint top = dr.P(x, kSectionCutAboveFoot - yb);
        const PagePoint e = dr.P(x, -kSectionCutBelowFoot - yb);
        dr.Line(top, e, 1, 3);
        // the arrow head points away from the cut along the length
        const float f = first ? -1.0f : 1.0f;
        const PagePoint c1 = dr.Offset(e, f * kSectionArrowOff, 0.0f);
        const PagePoint c2 = dr.Offset(e, f * (kSectionArrowOff + a), -1.5f * a);
        const PagePoint c3 = dr.Offset(e, f * kSectionArrowOff, -3.0f * a);
        dr.Line(c1, c2);
        dr.Line(c2, c3);
        dr.Line(c3, c1);
        const std::string letter = first ? "A" : "B";
        ReportObject* memo = nullptr;
        if (dr.Rotated()) {
            memo = &DrawRotatedText(dr.b, 9, 1, e.x - 1.5f * a - 5.4f, first ? e.y + a + 1.0f : e.y - a - 16.0f, 0, letter);
        } else {
            const ReportTextSize size = MeasureDrawingText(9, letter);
            const float left = first ? e.x - 3.0f - a - size.height : e.x + 1.0f + a;
            memo = &DrawRotatedText(dr.b, 9, 1, left, e.y - 2.0f * a - size.width, 90, letter);
        }
        // The letter stands beyond the arrow's point, clear of it, where its printed line ends.
        constexpr double kArrowClear = labels::Keep(labels::Kind::Title, labels::Kind::Arrow);
        const ReportRect r = MemoTextBox(*memo);
        if (dr.Rotated())
            memo->top += first ? c2.y + kArrowClear - r.top : c2.y - kArrowClear - (r.top + r.height);
        else
            memo->left += first ? c2.x - kArrowClear - (r.left + r.width) : c2.x + kArrowClear - r.left;
        letters[side - 1] = memo;
    }
    // Where the two cuts lie close (on a narrow panel), "A" keeps on its side of "B": it moves
    // away from it along the element's length, the way its arrow points, as far as they run into
    // each other and a little more.
    const ReportRect ra = MemoTextBox(*letters[0]), rb = MemoTextBox(*letters[1]);
    constexpr double kApart = 2.0;
    if (ra.left < rb.left + rb.width + kApart && rb.left < ra.left + ra.width + kApart && ra.top < rb.top + rb.height + kApart &&
        rb.top < ra.top + ra.height + kApart) {
        if (dr.Rotated())
            letters[0]->top += float(rb.top + rb.height + kApart - ra.top);
        else
            letters[0]->left -= float(ra.left + ra.width + kApart - rb.left);
    }
    dr.d.Titles.push_back(letters[0]);
    dr.d.Titles.push_back(letters[1]);
}

// ---- Outlines, openings, reinforcements -----------------------------------------------------------

// A closed line through the points, each side drawn unless `skip` says so.
template <typename PointAt, typename Skip>
void ClosedLine(PanelDrawer& dr, int count, PointAt point, Skip skip, int width, int style, TColor colour)
{
    for (int k = 0; k < count; ++k) {
        if (skip(k))
            continue;
        const int next = k + 1 < count ? k + 1 : 0;
        const auto [x1, y1] = point(k);
        const auto [x2, y2] = point(next);
        dr.Line(dr.P(x1, y1), dr.P(x2, y2), width, style, colour);
    }
}

void DrawElementLines(PanelDrawer& dr)
{
    DesignModel& m = dr.m;
    const auto noSkip = [](int) { return false; };

    // Hidden edges of the thicker zones, as the elevation left them, and the reveal pieces.
    for (int n = 1; n <= ClampCount(m.EdgePieceCount, 21); ++n) {
        ClosedLine(
            dr, 4, [&](int k) { return std::pair{m.EdgePieceX[n][k], m.EdgePieceY[n][k]}; },
            [&](int k) { return m.EdgePiecePenUp[n][k] == -1.0f; }, 1, 2, m.FacingLayerPenColor);
    }
    for (int n = 1; n <= ClampCount(m.SurroundSegmentCount, 360); ++n) {
        ClosedLine(
            dr, 4, [&](int k) { return std::pair{m.SurroundSegmentX[n][k], m.SurroundSegmentY[n][k]}; }, noSkip, 1, 2,
            m.FacingLayerPenColor);
    }

    // Part outlines; at the corner plate the points on the plate's side stand out by the facing
    // layer, and the joint line closes them.
    const CornerJoint& joint = dr.d.Joint;
    const bool plate = m.CornerPlateOn == 1;
    for (int p = 0; p < std::min<int>(m.PartCount, static_cast<int>(m.PartOutlines.size())); ++p) {
        const PolygonPointList& part = m.PartOutlines[p];
        const int count = std::min<int>(m.PartOutlinePointCount[p], static_cast<int>(part.size()));
        ClosedLine(
            dr, count,
            [&](int k) { return std::pair{PartPointX(joint, plate, part[k].X), part[k].Y}; },
            noSkip, 1, 1, m.FacingLayerPenColor);
    }
    if (plate && m.PartOutlines.size() > 1) {
        const PolygonPointList& part = m.PartOutlines[1];
        const int count = static_cast<int>(part.size());
        if (joint.CornerJointFrom < count && joint.CornerJointTo < count) {
            const PolygonPoint& f = part[joint.CornerJointFrom];
            const PolygonPoint& t = part[joint.CornerJointTo];
            const PagePoint a = dr.P(f.X + joint.CornerJointShift, f.Y);
            const PagePoint c = dr.P(f.X + joint.CornerJointShift, t.Y);
            dr.Line(a, c, 1, 1, clWhite);
            dr.Line(a, c, 1, 3, m.FacingLayerPenColor);
        }
    }

    // Openings as the elevation drew them into the facing layer: dotted when they lie behind the
    // face; a side on the element's outline is painted out in white.
    const TColor pen = m.ReportAccentColor;
    for (int n = 1; n <= ClampCount(m.RectOpeningCount, kMaxItems); ++n) {
        if (m.RectOpeningInFacing[n] != 1)
            continue;
        if (m.PolygonOutlineMode == 1) {
            // a free outline cuts the rectangle as entered
            const float right = m.AX[n] + m.AL[n];
            const float top = m.AY[n] + m.AH[n];
            const PolygonPointList rectangle{PointAt(m.AX[n], m.AY[n]), PointAt(right, m.AY[n]), PointAt(right, top),
                                             PointAt(m.AX[n], top)};
            for (const PolygonPointList& piece : ItemPiecesInOutline(m, rectangle))
                ClosedLine(
                    dr, int(piece.size()), [&](int k) { return std::pair{piece[size_t(k)].X, piece[size_t(k)].Y}; },
                    noSkip, 1, m.ALage[n] > 0.0f ? 2 : 1, pen);
            continue;
        }
        const float* x = RectOpeningFacingX(m)[n];
        const float* y = RectOpeningFacingY(m)[n];
        const float* mark = RectOpeningFacingDimMark(m)[n];
        for (int k = 0; k < 6; ++k) {
            const int next = k + 1 < 6 ? k + 1 : 0;
            if (x[k] == x[next] && y[k] == y[next])
                continue;
            const PagePoint a = dr.P(x[k], y[k]);
            const PagePoint c = dr.P(x[next], y[next]);
            if (mark[k + 1] == kDimensionLeftOut)
                dr.Line(a, c, 2, 1, clWhite);
            else
                dr.Line(a, c, 1, m.ALage[n] > 0.0f ? 2 : 1, pen);
        }
    }
    for (int n = 1; n <= ClampCount(m.RoundOpeningCount, kMaxItems); ++n) {
        if (m.RoundOpeningInFacing[n] != 1)
            continue;
        for (const PolygonPointList& piece : RoundOpeningFacingPieces(m, n))
            ClosedLine(
                dr, int(piece.size()), [&](int k) { return std::pair{piece[size_t(k)].X, piece[size_t(k)].Y}; },
                noSkip, 1, m.ARLage[n] > 0.0f ? 2 : 1, pen);
    }
    // polygonal openings and reinforcements as the outline in use cuts them, as the calculation takes them
    auto drawPieces = [&](const PolygonPointList& item, int width, int style, TColor colour) {
        for (const PolygonPointList& piece : ItemPiecesInOutline(m, item))
            ClosedLine(
                dr, int(piece.size()), [&](int k) { return std::pair{piece[size_t(k)].X, piece[size_t(k)].Y}; }, noSkip,
                width, style, colour);
    };
    for (int n = 1; n <= ClampCount(m.PolygonOpeningCount, kMaxItems); ++n) {
        PolygonPointList polygon;
        for (int k = 1; k <= ClampCount(m.PolygonPointCount[n], kPolygonPointSlots - 1); ++k)
            polygon.push_back(PointAt(m.APX[n] + m.PolygonPointX[n][k], m.APY[n] + m.PolygonPointY[n][k]));
        drawPieces(polygon, 1, m.APLage[n] > 0.0f ? 2 : 1, pen);
    }
    for (int n = 1; n <= ClampCount(m.ReinforcementCount, kMaxItems); ++n) {
        const bool hidden = m.VerLage[n] > 0.0f;
        PolygonPointList corners;
        for (int k = 1; k <= 4; ++k)
            corners.push_back(PointAt(m.ReinforcementCornerX[n][k], m.ReinforcementCornerY[n][k]));
        drawPieces(corners, hidden ? 1 : 2, hidden ? 2 : 1, m.OpeningPenColor);
    }
}

// ---- Pin loads ------------------------------------------------------------------------------------

// Returns the chain's labels, to be kept apart from the other chains' labels once those are drawn.
std::vector<DimensionLabel> DrawPinLoads(PanelDrawer& dr, int pinNumber)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const PinMarks& pins = dr.d.Pins;
    const int rows = ClampCount(m.PinLoadCount, kLoadRowSlots - 1);
    const float w = m.LoadSymbolDims[0] * s;
    const float h = m.LoadSymbolDims[1] * s;
    const float chainY = m.ElementHeight + dr.d.Levels.PinChainLevel;
    auto drawSymbol = [&](int r) {
        const PagePoint p = dr.P(m.PinLoad[1][r], m.PinLoad[2][r]);
        if (dr.Rotated()) {
            DrawFrameRect(dr.b, 1, 2, w, h, p.x, p.y - w / 2.0f);
            const float th = MeasureDrawingText(6, std::to_string(pinNumber)).height;
            DrawNumberMarker(dr.b, 6, 1, p.x - (th + 3.0f), p.y, 90, pinNumber);
        } else {
            DrawFrameRect(dr.b, 1, 2, h, w, p.x - w / 2.0f, p.y);
        }
    };
    // A row the forces leave out is not drawn; one they take off the panel's length has no place on
    // the chain.
    for (int r = 1; r <= rows; ++r)
        if (LoadRowApplied(m, PointLoadTable::PinLoads, r) && !PinLoadOnChain(m, r))
            drawSymbol(r);
    std::vector<DimensionLabel> labels;
    if (pins.PinMarkCount == 0)
        return labels;
    for (int k = 1; k <= pins.PinMarkCount + 1; ++k) {
        if (k <= pins.PinMarkCount) {
            for (int r = 1; r <= rows; ++r)
                if (m.PinLoad[1][r] == pins.PinMarkX[k] && PinLoadOnChain(m, r))
                    drawSymbol(r);
        }
        const float from = k == 1 ? 0.0f : pins.PinMarkX[k - 1];
        const float to = k == pins.PinMarkCount + 1 ? m.Lges : pins.PinMarkX[k];
        const float length = to - from;
        if (!(length > 0.0f))
            continue;
        const std::string text = FormatFixed(length, m.NumberPrecision, m.NumberDigits);
        const ReportTextSize size = MeasureDrawingText(5, text);
        const PagePoint a = dr.P(from, chainY);
        const PagePoint c = dr.P(to, chainY);
        const bool fits = length * s > size.width + 4.0f;
        if (!dr.Rotated()) {
            DrawDimensionEndsH(dr.b, 0, a.x, a.y, c.x);
            float left = a.x + length / 2.0f * s - (size.width + 4.0f) / 2.0f;
            if (!fits)
                left = k == pins.PinMarkCount ? a.x - (size.width + 4.0f) : c.x + 4.0f;
            labels.push_back(
                {&DrawRotatedText(dr.b, 5, 0, left, a.y - (size.height + 3.0f), 0, text), !fits, a.y, a.x, c.x, false, true});
        } else {
            DrawDimensionEndsV(dr.b, 1, a.x, a.y, c.y);
            float top = a.y - length / 2.0f * s - (size.width + 4.0f) / 2.0f - 8.0f;
            if (!fits)
                top = k == pins.PinMarkCount + 1 ? c.y - size.width - 12.0f : a.y - 5.0f;
            labels.push_back({&DrawRotatedText(dr.b, 5, 0, a.x - (size.height + 3.0f) - 1.0f, top, 90, text), !fits, a.x,
                              c.y, a.y, false, true});
        }
    }
    return labels;
}

// ---- Anchors and fixings with their numbers -------------------------------------------------------

// The numbers of the drawing's symbols: those of the report's legend items (one list for the
// chapters and the drawing), 0 for a part the list does not hold.
struct ItemNumbers
{
    int pins = 0;
    int anchor[3] = {};  // [side 1, 2]
    int top[3] = {};     // [place 0 middle, 1 left, 2 right]
    int bottom[3] = {};
};

ItemNumbers NumberItems(const DesignModel& m)
{
    using anchor_checks::kLower;
    using anchor_checks::kUpper;
    ItemNumbers n;
    n.pins = ReportItemNumber(m, ReportItemKind::MortarSleeve);
    for (const int side : {1, 2})
        n.anchor[side] = ReportItemNumber(m, ReportItemKind::Anchor, 0, side);
    for (int place = 0; place < 3; ++place) {
        n.top[place] = ReportItemNumber(m, ReportItemKind::Place, kUpper, place);
        n.bottom[place] = ReportItemNumber(m, ReportItemKind::Place, kLower, place);
    }
    return n;
}

void DrawAnchorsAndFixings(PanelDrawer& dr, const ItemNumbers& numbers)
{
    const DesignModel& m = dr.m;
    const float head = m.VXBracketConstA[LoadPointVXType(m)];
    auto sleeve = [&](int i) { return dr.P(m.SleeveAbsX[i], m.SleeveAbsY[i]); };
    // places 0 middle, 1 left, 2 right; their fixing points at the bottom and the top
    constexpr int kBottomPoint[3] = {5, 1, 2};
    constexpr int kTopPoint[3] = {6, 3, 4};
    const bool plate = m.CornerPlateOn == 1;

    if (m.VXPresentLi == 1)
        DrawVXAnchor(dr, 1, dr.P(m.VXAbsXLi, m.VXAbsYLi - head), numbers.anchor[1]);
    if (m.VXPresentRe == 1)
        DrawVXAnchor(dr, 2, dr.P(m.VXAbsXRe, m.VXAbsYRe - head), numbers.anchor[2]);

    auto top = [&](int k) {
        if (m.VerAnkTypOb[k] == 1)
            DrawSupportFixing(dr, 2, k, sleeve(kTopPoint[k]), numbers.top[k]);
        else if (m.VerAnkTypOb[k] == 2)
            DrawUpperPinning(dr, k, sleeve(kTopPoint[k]), numbers.top[k]);
    };
    auto bottom = [&](int k, int type) {
        if (m.VerAnkTypUn[k] != type)
            return;
        const int i = kBottomPoint[k];
        const int number = numbers.bottom[k];
        if (type == 1) {
            DrawSupportFixing(dr, 1, k, sleeve(i), number);
        } else if (type == 2) {
            DrawLowerPinning(dr, k, 1, sleeve(i), number);
            if (m.FixingClassType2Un[k] == 3) {
                const float d = k == 1 || (k == 0 && m.CornerPlateLeft == 1) ? 1.0f : -1.0f;
                // both pins of a pair belong to one place and show its number
                DrawLowerPinning(dr, k, 2, dr.P(m.SleeveAbsX[i] + d * m.PinPairSpacingUn[k], m.SleeveAbsY[i]), number);
            }
        } else if (type == 3) {
            DrawLowerRail(dr, k, sleeve(i), number);
        }
    };

    if (dr.Rotated()) {
        for (const int k : {1, 0, 2}) {
            if (k != 0 || plate)
                top(k);
        }
        for (const int k : {1, 0, 2}) {
            if (k != 0 || plate)
                bottom(k, m.VerAnkTypUn[k]);
        }
        return;
    }
    // The overview's order, which only matters where symbols overlap.
    top(1);
    top(2);
    if (plate)
        top(0);
    for (const int type : {1, 2, 3}) {
        bottom(1, type);
        bottom(2, type);
    }
    if (plate) {
        for (const int type : {1, 2, 3})
            bottom(0, type);
    }
}

// The legend of the turned drawing: a marker and a line of text per item, in columns reading up
// from the element's start. It stands beyond everything drawn below the element along its
// columns (the length chains, the corner plate's chain, the fixings' dimensions), so that no tick
// of a chain runs through its texts.
void DrawLegend(PanelDrawer& dr, size_t drawingFrom)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    std::deque<ReportObject>& objects = dr.b.ReportPageRef->objects;
    const size_t legendFrom = objects.size();
    const int count = ClampCount(dr.b.ReportItemCount, 15);
    for (int n = 1; n <= count; ++n) {
        const float h = MeasureDrawingText(6, std::to_string(n)).height;
        const float cx = m.DrawingOriginX + dr.d.Levels.HeightChainLevel[0] * s + 30.0f + (h + 2.0f) * static_cast<float>(n);
        const float cy = m.DrawingOriginY;
        DrawNumberMarker(dr.b, 6, 1, cx, cy, 90, n);
        AddDrawingMemo(dr.b, 6, 1, clBlack, 90, cx - h / 2.0f - 3.0f, m.DrawingOriginY - h - 800.0f, 800.0f, 800.0f,
                       "-  " + dr.b.ReportItemTexts[n]);
    }
    constexpr float kClear = float(labels::Keep(labels::Kind::Legend, labels::Kind::Line));
    // moved across the sheet past what it meets, until it meets nothing
    for (int attempt = 0; attempt < 8 && legendFrom < objects.size(); ++attempt) {
        const PageBox box = ObjectsBox(objects, legendFrom, objects.size());
        float past = box.left;
        for (size_t i = drawingFrom; i < legendFrom; ++i) {
            const std::optional<PageBox> e = ShownBox(objects[i]);
            if (e && e->left < box.right + kClear && box.left - kClear < e->right && e->top < box.bottom + kClear &&
                box.top - kClear < e->bottom)
                past = std::max(past, e->right + kClear);
        }
        if (!(past > box.left))
            break;
        for (size_t i = legendFrom; i < objects.size(); ++i)
            objects[i].left += past - box.left;
    }
}

}  // namespace

// Where an object shows on the page: a text where its lines are, the others their bounds; an
// object that does not show (an empty text, a line painted out in white) has no box.
std::optional<PageBox> ShownBox(const ReportObject& o)
{
    if (o.kind == ReportObjectKind::Memo) {
        if (ReportPlainText(o.text, o.html).empty())
            return std::nullopt;
        const ReportRect r = MemoTextBox(o);
        return PageBox{float(r.left), float(r.top), float(r.left + r.width), float(r.top + r.height)};
    }
    if (o.kind == ReportObjectKind::Picture || (o.kind == ReportObjectKind::Line && o.lineColor == clWhite))
        return std::nullopt;
    return PageBox{float(std::min(o.left, o.left + o.width)), float(std::min(o.top, o.top + o.height)),
                   float(std::max(o.left, o.left + o.width)), float(std::max(o.top, o.top + o.height))};
}

// Where the objects [from, to) show together.
PageBox ObjectsBox(const std::deque<ReportObject>& objects, size_t from, size_t to)
{
    PageBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (size_t i = from; i < to; ++i)
        if (const std::optional<PageBox> e = ShownBox(objects[i]))
            box = {std::min(box.left, e->left), std::min(box.top, e->top), std::max(box.right, e->right),
                   std::max(box.bottom, e->bottom)};
    return box;
}

PageBox LinesBox(const ReportPage& page, size_t from)
{
    PageBox box;
    bool any = false;
    for (size_t i = from; i < page.objects.size(); ++i) {
        const ReportObject& o = page.objects[i];
        if (o.kind != ReportObjectKind::Line || o.lineColor == clWhite)
            continue;
        const PageBox e{float(std::min(o.left, o.left + o.width)), float(std::min(o.top, o.top + o.height)),
                        float(std::max(o.left, o.left + o.width)), float(std::max(o.top, o.top + o.height))};
        box = any ? PageBox{std::min(box.left, e.left), std::min(box.top, e.top), std::max(box.right, e.right),
                            std::max(box.bottom, e.bottom)}
                  : e;
        any = true;
    }
    return box;
}

PageBox DrawingRoom(const ReportBuild& b, DrawingOrientation orientation)
{
    const ReportPage& page = *b.ReportPageRef;
    const ReportBand* header = page.Band(ReportBandKind::PageHeader);
    const ReportBand* footer = page.Band(ReportBandKind::PageFooter);
    PageBox room{0.0f, header ? float(header->top + header->height) : 0.0f, float(page.PrintableWidth()),
                 footer ? float(footer->top) : float(page.PrintableHeight())};
    if (orientation == DrawingOrientation::Rotated)
        room.bottom = std::min(room.bottom, float(b.ReportDrawingWidth));
    else if (b.ReportContentBand != nullptr)
        room.bottom = std::min(room.bottom, float(b.ReportContentBand->top + TextBelowOverviewY(b)));
    return room;
}

namespace {

// The drawing's numbers kept clear of its lines, texts and symbols, tied back to their segments
// where they move off them (see labels::KeepLabelsClearOfLines).
void KeepNumbersClear(PanelDrawer& dr)
{
    const bool overview = !dr.Rotated();
    const labels::LabelPage page{dr.b.ReportPageRef->objects,
                                 dr.d.Labels,
                                 dr.d.Boxes[overview ? 0 : 1],
                                 DrawingRoom(dr.b, overview ? DrawingOrientation::Overview : DrawingOrientation::Rotated),
                                 dr.d.ArmLines,
                                 [&](const ReportObject& o) { return IsDimensionEndDisc(dr.b, o); },
                                 [&](PagePoint a, PagePoint c) { dr.Line(a, c); }};
    const labels::PlacedNumbers placed = labels::KeepLabelsClearOfLines(page, overview);
    for (const int chain : {0, 1, 2})
        dr.d.OpeningChainUnread[chain] = dr.d.OpeningChainUnread[chain] || placed.openingChainUnread[chain];
    for (const int side : {0, 1})
        dr.d.OverallHeightLineShort[side] = std::max(dr.d.OverallHeightLineShort[side], placed.overallHeightLineShort[side]);
    for (const int place : {0, 1, 2})
        dr.d.TopFixingNumberUnplaced[place] = dr.d.TopFixingNumberUnplaced[place] || placed.topFixingUnplaced[place];
}

// Each top fixing whose distance to the top edge left its number with no clear place on the
// overview as last drawn has it set beyond the top edge, where it was not yet. Returns whether any
// did: the overview is drawn again.
bool SetTopFixingNumbersBeyond(ReportDrawingState& d)
{
    bool again = false;
    for (const int place : {0, 1, 2}) {
        if (d.TopFixingNumberUnplaced[place] && !d.TopFixingNumberBeyond[place])
            d.TopFixingNumberBeyond[place] = again = true;
    }
    return again;
}

// The chains beyond the top fixings' line run as much further off as that line did for a top
// fixing's number set beyond the top edge, where they stood in the way of the line's own number,
// and did not yet. Returns whether they move: the overview is drawn again.
bool MoveTheTopChainsOut(ReportDrawingState& d)
{
    if (!(d.TopChainsShort > d.TopChainsOut))
        return false;
    d.TopChainsOut = d.TopChainsShort;
    return true;
}

// A drawing whose scale its length sets leaves room across its box (page 1: in its height; turned:
// across the page), which lay between the titles of the views, on their line at the box's edge,
// and the views: on a low panel the titles stood 45 to 60 mm above their views. The views move,
// whole and as they are drawn, to a gap below their titles: page 1's to the top of its box, where
// the text below takes the room left; the turned one, which stands alone on its page, with its
// titles into the middle across the page.
void BringTheViewsToTheirTitles(PanelDrawer& dr, size_t drawingFrom)
{
    constexpr float kGap = 12.0f;
    std::deque<ReportObject>& objects = dr.b.ReportPageRef->objects;
    const bool rotated = dr.Rotated();
    if (!rotated)
        dr.d.OverviewRaised = 0.0f;
    auto isTitle = [&](const ReportObject& o) {
        return std::find(dr.d.ViewTitles.begin(), dr.d.ViewTitles.end(), &o) != dr.d.ViewTitles.end();
    };
    // across the box: page y on page 1, page x turned
    float titlesFrom = 1e9f, titlesTo = -1e9f, viewsFrom = 1e9f, viewsTo = -1e9f;
    for (size_t i = drawingFrom; i < objects.size(); ++i) {
        const std::optional<PageBox> e = ShownBox(objects[i]);
        if (!e)
            continue;
        const float from = rotated ? e->left : e->top, to = rotated ? e->right : e->bottom;
        float& low = isTitle(objects[i]) ? titlesFrom : viewsFrom;
        float& high = isTitle(objects[i]) ? titlesTo : viewsTo;
        low = std::min(low, from);
        high = std::max(high, to);
    }
    const float free = viewsFrom - titlesTo - kGap;
    if (!(titlesTo > titlesFrom) || !(viewsTo > viewsFrom) || !(free > 0.0f))
        return;
    // turned: the titles move in by as much as the views move out of the page's far side
    float titlesBy = 0.0f;
    if (rotated) {
        const float across = float(dr.b.ReportDrawingHeight);
        titlesBy = std::clamp((free + across - viewsTo - titlesFrom) / 2.0f, 0.0f, free);
    }
    const float viewsBy = titlesBy - free;
    for (size_t i = drawingFrom; i < objects.size(); ++i)
        (rotated ? objects[i].left : objects[i].top) += isTitle(objects[i]) ? titlesBy : viewsBy;
    (rotated ? dr.m.DrawingOriginX : dr.m.DrawingOriginY) += viewsBy;
    if (rotated)
        dr.d.Frame.DrawingTop += titlesBy;
    else
        dr.d.OverviewRaised = -viewsBy;
}

// Draws the panel; returns whether every title found a clear place.
bool DrawPanelAtScale(ReportBuild& b, DrawingOrientation orientation, float maxScale)
{
    DesignModel& m = b.Model;
    ReportDrawingState& d = b.Drawing;
    PanelDrawer dr{b, m, d};
    // the turned drawing keeps room for the chains at the levels the overview set
    PlaceDrawing(m, d.Frame, orientation, b.ReportDrawingWidth, b.ReportDrawingHeight, maxScale,
                 orientation == DrawingOrientation::Rotated ? &d.Levels : nullptr);
    const size_t drawingFrom = b.ReportPageRef->objects.size();
    const bool overview = orientation == DrawingOrientation::Overview;
    if (overview) {
        // the values the rotated drawing and the tables read later in the same report
        ComputePinMarks(m, d.Pins);
        if (m.CornerPlateOn == 1)
            ComputeCornerJoint(m, d.Joint);
        d.Levels = ChainLevelsAt(m, d.Frame.DrawingScale, d.Frame.OpeningEdgesSecondRow, d.Frame.OpeningEdgesRowBelow,
                                 d.TopChainsOut);
        CollectOpeningEdges(m, d.Edges);
    }
    const ItemNumbers numbers = NumberItems(m);
    d.Labels.clear();
    d.Titles.clear();
    d.ViewTitles.clear();
    d.LoadNotes.clear();
    d.ArmLines.clear();
    d.PlacesPastTheRoom.clear();
    std::fill(std::begin(d.OpeningChainUnread), std::end(d.OpeningChainUnread), false);
    std::fill(std::begin(d.OverallHeightLineShort), std::end(d.OverallHeightLineShort), 0.0f);
    std::fill(std::begin(d.TopFixingLineBeyond), std::end(d.TopFixingLineBeyond), 0.0f);
    std::fill(std::begin(d.TopFixingNumberUnplaced), std::end(d.TopFixingNumberUnplaced), false);
    d.TopChainsShort = 0.0f;
    std::fill(std::begin(d.VXTopDistanceFrom), std::end(d.VXTopDistanceFrom), 1.0f);
    std::fill(std::begin(d.VXTopDistanceTo), std::end(d.VXTopDistanceTo), 0.0f);
    std::fill(std::begin(d.VXTopNumberGapFrom), std::end(d.VXTopNumberGapFrom), 1.0f);
    std::fill(std::begin(d.VXTopNumberGapTo), std::end(d.VXTopNumberGapTo), 0.0f);

    DrawTitleAndMarks(dr);
    const size_t elementFrom = b.ReportPageRef->objects.size();
    DrawElementLines(dr);
    d.Boxes[overview ? 0 : 1] = {};
    d.Boxes[overview ? 0 : 1].Panel = LinesBox(*b.ReportPageRef, elementFrom);
    std::vector<DimensionLabel> pinChain;
    if (m.PinLoadCount > 0 && numbers.pins > 0) {
        std::string& sleeve = b.ReportItemTexts[numbers.pins];
        const std::string kind = m.ReportTexts[20] + " ";
        // the legend names the pins' sleeve with its kind, once however often the page is drawn
        if (!overview && sleeve.rfind(kind, 0) != 0)
            sleeve = kind + sleeve;
        pinChain = DrawPinLoads(dr, numbers.pins);
    }
    DrawDimensionChains(dr, std::move(pinChain));
    DrawAnchorsAndFixings(dr, numbers);
    DrawSections(dr);
    SeparateChainLabels(dr);
    const size_t legendFrom = b.ReportPageRef->objects.size();
    if (!overview)
        DrawLegend(dr, drawingFrom);
    const labels::TitlesPage titles{b.ReportPageRef->objects, drawingFrom, DrawingRoom(b, orientation), d.Labels, d.ArmLines,
                                    d.Boxes[overview ? 0 : 1]};
    const bool titlesClear = labels::KeepTitlesClear(titles, d.Titles, 60.0) == 0;
    // a load's name stays by its arrows
    labels::KeepTitlesClear(titles, d.LoadNotes, 20.0, 0.5, true);
    KeepNumbersClear(dr);
    d.Labels.clear();
    // the markers at the parts, not those of the legend, which stand by their texts
    labels::KeepMarkersClear({b.ReportPageRef->objects, drawingFrom, legendFrom, [&](PagePoint a, PagePoint c) { dr.Line(a, c); }});
    BringTheViewsToTheirTitles(dr, drawingFrom);
    d.Titles.clear();
    d.ViewTitles.clear();
    d.LoadNotes.clear();
    d.ArmLines.clear();
    return titlesClear;
}

// Each drawing fills its room: page 1's above the chapters, the turned one its page between the
// header and the footer. Its scale is worked out from the panel's extents with margins for what
// stands around it; where the chains, the sections' numbers or the legend still reach past the
// room (into the page header, off the printable area), it is drawn again smaller, so that every
// drawing stays whole on its sheet whatever the panel's proportions. A drawing whose title finds
// no clear place (the chains of a panel drawn at the largest scale reach up to the header) is
// drawn again smaller too, which leaves it room; so is one with a number whose only clear place
// lies past the room (a pins' number on its own ticks under the header), by as much as it lacks.
// One whose chain of the openings (the x edges' or the heights') left a number with no clear
// place, untied off its segment with no place tied to it, or nearer another dimension line than
// its own, is drawn again at its scale: the heights of three or more openings in a chain either
// side of the panel instead of one, and a chain that still leaves one so given way to the note
// on the openings' table (its numbers stand in that table; see OpeningChainRemedies for what a
// chain tries before). On the overview, a crowded height chain's number spread nearer the overall
// height line beyond it than its own line has that line moved out, at the drawing's scale, by what
// it lacks.
void DrawPanel(ReportBuild& b, DrawingOrientation orientation)
{
    ReportPage& page = *b.ReportPageRef;
    const size_t from = page.objects.size();
    const bool rotated = orientation == DrawingOrientation::Rotated;
    if (!rotated) {
        b.Drawing.OverviewScaleLimit = 0.0f;
        std::fill(std::begin(b.Drawing.TopFixingNumberBeyond), std::end(b.Drawing.TopFixingNumberBeyond), false);
        b.Drawing.TopChainsOut = 0.0f;
    }
    OpeningChainRemedies remedies(b.Drawing, rotated);
    float* out = b.Drawing.OverallHeightLineOut;
    const bool* rowBeyond = b.Drawing.OpeningHeightsRowBeyond;
    const bool& secondRow = b.Drawing.Frame.OpeningEdgesSecondRow;
    const float rowOut = HeightChainRowAcross();
    const float* lacks = b.Drawing.OverallHeightLineShort;
    // (the turned drawing has no use for it and leaves the overview's as it was drawn)
    auto rowsBeyond = [&] {
        if (!rotated)
            for (const int side : {0, 1})
                out[side] = rowBeyond[side] ? rowOut : 0.0f;
    };
    auto drawAt = [&](float maxScale) {
        // (drawn again smaller, a chain keeps the row it took)
        rowsBeyond();
        bool clear = DrawPanelAtScale(b, orientation, maxScale);
        // (once at most for each top fixing: the number stands beyond the top edge then)
        if (!rotated && SetTopFixingNumbersBeyond(b.Drawing)) {
            page.objects.erase(page.objects.begin() + std::ptrdiff_t(from), page.objects.end());
            clear = DrawPanelAtScale(b, orientation, maxScale);
            // (and once more where the chains beyond the fixings' line make way for its number)
            if (MoveTheTopChainsOut(b.Drawing)) {
                page.objects.erase(page.objects.begin() + std::ptrdiff_t(from), page.objects.end());
                clear = DrawPanelAtScale(b, orientation, maxScale);
            }
        }
        // (eight times at most: a chain may leave a number unread only once another has given way,
        // the heights' split chains only once they are split, have their row and are spread, and
        // the x edges' once it has its second row, its row below and once it is spread)
        for (int again = 0; again < 8 && remedies.TakeNext(); ++again) {
            rowsBeyond();
            page.objects.erase(page.objects.begin() + std::ptrdiff_t(from), page.objects.end());
            clear = DrawPanelAtScale(b, orientation, maxScale);
        }
        // (once more at most, where the number, with more room, took another place still short)
        for (int again = 0; again < 2 && !rotated && (lacks[0] > 0.0f || lacks[1] > 0.0f); ++again) {
            out[0] += lacks[0];
            out[1] += lacks[1];
            page.objects.erase(page.objects.begin() + std::ptrdiff_t(from), page.objects.end());
            clear = DrawPanelAtScale(b, orientation, maxScale);
        }
        return clear;
    };
    bool titlesClear = drawAt(0.0f);
    const PageBox room = DrawingRoom(b, orientation);
    // the overview's foot is its box's, where the chapters' text begins
    const float top = room.top, right = room.right;
    const float bottom = rotated ? room.bottom : std::numeric_limits<float>::infinity();
    bool refitted = false;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const PageBox e = ObjectsBox(page.objects, from, page.objects.size());
        const float ox = b.Model.DrawingOriginX, oy = b.Model.DrawingOriginY;
        // each side's reach from the origin against the room there
        float factor = 1.0f;
        auto fit = [&](float room, float reach) {
            if (reach > room && reach > 0.0f)
                factor = std::min(factor, std::max(room, 0.0f) / reach);
        };
        fit(ox, ox - e.left);
        fit(right - ox, e.right - ox);
        fit(oy - top, oy - e.top);
        fit(bottom - oy, e.bottom - oy);
        if (!titlesClear)
            factor = std::min(factor, 0.9f);
        const float shown = factor < 1.0f ? factor * 0.98f : 1.0f;
        // A number's place past the room comes into it with a unit to spare, no more: drawn a
        // little smaller still, the pins' chain may run together and take a row with leaders.
        factor = 1.0f;
        for (const PageBox& p : b.Drawing.PlacesPastTheRoom) {
            constexpr float kSpare = 1.0f;
            fit(ox, ox - p.left + kSpare);
            fit(right - ox, p.right - ox + kSpare);
            fit(oy - top, oy - p.top + kSpare);
            fit(bottom - oy, p.bottom - oy + kSpare);
        }
        if (!(std::min(shown, factor) < 1.0f))
            return;
        const float scale = b.Drawing.Frame.DrawingScale * std::min(shown, factor);
        if (!rotated)
            b.Drawing.OverviewScaleLimit = scale;
        page.objects.erase(page.objects.begin() + std::ptrdiff_t(from), page.objects.end());
        const bool hadSecondRow = secondRow;
        titlesClear = drawAt(scale);
        // The x edges' chain that read in its second row's room at the larger scale and gave way
        // at this one stands without that room: the drawing no longer rises in its box, and is
        // fitted again from its full scale, not from the one the room's drawing needed. (Only the
        // overview takes that room.) That fitting has its attempts anew: the room's drawing may
        // have taken them all, and the full scale's drawing stood past its box, its chains in the
        // page header.
        if (hadSecondRow && !secondRow) {
            b.Drawing.OverviewScaleLimit = 0.0f;
            page.objects.erase(page.objects.begin() + std::ptrdiff_t(from), page.objects.end());
            titlesClear = drawAt(0.0f);
            if (!refitted) {
                refitted = true;
                attempt = -1;
            }
        }
    }
}

}  // namespace

void DrawPanelOverview(ReportBuild& build)
{
    const std::deque<ReportObject>& objects = build.ReportPageRef->objects;
    const size_t from = objects.size();
    DrawPanel(build, DrawingOrientation::Overview);
    // Raised to its titles, the drawing leaves room at its box's foot: the text below takes it,
    // a gap below the drawing's lowest object.
    constexpr float kGap = 8.0f;
    if (!(build.Drawing.OverviewRaised > 0.0f) || build.ReportContentBand == nullptr)
        return;
    const float foot = ObjectsBox(objects, from, objects.size()).bottom;
    const float boxTop = float(build.ReportContentBand->top) + float(TextBelowOverviewY(build) - build.ReportDrawingHeight);
    build.ReportDrawingHeight = std::min(build.ReportDrawingHeight, int32_t(std::ceil(foot + kGap - boxTop)));
}

void PlaceOverviewAsDrawn(DesignModel& m, DrawingFrame& frame, const ReportBuild& build)
{
    frame.OpeningEdgesSecondRow = build.Drawing.Frame.OpeningEdgesSecondRow;
    frame.OpeningEdgesRowBelow = build.Drawing.Frame.OpeningEdgesRowBelow;
    PlaceDrawing(m, frame, DrawingOrientation::Overview, ReportDrawingBoxWidth(build), kOverviewBoxHeight,
                 build.Drawing.OverviewScaleLimit);
    m.DrawingOriginY -= build.Drawing.OverviewRaised;
}

void DrawPanelRotated(ReportBuild& build)
{
    DrawPanel(build, DrawingOrientation::Rotated);
}
