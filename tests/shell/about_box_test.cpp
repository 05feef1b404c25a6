/*
 * Tests the about box together with a real main window, because the box follows the language of
 * the global Form00_Haupt. The online check and the opening of addresses are replaced by steps
 * that read online_ and append to opened_, so a test sets the first and inspects the second.
 * Clicks go through the box's own labels and button.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "shell/Form_Uber.h"
#include "shell/hosted_forms.h"
#include "shell/program_folder_fixture.h"

using namespace widget_events;

namespace {

class AboutBoxTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Form00_Haupt = new TForm00_Haupt(nullptr);
        box_ = new TFormUber(nullptr);
        HostedForms().CheckInternetConnection = [this] { return online_; };
        HostedForms().OpenWithDesktop = [this](const std::string& address) { opened_.push_back(address); };
    }
    void TearDown() override
    {
        // The steps are shared and hold a pointer to this fixture, so they are reset before the
        // objects they could reach are gone.
        HostedForms() = HostedFormSteps{};
        delete box_;
        delete Form00_Haupt;
        Form00_Haupt = nullptr;
        ProgramFolderTest::TearDown();
    }

    TFormUber* box_ = nullptr;
    bool online_ = true;
    std::vector<std::string> opened_;
};

TEST_F(AboutBoxTest, LayoutFollowsTheLanguage)
{
    struct Case
    {
        int32_t language;
        int height;
        bool international;
    };
    // One box is shown again for each row, so the order of the rows matters: language 2 keeps the
    // layout of the row before it, 498 high after language 1 but 224 high after language 0.
    const Case cases[] = {{0, 224, false}, {1, 498, true}, {2, 498, true}, {0, 224, false}, {2, 224, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Form00_Haupt->Language = c.language;
        ASSERT_TRUE(ShowActive(*box_));
        EXPECT_EQ(box_->height(), c.height);
        EXPECT_TRUE(box_->Panel_Kor->isVisible());
        EXPECT_EQ(box_->Panel_En->isVisible(), c.international);
        EXPECT_FALSE(box_->Panel_Vertrieb->isVisible());
        EXPECT_FALSE(box_->Panel_Autor->isVisible());
        EXPECT_EQ(box_->Button1->y(), c.height - 66);
        EXPECT_EQ(box_->Label39->y(), box_->Button1->y());
        EXPECT_TRUE(box_->Button1->geometry().bottom() < box_->height());
        EXPECT_EQ(box_->Label39->text(), "Ver. " RDTQ_VERSION_TEXT);
        Click(*box_->Button1);
        EXPECT_FALSE(box_->isVisible());
    }
}

TEST_F(AboutBoxTest, LinksOpenOnlyOnline)
{
    Form00_Haupt->Language = 1;
    ASSERT_TRUE(ShowActive(*box_));
    Click(*box_->Label19);
    Click(*box_->Label22);
    EXPECT_EQ(opened_, (std::vector<std::string>{"mailto:info@korvesta.com", "https://www.korvesta.co.uk/"}));
    EXPECT_EQ(box_->Label19->cursor().shape(), Qt::PointingHandCursor);

    online_ = false;
    opened_.clear();
    Click(*box_->Label20);
    EXPECT_TRUE(opened_.empty());
}

}  // namespace
