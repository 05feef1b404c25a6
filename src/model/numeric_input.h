#pragma once

#include <limits>
#include <string>

struct DesignModel;

// The input filters of every numeric edit. They work on the model's scratch cells and keep nothing
// between two inputs:
//   in:  NormalizedText (the raw text of the edit), SanitisedInputText (preset: the old value as text)
//   out: FilterWorkText, SanitisedInputText (accepted characters, locale separator),
//        SanitisedInputLength (0 = no usable input, keep the old value), InputHasStar (1.0 = "*" typed)
// An input that starts with its only "=" is an expression: its brackets are checked (a message box
// on a mismatch), it is not evaluated, and the old value stays.
void FilterNumericText(DesignModel& m);
// Puts a "0" before a leading separator (also after a sign) and turns every separator into the
// locale's decimal separator. Rewrites SanitisedInputText; FilterNumericText ends with it.
void NormalizeNumberText(DesignModel& m);
// The filter of the count dialog: digits and "-" up to the first separator (12,7 gives 12).
void FilterIntegerText(DesignModel& m);
// UnitFactor = centimetres per display unit of LengthUnit (1 mm ... 6 yard); other codes leave it.
void SetLengthUnitFactor(DesignModel& m);

// How an edit commits a typed number. Every numeric edit of the program goes through
// CommitNumericText; the forms only show the result.
struct NumericEditFormat
{
    float Min = -std::numeric_limits<float>::infinity();
    float Max = std::numeric_limits<float>::infinity();
    int Precision = 5;  // significant digits of the written-back text (usually NumberPrecision)
    int Digits = 2;     // decimals of the written-back text (usually NumberDigits)
    // A value that has no direction (a length, a thickness) takes a typed number without its sign.
    bool Positive = false;
    // The wind edits keep the number as typed (clamped, but not rounded to the shown decimals), so
    // that a pressure typed with more decimals than the edit shows reaches the loads unchanged.
    bool StoreTyped = false;
    // The name that the message list gives the box when the commit is the user's and the box is no
    // edit that the focus leaves (a grid cell); empty: the box being left names itself.
    std::string Caption;
    // A text with no number keeps the box's old value; false: it reads as the old value given,
    // which is not what the box held (a grid cell, where such a text is 0).
    bool KeepsOldValue = true;
    // A number at or below this, as the box would show it, cannot be meant (a length of 0, a
    // building height of 0 or below): it is refused like a text with no number, and said.
    float RefusedAtOrBelow = -std::numeric_limits<float>::infinity();
    // A number at or above this cannot be meant either (a ridge at or beyond the end of its layer):
    // refused and said with this bound.
    float RefusedAtOrAbove = std::numeric_limits<float>::infinity();
};

// The format of the model's number texts with the given limits: NumberPrecision + extraPrecision
// significant digits and NumberDigits + extraDigits decimals (single edits add one to the
// precision or show one decimal less).
NumericEditFormat ModelNumberFormat(const DesignModel& m, float min, float max,
                                    int extraPrecision = 0, int extraDigits = 0);

enum class CommitStatus
{
    Accepted,         // a number was read, rounded, clamped and stored
    KeptOldValue,     // nothing usable typed (or an expression): the old value is written back
    ConversionError,  // the filtered text is no number or beyond a float's range; the error box was
                      // shown and the value stays. A box whose value the calculation reads shows
                      // the value again (Text); a dialog's edit may keep the typing for its OK.
};

struct NumericCommit
{
    CommitStatus Status = CommitStatus::KeptOldValue;
    double Value = 0.0;  // the value to store: the written-back text read back, or the old value
    std::string Text;    // the text to put into the edit (the old value's after a conversion error)
    bool HideDimension = false;  // "*" typed: the caller clears the value's display flag
    bool Limited = false;        // the typed number lay beyond a bound, which is stored instead
    // The value to store differs from the old one (as a float field holds it), or "*" was typed.
    // Leaving a box whose value stayed must leave the model, the drawing and the calculated
    // state as they are, so callers do nothing beyond writing Text back when this is false.
    bool Changed = false;
};

// Filters `input`, converts it with the locale's conversion, rounds it to the shown decimals, then
// clamps it to [Min, Max] (the upper bound wins when they cross) and formats it back. The stored
// value is what the written-back text reads as and lies within the bounds, so the edit and the
// model agree and a minimum that protects a division holds. A number beyond a float's range is
// refused with the conversion message, like a text that is no number.
NumericCommit CommitNumericText(DesignModel& m, double oldValue, const std::string& input,
                                const NumericEditFormat& format);

// Says in one line of the message list that the number typed as `input` lay beyond what its box
// allows and which value, as the box shows it (`used`), is taken instead; `below` when the typed
// number lay below. The box is the one the user is leaving, unless `boxCaption` names it. Every
// commit that holds a value to a bound says it through here.
void TellInputLimited(DesignModel& m, const std::string& input, const std::string& used, bool below,
                      const std::string& boxCaption = {});

// Says that a typed facing-layer thickness lay outside its range and which value (as its box now
// shows it) is used instead.
void TellFacingThicknessLimited(const DesignModel& m, const std::string& shown);

// The same for the count dialog: an unusable input counts as 0 and is raised to `min`.
struct IntegerCommit
{
    CommitStatus Status = CommitStatus::KeptOldValue;
    int Value = 0;
    std::string Text;
};
IntegerCommit CommitIntegerText(DesignModel& m, int oldValue, const std::string& input, int min,
                                int max);
