#include "project/model_restore.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include "calc/refusal_listed.h"

#include <algorithm>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "platform/controls.h"
#include "platform/widget_events.h"
#include "project/project_forms_fixture.h"
#include "shell/Form_00_Haupt.h"

namespace {

using ModelRestoreTest = ProjectFormsTest;

std::vector<std::string> MessageLines()
{
    std::vector<std::string> lines;
    for (int i = 0; i < Form00_Haupt->LB_Feler_Meldungen->count(); ++i)
        lines.push_back(Form00_Haupt->LB_Feler_Meldungen->item(i)->text().toStdString());
    return lines;
}

bool Names(const std::vector<std::string>& lines, const std::string& field)
{
    return RefusalListed(*Form00_Haupt, lines, field);
}

// An input of a loaded file that the calculation cannot use is named in place of the lines of the
// position shown before, and stays named when a load-table edit rebuilds the list.
TEST_F(ModelRestoreTest, RefusedInputOfALoadedPositionSurvivesTheNextRebuildOfTheMessageList)
{
    TForm00_Haupt& window = *Form00_Haupt;
    window.CalculationMessages = {"a line of the position shown before"};
    window.LB_Feler_Meldungen->addItem(QStringLiteral("a line of the position shown before"));
    window.GammaG = 0.0f;
    RefreshAfterLoad(window);
    std::vector<std::string> lines = MessageLines();
    EXPECT_TRUE(Names(lines, "GammaG")) << testing::PrintToString(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a line of the position shown before"), 0);

    widget_events::Click(*Form02_Anker->Grid2_BitBtn_AllEntfernen);
    lines = MessageLines();
    EXPECT_TRUE(Names(lines, "GammaG")) << testing::PrintToString(lines);
}

}  // namespace
