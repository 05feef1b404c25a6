#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include <map>

struct ReportDocument;

// The preview of a report: its pages one below the other on grey, scrolled by the scroll bars and
// the wheel. Zoom modes fit a whole page or the page width into the view; a manual zoom shows at
// least 25 %. The current page is the one at the view's top third; it follows every scroll.
class ReportPreview : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class ZoomMode { WholePage, PageWidth, Manual };

    explicit ReportPreview(QWidget* parent, const QString& name);

    // Shows the document (or none); call Refresh() after its pages changed.
    void SetDocument(const ReportDocument* document);
    const ReportDocument* Document() const { return document_; }
    // Takes the document's pages anew and shows the first.
    void Refresh();

    void SetZoomMode(ZoomMode mode);
    ZoomMode Mode() const { return mode_; }
    // A manual zoom factor (shown at least at 0.25).
    void SetZoom(double zoom);
    // Report units to screen pixels as shown now.
    double Zoom() const { return zoom_; }

    int PageCount() const;
    int CurrentPage() const;  // from 0; 0 without pages
    void ShowPage(int index);
    void NextPage();
    void PriorPage();

    // The picture of one page as shown at the current zoom (kept until the zoom or the pages change).
    const QImage& PageImage(int index);

signals:
    void CurrentPageChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateZoom();
    void UpdateScrollBars();
    int PageTop(int index) const;
    int PageAtScrollPosition() const;
    QSize PageSize() const;

    const ReportDocument* document_ = nullptr;
    ZoomMode mode_ = ZoomMode::PageWidth;
    double manualZoom_ = 1.0;
    double zoom_ = 1.0;
    int current_ = 0;
    bool showing_ = false;
    std::map<int, QImage> images_;
};
