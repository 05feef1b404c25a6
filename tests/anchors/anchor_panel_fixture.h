#pragma once

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "anchors/Form_02_Anker.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/memo.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"
#include "shell/program_folder_fixture.h"

// The real main window with the anchor panel docked into its left column by the start-up, shown
// and active, under the decimal separator of the test's parameter. Redraws are counted.
class AnchorPanelTest : public ProgramFolderTest, public ::testing::WithParamInterface<char>
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        previousSeparator_ = DecimalSeparator();
        SetDecimalSeparator(GetParam());
        window_ = std::make_unique<TForm00_Haupt>(nullptr);
        Form00_Haupt = window_.get();
        panel = new TForm02_Anker(nullptr);
        Form02_Anker = panel;
        HostedForms().InitAnchorFormFromModel = [this] {
            FillGermanSlots(*window_);
            panel->InitAnchorFormFromModel();
        };
        HostedForms().ClearAnchorFormMark = [this] { panel->Placed = 0; };
        CalcHooks().RecalcAndRedraw = [this](DesignModel&) { ++redraws; };
        ASSERT_TRUE(widget_events::ShowActive(*window_));
        ASSERT_EQ(panel->Placed, 1);
        redraws = 0;
    }

    void TearDown() override
    {
        CalcHooks().RecalcAndRedraw = nullptr;
        window_.reset();  // the docked panel goes with the window
        Form00_Haupt = nullptr;
        Form02_Anker = nullptr;
        SetDecimalSeparator(previousSeparator_);
        ProgramFolderTest::TearDown();
    }

    // The texts of the lists the panel fills (the language setters fill them in the program).
    static void FillGermanSlots(DesignModel& m)
    {
        const char* wind[] = {" lt. DIN EN 1991-1-4", " benutzerdefiniert", " Windzone 1", " Windzone 2", " Windzone 3",
                              " Windzone 4", " Binnenland (Mischprofil der GK II + III)",
                              " Küstennah  (Mischprofil der GK I + II)", " Nordseeinseln ( Kategorie I)",
                              " 0 - 800 m ü.NN", " benutzerdefiniert"};
        for (int i = 0; i < 11; ++i)
            m.UiText[3273 + i] = wind[i];
        const char* lists[] = {"Abstützung", "Verstiftung", "RDTS Schiene", "ohne Eigengewichteinwirkung",
                               "Beton - Beton µ = 0,65", "Beton - Stahl µ = 0,35", "Beton - Gummi µ = 0,72",
                               "Stahl - Stahl µ = 0,15", "Kunststoff - Kunststoff µ = 0,35", "Platte (FEM)",
                               "Einfeldträger"};
        for (int i = 0; i < 11; ++i)
            m.UiText[4934 + i] = lists[i];
        m.UiText[951] = "Achtung! Die Berechnungsmethode ist auf Einfeldträger geändert worden.";
        const char* parapet[] = {"Brüstung", "Attika", "Standard", "jüstierbar", "Vorzugslängen", "alle Längen"};
        for (int i = 0; i < 6; ++i)
            m.UiText[5266 + i] = parapet[i];
    }

    DesignModel& Model() { return *window_; }
    TForm00_Haupt& Window() { return *window_; }

    // A number text written with a comma, in the separator of the test.
    static QString Local(const char* text)
    {
        QString result = QString::fromUtf8(text);
        if (GetParam() == '.')
            result.replace(QLatin1Char(','), QLatin1Char('.'));
        return result;
    }

    // Clicks into the edit, types the text over the selection and leaves the edit with Enter.
    void Commit(TEdit* edit, const QString& text)
    {
        widget_events::Click(*edit);
        ASSERT_EQ(QApplication::focusWidget(), edit) << edit->objectName().toStdString();
        ASSERT_EQ(edit->selectedText(), edit->text());
        // The click has committed the control that had the focus before.
        redrawsBeforeCommit = redraws;
        if (text.isEmpty())
            widget_events::Key(Qt::Key_Backspace);
        widget_events::Type(text);
        widget_events::Enter();
    }

    // Chooses an entry with the keyboard, as the user does.
    // Each step is a choice of its own (a handler may move the focus away or snap the list back).
    static void Choose(TComboBox* box, int index)
    {
        for (int step = 0; step < 20 && box->ItemIndex() != index; ++step) {
            box->setFocus(Qt::OtherFocusReason);
            widget_events::Key(box->ItemIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
    }

    TForm02_Anker* panel = nullptr;
    int redraws = 0;
    int redrawsBeforeCommit = 0;

private:
    std::unique_ptr<TForm00_Haupt> window_;
    char previousSeparator_ = ',';
};
