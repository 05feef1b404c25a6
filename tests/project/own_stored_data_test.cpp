#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "calc/first_seed.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/core/message_box_answerer.h"
#include "platform/string_grid.h"
#include "platform/widget_events.h"
#include "platform/xml_document.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "project_session_fixture.h"
#include "support/form_typing.h"

namespace {

namespace ev = widget_events;
using Strings = std::vector<std::string>;

// A position's stored data are its own: whatever the program showed before, a position writes
// what it writes when the program has shown nothing else. Kept apart from the parts a calculation
// of it gives, which follow its inputs, its stored element is compared whole, but for the list of
// the project's positions that every element carries.
class OwnStoredDataTest : public ProjectSessionTest
{
protected:
    // The element as text, without the position list, which is the project's.
    static std::string ElementText(const XmlElement& element)
    {
        XmlDocument scratchDocument;
        scratchDocument.CreateNew("KorvestaXmlFile");
        XmlElement copy = scratchDocument.Root().AppendCopy(element);
        for (const XmlElement& form : copy.Children())
            if (const XmlElement grids = form.FirstChild("TStringGrid"))
                if (const XmlElement list = grids.FirstChild("StrGrid"))
                    XmlElement(grids).RemoveChild(list);
        return scratchDocument.ChildText(copy);
    }

    // The element's values one a line, each under the path of its element below the position's
    // ("TForm1/TStringGrid/StringGrid_Pol/Atributte Cells12=300"), in the order of the file; the
    // position's name and the position list, which are the project's, are left out.
    static Strings StoredValues(const XmlElement& position)
    {
        Strings values;
        const std::function<void(const XmlElement&, const std::string&)> walk = [&](const XmlElement& element,
                                                                                    const std::string& path) {
            for (const auto& [name, value] : element.Attributes())
                if (!(path.empty() && name == "Name"))
                    values.push_back(path + " " + name + "=" + value);
            for (const XmlElement& child : element.Children())
                if (child.Name() != "StrGrid")
                    walk(child, path.empty() ? child.Name() : path + "/" + child.Name());
        };
        walk(position, std::string());
        return values;
    }

    // The values of each list that the other lacks.
    static std::string Differences(const Strings& own, const Strings& written)
    {
        std::string text;
        const auto missing = [&text](const Strings& from, const Strings& in, const char* label) {
            std::multiset<std::string> rest(in.begin(), in.end());
            for (const std::string& value : from) {
                const auto found = rest.find(value);
                if (found == rest.end())
                    text += std::string(label) + value + "\n";
                else
                    rest.erase(found);
            }
        };
        missing(own, written, "  alone:   ");
        missing(written, own, "  written: ");
        return text.empty() ? "  the same values in another order\n" : text;
    }

    static XmlElement PositionElement(const XmlDocument& file, const std::string& name)
    {
        for (const XmlElement& element : file.Root().Children())
            if (element.AttributeText("Name") == name)
                return element;
        return {};
    }

    void NewProject(const std::string& path)
    {
        QFile::remove(QString::fromStdString(path));
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjNew);
        ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    }

    void Open(const std::string& path)
    {
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
        ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    }

    static void Save() { ev::Click(*Window().SpBtn_Save); }

    static void FreshForms()
    {
        DestroyForms();
        CreateForms();
        AddStandIns();
        ASSERT_TRUE(ev::ShowActive(*Form00_Haupt));
    }

    // What a position of a generated project stores when it was made alone: typed onto the start
    // position of a new project in a freshly started program, calculated and saved. A plain panel, a
    // gable of either layer with its ridge typed, a free outline taken in the outline editor, windows
    // and a corner element, their sizes drawn from the seed.
    struct GeneratedPosition
    {
        std::string kind;
        std::function<void()> type;
    };

    static std::string Number(std::mt19937& random, int low, int high)
    {
        return std::to_string(std::uniform_int_distribution<int>(low, high)(random));
    }

    static constexpr int kKinds = 5;

