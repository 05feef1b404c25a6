// The calculation on any value of its inputs: a generated panel whose fields the fuzzer overwrites
// with raw numbers and whose typed wind loads are any text. The recalculation and the calculation
// never crash, a calculation that runs leaves only finite results, and one that does not says why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "calc/form_access_fake.h"
#include "calc/loads/calculation_driver.h"
#include "calc/panel_setup.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"

namespace {

// Ends the process with abort, which libFuzzer records as a failing input. Unlike assert, the
// check also stays active in builds that define NDEBUG.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Works for a single number and for arrays of any depth: the extents are stripped to find the
// element type, and the object is then walked as one flat run. A float[3][4] gives 48 / 4 = 12
// elements. Index 0 and rows the calculation did not fill are checked too, so they must hold
// finite values as well.
template <typename T>
void RequireFinite(const T& field)
{
    using Element = std::remove_all_extents_t<T>;
    const Element* v = reinterpret_cast<const Element*>(&field);
    for (std::size_t i = 0; i < sizeof(T) / sizeof(Element); ++i)
        Require(std::isfinite(v[i]));
}

// Hands out the input from front to back. It does not own the data, so it must not outlive the
// call that supplied the pointer. Reading past the end yields zeros instead of failing, so callers
// need no length check before each value.
class Bytes
{
public:
    Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    template <typename T>
    T Raw()
    {
        // The bytes become the value's bit pattern unchanged, so a float can turn out as NaN,
        // infinity or a denormal. On a little-endian machine 00 00 80 3F reads as 1.0f; an input
        // that ends early is filled up with zero bytes.
        T value{};
        unsigned char bytes[sizeof(T)] = {};
        for (unsigned char& b : bytes)
            b = Byte();
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    std::string Text()
    {
        std::string text;
        // The first byte gives a length from 0 to 47: a byte of 50 means two characters. If the
        // input ends before that, the text keeps its length and the rest are zero characters.
        const int length = Byte() % 48;
        for (int i = 0; i < length; ++i)
            text += char(Byte());
        return text;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

using FloatField = std::function<float&(DesignModel&)>;
using IntField = std::function<int32_t&(DesignModel&)>;

// The fuzzer picks an entry by its position, so inserting, removing or reordering entries changes
// what stored inputs do. Add new fields with that in mind.
const FloatField kFloats[] = {
    [](DesignModel& m) -> float& { return m.Lges; },
    [](DesignModel& m) -> float& { return m.Holi; },
    [](DesignModel& m) -> float& { return m.Vors; },
    [](DesignModel& m) -> float& { return m.Damm; },
    [](DesignModel& m) -> float& { return m.Bges; },
    [](DesignModel& m) -> float& { return m.Ubur; },
    [](DesignModel& m) -> float& { return m.Ubor; },
    [](DesignModel& m) -> float& { return m.Ubli; },
    [](DesignModel& m) -> float& { return m.Ubre; },
    [](DesignModel& m) -> float& { return m.Fiabv; },
    [](DesignModel& m) -> float& { return m.Ubom; },
    [](DesignModel& m) -> float& { return m.GableInVS; },
    [](DesignModel& m) -> float& { return m.VXLiX; },
    [](DesignModel& m) -> float& { return m.VXReX; },
    [](DesignModel& m) -> float& { return m.VXLiY; },
    [](DesignModel& m) -> float& { return m.hxWert1; },
    [](DesignModel& m) -> float& { return m.HulsObLiX; },
    [](DesignModel& m) -> float& { return m.HulsObReY; },
    [](DesignModel& m) -> float& { return m.HulsUnLiX; },
    [](DesignModel& m) -> float& { return m.HulsUnReY; },
    [](DesignModel& m) -> float& { return m.DornZ[1]; },
    [](DesignModel& m) -> float& { return m.GammaG; },
    [](DesignModel& m) -> float& { return m.GammaQ; },
    [](DesignModel& m) -> float& { return m.Betonwichte; },
    [](DesignModel& m) -> float& { return m.Bede; },
    [](DesignModel& m) -> float& { return m.BWLageH; },
    [](DesignModel& m) -> float& { return m.GebHo; },
    [](DesignModel& m) -> float& { return m.ReibKoef; },
    [](DesignModel& m) -> float& { return m.FE_StepFak; },
    [](DesignModel& m) -> float& { return m.FE_AsBew; },
    [](DesignModel& m) -> float& { return m.AX[1]; },
    [](DesignModel& m) -> float& { return m.AY[1]; },
    [](DesignModel& m) -> float& { return m.AL[1]; },
    [](DesignModel& m) -> float& { return m.AH[1]; },
    [](DesignModel& m) -> float& { return m.ADicke[1]; },
    [](DesignModel& m) -> float& { return m.ARX[1]; },
    [](DesignModel& m) -> float& { return m.ARD[1]; },
    [](DesignModel& m) -> float& { return m.VerL[1]; },
    [](DesignModel& m) -> float& { return m.VerDicke[1]; },
    [](DesignModel& m) -> float& { return m.PinLoad[1][1]; },
    [](DesignModel& m) -> float& { return m.PinLoad[2][1]; },
    [](DesignModel& m) -> float& { return m.PinLoad[4][1]; },
    [](DesignModel& m) -> float& { return m.AddLoadHor[3][1]; },
    [](DesignModel& m) -> float& { return m.AddLoadHor[4][1]; },
    [](DesignModel& m) -> float& { return m.AddLoadVert[1][1]; },
    [](DesignModel& m) -> float& { return m.AddLoadVert[3][1]; },
    [](DesignModel& m) -> float& { return m.AddLoadVert[4][1]; },
};

// Chosen by position like the floats. The values are written without a range check, so the three
// load counts can become negative or far larger than the one row set up below.
const IntField kInts[] = {
    [](DesignModel& m) -> int32_t& { return m.BInd; },
    [](DesignModel& m) -> int32_t& { return m.BerArt; },
    [](DesignModel& m) -> int32_t& { return m.FEGridFactorOn; },
    [](DesignModel& m) -> int32_t& { return m.FEReinforcementOn; },
    [](DesignModel& m) -> int32_t& { return m.VXTypLi; },
    [](DesignModel& m) -> int32_t& { return m.VerAnkTypUn[1]; },
    [](DesignModel& m) -> int32_t& { return m.VerAnkTypOb[2]; },
    [](DesignModel& m) -> int32_t& { return m.VerAnkBereichUn[2]; },
    [](DesignModel& m) -> int32_t& { return m.SeiVer_hd; },
    [](DesignModel& m) -> int32_t& { return m.BereichS; },
    [](DesignModel& m) -> int32_t& { return m.WZon; },
    [](DesignModel& m) -> int32_t& { return m.GelKat; },
    [](DesignModel& m) -> int32_t& { return m.WindCB; },
    [](DesignModel& m) -> int32_t& { return m.PinLoadCount; },
    [](DesignModel& m) -> int32_t& { return m.AddLoadHorCount; },
    [](DesignModel& m) -> int32_t& { return m.AddLoadVertCount; },
};

// Gives the fuzzer a panel with something in it to disturb: openings, a reinforcement and one row
// of each load.
void SetUpFuzzPanel(DesignModel& m)
{
    SetUpPanel(m);
    m.BerArt = 0;
    m.VXPresentLi = m.VXPresentRe = 1;
    AddRectOpening(m, 60.0f, 60.0f, 100.0f, 120.0f, 0.0f, 12.0f);
    AddRoundOpening(m, 350.0f, 150.0f, 60.0f, 0.0f, 360.0f, 0.0f, 12.0f);
    AddReinforcement(m, 300.0f, 40.0f, 100.0f, 50.0f, 12.0f, 4.0f);
    // In the load tables the first index is the column and the second the row. The counts of 1
    // make row 1 a counted row, the same row whose columns the float table overwrites.
    m.PinLoadCount = m.AddLoadHorCount = m.AddLoadVertCount = 1;
    m.PinLoad[1][1] = 250.0f;
    m.PinLoad[2][1] = 150.0f;
    m.PinLoad[4][1] = 1.0f;
    m.AddLoadHor[1][1] = 200.0f;
    m.AddLoadHor[2][1] = 100.0f;
    m.AddLoadHor[3][1] = 1.0f;
    m.AddLoadHor[4][1] = 1.5f;
    m.AddLoadVert[1][1] = 250.0f;
    m.AddLoadVert[3][1] = 2.0f;
    m.AddLoadVert[4][1] = 1.5f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // Runs once per process, before the first text is converted. The comma must match the wind
    // loads typed below as "0,80", and the handler answers each message box at once.
    static const bool prepared = [] {
        SetDecimalSeparator(',');
        SetMessageBoxHandler([](const MessageBoxRequest&) { return MsgAnswer::Ok; });
        return true;
    }();
    (void)prepared;
    // The hooks outlive a single call, so they are reset here; with the new forms and model, the
    // result then depends on this input alone and a failure can be replayed.
    CalcHooks() = CalculationHooks{};
    FakeFormAccess forms;
    auto m = std::make_unique<DesignModel>();
    SetUpFuzzPanel(*m);
    forms.SetText("Form02_Anker", "E_Winddruck", "0,80");
    forms.SetText("Form02_Anker", "E_Windsog", "-0,50");

    Bytes bytes(data, size);
    // At most eight changes, applied in order, so a later one can overwrite an earlier one. An
    // empty input calculates the panel as set up.
    for (int step = 0; step < 8 && !bytes.Empty(); ++step) {
        const uint8_t kind = bytes.Byte();
        if (kind < 160) {
            // For example, kind 100 gives 100 % 47 = 6, which is Ubor. The next four bytes become
            // its value.
            kFloats[kind % std::size(kFloats)](*m) = bytes.Raw<float>();
        } else if (kind < 240) {
            // The 80 kinds from 160 to 239 spread evenly over the 16 entries, five each; 173 % 16
            // = 13 selects PinLoadCount.
            kInts[kind % std::size(kInts)](*m) = bytes.Raw<int32_t>();
        } else {
            m->WindCB = 1;
            // Of the kinds from 240 up, odd ones replace the suction text and even ones the
            // pressure text.
            forms.SetText("Form02_Anker", kind % 2 ? "E_Windsog" : "E_Winddruck", bytes.Text());
        }
    }

    // The recalculation after the inputs, then the Calculate command. A typed wind load that is
    // no number stops the calculation with the conversion message, as it should.
    try {
        // Only ConvertError is expected here. Another exception type leaves the function and
        // counts as a failure.
        RecalculateElement(*m);
        RunCalculation(*m);
    } catch (const ConvertError&) {
        return 0;
    }
    if (m->CalculationDone != 1) {
        // A refusal must have left at least one message; stopping silently aborts. The results are
        // not examined in that case.
        Require(!forms.messages.empty());
        return 0;
    }
    // Reached only after a completed calculation, so a NaN or infinity in these fields is a
    // failure, whatever the inputs were.
    RequireFinite(m->Wdd);
    RequireFinite(m->Wsd);
    RequireFinite(m->PanelWeightDesign);
    RequireFinite(m->VXForceHorLi);
    RequireFinite(m->VXForceVertRe);
    RequireFinite(m->VXForceResLi);
    RequireFinite(m->AnchorDesignForce);
    RequireFinite(m->FEReaction);
    RequireFinite(m->SuctionCaseForce);
    RequireFinite(m->PressureCaseForce);
    RequireFinite(m->SuctionAnchorCaseForce);
    RequireFinite(m->VXForceResTotalLi);
    RequireFinite(m->VXForceResTotalRe);
    RequireFinite(m->PinShearForce);
    return 0;
}
