/*
 * Builds the controls of the anchor input panel, fills them from the design model and docks the
 * panel into the main window. The constructor creates the tab sheets, lets one builder per page
 * place its controls, and connects the handlers last. InitAnchorFormFromModel then copies the
 * model's values into those controls, recalculates the bracket and wind values that depend on them
 * and sets Placed, which turns later calls into no-ops until the mark is cleared. The model
 * reached through M() is the shared state between these steps, so the main form must exist before
 * the filling or the reset to wind defaults runs.
 */
#include "anchors/Form_02_Anker.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "calc/geometry/bracket_geometry.h"
#include "calc/loads/wind_loads.h"
#include "model/design_model.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/memo.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"

// Null until whoever creates the panel stores it here; the constructor does not set it.
TForm02_Anker* Form02_Anker = nullptr;

namespace {

// Control must have a constructor taking the parent widget and an object name. The position counts
// from the parent's top left corner, so a control placed in a group box moves along with the box.
template <typename Control>
Control* Place(QWidget* parent, const char* name, int x, int y, int width, int height)
{
    // The name is decoded as UTF-8 because object names can hold umlauts, as "L_TQAusführung"
    // does.
    auto* control = new Control(parent, QString::fromUtf8(name));
    control->setGeometry(x, y, width, height);
    return control;
}

// The label is returned so that a caller can adjust it in the same statement, for instance with
// setWordWrap for a caption of two lines. The text is UTF-8, which the umlauts and the ² and ³ of
// the units need.
TLabel* Caption(QWidget* parent, const char* name, const char* text, int x, int y, int width, int height = 17)
{
    auto* label = Place<TLabel>(parent, name, x, y, width, height);
    label->setText(QString::fromUtf8(text));
    return label;
}

// The returned box serves as the parent of the controls that belong in it, so their coordinates
// start again at its corner.
TGroupBox* Group(QWidget* parent, const char* name, const char* caption, int x, int y, int width, int height)
{
    auto* box = Place<TGroupBox>(parent, name, x, y, width, height);
    box->setTitle(QString::fromUtf8(caption));
    return box;
}

// Columns of the left and right controls and the height of a row of inputs; the page fits the
// main window's left column.
constexpr int kPageWidth = 344;
// A group placed at x = 3 ends at 337 and so stays inside the 344 pixels of the page.
constexpr int kGroupWidth = 334;
constexpr int kLeftColumn = 148;
constexpr int kRightColumn = 240;
// The left column runs from 148 to 236 and the right one from 240 to 328, which leaves a gap of 4
// pixels and 6 pixels to the edge of the group. A wider column would make the two sides overlap.
constexpr int kColumnWidth = 88;
constexpr int kRowHeight = 21;

// The plan view of a building with the wall zones of the wind load: pressure D on the windward
// face, suction E on the leeward face and A, B, C along the side faces.
QPixmap WallZonePicture()
{
    // The size equals the geometry of Image1 in BuildWindPage; change both together, as the
    // drawing below uses fixed pixel positions.
    QPixmap picture(328, 215);
    // A new QPixmap has undefined content, so it is filled before anything is painted.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect building(110, 55, 130, 105);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(225, 225, 225));
    painter.drawRect(building);
    painter.setPen(QPen(Qt::darkBlue, 2));
    // Four wind arrows at y = 70, 95, 120 and 145. Their heads end at x = 100, which is 10 pixels
    // short of the building's left edge at 110.
    for (int y = 70; y <= 145; y += 25) {
        painter.drawLine(20, y, 90, y);
        painter.drawPolygon(QPolygon({QPoint(90, y - 5), QPoint(100, y), QPoint(90, y + 5)}));
    }
    painter.drawText(QRect(10, 15, 100, 20), Qt::AlignCenter, QStringLiteral("Wind"));
    // painter.font() gives a copy, so the changes take effect only through the setFont call below.
    // They come after the word "Wind", which keeps the normal font.
    QFont zoneFont = painter.font();
    zoneFont.setBold(true);
    zoneFont.setPixelSize(13);
    painter.setFont(zoneFont);
    const QColor red(200, 0, 0);
    painter.setPen(QPen(red, 3));
    painter.setBrush(red);
    // Draws a line with a filled head 8 pixels long and 8 wide; d is the unit vector along the
    // arrow and n the one across it. From (242,107) to (270,107), d is (1,0) and n is (0,1), so
    // the head has its tip at (270,107) and its other corners at (262,111) and (262,103).
    const auto arrow = [&painter](QPoint from, QPoint to) {
        painter.drawLine(from, to);
        // The lower bound of 1.0 avoids a division by zero when both points are the same.
        const QPointF d = QPointF(to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
        const QPointF n(-d.y(), d.x());
        const QPointF tip(to);
        painter.drawPolygon(QPolygonF({tip, tip - 8 * d + 4 * n, tip - 8 * d - 4 * n}));
    };
    // Pressure on the windward face, suction on the leeward face.
    arrow(QPoint(104, 107), QPoint(112, 107));
    painter.drawText(QPoint(98, 125), QStringLiteral("D"));
    arrow(QPoint(242, 107), QPoint(270, 107));
    painter.drawText(QPoint(276, 112), QStringLiteral("E"));
    // Side faces: A, B, C from the windward corner on, the arrows shrinking.
    const int lengths[] = {26, 18, 11};
    const char* zones[] = {"A", "B", "C"};
    // The three zones stand at x = 125, 170 and 215. Each gets one arrow up from the top face and
    // one down from the bottom face, starting 2 pixels outside the building: zone A runs from y =
    // 53 to 27 and from 162 to 188.
    for (int i = 0; i < 3; ++i) {
        const int x = 125 + 45 * i;
        arrow(QPoint(x, 53), QPoint(x, 53 - lengths[i]));
        arrow(QPoint(x, 162), QPoint(x, 162 + lengths[i]));
        painter.drawText(QPoint(x + 6, 40), QString::fromLatin1(zones[i]));
        painter.drawText(QPoint(x + 6, 185), QString::fromLatin1(zones[i]));
    }
    return picture;
}

}  // namespace

// Only creates and connects the controls; the model's values come later through
// InitAnchorFormFromModel. The order is fixed: the builders need their tab sheets as parents, and
// the OnClick assignments at the end dereference buttons that BuildGeneralPage creates.
TForm02_Anker::TForm02_Anker(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("Form02_Anker"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    // Child widgets inherit this font unless they set one of their own, so it is set once for the
    // whole panel.
    setFont(font);
    setFixedSize(kPageWidth, 640);
    // Without this, a child widget does not fill its own background and the parent would show
    // through.
    setAutoFillBackground(true);

    PageControl1 = Place<TPageControl>(this, "PageControl1", 0, 0, kPageWidth, 633);
    QFont bold = font;
    bold.setBold(true);
    PageControl1->tabBar()->setFont(bold);
    // All four page tabs fit the column side by side in either language: a scrolled tab bar
    // could leave the later pages out of reach.
    PageControl1->tabBar()->setUsesScrollButtons(false);
    PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 5px; }"));
    // The sheets are created without a parent because addTab below takes them over into the page
    // control.
    TS_Allgemein = new TTabSheet(nullptr, QStringLiteral("TS_Allgemein"));
    TS_Tragsystem = new TTabSheet(nullptr, QStringLiteral("TS_Tragsystem"));
    TS_Windlast = new TTabSheet(nullptr, QStringLiteral("TS_Windlast"));
    TS_andereLasten = new TTabSheet(nullptr, QStringLiteral("TS_andereLasten"));
    TS_manuelleAngabe = new TTabSheet(nullptr, QStringLiteral("TS_manuelleAngabe"));
    PageControl1->addTab(TS_Allgemein, QStringLiteral("Allgemein"));
    PageControl1->addTab(TS_Tragsystem, QStringLiteral("Tragsystem"));
    PageControl1->addTab(TS_Windlast, QStringLiteral("Windlast"));
    PageControl1->addTab(TS_andereLasten, QStringLiteral("andere Lasten"));
    PageControl1->addTab(TS_manuelleAngabe, QStringLiteral("mE"));

    BuildGeneralPage();
    BuildSupportPage();
    BuildWindPage();
    BuildLoadPage();
    BuildManualPage();
    WireHandlers();
    SpB_Eckplatte_Li->OnClick = [this] { SpB_Eckplatte_LiClick(); };
    SpB_Eckplatte_Re->OnClick = [this] { SpB_Eckplatte_ReClick(); };
    // The button that is up has no caption: its frame shows where it is.
    SpB_Eckplatte_Li->setAutoRaise(false);
    SpB_Eckplatte_Re->setAutoRaise(false);
}

// Nothing is deleted by hand: the controls and menus hang below the panel as Qt children and go
// with it.
TForm02_Anker::~TForm02_Anker() = default;

// The main form itself serves as the model, so no copy is made and writes through the reference
// change the shared data. The pointer is not tested here: Form00_Haupt must be set before any
// call.
DesignModel& TForm02_Anker::M() const
{
    return *Form00_Haupt;
}

// Moves the keyboard focus away from the panel's inputs to the main form's E_FocusAus, and does
// nothing while the form or that control does not exist yet.
void TForm02_Anker::FocusSink()
{
    if (Form00_Haupt && Form00_Haupt->E_FocusAus)
        Form00_Haupt->E_FocusAus->setFocus(Qt::OtherFocusReason);
}

// Three groups stand below each other at y = 3, 184 and 317, each 5 pixels after the end of the
// one before (3 + 176 + 5 = 184). Changing a height means moving the groups below it. The variable
// g is pointed at the group being filled.
void TForm02_Anker::BuildGeneralPage()
{
    QWidget* page = TS_Allgemein;
    GB_Allgemein = Group(page, "GB_Allgemein", "Allgemein", 3, 3, kGroupWidth, 176);
    QWidget* g = GB_Allgemein;
    // The caption is longer than the column of the labels: the list starts where the caption
    // ends, in either language.
    auto* systemRow = new QWidget(g);
    // The row starts at 8 and is 320 wide, so the list ends at x = 328, flush with the right
    // column of the other rows.
    systemRow->setGeometry(8, 18, kGroupWidth - 14, kRowHeight + 4);
    auto* systemLayout = new QHBoxLayout(systemRow);
    systemLayout->setContentsMargins(0, 0, 0, 0);
    systemLayout->setSpacing(6);
    L_BerechnungsArt = new TLabel(systemRow, QStringLiteral("L_BerechnungsArt"));
    L_BerechnungsArt->setText(QStringLiteral("Statisches Berechnungssytem"));
    // The label keeps the width its text asks for, and the list, added with stretch 1, takes
    // whatever is left of the row.
    L_BerechnungsArt->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    CB_BerechnungsArt = new TComboBox(systemRow, QStringLiteral("CB_BerechnungsArt"));
    CB_BerechnungsArt->setFixedHeight(kRowHeight);
    systemLayout->addWidget(L_BerechnungsArt);
    systemLayout->addWidget(CB_BerechnungsArt, 1);
    L_Wanddicke = Caption(g, "L_Wanddicke", "Wanddicke [cm]", 8, 50, 140);
    E_WandDicke = Place<TEdit>(g, "E_WandDicke", kLeftColumn, 48, kColumnWidth, kRowHeight);
    L_Wandabstand = Caption(g, "L_Wandabstand", "Wandabstand [cm]", 8, 78, 140);
    E_Wandabstand = Place<TEdit>(g, "E_Wandabstand", kLeftColumn, 76, kColumnWidth, kRowHeight);
    ChB_TSAttika = Place<TCheckBox>(g, "ChB_TSAttika", 8, 104, 300, 19);
    ChB_TSAttika->setText(QStringLiteral("Attika am Rohbau vorhanden"));
    ChB_Eckplatte = Place<TCheckBox>(g, "ChB_Eckplatte", 8, 132, 140, 19);
    ChB_Eckplatte->setText(QStringLiteral("Eckwand [cm]"));
    E_Eckabstand = Place<TEdit>(g, "E_Eckabstand", kLeftColumn, 131, kColumnWidth, kRowHeight);
    E_Eckabstand->setEnabled(false);
    SpB_Eckplatte_Li = Place<TSpeedButton>(g, "SpB_Eckplatte_Li", kRightColumn, 130, 42, 23);
    SpB_Eckplatte_Re = Place<TSpeedButton>(g, "SpB_Eckplatte_Re", kRightColumn + 46, 130, 42, 23);
    SpB_Eckplatte_Li->setText(QStringLiteral("Links"));
    SpB_Eckplatte_Re->setText(QStringLiteral("Rechts"));
    // Both buttons share group 1 and the left one starts pressed, so the pair stands for one
    // choice between left and right.
    SpB_Eckplatte_Li->SetGroupIndex(1);
    SpB_Eckplatte_Re->SetGroupIndex(1);
    SpB_Eckplatte_Li->SetDown(true);
    ChB_manuelle_Angabe = Place<TCheckBox>(g, "ChB_manuelle_Angabe", 8, 154, 200, 19);
    ChB_manuelle_Angabe->setText(QStringLiteral("manuelle Angabe"));
    ChB_manuelle_Angabe->hide();
    ChB_manuelle_Angabe->setEnabled(false);

    GB_Betoneingeschaft = Group(page, "GB_Betoneingeschaft", "Betoneingeschaft", 3, 184, kGroupWidth, 128);
    g = GB_Betoneingeschaft;
    L_Betonguete = Caption(g, "L_Betonguete", "Betongüte:", 8, 22, 140);
    CB_Betongute = Place<TComboBox>(g, "CB_Betongute", kLeftColumn, 20, kColumnWidth, kRowHeight);
    L_Betonwichte = Caption(g, "L_Betonwichte", "Betonwichte [kN/m³]", 8, 50, 140);
    E_Betonwichte = Place<TEdit>(g, "E_Betonwichte", kLeftColumn, 48, kColumnWidth, kRowHeight);
    L_Betondeckung = Caption(g, "L_Betondeckung", "Betondeckung C,v [cm]", 8, 78, 140);
    CB_Betondeckung = Place<TComboBox>(g, "CB_Betondeckung", kLeftColumn, 76, kColumnWidth, kRowHeight);
    L_Bewehrung = Caption(g, "L_Bewehrung", "Bewehrung:", 8, 106, 140);
    // Wide enough for "mind. Q188A".
    CB_Bewehrung = Place<TComboBox>(g, "CB_Bewehrung", kLeftColumn, 104, 2 * kColumnWidth, kRowHeight);

    GB_Bruestungsanker = Group(page, "GB_Bruestungsanker", "Brüstungsanker (TQ)", 3, 317, kGroupWidth, 211);
    g = GB_Bruestungsanker;
    Caption(g, "L_Links_TQ", "Links", kLeftColumn, 18, kColumnWidth);
    Caption(g, "L_Rechts_TQ", "Rechts", kRightColumn, 18, kColumnWidth);
    Caption(g, "L_TQLage", "TQ Lage [cm]", 8, 42, 140);
    E_Lli_TQ = Place<TEdit>(g, "E_Lli_TQ", kLeftColumn, 40, kColumnWidth, kRowHeight);
    E_Lre_TQ = Place<TEdit>(g, "E_Lre_TQ", kRightColumn, 40, kColumnWidth, kRowHeight);
    Caption(g, "L_AuswahlTQTyp", "Auswahl TQ-Typ", 8, 70, 140);
    CB_AuswahlTQTypLi = Place<TComboBox>(g, "CB_AuswahlTQTypLi", kLeftColumn, 68, kColumnWidth, kRowHeight);
    CB_AuswahlTQTypRe = Place<TComboBox>(g, "CB_AuswahlTQTypRe", kRightColumn, 68, kColumnWidth, kRowHeight);
    Caption(g, "L_TQAusführung", "TQ Ausführung", 8, 98, 140);
    CB_TQAusfuehrungLi = Place<TComboBox>(g, "CB_TQAusfuehrungLi", kLeftColumn, 96, kColumnWidth, kRowHeight);
    CB_TQAusfuehrungRe = Place<TComboBox>(g, "CB_TQAusfuehrungRe", kRightColumn, 96, kColumnWidth, kRowHeight);
    Caption(g, "L_TQArt", "TQ Art", 8, 126, 140);
    CB_TQArtLi = Place<TComboBox>(g, "CB_TQArtLi", kLeftColumn, 124, kColumnWidth, kRowHeight);
    CB_TQArtRe = Place<TComboBox>(g, "CB_TQArtRe", kRightColumn, 124, kColumnWidth, kRowHeight);
    Caption(g, "L_TQLaenge", "TQ Länge", 8, 154, 140);
    CB_TQLaengeLi = Place<TComboBox>(g, "CB_TQLaengeLi", kLeftColumn, 152, kColumnWidth, kRowHeight);
    CB_TQLaengeRe = Place<TComboBox>(g, "CB_TQLaengeRe", kRightColumn, 152, kColumnWidth, kRowHeight);
    Caption(g, "L_Einbetoniert", "Einbetoniert", 8, 182, 140);
    ChB_EinbetoniertLi = Place<TCheckBox>(g, "ChB_EinbetoniertLi", kLeftColumn, 181, 20, 19);
    ChB_EinbetoniertRe = Place<TCheckBox>(g, "ChB_EinbetoniertRe", kRightColumn, 181, 20, 19);
    // Start texts only; InitAnchorFormFromModel replaces them with the model's TQLiX and TQReX.
    E_Lli_TQ->setText(QStringLiteral("100,0"));
    E_Lre_TQ->setText(QStringLiteral("100,0"));
    // Hiding the box hides the controls in it too. It is the lowest group of the page, so it
    // leaves no gap between the others.
    GB_Bruestungsanker->hide();
}

// The four groups stand at y = 3, 203, 335 and 467 with 4 pixels between them; the last one ends
// at 603, inside the page control's height of 633. In each two-column row the left control belongs
// to the left anchor and the right control to the right one.
void TForm02_Anker::BuildSupportPage()
{
    QWidget* page = TS_Tragsystem;
    GB_TragankerFVX = Group(page, "GB_TragankerFVX", "Traganker VX2", 3, 3, kGroupWidth, 196);
    QWidget* g = GB_TragankerFVX;
    Caption(g, "L_Links_VX", "Links", kLeftColumn, 16, kColumnWidth);
    Caption(g, "L_Rechts_VX", "Rechts", kRightColumn, 16, kColumnWidth);
    // Top of the current row. Six rows follow at steps of 26, the last at y = 164, and the box
    // height of 196 is made for that number; a further row needs a taller box and a shift of the
    // groups below.
    int y = 34;
    L_OberteilTyp = Caption(g, "L_OberteilTyp", "Oberteil Typ", 8, y + 2, 146);
    CB_OberteilTypLi = Place<TComboBox>(g, "CB_OberteilTypLi", kLeftColumn, y, kColumnWidth, kRowHeight);
    CB_OberteilTypRe = Place<TComboBox>(g, "CB_OberteilTypRe", kRightColumn, y, kColumnWidth, kRowHeight);
    // These two edits have exactly the same place as the upper part lists above. They start
    // hidden, and whoever shows them has to hide the lists.
    E_ReibKraftLi = Place<TEdit>(g, "E_ReibKraftLi", kLeftColumn, y, kColumnWidth, kRowHeight);
    E_ReibKraftRe = Place<TEdit>(g, "E_ReibKraftRe", kRightColumn, y, kColumnWidth, kRowHeight);
    E_ReibKraftLi->setText(QStringLiteral("0,0"));
    E_ReibKraftRe->setText(QStringLiteral("0,0"));
    E_ReibKraftLi->hide();
    E_ReibKraftRe->hide();
    y += 26;
    L_VX2Auswahl = Caption(g, "L_VX2Auswahl", "VX2 Auswahl", 8, y + 2, 146);
    // Covers the place of the caption L_VX2Auswahl and reaches 4 pixels into the left column, so
    // it starts hidden and is meant to be seen in place of that caption, not beside it.
    CB_Reibung = Place<TComboBox>(g, "CB_Reibung", 4, y, 148, kRowHeight);
    CB_Reibung->hide();
    CB_VX2AnkerTypLi = Place<TComboBox>(g, "CB_VX2AnkerTypLi", kLeftColumn, y, kColumnWidth, kRowHeight);
    CB_VX2AnkerTypRe = Place<TComboBox>(g, "CB_VX2AnkerTypRe", kRightColumn, y, kColumnWidth, kRowHeight);
    y += 26;
    Caption(g, "L_VXl1", "l1 [cm]", 8, y + 2, 146);
    E_VXLiX = Place<TEdit>(g, "E_VXLiX", kLeftColumn, y, kColumnWidth, kRowHeight);
    E_VXReX = Place<TEdit>(g, "E_VXReX", kRightColumn, y, kColumnWidth, kRowHeight);
    // A start text, like the others in this group; the model's VXLiX, VXReX, VXLiY and VXReY
    // overwrite them during the filling.
    E_VXLiX->setText(QStringLiteral("85,0"));
    E_VXReX->setText(QStringLiteral("85,0"));
    y += 26;
    Caption(g, "L_br", "br [cm]", 8, y + 2, 146);
    E_br1_Li = Place<TEdit>(g, "E_br1_Li", kLeftColumn, y, kColumnWidth, kRowHeight);
    E_br2_Re = Place<TEdit>(g, "E_br2_Re", kRightColumn, y, kColumnWidth, kRowHeight);
    E_br1_Li->setText(QStringLiteral("15,0"));
    E_br2_Re->setText(QStringLiteral("15,0"));
    y += 26;
    Caption(g, "L_hxbenutzerdef", "hx benutzerdef. [cm]", 8, y + 2, 146);
    // The check box and its edit share one column: the edit starts 20 pixels further right and is
    // 20 narrower, so it still ends at 236 like the edits above.
    ChB_hx1_Li = Place<TCheckBox>(g, "ChB_hx1_Li", kLeftColumn, y + 1, 18, 19);
    E_hx1_Li = Place<TEdit>(g, "E_hx1_Li", kLeftColumn + 20, y, kColumnWidth - 20, kRowHeight);
    ChB_hx2_Re = Place<TCheckBox>(g, "ChB_hx2_Re", kRightColumn, y + 1, 18, 19);
    E_hx2_Re = Place<TEdit>(g, "E_hx2_Re", kRightColumn + 20, y, kColumnWidth - 20, kRowHeight);
    y += 26;
    Caption(g, "L_Montagewinkel", "Montagewinkel", 8, y + 2, 146);
    L_Montagewinkel_Li = Caption(g, "L_Montagewinkel_Li", "25", kLeftColumn + 4, y + 2, kColumnWidth);
    L_Montagewinkel_Re = Caption(g, "L_Montagewinkel_Re", "25", kRightColumn + 4, y + 2, kColumnWidth);

    // PopupMenu6 holds the pair of entries for the left side, PopupMenu7 the pair for the right
    // side.
    PopupMenu6 = new QMenu(this);
    PopupMenu6->setObjectName(QStringLiteral("PopupMenu6"));
    PopupMenu7 = new QMenu(this);
    PopupMenu7->setObjectName(QStringLiteral("PopupMenu7"));
    VX2vorhandenLi = new TMenuItem(PopupMenu6, QStringLiteral("VX2vorhandenLi"));
    VX2nichtvorhandenLi = new TMenuItem(PopupMenu6, QStringLiteral("VX2nichtvorhandenLi"));
    VX2vorhandenRe = new TMenuItem(PopupMenu7, QStringLiteral("VX2vorhandenRe"));
    VX2nichtvorhandenRe = new TMenuItem(PopupMenu7, QStringLiteral("VX2nichtvorhandenRe"));
    // An action shows a check mark only while it is checkable, so this comes before the SetChecked
    // calls below.
    for (TMenuItem* item : {VX2vorhandenLi, VX2nichtvorhandenLi, VX2vorhandenRe, VX2nichtvorhandenRe})
        item->setCheckable(true);
    VX2vorhandenLi->setText(QStringLiteral("VX2 vorhanden"));
    VX2nichtvorhandenLi->setText(QStringLiteral("VX2 nicht vorhanden"));
    VX2vorhandenRe->setText(QStringLiteral("VX2 vorhanden"));
    VX2nichtvorhandenRe->setText(QStringLiteral("VX2 nicht vorhanden"));
    PopupMenu6->addAction(VX2vorhandenLi);
    PopupMenu6->addAction(VX2nichtvorhandenLi);
    PopupMenu7->addAction(VX2vorhandenRe);
    PopupMenu7->addAction(VX2nichtvorhandenRe);
    VX2vorhandenLi->SetChecked(true);
    VX2vorhandenRe->SetChecked(true);
    // The entry checked at the start is also bold; code that moves the check mark has to move the
    // bold font with it to keep the two in step.
    for (TMenuItem* item : {VX2vorhandenLi, VX2vorhandenRe}) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }

