/*
 * Stands in for the forms with public maps keyed by form and control name, so a calculation can
 * run without a user interface. Texts, item indexes and cells are written and read through the
 * same map: a test can fill in an input beforehand, and a later read gives the last value written.
 * Checked states and list entries have no setter here, so a test puts them into the maps itself.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "calc/form_access.h"

// Records what the calculation writes into the forms and answers what it reads from them.
// Installs itself for its lifetime.
class FakeFormAccess : public FormAccess
{
public:
    FakeFormAccess() { SetFormAccess(this); }
    // Leaves no form access installed, not the one before it, so lifetimes of two fakes should not
    // overlap.
    ~FakeFormAccess() override { SetFormAccess(nullptr); }

    std::map<std::string, std::string> texts;     // "Form.Control" -> text
    std::map<std::string, bool> enabled;
    std::map<std::string, bool> visible;
    std::map<std::string, int> itemIndex;
    std::map<std::string, bool> checked;
    std::map<std::string, std::string> cells;     // "Form.Grid[col,row]" -> text
    std::map<std::string, std::vector<std::string>> items;  // "Form.Control" -> list entries
    std::vector<std::string> messages;

    static std::string Key(const std::string& form, const std::string& control) { return form + "." + control; }
    // Column comes before row: column 2, row 5 of grid G on form F gives "F.G[2,5]".
    static std::string CellKey(const std::string& form, const std::string& grid, int col, int row)
    {
        return form + "." + grid + "[" + std::to_string(col) + "," + std::to_string(row) + "]";
    }

    void SetText(const std::string& f, const std::string& c, const std::string& t) override { texts[Key(f, c)] = t; }
    std::string Text(const std::string& f, const std::string& c) const override
    {
        auto it = texts.find(Key(f, c));
        return it == texts.end() ? std::string() : it->second;
    }
    void SetEnabled(const std::string& f, const std::string& c, bool e) override { enabled[Key(f, c)] = e; }
    void SetVisible(const std::string& f, const std::string& c, bool v) override { visible[Key(f, c)] = v; }
    int ItemIndex(const std::string& f, const std::string& c) const override
    {
        // Looks up with find, since operator[] would insert an entry and cannot be used in a const
        // method; -1 stands for no selection.
        auto it = itemIndex.find(Key(f, c));
        return it == itemIndex.end() ? -1 : it->second;
    }
    void SetItemIndex(const std::string& f, const std::string& c, int i) override { itemIndex[Key(f, c)] = i; }
    bool Checked(const std::string& f, const std::string& c) const override
    {
        auto it = checked.find(Key(f, c));
        return it != checked.end() && it->second;
    }
    std::string Cell(const std::string& f, const std::string& g, int col, int row) const override
    {
        auto it = cells.find(CellKey(f, g, col, row));
        return it == cells.end() ? std::string() : it->second;
    }
    std::string ItemText(const std::string& f, const std::string& c, int index) const override
    {
        auto it = items.find(Key(f, c));
        // The size is cast to int to match the signed index: with three entries, 0 to 2 give a
        // text, while -1, 3 or an unknown control give an empty one.
        return it == items.end() || index < 0 || index >= int(it->second.size()) ? std::string() : it->second[size_t(index)];
    }
    void SetCell(const std::string& f, const std::string& g, int col, int row, const std::string& t) override
    {
        cells[CellKey(f, g, col, row)] = t;
    }
    void AddMessage(const std::string& text) override { messages.push_back(text); }
    void ClearMessages() override { messages.clear(); }
};
