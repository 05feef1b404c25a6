/*
 * Shows a report's pages as one column of pictures in a scroll area. Changes of document, zoom or
 * view size go through UpdateZoom, which settles zoom_ and then the scroll ranges; ShowPage comes
 * after it because it scrolls within those ranges. The current page is set by ShowPage when a page
 * is asked for and by scrollContentsBy when the user scrolls, and showing_ keeps the second from
 * overruling the first. Painting takes its pictures from PageImage, which renders a page when it
 * is first needed.
 */
#include "platform/report_preview.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "platform/report_kit.h"
#include "platform/report_renderer.h"

namespace {
constexpr int kGap = 10;  // pixels around and between pages
constexpr double kMinimumZoom = 0.25;
}  // namespace

ReportPreview::ReportPreview(QWidget* parent, const QString& name)
    : QAbstractScrollArea(parent)
{
    setObjectName(name);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    viewport()->setPalette(palette);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

void ReportPreview::SetDocument(const ReportDocument* document)
{
    // Only the pointer is kept, so the document must outlive its use here.
    document_ = document;
    Refresh();
}

void ReportPreview::Refresh()
{
    // UpdateZoom drops the pictures only when the zoom changes; changed pages at the same zoom
    // would still show their old ones.
    images_.clear();
    UpdateZoom();
    horizontalScrollBar()->setValue(0);
    ShowPage(0);
    // ShowPage returns early without pages, so the number is reset here for an empty report too.
    current_ = 0;
}

int ReportPreview::PageCount() const
{
    return document_ ? document_->PageCount() : 0;
}

void ReportPreview::SetZoomMode(ZoomMode mode)
{
    // Read before UpdateZoom: a smaller scroll range can move the scroll bar, and scrollContentsBy
    // would then change current_.
    const int page = CurrentPage();
    mode_ = mode;
    UpdateZoom();
    ShowPage(page);
}

void ReportPreview::SetZoom(double zoom)
{
    const int page = CurrentPage();
    mode_ = ZoomMode::Manual;
    manualZoom_ = zoom;
    UpdateZoom();
    ShowPage(page);
}

QSize ReportPreview::PageSize() const
{
    return QSize(int(std::lround(kA4WidthUnits * zoom_)), int(std::lround(kA4HeightUnits * zoom_)));
}

void ReportPreview::UpdateZoom()
{
    const QSize view = viewport()->size();
    double zoom = zoom_;
    switch (mode_) {
    case ZoomMode::WholePage:
        zoom = std::min((view.width() - 2.0 * kGap) / kA4WidthUnits, (view.height() - 2.0 * kGap) / kA4HeightUnits);
        break;
    case ZoomMode::PageWidth:
        zoom = (view.width() - 2.0 * kGap) / kA4WidthUnits;
        break;
    case ZoomMode::Manual:
        zoom = manualZoom_;
        break;
    }
    zoom = std::max(kMinimumZoom, zoom);
    // An equal zoom keeps the pictures, for instance when only the height of the view changes in
    // PageWidth mode.
    if (zoom != zoom_) {
        zoom_ = zoom;
        images_.clear();
    }
    UpdateScrollBars();
    viewport()->update();
}

void ReportPreview::UpdateScrollBars()
{
    const QSize page = PageSize();
    const int pages = PageCount();
    // Three pages at zoom 1 take 10 + 3 * 1133 = 3409 pixels; a view 800 high then scrolls from 0
    // to 2609.
    const int contentHeight = pages > 0 ? kGap + pages * (page.height() + kGap) : 0;
    const int contentWidth = page.width() + 2 * kGap;
    const QSize view = viewport()->size();
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - view.width()));
}

int ReportPreview::PageTop(int index) const
{
    return kGap + index * (PageSize().height() + kGap);
}

int ReportPreview::CurrentPage() const
{
    return std::clamp(current_, 0, std::max(0, PageCount() - 1));
}

int ReportPreview::PageAtScrollPosition() const
{
    const int pages = PageCount();
    if (pages == 0)
        return 0;
    // At the very bottom the last page counts, even if the probe below still meets the one before.
    // Without the test for a maximum above 0, a report that fits the view would always report its
    // last page.
    if (verticalScrollBar()->maximum() > 0 && verticalScrollBar()->value() == verticalScrollBar()->maximum())
        return pages - 1;
    const int probe = verticalScrollBar()->value() + viewport()->height() / 3;
    const int index = (probe - kGap / 2) / (PageSize().height() + kGap);
    return std::clamp(index, 0, pages - 1);
}

void ReportPreview::ShowPage(int index)
{
    const int pages = PageCount();
    if (pages == 0)
        return;
    index = std::clamp(index, 0, pages - 1);
    // The page's top at the view's top, or as near as the scroll range allows; the page asked
    // for is the current one even where the last pages cannot scroll up that far.
    showing_ = true;
    // setValue calls scrollContentsBy at once, which must find showing_ set or it would replace
    // the page asked for.
    verticalScrollBar()->setValue(PageTop(index) - kGap);
    showing_ = false;
    viewport()->update();
    current_ = index;
    emit CurrentPageChanged(current_);
}

void ReportPreview::NextPage()
{
    ShowPage(CurrentPage() + 1);
}

void ReportPreview::PriorPage()
{
    ShowPage(CurrentPage() - 1);
}

const QImage& ReportPreview::PageImage(int index)
{
    // The reference returned holds until images_ is cleared; adding other pages to the map does
    // not move it.
    auto found = images_.find(index);
    if (found == images_.end()) {
        const double ratio = devicePixelRatioF();
        // Rendered in device pixels: at ratio 2 and zoom 1 the picture has 1588 x 2246 pixels and
        // still covers 794 x 1123 on screen.
        QImage image = RenderReportPageImage(*document_, index, zoom_ * ratio);
        image.setDevicePixelRatio(ratio);
        found = images_.emplace(index, std::move(image)).first;
    }
    return found->second;
}

void ReportPreview::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    const int pages = PageCount();
    if (pages == 0)
        return;
    const QSize page = PageSize();
    const int scrollY = verticalScrollBar()->value();
    const int viewWidth = viewport()->width();
    const int left = std::max(kGap, (viewWidth - page.width()) / 2) - horizontalScrollBar()->value();
    for (int i = 0; i < pages; ++i) {
        const int top = PageTop(i) - scrollY;
        // Pages above the view are skipped and the first one below it ends the loop, so only pages
        // in view get rendered.
        if (top + page.height() < 0)
            continue;
        if (top > viewport()->height())
            break;
        painter.fillRect(QRect(left + 3, top + 3, page.width(), page.height()), QColor(64, 64, 64));
        painter.drawImage(QPoint(left, top), PageImage(i));
    }
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const int page = CurrentPage();
    UpdateZoom();
    // A fitted zoom changes the page heights, so the page is brought back to the top; a manual
    // zoom leaves the scroll position alone.
    if (mode_ != ZoomMode::Manual)
        ShowPage(page);
}

void ReportPreview::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    viewport()->update();
    if (showing_)
        return;
    const int page = PageAtScrollPosition();
    if (page != current_) {
        current_ = page;
        emit CurrentPageChanged(page);
    }
}
