/*
 * Asks how many items of one kind to place, then either distributes them and ends, or distributes
 * them and opens the kind's own dialog. The count lives in the model: CountOfKind maps
 * ItemKindToAdd to its counter, leaving the edit writes that counter, and the buttons work from
 * it. ItemKindToAdd therefore has to be set before the dialog runs, and a pending edit has to be
 * committed before a button acts.
 */
#include "editor/ZEL_Aus_Anzahl.h"

#include "calc/items/item_distribution.h"
#include "calc/items/item_edits.h"
#include "calc/loads/calculation_driver.h"
#include "editor/VEck_Verstaerkungen.h"
#include "editor/ZEL_Polygon_Aussparungen.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "editor/ZEL_Zus_Ausparung.h"
#include "model/design_model.h"
#include "model/drawing_surface.h"
#include "platform/controls.h"
#include "platform/focus_watcher.h"
#include "model/text_language.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* owner)
    : ItemDialog(owner, QStringLiteral("Form4"), false)
{
    setWindowTitle(QStringLiteral("Öffnung eingeben"));
    GroupBox1 = AddGroupBox(297, 95);
    // Captions set here last only until FormActivate, where FormShow rewrites them by language and
    // kind.
    Label1 = AddLabel(GroupBox1, QStringLiteral("Label1"), QStringLiteral("Anzahl der Öffnungen:"), 16, 32, 16);
    QFont font = Label1->font();
    font.setFamily(QStringLiteral("Arial"));
    Label1->setFont(font);
    Label1->adjustSize();
    Edit27 = AddEdit(GroupBox1, QStringLiteral("Edit27"), 225, 32, 49, 21);
    Edit27->setMaxLength(2);
    Edit27->SetText(QStringLiteral("0"));
    Edit27->SetImeName(QStringLiteral("Edit27"));
    BitBtn1 = AddButton(GroupBox1, QStringLiteral("BitBtn1"), QStringLiteral("OK"), 50, 64, 75, 25,
                        QStyle::SP_DialogOkButton);
    BitBtn2 = AddButton(GroupBox1, QStringLiteral("BitBtn2"), QStringLiteral("Details"), 175, 64, 75, 25,
                        std::nullopt);

    Edit27->OnExit = [this] { Edit27Exit(); };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

// Gives null for a kind outside 1 to 4, so callers test the pointer before they read or write
// through it.
int32_t* TForm4::CountOfKind() const
{
    DesignModel& m = Model();
    switch (m.ItemKindToAdd) {
    case 1: return &m.RectOpeningCount;
    case 2: return &m.RoundOpeningCount;
    case 3: return &m.PolygonOpeningCount;
    case 4: return &m.ReinforcementCount;
    default: return nullptr;
    }
}

void TForm4::FormShow()
{
    const DesignModel& m = Model();
    // Kinds 1 to 3 are openings; 4 is the reinforcement.
    const bool reinforcements = m.ItemKindToAdd > 3;
    if (!InEnglish(m)) {
        setWindowTitle(reinforcements ? QStringLiteral("Verstärkungen eingeben") : QStringLiteral("Öffnungen eingeben"));
        Label1->setText(reinforcements ? QStringLiteral("Anzahl der Verstärkungen:")
                                       : QStringLiteral("Anzahl der Öffnungen:"));
    } else {
        setWindowTitle(reinforcements ? QStringLiteral("Input Reinforcements") : QStringLiteral("Input openings"));
        Label1->setText(reinforcements ? QStringLiteral("Number of Reinforcements:")
                                       : QStringLiteral("Number of openings:"));
    }
    Label1->adjustSize();
}

void TForm4::FormActivate()
{
    FormShow();
    // This changes the text alone; the model's counter follows when the edit is left.
    Edit27->SetText(QStringLiteral("1"));
    Edit27->setFocus();
    Edit27->SelectAll();
}

void TForm4::Edit27Exit()
{
    int32_t* count = CountOfKind();
    const IntegerCommit commit =
        CommitIntegerText(Model(), count ? *count : 0, Edit27->Text().toStdString(), 1, kMaxItems);
    // Text that is no number leaves both the box and the counter untouched, which is why
    // BitBtn2Click reads the text once more.
    if (commit.Status == CommitStatus::ConversionError)
        return;
    Edit27->SetText(QString::fromStdString(commit.Text));
    if (count)
        *count = commit.Value;
}

void TForm4::BitBtn1Click()
{
    // When this returns false the dialog stays open and nothing is placed.
    if (!FocusWatcher::CommitPendingExit(this))
        return;
    DesignModel& m = Model();
    if (const int32_t* count = CountOfKind(); count && *count > 0)
        DistributeItemsOfKindToAdd(m);
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(m);
    Finish(QDialog::Accepted);
    EndItemInput(m);
}

void TForm4::BitBtn2Click()
{
    if (!FocusWatcher::CommitPendingExit(this))
        return;
    DesignModel& m = Model();
    bool number = false;
    // The raw text is checked again because a failed conversion leaves the old counter standing:
    // "abc" and "0" both stop here, while " 3 " passes after trimming.
    const int typed = Edit27->Text().trimmed().toInt(&number);
    if (!number || typed < 1)
        return;

    // The item dialog fills in the new items; the boxes of all items stay hidden meanwhile.
    for (int k = 1; k <= std::min(m.RectOpeningCount, kMaxItems); ++k)
        m.AXShow[k] = m.AYShow[k] = m.AHShow[k] = m.ALShow[k] = 0.0f;
    // The smaller of count and kMaxItems bounds each loop, so a larger count cannot run past the
    // last item.
    for (int k = 1; k <= std::min(m.RoundOpeningCount, kMaxItems); ++k)
        m.ARXShow[k] = m.ARYShow[k] = m.ARDShow[k] = 0.0f;
    for (int k = 1; k <= std::min(m.PolygonOpeningCount, kMaxItems); ++k)
        m.APXShow[k] = m.APYShow[k] = 0.0f;
    for (int k = 1; k <= std::min(m.ReinforcementCount, kMaxItems); ++k)
        m.VerXShow[k] = m.VerYShow[k] = m.VerHShow[k] = m.VerLShow[k] = 0.0f;

    DistributeItemsOfKindToAdd(m);
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(m);
    // This dialog is finished first because exec below runs an event loop of its own and returns
    // only when the details dialog closes.
    Finish(QDialog::Accepted);
    EraseDrawingImage(m);
    // StartItemInput set this to 0; the 4 has to be in place before the details dialog runs.
    m.ItemDialogMode = 4;
    QDialog* details = nullptr;
    switch (m.ItemKindToAdd) {
    case 1: details = Form13; break;
    case 2: details = Form17; break;
    case 3: details = Form18; break;
    case 4: details = Form3; break;
    default: break;
    }
    if (details)
        details->exec();
}

// The counter may already hold a number, since moving from the edit to a button commits it.
// Setting it back to 0 also makes StartItemInput skip focusing the first item's box.
void TForm4::CancelClick()
{
    // Leaving without OK or Details places nothing: the kind keeps no items.
    if (int32_t* count = CountOfKind())
        *count = 0;
    Finish(QDialog::Rejected);
}
