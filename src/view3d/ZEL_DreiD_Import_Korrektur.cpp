/*
 * Modal dialog that shows the three layer thicknesses of an imported wall, marks those outside
 * their limits in red and lets the user correct them. Showing it saves the model's values and
 * fills the edits; leaving an edit commits its number straight into the model and updates a valid
 * flag. The three flags together release the take-over button. Since the model changes while the
 * dialog is open, cancelling has to write the saved values back, and accepting only sets the
 * result flag and copies the facing thickness to the active part.
 */
#include "view3d/ZEL_DreiD_Import_Korrektur.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "model/design_model.h"
#include "model/element_polygon_arrays.h"
#include "model/numeric_input.h"
#include "platform/controls.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/enter_key_focus.h"
#include "platform/focus_watcher.h"
#include "shell/Form_00_Haupt.h"
#include "shell/hosted_forms.h"
#include "model/text_language.h"

TDreiD_Import* DreiD_Import = nullptr;

const char* const TDreiD_Import::kContactMail = "engineering@korvesta.com";
const char* const TDreiD_Import::kContactPhone = "Tel.: +49 211 000 00-0";

// One of the three thickness edits: the model field it commits into, its valid flag and its limits.
struct TDreiD_Import::Layer
{
    // Pointers to members keep the table free of any one dialog or model; they are applied to the
    // current objects at each use.
    TEdit* TDreiD_Import::* edit;
    float DesignModel::* field;
    int32_t TDreiD_Import::* valid;
    // Both limits are in cm and count as valid themselves.
    double min;
    double max;
    bool explains;  // the facing layer explains its limits in a message box
};

namespace {

// Stands for a missing limit: a comparison with it holds for any finite thickness.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kClientWidth = 411;
constexpr int kClientHeight = 356;
constexpr int kMargin = 10;

// The text slots of the facing layer's messages; no language setter fills them, so the dialog
// has its own wording for an empty slot.
constexpr int32_t kFacingTooThinSlot = 2177;
constexpr int32_t kFacingTooThickSlot = 2241;
constexpr int32_t kFacingCaptionSlot = 2081;

// The slot is looked up at each call, so a text filled in later takes the place of the built-in
// wording.
std::string SlotOr(const DesignModel& m, int32_t slot, const char* german, const char* english)
{
    const std::string& text = m.UiText[slot];
    if (!text.empty())
        return text;
    return InLanguage(m, german, english);
}

TLabel* AddLabel(QWidget* parent, const char* name, int x, int y, int width, bool bold, const QString& text = {})
{
    auto* label = new TLabel(parent, QString::fromLatin1(name));
    label->setText(text);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(x, y, width, 14);
    return label;
}

TEdit* AddEdit(QWidget* parent, const char* name, int x, int y, const QString& text, bool bold)
{
    auto* edit = new TEdit(parent, QString::fromLatin1(name));
    QFont font = edit->font();
    font.setBold(bold);
    edit->setFont(font);
    edit->setGeometry(x, y, 46, 21);
    edit->SetText(text);
    return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, int x)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setGeometry(x, 320, 90, 25);
    // Enter moves the focus on in this dialog; it never presses a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The wall's section under the three edits: facing layer 1, insulation 2 and load-bearing layer 3
// with the target thicknesses on a dimension line above them. Each column lies under its edit.
QPixmap WallSection()
{
    QPixmap picture(199, 138);
    picture.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);

