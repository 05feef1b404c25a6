#pragma once

#include <QWidget>

class TImage;

// A borderless picture window that explains an anchor choice.
class TFormHint : public QWidget
{
    Q_OBJECT
public:
    explicit TFormHint(QWidget* owner);

    // Activation: the window takes the size of its picture.
    void FormActivate();

    TImage* Image_Hint = nullptr;

protected:
    void changeEvent(QEvent* event) override;
};

extern TFormHint* FormHint;
