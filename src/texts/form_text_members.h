#pragma once

#include <string>
#include <string_view>

// The string members that the language setters write into forms (the project tree's column
// captions, the update dialog's notices, the anchor panel's caption texts, ...). Their storage lives
// here, for the whole run, so that a setter can write a member of a form that is built later and a
// form reads what the last setter wrote. A form declares its member as a reference:
//     std::string& PositionWord = FormTextMember("Form01_Projektverwaltung", "PositionWord");
// Every member starts empty.
std::string& FormTextMember(std::string_view form, std::string_view member);
