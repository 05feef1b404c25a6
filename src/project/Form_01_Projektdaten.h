#pragma once

#include <QDialog>

// The project data dialog (office, editor, project, component of the report header).
class TForm01_Projektdaten : public QDialog
{
    Q_OBJECT
public:
    explicit TForm01_Projektdaten(QWidget* owner);
};

extern TForm01_Projektdaten* Form01_Projektdaten;
