/*
 * Chooses the faces and sizes for report text and supplies a fixed device to measure it on, so
 * that layout does not depend on the output resolution.
 */
#include "platform/report_fonts.h"

#include <QImage>
#include <QPaintDevice>

#include <cctype>

std::string ReportFaceFor(const std::string& fontName)
{
    std::string lower;
    // The cast matters because tolower is undefined for negative char values.
    for (char c : fontName)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower.empty() || lower == "arial" || lower == "helvetica" || lower == "tahoma" || lower == "verdana")
        return "Liberation Sans";
    if (lower == "times new roman" || lower == "times")
        return "Liberation Serif";
    if (lower == "courier new" || lower == "courier")
        return "Liberation Mono";
    return fontName;
}

QFont ReportQFont(const std::string& family, int size, bool bold, const QPaintDevice* device)
{
    QFont font(QString::fromStdString(family));
    font.setBold(bold);
    // Outlines without hinting: the same advances on screen, paper and PDF at any zoom.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    const int dpi = device ? device->logicalDpiY() : 96;
    // Cancels the device's resolution: size 12 becomes 6 points at 192 dpi, which is 16 pixels,
    // just as 12 points are at 96.
    font.setPointSizeF(size * 96.0 / (dpi > 0 ? dpi : 96));
    return font;
}

const QPaintDevice* ReportMeasureDevice()
{
    // Built once and kept until the program ends, so the returned pointer stays valid.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);  // 96 dots per inch
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}
