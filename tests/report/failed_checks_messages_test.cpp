#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

#include "calc/checks/anchor_checks.h"
#include "calc/loads/calculation_driver.h"
#include "report/report_fixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int kBottom = 0;
constexpr int kTop = 1;
constexpr int kLeftPlace = 1;
constexpr int kRightPlace = 2;

// Calculate as the user does; the message list then holds what the user reads, and the report
// what would print.
class FailedChecksTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        savedChecks_ = CalcHooks().CheckAnchorsByType;
    }
    void TearDown() override
    {
        CalcHooks().CheckAnchorsByType = savedChecks_;
        ReportTest::TearDown();
    }

    // The checks run as always; `after` then stands for a check that found the given result.
    void AfterEveryCheck(const std::function<void(DesignModel&)>& after)
    {
        const auto checks = savedChecks_;
        CalcHooks().CheckAnchorsByType = [checks, after](DesignModel& m) {
            checks(m);
            if (after)
                after(m);
        };
    }

    static Lines Messages()
    {
        Lines lines;
        QListWidget* list = Form00_Haupt->LB_Feler_Meldungen;
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }

    // The red memos of the report, as printed.
    Lines RedCells()
    {
        BuildReport();
        Lines cells;
        for (const ReportObject* memo : ContentMemos())
            if (memo->fontColor == clRed)
                cells.push_back(ReportPlainText(memo->text, memo->html));
        return cells;
    }

private:
    std::function<void(DesignModel&)> savedChecks_;
};

struct FailureCase
{
    const char* name;
    // The position's inputs, before Calculate.
    std::function<void(DesignModel&)> input;
    // What a check found (after each run of the checks); empty for a real result.
    std::function<void(DesignModel&)> found;
    Lines german;
    Lines english;
    // The utilisations the report prints red.
    Lines red;
};

