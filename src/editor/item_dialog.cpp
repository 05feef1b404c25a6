/*
 * Runs the modal frame and the edit handling that the item dialogs share. A showing centres the
 * window, lets the subclass fill it through FormActivate and then copies the model. CommitEdit
 * writes typed numbers straight into model slots, and a close goes through Finish, which runs
 * FormClose first. When openings would use up the panel, OpeningsLeavePanelArea puts the copied
 * model back.
 */
#include "editor/item_dialog.h"

#include <QApplication>
#include <QScreen>
#include <QShowEvent>
#include <limits>
#include <QStyle>
#include <cassert>

#include "calc/buildable_parts.h"
#include "calc/items/item_edits.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/enter_key_focus.h"
#include "shell/Form_00_Haupt.h"

ItemDialog::ItemDialog(QWidget* owner, const QString& name, bool closeBox)
    : QDialog(owner)
{
    setObjectName(name);
    setModal(true);
    // A fixed frame: no system menu, no maximise, and the close box only where the dialog has one.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    keyPreview_ = new EnterKeyFocusFilter(*this);
    // The main window derives from DesignModel, so its pointer converts here. A null pointer trips
    // the assertion in Model().
    model_ = Form00_Haupt;
}

// Defaulted here because deleting shownModel_ needs the complete DesignModel, which the header
// only forward-declares.
ItemDialog::~ItemDialog() = default;

DesignModel& ItemDialog::Model() const
{
    assert(model_);
    return *model_;
}

void ItemDialog::reject()
{
    // A reject that arrives while Finish is running is dropped, so CancelClick cannot start a
    // second close.
    if (finishing_)
        return;
    CancelClick();
}

void ItemDialog::Finish(int result)
{
    if (finishing_)
        return;
    // Set before FormClose and done so that neither can lead back into a second close; cleared
    // afterwards so that the same dialog object can be shown and closed again.
    finishing_ = true;
    FormClose();
    QDialog::done(result);
    finishing_ = false;
}

void ItemDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window
    // returns. Handling it would overwrite typed texts through FormActivate and replace the model
    // copy in mid-edit.
    if (event->spontaneous())
        return;
    if (const QScreen* screen = QApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // Comes before the copy, so what the subclass sets in the model here is still there after a
    // restore.
    FormActivate();
    // The model as the dialog found it: an opening refused for the area it takes puts it back.
    if (model_)
        shownModel_ = std::make_unique<DesignModel>(Model());
}

TGroupBox* ItemDialog::AddGroupBox(int width, int height)
{
    auto* box = new TGroupBox(this, QStringLiteral("GroupBox1"));
    box->setGeometry(0, 0, width, height);
    setFixedSize(width, height);
    return box;
}

TLabel* ItemDialog::AddLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                             int pixelSize)
{
    auto* label = new TLabel(parent, name);
    label->setText(text);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    label->move(x, y);
    label->adjustSize();
    return label;
}

TEdit* ItemDialog::AddEdit(QWidget* parent, const QString& name, int x, int y, int width, int height)
{
    auto* edit = new TEdit(parent, name);
    QFont font = edit->font();
    font.setPixelSize(11);
    font.setBold(true);
    edit->setFont(font);
    edit->setGeometry(x, y, width, height);
    edit->SetSelectAllOnClick(true);
    edit->OnEnter = [this, edit] { enteredText_[edit] = edit->Text(); };
    return edit;
}

QPushButton* ItemDialog::AddButton(QWidget* parent, const QString& name, const QString& text, int x, int y,
                                   int width, int height, std::optional<QStyle::StandardPixmap> glyph)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setGeometry(x, y, width, height);
    // Enter moves the focus on in these dialogs; it never presses a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    if (glyph)
        button->setIcon(StandardGlyph(*glyph));
    return button;
}

QString ItemDialog::Shown(float value) const
{
    return QString::fromStdString(FormatFixed(value, Model().NumberPrecision + 1, Model().NumberDigits));
}

NumericEditFormat ItemDialog::Format() const
{
    return ModelNumberFormat(Model(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::infinity(), 1);
}

// A refused size also returns true, so true does not mean that the typed value was stored. With 50
// in the slot and 0 typed as a size, the message comes, the slot stays 50 and the caller carries
// on.
bool ItemDialog::CommitEdit(TEdit* edit, float& slot, bool size)
{
    DesignModel& m = Model();
    const NumericCommit commit = CommitNumericText(m, slot, edit->Text().toStdString(), Format());
    if (commit.Status == CommitStatus::ConversionError)
        return false;
    const float value = static_cast<float>(commit.Value);
    if (size && commit.Status == CommitStatus::Accepted && value <= 0.0f) {
        RefuseSize(edit);
        return true;
    }
    slot = value;
    edit->SetText(Shown(slot));
    return true;
}

void ItemDialog::RefuseSize(TEdit* edit)
{
    ShowItemMessage(Model(), "Höhe, Breite und Durchmesser müssen größer als 0 sein. Der bisherige Wert bleibt.",
                    "Height, width and diameter must be greater than 0. The previous value is kept.");
    // The old text returns only if it was itself a number above 0. Otherwise, or when the edit was
    // never entered, the refused text stays in the edit.
    const auto entered = enteredText_.find(edit);
    double before = 0.0;
    if (entered != enteredText_.end() && TryTextToFloat(entered->second.toStdString(), before) && before > 0.0)
        edit->SetText(entered->second);
}

bool ItemDialog::OpeningsLeavePanelArea()
{
    DesignModel& m = Model();
    // Without a redraw the area is not the one of the openings just laid; a panel that had no
    // area before them did not lose it to them.
    if (!CalcHooks().RecalcAndRedraw || !shownModel_ || PanelLeftWithoutArea(*shownModel_) ||
        !PanelLeftWithoutArea(m))
        return true;
    // The assignment takes back every field at once, an increased item count included, and the
    // redraw then works from the restored values. The edits are not touched, so the next OK reads
    // the same typing again: a count raised from 2 to 3 is back at 2 and the retry fills slot 3
    // once more.
    m = *shownModel_;
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(m);
    ShowItemMessage(m,
                    "Die Öffnung ist so groß, dass vom Element keine Fläche übrig bliebe. Bitte Lage oder Größe "
                    "der Öffnung ändern.",
                    "The opening is so large that none of the element's area would be left. Please change the "
                    "opening's place or size.");
    return false;
}

// Only parses: it shows no message and writes nothing to the model. A fallback of 0 makes an
// unreadable size fail a test for values above 0.
float ItemDialog::ValueOf(const TEdit* edit, float fallback) const
{
    double value = 0.0;
    if (TryTextToFloat(edit->Text().toStdString(), value))
        return static_cast<float>(value);
    return fallback;
}

QString ItemDialog::UnitName() const
{
    switch (Model().LengthUnit) {
    case 1: return QStringLiteral("mm");
    case 2: return QStringLiteral("cm");
    case 3: return QStringLiteral("m");
    case 4: return QStringLiteral("Zoll");
    case 5: return QStringLiteral("Fuß");
    case 6: return QStringLiteral("Yard");
    default: return QString();
    }
}
