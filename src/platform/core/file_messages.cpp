// The file layer's messages in the user's language: each message is an id with its arguments,
// rendered through the text table of the language the program runs in (German, English, Chinese).
#include "platform/core/file_messages.h"

#include <cerrno>
#include <atomic>
#include <span>

namespace {
// One row of a language's text table. The row's position in its array is its key: FileTextIn turns
// an id into an index and takes the row found there without searching. SystemReasonIn, in
// contrast, searches its rows by code. Both pick the language through TableOf, and patterns pass
// through Render, which puts the arguments in. A row in the wrong place would therefore show a
// wrong message, which is why the order is checked at compile time by Complete.
struct Entry
{
    // Read only by Complete, which compares it with the row's position; a lookup while the program
    // runs does not look at it.
    FileText id;
    // A pattern for Render, where "%1" to "%9" stand for the caller's arguments. It must not be
    // null, since Render takes it as a string_view and measures its length. The tables use string
    // literals, which live as long as the program.
    const char* text;
};

// One row of a language's list of system errors. These rows are found by their code and not by
// their position, because errno values are neither dense nor numbered alike on every system.
struct Reason
{
    // An errno value. The first row with a matching code wins, so a second row for the same number
    // would never be reached. On Linux EAGAIN equals EWOULDBLOCK and ENOTSUP equals EOPNOTSUPP, so
    // one row serves both names.
    int code;
    // A phrase without a full stop at its end, returned as it stands and not run through Render,
    // so a "%1" in it would not be replaced. The messages that take a reason bring their own
    // punctuation after it, as in "%1: %2." or "%2;".
    const char* text;
};

// The texts of one language: every message in the order of FileText, and the reasons of the
// system errors a user meets at files.
struct Table
{
    // A view that owns nothing: it points into one of the constexpr arrays of this file, whose
    // storage lasts as long as the program. Indexed directly by FileText.
    std::span<const Entry> texts;
    // Also a mere view of a static array. It need not hold every errno value; SystemReasonIn has a
    // general text for a code it does not find.
    std::span<const Reason> reasons;
};

// The texts of language 0, which is also the language used until another is set and the one used
// for a number without a table. A placeholder's number names an argument, not a place in the
// sentence, so each language may order them freely but must give every number the same meaning.
// The Age texts stand in the dative ("Tagen", "einer Minute"), as "vor %1" in UserLineElsewhere
// needs; the Kind texts bring their article, to fit "sondern %2".
constexpr Entry kGerman[] = {
    {FileText::PathReason, "%1: %2"},
    {FileText::SystemError, "Systemfehler %1"},
    {FileText::LinkAtName, "%1: An dieser Stelle steht eine Verknüpfung. Ihr wird nicht gefolgt, damit keine andere "
                           "Datei gelesen oder überschrieben wird."},
    {FileText::NotARegularFile,
     "%1: An dieser Stelle steht keine gewöhnliche Datei, sondern %2. Sie wird weder gelesen noch geschrieben."},
    {FileText::KindFifo, "eine Pipe (FIFO)"},
    {FileText::KindSocket, "ein Socket"},
    {FileText::KindDevice, "eine Gerätedatei"},
    {FileText::KindFolder, "ein Ordner"},
    {FileText::KindOther, "etwas anderes"},
    {FileText::NameTooLong,
     "%1: Der Dateiname ist zu lang: er hat %2 Bytes, das Dateisystem erlaubt höchstens %3 Bytes je Name."},
    {FileText::ReplacedWhileOpened, "%1: Die Datei wurde beim Öffnen durch eine andere ersetzt."},
    {FileText::OldFileNotRemoved, "%1: Die alte Datei lässt sich nicht entfernen: %2."},
    {FileText::FileBecameShorter, "%1: Die Datei ist beim Lesen kürzer geworden."},
    {FileText::WaitEndedByUser,
     "%1: Das Warten auf das andere Programm wurde abgebrochen; in die Datei wurde nichts geschrieben."},
    {FileText::WaitingForOther,
     "Ein anderes Programm schreibt gerade die Datei %1.\nEs wird gewartet, bis es fertig ist … %2 s"},
    {FileText::CancelWait, "Abbrechen"},
    {FileText::LockFolder, "%1: %2. In diesem Ordner kann die Sperrdatei nicht angelegt werden; ohne die Sperre wird "
                           "die Datei nicht geschrieben."},
    {FileText::LockLink, "%1: An der Stelle der Sperrdatei steht eine Verknüpfung. Ihr wird nicht gefolgt; ohne die "
                         "Sperre wird die Datei nicht geschrieben."},
    {FileText::LockNotRegular, "%1: An der Stelle der Sperrdatei steht keine gewöhnliche Datei, sondern %2. Entfernen "
                               "Sie es; ohne die Sperre wird die Datei nicht geschrieben."},
    {FileText::LockNotOpened, "%1: Die Sperrdatei lässt sich nicht öffnen: %2; ohne die Sperre wird die Datei nicht "
                              "geschrieben."},
    {FileText::LockOwner, "%1: %2. Die Sperrdatei gehört %3 und darf von %4 nicht geöffnet werden; ohne die Sperre "
                          "wird die Datei nicht geschrieben."},
    {FileText::LockUnsupported,
     "%1: %2. Die Datei lässt sich hier nicht sperren; ohne die Sperre wird die Datei nicht geschrieben."},
    {FileText::LockStalled,
     "%1: Ein anderes Programm schreibt die Datei gerade, kommt seit %2 s nicht voran und gibt sie nicht frei."},
    {FileText::LockBusy, "%1: Ein anderes Programm schreibt die Datei gerade."},
    {FileText::LockStalledUsers, " Geöffnet ist sie bei:"},
    {FileText::UserLine, "%1 auf %2, seit %3"},
    {FileText::UserLineElsewhere,
     " (zuletzt gemeldet vor %1; ob sie noch läuft, lässt sich von hier aus nicht prüfen)"},
    {FileText::MoreUsers, "… und %1 weitere"},
    {FileText::DateFormat, "%d.%m.%Y %H:%M"},
    {FileText::AgeDay, "%1 Tag"},
    {FileText::AgeDays, "%1 Tagen"},
    {FileText::AgeHour, "%1 Stunde"},
    {FileText::AgeHours, "%1 Stunden"},
    {FileText::AgeMinute, "%1 Minute"},
    {FileText::AgeMinutes, "%1 Minuten"},
    {FileText::AgeUnderMinute, "weniger als einer Minute"},
    {FileText::NameCutMark, "…"},
    {FileText::NotEntered,
     "%1\n\nDiese Kopie des Programms kann sich nicht als Benutzer des Projekts eintragen. Andere Kopien sehen daher "
     "nicht, dass es hier geöffnet ist, und fragen nicht, bevor sie es mit \"Speichern unter\" ersetzen. Speichern "
     "Sie Ihre Arbeit besser in einem Ordner, in dem Sie schreiben dürfen."},
    {FileText::UsersUnknown,
     "%1: Es lässt sich nicht lesen, wer dieses Projekt geöffnet hat:\n%2\n\nEs kann in einer anderen Kopie des "
     "Programms geöffnet sein. \"Speichern unter\" ersetzt jenes Projekt durch dieses; seine Positionen stehen "
     "dann in keiner Datei mehr. Soll das Projekt ersetzt werden?"},
    {FileText::NewProjectOverOne,
     "%1: Dieses Projekt ist in einer anderen Kopie des Programms geöffnet:%2\n\n\"Neues Projekt\" ersetzt jenes "
     "Projekt durch ein neues; seine Positionen stehen dann in keiner Datei mehr. Die andere Kopie erfährt es beim "
     "nächsten Schritt und behält ihre Positionen auf dem Bildschirm. Soll das Projekt durch ein neues ersetzt "
     "werden?"},
    {FileText::NewProjectOverMany,
     "%1: Dieses Projekt ist in %2 anderen Kopien des Programms geöffnet:%3\n\n\"Neues Projekt\" ersetzt jenes "
     "Projekt durch ein neues; seine Positionen stehen dann in keiner Datei mehr. Die anderen Kopien erfahren es "
     "beim nächsten Schritt und behalten ihre Positionen auf dem Bildschirm. Soll das Projekt durch ein neues "
     "ersetzt werden?"},
    {FileText::NewProjectUsersUnknown,
     "%1: Es lässt sich nicht lesen, wer dieses Projekt geöffnet hat:\n%2\n\nEs kann in einer anderen Kopie des "
     "Programms geöffnet sein. \"Neues Projekt\" ersetzt jenes Projekt durch ein neues; seine Positionen stehen "
     "dann in keiner Datei mehr. Soll das Projekt durch ein neues ersetzt werden?"},
    {FileText::NotXmlFrom,
     "%1: Das ist keine Projektdatei: ab Zeile %2, Spalte %3 lässt sich die Datei nicht als XML lesen."},
    {FileText::NotAProjectRoot, "Die Datei ist keine Projektdatei (das Wurzelelement \"%1\" fehlt)."},
    {FileText::NotAFloatingPoint, "'%1' ist kein gültiger Gleitkommawert"},
    {FileText::ProjectZerosFrom,
     "%1: Ab Zeile %2, Spalte %3 enthält die Datei nur noch Nullbytes; sie ist beschädigt (unvollständig geschrieben "
     "oder überschrieben). Sie wird nicht geöffnet und nicht verändert. Öffnen Sie eine Sicherung des Projekts."},
    {FileText::ProjectZeroByte,
     "%1: In Zeile %2, Spalte %3 steht ein Nullbyte, das keine Projektdatei enthält; die Datei ist beschädigt. Sie "
     "wird nicht geöffnet und nicht verändert. Öffnen Sie eine Sicherung des Projekts."},
    {FileText::ProjectAfterEnd,
     "%1: Nach dem Ende des Projekts folgt ab Zeile %2, Spalte %3 weiterer Inhalt; die Datei ist beschädigt. Sie "
     "wird nicht geöffnet und nicht verändert. Öffnen Sie eine Sicherung des Projekts."},
    {FileText::ProjectTooLarge,
     "%1: Die Datei ist größer als %2 MB und damit größer als jede Projektdatei. Sie wird nicht geöffnet und nicht "
     "verändert. Öffnen Sie eine Sicherung des Projekts."},
    {FileText::ProjectNotOpened, "Das Projekt kann nicht geöffnet werden; die Datei bleibt unverändert."},
    {FileText::RescueWholeOne, "1 Position steht ganz darin: %1."},
    {FileText::RescueWholeMany, "%1 Positionen stehen ganz darin: %2."},
    {FileText::RescueNotWhole, "Nicht ganz lesbar: %1."},
    {FileText::RescuePartFrom, "ein Teil ab Zeile %1"},
    {FileText::RescueMore, "und %1 weitere"},
    {FileText::RescueQuestion, "Sollen die ganzen Positionen in eine neue Datei übernommen werden? Die beschädigte "
                               "Datei bleibt, wie sie ist."},
    {FileText::RescueFileName, "%1-gerettet"},
    {FileText::RescueNotOntoDamaged,
     "%1: Die beschädigte Datei bleibt, wie sie ist. Bitte wählen Sie einen anderen Namen für die neue Datei."},
    {FileText::RescueNotWritten, "Die Positionen konnten nicht in die neue Datei übernommen werden."},
    {FileText::ListBadName, "%1: Position %2 hat keinen gültigen Namen (\"%3\"); erlaubt sind Buchstaben und Ziffern, nicht mit einer Ziffer am Anfang."},
    {FileText::ListBadPieces, "%1: Position \"%2\" hat keine gültige Stückzahl (\"%3\")."},
    {FileText::ListNoPosition, "%1: Die Datei enthält keine Position."},
    {FileText::ContentAfterRoot, "%1: Nach dem Wurzelelement \"%2\" folgt weiterer Inhalt; die Datei ist kein wohlgeformtes XML."},
    {FileText::MissingPosition, "Die Datei enthält keine Position %1."},
    {FileText::ChangedByOther, "Die Datei wurde seit dem Öffnen von einem anderen Programm geändert."},
    {FileText::AnotherProject, "Die Datei enthält jetzt ein anderes Projekt: keine ihrer Positionen ist mehr eine der hier geladenen oder gespeicherten (ein anderes Projekt wurde an ihre Stelle gelegt, gespeichert oder verknüpft). In dieses Projekt wird nichts geschrieben, und aus ihm wird nichts geladen."},
    {FileText::PositionGone, "Die Position \"%1\" steht nicht mehr in der Datei."},
    {FileText::PositionTwice, "Die Position \"%1\" steht mehrmals in der Datei."},
    {FileText::LastPosition, "Die Position ist die letzte, die die Datei enthält; eine Projektdatei ohne Position lässt sich nicht öffnen."},
    {FileText::PositionPresent, "Eine Position \"%1\" steht schon in der Datei."},
    {FileText::PositionChanged, "Die Position \"%1\" wurde in der Datei von einem anderen Programm geändert, seit sie geladen oder gespeichert wurde."},
    {FileText::NewContentRefused, "%1: Der neue Inhalt wäre keine Projektdatei, die sich wieder öffnen lässt (%2); die Datei wurde nicht ersetzt."},
    {FileText::NewContentCount, "%1 statt %2 Positionen"},
    {FileText::NewContentOutside, "eine Position liegt nicht im Inhalt"},
    {FileText::NewContentBeside, "Inhalt neben dem Wurzelelement"},
    {FileText::NewContentBetween, "ein Element zwischen den Positionen"},
    {FileText::NewContentNamed, "Position %1 heißt \"%2\" statt \"%3\""},
    {FileText::NewContentNotWhole, "Position %1 ist kein ganzes Element"},
    {FileText::NewContentEmpty, "keine Position"},
    {FileText::ListMismatch, "%1: Die Positionsliste passt nicht zur Datei."},
    {FileText::BadPositionName, "%1: \"%2\" ist kein gültiger Positionsname."},
    {FileText::BadPieceCount, "%1: \"%2\" ist keine gültige Stückzahl."},
};

// The numbers mean the same as in the German rows, also where two related messages number them
// differently: in RescueWholeOne %1 is the position, while in RescueWholeMany %1 is the count and
// %2 the positions. NewProjectOverMany likewise has the count as %2 and moves the users to %3.
// DateFormat holds "%Y", "%m" and the like, which come out of Render unchanged because a letter
// and no digit follows the percent sign. The space that begins LockStalledUsers and
// UserLineElsewhere separates them from the text they are appended to.
constexpr Entry kEnglish[] = {
    {FileText::PathReason, "%1: %2"},
    {FileText::SystemError, "system error %1"},
    {FileText::LinkAtName,
     "%1: a link stands at this place. It is not followed, so that no other file is read or overwritten."},
    {FileText::NotARegularFile,
     "%1: what stands at this place is not an ordinary file but %2. It is neither read nor written."},
    {FileText::KindFifo, "a pipe (FIFO)"},
    {FileText::KindSocket, "a socket"},
    {FileText::KindDevice, "a device file"},
    {FileText::KindFolder, "a folder"},
    {FileText::KindOther, "something else"},
    {FileText::NameTooLong,
     "%1: the file name is too long: it has %2 bytes, the file system allows at most %3 bytes per name."},
    {FileText::ReplacedWhileOpened, "%1: the file was replaced by another while it was opened."},
    {FileText::OldFileNotRemoved, "%1: the old file cannot be removed: %2."},
    {FileText::FileBecameShorter, "%1: the file became shorter while it was read."},
    {FileText::WaitEndedByUser, "%1: the wait for the other program was cancelled; nothing was written into the file."},
    {FileText::WaitingForOther, "Another program is writing the file %1.\nWaiting until it is done … %2 s"},
    {FileText::CancelWait, "Cancel"},
    {FileText::LockFolder,
     "%1: %2. The lock file cannot be made in this folder; without the lock the file is not written."},
    {FileText::LockLink,
     "%1: a link stands in place of the lock file. It is not followed; without the lock the file is not written."},
    {FileText::LockNotRegular, "%1: what stands in place of the lock file is not an ordinary file but %2. Remove it; "
                               "without the lock the file is not written."},
    {FileText::LockNotOpened, "%1: the lock file cannot be opened: %2; without the lock the file is not written."},
    {FileText::LockOwner, "%1: %2. The lock file belongs to %3 and may not be opened by %4; without the lock the "
                          "file is not written."},
    {FileText::LockUnsupported,
     "%1: %2. The file cannot be locked here; without the lock the file is not written."},
    {FileText::LockStalled,
     "%1: another program is writing the file, has not got on for %2 s and does not let it go."},
    {FileText::LockBusy, "%1: another program is writing the file."},
    {FileText::LockStalledUsers, " It is open at:"},
    {FileText::UserLine, "%1 on %2, since %3"},
    {FileText::UserLineElsewhere, " (last reported %1 ago; whether it still runs cannot be checked from here)"},
    {FileText::MoreUsers, "… and %1 more"},
    {FileText::DateFormat, "%Y-%m-%d %H:%M"},
    {FileText::AgeDay, "%1 day"},
    {FileText::AgeDays, "%1 days"},
    {FileText::AgeHour, "%1 hour"},
    {FileText::AgeHours, "%1 hours"},
    {FileText::AgeMinute, "%1 minute"},
    {FileText::AgeMinutes, "%1 minutes"},
    {FileText::AgeUnderMinute, "less than a minute"},
    {FileText::NameCutMark, "…"},
    {FileText::NotEntered,
     "%1\n\nThis copy of the program cannot enter itself as a user of the project. Other copies therefore do not "
     "see that it is open here, and do not ask before they replace it with \"Save as\". Better save your work in a "
     "folder where you may write."},
    {FileText::UsersUnknown,
     "%1: who has this project open cannot be read:\n%2\n\nIt may be open in another copy of the program. "
     "\"Save as\" replaces that project by this one; its positions are then in no file. Replace the project?"},
    {FileText::NewProjectOverOne,
     "%1: this project is open in another copy of the program:%2\n\n\"New project\" replaces that project by a "
     "new one; its positions are then in no file. The other copy is told at the next step and keeps its positions "
     "on screen. Replace the project by a new one?"},
    {FileText::NewProjectOverMany,
     "%1: this project is open in %2 other copies of the program:%3\n\n\"New project\" replaces that project by "
     "a new one; its positions are then in no file. The other copies are told at the next step and keep their "
     "positions on screen. Replace the project by a new one?"},
    {FileText::NewProjectUsersUnknown,
     "%1: who has this project open cannot be read:\n%2\n\nIt may be open in another copy of the program. "
     "\"New project\" replaces that project by a new one; its positions are then in no file. Replace the project "
     "by a new one?"},
    {FileText::NotXmlFrom,
     "%1: this is not a project file: from line %2, column %3 on, the file cannot be read as XML."},
    {FileText::NotAProjectRoot, "The file is not a project file (the root element \"%1\" is missing)."},
    {FileText::NotAFloatingPoint, "'%1' is not a valid floating point value"},
    {FileText::ProjectZerosFrom,
     "%1: from line %2, column %3 on, the file holds only zero bytes; it is damaged (written incompletely or "
     "overwritten). It is neither opened nor changed. Open a backup of the project."},
    {FileText::ProjectZeroByte,
     "%1: line %2, column %3 holds a zero byte, which no project file holds; the file is damaged. It is neither "
     "opened nor changed. Open a backup of the project."},
    {FileText::ProjectAfterEnd,
     "%1: more content follows the end of the project from line %2, column %3 on; the file is damaged. It is "
     "neither opened nor changed. Open a backup of the project."},
    {FileText::ProjectTooLarge,
     "%1: the file is larger than %2 MB, larger than any project file. It is neither opened nor changed. Open a "
     "backup of the project."},
    {FileText::ProjectNotOpened, "The project cannot be opened; the file stays unchanged."},
    {FileText::RescueWholeOne, "1 position stands whole in it: %1."},
    {FileText::RescueWholeMany, "%1 positions stand whole in it: %2."},
    {FileText::RescueNotWhole, "Not readable whole: %1."},
    {FileText::RescuePartFrom, "a part from line %1 on"},
    {FileText::RescueMore, "and %1 more"},
    {FileText::RescueQuestion, "Take the whole positions over into a new file? The damaged file stays as it is."},
    {FileText::RescueFileName, "%1-rescued"},
    {FileText::RescueNotOntoDamaged, "%1: the damaged file stays as it is. Please choose another name for the new file."},
    {FileText::RescueNotWritten, "The positions could not be taken over into the new file."},
    {FileText::ListBadName, "%1: position %2 has no valid name (\"%3\"); letters and digits are allowed, not with a digit first."},
    {FileText::ListBadPieces, "%1: position \"%2\" has no valid number of pieces (\"%3\")."},
    {FileText::ListNoPosition, "%1: the file holds no position."},
    {FileText::ContentAfterRoot, "%1: more content follows the root element \"%2\"; the file is not well-formed XML."},
    {FileText::MissingPosition, "The file holds no position %1."},
    {FileText::ChangedByOther, "The file was changed by another program since it was opened."},
    {FileText::AnotherProject, "The file holds another project now: none of its positions is one of those loaded or saved here (another project was put in its place, saved or linked there). Nothing is written into that project, and nothing is loaded from it."},
    {FileText::PositionGone, "The position \"%1\" is no longer in the file."},
    {FileText::PositionTwice, "The position \"%1\" stands more than once in the file."},
    {FileText::LastPosition, "The position is the last one the file holds; a project file without a position cannot be opened."},
    {FileText::PositionPresent, "A position \"%1\" stands in the file already."},
    {FileText::PositionChanged, "The position \"%1\" was changed in the file by another program since it was loaded or saved."},
    {FileText::NewContentRefused, "%1: the new content would not be a project file that opens again (%2); the file was not replaced."},
    {FileText::NewContentCount, "%1 instead of %2 positions"},
    {FileText::NewContentOutside, "a position lies outside the content"},
    {FileText::NewContentBeside, "content beside the root element"},
    {FileText::NewContentBetween, "an element between the positions"},
    {FileText::NewContentNamed, "position %1 is named \"%2\" instead of \"%3\""},
    {FileText::NewContentNotWhole, "position %1 is no whole element"},
    {FileText::NewContentEmpty, "no position"},
    {FileText::ListMismatch, "%1: the position list does not fit the file."},
    {FileText::BadPositionName, "%1: \"%2\" is not a valid position name."},
    {FileText::BadPieceCount, "%1: \"%2\" is not a valid number of pieces."},
};

// Singular and plural are the same in the Age texts here, but both rows stay because every id
// needs its row at its own index. Punctuation is full-width and brings its own spacing, so
// UserLineElsewhere begins without the space it has in the other two languages. The placeholders
// remain plain ASCII: a full-width percent sign or digit would not be recognised by Render and
// would be shown as text.
constexpr Entry kChinese[] = {
    {FileText::PathReason, "%1：%2"},
    {FileText::SystemError, "系统错误 %1"},
    {FileText::LinkAtName, "%1：此处是一个链接。为了不读取或覆盖其他文件，程序不跟随该链接。"},
    {FileText::NotARegularFile, "%1：此处不是普通文件，而是%2。程序既不读取也不写入它。"},
    {FileText::KindFifo, "管道（FIFO）"},
    {FileText::KindSocket, "套接字"},
    {FileText::KindDevice, "设备文件"},
    {FileText::KindFolder, "文件夹"},
    {FileText::KindOther, "其他对象"},
    {FileText::NameTooLong, "%1：文件名过长：共 %2 字节，文件系统每个名称最多允许 %3 字节。"},
    {FileText::ReplacedWhileOpened, "%1：打开文件时，该文件被另一个文件替换。"},
    {FileText::OldFileNotRemoved, "%1：无法删除旧文件：%2。"},
    {FileText::FileBecameShorter, "%1：读取时文件变短了。"},
    {FileText::WaitEndedByUser, "%1：已取消等待另一个程序；没有向文件写入任何内容。"},
    {FileText::WaitingForOther, "另一个程序正在写入文件 %1。\n正在等待它完成 … %2 秒"},
    {FileText::CancelWait, "取消"},
    {FileText::LockFolder, "%1：%2。无法在此文件夹中创建锁文件；没有锁，文件不会被写入。"},
    {FileText::LockLink, "%1：锁文件的位置上是一个链接。程序不跟随它；没有锁，文件不会被写入。"},
    {FileText::LockNotRegular, "%1：锁文件的位置上不是普通文件，而是%2。请将其删除；没有锁，文件不会被写入。"},
    {FileText::LockNotOpened, "%1：无法打开锁文件：%2；没有锁，文件不会被写入。"},
    {FileText::LockOwner, "%1：%2。锁文件属于 %3，%4 无权打开它；没有锁，文件不会被写入。"},
    {FileText::LockUnsupported, "%1：%2。此处无法锁定文件；没有锁，文件不会被写入。"},
    {FileText::LockStalled, "%1：另一个程序正在写入该文件，已有 %2 秒没有进展，并且不释放它。"},
    {FileText::LockBusy, "%1：另一个程序正在写入该文件。"},
    {FileText::LockStalledUsers, " 以下程序打开了它："},
    {FileText::UserLine, "%1，在 %2 上，自 %3 起"},
    {FileText::UserLineElsewhere, "（最后一次报告在 %1前；无法从这里检查它是否仍在运行）"},
    {FileText::MoreUsers, "… 以及另外 %1 个"},
    {FileText::DateFormat, "%Y-%m-%d %H:%M"},
    {FileText::AgeDay, "%1 天"},
    {FileText::AgeDays, "%1 天"},
    {FileText::AgeHour, "%1 小时"},
    {FileText::AgeHours, "%1 小时"},
    {FileText::AgeMinute, "%1 分钟"},
    {FileText::AgeMinutes, "%1 分钟"},
    {FileText::AgeUnderMinute, "不到一分钟"},
    {FileText::NameCutMark, "…"},
    {FileText::NotEntered, "%1\n\n本程序副本无法将自己登记为该项目的使用者。因此其他副本看不到该项目在此处已打开，"
                           "在用“另存为”替换它之前也不会询问。最好将您的工作保存在您有写入权限的文件夹中。"},
    {FileText::UsersUnknown, "%1：无法读取谁打开了此项目：\n%2\n\n它可能在本程序的另一个副本中打开。"
                             "“另存为”会用本项目替换那个项目；那个项目的位置将不再保存在任何文件中。要替换该项目吗？"},
    {FileText::NewProjectOverOne, "%1：此项目已在本程序的另一个副本中打开：%2\n\n“新项目”将用一个新项目替换该项目；"
                                  "该项目的位置将不再存在于任何文件中。另一个副本将在下一步得知此事，并在屏幕上保留其位置。"
                                  "是否用新项目替换该项目？"},
    {FileText::NewProjectOverMany, "%1：此项目已在本程序的 %2 个其他副本中打开：%3\n\n“新项目”将用一个新项目替换该项目；"
                                   "该项目的位置将不再存在于任何文件中。其他副本将在下一步得知此事，并在屏幕上保留其位置。"
                                   "是否用新项目替换该项目？"},
    {FileText::NewProjectUsersUnknown, "%1：无法读取谁打开了此项目：\n%2\n\n它可能在本程序的另一个副本中打开。"
                                       "“新项目”会用一个新项目替换那个项目；那个项目的位置将不再保存在任何文件中。"
                                       "是否用新项目替换该项目？"},
    {FileText::NotXmlFrom, "%1：这不是项目文件：从第 %2 行第 %3 列起，该文件无法作为 XML 读取。"},
    {FileText::NotAProjectRoot, "该文件不是项目文件（缺少根元素“%1”）。"},
    {FileText::NotAFloatingPoint, "“%1”不是有效的浮点数"},
    {FileText::ProjectZerosFrom, "%1：从第 %2 行第 %3 列起，该文件只含零字节；文件已损坏（写入不完整或被覆盖）。"
                                 "该文件不会被打开，也不会被更改。请打开该项目的备份。"},
    {FileText::ProjectZeroByte, "%1：第 %2 行第 %3 列有一个零字节，项目文件中不会有零字节；文件已损坏。"
                                "该文件不会被打开，也不会被更改。请打开该项目的备份。"},
    {FileText::ProjectAfterEnd, "%1：项目结束之后，从第 %2 行第 %3 列起还有其他内容；文件已损坏。"
                                "该文件不会被打开，也不会被更改。请打开该项目的备份。"},
    {FileText::ProjectTooLarge, "%1：该文件大于 %2 MB，超过任何项目文件的大小。该文件不会被打开，也不会被更改。"
                                "请打开该项目的备份。"},
    {FileText::ProjectNotOpened, "无法打开该项目；文件保持不变。"},
    {FileText::RescueWholeOne, "其中有 1 个位置完整：%1。"},
    {FileText::RescueWholeMany, "其中有 %1 个位置完整：%2。"},
    {FileText::RescueNotWhole, "无法完整读取：%1。"},
    {FileText::RescuePartFrom, "从第 %1 行起的一部分"},
    {FileText::RescueMore, "以及另外 %1 个"},
    {FileText::RescueQuestion, "要把完整的位置转存到一个新文件中吗？已损坏的文件保持原样。"},
    {FileText::RescueFileName, "%1-恢复"},
    {FileText::RescueNotOntoDamaged, "%1：已损坏的文件保持原样。请为新文件另选一个名称。"},
    {FileText::RescueNotWritten, "无法将这些位置转存到新文件中。"},
    {FileText::ListBadName, "%1：第 %2 个位置没有有效的名称（“%3”）；允许使用字母和数字，但不能以数字开头。"},
    {FileText::ListBadPieces, "%1：位置“%2”没有有效的件数（“%3”）。"},
    {FileText::ListNoPosition, "%1：文件中没有任何位置。"},
    {FileText::ContentAfterRoot, "%1：根元素“%2”之后还有其他内容；该文件不是格式正确的 XML。"},
    {FileText::MissingPosition, "文件中没有第 %1 个位置。"},
    {FileText::ChangedByOther, "自打开以来，该文件已被其他程序修改。"},
    {FileText::AnotherProject, "该文件现在包含另一个项目：其中的位置都不再是此处加载或保存的位置（另一个项目已被放到其位置、保存到此处或链接到此处）。程序不会向该项目写入任何内容，也不会从中加载任何内容。"},
    {FileText::PositionGone, "位置“%1”已不在文件中。"},
    {FileText::PositionTwice, "位置“%1”在文件中出现多次。"},
    {FileText::LastPosition, "该位置是文件中的最后一个位置；没有位置的项目文件无法打开。"},
    {FileText::PositionPresent, "文件中已有名为“%1”的位置。"},
    {FileText::PositionChanged, "自加载或保存以来，位置“%1”已在文件中被其他程序修改。"},
    {FileText::NewContentRefused, "%1：新内容将不是可以再次打开的项目文件（%2）；文件未被替换。"},
    {FileText::NewContentCount, "%1 个位置，而不是 %2 个"},
    {FileText::NewContentOutside, "有一个位置不在内容之中"},
    {FileText::NewContentBeside, "根元素之外还有内容"},
    {FileText::NewContentBetween, "位置之间有一个元素"},
    {FileText::NewContentNamed, "第 %1 个位置名为“%2”，而不是“%3”"},
    {FileText::NewContentNotWhole, "第 %1 个位置不是完整的元素"},
    {FileText::NewContentEmpty, "没有位置"},
    {FileText::ListMismatch, "%1：位置列表与文件不符。"},
    {FileText::BadPositionName, "%1：“%2”不是有效的位置名称。"},
    {FileText::BadPieceCount, "%1：“%2”不是有效的件数。"},
};

// Each phrase begins with a capital letter, since it follows the colon of "%1: %2" as a sentence
// of its own, and ends without a full stop. The texts for ELOOP, ENXIO and ENODEV describe what
// stands at the path: open reports ELOOP for a link under O_NOFOLLOW, and ENXIO for a socket. The
// order of the rows does not matter to the lookup, but it must be the same in all three languages
// for SameCodes to hold.
constexpr Reason kGermanReasons[] = {
    {ENOENT, "Die Datei oder der Ordner ist nicht vorhanden"},
    {EACCES, "Keine Berechtigung"},
    {EPERM, "Der Vorgang ist nicht erlaubt"},
    {ENOSPC, "Auf dem Datenträger ist kein Platz mehr frei"},
    {EDQUOT, "Der Speicherplatz, der Ihnen zusteht, ist aufgebraucht"},
    {EROFS, "Das Dateisystem ist schreibgeschützt"},
    {EBUSY, "Die Datei wird vom System benutzt (etwa als Einhängepunkt eines anderen Dateisystems)"},
    {EEXIST, "Die Datei ist bereits vorhanden"},
    {EISDIR, "An dieser Stelle steht ein Ordner"},
    {ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
    {ENAMETOOLONG, "Der Name ist zu lang"},
    {ELOOP, "An dieser Stelle steht eine Verknüpfung, der nicht gefolgt wird"},
    {ENXIO, "An dieser Stelle steht keine gewöhnliche Datei"},
    {ENODEV, "An dieser Stelle steht keine gewöhnliche Datei"},
    {EIO, "Der Datenträger meldet einen Lese- oder Schreibfehler"},
    {EXDEV, "Die Datei liegt auf einem anderen Dateisystem"},
    {EMFILE, "Das Programm hat zu viele Dateien geöffnet"},
    {ENFILE, "Im System sind zu viele Dateien geöffnet"},
    {EFBIG, "Die Datei ist zu groß"},
    {ENOMEM, "Der Arbeitsspeicher reicht nicht aus"},
    {EINVAL, "Der Vorgang ist an dieser Stelle nicht möglich"},
    {ENOLCK, "Das Dateisystem kann keine Sperre mehr vergeben"},
    {ENOTSUP, "Das Dateisystem kann das nicht"},
    {ESTALE, "Die Datei auf dem Netzlaufwerk gilt nicht mehr; sie wurde anderswo ersetzt oder entfernt"},
    {ETIMEDOUT, "Das Netzlaufwerk antwortet nicht"},
    {ENOTCONN, "Das Netzlaufwerk ist nicht verbunden"},
    {EAGAIN, "Die Datei ist gerade nicht verfügbar"},
    {ETXTBSY, "Die Datei wird gerade als Programm ausgeführt"},
    {ENOTEMPTY, "Der Ordner ist nicht leer"},
    {EBADF, "Die Datei ist nicht geöffnet"},
    {EINTR, "Der Vorgang wurde unterbrochen"},
};

// These phrases begin in lower case, as they continue a sentence after a colon, and like the
// German ones they end without a full stop. A new code needs a row at the same place in the German
// and Chinese lists too, or the build stops at the static_assert.
constexpr Reason kEnglishReasons[] = {
    {ENOENT, "the file or folder does not exist"},
    {EACCES, "permission denied"},
    {EPERM, "the operation is not permitted"},
    {ENOSPC, "there is no space left on the disk"},
    {EDQUOT, "your disk quota is used up"},
    {EROFS, "the file system is read-only"},
    {EBUSY, "the file is in use by the system (as the mount point of another file system, for example)"},
    {EEXIST, "the file exists already"},
    {EISDIR, "a folder stands at this place"},
    {ENOTDIR, "a part of the path is not a folder"},
    {ENAMETOOLONG, "the name is too long"},
    {ELOOP, "a link stands at this place and is not followed"},
    {ENXIO, "what stands at this place is not an ordinary file"},
    {ENODEV, "what stands at this place is not an ordinary file"},
    {EIO, "the disk reports a read or write error"},
    {EXDEV, "the file lies on another file system"},
    {EMFILE, "the program has too many files open"},
    {ENFILE, "the system has too many files open"},
    {EFBIG, "the file is too large"},
    {ENOMEM, "there is not enough memory"},
    {EINVAL, "the operation is not possible at this place"},
    {ENOLCK, "the file system cannot give any more locks"},
    {ENOTSUP, "the file system does not support this"},
    {ESTALE, "the file on the network share is no longer valid; it was replaced or removed elsewhere"},
    {ETIMEDOUT, "the network share does not answer"},
    {ENOTCONN, "the network share is not connected"},
    {EAGAIN, "the file is not available at the moment"},
    {ETXTBSY, "the file is being run as a program"},
    {ENOTEMPTY, "the folder is not empty"},
    {EBADF, "the file is not open"},
    {EINTR, "the operation was interrupted"},
};

// No phrase ends with "。", because the patterns add it themselves: LockFolder has "%1：%2。", so a
// stop here would appear twice.
constexpr Reason kChineseReasons[] = {
    {ENOENT, "文件或文件夹不存在"},
    {EACCES, "没有权限"},
    {EPERM, "不允许此操作"},
    {ENOSPC, "磁盘空间已满"},
    {EDQUOT, "您的磁盘配额已用完"},
    {EROFS, "文件系统为只读"},
    {EBUSY, "该文件正被系统使用（例如作为另一个文件系统的挂载点）"},
    {EEXIST, "文件已存在"},
    {EISDIR, "此处是一个文件夹"},
    {ENOTDIR, "路径中有一部分不是文件夹"},
    {ENAMETOOLONG, "名称过长"},
    {ELOOP, "此处是一个链接，程序不跟随它"},
    {ENXIO, "此处不是普通文件"},
    {ENODEV, "此处不是普通文件"},
    {EIO, "磁盘报告读写错误"},
    {EXDEV, "文件位于另一个文件系统上"},
    {EMFILE, "本程序打开的文件过多"},
    {ENFILE, "系统中打开的文件过多"},
    {EFBIG, "文件过大"},
    {ENOMEM, "内存不足"},
    {EINVAL, "此处无法执行该操作"},
    {ENOLCK, "文件系统无法再提供锁"},
    {ENOTSUP, "文件系统不支持此操作"},
    {ESTALE, "网络驱动器上的文件已失效；它已在别处被替换或删除"},
    {ETIMEDOUT, "网络驱动器没有响应"},
    {ENOTCONN, "网络驱动器未连接"},
    {EAGAIN, "文件暂时不可用"},
    {ETXTBSY, "该文件正作为程序运行"},
    {ENOTEMPTY, "文件夹不是空的"},
    {EBADF, "文件未打开"},
    {EINTR, "操作被中断"},
};

// Every table holds every message, in the order of FileText, and the same system errors.
constexpr bool Complete(std::span<const Entry> texts)
{
    // Count is the number of messages, being the enumerator after the last one. A new id before it
    // without a row in some table makes the sizes differ, and the build fails at the static_assert
    // below.
    if (texts.size() != size_t(FileText::Count))
        return false;
    // Equal sizes alone would let two swapped rows or a duplicate through. With rows 0 and 1
    // exchanged, texts[0].id would be SystemError while FileText(0) is PathReason, and the check
    // fails. Only ids are compared: that the placeholders of a message agree between languages has
    // to be seen to by hand.
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i].id != FileText(i))
            return false;
    // From here on it is certain that row i holds message i for each i below Count, the rule on
    // which the direct indexing in FileTextIn rests.
    return true;
}
// Compares codes row by row, so the two lists need the same codes in the same order, not merely
// the same set. That makes an error known in one language known in the other, so that no language
// falls back to the bare number where another has a phrase.
constexpr bool SameCodes(std::span<const Reason> a, std::span<const Reason> b)
{
    // Has to come before the loop, which runs over the length of `a` and reads `b` at the same
    // index; a shorter `b` would be read past its end.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].code != b[i].code)
            return false;
    return true;
}
// A table with a missing, additional or misplaced message does not compile, so FileTextIn needs no
// check of the ids while the program runs. The table of a further language has to be added to this
// line as well.
static_assert(Complete(kGerman) && Complete(kEnglish) && Complete(kChinese));
// Comparing the German list with each of the others is enough: if both equal it, they equal one
// another.
static_assert(SameCodes(kGermanReasons, kEnglishReasons) && SameCodes(kGermanReasons, kChineseReasons));

