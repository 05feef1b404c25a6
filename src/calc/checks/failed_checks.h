#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DesignModel;

// The verifications with a utilisation that the calculation report prints, and the lines the
// message list shows for those that fail. Both read the values the checks stored in the model;
// nothing here works a value out again.

// A utilisation fails unless it is at most 1: above 1, and also when it is no number. Exactly 1
// holds. The report prints a failing utilisation red.
bool UtilisationFails(double ratio);

// A place (level 0 bottom, 1 top; position 0 between, 1 left, 2 right) that needs a suction holder
// and whose suction force is beyond what the largest one carries: the message list names it and
// the report prints that force red.
bool SuctionBeyondLargestHolder(const DesignModel& m, int level, int position);

// The size class whose values the report prints: the rod class of a level (1..3, M12..M20), the
// strap class of a level's tooth anchors (1..4) and the pin class of a bottom place (1..3).
int PrintedRodClass(const DesignModel& m, int level);
int PrintedStrapClass(const DesignModel& m, int level);
int PrintedPinClass(const DesignModel& m, int position);

enum class VerificationKind
{
    VXAnchor,
    BoltBuckling,
    BoltBearing,
    Punching,
    PullOut,
    ToothAnchor,
    PinSteel,
    ConcreteEdge,
};

// One line of a verification table: its check, its place (level 0 bottom, 1 top; position 0
// between, 1 left, 2 right; a VX anchor has level 0 and the side it stands on) and the utilisation
// it prints.
struct VerificationLine
{
    VerificationKind kind;
    int level;
    int position;
    float ratio;
};

// Every line with a utilisation that the report prints for the position as calculated, in the
// report's order.
std::vector<VerificationLine> PrintedVerificationLines(const DesignModel& m);

// The message lines of the last calculation's failures, in the user's language (0 German, other
// languages English): each printed verification whose utilisation fails, each restraint level and
// each pin place for which even the last size class fails, each place whose suction force is
// beyond the largest suction anchor, and each VX anchor whose force is beyond type E.
std::vector<std::string> FailedCheckMessages(const DesignModel& m);

// Records those lines as problems of the running calculation (calc/calculation_messages.h).
void RecordFailedChecks(DesignModel& m);

// The name of a place in the user's language, as the message list and the report's tables call it:
// a fixing by its level (0 bottom, 1 top) and position (0 between, 1 left, 2 right), "unten
// rechts" / "bottom right"; a VX anchor by the side it stands on ("Mitte" / "centre" when it is the
// panel's only one).
std::string PlaceName(const DesignModel& m, int level, int position);
std::string AnchorPlaceName(const DesignModel& m, int side);
// The same in the given language (0 German, any other English), for lines a report prints in its
// own language.
std::string PlaceNameIn(int32_t language, int level, int position);
std::string AnchorPlaceNameIn(const DesignModel& m, int32_t language, int side);
