#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct DesignModel;

// What ends a refusal. A refusal names every input that can end it, each with the values of its box
// that do, in one sentence of the user's language: "Ein Wandabstand ab 16,2 cm oder eine Auskragung
// der Vorsatzschicht bis 12,20 cm ist verwendbar." Where a value follows from the others by a plain
// bound the refusal gives it; where it goes through the geometry (a bracket worked out anew for it),
// a probe tries the box's values on a copy of the position, which changes nothing on screen.

// How the values of an input that end the refusal lie, cm.
enum class UsableRange
{
    From,     // low and more
    UpTo,     // up to high
    Between,  // low to high
    Above,    // more than low
    Below,    // less than high
};

struct UsableValue
{
    std::string field;    // the model field of the box ("Damm", "Vovb")
    std::string german;   // the input with its article, as the sentence names it: "ein Wandabstand"
    std::string english;  // "a wall distance"
    UsableRange range = UsableRange::From;
    double low = 0.0;
    double high = 0.0;
    int digits = 2;       // the decimals its box keeps
};

// The sentence that names every input with its values, in the order given; empty for none.
std::string UsableValuesSentence(const std::vector<UsableValue>& values, bool german);

// While it lives, the forms are read but never written: the probes of a refusal work the geometry
// out on a copy of the position, and that must show nothing on screen.
class FormsReadOnly
{
public:
    FormsReadOnly();
    ~FormsReadOnly();
    FormsReadOnly(const FormsReadOnly&) = delete;
    FormsReadOnly& operator=(const FormsReadOnly&) = delete;

private:
    struct Installed;
    std::unique_ptr<Installed> installed_;
};

// The least value in steps of the last of `digits` decimals from `low` to `high` for which `ends`
// holds, where it holds from some value on; nothing when it does not hold at `high`.
std::optional<double> LeastValueThatEnds(double low, double high, int digits, const std::function<bool(double)>& ends);
// The greatest such value, where `ends` holds up to some value; nothing when it does not hold at `low`.
std::optional<double> GreatestValueThatEnds(double low, double high, int digits,
                                            const std::function<bool(double)>& ends);

// The facing layer at a point is thickened by an edge band or a reinforcement: the inputs that set
// its thickness there besides the facing layer's own, which can end a refusal of what crosses it.
struct LayerThickening
{
    enum class Kind { None, TopBand, BottomBand, Reinforcement } kind = Kind::None;
    int reinforcement = 0;  // its number, for a reinforcement
};

// What thickens the layer of `thickness` at an upper (below the top edge by `fromEdge`) or lower
// point (above the bottom edge by `fromEdge`): the band that reaches it, else a reinforcement that
// gives that thickness there; `x`, `y` the point.
LayerThickening ThickeningAt(const DesignModel& m, bool upper, float fromEdge, float thickness, float x, float y);

// The box of the thickening's thickness, its current value and its name ("Auskragung der
// Vorsatzschicht", "Dicke der Verstärkung 2").
struct ThickeningBox
{
    std::string field;
    float value = 0.0f;
    std::string german;
    std::string english;
};
ThickeningBox ThicknessBoxOf(const DesignModel& m, const LayerThickening& t);
// The box of the band's height; empty field for a reinforcement.
ThickeningBox HeightBoxOf(const DesignModel& m, const LayerThickening& t);

// The values of such a box that end a refusal, the box named in the sentence as its caption reads.
UsableValue UsableValueOf(const ThickeningBox& box, UsableRange range, double low, double high, int digits);