// The index in this array is the language number that the functions below take and return: 0
// German, 1 English, 2 Chinese. Reordering the rows would change what a number means to every
// caller. The range checks use std::size, so a row added at the end is accepted by them without
// further change.
constexpr Table kTables[] = {
    {kGerman, kGermanReasons},
    {kEnglish, kEnglishReasons},
    {kChinese, kChineseReasons},
};

// Hands out the one language setting of the whole process, shared by SetFileTextLanguage and
// FileTextLanguage; it is not kept per thread. Being atomic, it may be set by one thread while
// others are building messages.
std::atomic<int>& Language()
{
    // Starts as 0, so messages made before any call of SetFileTextLanguage are German. The
    // constant initial value also means that a static initialiser elsewhere may ask for a text
    // without depending on the order in which files are initialised.
    static std::atomic<int> language{0};
    return language;
}

// Finds the table for any number at all, so its callers need no check of their own: 2 gives the
// Chinese table, while -1 and 3 both give the German one. The reference is to a constexpr array
// and stays valid as long as the program runs.
const Table& TableOf(int language)
{
    // The size is cast to int so that both sides of the comparison are signed. The lower bound has
    // to be tested too, since a negative number would pass the upper one and index before the
    // array.
    return language >= 0 && language < int(std::size(kTables)) ? kTables[language] : kTables[0];
}

