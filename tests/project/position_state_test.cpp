#include <QApplication>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/core/message_box_answerer.h"
#include "platform/report_kit.h"
#include "platform/string_grid.h"
#include "platform/xml_document.h"
#include "project/Form_01_PositionBearbeiten.h"
#include "project/Form_01_PositionEntfernen.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/project_file.h"
#include "project/project_session_fixture.h"
#include "report/Form_Seitenansiht.h"
#include "support/form_typing.h"

namespace {

namespace ev = widget_events;
using Lines = std::vector<std::string>;
using States = std::vector<std::pair<std::string, std::string>>;

// What the file stores of a position, and what F3 says of it in the same words.
const char* const kPasses = "erfuellt";
const char* const kFails = "nicht_erfuellt";
const char* const kNotCalculated = "unberechnet";

const char* const kF3Refusal =
    "Drucken (F3): die Position ist nicht berechnet. Bitte zuerst rechnen (Schaltfläche „Berechnen“), dann F3.";

// Panels typed by the user: length, height, facing, building height and wall distance; and the
// new project's panel, which the user types over.
enum Variant { Pass, Fail, Mended, Refused, NewPanel };
const TypedPanel kTyped[4] = {{"500", "300", "12", "7", "20"},
                              {"600", "320", "8", "40", "20"},
                              {"600", "320", "12", "10", "20"},
                              {"500", "300", "12", "7", "2"}};
const char* const kVariantNames[4] = {"passing", "failing", "mended", "refused"};

// What a calculation of the variant gives: its checks pass or fail, or it is refused.
const char* Result(Variant v)
{
    return v == Fail ? kFails : v == Refused ? kNotCalculated : kPasses;
}

// The program as the user works it: positions typed, calculated, added, renamed, sorted, switched,
// saved and opened again through the tree, its dialogs and the tool bar, and F3 pressed to see what
// the program says of the position on screen.
class PositionStateTest : public ProjectSessionTest
{
protected:
    void SetUp() override
    {
        ProjectSessionTest::SetUp();
        path = scratch + "Fassade.vx2";
    }

    static void TypeVariant(Variant v)
    {
        TypePanel(kTyped[v]);
    }

    static void CalculateNow()
    {
        ScopedMessageBoxAnswerer answerer;
        Calculate();
    }

    // F3 pressed outside the inputs, as the user does: "unberechnet" when it refuses the position
    // as not calculated, else the report it brings up, with failing checks in red or without.
    static std::string WhatF3Says()
    {
        bool shown = false;
        int red = 0;
        const ev::WhenShown leaveThePreview(*Form_FR, [&] {
            shown = true;
            for (const ReportPage& page : Form_FR->frxReport1.pages)
                for (const ReportBand& band : page.bands)
                    for (const ReportObject& memo : band.objects)
                        red += memo.kind == ReportObjectKind::Memo && memo.fontColor == clRed;
            ev::Click(*Form_FR->SpBtn_ListExit);
        });
        EXPECT_TRUE(ev::ShowActive(Window()));
        Window().E_FocusAus->setFocus();
        ev::Key(Qt::Key_F3);
        QApplication::processEvents();
        EXPECT_TRUE(ev::ShowActive(Window()));
        if (!shown) {
            const Lines lines = Messages();
            EXPECT_TRUE(!lines.empty() && lines.back() == kF3Refusal) << (lines.empty() ? "" : lines.back());
            return kNotCalculated;
        }
        return red > 0 ? kFails : kPasses;
    }

    // Each position of the file under its name, in file order, with the state stored with its parts.
    static States StoredStates(const std::string& file)
    {
        States states;
        XmlDocument document;
        EXPECT_TRUE(document.Load(file));
        for (const XmlElement& position : document.Root().Children()) {
            const XmlElement parts = position.FirstChild("Einbau_Montageteile");
            states.emplace_back(position.AttributeText("Name"),
                                parts ? parts.AttributeText("Rechenstand") : std::string("<keine Teile>"));
        }
        return states;
    }

    static std::string StoredState(const std::string& file, const std::string& name)
    {
        for (const auto& [stored, state] : StoredStates(file))
            if (stored == name)
                return state;
        return "<keine Position " + name + ">";
    }

    static std::string RowName(int row) { return Tree().StrGrid->Cell(0, row).toStdString(); }

