/*
 * Checks the decimal separator taken from a locale: its own comma or point, and a point where that
 * separator is no ASCII character.
 */
#include "platform/application.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(DecimalSeparator, IsTheLocalesOwnAndAPointWhereTheTextsCannotCarryIt)
{
    struct Case
    {
        QLocale::Language language;
        // The language alone does not decide: German gives a comma in Germany and a point in
        // Switzerland.
        QLocale::Territory territory;
        char expected;
    };
    const Case cases[] = {
        {QLocale::German, QLocale::Germany, ','},
        {QLocale::German, QLocale::Switzerland, '.'},
        {QLocale::English, QLocale::UnitedStates, '.'},
        {QLocale::French, QLocale::France, ','},
        {QLocale::Chinese, QLocale::China, '.'},
        {QLocale::Arabic, QLocale::Egypt, '.'},  // its separator lies beyond ASCII
    };
    for (const Case& c : cases) {
        const QLocale locale(c.language, c.territory);
        SCOPED_TRACE(locale.name().toStdString());
        EXPECT_EQ(DecimalSeparatorOf(locale), c.expected);
    }
}

}  // namespace
