#include <gtest/gtest.h>

#include "shell/Form_00_Haupt.h"

TEST(MainWindow, CaptionIsTheGermanTitle)
{
    TForm00_Haupt window(nullptr);
    EXPECT_TRUE(window.windowTitle().startsWith("Korvesta Panel Anker VX2 Bemessungsprogramm v"));
}
