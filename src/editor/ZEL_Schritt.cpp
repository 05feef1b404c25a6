/*
 * Lets the user type the step width for moving items. FormActivate shows the stored StepWidth, and
 * OK parses the text, checks it and stores it. A conversion error or a step of 0 or below keeps
 * the dialog open; any other outcome closes it.
 */
#include "editor/ZEL_Schritt.h"

#include <limits>

#include "calc/items/item_edits.h"
#include "model/design_model.h"
#include "model/numeric_input.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"

TForm2* Form2 = nullptr;

namespace {

// The step is shown with NumberPrecision significant digits, one fewer than the item dialogs.
NumericEditFormat StepFormat(const DesignModel& m)
{
    // Infinite bounds put no limit on the typed number here, so the test for a positive step is
    // left to BitBtn1Click, which shows its own message.
    return ModelNumberFormat(m, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
}

QString StepText(const DesignModel& m)
{
    return QString::fromStdString(FormatFixed(m.StepWidth, m.NumberPrecision, m.NumberDigits));
}

}  // namespace

TForm2::TForm2(QWidget* owner)
    : ItemDialog(owner, QStringLiteral("Form2"), false)
{
    setWindowTitle(QStringLiteral("Schrittweite Verschiebung"));
    GroupBox1 = AddGroupBox(297, 95);
    Label1 = AddLabel(GroupBox1, QStringLiteral("Label1"), QStringLiteral("Schrittweite:"), 40, 32, 16);
    QFont font = Label1->font();
    font.setFamily(QStringLiteral("Arial"));
    Label1->setFont(font);
    Label1->adjustSize();
    Edit1 = AddEdit(GroupBox1, QStringLiteral("Edit1"), 200, 32, 49, 21);
    Edit1->SetText(QStringLiteral("1"));
    Edit1->SetImeName(QStringLiteral("Edit1"));
    BitBtn1 = AddButton(GroupBox1, QStringLiteral("BitBtn1"), QStringLiteral("OK"), 104, 64, 75, 25,
                        QStyle::SP_DialogOkButton);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TForm2::FormActivate()
{
    Edit1->SetText(StepText(Model()));
    Edit1->setFocus();
    Edit1->SelectAll();
}

void TForm2::Edit1Click()
{
    Edit1->setFocus();
    Edit1->SelectAll();
}

void TForm2::BitBtn1Click()
{
    DesignModel& m = Model();
    const NumericCommit commit = CommitNumericText(m, m.StepWidth, Edit1->Text().toStdString(), StepFormat(m));
    if (commit.Status == CommitStatus::ConversionError)
        return;  // the error box was shown; the typing stays for correction
    // Of the accepted values, 0 and -2 are refused and 0.5 passes. StepWidth is still untouched at
    // this point, so the edit can be reset from it.
    if (commit.Status == CommitStatus::Accepted && commit.Value <= 0.0) {
        ShowItemMessage(m, "Die Schrittweite muss größer als 0 sein. Der bisherige Wert bleibt.",
                        "The step size must be greater than 0. The previous value is kept.");
        Edit1->SetText(StepText(m));
        Edit1Click();
        return;
    }
    // Without an accepted value the old step stays, and the edit is rewritten from the model in
    // either case.
    if (commit.Status == CommitStatus::Accepted)
        m.StepWidth = static_cast<float>(commit.Value);
    Edit1->SetText(StepText(m));
    Finish(QDialog::Accepted);
}
