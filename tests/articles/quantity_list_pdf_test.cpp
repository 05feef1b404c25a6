#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "anchors/Form_02_Anker.h"
#include "parts_list_fixture.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/memo.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "report/Form_Seitenansiht.h"

namespace {

namespace ev = widget_events;

QString RunProgram(const char* program, const QStringList& arguments)
{
    QProcess process;
    process.start(QString::fromLatin1(program), arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class QuantityListPdfTest : public PartsListTest
{
};

// F4: the position is calculated and saved, the list built from the saved file, shown in the print
// preview and written as PDF under the project's name; a fixing text with an apostrophe reaches it.
TEST_F(QuantityListPdfTest, QuantityListOfTheProjectIsOfferedUnderTheProjectsName)
{
    const std::string project = scratch + "Haus.vx2";
    const std::string pdf = scratch + "Liste.pdf";
    std::optional<FileDialogRequest> pdfRequest;
    const FileDialogHandler previous = SetFileDialogHandler([&](const FileDialogRequest& request) {
        if (request.filter.find("pdf") != std::string::npos) {
            pdfRequest = request;
            return std::optional<std::string>(pdf);
        }
        return std::optional<std::string>(project);
    });
    Form02_Anker->M_Oberteil_Li->setPlainText(QString::fromUtf8("Dübel d'Anker\nje Loch"));
    bool shown = false;
    const ev::WhenShown closeThePreview(*Form_FR, [&] {
        shown = true;
        Form_FR->SpBtn_PDFClick();
        ev::Click(*Form_FR->SpBtn_ListExit);
    });
    Window().E_FocusAus->setFocus();
    ev::Key(Qt::Key_F4);
    SetFileDialogHandler(previous);

    ASSERT_TRUE(shown);
    ASSERT_TRUE(pdfRequest.has_value());
    // The project's name, not the position's, which that position's report takes.
    EXPECT_EQ(pdfRequest->fileName, "Haus.pdf");
    EXPECT_NE(pdfRequest->fileName, Tree().StrGrid->Cell(0, 1).toStdString() + ".pdf");
    EXPECT_EQ(Form().PartsListPrintFlag, 0);
    const QString text = RunProgram("pdftotext", {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    for (const char* expected : {"Mengenliste:", "Artikelnummer", "Bezeichnung", "Stückzahl", "Oberteilen",
                                 "Befestigung am Rohbau", "Dübel d'Anker je Loch"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// F4 in English: the list's title, column headings and category captions are English like its
// article texts, with none of the German ones left on the page; Chinese, which has no texts of its
// own for the list, keeps the English ones whole.
TEST_F(QuantityListPdfTest, EnglishQuantityListPageIsEnglishThroughout)
{
    struct Case
    {
        TMenuItem* item;
        const char* tag;
    };
    const Case cases[] = {{Window().English1, "English"}, {Window().Chinesisch1, "Chinese"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        c.item->trigger();
        const std::string project = scratch + "House" + c.tag + ".vx2";
        const std::string pdf = scratch + "List" + c.tag + ".pdf";
        const FileDialogHandler previous = SetFileDialogHandler([&](const FileDialogRequest& request) {
            return std::optional<std::string>(request.filter.find("pdf") != std::string::npos ? pdf : project);
        });
        bool shown = false;
        const ev::WhenShown closeThePreview(*Form_FR, [&] {
            shown = true;
            Form_FR->SpBtn_PDFClick();
            ev::Click(*Form_FR->SpBtn_ListExit);
        });
        ev::ShowActive(*Form00_Haupt);
        Window().E_FocusAus->setFocus();
        ev::Key(Qt::Key_F4);
        SetFileDialogHandler(previous);

        ASSERT_TRUE(shown);
        EXPECT_EQ(Window().EinbauMontageteile1->text().toStdString(), "Quantity list");
        const QString text =
            RunProgram("pdftotext", {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
        for (const char* expected : {"Quantity list:", "Article number", "Description", "Quantity", "Upper parts",
                                     "Fixing to the shell"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        for (const char* german : {"Mengenliste", "Artikelnummer", "Bezeichnung", "Stückzahl", "Oberteilen",
                                   "Gewindestangen", "Befestigung am Rohbau", "Positionweise"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(german))) << german << "\n" << text.toStdString();
    }
    Window().Deutsch1->trigger();
}

// The file name that the parts list of the project on screen offers for its PDF (F4, then the PDF
// button of the print preview).
std::string PartsListPdfName()
{
    std::string offered;
    ScopedFileDialogAnswerer dialogs;  // the PDF dialog is cancelled
    const ev::WhenShown closeThePreview(*Form_FR, [&] {
        const FileDialogHandler answerer = SetFileDialogHandler([&](const FileDialogRequest& request) {
            offered = request.fileName;
            return std::optional<std::string>();
        });
        Form_FR->SpBtn_PDFClick();
        SetFileDialogHandler(answerer);
        ev::Click(*Form_FR->SpBtn_ListExit);
    });
    ev::ShowActive(*Form00_Haupt);
    Form00_Haupt->E_FocusAus->setFocus();
    ev::Key(Qt::Key_F4);
    EXPECT_EQ(dialogs.Count(), 0) << "a named project was asked for a file name";
    return offered;
}

// A project with a file of its own ("Halle-Nord.vx2") adds a position without a save dialog (one
// proposed "Project.vx2" before), whether it got its name by Save, by Save as or by Open, and its
// parts list is offered as "Halle-Nord.pdf" rather than "Project.pdf".
TEST_F(QuantityListPdfTest, ANamedProjectAddsPositionsWithoutAFileDialogAndNamesItsPartsListAfterItself)
{
    struct Naming
    {
        const char* name;
        TSpeedButton* button;
        std::vector<std::optional<std::string>> files;
        const char* project;
    };
    const std::string northFile = scratch + "Halle-Nord.vx2";
    const std::string southFile = scratch + "Halle-Süd.vx2";
    const Naming namings[] = {
        {"Save", Window().SpBtn_Save, {northFile}, "Halle-Nord"},
        {"Save as", Window().SpBtn_SaveAs, {southFile}, "Halle-Süd"},
        {"Open", Window().SpBtn_PrjOpen, {northFile}, "Halle-Nord"},
    };
    for (const Naming& naming : namings) {
        SCOPED_TRACE(naming.name);
        {
            ScopedFileDialogAnswerer dialogs(naming.files);
            ev::Click(*naming.button);
            ASSERT_EQ(dialogs.Count(), 1);
        }
        ASSERT_FALSE(IsUntitledProject(Window()));
        const size_t positions = Tree().StrGrid->RowCount();
        {
            ScopedFileDialogAnswerer dialogs;
            WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
            ClickNode(0, 2);
            EXPECT_EQ(dialogs.Count(), 0);
        }
        EXPECT_EQ(size_t(Tree().StrGrid->RowCount()), positions + 1);
        EXPECT_EQ(PartsListPdfName(), std::string(naming.project) + ".pdf");
    }
}

}  // namespace
