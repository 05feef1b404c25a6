#pragma once

class XmlElement;
struct DesignModel;

// What the forms do not show of the openings and reinforcements: depths and positions in the
// thickness, the arcs of round openings and the outlines of polygonal ones. They travel as
// attributes of the count elements ("Qudrat", "Kreis", "Poly", "Verst" in "Offnung"), numbered
// from 1 per item. A file without them (written before they were kept) loads the defaults.
void WriteItemShapes(XmlElement& openings, const DesignModel& m);
// Reads what the file holds, within the counts of the model and the slots of the items; a value
// that is missing or no number leaves the model's value.
void ReadItemShapes(const XmlElement& openings, DesignModel& m);