    GB_VerankerungOben = Group(page, "GB_VerankerungOben", "Verankerung oben", 3, 203, kGroupWidth, 128);
    g = GB_VerankerungOben;
    Caption(g, "L_VerankerungstypOb", "Verankerungstyp", 8, 22, 146);
    CB_VerankerungstypLiOb = Place<TComboBox>(g, "CB_VerankerungstypLiOb", kLeftColumn, 20, kColumnWidth, kRowHeight);
    CB_VerankerungstypReOb = Place<TComboBox>(g, "CB_VerankerungstypReOb", kRightColumn, 20, kColumnWidth, kRowHeight);
    Caption(g, "L_VerankBerechOben", "Auswahl", 8, 48, 146);
    CB_VerankBerechLiOb = Place<TComboBox>(g, "CB_VerankBerechLiOb", kLeftColumn, 46, kColumnWidth, kRowHeight);
    CB_VerankBerechReOb = Place<TComboBox>(g, "CB_VerankBerechReOb", kRightColumn, 46, kColumnWidth, kRowHeight);
    Caption(g, "L_HulseL2", "l2 [cm]", 8, 74, 146);
    E_HulsL2Li = Place<TEdit>(g, "E_HulsL2Li", kLeftColumn, 72, kColumnWidth, kRowHeight);
    E_HulsL2Re = Place<TEdit>(g, "E_HulsL2Re", kRightColumn, 72, kColumnWidth, kRowHeight);
    L_HulseOben = Caption(g, "L_HulseOben", "ho [cm]", 8, 100, 146);
    E_HulsHoLi = Place<TEdit>(g, "E_HulsHoLi", kLeftColumn, 98, kColumnWidth, kRowHeight);
    E_HulsHoRe = Place<TEdit>(g, "E_HulsHoRe", kRightColumn, 98, kColumnWidth, kRowHeight);

