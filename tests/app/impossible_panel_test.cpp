#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "app/whole_program_fixture.h"
#include "calc/loads/corner_plate_distribution.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/string_grid.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"

using namespace widget_events;

namespace {

using Lines = std::vector<std::string>;

const char* const kNotCalculated = "Es wurde nicht gerechnet; die Position bleibt unberechnet.";

// Panels that no one can build, typed through the panel editor's boxes, the anchor panel and its
// load tables as an engineer types them, then Calculate: each is refused before Calculate with the
// boxes to change, or, where the program placed the values itself, laid out so that it can be
// built and calculated.
class ImpossiblePanelTest : public WholeProgramTest
{
protected:
    static DesignModel& M() { return *Form00_Haupt; }

    static void ShowPage(QWidget* page)
    {
        QTabWidget* pages = Form02_Anker->PageControl1;
        Click(*pages->tabBar(), pages->tabBar()->tabRect(pages->indexOf(page)).center());
        QApplication::processEvents();
    }

    // Length and both heights into the panel editor, cm.
    static void TypePanel(const char* length, const char* height)
    {
        TypeInto(*Form1->Edit(1), QString::fromUtf8(height));
        TypeInto(*Form1->Edit(2), QString::fromUtf8(height));
        TypeInto(*Form1->Edit(3), QString::fromUtf8(length));
    }

    static void TypeEditor(int box, const char* text) { TypeInto(*Form1->Edit(box), QString::fromUtf8(text)); }

    // The corner element ticked on the anchor panel's general page, the warning answered.
    static void TickCornerElement()
    {
        ShowPage(Form02_Anker->TS_Allgemein);
        Click(*Form02_Anker->ChB_Eckplatte);
        QApplication::processEvents();
        ASSERT_EQ(M().CornerPlateOn, 1);
    }

    static void TypeCornerDistance(const char* text)
    {
        ShowPage(Form02_Anker->TS_Allgemein);
        TypeInto(*Form02_Anker->E_Eckabstand, QString::fromUtf8(text));
    }

    static void TypeOnSupportPage(TEdit* TForm02_Anker::*edit, const char* text)
    {
        ShowPage(Form02_Anker->TS_Tragsystem);
        TypeInto(*(Form02_Anker->*edit), QString::fromUtf8(text));
    }

    // The first row of the vertical loads' table, cell by cell: X, Z, Zv,k.
    static void TypeVerticalLoad(const std::vector<const char*>& cells)
    {
        int col = 1;
        for (const char* text : cells)
            TypeIntoLoadCell(2, col++, 1, QString::fromUtf8(text));
    }

