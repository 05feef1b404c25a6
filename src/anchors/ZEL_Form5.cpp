/*
 * Runs a modal dialog that edits the corner plate's values directly in the design model, with a
 * sketch drawn behind the controls. LoadCornerPlateDialog fills the inputs, and OpenForCorner
 * shows the dialog for one side. Leaving an input commits its text; a new corner distance then
 * goes on to LayoutSketch, which moves the controls and keeps the layout that paintEvent draws
 * from. The chosen fixing types decide the choice lists, the row menus and the least corner
 * distances, so a type change renews all of these. Since values go straight into the model, Escape
 * keeps them just as OK does.
 */
#include "anchors/ZEL_Form5.h"

#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <limits>

#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/geometry/element_outline.h"
#include "calc/geometry/side_distances.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"
#include "model/drawing_surface.h"
#include "model/numeric_input.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/enter_key_focus.h"
#include "platform/focus_watcher.h"
#include "platform/memo.h"
#include "platform/qpainter_canvas.h"
#include "shell/Form_00_Haupt.h"

TForm5* Form5 = nullptr;

namespace {

// Minus infinity as the lower limit lets a number of either sign through the range check.
constexpr float kNoBound = -std::numeric_limits<float>::infinity();

// The position in these arrays is the number stored in the model, so entries must not be
// reordered: index 2 means M16.
const char* const kBoltChoices[] = {"Bolt auto", "    M12", "    M16", "    M20"};
const char* const kChannelChoices[] = {"RDTS-KX 28/15", "RDTS-KX 38/17"};

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

TColor FormColour(const QWidget& form)
{
    const QColor c = form.palette().color(QPalette::Window);
    return RgbColor(c.red(), c.green(), c.blue());
}

TEdit* MakeEdit(QWidget* form, const char* name, const char* text)
{
    auto* edit = new TEdit(form, QString::fromLatin1(name));
    edit->resize(40, 21);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setBold(true);
    edit->setFont(font);
    edit->SetText(QString::fromLatin1(text));
    edit->SetSelectAllOnClick(true);
    return edit;
}

TComboBox* MakeList(QWidget* form, const char* name)
{
    auto* list = new TComboBox(form, QString::fromLatin1(name));
    list->resize(94, 21);
    return list;
}

TMemo* MakeMemo(QWidget* form, const char* name, int left, int top)
{
    auto* memo = new TMemo(form, QString::fromLatin1(name));
    memo->setGeometry(left, top, 117, 32);
    memo->SetHint(QStringLiteral("Text eingeben"));
    return memo;
}

// Only the position is taken from the layout; the size stays as the Make functions set it.
void Place(QWidget& control, const SketchPlace& place)
{
    control.move(place.Left, place.Top);
}

}  // namespace

