#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

#include "calc/form_access_fake.h"
#include "editor/ZEL_Form1.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "platform/enter_key_focus.h"
#include "platform/qpainter_canvas.h"
#include "platform/widget_events.h"
#include "view2d/elevation.h"

using namespace widget_events;

namespace {

// The real panel editor on a window of its own with the main window's Enter key, editing a model
// of the default panel.
class PanelEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDecimalSeparator('.');
        form = new TForm1(&window);
        form->SetModel(&model);
        ResetDesignModelDefaults(model);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(form);
        window.resize(1038, 647);
        enterKey = new EnterKeyFocusFilter(window);
        ASSERT_TRUE(ShowActive(window));
        form->EmbedPanelForm();
        QApplication::processEvents();
    }

    void TearDown() override { SetDecimalSeparator('.'); }

    // Types the text into the edit as a user does (click, the text replaces the value) and leaves it
    // by Enter. An edit the layout keeps hidden is shown for the typing.
    void Commit(int number, const QString& text)
    {
        TEdit* edit = form->Edit(number);
        edit->show();
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        if (text.isEmpty())
            Key(Qt::Key_Delete);
        else
            Type(text);
        Enter();
        QApplication::processEvents();
    }

    FakeFormAccess forms;
    DesignModel model;
    QWidget window;
    TForm1* form = nullptr;
    EnterKeyFocusFilter* enterKey = nullptr;
};

TEST_F(PanelEditor, TheDefaultPanelShowsItsFrameCaptionsAndEdits)
{
    EXPECT_EQ(form->Label9->text(), QStringLiteral("Vorderansicht"));
    EXPECT_EQ(model.UiText[2898], "Schnitt A");
    EXPECT_EQ(model.UiText[2899], "Schnitt B");
    for (int number : {1, 2, 3})
        EXPECT_TRUE(forms.visible["Form1.Edit" + std::to_string(number)]) << "Edit" << number;
    EXPECT_EQ(form->Edit(3)->text(), QStringLiteral("500.00"));
}

TEST_F(PanelEditor, TypingALengthAndEnterRecomputesRedrawsAndDisablesPrint)
{
    int repaints = 0;
    auto repainted = ElevationHooks().Repainted;
    ElevationHooks().Repainted = [&] {
        ++repaints;
        repainted();
    };
    forms.enabled["Form00_Haupt.Print"] = true;
    model.CalculationDone = 1;

    Commit(3, QStringLiteral("600"));

    EXPECT_FLOAT_EQ(model.Lges, 600.0f);
    EXPECT_FLOAT_EQ(model.LengthBetweenOverhangs, 600.0f);
    EXPECT_EQ(form->Edit(3)->text(), QStringLiteral("600.00"));
    EXPECT_EQ(model.CalculationDone, 0);
    EXPECT_FALSE(forms.enabled["Form00_Haupt.Print"]);
    EXPECT_GE(repaints, 1);
}

struct GeometryCase
{
    const char* name;
    int edit;
    const char* typed;
    float DesignModel::*value;
    float expected;
    const char* shown;
};