    GB_VerankerungUnten = Group(page, "GB_VerankerungUnten", "Verankerung unten", 3, 335, kGroupWidth, 128);
    g = GB_VerankerungUnten;
    Caption(g, "L_VerankerungstypUn", "Verankerungstyp", 8, 22, 146);
    CB_VerankerungstypLiUn = Place<TComboBox>(g, "CB_VerankerungstypLiUn", kLeftColumn, 20, kColumnWidth, kRowHeight);
    CB_VerankerungstypReUn = Place<TComboBox>(g, "CB_VerankerungstypReUn", kRightColumn, 20, kColumnWidth, kRowHeight);
    Caption(g, "L_VerankBerechUnten", "Auswahl", 8, 48, 146);
    CB_VerankBerechLiUn = Place<TComboBox>(g, "CB_VerankBerechLiUn", kLeftColumn, 46, kColumnWidth, kRowHeight);
    CB_VerankBerechReUn = Place<TComboBox>(g, "CB_VerankBerechReUn", kRightColumn, 46, kColumnWidth, kRowHeight);
    Caption(g, "L_HulseL3", "l3 [cm]", 8, 74, 146);
    E_HulsL3Li = Place<TEdit>(g, "E_HulsL3Li", kLeftColumn, 72, kColumnWidth, kRowHeight);
    E_HulsL3Re = Place<TEdit>(g, "E_HulsL3Re", kRightColumn, 72, kColumnWidth, kRowHeight);
    L_HulseUnten = Caption(g, "L_HulseUnten", "hu [cm]", 8, 100, 146);
    E_HulsHuLi = Place<TEdit>(g, "E_HulsHuLi", kLeftColumn, 98, kColumnWidth, kRowHeight);
    // This edit lies over the last 40 pixels of E_HulsHuLi, which fills the whole column of 88.
    // Before it is shown, E_HulsHuLi has to shrink to 48 pixels at most; the right side is built
    // the same way.
    E_HulsHuLiZ = Place<TEdit>(g, "E_HulsHuLiZ", kLeftColumn + 48, 98, 40, kRowHeight);
    E_HulsHuRe = Place<TEdit>(g, "E_HulsHuRe", kRightColumn, 98, kColumnWidth, kRowHeight);
    E_HulsHuReZ = Place<TEdit>(g, "E_HulsHuReZ", kRightColumn + 48, 98, 40, kRowHeight);
    E_HulsHuLiZ->setText(QStringLiteral("12,0"));
    E_HulsHuReZ->setText(QStringLiteral("12,0"));
    E_HulsHuLiZ->hide();
    E_HulsHuReZ->hide();

