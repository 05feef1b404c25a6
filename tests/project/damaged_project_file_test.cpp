// A damaged project file is never changed by opening it, and what stands whole in it is not lost:
// one flipped bit, one zero byte, a cut-off end or something behind the project damages the
// position it falls into and no other. The file is refused with what is wrong and where, the
// positions that stand whole are offered for a new file that holds exactly them, byte for byte,
// and the project goes on there: changed and saved, the other positions stay as they are.
#include <gtest/gtest.h>

#include <QDir>

#include <fstream>
#include <random>

#include "editor/ZEL_Form1.h"
#include "platform/core/message_box.h"
#include "project/Form_01_Projektdaten.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project/project_file_read.h"
#include "project/project_file_rescue.h"
#include "project/project_position_edits.h"
#include "project/project_file.h"
#include "project_damage.h"
#include "project_session_fixture.h"

namespace {
namespace ev = widget_events;
using Strings = std::vector<std::string>;
using Stored = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kTakeOverQuestion = "Sollen die ganzen Positionen in eine neue Datei übernommen werden?";

// Answers the boxes as a user who takes the offer of a damaged file's whole positions and does not
// save the project shown before; keeps what was shown.
class OfferTaker
{
public:
    OfferTaker()
    {
        previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            shown.push_back(request);
            if (request.text.find(kTakeOverQuestion) != std::string::npos)
                return MsgAnswer::Yes;
            return request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
        });
    }
    ~OfferTaker() { SetMessageBoxHandler(std::move(previous_)); }
    OfferTaker(const OfferTaker&) = delete;
    OfferTaker& operator=(const OfferTaker&) = delete;

    std::string Texts() const
    {
        std::string texts;
        for (const MessageBoxRequest& box : shown)
            texts += box.text + "\n---\n";
        return texts;
    }
    std::vector<MessageBoxRequest> shown;

private:
    MessageBoxHandler previous_;
};

class DamagedProjectFileTest : public ProjectSessionTest
{
protected:
    // A project of 20 positions as the program writes them, each with a layer thickness of its own:
    // the first saved from the forms, the others added as copies of it.
    std::string TwentyPositions()
    {
        const std::string path = scratch + "Zwanzig.vx2";
        {
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_SaveAs);
        }
        for (int i = 2; i <= 20; ++i)
            EXPECT_TRUE(
                AppendPositionCopy(ProjectFile::Instance().Document(), path, 0, "Wand" + std::to_string(i), nullptr));
        for (int i = 1; i < 20; ++i) {
            std::string error;
            XmlElement position = ProjectFile::Instance().Document().Position(path, i, &error);
            EXPECT_TRUE(position) << error;
            position.FirstChild("TForm1").FirstChild("TEdit").FirstChild("Edit4").FirstChild("Atributte").SetAttribute(
                "Text", std::to_string(10 + i / 2) + "," + std::to_string(i % 2 * 5) + "0");
            EXPECT_TRUE(ProjectFile::Instance().Document().SavePosition(path, i, &error)) << error;
        }
        ProjectFile::Instance().Document().ForgetFile();
        return ReadFile(path);
    }

    static std::vector<std::pair<size_t, size_t>> Spans(const std::string& text)
    {
        ProjectScan scan;
        std::string error;
        EXPECT_TRUE(ScanProjectText(text, "Zwanzig.vx2", scan, &error)) << error;
        return scan.spans;
    }

    // The names the positions of a file stand under, read by the parser on its own: nothing when it
    // is no well-formed project file.
    static std::optional<Strings> ParsedNames(const std::string& text)
    {
        XmlDocument document;
        if (text.find('\0') != std::string::npos || !document.Parse(text, std::string()) ||
            document.Root().Name() != ProjectRootName)
            return std::nullopt;
        Strings names;
        for (const XmlElement& position : document.Root().Children())
            names.push_back(position.AttributeText("Name"));
        return names;
    }

    static Strings ElementTexts(const Stored& stored)
    {
        Strings texts;
        for (const auto& entry : stored)
            texts.push_back(entry.second);
        return texts;
    }

    // True when `part` stands in `whole` in its order.
    static bool InOrder(const Strings& part, const Strings& whole)
    {
        size_t at = 0;
        for (const std::string& element : part) {
            while (at < whole.size() && whole[at] != element)
                ++at;
            if (at == whole.size())
                return false;
            ++at;
        }
        return true;
    }
};