    struct Column
    {
        int left;
        int right;
        QColor colour;
        const char* number;
        const char* target;
    };
    // The columns match the edits through the picture's x of 106: the first runs from 118 to 164,
    // exactly Edit1's width, and the other two end at 220 and 276, the right ends of Edit2 and
    // Edit3. Moving an edit means changing these numbers. The target texts are fixed too and do
    // not follow the limits in LayerOf.
    const Column columns[] = {
        {12, 58, QColor(0xB4, 0xB4, 0xB4), "1", "\u2265 7"},
        {58, 114, QColor(0xF2, 0xDC, 0x6E), "2", "3 - 40"},
        {114, 170, QColor(0x9A, 0x9A, 0x9A), "3", "\u2265 10"},
    };
    const int lineY = 22;
    const int top = 36;
    const int bottom = 128;
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(columns[0].left, lineY, columns[2].right, lineY);
    for (const Column& column : columns) {
        painter.fillRect(QRect(column.left, top, column.right - column.left, bottom - top), column.colour);
        if (column.number[0] == '2') {  // the insulation's wavy hatch
            painter.setPen(QPen(QColor(0x80, 0x6A, 0x10), 1));
            // Qt counts angles in sixteenths of a degree, so 180 * 16 is a half circle.
            for (int y = top + 8; y < bottom - 4; y += 12)
                painter.drawArc(QRect(column.left + 6, y, column.right - column.left - 12, 8), 0, 180 * 16);
        } else {  // concrete dots
            painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
            for (int y = top + 5; y < bottom; y += 9)
                for (int x = column.left + 4 + (y / 9) % 2 * 4; x < column.right - 2; x += 8)
                    painter.drawPoint(x, y);
        }
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(QRect(column.left, top, column.right - column.left, bottom - top));
        painter.drawLine(column.left, lineY - 5, column.left, top);
        painter.drawLine(column.left - 3, lineY + 3, column.left + 3, lineY - 3);
        painter.drawText(QRect(column.left, 4, column.right - column.left, 14), Qt::AlignCenter, QString::fromUtf8(column.target));
        const QPoint centre((column.left + column.right) / 2, (top + bottom) / 2);
        // The white disc covers the hatch behind the number. The brush must be cleared again, or
        // the next column's drawRect would fill its hatch with white.
        painter.setBrush(Qt::white);
        painter.drawEllipse(centre, 9, 9);
        painter.setBrush(Qt::NoBrush);
        painter.drawText(QRect(centre.x() - 9, centre.y() - 9, 18, 18), Qt::AlignCenter, QString::fromLatin1(column.number));
    }
    // Each column draws only its left boundary and tick, so the right end of the last one is added
    // here.
    const int end = columns[2].right;
    painter.drawLine(end, lineY - 5, end, top);
    painter.drawLine(end - 3, lineY + 3, end + 3, lineY - 3);
    font.setBold(false);
    font.setPixelSize(10);
    painter.setFont(font);
    painter.drawText(QRect(end + 1, 14, 199 - end - 1, 14), Qt::AlignCenter, QStringLiteral("[cm]"));
    return picture;
}

}  // namespace

