/*
 * Checks a server for a newer build of the program, downloads its installer and starts it after
 * verifying it. Each show of the box runs the check: ReadVersionFile fills the build numbers, the
 * checksum and the signature, and these fields decide what the download and install steps do
 * later. Both transfers report through the same three progress handlers, which move the gauge and
 * swap the buttons. The steps therefore depend on their order: the install step verifies the file
 * against the values of the last check.
 */
#include "shell/Form_Update.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "platform/controls.h"
#include "platform/core/atomic_file.h"
#include "platform/core/exception_box.h"
#include "platform/core/message_box.h"
#include "platform/core/signature.h"
#include "platform/memo.h"
#include "shell/Form_00_Haupt.h"
#include "shell/Form_Video_Laden.h"
#include "shell/program_folder.h"
#include "shell/update_server.h"
#include "shell/version_info.h"
#include "model/text_language.h"

TFormUpdate* FormUpdate = nullptr;

namespace {

// The gauge counts up to this many bytes, whatever the size of the file.
constexpr int kGaugeMaximum = 4089668;

// Cuts blanks, tabs and line ends from both ends: in " 12\r" the first kept character is at 1 and
// the last at 2, so two characters from 1 remain. Text of nothing else gives an empty string.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole decimal number, the whole text of it; throws with `what` named otherwise.
int32_t WholeNumber(const std::string& text, const std::string& what)
{
    const std::string digits = Trimmed(text);
    int32_t value = 0;
    // from_chars stops at the first character that does not fit, so the end is compared as well:
    // "12a" yields 12 but stops before the "a" and is refused. An empty text and a number beyond
    // 32 bits are refused too.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw std::runtime_error("\"" + digits + "\" ist keine gültige ganze Zahl (" + what + ").");
    return value;
}

bool IsHexText(const std::string& text, size_t digits)
{
    if (text.size() != digits)
        return false;
    for (const char c : text) {
        // The cast is needed because isxdigit is undefined for negative values, which a plain char
        // can hold.
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool English()
{
    return Form00_Haupt && InEnglish(*Form00_Haupt);
}

bool Online()
{
    // 0 means that a connection can be made. Without a main window there is nothing to ask, and
    // the answer is offline.
    return Form00_Haupt && Form00_Haupt->CheckInternetConnection() == 0;
}

TLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* label = new TLabel(parent, QString::fromLatin1(name));
    label->setText(text);
    label->move(left, top);
    label->adjustSize();
    return label;
}

TBitBtn* AddButton(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* button = new TBitBtn(parent, QString::fromLatin1(name));
    button->setText(text);
    button->setGeometry(place);
    button->setAutoRaise(false);  // a dialog button, framed, not a flat tool-bar button
    return button;
}

}  // namespace

TFormUpdate::TFormUpdate(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FormUpdate"));
    setWindowTitle(QStringLiteral("Update"));
    setModal(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    setFont(font);
    setFixedSize(440, 250);

    Image_Logo_U = new TImage(this, QStringLiteral("Image_Logo_U"));
    Image_Logo_U->setGeometry(16, 12, 199, 42);
    Image_Logo_U->setScaledContents(true);

    L_AktuelleVer = AddLabel(this, "L_AktuelleVer", QStringLiteral("Aktuelle Version: "), 16, 72);
    L_AVer = AddLabel(this, "L_AVer", QString(), 130, 72);
    L_NVer = AddLabel(this, "L_NVer", QString(), 16, 92);
    L_NVer->hide();
    L_AVerNum = AddLabel(this, "L_AVerNum", QString(), 230, 92);
    L_AVerNum->hide();
    L_Hinweis = AddLabel(this, "L_Hinweis", QString(), 16, 100);
    L_Hinweis->setWordWrap(true);
    L_Hinweis->setGeometry(16, 100, 408, 48);
    L_Hinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L_Hinweis->hide();

    ProgressBar_Update = new QProgressBar(this);
    ProgressBar_Update->setObjectName(QStringLiteral("ProgressBar_Update"));
    ProgressBar_Update->setGeometry(16, 150, 408, 18);
    ProgressBar_Update->setTextVisible(false);
    ProgressBar_Update->hide();

    BitBtn_Prufen = AddButton(this, "BitBtn_Prufen", QStringLiteral("Auf Aktualisierung prüfen"), {16, 200, 190, 28});
    BitBtn_Download = AddButton(this, "BitBtn_Download", QStringLiteral("Herunterladen"), {214, 200, 112, 28});
    BitBtn_Download->hide();
    // Shares its rectangle with the download button, so wherever one of the two is newly offered
    // the other is hidden.
    BitBtn_Install = AddButton(this, "BitBtn_Install", QStringLiteral("Installieren"), {214, 200, 112, 28});
    BitBtn_Install->hide();
    BitBtn_Close = AddButton(this, "BitBtn_Close", QStringLiteral("Schließen"), {334, 200, 90, 28});

    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->hide();

    BitBtn_Prufen->OnClick = [this] { BitBtn_PrufenClick(); };
    BitBtn_Download->OnClick = [this] { BitBtn_DownloadClick(); };
    BitBtn_Install->OnClick = [this] { BitBtn_InstallClick(); };
    BitBtn_Close->OnClick = [this] { BitBtn_CloseClick(); };

    // Started detached, the installer keeps running after this program has ended.
    StartProgram = [](const QString& program) { return QProcess::startDetached(program, {}); };
    // Closes the main window instead of ending the process, so the window's own close handling
    // still runs.
    EndProgram = [] {
        if (Form00_Haupt)
            Form00_Haupt->close();
    };
}

void TFormUpdate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow starts the version check, which can throw, and Qt does not support exceptions that
    // leave an event handler; hence the wrapper.
    RunHandler([this] { FormShow(); });
}

bool TFormUpdate::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

std::string TFormUpdate::InstallerPath()
{
    // The folder is read anew at each call, so the download and the install meet at the same file
    // only while the setting stays unchanged. An empty setting falls back to the default folder.
    QString folder = Form00_Haupt ? QString::fromStdString(Form00_Haupt->Update_Pfad) : QString();
    if (folder.isEmpty())
        folder = DefaultUpdateFolder();
    // A relative path would depend on the working folder, and a bare name would be looked up in PATH.
    return QFileInfo(folder + QString::fromLatin1(UpdateInstallerFile)).absoluteFilePath().toStdString();
}

// Ties a transfer to the three handlers below. The callbacks hold this object's pointer, so the
// box must outlive the transfer.
TransferProgress TFormUpdate::Progress()
{
    TransferProgress progress;
    progress.begin = [this](TransferDirection direction) { IdFTP1WorkBegin(direction); };
    progress.work = [this](TransferDirection direction, int64_t bytes) { IdFTP1Work(direction, bytes); };
    progress.end = [this](TransferDirection direction) { IdFTP1WorkEnd(direction); };
    return progress;
}

void TFormUpdate::FormShow()
{
    Image_Logo_U->setPixmap(QPixmap(QStringLiteral(":/rdtq/Korvesta_Logo.png")));
    L_AktuelleVer->adjustSize();
    L_AVer->setText(QString::fromStdString(ReadVersionValue("FileVersion")));
    // The number goes directly behind the caption, whose width was just measured again because its
    // text can differ in length.
    L_AVer->move(L_AktuelleVer->x() + L_AktuelleVer->width(), L_AktuelleVer->y());
    L_AVer->adjustSize();
    L_NVer->hide();
    L_Hinweis->hide();
    L_Hinweis->setText(QString::fromStdString(UpToDateText));
    BitBtn_Download->hide();
    BitBtn_Install->hide();
    ProgressBar_Update->hide();
    BitBtn_PrufenClick();
}

void TFormUpdate::FormActivate()
{
    if (Form_VideoLaden) {
        Form_VideoLaden->resize(0, 0);
        Form_VideoLaden->close();
    }
}

// Reads four lines: the version text, the build number, the checksum and the signature. Fields are
// set one after the other, so an exception halfway leaves the earlier ones with new values. A
// missing line reads as empty, which is an error for the build number but not for the other three.
void TFormUpdate::ReadVersionFile()
{
    Network* network = CurrentNetwork();
    if (!network)
        throw NetworkError("Das Programm hat keinen Netzwerkzugang.");
    const ServerSettings settings = ReadServerSettings();
    const std::string content = network->Download(settings.versionAccount,
                                                  std::string(UpdateServerFolder) + UpdateVersionFile, Progress(),
                                                  kLargestVersionFileBytes);
    ConnectionMayBePlain = settings.versionAccount.allowUnencrypted;
    Memo1->SetText(QString::fromUtf8(content.data(), qsizetype(content.size())));
    QStringList lines = Memo1->Text().split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Files with CR LF line ends would otherwise keep a CR at the end of the version text
        // shown to the user.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    L_NVer->setText(lines.value(0));
    ServerBuild = WholeNumber(lines.value(1).toStdString(), std::string(UpdateVersionFile) + ", Zeile 2");
    const std::string checksum = LowerCase(Trimmed(lines.value(2).toStdString()));
    // A SHA-256 checksum is 32 bytes, thus 64 hex digits. Anything else is stored as empty, and
    // BitBtn_InstallClick refuses to start an installer without a checksum.
    InstallerChecksum = IsHexText(checksum, 64) ? checksum : std::string();
    const std::string signature = LowerCase(Trimmed(lines.value(3).toStdString()));
    InstallerSignature = IsHexText(signature, 128) ? signature : std::string();
    L_AVerNum->setText(QString::fromStdString(ReadVersionValue("Comments")));
    // The program's own build number comes from the "Comments" entry of its version data, so that
    // entry must hold a whole number and nothing else.
    OwnBuild = WholeNumber(L_AVerNum->text().toStdString(), "Build-Nummer des Programms");
}

void TFormUpdate::BitBtn_PrufenClick()
{
    Memo1->clear();
    if (!Online())
        return;
    // A check that fails leaves the buttons as they were (the end of its transfer has moved them).
    const bool downloadShown = !BitBtn_Download->isHidden();
    // isHidden tells the button's own state; isVisible would also be false whenever the box itself
    // is not on screen.
    const bool installShown = !BitBtn_Install->isHidden();
    const bool closeShown = !BitBtn_Close->isHidden();
    try {
        ReadVersionFile();
    } catch (...) {
        BitBtn_Download->setVisible(downloadShown);
        BitBtn_Install->setVisible(installShown);
        BitBtn_Close->setVisible(closeShown);
        throw;
    }
    // Equal builds count as up to date: with own build 120, a server build of 120 offers nothing
    // and 121 offers the download.
    if (OwnBuild >= ServerBuild) {
        L_Hinweis->setText(QString::fromStdString(UpToDateText));
        L_Hinweis->show();
        BitBtn_Download->hide();
        BitBtn_Install->hide();
        return;
    }
    QString hint = QString::fromStdString(NewVersionTextHead) + L_NVer->text() + QString::fromStdString(NewVersionTextTail);
    if (ConnectionMayBePlain) {
        hint += English() ? QStringLiteral("\nThe connection to the update server may not be encrypted.")
                          : QStringLiteral("\nDie Verbindung zum Update-Server ist möglicherweise nicht verschlüsselt.");
    }
    L_Hinweis->setText(hint);
    L_Hinweis->show();
    BitBtn_Download->show();
    // The end of the version file's transfer has already shown this button, although no installer
    // has been fetched yet.
    BitBtn_Install->hide();
    BitBtn_Close->show();
}

void TFormUpdate::BitBtn_DownloadClick()
{
    BitBtn_Close->hide();
    ProgressBar_Update->setValue(0);
    ProgressBar_Update->show();
    // close() does not leave the method; the test that follows does.
    if (OwnBuild >= ServerBuild)
        close();
    if (!Online() || OwnBuild >= ServerBuild)
        return;
    try {
        // Nothing follows a successful download here: IdFTP1WorkEnd, reached through Progress(),
        // swaps the download button for the install button.
        CurrentNetwork()->DownloadToFile(ReadServerSettings().downloadAccount,
                                         std::string(UpdateServerFolder) + UpdateInstallerFile, InstallerPath(),
                                         Progress(), kLargestInstallerBytes);
    } catch (...) {
        // A failed download offers the download again and never the install of a file it did not get.
        BitBtn_Install->hide();
        BitBtn_Download->show();
        BitBtn_Close->show();
        ProgressBar_Update->hide();
        throw;
    }
}

void TFormUpdate::BitBtn_InstallClick()
{
    // Closing only hides the box. Its fields are still read below, so the box must not be deleted
    // on close.
    close();
    const std::string path = InstallerPath();
    const auto refuse = [](const std::string& text) {
        ShowMessageBox(text, "Korvesta", MsgButtons::Ok, MsgIcon::Error);
    };
    // The bytes that are checked are the bytes that run: they are read once, checked, and written
    // into a new folder that no other user can write into, from where that very file is started.
    // Only the file the download wrote is read: a link planted at its name is not followed.
    std::string installer;
    std::string error;
    const QFileInfo file(QString::fromStdString(path));
    // For a link, size() would report the target, so the size test is skipped and ReadWholeFile
    // does the refusing. A file above the limit is not read at all; error then stays empty, and
    // the checksum message further down reports it.
    const bool read = (file.isSymLink() || file.size() <= kLargestInstallerBytes) &&
                      ReadWholeFile(path, installer, &error, Links::Refused);
    if (!read && !error.empty()) {
        refuse(English() ? "The installer \"" + path + "\" is not started. " + error
                         : "Das Installationsprogramm \"" + path + "\" wird nicht gestartet. " + error);
        return;
    }
    // The conditions run from left to right, so an unread file or an empty checksum ends the test
    // before any hashing. The signature is checked over a text made from the build number and the
    // checksum together, which ties the file to the build the server announced.
    const bool genuine = read && !InstallerChecksum.empty() && Sha256Hex(installer) == InstallerChecksum &&
                         IsValidSignature(UpdateSignedText(ServerBuild, InstallerChecksum), InstallerSignature,
                                          ReadServerSettings().updatePublicKey);
    if (!genuine) {
        refuse(English() ? "The installer \"" + path +
                               "\" is not started: it does not match the checksum and the signature the update server gives for it."
                         : "Das Installationsprogramm \"" + path +
                               "\" wird nicht gestartet: es stimmt nicht mit der Prüfsumme und der Signatur des Update-Servers überein.");
        return;
    }
    const std::string folder = (QDir::tempPath() + QStringLiteral("/Korvesta-RDTQ-Update-")).toStdString();
    const std::string program = WriteIntoPrivateFolder(folder, UpdateInstallerFile, installer, &error);
    // An empty StartProgram is tested first, because calling an empty function object would throw.
    if (program.empty() || !StartProgram || !StartProgram(QString::fromStdString(program))) {
        refuse(English() ? "The installer \"" + path + "\" could not be started. " + error
                         : "Das Installationsprogramm \"" + path + "\" kann nicht gestartet werden. " + error);
        return;
    }
    // Reached only once the installer has started; after any refusal above, the program stays
    // open.
    if (EndProgram)
        EndProgram();
}

void TFormUpdate::BitBtn_CloseClick()
{
    close();
}

void TFormUpdate::IdFTP1WorkBegin(TransferDirection direction)
{
    if (direction == TransferDirection::Read)
        ProgressBar_Update->setMaximum(kGaugeMaximum);
}

void TFormUpdate::IdFTP1Work(TransferDirection direction, int64_t bytesSoFar)
{
    // QProgressBar ignores a value above its maximum, so larger counts are cut to it: 5000000
    // bytes show as 4089668, a full bar. Taking the minimum in 64 bits also keeps the cast to int
    // in range.
    if (direction == TransferDirection::Read)
        ProgressBar_Update->setValue(int(std::min<int64_t>(bytesSoFar, ProgressBar_Update->maximum())));
}

// Runs for the version file as well as for the installer. BitBtn_PrufenClick therefore sets the
// buttons again after its transfer, whether that succeeded or failed.
void TFormUpdate::IdFTP1WorkEnd(TransferDirection /*direction*/)
{
    BitBtn_Install->move(BitBtn_Install->x(), BitBtn_Download->y());
    BitBtn_Download->hide();
    BitBtn_Install->show();
    BitBtn_Close->show();
}
