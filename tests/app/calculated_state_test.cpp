#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "app/whole_program_fixture.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/report_kit.h"
#include "platform/string_grid.h"
#include "platform/widget_events.h"
#include "project/Form_01_Projektverwaltung.h"
#include "report/Form_Seitenansiht.h"
#include "report/report_build.h"
#include "report/report_chapters.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"

using namespace widget_events;

namespace {

const char* const kRefusal =
    "Drucken (F3): die Position ist nicht berechnet. Bitte zuerst rechnen (Schaltfläche „Berechnen“), dann F3.";

// A click as the window system delivers it: the press first gives the focus to the innermost
// widget under the pointer that takes the focus by a click (an event that a test sends is not
// spontaneous, so the application would not), then the press and release arrive.
void UserClick(QWidget& widget, QPoint at = QPoint(-1, -1))
{
    if (at.x() < 0)
        at = widget.rect().center();
    QPoint local = at;
    for (QWidget* w = &widget; w; w = w->parentWidget()) {
        QWidget* taker = w->focusProxy() ? w->focusProxy() : w;
        if (w->isEnabled() && w->rect().contains(local) && (taker->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (w->isWindow())
            break;
        local += w->pos();
    }
    Click(widget, at);
    QApplication::processEvents();
}

// The whole program with a horizontal additional load, so that each kind of input of the anchor
// panel takes part in the calculation.
class CalculatedStateTest : public WholeProgramTest
{
protected:
    void SetUp() override
    {
        WholeProgramTest::SetUp();
        ShowPage(Form02_Anker->TS_andereLasten);
        TStringGrid* loads = Form02_Anker->Grid2_ZusLastHor;
        for (auto [col, text] : {std::pair{1, "100"}, {2, "150"}, {3, "2"}}) {
            ClickCell(*loads, col, 1);
            Type(QString::fromLatin1(text));
            Enter();
        }
        ASSERT_EQ(Form00_Haupt->AddLoadHorCount, 1);
        ShowPage(Form02_Anker->TS_Allgemein);
    }

    static void Calculate()
    {
        Click(*Form00_Haupt->SpBtn_Calc);
        QApplication::processEvents();
    }

    static QTabWidget& Pages() { return *Form02_Anker->PageControl1; }

    static void ClickTab(int index)
    {
        QTabBar* bar = Pages().tabBar();
        UserClick(*bar, bar->tabRect(index).center());
    }

    static void ShowPage(QWidget* page) { ClickTab(Pages().indexOf(page)); }

    // A click on the cell as the user gives it; the window system gives the grid the focus on
    // the press (an event a test sends is not spontaneous, so the application would not).
    static void ClickCell(TStringGrid& grid, int col, int row)
    {
        QTableWidgetItem* item = grid.item(row - 1, col);
        ASSERT_NE(item, nullptr);
        grid.setFocus(Qt::MouseFocusReason);
        Click(*grid.viewport(), grid.visualItemRect(item).center());
    }

    // Opens the box's list and takes the entry it shows with Enter, as a user who looks and
    // keeps it.
    static void ChooseShownEntryAgain(TComboBox& box)
    {
        box.setFocus(Qt::MouseFocusReason);
        static_cast<QComboBox&>(box).showPopup();
        QAbstractItemView* list = box.view();
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(list->currentIndex().row(), box.currentIndex());
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(list, &press);
        QApplication::processEvents();
        ASSERT_FALSE(list->isVisible());
        // The list gives the activation back to the window.
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
    }

    // The texts of the report's content as F3 would print it now.
    static std::vector<std::string> ReportTexts()
    {
        ReportDocument document;
        ReportBuild build(*Form00_Haupt, document);
        BuildCalculationReport(build);
        std::vector<std::string> texts;
        for (const ReportPage& page : document.pages)
            if (const ReportBand* band = page.Band(ReportBandKind::Content))
                for (const ReportObject& memo : band->objects)
                    if (memo.kind == ReportObjectKind::Memo)
                        texts.push_back(ReportPlainText(memo.text, memo.html));
        return texts;
    }

    // Presses F3 where the focus is, as the user does: the pages of the print preview that came
    // up (it is closed again by its exit button), 0 when none came up.
    static int PreviewPagesOnF3()
    {
        int pages = 0;
        const WhenShown closeThePreview(*Form_FR, [&pages] {
            pages = Form_FR->frxReport1.PageCount();
            Click(*Form_FR->SpBtn_ListExit);
        });
        // With no control focused (the 3D page took the focus along) the window gets the key.
        if (!QApplication::focusWidget())
            Form00_Haupt->setFocus(Qt::OtherFocusReason);
        Key(Qt::Key_F3);
        QApplication::processEvents();
        EXPECT_TRUE(ShowActive(*Form00_Haupt));
        return pages;
    }

    static bool Calculated()
    {
        return Form00_Haupt->CalculationDone == 1 && Form00_Haupt->Print->isEnabled();
    }

    static QListWidget& MessageList() { return *Form00_Haupt->LB_Feler_Meldungen; }
};

// Where the user leaves an input: each target takes the focus from it by a click.
struct Target
{
    const char* name;
    std::function<void()> click;
};

// How the user leaves an input of one kind after Calculate: without changing it, or changed.
struct Input
{
    const char* name;
    std::function<void()> enterUnchanged;
    std::function<void()> enterChanged;
};

TEST_F(CalculatedStateTest, OnlyAnInputThatReallyChangedMakesThePositionUncalculated)
{
    TForm02_Anker& anchors = *Form02_Anker;
    const auto anotherTab = [] {
        ClickTab(Pages().currentIndex() == Pages().indexOf(Form02_Anker->TS_Windlast)
                     ? Pages().indexOf(Form02_Anker->TS_Allgemein)
                     : Pages().indexOf(Form02_Anker->TS_Windlast));
    };
    const Target targets[] = {
        {"another tab of the anchor panel", anotherTab},
        {"the tab already shown", [] { ClickTab(Pages().currentIndex()); }},
        {"the drawing",
         [] {
             QWidget* drawing = Form1->ElevationWidget();
             UserClick(*drawing, QPoint(drawing->width() - 10, drawing->height() - 10));
         }},
        {"the same row of the project tree",
         [] {
             QTreeWidget* tree = Form01_Projektverwaltung->VST_Form01;
             QTreeWidgetItem* row = tree->topLevelItem(Form00_Haupt->CurrentPosition);
             ASSERT_NE(row, nullptr);
             ASSERT_TRUE(tree->isVisible());
             UserClick(*tree->viewport(), tree->visualItemRect(row).center());
         }},
        {"the 3D page and back to 2D",
         [] {
             QTabBar* bar = Form00_Haupt->PageControl1->tabBar();
             UserClick(*bar, bar->tabRect(1).center());
             ASSERT_TRUE(Form00_Haupt->SpBut_2D->isVisible());
             UserClick(*Form00_Haupt->SpBut_2D);
         }},
        {"the message list",
         [] {
             UserClick(*MessageList().viewport(), QPoint(10, 10));
         }},
    };
    TStringGrid& loads = *anchors.Grid2_ZusLastHor;
    const Input inputs[] = {
        {"an edit of the anchor panel",
         [&] {
             ShowPage(anchors.TS_Allgemein);
             UserClick(*anchors.E_Betonwichte);
         },
         [&] {
             ShowPage(anchors.TS_Allgemein);
             UserClick(*anchors.E_Betonwichte);
             Type(QStringLiteral("24"));
         }},
        {"an edit of the panel editor, its value typed again",
         [] {
             TEdit* length = Form1->Edit(3);
             UserClick(*length);
             Type(length->text());
         },
         [] {
             UserClick(*Form1->Edit(3));
             Type(QStringLiteral("480"));
         }},
        {"a cell of a load table",
         [&] {
             ShowPage(anchors.TS_andereLasten);
             ClickCell(loads, 3, 1);
         },
         [&] {
             ShowPage(anchors.TS_andereLasten);
             ClickCell(loads, 3, 1);
             Type(QStringLiteral("3"));
         }},
        {"an edit of the wind page",
         [&] {
             ShowPage(anchors.TS_Windlast);
             UserClick(*anchors.E_Bauwerkhoehe);
         },
         [&] {
             ShowPage(anchors.TS_Windlast);
             UserClick(*anchors.E_Bauwerkhoehe);
             Type(QStringLiteral("30"));
         }},
        {"a combo box",
         [&] {
             ShowPage(anchors.TS_Allgemein);
             ChooseShownEntryAgain(*anchors.CB_Betongute);
         },
         [&] {
             ShowPage(anchors.TS_Allgemein);
             TComboBox& box = *anchors.CB_Betongute;
             box.setFocus(Qt::MouseFocusReason);
             Key(box.ItemIndex() + 1 < box.Items.Count() ? Qt::Key_Down : Qt::Key_Up);
         }},
        {"a check box",
         [&] {
             ShowPage(anchors.TS_Allgemein);
             anchors.ChB_TSAttika->setFocus(Qt::TabFocusReason);
         },
         [&] {
             ShowPage(anchors.TS_Allgemein);
             UserClick(*anchors.ChB_TSAttika);
         }},
    };

    // The project panel with its tree is opened beside the anchor panel.
    Form00_Haupt->CategoryPanel1->Expand();
    QApplication::processEvents();
    Calculate();
    ASSERT_TRUE(Calculated());
    const std::vector<std::string> report = ReportTexts();
    ASSERT_FALSE(report.empty());

    for (const Input& input : inputs) {
        for (const Target& target : targets) {
            SCOPED_TRACE(std::string(input.name) + " left unchanged for " + target.name);
            if (!Calculated())
                Calculate();
            input.enterUnchanged();
            target.click();
            EXPECT_TRUE(Calculated());
            EXPECT_EQ(ReportTexts(), report);
            EXPECT_GE(PreviewPagesOnF3(), 1);
            EXPECT_TRUE(Calculated());
        }
    }

    size_t next = 0;
    for (const Input& input : inputs) {
        const Target& target = targets[next++ % std::size(targets)];
        SCOPED_TRACE(std::string(input.name) + " left changed for " + target.name);
        Calculate();
        ASSERT_TRUE(Calculated());
        input.enterChanged();
        target.click();
        EXPECT_FALSE(Calculated());
        EXPECT_EQ(PreviewPagesOnF3(), 0);
        ASSERT_GT(MessageList().count(), 0);
        EXPECT_EQ(MessageList().item(MessageList().count() - 1)->text().toStdString(), kRefusal);
    }
}

// The list shows four lines at a time. Four inputs that the boxes could not take as typed name
// themselves in it; F3 before any Calculate adds its refusal as the fifth line, which is scrolled
// into view.
TEST_F(CalculatedStateTest, TheRefusalOfF3IsScrolledIntoViewAsTheFifthLine)
{
    const auto typeInto = [](TEdit* edit, const char* text) {
        UserClick(*edit);
        Type(QString::fromLatin1(text));
        Enter();
        QApplication::processEvents();
    };
    typeInto(Form1->Edit(3), "99999");
    typeInto(Form1->Edit(4), "7");
    typeInto(Form1->Edit(1), "1e3");
    typeInto(Form1->Edit(1), "abc");
    ASSERT_EQ(MessageList().count(), 4);
    ASSERT_FALSE(Calculated());
    Form00_Haupt->E_FocusAus->setFocus();
    EXPECT_EQ(PreviewPagesOnF3(), 0);
    ASSERT_EQ(MessageList().count(), 5);
    QListWidgetItem* refusal = MessageList().item(4);
    ASSERT_EQ(refusal->text().toStdString(), kRefusal);
    QApplication::processEvents();
    const QRect shown = MessageList().visualItemRect(refusal);
    EXPECT_TRUE(MessageList().viewport()->rect().contains(shown))
        << "line at " << shown.top() << ".." << shown.bottom() << ", list shows 0.."
        << MessageList().viewport()->height();
}

}  // namespace
