#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/string_grid.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"

// Typing a panel into the program's forms as a user does: the text typed into an edit and left by
// Enter, a page of the anchor panel brought up by a click on its tab.

// Types the text into an edit as a user does and leaves it by Enter.
inline void TypeInto(QLineEdit& edit, const QString& text)
{
    edit.show();
    edit.setFocus(Qt::MouseFocusReason);
    edit.selectAll();
    widget_events::Type(text);
    widget_events::Enter();
    QApplication::processEvents();
}

// Brings up a page of the anchor panel by a click on its tab.
inline void ShowPage(QWidget* page)
{
    QTabWidget* pages = Form02_Anker->PageControl1;
    widget_events::Click(*pages->tabBar(), pages->tabBar()->tabRect(pages->indexOf(page)).center());
}

// Puts the corner plate at the left end where it is off, and types its insulation into the plate's
// dialog, answered as it comes up.
inline void TypeCornerInsulation(const QString& text)
{
    ShowPage(Form02_Anker->TS_Allgemein);
    if (!Form02_Anker->ChB_Eckplatte->isChecked()) {
        ScopedMessageBoxAnswerer boxes;
        widget_events::Click(*Form02_Anker->ChB_Eckplatte);
        QApplication::processEvents();
    }
    ASSERT_TRUE(Form02_Anker->ChB_Eckplatte->isChecked());
    bool answered = false;
    const widget_events::WhenShown answer(*Form5, [&] {
        widget_events::ShowActive(*Form5);
        TypeInto(*Form5->E_DammEck, text);
        widget_events::Click(*Form5->BitBtn1);
        answered = true;
    });
    widget_events::Click(*Form02_Anker->SpB_Eckplatte_Li);
    QApplication::processEvents();
    ASSERT_TRUE(answered);
    widget_events::ShowActive(*Form00_Haupt);
}

// Clicks on a cell of a load table of the anchor panel (0 pin loads, 1 horizontal loads,
// 2 vertical loads; `row` counted from 1 as the user sees it), types over it and presses Enter.
inline void TypeIntoLoadCell(int table, int col, int row, const QString& text)
{
    TStringGrid& grid = *Form02_Anker->LoadGrids[table];
    QTableWidgetItem* item = grid.item(row - 1, col);
    ASSERT_NE(item, nullptr);
    grid.scrollToItem(item);
    grid.setFocus(Qt::MouseFocusReason);
    widget_events::Click(*grid.viewport(), grid.visualItemRect(item).center());
    widget_events::Type(text);
    widget_events::Enter();
    QApplication::processEvents();
}

// Types a row of a load table cell by cell from column 1; a row after the last is added first by
// picking the last row's number and clicking the table's add button.
inline void TypeLoadRow(int table, int row, const std::vector<QString>& texts)
{
    TStringGrid& grid = *Form02_Anker->LoadGrids[table];
    if (grid.RowCount() - 1 < row) {
        QTableWidgetItem* number = grid.item(row - 2, 0);
        ASSERT_NE(number, nullptr);
        grid.setFocus(Qt::MouseFocusReason);
        widget_events::Click(*grid.viewport(), grid.visualItemRect(number).center());
        widget_events::Click(*Form02_Anker->LoadGridButtons[table][0]);
        QApplication::processEvents();
        ASSERT_EQ(grid.RowCount() - 1, row);
    }
    int col = 1;
    for (const QString& text : texts)
        TypeIntoLoadCell(table, col++, row, text);
}

// Chooses an entry of a list with the keyboard, as the user does, one step at a time.
inline void ChooseWithKeys(TComboBox* box, int index)
{
    for (int step = 0; step < 40 && box->ItemIndex() != index; ++step) {
        box->setFocus(Qt::OtherFocusReason);
        widget_events::Key(box->ItemIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
}

// A panel's main inputs as the user types them, in the order of the forms: length, height and
// facing in the panel editor, the building height on the wind page and the wall distance on the
// general page of the anchor panel. An input without a text is left as it is.
struct TypedPanel
{
    const char* length = nullptr;
    const char* height = nullptr;
    const char* facing = nullptr;
    const char* buildingHeight = nullptr;
    const char* wallDistance = nullptr;
};

inline void TypePanel(const TypedPanel& panel)
{
    const auto type = [](QLineEdit& edit, const char* text) {
        if (text)
            TypeInto(edit, QString::fromLatin1(text));
    };
    type(*Form1->Edit(3), panel.length);
    type(*Form1->Edit(1), panel.height);
    type(*Form1->Edit(4), panel.facing);
    if (panel.buildingHeight) {
        ShowPage(Form02_Anker->TS_Windlast);
        type(*Form02_Anker->E_Bauwerkhoehe, panel.buildingHeight);
    }
    if (panel.wallDistance) {
        ShowPage(Form02_Anker->TS_Allgemein);
        type(*Form02_Anker->E_Wandabstand, panel.wallDistance);
    }
}