TForm5::TForm5(QWidget* owner, DesignModel* model)
    : QDialog(owner),
      model_(model),
      canvas_(std::make_unique<QPainterCanvas>(kClientWidth, kClientHeight))
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Eckplatte"));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    // CustomizeWindowHint with only the title hint leaves a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    // paintEvent covers the whole client area from the canvas, so Qt need not clear it first,
    // which avoids flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);

    E_DammEck = MakeEdit(this, "E_DammEck", "20");
    E_EckBoltOb = MakeEdit(this, "E_EckBoltOb", "10");
    E_EckBoltUn = MakeEdit(this, "E_EckBoltUn", "10");
    E_BoltOben = MakeEdit(this, "E_BoltOben", "15");
    E_BoltUnten = MakeEdit(this, "E_BoltUnten", "15");
    E_BoltUntenZ = MakeEdit(this, "E_BoltUntenZ", "6,00");
    CB_VerankTypMitteOb = MakeList(this, "CB_VerankTypMitteOb");
    CB_VerankBerechMitteOb = MakeList(this, "CB_VerankBerechMitteOb");
    CB_VerankTypMitteUn = MakeList(this, "CB_VerankTypMitteUn");
    CB_VerankBerechMitteUn = MakeList(this, "CB_VerankBerechMitteUn");
    M_Befest_Mi_Ob = MakeMemo(this, "M_Befest_Mi_Ob", 23, 405);
    M_Befest_Mi_Un = MakeMemo(this, "M_Befest_Mi_Un", 150, 405);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(kClientWidth - 75 - 16, kClientHeight - 25 - 12, 75, 25);
    QFont buttonFont(QStringLiteral("Tahoma"));
    buttonFont.setPixelSize(13);
    buttonFont.setBold(true);
    BitBtn1->setFont(buttonFont);
    // Buttons in a QDialog are auto-default, so Enter in an edit would press OK instead of moving
    // to the next input.
    BitBtn1->setAutoDefault(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // The index i counts from 0, while the click handlers and the model count rows from 1. The
    // captions set here are placeholders that SetupRowMenu replaces before the dialog is shown.
    // PopupMenu2 belongs to the upper items and PopupMenu1 to the lower ones.
    for (int i = 0; i < 4; ++i) {
        const QString caption = QStringLiteral("Zeile%1").arg(i + 1);
        ZeileOb[i] = new TMenuItem(this, caption + QStringLiteral("Ob"));
        ZeileUn[i] = new TMenuItem(this, caption + QStringLiteral("Un"));
        for (TMenuItem* item : {ZeileOb[i], ZeileUn[i]}) {
            item->setText(caption);
            item->setCheckable(true);
        }
        PopupMenu2->addAction(ZeileOb[i]);
        PopupMenu1->addAction(ZeileUn[i]);
        ZeileOb[i]->OnClick = [this, i] { ZeileObClick(i + 1); };
        ZeileUn[i]->OnClick = [this, i] { ZeileUnClick(i + 1); };
    }
    ZeileOb[0]->SetChecked(true);
    ZeileUn[0]->SetChecked(true);
    // A right click on a type list opens the row menu of the same side.
    for (const auto& entry : {std::pair{CB_VerankTypMitteOb, PopupMenu2}, std::pair{CB_VerankTypMitteUn, PopupMenu1}}) {
        // Named copies: clang 14 cannot capture a structured binding in a lambda.
        auto* const list = entry.first;
        auto* const menu = entry.second;
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [list, menu](const QPoint& at) { menu->popup(list->mapToGlobal(at)); });
    }

    E_DammEck->OnExit = [this] { E_DammEckExit(); };
    E_EckBoltOb->OnExit = [this] { E_EckBoltObExit(); };
    E_EckBoltUn->OnExit = [this] { E_EckBoltUnExit(); };
    E_BoltOben->OnExit = [this] { E_BoltObenExit(); };
    E_BoltUnten->OnExit = [this] { E_BoltUntenExit(); };
    E_BoltUntenZ->OnExit = [this] { E_BoltUntenZExit(); };
    CB_VerankTypMitteOb->OnChange = [this] { CB_VerankTypMitteObChange(); };
    CB_VerankTypMitteUn->OnChange = [this] { CB_VerankTypMitteUnChange(); };
    CB_VerankBerechMitteOb->OnChange = [this] { CB_VerankBerechMitteObChange(); };
    CB_VerankBerechMitteUn->OnChange = [this] { CB_VerankBerechMitteUnChange(); };
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // Enter moves on to the next input; in a fixing-means memo it breaks the line until the memo
    // holds its two lines.
    keyPreview_ = new EnterKeyFocusFilter(*this);
    for (TMemo* memo : {M_Befest_Mi_Ob, M_Befest_Mi_Un}) {
        memo->SetText(QStringLiteral("FAZ II A4"));
        // Key preview is what turns Enter into a focus change, so it is off while a memo has the
        // focus and comes back on when the memo is left.
        memo->OnEnter = [this] { keyPreview_->SetKeyPreview(false); };
        memo->OnExit = [this] { keyPreview_->SetKeyPreview(true); };
        memo->OnKeyDown = [this, memo](int& key, Qt::KeyboardModifiers) {
            // With one line in the memo, Enter passes through and starts the second. With two, the
            // key is set to 0 so that no third line begins, and preview is switched on before the
            // focus moves on.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && memo->Lines.Count() >= 2) {
                key = 0;
                keyPreview_->SetKeyPreview(true);
                keyPreview_->FocusNextControl();
            }
        };
        memo->OnChange = [this, memo] { LimitMemo(*memo); };
    }
    // Each call puts its second control right behind its first, so the calls must stay in chain
    // order; a new input needs both its neighbours' calls changed.
    setTabOrder(E_DammEck, E_EckBoltOb);
    setTabOrder(E_EckBoltOb, E_EckBoltUn);
    setTabOrder(E_EckBoltUn, E_BoltOben);
    setTabOrder(E_BoltOben, CB_VerankTypMitteOb);
    setTabOrder(CB_VerankTypMitteOb, CB_VerankBerechMitteOb);
    setTabOrder(CB_VerankBerechMitteOb, E_BoltUnten);
    setTabOrder(E_BoltUnten, CB_VerankTypMitteUn);
    setTabOrder(CB_VerankTypMitteUn, CB_VerankBerechMitteUn);
    setTabOrder(CB_VerankBerechMitteUn, E_BoltUntenZ);
    setTabOrder(E_BoltUntenZ, M_Befest_Mi_Ob);
    setTabOrder(M_Befest_Mi_Ob, M_Befest_Mi_Un);
    setTabOrder(M_Befest_Mi_Un, BitBtn1);

    // The registry holds a bare pointer while this dialog owns the canvas, so the destructor and
    // paintEvent must keep the entry in step with canvas_.
    ModelCanvases().CornerPlateSketch = canvas_.get();
}