// The reader and the rescue over many damaged files, without the forms: whatever the damage, every
// position it did not touch is found whole, byte for byte, the new file of the whole positions
// reads back as exactly them, and a file that still opens is a well-formed project of the
// positions the parser reads in it.
TEST_F(DamagedProjectFileTest, EveryDamageLeavesTheUntouchedPositionsWhole)
{
    const std::string original = TwentyPositions();
    const auto spans = Spans(original);
    ASSERT_EQ(spans.size(), 20u);
    const auto [seed, cases] = DamageRun(72);
    std::mt19937 random(seed);
    const std::string path = scratch + "Beschaedigt.vx2";
    for (int n = 0; n < cases; ++n) {
        const DamageKind kind = kDamageKinds[size_t(n) % std::size(kDamageKinds)];
        const Damage damage = Damaged(original, spans, kind, random);
        SCOPED_TRACE(std::string(DamageName(kind)) + ", " + damage.what + ", case " + std::to_string(n) + " of seed " +
                     std::to_string(seed));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damage.text;

        std::vector<PositionEntry> entries;
        std::string error;
        const bool opens = ReadPositionEntries(path, entries, &error);
        if (opens) {
            const std::optional<Strings> parsed = ParsedNames(damage.text);
            ASSERT_TRUE(parsed) << "opens, but is no well-formed project file";
            EXPECT_EQ(parsed->size(), entries.size());
        } else {
            EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        }
        if (kind == DamageKind::HugeCount || kind == DamageKind::DocumentType) {
            EXPECT_TRUE(opens) << error;
        }
        if (kind == DamageKind::ZeroByte || kind == DamageKind::Tail) {
            EXPECT_FALSE(opens);
        }

        ProjectFileRead read;
        ASSERT_TRUE(ReadProjectFileText(path, read));
        const ProjectRescue rescue = FindWholePositions(read.text);
        Strings rescued;
        for (const WholePosition& position : rescue.whole)
            rescued.push_back(read.text.substr(position.offset, position.length));
        Strings untouched;
        for (size_t i = 0; i < spans.size(); ++i)
            if (!damage.touched[i])
                untouched.push_back(original.substr(spans[i].first, spans[i].second));
        EXPECT_TRUE(InOrder(untouched, rescued)) << untouched.size() << " untouched, " << rescued.size() << " whole";
        if (rescue.whole.empty())
            continue;
        std::vector<PositionEntry> again;
        ASSERT_TRUE(ParsePositionEntries(RescuedProjectText(read.text, rescue), "Neu.vx2", again, &error)) << error;
        EXPECT_EQ(again.size(), rescue.whole.size());
    }
}

// One flipped bit, one zero byte or a cut-off end made every position of the file unreachable: the
// file was refused at opening with the parser's line and column, though all but the damaged
// positions stood whole in it. The box names the file, what is wrong, the whole positions and the
// one that is not; taken over, the new file holds the whole ones byte for byte and opens.
TEST_F(DamagedProjectFileTest, OneDamagedByteMadeEveryPositionUnreachable)
{
    const std::string original = TwentyPositions();
    const auto spans = Spans(original);
    ASSERT_EQ(spans.size(), 20u);
    struct Case
    {
        const char* name;
        size_t position;  // from 0: the one damaged
        bool cut;         // the file ends in it
        char byte;        // written over the middle of its element otherwise
    };
    const Case cases[] = {
        {"flipped bit", 6, false, 0},
        {"zero byte", 11, false, '\0'},
        {"cut-off end", 14, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [offset, length] = spans[c.position];
        std::string text = original;
        const size_t middle = offset + length / 2;
        if (c.cut)
            text.resize(middle);
        else if (c.byte == 0)
            text[offset + length - 2] = char(text[offset + length - 2] ^ 0x01);
        else
            text[middle] = c.byte;
        const std::string path = scratch + "Defekt.vx2";
        const std::string target = scratch + "Defekt-gerettet.vx2";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        const std::string damagedName = "Wand" + std::to_string(c.position + 1);
        const size_t whole = c.cut ? c.position : 19;

        OfferTaker user;
        {
            ScopedFileDialogAnswerer dialogs({path, target});
            ev::Click(*Window().SpBtn_PrjOpen);
        }
        ASSERT_FALSE(user.shown.empty());
        const std::string said = user.shown.front().text;
        EXPECT_EQ(said.rfind("Das Projekt kann nicht geöffnet werden; die Datei bleibt unverändert.\n\n" + path + ": ", 0),
                  0u)
            << said;
        EXPECT_NE(said.find(std::to_string(whole) + " Positionen stehen ganz darin: "), std::string::npos) << said;
        EXPECT_NE(said.find("Nicht ganz lesbar: " + damagedName + "."), std::string::npos) << said;
        EXPECT_NE(said.find(kTakeOverQuestion), std::string::npos) << said;
        EXPECT_TRUE(ReadFile(path) == text);
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), target);
        const Stored rescued = StoredPositions(target);
        ASSERT_EQ(rescued.size(), whole);
        for (const auto& [name, element] : rescued) {
            EXPECT_NE(name, damagedName);
            EXPECT_NE(text.find(element), std::string::npos) << name << " not byte for byte";
        }
        EXPECT_EQ(ListRows().size(), whole);
    }
}

