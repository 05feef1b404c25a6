/*
 * Stores the position, thickness and outline values of openings and reinforcements as attributes
 * in the project file and reads them back into the model. Both directions use the same four child
 * elements and the same numbered attribute names, so a name changed in one must change in the
 * other. The item counts are not stored here: reading loops over the counts already in the model,
 * which must therefore be set first. A value that is absent from the file leaves the model's value
 * in place.
 */
#include "project/item_shapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "model/design_model.h"
#include "platform/core/number_text.h"
#include "platform/xml_document.h"

namespace {
std::string Number(double value)
{
    return NumberTextWithComma(FormatGeneral(value));
}

// Changes the target only for a finite number below ten million in size; otherwise the value
// already in the model stays. "12,5" is stored as 12.5, while "1e7" is turned away. The test comes
// before the narrowing to float.
void Read(const XmlElement& element, const std::string& name, float& target)
{
    const std::optional<std::string> text = element.Attribute(name);
    double value = 0.0;
    if (text && TryTextToFloat(NumberTextFromFile(*text), value) && std::isfinite(value) && std::fabs(value) < 1.0e7)
        target = float(value);
}

// The text must be a number up to its last character: "3x" leaves the target alone. What is read
// is then clamped, so with high = 1 a 7 becomes 1 and a -2 becomes 0.
void ReadCount(const XmlElement& element, const std::string& name, int32_t& target, int high)
{
    const std::optional<std::string> text = element.Attribute(name);
    int value = 0;
    if (text && std::from_chars(text->data(), text->data() + text->size(), value).ptr == text->data() + text->size())
        target = std::clamp(value, 0, high);
}

// Joins name and item number without a separator, so "Lage" and 3 give "Lage3".
std::string Key(const char* name, int item)
{
    return name + std::to_string(item);
}

// The points of an outline are numbered from 1, and an attribute "P<item>_<point>" names its point
// by that number. Files written before kept the points from 0, without the last one: their
// points keep their numbers, and the last point keeps the default shape's.
constexpr int kLastPolygonPoint = kPolygonPointSlots - 1;

// Bounds the loops below, so a count outside the range cannot lead them past the item arrays. A
// count of -1 gives no pass at all.
int Items(int32_t count)
{
    return std::clamp(int(count), 0, kMaxItems);
}
}  // namespace

void WriteItemShapes(XmlElement& openings, const DesignModel& m)
{
    XmlElement rect = openings.ChildOrAppend("Qudrat");
    for (int i = 1; i <= Items(m.RectOpeningCount); ++i) {
        rect.SetAttribute(Key("Lage", i), Number(m.ALage[i]));
        rect.SetAttribute(Key("Dicke", i), Number(m.ADicke[i]));
    }
    XmlElement round = openings.ChildOrAppend("Kreis");
    for (int i = 1; i <= Items(m.RoundOpeningCount); ++i) {
        round.SetAttribute(Key("Anfang", i), Number(m.ARA[i]));
        round.SetAttribute(Key("Ende", i), Number(m.ARE[i]));
        round.SetAttribute(Key("Voll", i), std::to_string(m.RoundOpeningFullCircle[i]));
        round.SetAttribute(Key("Lage", i), Number(m.ARLage[i]));
        round.SetAttribute(Key("Dicke", i), Number(m.ARDicke[i]));
    }
    XmlElement polygon = openings.ChildOrAppend("Poly");
    for (int i = 1; i <= Items(m.PolygonOpeningCount); ++i) {
        polygon.SetAttribute(Key("Lage", i), Number(m.APLage[i]));
        polygon.SetAttribute(Key("Dicke", i), Number(m.APDicke[i]));
        // The clamped number is both written and used for the loop, so the file never announces
        // more points than it gets.
        const int points = std::clamp(int(m.PolygonPointCount[i]), 0, kLastPolygonPoint);
        polygon.SetAttribute(Key("Punkte", i), std::to_string(points));
        for (int p = 1; p <= points; ++p) {
            // Point 3 of item 2 becomes "P2_3", with "X" or "Y" added for the coordinate. The
            // underscore keeps item 1, point 12 apart from item 11, point 2.
            const std::string point = Key("P", i) + "_" + std::to_string(p);
            polygon.SetAttribute(point + "X", Number(m.PolygonPointX[i][p]));
            polygon.SetAttribute(point + "Y", Number(m.PolygonPointY[i][p]));
        }
    }
    XmlElement reinforcement = openings.ChildOrAppend("Verst");
    for (int i = 1; i <= Items(m.ReinforcementCount); ++i) {
        reinforcement.SetAttribute(Key("Lage", i), Number(m.VerLage[i]));
        reinforcement.SetAttribute(Key("Dicke", i), Number(m.VerDicke[i]));
    }
}

