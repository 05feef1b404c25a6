#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

#include "texts/form_text_members.h"

class QMenu;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TImage;
class TLabel;
class TMemo;
class TMenuItem;
class TPageControl;
class TSpeedButton;
class TBitBtn;
class TStringGrid;
class TTabSheet;
struct DesignModel;

// The anchor input panel. It is never a window of its own: the start-up docks it into the main
// window's left column, where its pages take the wall and concrete data, the anchor system, the
// wind load and the other loads of the current position. Every value lives in the design model;
// every input handler commits its value there and has the element recalculated and redrawn.
class TForm02_Anker : public QWidget
{
    Q_OBJECT
public:
    explicit TForm02_Anker(QWidget* owner);
    ~TForm02_Anker() override;

    // Set by InitAnchorFormFromModel, cleared by the project reset (the form's "docked" mark).
    uint8_t Placed = 0;

    // Filled by the language setters (the texts keep them for the form): the caption of
    // L_OberteilTyp with and without facade-panel anchors, and the word before the chosen upper part.
    std::string& UpperPartTypeCaption = FormTextMember("Form02_Anker", "UpperPartTypeCaption");
    std::string& FrictionForceCaption = FormTextMember("Form02_Anker", "FrictionForceCaption");
    std::string& UpperPartCaption = FormTextMember("Form02_Anker", "UpperPartWord");

    // Start-up: fills the panel from the model and docks it into the main window (once).
    void InitAnchorFormFromModel();
    // Enter moves the focus on to the next control (the key is taken away from the control).
    void FormKeyPress(char16_t& key);
    void Standardeinstellungen1Click();

    // ---- General data and concrete -------------------------------------------------------------
    void E_WandDickeClick();
    void E_WandDickeExit() { CommitFacingThickness(true); }
    // The commit of E_WandDicke; `byUser` false when a loaded position replays it: its changes
    // the load names itself, and the values that follow the thickness are derived even where the
    // thickness is the one the edit shows.
    void CommitFacingThickness(bool byUser);
    void E_WandabstandClick();
    void E_WandabstandExit();
    void E_BetonwichteClick();
    void E_BetonwichteExit();
    void E_EckabstandClick();
    void E_EckabstandExit();
    void ChB_EckplatteClick();
    void ChB_TSAttikaClick();
    void CB_BerechnungsArtChange();
    void CB_BetonguteChange();
    void CB_BetondeckungChange();
    void CB_BewehrungChange();

    // ---- Parapet anchors ----------------------------------------------------------------------
    void FillParapetAnchorOptionLists();
    void CB_AuswahlTQTypLiChange();
    void CB_AuswahlTQTypReChange();
    void CB_TQAusfuehrungLiChange();
    void CB_TQAusfuehrungReChange();
    void CB_TQArtLiChange();
    void CB_TQArtReChange();
    void CB_TQLaengeLiChange();
    void CB_TQLaengeReChange();
    void E_Lli_TQExit();
    void E_Lre_TQExit();
    void ChB_EinbetoniertLiClick();
    void ChB_EinbetoniertReClick();

    // ---- Wind load -----------------------------------------------------------------------------
    // The lists of the wind page (kind of wind load, wind zone, terrain category, building site)
    // from the list texts of the language in use, each showing the model's choice.
    void FillWindLists();
    void CB_WindlastenSelect();
    void CB_WindzoneSelect();
    void CB_GKategorieSelect();
    void CB_BauwerkstandortSelect();
    void E_BauwerkstandortClick();
    void E_BauwerkstandortExit();
    void E_BauwerkhoeheClick();
    void E_BauwerkhoeheExit();
    void CB_SeitenverhaeltnissSelect();
    void CB_WandbereichDruckSelect();
    void CB_WandbereichSogSelect();
    void E_WinddruckClick();
    void E_WinddruckExit();
    void E_WindsogClick();
    void E_WindsogExit();

    // ---- Main anchors --------------------------------------------------------------------------
    void FillMainAnchorTypeLists();
    void VX2vorhandenLiClick();
    void VX2nichtvorhandenLiClick();
    void VX2vorhandenReClick();
    void VX2nichtvorhandenReClick();
    void CB_VX2AnkerTypLiChange();
    void CB_VX2AnkerTypReChange();
    void E_VXLiXExit();
    void E_VXReXExit();
    void Button1Click();

    // ---- Upper parts, brackets and sleeves -----------------------------------------------------
    void CB_OberteilTypLiChange();
    void CB_OberteilTypReChange();
    void E_br1_LiExit();
    void E_br2_ReExit();
    void ChB_hx1_LiClick();
    void ChB_hx2_ReClick();
    void E_hx1_LiExit();
    void E_hx2_ReExit();
    void E_HulsL2LiExit();
    void E_HulsL2ReExit();
    void E_HulsHoLiExit();
    void E_HulsHoReExit();
    void E_HulsL3LiExit();
    void E_HulsL3ReExit();
    void E_HulsHuLiExit();
    void E_HulsHuReExit();
    void E_HulsHuLiZExit();
    // The two pin depths hz show what the model holds (also while their edits are hidden, so that
    // a stored position carries the model's values).
    void ShowPinDepths();
    void E_HulsHuReZExit();

