#include "texts/form_text_members.h"

#include <map>

std::string& FormTextMember(std::string_view form, std::string_view member)
{
    // A map keeps the address of every entry while others are added.
    static std::map<std::string, std::string, std::less<>> members;
    std::string key;
    key.reserve(form.size() + member.size() + 1);
    key.append(form).append(".").append(member);
    return members[key];
}
