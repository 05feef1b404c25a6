#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The mounting parts of a position: one entry per part, named and ordered as the project file's
// "Einbau_Montageteile" element holds them. The name begins with the part's category key, then
// the anchor side (Li, Mi, Re) and, for the fastening parts, the anchorage level (Ob, Un).
constexpr int kMountingPartCount = 66;

constexpr std::array<const char*, kMountingPartCount> kMountingPartNames = {
    "ObteilLi",     "ObteilRe",     "GewStangeLi",  "GewStangeRe",  "GarniturLi",   "GarniturRe",
    "ZusBewLi",     "ZusBewZusLi",  "ZusBewRe",     "ZusBewZusRe",  "BefOTeilLi",   "BefOTeilRe",
    "DornLi",       "DornMi",       "DornRe",       "HuelseLi",     "HuelseMi",     "HuelseRe",
    "SchraubLiOb",  "SchraubMiOb",  "SchraubReOb",  "SchraubLiUn",  "SchraubMiUn",  "SchraubReUn",
    "MutterLiOb",   "MutterMiOb",   "MutterReOb",   "MutterLiUn",   "MutterMiUn",   "MutterReUn",
    "UScheibeLiOb", "UScheibeMiOb", "UScheibeReOb", "UScheibeLiUn", "UScheibeMiUn", "UScheibeReUn",
    "GewHulLiOb",   "GewHulMiOb",   "GewHulReOb",   "GewHulLiUn",   "GewHulMiUn",   "GewHulReUn",
    "NagTelLiOb",   "NagTelMiOb",   "NagTelReOb",   "NagTelLiUn",   "NagTelMiUn",   "NagTelReUn",
    "SogHaltLiOb",  "SogHaltMiOb",  "SogHaltReOb",  "SogHaltLiUn",  "SogHaltMiUn",  "SogHaltReUn",
    "SchieneLiOb",  "SchieneMiOb",  "SchieneReOb",  "SchieneLiUn",  "SchieneMiUn",  "SchieneReUn",
    "ZALascheLiOb", "ZALascheMiOb", "ZALascheReOb", "ZALascheLiUn", "ZALascheMiUn", "ZALascheReUn",
};

// True for the six parts that carry no article number.
bool MountingPartHasNoArticleNumber(int index);
// The index of the part of that name in kMountingPartNames, or -1 for a name that is none.
int MountingPartIndex(std::string_view name);

struct MountingPartEntry
{
    std::string EBT1;    // article number
    std::string EBT2;    // description
    int32_t EBT3 = 0;    // pieces per piece of the position; 0 when the position does not use it
};
