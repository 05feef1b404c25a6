/*
 * Lays out a fixed-size form of result fields on three tabs and moves it into the main window's
 * third category panel. The constructor places everything once from constants, through helpers
 * that build a captioned box, its rows of edits and its lists; no calculated value is written
 * here. Only the page control and its tabs are kept as members, so the other controls are told
 * apart by the names given at creation. Docking is a separate later step that runs once for as
 * long as Placed stays set.
 */
#include "anchors/Form_03_Ergebnis.h"

#include <QLayout>
#include <QTabBar>

#include <initializer_list>

#include "platform/controls.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"

TForm03_Ergebnis* Form03_Ergebnis = nullptr;

namespace {

constexpr int kWidth = 344;
constexpr int kGroupWidth = 334;

// All boxes share the left edge and width, so a caller gives only the vertical place; 3 + 334 =
// 337 stays inside the form's 344. The caption is decoded as UTF-8 because callers pass plain
// literals with umlauts.
TGroupBox* Group(QWidget* parent, const QString& name, const char* caption, int y, int height)
{
    auto* box = new TGroupBox(parent, name);
    box->setTitle(QString::fromUtf8(caption));
    box->setGeometry(3, y, kGroupWidth, height);
    return box;
}

// A row of result edits with their captions; the edits start with the design text "Edit1".
void ResultRows(TGroupBox* box, const QString& prefix, std::initializer_list<const char*> captions, int y = 18)
{
    // n serves only the names: the prefix "Gesamtlast" gives Gesamtlast_L1 and Gesamtlast_E1 for
    // the first row. Reordering the captions changes which result a name stands for.
    int n = 1;
    for (const char* caption : captions) {
        auto* label = new TLabel(box, prefix + QStringLiteral("_L%1").arg(n));
        label->setText(QString::fromUtf8(caption));
        label->setGeometry(8, y + 2, 150, 17);
        auto* edit = new TEdit(box, prefix + QStringLiteral("_E%1").arg(n));
        edit->setText(QStringLiteral("Edit1"));
        edit->setGeometry(170, y, 80, 21);
        // From y = 18, four rows stand at 18, 42, 66 and 90; the last edit ends at 111, inside a
        // box of height 116.
        y += 24;
        ++n;
    }
}

TComboBox* List(TGroupBox* box, const QString& name, int y)
{
    auto* list = new TComboBox(box, name);
    list->setGeometry(170, y, 150, 21);
    return list;
}

}  // namespace

