/*
 * Checks that two design models hold identical results, so that a calculation can be held against
 * another one to the last bit. ExpectSameResults walks a list of model fields in the order loads,
 * anchor forces, plate model and anchor checks, and hands each one to ExpectSameBits through a
 * short-lived macro. The template flattens the field into its elements and compares them one at a
 * time. The expectations are non-fatal, so one run reports the differing elements of all listed
 * fields, not just the first.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <iomanip>
#include <type_traits>

#include <gtest/gtest.h>

#include "model/design_model.h"

// Compares a field (scalar or array of any rank) of two models bit for bit, element by element,
// so that a -0 against a 0 or a NaN shows as well as any other difference.
template <typename T>
void ExpectSameBits(const char* name, const T& first, const T& second)
{
    using Element = std::remove_all_extents_t<T>;
    // The flat pointer below is only meaningful for plain numbers; a string, vector or struct
    // field stops the build here instead of being compared by its raw bytes.
    static_assert(std::is_arithmetic_v<Element>);
    // A scalar gives 1, and a float[2][3] gives 24 / 4 = 6.
    constexpr std::size_t count = sizeof(T) / sizeof(Element);
    // Nested arrays lie in memory without gaps, so one pointer reaches every element. The index in
    // a failure message is therefore flat, with the last dimension running fastest: in a [2][2][3]
    // field, 8 means [1][0][2].
    const Element* a = reinterpret_cast<const Element*>(&first);
    const Element* b = reinterpret_cast<const Element*>(&second);
    for (std::size_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<Element, float>) {
            // As floats, 0 and -0 would compare equal and a NaN would differ from itself. Nine
            // digits are enough to print any two different floats differently.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(a[i]), std::bit_cast<std::uint32_t>(b[i]))
                << name << " [" << i << "]: " << std::setprecision(9) << a[i] << " then " << b[i];
        } else if constexpr (std::is_same_v<Element, double>) {
            // A double needs 17 digits for the same purpose.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(a[i]), std::bit_cast<std::uint64_t>(b[i]))
                << name << " [" << i << "]: " << std::setprecision(17) << a[i] << " then " << b[i];
        } else {
            // The unary plus promotes small types to int, so that a char or bool is printed as a
            // number.
            EXPECT_EQ(+a[i], +b[i]) << name << " [" << i << "]";
        }
    }
}

// Expects the two models to be called first and second where it is used.
#define EXPECT_SAME(field) ExpectSameBits(#field, first.field, second.field)

// The loads, the forces at the anchors and what the checks made of them.
inline void ExpectSameResults(const DesignModel& first, const DesignModel& second)
{
    // wind and dead load
    EXPECT_SAME(PeakVelocityPressure);
    EXPECT_SAME(Wdd);
    EXPECT_SAME(Wsd);
    EXPECT_SAME(WindPressureWall);
    EXPECT_SAME(WindSuctionWall);
    EXPECT_SAME(PanelWeightDesign);
    EXPECT_SAME(ReibKraftLi);
    EXPECT_SAME(ReibKraftRe);
    // forces at the VX anchors and the fixing positions
    EXPECT_SAME(VXForceHorLi);
    EXPECT_SAME(VXForceHorRe);
    EXPECT_SAME(VXForceVertLi);
    EXPECT_SAME(VXForceVertRe);
    EXPECT_SAME(VXForceResLi);
    EXPECT_SAME(VXForceResRe);
    EXPECT_SAME(VXAddForceVertLi);
    EXPECT_SAME(VXAddForceVertRe);
    EXPECT_SAME(VXAddForceHorLi);
    EXPECT_SAME(VXAddForceHorRe);
    EXPECT_SAME(VXAddForceResLi);
    EXPECT_SAME(VXAddForceResRe);
    EXPECT_SAME(VXAddForceVertRowLi);
    EXPECT_SAME(VXAddForceVertRowRe);
    EXPECT_SAME(VXAddForceHorRowLi);
    EXPECT_SAME(VXAddForceHorRowRe);
    EXPECT_SAME(VXLateralForceResLi);
    EXPECT_SAME(VXLateralForceResRe);
    EXPECT_SAME(VXLateralForceVertLi);
    EXPECT_SAME(VXLateralForceVertRe);
    EXPECT_SAME(VXLateralForceHorLi);
    EXPECT_SAME(VXLateralForceHorRe);
    EXPECT_SAME(VXLateralForceResCharLi);
    EXPECT_SAME(VXLateralForceResCharRe);
    EXPECT_SAME(AnchorDesignForce);
    EXPECT_SAME(RestraintLength);
    EXPECT_SAME(CornerPlateSystemSingular);
    // FE plate model
    EXPECT_SAME(FEPossible);
    EXPECT_SAME(FEDofCount);
    EXPECT_SAME(FEElementCount);
    EXPECT_SAME(FEReaction);
    EXPECT_SAME(FEReactionSum);
    EXPECT_SAME(FEPinReaction);
    // anchor checks: type, load combinations, classes and ratios
    EXPECT_SAME(VXTypeUsed);
    EXPECT_SAME(VXLoadPointOffsetLi);
    EXPECT_SAME(VXLoadPointOffsetRe);
    EXPECT_SAME(VXLoadLevelExceeded);
    EXPECT_SAME(VXForceVertCharLi);
    EXPECT_SAME(VXForceVertCharRe);
    EXPECT_SAME(VXForceResTotalLi);
    EXPECT_SAME(VXForceResTotalRe);
    EXPECT_SAME(FixingClassType1Un);
    EXPECT_SAME(FixingClassType1Ob);
    EXPECT_SAME(FixingClassType2Un);
    EXPECT_SAME(FixingClassType2Ob);
    EXPECT_SAME(FixingClassType3Un);
    EXPECT_SAME(NegativeForceUn);
    EXPECT_SAME(NegativeForceOb);
    EXPECT_SAME(SuctionCaseForce);
    EXPECT_SAME(PressureCaseForce);
    EXPECT_SAME(SuctionAnchorCaseForce);
    EXPECT_SAME(SuctionAnchorClassUn);
    EXPECT_SAME(SuctionAnchorClassOb);
    EXPECT_SAME(SupportBucklingRatio);
    EXPECT_SAME(SupportBearingRatio);
    EXPECT_SAME(SupportClassFailedUn);
    EXPECT_SAME(SupportClassFailedOb);
    EXPECT_SAME(SupportVariantRatio);
    EXPECT_SAME(SupportConeRatio);
    EXPECT_SAME(SupportVariantCheckUsed);
    EXPECT_SAME(SupportConeCheckUsed);
    EXPECT_SAME(RailRatio);
    EXPECT_SAME(PinClassFailed);
    EXPECT_SAME(PinShearForce);
    EXPECT_SAME(PinShearRatio);
    // A field left out of this list goes uncompared without any message, so a new result needs its
    // own line.
    EXPECT_SAME(PinEdgeRatio);
}

#undef EXPECT_SAME
