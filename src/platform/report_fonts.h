#pragma once

#include <string>

#include <QFont>

class QPaintDevice;

// The face that a report font name prints in: the classic faces map onto their metric-compatible
// free faces (Arial -> Liberation Sans, Times New Roman -> Liberation Serif, Courier New ->
// Liberation Mono); other names stay as they are.
std::string ReportFaceFor(const std::string& fontName);

// The font of `size` points as it must be set on `device` so that, under a painter that maps report
// units to the device, it measures size x 96 / 72 report units whatever the device's resolution.
QFont ReportQFont(const std::string& family, int size, bool bold, const QPaintDevice* device);

// A paint device of 96 dots per inch on which texts are measured in report units.
const QPaintDevice* ReportMeasureDevice();
