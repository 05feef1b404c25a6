#include "calc/loads/wind_loads.h"

#include <cmath>
#include <optional>
#include <string>

#include "calc/calculation_messages.h"
#include "calc/form_access.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "model/text_language.h"

namespace {

const char* const kAnchorForm = "Form02_Anker";

struct PressureCoefficients
{
    double suction = 0.0;   // cs, negative
    double pressure = 0.0;  // cd, positive
};

// cpe over the loaded area A (m²): cpe,1 up to 1 m², cpe,10 from 10 m², logarithmic between.
double InterpolateCoefficient(double cpe1, double cpe10, double area)
{
    if (area <= 1.0)
        return cpe1;
    if (area >= 10.0)
        return cpe10;
    return cpe1 + (cpe10 - cpe1) * std::log10(area);
}

// Which of the two tabulated values, or the interpolation, the coefficient labels name.
std::string AreaPrefix(double area)
{
    if (area <= 1.0)
        return "1";
    if (area >= 10.0)
        return "10";
    return "A";
}

// The coefficients of table row `row` (by h/d) with suction zone `suctionZone` (1..4 = A, B, C, E)
// and pressure zone D. A row or zone outside the tables (only a damaged project file can hold one)
// gives no coefficients.
bool ComputeCoefficients(const DesignModel& m, int row, int suctionZone, double area, PressureCoefficients& out)
{
    if (row < 1 || row > 3 || suctionZone < 1 || suctionZone > 4)
        return false;
    out.suction = InterpolateCoefficient(m.CpeSuction1[row][suctionZone], m.CpeSuction10[row][suctionZone], area);
    out.pressure = InterpolateCoefficient(m.CpePressure1[row][1], m.CpePressure10[row][1], area);
    return true;
}

// A wind load the user typed into the anchor panel (kN/m²); a text that is no number stops the
// calculation with the conversion message rather than calculating on a stale value.
float TypedWindLoad(const char* control)
{
    return static_cast<float>(TextToFloat(Forms().Text(kAnchorForm, control)));
}

void ShowWindLoads(const DesignModel& m, float pressure, float suction)
{
    Forms().SetText(kAnchorForm, "E_Winddruck", FormatFixed(pressure, m.NumberPrecision, m.NumberDigits));
    Forms().SetText(kAnchorForm, "E_Windsog", FormatFixed(suction, m.NumberPrecision, m.NumberDigits));
}

void ShowCoefficients(const DesignModel& m, const PressureCoefficients& c, double area)
{
    const std::string prefix = AreaPrefix(area);
    Forms().SetText(kAnchorForm, "L_cpeDruck", prefix + " d = " + FormatFixed(c.pressure, m.NumberPrecision, m.NumberDigits));
    Forms().SetText(kAnchorForm, "L_cpeSog", prefix + " s = " + FormatFixed(c.suction, m.NumberPrecision, m.NumberDigits));
}

}  // namespace

std::optional<double> VelocityPressure(const DesignModel& m)
{
    double siteFactor = 1.0;
    if (m.BWLage == 1 && m.BWLageH >= 800.0f)
        siteFactor = m.BWLageH / 1000.0 + 0.2;

    const bool zoneKnown = m.WZon >= 1 && m.WZon <= 4;
    const double qb = zoneKnown ? m.BasicVelocityPressure[m.WZon] * siteFactor : 0.0;
    const double z = m.GebHo;

    // Simplified profiles by terrain (kN/m², z in m); the North Sea islands' profile does not
    // depend on the wind zone or the site.
    if (m.GelKat == 1 && zoneKnown) {
        if (z <= 7.0)
            return 1.5 * qb;
        if (z <= 50.0)
            return 1.7 * qb * std::pow(z / 10.0, 0.37);
        if (z <= 300.0)
            return 2.1 * qb * std::pow(z / 10.0, 0.24);
    } else if (m.GelKat == 2 && zoneKnown) {
        if (z <= 4.0)
            return 1.8 * qb;
        if (z <= 50.0)
            return 2.3 * qb * std::pow(z / 10.0, 0.27);
        if (z <= 300.0)
            return 2.6 * qb * std::pow(z / 10.0, 0.19);
    } else if (m.GelKat == 3) {
        if (z <= 2.0)
            return 1.1;
        if (z <= 300.0)
            return 1.5 * std::pow(z / 10.0, 0.19);
    }
    return std::nullopt;
}

const char* UndefinedVelocityPressureText(int language)
{
    return language == 1
        ? "Attention! The velocity pressure cannot be determined (building height above 300 m, or "
          "wind zone or terrain category unknown); the wind loads are 0."
        : "Achtung! Der Geschwindigkeitsdruck ist nicht bestimmbar (Gebäudehöhe über 300 m oder "
          "Windzone bzw. Geländekategorie unbekannt); die Windlasten sind 0.";
}

void ReportUndefinedVelocityPressure(DesignModel& m)
{
    if (m.WindCB != 1 && !VelocityPressure(m))
        RecordCalculationMessage(m, UndefinedVelocityPressureText(TextLanguage(m)));
}

void ComputeVelocityPressure(DesignModel& m)
{
    // Without a profile for the inputs q is 0 rather than the value of an earlier run (perhaps of
    // another position); the calculation says so in the message list.
    m.PeakVelocityPressure = static_cast<float>(VelocityPressure(m).value_or(0.0));

    Forms().SetText(kAnchorForm, "L_Windgz", "g(z) =  " + FormatFixed(m.PeakVelocityPressure, 5, 2) + "   kN/m²");
}

void ComputeWindPressureCoefficients(DesignModel& m)
{
    // Typed loads are read before anything changes, so that a text that is no number leaves the
    // model as it was.
    const bool typed = m.WindCB == 1;
    float typedPressure = 0.0f;
    float typedSuction = 0.0f;
    if (typed) {
        typedPressure = TypedWindLoad("E_Winddruck");
        typedSuction = TypedWindLoad("E_Windsog");
    }

    if (m.CornerPlateOn != 1) {
        const double area = m.ElementArea;
        PressureCoefficients c;
        if (!ComputeCoefficients(m, m.SeiVer_hd, m.BereichS, area, c))
            return;
        ComputeVelocityPressure(m);
        if (!typed) {
            m.Wdd = static_cast<float>(c.pressure * m.PeakVelocityPressure);
            m.Wsd = static_cast<float>(c.suction * m.PeakVelocityPressure);
            ShowWindLoads(m, m.Wdd, m.Wsd);
        } else {
            m.Wdd = typedPressure;
            m.Wsd = typedSuction;
        }
        ShowCoefficients(m, c, area);
        return;
    }

    // Corner element: the main leg takes the chosen suction zone, the return leg at the building
    // corner always zone A. Only the main leg's values are shown; Wdd and Wsd stay as they are.
    for (int part = 0; part < 2; ++part) {
        const double area = m.PartArea[part] / 10000.0;
        PressureCoefficients c;
        if (!ComputeCoefficients(m, m.SeiVer_hd, part == 0 ? m.BereichS : 1, area, c))
            return;
        ComputeVelocityPressure(m);
        if (!typed) {
            m.WindPressureWall[part] = static_cast<float>(c.pressure * m.PeakVelocityPressure);
            m.WindSuctionWall[part] = static_cast<float>(c.suction * m.PeakVelocityPressure);
        } else {
            m.WindPressureWall[part] = typedPressure;
            m.WindSuctionWall[part] = typedSuction;
        }
        if (part == 0) {
            if (!typed)
                ShowWindLoads(m, m.WindPressureWall[0], m.WindSuctionWall[0]);
            ShowCoefficients(m, c, area);
        }
    }
}
