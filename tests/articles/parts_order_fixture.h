#pragma once

// The parts list and the reports as a user gets them: a project of positions typed in through the
// forms, switched in the project tree, calculated, printed (F3) and listed (F4), read from the
// preview's pages.

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <optional>
#include <random>
#include <string>
#include <vector>
#include "anchors/Form_02_Anker.h"
#include "calc/fe/plate_fe.h"
#include "editor/ZEL_Form1.h"
#include "parts_list_fixture.h"
#include "platform/controls.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/core/message_box_answerer.h"
#include "platform/report_kit.h"
#include "platform/xml_document.h"
#include "articles/Form_EinbauMontageteile.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/Form_01_Projektdaten.h"
#include "report/Form_Seitenansiht.h"
#include "support/form_typing.h"

namespace ev = widget_events;
using Lines = std::vector<std::string>;

inline std::string Failing(const std::string& name)
{
    return "Position „" + name + "“: Nachweise nicht erfüllt; ihre Teile sind nicht baubar bemessen.";
}

inline std::string NotCalculated(const std::string& name)
{
    return "Position „" + name + "“: nicht berechnet; ihre Teile gehören zu keiner Berechnung ihrer Eingaben.";
}

inline Lines InTheMessageList(const Lines& lines)
{
    Lines listed;
    for (const std::string& line : lines)
        listed.push_back("Mengenliste: " + line);
    return listed;
}

// What F4 gave the user: the lines the parts list prints in red under its title, and the message
// list after it.
struct PartsListSeen
{
    Lines red;
    Lines messages;
};

// A project of positions typed in, switched in the project tree and listed by F4, as the user does
// it. The plate model runs as in the program, so that the checks that fail are those the user sees.
class PartsListStateTest : public PartsListTest
{
protected:
    void SetUp() override
    {
        PartsListTest::SetUp();
        CalcHooks().BuildFeMesh = ::BuildFeMesh;
        path = scratch + "Halle.vx2";
    }

    // A 600 × 320 panel with a facing of 8 cm on a building 40 m high: its punching fails at both
    // upper fixings and its suction at both lower ones is beyond the largest suction holder.
    static void TypeFailingPanel()
    {
        TypePanel({.length = "600", .height = "320", .facing = "8", .buildingHeight = "40"});
        ASSERT_FLOAT_EQ(Window().Lges, 600.0f);
        ASSERT_FLOAT_EQ(Window().Holi, 320.0f);
        ASSERT_FLOAT_EQ(Window().Vors, 8.0f);
    }

    static Lines FailingPanelChecks()
    {
        return {"Durchstanzen oben links: β_N = 1,25 > 1", "Durchstanzen oben rechts: β_N = 1,25 > 1",
                "Sogsicherung unten links: D_u,s,k = -6,78 kN, auch der Soghalter 6,0 kN reicht nicht aus",
                "Sogsicherung unten rechts: D_u,s,k = -6,78 kN, auch der Soghalter 6,0 kN reicht nicht aus"};
    }

    // The same panel with a facing of 12 cm on a building 10 m high: every check passes.
    static void MendPanel()
    {
        TypePanel({.facing = "12", .buildingHeight = "10"});
        ASSERT_FLOAT_EQ(Window().Vors, 12.0f);
    }

    // An insulation that leaves the anchor no room: Calculate refuses it and calculates nothing.
    static void TypeRefusedWallDistance()
    {
        ShowPage(Form02_Anker->TS_Allgemein);
        TypeInto(*Form02_Anker->E_Wandabstand, QStringLiteral("2"));
    }

