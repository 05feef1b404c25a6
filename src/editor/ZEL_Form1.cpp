/*
 * Shows the panel's elevation with numbered edit boxes over it and turns each entry into a change
 * of the model. Leaving a geometry edit parses the text, stores it through kGeometryEdits, updates
 * the values that depend on it and runs a recompute chain that redraws the picture;
 * ShowGeometryInEdits carries model values back into the boxes. Calculation and drawing code
 * reaches the form through global hooks, set during construction and cleared in the destructor.
 * Openings and reinforcements are added by StartItemInput through modal dialogs. EmbedPanelForm
 * has to run before a resize triggers any recalculation.
 */
#include "editor/ZEL_Form1.h"

#include <QColorDialog>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "calc/calculation_messages.h"
#include "calc/form_access.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/geometry/element_outline.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/recompute_chains.h"
#include "calc/geometry/side_distances.h"
#include "calc/items/item_edits.h"
#include "editor/VEck_Verstaerkungen.h"
#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Polygon_Aussparungen.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "editor/ZEL_Zus_Ausparung.h"
#include "editor/elevation_image.h"
#include "editor/item_edit_boxes.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"
#include "model/design_model_hooks.h"
#include "model/drawing_surface.h"
#include "model/item_records.h"
#include "model/numeric_input.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/core/null_canvas.h"
#include "platform/enter_key_focus.h"
#include "platform/focus_watcher.h"
#include "platform/qpainter_canvas.h"
#include "platform/string_grid.h"
#include "shell/Form_00_Haupt.h"
#include "view2d/dimension_edit_layout.h"
#include "view2d/elevation.h"
#include "view2d/pending_drawers.h"
#include "model/text_language.h"

TForm1* Form1 = nullptr;

