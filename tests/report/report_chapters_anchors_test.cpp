/*
 * Tests how the report's anchor chapters turn model values into rows, from anchor loads and legend
 * items to restraint loads. A test typically puts values into the shared model or the forms, runs
 * a calculation where results are needed, overwrites chosen results with recognisable numbers,
 * builds the report and reads the printed memos back. That order matters: a value planted before
 * the calculation may be replaced by it, and one planted after the build is not in the pages. The
 * fixture's helpers find memos by their plain text and compare rows by relative position, so the
 * checks do not depend on where a chapter lands on a page.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "anchors/panel_edit_commit.h"
#include "calc/checks/anchor_checks.h"
#include "calc/form_access.h"
#include "model/mounting_parts.h"
#include "report/report_fixture.h"
#include "report/report_rows.h"

namespace {

// The three constants index the model's arrays per place, whose order is middle, left, right. The
// report prints left before right, so array order and column order differ.
constexpr int kMiddlePlace = 0;
constexpr int kLeftPlace = 1;
constexpr int kRightPlace = 2;

// A memo of a row as a reader checks it: where it stands from the row's first memo, and its text.
struct Cell
{
    // Distance from the label's left edge, in the report's own units. With two value columns 115
    // wide the cells stand at 115 and 230; a single value is centred across both, at 115 + 115 / 2
    // = 172.5, printed at 173.
    int offset;
    std::string text;
    bool operator==(const Cell&) const = default;
};

// GoogleTest picks this operator up when a comparison fails and prints offset and text of each
// cell; without it the message would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Cell& cell)
{
    return out << "{" << cell.offset << ", \"" << cell.text << "\"}";
}

// Adds row and column readers to the report fixture. They work on the pages of the last build, so
// a test has to build the report again after changing the model and before reading.
class AnchorChaptersTest : public ReportTest
{
protected:
    // The memos on the row of `memo`, from its left edge.
    std::vector<Cell> Cells(const ReportObject* memo) const
    {
        std::vector<Cell> cells;
        // A label that is not in the report gives an empty row, so a case can expect a missing row
        // simply with an empty list.
        if (!memo)
            return cells;
        // Memos left of the label are skipped, so an offset is never negative and the label itself
        // comes first with offset 0.
        for (const ReportObject* cell : RowOf(memo))
            if (cell->left >= memo->left)
                cells.push_back({int(cell->left - memo->left), ReportPlainText(cell->text, cell->html)});
        return cells;
    }
    // The row of the first memo that reads `label`.
    std::vector<Cell> Row(const std::string& label) const { return Cells(FindMemo(label)); }

    // The memo of the same column `lines` line heights below `memo` (null when there is none).
    const ReportObject* Below(const ReportObject* memo, int lines) const
    {
        // Positions count within a page, so the page that owns the memo is found first, by the
        // object's address rather than its text, which may occur several times. A null memo
        // matches no object and gives null without being dereferenced, so calls can be nested on a
        // failed search.
        for (const ReportPage& page : document.pages)
            if (const ReportBand* band = page.Band(ReportBandKind::Content))
            {
                bool here = false;
                for (const ReportObject& object : band->objects)
                    here |= &object == memo;
                if (!here)
                    continue;
                // Both coordinates must match exactly: text lines are 16 apart, so two lines below
                // a memo means its top plus 32. A memo that is shifted sideways or by part of a
                // line counts as not there.
                for (const ReportObject& object : band->objects)
                    if (object.left == memo->left && object.top == memo->top + 16 * lines)
                        return &object;
            }
        return nullptr;
    }

    // The texts of the chapter's rows (the memos of a column's full width) from its heading up to
    // (not including) `until`, across columns and pages.
    std::vector<std::string> LabelColumn(const std::string& heading, const std::string& until) const
    {
        // Collecting starts at the heading itself, which therefore is the first entry of the
        // result. If the heading is missing, nothing is ever inside and the list stays empty; the
        // null pointer is not read because the width is compared only once inside.
        std::vector<std::string> labels;
        const ReportObject* first = FindMemo(heading);
        bool inside = false;
        for (const ReportObject* memo : ContentMemos())
        {
            if (memo == first)
                inside = true;
            // The end text counts only after the heading, so an earlier memo with the same text
            // does not stop the search. If it never comes, the list runs to the end of the report.
            const std::string text = ReportPlainText(memo->text, memo->html);
            if (inside && text == until)
                break;
            // Value cells are narrower than the heading and drop out here; empty label memos stay
            // in the list as "", which lets the cases check the spacer rows too.
            if (inside && memo->width == first->width)
                labels.push_back(text);
        }
        return labels;
    }

    // Writes straight into the shared model, so an entry keeps its designation and pieces until it
    // is set again. A piece count of 0 stands for a part that is not used.
    static void SetPart(const char* entry, const std::string& designation, int pieces = 1)
    {
        MountingPartEntry& part = Model().MountingParts[size_t(MountingPartIndex(entry))];
        part.EBT1 = designation;
        part.EBT3 = pieces;
    }
};

TEST_F(AnchorChaptersTest, AnchorColumnsFollowThePresentAnchors)
{
    struct Case
    {
        const char* name;
        bool left, right;
        std::vector<Cell> heads;         // the row below "Last pro VX2 Anker"
        std::vector<Cell> deadLoad;      // characteristic vertical dead load
        std::vector<Cell> maximum;       // maximum vertical action, or the bearings' without anchors
        std::vector<Cell> fixingAction;  // the same as the action on the fixing
        std::vector<Cell> height;        // hx
        std::vector<Cell> offset;        // "br-Versatz": both sides whenever an anchor is there
    };
    // The expected numbers are all different, so a cell that took its value from the wrong side or
    // the wrong field shows up at once. With a single anchor the loads and hx move to the centred
    // cell, while the offsets keep both columns.
    const Case cases[] = {
        {"two anchors", true, true,
         {{0, ""}, {115, "Links"}, {230, "Rechts"}},
         {{0, "Fv,g,k = "}, {115, "1,11 kN"}, {230, "2,22 kN"}},
         {{0, "Fv,d,max = "}, {115, "3,33 kN"}, {230, "4,44 kN"}},
         {{0, "VEd = Fv,d,max ="}, {115, "3,33 kN"}, {230, "4,44 kN"}},
         {{0, "hx = "}, {115, "7,77 cm"}, {230, "8,88 cm"}},
         {{0, "br-Versatz = "}, {115, "5,55 cm"}, {230, "6,66 cm"}}},
        {"left anchor", true, false,
         {{0, ""}, {173, "Mitte"}},
         {{0, "Fv,g,k = "}, {173, "1,11 kN"}},
         {{0, "Fv,d,max = "}, {173, "3,33 kN"}},
         {{0, "VEd = Fv,d,max ="}, {173, "3,33 kN"}},
         {{0, "hx = "}, {173, "7,77 cm"}},
         {{0, "br-Versatz = "}, {115, "5,55 cm"}, {230, "6,66 cm"}}},
        {"right anchor", false, true,
         {{0, ""}, {173, "Mitte"}},
         {{0, "Fv,g,k = "}, {173, "2,22 kN"}},
         {{0, "Fv,d,max = "}, {173, "4,44 kN"}},
         {{0, "VEd = Fv,d,max ="}, {173, "4,44 kN"}},
         {{0, "hx = "}, {173, "8,88 cm"}},
         {{0, "br-Versatz = "}, {115, "5,55 cm"}, {230, "6,66 cm"}}},
        {"no anchor: bearings", false, false,
         {}, {},
         {{0, "Fv,d,max = "}, {115, "9,10 kN"}, {230, "9,20 kN"}},
         {}, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetAnchors(c.left, c.right);
        Calculate();
        // Planted after the calculation, which would otherwise put its own results in these
        // fields. The bearing loads 9.1 and 9.2 are set in every case but may appear only when
        // both anchors are off.
        DesignModel& m = Model();
        m.VXForceVertCharLi = 1.11f;
        m.VXForceVertCharRe = 2.22f;
        m.VXForceVertTotalLi = 3.33f;
        m.VXForceVertTotalRe = 4.44f;
        m.VXLoadPointOffsetLi = 5.55f;
        m.VXLoadPointOffsetRe = 6.66f;
        m.PlacedHxLi = 7.77f;
        m.PlacedHxRe = 8.88f;
        m.LowerVertLoadLi = 9.1f;
        m.LowerVertLoadRe = 9.2f;
        BuildReport();
        // The row below the heading starts with an empty memo, so it cannot be found by its text;
        // it is reached from the heading instead. Without anchors the heading is missing and the
        // empty list matches the case.
        const ReportObject* heading = FindMemo("Last pro VX2 Anker");
        EXPECT_EQ(heading ? Cells(Below(heading, 1)) : std::vector<Cell>{}, c.heads);
        EXPECT_EQ(Row("Fv,g,k = "), c.deadLoad);
        EXPECT_EQ(Row("Fv,d,max = "), c.maximum);
        EXPECT_EQ(Row("VEd = Fv,d,max ="), c.fixingAction);
        EXPECT_EQ(Row("hx = "), c.height);
        EXPECT_EQ(Row("br-Versatz = "), c.offset);
        // Only the cases with a left anchor print this value. Its width stays 115 whether it
        // stands in the left column or centred, so centring moves the cell and does not stretch
        // it.
        if (const ReportObject* value = FindMemo("1,11 kN"))
        {
            EXPECT_EQ(value->width, 115);
        }
    }
}

TEST_F(AnchorChaptersTest, DeadLoadPerAnchorIsTheDesignForceOverGammaG)
{
    DesignModel& m = Model();
    m.VXForceVertLi = 6.75f;
    // Only the anchor check runs here, not the whole calculation, so the design force just set is
    // the one it works from: 6.75 / 1.35 = 5.00 kN.
    CheckAnchorsByType(m);
    BuildReport();
    const std::vector<Cell> row = Row("Fv,g,k = ");
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[1].text, "5,00 kN");
    EXPECT_NE(FindMemo("γG = 1,35, γQ = 1,50"), nullptr);
}

// The corner-plate layout alone writes the anchors' shares of the pin loads; switched off, the
// plate must leave nothing of them in the report.
TEST_F(AnchorChaptersTest, CornerPlateSharesLeaveNoTraceAfterThePlateIsOff)
{
    DesignModel& m = Model();
    AddPinLoadRow(120, 250, 1.2f, 0.8f, -0.6f);
    Calculate();
    BuildReport();
    std::vector<std::string> fresh;
    // Takes the raw texts of all content memos in order. Comparing the two lists later catches an
    // extra row, a missing row or a changed number anywhere in the report, not just in the anchor
    // chapters.
    for (const ReportObject* memo : ContentMemos())
        fresh.push_back(memo->text);

    m.VXLateralForceVertLi = m.VXLateralForceVertCharLi = 3.0f;  // as a corner-plate run leaves them
    m.VXLateralForceHorRe = m.VXLateralForceResCharRe = 2.0f;
    // This second calculation has to clear the shares planted above. If it left one of them
    // standing, the 3.0 or 2.0 would reach the rows and the lists would differ.
    Calculate();
    BuildReport();
    std::vector<std::string> after;
    for (const ReportObject* memo : ContentMemos())
        after.push_back(memo->text);
    EXPECT_EQ(after, fresh);
}

TEST_F(AnchorChaptersTest, UserTextsWithMarkupPrintAsTyped)
{
    // The text holds a tag, an ampersand, a line break and a lone angle bracket, each of which
    // could be mistaken for markup or cut the text short if it were not escaped.
    Forms().SetText("Form02_Anker", "M_Oberteil_Li", "2 Dübel <b>&\nM12 < 5");
    Forms().SetItemIndex("Form02_Anker", "CB_OberteilTypLi", 1);
    Forms().SetItemIndex("Form02_Anker", "CB_OberteilTypRe", 1);
    SetPart("ObteilLi", "Quenda <A>");
    BuildReport();
    const ReportObject* fixing = FindMemo("2x 2 Dübel <b>&\nM12 < 5");
    ASSERT_NE(fixing, nullptr);
    EXPECT_EQ(fixing->height, 28);  // two memo heights: the whole text
    // The raw text opens with the report's own bold tag, whereas the tag typed by the user shows
    // up in the plain text searched above. Both together show that only the user's part is
    // escaped.
    EXPECT_EQ(fixing->text.substr(0, 6), "<b>2x ");
    EXPECT_NE(FindMemo("Quenda <A>"), nullptr);
    // The threaded rods follow below both lines of the fixing cell, not over its second.
    const ReportObject* label = FindMemo("Befestigung mit ");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(Below(label, 2), nullptr);
    EXPECT_EQ(ReportPlainText(Below(label, 2)->text), "Gewindestange: ");
    ASSERT_GE(Row("Befestigung mit ").size(), 3u);
    // The second value cell belongs to the right anchor, whose text was not set here; it must
    // still carry the piece count.
    EXPECT_EQ(Row("Befestigung mit ")[2].text.substr(0, 3), "2x ");
}

TEST_F(AnchorChaptersTest, SecondReinforcementMovesTheGeometryRows)
{
    struct Case
    {
        const char* name;
        int leftPieces, rightPieces;
        int hxLines;  // below "Zusatzbewehrung: "
        std::vector<Cell> secondRow;
    };
    // The hx row follows one line below the label when there is no second reinforcement and two
    // lines below when either side has one. With only the right side used, the extra row still
    // appears and its left cell stays away.
    const Case cases[] = {
        {"none", 0, 0, 1, {}},
        {"both sides", 2, 2, 2, {{115, "Z-L"}, {230, "Z-R"}}},
        {"right side only", 0, 2, 2, {{230, "Z-R"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both sides are set in every case, zeros included, because the model keeps the pieces of
        // the case before.
        SetPart("ZusBewZusLi", "Z-L", c.leftPieces);
        SetPart("ZusBewZusRe", "Z-R", c.rightPieces);
        BuildReport();
        const ReportObject* label = FindMemo("Zusatzbewehrung: ");
        ASSERT_NE(label, nullptr);
        const ReportObject* hx = Below(label, c.hxLines);
        ASSERT_NE(hx, nullptr);
        EXPECT_EQ(ReportPlainText(hx->text), "hx = ");
        std::vector<Cell> second;
        // The second row has no label of its own, so its cells are found by the prefix of the
        // planted designations, and each must stand exactly one line below the reinforcement
        // label.
        for (const ReportObject* memo : ContentMemos())
            if (ReportPlainText(memo->text).starts_with("Z-"))
            {
                EXPECT_EQ(memo->top, label->top + 16);
                second.push_back({int(memo->left - label->left), ReportPlainText(memo->text)});
            }
        EXPECT_EQ(second, c.secondRow);
    }
}

TEST_F(AnchorChaptersTest, LegendItemsCountAndNumberTheSameOnEveryBuild)
{
    struct Case
    {
        const char* name;
        bool pins, cornerPlate;
        int count;
    };
    // The pin load puts one item in front, which moves the left anchor from number 1 to 2. The
    // last item is the bottom right place in both cases, so the two other additional items lie
    // between them.
    const Case cases[] = {{"two anchors", false, false, 6}, {"pins and corner plate", true, true, 9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DesignModel& m = Model();
        // The cases share one model; clearing the count first keeps pin rows from adding up.
        m.PinLoadCount = 0;
        if (c.pins)
            AddPinLoadRow(120, 250, 1.2f, 0.8f, -0.6f);
        m.CornerPlateOn = c.cornerPlate ? 1 : 0;
        // The redraw works out the corner element's weight, as ticking the box does.
        RunRecalcAndRedraw(m);
        Calculate();
        m.MortarSleeveArticle = "MH-20";
        SetPart("ObteilLi", "O-L");
        SetPart("GewHulReUn", "H-RU");
        // The second build must start counting afresh. A counter that ran on would reach 12
        // instead of 6 in the first case.
        for (int build = 0; build < 2; ++build)
        {
            BuildReport();
            // The loop variable hides the fixture's member of the same name, hence the explicit
            // this. Item texts are numbered from 1, so the last one has the index of the count
            // itself.
            EXPECT_EQ(this->build->ReportItemCount, c.count);
            const int first = c.pins ? 2 : 1;
            EXPECT_EQ(this->build->ReportItemTexts[first].substr(0, 3), "O-L");
            EXPECT_EQ(this->build->ReportItemTexts[c.count].substr(0, 4), "H-RU");
            if (c.pins)
            {
                EXPECT_TRUE(this->build->ReportItemTexts[1].ends_with("MH-20"));
            }
        }
    }
}

// The drawing numbers its symbols from the report's item list: a place with two pins is one item
// that both pins carry, and a place without an anchoring type is none, so legend and numbers
// stay in step.
TEST_F(AnchorChaptersTest, PinPairAndUntypedPlaceKeepLegendAndNumbersInStep)
{
    DesignModel& m = Model();
    m.VerAnkTypUn[kLeftPlace] = 2;
    m.VerAnkTypUn[kRightPlace] = 2;
    Calculate();
    // Set after the calculation, so that the report and the item list both see exactly this mix of
    // a double pin and an untyped place.
    m.FixingClassType2Un[kLeftPlace] = 3;  // two pins at the bottom left
    m.VerAnkTypOb[kRightPlace] = 0;       // a top right place without a type
    BuildReport();
    const std::vector<ReportItem> items = ReportItemList(m);
    ASSERT_EQ(int(items.size()), build->ReportItemCount);
    // The list counts from 0 and the legend from 1, hence the shift by one.
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(build->ReportItemTexts[i + 1], items[i].text) << i;
    EXPECT_EQ(build->ReportItemCount, 5);  // two anchors, top left, bottom left and right
    // Anchors come first with 1 and 2, the top left place is 3, so the bottom places get 4 and 5.
    // The untyped top right place takes no number and answers 0, and the second pin at the bottom
    // left does not push the right place to 6.
    EXPECT_EQ(ReportItemNumber(m, ReportItemKind::Place, 0, kLeftPlace), 4);
    EXPECT_EQ(ReportItemNumber(m, ReportItemKind::Place, 0, kRightPlace), 5);
    EXPECT_EQ(ReportItemNumber(m, ReportItemKind::Place, 1, kRightPlace), 0);
    EXPECT_EQ(ReportItemNumber(m, ReportItemKind::Anchor, 0, 2), 2);
}

TEST_F(AnchorChaptersTest, HorizontalAnchoringRowsFollowTypesForcesAndPlaces)
{
    struct Case
    {
        const char* name;
        int top[3], bottom[3];          // anchoring types [middle, left, right]
        // One flag per place, 1 where suction acts. An empty initialiser means all zeros.
        int negativeTop[3], negativeBottom[3];
        bool cornerPlate, anchors;
        std::vector<std::string> labels;  // the label column of the chapter
        const char* rowLabel;             // a row to look at, with its cells
        std::vector<Cell> row;
    };
    const std::string heading = "Horizontalverankerungen und Verstiftungen";
    // The middle place gets its own "zwischen" rows only with a corner plate; in the other cases
    // its type is set but prints nothing. Suction adds a holder row at a support, while at bottom
    // pins it adds no row at all.
    const Case cases[] = {
        {"supports, no suction", {1, 1, 1}, {1, 1, 1}, {}, {}, false, true,
         {heading, "oben", "", "unten", "", ""}, "oben", {{0, "oben"}, {115, "Links"}, {230, "Rechts"}}},
        {"suction at a top right support", {1, 1, 1}, {1, 1, 1}, {0, 0, 1}, {}, false, true,
         {heading, "oben", "Sogsicherung", "Befestigung am Rohbau", "", "unten", "", ""}, "Sogsicherung",
         {{0, "Sogsicherung"}, {115, " "}, {230, " SH-OR"}}},
        {"suction at a top left rail and a top right support", {1, 2, 1}, {1, 1, 1}, {0, 1, 1}, {}, false, true,
         {heading, "oben", "Sogsicherung", "Befestigung am Rohbau", "", "unten", "", ""}, "Befestigung am Rohbau",
         {{0, "Befestigung am Rohbau"}, {115, "fix OL"}, {230, "fix OR"}}},
        {"pins at the bottom, suction there", {1, 1, 1}, {1, 2, 2}, {}, {0, 1, 1}, false, true,
         {heading, "oben", "", "unten", "Passhülse:", "", ""}, "unten", {{0, "unten"}, {115, "D-L"}, {230, "D-R"}}},
        {"no anchor: consoles", {1, 1, 1}, {1, 2, 3}, {}, {}, false, false,
         {heading, "oben", "", "unten", "Passhülse:", "", "Auflagerung", ""}, "Auflagerung",
         {{0, "Auflagerung"}, {115, "Betonkonsole"}, {230, "Stahlkonsole"}}},
        {"corner plate, suction at the bottom middle support", {2, 1, 1}, {1, 1, 1}, {}, {1, 0, 0}, true, true,
         {heading, "oben", "", "oben zwischen", "Befestigung am Rohbau", "", "unten", "", "unten zwischen",
          "Sogsicherung", "Befestigung am Rohbau", "", "", ""},
         "unten zwischen", {{0, "unten zwischen"}, {173, "H-MU"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DesignModel& m = Model();
        m.CornerPlateOn = c.cornerPlate ? 1 : 0;
        SetAnchors(c.anchors, c.anchors);
        for (int p = 0; p < 3; ++p)
        {
            m.VerAnkTypOb[p] = c.top[p];
            m.VerAnkTypUn[p] = c.bottom[p];
        }
        // The redraw works out the corner element's weight, as ticking the box does.
        RunRecalcAndRedraw(m);
        Calculate();
        // The flags are written after the calculation, which works with forces of its own; from
        // here on the case alone decides where suction acts.
        for (int p = 0; p < 3; ++p)
        {
            m.NegativeForceOb[p] = c.negativeTop[p];
            m.NegativeForceUn[p] = c.negativeBottom[p];
        }
        SetPart("SogHaltReOb", "SH-OR");
        SetPart("DornLi", "D-L");
        SetPart("DornRe", "D-R");
        SetPart("GewHulMiUn", "H-MU");
        Forms().SetText("Form02_Anker", "M_SoghalterObLi", "fix OL");
        Forms().SetText("Form02_Anker", "M_SoghalterObRe", "fix OR");
        BuildReport();
        // The whole label column is compared, empty rows included, so a missing spacer fails just
        // as a missing part row does.
        EXPECT_EQ(LabelColumn(heading, "Lastfälle:"), c.labels);
        EXPECT_EQ(Row(c.rowLabel), c.row);
    }
}

TEST_F(AnchorChaptersTest, EmptyRowAfterThePlacesFollowsTheFixingTextLines)
{
    DesignModel& m = Model();
    m.FixingCount[0] = 2;
    m.FixingCount[2] = 1;
    BuildReport();
    const ReportObject* top = FindMemo("oben");
    ASSERT_NE(top, nullptr);
    // Two part rows, then the empty row two lines lower.
    EXPECT_EQ(Below(top, 3), nullptr);
    // The spacer is a memo of its own although its text is empty, which is why it can be looked up
    // by position, 4 · 16 = 64 below the label. Nothing may stand in the label column on the line
    // above it.
    ASSERT_NE(Below(top, 4), nullptr);
    EXPECT_EQ(ReportPlainText(Below(top, 4)->text), "");
}

TEST_F(AnchorChaptersTest, RestraintLoadsByCornerPlateAndLoadTables)
{
    struct Case
    {
        const char* name;
        bool cornerPlate;
        int berArt, horizontalRows, verticalRows;
        float middleCheck, leftCheck;
        std::vector<std::string> blocks;
        std::vector<Cell> deadLoad;
        bool note;
    };
    // The note depends on the places that are printed: -5.0 in the middle is ignored without a
    // corner plate, while -0.01 at the left, or in the middle with the plate, is enough. With the
    // plate, three value columns share the width of two, hence the steps of 86.
    const Case cases[] = {
        {"plate model, no load tables", false, 0, 0, 0, -5.0f, 0.0f,
         {"Lastfall G", "Lastfall Wd:", "Lastfall Ws:", "Lastfall aus Temperatur:"},
         {{0, "Do,g,d = "}, {115, "1,00 kN"}, {230, "3,00 kN"}}, false},
        {"single span, both load tables, suction at the left", false, 1, 1, 1, 0.0f, -0.01f,
         {"Lastfall G", "Lastfall Wd:", "Lastfall Ws:", "Lastfall Zh:", "Lastfall Zv:"},
         {{0, "Do,g,d = "}, {115, "1,00 kN"}, {230, "3,00 kN"}}, true},
        {"corner plate, suction in the middle", true, 0, 0, 0, -0.01f, 0.0f,
         {"Lastfall G", "Lastfall Wd:", "Lastfall Ws:"},
         {{0, "Do,g,d = "}, {86, "1,00 kN"}, {172, "2,00 kN"}, {258, "3,00 kN"}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DesignModel& m = Model();
        m.CornerPlateOn = c.cornerPlate ? 1 : 0;
        m.BerArt = c.berArt;
        m.AddLoadHorCount = c.horizontalRows;
        m.AddLoadVertCount = c.verticalRows;
        // Every entry starts positive, so only the two values set next can call for a suction
        // holder.
        for (int l = 0; l < 2; ++l)
            for (int p = 0; p < 3; ++p)
                m.SuctionAnchorCaseForce[l][p] = 1.0f;
        m.SuctionAnchorCaseForce[1][kMiddlePlace] = c.middleCheck;
        m.SuctionAnchorCaseForce[0][kLeftPlace] = c.leftCheck;
        // Given in array order middle, left, right. The report prints left, middle, right, so the
        // row must read 1, 2, 3 with the corner plate and 1, 3 without it.
        const float dead[3] = {2.0f, 1.0f, 3.0f};
        for (int p = 0; p < 3; ++p)
            m.AnchorDesignForce[2][1][p] = dead[p];
        BuildReport();
        std::vector<std::string> blocks;
        for (const std::string& label : LabelColumn("Last pro Horizontalverankerung", "Min. Horizontaleinwirkungen aus G, W und Z"))
            if (label.starts_with("Lastfall"))
                blocks.push_back(label);
        EXPECT_EQ(blocks, c.blocks);
        EXPECT_EQ(Row("Do,g,d = "), c.deadLoad);
        EXPECT_EQ(FindMemo("Sogsicherung erforderlich") != nullptr, c.note);
        EXPECT_NE(FindMemo("Überprüfung Sogsicherung: Dg,k + 1,2 * (Dws,k+Zi,k):"), nullptr);
    }
}

TEST_F(AnchorChaptersTest, FixingActionsShowTheMagnitudeWhereSuctionIsChecked)
{
    DesignModel& m = Model();
    for (int l = 0; l < 2; ++l)
        for (int p = 0; p < 3; ++p)
            m.SuctionAnchorCaseForce[l][p] = 0.0f;  // exactly 0 needs no holder
    // The first index is 1 for the top and 0 for the bottom. This negative check value makes the
    // top left the only place whose action is printed.
    m.SuctionAnchorCaseForce[1][kLeftPlace] = -1.0f;
    m.SuctionCaseForce[1][kLeftPlace] = -2.5f;
    // A decoy: the force is negative, but the check value of this place is 0, so its cell must
    // show a dash and not 3,00 kN.
    m.SuctionCaseForce[1][kRightPlace] = -3.0f;
    SetPart("SogHaltLiOb", "SH <1>");
    BuildReport();
    EXPECT_EQ(Row("NEd =Do,d,min ="), (std::vector<Cell>{{0, "NEd =Do,d,min ="}, {115, "2,50 kN"}, {230, "-"}}));
    EXPECT_EQ(Row("NEd = Du,d,min ="), (std::vector<Cell>{{0, "NEd = Du,d,min ="}, {115, "-"}, {230, "-"}}));
    const std::vector<Cell> holders = Row("Soghalter:");
    ASSERT_EQ(holders.size(), 3u);
    EXPECT_EQ(holders[1].text, "SH <1>");
    // Only the top needs a holder, so the label may occur once; a second row would belong to the
    // bottom, where all check values are 0.
    int holderRows = 0;
    for (const ReportObject* memo : ContentMemos())
        holderRows += ReportPlainText(memo->text) == "Soghalter:" ? 1 : 0;
    EXPECT_EQ(holderRows, 1);
}

// "Lastfall Zv" seemed to print 0,00 at every VX anchor and restraint with the vertical table full.
// A calculated position prints the distributed loads: 20 loads of 1,00 kN with γ 1,35 at x = 20 ..
// 400 cm between the anchors at 85 and 415 cm give 27,00 kN, of which the lever rule puts
// 1,35 · (20 · 415 − 4200) / 330 = 16,77 kN on the left; the brackets at 25° turn tan 25° of it
// into horizontal forces, which the four restraints take, whichever statical system shares them.
TEST_F(AnchorChaptersTest, ZvRowsPrintTheDistributedVerticalLoads)
{
    // Turns a printed cell such as "16,77 kN" back into 16.77: the unit is cut at the blank and
    // the decimal comma replaced, as the conversion would otherwise stop at it.
    const auto kN = [](const std::string& text) {
        std::string number = text.substr(0, text.find(' '));
        std::replace(number.begin(), number.end(), ',', '.');
        return std::stod(number);
    };
    struct Case
    {
        const char* name;
        int berArt;
    };
    const Case cases[] = {{"plate model", 0}, {"single span", 1}};
    // The loads are added once before the loop, since both cases work on the same model; adding
    // them per case would double the sum.
    for (int r = 1; r <= 20; ++r)
        AddVerticalLoadRow(float(20 * r), 5, 1.0f, 1.35f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Model().BerArt = c.berArt;
        Calculate();
        BuildReport();
        EXPECT_EQ(Row("Fv,zv,d = "), (std::vector<Cell>{{0, "Fv,zv,d = "}, {115, "16,77 kN"}, {230, "10,23 kN"}}));
        // The bracket angle ties the rows together: 16.77 · tan 25° = 7.82 across and 16.77 / cos
        // 25° = 18.51 along the bracket; on the right 10.23 gives 4.77 and 11.28.
        EXPECT_EQ(Row("Fh,zv,d = "), (std::vector<Cell>{{0, "Fh,zv,d = "}, {115, "7,82 kN"}, {230, "4,77 kN"}}));
        EXPECT_EQ(Row("Rz,zv,d = "), (std::vector<Cell>{{0, "Rz,zv,d = "}, {115, "18,51 kN"}, {230, "11,28 kN"}}));
        // Sums the top and bottom restraints on both sides. The statical system may change the
        // single values but not their sum, so one expected number serves both cases.
        double restraints = 0.0;
        for (const char* label : {"Do,zv,d = ", "Du,zv,d = "})
        {
            const std::vector<Cell> row = Row(label);
            ASSERT_EQ(row.size(), 3u) << label;
            for (size_t k = 1; k < row.size(); ++k)
                restraints += kN(row[k].text);
        }
        // 27.0 · tan 25° is about 12.59 kN. Four cells rounded to two decimals can be off by 4 ·
        // 0.005 = 0.02 together, which the tolerance covers.
        EXPECT_NEAR(restraints, 27.0 * std::tan(25.0 * 3.14159265358979 / 180.0), 0.03);
    }
}

}  // namespace