    // The project data dialog, opened from the icon in the head of the tree's third column.
    static void TypeProjectName(const char* name)
    {
        WhileModal([name] {
            ev::Type(QString::fromUtf8(name));
            ev::Click(*Form01_Projektdaten->BitBtn_Projktdaten_OK);
        });
        ClickHeader(2);
        ASSERT_EQ(Form01_Projektdaten->E_Bauvorhaben->text(), QString::fromUtf8(name));
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    static void ChangeLength(const char* length)
    {
        TypeInto(*Form1->Edit(3), QString::fromLatin1(length));
        ASSERT_FLOAT_EQ(Window().Lges, QString::fromLatin1(length).toFloat());
    }

    static void Calculate()
    {
        ScopedMessageBoxAnswerer answerer;
        ev::Click(*Window().SpBtn_Calc);
        QApplication::processEvents();
    }

    // "Position hinzufügen" with the proposed name: the tree calculates the position on screen and
    // adds a copy of it, which comes on screen.
    static void AddPosition()
    {
        const int rows = Tree().StrGrid->RowCount();
        WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
        ClickNode(0, 2);
        ASSERT_EQ(Tree().StrGrid->RowCount(), rows + 1);
        // The dialog has closed: the keys go to the main window again.
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    // A new project at `path`: Position1 the new panel calculated (it passes), Position2 the
    // failing panel calculated, and Position1 on screen again.
    void MakeProjectOfAPassingAndAFailingPosition()
    {
        NewProject(path);
        Calculate();
        ASSERT_EQ(Messages(), Lines{});
        AddPosition();
        TypeFailingPanel();
        Calculate();
        ASSERT_EQ(Messages(), FailingPanelChecks());
        ShowPosition(1);
    }

    // F4 pressed outside the inputs; the print preview it brings up is read and left. With `pdf`,
    // the list is exported there from the preview first.
    static PartsListSeen PressF4(const std::string& pdf = {}, const std::function<void()>& read = {})
    {
        PartsListSeen seen;
        bool shown = false;
        const ev::WhenShown leaveThePreview(*Form_FR, [&] {
            shown = true;
            if (read)
                read();
            for (const ReportPage& page : Form_FR->frxReport_Mont.pages)
                for (const ReportBand& band : page.bands)
                    for (const ReportObject& memo : band.objects)
                        if (memo.kind == ReportObjectKind::Memo && memo.fontColor == clRed)
                            seen.red.push_back(ReportPlainText(memo.text, memo.html));
            if (!pdf.empty()) {
                const FileDialogHandler previous = SetFileDialogHandler(
                    [&pdf](const FileDialogRequest&) { return std::optional<std::string>(pdf); });
                Form_FR->SpBtn_PDFClick();
                SetFileDialogHandler(previous);
            }
            ev::Click(*Form_FR->SpBtn_ListExit);
        });
        EXPECT_TRUE(ev::ShowActive(Window()));
        Window().E_FocusAus->setFocus();
        ev::Key(Qt::Key_F4);
        EXPECT_TRUE(shown) << "F4 brought no parts list";
        seen.messages = Messages();
        return seen;
    }

    static std::string PdfText(const std::string& pdf)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput()).toStdString();
    }

    std::string path;
};

// What F4 orders and what each position's report calls for, read as the user reads them: the
// printed parts list row by row, and the legend and header of the report F3 shows.
class PartsOrderTest : public PartsListStateTest
{
protected:
    // An article of the list: its category caption, designation and description.
    using Article = std::tuple<std::string, std::string, std::string>;
    using Quantities = std::map<Article, int64_t>;

    // The printed list: the project's totals (under "") and the parts listed apart under each
    // heading of a position not ordered.
    struct OrderedList
    {
        std::map<std::string, Quantities> sections;
        Lines red;
        Lines headings;  // the headings of the parts listed apart, in their order
    };

