#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "copy_sequence_child.h"
#include "platform/core/file_lineage.h"
#include "platform/core/file_write_lock.h"
#include "platform/core/message_box.h"
#include "platform/xml_document.h"
#include "support/language_check.h"
#include "support/scratch_folder.h"

// Two or three copies of the program on one shared folder, each a process of its own with the
// whole program in it (copy_sequence_child_test.cpp), go through a seeded sequence of what their
// users do: open, change a position, switch to another, Save, Save as onto a new file or onto the
// file another copy has open (answering the question Yes or No), save while a further copy holds
// the file's lock, end (closed or killed) and start again. A model keeps who wrote what: per copy
// its project, the file it works in, the position on screen and what it last read; per file the
// project it holds and each position's panel length. After every step each file on disk holds
// what the model says, and so one project's positions only; each copy's tree lists its project's
// positions and shows on screen what the model says; a save that wrote nothing told its user so;
// a Save as asks whether to replace the project exactly when another copy has the file open, and
// an open tells of other copies exactly then (a copy that has left a file is no longer counted);
// and every box is in its user's language.
//
// RDTQ_COPY_SEQUENCES sequences (default 3) of RDTQ_COPY_STEPS steps (default 14) from the seed
// RDTQ_FIRST_SEED (default 1) on; a run by hand takes hundreds. RDTQ_COPY_VERBOSE=1 prints every
// step with the boxes shown, the model's copy and every file as the model has it. RDTQ_COPY_KEEP=<folder>
// keeps every file's bytes after every step there, for comparing the files two builds write.
namespace {
using namespace copy_sequence;
using Lengths = std::map<std::string, std::string>;

int EnvNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// Each position of the file by name with its panel length; nothing when it is no project file.
std::optional<Lengths> Stored(const std::string& path)
{
    if (!std::filesystem::exists(path))
        return std::nullopt;
    XmlDocument document;
    if (!document.Load(path))
        return Lengths{{"(unreadable)", ""}};
    Lengths lengths;
    for (const XmlElement& position : document.Root().Children())
        lengths[position.AttributeText("Name")] =
            position.FirstChild("TForm1").FirstChild("TEdit").FirstChild("Edit3").FirstChild("Atributte")
                .AttributeText("Text");
    return lengths;
}

std::string Describe(const std::optional<Lengths>& lengths)
{
    if (!lengths)
        return "(no file)";
    std::string text;
    for (const auto& [name, length] : *lengths)
        text += name + "=" + length + " ";
    return text;
}

std::string Length(int value)
{
    return std::to_string(value) + ",00";
}

// What one copy said after a command.
struct Reply
{
    struct Box
    {
        int icon = 0;
        int buttons = 0;
        std::string text;
    };
    std::vector<Box> boxes;
    std::string path;
    std::string screen;
    std::string shown;
    std::vector<std::string> tree;
    bool ok = false;

    bool AskedNaming(const std::string& file) const
    {
        for (const Box& box : boxes)
            if (box.buttons == int(MsgButtons::YesNo) &&
                (box.text.starts_with(file + ":") || box.text.starts_with(file + "：")))
                return true;
        return false;
    }

