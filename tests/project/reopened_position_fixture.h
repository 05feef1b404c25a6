#pragma once

// A reopened position is the position that was saved: its calculation gives the same report, the
// same quantity list and the same plate-model results, whether it comes back from a switch of
// positions or from the file opened in fresh forms.

#include <gtest/gtest.h>

#include <QListWidget>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "anchors/Form_02_Anker.h"
#include "calc/fe/plate_fe.h"
#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Form1.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "platform/core/atomic_file.h"
#include "platform/core/message_box_answerer.h"
#include "platform/report_kit.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project_session_fixture.h"
#include "report/Form_Seitenansiht.h"
#include "shell/category_panel.h"
#include "support/line_difference.h"

namespace reopened {
namespace ev = widget_events;
using Strings = std::vector<std::string>;

// What the user gets from a calculated position.
struct Results
{
    Strings report;         // the texts of the calculation report, page by page
    Strings quantities;     // the quantity list: designation, description, pieces
    std::string feResults;  // the plate model's results file
    Strings loadLines;      // lines of the message list that name a change made by the load
};

class ReopenedPositionTest : public ProjectSessionTest
{
protected:
    void SetUp() override
    {
        ProjectSessionTest::SetUp();
        CalcHooks().BuildFeMesh = ::BuildFeMesh;
    }

    static void ShowAnchorPanel()
    {
        Window().CategoryPanel2->Expand();
        QApplication::processEvents();
    }

    // A new position after the ones there are, put on screen.
    static void AddPosition()
    {
        WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
        ClickNode(0, 2);
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    static std::string ReadBytes(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    // Calculate, then what the user reads of the position.
    static Results CalculateAndTake()
    {
        // The results file lies beside the project in use.
        const std::string inUse = ProjectFileInUse(Window());
        const std::string resultsPath = inUse.substr(0, inUse.rfind('/') + 1) + "Ber-Ergebnisse.txt";
        std::remove(resultsPath.c_str());
        Results r;
        for (int i = 0; i < Window().LB_Feler_Meldungen->count(); ++i) {
            const std::string line = Window().LB_Feler_Meldungen->item(i)->text().toStdString();
            if (line.find("Beim Laden") != std::string::npos || line.find("on loading") != std::string::npos)
                r.loadLines.push_back(line);
        }
        Calculate();
        EXPECT_EQ(Window().CalculationDone, 1) << [] {
            std::string lines;
            for (int i = 0; i < Window().LB_Feler_Meldungen->count(); ++i)
                lines += "\n  " + Window().LB_Feler_Meldungen->item(i)->text().toStdString();
            return lines;
        }();
        Form_FR->BuildCalculationReportHeadless();
        int page = 0;
        for (const ReportPage& p : Form_FR->frxReport1.pages) {
            ++page;
            const auto take = [&](const ReportObject& object) {
                if (object.kind == ReportObjectKind::Memo)
                    r.report.push_back(std::to_string(page) + ": " + ReportPlainText(object.text, object.html));
            };
            for (const ReportObject& object : p.objects)
                take(object);
            for (const ReportBand& band : p.bands)
                for (const ReportObject& object : band.objects)
                    take(object);
        }
        for (const MountingPartEntry& part : Window().MountingParts)
            r.quantities.push_back(part.EBT1 + " | " + part.EBT2 + " | " + std::to_string(part.EBT3));
        r.feResults = ReadBytes(resultsPath);
        return r;
    }

    static Strings Lines(const std::string& text)
    {
        Strings lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    static void ExpectSame(const Results& expected, const Results& actual, const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(expected.report == actual.report) << "report:" << FirstDifferingLines(expected.report, actual.report, 8);
        EXPECT_TRUE(expected.quantities == actual.quantities)
            << "quantity list:" << FirstDifferingLines(expected.quantities, actual.quantities, 8);
        EXPECT_TRUE(expected.feResults == actual.feResults)
            << "results file:" << FirstDifferingLines(Lines(expected.feResults), Lines(actual.feResults), 8);
        EXPECT_EQ(actual.loadLines, Strings{});
    }

    // The forms freed and made again, as at the next start of the program.
    static void FreshForms()
    {
        DestroyForms();
        CreateForms();
        AddStandIns();
        ASSERT_TRUE(ev::ShowActive(*Form00_Haupt));
    }

    // A new project of two positions, the second on screen: the position a test makes is the
    // last of the file, which Open brings back.
    std::string NewProjectOfTwoPositions()
    {
        const std::string path = scratch + "Wiederholt.vx2";
        QFile::remove(QString::fromStdString(path));
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_PrjNew);
        }
        Commit(Form1->Edit(3), QStringLiteral("420"));
        AddPosition();
        Commit(Form1->Edit(3), QStringLiteral("500"));
        return path;
    }

    // Save, the other position on screen, then this one again.
    static void SaveSwitchAwayAndBack()
    {
        ev::Click(*Window().SpBtn_Save);
        ClickNode(1, 0);
        ASSERT_TRUE(ev::ShowActive(Window()));
        ClickNode(2, 0);
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    // The program started again and the project opened: its last position is on screen.
    static void OpenInFreshForms(const std::string& path)
    {
        FreshForms();
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
    }
};
}  // namespace reopened
