#pragma once

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "articles/Form_EinbauMontageteile.h"
#include "platform/string_grid.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project/project_session_fixture.h"
#include "project/project_file.h"

inline std::string PartsFixture(const char* name)
{
    return std::string(RDTQ_TEST_DATA) + "/parts/" + name;
}

// The program as started, its saved project a given file and the position list naming its
// positions; the mounting-parts form keeps its database in the test's scratch folder.
class PartsListTest : public ProjectSessionTest
{
protected:
    void SetUp() override
    {
        ProjectSessionTest::SetUp();
        Form().SetDatabasePath(scratch + "cache/DBTempMont.tmp");
    }

    static TForm_Einbau_Montageteile& Form() { return *Form_Einbau_Montageteile; }

    static void UseProject(const std::string& path, const std::vector<std::string>& positions)
    {
        // As opening a project does, the file is taken as it is now: a test that writes a new
        // project into the same file is not another program swapping the project in use.
        ProjectFile::Instance().Document().ForgetFile();
        ProjectFile::Instance().SetNewProjectMode(0);
        ProjectFile::Instance().SetProjectFilePath(path);
        TStringGrid& grid = *Tree().StrGrid;
        grid.SetRowCount(int(positions.size()) + 1);
        for (size_t r = 0; r < positions.size(); ++r)
            grid.SetCell(0, int(r) + 1, QString::fromStdString(positions[r]));
    }

    struct Part
    {
        std::string name;  // element name, e.g. "DornLi"
        std::string designation;
        std::string description;
        std::string pieces;
    };
    struct Position
    {
        std::string name;
        std::string panels;
        std::vector<Part> parts;
    };
    // A saved project of these positions (only their mounting parts) in the scratch folder.
    std::string WriteProject(const std::vector<Position>& positions, const std::string& file = "parts.vx2") const
    {
        XmlDocument project;
        project.CreateNew("KorvestaXmlFile");
        for (const Position& position : positions) {
            XmlElement element = project.Root().AppendChild(position.name);
            element.SetAttribute("Name", position.name);
            element.SetAttribute("PosStk", position.panels);
            XmlElement parts = element.AppendChild("Einbau_Montageteile");
            for (const Part& part : position.parts) {
                XmlElement entry = parts.AppendChild(part.name);
                entry.SetAttribute("EBT1", part.designation);
                entry.SetAttribute("EBT2", part.description);
                entry.SetAttribute("EBT3", part.pieces);
            }
        }
        const std::string path = scratch + file;
        EXPECT_TRUE(project.Save(path));
        return path;
    }
};