TForm5::~TForm5()
{
    // The entry is cleared only if it still points to this dialog's canvas; one set by another
    // instance is left alone.
    if (ModelCanvases().CornerPlateSketch == canvas_.get())
        ModelCanvases().CornerPlateSketch = nullptr;
}

// Without a model of its own the dialog works on the main form, which is itself a DesignModel;
// Form00_Haupt must then exist.
DesignModel& TForm5::Model() const
{
    return model_ ? *model_ : static_cast<DesignModel&>(*Form00_Haupt);
}

// The layout and the erasing of the sketch both take their frame from here, so they work with the
// same margins. The form size is the client size plus the frame constants.
CornerPlateSketchFrame TForm5::SketchFrame() const
{
    CornerPlateSketchFrame frame;
    frame.FormWidth = width() + kFrameWidth;
    frame.FormHeight = height() + kFrameHeight;
    frame.MarginLeft = SketchMarginLeft;
    frame.MarginRight = SketchMarginRight;
    frame.MarginTop = SketchMarginTop;
    frame.MarginBottom = SketchMarginBottom;
    return frame;
}

void TForm5::LoadCornerPlateDialog()
{
    DesignModel& m = Model();
    // The margins must be set before SketchFrame() is called, because it copies them.
    SketchMarginLeft = SketchMarginRight = SketchMarginTop = 50.0f;
    SketchMarginBottom = 30.0f;
    const CornerPlateSketchFrame frame = SketchFrame();
    SketchAreaWidth = frame.AreaWidth();
    SketchAreaHeight = frame.AreaHeight();

    // The dialog shows one decimal more than the model's general number setting.
    const int precision = m.NumberPrecision + 1;
    E_DammEck->SetText(Text(FormatFixed(m.DammEck, precision, m.NumberDigits)));
    E_EckBoltOb->SetText(Text(FormatFixed(m.EckBoltObX, precision, m.NumberDigits)));
    E_EckBoltUn->SetText(Text(FormatFixed(m.EckBoltUnX, precision, m.NumberDigits)));
    E_BoltOben->SetText(Text(FormatFixed(m.HulsMiOY, precision, m.NumberDigits)));
    E_BoltUnten->SetText(Text(FormatFixed(m.HulsMiUY, precision, m.NumberDigits)));

    // The upper list has two entries and the lower has three, because pinning exists only below.
    // The same channel text 4936 is therefore type 2 above but type 3 below, and code that handles
    // both sides has to translate. Types count from 1 and list entries from 0, hence the - 1.
    CB_VerankTypMitteOb->Items.Clear();
    CB_VerankTypMitteOb->Items.Add(Text(m.UiText[4934]));
    CB_VerankTypMitteOb->Items.Add(Text(m.UiText[4936]));
    CB_VerankTypMitteOb->SetItemIndex(m.VerAnkTypOb[0] - 1);
    CB_VerankTypMitteUn->Items.Clear();
    CB_VerankTypMitteUn->Items.Add(Text(m.UiText[4934]));
    CB_VerankTypMitteUn->Items.Add(Text(m.UiText[4935]));
    CB_VerankTypMitteUn->Items.Add(Text(m.UiText[4936]));
    CB_VerankTypMitteUn->SetItemIndex(m.VerAnkTypUn[0] - 1);
    M_Befest_Mi_Ob->SetText(QStringLiteral("FAZ II A4"));
    M_Befest_Mi_Un->SetText(QStringLiteral("FAZ II A4"));
    // Has to follow the type lists, since it reads their selected entries.
    FillCornerPlateFixingChoices();
    LayoutSketch();
}