// `pattern` with "%1" … "%9" replaced by the arguments; an argument's own "%" stays as it is.
std::string Render(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    std::string text;
    // Room for the pattern and a little more, to save reallocations. It is no limit: longer
    // arguments make the string grow as usual.
    text.reserve(pattern.size() + 64);
    // Going byte by byte is right for the German and Chinese texts as well, because in UTF-8 no
    // byte of a multi-byte character has the value of "%" or of a digit.
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The length is tested before the next byte is read, so a "%" at the very end is copied as
        // text and nothing is read past the view. One digit is taken and no more: "%10" is the
        // first argument followed by "0". "%0" and "%d" are not placeholders and stay. There is no
        // escape either: "%%1" gives a percent sign followed by the first argument.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // The digits count from 1 and the arguments from 0, so "%1" gives index 0 and "%9"
            // index 8.
            const size_t index = size_t(pattern[i + 1] - '1');
            // A placeholder without an argument vanishes from the text instead of reading past the
            // list: "%1: %2" with the single argument "a" gives "a: ". Arguments that no
            // placeholder names are ignored.
            if (index < arguments.size())
                text += *(arguments.begin() + index);
            // Steps from the percent sign to its digit; the loop's own increment then moves past
            // the digit. Without this the digit would be copied behind the argument.
            ++i;
            continue;
        }
        // Everything that is no placeholder arrives here, including a "%" before a letter, which
        // is how DateFormat keeps its "%d.%m.%Y %H:%M".
        text += pattern[i];
    }
    return text;
}
}  // namespace