void ReadItemShapes(const XmlElement& openings, DesignModel& m)
{
    // Without the parent element the model keeps all its shapes; a missing child below does the
    // same for its own kind only.
    if (!openings)
        return;
    if (const XmlElement rect = openings.FirstChild("Qudrat"))
        for (int i = 1; i <= Items(m.RectOpeningCount); ++i) {
            Read(rect, Key("Lage", i), m.ALage[i]);
            Read(rect, Key("Dicke", i), m.ADicke[i]);
        }
    if (const XmlElement round = openings.FirstChild("Kreis"))
        for (int i = 1; i <= Items(m.RoundOpeningCount); ++i) {
            Read(round, Key("Anfang", i), m.ARA[i]);
            Read(round, Key("Ende", i), m.ARE[i]);
            // Read before the test that follows, which needs both angles and the flag. The limit 1
            // keeps the flag to 0 or 1.
            ReadCount(round, Key("Voll", i), m.RoundOpeningFullCircle[i], 1);
            // A circle entered whole keeps its typed angles in the file; an older file holds the
            // arc an outline had cut of it instead, which the redraw cuts again from the whole circle.
            if (m.RoundOpeningFullCircle[i] == 1 && double(m.ARE[i]) - double(m.ARA[i]) < 360.0) {
                // Angles of 30 and 120 with the flag set become 0 and 360, while 90 and 450 span a
                // whole turn and stay as typed.
                m.ARA[i] = 0.0f;
                m.ARE[i] = 360.0f;
            }
            Read(round, Key("Lage", i), m.ARLage[i]);
            Read(round, Key("Dicke", i), m.ARDicke[i]);
        }
    if (const XmlElement polygon = openings.FirstChild("Poly"))
        for (int i = 1; i <= Items(m.PolygonOpeningCount); ++i) {
            Read(polygon, Key("Lage", i), m.APLage[i]);
            Read(polygon, Key("Dicke", i), m.APDicke[i]);
            // Without a point count the item's outline in the model stays as it is; position and
            // thickness have been read by then.
            if (!polygon.HasAttribute(Key("Punkte", i)))
                continue;
            int32_t points = m.PolygonPointCount[i];
            // The model's count is the starting value, so it remains when the attribute does not
            // read as a number. The upper limit is the last slot, as slot 0 is not used.
            ReadCount(polygon, Key("Punkte", i), points, kLastPolygonPoint);
            m.PolygonPointCount[i] = points;
            for (int p = 1; p <= points; ++p) {
                const std::string point = Key("P", i) + "_" + std::to_string(p);
                // Each coordinate is read on its own, so a missing one keeps the model's value
                // while its neighbour is still taken from the file.
                Read(polygon, point + "X", m.PolygonPointX[i][p]);
                Read(polygon, point + "Y", m.PolygonPointY[i][p]);
            }
        }
    if (const XmlElement reinforcement = openings.FirstChild("Verst"))
        for (int i = 1; i <= Items(m.ReinforcementCount); ++i) {
            Read(reinforcement, Key("Lage", i), m.VerLage[i]);
            Read(reinforcement, Key("Dicke", i), m.VerDicke[i]);
        }
}
