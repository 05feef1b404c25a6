#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/create_forms.h"
#include "platform/core/number_text.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"
#include "support/form_typing.h"

// The whole program, German, with the decimal comma, its main window shown and active, so that
// keys and clicks reach the forms as a user's do.
class WholeProgramTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        savedSeparator_ = DecimalSeparator();
        SetDecimalSeparator(',');
        CreateForms();
        ASSERT_TRUE(widget_events::ShowActive(*Form00_Haupt));
    }
    void TearDown() override
    {
        DestroyForms();
        SetDecimalSeparator(savedSeparator_);
        ProgramFolderTest::TearDown();
    }

    // Clicks a button that opens a modal dialog (a tool button of the panel editor's items);
    // `inDialog` answers the dialog, which is closed if it is still open afterwards.
    static void ClickItemButton(QWidget& button, const std::function<void()>& inDialog)
    {
        const widget_events::WhenShown answerTheDialog([inDialog](QWidget& modal) {
            auto* dialog = qobject_cast<QDialog*>(&modal);
            if (!dialog)
                return;
            widget_events::ShowActive(*dialog);
            inDialog();
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
        widget_events::Click(button);
        QApplication::processEvents();
        widget_events::ShowActive(*Form00_Haupt);
    }

    // The lines of the message list, top to bottom, as the user reads them.
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> lines;
        QListWidget* list = Form00_Haupt->LB_Feler_Meldungen;
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }

private:
    char savedSeparator_ = '.';
};
