#pragma once

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/whole_program_fixture.h"
#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Form1.h"
#include "editor/ZEL_Polygon_Aussparungen.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "editor/ZEL_Zus_Ausparung.h"
#include "editor/elevation_image.h"
#include "platform/controls.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/report_kit.h"
#include "platform/string_grid.h"
#include "platform/widget_events.h"
#include "report/report_build.h"
#include "report/Form_Seitenansiht.h"
#include "report/report_chapters.h"
#include "shell/Form_00_Haupt.h"

// The panel the calculation takes is the one the drawing shows: the user enters it through the
// panel editor's buttons, dialogs and outline editor, calculates, and reads the report.
class DrawnPanelTest : public WholeProgramTest
{
protected:
    using Lines = std::vector<std::string>;

    static DesignModel& M() { return *Form00_Haupt; }

    // Where the report's right column starts on a page.
    static constexpr double kRightColumnX = 370.0;

    // One item through the count dialog: "1", then "Details" and `inDetails` in the kind's dialog,
    // or OK when there is nothing to fill in.
    static void AddOneItem(QWidget& button, const std::function<void()>& inDetails = {})
    {
        ClickItemButton(button, [inDetails] {
            Form4->Edit27->setFocus(Qt::OtherFocusReason);
            Form4->Edit27->selectAll();
            widget_events::Type(QStringLiteral("1"));
            if (!inDetails) {
                widget_events::Click(*Form4->BitBtn1);
                return;
            }
            const widget_events::WhenShown answerTheDetails([inDetails](QWidget& dialog) {
                widget_events::ShowActive(dialog);
                inDetails();
            });
            widget_events::Click(*Form4->BitBtn2);
        });
    }

    // The rectangular-opening dialog's boxes: lower left corner, width and height, then OK.
    static void RectangleDetails(TForm13& dialog, const QString& x, const QString& y, const QString& width,
                                 const QString& height)
    {
        TypeInto(*dialog.Edit2, x);
        TypeInto(*dialog.Edit1, y);
        TypeInto(*dialog.Edit4, width);
        TypeInto(*dialog.Edit3, height);
        widget_events::Click(*dialog.BitBtn1);
    }

    // The round-opening dialog's boxes: centre, diameter, angles as given (an empty text is left as
    // the dialog proposes it), then OK. `proposed` receives the angles the dialog showed.
    static void RoundDetails(const QString& x, const QString& y, const QString& diameter, const QString& start,
                             const QString& end, std::pair<QString, QString>* proposed = nullptr)
    {
        if (proposed)
            *proposed = {Form17->Edit4->text(), Form17->Edit5->text()};
        TypeInto(*Form17->Edit2, x);
        TypeInto(*Form17->Edit1, y);
        TypeInto(*Form17->Edit3, diameter);
        if (!start.isEmpty())
            TypeInto(*Form17->Edit4, start);
        if (!end.isEmpty())
            TypeInto(*Form17->Edit5, end);
        widget_events::Click(*Form17->BitBtn1);
    }

    // The gable of the default panel: the red button puts it 30 above the heights at x 250.
    static void MakeGablePanel()
    {
        widget_events::Click(*Form1->SpBut_VS);
        QApplication::processEvents();
        ASSERT_EQ(M().GableInVS, 1.0f);
    }

    static void TypeIntoGrid(TStringGrid& grid, int col, int row, const QString& text)
    {
        grid.setFocus(Qt::MouseFocusReason);
        grid.SetCurrentCell(col, row);
        grid.SetCell(col, row, QString());
        widget_events::Type(text);
        widget_events::Enter();
        QApplication::processEvents();
    }

    // The outline editor from the polygon button: point `row` moved to (x, y), then OK.
    static void MoveOutlinePoint(int row, const char* x, const char* y)
    {
        widget_events::Click(*Form1->SpBut_pol);
        QApplication::processEvents();
        TStringGrid& grid = *Form1->StringGrid_Pol;
        TypeIntoGrid(grid, 1, row, QString::fromLatin1(x));
        TypeIntoGrid(grid, 2, row, QString::fromLatin1(y));
        widget_events::Click(*Form1->Button_Pol_OK);
        QApplication::processEvents();
        widget_events::ShowActive(*Form00_Haupt);
    }