    static OrderedList ReadPartsList()
    {
        OrderedList list;
        std::string section;
        std::string category;
        std::set<std::string> captions;
        for (const std::string& caption : Window().PartCategoryTexts)
            captions.insert(caption);
        for (const ReportPage& page : Form_FR->frxReport_Mont.pages) {
            const ReportBand* band = page.Band(ReportBandKind::Content);
            if (!band)
                continue;
            // A heading of parts listed apart has a row of them below it on its page: once it stood
            // alone at the foot of a page.
            bool headingWithoutRow = false;
            std::map<double, std::vector<std::pair<double, const ReportObject*>>> lines;
            for (const ReportObject& memo : band->objects)
                if (memo.kind == ReportObjectKind::Memo)
                    lines[memo.top].push_back({memo.left, &memo});
            for (auto& [top, cells] : lines) {
                std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                Lines texts;
                for (const auto& cell : cells)
                    texts.push_back(ReportPlainText(cell.second->text, cell.second->html));
                // A heading of parts listed apart stands on a line of its own: on a new page the column
                // heads of the totals once printed over it.
                for (const std::string& text : texts)
                    EXPECT_TRUE(texts.size() == 1 || (text.find(": nicht bestellt") == std::string::npos &&
                                                      text.find(": not ordered") == std::string::npos))
                        << "page line at " << top << " holds a heading among other texts: " << text;
                if (cells.size() == 1 && cells[0].second->fontColor == clRed) {
                    list.red.push_back(texts[0]);
                } else if (texts.size() == 1 && (texts[0].find("“: nicht bestellt") != std::string::npos ||
                                                 texts[0].find("\": not ordered") != std::string::npos)) {
                    section = texts[0];
                    list.headings.push_back(section);
                    headingWithoutRow = true;
                } else if (texts.size() == 1 && captions.count(texts[0])) {
                    category = texts[0];
                } else if (texts.size() == 3 && !texts[2].empty() &&
                           texts[2].find_first_not_of("0123456789") == std::string::npos) {
                    list.sections[section][{category, texts[0], texts[1]}] += std::stoll(texts[2]);
                    headingWithoutRow = false;
                }
            }
            EXPECT_FALSE(headingWithoutRow) << section << " stands alone at the foot of its page";
        }
        return list;
    }

    // F4 with the list read before the preview is left.
    static OrderedList PressF4AndRead(const std::string& pdf = {})
    {
        OrderedList list;
        PressF4(pdf, [&list] { list = ReadPartsList(); });
        return list;
    }

    // The report F3 shows of the position on screen: the legend's items and the header's texts.
    struct ReportSeen
    {
        Lines legend;
        Lines header;  // of the first page
    };

    static ReportSeen PressF3()
    {
        ReportSeen seen;
        bool shown = false;
        const ev::WhenShown readThePreview(*Form_FR, [&] {
            shown = true;
            for (const ReportPage& page : Form_FR->frxReport1.pages) {
                const auto take = [&](const ReportObject& object) {
                    if (object.kind != ReportObjectKind::Memo)
                        return;
                    const std::string text = ReportPlainText(object.text, object.html);
                    if (text.starts_with("-  "))
                        seen.legend.push_back(text.substr(3));
                };
                for (const ReportObject& object : page.objects)
                    take(object);
                for (const ReportBand& band : page.bands) {
                    for (const ReportObject& object : band.objects) {
                        take(object);
                        if (&page == &Form_FR->frxReport1.pages.front() && band.kind == ReportBandKind::PageHeader &&
                            object.kind == ReportObjectKind::Memo)
                            seen.header.push_back(ReportPlainText(object.text, object.html));
                    }
                }
            }
            ev::Click(*Form_FR->SpBtn_ListExit);
        });
        EXPECT_TRUE(ev::ShowActive(Window()));
        Window().E_FocusAus->setFocus();
        ev::Key(Qt::Key_F3);
        ev::WaitFor([] { return Window().isActiveWindow(); }, 5000);
        EXPECT_TRUE(shown) << "F3 showed no report";
        return seen;
    }

    // The texts of the page header of the parts list's first page.
    static Lines PartsListHeader()
    {
        Lines header;
        if (Form_FR->frxReport_Mont.pages.empty())
            return header;
        for (const ReportBand& band : Form_FR->frxReport_Mont.pages.front().bands)
            if (band.kind == ReportBandKind::PageHeader)
                for (const ReportObject& object : band.objects)
                    if (object.kind == ReportObjectKind::Memo)
                        header.push_back(ReportPlainText(object.text, object.html));
        return header;
    }

    struct ProjectDataTyped
    {
        std::string project;
        std::string component;
        std::string office1;
        std::string office2;
        std::string editor;
    };

