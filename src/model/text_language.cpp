/*
 * Picks a text's language from two model fields: Language decides when it is German or English,
 * otherwise ReportLanguage does.
 */
#include "model/text_language.h"

#include "model/design_model.h"

namespace {

constexpr int32_t kGerman = 0;
constexpr int32_t kEnglish = 1;
constexpr int32_t kChinese = 2;

}  // namespace

int32_t TextLanguage(const DesignModel& m)
{
    if (m.Language == kGerman || m.Language == kEnglish)
        return m.Language;
    // Chinese, or a language the program does not know: the texts the setters left.
    return m.ReportLanguage == kEnglish ? kEnglish : kGerman;
}

bool InEnglish(const DesignModel& m)
{
    return TextLanguage(m) == kEnglish;
}

bool InChinese(const DesignModel& m)
{
    return m.Language == kChinese;
}

std::string InLanguage(const DesignModel& m, std::string_view german, std::string_view english,
                       std::string_view chinese)
{
    // With Language 2 and an empty Chinese text, the choice falls to ReportLanguage: 1 gives the
    // English text, any other value the German.
    if (m.Language == kChinese && !chinese.empty())
        return std::string(chinese);
    return std::string(InEnglish(m) ? english : german);
}
