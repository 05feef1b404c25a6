#include "parts_order_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Three positions: one passing, one whose punching and suction holders fail, and one that passed
// when it was calculated and was then changed to fail after it came from the file again, never
// calculated so. Wherever F4 is pressed, its list names the failing and the uncalculated one in red
// above the parts, in the preview and in the PDF, and the message list names them too.
TEST_F(PartsListStateTest, F4NamesEveryPositionWhoseChecksFailOrThatWasNeverCalculated)
{
    MakeProjectOfAPassingAndAFailingPosition();
    ShowPosition(2);
    AddPosition();
    ASSERT_EQ(Window().CurrentPosition, 3);
    MendPanel();
    Calculate();
    ASSERT_EQ(Messages(), Lines{});
    ShowPosition(1);
    ShowPosition(3);
    TypeFailingPanel();
    ShowPosition(2);
    ShowPosition(1);

    const Lines unsound = {Failing("Position2"), NotCalculated("Position3")};
    const std::string pdf = scratch + "Halle.pdf";
    const PartsListSeen onThePassingOne = PressF4(pdf);
    EXPECT_EQ(onThePassingOne.red, unsound);
    EXPECT_EQ(onThePassingOne.messages, InTheMessageList(unsound));
    const std::string text = PdfText(pdf);
    for (const std::string& line : unsound)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_NE(text.find("Oberteilen"), std::string::npos) << text;

    // On the failing position its own checks come first, as after Calculate.
    ShowPosition(2);
    const PartsListSeen onTheFailingOne = PressF4();
    EXPECT_EQ(onTheFailingOne.red, unsound);
    Lines messages = FailingPanelChecks();
    for (const std::string& line : InTheMessageList(unsound))
        messages.push_back(line);
    EXPECT_EQ(onTheFailingOne.messages, messages);

    // F4 on the uncalculated one calculates it: its checks fail as well.
    ShowPosition(3);
    const PartsListSeen onTheUncalculatedOne = PressF4();
    EXPECT_EQ(onTheUncalculatedOne.red, (Lines{Failing("Position2"), Failing("Position3")}));
}

