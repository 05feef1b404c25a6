#pragma once

#include <functional>
#include <string>

// Steps of the start-up and of the project reset that belong to forms built above the shell (the
// project tree, the anchor panel, the corner-plate dialog, the result panel and the panel editor).
// The program wires them to those forms right after it creates them; a step that is not wired
// does nothing, so the main window can start and be tested on its own.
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
    std::function<void()> RefreshProjectTreeTexts;

    // Loads the project file named on the command line (its positions, then the focused one).
    // Returns false when the file could not be opened; the user has then been told why.
    std::function<bool(const std::string& path)> OpenCommandLineProject;
};

HostedFormSteps& HostedForms();
