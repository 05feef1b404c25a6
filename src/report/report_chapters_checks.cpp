#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "calc/checks/anchor_checks.h"
#include "calc/checks/check_common.h"
#include "calc/checks/failed_checks.h"
#include "calc/checks/passed_over_parts.h"
#include "model/design_model.h"
#include "platform/core/quoted_text.h"
#include "report/report_chapters.h"
#include "report/report_drawing.h"
#include "report/report_rows.h"

using anchor_checks::kLeft;
using anchor_checks::kLower;
using anchor_checks::kMiddle;
using anchor_checks::kRight;
using anchor_checks::kUpper;
using anchor_checks::kLargestRodClass;
using anchor_checks::SleeveIndex;

namespace {

// ---- The verification tables -------------------------------------------------------------------
// A table of n columns: the place label at x, cells k = 1..n-1 at x + k·(w/n), w/n wide and
// right-aligned; the last cell holds the utilisation.

ReportColumn VerificationCell(const ReportBuild& build, int columns, int k)
{
    const int width = build.ReportColumnWidth / columns;
    return {build.ReportColumnX + k * width, width};
}

// The memo a row's text would print in, before it is made: for choosing the rows.
ReportObject RowMemo(const ReportBuild& build, const std::string& text, ReportColumn column,
                     ReportAlign align = ReportAlign::Right)
{
    ReportObject memo = ReportMemoObject(text, column.left, 0, column.width, build.ReportMemoHeight);
    memo.html = true;
    memo.fontSize = build.ReportFontSize + 1;
    memo.align = align;
    return memo;
}

// A head wider than its column and without a blank to wrap at breaks before its unit "[", or
// after the slash of a quotient without a unit: it would otherwise run left into its neighbour.
// Right-aligned, a text that fits starts no further left than it would left-aligned; one that
// does not starts before the memo's inner gap.
std::string BreakableHead(const ReportBuild& build, const std::string& head, ReportColumn column)
{
    const std::string plain = ReportPlainText(head);
    if (plain.find(' ') != std::string::npos)
        return head;
    size_t breakAt = head.rfind('[');
    if (breakAt == std::string::npos)
    {
        // the quotient's slash, not one of a closing tag
        for (size_t at = head.find('/'); at != std::string::npos && breakAt == std::string::npos; at = head.find('/', at + 1))
            if (at > 0 && head[at - 1] != '<')
                breakAt = at + 1;
    }
    if (breakAt == std::string::npos || breakAt == 0 || breakAt == head.size())
        return head;
    const bool tooWide = MemoTextBox(RowMemo(build, head, column)).left <
                         MemoTextBox(RowMemo(build, head, column, ReportAlign::Left)).left;
    return tooWide ? head.substr(0, breakAt) + "<br>" + head.substr(breakAt) : head;
}

// The head: an empty row with the column heads in cells 1..n-1. A head too long for its narrow
// column breaks onto a second line, which the head row then keeps for itself.
void AddVerificationHead(ReportBuild& build, int columns, std::initializer_list<const char*> heads)
{
    std::vector<std::string> texts;
    int lines = 1;
    int k = 1;
    for (const char* head : heads) {
        const ReportColumn column = VerificationCell(build, columns, k++);
        texts.push_back(BreakableHead(build, head, column));
        lines = std::max(lines, LayoutReportMemo(RowMemo(build, texts.back(), column)).lineCount);
    }
    BeginTableHead(build);
    AddEmptyRow(build);
    k = 1;
    for (const std::string& head : texts)
        AddValueCell(build, head, VerificationCell(build, columns, k++), lines);
    build.ReportY += (lines - 1) * build.ReportLineHeight;
    EndTableHead(build);
}

// One line: its label, the cells before the utilisation, and the utilisation. A label that would
// run into the first value stands on a row of its own, the values on the row below it.
void AddVerificationLine(ReportBuild& build, int columns, const std::string& label,
                         std::initializer_list<std::string> cells, float ratio)
{
    const ReportColumn first = VerificationCell(build, columns, 1);
    const ReportColumn labelColumn{build.ReportColumnX, build.ReportColumnWidth};
    // Where the first value's printed text starts and the label's ends.
    const double valueFrom = MemoTextBox(RowMemo(build, *cells.begin(), first)).left;
    const ReportRect labelText = MemoTextBox(RowMemo(build, label, labelColumn, ReportAlign::Left));
    const double labelTo = labelText.left + labelText.width;
    // Label and value keep at least a blank's width apart.
    constexpr double kSpacing = 3.0;
    const bool labelAlone = labelTo + kSpacing > valueFrom;
    // The label and its values keep together in one column.
    if (labelAlone)
        CheckReportFlow(build, build.ReportY + 2 * build.ReportLineHeight + build.ReportMemoHeight);
    AddTextRow(build, label);
    if (labelAlone)
        AddEmptyRow(build);
    int k = 1;
    for (const std::string& cell : cells)
        AddValueCell(build, cell, VerificationCell(build, columns, k++));
    AddValueCell(build, ReportFixed(build, ratio), VerificationCell(build, columns, k), 1, UtilisationFails(ratio));
}

// Flow reserve of a block: f memo heights, one more with the corner plate's middle lines; and at
// least room for the rows with text that the block prints, when it names them, so that its last
// lines never run over the page footer.
void ReserveRows(ReportBuild& build, int rows, int printedRows = 0)
{
    const int f = rows + (build.Model.CornerPlateOn == 1 ? 1 : 0);
    const int printed = printedRows > 0 ? build.ReportLineHeight * printedRows + build.ReportMemoHeight : 0;
    CheckReportFlow(build, build.ReportY + std::max(build.ReportMemoHeight * f, printed));
}

// The place labels "oben links" .. "unten rechts" (slots 8 to 13).
const std::string& PlaceLabel(const ReportBuild& build, int level, int position)
{
    const int column = position == kLeft ? 0 : position == kMiddle ? 1 : 2;
    return build.Model.ReportTexts[(level == kUpper ? 8 : 11) + column];
}

// The places of a level in the order of the tables: left, middle (corner plate only), right.
std::vector<int> ShownPositions(const ReportBuild& build, const std::function<bool(int)>& shown)
{
    std::vector<int> positions;
    for (int p : {kLeft, kMiddle, kRight})
        if ((p != kMiddle || build.Model.CornerPlateOn == 1) && shown(p))
            positions.push_back(p);
    return positions;
}

// The top group, then the bottom group with its own flow check, each only with a line to show,
// each closed by an empty row.
void AddPlaceGroups(ReportBuild& build, const std::function<bool(int, int)>& shown,
                    const std::function<void(int, int)>& addLine, const std::function<void(int)>& closeLevel = {})
{
    for (int level : {kUpper, kLower})
    {
        const std::vector<int> positions = ShownPositions(build, [&](int p) { return shown(level, p); });
        if (positions.empty())
            continue;
        if (level == kLower)
            ReserveRows(build, 3);
        for (int p : positions)
            addLine(level, p);
        if (closeLevel)
            closeLevel(level);
        AddEmptyRow(build);
    }
}

// Before a table: a row per place of its lines with the values of the symbols that differ from
// place to place and that its columns do not hold, "oben links: t = 12,0 cm; …".
void AddPlaceValueRows(ReportBuild& build, const std::vector<int>& levels, const std::function<bool(int, int)>& shown,
                       const std::function<std::string(int, int)>& values)
{
    for (int level : levels)
        for (int p : ShownPositions(build, [&](int q) { return shown(level, q); }))
        {
            std::string label = PlaceLabel(build, level, p);
            label.erase(label.find_last_not_of(' ') + 1);
            AddTextRow(build, label + ": " + values(level, p));
        }
}

// An area ratio with two decimals more; a reference area of 0 gives no ratio.
std::string AreaRatio(const ReportBuild& build, float area, float reference)
{
    if (reference == 0.0f)
        return "-";
    return ReportFixed(build, static_cast<float>(double(area) / reference), build.Model.NumberDigits + 2);
}

// A value printed whole (the material values of the restraint checks).
std::string Whole(double value)
{
    return std::to_string(std::llround(value));
}

// A constant of a formula row with one decimal, in the report's decimal separator.
std::string Constant(const ReportBuild& build, double value)
{
    return ReportFixed(build, value, 1);
}

bool IsBottomPin(const DesignModel& m, int p)
{
    return m.VerAnkTypUn[p] == 2;
}

// Factor of the pins' resistances: a place of pin class 3 holds two pins.
std::string PinCountFactor(const DesignModel& m, int p)
{
    return m.FixingClassType2Un[p] == 3 ? " * 2" : " * 1";
}

// Under a table, a line for each smaller size its check passed over, so that the report says why
// the size it prints was taken: "unten links: M16 reicht nicht aus (Teilflächenpressung β_N = 1,02
// > 1), genommen M20"; a VX type names the load level it exceeds. A line too long for the column
// goes on below. `level` -1 takes both levels.
void AddPassedOverRows(ReportBuild& build, VerificationKind kind, int level = -1)
{
    const DesignModel& m = build.Model;
    const auto& texts = m.ReportTexts;
    for (const PassedOverPart& part : PassedOverParts(m)) {
        if (part.kind != kind || (level >= 0 && part.level != level))
            continue;
        std::string place;
        std::string value;
        if (part.kind == VerificationKind::VXAnchor) {
            place = texts[88];
            value = "V'<sub>Ed</sub> = " + ReportFixed(build, part.ratio) + " kN > " + texts[113] + " "
                    + ReportFixed(build, part.limit) + " kN";
        } else {
            place = PlaceLabel(build, part.level, part.position);
            const int word = kind == VerificationKind::BoltBearing   ? 110
                             : kind == VerificationKind::PinSteel     ? 111
                             : kind == VerificationKind::ConcreteEdge ? 112
                                                                      : 109;
            value = texts[word] + " β<sub>N</sub> = " + ReportFixed(build, part.ratio) + " > 1";
        }
        place.erase(place.find_last_not_of(' ') + 1);
        AddWrappedTextRow(build, FilledText(texts[108], {place, SizeName(m, part.kind, part.tried), value,
                                                         SizeName(m, part.kind, part.taken)}));
    }
}

}  // namespace

