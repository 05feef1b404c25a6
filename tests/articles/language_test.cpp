#include "parts_order_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/ZEL_Form1.h"
#include "platform/control_properties.h"
#include "platform/form_registry.h"
#include "platform/string_grid.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "report/Form_Seitenansiht.h"
#include "shell/category_panel.h"
#include "support/language_check.h"

namespace {

using language_check::Texts;
using language_check::Walk;

// The forms a user never sees: the mounting-parts form only builds the list F4 prints.
bool NeverShown(const QWidget* form)
{
    return form->objectName() == QLatin1String("Form_Einbau_Montageteile");
}

void Keep(Texts& texts, const std::string& key, const QString& text)
{
    if (!text.trimmed().isEmpty())
        texts[key] = text.toStdString();
}

// Every text the forms carry: window titles, captions of labels, buttons, group boxes, tabs,
// category panels and menu items, hints, list entries and the heads of lists and grids.
void KeepFormTexts(Texts& texts)
{
    for (QWidget* form : RegisteredForms()) {
        if (NeverShown(form))
            continue;
        const std::string at = form->objectName().toStdString() + "/";
        Keep(texts, at + "title", form->windowTitle());
        int unnamed = 0;
        for (QObject* object : form->findChildren<QObject*>()) {
            const QString name = object->objectName();
            const std::string key = at + (name.isEmpty() ? "#" + std::to_string(++unnamed) : name.toStdString());
            if (auto* label = qobject_cast<QLabel*>(object))
                Keep(texts, key, label->text());
            else if (auto* button = qobject_cast<QAbstractButton*>(object))
                Keep(texts, key, button->text());
            else if (auto* group = qobject_cast<QGroupBox*>(object))
                Keep(texts, key, group->title());
            else if (auto* action = qobject_cast<QAction*>(object))
                Keep(texts, key, action->text());
            else if (auto* panel = qobject_cast<CategoryPanel*>(object))
                Keep(texts, key, panel->Caption());
            if (auto* tabs = qobject_cast<QTabWidget*>(object))
                for (int i = 0; i < tabs->count(); ++i)
                    Keep(texts, key + " tab " + std::to_string(i), tabs->tabText(i));
            if (auto* list = qobject_cast<QComboBox*>(object))
                for (int i = 0; i < list->count(); ++i)
                    Keep(texts, key + " item " + std::to_string(i), list->itemText(i));
            if (auto* tree = qobject_cast<QTreeWidget*>(object))
                for (int i = 0; i < tree->columnCount(); ++i)
                    Keep(texts, key + " head " + std::to_string(i), tree->headerItem()->text(i));
            if (auto* grid = qobject_cast<TStringGrid*>(object))
                for (int i = 0; i < grid->ColCount(); ++i)
                    Keep(texts, key + " head " + std::to_string(i), grid->Cell(i, 0));
            if (ControlProperties* control = AsControl(object))
                Keep(texts, key + " hint", control->Hint());
            else if (auto* widget = qobject_cast<QWidget*>(object))
                Keep(texts, key + " hint", widget->toolTip());
        }
    }
}

// The whole program walked through in one language: its forms, the message list and the boxes
// after refused inputs, a failing and a passing calculation, the outline editor, a position's name
// dialog, files that are no projects or are damaged, the report and the parts list.
class LanguageTest : public PartsOrderTest
{
protected:
    static void ChooseLanguage(int language)
    {
        TMenuItem* items[] = {Window().Deutsch1, Window().English1, Window().Chinesisch1};
        items[language]->trigger();
        QApplication::processEvents();
    }

    // The message list and the boxes shown since the last step, under the step's name.
    void KeepMessages(Texts& texts, const std::string& step)
    {
        const Lines lines = Messages();
        for (size_t i = 0; i < lines.size(); ++i)
            texts[step + " line " + std::to_string(i)] = lines[i];
        for (size_t i = 0; i < boxes.size(); ++i) {
            texts[step + " box " + std::to_string(i)] = boxes[i].text;
            Keep(texts, step + " box caption " + std::to_string(i), QString::fromStdString(boxes[i].caption));
        }
        boxes.clear();
    }

    static void KeepReport(Texts& texts, const std::string& step, const ReportDocument& report)
    {
        for (size_t p = 0; p < report.pages.size(); ++p) {
            int n = 0;
            const auto keep = [&](const ReportObject& object) {
                if (object.kind == ReportObjectKind::Memo)
                    texts[step + " page " + std::to_string(p) + " memo " + std::to_string(n++)] =
                        ReportPlainText(object.text, object.html);
            };
            for (const ReportObject& object : report.pages[p].objects)
                keep(object);
            for (const ReportBand& band : report.pages[p].bands)
                for (const ReportObject& object : band.objects)
                    keep(object);
        }
    }