namespace {

constexpr QColor kFormColour(241, 218, 142);

// A TColor keeps red in its lowest byte and blue in its third. For example 0x8EDAF1 becomes red
// 241, green 218, blue 142, which is kFormColour.
QColor ToQColor(TColor colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// Three channels are passed on, so an alpha value is dropped.
TColor FromQColor(const QColor& colour)
{
    return RgbColor(colour.red(), colour.green(), colour.blue());
}

// The item edits, by kind: first and last number.
bool IsItemEdit(int number)
{
    // Rectangular openings use 28 to 67, round ones 71 to 100, polygons 101 to 120 and
    // reinforcements 121 to 160. The numbers 68 to 70 belong to no item and get no edit, so loops
    // over 1 to 160 have to skip a null edit.
    return (number >= 28 && number <= 67) || (number >= 71 && number <= 160);
}

// Geometry edit: the model value it shows and how a commit treats it.
struct GeometryEdit
{
    // A pointer to member lets one exit handler serve every row. Row 0 holds null, so a row may be
    // used for a value only with a number from 1 to 26.
    float DesignModel::*value;
    const char* variable;        // binding name in the project file
    bool positive;               // a typed sign is dropped
    int extraPrecision;          // 1 for the edits shown with one significant digit more
    RecomputeChain chain;
    // Handed to RunRecomputeChain together with the chain; row 11 uses 4 and the other rows use 3.
    int bracketMode;
};

// Index = edit number; 0 and 27 are not geometry edits.
const GeometryEdit kGeometryEdits[27] = {
    {nullptr, "", true, 0, RecomputeChain::Redraw, 3},
    {&DesignModel::Holi, "Holi", true, 1, RecomputeChain::Redraw, 3},
    {&DesignModel::Hoeh, "Hoeh", true, 1, RecomputeChain::Redraw, 3},
    {&DesignModel::Lges, "Lges", true, 1, RecomputeChain::Redraw, 3},
    {&DesignModel::Vors, "Vors", true, 0, RecomputeChain::Redraw, 3},
    {&DesignModel::Damm, "Damm", true, 0, RecomputeChain::OutlineKeepSleeves, 3},
    {&DesignModel::Bges, "Bges", true, 0, RecomputeChain::Redraw, 3},
    {&DesignModel::Firs, "Firs", false, 0, RecomputeChain::Outline, 3},
    {&DesignModel::Fiab, "Fiab", true, 1, RecomputeChain::Outline, 3},
    {&DesignModel::Ubom, "Ubom", false, 0, RecomputeChain::Outline, 3},
    {&DesignModel::Fiabv, "Fiabv", true, 1, RecomputeChain::Outline, 3},
    {&DesignModel::UbolTS, "UbolTS", false, 0, RecomputeChain::Outline, 4},
    {&DesignModel::Ubor, "Ubor", false, 0, RecomputeChain::Outline, 3},
    {&DesignModel::Ubli, "Ubli", false, 0, RecomputeChain::Outline, 3},
    {&DesignModel::UborTS, "UborTS", false, 0, RecomputeChain::Outline, 3},
    {&DesignModel::Ubre, "Ubre", false, 0, RecomputeChain::OutlineKeepSleeves, 3},
    {&DesignModel::Ubur, "Ubur", false, 0, RecomputeChain::Outline, 3},
    {&DesignModel::Umbl, "Umbl", true, 0, RecomputeChain::Redraw, 3},
    {&DesignModel::Vorl, "Vorl", true, 0, RecomputeChain::Redraw, 3},
    {&DesignModel::Umbr, "Umbr", true, 0, RecomputeChain::Redraw, 3},
    {&DesignModel::Vorr, "Vorr", true, 0, RecomputeChain::Redraw, 3},
    {&DesignModel::Vovb, "Vovb", true, 0, RecomputeChain::Anchors, 3},
    {&DesignModel::Vovo, "Vovo", true, 0, RecomputeChain::Anchors, 3},
    {&DesignModel::Fell, "Fell", true, 0, RecomputeChain::Redraw, 3},
    {&DesignModel::Felb, "Felb", true, 0, RecomputeChain::Redraw, 3},
    {&DesignModel::Vuvb, "Vuvb", true, 0, RecomputeChain::Redraw, 3},
    {&DesignModel::Vuvo, "Vuvo", true, 0, RecomputeChain::Redraw, 3},
};

// Marks a side of a range that has no limit.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Limits of a geometry value (cm) as they stand before the commit.
std::pair<float, float> GeometryLimits(DesignModel& m, int number)
{
    // The limits depend on other model values, so they have to be fetched anew for each commit and
    // before the new value is stored.
    switch (number) {
    case 3:
        // The unit factor must be current before it divides the 1500 below; this call is why the
        // model is not const here.
        SetLengthUnitFactor(m);
        return {-kInfinity, 1500.0f / m.UnitFactor};
    case 4: return {kFacingThicknessMin, kFacingThicknessMax};
    case 5: return {-kInfinity, 100.0f};
    case 10: return {-kInfinity, m.Lges};
    // Keeps Holi + Ubor + Ubur from going below zero. With Holi 300 and Ubur 10 the smallest Ubor
    // is -310; case 16 applies the same rule from the other side.
    case 12: return {-(m.Holi + m.Ubur), kInfinity};
    case 16: return {-(m.Holi + m.Ubor), kInfinity};
    case 18:
    case 20: return {-kInfinity, m.Lges};
    case 21:
    // Vovb and Vuvb may not be entered thinner than the facing layer. GeometryEditExit raises or
    // lowers them with Vors as long as they equal it.
    case 25: return {m.Vors, kInfinity};
    default: return {-kInfinity, kInfinity};
    }
}

// The extra precision is added to the model's own. EmbedPanelForm sets 5 and 2, so a row with 1
// extra is formatted with 6 and 2.
std::string Fixed(const DesignModel& m, double value, int extraPrecision)
{
    return FormatFixed(value, m.NumberPrecision + extraPrecision, m.NumberDigits);
}

// Accepts null because Edit returns null for a number without a box.
void SetEditText(TEdit* edit, const std::string& text)
{
    if (edit)
        edit->setText(QString::fromStdString(text));
}

// Item values shown in the item edits: (edit number, value, extra precision).
template <typename Visit>
void ForEachItemValue(const DesignModel& m, Visit visit)
{
    // A kind with count 0 is skipped, so its boxes keep their last text. A kind with at least one
    // item has all its kMaxItems slots visited, including those beyond the count.
    if (m.RectOpeningCount != 0)
        for (int k = 1; k <= kMaxItems; ++k) {
            // Value index 0 is Y and 1 is X, in the same order as the names in ItemVariable.
            visit(RectOpeningEdit(k, 0), m.AY[k], 1);
            visit(RectOpeningEdit(k, 1), m.AX[k], 1);
            visit(RectOpeningEdit(k, 2), m.AH[k], 0);
            visit(RectOpeningEdit(k, 3), m.AL[k], 0);
        }
    if (m.RoundOpeningCount != 0)
        for (int k = 1; k <= kMaxItems; ++k) {
            visit(RoundOpeningEdit(k, 0), m.ARY[k], 1);
            visit(RoundOpeningEdit(k, 1), m.ARX[k], 1);
            visit(RoundOpeningEdit(k, 2), m.ARD[k], 0);
        }
    if (m.PolygonOpeningCount != 0)
        for (int k = 1; k <= kMaxItems; ++k) {
            visit(PolygonOpeningEdit(k, 0), m.APY[k], 1);
            visit(PolygonOpeningEdit(k, 1), m.APX[k], 1);
        }
    if (m.ReinforcementCount != 0)
        for (int k = 1; k <= kMaxItems; ++k) {
            visit(ReinforcementEdit(k, 0), m.VerY[k], 1);
            visit(ReinforcementEdit(k, 1), m.VerX[k], 1);
            visit(ReinforcementEdit(k, 2), m.VerH[k], 1);
            visit(ReinforcementEdit(k, 3), m.VerL[k], 1);
        }
}

// The binding names of the item edits ("AY[1]" ... "VerL[10]").
QString ItemVariable(int number)
{
    // The remainder picks the value and the quotient the item. Edit 34 is 6 past 28: 6 % 4 = 2
    // gives AH and 6 / 4 + 1 = 2 gives item 2, so the name is "AH[2]". Edit 75 gives "ARX[2]" in
    // the same way with groups of three.
    auto name = [](const char* variable, int k) { return QStringLiteral("%1[%2]").arg(QLatin1String(variable)).arg(k); };
    if (number >= 28 && number <= 67) {
        static const char* const values[] = {"AY", "AX", "AH", "AL"};
        return name(values[(number - 28) % 4], (number - 28) / 4 + 1);
    }
    if (number >= 71 && number <= 100) {
        static const char* const values[] = {"ARY", "ARX", "ARD"};
        return name(values[(number - 71) % 3], (number - 71) / 3 + 1);
    }
    if (number >= 101 && number <= 120) {
        static const char* const values[] = {"APY", "APX"};
        return name(values[(number - 101) % 2], (number - 101) / 2 + 1);
    }
    // Reached without a range check, so the caller must pass a number that IsItemEdit accepts.
    static const char* const values[] = {"VerY", "VerX", "VerH", "VerL"};
    return name(values[(number - 121) % 4], (number - 121) / 4 + 1);
}

// The edits that the model's reset gives the position width (all others get the size width).
bool HasPositionWidth(int number)
{
    if (number == 1 || number == 2 || number == 3 || number == 8 || number == 10)
        return true;
    if (number == 28 || number == 29 || number == 32 || number == 33)
        return true;
    // Of each group of three the last, ARD, is a size; edit 73 gives 2 % 3 = 2 and so the size
    // width.
    if (number >= 71 && number <= 100)
        return (number - 71) % 3 != 2;
    if (number >= 101 && number <= 120)
        return true;
    // The first two of each four are VerY and VerX, the other two are sizes.
    if (number >= 121 && number <= 160)
        return (number - 121) % 4 < 2;
    return false;
}

}  // namespace

TForm1::TForm1(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("Form1"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kFormColour);
    setPalette(colours);
    resize(1038, 647);
    // The order of these calls matters. BuildControls copies the palette set above into
    // Panel_Standart, BuildMenu attaches its menu to the MenuButton that BuildToolBar makes, and
    // InstallHooks needs the canvas of Image_Standart.
    BuildControls();
    BuildToolBar();
    BuildMenu();
    BuildSelectionMenus();
    BuildOutlineEditor();
    InstallHooks();
    keyPreview_ = new EnterKeyFocusFilter(*this);
    // The leading :: selects the free function; without it the name would mean this member.
    CancelMoveModes = [this] { ::CancelMoveModes(Model()); };
    InstallSelectionHooks();
}

// The hooks hold lambdas that capture this form. Left in place they would call into a destroyed
// widget, so a hook added in InstallHooks needs its reset here as well.
TForm1::~TForm1()
{
    DrawingCanvases& canvases = ModelCanvases();
    // The elevation canvas is cleared only while it is still this form's own, so that one
    // registered by somebody else stays in place.
    if (canvases.Elevation == ElevationCanvas())
        canvases.Elevation = nullptr;
    canvases.PartsOverview = nullptr;
    ModelHooks().SizePanelEditorEdits = nullptr;
    ModelHooks().EnableEditHints = nullptr;
    ElevationHooks().Repainted = nullptr;
    ItemHooks().ShowItemsInEdits = nullptr;
    ItemHooks().RefreshItemEditLayout = nullptr;
    CalcHooks().RecalcAndRedraw = nullptr;
    ClearSelectionHooks();
}

// Without a model given by SetModel the main form itself serves as the model. One of the two has
// to exist before this is called, which includes most handlers of this form.
DesignModel& TForm1::Model() const
{
    if (model_)
        return *model_;
    return *Form00_Haupt;
}

// The pointer is kept and not owned, so the model has to outlive its use here. Null switches back
// to the main form's model without wiring the edit boxes again.
void TForm1::SetModel(DesignModel* model)
{
    model_ = model;
    if (model_)
        WireItemEditBoxes(*this, *model_);
}

// Numbers start at 1, as in the edits' names. A number outside the array gives null, and so does
// one for which no edit was made.
TEdit* TForm1::Edit(int number) const
{
    if (number < 1 || number >= int(edits_.size()))
        return nullptr;
    return edits_[number];
}

QPainterCanvas* TForm1::ElevationCanvas() const
{
    return Image_Standart->Canvas();
}

QWidget* TForm1::ElevationWidget() const
{
    return Image_Standart;
}

const QImage& TForm1::ElevationPicture() const
{
    return Image_Standart->Picture();
}

void TForm1::BuildControls()
{
    Panel_Standart = new TPanel(this, QStringLiteral("Panel_Standart"));
    Panel_Standart->setAutoFillBackground(true);
    Panel_Standart->setPalette(palette());
    Panel_Standart->setGeometry(0, 0, width(), height());

    Image_Standart = new ElevationImage(Panel_Standart, QStringLiteral("Image_Standart"));
    Image_Standart->move(2, 0);
    Image1 = new TImage(Panel_Standart, QStringLiteral("Image1"));
    Image1->hide();
    Label9 = new TLabel(Panel_Standart, QStringLiteral("Label9"));
    Label9->setText(QStringLiteral("Vorderansicht"));
    Label9->hide();

    CheckBox3 = new TCheckBox(Panel_Standart, QStringLiteral("CheckBox3"));
    CheckBox4 = new TCheckBox(Panel_Standart, QStringLiteral("CheckBox4"));
    CheckBox5 = new TCheckBox(Panel_Standart, QStringLiteral("CheckBox5"));
    CheckBox3->setText(QStringLiteral("Umecke"));
    CheckBox4->setText(QStringLiteral("Umecke"));
    CheckBox4->setLayoutDirection(Qt::RightToLeft);
    CheckBox5->setText(QStringLiteral("Detail unten"));
    CheckBox3->resize(89, 15);
    CheckBox4->resize(89, 15);
    CheckBox5->resize(95, 15);
    CheckBox3->SetHelpContext(88);
    CheckBox4->SetHelpContext(88);
    CheckBox5->SetHelpContext(88);
    CheckBox3->OnClick = [this] { CheckBox3Click(); };
    CheckBox4->OnClick = [this] { CheckBox4Click(); };
    CheckBox5->OnClick = [this] { CheckBox5Click(); };
    for (TCheckBox* box : {CheckBox3, CheckBox4, CheckBox5})
        box->hide();

    // Each edit starts hidden and without a position; its number is both its index in edits_ and
    // the end of its object name.
    auto makeEdit = [this](int number) {
        auto* edit = new TEdit(Panel_Standart, QStringLiteral("Edit%1").arg(number));
        edit->resize(46, 17);
        edit->SetSelectAllOnClick(true);
        edit->hide();
        edits_[number] = edit;
        return edit;
    };
    for (int number = 1; number <= 26; ++number) {
        TEdit* edit = makeEdit(number);
        edit->SetImeName(QString::fromLatin1(kGeometryEdits[number].variable));
        if (number != 2)
            edit->OnExit = [this, number] { GeometryEditExit(number); };
    }
    // Hoeh follows from the other heights; the edit only shows it.
    edits_[2]->setEnabled(false);
    // These two are visible from the start, unlike the other geometry edits. StartItemInput moves
    // the focus to edit 4 when it is visible and enabled.
    edits_[4]->show();
    edits_[5]->show();

    // Handlers park the focus here, outside the visible area.
    TEdit* sink = makeEdit(27);
    sink->move(-200, 40);
    // A hidden widget cannot take the focus, so the sink is shown but stands at x = -200.
    sink->show();

    for (int number = 28; number <= 160; ++number) {
        if (!IsItemEdit(number))
            continue;
        TEdit* edit = makeEdit(number);
        edit->SetImeName(ItemVariable(number));
        // ItemEditExit is read at the moment of leaving, so a handler assigned after construction
        // still takes effect. While none is assigned, leaving an item edit does nothing.
        edit->OnExit = [this, number] {
            if (ItemEditExit)
                ItemEditExit(number);
        };
    }

    StringGrid_Pol_Laden = new TStringGrid(Panel_Standart, QStringLiteral("StringGrid_Pol_Laden"));
    StringGrid_Pol_Laden->SetHelpContext(55);
    StringGrid_Pol_Laden->hide();

    Panel_Pol = new TPanel(this, QStringLiteral("Panel_Pol"));
    StringGrid_Pol = new TStringGrid(Panel_Pol, QStringLiteral("StringGrid_Pol"));
    StringGrid_Pol->SetHelpContext(55);
    Panel_Pol->hide();

    // The Enter key follows this order.
    std::vector<QWidget*> order = {CheckBox3, CheckBox4, CheckBox5};
    // The order follows the input sequence and not the numbers, so a new geometry edit has to be
    // entered here by hand.
    for (int number : {1, 2, 3, 10, 9, 8, 7, 11, 12, 13, 15, 14, 16, 4, 5, 6})
        order.push_back(edits_[number]);
    for (int number = 17; number <= 27; ++number)
        order.push_back(edits_[number]);
    // X comes before Y and length before height, although the numbering starts with Y. For the
    // first rectangular opening the focus therefore goes 29, 28, 31, 30.
    for (int k = 1; k <= kMaxItems; ++k)
        for (int value : {1, 0, 3, 2})
            order.push_back(edits_[RectOpeningEdit(k, value)]);
    for (int k = 1; k <= kMaxItems; ++k)
        for (int value : {1, 0, 2})
            order.push_back(edits_[RoundOpeningEdit(k, value)]);
    for (int k = 1; k <= kMaxItems; ++k)
        for (int value : {1, 0})
            order.push_back(edits_[PolygonOpeningEdit(k, value)]);
    for (int k = 1; k <= kMaxItems; ++k)
        for (int value : {1, 0, 3, 2})
            order.push_back(edits_[ReinforcementEdit(k, value)]);
    order.push_back(StringGrid_Pol_Laden);
    // Each call links one pair, so the pairs have to be set from front to back to form one chain.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::BuildToolBar()
{
    ToolBar1 = new TPanel(this, QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(0, 0, width(), 40);
    auto* row = new QHBoxLayout(ToolBar1);
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(0);
    auto makeButton = [this, row](const char* name, const char* text, const char* hint) {
        auto* button = new TSpeedButton(ToolBar1, QString::fromLatin1(name));
        button->setText(QString::fromUtf8(text));
        button->SetHint(QString::fromUtf8(hint));
        button->setFixedSize(33, 40);
        button->setIconSize(QSize(28, 28));
        row->addWidget(button);
        return button;
    };
    auto divider = [row] { row->addSpacing(8); };
    SpBut_standart = makeButton("SpBut_standart", "Std", "Standard");
    SpBut_pol = makeButton("SpBut_pol", "Pol", "Geometrie über Polygoneingabe");
    // Sharing group 45 makes the two outline buttons exclude each other.
    SpBut_standart->SetGroupIndex(45);
    SpBut_pol->SetGroupIndex(45);
    SpBut_standart->SetHelpContext(11);
    SpBut_pol->SetHelpContext(11);
    // One of the two outline buttons is always down: it says which outline the position uses, and
    // a project file keeps it so. A click on the down polygon button opens the outline editor again
    // on the outline in use rather than raising the button (a raised pair would store the
    // position as having the standard outline while it is drawn with its free one).
    SpBut_standart->SetDown(true);
    divider();
    SpBut_TS = makeButton("SpBut_TS", "TS", "First in der Tragschicht");
    SpBut_VS = makeButton("SpBut_VS", "VS", "First in der Vorsatzschicht");
    // Each gable button has a group of its own, so both layers can have a gable at once. With a
    // group of one, AllowAllUp is what lets the button be raised again.
    SpBut_TS->SetGroupIndex(6);
    SpBut_VS->SetGroupIndex(7);
    for (TSpeedButton* gable : {SpBut_TS, SpBut_VS}) {
        gable->SetAllowAllUp(true);
        QPalette red = gable->palette();
        red.setColor(QPalette::ButtonText, Qt::red);
        gable->setPalette(red);
    }
    SpBut_TS->setEnabled(false);
    SpBut_TS->OnClick = [this] { SpBut_TSClick(); };
    SpBut_VS->OnClick = [this] { SpBut_VSClick(); };
    SpBut_QudratWin = makeButton("SpBut_QudratWin", "□", "viereckige Aussparungen eingeben");
    SpBut_KreisWin = makeButton("SpBut_KreisWin", "○", "Runde Aussparung eingeben");
    SpBut_PolygonWin = makeButton("SpBut_PolygonWin", "⬠", "polygonale Aussparungen eingeben");
    divider();
    SpBut_QudratWinG = makeButton("SpBut_QudratWinG", "▤", "Rechteckige Verstärkung eingeben");
    SpBut_QudratWin->OnClick = [this] { SpBut_QudratWinClick(); };
    SpBut_KreisWin->OnClick = [this] { SpBut_KreisWinClick(); };
    SpBut_PolygonWin->OnClick = [this] { SpBut_PolygonWinClick(); };
    SpBut_QudratWinG->OnClick = [this] { SpBut_QudratWinGClick(); };
    divider();
    SpBut_3D = makeButton("SpBut_3D", "3D", "3D");
    // Shares the handler of the menu's "Beenden", which changes the page of the main form and
    // closes nothing.
    SpBut_3D->OnClick = [this] { Beenden1Click(); };
    MenuButton = new QToolButton(ToolBar1);
    MenuButton->setObjectName(QStringLiteral("MenuButton"));
    MenuButton->setText(QStringLiteral("≡"));
    MenuButton->setFixedSize(33, 40);
    MenuButton->setPopupMode(QToolButton::InstantPopup);
    row->addWidget(MenuButton);
    row->addStretch(1);
    // Stays hidden until EmbedPanelForm has placed the form.
    ToolBar1->hide();
}

void TForm1::BuildMenu()
{
    // The docked form has no menu bar of its own: its menu opens from the tool bar.
    MainMenu1 = new QMenu(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The submenus carry their component names, so that the language texts reach their titles.
    auto submenu = [this](QMenu& parent, const char* name, const char* title) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(name));
        menu->setTitle(QString::fromUtf8(title));
        parent.addMenu(menu);
        return menu;
    };
    QMenu* file = submenu(*MainMenu1, "Datei1", "Datei");
    // The exports to the other drawing systems are not available in this program: their items
    // are shown greyed rather than doing nothing when chosen.
    QMenu* exports = submenu(*file, "Export1", "Export");
    for (const char* name : {"ZAZIRSysteme1", "DURUDUV3D_EBT1"}) {
        auto* item = new TMenuItem(this, QString::fromLatin1(name));
        // The first letter of the component name picks the caption, so another entry in the list
        // needs its own case here.
        item->setText(QString::fromLatin1(name[0] == 'Z' ? "DURUDUV-2D" : "DURUDUV 3D-EBT"));
        item->setEnabled(false);
        exports->addAction(item);
    }
    file->addSeparator();
    Beenden1 = new TMenuItem(this, QStringLiteral("Beenden1"));
    Beenden1->setText(QStringLiteral("Beenden"));
    file->addAction(Beenden1);
    QMenu* edit = submenu(*MainMenu1, "Bearbeiten1", "Bearbeiten");
    alleMaesichtbar1 = new TMenuItem(this, QStringLiteral("alleMaesichtbar1"));
    alleMaesichtbar1->setText(QStringLiteral("Eingabewerte"));
    alleMaesichtbar1->setCheckable(true);
    alleMaesichtbar1->SetChecked(true);
    edit->addAction(alleMaesichtbar1);
    QMenu* settings = submenu(*MainMenu1, "Einstellungen1", "Einstellungen");
    QuickInfo1 = new TMenuItem(this, QStringLiteral("QuickInfo1"));
    QuickInfo1->setText(QStringLiteral("Quick-Info"));
    QuickInfo1->setCheckable(true);
    QuickInfo1->SetChecked(true);
    settings->addAction(QuickInfo1);
    // The pen-colour submenu opens from its own item, whose caption the language texts write.
    auto* pens = new QMenu(this);
    pens->setObjectName(QStringLiteral("StiftfarbenMenu"));
    Stiftfarben1 = new TMenuItem(this, QStringLiteral("Stiftfarben1"));
    Stiftfarben1->setText(QStringLiteral("Stiftfarben"));
    Stiftfarben1->setMenu(pens);
    settings->addAction(Stiftfarben1);
    VorsatzschichtVS1 = new TMenuItem(this, QStringLiteral("VorsatzschichtVS1"));
    VorsatzschichtVS1->setText(QStringLiteral("Vorsatzschicht (VS)"));
    AussparunginVS1 = new TMenuItem(this, QStringLiteral("AussparunginVS1"));
    AussparunginVS1->setText(QStringLiteral("Aussparungen in VS"));
    pens->addAction(VorsatzschichtVS1);
    pens->addAction(AussparunginVS1);
    Beenden1->OnClick = [this] { Beenden1Click(); };
    alleMaesichtbar1->OnClick = [this] { alleMaesichtbar1Click(); };
    QuickInfo1->OnClick = [this] { QuickInfo1Click(); };
    VorsatzschichtVS1->OnClick = [this] { VorsatzschichtVS1Click(); };
    AussparunginVS1->OnClick = [this] { AussparunginVS1Click(); };
    // From here on the button opens the finished menu; the button itself was made by BuildToolBar.
    MenuButton->setMenu(MainMenu1);
}

void TForm1::InstallHooks()
{
    ModelCanvases().Elevation = ElevationCanvas();
    // Static, because the registered pointer has to stay valid after this function returns.
    static NullCanvas partsOverview;
    ModelCanvases().PartsOverview = &partsOverview;
    // The model passed to these hooks is ignored; the form works on its own Model().
    ModelHooks().SizePanelEditorEdits = [this](DesignModel&) { SizePanelEditorEdits(); };
    ModelHooks().EnableEditHints = [this](DesignModel&) {
        QuickInfo1->SetChecked(true);
        EnableEditHints();
    };
    // update only schedules a repaint, so several drawing passes in a row can end in one paint of
    // the widget.
    ElevationHooks().Repainted = [this] { Image_Standart->update(); };
    ItemHooks().ShowItemsInEdits = [this](DesignModel&) { ShowItemsInEdits(); };
    ItemHooks().RefreshItemEditLayout = LayoutItemEditBoxes;
    // When the main form does not exist yet, the boxes are wired later by SetModel.
    if (Form00_Haupt)
        WireItemEditBoxes(*this, *Form00_Haupt);
    InstallElevationView();
}

// Widgets, picture and drawing area have to get the same width and height, or the drawing would no
// longer fit the area it is shown in. Nothing is redrawn here; the caller does that.
void TForm1::ResizeDrawing()
{
    Panel_Standart->setGeometry(0, 0, width(), height());
    Image_Standart->setGeometry(2, 0, width(), height());
    Image_Standart->SetPictureSize(width(), height());
    // The outline polygon editor takes the whole client area when it is shown instead.
    Panel_Pol->setGeometry(0, 0, width(), height());
    ToolBar1->setGeometry(0, 0, width(), 40);
    // Registered again after the picture has its new size, so that drawing goes to the canvas of
    // the current picture.
    ModelCanvases().Elevation = ElevationCanvas();
    ComputeDrawingArea(Model(), width(), height());
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ResizeDrawing();
    // Placed is 0 until EmbedPanelForm has run, so a resize before the first embedding adjusts the
    // sizes without calculating.
    if (Placed != 0 && CalcHooks().RecalcAndRedraw) {
        // A larger or smaller picture of the same inputs.
        const CalculatedStateKept kept(Model());
        // The guard declared above lives to the end of this block and so spans the whole
        // recalculation.
        CalcHooks().RecalcAndRedraw(Model());
    }
}

void TForm1::EmbedPanelForm()
{
    DesignModel& m = Model();
    QWidget* host = Form00_Haupt ? static_cast<QWidget*>(Form00_Haupt->Panel_ZELForm) : nullptr;
    if (host) {
        // The host stays hidden while the form is moved into it and drawn, and is shown again at
        // the end.
        host->hide();
        // Moving happens once; later calls find the host already as parent. setParent hides a
        // widget, which is one reason for the show call at the end.
        if (parentWidget() != host) {
            setParent(host);
            if (!host->layout()) {
                auto* fill = new QVBoxLayout(host);
                fill->setContentsMargins(5, 0, 0, 0);
            }
            host->layout()->addWidget(this);
        }
    }
    Panel_Standart->hide();
    Forms().SetEnabled("Form02_Anker", "ChB_TSAttika", true);
    Panel_Pol->hide();
    if (SpBut_pol->Down())
        SpBut_standart->SetDown(false);
    else
        SpBut_standart->SetDown(true);

    // Sets the size at once instead of waiting for the layout. The 5 is the layout's left margin:
    // a host 1000 wide gives a form 995 wide. A host of 1 or less has no usable size yet and is
    // skipped.
    if (host && host->width() > 1 && host->height() > 1)
        resize(host->width() - 5, host->height());
    ResizeDrawing();
    // The number format has to be set before ApplyEditFontColours, which also rewrites the texts
    // of the edits with it.
    m.NumberPrecision = 5;
    m.NumberDigits = 2;
    m.LengthUnit = 2;
    // The frame's section captions until the language setters give them.
    if (m.UiText[2898].empty())
        m.UiText[2898] = "Schnitt A";
    if (m.UiText[2899].empty())
        m.UiText[2899] = "Schnitt B";
    ApplyEditFontColours();
    ToolBar1->show();
    // The tool bar and Panel_Standart both start at the top left corner, so the bar has to be
    // raised to stay visible.
    ToolBar1->raise();
    Placed = 1;

    // The 2D page shown again draws the inputs as they are.
    const CalculatedStateKept kept(m);
    if (m.PanelEditorInitialised == 0) {
        m.PanelEditorInitialised = 1;
        // The flag is set before the next call, which passes it on to the items.
        m.ShowItemDimensions = 1;
        ApplyShowDimensionsToItems(m);
        RecalcAndRedraw(m);
        SyncPanelEditorToggles();
    }
    RecalcAndRedraw(m);
    if (host)
        host->show();
    show();
    Panel_Standart->show();
}

// Commits one geometry edit: parse and limit the text, store the value, update what depends on it,
// then recompute. Failed or unchanged input returns early with the model untouched; evenUnchanged
// forces the full pass for a value that stayed the same. The number must be 1 to 26.
void TForm1::GeometryEditExit(int number, bool evenUnchanged)
{
    DesignModel& m = Model();
    TEdit* edit = Edit(number);
    const GeometryEdit& row = kGeometryEdits[number];
    float& value = m.*row.value;
    // value refers to the model field itself, so the old number has to be copied before the commit
    // overwrites it.
    const float previous = value;
    // Taken before the store because for edit 4 the value being changed is Vors itself.
    const float previousVors = m.Vors;

    // An infinite limit leaves that side open; the refusals set below come on top of this range.
    const auto [min, max] = GeometryLimits(m, number);
    NumericEditFormat format = ModelNumberFormat(m, min, max, row.extraPrecision);
    format.Positive = row.positive;
    // An element without length or height cannot be drawn or weighed.
    if (number == 1 || number == 3)
        format.RefusedAtOrBelow = 0.0f;
    // A ridge at or beyond the end of its layer is refused.
    if (number == 8)
        format.RefusedAtOrAbove = m.LengthBetweenOverhangs;
    const NumericCommit commit = CommitNumericText(m, previous, edit->text().toStdString(), format);
    if (commit.Status == CommitStatus::ConversionError) {
        // After the error box the box shows the value the model and the picture keep, which is
        // what a calculation takes.
        SetEditText(edit, commit.Text);
        return;
    }
    if (!commit.Changed && !evenUnchanged) {
        // The value stays: the model, the picture and the calculated state stay as they are.
        SetEditText(edit, commit.Text);
        // The text can be unchanged and still have been limited: with the layer already at its
        // largest thickness, a greater entry ends at the same value. The user is told in that case
        // too.
        if (number == 4 && commit.Limited)
            TellFacingThicknessLimited(m, commit.Text);
        return;
    }

    // Called while the model still holds the values the present picture was drawn from.
    EraseDrawingImage(m);
    if (commit.HideDimension)
        m.GeometryDim[number] = 0;

    const float stored = static_cast<float>(commit.Value);
    const std::string text = commit.Text;
    value = stored;
    // Both overhangs shorten this length: Lges 600 with Ubli 20 and Ubre 30 gives 550. A change of
    // Lges itself is handled in the switch below.
    if (number == 13 || number == 15)
        m.LengthBetweenOverhangs = m.Lges - m.Ubli - m.Ubre;
    SetEditText(edit, text);
    // Runs after the new value is stored, because the ridge is compared with the length now in the
    // model.
    if (number == 3 || number == 13 || number == 15)
        KeepFacingRidgeOnThePanel();

    // The anchor panel shows the layer values with one decimal fewer than these boxes.
    const auto showOnAnchorPanel = [&m](const char* control, float shown) {
        // With NumberDigits 2 the anchor panel gets one decimal.
        Forms().SetText("Form02_Anker", control, FormatFixed(shown, m.NumberPrecision, m.NumberDigits - 1));
    };
    switch (number) {
    case 3:
        // Brought up to date before the start distances are fitted, so that they are not fitted
        // against the old length.
        m.LengthBetweenOverhangs = m.Lges - m.Ubli - m.Ubre;
        FitStartDistancesToLength(m);
        break;
    case 4:
        // Puts both depths in the middle of the layer: Vors 7 gives 3.5.
        m.DornZ[1] = m.DornZ[2] = m.Vors / 2.0f;
        // The anchor panel's pin depths follow the layer, as its own thickness box makes them.
        showOnAnchorPanel("E_HulsHuLiZ", m.DornZ[1]);
        showOnAnchorPanel("E_HulsHuReZ", m.DornZ[2]);
        // The projection and the bottom thickening follow the facing layer while they equal it.
        if (previousVors == m.Vovb) {
            // The comparison is exact. If Vors goes from 7 to 8, a Vovb of 7 becomes 8, while a
            // Vovb of 10 was chosen separately and stays 10.
            m.Vovb = m.Vors;
            SetEditText(Edit(21), Fixed(m, m.Vovb, 0));
        }
        if (previousVors == m.Vuvb) {
            m.Vuvb = m.Vors;
            SetEditText(Edit(25), Fixed(m, m.Vuvb, 0));
        }
        OpeningDepthsFollowFacing(m, previousVors);
        // The corner element's legs are measured inside the facing layer: the distances the
        // program set follow them.
        if (m.CornerPlateOn == 1)
            FitStartDistancesToLength(m);
        break;
    case 5:
        // DammEck and the left and right thicknesses are overwritten with the new Damm, whatever
        // they held before.
        m.DammEck = m.Damm;
        Forms().SetText("Form5", "E_DammEck", FormatGeneral(m.DammEck));
        m.InsulationThicknessLeft = m.InsulationThicknessRight = m.Damm;
        // The corner fixings stand behind facing layer and insulation: the far side's distances
        // the program set stay beyond them.
        if (m.CornerPlateOn == 1)
            FitStartDistancesToLength(m);
        break;
    default: break;
    }

    // A rectangular opening that stood inside the panel and now reaches or crosses its shortened
    // end becomes a notch: named with its values, so that the change is not made silently.
    if (number == 3 && m.Lges < previous) {
        // Slots are counted from 1, so kItemSlots - 1 is the last one a count may reach.
        for (int k = 1; k <= std::min(m.RectOpeningCount, kItemSlots - 1); ++k) {
            // Take a length cut from 500 to 400. An opening at X 350 with length 80 ends at 430,
            // inside before and past the edge now, so it is reported. One ending at 390 still
            // fits, and one starting at 420 lies wholly outside; neither is reported here.
            const float end = m.AX[k] + m.AL[k];
            if (end >= previous || end < m.Lges || m.AX[k] >= m.Lges)
                continue;
            const std::string values = " " + std::to_string(k) + " (X " + FormatGeneral(m.AX[k]) + ", Y " +
                                       FormatGeneral(m.AY[k]) + ", " + FormatGeneral(m.AL[k]) + " × " +
                                       FormatGeneral(m.AH[k]) + ")";
            // This only writes the message; the opening's own values are left as they are.
            RecordCalculationMessage(m, !InEnglish(m)
                                            ? "Rechteckige Öffnung" + values + " reicht jetzt an den Rand der Platte."
                                            : "Rectangular opening" + values + " now reaches the edge of the panel.");
        }
    }

    int mode = row.bracketMode;
    // Comes after every dependent value is stored, so that the chain recomputes from one
    // consistent set of inputs.
    RunRecomputeChain(m, row.chain, mode);

    if (number == 4)
        showOnAnchorPanel("E_WandDicke", m.Vors);
    else if (number == 5)
        showOnAnchorPanel("E_Wandabstand", m.Damm);
    // Said once the panel shows the value used.
    if (number == 4 && commit.Limited)
        TellFacingThicknessLimited(m, text);
}

// Moves the facing layer's ridge back to the panel's end when it lies beyond it, and records the
// old and the new value. With Fiabv 450 and Lges 400 the ridge becomes 400. A ridge exactly at the
// end is left alone and gives no message.
void TForm1::KeepFacingRidgeOnThePanel()
{
    DesignModel& m = Model();
    // Without the gable the ridge is neither shown nor used; switching the gable on places it.
    if (m.GableInVS != 1.0f || !(m.Fiabv > m.Lges))
        return;
    // The old text has to be formed before the next assignment replaces the value.
    const std::string was = Fixed(m, m.Fiabv, 1);
    // The box's own largest value: a ridge at the end.
    m.Fiabv = m.Lges;
    const std::string now = Fixed(m, m.Fiabv, 1);
    SetEditText(Edit(10), now);
    // The edit's hint doubles as the name of the value in the message.
    const std::string caption = Edit(10)->Hint().toStdString();
    const std::string length = Fixed(m, m.Lges, 1);
    RecordCalculationMessage(m, !InEnglish(m) ? caption + ": " + was + " liegt hinter dem Ende der Platte (Länge " +
                                                      length + "); der Wert ist jetzt " + now + "."
                                                : caption + ": " + was + " lies beyond the end of the panel (length " +
                                                      length + "); the value is now " + now + ".");
}

void TForm1::CheckBox3Click()
{
    DesignModel& m = Model();
    // 13 is the edit that shows Ubli; flag, width and edit number have to belong to the same side.
    ToggleCornerReturn(CheckBox3->Checked(), m.CornerReturnLeft, m.Ubli, 13);
}

void TForm1::CheckBox4Click()
{
    DesignModel& m = Model();
    ToggleCornerReturn(CheckBox4->Checked(), m.CornerReturnRight, m.Ubre, 15);
}

// Flag and width are references into the model, so writing them changes the model at once. Both
// are set before the redraw.
void TForm1::ToggleCornerReturn(bool on, float& flag, float& width, int editNumber)
{
    DesignModel& m = Model();
    EraseDrawingImage(m);
    flag = on ? 1.0f : 0.0f;
    // A return starts as deep as the facing layer and the insulation together.
    width = on ? m.Vors + m.Damm : 0.0f;
    // Switching off leaves a width of 0, and switching on again does not bring back an earlier
    // entry. With Vors 7 and Damm 14 a return starts at 21.
    SetEditText(Edit(editNumber), Fixed(m, width, 0));
    RecalcAndRedraw(m);
}

void TForm1::CheckBox5Click()
{
    DesignModel& m = Model();
    EraseDrawingImage(m);
    m.DetailBottom = CheckBox5->Checked() ? 1.0f : 0.0f;
    RecalcAndRedraw(m);
}

void TForm1::SpBut_TSClick()
{
    ToggleGable(true);
}

void TForm1::SpBut_VSClick()
{
    ToggleGable(false);
}

// Switches the gable of one layer on or off. Both layers share these steps and differ in flag,
// ridge, limit and edit, which the parameter selects.
void TForm1::ToggleGable(bool loadBearing)
{
    DesignModel& m = Model();
    // The selections are combined with a bitwise or, so the result is nonzero as soon as one item
    // of any kind is selected. A running move is ended before the outline changes.
    if ((m.SelectedRectOpening | m.SelectedRoundOpening | m.SelectedPolygonOpening | m.SelectedReinforcement) != 0 &&
        CancelMoveModes)
        CancelMoveModes();
    EraseDrawingImage(m);
    TSpeedButton* button = loadBearing ? SpBut_TS : SpBut_VS;
    float& gable = loadBearing ? m.GableInTS : m.GableInVS;
    float& ridge = loadBearing ? m.Fiab : m.Fiabv;
    // The load-bearing layer's ridge is measured against the length between the overhangs, the
    // facing layer's against the full length.
    const float limit = loadBearing ? m.LengthBetweenOverhangs : m.Lges;
    const int ridgeEdit = loadBearing ? 8 : 10;
    // The model's flag decides and not the button's state, so the button is set to match below.
    // Any value other than 1 counts as off.
    const bool switchedOn = gable != 1.0f;
    if (!switchedOn) {
        button->SetDown(false);
        gable = 0.0f;
    } else {
        button->SetDown(true);
        gable = 1.0f;
        // A ridge beyond the limit goes to the middle: with a limit of 500, a ridge at 600 becomes
        // 250, while one at exactly 500 stays.
        if (ridge > limit)
            ridge = limit / 2.0f;
        SetEditText(Edit(ridgeEdit), Fixed(m, ridge, 1));
    }
    // Mode 2 applies to the facing gable while PositionLoaded is 1; every other case uses 3.
    const int mode = !loadBearing && m.PositionLoaded == 1 ? 2 : 3;
    RunRecomputeChain(m, RecomputeChain::Outline, mode);
    // Visibility is tested after the recompute, and a hidden ridge edit is not given the focus.
    if (switchedOn && Edit(ridgeEdit)->isVisible())
        Edit(ridgeEdit)->setFocus();
    if (!loadBearing && ItemHooks().EnableInputEdits)
        ItemHooks().EnableInputEdits(m);
}

namespace {

// What the item input of one kind works with.
struct ItemKindInput
{
    // Pointers to members let StartItemInput run the same steps for each kind on whichever model
    // is current.
    int32_t DesignModel::*count;
    int32_t DesignModel::*showValues;
    // The three kinds of openings share one flag; reinforcements have their own.
    int32_t DesignModel::*cancelled;
    ItemKind kind;
    int firstXEdit;  // the x box of the kind's first item
};

// A kind other than 1 to 3 is treated as a reinforcement, as in ItemDialogOfKind and
// ShowDimensionsItemOfKind.
ItemKindInput InputOfKind(int kind)
{
    using M = DesignModel;
    switch (kind) {
    case 1:
        // The pair (1, 1) is the X value of item 1, where the tab order of the kind begins too.
        return {&M::RectOpeningCount, &M::RectOpeningShowValues, &M::ItemDialogCancelled, ItemKind::RectOpening,
                RectOpeningEdit(1, 1)};
    case 2:
        return {&M::RoundOpeningCount, &M::RoundOpeningShowValues, &M::ItemDialogCancelled, ItemKind::RoundOpening,
                RoundOpeningEdit(1, 1)};
    case 3:
        return {&M::PolygonOpeningCount, &M::PolygonOpeningShowValues, &M::ItemDialogCancelled,
                ItemKind::PolygonOpening, PolygonOpeningEdit(1, 1)};
    default:
        return {&M::ReinforcementCount, &M::ReinforcementShowValues, &M::ReinforcementDialogCancelled,
                ItemKind::Reinforcement, ReinforcementEdit(1, 1)};
    }
}

// The result can be null while a dialog has not been created, so the caller tests it.
QDialog* ItemDialogOfKind(int kind)
{
    switch (kind) {
    case 1: return Form13;
    case 2: return Form17;
    case 3: return Form18;
    default: return Form3;
    }
}

}  // namespace

TMenuItem* TForm1::ShowDimensionsItemOfKind(int kind) const
{
    switch (kind) {
    case 1: return Masseeinblenden1;
    case 2: return Maeeinblenden1;
    case 3: return Maeeinblenden2;
    default: return Maeeinblenden3;
    }
}

// Starts adding or editing items of one kind and returns when the modal dialog has closed. A kind
// that already has items opens its own dialog; an empty kind asks for a number first through
// Form4.
void TForm1::StartItemInput(int kind)
{
    DesignModel& m = Model();
    const ItemKindInput input = InputOfKind(kind);
    // Each kind holds at most ten items.
    if (m.*input.count >= kMaxItems)
        return;
    // The button takes no focus: what is typed into a box counts before the input starts.
    if (!FocusWatcher::CommitPendingExit(window()))
        return;
    // Ends a running move before the boxes are hidden and the picture is cleared.
    if ((m.SelectedRectOpening | m.SelectedRoundOpening | m.SelectedPolygonOpening | m.SelectedReinforcement) != 0 &&
        CancelMoveModes)
        CancelMoveModes();
    // Leaving the box that has the focus commits it before the boxes are hidden.
    if (TEdit* parking = Edit(4); parking->isVisible() && parking->isEnabled()) {
        parking->setFocus();
        parking->selectAll();
    }

    // Has to be set before Form4 runs, because that dialog finds its counter and its captions
    // through this kind.
    m.ItemKindToAdd = kind;
    // Hides the boxes in the layout call that follows and also serves as a marker: if it is still
    // 0 after the dialog, the input is ended below.
    m.ShowItemDimensions = 0;
    LayoutItemEditBoxes(m);

    if (Canvas* canvas = ElevationCanvas()) {
        // The canvas brush is shared with the other drawing code, so it is put back after the
        // white fill.
        const CanvasBrush brush = canvas->Brush;
        canvas->Brush = CanvasBrush{clWhite, BrushStyle::Solid};
        canvas->FillRect(0, 0, width(), height());
        canvas->Brush = brush;
    }
    EraseDrawingImage(m);
    Image_Standart->update();
    // 0 stands for a dialog opened from here; TForm4 sets 4 before it opens one for details.
    m.ItemDialogMode = 0;

    if (m.*input.count > 0) {
        if (QDialog* dialog = ItemDialogOfKind(kind))
            dialog->exec();
    } else {
        // The new items show their boxes, and so does the kind's context menu.
        m.*input.showValues = 1;
        if (TMenuItem* show = ShowDimensionsItemOfKind(kind))
            show->SetChecked(true);
        // The old records are cleared before the dialog distributes new items into them.
        ResetItemRecords(m, input.kind);
        // Cleared before the dialog runs, so that a nonzero value afterwards can only come from
        // this input.
        m.*input.cancelled = 0;
        if (Form4)
            Form4->exec();
        // Leaving Form4 by cancel sets the count to 0, so the focus moves to the first X box only
        // when something was placed and not cancelled.
        if (m.*input.count >= 1 && m.*input.cancelled == 0) {
            TEdit* first = Edit(input.firstXEdit);
            first->setFocus();
            first->selectAll();
        }
    }
    // A dialog left without placing anything leaves the boxes hidden and the picture erased.
    if (m.ShowItemDimensions == 0) {
        EndItemInput(m);
        RecalcAndRedraw(m);
    }
}

// Treats Enter, character 13, as a step to the next control. Setting the key to 0 tells the caller
// that it has been used up.
void TForm1::FormKeyPress(char16_t& key)
{
    if (key != 13)
        return;
    key = 0;
    keyPreview_->FocusNextControl();
}

// Reads the switch states from the model, for use after the model was changed by something other
// than these switches.
void TForm1::SyncPanelEditorToggles()
{
    // The switches only show the model here; their click handlers would recompute it.
    const PanelEditorToggles toggles = PanelEditorTogglesOf(Model());
    SpBut_TS->SetDown(toggles.GableInTS);
    SpBut_VS->SetDown(toggles.GableInVS);
    CheckBox3->setChecked(toggles.CornerReturnLeft);
    CheckBox4->setChecked(toggles.CornerReturnRight);
    CheckBox5->setChecked(toggles.DetailBottom);
}

void TForm1::alleMaesichtbar1Click()
{
    DesignModel& m = Model();
    // The click does not flip the tick; the old state is read here and its opposite goes to the
    // model and the menu item.
    const bool wasChecked = alleMaesichtbar1->Checked();
    EraseDrawingImage(m);
    m.ShowItemDimensions = wasChecked ? 0 : 1;
    alleMaesichtbar1->SetChecked(!wasChecked);
    ApplyShowDimensionsToItems(m);
    RecalcAndRedraw(m);
}

void TForm1::QuickInfo1Click()
{
    DesignModel& m = Model();
    // The model's flag decides the direction and the tick follows it, so the two agree after a
    // click even if they differed before.
    if (m.QuickInfoEnabled == 1) {
        m.QuickInfoEnabled = 0;
        QuickInfo1->SetChecked(false);
        DisableEditHints();
    } else {
        m.QuickInfoEnabled = 1;
        QuickInfo1->SetChecked(true);
        EnableEditHints();
    }
}

// colour refers to a field of the model, so the assignment is the whole store. A cancelled colour
// dialog returns an invalid colour and keeps the old one; the refresh below runs in either case.
void TForm1::ChooseColour(uint32_t& colour)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(colour), this);
    if (chosen.isValid())
        colour = FromQColor(chosen);
    DesignModel& m = Model();
    ApplyEditFontColours();
    EraseDrawingImage(m);
    RecalcAndRedraw(m);
}

