#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "model/design_model.h"

// The input fields of the model that a position of the project file carries, each as the list of
// its values (arrays flattened, row by row), so that a saved and a loaded model can be compared
// field by field and a difference named.
namespace model_input_fields {

template <typename T>
void Flatten(const T& value, std::vector<double>& out)
{
    if constexpr (std::is_array_v<T>) {
        for (const auto& element : value)
            Flatten(element, out);
    } else {
        out.push_back(static_cast<double>(value));
    }
}

template <typename T>
std::vector<double> Values(const T& value)
{
    std::vector<double> out;
    Flatten(value, out);
    return out;
}

struct Field
{
    const char* name;
    std::function<std::vector<double>(const DesignModel&)> values;
};

#define RDTQ_FIELD(member) Field{#member, [](const DesignModel& m) { return Values(m.member); }}

inline const std::vector<Field>& Fields()
{
    static const std::vector<Field> fields = {
        // The editor's geometry and the gables.
        RDTQ_FIELD(Holi), RDTQ_FIELD(Hoeh), RDTQ_FIELD(Lges), RDTQ_FIELD(Vors), RDTQ_FIELD(Damm), RDTQ_FIELD(Bges),
        RDTQ_FIELD(Firs), RDTQ_FIELD(Fiab), RDTQ_FIELD(Ubom), RDTQ_FIELD(Fiabv), RDTQ_FIELD(UbolTS), RDTQ_FIELD(Ubor),
        RDTQ_FIELD(Ubli), RDTQ_FIELD(UborTS), RDTQ_FIELD(Ubre), RDTQ_FIELD(Ubur), RDTQ_FIELD(Umbl), RDTQ_FIELD(Umbr),
        RDTQ_FIELD(Vorl), RDTQ_FIELD(Vorr), RDTQ_FIELD(Vovb), RDTQ_FIELD(Vovo), RDTQ_FIELD(Fell), RDTQ_FIELD(Felb),
        RDTQ_FIELD(Vuvb), RDTQ_FIELD(Vuvo), RDTQ_FIELD(GableInVS), RDTQ_FIELD(GableInTS),
        // The items of the editor and their dialogs.
        RDTQ_FIELD(RectOpeningCount), RDTQ_FIELD(RoundOpeningCount), RDTQ_FIELD(PolygonOpeningCount),
        RDTQ_FIELD(ReinforcementCount), RDTQ_FIELD(AY), RDTQ_FIELD(AX), RDTQ_FIELD(AH), RDTQ_FIELD(AL),
        RDTQ_FIELD(ALage), RDTQ_FIELD(ADicke), RDTQ_FIELD(ARY), RDTQ_FIELD(ARX), RDTQ_FIELD(ARD), RDTQ_FIELD(ARA),
        RDTQ_FIELD(ARE), RDTQ_FIELD(RoundOpeningFullCircle), RDTQ_FIELD(ARLage), RDTQ_FIELD(ARDicke),
        RDTQ_FIELD(APY), RDTQ_FIELD(APX), RDTQ_FIELD(APLage), RDTQ_FIELD(APDicke), RDTQ_FIELD(PolygonPointCount),
        // The points of a polygon shape as far as the shape has them.
        Field{"PolygonPoints",
              [](const DesignModel& m) {
                  std::vector<double> out;
                  for (int item = 1; item < kItemSlots; ++item)
                      for (int p = 0; p < std::clamp(m.PolygonPointCount[item], 0, kPolygonPointSlots); ++p) {
                          out.push_back(m.PolygonPointX[item][p]);
                          out.push_back(m.PolygonPointY[item][p]);
                      }
                  return out;
              }}, RDTQ_FIELD(VerY), RDTQ_FIELD(VerX), RDTQ_FIELD(VerH),
        RDTQ_FIELD(VerL), RDTQ_FIELD(VerLage), RDTQ_FIELD(VerDicke),
        RDTQ_FIELD(OutlinePolygonPointCount), RDTQ_FIELD(OutlinePolygonX), RDTQ_FIELD(OutlinePolygonY),
        // The anchor panel.
        RDTQ_FIELD(AnchorSystemChoice), RDTQ_FIELD(EckAbst), RDTQ_FIELD(Betonwichte), RDTQ_FIELD(TQLiX),
        RDTQ_FIELD(TQReX), RDTQ_FIELD(TQTypVor), RDTQ_FIELD(TQAusf), RDTQ_FIELD(TQArt), RDTQ_FIELD(TQLang),
        RDTQ_FIELD(AttikaPresent), RDTQ_FIELD(VXLiX), RDTQ_FIELD(VXReX), RDTQ_FIELD(VXLiY), RDTQ_FIELD(VXReY),
        RDTQ_FIELD(VXTypLi), RDTQ_FIELD(VXTypRe), RDTQ_FIELD(hxWert1), RDTQ_FIELD(hxWert2),
        RDTQ_FIELD(ReibKraftLi), RDTQ_FIELD(ReibKraftRe), RDTQ_FIELD(AuflagerTyp), RDTQ_FIELD(ReibKoef),
        RDTQ_FIELD(HulsObLiX), RDTQ_FIELD(HulsObReX), RDTQ_FIELD(HulsObLiY), RDTQ_FIELD(HulsObReY),
        RDTQ_FIELD(HulsUnLiX), RDTQ_FIELD(HulsUnReX), RDTQ_FIELD(HulsUnLiY), RDTQ_FIELD(HulsUnReY),
        RDTQ_FIELD(DornZ), RDTQ_FIELD(ObTeilTyp1), RDTQ_FIELD(VerAnkTypOb), RDTQ_FIELD(VerAnkTypUn),
        RDTQ_FIELD(VerAnkBereichOb), RDTQ_FIELD(VerAnkBereichUn), RDTQ_FIELD(BerArt), RDTQ_FIELD(BInd),
        RDTQ_FIELD(Bede), RDTQ_FIELD(IBew), RDTQ_FIELD(WindCB), RDTQ_FIELD(WZon),
        RDTQ_FIELD(GelKat), RDTQ_FIELD(BWLage), RDTQ_FIELD(BWLageH), RDTQ_FIELD(GebHo), RDTQ_FIELD(SeiVer_hd),
        RDTQ_FIELD(BereichD), RDTQ_FIELD(BereichS),
        // The wind loads are inputs only when typed; otherwise the wind calculation derives them.
        Field{"Wdd, Wsd",
              [](const DesignModel& m) {
                  return m.WindCB == 1 ? std::vector<double>{m.Wdd, m.Wsd} : std::vector<double>{};
              }},
        // The load tables and the manually given actions.
        RDTQ_FIELD(AddLoadHorCount), RDTQ_FIELD(AddLoadVertCount), RDTQ_FIELD(AddLoadHor), RDTQ_FIELD(AddLoadVert),
        Field{"AnchorDesignForce[manual]",
              [](const DesignModel& m) {
                  std::vector<double> out;
                  for (int block = 9; block < 16; ++block)
                      Flatten(m.AnchorDesignForce[block], out);
                  return out;
              }},
        // The corner plate and the plate model.
        RDTQ_FIELD(CornerPlateOn), RDTQ_FIELD(CornerPlateLeft), RDTQ_FIELD(DammEck), RDTQ_FIELD(EckBoltObX),
        RDTQ_FIELD(EckBoltUnX), RDTQ_FIELD(HulsMiOY), RDTQ_FIELD(HulsMiUY), RDTQ_FIELD(FE_StepFak),
        RDTQ_FIELD(FE_AsBew), RDTQ_FIELD(FE_DelT),
    };
    return fields;
}

#undef RDTQ_FIELD

// The fields in which the two models differ, each named with the index of its first differing value.
inline std::vector<std::string> DifferingFields(const DesignModel& saved, const DesignModel& loaded)
{
    std::vector<std::string> differing;
    for (const Field& field : Fields()) {
        const std::vector<double> a = field.values(saved);
        const std::vector<double> b = field.values(loaded);
        if (a.size() != b.size()) {
            differing.push_back(std::string(field.name) + ": " + std::to_string(a.size()) + " values -> " +
                                std::to_string(b.size()));
            continue;
        }
        for (size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i] - b[i]) > 1e-4 * std::max(1.0, std::abs(a[i]))) {
                differing.push_back(std::string(field.name) + "#" + std::to_string(i) + ": " + std::to_string(a[i]) +
                                    " -> " + std::to_string(b[i]));
                break;
            }
    }
    return differing;
}

}  // namespace model_input_fields