// Whatever the user does to a position after its calculation, and in whatever order, its stored
// state is that of its inputs as they stand: F4 on the other position names it as failing only
// when its own inputs were calculated and fail, as not calculated when they were changed or refused
// since, and not at all when they pass. Closed and opened again, the project lists the same.
TEST_F(PartsListStateTest, ThePartsListNamesAPositionByTheStateOfItsInputsAsTheyStand)
{
    struct Case
    {
        const char* name;
        int row;                       // the position the user changes: 1 passing, 2 failing
        std::function<void()> change;  // on screen, after it came from the file
        Lines red;                     // F4 on the other position
    };
    const Case cases[] = {
        {"a passing one changed so that it fails", 1, [] { TypeFailingPanel(); },
         {Failing("Position2"), NotCalculated("Position1")}},
        {"a passing one changed so that it fails, and calculated", 1, [] { TypeFailingPanel(); Calculate(); },
         {Failing("Position1"), Failing("Position2")}},
        {"a passing one calculated again, then changed so that it fails", 1,
         [] { Calculate(); TypeFailingPanel(); }, {Failing("Position2"), NotCalculated("Position1")}},
        {"a passing one whose calculation is refused", 1, [] { TypeRefusedWallDistance(); Calculate(); },
         {Failing("Position2"), NotCalculated("Position1")}},
        {"a passing one changed and changed back", 1, [] { ChangeLength("550"); ChangeLength("500"); },
         {Failing("Position2")}},
        // The report's header is no input of the calculation.
        {"a passing one whose project data changed", 1, [] { TypeProjectName("Halle Ost"); }, {Failing("Position2")}},
        {"a failing one mended", 2, [] { MendPanel(); }, {NotCalculated("Position2")}},
        {"a failing one mended and calculated", 2,
         [] {
             MendPanel();
             Calculate();
             EXPECT_EQ(Messages(), Lines{});
         },
         {}},
        {"a failing one whose calculation is refused", 2, [] { TypeRefusedWallDistance(); Calculate(); },
         {NotCalculated("Position2")}},
        {"a failing one changed and changed back", 2, [] { ChangeLength("550"); ChangeLength("600"); },
         {Failing("Position2")}},
    };
    int project = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        path = scratch + "Halle" + std::to_string(++project) + ".vx2";
        MakeProjectOfAPassingAndAFailingPosition();
        const int other = c.row == 1 ? 2 : 1;
        ShowPosition(other);
        ShowPosition(c.row);
        c.change();
        ShowPosition(other);
        // F4 lists the other position's own checks first, as Calculate does.
        Lines messages = other == 2 ? FailingPanelChecks() : Lines{};
        for (const std::string& line : InTheMessageList(c.red))
            messages.push_back(line);
        const PartsListSeen seen = PressF4();
        EXPECT_EQ(seen.red, c.red);
        EXPECT_EQ(seen.messages, messages);

        // Closed (a new project made) and opened again.
        NewProject(scratch + "Andere" + std::to_string(project) + ".vx2");
        OpenProject(path);
        ShowPosition(other);
        const PartsListSeen reopened = PressF4();
        EXPECT_EQ(reopened.red, c.red);
        EXPECT_EQ(reopened.messages, messages);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// The rule over many paths: random sequences of inputs typed, Calculate, Save and switches between
// three positions, then F4. Whatever the order, the list names each position by the state a
// calculation of its inputs as they stand gave: failing, not calculated (changed since, refused,
// never), or nothing when it passes. The model of the rule below is the user's view of it.
TEST_F(PartsListStateTest, EveryOrderOfChangesCalculationsAndSwitchesListsEachPositionByItsInputs)
{
    enum Variant { Pass, Fail, Mended, Refused };
    // Length, height, facing, building height, wall distance, as typed.
    const char* const typed[4][5] = {{"500", "300", "12", "7", "20"},
                                     {"600", "320", "8", "40", "20"},
                                     {"600", "320", "12", "10", "20"},
                                     {"500", "300", "12", "7", "2"}};
    const char* const variantNames[4] = {"passing", "failing", "mended", "refused"};
    const auto typeVariant = [&typed](Variant v) {
        TypeInto(*Form1->Edit(3), QString::fromLatin1(typed[v][0]));
        TypeInto(*Form1->Edit(1), QString::fromLatin1(typed[v][1]));
        TypeInto(*Form1->Edit(4), QString::fromLatin1(typed[v][2]));
        ShowPage(Form02_Anker->TS_Windlast);
        TypeInto(*Form02_Anker->E_Bauwerkhoehe, QString::fromLatin1(typed[v][3]));
        ShowPage(Form02_Anker->TS_Allgemein);
        TypeInto(*Form02_Anker->E_Wandabstand, QString::fromLatin1(typed[v][4]));
    };
    enum State { Passes, Fails, NotCalc };
    struct Stored
    {
        Variant variant;
        State state;
    };
    const auto result = [](Variant v) { return v == Fail ? Fails : v == Refused ? NotCalc : Passes; };

    for (unsigned round = 1; round <= 8; ++round) {
        std::mt19937 random(round);
        std::string trace = "round " + std::to_string(round) + ":";
        path = scratch + "Zufall" + std::to_string(round) + ".vx2";
        NewProject(path);
        // Position1 passing, Position2 failing and Position3 mended, each calculated, Position1 on
        // screen again.
        typeVariant(Pass);
        Calculate();
        AddPosition();
        typeVariant(Fail);
        Calculate();
        AddPosition();
        typeVariant(Mended);
        Calculate();
        ShowPosition(1);
        std::vector<Stored> stored = {{Pass, Passes}, {Fail, Fails}, {Mended, Passes}};
        int current = 0;
        Variant onScreen = Pass;
        bool calculatedSinceLoad = false;  // a calculation made the parts on screen
        bool calculated = false;           // and nothing changed since
        // What a write stores of the position on screen: the state of its calculation while nothing
        // changed since; parts kept from the file keep theirs while the inputs are those they were
        // made for.
        const auto written = [&] {
            if (calculatedSinceLoad)
                return Stored{onScreen, calculated ? result(onScreen) : NotCalc};
            const Stored& before = stored[size_t(current)];
            return Stored{onScreen, onScreen == before.variant ? before.state : NotCalc};
        };

        for (int step = 0; step < 12; ++step) {
            const unsigned action = random() % 20;
            if (action < 8) {
                const auto v = Variant(random() % 4);
                trace += std::string(" type ") + variantNames[v] + ";";
                typeVariant(v);
                if (v != onScreen)
                    calculated = false;
                onScreen = v;
            } else if (action < 13) {
                trace += " calculate;";
                Calculate();
                if (onScreen == Refused) {
                    calculated = false;
                } else {
                    calculatedSinceLoad = true;
                    calculated = true;
                }
            } else if (action < 15) {
                trace += " save;";
                ev::Click(*Window().SpBtn_Save);
                stored[size_t(current)] = written();
            } else {
                const int next = (current + 1 + int(random() % 2)) % 3;
                trace += " show " + std::to_string(next + 1) + ";";
                ShowPosition(next + 1);
                stored[size_t(current)] = written();
                current = next;
                onScreen = stored[size_t(current)].variant;
                calculatedSinceLoad = false;
                calculated = false;
            }
        }
        // F4 calculates the position on screen; an input it refuses gets no list.
        if (onScreen == Refused) {
            trace += " type passing;";
            typeVariant(Pass);
            onScreen = Pass;
        }
        trace += " F4";
        SCOPED_TRACE(trace);
        stored[size_t(current)] = {onScreen, result(onScreen)};
        Lines red;
        for (State listed : {Fails, NotCalc})
            for (size_t p = 0; p < stored.size(); ++p)
                if (stored[p].state == listed) {
                    const std::string name = "Position" + std::to_string(p + 1);
                    red.push_back(listed == Fails ? Failing(name) : NotCalculated(name));
                }
        Lines messages = onScreen == Fail ? FailingPanelChecks() : Lines{};
        for (const std::string& line : InTheMessageList(red))
            messages.push_back(line);
        const PartsListSeen seen = PressF4();
        EXPECT_EQ(seen.red, red);
        EXPECT_EQ(seen.messages, messages);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

}  // namespace

namespace {


// Seeded projects of two to five positions typed in through the forms and the tree: each passing,
// failing, or changed after its calculation, with anchor channels or pins at some places and
// several panels. F4 orders exactly what the reports of the positions that pass call for, and
// lists every other position apart under its name: its totals equal the sum, taken from each
// counted position's stored parts and its report's legend, and its fixings to the building equal
// the "FAZ II A4" entries of those legends.
// The seeds run in two ranges, side by side.
class PartsOrderSeeds : public PartsOrderTest, public testing::WithParamInterface<std::pair<unsigned, unsigned>>
{
};

TEST_P(PartsOrderSeeds, F4OrdersWhatTheReportsOfThePassingPositionsCallFor)
{
    for (unsigned seed = GetParam().first; seed <= GetParam().second; ++seed) {
        std::mt19937 random(seed);
        std::string trace = "seed " + std::to_string(seed) + ":";
        path = scratch + "Auftrag" + std::to_string(seed) + ".vx2";
        NewProject(path);
        std::vector<Made> made;
        const int count = 2 + int(random() % 4);
        for (int p = 0; p < count; ++p)
            made.push_back(MakeOrderedPosition(p, random, 3, {}, trace));
        SCOPED_TRACE(trace);
        ShowPosition(1);
        const OrderedList list = PressF4AndRead();

        Lines red, headings;
        for (const Kind listed : {Fails, Changed})
            for (const Made& position : made)
                if (position.kind == listed) {
                    red.push_back(listed == Fails ? Failing(position.name) : NotCalculated(position.name));
                    headings.push_back(NotOrdered(position.name));
                }
        EXPECT_EQ(list.red, red);
        EXPECT_EQ(list.headings, headings);

        // What each position stores, as F4 saved the project, and what its report calls for.
        XmlDocument saved;
        ASSERT_TRUE(saved.Load(path));
        Quantities totals;
        int64_t fixingsCalledFor = 0;
        for (size_t p = 0; p < made.size(); ++p) {
            const Made& position = made[p];
            const XmlElement element = saved.Root().ChildAt(int(p));
            ASSERT_EQ(element.AttributeText("Name"), position.name);
            ASSERT_EQ(element.AttributeText("PosStk"), std::to_string(position.panels));
            Quantities own;
            const XmlElement parts = element.FirstChild("Einbau_Montageteile");
            for (const XmlElement& part : parts.Children()) {
                const int64_t pieces = std::stoll(part.AttributeText("EBT3"));
                if (pieces == 0)
                    continue;
                const std::string caption = CategoryCaption(part);
                own[{caption, part.AttributeText("EBT1"), part.AttributeText("EBT2")}] += pieces * position.panels;
            }
            if (position.kind != Counted) {
                // Listed apart: its parts, with one fixing per suction holder and channel.
                for (const char* key : {"SogHalt", "Schiene"})
                    for (const XmlElement& part : parts.Children())
                        if (part.Name().starts_with(key) && part.AttributeText("EBT3") != "0")
                            own[{Window().PartCategoryTexts[key == std::string("SogHalt") ? 12 : 13], "",
                                 "FAZ II A4"}] += position.panels;
                EXPECT_EQ(list.sections.count(NotOrdered(position.name)) ? list.sections.at(NotOrdered(position.name))
                                                                         : Quantities{},
                          own)
                    << position.name;
                continue;
            }
            ShowPosition(int(p) + 1);
            Calculate();
            const ReportSeen report = PressF3();
            ASSERT_FALSE(report.legend.empty()) << position.name;
            for (const std::string& item : report.legend) {
                const Lines itemParts = ItemParts(item);
                fixingsCalledFor += position.panels * (item.find("FAZ II A4") != std::string::npos);
                for (const auto& [category, fixing] : ItemFixings(itemParts))
                    own[{category, "", fixing}] += position.panels;
                // Every article the legend names is ordered.
                for (const std::string& part : itemParts) {
                    if (part.starts_with("VX2-D-") || part.starts_with("VX2-LX0-") || part.starts_with("ZRV")) {
                        EXPECT_TRUE(std::any_of(own.begin(), own.end(),
                                                [&](const auto& row) { return std::get<1>(row.first) == part; }))
                            << position.name << ": " << part;
                    }
                }
            }
            for (const auto& [article, pieces] : own)
                totals[article] += pieces;
        }
        EXPECT_EQ(list.sections.count("") ? list.sections.at("") : Quantities{}, totals);
        int64_t fixingsOrdered = 0;
        for (const auto& [article, pieces] : list.sections.count("") ? list.sections.at("") : Quantities{})
            if (std::get<2>(article).find("FAZ II A4") != std::string::npos)
                fixingsOrdered += pieces;
        EXPECT_EQ(fixingsOrdered, fixingsCalledFor);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PartsOrderSeeds, testing::Values(std::pair(1u, 20u), std::pair(21u, 40u)),
                         SeedRangeName);

// Project data typed once, with any position on screen, are the project's: the tree's head keeps
// the project's name whichever position is shown, every position's report and the parts list
// print them in their header, and so they stay after Save, closing and opening the project again.
TEST_F(PartsOrderTest, ProjectDataTypedWithAnyPositionOnScreenHeadEveryReport)
{
    const char* const offices[] = {"Ingenieurbüro Maß", "Statik Nord GmbH", "Büro Ölmühle"};
    const char* const editors[] = {"J. Groß", "A. Weiß", "K. Özdemir"};
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::mt19937 random(seed);
        path = scratch + "Projektdaten" + std::to_string(seed) + ".vx2";
        NewProject(path);
        const int count = 2 + int(random() % 4);
        Calculate();
        for (int p = 1; p < count; ++p)
            AddPosition();
        const int typedOn = 1 + int(random() % count);
        const ProjectDataTyped data{"Halle " + std::to_string(seed), "Fassade West", offices[random() % 3],
                                    "Straße " + std::to_string(seed), editors[random() % 3]};
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + std::to_string(count) + " positions, typed on " +
                     std::to_string(typedOn));
        ShowPosition(typedOn);
        TypeProjectData(data);
        EXPECT_EQ(TreeHead(), data.project);
        const auto everyReport = [&](const char* when) {
            std::vector<int> order(static_cast<size_t>(count));
            std::iota(order.begin(), order.end(), 1);
            std::shuffle(order.begin(), order.end(), random);
            for (int row : order) {
                ShowPosition(row);
                EXPECT_EQ(TreeHead(), data.project) << when << ", position " << row;
                Calculate();
                ExpectHeaderShows(PressF3().header, data, "Bearbeiter", "Bauvorhaben",
                                  std::string(when) + ", report of position " + std::to_string(row));
            }
            Lines header;
            PressF4({}, [&header] { header = PartsListHeader(); });
            ExpectHeaderShows(header, data, "Bearbeiter", "Bauvorhaben", std::string(when) + ", parts list");
        };
        everyReport("switched");
        ev::Click(*Window().SpBtn_Save);
        NewProject(scratch + "Anderes" + std::to_string(seed) + ".vx2");
        EXPECT_NE(TreeHead(), data.project);
        OpenProject(path);
        EXPECT_EQ(TreeHead(), data.project);
        everyReport("reopened");
        // Every position's element carries them.
        XmlDocument saved;
        ASSERT_TRUE(saved.Load(path));
        for (const XmlElement& position : saved.Root().Children())
            EXPECT_EQ(position.FirstChild("TForm01_Projektdaten").FirstChild("TEdit").FirstChild("E_Bauvorhaben")
                          .FirstChild("Atributte").AttributeText("Text"),
                      data.project)
                << position.AttributeText("Name");
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// A project whose positions store different project data (typed by an older program, position by
// position) opens with the data most positions hold, says so in the message list, and the
// position on screen takes them at its next write. Of equally many, the first position's count.
TEST_F(PartsOrderTest, AProjectOfDifferentProjectDataOpensWithThoseMostPositionsHold)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> stored;  // each position's project name
        const char* opened;
    };
    const Case cases[] = {
        {"the last one differs", {"Halle Nord", "Halle Nord", "Halle Süd"}, "Halle Nord"},
        {"the first one differs", {"Halle Süd", "Halle Nord", "Halle Nord"}, "Halle Nord"},
        {"as many of each", {"Halle Süd", "Halle Nord"}, "Halle Süd"},
        {"all alike", {"Halle Ost", "Halle Ost"}, "Halle Ost"},
    };
    int project = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        path = scratch + "Verschieden" + std::to_string(++project) + ".vx2";
        NewProject(path);
        for (size_t p = 1; p < c.stored.size(); ++p)
            AddPosition();
        TypeProjectName("Halle");
        ev::Click(*Window().SpBtn_Save);
        NewProject(scratch + "Zwischen" + std::to_string(project) + ".vx2");
        {
            XmlDocument file;
            ASSERT_TRUE(file.Load(path));
            for (size_t p = 0; p < c.stored.size(); ++p)
                file.Root().ChildAt(int(p)).FirstChild("TForm01_Projektdaten").FirstChild("TEdit")
                    .FirstChild("E_Bauvorhaben").FirstChild("Atributte").SetAttribute("Text", c.stored[p]);
            ASSERT_TRUE(file.Save(path));
        }
        Window().LB_Feler_Meldungen->clear();
        OpenProject(path);
        EXPECT_EQ(TreeHead(), c.opened);
        const bool differ = std::any_of(c.stored.begin(), c.stored.end(),
                                        [&c](const char* name) { return std::string(name) != c.stored[0]; });
        const std::string said = "Die Positionen des Projekts enthalten verschiedene Projektdaten; es gelten die der "
                                 "meisten Positionen (Bauvorhaben „" + std::string(c.opened) +
                                 "“), und jede Position übernimmt sie, wenn sie das nächste Mal geschrieben wird.";
        EXPECT_EQ(Messages(), differ ? Lines{said} : Lines{});
        // The position on screen (the last) takes them when it is left.
        ShowPosition(1);
        EXPECT_EQ(TreeHead(), c.opened);
        XmlDocument file;
        ASSERT_TRUE(file.Load(path));
        EXPECT_EQ(file.Root().ChildAt(int(c.stored.size()) - 1).FirstChild("TForm01_Projektdaten").FirstChild("TEdit")
                      .FirstChild("E_Bauvorhaben").FirstChild("Atributte").AttributeText("Text"),
                  c.opened);
    }
}

// The six-position facade of the trial, in English: five positions that pass (two of them with
// suction holders at every lower support, one with two anchor channels) and one whose checks fail,
// its project data typed with the failing one on screen. F4 orders the five, lists the sixth apart
// as not ordered, orders a fixing for every "FAZ II A4" of the five reports' legends, and every
// report and the list carry the project data, before and after Save and opening again.
TEST_F(PartsOrderTest, SixPositionFacadeOrdersWhatItsReportsCallFor)
{
    Window().English1->trigger();
    path = scratch + "Facade.vx2";
    NewProject(path);
    Calculate();
    for (int p = 2; p <= 6; ++p) {
        AddPosition();
        if (p == 3) {
            ShowPage(Form02_Anker->TS_Allgemein);
            Choose(Form02_Anker->CB_VerankerungstypLiOb, 1);
            Choose(Form02_Anker->CB_VerankerungstypReUn, 2);
        } else if (p == 4) {
            ShowPage(Form02_Anker->TS_Allgemein);
            Choose(Form02_Anker->CB_VerankerungstypLiOb, 0);
            Choose(Form02_Anker->CB_VerankerungstypReUn, 0);
        } else if (p == 6) {
            TypeFailingPanel();
        }
        Calculate();
        ASSERT_EQ(Messages().empty(), p != 6) << "Position" << p;
    }
    const ProjectDataTyped data{"Riverside Offices", "Facade", "Miller Engineers", "12 Quay Street", "R. Miller"};
    TypeProjectData(data);
    const std::string failing = "Position \"Position6\": checks not fulfilled; its parts are not designed to be built.";
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        ShowPosition(1);
        Lines header;
        OrderedList list;
        const std::string pdf = scratch + "Facade-" + when + ".pdf";
        PressF4(pdf, [&] {
            list = ReadPartsList();
            header = PartsListHeader();
        });
        EXPECT_EQ(list.red, Lines{failing});
        EXPECT_EQ(list.headings, Lines{"Position \"Position6\": not ordered"});
        ExpectHeaderShows(header, data, "Designer", "Construction project", "parts list");
        const Quantities& totals = list.sections[""];
        int64_t upperParts = 0, fixings = 0;
        for (const auto& [article, pieces] : totals) {
            if (std::get<0>(article) == Window().PartCategoryTexts[0])
                upperParts += pieces;
            if (std::get<2>(article).find("FAZ II A4") != std::string::npos)
                fixings += pieces;
        }
        EXPECT_EQ(upperParts, 10);
        int64_t calledFor = 0, besideHolders = 0, besideChannels = 0;
        for (int row = 1; row <= 6; ++row) {
            ShowPosition(row);
            EXPECT_EQ(TreeHead(), data.project) << row;
            Calculate();
            const ReportSeen report = PressF3();
            ExpectHeaderShows(report.header, data, "Designer", "Construction project",
                              "report of position " + std::to_string(row));
            if (row == 6)
                continue;
            for (const std::string& item : report.legend) {
                calledFor += item.find("FAZ II A4") != std::string::npos;
                besideHolders += item.find("VX2-LX0-") != std::string::npos && item.ends_with(" + FAZ II A4");
                besideChannels += item.find("ZRV") != std::string::npos && item.ends_with(" + FAZ II A4");
            }
        }
        EXPECT_EQ(besideChannels, 2);
        EXPECT_EQ(calledFor, 10 + besideHolders + besideChannels);
        EXPECT_EQ(fixings, calledFor);
        // Each under its category.
        EXPECT_EQ(totals.at({Window().PartCategoryTexts[4], "", "FAZ II A4"}), 10);
        EXPECT_EQ(totals.at({Window().PartCategoryTexts[12], "", "FAZ II A4"}), besideHolders);
        EXPECT_EQ(totals.at({Window().PartCategoryTexts[13], "", "FAZ II A4"}), besideChannels);
    };
    check("typed");
    ev::Click(*Window().SpBtn_Save);
    NewProject(scratch + "Other.vx2");
    OpenProject(path);
    check("reopened");
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    Window().Deutsch1->trigger();
}

}  // namespace