    static void Calculate()
    {
        ShowActive(*Form00_Haupt);
        Form00_Haupt->E_FocusAus->setFocus(Qt::OtherFocusReason);
        Click(*Form00_Haupt->SpBtn_Calc);
        QApplication::processEvents();
    }
};

struct Case
{
    const char* name;
    std::function<void()> type;
    Lines typed;       // the lines the typing leaves in the list (checked when not empty)
    bool calculated;
    Lines refusal;     // the list after Calculate, for a refused panel
    const char* said;  // a line the list holds after Calculate, for a calculated panel (or nullptr)
};

TEST_F(ImpossiblePanelTest, EachIsRefusedWithTheBoxesToChangeOrLaidOutSoThatItCanBeBuilt)
{
    using T = ImpossiblePanelTest;
    const Case cases[] = {
        {"corner fixings on the far fixings the program set: Eckabstand 393 on the default panel",
         [] {
             T::TickCornerElement();
             T::TypeCornerDistance("393");
         },
         {"Die Verankerung oben rechts (l2) auf dem Hauptschenkel der Eckwand stand bei 65,0 cm und ist jetzt 16,4 cm.",
          "Die Verankerung unten rechts (l3) auf dem Hauptschenkel der Eckwand stand bei 65,0 cm und ist jetzt 16,4 cm."},
         true,
         {},
         nullptr},
        {"corner fixings on the far fixings typed: Eckabstand 388 with l2 and l3 right at 70",
         [] {
             T::TickCornerElement();
             T::TypeOnSupportPage(&TForm02_Anker::E_HulsL2Re, "70");
             T::TypeOnSupportPage(&TForm02_Anker::E_HulsL3Re, "70");
             T::TypeCornerDistance("388");
         },
         {},
         false,
         {"Verankerung oben rechts: l2 = 70,00 cm steht 430,00 cm vom Elementende an der Eckplatte, nicht hinter der "
          "Befestigung oben an der Ecke (430,00 cm): kleiner als 70,00 cm oder Eckabstand kleiner als 388,00 cm.",
          "Verankerung unten rechts: l3 = 70,00 cm steht 430,00 cm vom Elementende an der Eckplatte, nicht hinter der "
          "Befestigung unten an der Ecke (430,00 cm): kleiner als 70,00 cm oder Eckabstand kleiner als 388,00 cm.",
          kNotCalculated},
         nullptr},
        {"corner fixings beyond the far fixings: Eckabstand 450, the VX anchor the program set moved",
         [] {
             T::TickCornerElement();
             T::TypeCornerDistance("450");
         },
         {"Der VX-Anker rechts (l1) auf dem Hauptschenkel der Eckwand stand bei 85,0 cm und ist jetzt 19,0 cm."},
         false,
         // Beyond the corner fixings the main leg keeps just the least edge distance: no l2 or l3 is
         // left there, only a shorter corner distance helps.
         {"Verankerung oben rechts: auf dem Hauptschenkel der Eckwand passt kein l2: hinter der Befestigung oben an "
          "der Ecke (492,00 cm vom Elementende an der Eckplatte) bleiben 8,00 cm bis zum Ende, nicht mehr als der "
          "kleinste Randabstand 8,00 cm: Eckabstand kleiner als 450,00 cm.",
          "Verankerung unten rechts: auf dem Hauptschenkel der Eckwand passt kein l3: hinter der Befestigung unten an "
          "der Ecke (492,00 cm vom Elementende an der Eckplatte) bleiben 8,00 cm bis zum Ende, nicht mehr als der "
          "kleinste Randabstand 8,00 cm: Eckabstand kleiner als 450,00 cm.",
          kNotCalculated},
         nullptr},
        {"300-cm panel with only the tick: the corner distance follows the panel",
         [] {
             T::TypePanel("300", "300");
             T::TickCornerElement();
         },
         {"Der Eckabstand für die Elementlänge 300,00 cm stand bei 200,0 cm und ist jetzt 120,0 cm."},
         true,
         {},
         nullptr},
        {"return leg of 60: the start distances on it follow the leg",
         [] {
             T::TickCornerElement();
             T::TypeCornerDistance("60");
         },
         {"Der VX-Anker links (l1) auf dem Rückschenkel der Eckwand stand bei 85,0 cm und ist jetzt 21,7 cm.",
          "Die Verankerung oben links (l2) auf dem Rückschenkel der Eckwand stand bei 65,0 cm und ist jetzt 16,6 cm.",
          "Die Verankerung unten links (l3) auf dem Rückschenkel der Eckwand stand bei 65,0 cm und ist jetzt 16,6 cm."},
         true,
         {},
         nullptr},
        {"typed anchor off a return leg of 60",
         [] {
             T::TickCornerElement();
             T::TypeCornerDistance("60");
             T::TypeOnSupportPage(&TForm02_Anker::E_VXLiX, "50");
         },
         {},
         false,
         {"VX-Anker links: l1 = 50,00 cm liegt nicht auf dem Rückschenkel der Eckwand: kleiner als 48,00 cm "
          "(Eckabstand 60,00 cm weniger Vorsatzschale 12,00 cm) oder Eckabstand größer als 62,00 cm.",
          kNotCalculated},
         nullptr},
        {"return leg of 30: its inside is not longer than the VX anchor's least edge distance",
         [] {
             T::TickCornerElement();
             T::TypeCornerDistance("30");
         },
         {},
         false,
         {"VX-Anker links: auf dem Rückschenkel der Eckwand passt kein l1: er ist innen 18,00 cm lang (Eckabstand "
          "30,00 cm weniger Vorsatzschale 12,00 cm), nicht länger als der kleinste Randabstand 19,00 cm: Eckabstand "
          "größer als 31,00 cm.",
          kNotCalculated},
         nullptr},
        // The return leg's fixings and VX anchor cross the corner's insulation: none leaves them no
        // free length, and the corner plate's box is the one to change.
        {"no insulation at the corner plate: 0 in its dialog",
         [] {
             T::TickCornerElement();
             TypeCornerInsulation(QStringLiteral("0"));
         },
         {},
         false,
         {"Verankerung unten links: die Vorsatzschicht ist an der Befestigung 12,00 cm dick, nicht dünner als "
          "Vorsatzschale und Dämmung zusammen (12,00 cm), und lässt der Befestigung keine freie Länge: "
          "\"Wandabstand\" der Eckplatte = 0,00 cm muss größer sein als 0,00 cm.",
          kNotCalculated},
         nullptr},
        {"a little insulation at the corner plate: 6 in its dialog",
         [] {
             T::TickCornerElement();
             TypeCornerInsulation(QStringLiteral("6"));
         },
         {},
         true,
         {},
         nullptr},
        {"a 30-cm panel has no room for two VX anchors",
         [] { T::TypePanel("30", "300"); },
         {},
         false,
         {"VX-Anker: auf der Elementlänge 30,00 cm passen l1 links und rechts nicht: je mindestens 19,00 cm "
          "(kleinster Randabstand), zusammen weniger als 30,00 cm; die Elementlänge muss größer sein als 38,00 cm.",
          kNotCalculated},
         nullptr},
        {"bottom band as thick as facing and insulation (boxes 25 and 26: 32 and 30)",
         [] {
             T::TypeEditor(25, "32");
             T::TypeEditor(26, "30");
         },
         {},
         false,
         {"Verankerung unten links: die Vorsatzschicht ist an der Befestigung 32,00 cm dick, nicht dünner als "
          "Vorsatzschale und Dämmung zusammen (32,00 cm), und lässt der Befestigung keine freie Länge. Eine "
          "Verstärkung der Vorsatzschicht unter 32,00 cm, eine Breite der Verstärkung unter 15,00 cm oder eine "
          "Stärke der Dämmschicht über 20,00 cm ist verwendbar.",
          kNotCalculated},
         nullptr},
        {"bottom band thicker than facing and insulation (40)",
         [] {
             T::TypeEditor(25, "40");
             T::TypeEditor(26, "30");
         },
         {},
         false,
         {"Verankerung unten links: die Vorsatzschicht ist an der Befestigung 40,00 cm dick, nicht dünner als "
          "Vorsatzschale und Dämmung zusammen (32,00 cm), und lässt der Befestigung keine freie Länge. Eine "
          "Verstärkung der Vorsatzschicht unter 32,00 cm, eine Breite der Verstärkung unter 15,00 cm oder eine "
          "Stärke der Dämmschicht über 28,00 cm ist verwendbar.",
          kNotCalculated},
         nullptr},
        {"VX anchors on one point: l1 19 and 101 on 120",
         [] {
             T::TypePanel("120", "500");
             T::TypeOnSupportPage(&TForm02_Anker::E_VXLiX, "19");
             T::TypeOnSupportPage(&TForm02_Anker::E_VXReX, "101");
         },
         {},
         false,
         {"VX-Anker: l1 links 19,00 cm und l1 rechts 101,00 cm stehen auf einem Punkt auf der Elementlänge 120,00 cm "
          "(zusammen weniger als 120,00 cm).",
          kNotCalculated},
         nullptr},
        {"VX anchors on one point: 250 and 250 on 500 x 300",
         [] {
             T::TypeOnSupportPage(&TForm02_Anker::E_VXLiX, "250");
             T::TypeOnSupportPage(&TForm02_Anker::E_VXReX, "250");
         },
         {},
         false,
         {"VX-Anker: l1 links 250,00 cm und l1 rechts 250,00 cm stehen auf einem Punkt auf der Elementlänge 500,00 cm "
          "(zusammen weniger als 500,00 cm).",
          kNotCalculated},
         nullptr},
        {"upper fixings on one point: l2 70 and 50 on 120",
         [] {
             T::TypePanel("120", "500");
             T::TypeOnSupportPage(&TForm02_Anker::E_HulsL2Li, "70");
             T::TypeOnSupportPage(&TForm02_Anker::E_HulsL2Re, "50");
         },
         {},
         false,
         {"Verankerung oben: l2 links 70,00 cm und l2 rechts 50,00 cm stehen auf einem Punkt auf der Elementlänge "
          "120,00 cm (zusammen weniger als 120,00 cm).",
          kNotCalculated},
         nullptr},
        {"lower fixings on one point: l3 60 and 60 on 120",
         [] {
             T::TypePanel("120", "500");
             T::TypeOnSupportPage(&TForm02_Anker::E_HulsL3Li, "60");
             T::TypeOnSupportPage(&TForm02_Anker::E_HulsL3Re, "60");
         },
         {},
         false,
         {"Verankerung unten: l3 links 60,00 cm und l3 rechts 60,00 cm stehen auf einem Punkt auf der Elementlänge "
          "120,00 cm (zusammen weniger als 120,00 cm).",
          kNotCalculated},
         nullptr},
        {"vertical load 5 m behind the corner element's wall",
         [] {
             T::TickCornerElement();
             T::TypeVerticalLoad({"250", "500", "5"});
         },
         {},
         true,
         {},
         "Die Last in Zeile 1 der Tabelle \"Zusatzlasten vertikal\" (X 250, Z 500) liegt außerhalb der Platte und wird "
         "nicht angesetzt."},
        {"a sliver 1 cm high",
         [] { T::TypePanel("500", "1"); },
         {},
         false,
         // No hu and ho above their least edge distances, no br above its least fit 1 cm: the
         // height is what to change.
         {"Verankerung links: auf der Elementhöhe 1,00 cm passen hu und ho nicht übereinander: zusammen mindestens "
          "16,00 cm (kleinster Randabstand), weniger als 1,00 cm; das Element muss dort höher sein als 16,00 cm.",
          "Verankerung rechts: auf der Elementhöhe 1,00 cm passen hu und ho nicht übereinander: zusammen mindestens "
          "16,00 cm (kleinster Randabstand), weniger als 1,00 cm; das Element muss dort höher sein als 16,00 cm.",
          "VX-Anker links: auf der Elementhöhe am Anker 1,00 cm passt kein br: mindestens 2,00 cm (kleinster br des "
          "VX-Typs); das Element muss dort höher sein als 2,00 cm.",
          "VX-Anker rechts: auf der Elementhöhe am Anker 1,00 cm passt kein br: mindestens 2,00 cm (kleinster br des "
          "VX-Typs); das Element muss dort höher sein als 2,00 cm.",
          kNotCalculated},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.type();
        if (HasFatalFailure())
            return;
        if (!c.typed.empty()) {
            EXPECT_EQ(Messages(), c.typed);
        }
        Calculate();
        EXPECT_EQ(M().CalculationDone, c.calculated ? 1 : 0) << testing::PrintToString(Messages());
        if (!c.calculated) {
            EXPECT_EQ(Messages(), c.refusal);
            continue;
        }
        if (c.said) {
            const Lines lines = Messages();
            EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(c.said)), lines.end())
                << testing::PrintToString(lines);
        }
    }
}

}  // namespace

