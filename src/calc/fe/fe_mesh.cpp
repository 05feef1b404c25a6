#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/calculation_messages.h"
#include "calc/checks/check_common.h"
#include "calc/checks/failed_checks.h"
#include "calc/fe/plate_fe.h"
#include "calc/geometry/facing_openings.h"
#include "calc/geometry/polygon_primitives.h"
#include "calc/loads/load_tables.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "model/text_language.h"

namespace {

// Outline edge test of the divisor: a mesh over an outline of only horizontal and vertical edges
// is coarser than one over an outline with sloped edges.
float MeshDivisor(const DesignModel& m)
{
    float divisor = 50.0f;
    for (int part = 0; part < m.PartCount && part < int(m.PartOutlines.size()); ++part) {
        const PolygonPointList& outline = m.PartOutlines[std::size_t(part)];
        const int count = std::min(int(outline.size()), m.PartOutlinePointCount[part]);
        int straight = 0;
        for (int j = 0; j < count; ++j) {
            const PolygonPoint& a = outline[std::size_t(j)];
            const PolygonPoint& b = outline[std::size_t((j + 1) % count)];
            if (a.X == b.X || a.Y == b.Y)
                ++straight;
        }
        divisor = straight == count ? 50.0f : 70.0f;
    }
    return divisor;
}

// More divisions along one side than any mesh within the degree-of-freedom limit can have; a count
// beyond it is refused before it is converted to an integer.
constexpr double kMaxDivisions = double(kMaxFeDofCount);

// Divisions of a side of the given length into elements of the given size: the quotient rounded
// up, at least 1. The quotient is not rounded to a float: 102 / 20.3999996 is a little above 5 and
// gives 6. Returns -1 when there is no such count (a size of 0 or below, or a length or size that
// is no number) and kMaxDivisions + 1 when there are more than kMaxDivisions.
double Divisions(float length, float size)
{
    const double ratio = double(length) / double(size);
    if (!(size > 0.0f) || std::isnan(ratio))
        return -1.0;
    if (ratio > kMaxDivisions)
        return kMaxDivisions + 1.0;
    double count = std::trunc(ratio);
    if (ratio - count > 0.0)
        count += 1.0;
    return std::max(count, 1.0);
}

void RefuseMesh(DesignModel& m, long long dofs)
{
    m.FEPossible = 0;
    const bool many = dofs > kMaxFeDofCount * 100LL;
    const std::string most = std::to_string(kMaxFeDofCount);
    RecordFeSkipReason(m, {"FE-Berechnung: das Netz wäre zu fein (" + (many ? "sehr viele" : std::to_string(dofs)) +
                               " Freiheitsgrade, höchstens " + most + "); es gelten die Kräfte des Einfeldsystems.",
                           "FE calculation: the mesh would be too fine (" + (many ? "a great many" : std::to_string(dofs)) +
                               " degrees of freedom, at most " + most + "); the forces of the single-span system apply."});
}

void RefuseUnsizedMesh(DesignModel& m)
{
    m.FEPossible = 0;
    RecordFeSkipReason(m, {"FE-Berechnung: das Element hat keine Fläche, über die sich ein Netz legen ließe; es gelten "
                           "die Kräfte des Einfeldsystems.",
                           "FE calculation: the element has no area to lay a mesh over; the forces of the single-span "
                           "system apply."});
}

}  // namespace

void RecordFeSkipReason(DesignModel& m, const GermanEnglishText& line)
{
    RecordCalculationMessage(m, line.In(TextLanguage(m)));
    if (std::find(m.FESkipReasons.begin(), m.FESkipReasons.end(), line) == m.FESkipReasons.end())
        m.FESkipReasons.push_back(line);
}

std::vector<float> MergeMeshLines(std::vector<float> lines, const std::vector<float>& keys, float centre)
{
    // lines[1..count], slot 0 unused.
    const int count = int(lines.size()) - 1;
    if (count < 2)
        return lines;
    const float quarter = (lines[2] - lines[1]) / 4.0f;
    std::vector<float> extra;
    for (int i = 2; i <= count; ++i) {
        float& low = lines[std::size_t(i - 1)];
        float& high = lines[std::size_t(i)];
        if (high < centre) {
            std::vector<float> near;
            for (float v : keys) {
                if (low < v && v <= high - quarter)
                    extra.push_back(v);
                else if (high - quarter < v && v < high)
                    near.push_back(v);
            }
            if (!near.empty()) {
                const float largest = *std::max_element(near.begin(), near.end());
                for (float v : near)
                    if (v != largest)
                        extra.push_back(v);
                high = largest;
            }
        } else {
            const bool keyOnLine = std::find(keys.begin(), keys.end(), low) != keys.end();
            if (!keyOnLine) {
                float smallest = 0.0f;
                bool found = false;
                for (float v : keys) {
                    if (low < v && v <= low + quarter && (!found || v < smallest)) {
                        smallest = v;
                        found = true;
                    }
                }
                if (found)
                    low = smallest;
            }
            for (float v : keys)
                if (low < v && v < high)
                    extra.push_back(v);
        }
    }
    std::sort(extra.begin(), extra.end());
    extra.erase(std::unique(extra.begin(), extra.end()), extra.end());
    std::vector<float> merged{0.0f, lines[1]};
    for (int i = 2; i <= count; ++i) {
        for (float v : extra)
            if (merged.back() < v && v < lines[std::size_t(i)])
                merged.push_back(v);
        if (lines[std::size_t(i)] > merged.back())
            merged.push_back(lines[std::size_t(i)]);
    }
    return merged;
}