    // Opens the project data dialog from the tree's head and types the data over what it shows.
    static void TypeProjectData(const ProjectDataTyped& data)
    {
        WhileModal([data] {
            TForm01_Projektdaten& dialog = *Form01_Projektdaten;
            const auto typeInto = [](QWidget& field, const std::string& text) {
                ev::Click(field);
                if (QApplication::focusWidget() != &field)
                    field.setFocus(Qt::MouseFocusReason);
                if (auto* edit = qobject_cast<QLineEdit*>(&field))
                    edit->selectAll();
                else
                    static_cast<QPlainTextEdit&>(field).selectAll();
                ev::Type(QString::fromStdString(text));
            };
            typeInto(*dialog.E_Bauvorhaben, data.project);
            typeInto(*dialog.E_Bauteil, data.component);
            typeInto(*dialog.M_BuroFirma, data.office1);
            ev::Key(Qt::Key_Return);
            ev::Type(QString::fromStdString(data.office2));
            typeInto(*dialog.E_Bearbeiter, data.editor);
            ev::Click(*dialog.BitBtn_Projktdaten_OK);
        });
        ClickHeader(2);
        ASSERT_TRUE(ev::ShowActive(Window()));
        ASSERT_EQ(Form01_Projektdaten->E_Bauvorhaben->text().toStdString(), data.project);
    }

    // The header shows the data: the office's lines, the editor and the project.
    static void ExpectHeaderShows(const Lines& header, const ProjectDataTyped& data, const char* editorLabel,
                                  const char* projectLabel, const std::string& where)
    {
        const auto holds = [&header](const std::string& text) {
            return std::any_of(header.begin(), header.end(),
                               [&text](const std::string& memo) { return memo.find(text) != std::string::npos; });
        };
        for (const std::string& text : {data.office1 + "\n" + data.office2, std::string(editorLabel) + ": " + data.editor,
                                        std::string(projectLabel) + ": " + data.project})
            EXPECT_TRUE(holds(text)) << where << ": the header does not show \"" << text << "\"";
    }

    static std::string TreeHead() { return Tree().VST_Form01->headerItem()->text(0).toStdString(); }

