/*
 * Paints report pages through a single drawing path for pictures, PDF and printer. Each entry
 * point prepares its device and scales the painter until one unit is one report unit;
 * RenderReportPage then moves the origin to the printable corner and to each band's corner, and
 * DrawObject paints by kind. PDF and printer share PaintPages, which needs a painter that has
 * already begun. The PDF is built in a memory buffer and reaches the disk only after the painter
 * has ended without error.
 */
#include "platform/report_renderer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <functional>

#include "platform/core/atomic_file.h"
#include "platform/report_fonts.h"

namespace {

// Red sits in the lowest byte: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF. Bits above the
// third byte are ignored.
QColor ToQColor(TColor color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

Qt::PenStyle ToQtStyle(ReportLineStyle style)
{
    switch (style) {
    case ReportLineStyle::Dot: return Qt::DotLine;
    case ReportLineStyle::DashDot: return Qt::DashDotLine;
    case ReportLineStyle::Solid: break;
    }
    return Qt::SolidLine;
}

QPen FramePen(const ReportObject& object)
{
    QPen pen(ToQColor(object.lineColor));
    // The lower limit also keeps a width of 0 from becoming Qt's cosmetic pen, which is one device
    // pixel wide at any scale.
    pen.setWidthF(std::max(0.5, object.penWidth));
    pen.setStyle(ToQtStyle(object.lineStyle));
    // Qt's default square cap would lengthen a line by half the pen width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// expanded again. `from` must not be empty, since an empty text is found at every position and the
// loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void DrawMemo(QPainter& painter, const ReportObject& memo, int pageNumber, int totalPages, const QDate& date)
{
    // Variables are filled in before the layout, so that line breaks and alignment follow the text
    // that is really printed.
    const std::string text =
        memo.expandVariables ? ExpandReportVariables(memo.text, pageNumber, totalPages, date) : memo.text;
    const ReportTextLayout layout = LayoutReportMemo(memo, &text);
    painter.save();
    painter.translate(memo.left, memo.top);
    // The layout is in the unrotated box, so the origin moves to the corner where the text starts
    // and the axes turn there. For 90 degrees in a box 20 wide and 100 high, a run at x 30 with
    // baseline 15 lands at (15, 70), reading upwards.
    if (memo.rotation == 90) {
        painter.translate(0, memo.height);
        painter.rotate(-90);
    } else if (memo.rotation == 180) {
        painter.translate(memo.width, memo.height);
        painter.rotate(180);
    } else if (memo.rotation == 270) {
        painter.translate(memo.width, 0);
        painter.rotate(90);
    }
    painter.setPen(ToQColor(memo.fontColor));
    const std::string family = ReportFontFamily(memo.fontName);
    for (const ReportTextRun& run : layout.runs) {
        // The font is set for each run because size and weight can change within a line, as with
        // subscripts.
        painter.setFont(ReportQFont(family, run.fontSize, run.bold, painter.device()));
        painter.drawText(QPointF(run.x, run.baseline), QString::fromStdString(run.text));
    }
    painter.restore();
}

void DrawObject(QPainter& painter, const ReportObject& object, int pageNumber, int totalPages, const QDate& date)
{
    switch (object.kind) {
    case ReportObjectKind::Memo:
        DrawMemo(painter, object, pageNumber, totalPages, date);
        break;
    case ReportObjectKind::Line:
        painter.setPen(FramePen(object));
        painter.drawLine(QPointF(object.left, object.top),
                         QPointF(object.left + object.width, object.top + object.height));
        break;
    case ReportObjectKind::Shape: {
        painter.setPen(FramePen(object));
        painter.setBrush(ToQColor(object.fillColor));
        const QRectF box(object.left, object.top, object.width, object.height);
        if (object.shape == ReportShapeKind::Ellipse)
            painter.drawEllipse(box);
        else
            painter.drawRect(box);
        // Nothing saves the painter around a single object, so the fill is taken off here before
        // the next one is drawn.
        painter.setBrush(Qt::NoBrush);
        break;
    }
    case ReportObjectKind::Picture: {
        if (object.image.isNull())
            break;
        QRectF box(object.left, object.top, object.width, object.height);
        if (!object.stretch) {
            // The picture's own proportions, as large as the box allows.
            const QSizeF size = QSizeF(object.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            // Only the size changes, so the picture stays at the box's top-left corner: 200 x 100
            // pixels in a box of 100 x 100 are drawn as 100 x 50, with the lower half left free.
            box.setSize(size);
        }
        painter.drawImage(box, object.image);
        break;
    }
    }
}

}  // namespace

// Markers must match exactly, capitals and brackets included. On the second of five pages "[PAGE#]
// / [TOTALPAGES#]" becomes "2 / 5".
std::string ExpandReportVariables(const std::string& text, int pageNumber, int totalPages, const QDate& date)
{
    std::string expanded = text;
    ReplaceAll(expanded, "[DATE]", date.toString(QStringLiteral("dd.MM.yyyy")).toStdString());
    ReplaceAll(expanded, "[PAGE#]", std::to_string(pageNumber));
    ReplaceAll(expanded, "[TOTALPAGES#]", std::to_string(totalPages));
    return expanded;
}

void RenderReportPage(QPainter& painter, const ReportPage& page, int pageNumber, int totalPages, const QDate& date)
{
    // The outer save gives the caller back its origin and render hints; the inner one returns each
    // band to the printable corner, from which the next band and the page's own objects are
    // measured. Those objects come last and so lie over the bands.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(page.marginLeft, page.marginTop);
    for (const ReportBand& band : page.bands) {
        painter.save();
        painter.translate(band.left, band.top);
        for (const ReportObject& object : band.objects)
            DrawObject(painter, object, pageNumber, totalPages, date);
        painter.restore();
    }
    for (const ReportObject& object : page.objects)
        DrawObject(painter, object, pageNumber, totalPages, date);
    painter.restore();
}

QImage RenderReportPageImage(const ReportDocument& document, int index, double zoom, const QDate& date)
{
    // An index outside the document gives a null image.
    if (index < 0 || index >= document.PageCount())
        return {};
    const ReportPage& page = document.pages[size_t(index)];
    // Rounded to whole pixels, so zoom 0.5 gives 397 x 562. At least one pixel each way is kept,
    // because a painter cannot begin on an empty image.
    QImage image(std::max(1, int(page.width * zoom + 0.5)), std::max(1, int(page.height * zoom + 0.5)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dots per inch: report units before the zoom
    image.setDotsPerMeterY(3780);
    // A new QImage holds undefined pixels, so the paper has to be filled before anything is
    // painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    // The zoom acts only through this scale; the picture's stated resolution stays the same at
    // every zoom.
    painter.scale(zoom, zoom);
    RenderReportPage(painter, page, index + 1, document.PageCount(), date);
    return image;
}

namespace {

// Paints all pages on a paged device whose resolution is `dpi`; the painter has begun.
void PaintPages(QPainter& painter, const ReportDocument& document, double dpi, const std::function<bool()>& newPage)
{
    // The date is taken once, so all pages carry the same one even if the run passes midnight.
    const QDate today = QDate::currentDate();
    for (int i = 0; i < document.PageCount(); ++i) {
        // A paged device starts on its first page; a call before page one would leave an empty
        // sheet in front.
        if (i > 0)
            newPage();
        painter.save();
        // At 600 dpi the factor is 6.25, which makes the 794 units of the sheet's width 4962.5
        // dots. The save and restore around it keep the factor from multiplying from page to page.
        painter.scale(dpi / kReportUnitsPerInch, dpi / kReportUnitsPerInch);
        RenderReportPage(painter, document.pages[size_t(i)], i + 1, document.PageCount(), today);
        painter.restore();
    }
}

// Escaped first and encoded afterwards: a bare ampersand or angle bracket in a title would make
// the metadata invalid XML.
QByteArray XmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Qt writes this packet as given and does not match it with setTitle and setCreator, so both must
// be fed from the same settings. The author reaches the PDF only through this packet.
QByteArray XmpMetadata(const ReportPdfSettings& settings)
{
    return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
           "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
           "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
           "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
           "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\n"
           "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" + XmlEscaped(settings.title) +
           "</rdf:li></rdf:Alt></dc:title>\n"
           "<dc:creator><rdf:Seq><rdf:li>" + XmlEscaped(settings.author) + "</rdf:li></rdf:Seq></dc:creator>\n"
           "<xmp:CreatorTool>" + XmlEscaped(settings.creator) + "</xmp:CreatorTool>\n"
           "<pdf:Producer>" + XmlEscaped(settings.creator) + "</pdf:Producer>\n"
           "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>";
}

}  // namespace

bool ExportReportPdf(const ReportDocument& document, const QString& path, const ReportPdfSettings& settings,
                     QString* error)
{
    // `error` may be null. The result is false in every case, so a failing step can return this
    // call directly.
    auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                         .arg(QFileInfo(path).absoluteFilePath(), reason);
        return false;
    };
    if (document.PageCount() == 0)
        return fail(QStringLiteral("der Bericht hat keine Seiten"));
    // The PDF is made in memory and written as every file beside the project: completely or not
    // at all, and never through a link or into a fifo at its name.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        // The inner block ends painter and writer before the buffer is read. The painter is
        // declared after the writer and is therefore destroyed first, also on an early return.
        QPdfWriter writer(&file);
        // At 96 dots per inch a PDF unit equals a report unit, and the scale in PaintPages becomes
        // 1.
        writer.setResolution(int(kReportUnitsPerInch));
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        // No device margins, because RenderReportPage already shifts by the page's own; otherwise
        // they would count twice.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(settings.title);
        writer.setCreator(settings.creator);
        writer.setDocumentXmpMetadata(XmpMetadata(settings));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("der PDF-Export kann nicht beginnen"));
        PaintPages(painter, document, writer.resolution(), [&] { return writer.newPage(); });
        // Ending the painter completes the PDF in the buffer, so its result is checked before the
        // bytes are used.
        if (!painter.end())
            return fail(QStringLiteral("der PDF-Export ist fehlgeschlagen"));
    }
    std::string reason;
    const QByteArray& bytes = file.buffer();
    // The length is passed along because PDF data can contain zero bytes, where a plain C string
    // would stop.
    if (!WriteFileAtomically(path.toStdString(), std::string(bytes.constData(), size_t(bytes.size())), &reason))
        return fail(QString::fromStdString(reason));
    return true;
}

bool PrintReport(const ReportDocument& document, QPrinter& printer, QString* error)
{
    if (document.PageCount() == 0) {
        if (error)
            *error = QStringLiteral("Der Bericht hat keine Seiten.");
        return false;
    }
    // The sheet is set up before the painter begins, and as in the PDF the margins are left to the
    // report page.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Der Drucker \"%1\" kann nicht drucken.").arg(printer.printerName());
        return false;
    }
    // The printer keeps its own resolution, and PaintPages scales the report units to it.
    PaintPages(painter, document, printer.resolution(), [&] { return printer.newPage(); });
    painter.end();
    return true;
}