    // The two arrays run in step with the first index of RowMenus and RowItems: entry 2, for
    // example, pairs "PopupMenu4" with "ObLi". Reordering one without the other would give the
    // items the names of another menu.
    const char* menuNames[4] = {"PopupMenu2", "PopupMenu3", "PopupMenu4", "PopupMenu5"};
    const char* itemSuffix[4] = {"UnLi", "UnRe", "ObLi", "ObRe"};
    for (int menu = 0; menu < 4; ++menu) {
        RowMenus[menu] = new QMenu(this);
        RowMenus[menu]->setObjectName(QString::fromLatin1(menuNames[menu]));
        for (int row = 0; row < 4; ++row) {
            // Rows count from 1 in the name and from 0 in the array: menu 1 with row 2 gives
            // "Zeile3UnRe".
            const QString name = QStringLiteral("Zeile%1%2").arg(row + 1).arg(QString::fromLatin1(itemSuffix[menu]));
            RowItems[menu][row] = new TMenuItem(RowMenus[menu], name);
            RowItems[menu][row]->setCheckable(true);
            RowItems[menu][row]->setText(QStringLiteral("Zeile%1").arg(row + 1));
            RowMenus[menu]->addAction(RowItems[menu][row]);
        }
    }
    // Only the two lower menus get row 1 checked and bold here; the upper ones are left without a
    // mark.
    for (int menu : {0, 1}) {
        RowItems[menu][0]->SetChecked(true);
        QFont f = RowItems[menu][0]->font();
        f.setBold(true);
        RowItems[menu][0]->setFont(f);
    }