namespace {

// Mesh lines closer than this are one line, cm. A sliver element between two lines a few hundredths
// of a centimetre apart is so much stiffer than its neighbours that the solve loses a noticeable
// part of the loads; every key still lies within the node search's half centimetre of a line.
constexpr float kMinMeshLineGap = 0.5f;

// Drops the lines (slots 1..n) that lie within kMinMeshLineGap of the line kept before them. A line
// through a fixing or VX key point (`held`, sorted) is kept in place of a plain line close to it,
// the edge lines included, so that the supports stay exactly on their nodes. Of two such lines
// close together the one nearer the centre of gravity stays: a sliver between them would spoil the
// solve as much as any other, and the support whose line goes takes the node beside it, which lies
// inside the panel even when both points sit on a sloped edge.
std::vector<float> DropSliverLines(const std::vector<float>& lines, const std::vector<float>& held, float centre)
{
    auto isHeld = [&held](float v) { return std::binary_search(held.begin(), held.end(), v); };
    std::vector<float> kept{0.0f};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (kept.size() > 1 && lines[i] - kept.back() < kMinMeshLineGap) {
            if (!isHeld(lines[i]))
                continue;
            if (!isHeld(kept.back()) || std::fabs(lines[i] - centre) < std::fabs(kept.back() - centre))
                kept.back() = lines[i];
            continue;
        }
        kept.push_back(lines[i]);
    }
    return kept;
}

struct KeyPoint
{
    float x;
    float y;
};

// A key point of the plate model that lies off the panel or in one of its openings: where it lies
// and that the single-span system's forces apply, in German and in English. A point on the panel
// (`onPanel`) whose node no element of the plate holds and no opening touches lies at a sloped
// edge of the outline, where the model leaves out the elements the edge cuts.
GermanEnglishText OffPanelText(const std::string& german, const std::string& english, KeyPoint at,
                               FacingPointPlace place, bool onPanel = false)
{
    const std::string where = " (X " + CoordinateText(at.x) + ", Y " + CoordinateText(at.y) + ") ";
    const bool opening = place == FacingPointPlace::InOpening;
    const bool edge = !opening && onPanel;
    return {"Achtung! " + german + where +
                (opening ? "liegt in einer Öffnung der Platte"
                 : edge  ? "liegt am Rand der Platte, wo das Plattenmodell keine Elemente hat"
                         : "liegt außerhalb der Platte") +
                "; ohne FE-Berechnung gelten die Kräfte des Einfeldsystems.",
            "Attention! " + english + where +
                (opening ? "lies in an opening of the panel"
                 : edge  ? "lies at the panel's edge, where the plate model has no elements"
                         : "lies outside the panel") +
                "; without the FE calculation the forces of the single-span system apply."};
}

// Fixings 1 to 4: bottom left, bottom right, top left, top right.
GermanEnglishText OffPanelFixingText(int fixing, KeyPoint at, FacingPointPlace place, bool onPanel = false)
{
    const int level = fixing <= 2 ? anchor_checks::kLower : anchor_checks::kUpper;
    const int side = fixing % 2 == 1 ? anchor_checks::kLeft : anchor_checks::kRight;
    return OffPanelText("Der Befestigungspunkt " + PlaceNameIn(0, level, side),
                        "The fixing point " + PlaceNameIn(1, level, side), at, place, onPanel);
}

// The VX load points in the order the mesh takes them: the left anchor's, then the right one's.
GermanEnglishText OffPanelLoadPointText(const DesignModel& m, int point, KeyPoint at, FacingPointPlace place,
                                        bool onPanel = false)
{
    const int side = point == 1 && m.VXPresentLi == 1 ? anchor_checks::kLeft : anchor_checks::kRight;
    return OffPanelText("Der Lastpunkt des Fassadenplattenankers " + AnchorPlaceNameIn(m, 0, side),
                        "The load point of the facade panel anchor " + AnchorPlaceNameIn(m, 1, side), at, place, onPanel);
}

// A row of a load table at its point (pin loads, horizontal additional loads).
GermanEnglishText OffPlateLoadRowText(PointLoadTable table, int row, KeyPoint at, FacingPointPlace place)
{
    const std::string number = std::to_string(row);
    return OffPanelText("Die Last in Zeile " + number + " der Tabelle \"" + LoadTableName(table, 0) + "\"",
                        "The load in row " + number + " of the table \"" + LoadTableName(table, 1) + "\"", at, place, true);
}