TDreiD_Import::TDreiD_Import(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("DreiD_Import"));
    setWindowTitle(QStringLiteral("3D Import"));
    setModal(true);
    // No border icons: the dialog ends through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont formFont = font();
    formFont.setPixelSize(11);
    setFont(formFont);
    setFixedSize(kClientWidth, kClientHeight);
    // Taken once, so the main form must exist before this dialog is built.
    model_ = Form00_Haupt;

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, kClientWidth, kClientHeight);
    Panel1->setAutoFillBackground(true);
    QPalette grey = Panel1->palette();
    grey.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    Panel1->setPalette(grey);
    // Without tracking, Qt reports mouse moves only while a button is held, and the link would not
    // react to hovering.
    Panel1->setMouseTracking(true);
    Panel1->installEventFilter(this);

    Label1 = AddLabel(Panel1, "Label1", 10, 16, 395, false,
                      QStringLiteral("Der Wandaufbau entspricht nicht den Vorgaben der Zulassungen bzw."));
    Label2 = AddLabel(Panel1, "Label2", 10, 32, 395, false,
                      QStringLiteral("dem EC 2. Eine Bemessung mit diesen Werten ist nicht möglich."));
    Label3 = AddLabel(Panel1, "Label3", 10, 48, 395, false,
                      QStringLiteral("Vor einer manuellen Änderung stellen Sie bitte sicher, dass Materialien,"));
    Label4 = AddLabel(Panel1, "Label4", 10, 64, 395, false, QStringLiteral("Gewichte und Schwerpunkt korrekt sind."));
    Label5 = AddLabel(Panel1, "Label5", 30, 90, 86, true, QStringLiteral("Importwerte:"));
    // Takes the focus after Edit3, so that Enter there really leaves the edit and runs its commit.
    // FormActivate moves it out of sight.
    Edit4 = AddEdit(Panel1, "Edit4", 192, 40, QStringLiteral("für Tabulator"), false);
    // The numbers here are placeholders; ShowLayer replaces them from the model when the dialog is
    // shown.
    Edit1 = AddEdit(Panel1, "Edit1", 118, 86, QStringLiteral("7"), true);
    Edit2 = AddEdit(Panel1, "Edit2", 174, 86, QStringLiteral("8"), true);
    Edit3 = AddEdit(Panel1, "Edit3", 230, 86, QStringLiteral("12"), true);
    Label10 = AddLabel(Panel1, "Label10", 286, 90, 40, false, QStringLiteral("[cm]"));
    Label6 = AddLabel(Panel1, "Label6", 30, 120, 74, true, QStringLiteral("Sollwerte:"));
    Image1 = new TImage(Panel1, QStringLiteral("Image1"));
    Image1->setGeometry(106, 110, 199, 138);
    Image1->setPixmap(WallSection());
    Label7 = AddLabel(Panel1, "Label7", 10, 254, 395, false,
                      QStringLiteral("Die Weiterbearbeitung des Sandwich-Elements erfolgt auf eigene Verantwortung."));
    Label8 = AddLabel(Panel1, "Label8", 10, 270, 395, false,
                      QStringLiteral("Bei weiteren Fragen wenden Sie sich ggf. an das Vendrak Ingenieurteam."));
    Label9 = AddLabel(Panel1, "Label9", 30, 295, 170, true, QString::fromLatin1(kContactMail));
    Label9->setCursor(Qt::PointingHandCursor);
    Label9->setMouseTracking(true);
    Label9->installEventFilter(this);
    Label11 = AddLabel(Panel1, "Label11", 205, 295, 190, true, QString::fromLatin1(kContactPhone));
    BitBtn1 = AddButton(Panel1, "BitBtn1", QStringLiteral("Beenden"), 77);
    BitBtn2 = AddButton(Panel1, "BitBtn2", QStringLiteral("Übernehmen"), 244);

    // Enter goes from one thickness to the next, then to the focus sink and on to the buttons.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    keyPreview_ = new EnterKeyFocusFilter(*this);
    // Runs before the focus moves, so the exit handler started by that move already finds the flag
    // set.
    keyPreview_->beforeFocusMove = [this] { LeftByEnter = 1; };

    Edit1->OnExit = [this] { Edit1Exit(); };
    Edit2->OnExit = [this] { Edit2Exit(); };
    Edit3->OnExit = [this] { Edit3Exit(); };
    Edit1->OnClick = [this] { Edit1Click(); };
    Edit2->OnClick = [this] { Edit2Click(); };
    Edit3->OnClick = [this] { Edit3Click(); };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

DesignModel& TDreiD_Import::Model() const
{
    assert(model_);
    return *model_;
}

const TDreiD_Import::Layer& TDreiD_Import::LayerOf(const TEdit* edit) const
{
    // The single place for the limits: both the first display and each commit read them from here.
    static const Layer layers[] = {
        {&TDreiD_Import::Edit1, &DesignModel::Vors, &TDreiD_Import::VorsValid, 7.0, 12.0, true},
        {&TDreiD_Import::Edit2, &DesignModel::Damm, &TDreiD_Import::DammValid, 3.0, 40.0, false},
        {&TDreiD_Import::Edit3, &DesignModel::Bges, &TDreiD_Import::BgesValid, 10.0, kInfinity, false},
    };
    for (const Layer& layer : layers) {
        if (this->*layer.edit == edit)
            return layer;
    }
    // An edit outside the table is a programming error; with assertions off, the facing layer's
    // entry is returned.
    assert(false);
    return layers[0];
}