    // ---- Anchorages and row menus --------------------------------------------------------------
    void FillSystemAndAnchorageTypeLists();
    void FillUpperPartAndAnchorageChoiceLists();
    void SetupUpperRowMenus();
    void SetupLowerRowMenus();
    void LayoutLowerSleeveHeightEdits();
    void CB_VerankerungstypLiUnChange();
    void CB_VerankerungstypReUnChange();
    void CB_VerankerungstypLiObChange();
    void CB_VerankerungstypReObChange();
    void CB_VerankBerechLiUnChange();
    void CB_VerankBerechReUnChange();
    void CB_VerankBerechLiObChange();
    void CB_VerankBerechReObChange();
    // Row n (1..4) of a row menu chosen; side 1 left, 2 right.
    void LowerRowClick(int side, int row);
    void UpperRowClick(int side, int row);

    // ---- Fastener notes and friction -----------------------------------------------------------
    void E_ReibKraftLiExit();
    void E_ReibKraftReExit();
    void CB_ReibungChange();

    // ---- Additional-load tables and manual actions ----------------------------------------------
    // The tables in the order of the page: 0 pin loads, 1 horizontal, 2 vertical additional loads.
    static constexpr int kLoadTableCount = 3;
    // Commits the current cell of the table and writes the whole table into the model; false when
    // a cell of the table is no number (the conversion box was shown, nothing changed).
    bool CommitLoadGridCell(int table);
    void LoadGridAddClick(int table);
    void LoadGridRemoveClick(int table);
    void LoadGridClearClick(int table);
    void LoadGridClick(int table);
    void LoadGridEnter(int table);
    void LoadGridExit(int table);
    void Grid1_ZusLastVerstiftungExit() { LoadGridExit(0); }
    void Grid2_ZusLastHorExit() { LoadGridExit(1); }
    void Grid3_ZusLastVerExit() { LoadGridExit(2); }
    // Puts the selection of every load table (and of the manual grids while they are in use) on
    // its last row.
    void Grid_Repaint();
    // Adds one line to the message list for every incomplete row of the three tables (installed
    // as the grid check of CheckAdditionalLoads).
    void AddLoadGridMessages();

    // Manual actions. Grids: 0..2 Edit_Grid1..3, 3 ma_Grid2, 4 ma_Grid3.
    static constexpr int kManualGridCount = 5;
    void ChB_manuelle_AngabeClick();
    void FillManualActionGrids();
    bool CommitManualActionCell(int grid);
    void ManualGridExit(int grid);
    void Edit_Grid1Exit() { ManualGridExit(0); }
    void Edit_Grid2Exit() { ManualGridExit(1); }
    void Edit_Grid3Exit() { ManualGridExit(2); }
    void ma_Grid2Exit() { ManualGridExit(3); }
    void ma_Grid3Exit() { ManualGridExit(4); }

    TGroupBox* GB_ZusatzlastenAusVerstiftung = nullptr;
    TGroupBox* GB_ZusatzlastenHorizontal = nullptr;
    TGroupBox* GB_ZusatzlastenVertikal = nullptr;
    TStringGrid* Grid1_ZusLastVerstiftung = nullptr;
    TStringGrid* Grid2_ZusLastHor = nullptr;
    TStringGrid* Grid3_ZusLastVer = nullptr;
    TBitBtn* Grid1_BitBtn_Hinzufugen = nullptr;
    TBitBtn* Grid1_BitBtn_Entfernen = nullptr;
    TBitBtn* Grid1_BitBtn_AllEntfernen = nullptr;
    TBitBtn* Grid2_BitBtn_Hinzufugen = nullptr;
    TBitBtn* Grid2_BitBtn_Entfernen = nullptr;
    TBitBtn* Grid2_BitBtn_AllEntfernen = nullptr;
    TBitBtn* Grid3_BitBtn_Hinzufugen = nullptr;
    TBitBtn* Grid3_BitBtn_Entfernen = nullptr;
    TBitBtn* Grid3_BitBtn_AllEntfernen = nullptr;
    TStringGrid* LoadGrids[kLoadTableCount] = {};
    TBitBtn* LoadGridButtons[kLoadTableCount][3] = {};  // add, remove, clear

