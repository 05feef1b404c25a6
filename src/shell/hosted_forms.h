#pragma once

#include <functional>
#include <string>

// Steps of the start-up, of the project reset and of the main window's commands that belong to
// forms and subsystems built above the shell (the project tree and project files, the anchor panel,
// the corner-plate dialog, the result panel, the panel editor, the report, the quantity list, the
// 3D view and the network). The program wires them to those forms right after it creates them; a
// step that is not wired does nothing (a step with a result reports "not done"), so the main window
// can start and be tested on its own.
struct HostedFormSteps
{
    std::function<void()> AttachProjectTree;        // project tree into CategoryPanel1
    std::function<void()> InitAnchorFormFromModel;  // anchor panel into CategoryPanel2, filled
    std::function<void()> LoadCornerPlateDialog;    // corner-plate dialog filled from the model
    std::function<void()> DockResultPanel;          // result pages into CategoryPanel3
    std::function<void()> EmbedPanelForm;           // panel editor onto the 2D page
    std::function<void()> FocusLastProjectNode;     // last node of the project tree focused

    // The placing marks that make the next placing of each form run in full.
    std::function<void()> ClearProjectTreeMark;
    std::function<void()> ClearAnchorFormMark;
    std::function<void()> ClearResultFormMark;
    std::function<void()> ClearPanelEditorMark;

    // Language switch: the anchor panel's lists rebuilt from the new list texts with their
    // selections kept, and the project tree's captions and node texts renewed.
    std::function<void()> FillParapetAnchorOptionLists;
    std::function<void()> FillSystemAndAnchorageTypeLists;
    std::function<void()> FillWindLists;
    std::function<void()> RefreshProjectTreeTexts;

    // Loads the project file named on the command line (its positions, then the focused one).
    // Returns false when the file could not be opened; the user has then been told why, and the
    // project in hand goes on in its file.
    std::function<bool(const std::string& path)> OpenCommandLineProject;
    // The program starts, and the settings are reset, without an open project file.
    std::function<void()> ForgetProjectFile;

    // ---- Project commands of the tool bar and of the close question ----
    std::function<void()> ShowProjectColumnCaption;  // the project word into the tree's first column
    // The untitled project's working copy with its first position, and the caption naming it.
    std::function<void()> CreateWorkingCopy;
    // New and Open of the tool bar: each leaves the working copy's mode before its dialog, and a
    // cancelled dialog gives the untitled project its mode back.
    std::function<void()> NewProject;
    std::function<void()> OpenProject;
    // Saves the focused position into the project file, asking for a file when the project has
    // none. Returns false when nothing was saved (the user cancelled the dialog, or the write
    // failed and the user has been told); not wired, there is nothing to save.
    std::function<bool()> SaveProject;
    std::function<void()> SaveProjectAs;
    // True when the position on screen differs from what the project file holds for it.
    std::function<bool()> PositionOnScreenChanged;
    // True when the project has a file of its own and it holds the position on screen as it
    // stands: a Save would change nothing.
    std::function<bool()> ProjectSaved;
    // True when the position on screen was loaded with a calculation that still holds for its
    // inputs, and no calculation ran since: its results are made again before they are printed.
    std::function<bool()> StoredCalculationHolds;
    std::function<void()> DeleteWorkingCopies;      // the working copies of this run; its line in the lock file

    // ---- Dialogs shown modally by the tool bar ----
    std::function<void()> ShowPrintPreview;   // the calculation report (print preview, maximised)
    std::function<void()> PrintQuantityList;  // the mounting-parts list of the saved project
    std::function<void()> ShowOptionsDialog;  // FE options
    std::function<void()> ShowUpdateDialog;
    std::function<void()> ShowAboutBox;

    // ---- 3D view ----
    std::function<void()> BuildPanelScene;  // with Transparency3D as the concrete's alpha
    std::function<void()> FreeConcreteTextures;
    std::function<void()> FreeSceneObjects;
    std::function<void()> ApplySceneScale;  // the camera takes SceneScale3D
    // Orbits the camera around its target by a pitch and a turn in degrees.
    std::function<void(double pitch, double turn)> OrbitSceneCamera;
    // Places the camera at a pitch and a turn in degrees about its target.
    std::function<void(double pitch, double turn)> SetSceneCameraView;

    // ---- Panel editor: selection, move modes and item deletes ----
    std::function<void()> CancelMoveModes;
    // The arrow keys: the selected item one step left, up, right or down.
    std::function<void()> NudgeSelectionLeft;
    std::function<void()> NudgeSelectionUp;
    std::function<void()> NudgeSelectionRight;
    std::function<void()> NudgeSelectionDown;
    std::function<void()> DeleteSelectedRectOpening;     // the editor's Aussparunglschen1Click
    std::function<void()> DeleteSelectedRoundOpening;    // Aussparunglschen2Click
    std::function<void()> DeleteSelectedPolygonOpening;  // Aussparunglschen3Click
    std::function<void()> DeleteSelectedReinforcement;   // Verstrkunglschen1Click
    // The outline editor switches the corner plate off: the anchor panel's corner-plate check box
    // is cleared (its click handler runs).
    std::function<void()> SwitchCornerPlateOff;

    // ---- Network and the system shell ----
    // True when the internet can be reached; otherwise it has told the user so.
    std::function<bool()> CheckInternetConnection;
    // Fetches a file of the document server (a path on the server, e.g. "/dorm-et/CAD/x.zip")
    // with the document account of the settings into a local file and returns its path; an empty
    // path when it failed, after telling the user why. No account ever travels inside an address.
    std::function<std::string(const std::string& serverPath)> FetchDocument;
    // Opens a web address or a local file with the program the desktop picks for it.
    std::function<void(const std::string& address)> OpenWithDesktop;
};

HostedFormSteps& HostedForms();