void TForm5::FillCornerPlateFixingChoices()
{
    const DesignModel& m = Model();
    const QString pinPrefix = QStringLiteral("     ") + QChar(0x00D8);
    auto fill = [](TComboBox& list, std::initializer_list<QString> entries, int selected) {
        list.Items.Clear();
        for (const QString& entry : entries)
            list.Items.Add(entry);
        // A stored number that the new list does not have selects nothing: 3 picks M20 among the
        // four bolts, but gives -1 among the three pins.
        list.SetItemIndex(selected >= 0 && selected < list.Items.Count() ? selected : -1);
    };
    const std::initializer_list<QString> bolts = {QString::fromLatin1(kBoltChoices[0]), QString::fromLatin1(kBoltChoices[1]),
                                                  QString::fromLatin1(kBoltChoices[2]), QString::fromLatin1(kBoltChoices[3])};
    const std::initializer_list<QString> channels = {QString::fromLatin1(kChannelChoices[0]),
                                                     QString::fromLatin1(kChannelChoices[1])};
    const std::initializer_list<QString> pins = {QStringLiteral("Dorn auto"), pinPrefix + QStringLiteral("16"),
                                                 pinPrefix + QStringLiteral("20")};
    // The lists follow the chosen type entries, not the model.
    fill(*CB_VerankBerechMitteOb, CB_VerankTypMitteOb->ItemIndex() != 0 ? channels : bolts, m.VerAnkBereichOb[0]);
    const int lower = CB_VerankTypMitteUn->ItemIndex();
    fill(*CB_VerankBerechMitteUn, lower == 0 ? bolts : lower == 1 ? pins : channels, m.VerAnkBereichUn[0]);
}

// The upper type 2 is passed on as 3, so that SetupRowMenu can use the lower side's numbering for
// both.
void TForm5::SetupCornerPlateRowMenus()
{
    SetupRowMenu(ZeileOb, Model().VerAnkTypOb[0] == 2 ? 3 : 1, true);
    SetupRowMenu(ZeileUn, Model().VerAnkTypUn[0], false);
}

// type: 1 support, 2 pinning, 3 channel.
void TForm5::SetupRowMenu(TMenuItem* const* items, int type, bool upper)
{
    DesignModel& m = Model();
    // Just the last two items need hiding, because every type offers at least two rows.
    items[2]->setVisible(false);
    items[3]->setVisible(false);
    // Both menus use these four text slots as a work area, so they hold the captions of whichever
    // menu was set up last. Clearing them leaves the unused items with an empty text.
    for (int slot = 4945; slot <= 4948; ++slot)
        m.UiText[slot].clear();
    int count = 0;
    int firstCaption = 0;
    int chosen = 1;
    if (type == 2) {
        count = 2;
        firstCaption = 4952;
        // The model keeps the pin row as 0 or 1, while the other types store the row number
        // itself; here it becomes 1 or 2.
        chosen = m.LowerPinSecondRow[0] != 0 ? 2 : 1;
    } else if (type == 3) {
        count = 4;
        firstCaption = 4954;
        const int row = upper ? m.UpperType2Row[0] : m.LowerType3Row[0];
        // A stored row outside the offered range falls back to the first row in the menu; the
        // model value is not changed by that.
        chosen = row >= 2 && row <= 4 ? row : 1;
    } else {
        count = 3;
        firstCaption = 4949;
        const int row = upper ? m.UpperBoltRow[0] : m.LowerBoltRow[0];
        chosen = row == 2 || row == 3 ? row : 1;
    }
    // For a channel in row 3, slots 4945 to 4948 take texts 4954 to 4957, and the third item gets
    // the tick and bold type.
    for (int i = 0; i < count; ++i) {
        m.UiText[4945 + i] = m.UiText[firstCaption + i];
        items[i]->setVisible(true);
        items[i]->SetChecked(i + 1 == chosen);
        QFont font = items[i]->font();
        font.setBold(i + 1 == chosen);
        items[i]->setFont(font);
    }
    for (int i = 0; i < 4; ++i)
        items[i]->setText(Text(m.UiText[4945 + i]));
}

