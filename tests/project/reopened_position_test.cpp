#include "reopened_position_fixture.h"

namespace {
using namespace reopened;

// Ticking "Umecke" on both sides and "Detail unten" gave a file with the ticks, but the load left
// the returns and the detail off, and the panel 7 % light. The ticks come back with what they
// switch on, and a width typed after the tick stays the typed one.
TEST_F(ReopenedPositionTest, CornerReturnsAndDetailAtTheBottomComeBackWithTheirTicks)
{
    const std::string path = NewProjectOfTwoPositions();
    for (TCheckBox* box : {Form1->CheckBox3, Form1->CheckBox4, Form1->CheckBox5})
        ev::Click(*box);
    Commit(Form1->Edit(13), QStringLiteral("40"));
    const DesignModel& m = Window();
    ASSERT_EQ(m.CornerReturnLeft, 1.0f);
    ASSERT_EQ(m.CornerReturnRight, 1.0f);
    ASSERT_EQ(m.DetailBottom, 1.0f);
    ASSERT_FLOAT_EQ(m.Ubli, 40.0f);
    Calculate();
    const float weight = m.PanelWeight;
    const float right = m.Ubre;
    ASSERT_GT(right, 0.0f);

    const auto expectAsMade = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(m.CornerReturnLeft, 1.0f);
        EXPECT_EQ(m.CornerReturnRight, 1.0f);
        EXPECT_EQ(m.DetailBottom, 1.0f);
        EXPECT_FLOAT_EQ(m.Ubli, 40.0f);
        EXPECT_FLOAT_EQ(m.Ubre, right);
        EXPECT_EQ(Form1->Edit(13)->text(), QStringLiteral("40,00"));
        for (TCheckBox* box : {Form1->CheckBox3, Form1->CheckBox4, Form1->CheckBox5})
            EXPECT_TRUE(box->Checked()) << box->objectName().toStdString();
        Calculate();
        EXPECT_NEAR(m.PanelWeight, weight, 1e-3);
    };
    SaveSwitchAwayAndBack();
    expectAsMade("after switching back");
    OpenInFreshForms(path);
    expectAsMade("opened in fresh forms");
}

}  // namespace
