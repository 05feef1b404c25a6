#pragma once

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "app/create_forms.h"
#include "calc/form_access.h"
#include "model/design_model.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/report_kit.h"
#include "platform/widget_events.h"
#include "report/bottom_fixings.h"
#include "report/report_build.h"
#include "report/report_chapters.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"

// The program as the user starts it (every form built, German texts, decimal comma) with its
// default position calculated; reports of that position are built headless into `document`.
// Tests change the position through the model and the helpers below, then Calculate() again.
class ReportTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        previousSeparator_ = DecimalSeparator();
        SetDecimalSeparator(',');
        CreateForms();
        ASSERT_TRUE(widget_events::ShowActive(*Form00_Haupt));
        Calculate();
    }

    void TearDown() override
    {
        DestroyForms();
        SetDecimalSeparator(previousSeparator_);
        ProgramFolderTest::TearDown();
    }

    static DesignModel& Model() { return *Form00_Haupt; }

    // The Calculate command of the main window.
    static void Calculate()
    {
        Form00_Haupt->SpBtn_CalcClick(nullptr);
        ASSERT_EQ(Model().CalculationDone, 1) << testing::PrintToString(Model().CalculationMessages);
    }

    // The calculation report of the position as it stands, built afresh.
    void BuildReport()
    {
        build = std::make_unique<ReportBuild>(Model(), document);
        BuildCalculationReport(*build);
    }

    // ---- Changing the position (the model; Calculate() afterwards) ----

    // One row of the pin-load table: x, y, F_h,g,d, F_h,wd,d, F_h,ws,d.
    static void AddPinLoadRow(float x, float y, float g, float wd, float ws)
    {
        AddLoadRow(Model().PinLoad, Model().PinLoadCount, {x, y, g, wd, ws});
    }
    // One row of the horizontal (x, y) or vertical (x, z) additional-load table with its load
    // and partial factor.
    static void AddHorizontalLoadRow(float x, float y, float load, float factor)
    {
        AddLoadRow(Model().AddLoadHor, Model().AddLoadHorCount, {x, y, load, factor});
    }
    static void AddVerticalLoadRow(float x, float z, float load, float factor)
    {
        AddLoadRow(Model().AddLoadVert, Model().AddLoadVertCount, {x, z, load, factor});
    }
    static void AddLoadRow(float (*table)[kLoadRowSlots], int32_t& count, std::initializer_list<float> values)
    {
        const int row = ++count;
        int column = 0;
        for (float value : values)
            table[++column][row] = value;
    }
    // All three load tables full (20 rows each): a report of several pages.
    static void FillLoadTables()
    {
        for (int r = 1; r <= 20; ++r) {
            AddPinLoadRow(float(20 * r), 250, 1.2f, 0.8f, -0.6f);
            AddHorizontalLoadRow(float(20 * r), 50, 2.0f, 1.5f);
            AddVerticalLoadRow(float(20 * r), 5, 1.0f, 1.35f);
        }
    }
    // VX anchors on the left and right side.
    static void SetAnchors(bool left, bool right)
    {
        Model().VXPresentLi = left ? 1 : 0;
        Model().VXPresentRe = right ? 1 : 0;
    }

    // ---- Reading the report ----

    // Every object of the document in page order: page objects, then each band's.
    std::vector<const ReportObject*> Objects(ReportObjectKind kind) const
    {
        std::vector<const ReportObject*> found;
        for (const ReportPage& page : document.pages) {
            for (const ReportObject& object : page.objects)
                if (object.kind == kind)
                    found.push_back(&object);
            for (const ReportBand& band : page.bands)
                for (const ReportObject& object : band.objects)
                    if (object.kind == kind)
                        found.push_back(&object);
        }
        return found;
    }

    // The memos of the chapters (content bands), page by page in the order they were made.
    std::vector<const ReportObject*> ContentMemos() const
    {
        std::vector<const ReportObject*> found;
        for (const ReportPage& page : document.pages)
            if (const ReportBand* band = page.Band(ReportBandKind::Content))
                for (const ReportObject& object : band->objects)
                    if (object.kind == ReportObjectKind::Memo)
                        found.push_back(&object);
        return found;
    }

    // The first content memo whose text, without mark-up, equals `text` (or, with `contains`,
    // holds it); null when there is none.
    const ReportObject* FindMemo(const std::string& text, bool contains = false) const
    {
        for (const ReportObject* memo : ContentMemos()) {
            const std::string plain = ReportPlainText(memo->text, memo->html);
            if (contains ? plain.find(text) != std::string::npos : plain == text)
                return memo;
        }
        return nullptr;
    }

    // Text columns: the left one from x 10 or 13, the right one from 373.
    static constexpr double kRightColumnFrom = 370;
    // The memos on the same row as `memo` (same page band, top and text column), left to right,
    // itself included.
    std::vector<const ReportObject*> RowOf(const ReportObject* memo) const
    {
        std::vector<const ReportObject*> row;
        for (const ReportPage& page : document.pages) {
            const ReportBand* band = page.Band(ReportBandKind::Content);
            if (!band)
                continue;
            bool here = false;
            for (const ReportObject& object : band->objects)
                here |= &object == memo;
            if (!here)
                continue;
            for (const ReportObject& object : band->objects)
                if (object.kind == ReportObjectKind::Memo && object.top == memo->top &&
                    (object.left < kRightColumnFrom) == (memo->left < kRightColumnFrom))
                    row.push_back(&object);
        }
        std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->left < b->left; });
        return row;
    }

    // The plain texts of the memos on the row of `memo`, left to right.
    std::vector<std::string> RowTexts(const ReportObject* memo) const
    {
        std::vector<std::string> texts;
        for (const ReportObject* cell : RowOf(memo))
            texts.push_back(ReportPlainText(cell->text, cell->html));
        return texts;
    }

    // The chapter headings in the order they print (plain text).
    std::vector<std::string> ChapterTitles() const
    {
        static constexpr int headingSlots[] = {23, 26, 38, 41, 42, 46, 47, 48, 49, 53, 54, 55, 60, 68, 70, 72,
                                               77, 87, 92, 93, 98, 99, 100, 102, 103, 105, 107};
        std::vector<std::string> titles;
        for (const ReportObject* memo : ContentMemos())
            for (int slot : headingSlots)
                if (memo->text == Model().ReportTexts[slot] && !memo->text.empty()) {
                    titles.push_back(ReportPlainText(memo->text));
                    break;
                }
        return titles;
    }

    ReportDocument document;
    std::unique_ptr<ReportBuild> build;

private:
    char previousSeparator_ = ',';
};