// The items are not an exclusive group, so the tick and bold type are set on all four by hand. The
// row then goes into the field of the type now in the model: row 2 is stored as 2 for a support or
// channel but as 1 for a pinning. Rows that a type does not offer are not stored.
void TForm5::ChooseRow(TMenuItem* const* items, int row, bool upper)
{
    DesignModel& m = Model();
    for (int i = 0; i < 4; ++i) {
        items[i]->SetChecked(i + 1 == row);
        QFont font = items[i]->font();
        font.setBold(i + 1 == row);
        items[i]->setFont(font);
    }
    const int type = upper ? (m.VerAnkTypOb[0] == 2 ? 3 : 1) : m.VerAnkTypUn[0];
    if (type == 1 && row <= 3)
        (upper ? m.UpperBoltRow[0] : m.LowerBoltRow[0]) = row;
    else if (type == 2 && row <= 2)
        m.LowerPinSecondRow[0] = row - 1;
    else if (type == 3)
        (upper ? m.UpperType2Row[0] : m.LowerType3Row[0]) = row;
}

void TForm5::ZeileObClick(int row)
{
    ChooseRow(ZeileOb, row, true);
}

void TForm5::ZeileUnClick(int row)
{
    ChooseRow(ZeileUn, row, false);
}

// Returns false on a text that cannot be converted and leaves both field and edit alone, so
// callers skip the new layout. Otherwise the sign is dropped, so a committed -20 is stored and
// shown as 20, and the edit is rewritten in the number format. The field keeps the unrounded
// value.
bool TForm5::CommitEdit(TEdit& edit, float& field, const NumericEditFormat& format)
{
    const NumericCommit commit = CommitNumericText(Model(), field, edit.Text().toStdString(), format);
    if (commit.Status == CommitStatus::ConversionError)
        return false;
    field = static_cast<float>(std::fabs(commit.Value));
    edit.SetText(Text(FormatFixed(field, format.Precision, format.Digits)));
    return true;
}

void TForm5::E_DammEckExit()
{
    DesignModel& m = Model();
    if (CommitEdit(*E_DammEck, m.DammEck, ModelNumberFormat(m, kNoBound, std::numeric_limits<float>::infinity(), 1)))
        LayoutSketch();
}

void TForm5::E_EckBoltObExit()
{
    DesignModel& m = Model();
    // The least distance depends on the type: for a channel with Vors 7 and DammEck 20 it is 27,
    // otherwise it is CornerBoltDistance.
    const float least = m.VerAnkTypOb[0] == 2 ? m.Vors + m.DammEck : m.CornerBoltDistance;
    if (CommitEdit(*E_EckBoltOb, m.EckBoltObX, ModelNumberFormat(m, least, std::numeric_limits<float>::infinity(), 1)))
        LayoutSketch();
}

void TForm5::E_EckBoltUnExit()
{
    DesignModel& m = Model();
    // Same rule as above, but with the lower numbering, where the channel is 3. A pinning needs
    // only half of Vors, so 3.5 for a Vors of 7.
    float least = m.CornerBoltDistance;
    if (m.VerAnkTypUn[0] == 2)
        least = m.Vors / 2.0f;
    else if (m.VerAnkTypUn[0] == 3)
        least = m.Vors + m.DammEck;
    if (CommitEdit(*E_EckBoltUn, m.EckBoltUnX, ModelNumberFormat(m, least, std::numeric_limits<float>::infinity(), 1)))
        LayoutSketch();
}