TEST_F(FailedChecksTest, AFailedCheckIsNamedInTheMessageListWithTheValueTheReportPrints)
{
    const FailureCase cases[] = {
        // The right anchor checked as if mounted at 75°, where it carries a quarter of its type's
        // resistance.
        {"VX anchor", nullptr,
         [](DesignModel& m) {
             const double angle = m.MountingAngleRe;
             m.MountingAngleRe = 75.0;
             CheckVXAnchors(m);
             m.MountingAngleRe = angle;
         },
         {"Fassadenplattenanker rechts: Ausnutzung = 3,35 > 1"},
         {"Facade panel anchor right: utilisation = 3,35 > 1"},
         {"3,35"}},
        {"bolt buckling", nullptr,
         [](DesignModel& m) { m.SupportBucklingRatio[m.FixingClassType1Ob][kTop][kLeftPlace] = 1.234f; },
         {"Knicknachweis Druckschraube oben links: β_N = 1,23 > 1"},
         {"Buckling of the compression bolt top left: β_N = 1,23 > 1"},
         {"1,23"}},
        {"bearing under the nut", nullptr,
         [](DesignModel& m) { m.SupportBearingRatio[m.FixingClassType1Ob][kTop][kRightPlace] = 1.12f; },
         {"Teilflächenpressung unter der Mutter oben rechts: β_N = 1,12 > 1"},
         {"Bearing under the nut top right: β_N = 1,12 > 1"},
         {"1,12"}},
        {"punching", nullptr,
         [](DesignModel& m) {
             m.SupportConeCheckUsed = 1;
             m.SupportConeRatio[kTop][kRightPlace][m.FixingClassType1Ob] = 1.15f;
         },
         {"Durchstanzen oben rechts: β_N = 1,15 > 1"},
         {"Punching top right: β_N = 1,15 > 1"},
         {"1,15"}},
        {"pull-out", nullptr,
         [](DesignModel& m) {
             m.SupportVariantCheckUsed = 1;
             m.SupportVariantRatio[kBottom][kLeftPlace][m.FixingClassType1Un] = 1.31f;
         },
         {"Herausziehen der Hülse unten links: β_N = 1,31 > 1"},
         {"Pull-out of the sleeve bottom left: β_N = 1,31 > 1"},
         {"1,31"}},
        {"tooth anchor", [](DesignModel& m) { m.VerAnkTypOb[kRightPlace] = 2; },
         [](DesignModel& m) { m.RailRatio[kTop][m.FixingClassType2Ob][kRightPlace] = 1.4f; },
         {"Knicknachweis Zahnhalteanker oben rechts: β_N = 1,40 > 1"},
         {"Buckling of the tooth anchor top right: β_N = 1,40 > 1"},
         {"1,40"}},
        {"pin steel", [](DesignModel& m) { m.VerAnkTypUn[kRightPlace] = 2; },
         [](DesignModel& m) { m.PinShearRatio[kRightPlace] = 1.07f; },
         {"Verstiftung, Stahlversagen unten rechts: β_N = 1,07 > 1"},
         {"Pinning, steel failure bottom right: β_N = 1,07 > 1"},
         {"1,07"}},
        {"concrete edge", [](DesignModel& m) { m.VerAnkTypUn[kLeftPlace] = 2; },
         [](DesignModel& m) { m.PinEdgeRatio[kLeftPlace] = 1.5f; },
         {"Betonkantenbruch unten links: β_N = 1,50 > 1"},
         {"Concrete edge failure bottom left: β_N = 1,50 > 1"},
         {"1,50"}},
        {"exactly 1 holds", [](DesignModel& m) { m.VerAnkTypUn[kLeftPlace] = 2; },
         [](DesignModel& m) {
             m.PinEdgeRatio[kLeftPlace] = 1.0f;
             m.SupportConeCheckUsed = 1;
             m.SupportConeRatio[kTop][kRightPlace][m.FixingClassType1Ob] = 1.0f;
         },
         {},
         {},
         {}},
        // A vertical load of 45 kN (× 1,35) near the left anchor: beyond type E, and type E's
        // resistance fails; the restraint above it fails too.
        {"VX anchor beyond type E", [](DesignModel&) { AddVerticalLoadRow(100.0f, 5.0f, 45.0f, 1.35f); }, nullptr,
         {"VX2 Anker links: F_v,d = 88,36 kN > 51,84 kN (Typ E), kein Ankertyp reicht aus",
          "Fassadenplattenanker links: Ausnutzung = 1,70 > 1",
          "Teilflächenpressung unter der Mutter oben links: β_N = 1,03 > 1", "Durchstanzen oben links: β_N = 1,57 > 1",
          "Horizontalverankerung oben links: auch die Druckschraube M20 reicht nicht aus, β_N = 1,03 > 1",
          "Achtung! VX Laststufe ist überschritten."},
         {"VX2 anchor left: F_v,d = 88,36 kN > 51,84 kN (type E), no anchor type suffices",
          "Facade panel anchor left: utilisation = 1,70 > 1", "Bearing under the nut top left: β_N = 1,03 > 1",
          "Punching top left: β_N = 1,57 > 1",
          "Horizontal restraint top left: even the compression bolt M20 does not suffice, β_N = 1,03 > 1",
          "Attention! VX load level is exceeded."},
         {"1,70", "1,03", "1,57"}},
        // A horizontal load of 60 kN (× 1,5) low on the left: no bolt up to M20 bears it under its
        // nut.
        {"restraint beyond M20", [](DesignModel&) { AddHorizontalLoadRow(100.0f, 40.0f, 60.0f, 1.5f); }, nullptr,
         {"Knicknachweis Druckschraube unten links: β_N = 1,29 > 1",
          "Teilflächenpressung unter der Mutter unten links: β_N = 2,18 > 1", "Durchstanzen unten links: β_N = 3,31 > 1",
          "Horizontalverankerung unten links: auch die Druckschraube M20 reicht nicht aus, β_N = 2,18 > 1"},
         {"Buckling of the compression bolt bottom left: β_N = 1,29 > 1", "Bearing under the nut bottom left: β_N = 2,18 > 1",
          "Punching bottom left: β_N = 3,31 > 1",
          "Horizontal restraint bottom left: even the compression bolt M20 does not suffice, β_N = 2,18 > 1"},
         {"1,29", "2,18", "3,31"}},
        // A horizontal suction of 20 kN high on the left: beyond the suction anchor of 6,0 kN.
        {"suction beyond 6,0 kN", [](DesignModel&) { AddHorizontalLoadRow(30.0f, 280.0f, -20.0f, 1.5f); }, nullptr,
         {"Herausziehen der Hülse oben links: β_N = 1,09 > 1",
          "Sogsicherung oben links: D_o,s,k = -19,10 kN, auch der Soghalter 6,0 kN reicht nicht aus"},
         {"Pull-out of the sleeve top left: β_N = 1,09 > 1",
          "Suction restraint top left: D_o,s,k = -19,10 kN, even the suction holder 6,0 kN does not suffice"},
         {"-19,10 kN", "1,09"}},
        // The same load on pins: two pins of 20 mm fail on the left.
        {"pins beyond two pins",
         [](DesignModel& m) {
             m.VerAnkTypUn[kLeftPlace] = 2;
             m.VerAnkTypUn[kRightPlace] = 2;
             AddHorizontalLoadRow(100.0f, 40.0f, 60.0f, 1.5f);
         },
         nullptr,
         {"Verstiftung, Stahlversagen unten links: β_N = 2,62 > 1", "Betonkantenbruch unten links: β_N = 5,25 > 1",
          "Betonkantenbruch unten rechts: β_N = 1,51 > 1",
          "Verstiftung unten links: auch zwei Dorne Ø 20 mm reichen nicht aus, β_N = 5,25 > 1"},
         {"Pinning, steel failure bottom left: β_N = 2,62 > 1", "Concrete edge failure bottom left: β_N = 5,25 > 1",
          "Concrete edge failure bottom right: β_N = 1,51 > 1",
          "Pinning bottom left: even two pins Ø 20 mm do not suffice, β_N = 5,25 > 1"},
         {"2,62", "5,25", "1,51"}},
    };
    DesignModel& m = Model();
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int p = 0; p < 3; ++p)
            m.VerAnkTypUn[p] = m.VerAnkTypOb[p] = 1;
        m.AddLoadVertCount = m.AddLoadHorCount = 0;
        if (c.input)
            c.input(m);
        AfterEveryCheck(c.found);

        Form00_Haupt->Deutsch1Click(nullptr);
        Calculate();
        EXPECT_EQ(Messages(), c.german);
        EXPECT_EQ(RedCells(), c.red);

        Form00_Haupt->English1Click(nullptr);
        Calculate();
        EXPECT_EQ(Messages(), c.english);
    }
    Form00_Haupt->Deutsch1Click(nullptr);
}

