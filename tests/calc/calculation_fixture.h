#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "calc/form_access_fake.h"
#include "calc/panel_setup.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "support/anchor_in_opening_lines.h"
#include "support/scratch_folder.h"

// Whole calculations as the main window runs them: the default calculation hooks, the German
// decimal comma, every message box answered, the forms recorded, and a folder of the test's own
// for the plate model's dump.
class WholeCalculationTest : public ::testing::Test
{
protected:
    explicit WholeCalculationTest(const std::string& folderPrefix) : folder(ScratchFolder(folderPrefix)) {}

    void SetUp() override
    {
        SetDecimalSeparator(',');
        CalcHooks() = CalculationHooks{};
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        CalcHooks() = CalculationHooks{};
        SetDecimalSeparator('.');
        std::filesystem::remove_all(folder);
    }

    // The default 500 x 300 panel on the plate system without a corner plate, its project in the
    // test's folder.
    void SetUpPlatePanel(DesignModel& m) const
    {
        SetUpPanel(m);
        m.Prj_Pfad = folder;
        m.BerArt = 0;
        m.CornerPlateOn = 0;
    }

    // The wind pressure and suction as typed into the anchor panel.
    void SetTypedWind(const std::string& pressure, const std::string& suction)
    {
        forms.texts[FakeFormAccess::Key("Form02_Anker", "E_Winddruck")] = pressure;
        forms.texts[FakeFormAccess::Key("Form02_Anker", "E_Windsog")] = suction;
    }

    ScopedMessageBoxAnswerer answerer;
    FakeFormAccess forms;
    std::string folder;
};

// The position was refused because an anchor stands in an opening.
inline bool RefusedForAnAnchorInAnOpening(const DesignModel& m)
{
    return m.CalculationDone != 1
           && std::any_of(m.CalculationMessages.begin(), m.CalculationMessages.end(), NamesAnAnchorInAnOpening);
}