void TForm5::E_BoltObenExit()
{
    DesignModel& m = Model();
    CommitEdit(*E_BoltOben, m.HulsMiOY, ModelNumberFormat(m, m.SleeveMinEdgeDistance, std::numeric_limits<float>::infinity(), 1));
}

void TForm5::E_BoltUntenExit()
{
    DesignModel& m = Model();
    CommitEdit(*E_BoltUnten, m.HulsMiUY, ModelNumberFormat(m, m.SleeveMinEdgeDistance, std::numeric_limits<float>::infinity(), 1));
}

// Does not use CommitEdit, because a value out of range is replaced by the middle instead of being
// stored, and the sign is kept for that test.
void TForm5::E_BoltUntenZExit()
{
    DesignModel& m = Model();
    const NumericEditFormat format = ModelNumberFormat(m, kNoBound, std::numeric_limits<float>::infinity(), 1, -1);
    const NumericCommit commit = CommitNumericText(m, m.DornZ[3], E_BoltUntenZ->Text().toStdString(), format);
    if (commit.Status == CommitStatus::ConversionError)
        return;
    // A pin too near either face of the facing layer goes to its middle.
    float value = static_cast<float>(commit.Value);
    if (value < m.SleeveMinZ || value > m.Vuvb - m.SleeveMinZ)
        value = m.Vors / 2.0f;
    // The number is read back from its own text so that the model holds exactly what the edit
    // shows: at two decimals, 3.456 is stored as 3.46.
    m.DornZ[3] = static_cast<float>(TextToFloat(FormatFixed(value, format.Precision, format.Digits)));
    E_BoltUntenZ->SetText(Text(FormatFixed(value, format.Precision, format.Digits)));
    LayoutSketch();
}

void TForm5::E_EckBoltObClick()
{
    E_EckBoltOb->setFocus(Qt::OtherFocusReason);
    E_EckBoltOb->SelectAll();
}

void TForm5::E_EckBoltUnClick()
{
    E_EckBoltUn->setFocus(Qt::OtherFocusReason);
    E_EckBoltUn->SelectAll();
}

// The order matters. The type goes into the model first because the row menu and the least
// distance read it from there, and the old choice is reset to 0 before the list is refilled with
// it. Running the exit handler then checks the existing distance against the new type's limit, and
// the focus moves to that distance with its text selected for overtyping.
void TForm5::CB_VerankTypMitteObChange()
{
    DesignModel& m = Model();
    m.VerAnkTypOb[0] = CB_VerankTypMitteOb->ItemIndex() + 1;
    m.VerAnkBereichOb[0] = 0;
    FillCornerPlateFixingChoices();
    SetupCornerPlateRowMenus();
    E_EckBoltObExit();
    E_EckBoltObClick();
}

void TForm5::CB_VerankTypMitteUnChange()
{
    DesignModel& m = Model();
    m.VerAnkTypUn[0] = CB_VerankTypMitteUn->ItemIndex() + 1;
    m.VerAnkBereichUn[0] = 0;
    FillCornerPlateFixingChoices();
    SetupCornerPlateRowMenus();
    E_EckBoltUnExit();
    E_EckBoltUnClick();
}

void TForm5::CB_VerankBerechMitteObChange()
{
    // Stored as the plain list index, without the + 1 that the types get.
    Model().VerAnkBereichOb[0] = CB_VerankBerechMitteOb->ItemIndex();
}

void TForm5::CB_VerankBerechMitteUnChange()
{
    Model().VerAnkBereichUn[0] = CB_VerankBerechMitteUn->ItemIndex();
}

void TForm5::LimitMemo(TMemo& memo)
{
    // A pasted text keeps its first two lines.
    while (memo.Lines.Count() >= 3)
        memo.Lines.Delete(2);
}