// ---- Facade-panel anchors -------------------------------------------------------------------------

void AddAnchorVerificationChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const auto& texts = m.ReportTexts;
    const int count = PresentAnchorCount(build);
    if (count == 0)
        return;
    CheckReportFlow(build, build.ReportY + 8 * build.ReportMemoHeight);
    AddTextRow(build, texts[92]);
    AddTextRow(build, "V<sub>Rd</sub> = F<sub>Rk,1</sub> * cos (α) / γ<sub>Mc</sub>");
    build.ReportY += build.ReportLineHeight;
    BeginTableHead(build);
    int k = 1;
    for (const std::string& head : {std::string("V<sub>Rd</sub> [kN]"), std::string("V'<sub>Ed</sub> [kN]"), texts[7]})
        AddValueCell(build, head, VerificationCell(build, 4, k++));
    EndTableHead(build);

    // The calculation checked each anchor (beyond type E as the largest type, so that its
    // utilisation shows above 1); the chapter prints its resistances and utilisations.
    auto line = [&](const std::string& label, float vrd, float action, float ratio) {
        AddTextRow(build, label);
        AddValueCell(build, ReportFixed(build, vrd), VerificationCell(build, 4, 1));
        AddValueCell(build, ReportFixed(build, action), VerificationCell(build, 4, 2));
        AddValueCell(build, ReportFixed(build, ratio), VerificationCell(build, 4, 3), 1, UtilisationFails(ratio));
    };
    if (count == 2)
    {
        build.ReportScratch[1] = m.VXDesignResistanceLi;
        build.ReportScratch[2] = m.VXDesignResistanceRe;
        line(texts[2], build.ReportScratch[1], m.VXForceVertTotalLi, m.VXUtilisationLi);
        line(texts[3], build.ReportScratch[2], m.VXForceVertTotalRe, m.VXUtilisationRe);
    }
    else
    {
        const bool left = SingleAnchorSide(build) == 1;
        build.ReportScratch[1] = left ? m.VXDesignResistanceLi : m.VXDesignResistanceRe;
        line(texts[15], build.ReportScratch[1], left ? m.VXForceVertTotalLi : m.VXForceVertTotalRe,
             left ? m.VXUtilisationLi : m.VXUtilisationRe);
    }
    AddPassedOverRows(build, VerificationKind::VXAnchor);
    AddEmptyRow(build);
}