void TDreiD_Import::showEvent(QShowEvent* event)
{
    // The size must be settled before the window is centred below.
    if (!event->spontaneous())
        FitToContents();
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormActivate then would save already edited thicknesses as the originals,
    // and cancelling could no longer bring the imported ones back.
    if (event->spontaneous())
        return;
    if (const QScreen* screen = QApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormActivate();
}

void TDreiD_Import::FitToContents()
{
    // The texts come from the language setters and their width from the system's font: the
    // dialog grows to its widest line rather than cutting it off.
    int width = kClientWidth;
    for (TLabel* label : Panel1->findChildren<TLabel*>()) {
        // Labels only grow here, so showing the dialog again never narrows them.
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
        // QRect::right() is one less than left plus width, hence the + 1. A label at x 10 with
        // width 395 asks for 10 + 395 + 10 = 415 pixels.
        width = std::max(width, label->geometry().right() + 1 + kMargin);
    }
    setFixedSize(width, kClientHeight);
    Panel1->setGeometry(0, 0, width, kClientHeight);
}

void TDreiD_Import::FormActivate()
{
    // Moved above the panel instead of hidden, because a hidden widget cannot take the focus.
    Edit4->move(Edit4->x(), -100);
    LeftByEnter = 0;
    BitBtn1->setFocus();
    // "Übernehmen" waits for an edit to be left, even when all three values are good already.
    BitBtn2->setEnabled(false);
    DesignModel& m = Model();
    // These copies must be taken before any commit; BitBtn1Click restores them.
    SavedVors = m.Vors;
    SavedDamm = m.Damm;
    SavedBges = m.Bges;
    for (TEdit* edit : {Edit1, Edit2, Edit3})
        ShowLayer(LayerOf(edit));
}

// Takes a thickness from the model to the screen and sets its flag without writing to the model. A
// facing layer of 6 appears in red with VorsValid 0. The take-over button is left alone here.
void TDreiD_Import::ShowLayer(const Layer& layer)
{
    const DesignModel& m = Model();
    const float value = m.*layer.field;
    const bool valid = value >= layer.min && value <= layer.max;
    this->*layer.valid = valid ? 1 : 0;
    TEdit* edit = this->*layer.edit;
    SetValidLook(edit, valid);
    edit->SetText(QString::fromStdString(FormatFixed(value, m.NumberPrecision, m.NumberDigits)));
}

void TDreiD_Import::SetValidLook(TEdit* edit, bool valid)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, valid ? Qt::black : Qt::red);
    edit->setPalette(palette);
}

// Takes one edit's text into the model. Unreadable text is refused, a number outside the limits is
// stored but marked, and a good one is stored and shown in its formatted form. Typing -8 for the
// facing layer gives a valid 8; typing 13 stores 13, turns the text red and locks the take-over
// button.
void TDreiD_Import::CommitLayer(const Layer& layer)
{
    DesignModel& m = Model();
    TEdit* edit = this->*layer.edit;
    float& field = m.*layer.field;
    // A thickness has no direction: a typed minus counts as its absolute value.
    NumericEditFormat format = ModelNumberFormat(m, -kInfinity, kInfinity);
    format.Positive = true;
    const NumericCommit commit = CommitNumericText(m, field, edit->Text().toStdString(), format);
    if (commit.Status == CommitStatus::ConversionError) {
        // The error box was shown; the edit keeps the typing and shows no number to take over.
        this->*layer.valid = 0;
        SetValidLook(edit, false);
        UpdateTakeOverButton();
        edit->setFocus();
        edit->SelectAll();
        // Returning here skips the assignment to the field below.
        return;
    }
    const double value = commit.Value;
    const bool valid = value >= layer.min && value <= layer.max;
    this->*layer.valid = valid ? 1 : 0;
    SetValidLook(edit, valid);
    // The model holds the number as committed, also outside the limits, until the dialog ends; a
    // value out of range keeps the typing in the edit for correction (only an empty input shows
    // the kept value again).
    field = static_cast<float>(value);
    if (valid || commit.Status == CommitStatus::KeptOldValue)
        edit->SetText(QString::fromStdString(commit.Text));
    UpdateTakeOverButton();
    // Without the Enter flag the user may go on to another edit with a bad value; the red text and
    // the locked button are the only signs.
    if (valid || !LeftByEnter)
        return;
    // Cleared before the message box opens, so another exit during the box or the focus change
    // finds the flag down and returns above instead of opening a second box.
    LeftByEnter = 0;
    if (layer.explains) {
        const std::string caption = SlotOr(m, kFacingCaptionSlot, "Vorsatzschale", "Facing layer");
        // Only values outside the limits get this far, so one that is not below the minimum is
        // above the maximum.
        if (value < layer.min)
            ShowMessageBox(SlotOr(m, kFacingTooThinSlot, "Die Vorsatzschale darf nicht dünner als 7 cm sein.",
                                  "The facing layer must not be thinner than 7 cm."),
                           caption, MsgButtons::Ok, MsgIcon::Error);
        else
            ShowMessageBox(SlotOr(m, kFacingTooThickSlot, "Die Vorsatzschale darf nicht dicker als 12 cm sein.",
                                  "The facing layer must not be thicker than 12 cm."),
                           caption, MsgButtons::Ok, MsgIcon::Error);
    }
    // The refused edit gets the focus back for each of the three layers, also those without a
    // message; the selection lets the next typing replace the old text.
    edit->setFocus();
    edit->SelectAll();
}