// Brings controls and sketch into step after a change. One edit and one list stand in for the
// rest, as all edits and all lists are made in the same size. The memos and the button keep their
// fixed places. The result stays in layout_ because painting happens later, when the update() at
// the end is served.
void TForm5::LayoutSketch()
{
    const DesignModel& m = Model();
    CornerPlateControlSizes sizes;
    sizes.EditWidth = E_BoltOben->width();
    sizes.EditHeight = E_BoltOben->height();
    sizes.ListWidth = CB_VerankTypMitteUn->width();
    sizes.ListHeight = CB_VerankTypMitteUn->height();
    layout_ = LayoutCornerPlateSketch(m, SketchFrame(), sizes);
    Place(*E_DammEck, layout_.E_DammEck);
    Place(*E_EckBoltOb, layout_.E_EckBoltOb);
    Place(*E_EckBoltUn, layout_.E_EckBoltUn);
    Place(*E_BoltOben, layout_.E_BoltOben);
    Place(*E_BoltUnten, layout_.E_BoltUnten);
    Place(*E_BoltUntenZ, layout_.E_BoltUntenZ);
    Place(*CB_VerankTypMitteOb, layout_.CB_VerankTypMitteOb);
    Place(*CB_VerankBerechMitteOb, layout_.CB_VerankBerechMitteOb);
    Place(*CB_VerankTypMitteUn, layout_.CB_VerankTypMitteUn);
    Place(*CB_VerankBerechMitteUn, layout_.CB_VerankBerechMitteUn);
    E_BoltUntenZ->setVisible(layout_.ShowBoltUntenZ);
    update();
}

// The side is written before exec() because FormClose reads it to choose which thickness to set.
// exec() returns only when the dialog is closed, and its result is not needed since the model is
// already changed. The inputs are not filled here; that is the task of LoadCornerPlateDialog.
void TForm5::OpenForCorner(int cornerPlateLeft)
{
    Model().CornerPlateLeft = cornerPlateLeft;
    exec();
    // The side and the corner's sizes decide which leg each side's places stand on: the distances
    // the program set follow their leg as they do after a change of the corner distance.
    if (Model().CornerPlateOn == 1)
        FitStartDistancesToLength(Model());
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(Model());
}

void TForm5::FormClose()
{
    DesignModel& m = Model();
    // Both sides first get the general thickness and then the corner side is overwritten, so a
    // side used earlier does not keep its corner value. With Damm 14, DammEck 20 and the plate on
    // the left, the left gets 20 and the right 14. The geometry is computed afterwards, from the
    // new thicknesses.
    m.InsulationThicknessLeft = m.Damm;
    m.InsulationThicknessRight = m.Damm;
    (m.CornerPlateLeft == 1 ? m.InsulationThicknessLeft : m.InsulationThicknessRight) = m.DammEck;
    ComputeElementOutline(m);
    ComputeAnchorPositions(m);
    ComputeBracketGeometry(m, 1, 3);
    ComputeBracketGeometry(m, 2, 3);
}

void TForm5::done(int result)
{
    // OK, Escape and the window's close all end here. What the user typed last is committed
    // first; a text that is no number keeps the dialog open with its message shown.
    if (closing_)
        return;
    if (!FocusWatcher::CommitPendingExit(this))
        return;
    // Set only after the commit has succeeded, so a refused text leaves the dialog ready for
    // another attempt. While it is set, a nested call returns at once; it is cleared at the end
    // because the same dialog can be opened again.
    closing_ = true;
    FormClose();
    QDialog::done(result);
    closing_ = false;
}

void TForm5::showEvent(QShowEvent* event)
{
    // Done at each showing, because the model can have changed since the inputs were loaded;
    // OpenForCorner writes the side just before.
    SetupCornerPlateRowMenus();
    LayoutSketch();
    QDialog::showEvent(event);
    E_DammEck->setFocus(Qt::ActiveWindowFocusReason);
    E_DammEck->SelectAll();
}

void TForm5::paintEvent(QPaintEvent*)
{
    DesignModel& m = Model();
    // Replacing the canvas destroys the old one, so the registered pointer is renewed in the same
    // step.
    if (canvas_->Width() != width() || canvas_->Height() != height())
        canvas_ = std::make_unique<QPainterCanvas>(width(), height()), ModelCanvases().CornerPlateSketch = canvas_.get();
    const TColor colour = FormColour(*this);
    // The image is drawn complete and then copied to the window in one go. It must be filled
    // first, because it still holds the previous sketch.
    canvas_->Image().fill(palette().color(QPalette::Window));
    EraseCornerPlateSketch(*canvas_, SketchFrame(), colour);
    PaintCornerPlateSketch(m, *canvas_, layout_, colour);
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_->Image());
}