bool InsideOne(DesignModel& m, const PolygonPointList& outline, int count, float x, float y)
{
    IsInsideOutline(m, outline, count, x, y);
    return m.HitResult == 1;
}

// The box of an outline's first `count` points; an element corner outside it is none of them.
struct OutlineBox
{
    // Points that are no number match no corner and stay out of the box.
    float left = std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    float right = -std::numeric_limits<float>::infinity();
    float top = -std::numeric_limits<float>::infinity();
    OutlineBox(const PolygonPointList& outline, int count)
    {
        for (int v = 0; v < count && v < int(outline.size()); ++v) {
            const PolygonPoint& p = outline[std::size_t(v)];
            if (p.X < left)
                left = p.X;
            if (p.X > right)
                right = p.X;
            if (p.Y < bottom)
                bottom = p.Y;
            if (p.Y > top)
                top = p.Y;
        }
    }
    bool Holds(const KeyPoint& p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};

int VertexMatches(const PolygonPointList& outline, int count, const KeyPoint corners[4], const OutlineBox& box)
{
    if (!box.Holds(corners[0]) && !box.Holds(corners[1]) && !box.Holds(corners[2]) && !box.Holds(corners[3]))
        return 0;
    int matches = 0;
    for (int v = 0; v < count && v < int(outline.size()); ++v)
        for (int k = 0; k < 4; ++k)
            if (outline[std::size_t(v)].X == corners[k].x && outline[std::size_t(v)].Y == corners[k].y)
                ++matches;
    return matches;
}

}  // namespace

bool FeNodeHeldByPlate(const DesignModel& m, int column, int row)
{
    const int nx = m.FELineCountX;
    const int ny = m.FELineCountY;
    for (int r = row - 1; r <= row; ++r)
        for (int c = column - 1; c <= column; ++c) {
            if (r < 1 || r >= ny || c < 1 || c >= nx)
                continue;
            const std::size_t e = std::size_t((r - 1) * (nx - 1) + c);
            if (e < m.FEElements.size() && m.FEElements[e].Thickness > 0.0)
                return true;
        }
    return false;
}

void BuildFeMesh(DesignModel& m)
{
    // A factor of 0 or below cannot make a mesh: it counts as the option being off.
    if (m.FEGridFactorOn == 0 || !(m.FE_StepFak > 0.0f))
        m.FE_StepFak = 1.0f;
    const float divisor = MeshDivisor(m);
    const float xmin = m.ElementBoundingBox[0];
    const float ymin = m.ElementBoundingBox[1];
    const float w = m.ElementBoundingBox[2] - xmin;
    const float h = m.ElementBoundingBox[3] - ymin;
    const float area = w * h;
    const float size = std::sqrt(area / divisor) * m.FE_StepFak;
    const double columns = Divisions(w, size);
    const double rows = Divisions(h, size);
    m.FENodeGrid.clear();
    m.FENodeState.clear();
    m.FEElements.clear();
    if (columns < 0.0 || rows < 0.0) {
        m.FELineCountX = m.FELineCountY = 0;
        RefuseUnsizedMesh(m);
        return;
    }
    // Counted in double: a grid factor near 0 gives counts far beyond any integer.
    const double dofCount = 3.0 * (columns + 1.0) * (rows + 1.0);
    if (dofCount > kMaxFeDofCount) {
        m.FELineCountX = int(std::min(columns, kMaxDivisions + 1.0));
        m.FELineCountY = int(std::min(rows, kMaxDivisions + 1.0));
        RefuseMesh(m, (long long)std::min(dofCount, 1e15));
        return;
    }
    const int nx = int(columns);
    const int ny = int(rows);
    m.FELineCountX = nx;
    m.FELineCountY = ny;
    m.FEGridStepX = double(w) / nx;
    m.FEGridStepY = double(h) / ny;
    m.FENodeGrid.assign(std::size_t(ny + 1), std::vector<FeGridPoint>(std::size_t(nx + 1)));
    for (int k = 0; k <= ny; ++k)
        for (int l = 0; l <= nx; ++l)
            m.FENodeGrid[std::size_t(k)][std::size_t(l)] = {float(xmin + l * m.FEGridStepX), float(ymin + k * m.FEGridStepY)};
    ClassifyFeMesh(m);
}