    // "Position hinzufügen" with the proposed name and `panels` typed as its number of pieces.
    void AddPositionOfPanels(int panels)
    {
        WhileModal([this, panels] {
            TEdit& pieces = *Form01_PositionHinzufugen->E_Stuckzahl;
            ev::Click(pieces);
            if (QApplication::focusWidget() != &pieces)
                pieces.setFocus(Qt::MouseFocusReason);
            pieces.selectAll();
            ev::Type(QString::number(panels));
            ev::Click(*Form01_PositionHinzufugen->OkButton);
            // A refused dialog fails the test instead of waiting for a user.
            if (Form01_PositionHinzufugen->isVisible()) {
                ADD_FAILURE() << "the position was not added: " << (boxes.empty() ? "" : boxes.back().text);
                Form01_PositionHinzufugen->reject();
            }
        });
        ClickNode(0, 2);
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    struct Anchorage
    {
        int upper;  // support or anchor channel
        int lower;  // support, pins or anchor channel
    };

    // Length, height, facing and building height of a panel that passes, of one that fails (its
    // punching and suction) and of that one mended.
    static constexpr const char* kOrderedPanels[3][4] = {
        {"500", "300", "12", "7"}, {"600", "320", "8", "40"}, {"600", "320", "12", "10"}};

    // Length, height, facing and building height typed, and the anchorage at the top and the
    // bottom chosen by the seed.
    static Anchorage TypeOrderedPanel(const char* const typed[4], std::mt19937& random)
    {
        TypeInto(*Form1->Edit(3), QString::fromLatin1(typed[0]));
        TypeInto(*Form1->Edit(1), QString::fromLatin1(typed[1]));
        TypeInto(*Form1->Edit(4), QString::fromLatin1(typed[2]));
        ShowPage(Form02_Anker->TS_Windlast);
        TypeInto(*Form02_Anker->E_Bauwerkhoehe, QString::fromLatin1(typed[3]));
        ShowPage(Form02_Anker->TS_Allgemein);
        const int upper = int(random() % 2);
        const int lower = int(random() % 3);
        Choose(Form02_Anker->CB_VerankerungstypLiOb, upper);
        Choose(Form02_Anker->CB_VerankerungstypReUn, lower);
        return {upper, lower};
    }

    enum Variant { Pass, Fail, Mended };
    // How F4 takes a position: counted, listed apart as failing, or listed apart as changed
    // after its calculation.
    enum Kind { Counted, Fails, Changed };

    struct Made
    {
        std::string name;
        int panels;
        Variant variant;
        Kind kind;
    };

    // Position `p` of a seeded project: added with its number of pieces (the first is the new
    // project's and F4 is pressed on it: it stands as calculated), `beforeTyping` done, a panel of
    // the seed typed and calculated, and one of `changeOdds` changed after its calculation and
    // left through the tree, which writes it. `trace` names it.
    Made MakeOrderedPosition(int p, std::mt19937& random, unsigned changeOdds, const std::function<void()>& beforeTyping,
                             std::string& trace)
    {
        const int panels = p == 0 ? 1 : 1 + int(random() % 3);
        if (p > 0)
            AddPositionOfPanels(panels);
        if (beforeTyping)
            beforeTyping();
        const auto variant = Variant(random() % 3);
        const bool change = p > 0 && random() % changeOdds == 0;
        const Anchorage anchorage = TypeOrderedPanel(kOrderedPanels[variant], random);
        Calculate();
        // Whether it passes is what the message list says after Calculate.
        const Kind kind = change ? Changed : Messages().empty() ? Counted : Fails;
        if (kind == Changed) {
            ChangeLength(variant == Pass ? "510" : "610");
            ShowPosition(1);
        }
        const Made made{Tree().StrGrid->Cell(0, p + 1).toStdString(), panels, variant, kind};
        trace += " " + made.name + "(" + std::to_string(variant) + "," + std::to_string(kind) + ",top " +
                 std::to_string(anchorage.upper) + ",bottom " + std::to_string(anchorage.lower) + ",x" +
                 std::to_string(panels) + ")";
        return made;
    }

    // The caption of the category a stored part element belongs to.
    static std::string CategoryCaption(const XmlElement& part)
    {
        std::string caption;
        for (int k = 0; k < 15; ++k)
            if (part.Name().starts_with(Form_Einbau_Montageteile->PartCategoryKeys[k]))
                caption = Window().PartCategoryTexts[k];
        return caption;
    }

    // The fixings a legend item calls for, with their category: a suction holder or an anchor
    // channel's tie is followed by its fixing.
    static std::vector<std::pair<std::string, std::string>> ItemFixings(const Lines& itemParts)
    {
        std::vector<std::pair<std::string, std::string>> fixings;
        for (size_t i = 0; i + 1 < itemParts.size(); ++i) {
            if (itemParts[i].starts_with("VX2-LX0-"))
                fixings.emplace_back(Window().PartCategoryTexts[12], itemParts[i + 1]);
            if (itemParts[i].starts_with("ZRV"))
                fixings.emplace_back(Window().PartCategoryTexts[13], itemParts[i + 1]);
        }
        return fixings;
    }

    // The parts of one legend item, as the report joins them.
    static Lines ItemParts(const std::string& item)
    {
        Lines parts;
        size_t from = 0;
        for (size_t at; (at = item.find(" + ", from)) != std::string::npos; from = at + 3)
            parts.push_back(item.substr(from, at - from));
        parts.push_back(item.substr(from));
        return parts;
    }
};

// The name of a test over a range of seeds: "From1To20".
inline std::string SeedRangeName(const testing::TestParamInfo<std::pair<unsigned, unsigned>>& info)
{
    return "From" + std::to_string(info.param.first) + "To" + std::to_string(info.param.second);
}

// The heading of a position's parts listed apart.
inline std::string NotOrdered(const std::string& name)
{
    return "Position „" + name + "“: nicht bestellt";
}
