#pragma once

#include <string>
#include <vector>

struct DesignModel;

// The anchor panel's size choices are minimums: the calculation takes a larger bolt, pin, strap
// or VX type where the chosen one does not pass, and one place's choice or need can raise the
// other places of its level. Each place whose choice the calculation overruled gets a line that
// says what was chosen, what was taken and why, in the user's language:
// "Horizontalverankerung oben links: gewählt M12, genommen M16, weil M12 hier nicht ausreicht
// (β_N = 1,23 > 1)".
std::vector<std::string> OverruledChoiceMessages(const DesignModel& m);

// Records those lines in the message list.
void RecordOverruledChoices(DesignModel& m);
