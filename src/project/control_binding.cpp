/*
 * Pairs the controls of each form with their tags in one table, then writes those tags onto live
 * controls, decides from them whether a text is a number, and lists what is bound. Small builder
 * functions make the entries, BuildTable groups them by form class, and Table keeps the result for
 * the rest of the run. Combo entries store a function instead of a value, so the table holds no
 * model data and the values are read afresh at each binding. The two listing functions and the
 * number test need neither a model nor an open form.
 */
#include "project/control_binding.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "model/design_model.h"
#include "platform/control_properties.h"
#include "platform/core/number_text.h"
#include "platform/form_registry.h"

namespace {

using ModelValue = std::function<std::string(const DesignModel&)>;

// The kind decides which property receives the tag: Text and Combo go to the IME name, Number to
// the help context, ComboHint to the hint. A new kind needs a case in both BindControlsToModel and
// BoundControls.
enum class TagKind { Text, Number, Combo, ComboHint };

// Filled by position in braces, so the order of the fields matters to the builders below. Fields
// left off at the end take their defaults, which is how memo stays false outside Memo.
struct Binding
{
    QString control;
    TagKind kind;
    // Stays empty for number tags, and BoundControls hands it on as it is, so its callers see an
    // empty tag for those controls.
    QString text;       // text tag, or the combo tag's part before the value
    int number = 0;     // number tag
    // Empty for Text and Number entries. Calling an empty std::function throws, so it may be
    // called only after the kind has been checked to be Combo or ComboHint.
    ModelValue value;   // the combo tag's value
    bool memo = false;  // a text tag of a memo rather than of an edit
};

struct FormBindings
{
    // Only the pointer is kept, so it must point to text that outlives the table; the string
    // literals in BuildTable do.
    const char* formClass;
    std::vector<Binding> bindings;
};

// The tag is plain text and is not checked against the model, so a misspelled variable name
// compiles and ends up in the control unchanged.
Binding Text(const QString& control, const QString& tag)
{
    return {control, TagKind::Text, tag, 0, {}};
}

// A control whose text is saved but shows no model variable carries its own name.
Binding OwnName(const QString& control)
{
    return Text(control, control);
}

// Differs from OwnName only in the flag, which changes the class name BoundControls reports. The
// binding itself treats a memo and an edit alike.
Binding Memo(const QString& control)
{
    Binding binding = OwnName(control);
    binding.memo = true;
    return binding;
}

// The class lands in the number field and the text stays empty; BoundControls later works out the
// control's class name from this number.
Binding Number(const QString& control, int persistenceClass)
{
    return {control, TagKind::Number, {}, persistenceClass, {}};
}

// The prefix must bring its own "=", because the binding joins prefix and value with nothing
// between them: "WZon=" and 2 give "WZon=2".
Binding Combo(const QString& control, const char* prefix, ModelValue value)
{
    return {control, TagKind::Combo, QString::fromLatin1(prefix), 0, std::move(value)};
}

std::string Integer(int32_t value)
{
    return std::to_string(value);
}

// Appends to the list, so calls with different classes can follow each other on the same form and
// the entries already there keep their place.
void AddNumbers(std::vector<Binding>& list, std::initializer_list<const char*> controls, int persistenceClass)
{
    for (const char* control : controls)
        list.push_back(Number(QString::fromLatin1(control), persistenceClass));
}

// Each form is appended as one entry, in the order that BoundControls later reports. Forms with
// many controls collect them in a local list inside their own block and move it into the table, so
// the name list can be used again in the next block.
std::vector<FormBindings> BuildTable()
{
    std::vector<FormBindings> table;

    {  // main window
        std::vector<Binding> list{OwnName("E_FocusAus")};
        AddNumbers(list, {"Deutsch1", "English1", "Chinesisch1", "Dxf1", "Pdf1", "Pdf2", "Print", "EinbauMontageteile1"},
                   kMenuItemClass);
        AddNumbers(list,
                   {"SpBtn_Lng",   "SpBtn_PrjOpen", "SpBtn_Option", "SpBtn_Update", "SpBtn_Info",  "SpBtn_Help",
                    "SpBtn_WWW",   "SpBtn_Save",    "SpBtn_SaveAs", "SpBtn_Calc",   "SpBtn_Print", "SpBtn_Doc",
                    "SpBtn_Cad",   "SpBtn_PrjNew",  "SpBtn_Exit",   "SpBtn_ZoomIn", "SpBtn_ZoomOut", "SpBtn_Dxf",
                    "SpBtn_Drei",  "SpBtn_Einz",    "SpBut_Vorn",   "SpBut_Oben",   "SpBut_Seit",  "SpBut_Transporent",
                    "SpBut_2D"},
                   kSpeedButtonClass);
        table.push_back({"TForm00_Haupt", std::move(list)});
    }
    table.push_back({"TForm01_PositionBearbeiten", {OwnName("E_PosNames"), OwnName("E_Stuckzahl")}});
    table.push_back({"TForm01_PositionHinzufugen", {OwnName("E_PosNames"), OwnName("E_Stuckzahl")}});
    table.push_back({"TForm01_Projektdaten",
                     {OwnName("E_Bauvorhaben"), OwnName("E_Bauteil"), OwnName("E_Bearbeiter"), Memo("M_BuroFirma")}});
    // This grid carries the same class number as the other string grids, yet HoldsNumberText
    // singles it out by its name "StrGrid". Renaming the control means changing both places.
    table.push_back({"TForm01_Projektverwaltung", {Number("StrGrid", kStringGridClass)}});

    {  // anchor input panel
        std::vector<Binding> list;
        AddNumbers(list, {"SpB_Eckplatte_Re", "SpB_Eckplatte_Li"}, kSpeedButtonClass);
        // Pairs of control name and model variable, in that order. Since the two differ in every
        // row, HoldsNumberText answers true for all of these edits. A variable may be shown on
        // more than one form: "Vors" is the tag of E_WandDicke here and of Edit4 in TForm1.
        const char* const edits[][2] = {
            {"E_WandDicke", "Vors"},         {"E_Wandabstand", "Damm"},      {"E_Eckabstand", "EckAbst"},
            {"E_Betonwichte", "Betonwichte"}, {"E_Lli_TQ", "TQLiX"},          {"E_Lre_TQ", "TQReX"},
            {"E_VXLiX", "VXLiX"},             {"E_VXReX", "VXReX"},           {"E_br1_Li", "VXLiY"},
            {"E_br2_Re", "VXReY"},            {"E_hx1_Li", "hxWert1"},        {"E_hx2_Re", "hxWert2"},
            {"E_ReibKraftLi", "ReibKraftLi"}, {"E_ReibKraftRe", "ReibKraftRe"}, {"E_HulsL2Li", "HulsObLiX"},
            {"E_HulsL2Re", "HulsObReX"},      {"E_HulsHoLi", "HulsObLiY"},    {"E_HulsHoRe", "HulsObReY"},
            {"E_HulsL3Li", "HulsUnLiX"},      {"E_HulsL3Re", "HulsUnReX"},    {"E_HulsHuLi", "HulsUnLiY"},
            {"E_HulsHuRe", "HulsUnReY"},      {"E_HulsHuReZ", "DornZ[2]"},    {"E_HulsHuLiZ", "DornZ[1]"},
            {"E_Winddruck", "Wdd"},           {"E_Windsog", "Wsd"},           {"E_Bauwerkstandort", "BWLageH"},
            {"E_Bauwerkhoehe", "GebHo"},
        };
        for (const auto& edit : edits)
            list.push_back(Text(QString::fromLatin1(edit[0]), QString::fromLatin1(edit[1])));
        // The lambdas capture nothing and get the model as an argument, so the table can outlive
        // any model and serve several of them.
        list.push_back(Combo("CB_BerechnungsArt", "BerArt=", [](const DesignModel& m) { return Integer(m.BerArt); }));
        list.push_back(Combo("CB_Betongute", "BInd=", [](const DesignModel& m) { return Integer(m.BInd); }));
        // Not a whole number, hence the general number format and the comma: 3.5 gives "Bede=3,5",
        // where Integer would not take the fraction along.
        list.push_back(Combo("CB_Betondeckung", "Bede=", [](const DesignModel& m) { return NumberTextWithComma(FormatGeneral(m.Bede)); }));
        list.push_back(Combo("CB_Bewehrung", "IBew=", [](const DesignModel& m) { return Integer(m.IBew); }));
        // For the paired arrays, the Li control takes index 1 and the Re control index 2, both in
        // the tag and in the lambda. The two must be changed together, as nothing compares the
        // written index with the one that is read.
        list.push_back(Combo("CB_AuswahlTQTypLi", "TQTypVor[1]=", [](const DesignModel& m) { return Integer(m.TQTypVor[1]); }));
        list.push_back(Combo("CB_AuswahlTQTypRe", "TQTypVor[2]=", [](const DesignModel& m) { return Integer(m.TQTypVor[2]); }));
        list.push_back(Combo("CB_TQAusfuehrungLi", "TQAusf[1]=", [](const DesignModel& m) { return Integer(m.TQAusf[1]); }));
        list.push_back(Combo("CB_TQAusfuehrungRe", "TQAusf[2]=", [](const DesignModel& m) { return Integer(m.TQAusf[2]); }));
        list.push_back(Combo("CB_TQArtLi", "TQArt[1]=", [](const DesignModel& m) { return Integer(m.TQArt[1]); }));
        list.push_back(Combo("CB_TQArtRe", "TQArt[2]=", [](const DesignModel& m) { return Integer(m.TQArt[2]); }));
        list.push_back(Combo("CB_TQLaengeLi", "TQLang[1]=", [](const DesignModel& m) { return Integer(m.TQLang[1]); }));
        list.push_back(Combo("CB_TQLaengeRe", "TQLang[2]=", [](const DesignModel& m) { return Integer(m.TQLang[2]); }));
        // Both upper-part boxes show the one upper-part type of the model.
        list.push_back(Combo("CB_OberteilTypLi", "ObTeilTyp1=", [](const DesignModel& m) { return Integer(m.ObTeilTyp1); }));
        // Only the name in the tag differs from the line above: with ObTeilTyp1 at 3 the two boxes
        // get "ObTeilTyp1=3" and "ObTeilTyp2=3".
        list.push_back(Combo("CB_OberteilTypRe", "ObTeilTyp2=", [](const DesignModel& m) { return Integer(m.ObTeilTyp1); }));
        list.push_back(Combo("CB_Reibung", "AuflagerTyp=", [](const DesignModel& m) { return Integer(m.AuflagerTyp); }));
        // A second entry for the same combo box. Its friction value goes to the hint, so it does
        // not overwrite the AuflagerTyp tag set by the entry before. It is spelled out in braces
        // because Combo always makes an entry of kind Combo.
        list.push_back({"CB_Reibung", TagKind::ComboHint, QStringLiteral("ReibKoef="), 0,
                        [](const DesignModel& m) { return NumberTextWithComma(FormatGeneral(m.ReibKoef)); }});
        list.push_back(Combo("CB_VX2AnkerTypLi", "VXTypLi=", [](const DesignModel& m) { return Integer(m.VXTypLi); }));
        list.push_back(Combo("CB_VX2AnkerTypRe", "VXTypRe=", [](const DesignModel& m) { return Integer(m.VXTypRe); }));
        list.push_back(Combo("CB_VerankerungstypLiOb", "VerAnkTypOb[1]=", [](const DesignModel& m) { return Integer(m.VerAnkTypOb[1]); }));
        list.push_back(Combo("CB_VerankerungstypReOb", "VerAnkTypOb[2]=", [](const DesignModel& m) { return Integer(m.VerAnkTypOb[2]); }));
        list.push_back(Combo("CB_VerankBerechLiOb", "VerAnkBereichOb[1]=", [](const DesignModel& m) { return Integer(m.VerAnkBereichOb[1]); }));
        list.push_back(Combo("CB_VerankBerechReOb", "VerAnkBereichOb[2]=", [](const DesignModel& m) { return Integer(m.VerAnkBereichOb[2]); }));
        list.push_back(Combo("CB_VerankerungstypLiUn", "VerAnkTypUn[1]=", [](const DesignModel& m) { return Integer(m.VerAnkTypUn[1]); }));
        list.push_back(Combo("CB_VerankerungstypReUn", "VerAnkTypUn[2]=", [](const DesignModel& m) { return Integer(m.VerAnkTypUn[2]); }));
        list.push_back(Combo("CB_VerankBerechLiUn", "VerAnkBereichUn[1]=", [](const DesignModel& m) { return Integer(m.VerAnkBereichUn[1]); }));
        list.push_back(Combo("CB_VerankBerechReUn", "VerAnkBereichUn[2]=", [](const DesignModel& m) { return Integer(m.VerAnkBereichUn[2]); }));
        list.push_back(Combo("CB_Windlasten", "WindCB=", [](const DesignModel& m) { return Integer(m.WindCB); }));
        list.push_back(Combo("CB_Windzone", "WZon=", [](const DesignModel& m) { return Integer(m.WZon); }));
        list.push_back(Combo("CB_GKategorie", "GelKat=", [](const DesignModel& m) { return Integer(m.GelKat); }));
        list.push_back(Combo("CB_Bauwerkstandort", "BWLage=", [](const DesignModel& m) { return Integer(m.BWLage); }));
        list.push_back(Combo("CB_Seitenverhaeltniss", "SeiVer_hd=", [](const DesignModel& m) { return Integer(m.SeiVer_hd); }));
        list.push_back(Combo("CB_WandbereichDruck", "BereichD=", [](const DesignModel& m) { return Integer(m.BereichD); }));
        list.push_back(Combo("CB_WandbereichSog", "BereichS=", [](const DesignModel& m) { return Integer(m.BereichS); }));
        AddNumbers(list,
                   {"Standardeinstellungen1", "Zeile1UnLi", "Zeile2UnLi", "Zeile3UnLi", "Zeile4UnLi", "Zeile1UnRe",
                    "Zeile2UnRe", "Zeile3UnRe", "Zeile4UnRe", "VX2vorhandenLi", "VX2nichtvorhandenLi", "VX2vorhandenRe",
                    "VX2nichtvorhandenRe", "Zeile1ObLi", "Zeile2ObLi", "Zeile3ObLi", "Zeile4ObLi", "Zeile1ObRe",
                    "Zeile2ObRe", "Zeile3ObRe", "Zeile4ObRe"},
                   kMenuItemClass);
        AddNumbers(list,
                   {"ChB_Eckplatte", "ChB_manuelle_Angabe", "ChB_TSAttika", "ChB_EinbetoniertLi", "ChB_EinbetoniertRe",
                    "ChB_hx1_Li", "ChB_hx2_Re"},
                   kCheckBoxClass);
        for (const char* memo : {"M_Oberteil_Li", "M_Oberteil_Re", "M_SoghalterObLi", "M_SoghalterObRe", "M_SoghalterUnLi",
                                 "M_SoghalterUnRe"})
            list.push_back(Memo(QString::fromLatin1(memo)));
        AddNumbers(list,
                   {"Grid1_ZusLastVerstiftung", "Grid2_ZusLastHor", "Grid3_ZusLastVer", "ma_Grid2", "ma_Grid3",
                    "Edit_Grid1", "Edit_Grid2", "Edit_Grid3"},
                   kStringGridClass);
        table.push_back({"TForm02_Anker", std::move(list)});
    }

    table.push_back({"TForm4", {OwnName("Edit27")}});
    // Edit4 carries its own name while the other three name a variable, so HoldsNumberText is true
    // for Edit1 to Edit3 and false for Edit4.
    table.push_back({"TDreiD_Import",
                     {Text("Edit1", "Vorshil"), Text("Edit2", "Dammhil"), Text("Edit3", "Bgeshil"), OwnName("Edit4")}});

    {  // panel editor
        std::vector<Binding> list;
        // The position in this array gives the edit number: "Holi" at index 0 belongs to Edit1 and
        // "Vuvo" at index 25 to Edit26. Inserting a name in the middle would shift the tags of all
        // edits after it.
        const char* const geometry[] = {"Holi", "Hoeh", "Lges", "Vors", "Damm", "Bges", "Firs", "Fiab", "Ubom",
                                        "Fiabv", "UbolTS", "Ubor", "Ubli", "UborTS", "Ubre", "Ubur", "Umbl", "Vorl",
                                        "Umbr", "Vorr", "Vovb", "Vovo", "Fell", "Felb", "Vuvb", "Vuvo"};
        // The bound is the length of the array above and has to change with it. Edit27 is added
        // separately below because it names no variable.
        for (int i = 0; i < 26; ++i)
            list.push_back(Text(QStringLiteral("Edit%1").arg(i + 1), QString::fromLatin1(geometry[i])));
        list.push_back(OwnName("Edit27"));
        // Describes a block of edits numbered without gaps, item after item, with one edit per
        // array within an item.
        struct ItemEdits
        {
            int first;  // number of the first edit of item 1
            // The order is that of the edits within one item, so swapping two names swaps the tags
            // of two edits in all ten items.
            std::vector<const char*> arrays;
        };
        // With ten items each, the blocks cover Edit28 to Edit67, Edit71 to Edit100, Edit101 to
        // Edit120 and Edit121 to Edit160. They must not overlap, or one edit would get two entries
        // and the later tag would win. Edit68 to Edit70 belong to no block.
        const ItemEdits items[] = {{28, {"AY", "AX", "AH", "AL"}},
                                   {71, {"ARY", "ARX", "ARD"}},
                                   {101, {"APY", "APX"}},
                                   {121, {"VerY", "VerX", "VerH", "VerL"}}};
        for (const ItemEdits& kind : items) {
            const int perItem = int(kind.arrays.size());
            // Items count from 1, as the index in the tag does, while the arrays of an item count
            // from 0.
            for (int k = 1; k <= 10; ++k)
                for (int a = 0; a < perItem; ++a) {
                    // Skips the edits of the items before this one, then steps to the array. For
                    // the first block with k = 3 and a = 1 this is 28 + 2 * 4 + 1 = 37, so Edit37
                    // gets "AX[3]".
                    const int edit = kind.first + (k - 1) * perItem + a;
                    list.push_back(Text(QStringLiteral("Edit%1").arg(edit),
                                        QStringLiteral("%1[%2]").arg(QLatin1String(kind.arrays[size_t(a)])).arg(k)));
                }
        }
        AddNumbers(list,
                   {"Datei1", "Export1", "ZAZIRSysteme1", "DURUDUV3D_EBT1", "N3Leer", "Beenden1", "Bearbeiten1",
                    "alleMaesichtbar1", "Einstellungen1", "QuickInfo1", "Stiftfarben1", "VorsatzschichtVS1",
                    "AussparunginVS1", "N1", "NumerAussparung", "N5", "Aussparungverschieben1", "Aussparungkorrigieren1",
                    "Aussparungsgrendern1", "linkeundobereSeite1", "rechteunduntereSeite1", "Aussparunglschen1",
                    "Funktionendeaktivieren2", "N17", "Masseeinblenden1", "N6", "SchrittderVerschiebung2",
                    "NumerAussparung1", "N9", "Aussparungverschieben2", "Aussparungkorrigieren2", "Aussparunglschen2",
                    "Funktionendeaktivieren3", "N10", "Maeeinblenden1", "N11", "SchrittderVerschiebung3",
                    "NumerAussparung2", "N12", "Aussparungverschieben3", "Aussparungkorrigieren3", "Aussparunglschen3",
                    "Funktionendeaktivieren4", "N16", "Maeeinblenden2", "N14", "SchrittderVerschiebung4",
                    "NummerVerstaerkung", "N4", "Verserstrkungverschieben1", "Verstaerkungkorrigieren1",
                    "Verstrkunglschen1", "Funktiondeaktivieren1", "N2", "Maeeinblenden3", "N3", "SchrittderVerschiebung1",
                    "Funktionendeaktivieren1", "N13", "Polygonneu1", "PolygonSchlissen1", "letztenPolygonffnen1", "N7",
                    "Punktverschieben1", "Punktneu1", "Punkteinfgen1", "Punktlschen1"},
                   kMenuItemClass);
        AddNumbers(list, {"CheckBox3", "CheckBox4", "CheckBox5"}, kCheckBoxClass);
        AddNumbers(list, {"StringGrid_Pol_Laden", "StringGrid_Pol"}, kStringGridClass);
        AddNumbers(list,
                   {"SpBut_standart", "SpBut_pol", "SpBut_TS", "SpBut_VS", "SpBut_QudratWin", "SpBut_KreisWin",
                    "SpBut_PolygonWin", "SpBut_QudratWinG", "SpBut_3D"},
                   kSpeedButtonClass);
        table.push_back({"TForm1", std::move(list)});
    }

    // Names such as Edit1 return on several forms with different tags, so a control is identified
    // only by form class and name together.
    table.push_back({"TForm2", {OwnName("Edit1")}});
    {
        // "[AusInd]" is part of the literal tag and is not replaced by a number here, unlike the
        // tags of TForm1, where the loop writes the item's index into the brackets.
        std::vector<Binding> list{Text("Edit1", "APX[AusInd]"), Text("Edit2", "APY[AusInd]"),
                                  Text("Edit3", "APLage[AusInd]"), Text("Edit4", "APDicke[AusInd]")};
        AddNumbers(list, {"Zeileeinfgen1", "Zeilekopieren1", "Zeilelschen1"}, kMenuItemClass);
        AddNumbers(list, {"SpeedButton1", "SpeedButton2", "SpeedButton3"}, kSpeedButtonClass);
        list.push_back(Number("StringGrid1", kStringGridClass));
        table.push_back({"TForm18", std::move(list)});
    }
    table.push_back({"TForm17",
                     {Text("Edit1", "ARY[AusInd]"), Text("Edit2", "ARX[AusInd]"), Text("Edit3", "ARD[AusInd]"),
                      Text("Edit4", "ARA[AusInd]"), Text("Edit5", "ARE[AusInd]"), Text("Edit6", "ARLage[AusInd]"),
                      Text("Edit7", "ARDicke[AusInd]")}});
    table.push_back({"TForm13",
                     {Text("Edit1", "AY[AusInd]"), Text("Edit2", "AX[AusInd]"), Text("Edit3", "AH[AusInd]"),
                      Text("Edit4", "AL[AusInd]"), Text("Edit5", "ALage[AusInd]"), Text("Edit6", "ADicke[AusInd]")}});
    // These tags use "VerInd" as the index name where the three forms before use "AusInd"; both
    // reach the control exactly as written.
    table.push_back({"TForm3",
                     {Text("Edit1", "VerY[VerInd]"), Text("Edit2", "VerX[VerInd]"), Text("Edit3", "VerH[VerInd]"),
                      Text("Edit4", "VerL[VerInd]"), Text("Edit5", "VerLage[VerInd]"),
                      Text("Edit6", "VerDicke[VerInd]")}});
    {  // corner-plate dialog
        std::vector<Binding> list{Text("E_DammEck", "DammEck"),   Text("E_EckBoltOb", "EckBoltObX"),
                                  Text("E_BoltOben", "HulsMiOY"), Text("E_BoltUnten", "HulsMiUY"),
                                  Text("E_EckBoltUn", "EckBoltUnX"), Text("E_BoltUntenZ", "DornZ[3]")};
        // The four boxes of this dialog use index 0 of the same arrays whose entries 1 and 2
        // belong to the Li and Re boxes of TForm02_Anker.
        list.push_back(Combo("CB_VerankTypMitteUn", "VerAnkTypUn[0]=", [](const DesignModel& m) { return Integer(m.VerAnkTypUn[0]); }));
        list.push_back(Combo("CB_VerankTypMitteOb", "VerAnkTypOb[0]=", [](const DesignModel& m) { return Integer(m.VerAnkTypOb[0]); }));
        list.push_back(Combo("CB_VerankBerechMitteOb", "VerAnkBereichOb[0]=", [](const DesignModel& m) { return Integer(m.VerAnkBereichOb[0]); }));
        list.push_back(Combo("CB_VerankBerechMitteUn", "VerAnkBereichUn[0]=", [](const DesignModel& m) { return Integer(m.VerAnkBereichUn[0]); }));
        AddNumbers(list, {"Zeile1Un", "Zeile2Un", "Zeile3Un", "Zeile4Un", "Zeile1Ob", "Zeile2Ob", "Zeile3Ob", "Zeile4Ob"},
                   kMenuItemClass);
        list.push_back(Memo("M_Befest_Mi_Ob"));
        list.push_back(Memo("M_Befest_Mi_Un"));
        table.push_back({"TForm5", std::move(list)});
    }
    {
        std::vector<Binding> list{Text("E_FE_Step", "FE_StepFak"), Text("E_FE_Bew", "FE_AsBew"),
                                  Text("E_FE_Tem_Dif", "FE_DelT")};
        AddNumbers(list, {"ChB_Raster", "ChB_FE_Bew"}, kCheckBoxClass);
        table.push_back({"TZELOption", std::move(list)});
    }
    table.push_back({"TFormUpdate", {Memo("Memo1")}});
    {
        std::vector<Binding> list;
        AddNumbers(list,
                   {"SpBtn_Print", "SpBtn_PrintOpt", "SpBtn_List100", "SpBtn_ListWidthMax", "SpBtn_ListZoom",
                    "SpBtn_ListZoomIn", "SpBtn_ListZoomOut", "SpBtn_PagePrior", "SpBtn_PageN", "SpBtn_NextPage",
                    "SpBtn_ListExit", "SpBtn_PDF"},
                   kSpeedButtonClass);
        table.push_back({"TForm_FR", std::move(list)});
    }
    // The only entries with the radio button class; BoundControls needs its own case for them to
    // report TRadioButton.
    table.push_back({"TForm_Einbau_Montageteile",
                     {Number("RB_Projektweise", kRadioButtonClass), Number("RB_Positionsweise", kRadioButtonClass)}});
    return table;
}

// The table is built at the first call, and the language guarantees that this happens once even if
// threads arrive together. Afterwards it is only read, so references into it stay valid until the
// program ends.
const std::vector<FormBindings>& Table()
{
    static const std::vector<FormBindings> table = BuildTable();
    return table;
}

}  // namespace

