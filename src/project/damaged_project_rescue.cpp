// The offer, at opening a damaged project file, to take its whole positions over into a new file.
#include "project/damaged_project_rescue.h"

#include <QFileInfo>

#include "platform/controls.h"
#include "platform/core/file_dialog.h"
#include "platform/core/file_messages.h"
#include "platform/core/file_users.h"
#include "platform/core/file_write_lock.h"
#include "platform/core/message_box.h"
#include "platform/core/quoted_text.h"
#include "platform/xml_document.h"
#include "project/project_file_format.h"
#include "project/project_file_read.h"
#include "project/project_file_rescue.h"
#include "shell/Form_00_Haupt.h"

namespace {
// Shared by all message boxes of the rescue, so they appear under one title.
const char* const MessageCaption = "Korvesta";

// Names, at most ten of them, and how many more.
std::string NameList(const std::vector<std::string>& names)
{
    // Keeps the message box readable for a file with many positions: of 12 names, ten are written
    // out and the closing text is given the number 2.
    constexpr size_t kNamed = 10;
    std::string list;
    for (size_t i = 0; i < names.size() && i < kNamed; ++i)
        list += (list.empty() ? "" : ", ") + names[i];
    if (names.size() > kNamed)
        list += " " + FileTextOf(FileText::RescueMore, {std::to_string(names.size() - kNamed)});
    return list;
}

// What does not read whole: the positions named in the damaged stretches, and each stretch that
// names none by the line where it begins.
std::string NotWholeList(std::string_view text, const ProjectRescue& rescue)
{
    // The offsets count into `text`, so it must be the same text that FindWholePositions searched;
    // with another one the line numbers would be wrong.
    std::vector<std::string> parts;
    for (const auto& [offset, name] : rescue.damaged)
        parts.push_back(name.empty() ? FileTextOf(FileText::RescuePartFrom,
                                                  {std::to_string(LineAndColumnAt(text, offset).first)})
                                     : QuotedExcerpt(name));
    return NameList(parts);
}

std::string OfferText(const std::string& reason, std::string_view text, const ProjectRescue& rescue)
{
    std::vector<std::string> names;
    for (const WholePosition& position : rescue.whole)
        names.push_back(QuotedExcerpt(position.name));
    // The singular text takes just the name, the plural text the count and then the names. The
    // caller has already returned when no position is whole, so the list is not empty here.
    std::string offer = names.size() == 1
                            ? FileTextOf(FileText::RescueWholeOne, {NameList(names)})
                            : FileTextOf(FileText::RescueWholeMany, {std::to_string(names.size()), NameList(names)});
    if (!rescue.damaged.empty())
        offer += " " + FileTextOf(FileText::RescueNotWhole, {NotWholeList(text, rescue)});
    return FileTextOf(FileText::ProjectNotOpened) + "\n\n" + reason + "\n\n" + offer + "\n\n" +
           FileTextOf(FileText::RescueQuestion);
}

// The new file, asked for as Save as asks: never the damaged file itself. Nothing when cancelled.
std::optional<std::string> AskRescueFile(TForm00_Haupt& window, const std::string& damaged)
{
    // Serves for the suggested folder and name, and as the file that the choice is compared with.
    const QFileInfo info(QString::fromStdString(damaged));
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = window.SpBtn_SaveAs ? window.SpBtn_SaveAs->Hint().toStdString() : std::string();
    request.folder = info.absolutePath().toStdString() + "/";
    // Only the last suffix is dropped before the name goes into the text, so "house.v1.vx2"
    // contributes "house.v1".
    request.fileName = FileTextOf(FileText::RescueFileName, {info.completeBaseName().toStdString()}) + ".vx2";
    request.filter = "*.vx2|*.vx2";
    for (;;) {
        std::optional<std::string> chosen = AskFileName(request);
        // Compared as files, not as strings, so another spelling of the same path is still
        // recognised. Choosing the damaged file shows the warning and asks again; cancelling
        // leaves the loop with nothing.
        if (!chosen || QFileInfo(QString::fromStdString(*chosen)) != info)
            return chosen;
        ShowMessageBox(FileTextOf(FileText::RescueNotOntoDamaged, {damaged}), MessageCaption, MsgButtons::Ok,
                       MsgIcon::Warning);
    }
}

// Writes the whole positions into `target`, completely or not at all, under its lock.
bool WriteRescue(const std::string& target, std::string_view text, const ProjectRescue& rescue)
{
    // The plain names go to the save call, unlike the quoted excerpts that OfferText shows to the
    // user.
    std::vector<std::string> names;
    for (const WholePosition& position : rescue.whole)
        names.push_back(position.name);
    std::string error;
    bool written = false;
    bool made = false;
    {
        // The lock lives only in this block, so it is released before the lock file is removed and
        // before a message box waits for the user.
        FileWriteLock lock(target);
        // Without the lock nothing is saved, and `error` then tells why it was not taken;
        // otherwise it comes from the saving.
        written = lock.Take(&error) && SaveProjectText(target, RescuedProjectText(text, rescue), names, &error);
        // Must be asked while the lock object still exists, as the cleanup after the block depends
        // on the answer.
        made = lock.MadeLockFile();
    }
    if (!written) {
        if (made)
            RemoveUnusedLockFile(target);
        ShowMessageBox(FileTextOf(FileText::RescueNotWritten) + "\n\n" + error, MessageCaption, MsgButtons::Ok,
                       MsgIcon::Error);
    }
    return written;
}
}  // namespace

std::optional<std::string> OfferDamagedProjectRescue(TForm00_Haupt& window, const std::string& path,
                                                     const std::string& reason,
                                                     const std::function<bool(const std::string&)>& mayReplace)
{
    ProjectFileRead read;
    ProjectRescue rescue;
    // If reading fails, the rescue stays empty, so an unreadable file and one without whole
    // positions end in the same message, which offers nothing.
    if (ReadProjectFileText(path, read))
        rescue = FindWholePositions(read.text);
    if (rescue.whole.empty()) {
        ShowMessageBox(FileTextOf(FileText::ProjectNotOpened) + "\n\n" + reason, MessageCaption, MsgButtons::Ok,
                       MsgIcon::Error);
        return std::nullopt;
    }
    if (ShowMessageBox(OfferText(reason, read.text, rescue), MessageCaption, MsgButtons::YesNo, MsgIcon::Warning) !=
        MsgAnswer::Yes)
        return std::nullopt;
    const std::optional<std::string> target = AskRescueFile(window, path);
    // The order matters: `mayReplace` is asked only about a chosen file, and writing starts only
    // after it agrees. A refusal ends here without a further message.
    if (!target || !mayReplace(*target) || !WriteRescue(*target, read.text, rescue))
        return std::nullopt;
    return target;
}