TForm03_Ergebnis::TForm03_Ergebnis(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("Form03_Ergebnis"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(kWidth, 626);

    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 0, kWidth, 626);
    QFont bold = font;
    bold.setBold(true);
    PageControl1->tabBar()->setFont(bold);
    TabSheet1 = new TTabSheet(nullptr, QStringLiteral("TabSheet1"));
    TabSheet4 = new TTabSheet(nullptr, QStringLiteral("TabSheet4"));
    TabSheet5 = new TTabSheet(nullptr, QStringLiteral("TabSheet5"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Übersicht"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Auflagerlasten"));
    PageControl1->addTab(TabSheet5, QStringLiteral("FT-Befestigung"));

    // Each box on this tab starts 3 px below the one above: 3 + 92 = 95, so the next stands at 98.
    // A changed height means moving all boxes below it.
    auto* total = Group(TabSheet1, QStringLiteral("GB_Gesamtlast"), "Gesamtlast der Platte", 3, 92);
    ResultRows(total, QStringLiteral("Gesamtlast"), {"G,k [kN]", "W,D,k [kN]", "W,S,k [kN]"});
    auto* perAnchor = Group(TabSheet1, QStringLiteral("GB_LastAnker"), "Last pro Hängezuganker", 98, 96);
    ResultRows(perAnchor, QStringLiteral("LastAnker"), {"F,V,k [kN]", "F,H,k [kN]"});
    auto* automatic = new TSpeedButton(perAnchor, QStringLiteral("SpBtn_Automatisch"));
    automatic->setText(QStringLiteral("automatisch Auswahl"));
    automatic->setGeometry(170, 66, 150, 23);
    auto* perSupport = Group(TabSheet1, QStringLiteral("GB_LastAbstuetzung"), "Last pro Abstützung", 197, 116);
    ResultRows(perSupport, QStringLiteral("LastAbstuetzung"),
               {"D,o,d max [kN]", "D,o,d min [kN]", "D,u,d max [kN]", "D,u,d min [kN]"});
    auto* anchor = Group(TabSheet1, QStringLiteral("GB_Haengezuganker"), "Hängezuganker", 316, 124);
    List(anchor, QStringLiteral("ComboBox1"), 18);
    List(anchor, QStringLiteral("ComboBox2"), 42);
    // The rows start at 68 because the second list ends at 42 + 21 = 63.
    ResultRows(anchor, QStringLiteral("Haengezuganker"), {"h,x [cm]", "α [°]"}, 68);
    auto* hxBox = new TCheckBox(anchor, QStringLiteral("ChB_hx"));
    hxBox->setGeometry(256, 69, 20, 19);
    auto* upper = Group(TabSheet1, QStringLiteral("GB_AbstuetzungOben"), "Abstützung oben", 443, 72);
    List(upper, QStringLiteral("ComboBox3"), 18);
    List(upper, QStringLiteral("ComboBox4"), 42);
    auto* lower = Group(TabSheet1, QStringLiteral("GB_AbstuetzungUnten"), "Abstützung unten", 518, 72);
    List(lower, QStringLiteral("ComboBox5"), 18);
    List(lower, QStringLiteral("ComboBox6"), 42);

    auto* reactions = Group(TabSheet4, QStringLiteral("GB_Auflager_Haengezuganker"), "Hängezuganker", 3, 92);
    ResultRows(reactions, QStringLiteral("AuflagerAnker"), {"F,V,k [kN]", "F,H,k [kN]", "R,k [kN]"});
    const char* supportLoads[] = {"G,k [kN]", "W,D,k [kN]", "W,S,k [kN]", "d max [kN]", "d min [kN]"};
    auto* supportUpper = Group(TabSheet4, QStringLiteral("GB_Auflager_Oben"), "Abstützung oben", 98, 140);
    ResultRows(supportUpper, QStringLiteral("AuflagerOben"),
               {supportLoads[0], supportLoads[1], supportLoads[2], supportLoads[3], supportLoads[4]});
    auto* supportLower = Group(TabSheet4, QStringLiteral("GB_Auflager_Unten"), "Abstützung unten", 241, 140);
    ResultRows(supportLower, QStringLiteral("AuflagerUnten"),
               {supportLoads[0], supportLoads[1], supportLoads[2], supportLoads[3], supportLoads[4]});
    Group(TabSheet4, QStringLiteral("GB_Auflager_Leer"), "", 384, 80);

    Group(TabSheet5, QStringLiteral("GB_FT_Haengezuganker"), "Hängezuganker", 3, 120);
    Group(TabSheet5, QStringLiteral("GB_FT_Oben"), "Abstützung oben", 126, 120);
    Group(TabSheet5, QStringLiteral("GB_FT_Unten"), "Abstützung unten", 249, 120);
}

void TForm03_Ergebnis::DockResultPanel()
{
    if (Placed)
        return;
    if (Form00_Haupt && Form00_Haupt->CategoryPanel3) {
        QWidget* content = Form00_Haupt->CategoryPanel3->Content();
        // Changing the parent hides a widget, hence the show() below.
        setParent(content);
        if (content->layout())
            content->layout()->addWidget(this);
        show();
    }
    // Set whether or not a panel was found, so further calls return at once until the flag is
    // cleared.
    Placed = 1;
    if (Form00_Haupt && Form00_Haupt->CategoryPanel3)
        Form00_Haupt->CategoryPanel3->Collapse();
}