    // The open told that other copies have `file` open too (a note, not a question).
    bool ToldOpenElsewhere(const std::string& file) const
    {
        for (const Box& box : boxes)
            for (const char* said : {": Dieses Projekt ist auch in", ": this project is open in", "：此项目也已在本程序的"})
                if (box.buttons != int(MsgButtons::YesNo) && box.text.starts_with(file + said))
                    return true;
        return false;
    }
};

// A copy of the program: the process and the line protocol.
class Copy
{
public:
    Copy(const std::string& language, const std::string& scratch) : language_(language)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("RDTQ_COPY_CHILD"), QStringLiteral("1"));
        environment.insert(QStringLiteral("RDTQ_COPY_LANGUAGE"), QString::fromStdString(language));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(scratch));
        // Its own program folder: the settings and the untitled project's working copy are a copy's own.
        environment.remove(QStringLiteral("RDTQ_PROGRAM_DIR"));
        // The copy runs its one test whatever share of the tests this run was given.
        for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_FILTER", "GTEST_SHARD_STATUS_FILE"})
            environment.remove(QString::fromLatin1(name));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=CopySequenceChild.ServesAsOneCopyOfTheSequence")});
        started_ = process_.waitForStarted(30000);
    }
    ~Copy() { Kill(); }

    Reply Send(const std::vector<std::string>& fields)
    {
        Reply reply;
        if (!started_ || process_.state() != QProcess::Running)
            return reply;
        std::string line;
        for (size_t i = 0; i < fields.size(); ++i)
            line += (i ? "\t" : "") + fields[i];
        process_.write((line + "\n").c_str());
        process_.waitForBytesWritten(10000);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            while (process_.canReadLine()) {
                const std::string read = process_.readLine().toStdString();
                if (!read.starts_with(kReply))
                    continue;
                std::vector<std::string> f = Fields(read.substr(2, read.find_last_not_of('\n') - 1));
                if (f[0] == "done") {
                    reply.ok = true;
                    return reply;
                }
                if (f[0] == "box" && f.size() >= 4)
                    reply.boxes.push_back({std::stoi(f[1]), std::stoi(f[2]), Unescaped(f[3])});
                else if (f[0] == "path" && f.size() >= 2)
                    reply.path = f[1];
                else if (f[0] == "screen" && f.size() >= 3) {
                    reply.screen = f[1];
                    reply.shown = f[2];
                } else if (f[0] == "tree")
                    reply.tree.assign(f.begin() + 1, f.end());
            }
            if (process_.state() != QProcess::Running)
                break;
            process_.waitForReadyRead(200);
        }
        // A copy that does not answer within the minute hangs: it is ended and the step fails.
        Kill();
        return reply;
    }

    void Quit()
    {
        Send({"quit", "N", ""});
        if (!process_.waitForFinished(30000))
            Kill();
    }

    void Kill()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    const std::string& Language() const { return language_; }
    long long ProcessId() const { return process_.processId(); }

private:
    std::string language_;
    QProcess process_;
    bool started_ = false;
};

// What the model keeps of a copy.
struct CopyState
{
    std::unique_ptr<Copy> process;
    std::string file;     // the project file it works in
    int project = 0;      // the project it has open
    Lengths known;        // the file as it last read or wrote it
    std::string screen;   // the position on screen
    std::string shown;    // its panel length on screen
    std::string loaded;   // that position's length as read or written here
    bool changed = false; // changed on screen since
    std::vector<std::string> names;  // its project's positions
};

struct FileState
{
    int project = 0;
    Lengths lengths;
};

class CopySequence
{
public:
    CopySequence(unsigned seed, const std::string& scratch) : random_(seed), seed_(seed), scratch_(scratch) {}

    void Run(int steps);

    std::vector<std::string> faults;
    int boxesSeen = 0;

private:
    std::string Trace() const { return "seed " + std::to_string(seed_) + " step " + std::to_string(step_) + " " + what_ + ": "; }
    void Fault(const std::string& text) { faults.push_back(Trace() + text); }
    bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    std::string NewFile() { return scratch_ + "f" + std::to_string(++files_made_) + ".vx2"; }

    void Start(size_t slot, bool create);
    void Step();
    void Click(size_t slot);
    void Set(size_t slot);
    void Save(size_t slot, bool whileHeld);
    void SaveAs(size_t slot, bool ontoOthers);
    void End(size_t slot);
    void Open(size_t slot);

    // The position on screen written as Save writes it: true when written.
    bool WriteOnScreen(CopyState& copy, bool answerYes, bool save);
    void Rescued(CopyState& copy, const std::string& path, const Lengths& carried);
    void TakeFile(CopyState& copy, const std::string& path);
    void Check(size_t slot, const Reply& reply);
    void CheckLanguage(const std::string& language, const Reply& reply);

