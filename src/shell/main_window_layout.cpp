// The main window's layout: fitting it beside the task bar, the re-layout on resizing, the coupling
// of the left column's panels, the switch between the 2D and the 3D page and the scale of the 3D
// scene that the wheel and the resizing change.
#include <QTimer>
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QToolButton>
#include <QScrollArea>
#include <QWheelEvent>

#include "platform/controls.h"
#include "platform/core/exception_box.h"
#include "platform/enter_key_focus.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"
#include "shell/hosted_forms.h"
#include "shell/widget_form_access.h"

namespace {
void RunStep(const std::function<void()>& step)
{
    if (step)
        step();
}

// The size of the window in its form description, kept where no task bar fits.
constexpr int DesignWidth = 1280;
constexpr int DesignHeight = 960;

// The 3D scene's scale stays inside (0.5, 13.5): the wheel and the resizing both step it, and a
// step that would leave the range is not taken.
constexpr float SceneScaleFloor = 0.5f;
constexpr float SceneScaleCeiling = 13.5f;

float SteppedSceneScale(float scale, double step)
{
    const float next = static_cast<float>(scale + step);
    return next > SceneScaleFloor && next < SceneScaleCeiling ? next : scale;
}
}  // namespace

void TForm00_Haupt::ApplyVisualStyle()
{
    // The program's own look: a light tool bar, the column's headers as bars, the message list on
    // white. Each sheet sits on the component it dresses, not on the window: a sheet on the window
    // would dress every control of every form docked into it as well, and docking the forms at the
    // start would take many times as long.
    Panel_SpBtn->setStyleSheet(QStringLiteral(
        "#Panel_SpBtn { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcfd, stop:1 #dde3ea);"
        " border: 1px solid #b4bcc6; border-radius: 2px; }"));
    for (CategoryPanel* panel : {CategoryPanel1, CategoryPanel2_1, CategoryPanel2, CategoryPanel3})
        panel->Header()->setStyleSheet(QStringLiteral(
            "QToolButton { font-weight: bold; color: #1c3357; background: #d8e1eb;"
            " border: none; border-bottom: 1px solid #b4bcc6; padding: 3px; }"));
    Panel_Meldung->setStyleSheet(QStringLiteral("#Panel_Meldung { border: 1px solid #b4bcc6; }"));
    Panel_Group_Blink_Aus->setStyleSheet(QStringLiteral("#Panel_Group_Blink_Aus { background: #f0f0f0; }"));
}

QRect FitBesideTaskBar(const ScreenArea& area, const QRect& current)
{
    const int w = area.width;
    const int h = area.height;
    const int left = area.barLeft;
    const int top = area.barTop;
    const int right = area.barRight;
    const int bottom = area.barBottom;
    QRect fitted = current;
    if (left == 0 && right > 0 && top == 0 && bottom == h)
        fitted = QRect(right, top, w - right, bottom);
    if (left > 0 && right == w && top == 0 && bottom == h)
        fitted = QRect(0, top, left, bottom);
    if (left == 0 && right == w && top == 0 && bottom > 0)
        fitted = QRect(left, bottom, right, h - bottom);
    if (left == 0 && right == w && top > 0 && bottom == h)
        fitted = QRect(0, 0, right, top);
    return fitted;
}

ScreenArea TForm00_Haupt::CurrentScreenArea() const
{
    ScreenArea area;
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return area;
    const QRect whole = shown->geometry();
    const QRect free = shown->availableGeometry().translated(-whole.topLeft());
    area.width = whole.width();
    area.height = whole.height();
    // The desktop's panel is what the free area leaves of the screen along one edge.
    if (free.width() < area.width && free.height() == area.height) {
        if (free.left() > 0)
            area = {area.width, area.height, 0, 0, free.left(), area.height};
        else
            area = {area.width, area.height, free.right() + 1, 0, area.width, area.height};
    } else if (free.height() < area.height && free.width() == area.width) {
        if (free.top() > 0)
            area = {area.width, area.height, 0, 0, area.width, free.top()};
        else
            area = {area.width, area.height, 0, free.bottom() + 1, area.width, area.height};
    }
    return area;
}

