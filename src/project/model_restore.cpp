#include "project/model_restore.h"

#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "calc/calculation_messages.h"
#include "calc/checks/anchor_checks.h"
#include "calc/form_access.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/input_check.h"
#include "calc/loads/calculation_driver.h"
#include "calc/loads/wind_loads.h"
#include "editor/ZEL_Form1.h"
#include "model/design_model_reset.h"
#include "model/typed_distances.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/core/quoted_text.h"
#include "platform/focus_watcher.h"
#include "platform/form_registry.h"
#include "platform/string_grid.h"
#include "project/control_binding.h"
#include "shell/Form_00_Haupt.h"
#include "model/text_language.h"

namespace {

// Points of a free outline.
constexpr int kOutlinePointSlots = 101;

// A model field named by a binding tag: a 32-bit float, a 64-bit float or a 32-bit integer.
using FieldRef = std::variant<std::monostate, float*, double*, int32_t*>;
using FieldOf = std::function<FieldRef(DesignModel&, int index)>;

FieldRef Ref(float& value) { return &value; }
FieldRef Ref(double& value) { return &value; }
FieldRef Ref(int32_t& value) { return &value; }

template <typename Array>
FieldRef Element(Array& array, int index)
{
    if (index < 0 || size_t(index) >= std::size(array))
        return {};
    return Ref(array[size_t(index)]);
}

#define RDTQ_SCALAR(name) {#name, [](DesignModel& m, int index) { return index < 0 ? Ref(m.name) : FieldRef{}; }}
#define RDTQ_ARRAY(name) {#name, [](DesignModel& m, int index) { return Element(m.name, index); }}

// The model variables that the tags of the stored edits and combo boxes name.
const std::map<std::string, FieldOf>& Fields()
{
    static const std::map<std::string, FieldOf> fields = {
        RDTQ_SCALAR(Vors), RDTQ_SCALAR(Damm), RDTQ_SCALAR(EckAbst), RDTQ_SCALAR(Betonwichte), RDTQ_SCALAR(TQLiX),
        RDTQ_SCALAR(TQReX), RDTQ_SCALAR(VXLiX), RDTQ_SCALAR(VXReX), RDTQ_SCALAR(VXLiY), RDTQ_SCALAR(VXReY),
        RDTQ_SCALAR(hxWert1), RDTQ_SCALAR(hxWert2), RDTQ_SCALAR(ReibKraftLi), RDTQ_SCALAR(ReibKraftRe),
        RDTQ_SCALAR(HulsObLiX), RDTQ_SCALAR(HulsObReX), RDTQ_SCALAR(HulsObLiY), RDTQ_SCALAR(HulsObReY),
        RDTQ_SCALAR(HulsUnLiX), RDTQ_SCALAR(HulsUnReX), RDTQ_SCALAR(HulsUnLiY), RDTQ_SCALAR(HulsUnReY),
        RDTQ_ARRAY(DornZ), RDTQ_SCALAR(Wdd), RDTQ_SCALAR(Wsd), RDTQ_SCALAR(BWLageH), RDTQ_SCALAR(GebHo),
        RDTQ_SCALAR(BerArt), RDTQ_SCALAR(BInd), RDTQ_SCALAR(Bede), RDTQ_SCALAR(IBew), RDTQ_ARRAY(TQTypVor),
        RDTQ_ARRAY(TQAusf), RDTQ_ARRAY(TQArt), RDTQ_ARRAY(TQLang), RDTQ_SCALAR(ObTeilTyp1), RDTQ_SCALAR(AuflagerTyp),
        RDTQ_SCALAR(ReibKoef), RDTQ_SCALAR(VXTypLi), RDTQ_SCALAR(VXTypRe), RDTQ_ARRAY(VerAnkTypOb),
        RDTQ_ARRAY(VerAnkTypUn), RDTQ_ARRAY(VerAnkBereichOb), RDTQ_ARRAY(VerAnkBereichUn), RDTQ_SCALAR(WindCB),
        RDTQ_SCALAR(WZon), RDTQ_SCALAR(GelKat), RDTQ_SCALAR(BWLage), RDTQ_SCALAR(SeiVer_hd), RDTQ_SCALAR(BereichD),
        RDTQ_SCALAR(BereichS), RDTQ_SCALAR(Holi), RDTQ_SCALAR(Hoeh), RDTQ_SCALAR(Lges), RDTQ_SCALAR(Bges),
        RDTQ_SCALAR(Firs), RDTQ_SCALAR(Fiab), RDTQ_SCALAR(Ubom), RDTQ_SCALAR(Fiabv), RDTQ_SCALAR(UbolTS),
        RDTQ_SCALAR(Ubor), RDTQ_SCALAR(Ubli), RDTQ_SCALAR(UborTS), RDTQ_SCALAR(Ubre), RDTQ_SCALAR(Ubur),
        RDTQ_SCALAR(Umbl), RDTQ_SCALAR(Umbr), RDTQ_SCALAR(Vorl), RDTQ_SCALAR(Vorr), RDTQ_SCALAR(Vovb),
        RDTQ_SCALAR(Vovo), RDTQ_SCALAR(Fell), RDTQ_SCALAR(Felb), RDTQ_SCALAR(Vuvb), RDTQ_SCALAR(Vuvo),
        RDTQ_ARRAY(AY), RDTQ_ARRAY(AX), RDTQ_ARRAY(AH), RDTQ_ARRAY(AL), RDTQ_ARRAY(ARY), RDTQ_ARRAY(ARX),
        RDTQ_ARRAY(ARD), RDTQ_ARRAY(APY), RDTQ_ARRAY(APX), RDTQ_ARRAY(VerY), RDTQ_ARRAY(VerX), RDTQ_ARRAY(VerH),
        RDTQ_ARRAY(VerL), RDTQ_SCALAR(DammEck), RDTQ_SCALAR(EckBoltObX), RDTQ_SCALAR(HulsMiOY),
        RDTQ_SCALAR(HulsMiUY), RDTQ_SCALAR(EckBoltUnX), RDTQ_SCALAR(FE_StepFak), RDTQ_SCALAR(FE_AsBew),
        RDTQ_SCALAR(FE_DelT),
    };
    return fields;
}

#undef RDTQ_SCALAR
#undef RDTQ_ARRAY

// "AX[5]" names element 5 of AX, "Vors" the field itself; nothing for an unknown name or index.
FieldRef FieldOfTag(DesignModel& m, const std::string& tag)
{
    std::string name = tag;
    int index = -1;
    if (const size_t open = tag.find('['); open != std::string::npos) {
        const size_t close = tag.find(']', open);
        if (close == std::string::npos)
            return {};
        name = tag.substr(0, open);
        const std::string number = tag.substr(open + 1, close - open - 1);
        if (number.empty() || number.size() > 3 || number.find_first_not_of("0123456789") != std::string::npos)
            return {};
        index = std::stoi(number);
    }
    const auto field = Fields().find(name);
    return field == Fields().end() ? FieldRef{} : field->second(m, index);
}

// Stores a number text of a control into the field; a text that is no number leaves the field.
void Assign(const FieldRef& field, const std::string& text)
{
    double value = 0.0;
    if (std::holds_alternative<std::monostate>(field) || !TryTextToFloat(text, value) || !std::isfinite(value))
        return;
    if (float* const* f = std::get_if<float*>(&field))
        **f = float(value);
    else if (double* const* d = std::get_if<double*>(&field))
        **d = value;
    else if (int32_t* const* i = std::get_if<int32_t*>(&field))
        **i = int32_t(std::lround(std::clamp(value, -2.0e9, 2.0e9)));
}

template <typename Control>
Control* Find(const char* formClass, const QString& name)
{
    QWidget* form = FindFormByClassName(QString::fromLatin1(formClass));
    return form ? dynamic_cast<Control*>(FindFormComponent(form, name)) : nullptr;
}

bool Checked(const char* formClass, const QString& name)
{
    if (auto* item = Find<TMenuItem>(formClass, name))
        return item->Checked();
    if (auto* box = Find<TCheckBox>(formClass, name))
        return box->Checked();
    return false;
}

// The bound edits of a form whose tags name model variables, into their fields.
void AssignEdits(DesignModel& m, const char* formClass, const std::function<bool(const QString&)>& take)
{
    for (const BoundControl& bound : BoundControls()) {
        if (bound.formClass != QLatin1String(formClass) || bound.className != QLatin1String("TEdit") ||
            bound.tag == bound.control || !take(bound.control))
            continue;
        if (auto* edit = Find<TEdit>(formClass, bound.control))
            Assign(FieldOfTag(m, bound.tag.toStdString()), edit->Text().toStdString());
    }
}

// The combo boxes of a form: the value of the tag the file gave back, into the field it names.
void AssignCombos(DesignModel& m, const char* formClass)
{
    for (const BoundControl& bound : BoundControls()) {
        if (bound.formClass != QLatin1String(formClass) || bound.className != QLatin1String("TComboBox"))
            continue;
        auto* combo = Find<TComboBox>(formClass, bound.control);
        if (!combo)
            continue;
        const std::string tag = combo->ImeName().toStdString();
        const size_t equals = tag.rfind('=');
        if (equals == std::string::npos)
            continue;
        std::string name = tag.substr(0, equals);
        // Both upper-part boxes show the model's one upper-part type.
        if (name == "ObTeilTyp2")
            name = "ObTeilTyp1";
        Assign(FieldOfTag(m, name), NumberTextFromFile(tag.substr(equals + 1)));
        if (bound.control == QLatin1String("CB_Reibung")) {
            const std::string hint = combo->Hint().toStdString();
            if (const size_t at = hint.rfind('='); at != std::string::npos)
                Assign(FieldOfTag(m, "ReibKoef"), NumberTextFromFile(hint.substr(at + 1)));
        }
    }
}

struct StoredText
{
    std::string field;    // a model field's tag ("Lges", "AX[3]")
    std::string control;  // the edit that shows it, or empty for a count
    std::string text;
    std::string formClass;
    bool input = true;    // the box was one the user could type into: enabled and shown
};

struct LoadNotes
{
    std::vector<std::pair<std::string, std::string>> cuts;  // German, English
    std::vector<StoredText> numbers;
    std::vector<std::pair<std::string, bool>> typed;  // a distance's field, typed
};

LoadNotes& Notes()
{
    static LoadNotes notes;
    return notes;
}

// Digits after the decimal separator of a stored number text: a value that this text rounds is
// the value as written.
int DecimalsOf(const std::string& text)
{
    const size_t separator = text.find_first_of(".,");
    if (separator == std::string::npos)
        return 0;
    int digits = 0;
    for (size_t i = separator + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++digits;
    return digits;
}

// The value the position uses for a stored field: an edit's model field, or an item count.
std::optional<double> UsedValue(DesignModel& m, const std::string& field)
{
    const std::pair<const char*, int32_t*> counts[] = {{"RectOpeningCount", &m.RectOpeningCount},
                                                       {"RoundOpeningCount", &m.RoundOpeningCount},
                                                       {"PolygonOpeningCount", &m.PolygonOpeningCount},
                                                       {"ReinforcementCount", &m.ReinforcementCount}};
    for (const auto& [name, count] : counts)
        if (field == name)
            return double(*count);
    return ModelValueOfTag(m, field);
}

// Captions of the boxes that show no caption of their own as a hint: German, English.
struct BoxCaption
{
    const char* control;
    const char* german;
    const char* english;
};
constexpr BoxCaption kBoxCaptions[] = {
    {"E_WandDicke", "Wanddicke", "Wall thickness"},
    {"E_Wandabstand", "Wandabstand", "Wall distance"},
    {"E_Eckabstand", "Eckwand", "Corner wall"},
    {"E_Betonwichte", "Betonwichte", "Concrete unit weight"},
    {"E_Lli_TQ", "TQ Lage links", "TQ position left"},
    {"E_Lre_TQ", "TQ Lage rechts", "TQ position right"},
    {"E_VXLiX", "VX2 l1 links", "VX2 l1 left"},
    {"E_VXReX", "VX2 l1 rechts", "VX2 l1 right"},
    {"E_br1_Li", "br links", "br left"},
    {"E_br2_Re", "br rechts", "br right"},
    {"E_hx1_Li", "hx links", "hx left"},
    {"E_hx2_Re", "hx rechts", "hx right"},
    {"E_ReibKraftLi", "Reibungskraft unten links", "Friction force at the bottom left"},
    {"E_ReibKraftRe", "Reibungskraft unten rechts", "Friction force at the bottom right"},
    {"E_HulsL2Li", "Hülse oben l2 links", "Upper sleeve l2 left"},
    {"E_HulsL2Re", "Hülse oben l2 rechts", "Upper sleeve l2 right"},
    {"E_HulsHoLi", "Hülse oben ho links", "Upper sleeve ho left"},
    {"E_HulsHoRe", "Hülse oben ho rechts", "Upper sleeve ho right"},
    {"E_HulsL3Li", "Hülse unten l3 links", "Lower sleeve l3 left"},
    {"E_HulsL3Re", "Hülse unten l3 rechts", "Lower sleeve l3 right"},
    {"E_HulsHuLi", "Hülse unten hu links", "Lower sleeve hu left"},
    {"E_HulsHuRe", "Hülse unten hu rechts", "Lower sleeve hu right"},
    {"E_HulsHuLiZ", "Tiefe der Verstiftung links", "Pin depth left"},
    {"E_HulsHuReZ", "Tiefe der Verstiftung rechts", "Pin depth right"},
    {"E_Winddruck", "Winddruck", "Wind pressure"},
    {"E_Windsog", "Windsog", "Wind suction"},
    {"E_Bauwerkstandort", "Bauwerksstandort", "Building site"},
    {"E_Bauwerkhoehe", "Bauwerkshöhe", "Building height"},
    {"E_BoltOben", "Befestigung oben", "Upper fixing"},
    {"E_BoltUnten", "Befestigung unten", "Lower fixing"},
    {"E_FE_Step", "FE-Schrittweite", "FE step"},
    {"E_FE_Bew", "FE-Bewehrung", "FE reinforcement"},
    {"E_FE_Tem_Dif", "Temperaturdifferenz", "Temperature difference"},
};

// The item boxes of the panel editor, by the array their tag names.
struct ItemCaption
{
    const char* array;
    const char* germanKind;
    const char* englishKind;
    const char* value;  // the same word in both languages, or the German one
    const char* englishValue;
};
constexpr ItemCaption kItemCaptions[] = {
    {"AY", "Rechteckige Öffnung", "Rectangular opening", "Y", "Y"},
    {"AX", "Rechteckige Öffnung", "Rectangular opening", "X", "X"},
    {"AH", "Rechteckige Öffnung", "Rectangular opening", "Höhe", "height"},
    {"AL", "Rechteckige Öffnung", "Rectangular opening", "Breite", "width"},
    {"ARY", "Runde Öffnung", "Round opening", "Y", "Y"},
    {"ARX", "Runde Öffnung", "Round opening", "X", "X"},
    {"ARD", "Runde Öffnung", "Round opening", "Durchmesser", "diameter"},
    {"APY", "Polygonale Öffnung", "Polygonal opening", "Y", "Y"},
    {"APX", "Polygonale Öffnung", "Polygonal opening", "X", "X"},
    {"VerY", "Verstärkung", "Reinforcement", "Y", "Y"},
    {"VerX", "Verstärkung", "Reinforcement", "X", "X"},
    {"VerH", "Verstärkung", "Reinforcement", "Höhe", "height"},
    {"VerL", "Verstärkung", "Reinforcement", "Breite", "width"},
};

// The counts of items, which no box shows.
constexpr BoxCaption kCountCaptions[] = {
    {"RectOpeningCount", "Anzahl der rechteckigen Öffnungen", "Number of rectangular openings"},
    {"RoundOpeningCount", "Anzahl der runden Öffnungen", "Number of round openings"},
    {"PolygonOpeningCount", "Anzahl der polygonalen Öffnungen", "Number of polygonal openings"},
    {"ReinforcementCount", "Anzahl der Verstärkungen", "Number of reinforcements"},
};

// What the user calls a stored value: the caption of its box as the screen shows it (the hint
// that names the box, or the caption beside it), or the item and value an item box stands for.
std::string CaptionOf(const StoredText& stored, bool english)
{
    if (stored.control.empty()) {
        for (const BoxCaption& count : kCountCaptions)
            if (stored.field == count.control)
                return english ? count.english : count.german;
        return stored.field;
    }
    for (const BoxCaption& box : kBoxCaptions)
        if (stored.control == box.control)
            return english ? box.english : box.german;
    if (const size_t open = stored.field.find('['); open != std::string::npos)
        for (const ItemCaption& item : kItemCaptions)
            if (stored.field.compare(0, open, item.array) == 0)
                return std::string(english ? item.englishKind : item.germanKind) + " " +
                       stored.field.substr(open + 1, stored.field.find(']') - open - 1) + ", " +
                       (english ? item.englishValue : item.value);
    if (auto* edit = Find<TEdit>(stored.formClass.c_str(), QString::fromStdString(stored.control)))
        if (!edit->Hint().isEmpty())
            return edit->Hint().toStdString();
    return stored.control;
}

}  // namespace

std::string LeftEditCaption(const std::string& input, bool english)
{
    auto* edit = qobject_cast<TEdit*>(FocusWatcher::ExitingControl());
    if (!edit || edit->Text().toStdString() != input)
        return {};
    StoredText stored{edit->ImeName().toStdString(), edit->objectName().toStdString(), input, {}, true};
    for (QWidget* form : RegisteredForms())
        if (FindFormComponent(form, edit->objectName()) == static_cast<ControlProperties*>(edit))
            stored.formClass = FormClassName(form).toStdString();
    if (stored.formClass.empty())
        return edit->Hint().isEmpty() ? stored.control : edit->Hint().toStdString();
    return CaptionOf(stored, english);
}

namespace {

// The value the position uses, as its box shows it: with the decimals of the box's text.
std::string ShownValue(const StoredText& stored, double used)
{
    std::string shown = stored.text;
    if (!stored.control.empty())
        if (auto* edit = Find<TEdit>(stored.formClass.c_str(), QString::fromStdString(stored.control)))
            shown = edit->Text().toStdString();
    double value = 0.0;
    if (!TryTextToFloat(shown, value))
        shown = stored.text;
    return FormatFixed(used, 15, DecimalsOf(shown));
}

// The lines that name what the load changed, in the window's language. A box the user cannot type
// into (disabled or hidden) shows what the program worked out, which the load works out again.
std::vector<std::string> LoadChangeLines(TForm00_Haupt& window)
{
    const bool english = InEnglish(window);
    std::vector<std::string> lines;
    for (const auto& [german, englishLine] : Notes().cuts)
        lines.push_back(english ? englishLine : german);
    for (const StoredText& stored : Notes().numbers) {
        const std::optional<double> used = UsedValue(window, stored.field);
        // An empty edit holds no value to change (the edits of unused items).
        if (!used || stored.text.find_first_not_of(" \t") == std::string::npos)
            continue;
        double written = 0.0;
        const bool number = TryTextToFloat(stored.text, written) && std::isfinite(written);
        // A box the user cannot type into shows what the program works out, which the load works out
        // again; only a stored text that is no value such a box can show is damage to be named.
        if (!stored.input && number && std::fabs(written) <= double(std::numeric_limits<float>::max()))
            continue;
        const double tolerance = 0.5 * std::pow(10.0, -DecimalsOf(stored.text)) + 1e-6 * std::fabs(written);
        if (number && std::fabs(written - *used) <= tolerance)
            continue;
        const std::string name = CaptionOf(stored, english);
        const std::string quoted = "\"" + QuotedExcerpt(stored.text) + "\"";
        const std::string shown = ShownValue(stored, *used);
        lines.push_back(english ? "Changed on loading: " + name + " is stored as " + quoted + "; used: " + shown + "."
                                : "Beim Laden geändert: " + name + " ist als " + quoted + " gespeichert; verwendet: " +
                                      shown + ".");
    }
    return lines;
}

// Item values that no control stores get what a new item of that kind gets.
void DefaultItemValues(DesignModel& m)
{
    for (int i = 1; i <= std::clamp(m.RectOpeningCount, 0, kMaxItems); ++i) {
        m.ALage[i] = 0.0f;
        m.ADicke[i] = m.Vors;
    }
    for (int i = 1; i <= std::clamp(m.RoundOpeningCount, 0, kMaxItems); ++i) {
        m.ARA[i] = 0.0f;
        m.ARE[i] = 360.0f;
        m.RoundOpeningFullCircle[i] = 1;
        m.ARLage[i] = 0.0f;
        m.ARDicke[i] = m.Vors;
    }
    const int polygons = std::clamp(m.PolygonOpeningCount, 0, kMaxItems);
    const float smallest = std::min({m.Lges, m.Holi, m.Hoeh});
    const float w = std::trunc(smallest / float(polygons + 1));
    const float h = std::trunc(smallest / 3.0f);
    for (int i = 1; i <= polygons; ++i) {
        m.APX[i] = std::trunc(float(2 * i - 1) * w - w / 2.0f);
        m.APY[i] = h;
        m.PolygonPointCount[i] = 6;
        const float xs[6] = {0, 0, std::trunc(0.25f * w), std::trunc(0.75f * w), w, w};
        const float ys[6] = {0, std::trunc(0.8f * h), h, h, std::trunc(0.8f * h), 0};
        // The outline's points are numbered from 1.
        for (int p = 0; p < 6; ++p) {
            m.PolygonPointX[i][p + 1] = xs[p];
            m.PolygonPointY[i][p + 1] = ys[p];
        }
        m.APLage[i] = 0.0f;
        m.APDicke[i] = m.Vors;
    }
    for (int i = 1; i <= std::clamp(m.ReinforcementCount, 0, kMaxItems); ++i) {
        m.VerLage[i] = m.Vors;
        m.VerDicke[i] = m.Damm / 2.0f;
    }
}

bool IsItemEdit(const QString& name)
{
    bool ok = false;
    const int number = name.mid(4).toInt(&ok);
    return name.startsWith(QLatin1String("Edit")) && ok && number >= 28;
}

// Which distances the user typed, as the file says; a file without the marks is read as such files
// always were.
void RestoreTypedMarks(DesignModel& m)
{
    MarkDistancesTypedUnlessAtStart(m);
    for (const auto& [field, typed] : Notes().typed)
        if (int32_t* mark = TypedMarkOf(m, field))
            *mark = typed ? 1 : 0;
}

void ReplayAnchorPanel(TForm00_Haupt& m)
{
    TForm02_Anker* anchors = Form02_Anker;
    if (!anchors)
        return;
    const char* const form = "TForm02_Anker";
    // The presence replay may put the anchors' distances back to their defaults, or one side's to
    // the other's; the stored ones, and their boxes as the file held them, are what the user set.
    // A box left showing the other side's distance is taken back into the model by the next write
    // or calculation.
    const float leftDistance = m.VXLiX;
    const float rightDistance = m.VXReX;
    const QString leftText = anchors->E_VXLiX ? anchors->E_VXLiX->Text() : QString();
    const QString rightText = anchors->E_VXReX ? anchors->E_VXReX->Text() : QString();
    if (Checked(form, QStringLiteral("VX2vorhandenLi")))
        anchors->VX2vorhandenLiClick();
    if (Checked(form, QStringLiteral("VX2nichtvorhandenLi")))
        anchors->VX2nichtvorhandenLiClick();
    if (auto* combo = Find<TComboBox>(form, QStringLiteral("CB_VX2AnkerTypRe"))) {
        const std::string tag = combo->ImeName().toStdString();
        if (const size_t at = tag.rfind('='); at != std::string::npos)
            Assign(FieldOfTag(m, "VXTypRe"), tag.substr(at + 1));
    }
    if (Checked(form, QStringLiteral("VX2vorhandenRe")))
        anchors->VX2vorhandenReClick();
    if (Checked(form, QStringLiteral("VX2nichtvorhandenRe")))
        anchors->VX2nichtvorhandenReClick();
    m.VXLiX = leftDistance;
    m.VXReX = rightDistance;
    if (anchors->E_VXLiX)
        anchors->E_VXLiX->SetText(leftText);
    if (anchors->E_VXReX)
        anchors->E_VXReX->SetText(rightText);

    // Anchorages: the types first, then the lists for them, the choices and the rows.
    const int savedUpper[3] = {m.VerAnkBereichOb[0], m.VerAnkBereichOb[1], m.VerAnkBereichOb[2]};
    const int savedLower[3] = {m.VerAnkBereichUn[0], m.VerAnkBereichUn[1], m.VerAnkBereichUn[2]};
    anchors->FillUpperPartAndAnchorageChoiceLists();
    const char* const upperBoxes[2] = {"CB_VerankBerechLiOb", "CB_VerankBerechReOb"};
    const char* const lowerBoxes[2] = {"CB_VerankBerechLiUn", "CB_VerankBerechReUn"};
    for (int side = 1; side <= 2; ++side) {
        m.VerAnkBereichOb[side] = savedUpper[side];
        if (auto* box = Find<TComboBox>(form, QString::fromLatin1(upperBoxes[side - 1])))
            box->SetItemIndex(savedUpper[side]);
    }
    for (int side = 1; side <= 2; ++side)
        for (int row = 1; row <= 4; ++row)
            if (Checked(form, QStringLiteral("Zeile%1Ob%2").arg(row).arg(side == 1 ? "Li" : "Re")))
                anchors->UpperRowClick(side, row);
    anchors->SetupUpperRowMenus();
    for (int side = 1; side <= 2; ++side) {
        m.VerAnkBereichUn[side] = savedLower[side];
        if (auto* box = Find<TComboBox>(form, QString::fromLatin1(lowerBoxes[side - 1])))
            box->SetItemIndex(savedLower[side]);
    }
    for (int side = 1; side <= 2; ++side)
        for (int row = 1; row <= 4; ++row)
            if (Checked(form, QStringLiteral("Zeile%1Un%2").arg(row).arg(side == 1 ? "Li" : "Re")))
                anchors->LowerRowClick(side, row);
    anchors->SetupLowerRowMenus();
    anchors->LayoutLowerSleeveHeightEdits();
}

// The bracket edits show one decimal: a stored width within its rounding is the worked-out one.
constexpr double kShownWidthRounding = 0.05 + 1e-6;

// The stored text of a number edit of the anchor panel, as the file held it; nothing when the file
// held none.
std::optional<double> StoredNumberOf(const char* control)
{
    for (const StoredText& stored : Notes().numbers) {
        double value = 0.0;
        if (stored.control == control && TryTextToFloat(stored.text, value) && std::isfinite(value))
            return value;
    }
    return std::nullopt;
}

// The standard bracket widths of both sides under the anchor type `type`, worked out on a copy.
std::pair<float, float> StandardBracketWidths(const DesignModel& m, int type)
{
    auto trial = std::make_unique<DesignModel>(m);
    trial->VXTypeUsed = type;
    ComputeBracketGeometry(*trial, 1, 3);
    ComputeBracketGeometry(*trial, 2, 3);
    return {trial->VXLiY, trial->VXReY};
}

// A load starts with the anchor type of a new position; the calculation chooses its own and works
// the standard brackets out for it. Stored widths that are all the standard ones of another type
// tell which type the position was calculated with: the brackets stand as they did for it.
void RestoreBracketType(DesignModel& m, const std::optional<double> (&stored)[2], const bool (&given)[2])
{
    const float current[2] = {m.VXLiY, m.VXReY};
    const auto standard = [](const std::optional<double>& width, float value) {
        return !width || std::fabs(*width - double(value)) <= kShownWidthRounding;
    };
    bool differs = false;
    for (int side = 0; side < 2; ++side)
        differs |= !given[side] && !standard(stored[side], current[side]);
    if (!differs)
        return;
    for (int type = 1; type <= kVXTypeCount; ++type) {
        if (type == LoadPointVXType(m))
            continue;
        const auto [left, right] = StandardBracketWidths(m, type);
        if ((given[0] || standard(stored[0], left)) && (given[1] || standard(stored[1], right))) {
            m.VXTypeUsed = type;
            break;
        }
    }
    // Also puts the edits and labels back that the trials wrote.
    ComputeBracketGeometry(m, 1, 3);
    ComputeBracketGeometry(m, 2, 3);
}

// The gable and parapet replays raise the upper sleeves' depths for the outline as it stands at
// that moment, which is not yet the free outline the file holds: a depth worked out for the free
// outline came back as the one for the gable. The file's depth is the position's, as its box showed
// it; it counts as given, not as one the program raised.
void ReplayUpperSleeveDepths(DesignModel& m)
{
    struct Side
    {
        const char* control;
        float& depth;
    };
    const Side sides[2] = {{"E_HulsHoLi", m.HulsObLiY}, {"E_HulsHoRe", m.HulsObReY}};
    for (const Side& side : sides) {
        const std::optional<double> stored = StoredNumberOf(side.control);
        auto* edit = Find<TEdit>("TForm02_Anker", QString::fromLatin1(side.control));
        if (!stored || !edit)
            continue;
        side.depth = float(*stored);
        for (const StoredText& text : Notes().numbers)
            if (text.control == side.control)
                edit->SetText(QString::fromStdString(text.text));
    }
    ForgetRaisedUpperSleeveDepths(m);
}

// The replays work the brackets out at the standard angle. A ticked hx and a bracket width other
// than the worked-out one are the user's: they come back as typed and the bracket is worked out
// from them again, as their own commits do.
void ReplayBrackets(DesignModel& m)
{
    if (!Form02_Anker)
        return;
    struct Side
    {
        int side;
        TCheckBox* box;
        TEdit* brEdit;
        TEdit* hxEdit;
        float& br;
        float& hx;
    };
    Side sides[2] = {{1, Form02_Anker->ChB_hx1_Li, Form02_Anker->E_br1_Li, Form02_Anker->E_hx1_Li, m.VXLiY, m.hxWert1},
                     {2, Form02_Anker->ChB_hx2_Re, Form02_Anker->E_br2_Re, Form02_Anker->E_hx2_Re, m.VXReY, m.hxWert2}};
    std::optional<double> storedWidths[2];
    bool heightGiven[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        if (!sides[i].brEdit || !sides[i].hxEdit)
            return;
        storedWidths[i] = StoredNumberOf(sides[i].brEdit->Name().toLatin1().constData());
        heightGiven[i] = sides[i].box && sides[i].box->Checked();
    }
    RestoreBracketType(m, storedWidths, heightGiven);
    for (Side& s : sides) {
        const std::optional<double>& br = storedWidths[s.side - 1];
        const std::optional<double> hx = StoredNumberOf(s.hxEdit->Name().toLatin1().constData());
        const bool brTyped = br && std::fabs(*br - double(s.br)) > kShownWidthRounding;
        if (s.box && s.box->Checked() && hx) {
            if (br)
                s.br = float(*br);
            s.hx = float(*hx);
            ComputeBracketGeometry(m, s.side, 2);
        } else if (brTyped) {
            s.br = float(*br);
            ComputeBracketFromGivenWidth(m, s.side);
        } else {
            continue;
        }
        s.brEdit->SetText(QString::fromStdString(FormatFixed(s.br, m.NumberPrecision, m.NumberDigits - 1)));
        s.hxEdit->SetText(QString::fromStdString(FormatFixed(s.hx, m.NumberPrecision, m.NumberDigits - 1)));
    }
}

void ReplayCornerPlate(TForm00_Haupt& m)
{
    if (Form02_Anker) {
        if (Form02_Anker->SpB_Eckplatte_Li && Form02_Anker->SpB_Eckplatte_Li->Down()) {
            m.CornerPlateLeft = 1;
            Form02_Anker->SpB_Eckplatte_Li->setText(QStringLiteral("|_____"));
            if (Form02_Anker->SpB_Eckplatte_Re)
                Form02_Anker->SpB_Eckplatte_Re->setText(QString());
        }
        if (Form02_Anker->SpB_Eckplatte_Re && Form02_Anker->SpB_Eckplatte_Re->Down()) {
            m.CornerPlateLeft = 0;
            Form02_Anker->SpB_Eckplatte_Re->setText(QStringLiteral("_____|"));
            if (Form02_Anker->SpB_Eckplatte_Li)
                Form02_Anker->SpB_Eckplatte_Li->setText(QString());
        }
    }
    if (!Form5)
        return;
    const int upper = m.VerAnkBereichOb[0];
    const int lower = m.VerAnkBereichUn[0];
    Form5->FillCornerPlateFixingChoices();
    m.VerAnkBereichOb[0] = upper;
    if (auto* box = Find<TComboBox>("TForm5", QStringLiteral("CB_VerankBerechMitteOb")))
        box->SetItemIndex(upper);
    for (int row = 1; row <= 4; ++row)
        if (Form5->ZeileOb[row - 1] && Form5->ZeileOb[row - 1]->Checked())
            Form5->ZeileObClick(row);
    m.VerAnkBereichUn[0] = lower;
    if (auto* box = Find<TComboBox>("TForm5", QStringLiteral("CB_VerankBerechMitteUn")))
        box->SetItemIndex(lower);
    for (int row = 1; row <= 4; ++row)
        if (Form5->ZeileUn[row - 1] && Form5->ZeileUn[row - 1]->Checked())
            Form5->ZeileUnClick(row);
    Form5->SetupCornerPlateRowMenus();
}

void ReplayGables(TForm00_Haupt& m)
{
    if (!Form1)
        return;
    if (Form1->SpBut_VS) {
        m.GableInVS = Form1->SpBut_VS->Down() ? 0.0f : 1.0f;
        Form1->SpBut_VSClick();
    }
    const bool parapet = Form02_Anker && Form02_Anker->ChB_TSAttika && Form02_Anker->ChB_TSAttika->Checked();
    m.AttikaPresent = parapet ? 1 : 0;
    if (parapet && Form1->SpBut_TS) {
        m.GableInTS = Form1->SpBut_TS->Down() ? 0.0f : 1.0f;
        Form1->SpBut_TSClick();
    }
}

// A ticked hx box opens its edit for the typed height, which the end of the load puts back
// (ReplayBrackets). A clear box's handler would set the bracket to the standard angle, where the
// load's replays have already put it, and would forget how the calculation works it out again.
void ReplayCheckBoxes()
{
    if (!Form02_Anker)
        return;
    for (TCheckBox* box : {Form02_Anker->ChB_hx1_Li, Form02_Anker->ChB_hx2_Re})
        if (box && box->Checked())
            box->Click();
}

// The page of the manual actions shows while its tick is set. Its handler fills the grids from the
// model, which does not hold the loaded actions yet: the grids keep the cells of the file, which
// the grid commits then take into the model.
void ReplayManualActions(TForm02_Anker& anchors)
{
    TCheckBox* box = anchors.ChB_manuelle_Angabe;
    if (!box || !anchors.PageControl1 || !anchors.TS_manuelleAngabe)
        return;
    const bool shown = anchors.PageControl1->isTabVisible(anchors.PageControl1->indexOf(anchors.TS_manuelleAngabe));
    if (box->Checked() != shown) {
        struct StoredGrid
        {
            int rows = 0;
            std::vector<QString> cells;
        };
        std::vector<StoredGrid> stored;
        for (const TStringGrid* grid : anchors.ManualGrids) {
            StoredGrid& copy = stored.emplace_back();
            if (!grid)
                continue;
            copy.rows = grid->RowCount();
            for (int r = 0; r < copy.rows; ++r)
                for (int c = 0; c < grid->ColCount(); ++c)
                    copy.cells.push_back(grid->Cell(c, r));
        }
        box->Click();
        for (int g = 0; g < TForm02_Anker::kManualGridCount; ++g) {
            TStringGrid* grid = anchors.ManualGrids[g];
            if (!grid)
                continue;
            grid->SetRowCount(stored[size_t(g)].rows);
            size_t at = 0;
            for (int r = 0; r < stored[size_t(g)].rows; ++r)
                for (int c = 0; c < grid->ColCount(); ++c)
                    grid->SetCell(c, r, stored[size_t(g)].cells[at++]);
        }
    }
    if (box->Checked())
        for (int grid = 0; grid < TForm02_Anker::kManualGridCount; ++grid)
            anchors.ManualGridExit(grid);
}

// The corner returns and the bottom detail are what their ticks switch on. A tick starts its
// return as deep as the layers; the width the file holds is the one the user left, and stays.
void ReplayEditorCheckBoxes(DesignModel& m)
{
    if (!Form1)
        return;
    const float widths[2] = {m.Ubli, m.Ubre};
    for (TCheckBox* box : {Form1->CheckBox3, Form1->CheckBox4, Form1->CheckBox5})
        if (box)
            box->Click();
    m.Ubli = widths[0];
    m.Ubre = widths[1];
    Form1->ShowGeometryInEdit(13);
    Form1->ShowGeometryInEdit(15);
}
}  // namespace

std::optional<double> ModelValueOfTag(const DesignModel& model, const std::string& tag)
{
    // The lookup hands out pointers for writing; here they are only read.
    const FieldRef field = FieldOfTag(const_cast<DesignModel&>(model), tag);
    if (const float* const* f = std::get_if<float*>(&field))
        return double(**f);
    if (const double* const* d = std::get_if<double*>(&field))
        return **d;
    if (const int32_t* const* i = std::get_if<int32_t*>(&field))
        return double(**i);
    return std::nullopt;
}

void RestoreModelFromControls(TForm00_Haupt& window)
{
    DesignModel& m = window;
    // The replays redraw the element while it still has the size of a new one; the items the
    // file holds must not be lost to that.
    const int32_t counts[4] = {m.RectOpeningCount, m.RoundOpeningCount, m.PolygonOpeningCount, m.ReinforcementCount};
    AssignEdits(m, "TForm02_Anker", [](const QString&) { return true; });
    AssignCombos(m, "TForm02_Anker");
    ReplayAnchorPanel(window);
    // Before any replay that lets the distances the program placed follow the panel.
    RestoreTypedMarks(m);
    m.RectOpeningCount = counts[0];
    m.RoundOpeningCount = counts[1];
    m.PolygonOpeningCount = counts[2];
    m.ReinforcementCount = counts[3];
    // The editor's geometry, then the items: their defaults first, the stored edits over them.
    AssignEdits(m, "TForm1", [](const QString& name) { return !IsItemEdit(name) && name != QLatin1String("Edit3"); });
    AssignEdits(m, "TForm1", [](const QString& name) { return name == QLatin1String("Edit3"); });
    DefaultItemValues(m);
    AssignEdits(m, "TForm1", [](const QString& name) { return IsItemEdit(name); });
    ReplayEditorCheckBoxes(m);
    ReplayGables(window);
    AssignEdits(m, "TForm5", [](const QString&) { return true; });
    AssignCombos(m, "TForm5");
    ReplayCornerPlate(window);
    ReplayCheckBoxes();
    if (Form02_Anker) {
        // The wall thickness puts both pin depths to half of it; a depth its edit shows (a
        // two-part lower anchorage) is the user's and stays.
        const float depths[2] = {m.DornZ[1], m.DornZ[2]};
        Form02_Anker->CommitFacingThickness(false);
        const TEdit* shown[2] = {Form02_Anker->E_HulsHuLiZ, Form02_Anker->E_HulsHuReZ};
        for (int side = 0; side < 2; ++side)
            if (shown[side] && shown[side]->VisibleFlag())
                m.DornZ[side + 1] = depths[side];
        Form02_Anker->ShowPinDepths();
    }
    // The stored text of the insulation box may come from the anchor panel, which shows one
    // decimal fewer; the box shows it as its own input does.
    if (Form1)
        Form1->ShowGeometryInEdit(5);
    AssignEdits(m, "TZELOption", [](const QString&) { return true; });
}

void ReplayOutline(TForm00_Haupt& window)
{
    if (!Form1 || !Form1->SpBut_pol || !Form1->SpBut_pol->Down() || !Form1->StringGrid_Pol ||
        !Form1->StringGrid_Pol_Laden)
        return;
    TStringGrid& points = *Form1->StringGrid_Pol;
    TStringGrid& buffer = *Form1->StringGrid_Pol_Laden;
    // The points of the file, kept while the editor opens on the outline it has now.
    const auto copyRows = [](TStringGrid& from, TStringGrid& to) {
        const int rows = std::clamp(from.RowCount(), 1, kOutlinePointSlots + 1);
        to.SetRowCount(rows);
        for (int row = 1; row < rows; ++row) {
            for (int col = 1; col < std::min(from.ColCount(), to.ColCount()); ++col)
                to.SetCell(col, row, from.Cell(col, row));
            to.SetCell(0, row, QString::number(row));
        }
    };
    copyRows(points, buffer);
    Form1->SpBut_polClick();
    copyRows(buffer, points);
    window.OutlinePolygonPointCount = points.RowCount() - 1;
    if (!Form1->GridToPolygon())
        return;
    Form1->Image_Polygon_zeichnen();
    Form1->Button_Pol_OKClick();
}

void ForgetLoadNotes()
{
    Notes() = LoadNotes{};
}

void NoteCutText(const std::string& place, size_t characters, size_t kept)
{
    Notes().cuts.emplace_back("Beim Laden gekürzt: " + place + " hat " + std::to_string(characters) +
                                  " Zeichen; verwendet werden die ersten " + std::to_string(kept) + ".",
                              "Cut on loading: " + place + " has " + std::to_string(characters) +
                                  " characters; the first " + std::to_string(kept) + " are used.");
}

void NoteUnusedStoredValue(const std::string& place, const std::string& stored, const std::string& used)
{
    const std::string quoted = "\"" + QuotedExcerpt(stored) + "\"";
    Notes().cuts.emplace_back("Beim Laden geändert: " + place + " ist als " + quoted + " gespeichert; verwendet: " +
                                  used + ".",
                              "Changed on loading: " + place + " is stored as " + quoted + "; used: " + used + ".");
}

void NoteStoredNumber(const QString& formClass, const QString& control, const std::string& text, bool input)
{
    for (const BoundControl& bound : BoundControls()) {
        if (bound.formClass == formClass && bound.control == control && bound.className == QLatin1String("TEdit") &&
            bound.tag != bound.control) {
            Notes().numbers.push_back(
                {bound.tag.toStdString(), control.toStdString(), text, formClass.toStdString(), input});
            return;
        }
    }
}

void NoteStoredCount(const std::string& field, const std::string& text)
{
    Notes().numbers.push_back({field, std::string(), text, std::string(), true});
}

void NoteTypedMark(const QString& formClass, const QString& control, const std::string& mark)
{
    for (const BoundControl& bound : BoundControls())
        if (bound.formClass == formClass && bound.control == control && bound.className == QLatin1String("TEdit")) {
            Notes().typed.emplace_back(bound.tag.toStdString(), mark == "True");
            return;
        }
}

void RefreshAfterLoad(TForm00_Haupt& window)
{
    // The lines of the position shown before do not belong to this one, nor the system its corner
    // plate set aside.
    StartCalculationMessages(window);
    window.BerArtBeforeCornerPlate = -1;
    if (Form02_Anker) {
        for (int table = 0; table < TForm02_Anker::kLoadTableCount; ++table)
            Form02_Anker->LoadGridExit(table);
        ReplayManualActions(*Form02_Anker);
        Form02_Anker->ChB_EckplatteClick();
    }
    if (Form1)
        Form1->Edit3Exit();
    ReplayUpperSleeveDepths(window);
    ReplayBrackets(window);
    ComputeLoads(window);
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(window);
    // The wind values follow the element's area, which the redraw has just worked out for this
    // position (the loads above still saw the area of the position shown before).
    ComputeWindPressureCoefficients(window);
    // A file may hold what the forms never let through; the message list names it at once, and
    // the calculation refuses it until it is corrected. The lines are the position's own, so that
    // a later rebuild of the list (a load-table edit) keeps them.
    for (const RefusedInput& refused : FindUnusableInputs(window))
        RecordCalculationMessage(window, refused.Message);
    // What the load changed of the stored position is named, so that no changed value is saved
    // back or calculated without a word.
    for (const std::string& line : LoadChangeLines(window))
        RecordCalculationMessage(window, line);
    ForgetLoadNotes();
    CheckAdditionalLoads(window);
}