// ---- Restraints: factors and materials ------------------------------------------------------------

void AddRestraintVerificationChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const auto& texts = m.ReportTexts;
    CheckReportFlow(build, build.ReportY + build.ReportMemoHeight * (m.CornerPlateOn == 1 ? 19 : 17));
    AddTextRow(build, texts[93]);
    AddTextRow(build, texts[73]);
    AddTextRow(build, "γ<sub>M</sub> = " + ReportFixed(build, m.ResistanceSafetyFactor) + ", " + "γ<sub>Ms</sub> = "
                          + ReportFixed(build, m.SafetyFactorM) + ", " + "γ<sub>Mc</sub> = "
                          + ReportFixed(build, m.SafetyFactorC));
    AddTextRow(build, texts[74] + " [N/mm²]");
    const int concrete = anchor_checks::ConcreteClass(m);
    // Two steels have a yield strength: each is named by the anchoring types that use it, as the
    // anchor panel names them (the support's compression screw and the pins; the rail's tooth
    // anchor).
    const auto type = [&](int slot) { return ReportMarkupEscaped(m.UiText[slot]); };
    AddTextRow(build, "E,s = " + Whole(m.ModulusE) + ", " + "fuk = " + Whole(m.StrengthFu) + ", " + "fyk = "
                          + Whole(m.StrengthF1) + " (" + type(4934) + ", " + type(4935) + "),");
    AddTextRow(build, "fyk = " + Whole(m.StrengthF2) + " (" + type(4936) + "), " + "fck = "
                          + Whole(m.ConcreteStrengthFck[concrete]) + ", " + "fck,cube = "
                          + Whole(m.ConcreteCubeStrength[concrete]));
    AddEmptyRow(build);
}