void TDreiD_Import::UpdateTakeOverButton()
{
    // One bad thickness is enough to lock the button, so CommitLayer must set its flag before
    // calling this.
    BitBtn2->setEnabled(VorsValid == 1 && DammValid == 1 && BgesValid == 1);
}

void TDreiD_Import::Edit1Exit()
{
    CommitLayer(LayerOf(Edit1));
}

void TDreiD_Import::Edit2Exit()
{
    CommitLayer(LayerOf(Edit2));
}

void TDreiD_Import::Edit3Exit()
{
    CommitLayer(LayerOf(Edit3));
}

void TDreiD_Import::Edit1Click()
{
    // A click selects the whole number, so typing replaces it instead of being inserted; the other
    // two edits behave alike.
    Edit1->setFocus();
    Edit1->SelectAll();
}

void TDreiD_Import::Edit2Click()
{
    Edit2->setFocus();
    Edit2->SelectAll();
}

void TDreiD_Import::Edit3Click()
{
    Edit3->setFocus();
    Edit3->SelectAll();
}

void TDreiD_Import::SetLinkHover(bool hover)
{
    QFont font = Label9->font();
    font.setBold(true);
    // Underline and red go on and off together; eventFilter calls this for each mouse move it
    // sees.
    font.setUnderline(hover);
    Label9->setFont(font);
    QPalette palette = Label9->palette();
    palette.setColor(QPalette::WindowText, hover ? Qt::red : Qt::black);
    Label9->setPalette(palette);
}

void TDreiD_Import::Label9Click()
{
    // With no opener set, the click does nothing.
    if (const auto& open = HostedForms().OpenWithDesktop)
        open(std::string("mailto:") + kContactMail);
}

bool TDreiD_Import::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        // A move over the panel arrives here as well and switches the link look off again.
        SetLinkHover(watched == Label9);
        // The label's move would reach the panel behind it too and put the link out again.
        return watched == Label9;
    }
    if (watched == Label9 && event->type() == QEvent::MouseButtonRelease)
        Label9Click();
    // The release is not swallowed; it goes on to the base class after opening the mail.
    return QDialog::eventFilter(watched, event);
}

void TDreiD_Import::BitBtn1Click()
{
    DesignModel& m = Model();
    // Undoes what the edits committed while the dialog was open, values outside the limits
    // included. The edits need no reset, as the next showing fills them from the model.
    m.Vors = SavedVors;
    m.Damm = SavedDamm;
    m.Bges = SavedBges;
    m.ImportCorrectionAccepted = 0;
    QDialog::done(QDialog::Rejected);
}

void TDreiD_Import::BitBtn2Click()
{
    // What the user typed last counts: the edit that still has the focus commits first, and a value
    // outside its limits keeps the dialog open.
    if (!FocusWatcher::CommitPendingExit(this) || !BitBtn2->isEnabled())
        return;
    DesignModel& m = Model();
    m.ImportCorrectionAccepted = 1;
    // The part number is used as an index, so it is checked first; outside the range the dialog
    // still accepts, only without the copy. The thicknesses themselves are already in the model.
    if (m.ActivePart >= 0 && m.ActivePart < kElementPartSlots)
        m.PartFacingThickness[m.ActivePart] = m.Vors;
    QDialog::done(QDialog::Accepted);
}

// QDialog calls this for the Escape key. Going through BitBtn1Click restores the thicknesses there
// too, and since that ends with done() rather than reject(), the two do not call each other in a
// circle.
void TDreiD_Import::reject()
{
    BitBtn1Click();
}