// A suction force beyond the largest suction holder was printed black under "Sogsicherung
// erforderlich", as if a holder had been found for it, while the message list said that even the
// largest does not suffice. Over suction loads of several sizes at the four corners, in both
// languages: a place's D_o,s,k / D_u,s,k prints red exactly when the message list names it, with the
// number unchanged.
TEST_F(FailedChecksTest, ASuctionForceBeyondTheLargestHolderPrintsRedWhereTheMessageListNamesIt)
{
    DesignModel& m = Model();
    struct Level
    {
        int level;
        const char* label;       // the row's label as printed
        const char* german;      // the place names of the message lines
        const char* english;
        float y;                 // where the load row stands
    };
    const Level levels[] = {{kTop, "Do,s,k = ", "oben", "top", 290.0f}, {kBottom, "Du,s,k = ", "unten", "bottom", 10.0f}};
    int red = 0;
    int black = 0;
    for (bool english : {false, true})
        for (float load : {-2.0f, -6.0f, -12.0f, -25.0f})
            for (float x : {20.0f, 480.0f})
                for (const Level& at : levels) {
                    SCOPED_TRACE(std::string(english ? "English, " : "German, ") + "load " + std::to_string(load) +
                                 " at x " + std::to_string(x) + ", " + at.german);
                    m.AddLoadHorCount = 0;
                    AddHorizontalLoadRow(x, at.y, load, 1.5f);
                    if (english)
                        Form00_Haupt->English1Click(nullptr);
                    else
                        Form00_Haupt->Deutsch1Click(nullptr);
                    Calculate();
                    const Lines messages = Messages();
                    BuildReport();
                    for (const Level& level : levels) {
                        const ReportObject* label = FindMemo(level.label);
                        ASSERT_NE(label, nullptr) << level.label;
                        const std::vector<const ReportObject*> row = RowOf(label);
                        ASSERT_EQ(row.size(), 3u) << level.label;
                        for (int place : {kLeftPlace, kRightPlace}) {
                            const ReportObject* cell = row[size_t(place)];
                            const std::string value = ReportPlainText(cell->text, cell->html);
                            const std::string name = english ? std::string("Suction restraint ") + level.english +
                                                                   (place == kLeftPlace ? " left: " : " right: ")
                                                             : std::string("Sogsicherung ") + level.german +
                                                                   (place == kLeftPlace ? " links: " : " rechts: ");
                            bool named = false;
                            for (const std::string& line : messages)
                                named |= line.starts_with(name);
                            EXPECT_EQ(cell->fontColor == clRed, named)
                                << level.label << value << (named ? " is named in the message list" : " is not named");
                            (named ? red : black) += 1;
                            if (named) {
                                // The message names the same number the report prints.
                                std::string number = value;
                                while (!number.empty() && number.front() == ' ')
                                    number.erase(number.begin());
                                bool same = false;
                                for (const std::string& line : messages)
                                    same |= line.starts_with(name) && line.find(" = " + number + ",") != std::string::npos;
                                EXPECT_TRUE(same) << number;
                            }
                        }
                    }
                }
    Form00_Haupt->Deutsch1Click(nullptr);
    // The loads do reach beyond the largest holder, and some stay within it.
    EXPECT_GE(red, 4);
    EXPECT_GE(black, 4);
}

}  // namespace
