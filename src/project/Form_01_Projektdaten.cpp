/*
 * Edits the project data in fields that are also where the running program keeps them: ProjectFile
 * reads them through the callback set in the constructor and fills or clears them through its
 * signals. Showing the dialog takes a snapshot of the fields, from which reject restores them and
 * against which OK decides whether the positions must be stored again. The project name is shared
 * with the tree, which reads it from this dialog's field, so changes to that field are followed by
 * a refresh of the tree's header.
 */
#include "project/Form_01_Projektdaten.h"

#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <QStyle>

#include "platform/controls.h"
#include "platform/memo.h"
#include "project/Form_01_Projektverwaltung.h"
#include "project/project_data.h"
#include "project/project_file.h"
#include "project/project_lifecycle.h"
#include "shell/Form_00_Haupt.h"

TForm01_Projektdaten* Form01_Projektdaten = nullptr;

namespace {
constexpr int kEditLimit = 40;   // characters
constexpr int kMemoLimit = 150;  // characters
constexpr int kMemoLines = 4;
}  // namespace

TForm01_Projektdaten::TForm01_Projektdaten(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form01_Projektdaten"));
    setWindowTitle(QStringLiteral("Projektdaten"));
    setModal(true);
    setFixedSize(341, 309);
    auto label = [this](TLabel*& target, const char* name, const char* text, int y) {
        target = new TLabel(this, QString::fromLatin1(name));
        target->setText(QString::fromUtf8(text));
        target->setGeometry(16, y, 300, 16);
    };
    auto edit = [this](TEdit*& target, const char* name, int y) {
        target = new TEdit(this, QString::fromLatin1(name));
        target->setGeometry(16, y, 309, 21);
        target->setMaxLength(kEditLimit);
    };
    label(L_Bauvorhaben, "L_Bauvorhaben", "Bauvorhaben", 10);
    edit(E_Bauvorhaben, "E_Bauvorhaben", 28);
    label(L_Bauteil, "L_Bauteil", "Bauteil", 56);
    edit(E_Bauteil, "E_Bauteil", 74);
    label(L_BuroFirma, "L_BuroFirma", "Büro / Firma", 102);
    M_BuroFirma = new TMemo(this, QStringLiteral("M_BuroFirma"));
    M_BuroFirma->setGeometry(16, 120, 309, 70);
    label(L_Bearbeiter, "L_Bearbeiter", "Bearbeiter", 196);
    edit(E_Bearbeiter, "E_Bearbeiter", 214);
    label(L_Datum, "L_Datum", "Datum", 242);
    // Replaces the geometry set by label(): this caption shares its row with the date field
    // starting at x 80, and the usual width of 300 would run across it.
    L_Datum->setGeometry(16, 245, 60, 16);
    DTP = new QDateEdit(QDate::currentDate(), this);
    DTP->setObjectName(QStringLiteral("DTP"));
    DTP->setCalendarPopup(true);
    DTP->setGeometry(80, 242, 110, 21);
    BitBtn_Projktdaten_OK = new QPushButton(StandardGlyph(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn_Projktdaten_OK->setObjectName(QStringLiteral("BitBtn_Projktdaten_OK"));
    BitBtn_Projktdaten_OK->setGeometry(150, 274, 82, 25);
    BitBtn_Projktdaten_Abrechen =
        new QPushButton(StandardGlyph(QStyle::SP_DialogCancelButton), QStringLiteral("Abbrechen"), this);
    BitBtn_Projktdaten_Abrechen->setObjectName(QStringLiteral("BitBtn_Projktdaten_Abrechen"));
    BitBtn_Projktdaten_Abrechen->setGeometry(243, 274, 82, 25);
    connect(BitBtn_Projktdaten_OK, &QPushButton::clicked, this, [this] { BitBtn_Projktdaten_OKClick(); });
    connect(BitBtn_Projktdaten_Abrechen, &QPushButton::clicked, this, [this] { BitBtn_Projktdaten_AbrechenClick(); });

    M_BuroFirma->OnChange = [this] {
        // The memo has no length limit of its own: typing or pasting beyond it is cut back.
        const QString text = M_BuroFirma->Text();
        if (text.size() > kMemoLimit) {
            // A text of 160 characters keeps its first 150. A text within the limit is not set
            // again, so a change raised by the cut itself ends at the test above.
            M_BuroFirma->SetText(text.left(kMemoLimit));
            // Replacing the whole text moves the cursor to the start, so it is put back at the
            // end, where typing goes on.
            M_BuroFirma->moveCursor(QTextCursor::End);
        }
    };
    M_BuroFirma->OnKeyDown = [this](int& /*key*/, Qt::KeyboardModifiers) { M_BuroFirmaKeyPress(); };
    M_BuroFirma->OnExit = [this] { M_BuroFirmaExit(); };

    ProjectFile& projectFile = ProjectFile::Instance();
    // ProjectFile keeps this callback and may outlive the dialog. The QPointer turns null when the
    // dialog is destroyed, and the callback then returns empty data instead of reading a dead
    // object.
    projectFile.SetProjectDataSource([dialog = QPointer<TForm01_Projektdaten>(this)] {
        return dialog ? dialog->ShownProjectData() : ProjectData{};
    });
    connect(&projectFile, &ProjectFile::ProjectDataCleared, this, &TForm01_Projektdaten::ClearProjectData);
    connect(&projectFile, &ProjectFile::ProjectDataShown, this, &TForm01_Projektdaten::ShowProjectData);
}

// The date is not part of ProjectData, so it reaches no caller through here.
ProjectData TForm01_Projektdaten::ShownProjectData() const
{
    ProjectData data;
    data.project = E_Bauvorhaben->text().toStdString();
    data.component = E_Bauteil->text().toStdString();
    data.editor = E_Bearbeiter->text().toStdString();
    // The lines are joined with the same separator at which ShowProjectData splits them; the two
    // must change together.
    data.office = M_BuroFirma->Lines.ToList().join(QLatin1Char('\n')).toStdString();
    return data;
}

void TForm01_Projektdaten::ShowProjectData(const ProjectData& data)
{
    E_Bauvorhaben->setText(QString::fromStdString(data.project));
    E_Bauteil->setText(QString::fromStdString(data.component));
    E_Bearbeiter->setText(QString::fromStdString(data.editor));
    // Splitting an empty string gives a list with one empty entry, so an empty office text is
    // turned into an empty list here.
    M_BuroFirma->Lines.Assign(data.office.empty() ? QStringList()
                                                  : QString::fromStdString(data.office).split(QLatin1Char('\n')));
    if (Form01_Projektverwaltung)
        Form01_Projektverwaltung->ShowProjectColumnCaption();
}

// Runs on the ProjectDataCleared signal and also directly from the tree's InitProjectTree,
// possibly before the tree form exists, hence the null test.
void TForm01_Projektdaten::ClearProjectData()
{
    E_Bauvorhaben->clear();
    E_Bauteil->clear();
    M_BuroFirma->clear();
    E_Bearbeiter->clear();
    DTP->setDate(QDate::currentDate());
    if (Form01_Projektverwaltung)
        Form01_Projektverwaltung->ShowProjectColumnCaption();
}

TForm01_Projektdaten::Fields TForm01_Projektdaten::Current() const
{
    return {E_Bauvorhaben->text(), E_Bauteil->text(), M_BuroFirma->Text(), E_Bearbeiter->text(), DTP->date()};
}

void TForm01_Projektdaten::Restore(const Fields& fields)
{
    E_Bauvorhaben->setText(fields.project);
    E_Bauteil->setText(fields.component);
    M_BuroFirma->SetText(fields.office);
    E_Bearbeiter->setText(fields.editor);
    DTP->setDate(fields.date);
}

void TForm01_Projektdaten::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TForm01_Projektdaten::FormActivate()
{
    // The snapshot must come before the name field is overwritten below. Taken later, it would
    // hold the tree's caption, and reject could not bring back an empty name.
    shown_ = Current();
    // The office text stays: it is the user's, stored with every position.
    E_Bauvorhaben->setFocus(Qt::OtherFocusReason);
    if (Form01_Projektverwaltung)
        E_Bauvorhaben->setText(Form01_Projektverwaltung->ProjectCaption());
    E_Bauvorhaben->selectAll();
    DTP->setDate(QDate::currentDate());
}

void TForm01_Projektdaten::BitBtn_Projktdaten_OKClick()
{
    if (Form01_Projektverwaltung) {
        // The tree draws its caption from the name field, so this call refreshes the header. The
        // rebuild then keeps the position on screen current.
        Form01_Projektverwaltung->SetProjectCaption(E_Bauvorhaben->text());
        Form01_Projektverwaltung->RebuildProjectTree(true);
    }
    accept();
    // The data are the project's: every position of the file takes them now, the one on screen at
    // its next write.
    const Fields now = Current();
    // The date is left out, so changing it alone rewrites no position. An empty name replaced by
    // the caption when the dialog opened does count as a change if the user confirms it with OK.
    const bool changed = now.project != shown_.project || now.component != shown_.component ||
                         now.office != shown_.office || now.editor != shown_.editor;
    std::string error;
    // The tests run from left to right: without a change or without a main window nothing is
    // stored, and the message appears when the store itself returned false.
    if (changed && Form00_Haupt && !StoreProjectDataInPositions(*Form00_Haupt, &error))
        ReportFileProblem(*Form00_Haupt, "Die Projektdaten konnten nicht in jeder Position gespeichert werden.",
                          "The project data could not be stored in every position.", error);
}

void TForm01_Projektdaten::BitBtn_Projktdaten_AbrechenClick()
{
    reject();
}

// The Cancel button, the Escape key and closing the window all end here, so the fields are
// restored in one place.
void TForm01_Projektdaten::reject()
{
    // Showing the dialog put the tree's caption (the project word while there is no name) into the
    // name field; a cancelled dialog must not leave it there for the report and the next write.
    Restore(shown_);
    QDialog::reject();
}

void TForm01_Projektdaten::M_BuroFirmaKeyPress()
{
    // Index 4 is the fifth line, so the first four stay untouched. A call removes one line.
    if (M_BuroFirma->Lines.Count() > kMemoLines)
        M_BuroFirma->Lines.Delete(kMemoLines);
}

void TForm01_Projektdaten::M_BuroFirmaExit()
{
    M_BuroFirmaKeyPress();
}
