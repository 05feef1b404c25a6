#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct DesignModel;

// Which language a text the program shows is in, by one rule for every text it makes.
//
// German and English have a text for everything. Chinese has texts of its own only for the main
// window's title and tool hints, the project tree and the project data, position, about and update
// dialogs, and for the few messages given a Chinese text beside their German and English ones.
// Every other text (the anchor panel, the editor, the report, the parts list, the message list)
// stays in the language of the last German or English texts written: after German then Chinese
// they are German, after English then Chinese English. A text made in code takes that same
// language, so that a sentence never joins words of two languages (a box's caption that the panel
// editor's German texts name and an English sentence around it).

// German or English: the language of every text that has no Chinese text of its own.
int32_t TextLanguage(const DesignModel& m);
// True when that language is English.
bool InEnglish(const DesignModel& m);
// True when Chinese is chosen: a text that has a Chinese text of its own is shown in it.
bool InChinese(const DesignModel& m);
// The text in the language shown: `chinese` where Chinese is chosen and the text has one, else the
// German or the English one.
std::string InLanguage(const DesignModel& m, std::string_view german, std::string_view english,
                       std::string_view chinese = {});
