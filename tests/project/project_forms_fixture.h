#pragma once

#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/create_forms.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/form_registry.h"
#include "platform/memo.h"
#include "platform/string_grid.h"
#include "project/control_binding.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"
#include "project/stand_in_controls.h"

// The program's 25 forms, created as the program creates them. A control that the binding names
// and that its form does not hold yet takes part as a stand-in of its class, placed on its form,
// so that every test sees the whole set of stored controls.
class ProjectFormsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        savedSeparator_ = DecimalSeparator();
        SetDecimalSeparator(',');
        CreateForms();
        AddStandIns();
    }

    void TearDown() override
    {
        DestroyForms();
        SetDecimalSeparator(savedSeparator_);
        ProgramFolderTest::TearDown();
    }

    static void AddStandIns() { AddStandInControls(); }

    template <typename Control>
    static Control* Find(const char* formClass, const char* name)
    {
        QWidget* form = FindFormByClassName(QString::fromLatin1(formClass));
        return form ? dynamic_cast<Control*>(FindFormComponent(form, QString::fromLatin1(name))) : nullptr;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    char savedSeparator_ = '.';
};