// ---- Compression bolts: buckling and punching --------------------------------------------------------

void AddBoltBucklingChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    ReserveRows(build, 7);
    AddTextRow(build, m.ReportTexts[98]);
    AddTextRow(build, "N<sub>Ed</sub> = D<sub>o/u,max</sub>");
    AddTextRow(build, "N<sub>Rd</sub> = Asp * ƒyk * kappa  / γ<sub>M</sub>");
    AddVerificationHead(build, 6, {"N<sub>Ed</sub> [kN]", "Asp [mm²]", "kappa", "N<sub>Rd</sub> [kN]", "ß<sub>N</sub>  "});
    AddPlaceGroups(
        build, [&](int level, int p) { return anchor_checks::AnchoringType(m, level, p) == anchor_checks::kTypeSupport; },
        [&](int level, int p) {
            const int c = PrintedRodClass(m, level);
            AddVerificationLine(build, 6, PlaceLabel(build, level, p),
                                {ReportFixed(build, m.PressureCaseForce[level][p]),
                                 ReportFixed(build, m.ThreadStressArea[SupportThreadRow(c)]),
                                 ReportFixed(build, m.SupportChi[c][level][p], m.NumberDigits + 2),
                                 ReportFixed(build, m.SupportBucklingResistance[c][level][p])},
                                m.SupportBucklingRatio[c][level][p]);
        },
        [&](int level) { AddPassedOverRows(build, VerificationKind::BoltBuckling, level); });
}