namespace {

// What the steps of ClassifyFeMesh hand on to one another.
struct MeshClassification
{
    std::vector<float> X, Y;                                  // the mesh lines, slots 1..n
    std::vector<KeyPoint> fixing = std::vector<KeyPoint>(5);  // fixings 1..4
    bool hasOpenings = false;
    bool hasItems = false;
    int openingCount = 0;
    int itemCount = 0;
    int horCount = 0;  // rows of the horizontal additional loads
    int pinCount = 0;  // rows of the pin loads
    // The points the plate model cannot take, for the message list.
    std::vector<GermanEnglishText> offPanel;
};

// The lines of the regular grid that BuildFeMesh laid, slots 1..n+1. A grid whose rows and columns
// do not match its line counts cannot be classified: false.
bool ReadGridLines(const DesignModel& m, MeshClassification& mesh)
{
    const int nx = m.FELineCountX;
    const int ny = m.FELineCountY;
    if (int(m.FENodeGrid.size()) != ny + 1 || m.FENodeGrid.empty() || int(m.FENodeGrid[0].size()) != nx + 1)
        return false;
    mesh.X = std::vector<float>(std::size_t(nx + 2));
    mesh.Y = std::vector<float>(std::size_t(ny + 2));
    for (int i = 1; i <= nx + 1; ++i)
        mesh.X[std::size_t(i)] = m.FENodeGrid[0][std::size_t(i - 1)].X;
    for (int j = 1; j <= ny + 1; ++j)
        mesh.Y[std::size_t(j)] = m.FENodeGrid[std::size_t(j - 1)][0].Y;
    return true;
}

// Node entries of an earlier run must not carry a load onto a node of this mesh.
void ForgetNodesOfEarlierRun(DesignModel& m)
{
    for (int k = 0; k < 5; ++k)
        m.FEAnchorNodeCol[k] = m.FEAnchorNodeRow[k] = m.FEAnchorSlot[k] = 0;
    for (int k = 0; k < 3; ++k)
        m.FEVXNodeCol[k] = m.FEVXNodeRow[k] = 0;
    for (int k = 0; k < kLoadRowSlots; ++k) {
        m.FEHorLoadNodeCol[k] = m.FEHorLoadNodeRow[k] = 0;
        m.FEPinLoadNodeCol[k] = m.FEPinLoadNodeRow[k] = 0;
    }
}

// The points that hold the plate: the four fixings at their sleeves and the load point of each VX
// anchor present, the left one's first.
void CollectSupportPoints(DesignModel& m, MeshClassification& mesh)
{
    m.FEAnchorPointCount = 4;
    for (int k = 1; k <= 4; ++k)
        mesh.fixing[std::size_t(k)] = {m.SleeveAbsX[k], m.SleeveAbsY[k]};

    m.FEVXPointCount = 0;
    if (m.VXPresentLi == 1) {
        ++m.FEVXPointCount;
        m.FEVXPointX[m.FEVXPointCount] = m.VXAbsXLi;
        m.FEVXPointY[m.FEVXPointCount] = m.VXAbsYLi - m.VXLoadPointOffsetLi;
    }
    if (m.VXPresentRe == 1) {
        ++m.FEVXPointCount;
        m.FEVXPointX[m.FEVXPointCount] = m.VXAbsXRe;
        m.FEVXPointY[m.FEVXPointCount] = m.VXAbsYRe - m.VXLoadPointOffsetRe;
    }
}

// How many openings, items and load rows shape the mesh: no more outlines than the lists hold,
// and load rows counted from 1 within the tables' slots.
void CountOutlinesAndLoadRows(const DesignModel& m, MeshClassification& mesh)
{
    mesh.hasOpenings = !m.PartOpeningOutlines.empty() && m.PartOpeningCount[0] > 0;
    mesh.hasItems = !m.ItemOutlines.empty() && m.ItemOutlineCount[0] > 0;
    mesh.openingCount = mesh.hasOpenings ? std::min(m.PartOpeningCount[0], int(m.PartOpeningOutlines[0].size())) : 0;
    mesh.itemCount = mesh.hasItems ? std::min(m.ItemOutlineCount[0], int(m.ItemOutlines[0].size())) : 0;
    mesh.horCount = std::clamp(m.AddLoadHorCount, 0, kLoadRowSlots - 1);
    mesh.pinCount = std::clamp(m.PinLoadCount, 0, kLoadRowSlots - 1);
}

// Points of opening `p` and item `k` of part 0: no more than its outline holds.
int OpeningPointCount(const DesignModel& m, int p)
{
    return std::min(int(m.PartOpeningOutlines[0][std::size_t(p)].size()), m.PartOpeningPointCount[0][std::size_t(p)]);
}

int ItemPointCount(const DesignModel& m, int k)
{
    return std::min(int(m.ItemOutlines[0][std::size_t(k)].size()), m.ItemOutlinePointCount[0][std::size_t(k)]);
}

// The box, which speaks of the fixing points, goes with its OK; the list keeps which point it
// was and what the forces are.
void SayOffPanel(DesignModel& m, const std::vector<GermanEnglishText>& offPanel, bool box = true)
{
    if (box)
        ShowMessageBox(m.UiText[952], "Korvesta", MsgButtons::Ok, MsgIcon::Warning);
    for (const GermanEnglishText& line : offPanel)
        RecordFeSkipReason(m, line);
}

// A fixing or VX load point off the panel or in an opening has no plate to hold: the plate model
// is given up, and the single-span system's forces stand.
void RefuseSupportPointsOffPanel(DesignModel& m, MeshClassification& mesh)
{
    for (int k = 1; k <= 4; ++k) {
        const FacingPointPlace place = PlaceOnFacing(m, mesh.fixing[std::size_t(k)].x, mesh.fixing[std::size_t(k)].y);
        if (place != FacingPointPlace::OnPanel) {
            m.FEPossible = 0;
            mesh.offPanel.push_back(OffPanelFixingText(k, mesh.fixing[std::size_t(k)], place));
        }
    }
    for (int k = 1; k <= m.FEVXPointCount; ++k) {
        const FacingPointPlace place = PlaceOnFacing(m, m.FEVXPointX[k], m.FEVXPointY[k]);
        if (place != FacingPointPlace::OnPanel) {
            m.FEPossible = 0;
            mesh.offPanel.push_back(OffPanelLoadPointText(m, k, {m.FEVXPointX[k], m.FEVXPointY[k]}, place));
        }
    }
    if (m.FEPossible == 0)
        SayOffPanel(m, mesh.offPanel);
}

// The points the mesh's lines must pass through: supports and loads sit exactly on nodes, and
// the elements follow the edges of openings and items.
std::vector<KeyPoint> MeshKeyPoints(const DesignModel& m, const MeshClassification& mesh)
{
    std::vector<KeyPoint> keys;
    for (int k = 1; k <= 4; ++k)
        keys.push_back(mesh.fixing[std::size_t(k)]);
    for (int k = 1; k <= m.FEVXPointCount; ++k)
        keys.push_back({m.FEVXPointX[k], m.FEVXPointY[k]});
    // A corner between a horizontal and a vertical edge of the outline (a notch's, a step's) is a
    // corner of the plate's elements: between lines of the regular grid the elements it cuts lost
    // the plate below a notch down to the next line, and with a door below a notch nothing was left
    // of the lintel between them, so that the plate fell apart in two.
    if (!m.PartOutlines.empty()) {
        const PolygonPointList& outline = m.PartOutlines[0];
        const int count = std::min(int(outline.size()), m.PartOutlinePointCount[0]);
        auto straight = [](const PolygonPoint& a, const PolygonPoint& b) { return a.X == b.X || a.Y == b.Y; };
        for (int j = 0; j < count; ++j) {
            const PolygonPoint& before = outline[std::size_t((j + count - 1) % count)];
            const PolygonPoint& corner = outline[std::size_t(j)];
            const PolygonPoint& after = outline[std::size_t((j + 1) % count)];
            if (straight(before, corner) && straight(corner, after))
                keys.push_back({corner.X, corner.Y});
        }
    }
    for (int p = 0; p < mesh.openingCount; ++p)
        for (int v = 0; v < OpeningPointCount(m, p); ++v)
            keys.push_back({m.PartOpeningOutlines[0][std::size_t(p)][std::size_t(v)].X, m.PartOpeningOutlines[0][std::size_t(p)][std::size_t(v)].Y});
    for (int k = 0; k < mesh.itemCount; ++k)
        for (int v = 0; v < ItemPointCount(m, k); ++v)
            keys.push_back({m.ItemOutlines[0][std::size_t(k)][std::size_t(v)].X, m.ItemOutlines[0][std::size_t(k)][std::size_t(v)].Y});
    // A row that acts nowhere does not shape the mesh either.
    for (int k = 1; k <= mesh.horCount; ++k)
        if (LoadRowOnPanel(m, PointLoadTable::HorizontalLoads, k))
            keys.push_back({m.AddLoadHor[1][k], m.AddLoadHor[2][k]});
    for (int k = 1; k <= mesh.pinCount; ++k)
        if (LoadRowOnPanel(m, PointLoadTable::PinLoads, k))
            keys.push_back({m.PinLoad[1][k], m.PinLoad[2][k]});
    return keys;
}

// The regular lines moved onto the key points, with lines added through the others and slivers
// dropped, in x and in y; the model keeps the lines the nodes lie on.
void PlaceMeshLines(DesignModel& m, MeshClassification& mesh, const std::vector<KeyPoint>& keys)
{
    std::vector<float> keyX, keyY;
    for (const KeyPoint& p : keys) {
        keyX.push_back(p.x);
        keyY.push_back(p.y);
    }
    for (auto* list : {&keyX, &keyY}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    // Where two lines come too close, the one through a support is kept.
    std::vector<float> heldX, heldY;
    for (int k = 1; k <= 4; ++k) {
        heldX.push_back(mesh.fixing[std::size_t(k)].x);
        heldY.push_back(mesh.fixing[std::size_t(k)].y);
    }
    for (int k = 1; k <= m.FEVXPointCount; ++k) {
        heldX.push_back(m.FEVXPointX[k]);
        heldY.push_back(m.FEVXPointY[k]);
    }
    std::sort(heldX.begin(), heldX.end());
    std::sort(heldY.begin(), heldY.end());
    mesh.X = DropSliverLines(MergeMeshLines(mesh.X, keyX, m.CentroidX), heldX, m.CentroidX);
    mesh.Y = DropSliverLines(MergeMeshLines(mesh.Y, keyY, m.CentroidY), heldY, m.CentroidY);
    m.FELineCountX = int(mesh.X.size()) - 1;
    m.FELineCountY = int(mesh.Y.size()) - 1;
    m.FEMeshLineX = mesh.X;
    m.FEMeshLineY = mesh.Y;
}

// Each node's state: 0 on the plate, 1 in an opening, 2 on an item, 3 off the panel; an item's
// test comes last and wins over an opening's. The mesh has void nodes where any is 1 or 3.
void ClassifyNodes(DesignModel& m, const MeshClassification& mesh)
{
    const int NX = m.FELineCountX;
    const int NY = m.FELineCountY;
    m.FEHasVoidNodes = 0;
    m.FENodeState.assign(std::size_t(NY + 1), std::vector<int32_t>(std::size_t(NX + 1), 0));
    const OutlineEdgeSet outline = OutlineEdgeSet::Polygon(m, 0);
    const OutlineEdgeSet openingEdges = OutlineEdgeSet::OpeningsFront(m);
    const OutlineEdgeSet itemEdges = OutlineEdgeSet::OpeningsBack(m);
    for (int r = 1; r <= NY; ++r) {
        for (int c = 1; c <= NX; ++c) {
            const float x = mesh.X[std::size_t(c)];
            const float y = mesh.Y[std::size_t(r)];
            outline.Test(m, x, y);
            int state = m.HitResult == 1 ? 0 : 3;
            if (mesh.hasOpenings) {
                openingEdges.Test(m, x, y);
                if (m.HitResult == 1)
                    state = 1;
            }
            if (mesh.hasItems) {
                itemEdges.Test(m, x, y);
                if (m.HitResult == 1)
                    state = 2;
            }
            m.FENodeState[std::size_t(r)][std::size_t(c)] = state;
            if (state == 3 || state == 1)
                m.FEHasVoidNodes = 1;
        }
    }
}

// Each element's size and thickness: none where a corner lies off the panel, the facing less the
// opening's depth in an opening, the facing and the item on an item. The middle is tested only
// where a corner node says so; an element that an outline's corners span exactly has every
// corner on that outline's edge and is found by its corners instead.
void SetElementThicknesses(DesignModel& m, const MeshClassification& mesh)
{
    const std::vector<float>& X = mesh.X;
    const std::vector<float>& Y = mesh.Y;
    const int NX = m.FELineCountX;
    const int NY = m.FELineCountY;
    std::vector<OutlineBox> openingBoxes;
    for (int p = 0; p < mesh.openingCount; ++p)
        openingBoxes.emplace_back(m.PartOpeningOutlines[0][std::size_t(p)], OpeningPointCount(m, p));
    std::vector<OutlineBox> itemBoxes;
    for (int k = 0; k < mesh.itemCount; ++k)
        itemBoxes.emplace_back(m.ItemOutlines[0][std::size_t(k)], ItemPointCount(m, k));

    m.FEElementCount = (NX - 1) * (NY - 1);
    m.FEElements.assign(std::size_t(m.FEElementCount + 1), FeElementRecord{});
    int e = 0;
    for (int r = 1; r < NY; ++r) {
        for (int c = 1; c < NX; ++c) {
            FeElementRecord& element = m.FEElements[std::size_t(++e)];
            element.Width = double(X[std::size_t(c + 1)]) - double(X[std::size_t(c)]);
            element.Height = double(Y[std::size_t(r + 1)]) - double(Y[std::size_t(r)]);
            const int states[4] = {m.FENodeState[std::size_t(r)][std::size_t(c)], m.FENodeState[std::size_t(r)][std::size_t(c + 1)],
                                   m.FENodeState[std::size_t(r + 1)][std::size_t(c)], m.FENodeState[std::size_t(r + 1)][std::size_t(c + 1)]};
            auto anyState = [&](int s) { return std::find(std::begin(states), std::end(states), s) != std::end(states); };
            const KeyPoint corners[4] = {{X[std::size_t(c)], Y[std::size_t(r)]}, {X[std::size_t(c + 1)], Y[std::size_t(r)]},
                                         {X[std::size_t(c)], Y[std::size_t(r + 1)]}, {X[std::size_t(c + 1)], Y[std::size_t(r + 1)]}};
            const float midX = float(double(X[std::size_t(c)]) + element.Width / 2.0);
            const float midY = float(double(Y[std::size_t(r)]) + element.Height / 2.0);

            element.Thickness = anyState(3) ? 0.0 : double(m.Vors);
            if (anyState(1))
                for (int p = 0; p < mesh.openingCount; ++p)
                    if (InsideOne(m, m.PartOpeningOutlines[0][std::size_t(p)], OpeningPointCount(m, p), midX, midY))
                        element.Thickness = double(m.Vors) - double(m.PartOpeningDepth[0][std::size_t(p)]);
            for (int p = 0; p < mesh.openingCount; ++p)
                if (VertexMatches(m.PartOpeningOutlines[0][std::size_t(p)], OpeningPointCount(m, p), corners, openingBoxes[std::size_t(p)]) == 4)
                    element.Thickness = double(m.Vors) - double(m.PartOpeningDepth[0][std::size_t(p)]);
            if (anyState(2))
                for (int k = 0; k < mesh.itemCount; ++k)
                    if (InsideOne(m, m.ItemOutlines[0][std::size_t(k)], ItemPointCount(m, k), midX, midY))
                        element.Thickness = double(m.Vors) + double(m.ItemThickness[0][std::size_t(k)]);
            for (int k = 0; k < mesh.itemCount; ++k)
                if (VertexMatches(m.ItemOutlines[0][std::size_t(k)], ItemPointCount(m, k), corners, itemBoxes[std::size_t(k)]) == 4)
                    element.Thickness = double(m.Vors) + double(m.ItemThickness[0][std::size_t(k)]);
        }
    }
}

// A point takes the nearest node within half a centimetre, the later one of equally near nodes.
// Lines half a centimetre apart both lie within reach of a point on one of them, and the node
// beside a fixing on a sloped edge may lie outside the panel. `best` is the distance of the node
// the point has taken so far; true when node (x, y) takes its place.
bool NodeNearerThanBest(float px, float py, float x, float y, double& best)
{
    auto near = [](float a, float b) { return std::fabs(a - b) <= 0.5f; };
    if (!near(px, x) || !near(py, y))
        return false;
    const double d = std::fabs(double(px) - x) + std::fabs(double(py) - y);
    if (d > best)
        return false;
    best = d;
    return true;
}

// The node of each fixing, VX load point and load row. A fixing's node also tells which sleeve
// slot sits at that fixing.
void FindNodesOfPoints(DesignModel& m, const MeshClassification& mesh)
{
    const int NX = m.FELineCountX;
    const int NY = m.FELineCountY;
    constexpr double kUnmatched = 1.0e30;
    double fixingBest[5] = {kUnmatched, kUnmatched, kUnmatched, kUnmatched, kUnmatched};
    double vxBest[3] = {kUnmatched, kUnmatched, kUnmatched};
    std::vector<double> horBest(std::size_t(mesh.horCount + 1), kUnmatched);
    std::vector<double> pinBest(std::size_t(mesh.pinCount + 1), kUnmatched);
    for (int r = 1; r <= NY; ++r) {
        for (int c = 1; c <= NX; ++c) {
            const float x = mesh.X[std::size_t(c)];
            const float y = mesh.Y[std::size_t(r)];
            for (int k = 1; k <= 4; ++k) {
                if (!NodeNearerThanBest(mesh.fixing[std::size_t(k)].x, mesh.fixing[std::size_t(k)].y, x, y, fixingBest[k]))
                    continue;
                m.FEAnchorNodeCol[k] = c;
                m.FEAnchorNodeRow[k] = r;
                for (int p = 1; p <= 4; ++p)
                    if (m.SleeveAbsX[p] == mesh.fixing[std::size_t(k)].x && m.SleeveAbsY[p] == mesh.fixing[std::size_t(k)].y)
                        m.FEAnchorSlot[p] = k;
            }
            for (int k = 1; k <= m.FEVXPointCount; ++k) {
                if (NodeNearerThanBest(m.FEVXPointX[k], m.FEVXPointY[k], x, y, vxBest[k])) {
                    m.FEVXNodeCol[k] = c;
                    m.FEVXNodeRow[k] = r;
                }
            }
            for (int k = 1; k <= mesh.horCount; ++k) {
                if (NodeNearerThanBest(m.AddLoadHor[1][k], m.AddLoadHor[2][k], x, y, horBest[std::size_t(k)])) {
                    m.FEHorLoadNodeCol[k] = c;
                    m.FEHorLoadNodeRow[k] = r;
                }
            }
            for (int k = 1; k <= mesh.pinCount; ++k) {
                if (NodeNearerThanBest(m.PinLoad[1][k], m.PinLoad[2][k], x, y, pinBest[std::size_t(k)])) {
                    m.FEPinLoadNodeCol[k] = c;
                    m.FEPinLoadNodeRow[k] = r;
                }
            }
        }
    }
}

// A point on an opening's edge passes the inside tests, yet where the opening takes the plate
// away on every side of it (a fixing at the foot of a door) its node is held by no element: the
// plate would hang on the other fixings alone, and the forces of a system that cannot stand would
// be printed as calculated. Such a point lies in the opening.
FacingPointPlace PlaceOfNode(const DesignModel& m, int col, int row)
{
    if (FeNodeHeldByPlate(m, col, row))
        return FacingPointPlace::OnPanel;
    const int NX = m.FELineCountX;
    const int NY = m.FELineCountY;
    bool opening = false;
    for (int r = row - 1; r <= row; ++r)
        for (int c = col - 1; c <= col; ++c) {
            if (r < 1 || r >= NY || c < 1 || c >= NX)
                continue;
            for (const int state : {m.FENodeState[std::size_t(r)][std::size_t(c)], m.FENodeState[std::size_t(r)][std::size_t(c + 1)],
                                    m.FENodeState[std::size_t(r + 1)][std::size_t(c)],
                                    m.FENodeState[std::size_t(r + 1)][std::size_t(c + 1)]})
                opening = opening || state == 1;
        }
    return opening ? FacingPointPlace::InOpening : FacingPointPlace::OffPanel;
}

// A row of the load tables on the panel is taken by the single-span system; where the plate model
// has no plate at its node it would act on nothing there. `xs` and `ys` are the table's x and y
// columns.
void SayLoadRowsOffThePlate(const DesignModel& m, std::vector<GermanEnglishText>& offPanel, PointLoadTable table,
                            int count, const int32_t* nodeCol, const int32_t* nodeRow, const float* xs, const float* ys)
{
    for (int k = 1; k <= count; ++k) {
        if (!LoadRowOnPanel(m, table, k) || nodeCol[k] < 1)
            continue;
        const FacingPointPlace place = PlaceOfNode(m, nodeCol[k], nodeRow[k]);
        if (place != FacingPointPlace::OnPanel)
            offPanel.push_back(OffPlateLoadRowText(table, k, {xs[k], ys[k]}, place));
    }
}

// The supports and loads whose nodes no element of the plate holds give the plate model up.
// These points lie on the panel: the box, which says they lie outside it, comes only for one in
// an opening's reach; one at a sloped edge is named by its line alone.
void RefusePointsOffThePlate(DesignModel& m, MeshClassification& mesh)
{
    bool inOpening = false;
    for (int k = 1; k <= 4; ++k) {
        if (m.FEAnchorNodeCol[k] < 1)
            continue;
        const FacingPointPlace place = PlaceOfNode(m, m.FEAnchorNodeCol[k], m.FEAnchorNodeRow[k]);
        inOpening = inOpening || place == FacingPointPlace::InOpening;
        if (place != FacingPointPlace::OnPanel)
            mesh.offPanel.push_back(OffPanelFixingText(k, mesh.fixing[std::size_t(k)], place, true));
    }
    for (int k = 1; k <= m.FEVXPointCount; ++k) {
        if (m.FEVXNodeCol[k] < 1)
            continue;
        const FacingPointPlace place = PlaceOfNode(m, m.FEVXNodeCol[k], m.FEVXNodeRow[k]);
        inOpening = inOpening || place == FacingPointPlace::InOpening;
        if (place != FacingPointPlace::OnPanel)
            mesh.offPanel.push_back(OffPanelLoadPointText(m, k, {m.FEVXPointX[k], m.FEVXPointY[k]}, place, true));
    }
    SayLoadRowsOffThePlate(m, mesh.offPanel, PointLoadTable::PinLoads, mesh.pinCount, m.FEPinLoadNodeCol, m.FEPinLoadNodeRow,
                           m.PinLoad[1], m.PinLoad[2]);
    SayLoadRowsOffThePlate(m, mesh.offPanel, PointLoadTable::HorizontalLoads, mesh.horCount, m.FEHorLoadNodeCol,
                           m.FEHorLoadNodeRow, m.AddLoadHor[1], m.AddLoadHor[2]);
    if (!mesh.offPanel.empty()) {
        m.FEPossible = 0;
        SayOffPanel(m, mesh.offPanel, inOpening);
    }
}

}  // namespace

// Lays the mesh's lines through the points that matter, classifies its nodes and elements and
// finds the nodes of the supports and loads; FEPossible stays 1 only where the plate model can
// stand.
void ClassifyFeMesh(DesignModel& m)
{
    MeshClassification mesh;
    if (!ReadGridLines(m, mesh)) {
        m.FEPossible = 0;
        return;
    }
    ForgetNodesOfEarlierRun(m);
    CollectSupportPoints(m, mesh);
    CountOutlinesAndLoadRows(m, mesh);
    m.FEPossible = 1;
    RefuseSupportPointsOffPanel(m, mesh);

    PlaceMeshLines(m, mesh, MeshKeyPoints(m, mesh));
    const long long dofs = 3LL * m.FELineCountX * m.FELineCountY;
    if (dofs > kMaxFeDofCount) {
        RefuseMesh(m, dofs);
        return;
    }
    ClassifyNodes(m, mesh);
    SetElementThicknesses(m, mesh);
    if (m.FEPossible != 1)
        return;
    FindNodesOfPoints(m, mesh);
    RefusePointsOffThePlate(m, mesh);
}