void TForm1::VorsatzschichtVS1Click()
{
    ChooseColour(Model().FacingLayerPenColor);
}

void TForm1::AussparunginVS1Click()
{
    ChooseColour(Model().OpeningPenColor);
}

void TForm1::Beenden1Click()
{
    // Index 1 is the second page of the main form; the panel editor stays open with its state.
    if (Form00_Haupt && Form00_Haupt->PageControl1)
        Form00_Haupt->PageControl1->setCurrentIndex(1);
}

void TForm1::ApplyEditFontColours()
{
    const DesignModel& m = Model();
    // Item edits share one colour. Edits 6, 7, 8, 11 and 14 take the load-bearing layer's pen
    // colour, and the remaining geometry edits take the facing layer's.
    auto colourOf = [&](int number) -> TColor {
        if (IsItemEdit(number))
            return m.ItemNormalColour;
        if (number == 6 || number == 7 || number == 8 || number == 11 || number == 14)
            return m.LoadBearingPenColor;
        return m.FacingLayerPenColor;
    };
    for (int number = 1; number <= 160; ++number) {
        TEdit* edit = Edit(number);
        // Passes over the numbers without an edit and the focus sink, which shows no value.
        if (!edit || number == 27)
            continue;
        QPalette text = edit->palette();
        text.setColor(QPalette::Text, ToQColor(colourOf(number)));
        edit->setPalette(text);
    }
    // The texts are rewritten here too, so callers that change the colours or the number format
    // need no separate refresh. An entry not yet committed is replaced by the model's value.
    ShowGeometryInEdits();
}