    void Step(Texts& texts, const std::string& name, const std::function<void()>& action)
    {
        Window().LB_Feler_Meldungen->clear();
        boxes.clear();
        {
            ScopedMessageBoxAnswerer answerer;
            action();
            for (size_t i = 0; i < answerer.Requests().size(); ++i)
                texts[name + " asked " + std::to_string(i)] = answerer.Requests()[i].text;
        }
        KeepMessages(texts, name);
    }

    Texts WalkInLanguage(Walk walk)
    {
        Texts texts;
        switch (walk) {
        case Walk::German: ChooseLanguage(0); break;
        case Walk::English: ChooseLanguage(1); break;
        case Walk::ChineseAfterGerman: ChooseLanguage(0); ChooseLanguage(2); break;
        case Walk::ChineseAfterEnglish: ChooseLanguage(1); ChooseLanguage(2); break;
        }
        const std::string tag = std::to_string(int(walk));
        path = scratch + "Qrs" + tag + ".vx2";
        NewProject(path);
        KeepFormTexts(texts);

        // Refused inputs of the panel editor's boxes and the anchor panel's; an empty text is the
        // box's text deleted.
        const auto typeInto = [](QLineEdit& box, const char* typed) {
            if (*typed != '\0') {
                TypeInto(box, QString::fromLatin1(typed));
                return;
            }
            box.setFocus(Qt::MouseFocusReason);
            box.selectAll();
            ev::Key(Qt::Key_Delete);
            ev::Enter();
            QApplication::processEvents();
        };
        // Each box gets its value back after each typing, so that the panel stays one that calculates.
        ShowPage(Form02_Anker->TS_Allgemein);
        const QString l1Right = Form02_Anker->E_VXReX->text();
        const char* const typings[] = {"abc", "", "1e3", "-5", "99999999"};
        for (const char* typed : typings) {
            Step(texts, std::string("length ") + typed, [&] { typeInto(*Form1->Edit(3), typed); });
            TypeInto(*Form1->Edit(3), QStringLiteral("500"));
            Step(texts, std::string("l1 right ") + typed, [&] {
                ShowPage(Form02_Anker->TS_Allgemein);
                typeInto(*Form02_Anker->E_VXReX, typed);
            });
            ShowPage(Form02_Anker->TS_Allgemein);
            TypeInto(*Form02_Anker->E_VXReX, l1Right);
        }
        // The wall distance goes back to its start value, which leaves the anchors room.
        ShowPage(Form02_Anker->TS_Allgemein);
        const QString wallDistance = Form02_Anker->E_Wandabstand->text();
        Step(texts, "wall distance 2", [] {
            TypeRefusedWallDistance();
            Calculate();
        });
        ShowPage(Form02_Anker->TS_Allgemein);
        TypeInto(*Form02_Anker->E_Wandabstand, wallDistance);
        Step(texts, "failing panel", [] {
            TypeFailingPanel();
            Calculate();
        });
        Step(texts, "mended panel", [] {
            MendPanel();
            Calculate();
        });
        KeepFormTexts(texts);
        Step(texts, "report", [&texts] {
            bool shown = false;
            const ev::WhenShown read(*Form_FR, [&] {
                shown = true;
                KeepReport(texts, "report", Form_FR->frxReport1);
                ev::Click(*Form_FR->SpBtn_ListExit);
            });
            Window().E_FocusAus->setFocus();
            ev::Key(Qt::Key_F3);
            ev::WaitFor([] { return Window().isActiveWindow(); }, 5000);
            EXPECT_TRUE(shown);
        });
        // A position's name dialog that leaves out what a name cannot hold.
        Step(texts, "name dialog", [&texts] {
            WhileModal([&texts] {
                Form01_PositionHinzufugen->E_PosNames->selectAll();
                ev::Type(QStringLiteral("Wand 1"));
                KeepFormTexts(texts);
                ev::Click(*Form01_PositionHinzufugen->OkButton);
            });
            ClickNode(0, 2);
        });
        Step(texts, "parts list", [&texts] {
            PressF4({}, [&texts] { KeepReport(texts, "parts list", Form_FR->frxReport_Mont); });
        });
        // The outline editor, left with Escape.
        Step(texts, "outline editor", [&texts] {
            ev::Click(*Form1->SpBut_pol);
            QApplication::processEvents();
            KeepFormTexts(texts);
            // Escape, typed where the user works: in the point list.
            Form1->StringGrid_Pol->setFocus(Qt::MouseFocusReason);
            ev::Key(Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(Form1->Panel_Pol->isVisible());
        });
        // Files that are no project, or are damaged, under names of no language: the file's name
        // stands in the message.
        const std::string pdf = scratch + "Pdf" + tag + ".vx2";
        std::ofstream(pdf) << "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
        const std::string empty = scratch + "Nul" + tag + ".vx2";
        std::ofstream(empty).flush();
        const std::string damaged = std::string(RDTQ_TEST_DATA) + "/damaged_positions/length_12abc.vx2";
        const std::string copied = scratch + "Xyz" + tag + ".vx2";
        std::filesystem::copy_file(damaged, copied, std::filesystem::copy_options::overwrite_existing);
        for (const std::string& file : {pdf, empty, copied}) {
            Step(texts, "open " + file.substr(file.rfind('/') + 1, file.size() - file.rfind('/') - 1 - tag.size() - 4),
                 [&file] {
                     ScopedFileDialogAnswerer dialogs({file});
                     ev::Click(*Window().SpBtn_PrjOpen);
                 });
        }
        return texts;
    }

    // The program's own texts that stand in one language whatever the user chose: the German
    // standard named in an article's text, the maker's and the product's names and
    // addresses, the report's page and date fields, the texts that German gives in English (the
    // zoom hints, the automatic bolt's list entry, the about box's heading over the offices
    // abroad), the start position's name, and symbols of the report's formulas that read as words.
    static std::vector<std::string> FixedTexts()
    {
        std::vector<std::string> fixed;
        for (const char* text : {"Einbau Montageteile", " nach DIN ", "2xBü"})
            fixed.push_back(text);
        for (const char* text : {"Korvesta Befestigungstechnik GmbH", "Am Werkhof 12", "office.uk@korvesta.com",
                                 "office.asia@korvesta.com", "engineering@korvesta.com", "Panel Anker"})
            fixed.push_back(text);
        for (const char* text : {"[PAGE#]", "[TOTALPAGES#]", "[DATE]", "Zoom in", "Zoom out", "Bolt auto",
                                 "In cooperation with:", "Wand1"})
            fixed.push_back(text);
        for (const char* text : {"Do,", "Do/u", "Gk =", "As ="})
            fixed.push_back(text);
        return fixed;
    }

    // Words that German and English write alike: neither language's word where the other has it.
    static void ForgetSharedWords(language_check::Vocabulary& vocabulary)
    {
        for (const char* word : {"in", "system", "polygon", "update", "import", "wind", "horizontal", "vs", "first"}) {
            vocabulary.german.erase(word);
            vocabulary.english.erase(word);
        }
    }

    // The texts of the form captions and hints ("Form/Control" keys), or the others: the message
    // list, the boxes, the questions, the report and the parts list of each step.
    static Texts Only(const Texts& texts, bool captions)
    {
        Texts kept;
        for (const auto& [key, text] : texts)
            if ((key.find('/') != std::string::npos) == captions)
                kept.emplace(key, text);
        return kept;
    }

    // The faults of the four walks' texts, the captions' or the others' (see Only).
    std::string FaultsOfTheWalks(bool captions)
    {
        const Texts german = WalkInLanguage(Walk::German);
        const Texts english = WalkInLanguage(Walk::English);
        language_check::Vocabulary vocabulary = language_check::LearnVocabulary(german, english);
        ForgetSharedWords(vocabulary);
        EXPECT_GT(vocabulary.german.size(), 200u);
        EXPECT_GT(vocabulary.english.size(), 200u);
        std::vector<std::string> fixed = FixedTexts();
        // The scratch folder's path is a name of the user's, which a message quotes as it is.
        fixed.push_back(scratch);
        std::vector<std::string> faults;
        const auto check = [&](const Texts& texts, Walk walk) {
            const std::vector<std::string> found = language_check::Faults(Only(texts, captions), walk, vocabulary, fixed);
            faults.insert(faults.end(), found.begin(), found.end());
        };
        check(german, Walk::German);
        check(english, Walk::English);
        check(WalkInLanguage(Walk::ChineseAfterGerman), Walk::ChineseAfterGerman);
        check(WalkInLanguage(Walk::ChineseAfterEnglish), Walk::ChineseAfterEnglish);
        ChooseLanguage(0);
        std::string all;
        for (const std::string& fault : faults)
            all += fault + "\n";
        return all;
    }
};

// In each language, every message, box, question, report text and parts-list text the walk shows
// is of that language where it has a text of its own, and of one language where it falls back; no
// sentence joins two.
TEST_F(LanguageTest, EveryMessageAUserReadsIsInTheLanguageChosen)
{
    const std::string faults = FaultsOfTheWalks(false);
    EXPECT_TRUE(faults.empty()) << faults;
}

// The same for the forms' captions, hints, list entries and grid heads, those of the forms not
// open as well: a form shows the texts it keeps when it opens again.
TEST_F(LanguageTest, EveryCaptionAUserSeesIsInTheLanguageChosen)
{
    const std::string faults = FaultsOfTheWalks(true);
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
