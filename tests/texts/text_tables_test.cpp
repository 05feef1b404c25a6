/*
 * Checks the text tables without any window: which places each language writes, in which order,
 * and what ends up there. The tables are lists of entries, and ApplyTexts goes through one of
 * them, writing into a DesignModel and into the text members of the forms. The first tests compare
 * the tables with each other, the later ones apply them and read the results. Since applying one
 * table leaves alone what it does not name, the order in which languages are applied decides the
 * outcome.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "model/design_model.h"
#include "texts/apply_texts.h"
#include "texts/form_text_members.h"
#include "texts/text_entry.h"

namespace {

using Target = std::tuple<TextTarget, std::string, std::string, int32_t>;

// Reduces an entry to the place it writes, leaving out the text, so that tables of different
// languages can be compared. Form and name become strings, which compares their characters and not
// their addresses. With the index set to 0, check box widths of 75 and 150 pixels count as the
// same target.
Target TargetOf(const TextEntry& entry)
{
    // A width entry carries its pixels in the index; the target is the control.
    return {entry.target, entry.form, entry.name, entry.target == TextTarget::Width ? 0 : entry.index};
}

// Keeps order and repetitions, so comparing two results also finds entries that were moved or
// doubled.
std::vector<Target> Targets(std::span<const TextEntry> entries)
{
    std::vector<Target> targets;
    for (const TextEntry& entry : entries)
        targets.push_back(TargetOf(entry));
    return targets;
}

TEST(TextTables, GermanAndEnglishWriteTheSameTargetsInTheSameOrder)
{
    EXPECT_EQ(Targets(WindowTexts(LanguageGerman)), Targets(WindowTexts(LanguageEnglish)));

    // The English editor texts move the wider right corner check box; German leaves it.
    std::vector<Target> english;
    // Takes the one additional entry out of the English list before comparing. The German list is
    // not filtered, so the same entry appearing there would fail the test.
    for (const TextEntry& entry : PanelEditorTexts(LanguageEnglish)) {
        if (std::string(entry.name) != "PlaceRightCornerCheckBox")
            english.push_back(TargetOf(entry));
    }
    EXPECT_EQ(Targets(PanelEditorTexts(LanguageGerman)), english);
}

TEST(TextTables, ChineseWritesOnlyTheWindowProjectAboutAndMessageLineTextsInTheGermanOrder)
{
    const std::vector<Target> german = Targets(WindowTexts(LanguageGerman));
    const std::set<std::string> chineseForms = {"Form00_Haupt",           "Form01_Projektverwaltung",
                                                "Form01_Projektdaten",    "Form01_PositionBearbeiten",
                                                "Form01_PositionHinzufugen", "Form01_PositionEntfernen",
                                                "FormUber",               "FormUpdate"};
    // Position in the German list, which moves forward and never back. With German A, B, C, D the
    // Chinese list A, C is found at 0 and 2. With C, A the search for A starts at 2, runs to the
    // end and fails.
    size_t next = 0;
    for (const TextEntry& entry : WindowTexts(LanguageChinese)) {
        SCOPED_TRACE(std::string(entry.name) + " " + std::to_string(entry.index));
        // UiText entries are judged by their index, the others by the form they belong to.
        if (entry.target == TextTarget::UiText) {
            // The main window's texts, and the lines of the message list that say what a choice
            // of the anchor panel was overruled by and which sleeve depth is kept.
            const bool window = entry.index >= 945 && entry.index <= 949;
            const bool overruled = entry.index >= 5301 && entry.index <= 5315;
            const bool keptDepth = entry.index >= 5320 && entry.index <= 5323;
            EXPECT_TRUE(window || overruled || keptDepth) << entry.index;
        } else {
            EXPECT_TRUE(chineseForms.contains(entry.form));
        }
        // Calls start the routines that fill lists. Chinese has none, so a switch to it does not
        // refill the lists from these tables.
        EXPECT_NE(entry.target, TextTarget::Call);
        while (next < german.size() && german[next] != TargetOf(entry))
            ++next;
        ASSERT_LT(next, german.size()) << "not in the German order";
    }
    EXPECT_TRUE(PanelEditorTexts(LanguageChinese).empty());
    // A language number outside the known ones gives an empty table instead of an error, so
    // applying it would write nothing.
    EXPECT_TRUE(WindowTexts(5).empty());
}

// One expected text: the language to apply, the table and slot to read, and the content. An empty
// string means that this language leaves nothing in the slot of a new model.
struct SlotCase
{
    int32_t language;
    TextTarget table;
    int32_t index;
    const char* expected;
};

// Covers the targets that are arrays of the model. Others have no slot to read and give "?", which
// no case expects. The index is used unchecked, so a case has to name an existing slot.
std::string Read(const DesignModel& model, TextTarget table, int32_t index)
{
    switch (table) {
    case TextTarget::UiText:
        return model.UiText[index];
    case TextTarget::ArticleWord:
        return model.ArticleWord[index];
    case TextTarget::ReportText:
        return model.ReportTexts[index];
    case TextTarget::PartCategory:
        return model.PartCategoryTexts[index];
    case TextTarget::PartsListHeading:
        return model.PartsListHeadingTexts[index];
    default:
        return "?";
    }
}

TEST(TextTables, SampleSlotsOfEachLanguage)
{
    using T = TextTarget;
    // Blanks at the start or end, line breaks and markup are part of the texts, as they are joined
    // to values or shown as they stand. The English slot 5269 is expected with the same word as
    // the German one.
    const SlotCase cases[] = {
        {LanguageGerman, T::UiText, 945, "Vorderansicht"},
        {LanguageEnglish, T::UiText, 945, "Front view"},
        {LanguageChinese, T::UiText, 945, "前视图"},
        {LanguageGerman, T::UiText, 949, "Das Programm nicht finden konnten, die Projekt-Datei.\nWird ein neues Projekt erstellen"},
        {LanguageEnglish, T::UiText, 949, "The program could not find the project file.\nWill create a new project file."},
        {LanguageChinese, T::UiText, 948, "保存项目 ?"},
        {LanguageGerman, T::UiText, 3280, " Küstennah  (Mischprofil der GK I + II)"},
        {LanguageEnglish, T::UiText, 3275, " Wind zone 1"},
        {LanguageGerman, T::UiText, 4938, "Beton - Beton µ = 0,65"},
        {LanguageEnglish, T::UiText, 4944, "Single-span beam"},
        {LanguageGerman, T::UiText, 4957, "DOV t = 8 mm"},
        {LanguageEnglish, T::UiText, 4965, "Fitting sleeve round"},
        {LanguageEnglish, T::UiText, 4976, "Distance of attachment from the outside hz"},
        {LanguageGerman, T::UiText, 5269, "jüstierbar"},
        {LanguageEnglish, T::UiText, 5269, "jüstierbar"},
        {LanguageEnglish, T::UiText, 90765, "All additional loads from pinnacle may not be equal to 0"},
        {LanguageGerman, T::UiText, 90768, "Achtung! VX Laststufe ist überschritten."},
        {LanguageGerman, T::ArticleWord, 3, "Zweiloch-Oberteil Quenda"},
        {LanguageEnglish, T::ArticleWord, 4, "Two hole upper part Quenda Attica"},
        {LanguageGerman, T::ArticleWord, 15, "KOR Ankerschiene "},
        {LanguageEnglish, T::ArticleWord, 17, "KOR Toothed angle restraint tie "},
        {LanguageGerman, T::ReportText, 0, ""},
        {LanguageGerman, T::ReportText, 36, ""},
        {LanguageEnglish, T::ReportText, 67, ""},
        {LanguageEnglish, T::ReportText, 8, "top left "},
        {LanguageEnglish, T::ReportText, 32, "Spec. Weight  = "},
        // The English report gives its closing notes in English, not in the German words.
        {LanguageEnglish, T::ReportText, 70, "<b>Important note on the fastening</b>"},
        {LanguageGerman, T::ReportText, 85, "<b>Überprüfung Sogsicherung: D<sub>g,k</sub> + 1.2 * (D<sub>ws,k</sub>+Z<sub>i,k</sub>):</b>"},
        // The concrete edge chapter's heading names its check, not a misspelt word.
        {LanguageGerman, T::ReportText, 107, "<b>Betonkantenbruch</b>"},
        {LanguageEnglish, T::ReportText, 107, "<b>Concrete edge failure</b>"},
        {LanguageGerman, T::PartCategory, 3, "Zusätzliche Bewehrung"},
        {LanguageGerman, T::PartCategory, 14, "Zahnankerlasche"},
        {LanguageGerman, T::PartsListHeading, 0, "<b>Mengenliste: </b>"},
        {LanguageGerman, T::PartsListHeading, 4, "<b>Positionweise</b>"},
        // The quantity list is English in English: its headings and category captions.
        {LanguageEnglish, T::PartCategory, 3, "Additional reinforcement"},
        {LanguageEnglish, T::PartCategory, 14, "Toothed angle restraint tie"},
        {LanguageEnglish, T::PartsListHeading, 0, "<b>Quantity list: </b>"},
        {LanguageEnglish, T::PartsListHeading, 1, "Article number"},
        {LanguageEnglish, T::PartsListHeading, 4, "<b>By position</b>"},
        {LanguageChinese, T::ArticleWord, 0, ""},
        {LanguageChinese, T::ReportText, 1, ""},
        {LanguageChinese, T::UiText, 4934, ""},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + " / " + std::to_string(c.index));
        // A new model for each case keeps the languages apart. With a shared one, the Chinese
        // cases that expect an empty slot would find German or English texts from earlier cases.
        DesignModel model;
        // No routine is handed over, so calls in the table have no effect and just the texts are
        // written.
        ApplyTexts(WindowTexts(c.language), model, {});
        EXPECT_EQ(Read(model, c.table, c.index), c.expected);
    }
}

TEST(TextTables, PanelEditorSlots)
{
    // These slots come from the editor's own tables, which are applied here without the window
    // texts. The last case shows that Chinese adds nothing to them.
    const SlotCase cases[] = {
        {LanguageGerman, TextTarget::UiText, 2888, "Vendrak ZEL-System: Bauvorhaben - "},
        {LanguageGerman, TextTarget::UiText, 2889, ",  aktive Position - "},
        {LanguageEnglish, TextTarget::UiText, 2889, ",  active position - "},
        {LanguageEnglish, TextTarget::UiText, 951, "Attention! The calculation method has been changed to single-carrier."},
        {LanguageGerman, TextTarget::UiText, 953, "Der Rechner hat zur Zeit kein Internet-Zugang."},
        {LanguageGerman, TextTarget::UiText, 2884, ". rechteckige Verstärkung"},
        {LanguageEnglish, TextTarget::UiText, 2887, " polygonal opening"},
        {LanguageGerman, TextTarget::UiText, 2896, ".  Öffnung"},
        {LanguageEnglish, TextTarget::UiText, 2899, "Section B"},
        {LanguageChinese, TextTarget::UiText, 2898, ""},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + " / " + std::to_string(c.index));
        DesignModel model;
        ApplyTexts(PanelEditorTexts(c.language), model, {});
        EXPECT_EQ(Read(model, c.table, c.index), c.expected);
    }
}

TEST(TextTables, ChineseAfterGermanKeepsTheTextsItDoesNotCover)
{
    // One model for the whole test, as the tables have to be applied on top of each other. The
    // form members are read without a model and so live outside it; applying German first gives
    // them a known state.
    DesignModel model;
    ApplyTexts(WindowTexts(LanguageGerman), model, {});
    ApplyTexts(WindowTexts(LanguageChinese), model, {});
    // Chinese replaces slot 946, while slot 4943 in the same array still has its German text. The
    // members behave alike: the piece caption is Chinese, the word for the upper part is still
    // German.
    EXPECT_EQ(model.UiText[946], "顶视图");
    EXPECT_EQ(model.UiText[4943], "Platte (FEM)");
    EXPECT_EQ(model.UiText[90766], "Zusatzlast horizontal (Bezug X/Y: links/Unterkante Platte) kann nicht gleich 0 sein");
    EXPECT_EQ(model.ArticleWord[2], "Oberteil Quenda");
    EXPECT_EQ(model.ReportTexts[23], "<b>Korvesta - Fassadenplatten Anker Typ VX2</b>");
    EXPECT_EQ(FormTextMember("Form01_Projektverwaltung", "TreePiecesCaption"), "编号");
    EXPECT_EQ(FormTextMember("Form02_Anker", "UpperPartWord"), "Oberteil");
    EXPECT_EQ(FormTextMember("FormUpdate", "NewVersionTextHead"), "Korvesta-VX2 的新版本 ");

    ApplyTexts(WindowTexts(LanguageEnglish), model, {});
    EXPECT_EQ(model.PartCategoryTexts[0], "Upper parts");
    EXPECT_EQ(FormTextMember("Form02_Anker", "FrictionForceCaption"), "Frictional force below [kN]");
    EXPECT_EQ(FormTextMember("Form01_PositionBearbeiten", "DuplicateNameText"), "The name of position already exists !");
    ApplyTexts(WindowTexts(LanguageGerman), model, {});
    // Both forms have a member with this name but with different German texts, so the form's name
    // is needed to tell them apart.
    EXPECT_EQ(FormTextMember("Form01_PositionBearbeiten", "DuplicateNameText"), "Positionbezeichnung bereits vorhanden !");
    EXPECT_EQ(FormTextMember("Form01_PositionHinzufugen", "DuplicateNameText"), "Positionsbezeichnung bereits vorhanden !");
}

TEST(TextTables, ArticleWordsAreFollowedByTheDescriptionsAndTheListFillersByTheirTexts)
{
    // The routines between the texts run where their texts stand complete.
    DesignModel model;
    std::vector<std::string> seen;
    // The callback is handed entries of the table while it is being applied, so it sees the model
    // as it stands at that point. Checking after ApplyTexts could not tell whether a text had been
    // written before the list that needs it was filled.
    ApplyTexts(WindowTexts(LanguageEnglish), model, [&](const TextEntry& entry) {
        if (entry.target != TextTarget::Call)
            return;
        seen.push_back(entry.name);
        // Each routine is checked for texts that its lists are made of. An empty slot here means
        // that the call stands too early in the table.
        if (seen.back() == "FillParapetAnchorOptionLists") {
            EXPECT_EQ(model.UiText[5271], "All lengths");
        }
        if (seen.back() == "FillSystemAndAnchorageTypeLists") {
            EXPECT_EQ(model.UiText[4936], "RDTS Channel");
            EXPECT_EQ(model.UiText[4944], "Single-span beam");
        }
        if (seen.back() == "FillWindLists") {
            EXPECT_EQ(model.UiText[3275], " Wind zone 1");
            EXPECT_EQ(model.UiText[3283], " user defined");
        }
    });
    // Confirms that the three calls came once each and in this order. Without it, a call missing
    // from the table would skip its checks above and the test would still pass.
    EXPECT_EQ(seen, (std::vector<std::string>{"FillParapetAnchorOptionLists", "FillSystemAndAnchorageTypeLists",
                                              "FillWindLists"}));
}

}  // namespace
