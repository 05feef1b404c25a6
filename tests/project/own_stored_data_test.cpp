#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/core/message_box_answerer.h"
#include "platform/widget_events.h"
#include "platform/xml_document.h"
#include "project/Form_01_PositionHinzufugen.h"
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

    static XmlElement PositionElement(const XmlDocument& file, const std::string& name)
    {
        for (const XmlElement& element : file.Root().Children())
            if (element.AttributeText("Name") == name)
                return element;
        return {};
    }

    // A new position through the tree's add row, a copy of the one on screen.
    static void Add(const QString& name)
    {
        WhileModal([name] {
            Form01_PositionHinzufugen->E_PosNames->selectAll();
            ev::Type(name);
            ev::Click(*Form01_PositionHinzufugen->OkButton);
            if (Form01_PositionHinzufugen->isVisible())
                ev::Click(*Form01_PositionHinzufugen->CancelButton);
        });
        ClickNode(0, 2);
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    void NewProject(const std::string& path)
    {
        QFile::remove(QString::fromStdString(path));
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjNew);
        ASSERT_EQ(Window().ProjectFilePath, path);
    }

    void Open(const std::string& path)
    {
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
        ASSERT_EQ(Window().ProjectFilePath, path);
    }

    static void Save() { ev::Click(*Window().SpBtn_Save); }

    static void FreshForms()
    {
        DestroyForms();
        CreateForms();
        AddStandIns();
        ASSERT_TRUE(ev::ShowActive(*Form00_Haupt));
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
             ev::Click(*Form1->SpBut_TS);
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

}  // namespace
