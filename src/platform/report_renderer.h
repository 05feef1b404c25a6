#pragma once

#include <QDate>
#include <QImage>
#include <QString>

#include <string>

#include "platform/report_kit.h"

class QPainter;
class QPrinter;

// Paints the report kit's pages: one renderer for the preview, the printer and PDF.

// A kit text with its variables filled in: [DATE], [PAGE#] (1-based) and [TOTALPAGES#].
std::string ExpandReportVariables(const std::string& text, int pageNumber, int totalPages, const QDate& date);

// Paints one page with the painter set up so that one report unit is one unit of the painter and
// (0, 0) is the sheet's top-left corner; texts keep their size on any device.
void RenderReportPage(QPainter& painter, const ReportPage& page, int pageNumber, int totalPages,
                      const QDate& date = QDate::currentDate());

// One page as a picture, `zoom` pixels per report unit, white paper.
QImage RenderReportPageImage(const ReportDocument& document, int index, double zoom,
                             const QDate& date = QDate::currentDate());

struct ReportPdfSettings
{
    QString title;
    QString author;
    QString creator;
};

// Writes every page as A4 into a PDF at 96 dots per inch with its fonts embedded. The file appears
// complete or not at all; on failure `error` says why (the file named) and false is returned.
bool ExportReportPdf(const ReportDocument& document, const QString& path, const ReportPdfSettings& settings,
                     QString* error);

// Prints every page as A4 on the printer (already set up); false with the reason when it fails.
bool PrintReport(const ReportDocument& document, QPrinter& printer, QString* error);
