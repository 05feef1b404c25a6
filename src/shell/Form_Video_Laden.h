#pragma once

#include <QWidget>

// The splash form shown while the main window starts.
class TForm_VideoLaden : public QWidget
{
    Q_OBJECT
public:
    explicit TForm_VideoLaden(QWidget* owner);
};

extern TForm_VideoLaden* Form_VideoLaden;