    std::mt19937 random_;
    unsigned seed_;
    std::string scratch_;
    int step_ = 0;
    std::string what_;
    int files_made_ = 0;
    int projects_ = 0;
    int lengths_ = 0;
    std::vector<CopyState> copies_;
    std::map<std::string, FileState> files_;
};

void CopySequence::TakeFile(CopyState& copy, const std::string& path)
{
    const FileState& file = files_.at(path);
    copy.file = path;
    copy.project = file.project;
    copy.known = file.lengths;
    copy.names.clear();
    for (const auto& entry : file.lengths)
        copy.names.push_back(entry.first);
    copy.changed = false;
}

void CopySequence::Start(size_t slot, bool create)
{
    static const char* const languages[] = {"de", "en", "zh"};
    CopyState& copy = copies_[slot];
    copy.process = std::make_unique<Copy>(languages[(seed_ + slot) % 3], scratch_);
    if (!create) {
        Open(slot);
        return;
    }
    what_ = "copy " + std::to_string(slot) + " creates";
    const std::string path = NewFile();
    const std::string prefix(1, char('A' + slot));
    const int count = 2 + Pick(3);
    const int base = 300 + 10 * (++projects_);
    const Reply reply = copy.process->Send({"create", "N", "", path, prefix, std::to_string(count), std::to_string(base)});
    FileState& file = files_[path];
    file.project = projects_;
    for (int i = 1; i <= count; ++i)
        file.lengths[prefix + std::to_string(i)] = Length(base + i);
    TakeFile(copy, path);
    copy.screen = prefix + std::to_string(count);
    copy.shown = copy.loaded = Length(base + count);
    Check(slot, reply);
}

void CopySequence::Run(int steps)
{
    const int count = 2 + Pick(2);
    copies_.resize(size_t(count));
    for (size_t slot = 0; slot < copies_.size(); ++slot)
        Start(slot, true);
    for (step_ = 1; step_ <= steps && faults.empty(); ++step_)
        Step();
    for (CopyState& copy : copies_)
        if (copy.process)
            copy.process->Quit();
}

void CopySequence::Step()
{
    const size_t slot = size_t(Pick(int(copies_.size())));
    if (!copies_[slot].process) {
        Start(slot, false);
        return;
    }
    const int roll = Pick(100);
    if (roll < 25)
        Set(slot);
    else if (roll < 40)
        Click(slot);
    else if (roll < 55)
        Save(slot, false);
    else if (roll < 62)
        Save(slot, true);
    else if (roll < 70)
        SaveAs(slot, false);
    else if (roll < 85)
        SaveAs(slot, true);
    else if (roll < 92)
        Open(slot);
    else
        End(slot);
}

void CopySequence::Set(size_t slot)
{
    CopyState& copy = copies_[slot];
    what_ = "copy " + std::to_string(slot) + " sets " + copy.screen;
    const std::string length = std::to_string(400 + ++lengths_);
    const Reply reply = copy.process->Send({"set", "N", "", length});
    copy.shown = length + ",00";
    copy.changed = copy.shown != copy.loaded;
    Check(slot, reply);
}

bool CopySequence::WriteOnScreen(CopyState& copy, bool answerYes, bool save)
{
    FileState& file = files_.at(copy.file);
    copy.known = file.lengths;
    const bool changedElsewhere = file.lengths.at(copy.screen) != copy.loaded;
    // A switch writes a change made here; Save leaves the file holding what is on screen, and asks
    // before it overwrites what another copy saved there.
    if (!copy.changed && !(save && changedElsewhere))
        return false;
    if (changedElsewhere && !answerYes)
        return false;
    file.lengths[copy.screen] = copy.shown;
    copy.known = file.lengths;
    copy.loaded = copy.shown;
    copy.changed = false;
    return true;
}

// The copy's project went into a new file: as it was read here, with the position on screen.
void CopySequence::Rescued(CopyState& copy, const std::string& path, const Lengths& carried)
{
    FileState& file = files_[path];
    file.project = ++projects_;
    file.lengths = carried;
    file.lengths[copy.screen] = copy.shown;
    TakeFile(copy, path);
    copy.loaded = copy.shown;
}