void TForm00_Haupt::ArrangeMainWindow()
{
    WindowTitle = ProjectTitleStrings[3] + RDTQ_VERSION_TEXT + ProjectTitleStrings[4];
    setWindowTitle(QString::fromStdString(WindowTitle));

    // The window stays on the screen from the start (no parking above it until a splash moves it).
    const ScreenArea area = CurrentScreenArea();
    QRect bounds = FitBesideTaskBar(area, QRect(0, 0, DesignWidth, DesignHeight));
    if (area.width > 0 && area.height > 0)
        bounds = bounds.intersected(QRect(0, 0, area.width, area.height));
    if (const QScreen* shown = screen())
        bounds.translate(shown->geometry().topLeft());
    // The bounds are the outer frame; the window system adds its frame around the client area.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QRect client = bounds.adjusted(0, 0, -frame.width(), -frame.height());
    if (client.size() != size())
        arrangedSize_ = client.size();
    setGeometry(client);

    PlaceColumn(ColumnWidthAtStart);
    PageControl1->setCurrentIndex(0);

    const struct
    {
        TSpeedButton* button;
        const char* glyph;
    } glyphs[] = {
        {SpBtn_PrjNew, "01_new_KOR"},        {SpBtn_PrjOpen, "02_open_KOR"},
        {SpBtn_Save, "03_save_KOR"},         {SpBtn_SaveAs, "04_saveas_KOR"},
        {SpBtn_Calc, "05_calculate_KOR"},    {SpBtn_Print, "06_print_KOR"},
        {SpBtn_Doc, "07_docs_KOR"},          {SpBtn_Cad, "08_cad_KOR"},
        {SpBtn_Option, "09_settings_KOR"},   {SpBtn_Update, "11_update_KOR"},
        {SpBtn_Info, "12_info_KOR"},         {SpBtn_Help, "13_help_KOR"},
        {SpBtn_WWW, "14_web_KOR"},           {SpBtn_Exit, "15_exitapp_KOR"},
        {SpBtn_ZoomIn, "zoomin"},            {SpBtn_ZoomOut, "zoomout"},
        {SpBtn_Dxf, "dxf"},                  {SpBtn_Einz, "expand"},
        {SpBtn_Drei, "collapse"},            {SpBut_Vorn, "3D_vorne"},
        {SpBut_Oben, "3D_oben"},             {SpBut_Seit, "3D_seite"},
        {SpBut_Transporent, "3D_transporent"}, {SpBut_2D, "2D_ansicht"},
    };
    for (const auto& entry : glyphs)
        SetGlyph(*entry.button, entry.glyph);
    // The panel editor's tool bar, found by its form's name wherever it is docked.
    const struct
    {
        const char* button;
        const char* glyph;
    } editorGlyphs[] = {
        {"SpBut_standart", "2D_standart"}, {"SpBut_pol", "2D_polygon"},       {"SpBut_TS", "TS"},
        {"SpBut_VS", "VS"},                {"SpBut_QudratWin", "QudratWin"},  {"SpBut_KreisWin", "KreisWin"},
        {"SpBut_PolygonWin", "PolygonWin"}, {"SpBut_QudratWinG", "QudratWinG"}, {"SpBut_3D", "3D_ansicht"},
    };
    for (const auto& entry : editorGlyphs)
        if (auto* button = qobject_cast<QAbstractButton*>(WidgetFormAccess::FindControl("Form1", entry.button)))
            SetGlyph(*button, entry.glyph);
    ShowLanguageFlag();
    SetGlyph(*Deutsch1, "DE_Flag24x24");
    SetGlyph(*English1, "EN_Flag24x24");
    SetGlyph(*Chinesisch1, "CH_Flag24x24");

    // The button of the anchor system in force is the one that cannot be pressed.
    BitBtn_VX2->setEnabled(AnchorSystemChoice != 0);
    BitBtn_TQ->setEnabled(AnchorSystemChoice == 0);
    // The print item is named by the print button's hint, in the language of the texts.
    Print->setText(SpBtn_Print->Hint());
}