TEST_F(PanelEditor, GeometryCommitsApplyTheirSignsAndLimits)
{
    const GeometryCase cases[] = {
        {"length above 1500", 3, "2000", &DesignModel::Lges, 1500.0f, "1500.00"},
        {"insulation above 100", 5, "150", &DesignModel::Damm, 100.0f, "100.00"},
        {"insulation takes no sign", 5, "-20", &DesignModel::Damm, 20.0f, "20.00"},
        {"left overhang keeps its sign", 13, "-20", &DesignModel::Ubli, -20.0f, "-20.00"},
        {"top rise not below the left height", 12, "-500", &DesignModel::Ubor, -300.0f, "-300.00"},
        {"projection not thinner than the facing layer", 21, "5", &DesignModel::Vovb, 12.0f, "12.00"},
        {"ridge at the end of the layer is refused", 8, "600", &DesignModel::Fiab, 250.0f, "250.00"},
        {"facing ridge not beyond the length", 10, "700", &DesignModel::Fiabv, 500.0f, "500.00"},
        {"empty keeps the value", 1, "", &DesignModel::Holi, 300.0f, "300.00"},
        {"a lone minus keeps the value", 1, "-", &DesignModel::Holi, 300.0f, "300.00"},
        {"a lone comma keeps the value", 1, ",", &DesignModel::Holi, 300.0f, "300.00"},
        {"comma separator", 6, "12,5", &DesignModel::Bges, 12.5f, "12.50"},
        {"point separator", 6, "12.5", &DesignModel::Bges, 12.5f, "12.50"},
        {"one digit more for heights", 1, "1234.56", &DesignModel::Holi, 1234.56f, "1234.56"},
        {"five digits for corner returns", 17, "1234.56", &DesignModel::Umbl, 1234.6f, "1234.60"},
        {"asterisk with digits stores them", 1, "*45", &DesignModel::Holi, 45.0f, "45.00"},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDesignModelDefaults(model);
        model.Holi = 300.0f;
        model.Ubur = 0.0f;
        model.Vors = 12.0f;
        model.Fiab = 250.0f;
        model.Lges = 500.0f;
        model.LengthBetweenOverhangs = 500.0f;
        model.Ubli = model.Ubre = 0.0f;
        form->ShowGeometryInEdits();
        Commit(c.edit, QString::fromUtf8(c.typed));
        EXPECT_FLOAT_EQ(model.*c.value, c.expected);
        EXPECT_EQ(form->Edit(c.edit)->text().toStdString(), c.shown);
    }
}

TEST_F(PanelEditor, CommaLocaleReadsBothSeparatorsAndWritesItsOwn)
{
    SetDecimalSeparator(',');
    for (const char* typed : {"12,5", "12.5"}) {
        model.Bges = 17.5f;
        Commit(6, QString::fromLatin1(typed));
        EXPECT_FLOAT_EQ(model.Bges, 12.5f) << typed;
        EXPECT_EQ(form->Edit(6)->text(), QStringLiteral("12,50"));
    }
}

TEST_F(PanelEditor, AnAsteriskHidesTheEditAtTheNextLayoutAndKeepsTheValue)
{
    Commit(12, QStringLiteral("*"));
    EXPECT_EQ(model.GeometryDim[12], 0);
    EXPECT_FLOAT_EQ(model.Ubor, 0.0f);
    EXPECT_FALSE(forms.visible["Form1.Edit12"]);
    EXPECT_TRUE(forms.visible["Form1.Edit1"]);
}

TEST_F(PanelEditor, FacingThicknessCarriesTheProjectionOnlyWhileItEqualsIt)
{
    struct Case
    {
        float vovb;
        float expected;
    };
    const Case cases[] = {{12.0f, 14.0f}, {20.0f, 20.0f}};
    for (const Case& c : cases) {
        model.Vors = 12.0f;
        model.Vovb = c.vovb;
        Commit(4, QStringLiteral("14"));
        EXPECT_FLOAT_EQ(model.Vors, 14.0f);
        EXPECT_FLOAT_EQ(model.Vovb, c.expected);
        EXPECT_FLOAT_EQ(model.DornZ[1], 7.0f);
        EXPECT_EQ(forms.texts["Form02_Anker.E_WandDicke"], "14.00");
    }
    EXPECT_EQ(form->Edit(21)->text(), QStringLiteral("14.00"));
}

TEST_F(PanelEditor, InsulationIsMirroredIntoTheAnchorPanelAndTheCornerPlate)
{
    Commit(5, QStringLiteral("16"));
    EXPECT_FLOAT_EQ(model.DammEck, 16.0f);
    EXPECT_FLOAT_EQ(model.InsulationThicknessLeft, 16.0f);
    EXPECT_EQ(forms.texts["Form5.E_DammEck"], "16");
    EXPECT_EQ(forms.texts["Form02_Anker.E_Wandabstand"], "16.00");
}

