/*
 * Checks the splash window's texts, layout and timer against a main window that supplies the
 * language. The splash reads the language from the global Form00_Haupt when it is shown, so one
 * splash can be hidden and shown again with another language.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "platform/controls.h"
#include "shell/Form_00_Haupt.h"
#include "shell/Form_Video_Laden.h"
#include "shell/program_folder_fixture.h"
#include "shell/version_info.h"

namespace {

class SplashTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        // The base comes first so that the main window is built inside the temporary program
        // folder, and the version values are set before either form exists. TearDown undoes this
        // in reverse and clears the global pointer, so it does not dangle.
        ProgramFolderTest::SetUp();
        SetVersionValuesForTesting("0.1.1.5", "0115");
        Form00_Haupt = new TForm00_Haupt(nullptr);
        splash = new TForm_VideoLaden(nullptr);
    }
    void TearDown() override
    {
        delete splash;
        delete Form00_Haupt;
        Form00_Haupt = nullptr;
        SetVersionValuesForTesting("", "");
        ProgramFolderTest::TearDown();
    }

    TForm_VideoLaden* splash = nullptr;
};

TEST_F(SplashTest, ShowsTheProgramOfTheLanguageAndTheVersion)
{
    struct Case
    {
        int32_t language;
        const char* name;
    };
    // Chinese keeps the name the splash showed before.
    const Case cases[] = {
        {2, "Korvesta Panel Anker Bemessungsprogramm"},
        {1, "Korvesta Panel Anchor design program"},
        {2, "Korvesta Panel Anchor design program"},
        {0, "Korvesta Panel Anker Bemessungsprogramm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Form00_Haupt->Language = c.language;
        splash->show();
        EXPECT_EQ(splash->L_ProgName->text(), c.name);
        EXPECT_EQ(splash->L_Ver->text(), "Ver. 0.1.1.5");
        EXPECT_EQ(splash->L_ProgName->pos(), QPoint(500, 25));
        EXPECT_EQ(splash->L_Ver->pos(), QPoint(500, 42));
        // The right edge is the last pixel inside the label: starting at 500 in a window 774 wide,
        // the label may be at most 274 pixels wide.
        EXPECT_LT(splash->L_ProgName->geometry().right(), splash->width()) << "the name is cut off";
        EXPECT_EQ(splash->Image_Load->pixmap().size(), QSize(770, 490));
        EXPECT_FALSE(splash->Image_Gif->pixmap().isNull());
        EXPECT_EQ(splash->size(), QSize(774, 491));
        splash->hide();
    }
}

TEST_F(SplashTest, TimerRunsFromCreationAndItsTickEndsTheSplash)
{
    EXPECT_TRUE(splash->Timer_VideoLaden->isActive());
    EXPECT_EQ(splash->Timer_VideoLaden->interval(), 5000);
    splash->show();
    // Calls the tick's handler directly instead of waiting out the 5000 ms interval.
    splash->Timer_VideoLadenTimer();
    EXPECT_FALSE(splash->isVisible());
}

}  // namespace
