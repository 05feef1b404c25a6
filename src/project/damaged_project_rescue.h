#pragma once

#include <functional>
#include <optional>
#include <string>

class TForm00_Haupt;

// Opening a damaged project file. The file is never changed by opening it: the user is told what
// is wrong and where, which positions stand whole in it and which do not, and is offered to take
// the whole ones over into a new file of their choice (as Save as asks for one). The new file holds
// exactly those positions, byte for byte as the damaged file holds them.

// Says why the project file at `path` cannot be opened (`reason` names the file, what is wrong and
// where) and, when positions stand whole in it, offers to take them over. `mayReplace` is asked
// before an existing file is replaced. The path of the new file that holds them, or nothing when
// the user declined, cancelled or the new file could not be written (the user has been told).
std::optional<std::string> OfferDamagedProjectRescue(TForm00_Haupt& window, const std::string& path,
                                                     const std::string& reason,
                                                     const std::function<bool(const std::string&)>& mayReplace);