    GB_bevorzugteBefestigung = Group(page, "GB_bevorzugteBefestigung", "bevorzugte Befestigung am Rohbau mit", 3, 467,
                                     kGroupWidth, 136);
    g = GB_bevorzugteBefestigung;
    // The memos need more width than the usual columns: they run from 100 to 212 and from 216 to
    // 328. The captions, 90 wide from x = 8, therefore end at 98 and have to wrap.
    constexpr int memoLeft = 100;
    constexpr int memoRight = 216;
    constexpr int memoWidth = 112;
    L_BefestRohbauOberteil = Caption(g, "L_BefestRohbauOberteil", "Oberteil", 8, 24, 90, 30);
    L_BefestRohbauOberteil->setWordWrap(true);
    M_Oberteil_Li = Place<TMemo>(g, "M_Oberteil_Li", memoLeft, 18, memoWidth, 32);
    M_Oberteil_Re = Place<TMemo>(g, "M_Oberteil_Re", memoRight, 18, memoWidth, 32);
    // The captions wrap onto a second line beside their memos, as the upper part's does.
    Caption(g, "L_SoghalterOben", "Soghalter oben", 8, 62, 90, 30)->setWordWrap(true);
    M_SoghalterObLi = Place<TMemo>(g, "M_SoghalterObLi", memoLeft, 56, memoWidth, 32);
    M_SoghalterObRe = Place<TMemo>(g, "M_SoghalterObRe", memoRight, 56, memoWidth, 32);
    Caption(g, "L_SoghalterUnten", "Soghalter unten", 8, 100, 90, 30)->setWordWrap(true);
    M_SoghalterUnLi = Place<TMemo>(g, "M_SoghalterUnLi", memoLeft, 94, memoWidth, 32);
    M_SoghalterUnRe = Place<TMemo>(g, "M_SoghalterUnRe", memoRight, 94, memoWidth, 32);
    for (TMemo* memo : {M_Oberteil_Li, M_Oberteil_Re, M_SoghalterObLi, M_SoghalterObRe, M_SoghalterUnLi, M_SoghalterUnRe})
        memo->setToolTip(QStringLiteral("Text eingeben"));
}

