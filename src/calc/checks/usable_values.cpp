/*
 * Finds the limiting input values at which a caller's test holds and words them as one German or
 * English sentence. The two searches bisect over a grid of decimal steps, calling the test while a
 * read-only wrapper stands in for the form access, so that trial runs leave the forms untouched.
 * Separately, ThickeningAt tells which reinforcement or band gives the facing layer its thickness
 * at a point; its result selects the input box whose field name and captions UsableValueOf joins
 * with a range. UsableValuesSentence then turns a list of such values into text.
 */
#include "calc/checks/usable_values.h"

#include <algorithm>
#include <cmath>

#include "calc/form_access.h"
#include "model/design_model.h"
#include "platform/core/number_text.h"

namespace {

// The forms as they stand, read but never written: a probe of the geometry changes nothing on
// screen.
class ReadOnlyForms final : public FormAccess
{
public:
    explicit ReadOnlyForms(FormAccess& forms) : forms_(forms) {}
    // Writes are dropped, not remembered: Text after SetText still returns what the wrapped forms
    // hold, so a probe cannot pass values to itself through a control.
    void SetText(const std::string&, const std::string&, const std::string&) override {}
    std::string Text(const std::string& f, const std::string& c) const override { return forms_.Text(f, c); }
    void SetEnabled(const std::string&, const std::string&, bool) override {}
    void SetVisible(const std::string&, const std::string&, bool) override {}
    int ItemIndex(const std::string& f, const std::string& c) const override { return forms_.ItemIndex(f, c); }
    void SetItemIndex(const std::string&, const std::string&, int) override {}
    bool Checked(const std::string& f, const std::string& c) const override { return forms_.Checked(f, c); }
    std::string Cell(const std::string& f, const std::string& g, int col, int row) const override
    {
        return forms_.Cell(f, g, col, row);
    }
    std::string ItemText(const std::string& f, const std::string& c, int index) const override
    {
        return forms_.ItemText(f, c, index);
    }
    void SetCell(const std::string&, const std::string&, int, int, const std::string&) override {}
    int ControlWidth(const std::string& f, const std::string& c) const override { return forms_.ControlWidth(f, c); }
    int ControlHeight(const std::string& f, const std::string& c) const override { return forms_.ControlHeight(f, c); }
    void AddMessage(const std::string&) override {}
    void ClearMessages() override {}

private:
    FormAccess& forms_;
};

std::string Centimetres(double value, int digits)
{
    return FormatFixed(value, 15, digits) + " cm";
}

// The open ranges read a single bound, low for From and Above, high for UpTo and Below; the other
// one never reaches the text.
std::string ValuesOf(const UsableValue& v, bool german)
{
    const std::string low = Centimetres(v.low, v.digits);
    const std::string high = Centimetres(v.high, v.digits);
    switch (v.range) {
    case UsableRange::From: return (german ? "ab " : "from ") + low;
    case UsableRange::UpTo: return (german ? "bis " : "up to ") + high;
    case UsableRange::Between: return german ? "von " + low + " bis " + high : "from " + low + " to " + high;
    case UsableRange::Above: return (german ? "über " : "above ") + low;
    case UsableRange::Below: return (german ? "unter " : "below ") + high;
    }
    return {};
}

// The sentence starts with the first input's article.
std::string Capitalised(std::string text)
{
    // Only a plain ASCII letter is raised; text starting with any other byte stays as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = char(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

// Keeps a reference to the access found at construction, which must outlive this object because
// both the reads and the restoring go through it.
struct FormsReadOnly::Installed
{
    explicit Installed(FormAccess& forms) : previous(forms), readOnly(forms) {}
    FormAccess& previous;
    ReadOnlyForms readOnly;
};

// Forms() is read before the wrapper is installed, so previous is the access to restore. A nested
// instance wraps the outer wrapper.
FormsReadOnly::FormsReadOnly() : installed_(std::make_unique<Installed>(Forms()))
{
    SetFormAccess(&installed_->readOnly);
}

FormsReadOnly::~FormsReadOnly()
{
    // Puts back what this instance found, so nested instances must end in reverse order of
    // creation.
    SetFormAccess(&installed_->previous);
}

std::string UsableValuesSentence(const std::vector<UsableValue>& values, bool german)
{
    std::string sentence;
    for (size_t k = 0; k < values.size(); ++k) {
        // The last value is joined by "or", earlier ones by commas: three values read "A, B or C
        // can be used."
        if (k > 0)
            sentence += k + 1 < values.size() ? ", " : (german ? " oder " : " or ");
        sentence += (german ? values[k].german : values[k].english) + " " + ValuesOf(values[k], german);
    }
    if (sentence.empty())
        return sentence;
    return Capitalised(sentence) + (german ? " ist verwendbar." : " can be used.");
}

// The test must be monotone: once it holds, it holds for every larger value up to high. With low
// 12.03, high 15 and one digit the grid runs from 12.1 to 15.0; a test that holds from 13.37 on
// gives 13.4. The last value probed need not be the one returned, so state left behind by the test
// may belong to another value.
std::optional<double> LeastValueThatEnds(double low, double high, int digits, const std::function<bool(double)>& ends)
{
    FormsReadOnly readOnly;
    const double step = std::pow(10.0, -digits);
    long first = std::lround(std::ceil(low / step - 1e-9));
    // The small margin absorbs division error: 0.3 / 0.1 falls just below 3 in doubles, and floor
    // alone would lose that grid point.
    long last = std::lround(std::floor(high / step + 1e-9));
    // If even the largest grid value fails, a monotone test holds nowhere in the range.
    if (first > last || !ends(double(last) * step))
        return std::nullopt;
    if (ends(double(first) * step))
        return double(first) * step;
    // ends(last) holds, ends(first) does not.
    while (last - first > 1) {
        // With a gap of at least 2 the middle lies strictly between the bounds, so each pass
        // shrinks the interval and the loop ends.
        const long middle = first + (last - first) / 2;
        if (ends(double(middle) * step))
            last = middle;
        else
            first = middle;
    }
    return double(last) * step;
}

// The mirror case: the test must hold from low up to some bound and fail beyond it. On the whole
// numbers 4 to 11 with a bound of 7 it probes 7, 9 and 8 after the ends and returns 7.
std::optional<double> GreatestValueThatEnds(double low, double high, int digits,
                                            const std::function<bool(double)>& ends)
{
    FormsReadOnly readOnly;
    const double step = std::pow(10.0, -digits);
    long first = std::lround(std::ceil(low / step - 1e-9));
    long last = std::lround(std::floor(high / step + 1e-9));
    if (first > last || !ends(double(first) * step))
        return std::nullopt;
    if (ends(double(last) * step))
        return double(last) * step;
    // ends(first) holds, ends(last) does not.
    while (last - first > 1) {
        const long middle = first + (last - first) / 2;
        if (ends(double(middle) * step))
            first = middle;
        else
            last = middle;
    }
    return double(first) * step;
}

// Thicknesses are compared exactly, so the caller must pass the stored value itself and not a
// rounded one.
LayerThickening ThickeningAt(const DesignModel& m, bool upper, float fromEdge, float thickness, float x, float y)
{
    if (thickness == m.Vors)
        return {};
    // A later reinforcement overrides an earlier one, and both the band.
    for (int i = std::clamp(m.ReinforcementCount, int32_t{0}, int32_t{kMaxItems}); i >= 1; --i) {
        if (x < m.VerX[i] || x > m.VerX[i] + m.VerL[i] || y < m.VerY[i] || y > m.VerY[i] + m.VerH[i])
            continue;
        if (m.VerLage[i] + m.VerDicke[i] == thickness)
            return {LayerThickening::Kind::Reinforcement, i};
        // Only the highest-numbered reinforcement covering the point is compared; when its
        // thickness differs, lower-numbered ones are skipped and the bands are tried.
        break;
    }
    if (upper && fromEdge <= m.Vovo && thickness == m.Vovb)
        return {LayerThickening::Kind::TopBand, 0};
    if (!upper && fromEdge <= m.Vuvo && thickness == m.Vuvb)
        return {LayerThickening::Kind::BottomBand, 0};
    return {};
}

ThickeningBox ThicknessBoxOf(const DesignModel& m, const LayerThickening& t)
{
    switch (t.kind) {
    case LayerThickening::Kind::TopBand:
        return {"Vovb", m.Vovb, "Auskragung der Vorsatzschicht", "Reinforcement of facing layer"};
    case LayerThickening::Kind::BottomBand:
        return {"Vuvb", m.Vuvb, "Verstärkung der Vorsatzschicht", "Reinforcement of facing layer"};
    case LayerThickening::Kind::Reinforcement: {
        const std::string number = std::to_string(t.reinforcement);
        // The box holds VerDicke alone, while ThickeningAt matched VerLage + VerDicke: with 7 and
        // 5 the layer is 12 thick but the box shows 5.
        return {"VerDicke[" + number + "]", m.VerDicke[t.reinforcement], "Dicke der Verstärkung " + number,
                "Thickness of reinforcement " + number};
    }
    case LayerThickening::Kind::None: break;
    }
    return {};
}

ThickeningBox HeightBoxOf(const DesignModel& m, const LayerThickening& t)
{
    if (t.kind == LayerThickening::Kind::TopBand)
        return {"Vovo", m.Vovo, "Höhe der Auskragung", "Height of overhang"};
    if (t.kind == LayerThickening::Kind::BottomBand)
        return {"Vuvo", m.Vuvo, "Breite der Verstärkung", "Width of reinforcement"};
    // A reinforcement has no height box here, so it gets an empty one, as None does.
    return {};
}

UsableValue UsableValueOf(const ThickeningBox& box, UsableRange range, double low, double high, int digits)
{
    // Every caption of these boxes is a feminine noun in German; mid-sentence the English one is in
    // lower case.
    std::string english = box.english;
    // "Height of overhang" becomes "a height of overhang"; Capitalised raises the article again if
    // the value opens the sentence.
    if (!english.empty() && english[0] >= 'A' && english[0] <= 'Z')
        english[0] = char(english[0] - 'A' + 'a');
    return {box.field, "eine " + box.german, "a " + english, range, low, high, digits};
}