namespace {

// The forces of least work of the corner element's eight anchors for the load b (the right-hand
// side of the six equations), solved here from the equilibrium matrix, the anchors' free lengths
// and the levers of the two redundant sleeves as one system of all eight: no anchor is taken as
// redundant, so a system whose chosen redundants leave the rest nearly singular is solved without it.
CornerAnchorForces LeastWorkForces(const DesignModel& m, const CornerPlateSystem& s, const std::array<double, 6>& b)
{
    const double pi = 3.14159265358979323846;
    const double cosNear = std::cos(m.MountingAngleLi * pi / 180.0);
    const double cosFar = std::cos(m.MountingAngleRe * pi / 180.0);
    // the redundants: the upper left (near upper) and the lower right (far lower) sleeve
    const double z7 = double(m.EckAbst) - m.Vors - m.SleeveAbsX[3];
    const double x8 = double(m.SleeveAbsX[2]) - m.EckAbst - m.Vors;
    const double redundant7[6] = {1.0, 0.0, 0.0, z7, 0.0, m.SleeveAbsY[3]};
    const double redundant8[6] = {0.0, 1.0, m.SleeveAbsY[2], -x8, 0.0, 0.0};
    double c[6][8];
    for (int i = 0; i < 6; ++i) {
        for (int k = 0; k < 4; ++k)
            c[i][k] = s.MatrixEntry(i + 1, k + 1);
        c[i][4] = s.MatrixEntry(i + 1, 5) * cosNear;
        c[i][5] = s.MatrixEntry(i + 1, 6) * cosFar;
        c[i][6] = redundant7[i];
        c[i][7] = redundant8[i];
    }
    // f = W^-1 C^T lambda with C W^-1 C^T lambda = b; the flexibility of each anchor is its length
    double a[6][7] = {};
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j)
            for (int k = 0; k < 8; ++k)
                a[i][j] += c[i][k] * c[j][k] / s.Length(k + 1);
        a[i][6] = b[std::size_t(i)];
    }
    for (int k = 0; k < 6; ++k) {
        int best = k;
        for (int i = k + 1; i < 6; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[best][k]))
                best = i;
        std::swap(a[k], a[best]);
        for (int i = k + 1; i < 6; ++i) {
            const double f = a[i][k] / a[k][k];
            for (int j = k; j < 7; ++j)
                a[i][j] -= f * a[k][j];
        }
    }
    double lambda[6] = {};
    for (int i = 5; i >= 0; --i) {
        double sum = a[i][6];
        for (int j = i + 1; j < 6; ++j)
            sum -= a[i][j] * lambda[j];
        lambda[i] = sum / a[i][i];
    }
    CornerAnchorForces f{};
    for (int k = 0; k < 8; ++k) {
        double sum = 0.0;
        for (int i = 0; i < 6; ++i)
            sum += c[i][k] * lambda[i];
        f[std::size_t(k)] = static_cast<float>(sum / s.Length(k + 1));
    }
    return f;
}

