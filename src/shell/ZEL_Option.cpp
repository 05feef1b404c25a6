/*
 * Builds a small fixed-size dialog and keeps its check boxes and edits in step with a design
 * model. Opening copies the model into the controls; from then on each click or edit exit writes
 * its own value back at once, so closing has nothing to confirm or undo. A typed text passes
 * through CommitOption, which either stores the number or puts the stored one back on show. The
 * check boxes set the on-flags and decide whether their edits can be used.
 */
#include "shell/ZEL_Option.h"

#include <QPushButton>
#include <limits>

#include "model/design_model.h"
#include "model/numeric_input.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/enter_key_focus.h"
#include "shell/Form_00_Haupt.h"

TZELOption* ZELOption = nullptr;

namespace {

constexpr int kClientWidth = 432;
constexpr int kClientHeight = 297;
constexpr int kEditLeft = 326;

TEdit* MakeEdit(QWidget* parent, const char* name, const char* text, int top, bool enabled)
{
    // The parent passed in owns the control, as is usual in Qt, so nothing made by these helpers
    // is deleted by hand.
    auto* edit = new TEdit(parent, QString::fromLatin1(name));
    edit->setGeometry(kEditLeft, top, 57, 22);
    edit->SetText(QString::fromLatin1(text));
    edit->SetSelectAllOnClick(true);
    edit->setEnabled(enabled);
    return edit;
}

TLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* label = new TLabel(parent, QString::fromLatin1(name));
    label->setText(text);
    label->move(left, top);
    // No layout manages the panel's children, so the label has to be sized to its text here.
    label->adjustSize();
    return label;
}

TCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, int top)
{
    auto* box = new TCheckBox(parent, QString::fromLatin1(name));
    box->setText(text);
    // The box ends at 16 + 304 = 320, six pixels short of the edits at 326, so the two never
    // overlap.
    box->setGeometry(16, top, kEditLeft - 22, 22);
    return box;
}

// The edits show the model's number texts; the temperature one decimal less. The typed sign is
// dropped: none of the three options has a direction.
NumericEditFormat OptionFormat(const DesignModel& m, int extraDigits = 0)
{
    // The infinite bounds leave the value without a range limit. An extraDigits of -1 goes with
    // the NumberDigits - 1 that showEvent uses for the temperature.
    NumericEditFormat format = ModelNumberFormat(m, -std::numeric_limits<float>::infinity(),
                                                 std::numeric_limits<float>::infinity(), 0, extraDigits);
    format.Positive = true;
    return format;
}

// Commits the edit's text; false when it was no number (the error box was shown, the value kept).
template <typename Slot>
void CommitOption(DesignModel& m, TEdit& edit, Slot& slot, const NumericEditFormat& format)
{
    // The current value goes in with the text. Every status except ConversionError counts as
    // accepted and is stored below.
    const NumericCommit commit = CommitNumericText(m, static_cast<double>(slot), edit.Text().toStdString(), format);
    if (commit.Status == CommitStatus::ConversionError) {
        // The slot is untouched here, so the edit returns to the last valid number in the same
        // format.
        edit.SetText(QString::fromStdString(FormatFixed(static_cast<double>(slot), format.Precision, format.Digits)));
        return;
    }
    // The value passes through a 32-bit float, as the temperature difference always has.
    slot = static_cast<Slot>(static_cast<float>(commit.Value));
    edit.SetText(QString::fromStdString(commit.Text));
}

}  // namespace

TZELOption::TZELOption(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("ZELOption"));
    setWindowTitle(QStringLiteral("ZELOption"));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    // CustomizeWindowHint turns off the default title bar hints, so the title, system menu and
    // close button have to be named one by one.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Tahoma"));
    // A pixel size keeps the text in proportion to the fixed pixel geometry below.
    font.setPixelSize(11);
    setFont(font);

    P_ZELOption = new TPanel(this, QStringLiteral("P_ZELOption"));
    P_ZELOption->setGeometry(0, 0, kClientWidth, kClientHeight);
    QWidget* panel = P_ZELOption;

    ChB_Raster = MakeCheckBox(panel, "ChB_Raster", QStringLiteral("Rasterfaktor für die FE-Berechnung"), 40);
    // The initial text lasts only until showEvent writes the model's value. The edit starts
    // disabled because its check box starts cleared.
    E_FE_Step = MakeEdit(panel, "E_FE_Step", "1,0", 40, false);
    ChB_FE_Bew = MakeCheckBox(panel, "ChB_FE_Bew", QStringLiteral("Bewehrung in der FE-Berechnung berücksichtigen"), 96);
    E_FE_Bew = MakeEdit(panel, "E_FE_Bew", "1,88", 96, false);
    // The edits end at 326 + 57 = 383, so an offset of 62 puts the unit at 388, five pixels to
    // their right.
    Label1 = MakeLabel(panel, "Label1", QStringLiteral("qcm/m"), kEditLeft + 62, 100);
    L_FE_Tem_Dif = MakeLabel(panel, "L_FE_Tem_Dif", QStringLiteral("Temperaturdifferenz"), 36, 156);
    E_FE_Tem_Dif = MakeEdit(panel, "E_FE_Tem_Dif", "5,0", 152, true);
    Label2 = MakeLabel(panel, "Label2", QStringLiteral("C"), kEditLeft + 62, 156);
    // The unit labels reach to the dialog's edge, so that the units the language switch writes
    // ("cm²/m", "°C") show in full.
    for (TLabel* unit : {Label1, Label2})
        unit->resize(kClientWidth - unit->x() - 4, unit->height());

    BBt_ZELOption = new QPushButton(QStringLiteral("Schließen"), panel);
    BBt_ZELOption->setObjectName(QStringLiteral("BBt_ZELOption"));
    // Centred at (432 - 90) / 2 = 171, with its top at 248, which leaves 24 pixels free below the
    // button.
    BBt_ZELOption->setGeometry((kClientWidth - 90) / 2, kClientHeight - 25 - 24, 90, 25);
    // Push buttons in a QDialog are auto-default, so without this Enter in an edit could click the
    // button and close the dialog.
    BBt_ZELOption->setAutoDefault(false);

    // Enter moves on to the next control instead of closing the dialog.
    keyPreview_ = new EnterKeyFocusFilter(*this);

    ChB_Raster->OnClick = [this] { ChB_RasterClick(); };
    ChB_FE_Bew->OnClick = [this] { ChB_FE_BewClick(); };
    E_FE_Step->OnExit = [this] { E_FE_StepExit(); };
    E_FE_Bew->OnExit = [this] { E_FE_BewExit(); };
    E_FE_Tem_Dif->OnExit = [this] { E_FE_Tem_DifExit(); };
    connect(BBt_ZELOption, &QPushButton::clicked, this, [this] { BBt_ZELOptionClick(); });
}