TEST_F(PanelEditor, ALengthOrHeightOfZeroIsRefused)
{
    Commit(3, QStringLiteral("0"));
    EXPECT_FLOAT_EQ(model.Lges, 500.0f);
    EXPECT_EQ(form->Edit(3)->text(), QStringLiteral("500.00"));
    Commit(1, QStringLiteral("0"));
    EXPECT_GT(model.Holi, 0.0f);
    EXPECT_TRUE(std::isfinite(model.DrawScaleX));
    EXPECT_TRUE(std::isfinite(model.DrawScaleY));
}

TEST_F(PanelEditor, KeepsTheElementLengthWhenTheLengthEditIsCommittedUnchangedWithOverhangs)
{
    model.Ubli = 10.0f;
    model.Ubre = 15.0f;
    model.LengthBetweenOverhangs = model.Lges - model.Ubli - model.Ubre;
    form->ShowGeometryInEdits();
    EXPECT_EQ(form->Edit(3)->text(), QStringLiteral("500.00"));
    for (int i = 0; i < 3; ++i) {
        form->Edit(3)->setFocus(Qt::MouseFocusReason);
        Enter();
        QApplication::processEvents();
    }
    EXPECT_FLOAT_EQ(model.Lges, 500.0f);
}

TEST_F(PanelEditor, ANonNumberKeepsTheValueTheTypingAndThePicture)
{
    ScopedMessageBoxAnswerer answerer;
    const QImage before = form->ElevationPicture().copy();
    Commit(3, QStringLiteral("1.2.3"));
    EXPECT_EQ(answerer.Count(), 1);
    EXPECT_FLOAT_EQ(model.Lges, 500.0f);
    EXPECT_EQ(form->Edit(3)->text(), QStringLiteral("1.2.3"));
    EXPECT_EQ(form->ElevationPicture(), before);
}

TEST_F(PanelEditor, CornerReturnSetsTheOverhangFromTheLayers)
{
    model.Vors = 12.0f;
    model.Damm = 20.0f;
    form->CheckBox3->show();
    form->CheckBox3->SetCheckedAndClick(true);
    EXPECT_FLOAT_EQ(model.Ubli, 32.0f);
    EXPECT_EQ(form->Edit(13)->text(), QStringLiteral("32.00"));
    EXPECT_TRUE(forms.visible["Form1.Edit13"]);
    form->CheckBox3->SetCheckedAndClick(false);
    EXPECT_FLOAT_EQ(model.Ubli, 0.0f);
    EXPECT_EQ(form->Edit(13)->text(), QStringLiteral("0.00"));
}

TEST_F(PanelEditor, SwitchingTheFacingGableOnHalvesARidgeBeyondTheLength)
{
    struct Case
    {
        float fiabv;
        float expected;
    };
    for (const Case& c : {Case{600.0f, 250.0f}, Case{300.0f, 300.0f}}) {
        model.GableInVS = 0.0f;
        model.Fiabv = c.fiabv;
        form->SpBut_VS->click();
        EXPECT_EQ(model.GableInVS, 1.0f);
        EXPECT_TRUE(form->SpBut_VS->Down());
        EXPECT_FLOAT_EQ(model.Fiabv, c.expected);
        EXPECT_TRUE(forms.visible["Form1.Edit10"]);
        form->SpBut_VS->click();
        EXPECT_EQ(model.GableInVS, 0.0f);
        EXPECT_FALSE(forms.visible["Form1.Edit10"]);
    }
}

TEST_F(PanelEditor, TheInputValuesSwitchHidesAndShowsEveryDimensionEdit)
{
    form->alleMaesichtbar1->trigger();
    EXPECT_EQ(model.ShowItemDimensions, 0);
    EXPECT_FALSE(forms.visible["Form1.Edit1"]);
    EXPECT_FALSE(forms.visible["Form1.Edit3"]);
    form->alleMaesichtbar1->trigger();
    EXPECT_TRUE(forms.visible["Form1.Edit1"]);
    EXPECT_TRUE(form->alleMaesichtbar1->Checked());
}

}  // namespace
