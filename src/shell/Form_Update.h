#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/network.h"
#include "texts/form_text_members.h"

class QProgressBar;
class TBitBtn;
class TImage;
class TLabel;
class TMemo;

// The update dialog: compares the program's build number with the one in the version file of the
// update server, downloads the installer of a newer build into the update folder and starts it.
class TFormUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit TFormUpdate(QWidget* owner);

    TImage* Image_Logo_U = nullptr;
    TLabel* L_AktuelleVer = nullptr;
    TLabel* L_AVer = nullptr;      // the program's version
    TLabel* L_NVer = nullptr;      // hidden: the server's version text
    TLabel* L_AVerNum = nullptr;   // hidden: the program's build number
    TLabel* L_Hinweis = nullptr;   // the result of the check
    QProgressBar* ProgressBar_Update = nullptr;
    TBitBtn* BitBtn_Prufen = nullptr;
    TBitBtn* BitBtn_Download = nullptr;
    TBitBtn* BitBtn_Install = nullptr;
    TBitBtn* BitBtn_Close = nullptr;
    TMemo* Memo1 = nullptr;  // hidden: the lines of the version file

    int32_t ServerBuild = 0;
    int32_t OwnBuild = 0;
    // The SHA-256 of the installer as the version file's third line gives it (lower-case hex), or
    // empty when the line is missing or is no checksum; the fourth line's signature over it and the
    // build number. No installer runs unless both hold.
    std::string InstallerChecksum;
    std::string InstallerSignature;
    // The settings allow the update server a connection without TLS; the hint then says so.
    bool ConnectionMayBePlain = false;

    std::string& UpToDateText = FormTextMember("FormUpdate", "UpToDateText");
    std::string& NewVersionTextHead = FormTextMember("FormUpdate", "NewVersionTextHead");
    std::string& NewVersionTextTail = FormTextMember("FormUpdate", "NewVersionTextTail");

    // Starts the installer (an absolute path) as a program of its own (no shell); false when it
    // could not be started. Then ends this program through the main window's close, which asks to save first.
    // Tests stand in for both.
    std::function<bool(const QString& program)> StartProgram;
    std::function<void()> EndProgram;

    void FormShow();
    void FormActivate();
    void BitBtn_PrufenClick();
    void BitBtn_DownloadClick();
    void BitBtn_InstallClick();
    void BitBtn_CloseClick();
    void IdFTP1WorkBegin(TransferDirection direction);
    void IdFTP1Work(TransferDirection direction, int64_t bytesSoFar);
    void IdFTP1WorkEnd(TransferDirection direction);

    // Reads the update server's version file into Memo1, L_NVer and ServerBuild, and the program's
    // build number into L_AVerNum and OwnBuild. Throws on a transfer error or a build number that
    // is not a whole number.
    void ReadVersionFile();

    // Where the installer is saved: an absolute path in the update folder, or in the default update
    // folder when the settings name none.
    static std::string InstallerPath();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    TransferProgress Progress();
};

extern TFormUpdate* FormUpdate;