// The bearing under the nut decides the rod as the buckling does: each place's line, with the
// width across flats of its level's rod.
void AddBoltBearingChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    ReserveRows(build, 8);
    AddTextRow(build, m.ReportTexts[100]);
    AddTextRow(build, "N<sub>Ed</sub> = D<sub>o/u,max</sub>");
    AddTextRow(build, "F<sub>Rdu</sub> = " + Constant(build, kNutBearingFactor) + " * f<sub>cd</sub> * A<sub>c0</sub>;  "
                          "A<sub>c0</sub> = π * s² / 4");
    AddTextRow(build, "f<sub>cd</sub> = " + ReportFixed(build, kConcreteAlphaCc) + " * f<sub>ck</sub> / "
                          + Constant(build, kConcreteGammaC) + " = " + ReportFixed(build, NutBearingConcreteStrength(m))
                          + " N/mm²");
    AddVerificationHead(build, 6, {"N<sub>Ed</sub> [kN]", "s [mm]", "A<sub>c0</sub> [mm²]", "F<sub>Rdu</sub> [kN]",
                                   "ß<sub>N</sub>  "});
    AddPlaceGroups(
        build, [&](int level, int p) { return anchor_checks::AnchoringType(m, level, p) == anchor_checks::kTypeSupport; },
        [&](int level, int p) {
            const int c = PrintedRodClass(m, level);
            AddVerificationLine(build, 6, PlaceLabel(build, level, p),
                                {ReportFixed(build, m.PressureCaseForce[level][p]),
                                 Whole(m.ThreadWrenchSize[SupportThreadRow(c)]) + " (M" + std::to_string(8 + 4 * c) + ")",
                                 ReportFixed(build, NutBearingArea(m, c)),
                                 ReportFixed(build, m.SupportBearingResistance[c])},
                                m.SupportBearingRatio[c][level][p]);
        },
        [&](int level) { AddPassedOverRows(build, VerificationKind::BoltBearing, level); });
}

void AddPunchingChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const auto shown = [&](int level, int p) { return m.SupportConeRatio[level][p][PrintedRodClass(m, level)] > 0.0f; };
    // Six text rows, a row of values per place, the table head (up to two lines) and the first
    // line: the rows before the head never stand alone at a column's foot.
    int places = 0;
    for (int level : {kUpper, kLower})
        places += int(ShownPositions(build, [&](int p) { return shown(level, p); }).size());
    ReserveRows(build, 8, 6 + places + 3);
    AddTextRow(build, m.ReportTexts[102]);
    AddTextRow(build, "N<sub>Ed</sub> = D<sub>o/u,max</sub>");
    // The cone's basic resistance grows with the root of the cube strength.
    AddTextRow(build, "N<sup>0<sub>Rk,c</sub></sup> = k<sub>1</sub> * f<sub>ck,cube<sup>" + Constant(build, 0.5)
                          + "</sup></sub> * h<sub>ef<sup>" + Constant(build, 1.5) + "</sup></sub>;  ( k<sub>1</sub> ="
                          + ReportFixed(build, m.SupportConeK1) + " )");
    AddTextRow(build, "N<sub>Rd,c</sub> = N<sup>0<sub>Rk,c</sub></sup> * A<sub>c,N</sub> / A<sup>0<sub>c,N</sub></sup> * "
                      "ψ<sub>s,N</sub>  * ψ<sub>h,sp</sub>  * ψ<sub>ucr,N</sub> / γ<sub>Mc</sub> "
                      "; ( ψ<sub>ucr,N</sub> = "
                          + ReportFixed(build, m.SupportPsiUcrN) + " )");
    // The splitting factor follows the nominal facing layer f, like the cone's reference area; it
    // is printed with two decimals more, as a factor of the resistance.
    AddTextRow(build, "ψ<sub>h,sp</sub> = ( f / ( 2 * ( f - 1 ) ) )<sup>2/3</sup> ≤ 1;  ( f = "
                          + ReportFixed(build, m.Vors, 1) + "; ψ<sub>h,sp</sub> = "
                          + ReportFixed(build, m.SupportPsiHsp, m.NumberDigits + 2) + " )");
    // The embedment counts the facing layer t at the fixing point, thickened there or not, and the
    // width across flats s of the level's rod.
    AddTextRow(build, "h<sub>ef</sub> = ( t - t<sub>Tel</sub> ) * 10 + " + Constant(build, 0.5) + " * s / "
                          + Constant(build, 1.5) + ";  ( t<sub>Tel</sub> = " + Constant(build, 1.0) + " )");
    AddPlaceValueRows(build, {kUpper, kLower}, shown, [&](int level, int p) {
        const int c = PrintedRodClass(m, level);
        return "t = " + ReportFixed(build, m.SleeveLayerThickness[SleeveIndex(level, p)], 1) + " cm; s = "
               + Whole(m.ThreadWrenchSize[SupportThreadRow(c)]) + " mm (M" + std::to_string(8 + 4 * c)
               + "); h<sub>ef</sub> = " + ReportFixed(build, m.SupportConeEmbedment[level][p][c], 1) + " mm";
    });
    AddVerificationHead(build, 6, {"N<sub>Ed</sub> [kN]", "A<sub>c,N</sub>/A<sup>0<sub>c,N</sub></sup>",
                                   "ψ<sub>s,N</sub>", "N<sub>Rd,c</sub> [kN]", "ß<sub>N</sub>  "});
    AddPlaceGroups(build, shown, [&](int level, int p) {
        const int c = PrintedRodClass(m, level);
        AddVerificationLine(build, 6, PlaceLabel(build, level, p),
                            {ReportFixed(build, std::fabs(m.PressureCaseForce[level][p])),
                             AreaRatio(build, m.SupportAcN[level][p][c], m.SupportConeA0),
                             ReportFixed(build, m.SupportPsiSN[level][p][c]),
                             ReportFixed(build, m.SupportConeResistance[level][p][c])},
                            m.SupportConeRatio[level][p][c]);
    });
}

