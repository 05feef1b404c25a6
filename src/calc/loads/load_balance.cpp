#include "calc/loads/load_balance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/checks/anchor_checks.h"
#include "calc/checks/check_common.h"
#include "calc/checks/failed_checks.h"
#include "calc/geometry/side_distances.h"
#include "calc/loads/anchor_actions.h"
#include "calc/loads/corner_plate_distribution.h"
#include "calc/loads/load_tables.h"
#include "model/design_model.h"
#include "platform/core/number_text.h"
#include "model/text_language.h"

using namespace anchor_checks;

namespace {

// Forces are stored as floats and summed over a few terms; the plate model's solve holds the balance
// to a few parts in ten thousand. A sum that misses its load by more than this is no rounding.
constexpr double kRelativeTolerance = 1e-3;
constexpr double kAbsoluteTolerance = 0.005;  // kN, half the last digit the report prints

bool Balances(double sum, double load, double scale)
{
    return std::fabs(sum - load) <= kRelativeTolerance * std::max({std::fabs(load), std::fabs(sum), scale})
                                        + kAbsoluteTolerance;
}

std::string Number(const DesignModel& m, double value)
{
    return FormatFixed(value, m.NumberPrecision, m.NumberDigits);
}

bool German(const DesignModel& m)
{
    return !InEnglish(m);
}

// A row of a load table that acted on the system the forces came from: on the panel, and in the
// plate model on a node of the facing layer.
bool RowActs(const DesignModel& m, PointLoadTable table, int row)
{
    if (!LoadRowOnPanel(m, table, row))
        return false;
    if (m.FESolved == 1 && table != PointLoadTable::VerticalLoads && row < kLoadRowSlots)
        return m.FELoadRowOffPlate[int(table)][row] == 0;
    return true;
}

// The x at which the two VX anchors' shares of a vertical load stand together.
double SharedAt(const DesignModel& m, double shareLeft, double shareRight)
{
    const double sum = shareLeft + shareRight;
    return sum != 0.0 ? (shareLeft * m.VXAbsXLi + shareRight * m.VXAbsXRe) / sum : 0.0;
}

// Whether the shares of the two VX anchors have their moment about x where the load has it: a share
// may be off by half of its last printed digit at its lever arm.
bool SharesStandAt(const DesignModel& m, double shareLeft, double shareRight, double x)
{
    const double armLeft = double(m.VXAbsXLi) - x;
    const double armRight = double(m.VXAbsXRe) - x;
    const double moment = shareLeft * armLeft + shareRight * armRight;
    return std::fabs(moment) <= kRelativeTolerance * (std::fabs(shareLeft * armLeft) + std::fabs(shareRight * armRight))
                                    + kAbsoluteTolerance * (std::fabs(armLeft) + std::fabs(armRight));
}

// The l1 that brings the centre of gravity between two VX anchors, when `pulled` would get a pull:
// the anchor on the other side moves past it, to less than its distance from that end. Where the
// VX type in use keeps a greater least edge distance, the engineer could type no such l1, for the
// box raises it: the line says so and names a type that can stand there.
std::string WhichDistanceBringsTheCentreBetween(const DesignModel& m, int pulled)
{
    const bool de = German(m);
    const bool moveLeft = pulled == kRight;
    const PanelEnds ends = SideDistanceEnds(m);
    const double most = moveLeft ? double(m.CentroidX) - ends.left : double(ends.right) - m.CentroidX;
    const std::string side = de ? (moveLeft ? "links" : "rechts") : (moveLeft ? "left" : "right");
    const double least = VXLeastEdgeDistance(m);
    if (!std::isfinite(most) || !std::isfinite(least) || !(most > 0.0))
        return {};
    if (most > least)
        return de ? " Dafür muss l1 " + side + " kleiner sein als " + Number(m, most) + " cm."
                  : " For that l1 " + side + " must be less than " + Number(m, most) + " cm.";
    // Of the types that leave room, the one whose least edge distance comes nearest the one in use.
    int type = 0;
    for (int t = 1; t <= 5; ++t)
        if (m.VXMinEdgeDistance[t] < most && (type == 0 || m.VXMinEdgeDistance[t] >= m.VXMinEdgeDistance[type]))
            type = t;
    const std::string here = de ? " Kein l1 " + side + " ab " + Number(m, least)
                                      + " cm (kleinster Randabstand des VX-Typs) bringt ihn dorthin"
                                : " No l1 " + side + " from " + Number(m, least)
                                      + " cm (least edge distance of the VX type) brings it there";
    if (type == 0)
        return de ? here + ", und kein VX-Typ hält weniger als " + Number(m, most) + " cm Randabstand."
                  : here + ", and no VX type keeps an edge distance less than " + Number(m, most) + " cm.";
    const std::string name = std::string("VX2-") + char('A' + type - 1);
    return de ? here + ": VX-Typ " + name + " (ab " + Number(m, m.VXMinEdgeDistance[type]) + " cm) wählen und l1 " + side
                    + " kleiner als " + Number(m, most) + " cm."
              : here + ": choose the VX type " + name + " (from " + Number(m, m.VXMinEdgeDistance[type])
                    + " cm) and l1 " + side + " less than " + Number(m, most) + " cm.";
}

void CheckDeadLoadShares(const DesignModel& m, std::vector<std::string>& lines)
{
    const bool left = m.VXPresentLi == 1;
    const bool right = m.VXPresentRe == 1;
    if (!left && !right)
        return;
    // Characteristic values, as the report prints G_k and F_v,g,k.
    const double gamma = m.GammaG > 0.0f ? double(m.GammaG) : 1.0;
    const double weight = double(m.PanelWeightDesign) / gamma;
    const double shareLeft = left ? double(m.VXForceVertLi) / gamma : 0.0;
    const double shareRight = right ? double(m.VXForceVertRe) / gamma : 0.0;
    const bool de = German(m);
    for (int side : {kLeft, kRight}) {
        const bool present = side == kLeft ? left : right;
        const double share = side == kLeft ? shareLeft : shareRight;
        // An anchor under the centre of gravity carries the whole weight and its partner none: a
        // share of nothing is no pull. Only a share the report would print below zero is one.
        if (!present || share > -kAbsoluteTolerance)
            continue;
        std::string line = de ? "Eigengewicht: der VX-Anker " + AnchorPlaceName(m, side) + " erhielte F_v,g,k = "
                                    + Number(m, share) + " kN; ein VX-Anker trägt nur eine Last nach unten."
                              : "Dead load: the VX anchor " + AnchorPlaceName(m, side) + " would get F_v,g,k = "
                                    + Number(m, share) + " kN; a VX anchor carries only a load downwards.";
        if (left && right && m.CornerPlateOn != 1)
            line += de ? " Der Schwerpunkt (x = " + Number(m, m.CentroidX) + " cm) muss zwischen den VX-Ankern (x = "
                             + Number(m, m.VXAbsXLi) + " und " + Number(m, m.VXAbsXRe) + " cm) liegen."
                             + WhichDistanceBringsTheCentreBetween(m, side)
                       : " The centre of gravity (x = " + Number(m, m.CentroidX) + " cm) must lie between the VX anchors (x = "
                             + Number(m, m.VXAbsXLi) + " and " + Number(m, m.VXAbsXRe) + " cm)."
                             + WhichDistanceBringsTheCentreBetween(m, side);
        lines.push_back(line);
    }
    // The corner element's VX anchors take the horizontal loads as opposite vertical forces as well,
    // and F_v,g,k is their dead load with that share. Below zero the horizontal loads would lift an
    // anchor off its bracket: a long return leg on a short main leg, or the reverse.
    if (m.CornerPlateOn == 1) {
        for (int side : {kLeft, kRight}) {
            const bool present = side == kLeft ? left : right;
            const double printed = side == kLeft ? m.VXForceVertCharLi : m.VXForceVertCharRe;
            if (!present || printed > -kAbsoluteTolerance)
                continue;
            lines.push_back(
                de ? "Eckplatte: der VX-Anker " + AnchorPlaceName(m, side) + " erhielte aus Eigengewicht und den "
                         + "horizontalen Lasten F_v,g,k = " + Number(m, printed)
                         + " kN; ein VX-Anker trägt nur eine Last nach unten. Eckabstand (" + Number(m, m.EckAbst)
                         + " cm) oder l1 ändern, so dass jeder Schenkel genug Gewicht auf seinen VX-Anker bringt."
                   : "Corner plate: the VX anchor " + AnchorPlaceName(m, side) + " would get F_v,g,k = "
                         + Number(m, printed) + " kN from the dead load and the horizontal loads; a VX anchor "
                         + "carries only a load downwards. Change the corner distance (" + Number(m, m.EckAbst)
                         + " cm) or l1 so that each leg brings enough weight onto its VX anchor.");
        }
    }
    const double sum = shareLeft + shareRight;
    if (!Balances(sum, weight, std::fabs(shareLeft) + std::fabs(shareRight))) {
        lines.push_back(de ? "Eigengewicht: die VX-Anker tragen F_v,g,k = " + Number(m, sum) + " kN, das Element wiegt G_k = "
                                 + Number(m, weight) + " kN."
                           : "Dead load: the VX anchors carry F_v,g,k = " + Number(m, sum) + " kN, the element weighs G_k = "
                                 + Number(m, weight) + " kN.");
        return;
    }
    // Two VX anchors share the weight by the lever rule: their shares put it back where its centre of
    // gravity is. One anchor alone takes it whole, and the corner plate's system holds the weight with
    // its own equations.
    if (left && right && m.CornerPlateOn != 1 && !SharesStandAt(m, shareLeft, shareRight, m.CentroidX))
        lines.push_back(de ? "Eigengewicht: die VX-Anker tragen das Gewicht bei x = " + Number(m, SharedAt(m, shareLeft, shareRight))
                                 + " cm, der Schwerpunkt liegt bei x = " + Number(m, m.CentroidX) + " cm."
                           : "Dead load: the VX anchors carry the weight at x = " + Number(m, SharedAt(m, shareLeft, shareRight))
                                 + " cm, the centre of gravity lies at x = " + Number(m, m.CentroidX) + " cm.");
}

// Each vertical additional load is shared onto the VX anchors present as the weight is: all of it,
// and with two anchors at its own x.
void CheckVerticalLoadShares(const DesignModel& m, std::vector<std::string>& lines)
{
    const bool left = m.VXPresentLi == 1;
    const bool right = m.VXPresentRe == 1;
    if ((!left && !right) || m.CornerPlateOn == 1)
        return;
    const bool de = German(m);
    for (int r = 1; r <= UsedLoadRows(m.AddLoadVertCount); ++r) {
        if (!LoadRowOnPanel(m, PointLoadTable::VerticalLoads, r))
            continue;
        const double load = double(m.AddLoadVert[3][r]) * m.AddLoadVert[4][r];
        const double shareLeft = left ? double(m.VXAddForceVertRowLi[r]) : 0.0;
        const double shareRight = right ? double(m.VXAddForceVertRowRe[r]) : 0.0;
        const std::string row = (de ? "Zusatzlast vertikal, Zeile " : "Vertical additional load, row ") + std::to_string(r);
        if (!Balances(shareLeft + shareRight, load, std::fabs(shareLeft) + std::fabs(shareRight))) {
            lines.push_back(row + (de ? ": die VX-Anker tragen " + Number(m, shareLeft + shareRight) + " kN, die Last beträgt "
                                            + Number(m, load) + " kN."
                                      : ": the VX anchors carry " + Number(m, shareLeft + shareRight) + " kN, the load is "
                                            + Number(m, load) + " kN."));
            continue;
        }
        if (left && right && load != 0.0 && !SharesStandAt(m, shareLeft, shareRight, m.AddLoadVert[1][r]))
            lines.push_back(row + (de ? ": die VX-Anker tragen die Last bei x = " + Number(m, SharedAt(m, shareLeft, shareRight))
                                            + " cm, sie steht bei x = " + Number(m, m.AddLoadVert[1][r]) + " cm."
                                      : ": the VX anchors carry the load at x = " + Number(m, SharedAt(m, shareLeft, shareRight))
                                            + " cm, it stands at x = " + Number(m, m.AddLoadVert[1][r]) + " cm."));
    }
}

// A force perpendicular to the panel (kN) at a point of it (cm).
struct PointForce
{
    double force;
    double x;
    double y;
};

struct LoadCase
{
    int action;
    const char* german;
    const char* english;
    std::vector<PointForce> forces = {};
    // Moment about the horizontal axis (kN·cm) of a vertical load hanging off the facing layer's
    // middle plane, with the sign of a force's moment F·y.
    double moment = 0.0;
    // Without a VX anchor the weight stands on the bearing below, which takes an unknown part of
    // that moment: the moment about the horizontal axis is then not the restraints' alone.
    bool horizontalAxisCarried = true;
    void Add(double force, double x, double y) { forces.push_back({force, x, y}); }
};

// The restraints of the standard layouts: lower-left, lower-right, upper-left, upper-right, with
// their sleeve entries and their places in AnchorDesignForce.
struct RestraintPlace
{
    int level;
    int position;
    int sleeve;
};
constexpr RestraintPlace kRestraintPlaces[4] = {{kLower, kLeft, 1}, {kLower, kRight, 2}, {kUpper, kLeft, 3}, {kUpper, kRight, 4}};

// What share of a load's moments the restraint forces carry, about the point the shares are
// reckoned from. The plate model holds the facing layer on springs that take forces only: they
// carry every moment. The single-span system's elastic group gives each restraint, beside its
// area at its lever arm, its own second moment (that of a round fixing of 1,6 cm, I0 = A·1,6²/16):
// that part of a moment the restraint takes in its own bending, and the forces carry the rest.
// About the group's principal axes the forces carry J / (J + I0·Σf) of a moment, all of it but
// 0,16 % for four fixings 20 cm apart; written for any axes, the share is
// J (J + c·1)⁻¹ with J the group's second moments of its areas and c its own ones, both weighted
// by the stiffness f of each restraint.
struct MomentShare
{
    double x = 0.0;  // point the moments are taken about, cm
    double y = 0.0;
    double carried[2][2] = {{1.0, 0.0}, {0.0, 1.0}};  // [0 about the vertical axis (F·dx), 1 about the horizontal one (F·dy)]
};

MomentShare MomentShareOf(const DesignModel& m, bool plate, const double (&x)[4], const double (&y)[4])
{
    MomentShare share;
    double stiffness[4];
    double weight = 0.0;
    for (int k = 0; k < 4; ++k) {
        const RestraintPlace& r = kRestraintPlaces[k];
        // Only the ratio of the stiffnesses counts; a restraint of no free length is very stiff.
        stiffness[k] = plate ? 1.0 : 1.0 / std::fmax(double(m.RestraintLength[r.level][r.position]), kShortestRestraintLength);
        weight += stiffness[k];
        share.x += stiffness[k] * x[k];
        share.y += stiffness[k] * y[k];
    }
    share.x /= weight;
    share.y /= weight;
    if (plate)
        return share;
    double j[2][2] = {};
    for (int k = 0; k < 4; ++k) {
        const double dx = x[k] - share.x;
        const double dy = y[k] - share.y;
        j[0][0] += stiffness[k] * dx * dx;
        j[0][1] += stiffness[k] * dx * dy;
        j[1][1] += stiffness[k] * dy * dy;
    }
    j[1][0] = j[0][1];
    const double own = kRestraintDiameter * kRestraintDiameter / 16.0 * weight;
    // (J + c·1)⁻¹, never singular as c > 0.
    const double a = j[0][0] + own;
    const double d = j[1][1] + own;
    const double b = j[0][1];
    const double det = a * d - b * b;
    const double inverse[2][2] = {{d / det, -b / det}, {-b / det, a / det}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            share.carried[r][c] = j[r][0] * inverse[0][c] + j[r][1] * inverse[1][c];
    return share;
}

// A force is printed to two decimals: a restraint force may be off by half of the last of them at
// its lever arm, beside the relative rounding of the sums.
bool MomentBalances(double taken, double asked, double scale, double arms)
{
    return std::fabs(taken - asked) <= kRelativeTolerance * std::max({std::fabs(asked), std::fabs(taken), scale})
                                           + kAbsoluteTolerance * arms;
}

std::string Moment(const DesignModel& m, double kNcm)
{
    return Number(m, kNcm / 100.0);
}

// Where the plate model put a row's load: on the node it found. The single-span system takes the
// point as typed.
bool NodePoint(const DesignModel& m, int column, int row, double& x, double& y)
{
    if (column < 1 || row < 1 || column >= int(m.FEMeshLineX.size()) || row >= int(m.FEMeshLineY.size()))
        return false;
    x = m.FEMeshLineX[std::size_t(column)];
    y = m.FEMeshLineY[std::size_t(row)];
    return true;
}

// The standard layouts put every load perpendicular to the panel onto the four restraints of the
// left and right places; what each case loads comes from the inputs, not from the distribution.
// Each case's restraint forces add up to its load and carry its moments about both axes in the
// plane of the panel.
void CheckRestraintSums(const DesignModel& m, std::vector<std::string>& lines)
{
    // Forces the user typed for the fixings are the user's: they are not shared out of the loads.
    if (m.CornerPlateOn == 1 || ManualActionsApply())
        return;
    const bool plate = m.FESolved == 1;
    LoadCase cases[] = {
        {kWindSuction, "Windsog", "wind suction"},
        {kWindPressure, "Winddruck", "wind pressure"},
        {kDeadLoad, "Eigengewicht (horizontal)", "dead load (horizontal)"},
        {kHorAddDesign, "Zusatzlasten horizontal", "horizontal additional loads"},
        {kVertAddDesign, "Zusatzlasten vertikal", "vertical additional loads"},
        // A temperature difference across the facing layer bends it without a load: the plate
        // model's restraint forces from it hold each other in balance.
        {kTemperature, "Temperatur", "temperature"},
        // The characteristic twins of the additional loads, which the suction anchors are chosen by.
        {kHorAddChar, "Zusatzlasten horizontal, charakteristisch", "horizontal additional loads, characteristic"},
        {kVertAddChar, "Zusatzlasten vertikal, charakteristisch", "vertical additional loads, characteristic"},
    };
    // The plate model loads the whole element where its elements are, the single-span system the
    // part it stands for at that part's centroid.
    const int part = std::clamp(int(m.ActivePart), 0, 5);
    const double area = plate ? double(m.ElementArea) : double(m.PartArea[part]) / 10000.0;
    const double windX = plate ? m.FEPlateCentroidX : m.PartCentroidX[part];
    const double windY = plate ? m.FEPlateCentroidY : m.PartCentroidY[part];
    cases[0].Add(double(m.GammaQ) * m.Wsd * area, windX, windY);
    cases[1].Add(double(m.GammaQ) * m.Wdd * area, windX, windY);
    for (int r = 1; r <= UsedLoadRows(m.PinLoadCount); ++r) {
        if (!RowActs(m, PointLoadTable::PinLoads, r))
            continue;
        double x = m.PinLoad[1][r];
        double y = m.PinLoad[2][r];
        if (plate && !NodePoint(m, m.FEPinLoadNodeCol[r], m.FEPinLoadNodeRow[r], x, y))
            continue;
        cases[0].Add(m.PinLoad[5][r], x, y);
        cases[1].Add(m.PinLoad[4][r], x, y);
        cases[2].Add(m.PinLoad[3][r], x, y);
    }
    // A VX anchor's horizontal force acts at its load point below it; the weight and the vertical
    // additional loads hang off the facing layer's middle plane by their depth.
    const bool left = m.VXPresentLi == 1;
    const bool right = m.VXPresentRe == 1;
    double leftX = m.VXAbsXLi;
    double rightX = m.VXAbsXRe;
    double leftY = double(m.VXAbsYLi) - m.VXLoadPointOffsetLi;
    double rightY = double(m.VXAbsYRe) - m.VXLoadPointOffsetRe;
    if (plate) {
        // The plate model numbers the VX anchors present from 1.
        if (left)
            NodePoint(m, m.FEVXNodeCol[1], m.FEVXNodeRow[1], leftX, leftY);
        if (right)
            NodePoint(m, m.FEVXNodeCol[left ? 2 : 1], m.FEVXNodeRow[left ? 2 : 1], rightX, rightY);
    }
    if (left)
        cases[2].Add(m.VXForceHorLi, leftX, leftY);
    if (right)
        cases[2].Add(m.VXForceHorRe, rightX, rightY);
    cases[2].moment = -double(m.Vors - m.CentroidZ) * m.PanelWeightDesign;
    cases[2].horizontalAxisCarried = left || right;
    for (int r = 1; r <= UsedLoadRows(m.AddLoadHorCount); ++r) {
        if (!RowActs(m, PointLoadTable::HorizontalLoads, r))
            continue;
        double x = m.AddLoadHor[1][r];
        double y = m.AddLoadHor[2][r];
        if (plate && !NodePoint(m, m.FEHorLoadNodeCol[r], m.FEHorLoadNodeRow[r], x, y))
            continue;
        cases[3].Add(double(m.AddLoadHor[3][r]) * m.AddLoadHor[4][r], x, y);
        cases[6].Add(m.AddLoadHor[3][r], x, y);
    }
    for (int r = 1; r <= UsedLoadRows(m.AddLoadVertCount); ++r) {
        if (!RowActs(m, PointLoadTable::VerticalLoads, r))
            continue;
        // The VX anchors' horizontal shares are design forces; the input check lets no factor of 0
        // through for this table.
        const double factor = m.AddLoadVert[4][r];
        if (left) {
            cases[4].Add(m.VXAddForceHorRowLi[r], leftX, leftY);
            cases[7].Add(m.VXAddForceHorRowLi[r] / factor, leftX, leftY);
        }
        if (right) {
            cases[4].Add(m.VXAddForceHorRowRe[r], rightX, rightY);
            cases[7].Add(m.VXAddForceHorRowRe[r] / factor, rightX, rightY);
        }
        if (left || right) {
            cases[4].moment -= double(m.Vors - m.AddLoadVert[2][r]) * m.AddLoadVert[3][r] * factor;
            cases[7].moment -= double(m.Vors - m.AddLoadVert[2][r]) * m.AddLoadVert[3][r];
        }
    }
    cases[4].horizontalAxisCarried = cases[7].horizontalAxisCarried = left || right;

    // The restraints stand where the geometry put them; the plate model holds each on the node it
    // found for it (a node beside it where two lines would leave a sliver between them).
    double restraintX[4];
    double restraintY[4];
    for (int k = 0; k < 4; ++k) {
        const RestraintPlace& r = kRestraintPlaces[k];
        restraintX[k] = m.SleeveAbsX[r.sleeve];
        restraintY[k] = m.SleeveAbsY[r.sleeve];
        if (plate)
            NodePoint(m, m.FEAnchorNodeCol[r.sleeve], m.FEAnchorNodeRow[r.sleeve], restraintX[k], restraintY[k]);
    }
    const MomentShare share = MomentShareOf(m, plate, restraintX, restraintY);
    const bool de = German(m);
    for (const LoadCase& c : cases) {
        double load = 0.0;
        double scale = 0.0;  // the sum of the sizes, for the tolerance of loads that cancel
        // First moments about the group's point: [0] F·dx, about the vertical axis, [1] F·dy.
        double loadMoment[2] = {0.0, c.moment};
        double momentScale[2] = {0.0, std::fabs(c.moment)};
        for (const PointForce& f : c.forces) {
            load += f.force;
            scale += std::fabs(f.force);
            loadMoment[0] += f.force * (f.x - share.x);
            loadMoment[1] += f.force * (f.y - share.y);
            momentScale[0] += std::fabs(f.force * (f.x - share.x));
            momentScale[1] += std::fabs(f.force * (f.y - share.y));
        }
        double sum = 0.0;
        double taken[2] = {};
        double arms[2] = {};
        for (int k = 0; k < 4; ++k) {
            const RestraintPlace& r = kRestraintPlaces[k];
            const double force = m.AnchorDesignForce[c.action][r.level][r.position];
            const double dx = restraintX[k] - share.x;
            const double dy = restraintY[k] - share.y;
            sum += force;
            scale += std::fabs(force);
            taken[0] += force * dx;
            taken[1] += force * dy;
            momentScale[0] += std::fabs(force * dx);
            momentScale[1] += std::fabs(force * dy);
            arms[0] += std::fabs(dx);
            arms[1] += std::fabs(dy);
        }
        if (!Balances(sum, load, scale / 2.0)) {
            lines.push_back(de ? std::string("Lastfall ") + c.german + ": die Befestigungen nehmen " + Number(m, sum)
                                     + " kN auf, die Last beträgt " + Number(m, load) + " kN."
                               : std::string("Load case ") + c.english + ": the fixings take " + Number(m, sum)
                                     + " kN, the load is " + Number(m, load) + " kN.");
            continue;
        }
        for (int axis : {1, 0}) {
            if (axis == 1 && !c.horizontalAxisCarried)
                continue;
            const double asked = share.carried[axis][0] * loadMoment[0] + share.carried[axis][1] * loadMoment[1];
            if (MomentBalances(taken[axis], asked, momentScale[axis] / 2.0, arms[axis]))
                continue;
            const std::string where = axis == 1 ? "y = " + Number(m, share.y) : "x = " + Number(m, share.x);
            lines.push_back(
                de ? std::string("Lastfall ") + c.german + ": um die " + (axis == 1 ? "waagerechte" : "senkrechte")
                         + " Achse durch " + where + " cm nehmen die Befestigungen " + Moment(m, taken[axis])
                         + " kNm auf, die Last verlangt " + Moment(m, asked) + " kNm."
                   : std::string("Load case ") + c.english + ": about the " + (axis == 1 ? "horizontal" : "vertical")
                         + " axis through " + where + " cm the fixings take " + Moment(m, taken[axis])
                         + " kNm, the load asks " + Moment(m, asked) + " kNm.");
        }
    }
}

// The plate model holds the facing layer on the four fixings the geometry places: each must be a
// support of its own, on the node found for it within the half centimetre the mesh gives it, and
// with a stiffness. A fixing that is not would leave its force out of every load case or give it
// another's; the solve says nothing of it, so the list does.
constexpr double kNodeReach = 0.5;  // cm

void CheckPlateSupports(const DesignModel& m, std::vector<std::string>& lines)
{
    if (m.FESolved != 1)
        return;
    const bool de = German(m);
    for (const RestraintPlace& r : kRestraintPlaces) {
        const int k = r.sleeve;
        double x = 0.0;
        double y = 0.0;
        const bool onNode = m.FEAnchorPointCount >= k && NodePoint(m, m.FEAnchorNodeCol[k], m.FEAnchorNodeRow[k], x, y)
                            && std::fabs(x - m.SleeveAbsX[k]) <= kNodeReach && std::fabs(y - m.SleeveAbsY[k]) <= kNodeReach;
        if (onNode && m.FEAnchorSlot[k] == k && m.FEAnchorDof[k] > 0 && m.FESupportStiffness[k] > 0.0)
            continue;
        const std::string at = "(x = " + Number(m, m.SleeveAbsX[k]) + ", y = " + Number(m, m.SleeveAbsY[k]) + " cm)";
        lines.push_back(de ? "Plattenmodell: die Befestigung " + PlaceName(m, r.level, r.position) + " " + at
                                 + " ist kein eigenes Auflager des Modells; ihre Kraft fehlte in den Lastfällen."
                           : "Plate model: the fixing " + PlaceName(m, r.level, r.position) + " " + at
                                 + " is no support of its own in the model; its force would be missing from the load cases.");
    }
}

// The corner element hangs in space on eight anchors, which hold the six components of every load
// case: forces along x (the main leg), along z (the return leg) and vertical, and the moments about
// the three axes. The VX anchors' part of a horizontal case is stored only summed over those cases
// (their lateral forces); in each such case they are taken as the vertical forces, adding up to the
// case's vertical load, that balance it best, and together they must come to the lateral forces.
void CheckCornerPlateSums(const DesignModel& m, std::vector<std::string>& lines)
{
    if (m.CornerPlateOn != 1 || ManualActionsApply())
        return;
    const CornerPlateSystem system(m);
    // A system that cannot be solved has given no forces, which the dead-load shares name.
    if (!system.Usable())
        return;
    const CornerPlateCaseLoads loads = CornerPlateLoads(m);
    const bool nearLeft = m.CornerPlateLeft == 1;
    const double nearDead = nearLeft ? m.VXForceVertLi : m.VXForceVertRe;
    const double nearVertical = nearLeft ? m.VXAddForceVertLi : m.VXAddForceVertRe;
    const double farVertical = nearLeft ? m.VXAddForceVertRe : m.VXAddForceVertLi;
    const double nearLateral = nearLeft ? m.VXLateralForceVertLi : m.VXLateralForceVertRe;
    const double farLateral = nearLeft ? m.VXLateralForceVertRe : m.VXLateralForceVertLi;
    const double nearLateralChar = nearLeft ? m.VXLateralForceVertCharLi : m.VXLateralForceVertCharRe;
    const double farLateralChar = nearLeft ? m.VXLateralForceVertCharRe : m.VXLateralForceVertCharLi;
    std::array<std::array<double, 6>, 9> columns{};
    for (int k = 1; k <= 8; ++k)
        columns[std::size_t(k)] = system.Column(k);
    // Moments weigh in the fit as forces at the element's length.
    const double length = std::max(double(m.Lges), 1.0);
    constexpr bool kMomentRow[6] = {false, false, true, true, false, true};
    static const char* const kGermanRows[6] = {"Kräfte in x-Richtung", "Kräfte in z-Richtung", "Momente um die x-Achse",
                                               "Momente um die senkrechte Achse", "senkrechte Kräfte", "Momente um die z-Achse"};
    static const char* const kEnglishRows[6] = {"forces along x", "forces along z", "moments about the x axis",
                                                "moments about the vertical axis", "vertical forces",
                                                "moments about the z axis"};
    struct Case
    {
        int action;
        const char* german;
        const char* english;
        const CornerLoad& load;
        bool vxStored;
        // What the VX anchors' forces in the case add to their lateral forces, design and
        // characteristic: the characteristic ones take the wind's divided by its partial factor,
        // the dead load's pin loads divided by theirs and the horizontal loads' twin as it is.
        double toLateral;
        double toLateralChar;
    };
    const double perGammaQ = m.GammaQ != 0.0f ? 1.0 / double(m.GammaQ) : 0.0;
    const double perGammaG = m.GammaG != 0.0f ? 1.0 / double(m.GammaG) : 0.0;
    const Case cases[] = {
        {kWindSuction, "Windsog", "wind suction", loads.windSuction, false, 1.0, perGammaQ},
        {kWindPressure, "Winddruck", "wind pressure", loads.windPressure, false, 1.0, perGammaQ},
        {kDeadLoad, "Eigengewicht", "dead load", loads.deadLoad, false, 1.0, perGammaG},
        {kHorAddDesign, "Zusatzlasten horizontal", "horizontal additional loads", loads.horizontal, false, 1.0, 0.0},
        {kVertAddDesign, "Zusatzlasten vertikal", "vertical additional loads", loads.vertical, true, 0.0, 0.0},
        {kHorAddChar, "Zusatzlasten horizontal, charakteristisch", "horizontal additional loads, characteristic",
         loads.horizontalChar, false, 0.0, 1.0},
        // The VX anchors' characteristic forces from the vertical loads are not stored: taken as those
        // that balance the case best, as in the horizontal cases.
        {kVertAddChar, "Zusatzlasten vertikal, charakteristisch", "vertical additional loads, characteristic",
         loads.verticalChar, false, 0.0, 0.0},
    };
    const bool de = German(m);
    // The near VX anchor's vertical force from the horizontal loads, design and characteristic.
    double lateral[2] = {};
    for (const Case& c : cases) {
        std::array<double, 6> held{};
        std::array<double, 6> scale{};
        std::array<double, 6> arms{};
        for (int k = 1; k <= 8; ++k) {
            int level = 0;
            int position = 0;
            if (!CornerSleeveSlot(m, k, level, position))
                continue;
            const double force = m.AnchorDesignForce[c.action][level][position];
            for (std::size_t i = 0; i < 6; ++i) {
                held[i] += columns[std::size_t(k)][i] * force;
                scale[i] += std::fabs(columns[std::size_t(k)][i] * force);
            }
        }
        double nearV = nearVertical;
        double farV = farVertical;
        if (!c.vxStored) {
            // nearV = t, farV = vertical load − t: the t that leaves the least weighted remainder.
            double numerator = 0.0;
            double denominator = 0.0;
            for (std::size_t i = 0; i < 6; ++i) {
                const double weight = kMomentRow[i] ? 1.0 / (length * length) : 1.0;
                const double rest = c.load[i] - held[i] - columns[6][i] * c.load[4];
                const double slope = columns[5][i] - columns[6][i];
                numerator += weight * slope * rest;
                denominator += weight * slope * slope;
            }
            nearV = denominator > 0.0 ? numerator / denominator : 0.0;
            farV = c.load[4] - nearV;
            const double fromLoads = c.action == kDeadLoad ? nearV - nearDead : nearV;
            lateral[0] += c.toLateral * fromLoads;
            lateral[1] += c.toLateralChar * fromLoads;
        }
        for (std::size_t i = 0; i < 6; ++i) {
            held[i] += columns[5][i] * nearV + columns[6][i] * farV;
            scale[i] += std::fabs(columns[5][i] * nearV) + std::fabs(columns[6][i] * farV) + std::fabs(c.load[i]);
            for (int k = 1; k <= 8; ++k)
                arms[i] += std::fabs(columns[std::size_t(k)][i]);
        }
        for (std::size_t i = 0; i < 6; ++i) {
            if (std::fabs(held[i] - c.load[i]) <= kRelativeTolerance * scale[i] / 2.0 + kAbsoluteTolerance * arms[i])
                continue;
            const bool moment = kMomentRow[i];
            const std::string taken = moment ? Moment(m, held[i]) : Number(m, held[i]);
            const std::string asked = moment ? Moment(m, c.load[i]) : Number(m, c.load[i]);
            const char* unit = moment ? " kNm" : " kN";
            lines.push_back(de ? std::string("Eckplatte, Lastfall ") + c.german + ", " + kGermanRows[i] + ": die Anker nehmen "
                                     + taken + unit + " auf, die Last verlangt " + asked + unit + "."
                               : std::string("Corner plate, load case ") + c.english + ", " + kEnglishRows[i]
                                     + ": the anchors take " + taken + unit + ", the load asks " + asked + unit + ".");
            break;
        }
    }
    // Horizontal loads give the two VX anchors opposite vertical forces.
    for (const bool characteristic : {false, true}) {
        for (const bool near : {true, false}) {
            const double stored = characteristic ? (near ? nearLateralChar : farLateralChar) : (near ? nearLateral : farLateral);
            const double fromLoads = lateral[characteristic ? 1 : 0];
            const double balancing = near ? fromLoads : -fromLoads;
            if (Balances(stored, balancing, std::fabs(stored) + std::fabs(balancing)))
                continue;
            const std::string side = AnchorPlaceName(m, (near == nearLeft) ? kLeft : kRight);
            const std::string kind = characteristic ? (de ? " charakteristisch" : " characteristic") : "";
            lines.push_back(de ? "Eckplatte: der VX-Anker " + side + " erhält" + kind
                                     + " aus Wind, Stiftlasten und Zusatzlasten horizontal " + Number(m, stored)
                                     + " kN senkrecht, die Lasten verlangen " + Number(m, balancing) + " kN."
                               : "Corner plate: the VX anchor " + side + " gets" + kind + " " + Number(m, stored)
                                     + " kN vertically from wind, pin loads and horizontal additional loads, the loads ask "
                                     + Number(m, balancing) + " kN.");
        }
    }
}

// The characteristic twin of an additional-load case holds each row's forces divided by the row's
// partial factor. Where every row of the table that acts has one factor, each fixing's twin is its
// design force divided by it, which a force moved between fixings without a change of the balance
// would break; rows of different factors leave the twin its balance alone.
void CheckCharacteristicTwins(const DesignModel& m, std::vector<std::string>& lines)
{
    if (ManualActionsApply())
        return;
    struct Twin
    {
        PointLoadTable table;
        int design;
        int characteristic;
        const char* german;
        const char* english;
        const char* symbol;  // the design force's name in the report, after D_u or D_o
    };
    const Twin twins[] = {
        {PointLoadTable::HorizontalLoads, kHorAddDesign, kHorAddChar, "Zusatzlasten horizontal, charakteristisch",
         "horizontal additional loads, characteristic", "zh,d"},
        {PointLoadTable::VerticalLoads, kVertAddDesign, kVertAddChar, "Zusatzlasten vertikal, charakteristisch",
         "vertical additional loads, characteristic", "zv,d"},
    };
    const bool corner = m.CornerPlateOn == 1;
    const bool de = German(m);
    for (const Twin& t : twins) {
        const bool horizontal = t.table == PointLoadTable::HorizontalLoads;
        const auto& rows = horizontal ? m.AddLoadHor : m.AddLoadVert;
        double factor = 0.0;
        bool one = true;
        bool any = false;
        for (int r = 1; r <= UsedLoadRows(horizontal ? m.AddLoadHorCount : m.AddLoadVertCount); ++r) {
            if (!RowActs(m, t.table, r))
                continue;
            one = one && (!any || double(rows[4][r]) == factor);
            factor = rows[4][r];
            any = true;
        }
        if (!any || !one || factor == 0.0)
            continue;
        for (int level : {kLower, kUpper}) {
            for (int position = corner ? kMiddle : kLeft; position <= kRight; ++position) {
                const double design = m.AnchorDesignForce[t.design][level][position];
                const double twin = m.AnchorDesignForce[t.characteristic][level][position];
                const double expected = design / factor;
                if (Balances(twin, expected, std::fabs(twin) + std::fabs(expected)))
                    continue;
                const std::string name = std::string(level == kUpper ? "D_o," : "D_u,") + t.symbol;
                lines.push_back(de ? std::string(corner ? "Eckplatte, Lastfall " : "Lastfall ") + t.german + ": die Befestigung "
                                         + PlaceName(m, level, position) + " nimmt " + Number(m, twin) + " kN auf, "
                                         + name + " = " + Number(m, design) + " kN durch γ = " + Number(m, factor)
                                         + " ergibt " + Number(m, expected) + " kN."
                                   : std::string(corner ? "Corner plate, load case " : "Load case ") + t.english
                                         + ": the fixing " + PlaceName(m, level, position) + " takes " + Number(m, twin)
                                         + " kN, " + name + " = " + Number(m, design) + " kN divided by γ = "
                                         + Number(m, factor) + " gives " + Number(m, expected) + " kN.");
            }
        }
    }
}

}  // namespace

std::vector<std::string> UnbalancedResults(const DesignModel& m)
{
    std::vector<std::string> lines;
    CheckDeadLoadShares(m, lines);
    CheckVerticalLoadShares(m, lines);
    CheckPlateSupports(m, lines);
    CheckRestraintSums(m, lines);
    CheckCornerPlateSums(m, lines);
    CheckCharacteristicTwins(m, lines);
    return lines;
}