void TForm00_Haupt::PlaceColumn(int columnWidth)
{
    groupScroll_->setFixedWidth(columnWidth);
    if (centralWidget()->layout())
        centralWidget()->layout()->activate();
    Panel_Group_Blink_Aus->setGeometry(groupScroll_->geometry());
    Panel_Group_Blink_Aus->raise();
}

void TForm00_Haupt::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    RunHandler([this] { FormResize(this); });
    // The window system reports the size that the layout routine set only now: that is still the
    // first layout, whose column keeps its starting width.
    if (arrangedSize_ && *arrangedSize_ == event->size()) {
        arrangedSize_.reset();
        PlaceColumn(ColumnWidthAtStart);
    }
}

void TForm00_Haupt::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    FormPaint(this);
    // Once this paint has reached the screen.
    if (startupRestPending_ && finishStartupAfterFirstPaint_)
        QTimer::singleShot(0, this, [this] { FinishStartup(); });
}

void TForm00_Haupt::FormPaint(QObject* /*sender*/)
{
    PreviousClientWidth = static_cast<float>(width());
}

void TForm00_Haupt::FormResize(QObject* /*sender*/)
{
    CurrentClientWidth = static_cast<float>(width());
    PlaceColumn(ColumnWidthAfterResize);
    // Shrinking the window moves the camera back a little, widening it moves it closer; the scale
    // keeps to the wheel's range, so that repeated shrinking never turns the scene inside out.
    // Only while the scene is shown: the first view of the 3D page is always the camera's
    // starting view, however the window was laid out before.
    if (SceneShown()) {
        SceneScale3D = SteppedSceneScale(SceneScale3D, PreviousClientWidth > CurrentClientWidth ? -0.04 : 0.03);
        RunStep(HostedForms().ApplySceneScale);
    }
    if (StartupComplete == 1)
        RunStep(HostedForms().EmbedPanelForm);
}

// ---- Left column ---------------------------------------------------------------------------------

void TForm00_Haupt::WireCategoryPanels()
{
    const auto wire = [this](CategoryPanel* panel, void (TForm00_Haupt::*onExpand)(QObject*),
                             void (TForm00_Haupt::*onCollapse)(QObject*)) {
        if (onExpand)
            connect(panel, &CategoryPanel::Expanded, this, [this, panel, onExpand] { (this->*onExpand)(panel); });
        if (onCollapse)
            connect(panel, &CategoryPanel::Folded, this, [this, panel, onCollapse] { (this->*onCollapse)(panel); });
    };
    wire(CategoryPanel1, &TForm00_Haupt::CategoryPanel1Expand, &TForm00_Haupt::CategoryPanel1Collapse);
    wire(CategoryPanel2_1, &TForm00_Haupt::CategoryPanel2_1Expand, &TForm00_Haupt::CategoryPanel2_1Collapse);
    wire(CategoryPanel2, &TForm00_Haupt::CategoryPanel2Expand, &TForm00_Haupt::CategoryPanel2Collapse);
    wire(CategoryPanel3, &TForm00_Haupt::CategoryPanel3Expand, nullptr);
}

void TForm00_Haupt::ParkFocusAfterPanelChange()
{
    // The focus leaves the column's inputs, so that the next keys are the window's.
    if (E_FocusAus->isVisible())
        E_FocusAus->setFocus(Qt::OtherFocusReason);
}

void TForm00_Haupt::CategoryPanel1Expand(QObject* /*sender*/)
{
    if (!CategoryPanel1->Collapsed()) {
        CategoryPanel2_1->Expand();
        CategoryPanel2->Expand();
        CategoryPanel3->Collapse();
    }
    ParkFocusAfterPanelChange();
}

void TForm00_Haupt::CategoryPanel1Collapse(QObject* /*sender*/)
{
    if (CategoryPanel1->Collapsed()) {
        CategoryPanel2_1->Collapse();
        CategoryPanel2->Collapse();
        CategoryPanel3->Collapse();
    }
    ParkFocusAfterPanelChange();
}