void CopySequence::Click(size_t slot)
{
    CopyState& copy = copies_[slot];
    // A click on the position on screen is no switch.
    std::vector<std::string> others;
    for (const std::string& name : copy.names)
        if (name != copy.screen)
            others.push_back(name);
    if (others.empty())
        return;
    const std::string name = others[size_t(Pick(int(others.size())))];
    const bool yes = Chance(50);
    const std::string rescue = NewFile();
    what_ = "copy " + std::to_string(slot) + " clicks " + name + (yes ? " (Yes)" : " (No)");
    const Reply reply = copy.process->Send({"click", yes ? "Y" : "N", rescue, name});
    if (name != copy.screen) {
        const bool another = files_.at(copy.file).project != copy.project;
        if (reply.path == rescue && another) {
            Rescued(copy, rescue, copy.known);
        } else if (!another) {
            const bool wasChanged = copy.changed;
            const bool written = WriteOnScreen(copy, yes, false);
            if (!wasChanged || written) {
                copy.screen = name;
                copy.shown = copy.loaded = files_.at(copy.file).lengths.at(name);
            } else if (reply.boxes.empty()) {
                Fault("the position was neither written nor was the user told");
            }
        }
    }
    Check(slot, reply);
}

void CopySequence::Save(size_t slot, bool whileHeld)
{
    CopyState& copy = copies_[slot];
    const bool yes = Chance(50);
    const std::string rescue = NewFile();
    what_ = "copy " + std::to_string(slot) + " saves " + copy.screen + (whileHeld ? " under a held lock" : "") +
            (yes ? " (Yes)" : " (No)");
    QProcess holder;
    if (whileHeld) {
        holder.start(QStringLiteral(RDTQ_COPY_HELPER),
                     {QString::fromStdString(copy.file), QStringLiteral("hold"), QStringLiteral("400")});
        holder.waitForStarted(10000);
        holder.waitForReadyRead(10000);
    }
    const bool wasChanged = copy.changed;
    const Reply reply = copy.process->Send({"save", yes ? "Y" : "N", rescue});
    if (whileHeld && !holder.waitForFinished(30000))
        holder.kill();
    if (!std::filesystem::exists(copy.file)) {
    } else if (files_.at(copy.file).project != copy.project) {
        if (reply.path == rescue)
            Rescued(copy, rescue, copy.known);
        else if (wasChanged && reply.boxes.empty())
            Fault("the change was not saved and the user was not told");
    } else if (!WriteOnScreen(copy, yes, true) && wasChanged && reply.boxes.empty()) {
        Fault("the change was not saved and the user was not told");
    }
    Check(slot, reply);
}

void CopySequence::SaveAs(size_t slot, bool ontoOthers)
{
    CopyState& copy = copies_[slot];
    std::string target = NewFile();
    bool othersOpen = false;
    if (ontoOthers) {
        std::vector<std::string> others;
        for (const auto& [path, file] : files_)
            if (path != copy.file)
                others.push_back(path);
        if (others.empty())
            return;
        target = others[size_t(Pick(int(others.size())))];
        for (const CopyState& other : copies_)
            othersOpen = othersOpen || (other.process && other.file == target);
    }
    const bool yes = Chance(50);
    what_ = "copy " + std::to_string(slot) + " saves as " + target + (othersOpen ? " (open elsewhere)" : "") +
            (yes ? " (Yes)" : " (No)");
    const Reply reply = copy.process->Send({"saveas", yes ? "Y" : "N", "", target});
    // The Save first: into the file in use when that still holds the project.
    Lengths carried = copy.known;
    if (files_.at(copy.file).project == copy.project) {
        WriteOnScreen(copy, yes, true);
        carried = files_.at(copy.file).lengths;
    }
    if (othersOpen && !reply.AskedNaming(target))
        Fault("Save as onto a file another copy has open did not ask");
    if (!othersOpen && reply.AskedNaming(target))
        Fault("Save as onto a file no other copy has open asked whether to replace it");
    const bool goesOn = !othersOpen || yes;
    if (goesOn != (reply.path == target))
        Fault("the copy works in " + reply.path + " after Save as onto " + target);
    if (goesOn)
        Rescued(copy, target, carried);
    Check(slot, reply);
}