    // The outline editor from the polygon button: points 2, 3, ... typed as given, then OK. The
    // editor stays open when OK refuses the outline.
    static void TypeOutline(const std::vector<std::pair<const char*, const char*>>& fromPoint2)
    {
        widget_events::Click(*Form1->SpBut_pol);
        QApplication::processEvents();
        TStringGrid& grid = *Form1->StringGrid_Pol;
        int row = 2;
        for (const auto& [x, y] : fromPoint2) {
            TypeIntoGrid(grid, 1, row, QString::fromLatin1(x));
            TypeIntoGrid(grid, 2, row, QString::fromLatin1(y));
            ++row;
        }
        widget_events::Click(*Form1->Button_Pol_OK);
        QApplication::processEvents();
    }

    // The polygon dialog's points typed row by row from row 1; the rows after them emptied.
    static void TypePolygonPoints(const std::vector<std::pair<const char*, const char*>>& points)
    {
        TStringGrid& grid = *Form18->StringGrid1;
        int row = 1;
        for (const auto& [x, y] : points) {
            TypeIntoGrid(grid, 1, row, QString::fromLatin1(x));
            TypeIntoGrid(grid, 2, row, QString::fromLatin1(y));
            ++row;
        }
        for (; row < grid.RowCount(); ++row) {
            TypeIntoGrid(grid, 1, row, QString());
            TypeIntoGrid(grid, 2, row, QString());
        }
    }

    // A new polygonal opening through the count dialog and "Details": reference point and points
    // typed, OK. Says whether the dialog stayed open (refused); it is then cancelled.
    static bool AddPolygonOpening(const char* x, const char* y,
                                  const std::vector<std::pair<const char*, const char*>>& points)
    {
        bool stayedOpen = false;
        AddOneItem(*Form1->SpBut_PolygonWin, [&] {
            TypeInto(*Form18->Edit1, QString::fromLatin1(x));
            TypeInto(*Form18->Edit2, QString::fromLatin1(y));
            TypePolygonPoints(points);
            widget_events::Click(*Form18->BitBtn1);
            stayedOpen = Form18->isVisible();
            if (stayedOpen)
                widget_events::Click(*Form18->BitBtn2);
        });
        QApplication::processEvents();
        widget_events::ShowActive(*Form00_Haupt);
        return stayedOpen;
    }

    // A free outline drawn in the outline editor: "Polygon neu", one click per point (at half
    // scale, so that any panel fits), "Polygon schliessen", then the exact values typed into the
    // point list, and OK.
    static void DrawFreeOutline(const std::vector<std::pair<const char*, const char*>>& points)
    {
        widget_events::Click(*Form1->SpBut_pol);
        QApplication::processEvents();
        ChooseOutlineMenuItem(*Form1->Polygonneu1);
        for (const auto& [x, y] : points)
            OutlineMouse(QEvent::MouseButtonPress,
                         QPoint(int(Form1->OutlineOriginX + std::stof(x) / 2.0f),
                                int(Form1->OutlineOriginY - std::stof(y) / 2.0f)),
                         Qt::LeftButton, Qt::LeftButton);
        ChooseOutlineMenuItem(*Form1->PolygonSchlissen1);
        ASSERT_EQ(M().OutlinePolygonPointCount, int(points.size()));
        TStringGrid& grid = *Form1->StringGrid_Pol;
        for (size_t i = 0; i < points.size(); ++i) {
            TypeIntoGrid(grid, 1, int(i) + 1, QString::fromLatin1(points[i].first));
            TypeIntoGrid(grid, 2, int(i) + 1, QString::fromLatin1(points[i].second));
        }
        widget_events::Click(*Form1->Button_Pol_OK);
        QApplication::processEvents();
        widget_events::ShowActive(*Form00_Haupt);
        ASSERT_EQ(M().PolygonOutlineMode, 1);
    }

    static void OutlineMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget& image = *Form1->Image_Pol;
        QMouseEvent event(type, QPointF(at), QPointF(image.mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&image, &event);
        QApplication::processEvents();
    }