void TForm00_Haupt::CategoryPanel2_1Expand(QObject* /*sender*/)
{
    if (!CategoryPanel2_1->Collapsed()) {
        CategoryPanel2->Expand();
        CategoryPanel3->Collapse();
    }
    ParkFocusAfterPanelChange();
}

void TForm00_Haupt::CategoryPanel2_1Collapse(QObject* /*sender*/)
{
    if (CategoryPanel2_1->Collapsed()) {
        CategoryPanel2->Collapse();
        CategoryPanel3->Collapse();
    }
    ParkFocusAfterPanelChange();
}

void TForm00_Haupt::CategoryPanel2Collapse(QObject* /*sender*/)
{
    if (CategoryPanel3->Collapsed()) {
        CategoryPanel2_1->Collapse();
        CategoryPanel3->Collapse();
    }
    ParkFocusAfterPanelChange();
}

void TForm00_Haupt::CategoryPanel2Expand(QObject* /*sender*/)
{
    if (!CategoryPanel2->Collapsed()) {
        CategoryPanel1->Expand();
        CategoryPanel2_1->Expand();
        CategoryPanel2->Expand();
        CategoryPanel3->Collapse();
    }
    ParkFocusAfterPanelChange();
    enterKeyFilter_->SetKeyPreview(true);
}

void TForm00_Haupt::CategoryPanel3Expand(QObject* /*sender*/)
{
    if (!CategoryPanel3->Collapsed()) {
        CategoryPanel1->Collapse();
        CategoryPanel2_1->Collapse();
        CategoryPanel2->Collapse();
        CategoryPanel3->Expand();
    }
    ParkFocusAfterPanelChange();
    enterKeyFilter_->SetKeyPreview(true);
}

// ---- 2D and 3D page ------------------------------------------------------------------------------

void TForm00_Haupt::PageControl1Change(QObject* /*sender*/)
{
    const HostedFormSteps& steps = HostedForms();
    if (PageControl1->currentIndex() == 1) {
        for (CategoryPanel* panel : {CategoryPanel1, CategoryPanel2, CategoryPanel3})
            panel->setEnabled(false);
        Transparency3D = 0.5f;
        RunStep(steps.BuildPanelScene);
        // While the scene is shown only the 3D page and its tool bar take input.
        for (QWidget* panel : {static_cast<QWidget*>(Panel_SpBtn), static_cast<QWidget*>(groupScroll_),
                               static_cast<QWidget*>(Panel_Zoom), static_cast<QWidget*>(Panel_Meldung)})
            panel->setEnabled(false);
        return;
    }
    for (QWidget* panel : {static_cast<QWidget*>(Panel_SpBtn), static_cast<QWidget*>(groupScroll_),
                           static_cast<QWidget*>(Panel_Zoom), static_cast<QWidget*>(Panel_Meldung)})
        panel->setEnabled(true);
    for (CategoryPanel* panel : {CategoryPanel1, CategoryPanel2, CategoryPanel3})
        panel->setEnabled(true);
    RunStep(steps.FreeConcreteTextures);
    RunStep(steps.FreeSceneObjects);
    RunStep(steps.EmbedPanelForm);
}

void TForm00_Haupt::SpBut_2DClick(QObject* /*sender*/)
{
    // Switching the page runs the page switch through the page control's change signal.
    if (PageControl1->currentIndex() != 0)
        PageControl1->setCurrentIndex(0);
    else
        PageControl1Change(PageControl1);
}

void TForm00_Haupt::SpBut_TransporentClick(QObject* /*sender*/)
{
    Transparency3D = Transparency3D - 0.25f;
    if (Transparency3D <= 0.0f)
        Transparency3D = 1.0f;
    RunStep(HostedForms().BuildPanelScene);
}