// Through the program as the user works: Open on a damaged file, the offer taken into a new file,
// a value changed and saved. The damaged file stays byte for byte as it was; the new file holds the
// whole positions and nothing else; the box named the file, what is wrong, and every position it
// could not take over.
TEST_F(DamagedProjectFileTest, OpeningADamagedFileOffersItsWholePositionsAndLeavesIt)
{
    const std::string original = TwentyPositions();
    const auto spans = Spans(original);
    const auto [seed, cases] = DamageRun(18);
    std::mt19937 random(seed + 1);
    for (int n = 0; n < cases; ++n) {
        const DamageKind kind = kDamageKinds[size_t(n) % std::size(kDamageKinds)];
        const Damage damage = Damaged(original, spans, kind, random);
        SCOPED_TRACE(std::string(DamageName(kind)) + ", " + damage.what + ", case " + std::to_string(n) + " of seed " +
                     std::to_string(seed + 1));
        const std::string path = scratch + "Beschaedigt" + std::to_string(n) + ".vx2";
        const std::string target = scratch + "Gerettet" + std::to_string(n) + ".vx2";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damage.text;
        Strings untouched;
        for (size_t i = 0; i < spans.size(); ++i)
            if (!damage.touched[i])
                untouched.push_back(original.substr(spans[i].first, spans[i].second));

        OfferTaker user;
        {
            ScopedFileDialogAnswerer dialogs({path, target});
            ev::Click(*Window().SpBtn_PrjOpen);
        }
        ASSERT_TRUE(ev::ShowActive(Window()));
        EXPECT_TRUE(ReadFile(path) == damage.text) << "the damaged file changed on opening";
        const std::string opened = ProjectFile::Instance().ProjectFilePath();
        if (opened == path) {
            // Still a project file: its positions are listed, and the load names what it changed.
            const std::optional<Strings> parsed = ParsedNames(damage.text);
            ASSERT_TRUE(parsed) << user.Texts();
            EXPECT_EQ(ListRows().size(), parsed->size());
        } else {
            ASSERT_FALSE(user.shown.empty());
            const std::string said = user.shown.front().text;
            EXPECT_NE(said.find(path + ": "), std::string::npos) << said;
            if (untouched.empty() && opened != target)
                continue;
            ASSERT_EQ(opened, target) << user.Texts();
            const Strings rescued = ElementTexts(StoredPositions(target));
            EXPECT_TRUE(InOrder(untouched, rescued)) << said;
            for (const std::string& element : rescued)
                EXPECT_NE(damage.text.find(element), std::string::npos) << "a position not in the damaged file";
            EXPECT_EQ(ListRows().size(), rescued.size());
            // Every position whose start stands in the file and that is not in the new one is named, or
            // the part it stood in.
            const Stored kept = StoredPositions(target);
            for (const auto& [name, bytes] : StoredPositions(scratch + "Zwanzig.vx2")) {
                const bool taken = std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k.first == name; });
                const bool begun = damage.text.find("<" + name + " Name=") != std::string::npos;
                if (!taken && begun) {
                    EXPECT_TRUE(said.find(name) != std::string::npos || said.find("ein Teil ab Zeile") != std::string::npos)
                        << name << " not named:\n" << said;
                }
            }
        }
        // The project goes on: a value typed, saved; the other positions stay byte for byte.
        const std::string file = ProjectFile::Instance().ProjectFilePath();
        const std::string current = Tree().StrGrid->Cell(0, Window().CurrentPosition).toStdString();
        const Stored before = StoredPositions(file);
        Commit(Form1->Edit(4), QStringLiteral("17"));
        ev::Click(*Window().SpBtn_Save);
        ExpectFileKeeps(file, before, current, "17,00");
        EXPECT_TRUE(ReadFile(path) == damage.text || file == path) << "the damaged file changed on saving";
    }
}

}  // namespace
