#include <gtest/gtest.h>

#include <QListWidget>
#include <QWidget>

#include "platform/controls.h"
#include "platform/form_registry.h"
#include "platform/string_grid.h"
#include "shell/widget_form_access.h"

// The calculation writes into the anchor panel's controls by component name and reads its choices.
TEST(WidgetFormAccess, ReachesControlsOfAFormByName)
{
    QWidget form;
    form.setObjectName("Form02_Anker");
    auto* edit = new TEdit(&form, "Edit27");
    auto* label = new TLabel(&form, "L_qp");
    auto* combo = new TComboBox(&form, "CB_Reibung");
    combo->Items.Add("Stahl");
    combo->Items.Add("Beton");
    auto* check = new TCheckBox(&form, "ChB_manuelle_Angabe");
    auto* grid = new TStringGrid(&form, "Grid_Zusatz");
    grid->SetColCount(3);
    grid->SetRowCount(3);
    QListWidget messages;
    WidgetFormAccess access(&messages);

    access.SetText("Form02_Anker", "Edit27", "12,50");
    access.SetText("Form02_Anker", "L_qp", "g(z) =  0,58   kN/m²");
    EXPECT_EQ(edit->text(), "12,50");
    EXPECT_EQ(label->text(), QString::fromUtf8("g(z) =  0,58   kN/m²"));
    EXPECT_EQ(access.Text("Form02_Anker", "Edit27"), "12,50");

    access.SetItemIndex("Form02_Anker", "CB_Reibung", 1);
    EXPECT_EQ(access.ItemIndex("Form02_Anker", "CB_Reibung"), 1);
    check->setChecked(true);
    EXPECT_TRUE(access.Checked("Form02_Anker", "ChB_manuelle_Angabe"));

    access.SetCell("Form02_Anker", "Grid_Zusatz", 1, 2, "3,5");
    EXPECT_EQ(grid->Cell(1, 2), "3,5");
    EXPECT_EQ(access.Cell("Form02_Anker", "Grid_Zusatz", 1, 2), "3,5");

    // Unknown forms and controls read as empty and take no writes.
    access.SetText("Form02_Anker", "NoSuchEdit", "1");
    EXPECT_EQ(access.Text("NoSuchForm", "Edit27"), "");
    EXPECT_EQ(access.ItemIndex("Form02_Anker", "Edit27"), -1);

    access.AddMessage("Zeile 1");
    access.AddMessage("Zeile 2");
    EXPECT_EQ(messages.count(), 2);
    access.ClearMessages();
    EXPECT_EQ(messages.count(), 0);
}

// A control on a form's panel that was docked into another window (the project list in the main
// window) is found through its form, and found again while it keeps its name and its form: renamed
// or freed, it is no longer taken, as a search would no longer find it.
TEST(WidgetFormAccess, FindsADockedControlAgainAsASearchFindsIt)
{
    ClearFormRegistry();
    QWidget form;
    form.setObjectName("Form01_Projektverwaltung");
    auto* panel = new QWidget(&form);
    auto* grid = new TStringGrid(panel, "StrGrid");
    RegisterForm(&form);
    QWidget mainWindow;
    mainWindow.setObjectName("Form00_Haupt");
    panel->setParent(&mainWindow);
    auto found = [] { return WidgetFormAccess::FindControl("Form01_Projektverwaltung", "StrGrid"); };
    auto searched = [] { return WidgetFormAccess::SearchControl("Form01_Projektverwaltung", "StrGrid"); };

    EXPECT_EQ(found(), grid);
    EXPECT_EQ(found(), grid);
    EXPECT_EQ(WidgetFormAccess::FindControl("Form02_Anker", "StrGrid"), nullptr);
    grid->setObjectName("StrGridOld");
    EXPECT_EQ(found(), searched());
    grid->setObjectName("StrGrid");
    EXPECT_EQ(found(), grid);
    delete panel;
    EXPECT_EQ(found(), nullptr);
    ClearFormRegistry();
}