// ---- Sleeve pull-out ----------------------------------------------------------------------------------

void AddPullOutChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    if (m.SupportVariantCheckUsed != 1)
        return;
    ReserveRows(build, 7);
    AddTextRow(build, m.ReportTexts[103]);
    AddTextRow(build, "N<sub>Ed</sub> = D<sub>o/u,min</sub>");
    AddTextRow(build, "N<sub>Rd</sub> = N<sup>0<sub>Rd</sub></sup> * A<sub>c,N</sub> / A<sup>0<sub>c,N</sub></sup> * "
                      "ψ<sub>s,N</sub> * ψ<sub>c</sub> * ψ<sub>ucr,N</sub>;  ( ψ<sub>c</sub> = "
                          + ReportFixed(build, m.SupportPsiC) + "; ψ<sub>ucr,N</sub> = "
                          + ReportFixed(build, m.SupportPsiUcrN) + " )");
    AddVerificationHead(build, 7, {"N<sub>Ed</sub> [kN]", "N<sup>0<sub>Rd</sub></sup> [kN]",
                                   "A<sub>c,N</sub>/A<sup>0<sub>c,N</sub></sup>", "ψ<sub>s,N</sub>",
                                   "N<sub>Rd</sub> [kN]", "ß<sub>N</sub>  "});
    // The basic resistance, the areas and the edge factor of the chosen variant, with which its
    // resistance was computed.
    AddPlaceGroups(
        build, [&](int level, int p) { return m.SupportVariantRatio[level][p][PrintedRodClass(m, level)] > 0.0f; },
        [&](int level, int p) {
            const int c = PrintedRodClass(m, level);
            AddVerificationLine(build, 7, PlaceLabel(build, level, p),
                                {ReportFixed(build, std::fabs(m.SuctionCaseForce[level][p])),
                                 ReportFixed(build, ChosenVariantBasicResistance(m, level)),
                                 AreaRatio(build, m.SupportVariantAcN[level][p][c], m.SupportVariantA0[level][c]),
                                 ReportFixed(build, m.SupportVariantPsiSN[level][p][c]),
                                 ReportFixed(build, m.SupportVariantResistance[level][p][c])},
                                m.SupportVariantRatio[level][p][c]);
        });
}

