#pragma once

#include <QPixmap>
#include <QWidget>

class QTimer;
class TImage;
class TLabel;

// The splash form shown while the main window starts: the program's name and version over the
// start picture, with a turning wheel. Its timer closes it once, five seconds after its creation.
class TForm_VideoLaden : public QWidget
{
    Q_OBJECT
public:
    explicit TForm_VideoLaden(QWidget* owner);

    TImage* Image_Load = nullptr;
    TLabel* L_ProgName = nullptr;
    TLabel* L_Ver = nullptr;
    TImage* Image_Gif = nullptr;
    QTimer* Timer_VideoLaden = nullptr;

    void FormShow();
    void Timer_VideoLadenTimer();

    // The start picture of the splash, 770 x 490.
    static QPixmap LoadPicture();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void TurnWheel();

    QTimer* wheelTimer_ = nullptr;
    int wheelAngle_ = 0;
};

extern TForm_VideoLaden* Form_VideoLaden;