    // A right click on the outline drawing opens its menu; the item is chosen there with the mouse.
    static void ChooseOutlineMenuItem(TMenuItem& item)
    {
        const QPoint at(300, 200);
        OutlineMouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        OutlineMouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        QMenu* menu = Form1->PopupMenu_Pol;
        ASSERT_TRUE(menu->isVisible());
        const QPoint point = menu->actionGeometry(&item).center();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), QPointF(menu->mapToGlobal(point)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), QPointF(menu->mapToGlobal(point)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &release);
        QApplication::processEvents();
    }

    static void Calculate()
    {
        widget_events::Click(*Form00_Haupt->SpBtn_Calc);
        QApplication::processEvents();
    }

    // Save as into `path` (the project goes on in that file).
    static void SaveAs(const std::string& path)
    {
        QFile::remove(QString::fromStdString(path));
        ScopedFileDialogAnswerer dialogs({path});
        widget_events::Click(*Form00_Haupt->SpBtn_SaveAs);
        ASSERT_TRUE(widget_events::ShowActive(*Form00_Haupt));
    }

    // The program started again and the project file opened; nothing the load changed is named.
    static void Reopen(const std::string& path)
    {
        DestroyForms();
        CreateForms();
        ASSERT_TRUE(widget_events::ShowActive(*Form00_Haupt));
        ScopedFileDialogAnswerer dialogs({path});
        widget_events::Click(*Form00_Haupt->SpBtn_PrjOpen);
        ASSERT_TRUE(widget_events::ShowActive(*Form00_Haupt));
        for (const std::string& line : Messages())
            EXPECT_EQ(line.find("Beim Laden"), std::string::npos) << line;
    }

    // Page 1 of the report row by row: the plain texts of the memos of one height, left to right,
    // joined by " | ".
    static Lines ReportRows(int pageNumber = 1)
    {
        ReportDocument document;
        ReportBuild build(*Form00_Haupt, document);
        BuildCalculationReport(build);
        Lines rows;
        int page = 0;
        for (const ReportPage& p : document.pages)
            if (++page == pageNumber || pageNumber == 0)
                AppendPageRows(p, rows);
        return rows;
    }

    // The rows of one page's content: the plain texts of the memos of one height, left to right,
    // joined by " | "; the page's two columns one after the other.
    static void AppendPageRows(const ReportPage& page, Lines& rows)
    {
        const ReportBand* band = page.Band(ReportBandKind::Content);
        if (!band)
            return;
        std::map<std::pair<bool, double>, std::vector<std::pair<double, std::string>>> byTop;
        for (const ReportObject& memo : band->objects)
            if (memo.kind == ReportObjectKind::Memo)
                byTop[{memo.left >= kRightColumnX, memo.top}].emplace_back(memo.left,
                                                                          ReportPlainText(memo.text, memo.html));
        for (auto& [top, cells] : byTop) {
            std::sort(cells.begin(), cells.end());
            std::string row;
            for (const auto& [left, text] : cells)
                row += (row.empty() ? "" : " | ") + text;
            rows.push_back(row);
        }
    }

    // The report as F3 shows it in the preview, every page, row by row as ReportRows joins them;
    // the preview is closed again. Empty when F3 showed no report.
    static Lines ReportOnF3()
    {
        Lines rows;
        const widget_events::WhenShown readThePreview(*Form_FR, [&] {
            for (const ReportPage& page : Form_FR->frxReport1.pages)
                AppendPageRows(page, rows);
            widget_events::Click(*Form_FR->SpBtn_ListExit);
        });
        EXPECT_TRUE(widget_events::ShowActive(*Form00_Haupt));
        Form00_Haupt->E_FocusAus->setFocus(Qt::OtherFocusReason);
        widget_events::Key(Qt::Key_F3);
        widget_events::WaitFor([] { return Form00_Haupt->isActiveWindow(); }, 5000);
        return rows;
    }

    // The first row of the report that starts with `start`.
    static std::string Row(const Lines& rows, const std::string& start)
    {
        for (const std::string& row : rows)
            if (row.starts_with(start))
                return row;
        return "<no row " + start + ">";
    }

    // The first row that contains `part`.
    static std::string RowWith(const Lines& rows, const std::string& part)
    {
        for (const std::string& row : rows)
            if (row.find(part) != std::string::npos)
                return row;
        return "<no row with " + part + ">";
    }

    // The rows of the openings table after its head, "number | X | Y | B | H | wind".
    static Lines OpeningRows(const Lines& rows)
    {
        Lines table;
        bool inTable = false;
        for (const std::string& row : rows) {
            if (row.starts_with("[cm]") || row.find("| [cm] |") != std::string::npos) {
                inTable = true;
                continue;
            }
            if (!inTable)
                continue;
            if (row.empty() || !std::isdigit(static_cast<unsigned char>(row[0])))
                break;
            table.push_back(row);
        }
        return table;
    }
};