// Rows follow at steps of 28 from y = 52, with 32 before the pressure and suction values; the last
// row starts at 280 and fits the box height of 317. Controls of full width end at 148 + 180 = 328.
void TForm02_Anker::BuildWindPage()
{
    QWidget* page = TS_Windlast;
    GroupBox10 = Group(page, "GroupBox10", "Windlast", 3, 3, kGroupWidth, 317);
    QWidget* g = GroupBox10;
    constexpr int control = 148;
    constexpr int controlWidth = 180;
    // The captions get the room of their longer language; the lists and edits beside them give
    // way, ending where the other controls of the group end.
    L_Windlasten = Caption(g, "L_Windlasten", "Windlasten:", 8, 24, 74);
    L_Windgz = Caption(g, "L_Windgz", "", 84, 24, 122);
    CB_Windlasten = Place<TComboBox>(g, "CB_Windlasten", 208, 22, 120, kRowHeight);
    int y = 52;
    L_Windzone = Caption(g, "L_Windzone", "Windlastzone:", 8, y + 2, 150);
    CB_Windzone = Place<TComboBox>(g, "CB_Windzone", control, y, controlWidth, kRowHeight);
    y += 28;
    L_GKategorie = Caption(g, "L_GKategorie", "Geländekategorie GK:", 8, y + 2, 150);
    CB_GKategorie = Place<TComboBox>(g, "CB_GKategorie", control, y, controlWidth, kRowHeight);
    y += 28;
    // The caption gets the room it needs; the height box beside it holds four digits.
    L_Bauwerkstandort = Caption(g, "L_Bauwerkstandort", "Bauwerksstandort:", 8, y + 2, 105);
    // Three parts share this row: the height edit ends at 150, the list runs from 152 to 278 and
    // the unit label starts at 282. Widening one takes room from the next.
    E_Bauwerkstandort = Place<TEdit>(g, "E_Bauwerkstandort", 114, y, 36, kRowHeight);
    CB_Bauwerkstandort = Place<TComboBox>(g, "CB_Bauwerkstandort", 152, y, 126, kRowHeight);
    L_BauWO = Caption(g, "L_BauWO", "m ü.NN", 282, y + 2, 48);
    y += 28;
    L_Bauwerkhoehe = Caption(g, "L_Bauwerkhoehe", "Bauwerkshöhe bis [m]:", 8, y + 2, 150);
    E_Bauwerkhoehe = Place<TEdit>(g, "E_Bauwerkhoehe", control, y, 80, kRowHeight);
    y += 28;
    L_Seitenverhaeltniss = Caption(g, "L_Seitenverhaeltniss", "Seitenverhältnis h/d:", 8, y + 2, 150);
    CB_Seitenverhaeltniss = Place<TComboBox>(g, "CB_Seitenverhaeltniss", control, y, 80, kRowHeight);
    y += 28;
    L_WandbereichDruck = Caption(g, "L_WandbereichDruck", "Wandbereich - Druck:", 8, y + 2, 150);
    CB_WandbereichDruck = Place<TComboBox>(g, "CB_WandbereichDruck", control, y, 80, kRowHeight);
    y += 28;
    L_WandbereichSog = Caption(g, "L_WandbereichSog", "Wandbereich - Sog:", 8, y + 2, 150);
    CB_WandbereichSog = Place<TComboBox>(g, "CB_WandbereichSog", control, y, 80, kRowHeight);
    y += 32;
    // The symbols W D,k and W S,k stand in the control column, their edits after them.
    constexpr int windValue = control + 30;
    L_Winddruck = Caption(g, "L_Winddruck", "Winddruck [kN/m²]", 8, y + 2, 138);
    // The text is marked as rich text so that the sub tag is drawn as a subscript, and the label
    // is 19 high instead of 17 to give it room.
    Caption(g, "L_WDk", "W<sub>D,k</sub>", control, y + 1, 28, 19)->setTextFormat(Qt::RichText);
    // The edit is narrowed by the 30 pixels the symbol takes, so it ends at 228 like the controls
    // of width 80 above.
    E_Winddruck = Place<TEdit>(g, "E_Winddruck", windValue, y, 80 - 30, kRowHeight);
    // The fixed word is a label of its own, and L_cpeDruck right after it starts empty, so only
    // the changing part has to be rewritten later.
    Caption(g, "L_cpeDruckVor", "Cpe,", 234, y + 2, 28);
    L_cpeDruck = Caption(g, "L_cpeDruck", "", 262, y + 2, 70);
    y += 28;
    L_Windsog = Caption(g, "L_Windsog", "Windsog [kN/m²]", 8, y + 2, 138);
    Caption(g, "L_WSk", "W<sub>S,k</sub>", control, y + 1, 28, 19)->setTextFormat(Qt::RichText);
    E_Windsog = Place<TEdit>(g, "E_Windsog", windValue, y, 80 - 30, kRowHeight);
    Caption(g, "L_cpeSogVor", "Cpe,", 234, y + 2, 28);
    L_cpeSog = Caption(g, "L_cpeSog", "", 262, y + 2, 70);
    // Typed wind values do not apply until a user-defined wind load is chosen; the filling sets
    // the final state from WindCB.
    E_Winddruck->setEnabled(false);
    E_Windsog->setEnabled(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Standardeinstellungen1 = new TMenuItem(PopupMenu1, QStringLiteral("Standardeinstellungen1"));
    Standardeinstellungen1->setText(QStringLiteral("Standard-Einstellungen laden"));
    PopupMenu1->addAction(Standardeinstellungen1);
    // With this policy Qt sends customContextMenuRequested instead of opening a menu itself. The
    // position arrives in the box's coordinates, while popup expects screen coordinates, hence
    // mapToGlobal.
    GroupBox10->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GroupBox10, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(GroupBox10->mapToGlobal(at)); });

    GroupBox11 = Group(page, "GroupBox11", "", 3, 324, kGroupWidth, 233);
    // With 328 by 215 pixels at (3,14), the picture ends at x = 331 and y = 229, just inside the
    // box of 334 by 233.
    Image1 = Place<TImage>(GroupBox11, "Image1", 3, 14, 328, 215);
    Image1->setPixmap(WallZonePicture());
}