// Combo tags are snapshots: a later change in the model does not reach them until this is called
// again. Text and number tags do not depend on the model and come out the same each time.
void BindControlsToModel(const DesignModel& model)
{
    for (const FormBindings& form : Table()) {
        QWidget* instance = FindFormByClassName(QString::fromLatin1(form.formClass));
        // A form that is not found is passed over whole, and its controls keep the tags they had.
        // They are reached by a later call, once the form can be found.
        if (!instance)
            continue;
        for (const Binding& binding : form.bindings) {
            ControlProperties* control = FindFormComponent(instance, binding.control);
            if (!control)
                continue;
            // One control can come by twice, as CB_Reibung does, because the two entries write
            // different properties.
            switch (binding.kind) {
            case TagKind::Text:
                control->SetImeName(binding.text);
                break;
            case TagKind::Number:
                control->SetHelpContext(binding.number);
                break;
            case TagKind::Combo:
                control->SetImeName(binding.text + QString::fromStdString(binding.value(model)));
                break;
            case TagKind::ComboHint:
                control->SetHint(binding.text + QString::fromStdString(binding.value(model)));
                break;
            }
        }
    }
}

// Decides by control class first and asks the table only for edits. In TForm02_Anker, E_Winddruck
// has the tag "Wdd" and gives true; E_PosNames in TForm01_PositionBearbeiten carries its own name
// and gives false.
bool HoldsNumberText(const QString& formClassName, const QString& controlName, const QString& controlClassName)
{
    // Grids are judged by class and name alone, without the form or the table, so a grid with no
    // entry here counts as holding numbers too.
    if (controlClassName == QLatin1String("TStringGrid"))
        return controlName != QLatin1String("StrGrid");
    if (controlClassName != QLatin1String("TEdit"))
        return false;
    // An edit whose form or name has no entry falls through to false, so its text is taken as
    // plain text.
    for (const FormBindings& form : Table()) {
        if (formClassName != QLatin1String(form.formClass))
            continue;
        for (const Binding& binding : form.bindings)
            if (binding.kind == TagKind::Text && controlName == binding.control)
                return binding.text != controlName;
    }
    return false;
}

