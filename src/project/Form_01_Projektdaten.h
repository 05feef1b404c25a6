#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;
class TEdit;
class TLabel;
class TMemo;
struct ProjectData;

// The project data dialog: construction project, component, office and editor for the report
// header, and the date. The project's name typed here becomes the project tree's column caption.
class TForm01_Projektdaten : public QDialog
{
    Q_OBJECT
public:
    explicit TForm01_Projektdaten(QWidget* owner);

    TLabel* L_Bauvorhaben = nullptr;
    TEdit* E_Bauvorhaben = nullptr;
    TLabel* L_Bauteil = nullptr;
    TEdit* E_Bauteil = nullptr;
    TLabel* L_BuroFirma = nullptr;
    TMemo* M_BuroFirma = nullptr;
    TLabel* L_Bearbeiter = nullptr;
    TEdit* E_Bearbeiter = nullptr;
    TLabel* L_Datum = nullptr;
    QDateEdit* DTP = nullptr;
    QPushButton* BitBtn_Projktdaten_OK = nullptr;
    QPushButton* BitBtn_Projktdaten_Abrechen = nullptr;

    // Empties the four texts and sets the date to today (a new project).
    void ClearProjectData();
    // The project's data as the fields hold them, and the fields showing `data` (the project tree's
    // head then shows the project's name): the project file's owner asks and tells through these.
    ProjectData ShownProjectData() const;
    void ShowProjectData(const ProjectData& data);

    void FormActivate();
    void BitBtn_Projktdaten_OKClick();
    void BitBtn_Projktdaten_AbrechenClick();
    // The office memo keeps at most four lines: a fifth goes at the next key or when it is left.
    void M_BuroFirmaKeyPress();
    void M_BuroFirmaExit();

    // Closing the dialog without OK leaves the project data as they were when it was opened.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The fields as they were when the dialog was shown.
    struct Fields
    {
        QString project;
        QString component;
        QString office;
        QString editor;
        QDate date;
    };
    Fields Current() const;
    void Restore(const Fields& fields);
    Fields shown_;
};

extern TForm01_Projektdaten* Form01_Projektdaten;