void TForm1::ShowGeometryInEdits()
{
    for (int number = 1; number <= 26; ++number)
        ShowGeometryInEdit(number);
    ShowItemsInEdits();
}

// Accepts 1 to 26; row 0 of the table has no field to read.
void TForm1::ShowGeometryInEdit(int number)
{
    const DesignModel& m = Model();
    const GeometryEdit& row = kGeometryEdits[number];
    // Edit3 shows the element length it commits, so that a commit of the unchanged edit keeps it.
    SetEditText(Edit(number), Fixed(m, m.*row.value, row.extraPrecision));
}

// Follows ForEachItemValue, so the boxes of a kind without items are not cleared but keep their
// former text.
void TForm1::ShowItemsInEdits()
{
    const DesignModel& m = Model();
    ForEachItemValue(m, [&](int number, float value, int extraPrecision) {
        SetEditText(Edit(number), Fixed(m, value, extraPrecision));
    });
}

// The hint text stays stored in each edit; turning hints on copies it to the tool tip, and
// DisableEditHints empties just the tool tip. A hint changed later shows after the next call.
void TForm1::EnableEditHints()
{
    for (int number = 1; number <= 160; ++number)
        if (TEdit* edit = Edit(number); edit && number != 27)
            edit->setToolTip(edit->Hint());
}

void TForm1::DisableEditHints()
{
    for (int number = 1; number <= 160; ++number)
        if (TEdit* edit = Edit(number); edit && number != 27)
            edit->setToolTip(QString());
}

void TForm1::SizePanelEditorEdits()
{
    const DesignModel& m = Model();
    for (int number = 1; number <= 160; ++number) {
        TEdit* edit = Edit(number);
        if (!edit || number == 27)
            continue;
        // The model's widths go in as the starting size, which the edit may exceed for longer
        // text.
        edit->SetSizeGrowingWithText(HasPositionWidth(number) ? m.EditWidthPosition : m.EditWidthSize, m.EditHeight);
    }
    // Height is fixed at 15 for all three boxes; the first two keep their present width, while
    // CheckBox5 goes back to 95.
    CheckBox3->resize(CheckBox3->width(), 15);
    CheckBox4->resize(CheckBox4->width(), 15);
    CheckBox5->resize(95, 15);
}
