#pragma once

#include <deque>
#include <string>
#include <vector>

#include <QImage>

#include "platform/core/canvas.h"

// The report kit: reports built in code as pages of bands and objects, in report units of 96 per
// inch (37.7953 per centimetre). The model is plain data: the report chapters and drawings append
// objects, tests read them back, and one renderer (report_renderer.h) paints the pages into the
// preview, onto a printer and into PDF.
//
// Coordinates: every page is an A4 sheet of 794 x 1123 units with margins of 10 mm. A band lies
// at (left, top) from the corner of the printable area and its objects at (left, top) from the
// band's corner; objects placed on the page itself (the drawings) lie from the printable corner.

constexpr double kReportUnitsPerCm = 37.7953;
constexpr double kReportUnitsPerInch = 96.0;
constexpr double kA4WidthUnits = 794.0;
constexpr double kA4HeightUnits = 1123.0;
constexpr double kReportMarginUnits = 1.0 * kReportUnitsPerCm;  // 10 mm

enum class ReportObjectKind { Memo, Line, Shape, Picture };
enum class ReportAlign { Left, Right, Center, Justify };
enum class ReportLineStyle { Solid, Dot, DashDot };
enum class ReportShapeKind { Rectangle, Ellipse };
enum class ReportBandKind { PageHeader, Content, PageFooter };

// One object of a page. Which fields count depends on `kind`; the others keep their defaults.
struct ReportObject
{
    ReportObjectKind kind = ReportObjectKind::Memo;
    std::string name;  // unique in its document
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;   // a line runs from (left, top) to (left + width, top + height),
    double height = 0.0;  // either extent may be zero or negative

    // Memo: text in the report's mark-up when `html` is set (<b>, <sub>, <sup>, nested; "\n" and
    // <br> break lines; &lt; &gt; &amp; &quot;), else as it stands.
    std::string text;
    bool html = false;
    // The kit's own texts carry [DATE], [PAGE#] and [TOTALPAGES#], filled in when the page is
    // drawn; user texts never expand.
    bool expandVariables = false;
    bool wordWrap = true;
    std::string fontName = "Arial";
    int fontSize = 10;  // points
    bool bold = false;
    TColor fontColor = clBlack;
    ReportAlign align = ReportAlign::Left;
    int rotation = 0;  // 0, 90 or 180 degrees counter-clockwise

    // Line, and the frame of a shape.
    double penWidth = 1.0;
    ReportLineStyle lineStyle = ReportLineStyle::Solid;
    TColor lineColor = clBlack;

    // Shape.
    ReportShapeKind shape = ReportShapeKind::Rectangle;
    TColor fillColor = clWhite;

    // Picture: drawn into its box keeping its aspect when not stretched.
    QImage image;
    bool stretch = false;
};

struct ReportBand
{
    ReportBandKind kind = ReportBandKind::Content;
    std::string name;
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    // Objects keep their place in memory while more are added, so a builder may hold on to one.
    std::deque<ReportObject> objects;

    ReportObject& Add(ReportObject object);
};

struct ReportPage
{
    std::string name;  // "Page1", "Page2", ...
    double width = kA4WidthUnits;
    double height = kA4HeightUnits;
    double marginLeft = kReportMarginUnits;
    double marginTop = kReportMarginUnits;
    double marginRight = kReportMarginUnits;
    double marginBottom = kReportMarginUnits;
    std::deque<ReportBand> bands;
    std::deque<ReportObject> objects;  // placed on the page itself (the drawings)

    double PrintableWidth() const { return width - marginLeft - marginRight; }
    double PrintableHeight() const { return height - marginTop - marginBottom; }
    ReportBand& AddBand(ReportBandKind kind, double left, double top, double width, double height);
    ReportBand* Band(ReportBandKind kind);
    const ReportBand* Band(ReportBandKind kind) const;
    ReportObject& Add(ReportObject object);
};

struct ReportDocument
{
    std::deque<ReportPage> pages;
    std::string title;

    ReportPage& AddPage(const std::string& name);
    ReportPage* FindPage(const std::string& name);
    // Drops every page and starts the object names afresh.
    void Clear();
    int PageCount() const { return int(pages.size()); }
    // A name not used before in this document: the prefix and a running number ("Memo17").
    std::string UniqueName(const std::string& prefix);
    // The object of that name on any page or band, or null.
    ReportObject* FindObject(const std::string& name);

private:
    int nameCounter_ = 0;
};

// Object makers with the defaults of their kind; the caller sets what differs.
ReportObject ReportMemoObject(const std::string& text, double left, double top, double width, double height);
ReportObject ReportLineObject(double left, double top, double width, double height);
ReportObject ReportShapeObject(ReportShapeKind shape, double left, double top, double width, double height);
ReportObject ReportPictureObject(const QImage& image, double left, double top, double width, double height);

// ---- Texts ----

// The face the report draws a font name with: "Arial" and the other classic faces print in their
// metric-compatible free faces (Liberation), so that measured widths hold on every machine.
std::string ReportFontFamily(const std::string& fontName);

// Size of a text in the report font, in report units: the width of its widest line and the height
// of all its lines. Mark-up counts when `html` is set.
struct ReportTextExtent
{
    double width = 0.0;
    double height = 0.0;
};
ReportTextExtent MeasureReportText(const std::string& text, const std::string& fontName, int fontSize,
                                   bool bold = false, bool html = false);

// One run of equally formatted text on a laid-out line, placed in the memo's unrotated box.
struct ReportTextRun
{
    std::string text;
    double x = 0.0;         // from the box's left
    double baseline = 0.0;  // from the box's top
    double width = 0.0;
    int fontSize = 10;      // points, smaller for sub- and superscripts
    bool bold = false;
};
struct ReportTextLayout
{
    std::vector<ReportTextRun> runs;  // of the printed lines
    int lineCount = 0;    // lines the text lays out into
    double height = 0.0;  // of all those lines
    int printedLineCount = 0;
    double printedHeight = 0.0;
};
// Lays a memo's text out as it reads: in its box, or for a memo turned by 90 degrees in the box
// turned back (the height is the line length). Wrapped at that length inside the memo's inner gap
// when `wordWrap` is set; such a memo prints only the lines that its box holds (at least its
// first), never over what lies below it. `text` replaces the memo's own text when given
// (variables filled in).
ReportTextLayout LayoutReportMemo(const ReportObject& memo, const std::string* text = nullptr);
// The least height of box that prints every line of a memo's text (for a turned memo, the width).
double ReportMemoFullDepth(const ReportObject& memo);

// The rectangle on the page that a memo's printed lines cover, turned with the memo: where a
// reader sees its text (empty at the memo's corner when it has none).
struct ReportRect
{
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};
ReportRect MemoTextBox(const ReportObject& memo);

// The texts of a memo's mark-up without the tags and with entities resolved ("F<sub>h</sub>" ->
// "Fh"): what a reader sees, for finding memos in tests and tools.
std::string ReportPlainText(const std::string& text, bool html = true);