// Works in a fixed order: dock the panel, fill the edits and lists, then run the calculations and
// texts that read them. Lists are emptied before they are filled, so entries do not double when
// the function runs again after a reset.
void TForm02_Anker::InitAnchorFormFromModel()
{
    if (Placed)
        return;
    DesignModel& m = M();
    const int P = m.NumberPrecision;
    const int D = m.NumberDigits;
    // Turns a model value into the text of an edit. The number format comes from the model's
    // NumberPrecision and NumberDigits, shifted by one for some of the fields.
    const auto fixed = [](double value, int precision, int digits) {
        return QString::fromStdString(FormatFixed(value, precision, digits));
    };

    PageControl1->setCurrentIndex(0);
    if (Form00_Haupt && Form00_Haupt->CategoryPanel2) {
        QWidget* content = Form00_Haupt->CategoryPanel2->Content();
        // setParent hides the widget even if it was visible before, so the show call below is
        // needed. The layout is optional: without one the panel simply sits in the content widget.
        setParent(content);
        if (content->layout())
            content->layout()->addWidget(this);
        show();
    }
    // Takes away only the tab; the sheet and its controls stay in the page control, so pointers to
    // them remain valid. That leaves the four tabs the constructor makes room for.
    PageControl1->setTabVisible(PageControl1->indexOf(TS_manuelleAngabe), false);

    E_WandDicke->SetText(fixed(m.Vors, P + 1, D - 1));
    E_Wandabstand->SetText(fixed(m.Damm, P + 1, D - 1));
    SpB_Eckplatte_Li->setEnabled(false);
    SpB_Eckplatte_Re->setEnabled(false);
    L_OberteilTyp->setText(QString::fromStdString(UpperPartTypeCaption));
    for (TMemo* memo : {M_Oberteil_Li, M_Oberteil_Re, M_SoghalterObLi, M_SoghalterObRe, M_SoghalterUnLi, M_SoghalterUnRe})
        memo->SetText(QStringLiteral("FAZ II A4"));

    // The concrete inputs show what the model holds, so that the calculation and the panel agree.
    CB_Betongute->Items.Clear();
    // The order of the grades is tied to the model: BInd counts from 1 into this list, so a BInd
    // of 5 selects index 4, "C30/37". Inserting a grade would shift the meaning of stored values.
    for (const char* grade : {"C12/15", "C16/20", "C20/25", "C25/30", "C30/37", "C35/45", "C40/50", "C45/55",
                              "C50/60", "C55/67", "C60/75", "C70/85", "C80/95", "C90/105"})
        CB_Betongute->Items.Add(QString::fromLatin1(grade));
    CB_Betongute->SetItemIndex(m.BInd - 1);
    E_Betonwichte->SetText(fixed(m.Betonwichte, P + 1, D - 1));
    CB_Betondeckung->Items.Clear();
    for (const char* cover : {"2,0", "2,5", "3,0", "3,5", "4,0", "4,5", "5,0", "5,5"})
        CB_Betondeckung->Items.Add(QString::fromLatin1(cover));
    // Turns the cover in cm into a list index, as the entries start at 2,0 and rise by 0,5: 3.5
    // gives (3.5 - 2.0) / 0.5 = 3, the entry "3,5". Rounding instead of cutting off keeps a float
    // slightly below the step from falling to the entry before. The list covers 2.0 to 5.5.
    CB_Betondeckung->SetItemIndex(static_cast<int>(std::lround((m.Bede - 2.0f) / 0.5f)));
    CB_Bewehrung->Items.Clear();
    CB_Bewehrung->Items.Add(QStringLiteral("mind. Q188A"));
    CB_Bewehrung->SetItemIndex(0);

    E_Lli_TQ->SetText(fixed(m.TQLiX, P + 1, D - 1));
    E_Lre_TQ->SetText(fixed(m.TQReX, P + 1, D - 1));
    // Both sides get the same entries and start on "Auto".
    for (TComboBox* list : {CB_AuswahlTQTypLi, CB_AuswahlTQTypRe}) {
        list->Items.Clear();
        for (const char* type : {"Auto", "TQ1", "TQ2", "TQ3", "TQ4", "TQ5", "TQ6"})
            list->Items.Add(QString::fromLatin1(type));
        list->SetItemIndex(0);
    }
    FillParapetAnchorOptionLists();

    // The two hx edits show the model's values but start locked, as a user-defined hx has to be
    // switched on first.
    E_hx1_Li->setEnabled(false);
    E_hx2_Re->setEnabled(false);
    E_VXLiX->SetText(fixed(m.VXLiX, P + 1, D - 1));
    E_VXReX->SetText(fixed(m.VXReX, P + 1, D - 1));
    E_br1_Li->SetText(fixed(m.VXLiY, P, D - 1));
    E_br2_Re->SetText(fixed(m.VXReY, P, D - 1));
    E_hx1_Li->SetText(fixed(m.hxWert1, P, D - 1));
    E_hx2_Re->SetText(fixed(m.hxWert2, P, D - 1));
    E_HulsL2Li->SetText(fixed(m.HulsObLiX, P + 1, D - 1));
    E_HulsL2Re->SetText(fixed(m.HulsObReX, P + 1, D - 1));
    E_HulsHoLi->SetText(fixed(m.HulsObLiY, P + 1, D - 1));
    E_HulsHoRe->SetText(fixed(m.HulsObReY, P + 1, D - 1));
    E_HulsL3Li->SetText(fixed(m.HulsUnLiX, P + 1, D - 1));
    E_HulsL3Re->SetText(fixed(m.HulsUnReX, P + 1, D - 1));
    E_HulsHuLi->SetText(fixed(m.HulsUnLiY, P + 1, D - 1));
    E_HulsHuRe->SetText(fixed(m.HulsUnReY, P + 1, D - 1));
    ShowPinDepths();
    L_HulseOben->setText(QStringLiteral("ho [cm]"));
    L_HulseUnten->setText(QStringLiteral("hu [cm]"));

    FillSystemAndAnchorageTypeLists();
    FillUpperPartAndAnchorageChoiceLists();
    // The model's reset worked the brackets out before this list showed its upper part: their rods
    // are worked out again for the part now shown, as the reset works them out.
    ComputeBracketGeometry(m, 1, 3);
    ComputeBracketGeometry(m, 2, 3);
    SetupUpperRowMenus();
    SetupLowerRowMenus();
    // Reads the text of the left upper part list, so it has to come after that list has been
    // filled and its entry chosen.
    L_BefestRohbauOberteil->setText(QString::fromStdString(UpperPartCaption) + QStringLiteral(": ") +
                                    CB_OberteilTypLi->Text());
    FillMainAnchorTypeLists();

    // Wind.
    FillWindLists();
    L_Windgz->setText(QStringLiteral("g(z) =  ") + fixed(m.PeakVelocityPressure, 5, 2) +
                      QStringLiteral("   kN/m") + QChar(0x00B2));
    // A WindCB of 0 means that the wind load is derived from the site data instead of being typed
    // in. Only then is the velocity pressure worked out, ahead of the pressure coefficients
    // further down.
    if (m.WindCB == 0)
        ComputeVelocityPressure(m);
    E_Bauwerkstandort->SetText(fixed(m.BWLageH, P, 0));
    // The first entry of the site list needs no height above sea level, so the edit and its unit
    // are shown for the other entries only.
    E_Bauwerkstandort->setVisible(CB_Bauwerkstandort->ItemIndex() != 0);
    L_BauWO->setVisible(CB_Bauwerkstandort->ItemIndex() != 0);
    E_Bauwerkhoehe->SetText(fixed(m.GebHo, P, D - 1));

    E_Eckabstand->SetText(fixed(m.EckAbst, P, D - 1));
    CB_Seitenverhaeltniss->Items.Clear();
    // 0x2265 is the "greater than or equal" sign, which makes the first entry "≥ 5".
    CB_Seitenverhaeltniss->Items.Add(QString(QChar(0x2265)) + QStringLiteral(" 5"));
    CB_Seitenverhaeltniss->Items.Add(QStringLiteral("1"));
    CB_Seitenverhaeltniss->Items.Add(QStringLiteral("< 0.25"));
    // SeiVer_hd counts from 1: 1 stands for "≥ 5", 2 for "1" and 3 for "< 0.25".
    CB_Seitenverhaeltniss->SetItemIndex(m.SeiVer_hd - 1);
    CB_WandbereichDruck->Items.Clear();
    CB_WandbereichDruck->Items.Add(QStringLiteral("D"));
    // The list has the single entry D, so 1 is the one value of BereichD that selects something.
    CB_WandbereichDruck->SetItemIndex(m.BereichD - 1);
    CB_WandbereichSog->Items.Clear();
    for (const char* zone : {"A", "B", "C", "E"})
        CB_WandbereichSog->Items.Add(QString::fromLatin1(zone));
    // BereichS counts from 1 into A, B, C, E. D is missing because it is the pressure zone, so 4
    // means E.
    CB_WandbereichSog->SetItemIndex(m.BereichS - 1);
    // The enabled state of the wind inputs follows the chosen kind of wind load.
    const bool userDefined = m.WindCB != 0;
    E_Winddruck->setEnabled(userDefined);
    E_Windsog->setEnabled(userDefined);
    // The list type is written out because the controls have different pointer types, from which
    // the loop could not deduce a common one. These inputs are the counterpart of the two edits
    // above: either the site data or the typed values can be changed, not both.
    for (QWidget* input : std::initializer_list<QWidget*>{CB_Windzone, CB_GKategorie, CB_Bauwerkstandort,
                                                          E_Bauwerkstandort, E_Bauwerkhoehe, CB_Seitenverhaeltniss,
                                                          CB_WandbereichDruck, CB_WandbereichSog})
        input->setEnabled(!userDefined);
    ComputeWindPressureCoefficients(m);
    InitLoadTables();

    // Set after the filling, so code called by the steps above still finds 0 here and can tell
    // that the panel is not ready.
    Placed = 1;
    if (Form00_Haupt) {
        if (Form00_Haupt->CategoryPanel2_1)
            Form00_Haupt->CategoryPanel2_1->Expand();
        if (Form00_Haupt->CategoryPanel2)
            Form00_Haupt->CategoryPanel2->Expand();
    }
}