// Lists the table in its own order, whether or not the forms exist at the moment.
std::vector<BoundControl> BoundControls()
{
    std::vector<BoundControl> controls;
    for (const FormBindings& form : Table()) {
        for (const Binding& binding : form.bindings) {
            QString className;
            switch (binding.kind) {
            case TagKind::Text:
                className = binding.memo ? QStringLiteral("TMemo") : QStringLiteral("TEdit");
                break;
            case TagKind::Combo:
                className = QStringLiteral("TComboBox");
                break;
            case TagKind::ComboHint:
                // Inside the switch, continue still acts on the loop over the bindings, so the
                // push_back below is skipped and CB_Reibung appears once.
                continue;  // the second tag of a combo box listed already
            case TagKind::Number:
                switch (binding.number) {
                case kMenuItemClass: className = QStringLiteral("TMenuItem"); break;
                case kCheckBoxClass: className = QStringLiteral("TCheckBox"); break;
                case kRadioButtonClass: className = QStringLiteral("TRadioButton"); break;
                case kSpeedButtonClass: className = QStringLiteral("TSpeedButton"); break;
                // Takes the string grids and also any number without a case above, so a new
                // persistence class needs its own case or its controls are reported as grids.
                default: className = QStringLiteral("TStringGrid"); break;
                }
                break;
            }
            controls.push_back({QString::fromLatin1(form.formClass), binding.control, className, binding.text});
        }
    }
    return controls;
}

// Counts tags, not controls. CB_Reibung has two tags, so the result is one more than the size of
// BoundControls.
int BindingTagCount()
{
    int count = 0;
    for (const FormBindings& form : Table())
        count += int(form.bindings.size());
    return count;
}