    // "Position hinzufügen" under `name`: the tree calculates the position on screen, saves it and
    // adds a copy of it, which comes on screen.
    static void AddPosition(const std::string& name)
    {
        const int rows = Tree().StrGrid->RowCount();
        ScopedMessageBoxAnswerer answerer;
        WhileModal([name] {
            ev::Type(QString::fromStdString(name));
            ev::Click(*Form01_PositionHinzufugen->OkButton);
            // A refused name keeps the dialog open: the test fails on it instead of waiting.
            if (Form01_PositionHinzufugen->isVisible())
                Form01_PositionHinzufugen->reject();
        });
        ClickNode(0, 2);
        ASSERT_EQ(Tree().StrGrid->RowCount(), rows + 1);
        ASSERT_EQ(RowName(rows), name);
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    // The position dialog of the row, opened by a double click; an empty name or number of pieces
    // keeps what the dialog shows.
    static void EditPosition(int row, const std::string& name, const std::string& pieces)
    {
        WhileModal([name, pieces] {
            TForm01_PositionBearbeiten& dialog = *Form01_PositionBearbeiten;
            if (!name.empty()) {
                dialog.E_PosNames->setFocus(Qt::MouseFocusReason);
                dialog.E_PosNames->selectAll();
                ev::Type(QString::fromStdString(name));
            }
            if (!pieces.empty()) {
                dialog.E_Stuckzahl->setFocus(Qt::MouseFocusReason);
                dialog.E_Stuckzahl->selectAll();
                ev::Type(QString::fromStdString(pieces));
            }
            ev::Click(*dialog.OkButton);
            if (dialog.isVisible())
                dialog.reject();
        });
        DoubleClickNode(row, 0);
        QApplication::processEvents();
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    static void RemovePosition(int row)
    {
        WhileModal([] { ev::Click(*Form01_PositionEntfernen->BitBtn_PosEnt_OK); });
        ClickNode(row, 2);
        QApplication::processEvents();
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    static void Save()
    {
        ev::Click(*Window().SpBtn_Save);
        QApplication::processEvents();
    }

    // The file opened again with the Open button; Yes to a save question.
    // Returns whether the save question came up (Yes saved the position on screen).
    static bool Reopen(const std::string& file)
    {
        const bool asked = OpenProject(file);
        EXPECT_TRUE(ev::ShowActive(Window()));
        return asked;
    }

    // F3 on every position, each shown in the tree: it says of each what the file stores.
    void ExpectF3SaysWhatTheFileStoresOfEveryPosition()
    {
        for (int row = 1; row < Tree().StrGrid->RowCount(); ++row) {
            ShowPosition(row);
            const std::string stored = StoredState(path, RowName(row));
            EXPECT_EQ(WhatF3Says(), stored) << RowName(row);
        }
    }

    std::string path;
};

// The user's view of the rule, for the generated sequences: what the file stores of each position
// and what F3 says of the one on screen. A calculation holds while the inputs it was made for
// stand; a change ends it, and so does a write of the changed inputs, for good.
struct Session
{
    struct Stored
    {
        std::string name;
        std::string pieces;
        Variant variant;
        std::string state;
    };
    std::vector<Stored> positions;  // in the list's order
    int current = 0;
    Variant onScreen = Pass;
    bool calculatedSinceLoad = false;  // a calculation made the parts on screen
    bool calculated = false;           // and nothing changed since

    std::string OnScreen() const
    {
        if (calculatedSinceLoad)
            return calculated ? Result(onScreen) : kNotCalculated;
        const Stored& stored = positions[size_t(current)];
        return onScreen == stored.variant ? stored.state : kNotCalculated;
    }
    void Write()
    {
        Stored& stored = positions[size_t(current)];
        stored.state = OnScreen();
        stored.variant = onScreen;
    }
    void Load(int index)
    {
        current = index;
        onScreen = positions[size_t(index)].variant;
        calculatedSinceLoad = calculated = false;
    }
    void Type(Variant v)
    {
        if (v != onScreen)
            calculated = false;
        onScreen = v;
    }
    void Calculate()
    {
        if (onScreen == Refused) {
            calculated = false;
        } else {
            calculatedSinceLoad = true;
            calculated = true;
        }
    }
    // F3 makes the results of a calculation that holds again.
    void PressF3()
    {
        if (OnScreen() != kNotCalculated)
            calculatedSinceLoad = calculated = true;
    }
    States Expected() const
    {
        States states;
        for (const Stored& stored : positions)
            states.emplace_back(stored.name, stored.state);
        return states;
    }
};

// Start, type 400 into the length, Save as, then "Position hinzufügen": the tree calculates the
// position on screen before it saves it, and the copy it adds is a position no calculation has
// seen. The file stores the first as calculated and the copy as not, and F3 says the same of each.
TEST_F(PositionStateTest, AddedPositionIsNotCalculatedUntilCalculatedAndItsSourceKeepsItsState)
{
    TypeInto(*Form1->Edit(3), QStringLiteral("400"));
    EXPECT_EQ(WhatF3Says(), kNotCalculated);
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_SaveAs);
    }
    ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    EXPECT_EQ(StoredStates(path), (States{{"Position1", kNotCalculated}}));

    AddPosition("Position2");
    EXPECT_EQ(StoredStates(path), (States{{"Position1", kPasses}, {"Position2", kNotCalculated}}));
    EXPECT_EQ(WhatF3Says(), kNotCalculated);
    ExpectF3SaysWhatTheFileStoresOfEveryPosition();
    EXPECT_EQ(StoredStates(path), (States{{"Position1", kPasses}, {"Position2", kNotCalculated}}));

    // A position changed after its calculation, then "+" five times: each click calculates the
    // position on screen first; the last copy alone is not calculated.
    ShowPosition(1);
    CalculateNow();
    TypeVariant(Fail);
    EXPECT_EQ(WhatF3Says(), kNotCalculated);
    for (int added = 3; added <= 7; ++added)
        AddPosition("Position" + std::to_string(added));
    EXPECT_EQ(StoredStates(path), (States{{"Position1", kFails},
                                          {"Position2", kNotCalculated},
                                          {"Position3", kFails},
                                          {"Position4", kFails},
                                          {"Position5", kFails},
                                          {"Position6", kFails},
                                          {"Position7", kNotCalculated}}));
    ExpectF3SaysWhatTheFileStoresOfEveryPosition();
    Reopen(path);
    ExpectF3SaysWhatTheFileStoresOfEveryPosition();
}

// OK in the position dialog with nothing changed leaves the position as it was: calculated, F3
// prints it. A new name or number of pieces keeps its calculation too.
TEST_F(PositionStateTest, PositionDialogClosedWithNothingChangedKeepsTheCalculation)
{
    NewProject(path);
    CalculateNow();
    ASSERT_EQ(WhatF3Says(), kPasses);
    const Lines messages = Messages();
    EditPosition(1, "", "");
    EXPECT_EQ(Tree().StrGrid->Cell(0, 1).toStdString(), "Position1");
    EXPECT_EQ(Messages(), messages);
    EXPECT_TRUE(Window().Print->isEnabled());
    EXPECT_EQ(WhatF3Says(), kPasses);
    EXPECT_EQ(StoredStates(path), (States{{"Position1", kPasses}}));

    EditPosition(1, "Giebel", "3");
    EXPECT_EQ(Tree().StrGrid->Cell(0, 1).toStdString(), "Giebel");
    EXPECT_EQ(Tree().StrGrid->Cell(1, 1).toStdString(), "3");
    EXPECT_EQ(StoredStates(path), (States{{"Giebel", kPasses}}));
    EXPECT_EQ(WhatF3Says(), kPasses);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// Right after a Save nothing is left to save: neither Open nor closing asks a question. A change
// on screen since, or a calculation since, is asked about.
TEST_F(PositionStateTest, NoSaveQuestionRightAfterASave)
{
    NewProject(path);
    TypeVariant(Mended);
    CalculateNow();
    Save();
    {
        ScopedMessageBoxAnswerer answerer({MsgAnswer::Cancel});
        EXPECT_TRUE(Window().MayLeaveProject());
        EXPECT_EQ(answerer.Count(), 0) << answerer.Last().text;
    }
    TypeVariant(Pass);
    {
        ScopedMessageBoxAnswerer answerer({MsgAnswer::Cancel});
        EXPECT_FALSE(Window().FormClose(nullptr));
        ASSERT_EQ(answerer.Count(), 1);
        EXPECT_EQ(answerer.Last().text, "Soll das bearbeitete Projekt gespeichert werden ?");
    }
    Save();
    CalculateNow();
    {
        ScopedMessageBoxAnswerer answerer({MsgAnswer::Cancel});
        EXPECT_FALSE(Window().FormClose(nullptr));
        EXPECT_EQ(answerer.Count(), 1);
    }
    Save();
    {
        ScopedMessageBoxAnswerer answerer({MsgAnswer::Cancel});
        EXPECT_TRUE(Window().FormClose(nullptr));
        EXPECT_EQ(answerer.Count(), 0) << answerer.Last().text;
    }
    EXPECT_EQ(StoredStates(path), (States{{"Position1", kPasses}}));
}

// Generated sequences of the user's commands on one to eight positions. After each step the file
// stores every position as the rule says, and F3 says the same of the position on screen; at the
// end F3 on every position says what the file stores of it.
class GeneratedPositionStateTest : public PositionStateTest, public ::testing::WithParamInterface<unsigned>
{
};

constexpr unsigned kSequencesPerBlock = 25;

TEST_P(GeneratedPositionStateTest, EveryPositionIsStoredAsF3SaysOfIt)
{
    // New names never taken before in the test: a new project starts with the start position.
    int added = 1;
    for (unsigned sequence = 0; sequence < kSequencesPerBlock; ++sequence) {
        const unsigned seed = GetParam() * kSequencesPerBlock + sequence + 1;
        std::mt19937 random(seed);
        path = scratch + "Folge" + std::to_string(seed) + ".vx2";
        NewProject(path);
        // The new project has the start position.
        Session session;
        session.positions = {{RowName(1), Tree().StrGrid->Cell(1, 1).toStdString(), NewPanel, kNotCalculated}};
        session.onScreen = NewPanel;
        // The new project's panel is stored as the forms show it, not calculated.
        ASSERT_EQ(StoredStates(path), session.Expected());
        TypeVariant(Pass);
        session.Type(Pass);
        std::string trace = "seed " + std::to_string(seed) + ":";
        const int steps = 4 + int(random() % 7);
        for (int step = 0; step < steps; ++step) {
            const int count = int(session.positions.size());
            const unsigned action = random() % 100;
            if (action < 22) {
                const auto v = Variant(random() % 4);
                trace += std::string(" type ") + kVariantNames[v] + ";";
                TypeVariant(v);
                session.Type(v);
            } else if (action < 36) {
                trace += " calculate;";
                CalculateNow();
                session.Calculate();
            } else if (action < 48 && count < 8) {
                const std::string name = "P" + std::to_string(++added);
                trace += " add " + name + ";";
                AddPosition(name);
                session.Write();
                session.Calculate();
                session.Write();
                session.positions.push_back({name, "1", session.onScreen, kNotCalculated});
                session.current = count;
                session.calculated = false;
            } else if (action < 60) {
                const int row = 1 + int(random() % unsigned(count));
                trace += " show " + std::to_string(row) + ";";
                ShowPosition(row);
                session.Write();
                if (row - 1 != session.current)
                    session.Load(row - 1);
            } else if (action < 68) {
                trace += " save;";
                Save();
                session.Write();
            } else if (action < 78) {
                const int row = 1 + int(random() % unsigned(count));
                const unsigned kind = random() % 3;  // nothing changed, a new name, new pieces
                const std::string name = kind == 1 ? "R" + std::to_string(++added) : std::string();
                const std::string pieces = kind == 2 ? std::to_string(2 + random() % 9) : std::string();
                trace += " edit " + std::to_string(row) + " '" + name + "' '" + pieces + "';";
                EditPosition(row, name, pieces);
                session.Write();
                if (row - 1 != session.current)
                    session.Load(row - 1);
                if (kind != 0) {
                    Session::Stored& edited = session.positions[size_t(row - 1)];
                    if (!name.empty())
                        edited.name = name;
                    if (!pieces.empty())
                        edited.pieces = pieces;
                    session.Load(row - 1);
                }
            } else if (action < 86) {
                const bool byPieces = random() % 2 == 1;
                trace += byPieces ? " sort by pieces;" : " sort by name;";
                ClickHeader(byPieces ? 1 : 0);
                session.Write();
                const Session::Stored onScreen = session.positions[size_t(session.current)];
                std::stable_sort(session.positions.begin(), session.positions.end(),
                                 [byPieces](const Session::Stored& a, const Session::Stored& b) {
                                     return byPieces ? std::atof(a.pieces.c_str()) < std::atof(b.pieces.c_str())
                                                     : a.name < b.name;
                                 });
                for (size_t i = 0; i < session.positions.size(); ++i)
                    if (session.positions[i].name == onScreen.name)
                        session.current = int(i);
            } else if (action < 93) {
                trace += " reopen;";
                // Open asks to save a position changed since its last write (its inputs, or the
                // results of a calculation), and Yes saves it.
                const bool changed = session.onScreen != session.positions[size_t(session.current)].variant;
                const bool asked = Reopen(path);
                EXPECT_TRUE(asked || !changed);
                if (asked)
                    session.Write();
                session.Load(count - 1);
            } else if (count > 1) {
                const int row = 1 + int(random() % unsigned(count));
                trace += " remove " + std::to_string(row) + ";";
                RemovePosition(row);
                session.Write();
                session.positions.erase(session.positions.begin() + (row - 1));
                session.Load(count - 2);
            }
            SCOPED_TRACE(trace);
            ASSERT_EQ(Window().CurrentPosition, session.current + 1);
            ASSERT_EQ(StoredStates(path), session.Expected());
            ASSERT_EQ(WhatF3Says(), session.OnScreen());
            session.PressF3();
        }
        SCOPED_TRACE(trace + " every position");
        ExpectF3SaysWhatTheFileStoresOfEveryPosition();
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedPositionStateTest, ::testing::Range(0u, 8u));

}  // namespace
