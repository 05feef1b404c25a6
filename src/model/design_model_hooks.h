#pragma once

#include <functional>
#include <string>

struct DesignModel;

// Routines that the model's own operations call but that live in layers above the model (the panel
// editor, the texts, the articles, the calculation). The layer that owns a routine installs it here
// at start-up; until then a hook is empty and its call does nothing, so the model library and its
// tests run on their own.
struct DesignModelHooks
{
    // Panel editor texts in the current Language (0 German, 1 English, 2 leaves them).
    std::function<void(DesignModel&)> SetPanelEditorTexts;
    // Article numbers and their descriptions from the language words.
    std::function<void(DesignModel&)> InitArticleNumbers;
    std::function<void(DesignModel&)> BuildArticleDescriptions;
    // Bracket geometry of a side (1 left, 2 right) in a mode (3 = after a reset).
    std::function<void(DesignModel&, int side, int mode)> ComputeBracketGeometry;
    // Gives the panel editor's check boxes and dimension edits their sizes from EditHeight,
    // EditWidthPosition and EditWidthSize (Edit27, the focus sink, keeps its size).
    std::function<void(DesignModel&)> SizePanelEditorEdits;
    // Checks the editor's menu item QuickInfo1 and switches the edit hints on.
    std::function<void(DesignModel&)> EnableEditHints;
    // The caption of the box that the user is leaving with the typed text `input`, as the screen
    // shows it in the current language; empty when the program commits a text of its own (a load
    // replaying the stored values, a value held to a bound that has moved).
    std::function<std::string(const DesignModel&, const std::string& input)> LeftBoxCaption;
    // Adds a line to the red message list that stays there until the next calculation or position.
    std::function<void(DesignModel&, const std::string& line)> AddMessageLine;
    // The file that holds the project in use (the working copy of an untitled project), as the
    // owner of the open project's state knows it: the plate model's results file goes into its
    // folder. Empty while no file is known.
    std::function<std::string()> WorkingFilePath;
};

// The one set of hooks of the program.
DesignModelHooks& ModelHooks();