// ---- Tooth anchors -----------------------------------------------------------------------------------

void AddToothAnchorBucklingChapter(ReportBuild& build, bool top)
{
    const DesignModel& m = build.Model;
    const int level = top ? kUpper : kLower;
    const int railType = top ? anchor_checks::kUpperTypeRail : anchor_checks::kLowerTypeRail;
    const std::vector<int> positions =
        ShownPositions(build, [&](int p) { return anchor_checks::AnchoringType(m, level, p) == railType; });
    if (positions.empty())
        return;
    const int c = PrintedStrapClass(m, level);
    ReserveRows(build, 7);
    AddTextRow(build, m.ReportTexts[99]);
    AddTextRow(build, top ? "N<sub>Ed</sub> = D<sub>o,max</sub>" : "N<sub>Ed</sub> = D<sub>u,max</sub>");
    // The straps take the steel's factor γMs, unlike the compression bolts.
    AddTextRow(build, "N<sub>Rd</sub> = b * t * ƒyk * kappa  / γ<sub>Ms</sub>");
    AddVerificationHead(build, 6, {"N<sub>Ed</sub> [kN]", "A [mm²]", "kappa", "N<sub>Rd</sub> [kN]", "ß<sub>N</sub>  "});
    for (int p : positions)
    {
        // A tooth anchor takes compression only; a tension shows as 0.
        const float action = m.PressureCaseForce[level][p] < 0.0f ? 0.0f : m.PressureCaseForce[level][p];
        AddVerificationLine(build, 6, PlaceLabel(build, level, p),
                            {ReportFixed(build, action), ReportFixed(build, m.RailArea[level][c]),
                             ReportFixed(build, m.RailChi[level][c][p], m.NumberDigits + 2),
                             ReportFixed(build, m.RailResistance[level][c][p])},
                            m.RailRatio[level][c][p]);
    }
    AddPassedOverRows(build, VerificationKind::ToothAnchor, level);
    AddEmptyRow(build);
}

// ---- Pins ----------------------------------------------------------------------------------------------

void AddPinChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const std::vector<int> positions = ShownPositions(build, [&](int p) { return IsBottomPin(m, p); });
    if (positions.empty())
        return;
    // Five text rows, the table head and a line per place.
    ReserveRows(build, 7, 6 + int(positions.size()));
    AddTextRow(build, m.ReportTexts[105]);
    AddTextRow(build, m.ReportTexts[106]);
    AddTextRow(build, "V<sub>Ed</sub> = D<sub>u,max/min</sub>");
    // A pin's moment is taken with the tensile strength; its shear resistance is divided by
    // fuk / fyk, not by the printed γMs.
    AddTextRow(build, "M°<sub>Rk,s</sub> = " + Constant(build, 1.2) + " * (d³ * π/32) * fuk");
    AddTextRow(build, "V<sub>Rd,s</sub> = α<sub>M</sub> / l<sub>a</sub> * M°<sub>Rk,s</sub> * ( 1 - N<sub>Rd</sub> / "
                      "N<sub>Rd,s</sub>) / ( fuk / fyk )");
    AddVerificationHead(build, 7, {"V<sub>Ed</sub> [kN]", "d [mm]", "α<sub>M</sub>/l<sub>a [1/mm]</sub>",
                                   "M°<sub>Rk,s[kNmm]</sub>", "V<sub>Rd,s</sub> [kN]", "ß<sub>N</sub>  "});
    for (int p : positions)
    {
        const int c = PrintedPinClass(m, p);
        AddVerificationLine(build, 7, PlaceLabel(build, kLower, p),
                            {ReportFixed(build, m.PinShearForce[p]), ReportFixed(build, PinSteelDiameter(c), 0),
                             ReportFixed(build, m.PinLeverFactor[p], m.NumberDigits + 3),
                             ReportFixed(build, m.PinMomentResistance[c]),
                             ReportFixed(build, m.PinShearResistance[c]) + PinCountFactor(m, p)},
                            m.PinShearRatio[p]);
    }
    AddPassedOverRows(build, VerificationKind::PinSteel);
    AddEmptyRow(build);
}

void AddConcreteEdgeChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const std::vector<int> positions = ShownPositions(build, [&](int p) { return IsBottomPin(m, p); });
    if (positions.empty())
        return;
    // Three text rows, a row of values per place, the table head and a line per place.
    ReserveRows(build, 7, 4 + 2 * int(positions.size()));
    AddTextRow(build, m.ReportTexts[107]);
    AddTextRow(build, "V<sub>Ed</sub> = D<sub>u,max/min</sub>");
    // A facing layer of 12 cm or more raises the edge resistance by a fifth.
    const std::string factor = m.Vors >= 12.0f ? Constant(build, 1.2) + " * " : "";
    AddTextRow(build, "V<sub>Rd,c</sub> = " + factor + Constant(build, 1.7)
                          + " * d<sup>α</sup> * h<sub>ef</sub><sup> β</sup> * √ƒ<sub>ck,cube</sub> * C<sub>1<sup>"
                          + Constant(build, 1.5) + "</sup></sub> / γ<sub>Mc</sub>");
    AddPlaceValueRows(build, {kLower}, [&](int, int p) { return IsBottomPin(m, p); }, [&](int, int p) {
        const int c = PrintedPinClass(m, p);
        return "d = " + Whole(PinEdgeDiameter(m, c)) + " mm; h<sub>ef</sub> = " + Whole(PinEdgeEmbedment(m, c)) + " mm";
    });
    AddVerificationHead(build, 7, {"V<sub>Ed</sub> [kN]", "α   ", "ß   ", "C<sub>1</sub> [mm]", "V<sub>Rd,c</sub> [kN]",
                                   "ß<sub>N</sub>  "});
    for (int p : positions)
    {
        AddVerificationLine(build, 7, PlaceLabel(build, kLower, p),
                            {ReportFixed(build, m.PinShearForce[p]),
                             ReportFixed(build, m.PinEdgeAlpha[p], m.NumberDigits + 1),
                             ReportFixed(build, m.PinEdgeBeta[p], m.NumberDigits + 1),
                             ReportFixed(build, m.PinEdgeDistance[p], 0),
                             ReportFixed(build, m.PinEdgeResistance[p]) + PinCountFactor(m, p)},
                            m.PinEdgeRatio[p]);
    }
    AddPassedOverRows(build, VerificationKind::ConcreteEdge);
    AddEmptyRow(build);
}

// ---- Closing notes and the drawing page ---------------------------------------------------------------

void AddClosingNotes(ReportBuild& build)
{
    const auto& texts = build.Model.ReportTexts;
    const int h = build.ReportMemoHeight;
    const struct
    {
        int reserve, heading, note, rows;
    } notes[] = {{8, 68, 69, 6}, {7, 70, 71, 5}};
    for (const auto& note : notes)
    {
        CheckReportFlow(build, build.ReportY + note.reserve * h);
        AddTextRow(build, texts[note.heading]);
        AddParagraph(build, ReportDecimals(texts[note.note]), note.rows);
        // The empty row after the note moves on by as many lines as the note's box is high.
        build.ReportY += (note.rows - 1) * build.ReportLineHeight;
        AddEmptyRow(build);
    }
}

void AddClosingDrawingPage(ReportBuild& build)
{
    // Taken for the right column, any flow check opens a new page: the drawing stands alone.
    build.ReportColumnX = 500;
    CheckReportFlow(build, 2000);
    // The box turned for the rotated drawing: across the page as wide as page 1's box, and as long
    // as the page is high but ending at the page footer. The drawing is placed on the page's
    // printable area, which the sheet's height overruns: section A's dimensions at the box's far
    // end would reach into the footer, so the box ends there and the drawing scales to it.
    build.ReportDrawingHeight = ReportDrawingBoxWidth(build);
    build.ReportDrawingWidth =
        int32_t(std::trunc(std::min(build.ReportPageRef->height - 100, build.ReportPageFooter->top)));
    DrawPanelRotated(build);
}