    TGroupBox* GB_manualle_Angabe = nullptr;
    TStringGrid* Edit_Grid1 = nullptr;
    TStringGrid* Edit_Grid2 = nullptr;
    TStringGrid* Edit_Grid3 = nullptr;
    TStringGrid* ma_Grid2 = nullptr;
    TStringGrid* ma_Grid3 = nullptr;
    TStringGrid* ManualGrids[kManualGridCount] = {};
    TBitBtn* Button1 = nullptr;

    // ---- Corner plate --------------------------------------------------------------------------
    void SpB_Eckplatte_LiClick();
    void SpB_Eckplatte_ReClick();

    // ---- Components ----------------------------------------------------------------------------
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TS_Allgemein = nullptr;
    TTabSheet* TS_Tragsystem = nullptr;
    TTabSheet* TS_Windlast = nullptr;
    TTabSheet* TS_andereLasten = nullptr;
    TTabSheet* TS_manuelleAngabe = nullptr;

    TGroupBox* GB_Allgemein = nullptr;
    TLabel* L_BerechnungsArt = nullptr;
    TComboBox* CB_BerechnungsArt = nullptr;
    TLabel* L_Wanddicke = nullptr;
    TEdit* E_WandDicke = nullptr;
    TLabel* L_Wandabstand = nullptr;
    TEdit* E_Wandabstand = nullptr;
    TCheckBox* ChB_TSAttika = nullptr;
    TCheckBox* ChB_Eckplatte = nullptr;
    TEdit* E_Eckabstand = nullptr;
    TSpeedButton* SpB_Eckplatte_Li = nullptr;
    TSpeedButton* SpB_Eckplatte_Re = nullptr;
    TCheckBox* ChB_manuelle_Angabe = nullptr;
    TGroupBox* GB_Betoneingeschaft = nullptr;
    TLabel* L_Betonguete = nullptr;
    TComboBox* CB_Betongute = nullptr;
    TLabel* L_Betonwichte = nullptr;
    TEdit* E_Betonwichte = nullptr;
    TLabel* L_Betondeckung = nullptr;
    TComboBox* CB_Betondeckung = nullptr;
    TLabel* L_Bewehrung = nullptr;
    TComboBox* CB_Bewehrung = nullptr;

    TGroupBox* GB_Bruestungsanker = nullptr;
    TEdit* E_Lli_TQ = nullptr;
    TEdit* E_Lre_TQ = nullptr;
    TComboBox* CB_AuswahlTQTypLi = nullptr;
    TComboBox* CB_AuswahlTQTypRe = nullptr;
    TComboBox* CB_TQAusfuehrungLi = nullptr;
    TComboBox* CB_TQAusfuehrungRe = nullptr;
    TComboBox* CB_TQArtLi = nullptr;
    TComboBox* CB_TQArtRe = nullptr;
    TComboBox* CB_TQLaengeLi = nullptr;
    TComboBox* CB_TQLaengeRe = nullptr;
    TCheckBox* ChB_EinbetoniertLi = nullptr;
    TCheckBox* ChB_EinbetoniertRe = nullptr;

    TGroupBox* GroupBox10 = nullptr;
    TLabel* L_Windlasten = nullptr;
    TLabel* L_Windgz = nullptr;
    TComboBox* CB_Windlasten = nullptr;
    TLabel* L_Windzone = nullptr;
    TComboBox* CB_Windzone = nullptr;
    TLabel* L_GKategorie = nullptr;
    TComboBox* CB_GKategorie = nullptr;
    TLabel* L_Bauwerkstandort = nullptr;
    TEdit* E_Bauwerkstandort = nullptr;
    TComboBox* CB_Bauwerkstandort = nullptr;
    TLabel* L_BauWO = nullptr;
    TLabel* L_Bauwerkhoehe = nullptr;
    TEdit* E_Bauwerkhoehe = nullptr;
    TLabel* L_Seitenverhaeltniss = nullptr;
    TComboBox* CB_Seitenverhaeltniss = nullptr;
    TLabel* L_WandbereichDruck = nullptr;
    TComboBox* CB_WandbereichDruck = nullptr;
    TLabel* L_WandbereichSog = nullptr;
    TComboBox* CB_WandbereichSog = nullptr;
    TLabel* L_Winddruck = nullptr;
    TEdit* E_Winddruck = nullptr;
    TLabel* L_cpeDruck = nullptr;
    TLabel* L_Windsog = nullptr;
    TEdit* E_Windsog = nullptr;
    TLabel* L_cpeSog = nullptr;
    QMenu* PopupMenu1 = nullptr;
    TMenuItem* Standardeinstellungen1 = nullptr;
    TGroupBox* GroupBox11 = nullptr;
    TImage* Image1 = nullptr;

