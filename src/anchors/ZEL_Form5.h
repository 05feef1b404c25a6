#pragma once

#include <QDialog>

// The corner-plate dialog.
class TForm5 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm5(QWidget* owner);

    void LoadCornerPlateDialog();
};

extern TForm5* Form5;