// The view buttons place the camera in front of the element (and, every second time, behind it),
// above it looking down with the outer face at the bottom of the picture, or at its left end.
void TForm00_Haupt::SpBut_VornClick(QObject* /*sender*/)
{
    const bool front = FrontViewFlipped == 0;
    FrontViewFlipped = front ? 1 : 0;
    if (HostedForms().SetSceneCameraView)
        HostedForms().SetSceneCameraView(0.0, front ? 0.0 : 180.0);
}

void TForm00_Haupt::SpBut_ObenClick(QObject* /*sender*/)
{
    if (HostedForms().SetSceneCameraView)
        HostedForms().SetSceneCameraView(90.0, 0.0);
}

void TForm00_Haupt::SpBut_SeitClick(QObject* /*sender*/)
{
    if (HostedForms().SetSceneCameraView)
        HostedForms().SetSceneCameraView(0.0, 90.0);
}

void TForm00_Haupt::GLSceneViewer1MouseDown(QObject* /*sender*/, int x, int y)
{
    LastMouseX = x;
    LastMouseY = y;
}

void TForm00_Haupt::GLSceneViewer1MouseMove(QObject* /*sender*/, Qt::MouseButtons buttons, int x, int y)
{
    // One degree per pixel that the pointer moved with the left button held.
    if ((buttons & Qt::LeftButton) && HostedForms().OrbitSceneCamera)
        HostedForms().OrbitSceneCamera(LastMouseY - y, LastMouseX - x);
    LastMouseX = x;
    LastMouseY = y;
}

// The wheel turned up brings the scene closer and turned down moves it away, as a wheel zooms
// elsewhere.
void TForm00_Haupt::FormMouseWheelDown(QObject* /*sender*/)
{
    SceneScale3D = SteppedSceneScale(SceneScale3D, -0.1);
    RunStep(HostedForms().ApplySceneScale);
}

void TForm00_Haupt::FormMouseWheelUp(QObject* /*sender*/)
{
    SceneScale3D = SteppedSceneScale(SceneScale3D, 0.1);
    RunStep(HostedForms().ApplySceneScale);
}

bool TForm00_Haupt::SceneShown() const
{
    return PageControl1 && PageControl1->currentIndex() == 1;
}

void TForm00_Haupt::HandleWindowWheel(QWheelEvent& wheel)
{
    // The wheel zooms the scene it is turned over; on the 2D page it leaves the scene's first
    // view alone.
    if (!SceneShown())
        return;
    const int delta = wheel.angleDelta().y();
    if (delta < 0)
        FormMouseWheelDown(this);
    else if (delta > 0)
        FormMouseWheelUp(this);
}

// ---- The window's preview of its controls' events ------------------------------------------------

bool TForm00_Haupt::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target || target->window() != this)
            return false;
        // A key travels from the focused control up to the window; the window sees it once.
        QWidget* focus = QApplication::focusWidget();
        if (focus ? target != focus : target != this)
            return false;
        HandlePreviewKey(*target, static_cast<QKeyEvent&>(*event));
        return false;  // never consumed
    }
    case QEvent::Wheel: {
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target || target->window() != this)
            return false;
        auto& wheel = static_cast<QWheelEvent&>(*event);
        // The wheel travels from the control under the pointer up to the window; the window
        // sees it once, at the innermost control (the handlers leave the event to the controls).
        if (target->childAt(wheel.position().toPoint()) != nullptr)
            return false;
        RunHandler([this, &wheel] { HandleWindowWheel(wheel); });
        return false;
    }
    case QEvent::MouseButtonPress:
        if (watched == GLSceneViewer1) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            GLSceneViewer1MouseDown(GLSceneViewer1, at.x(), at.y());
        }
        return false;
    case QEvent::MouseMove:
        if (watched == GLSceneViewer1) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            GLSceneViewer1MouseMove(GLSceneViewer1, mouse->buttons(), at.x(), at.y());
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (watched == Image_Logo && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            RunHandler([this] { Image_LogoClick(Image_Logo); });
        return false;
    case QEvent::Resize:
    case QEvent::Move:
        if (watched == groupScroll_)
            Panel_Group_Blink_Aus->setGeometry(groupScroll_->geometry());
        return false;
    default:
        return false;
    }
}