void CopySequence::Open(size_t slot)
{
    CopyState& copy = copies_[slot];
    std::vector<std::string> paths;
    for (const auto& [path, file] : files_)
        if (path != copy.file && std::filesystem::exists(path))
            paths.push_back(path);
    if (paths.empty())
        return;
    const std::string path = paths[size_t(Pick(int(paths.size())))];
    bool othersOpen = false;
    for (size_t other = 0; other < copies_.size(); ++other)
        othersOpen = othersOpen || (other != slot && copies_[other].process && copies_[other].file == path);
    what_ = "copy " + std::to_string(slot) + " opens " + path + (othersOpen ? " (open elsewhere)" : "");
    const Reply reply = copy.process->Send({"open", "N", "", path});
    // Every copy that has the file open is told of, and none that has left it.
    if (othersOpen && !reply.ToldOpenElsewhere(path))
        Fault("the open did not tell of the other copy that has the file open");
    if (!othersOpen && reply.ToldOpenElsewhere(path))
        Fault("the open told of another copy having the file open, which none has");
    TakeFile(copy, path);
    copy.screen = reply.screen;
    copy.loaded = files_.at(path).lengths.contains(reply.screen) ? files_.at(path).lengths.at(reply.screen) : "";
    copy.shown = copy.loaded;
    Check(slot, reply);
}

void CopySequence::End(size_t slot)
{
    CopyState& copy = copies_[slot];
    const bool killed = Chance(50);
    what_ = "copy " + std::to_string(slot) + (killed ? " is killed" : " is closed");
    if (killed)
        copy.process->Kill();
    else
        copy.process->Quit();
    copy.process.reset();
    copy.file.clear();
    copy.changed = false;
    Check(slot, Reply{{}, {}, {}, {}, {}, true});
}

void CopySequence::CheckLanguage(const std::string& language, const Reply& reply)
{
    static const std::set<std::string> german = {"die", "der", "das", "und", "nicht", "datei", "wurde", "ist",
                                                 "projekt", "soll", "kopie", "gespeichert", "geändert", "ihre"};
    static const std::set<std::string> english = {"the", "and", "not", "file", "is", "project", "your",
                                                  "copy", "saved", "changed", "should"};
    for (const Reply::Box& box : reply.boxes) {
        ++boxesSeen;
        // The paths of the files are no words of a language.
        std::string text = box.text;
        for (size_t at = text.find(scratch_); at != std::string::npos; at = text.find(scratch_))
            text.erase(at, text.find(".vx2", at) + 4 - at);
        std::string germanWords;
        std::string englishWords;
        for (const std::string& word : language_check::Words(text)) {
            if (german.contains(word))
                germanWords += word + " ";
            if (english.contains(word))
                englishWords += word + " ";
        }
        // German and English say it in their own words; Chinese does, or, where a text has no Chinese
        // yet, in one of the two whole.
        std::string wrong;
        if (language == "de")
            wrong = englishWords;
        else if (language == "en")
            wrong = germanWords;
        else if (language_check::HasChinese(text) || (!germanWords.empty() && !englishWords.empty()))
            wrong = germanWords + englishWords;
        if (!wrong.empty())
            Fault("a box not in the language " + language + " (" + wrong + "): " + box.text);
    }
}

