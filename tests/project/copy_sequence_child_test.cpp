/*
 * Reads commands line by line from standard input, carries them out on the live forms and writes
 * the resulting state to standard output. For each line the test's loop installs a message box
 * handler that answers and records, calls Run, and hands the recorded boxes to Reply. The state
 * between commands lives in the window, the tree and the ProjectFile instance, so click, set and
 * save work on the project that an earlier create, open or new brought up. The loop ends after
 * quit or when the input closes.
 */
#include <gtest/gtest.h>

#include <QProcessEnvironment>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "copy_sequence_child.h"
#include "editor/ZEL_Form1.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/core/message_box.h"
#include "project/project_file.h"
#include "project/project_position_edits.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project_session_fixture.h"

// One copy of the program in the copy-sequence test (copy_sequence_test.cpp): started by that test
// as a process of its own, it works on the project files as its user would, through the program's
// buttons and the tree, and tells after each command what it showed. Run on its own it does nothing.
namespace {
namespace ev = widget_events;
using namespace copy_sequence;

class CopySequenceChild : public ProjectSessionTest
{
protected:
    // Searches from row 1, so a found row is at least 1 and -1 means that no position has this
    // name.
    static int RowOf(const std::string& name)
    {
        for (int row = 1; row < Tree().StrGrid->RowCount(); ++row)
            if (Tree().StrGrid->Cell(0, row).toStdString() == name)
                return row;
        return -1;
    }

    // An unknown name leaves everything as it is; the sender notices only because the reply still
    // names the old position.
    static void ClickPosition(const std::string& name)
    {
        const int row = RowOf(name);
        if (row < 0)
            return;
        // The grid row serves as the index of the tree's top-level item, so both must list the
        // positions in the same order.
        Tree().VST_Form01->scrollToItem(Tree().VST_Form01->topLevelItem(row));
        QApplication::processEvents();
        ClickNode(row, 0);
    }

    // A project of `count` positions PREFIX1 … with the panel lengths base + 1 …, saved.
    static void Create(const std::string& path, const std::string& prefix, int count, int base)
    {
        if (!CreateEmptyProjectFile(path, nullptr))
            return;
        // The entries go in before the project is opened, so that the click on Open below loads
        // all of them into the forms.
        for (int i = 1; i <= count; ++i)
            AppendPositionEntry(ProjectFile::Instance().Document(), path, {prefix + std::to_string(i), "1"}, nullptr);
        {
            // The inner block limits this dialog answer to the one click on Open.
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_PrjOpen);
        }
        // Edit 3 belongs to the position on screen, so each position is clicked before its length
        // is entered. With base 310 and three positions the lengths become 311, 312 and 313.
        for (int i = 1; i <= count; ++i) {
            ClickPosition(prefix + std::to_string(i));
            Commit(Form1->Edit(3), QString::number(base + i));
        }
        // No switch follows the last position, so its length needs the Save button.
        ev::Click(*Window().SpBtn_Save);
    }

    // Runs one command; false when the copy is to end.
    static bool Run(const std::vector<std::string>& fields)
    {
        const std::string& command = fields[0];
        const std::string rescue = fields.size() > 2 ? fields[2] : std::string();
        // Arguments start at the fourth field, and a missing one reads as empty text. The two
        // numbers of create must be present, because std::stoi throws on empty text.
        const auto arg = [&](size_t i) { return fields.size() > 3 + i ? fields[3 + i] : std::string(); };
        using Paths = std::vector<std::optional<std::string>>;
        ScopedFileDialogAnswerer dialogs(rescue.empty() ? Paths{} : Paths{rescue});
        if (command == "create")
            Create(arg(0), arg(1), std::stoi(arg(2)), std::stoi(arg(3)));
        else if (command == "open") {
            // Answers the command's own dialog, while the answerer above holds the rescue file.
            ScopedFileDialogAnswerer chosen({arg(0)});
            ev::Click(*Window().SpBtn_PrjOpen);
        } else if (command == "click")
            ClickPosition(arg(0));
        else if (command == "set")
            Commit(Form1->Edit(3), QString::fromStdString(arg(0)));
        else if (command == "save")
            ev::Click(*Window().SpBtn_Save);
        else if (command == "saveas") {
            ScopedFileDialogAnswerer chosen({arg(0)});
            ev::Click(*Window().SpBtn_SaveAs);
        } else if (command == "new") {
            ScopedFileDialogAnswerer chosen({arg(0)});
            ev::Click(*Window().SpBtn_PrjNew);
        } else if (command == "quit") {
            Window().close();
            return false;
        }
        // An unknown command also ends here, so it changes nothing but still gets its reply.
        return true;
    }

    static void Reply(const std::vector<MessageBoxRequest>& said)
    {
        // Icon and buttons go out as the numbers of their enums, which the reader compares with
        // the same enums cast to int.
        for (const MessageBoxRequest& box : said)
            std::printf("%sbox\t%d\t%d\t%s\n", kReply, int(box.icon), int(box.buttons), Escaped(box.text).c_str());
        const int current = Window().CurrentPosition;
        std::printf("%spath\t%s\n", kReply, ProjectFile::Instance().ProjectFilePath().c_str());
        std::printf("%sscreen\t%s\t%s\n", kReply,
                    current > 0 ? Tree().StrGrid->Cell(0, current).toStdString().c_str() : "",
                    Form1->Edit(3)->text().toStdString().c_str());
        // Each name brings its own leading tab, so an empty tree gives a bare "@@tree" line and an
        // empty list at the reader. Node 0 is left out, as row 0 is in RowOf.
        std::string tree;
        for (int node = 1; node < Tree().VST_Form01->topLevelItemCount(); ++node)
            tree += "\t" + Tree().NodeText(node, 0).toStdString();
        std::printf("%stree%s\n%sdone\n", kReply, tree.c_str(), kReply);
        // Output to a pipe is buffered; without the flush the other side would wait for a "@@done"
        // still held here.
        std::fflush(stdout);
    }
};

TEST_F(CopySequenceChild, ServesAsOneCopyOfTheSequence)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the variable's presence counts, not its value.
    if (!environment.contains(QStringLiteral("RDTQ_COPY_CHILD")))
        GTEST_SKIP() << "a copy of the program for the copy-sequence test, which starts it";
    const QString language = environment.value(QStringLiteral("RDTQ_COPY_LANGUAGE"));
    if (language == QStringLiteral("en"))
        Window().English1Click(nullptr);
    else if (language == QStringLiteral("zh"))
        Window().Chinesisch1Click(nullptr);
    else
        Window().Deutsch1Click(nullptr);
    std::string line;
    bool goesOn = true;
    while (goesOn && std::getline(std::cin, line)) {
        const std::vector<std::string> fields = Fields(line);
        // Anything but an exact "Y", a missing field included, counts as No.
        const MsgAnswer answer = fields.size() > 1 && fields[1] == "Y" ? MsgAnswer::Yes : MsgAnswer::No;
        std::vector<MessageBoxRequest> said;
        // The handler refers to said and answer, which live for one pass only, so the previous
        // handler is put back before the pass ends.
        const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& request) {
            said.push_back(request);
            return request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel ? answer
                                                                                                    : MsgAnswer::Ok;
        });
        goesOn = Run(fields);
        SetMessageBoxHandler(previous);
        // Also runs after quit, so the sender gets its "@@done" before the process ends.
        Reply(said);
    }
}
}  // namespace