// A model given through SetModel wins. Otherwise Form00_Haupt is dereferenced, so the main window
// must exist before the dialog is shown or a handler runs.
DesignModel& TZELOption::Model() const
{
    return model_ ? *model_ : static_cast<DesignModel&>(*Form00_Haupt);
}

// Fills the controls before the base class handles the event. Each edit is enabled from the same
// flag as its check box, so the pair agrees however the model was changed in between.
void TZELOption::showEvent(QShowEvent* event)
{
    const DesignModel& m = Model();
    ChB_Raster->setChecked(m.FEGridFactorOn != 0);
    ChB_FE_Bew->setChecked(m.FEReinforcementOn != 0);
    E_FE_Step->setEnabled(m.FEGridFactorOn != 0);
    E_FE_Bew->setEnabled(m.FEReinforcementOn != 0);
    E_FE_Step->SetText(QString::fromStdString(FormatFixed(m.FE_StepFak, m.NumberPrecision, m.NumberDigits)));
    E_FE_Bew->SetText(QString::fromStdString(FormatFixed(m.FE_AsBew, m.NumberPrecision, m.NumberDigits)));
    E_FE_Tem_Dif->SetText(QString::fromStdString(FormatFixed(m.FE_DelT, m.NumberPrecision, m.NumberDigits - 1)));
    QDialog::showEvent(event);
}

void TZELOption::ChB_RasterClick()
{
    DesignModel& m = Model();
    if (ChB_Raster->Checked()) {
        m.FEGridFactorOn = 1;
        // Enabling comes first because a disabled widget cannot take the focus.
        E_FE_Step->setEnabled(true);
        E_FE_Step->setFocus();
        E_FE_Step->SelectAll();
        return;
    }
    m.FEGridFactorOn = 0;
    // Switching off also resets the factor to 1, so an earlier entry such as 2.5 is lost and the
    // edit shows 1 when the option is switched on again.
    m.FE_StepFak = 1.0f;
    E_FE_Step->SetText(QString::fromStdString(FormatFixed(m.FE_StepFak, m.NumberPrecision, m.NumberDigits)));
    E_FE_Step->setEnabled(false);
}

// Unlike ChB_RasterClick, switching off clears only the flag: a stored 1.88 stays in FE_AsBew, so
// the flag alone tells whether the reinforcement counts.
void TZELOption::ChB_FE_BewClick()
{
    DesignModel& m = Model();
    if (ChB_FE_Bew->Checked()) {
        m.FEReinforcementOn = 1;
        E_FE_Bew->setEnabled(true);
        E_FE_Bew->setFocus();
        E_FE_Bew->SelectAll();
        return;
    }
    // The cross-section stays for the next time the reinforcement is switched on.
    m.FEReinforcementOn = 0;
    E_FE_Bew->SetText(QString::fromStdString(FormatFixed(m.FE_AsBew, m.NumberPrecision, m.NumberDigits)));
    E_FE_Bew->setEnabled(false);
}

void TZELOption::E_FE_StepExit()
{
    DesignModel& m = Model();
    CommitOption(m, *E_FE_Step, m.FE_StepFak, OptionFormat(m));
}

void TZELOption::E_FE_BewExit()
{
    DesignModel& m = Model();
    CommitOption(m, *E_FE_Bew, m.FE_AsBew, OptionFormat(m));
}

void TZELOption::E_FE_Tem_DifExit()
{
    DesignModel& m = Model();
    // The -1 must match showEvent, or the temperature would change its number of decimals between
    // opening and leaving the edit.
    CommitOption(m, *E_FE_Tem_Dif, m.FE_DelT, OptionFormat(m, -1));
}

void TZELOption::BBt_ZELOptionClick()
{
    // Nothing is applied here; values reach the model in the click and exit handlers.
    close();
}