    TGroupBox* GB_TragankerFVX = nullptr;
    TLabel* L_OberteilTyp = nullptr;
    TComboBox* CB_OberteilTypLi = nullptr;
    TComboBox* CB_OberteilTypRe = nullptr;
    TEdit* E_ReibKraftLi = nullptr;
    TEdit* E_ReibKraftRe = nullptr;
    TLabel* L_VX2Auswahl = nullptr;
    TComboBox* CB_VX2AnkerTypLi = nullptr;
    TComboBox* CB_VX2AnkerTypRe = nullptr;
    TComboBox* CB_Reibung = nullptr;
    TEdit* E_VXLiX = nullptr;
    TEdit* E_VXReX = nullptr;
    TEdit* E_br1_Li = nullptr;
    TEdit* E_br2_Re = nullptr;
    TCheckBox* ChB_hx1_Li = nullptr;
    TCheckBox* ChB_hx2_Re = nullptr;
    TEdit* E_hx1_Li = nullptr;
    TEdit* E_hx2_Re = nullptr;
    TLabel* L_Montagewinkel_Li = nullptr;
    TLabel* L_Montagewinkel_Re = nullptr;
    QMenu* PopupMenu6 = nullptr;
    QMenu* PopupMenu7 = nullptr;
    TMenuItem* VX2vorhandenLi = nullptr;
    TMenuItem* VX2nichtvorhandenLi = nullptr;
    TMenuItem* VX2vorhandenRe = nullptr;
    TMenuItem* VX2nichtvorhandenRe = nullptr;

    TGroupBox* GB_VerankerungOben = nullptr;
    TComboBox* CB_VerankerungstypLiOb = nullptr;
    TComboBox* CB_VerankerungstypReOb = nullptr;
    TComboBox* CB_VerankBerechLiOb = nullptr;
    TComboBox* CB_VerankBerechReOb = nullptr;
    TEdit* E_HulsL2Li = nullptr;
    TEdit* E_HulsL2Re = nullptr;
    TLabel* L_HulseOben = nullptr;
    TEdit* E_HulsHoLi = nullptr;
    TEdit* E_HulsHoRe = nullptr;
    TGroupBox* GB_VerankerungUnten = nullptr;
    TComboBox* CB_VerankerungstypLiUn = nullptr;
    TComboBox* CB_VerankerungstypReUn = nullptr;
    TComboBox* CB_VerankBerechLiUn = nullptr;
    TComboBox* CB_VerankBerechReUn = nullptr;
    TEdit* E_HulsL3Li = nullptr;
    TEdit* E_HulsL3Re = nullptr;
    TLabel* L_HulseUnten = nullptr;
    TEdit* E_HulsHuLi = nullptr;
    TEdit* E_HulsHuRe = nullptr;
    TEdit* E_HulsHuLiZ = nullptr;
    TEdit* E_HulsHuReZ = nullptr;
    // Row menus: [0] lower left (PopupMenu2), [1] lower right (PopupMenu3), [2] upper left
    // (PopupMenu4), [3] upper right (PopupMenu5); rows 1..4 in slots 0..3.
    QMenu* RowMenus[4] = {};
    TMenuItem* RowItems[4][4] = {};

    TGroupBox* GB_bevorzugteBefestigung = nullptr;
    TLabel* L_BefestRohbauOberteil = nullptr;
    TMemo* M_Oberteil_Li = nullptr;
    TMemo* M_Oberteil_Re = nullptr;
    TMemo* M_SoghalterObLi = nullptr;
    TMemo* M_SoghalterObRe = nullptr;
    TMemo* M_SoghalterUnLi = nullptr;
    TMemo* M_SoghalterUnRe = nullptr;

private:
    void BuildLoadPage();
    void BuildManualPage();
    void InitLoadTables();
    void WireLoadTables();
    bool StoreLoadTable(int table);
    void AppendLoadRow(int table, bool fromModel);
    void NumberLoadRows(int table);
    void EnableLoadButtons(int table, bool enabled);
    void CapLoadRows(int table);
    void OpenCornerPlate(int left);
    void BuildGeneralPage();
    void BuildSupportPage();
    void BuildWindPage();
    void WireHandlers();
    void WireMemo(TMemo* memo, bool lastOfTheColumn);
    void PickParapetOption(TComboBox* picked, TComboBox* other, int32_t* variables);
    void CommitParapetPosition(TEdit* edit, float& position);
    void RedrawAndParkFocus();
    void SetPresent(int side, bool present);
    void ChooseVXType(TComboBox* changed, TComboBox* other);
    void ChooseUpperPart(TComboBox* changed, TComboBox* other);
    void ManualHxClick(int side);
    void CommitHx(int side);
    void LowerTypeChanged(int side);
    void UpperTypeChanged(int side);
    void ChoiceChanged(TComboBox* list, int32_t& field);
    void ShowAnchorLayout(bool anchors);
    void FocusSink();
    void FillTerrainCategoryList();
    DesignModel& M() const;
};

extern TForm02_Anker* Form02_Anker;