    static GeneratedPosition Generate(std::mt19937& random, int kind)
    {
        const std::string length = Number(random, 40, 90) + "0";
        const std::string height = Number(random, 25, 40) + "0";
        const auto panel = [length, height] {
            TypePanel({.length = length.c_str(), .height = height.c_str()});
        };
        switch (kind) {
        case 0:
            return {"plain", panel};
        case 1: {
            // The ridge of the facing layer, typed into its box once the gable shows it.
            const std::string ridge = Number(random, 10, std::stoi(length) - 10);
            return {"gable", [panel, ridge] {
                        panel();
                        ev::Click(*Form1->SpBut_VS);
                        QApplication::processEvents();
                        ASSERT_TRUE(Form1->SpBut_VS->Down());
                        TypeInto(*Form1->Edit(10), QString::fromStdString(ridge));
                    }};
        }
        case 2: {
            // The outline editor on the panel's rectangle: one corner moved down, OK.
            const std::string drop = Number(random, 20, 100);
            return {"free outline", [panel, drop] {
                        panel();
                        ev::Click(*Form1->SpBut_pol);
                        QApplication::processEvents();
                        TStringGrid& grid = *Form1->StringGrid_Pol;
                        ASSERT_GE(grid.RowCount(), 5);
                        const QString y = QString::number(grid.Cell(2, 3).toDouble() - std::stod(drop));
                        grid.setFocus(Qt::MouseFocusReason);
                        grid.SetCurrentCell(2, 3);
                        grid.SetCell(2, 3, QString());
                        ev::Type(y);
                        ev::Enter();
                        QApplication::processEvents();
                        ev::Click(*Form1->Button_Pol_OK);
                        QApplication::processEvents();
                        ASSERT_EQ(Window().PolygonOutlineMode, 1);
                    }};
        }
        case 3: {
            // A window placed by the count dialog and typed over in its boxes: y, x, height, length.
            const int windowHeight = std::uniform_int_distribution<int>(60, 120)(random);
            const int windowLength = std::uniform_int_distribution<int>(60, 140)(random);
            const std::vector<std::string> window = {
                Number(random, 20, std::stoi(height) - windowHeight - 20),
                Number(random, 20, std::stoi(length) - windowLength - 20), std::to_string(windowHeight),
                std::to_string(windowLength)};
            return {"window", [panel, window] {
                        panel();
                        AddOneItem(Form1->SpBut_QudratWin);
                        for (int k = 0; k < 4; ++k)
                            TypeInto(*Form1->Edit(28 + k), QString::fromStdString(window[size_t(k)]));
                        ASSERT_EQ(Window().RectOpeningCount, 1);
                    }};
        }
        default: {
            const std::string insulation = Number(random, 8, 16);
            return {"corner element", [panel, insulation] {
                        panel();
                        TypeCornerInsulation(QString::fromStdString(insulation));
                    }};
        }
        }
    }
};

// The positions of a facade typed into one project, each a copy of the one before with one thing
// more: a plain panel, two windows, a corner element, a gable, a free outline taken in the outline
// editor and a "+" copy of that, each calculated. Then every position is shown and calculated again in an order of the seed, so that
// each is written after the program has shown the others. Each element of the file equals the
// element the same position writes in a program that has shown it alone: its own file opened
// after a start, calculated and saved.
TEST_F(OwnStoredDataTest, EveryPositionStoresItsOwnDataWhateverWasShownBefore)
{
    struct Kind
    {
        const char* name;
        std::function<void()> type;
    };
    const Kind kinds[] = {
        {"", [] {}},
        {"Fenster", [] {
             AddOneItem(Form1->SpBut_QudratWin);
             AddOneItem(Form1->SpBut_QudratWin);
         }},
        {"Ecke", [] { TypeCornerInsulation(QStringLiteral("12")); }},
        {"Giebel", [] {
             // The gable of the facing layer: the load-bearing layer's button waits for a parapet.
             ev::Click(*Form1->SpBut_VS);
             QApplication::processEvents();
         }},
        {"Frei", [] {
             ev::Click(*Form1->SpBut_pol);
             QApplication::processEvents();
             ev::Click(*Form1->Button_Pol_OK);
             QApplication::processEvents();
             ASSERT_EQ(Window().PolygonOutlineMode, 1);
         }},
        {"Kopie", [] {}},
    };
    const std::string path = scratch + "Fassade.vx2";
    NewProject(path);
    Strings names;
    for (const Kind& kind : kinds) {
        // The first is the new project's start position.
        if (!names.empty())
            Add(QString::fromLatin1(kind.name));
        kind.type();
        Calculate();
        names.push_back(Tree().StrGrid->Cell(0, Window().CurrentPosition).toStdString());
    }
    Save();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::mt19937 random(seed);
        std::vector<int> order(names.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i) + 1;
        std::shuffle(order.begin(), order.end(), random);
        for (int row : order) {
            ClickNode(row, 0);
            ASSERT_EQ(Window().CurrentPosition, row);
            Calculate();
        }
    }
    ClickNode(1, 0);
    Save();
    XmlDocument shownAfterOthers;
    ASSERT_TRUE(shownAfterOthers.Load(path));

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Its own file: the project of this position alone, as the file held it before the walk.
        const std::string own = scratch + "Allein" + name + ".vx2";
        XmlDocument alone;
        alone.CreateNew("KorvestaXmlFile");
        alone.Root().AppendCopy(PositionElement(shownAfterOthers, name));
        ASSERT_TRUE(alone.Save(own));
        FreshForms();
        Open(own);
        Calculate();
        Save();
        XmlDocument written;
        ASSERT_TRUE(written.Load(own));
        EXPECT_EQ(ElementText(PositionElement(shownAfterOthers, name)), ElementText(PositionElement(written, name)));
    }
}