// Eckabstand 380 to 392 on the default corner element: the corner fixings stand 13 to 1 cm before
// the far fixings, so that the main leg's fixings nearly stand on one vertical line and a wind on
// the main leg turns the element about it. Forces of 100 kN follow from that system, not from
// round-off: the least work of all eight anchors, solved without redundants, gives the same. The
// position is calculated and fails by name; none of them passes as a design.
TEST_F(ImpossiblePanelTest, CornerFixingsJustBeforeTheFarFixingsCarryTheForcesOfTheirSystemAndFail)
{
    for (const char* distance : {"380", "390", "392"}) {
        SCOPED_TRACE(distance);
        TearDown();
        SetUp();
        TickCornerElement();
        TypeCornerDistance(distance);
        Calculate();
        const DesignModel& m = M();
        ASSERT_EQ(m.CornerPlateLeft, 1);
        EXPECT_EQ(m.CalculationDone, 1);
        EXPECT_EQ(m.CornerPlateSystemSingular, 0);
        const CornerPlateSystem s(m);
        ASSERT_TRUE(s.Usable());
        const double weight = m.PanelWeightDesign;
        const double leverX = double(m.CornerCentroidX) - m.Vors;
        const double leverZ = double(m.CornerCentroidZ) - m.Vors;
        struct Load
        {
            const char* name;
            CornerAnchorForces program;
            std::array<double, 6> b;
        };
        const Load loads[] = {
            {"dead load", s.DistributeVerticalForce(float(leverX), float(leverZ), float(weight)),
             {0.0, 0.0, weight * leverZ, 0.0, weight, weight * leverX}},
            {"10 kN on the main leg", s.DistributeMainLegForce(150.0f, 200.0f, 10.0f), {0.0, 10.0, 1500.0, -2000.0, 0.0, 0.0}},
            {"10 kN on the return leg", s.DistributeReturnLegForce(150.0f, 20.0f, 10.0f), {10.0, 0.0, 0.0, 200.0, 0.0, 1500.0}},
        };
        float largest = 0.0f;
        for (const Load& l : loads) {
            SCOPED_TRACE(l.name);
            const CornerAnchorForces least = LeastWorkForces(m, s, l.b);
            for (std::size_t k = 0; k < 8; ++k) {
                EXPECT_NEAR(l.program[k], least[k], 1e-3 * (1.0 + std::fabs(least[k]))) << "anchor " << k + 1;
                largest = std::max(largest, std::fabs(l.program[k]));
            }
        }
        EXPECT_GT(largest, 40.0f);
        const Lines list = Messages();
        const bool fails = std::any_of(list.begin(), list.end(), [](const std::string& line) {
            return line == "Achtung! VX Laststufe ist überschritten." || line.find(" > 1") != std::string::npos;
        });
        EXPECT_TRUE(fails)
            << testing::PrintToString(list);
    }
}

}  // namespace