// Changes the language for all threads at once. It affects texts built afterwards; strings already
// returned are copies and keep the language they were made in.
void SetFileTextLanguage(int language)
{
    // A number without a table is replaced by 0 before it is stored, so FileTextLanguage reports
    // only numbers that have one: after a call with 7 it returns 0, not 7. TableOf repeats the
    // check because FileTextIn and SystemReasonIn take their number straight from the caller.
    Language().store(language >= 0 && language < int(std::size(kTables)) ? language : 0);
}

// The number in force, in the order of kTables. A caller who builds one text from several messages
// can read it once and pass it to FileTextIn and SystemReasonIn, so that all the parts are in one
// language even if the setting changes meanwhile.
int FileTextLanguage()
{
    return Language().load();
}

// Gives a message in the named language without touching the process-wide setting. With id AgeDays
// and the argument "3", language 1 gives "3 days" and language 0 gives "3 Tagen". The caller has
// to supply the arguments in the order of the placeholders' numbers, which is the same for all
// languages.
std::string FileTextIn(int language, FileText id, std::initializer_list<std::string_view> arguments)
{
    // Copies only a pointer and a length; the rows themselves are static.
    const std::span<const Entry> texts = TableOf(language).texts;
    const size_t index = size_t(id);
    // FileText::Count, or a number cast to FileText that lies beyond it, has no row and gives an
    // empty string rather than a read past the table. For every real id the compile-time check has
    // made sure that the row at this index belongs to it.
    return index < texts.size() ? Render(texts[index].text, arguments) : std::string();
}