// A position's stored data are its own: the program that has shown every other position of the
// project writes each as that position alone writes it. Each position of a generated project is
// made alone first, its element kept; the project of all of them is opened in a fresh program and
// walked through in an order of the seed, each position shown, calculated and, for some, looked at
// in the outline editor and left with Cancel; then saved. Every element of the file, and of the
// file after it was opened again and walked once more, equals the one its position wrote alone.
// RDTQ_FIRST_SEED and RDTQ_STORED_DATA_PROJECTS run other and more projects by hand.
TEST_F(OwnStoredDataTest, EveryPositionStoresWhatItStoresAloneAfterTheProgramShowedEveryOther)
{
    const unsigned first = FirstSeed(1);
    const char* count = std::getenv("RDTQ_STORED_DATA_PROJECTS");
    const unsigned projects = count ? unsigned(std::strtoul(count, nullptr, 10)) : 1;
    for (unsigned seed = first; seed < first + projects; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::vector<GeneratedPosition> positions;
        // Each kind once, in an order of the seed, and one more of any kind.
        std::vector<int> kinds(kKinds);
        for (int kind = 0; kind < kKinds; ++kind)
            kinds[size_t(kind)] = kind;
        std::shuffle(kinds.begin(), kinds.end(), random);
        kinds.push_back(std::uniform_int_distribution<int>(0, kKinds - 1)(random));
        for (int kind : kinds)
            positions.push_back(Generate(random, kind));

        XmlDocument project;
        project.CreateNew(ProjectRootName);
        std::vector<Strings> alone;
        for (size_t i = 0; i < positions.size(); ++i) {
            SCOPED_TRACE(positions[i].kind);
            FreshForms();
            const std::string own = scratch + "Allein" + std::to_string(i) + ".vx2";
            NewProject(own);
            positions[i].type();
            Calculate();
            ASSERT_EQ(Window().CalculationDone, 1);
            Save();
            XmlDocument written;
            ASSERT_TRUE(written.Load(own));
            ASSERT_EQ(written.Root().Children().size(), 1u);
            XmlElement element = project.Root().AppendCopy(written.Root().ChildAt(0));
            const std::string name = "P" + std::to_string(i + 1);
            element.SetName(name);
            element.SetAttribute("Name", name);
            alone.push_back(StoredValues(element));
        }
        const std::string path = scratch + "Alle.vx2";
        ASSERT_TRUE(project.Save(path));

        std::vector<int> order(positions.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i) + 1;
        for (const char* pass : {"walked", "opened again and walked"}) {
            SCOPED_TRACE(pass);
            FreshForms();
            Open(path);
            std::shuffle(order.begin(), order.end(), random);
            for (int row : order) {
                ClickNode(row, 0);
                ASSERT_EQ(Window().CurrentPosition, row);
                // The outline editor shows the panel's outline, and Cancel leaves it. (Its button
                // is down on a free outline, where a click would only raise it.)
                if (std::uniform_int_distribution<int>(0, 1)(random) == 1 && !Form1->SpBut_pol->Down()) {
                    ev::Click(*Form1->SpBut_pol);
                    QApplication::processEvents();
                    ev::Click(*Form1->Button_Pol_Abbrechen);
                    QApplication::processEvents();
                    ASSERT_FALSE(Form1->Panel_Pol->isVisible());
                }
                Calculate();
            }
            Save();
            XmlDocument walked;
            ASSERT_TRUE(walked.Load(path));
            for (size_t i = 0; i < positions.size(); ++i) {
                const Strings written = StoredValues(PositionElement(walked, "P" + std::to_string(i + 1)));
                EXPECT_TRUE(written == alone[i]) << "P" << i + 1 << " (" << positions[i].kind << ")\n"
                                                 << Differences(alone[i], written);
            }
        }
    }
}

}  // namespace