void CopySequence::Check(size_t slot, const Reply& reply)
{
    const CopyState& copy = copies_[slot];
    if (EnvNumber("RDTQ_COPY_VERBOSE", 0)) {
        std::printf("%s%s\n", Trace().c_str(), reply.ok ? "" : "(no answer)");
        for (const Reply::Box& box : reply.boxes)
            std::printf("    box: %s\n", box.text.c_str());
        std::printf("    copy: %s p%d %s=%s%s (process %lld)\n", copy.file.c_str(), copy.project, copy.screen.c_str(),
                    copy.shown.c_str(), copy.changed ? " changed" : "", copy.process ? copy.process->ProcessId() : 0);
        for (const auto& [path, file] : files_)
        {
            FileStamp stamp;
            StampOfFile(path, stamp);
            FileLineage lineage;
            ReadLineage(path, lineage);
            std::printf("    file %s p%d %s identity %s (record %s)\n", path.c_str(), file.project,
                        Describe(file.lengths).c_str(), IdentityOf(path, stamp).c_str(), lineage.identity.c_str());
            // Who the file's register says has it open: a line left behind shows here first.
            std::ifstream lock(LockFilePath(path));
            for (std::string line; std::getline(lock, line);)
                std::printf("      register: %s\n", line.c_str());
        }
    }
    if (copy.process) {
        if (!reply.ok)
            return Fault("the copy did not answer");
        CheckLanguage(copy.process->Language(), reply);
        if (reply.path != copy.file)
            Fault("the copy works in " + reply.path + ", the model says " + copy.file);
        std::vector<std::string> tree = reply.tree;
        std::sort(tree.begin(), tree.end());
        if (tree != copy.names)
            Fault("the tree lists other positions than the copy's project");
        if (reply.screen != copy.screen || reply.shown != copy.shown)
            Fault("on screen " + reply.screen + "=" + reply.shown + ", the model says " + copy.screen + "=" + copy.shown);
    }
    if (const char* keep = std::getenv("RDTQ_COPY_KEEP"); keep && *keep) {
        for (const auto& [path, file] : files_) {
            const std::string name = std::filesystem::path(path).filename().string();
            std::error_code ignored;
            std::filesystem::copy_file(path, std::string(keep) + "/" + std::to_string(seed_) + "-" +
                                                 std::to_string(step_) + "-" + name,
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
    }
    for (const auto& [path, file] : files_) {
        const std::optional<Lengths> stored = Stored(path);
        if (!stored || *stored != file.lengths)
            Fault(path + " holds " + Describe(stored) + ", the model says " + Describe(file.lengths));
    }
    for (const Reply::Box& box : reply.boxes)
        if (!faults.empty())
            faults.back() += "\n    box: " + box.text;
}

// New project onto a file that another copy has open. Copy A has p.vx2 open (Position1 …
// Position20, the first named as a new project's first position is); copy B's
// New project onto p.vx2 replaced A's project without a word (A's positions then in no file),
// wrote it without the file's lock and kept the file's identity, so that A's next save could go
// into B's project; B was then told both could save into it. B now asks first, in its language,
// naming A: No leaves the file and its identity untouched and A saves as before; Yes puts B's new
// project there under a new identity, A's next Save is refused as another project and writes
// nothing there, and A's positions go on in the file A chooses for them.
TEST(CopySequenceTest, NewProjectOntoAProjectAnotherCopyHasOpenAsksFirst)
{
    struct Round
    {
        const char* language;
        bool yes;
        const char* opening;   // what the question says after the file's name
        const char* question;  // how it ends
        const char* together;  // the note that both may save into the file, which must not come
    };
    const Round rounds[] = {
        {"de", false, ": Dieses Projekt ist in einer anderen Kopie des Programms geöffnet:",
         "Soll das Projekt durch ein neues ersetzt werden?", "können darin speichern"},
        {"en", true, ": this project is open in another copy of the program:",
         "Replace the project by a new one?", "can save into it"},
        {"zh", true, "：此项目已在本程序的另一个副本中打开：", "是否用新项目替换该项目？", "都可以保存到其中"},
    };
    const std::string scratch = ScratchFolder("rdtq-newover");
    const auto identity = [](const std::string& path) {
        FileLineage lineage;
        return ReadLineage(path, lineage) ? lineage.identity : std::string();
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(std::string(round.language) + (round.yes ? ", Yes" : ", No"));
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        const std::string path = scratch + "p.vx2";
        const std::string rescue = scratch + "r.vx2";
        Copy a("de", scratch);
        ASSERT_TRUE(a.Send({"create", "N", "", path, "Position", "20", "300"}).ok);
        Lengths before;
        for (int i = 1; i <= 20; ++i)
            before["Position" + std::to_string(i)] = Length(300 + i);
        ASSERT_EQ(Stored(path), before);
        const std::string identityBefore = identity(path);
        ASSERT_FALSE(identityBefore.empty());

        Copy b(round.language, scratch);
        const Reply made = b.Send({"new", round.yes ? "Y" : "N", "", path});
        ASSERT_TRUE(made.ok);
        int asked = 0;
        for (const Reply::Box& box : made.boxes) {
            EXPECT_EQ(box.text.find(round.together), std::string::npos) << box.text;
            if (box.buttons != int(MsgButtons::YesNo))
                continue;
            ++asked;
            EXPECT_TRUE(box.text.starts_with(path + round.opening)) << box.text;
            EXPECT_TRUE(box.text.ends_with(round.question)) << box.text;
        }
        EXPECT_EQ(asked, 1) << "New project onto a project another copy has open asks once";
        EXPECT_TRUE(made.AskedNaming(path));

        if (!round.yes) {
            EXPECT_EQ(Stored(path), before);
            EXPECT_EQ(identity(path), identityBefore);
            EXPECT_NE(made.path, path);
            // A goes on saving into its project.
            ASSERT_TRUE(a.Send({"set", "N", "", "777"}).ok);
            const Reply saved = a.Send({"save", "N", ""});
            for (const Reply::Box& box : saved.boxes)
                ADD_FAILURE() << box.text;
            before["Position20"] = Length(777);
            EXPECT_EQ(Stored(path), before);
        } else {
            // The file holds B's new project alone, under an identity of its own.
            EXPECT_EQ(made.path, path);
            const std::optional<Lengths> replaced = Stored(path);
            ASSERT_TRUE(replaced);
            EXPECT_EQ(replaced->size(), 1u) << Describe(replaced);
            ASSERT_EQ(made.tree.size(), 1u);
            EXPECT_EQ(replaced->begin()->first, made.tree[0]);
            EXPECT_NE(replaced->begin()->second, before.at(made.tree[0])) << "not B's new position";
            EXPECT_NE(identity(path), identityBefore);
            // A's Save is refused as another project; its positions go on in the file it chooses.
            ASSERT_TRUE(a.Send({"set", "N", "", "777"}).ok);
            const Reply saved = a.Send({"save", "Y", rescue});
            ASSERT_TRUE(saved.ok);
            bool told = false;
            for (const Reply::Box& box : saved.boxes)
                told = told || box.text.find("enthält jetzt ein anderes Projekt") != std::string::npos;
            EXPECT_TRUE(told) << (saved.boxes.empty() ? std::string("no box") : saved.boxes[0].text);
            EXPECT_EQ(Stored(path), replaced) << "A wrote into B's new project";
            before["Position20"] = Length(777);
            EXPECT_EQ(Stored(rescue), before);
            EXPECT_EQ(saved.path, rescue);
        }
        a.Quit();
        b.Quit();
    }
    std::filesystem::remove_all(scratch);
}

TEST(CopySequenceTest, TwoOrThreeCopiesKeepEveryPositionInItsOwnProject)
{
    const int sequences = EnvNumber("RDTQ_COPY_SEQUENCES", 3);
    const int first = EnvNumber("RDTQ_FIRST_SEED", 1);
    const int steps = EnvNumber("RDTQ_COPY_STEPS", 14);
    const std::string scratch = ScratchFolder("rdtq-copyseq");
    int failed = 0;
    int boxes = 0;
    for (int seed = first; seed < first + sequences; ++seed) {
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        CopySequence sequence(unsigned(seed), scratch);
        sequence.Run(steps);
        boxes += sequence.boxesSeen;
        for (const std::string& fault : sequence.faults)
            ADD_FAILURE() << fault;
        failed += !sequence.faults.empty();
    }
    std::filesystem::remove_all(scratch);
    std::printf("%d sequences from seed %d, %d failed, %d boxes seen\n", sequences, first, failed, boxes);
}
}  // namespace

namespace {
// A write that holds the lock of `path` for `ms` while its work goes on, by a program that has not
// noted the file as open (a Save as onto it).
class HeldLock
{
public:
    HeldLock(const std::string& path, int ms)
    {
        process_.start(QStringLiteral(RDTQ_COPY_HELPER),
                       {QString::fromStdString(path), QStringLiteral("lock"), QString::number(ms)});
        process_.waitForStarted(10000);
        while (process_.state() == QProcess::Running && !process_.canReadLine())
            process_.waitForReadyRead(200);
        holding_ = process_.readLine().startsWith("holding");
    }
    ~HeldLock()
    {
        if (!process_.waitForFinished(30000))
            process_.kill();
    }
    bool Holding() const { return holding_; }

private:
    QProcess process_;
    bool holding_ = false;
};

std::string Boxes(const Reply& reply)
{
    std::string text;
    for (const Reply::Box& box : reply.boxes)
        text += box.text + "\n----\n";
    return text;
}
}  // namespace

// Copy A leaves a project (opens another, saves it as a new file, rescues its positions after its
// project was replaced) while another program's write holds the project's lock: A's line stayed in
// the lock file until the lock was free and A's upkeep came round, and copy B's Save as onto the
// project meanwhile asked whether to replace a project "open in another copy" that no copy had
// open. While A has the project open, B's Save as asks; once A has left, it does not.
TEST(CopyLeavingAProjectTest, ASaveAsOntoTheProjectAsksNoMoreOnceTheCopyLeftWhileAWriteHeldTheLock)
{
    struct Case
    {
        const char* what;
        bool replaced;  // B first replaces A's project with its own (Yes to the question), then leaves it
        std::vector<std::string> leave;  // A's command; "@" stands for the case's prefix of a file
    };
    const Case cases[] = {
        {"A opens another project", false, {"open", "N", "", "@b.vx2"}},
        {"A saves its project as a new file", false, {"saveas", "N", "", "@new.vx2"}},
        {"A rescues its positions into a new file", true, {"save", "Y", "@new.vx2"}},
    };
    const std::string scratch = ScratchFolder("rdtq-copyleave");
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    Copy a("de", scratch);
    Copy b("en", scratch);
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string prefix = scratch + std::to_string(++round);
        const std::string project = prefix + "a.vx2";
        const std::string other = prefix + "b.vx2";
        ASSERT_TRUE(a.Send({"create", "N", "", project, "A", "3", "310"}).ok);
        ASSERT_TRUE(b.Send({"create", "N", "", other, "B", "2", "320"}).ok);
        // While A has the project open, a Save as onto it asks.
        const Reply asked = b.Send({"saveas", c.replaced ? "Y" : "N", "", project});
        EXPECT_TRUE(asked.AskedNaming(project)) << Boxes(asked);
        if (c.replaced) {
            ASSERT_EQ(asked.path, project);
            ASSERT_EQ(b.Send({"open", "N", "", other}).path, other);
        }
        std::vector<std::string> leave = c.leave;
        for (std::string& field : leave)
            if (field.starts_with("@"))
                field = prefix + field.substr(1);
        // A leaves while the write holds the lock; B's Save as waits for that write, then reads
        // who has the project open.
        HeldLock held(project, 800);
        ASSERT_TRUE(held.Holding());
        const Reply left = a.Send(leave);
        ASSERT_TRUE(left.ok);
        ASSERT_NE(left.path, project) << Boxes(left);
        const Reply saved = b.Send({"saveas", "N", "", project});
        EXPECT_FALSE(saved.AskedNaming(project)) << Boxes(saved);
        EXPECT_EQ(saved.path, project) << Boxes(saved);
    }
    a.Quit();
    b.Quit();
    std::filesystem::remove_all(scratch);
}