// The same message in the language set at the moment of the call. The setting is read anew each
// time, so a change takes effect with the next message.
std::string FileTextOf(FileText id, std::initializer_list<std::string_view> arguments)
{
    return FileTextIn(FileTextLanguage(), id, arguments);
}

// Turns an errno value into a phrase in the named language. The wording depends on that number
// alone and not on the locale of the process, as the text of strerror would. The phrase names no
// file; PathSystemReason adds the path.
std::string SystemReasonIn(int language, int code)
{
    // A linear search is enough for a list of a few dozen rows that is consulted after a failure.
    for (const Reason& reason : TableOf(language).reasons)
        if (reason.code == code)
            return reason.text;
    // A code without a row still tells the user something that can be looked up: 9999 gives
    // "Systemfehler 9999" in language 0 and "system error 9999" in language 1. The language is
    // passed on so that the fallback matches the one asked for. The temporary from to_string lives
    // until the end of the full expression, and by then Render has copied its characters.
    return FileTextIn(language, FileText::SystemError, {std::to_string(code)});
}

// Takes the code as an argument and does not read errno. The caller should save errno directly
// after the failed call, since a close or another library call in between may change it.
std::string SystemReason(int code)
{
    return SystemReasonIn(FileTextLanguage(), code);
}

// For a failed operation on a file: in English, "/data/a.xml" with ENOENT gives "/data/a.xml: the
// file or folder does not exist". The result has no full stop, like the reason itself, so that it
// can also stand inside a longer message.
std::string PathSystemReason(const std::string& path, int code)
{
    // The colon comes from the PathReason pattern and not from the code, because Chinese uses the
    // full-width "：" without a space. The reason is a temporary that is viewed, not owned, by the
    // argument list; it lasts until FileTextOf has returned its own copy.
    return FileTextOf(FileText::PathReason, {path, SystemReason(code)});
}
