/*
 * Drives a real main window through Qt events and checks where its parts end up: beside the task
 * bar, in the folding column at the left and on the 3D page. The fixture swaps hosted-form steps
 * for recorders that append their names to one shared list, so a test can compare which steps ran
 * and in what order. A typical test builds a window, shows it so that its start-up runs, clears
 * the list where start-up entries would get in the way, then acts and compares. Table cases that
 * need a window get a fresh one each.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"
#include "shell/program_folder_fixture.h"

namespace {
using Strings = std::vector<std::string>;
namespace ev = widget_events;

TEST(FitBesideTaskBar, FillsTheScreenBesideTheBarAndKeepsTheBoundsForAnyOtherBar)
{
    struct Case
    {
        const char* name;
        // The first two numbers are the screen's width and height, the other four the bar's left,
        // top, right and bottom edges. For the left bar {1920, 1080, 0, 0, 60, 1080} the free part
        // starts at x = 60 and is 1920 - 60 = 1860 wide.
        ScreenArea area;
        QRect expected;
    };
    // The fallback bounds, which must come back unchanged unless the bar covers one whole screen
    // edge. The undocked bar touches no edge, and the one ending at x = 1800 leaves 120 pixels of
    // the bottom edge uncovered.
    const QRect design(0, 0, 1280, 960);
    const Case cases[] = {
        {"bottom", {1920, 1080, 0, 1040, 1920, 1080}, QRect(0, 0, 1920, 1040)},
        {"top", {1920, 1080, 0, 0, 1920, 40}, QRect(0, 40, 1920, 1040)},
        {"left", {1920, 1080, 0, 0, 60, 1080}, QRect(60, 0, 1860, 1080)},
        {"right", {1920, 1080, 1860, 0, 1920, 1080}, QRect(0, 0, 1860, 1080)},
        {"undocked", {1920, 1080, 300, 500, 900, 560}, design},
        {"none", {1920, 1080, 0, 0, 0, 0}, design},
        {"bottom bar not reaching the right edge", {1920, 1080, 0, 1040, 1800, 1080}, design},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitBesideTaskBar(c.area, design), c.expected);
    }
}

// A window on a screen of our choosing.
class ScreenWindow : public TForm00_Haupt
{
public:
    using TForm00_Haupt::TForm00_Haupt;
    // Set after construction and before show(). While the base constructor runs, neither this
    // member nor the override below is in effect, so the chosen area can only reach code that runs
    // later.
    ScreenArea area;
    ScreenArea CurrentScreenArea() const override { return area; }
};

class MainWindowLayoutTest : public ProgramFolderTest
{
protected:
    // The base fixture is set up first. The recorders must be in place before a test shows its
    // window, because the start-up already calls some of these steps.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        HostedFormSteps& steps = HostedForms();
        // The returned recorder keeps only the name's pointer. That holds because the names are
        // string literals, which stay valid however late a step is called.
        const auto record = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        steps.EmbedPanelForm = record("EmbedPanelForm");
        steps.BuildPanelScene = record("BuildPanelScene");
        steps.FreeConcreteTextures = record("FreeConcreteTextures");
        steps.FreeSceneObjects = record("FreeSceneObjects");
        steps.NewProject = record("NewProject");
    }

    // Sends one wheel event to the middle of the target and returns after it has been handled, so
    // the effect can be read at once. The delta is a vertical angle: 120 is one notch up, -120 one
    // notch down.
    static void Wheel(QWidget& target, int delta)
    {
        const QPointF at(target.rect().center());
        QWheelEvent wheel(at, target.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&target, &wheel);
    }

    // Step names in call order, with a repeated call giving a repeated entry. Comparing the whole
    // list therefore also fails on an extra step or a swapped order.
    Strings calls;
};

TEST_F(MainWindowLayoutTest, WindowFillsTheScreenAboveABottomTaskBarAndKeepsItsSizeWithoutOne)
{
    struct Case
    {
        const char* name;
        ScreenArea area;
        QRect expected;
    };
    const Case cases[] = {
        {"bottom task bar", {1920, 1080, 0, 1040, 1920, 1080}, QRect(0, 0, 1920, 1040)},
        {"auto-hidden task bar", {1920, 1080, 0, 0, 0, 0}, QRect(0, 0, 1280, 960)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWindow window(nullptr);
        // The area has to be in place before show(), as the resulting bounds are compared right
        // after it.
        window.area = c.area;
        window.show();
        // The bounds are the outer frame, as the screen sees the window.
        EXPECT_EQ(window.frameGeometry(), c.expected);
        EXPECT_GE(window.frameGeometry().top(), 0);
        // Tool bar along the top, the column at the left, the message list at the bottom, the
        // pages between.
        QApplication::processEvents();
        const QRect bar = window.Panel_SpBtn->geometry();
        const QRect column = window.Panel_Group_Blink_Aus->geometry();
        const QRect pages = window.PageControl1->geometry();
        const QRect messages = window.Panel_Meldung->geometry();
        EXPECT_EQ(bar.height(), 50);
        EXPECT_LE(bar.top(), 4);
        EXPECT_GT(column.top(), bar.bottom());
        EXPECT_GT(pages.left(), column.right());
        EXPECT_GT(messages.top(), pages.bottom());
        EXPECT_GE(messages.height(), 50);
        EXPECT_EQ(window.PageControl1->currentIndex(), 0);
        // The column has its start width here. The resize below takes it from 350 to 390 although
        // the window itself gets 100 pixels narrower.
        EXPECT_EQ(column.width(), 350);

        // A resize of the user's widens the column.
        window.resize(window.width() - 100, window.height());
        QApplication::processEvents();
        EXPECT_EQ(window.Panel_Group_Blink_Aus->width(), 390);
    }
}

// One change moves the whole column. Opening the result panel folds the other three; opening one
// of those three opens them all and leaves the result panel folded. Folding the project panel
// folds everything, while folding the system or the anchor panel folds both but keeps the project
// panel open.
TEST_F(MainWindowLayoutTest, ColumnPanelsOpenAndFoldTogether)
{
    // Expanded states of CategoryPanel1, CategoryPanel2_1, CategoryPanel2, CategoryPanel3.
    using States = std::vector<bool>;
    struct Case
    {
        const char* name;
        States start;
        int panel;  // 0..3 in the order above
        bool expand;
        States expected;
    };
    const States afterStart{true, true, true, false};
    const Case cases[] = {
        {"fold the project panel", afterStart, 0, false, {false, false, false, false}},
        {"fold the system panel", afterStart, 1, false, {true, false, false, false}},
        {"fold the anchor panel", afterStart, 2, false, {true, false, false, false}},
        {"open the result panel", afterStart, 3, true, {false, false, false, true}},
        {"open the project panel", {false, false, false, false}, 0, true, afterStart},
        {"open the anchor panel", {false, false, false, true}, 2, true, afterStart},
        {"open the system panel", {false, false, false, false}, 1, true, afterStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm00_Haupt window(nullptr);
        ASSERT_TRUE(ev::ShowActive(window));
        CategoryPanel* panels[] = {window.CategoryPanel1, window.CategoryPanel2_1, window.CategoryPanel2,
                                   window.CategoryPanel3};
        // Put the column into its starting state without the coupling.
        for (int i = 0; i < 4; ++i) {
            // The blocker silences this panel's signals for one pass of the loop, so that setting
            // one panel does not move the others. By the time of the click below the signals are
            // on again.
            const QSignalBlocker quiet(panels[i]);
            c.start[i] ? panels[i]->Expand() : panels[i]->Collapse();
        }
        CategoryPanel* target = panels[c.panel];
        if (target->isVisible()) {
            // A click toggles the panel and ignores c.expand, so a case must start its target in
            // the opposite state: the fold cases start it open, the open cases start it folded.
            ev::Click(*target->findChild<QToolButton*>());
        } else {
            c.expand ? target->Expand() : target->Collapse();  // hidden panels change in code only
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(!panels[i]->Collapsed(), c.expected[i]) << "panel " << i;
        // Whichever way the panel was changed, the keyboard focus must end on E_FocusAus and not
        // stay on the panel's button.
        EXPECT_EQ(QApplication::focusWidget(), window.E_FocusAus);
    }
}

TEST_F(MainWindowLayoutTest, ThreeDPageLocksTheWindowAndTheTwoDButtonRestoresIt)
{
    TForm00_Haupt window(nullptr);
    ASSERT_TRUE(ev::ShowActive(window));
    // The start-up has recorded EmbedPanelForm by now; left in the list, it would break the exact
    // comparison below.
    calls.clear();

    window.PageControl1->setCurrentIndex(1);  // as the editor's 3D button does
    EXPECT_EQ(calls, Strings{"BuildPanelScene"});
    EXPECT_FLOAT_EQ(window.Transparency3D, 0.5f);
    // The element type is spelled out so that the CategoryPanel pointers convert to QWidget
    // pointers in one list.
    for (QWidget* locked : std::initializer_list<QWidget*>{window.Panel_SpBtn, window.Panel_Group, window.Panel_Meldung,
                                                           window.CategoryPanel1, window.CategoryPanel2,
                                                           window.CategoryPanel3})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    EXPECT_TRUE(window.ToolBar1->isEnabled());
    // The tool bar does not react.
    ev::Click(*window.SpBtn_PrjNew);
    // The list still holds only the entry from the page change, which shows that the disabled
    // button passed no click on.
    EXPECT_EQ(calls, Strings{"BuildPanelScene"});

    // The transparency button cycles 0.25, 1.0, 0.75, 0.5 and rebuilds the scene each time.
    const float cycle[] = {0.25f, 1.0f, 0.75f, 0.5f, 0.25f};
    // The page opened at 0.5, so the first click gives 0.25, the fourth is back at 0.5 and the
    // fifth starts the round again.
    for (float expected : cycle) {
        ev::Click(*window.SpBut_Transporent);
        EXPECT_FLOAT_EQ(window.Transparency3D, expected);
    }
    // One entry comes from opening the page and five from the clicks.
    EXPECT_EQ(calls.size(), 6u);

    calls.clear();
    ev::Click(*window.SpBut_2D);
    EXPECT_EQ(window.PageControl1->currentIndex(), 0);
    // Going back frees the textures, then the scene objects, and embeds the editor last.
    EXPECT_EQ(calls, (Strings{"FreeConcreteTextures", "FreeSceneObjects", "EmbedPanelForm"}));
    for (QWidget* unlocked : std::initializer_list<QWidget*>{window.Panel_SpBtn, window.Panel_Group,
                                                             window.Panel_Meldung, window.CategoryPanel1,
                                                             window.CategoryPanel2, window.CategoryPanel3})
        EXPECT_TRUE(unlocked->isEnabled()) << unlocked->objectName().toStdString();
    calls.clear();
    // The button that was dead on the 3D page must now start its step, which proves more than the
    // enabled flags alone.
    ev::Click(*window.SpBtn_PrjNew);
    EXPECT_EQ(calls, Strings{"NewProject"});
}

// Pitch is the previous y minus the new y, turn the previous x minus the new x. From (100, 80) to
// (110, 70) that gives 80 - 70 = 10 and 100 - 110 = -10.
TEST_F(MainWindowLayoutTest, DraggingOverTheSceneOrbitsTheCameraOneDegreePerPixel)
{
    std::vector<std::pair<double, double>> orbits;
    HostedForms().OrbitSceneCamera = [&orbits](double pitch, double turn) { orbits.emplace_back(pitch, turn); };
    TForm00_Haupt window(nullptr);
    ASSERT_TRUE(ev::ShowActive(window));
    window.PageControl1->setCurrentIndex(1);
    QWidget& scene = *window.GLSceneViewer1;
    // The events sent here all name the left button as their cause; only the held buttons tell a
    // drag from a plain move.
    const auto send = [&scene](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent mouse(type, QPointF(at), scene.mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&scene, &mouse);
    };
    send(QEvent::MouseButtonPress, {100, 80}, Qt::LeftButton);
    send(QEvent::MouseMove, {110, 70}, Qt::LeftButton);
    // This move orbits nothing but must still store its position. The next drag then runs from
    // (105, 90) to (100, 100) and gives -10 and 5; measured from (110, 70) it would give -30 and
    // 10.
    send(QEvent::MouseMove, {105, 90}, Qt::NoButton);  // no button: the pointer only moves
    send(QEvent::MouseMove, {100, 100}, Qt::LeftButton);
    EXPECT_EQ(orbits, (std::vector<std::pair<double, double>>{{10.0, -10.0}, {-10.0, 5.0}}));
    EXPECT_EQ(window.LastMouseX, 100);
    EXPECT_EQ(window.LastMouseY, 100);
}

TEST_F(MainWindowLayoutTest, WheelKeepsTheSceneScaleBetweenItsBounds)
{
    struct Case
    {
        const char* name;
        int delta;
        // A notch changes the scale by 0.1. Upwards 99 notches lead to 3.5 + 9.9 = 13.4, and one
        // more would reach the bound 13.5; downwards 30 notches lead to about 0.5.
        int steps;  // how many notches change the scale from 3.5
        float last;
    };
    const Case cases[] = {
        {"up", 120, 99, 13.4f},
        {"down", -120, 30, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm00_Haupt window(nullptr);
        ASSERT_TRUE(ev::ShowActive(window));
        window.PageControl1->setCurrentIndex(1);
        window.SceneScale3D = 3.5f;
        int changed = 0;
        // With 150 notches both directions run well past their bound, and the surplus ones must
        // leave the scale as it is.
        for (int notch = 0; notch < 150; ++notch) {
            const float before = window.SceneScale3D;
            Wheel(*window.GLSceneViewer1, c.delta);
            changed += window.SceneScale3D != before ? 1 : 0;
        }
        EXPECT_EQ(changed, c.steps);
        EXPECT_NEAR(window.SceneScale3D, c.last, 1e-4);
        // The bound is strict although the expected value is 0.5: repeated float subtraction ends
        // a tiny amount above it, within the tolerance of the check before.
        EXPECT_GT(window.SceneScale3D, 0.5f);
        EXPECT_LT(window.SceneScale3D, 13.5f);
    }
}

TEST_F(MainWindowLayoutTest, ShrinkingResizesNeverTurnTheSceneScaleToZero)
{
    TForm00_Haupt window(nullptr);
    ASSERT_TRUE(ev::ShowActive(window));
    window.PageControl1->setCurrentIndex(1);
    window.resize(1900, 1000);
    QApplication::processEvents();
    window.repaint();
    // Set only after the window has grown and repainted, so that the growth cannot count as part
    // of the shrinking.
    window.SceneScale3D = 3.5f;
    float smallest = window.SceneScale3D;
    for (int step = 1; step <= 150; ++step) {
        // The width goes from 1895 down to 1150 in steps of 5. Each step is processed and painted
        // by itself, so the scale is adjusted many times over and not once for the whole distance.
        window.resize(1900 - 5 * step, 1000);
        QApplication::processEvents();
        window.repaint();
        // Keeps the lowest scale on the way, since the last value alone would not show a dip that
        // was made up again.
        smallest = std::min(smallest, window.SceneScale3D);
    }
    EXPECT_LT(smallest, 3.5f);  // the shrinking did move the camera back
    EXPECT_GT(window.SceneScale3D, 0.5f);
}

TEST_F(MainWindowLayoutTest, ResizeEmbedsTheEditorOnlyAfterTheStartUp)
{
    TForm00_Haupt window(nullptr);
    // Called directly on a window that was never shown: the start-up has not run, so the handler
    // must not embed anything.
    window.FormResize(&window);
    EXPECT_EQ(calls, Strings{});

    ASSERT_TRUE(ev::ShowActive(window));
    ASSERT_EQ(window.StartupComplete, 1);
    // Drops the start-up's own EmbedPanelForm entry, so that the one expected below can only come
    // from the resize.
    calls.clear();
    window.resize(window.width() - 40, window.height() - 20);
    QApplication::processEvents();
    EXPECT_EQ(calls, Strings{"EmbedPanelForm"});
}
}  // namespace