namespace {

// The language menu, as the user picks an item of it.
void ChooseLanguage(int language)
{
    TMenuItem* items[] = {Form00_Haupt->Deutsch1, Form00_Haupt->English1, Form00_Haupt->Chinesisch1};
    items[language]->trigger();
    QApplication::processEvents();
    ASSERT_EQ(Form00_Haupt->Language, language);
}

// The texts F4 writes for a position not ordered, in the language of the list's own texts: that
// of the last German or English chosen, which Chinese keeps.
struct NotOrderedTexts
{
    bool english;
    std::string Failing(const std::string& name) const
    {
        return english ? "Position \"" + name + "\": checks not fulfilled; its parts are not designed to be built."
                       : ::Failing(name);
    }
    std::string NotCalculated(const std::string& name) const
    {
        return english ? "Position \"" + name + "\": not calculated; its parts belong to no calculation of its inputs."
                       : ::NotCalculated(name);
    }
    std::string Heading(const std::string& name) const
    {
        return english ? "Position \"" + name + "\": not ordered" : NotOrdered(name);
    }
};

// Seeded projects whose positions are typed and calculated in German, English and Chinese, the
// language switched between them and before F4 (which calculates the position on screen in the
// language of the list). The list has one line per article number in each category, its text the
// one a calculation in the list's language gives that number; the totals are what the reports of
// the passing positions, each calculated again in the list's language, call for, and their fixings
// to the building the "FAZ II A4" entries of those legends.
class MixedLanguagePartsOrderSeeds : public PartsOrderTest,
                                     public testing::WithParamInterface<std::pair<unsigned, unsigned>>
{
};

TEST_P(MixedLanguagePartsOrderSeeds, F4ListsOneLinePerArticleWhateverLanguageEachPositionWasCalculatedIn)
{
    // The program starts in German; Chinese keeps the language before it for the list's texts.
    bool fallbackEnglish = false;
    for (unsigned seed = GetParam().first; seed <= GetParam().second; ++seed) {
        std::mt19937 random(seed);
        std::string trace = "seed " + std::to_string(seed) + ":";
        const auto choose = [&](int language) {
            ChooseLanguage(language);
            if (language != 2)
                fallbackEnglish = language == 1;
            trace += " lang " + std::to_string(language);
        };
        choose(int(random() % 3));
        path = scratch + "Mixed" + std::to_string(seed) + ".vx2";
        NewProject(path);
        std::vector<Made> made;
        const int count = 2 + int(random() % 3);
        // Each position in a language of its own, more often than not another one.
        for (int p = 0; p < count; ++p)
            made.push_back(MakeOrderedPosition(p, random, 4, [&] { choose(int(random() % 3)); }, trace));
        // The list in a language of its own too.
        choose(int(random() % 3));
        SCOPED_TRACE(trace);
        ShowPosition(1);
        const OrderedList list = PressF4AndRead();
        const NotOrderedTexts texts{fallbackEnglish};

        Lines red, headings;
        for (const Kind listed : {Fails, Changed})
            for (const Made& position : made)
                if (position.kind == listed) {
                    red.push_back(listed == Fails ? texts.Failing(position.name) : texts.NotCalculated(position.name));
                    headings.push_back(texts.Heading(position.name));
                }
        EXPECT_EQ(list.red, red);
        EXPECT_EQ(list.headings, headings);

        // One line per article number and category, in every section of the list.
        for (const auto& [section, quantities] : list.sections) {
            std::set<std::pair<std::string, std::string>> numbers;
            for (const auto& [article, pieces] : quantities)
                if (!std::get<1>(article).empty()) {
                    EXPECT_TRUE(numbers.insert({std::get<0>(article), std::get<1>(article)}).second)
                        << "section \"" << section << "\": " << std::get<1>(article) << " stands twice";
                }
        }

        // What each passing position's report calls for, calculated again in the list's language,
        // and the texts that calculation gives its articles.
        XmlDocument saved;
        ASSERT_TRUE(saved.Load(path));
        std::map<std::pair<std::string, std::string>, int64_t> totals;  // (category, number or text)
        std::map<std::string, std::string> listTexts;                   // number -> text
        int64_t fixingsCalledFor = 0;
        for (size_t p = 0; p < made.size(); ++p) {
            const Made& position = made[p];
            if (position.kind != Counted)
                continue;
            const XmlElement parts = saved.Root().ChildAt(int(p)).FirstChild("Einbau_Montageteile");
            for (const XmlElement& part : parts.Children()) {
                const int64_t pieces = std::stoll(part.AttributeText("EBT3"));
                if (pieces == 0)
                    continue;
                const std::string caption = CategoryCaption(part);
                const std::string number = part.AttributeText("EBT1");
                totals[{caption, number.empty() ? part.AttributeText("EBT2") : number}] += pieces * position.panels;
            }
            ShowPosition(int(p) + 1);
            Calculate();
            for (const MountingPartEntry& entry : Window().MountingParts)
                if (entry.EBT3 > 0 && !entry.EBT1.empty())
                    listTexts[entry.EBT1] = entry.EBT2;
            const ReportSeen report = PressF3();
            ASSERT_FALSE(report.legend.empty()) << position.name;
            for (const std::string& item : report.legend) {
                const Lines itemParts = ItemParts(item);
                fixingsCalledFor += position.panels * (item.find("FAZ II A4") != std::string::npos);
                for (const auto& [category, fixing] : ItemFixings(itemParts))
                    totals[{category, fixing}] += position.panels;
            }
        }
        std::map<std::pair<std::string, std::string>, int64_t> listed;
        int64_t fixingsOrdered = 0;
        for (const auto& [article, pieces] : list.sections.count("") ? list.sections.at("") : Quantities{}) {
            const auto& [category, number, text] = article;
            listed[{category, number.empty() ? text : number}] += pieces;
            if (text.find("FAZ II A4") != std::string::npos)
                fixingsOrdered += pieces;
            if (!number.empty() && listTexts.count(number)) {
                EXPECT_EQ(text, listTexts.at(number)) << number;
            }
        }
        EXPECT_EQ(listed, totals);
        EXPECT_EQ(fixingsOrdered, fixingsCalledFor);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    ChooseLanguage(0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MixedLanguagePartsOrderSeeds,
                         testing::Values(std::pair(1u, 6u), std::pair(7u, 12u)),
                         SeedRangeName);

}  // namespace