// Keys other than 13, the Enter key, pass through unchanged. The main form's handler is called
// while the key still holds 13, and only afterwards is it set to 0 to tell the caller that it has
// been used up. Enter is swallowed even when there is no main form.
void TForm02_Anker::FormKeyPress(char16_t& key)
{
    if (key != 13)
        return;
    if (Form00_Haupt)
        Form00_Haupt->FormKeyPress(this, key);
    key = 0;
}

// Puts the wind inputs back to fixed defaults, writing both the control and the model field for
// each so that they cannot drift apart. It starts with the kind of wind load, calling its select
// handler directly so that the change has the same effect as a choice by the user.
void TForm02_Anker::Standardeinstellungen1Click()
{
    DesignModel& m = M();
    CB_Windlasten->SetItemIndex(0);
    CB_WindlastenSelect();
    // The list index counts from 0 and WZon from 1, so index 1 belongs to zone 2; GelKat below is
    // offset the same way.
    CB_Windzone->SetItemIndex(1);
    m.WZon = 2;
    FillTerrainCategoryList();
    m.GelKat = 1;
    // Selected only after the list has been refilled, since the index refers to the new entries.
    CB_GKategorie->SetItemIndex(0);
    CB_Bauwerkstandort->SetItemIndex(0);
    // Unlike the zone and the terrain category, BWLage is stored with the list index itself, 0 for
    // the first entry. That entry needs no height, so the edit and the unit are hidden as in the
    // filling.
    m.BWLage = 0;
    E_Bauwerkstandort->hide();
    L_BauWO->hide();
    m.GebHo = 7.0f;
    // The text is made from the value just stored, so the edit and the model show the same height
    // in metres.
    E_Bauwerkhoehe->SetText(QString::fromStdString(FormatFixed(m.GebHo, m.NumberPrecision, m.NumberDigits)));
    // Comes last because it works on the model, which holds the complete set of defaults only at
    // this point.
    ComputeWindPressureCoefficients(m);
}
