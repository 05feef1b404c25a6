#pragma once

#include "editor/rect_item_dialog.h"

// The rectangular-reinforcement dialog of the panel editor. Unlike the opening dialogs it has a
// close box, which ends it as "Abbruch" does.
class TForm3 : public RectItemDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget* owner);

    int32_t& VerInd = Index;  // the reinforcement the edits commit into
};

extern TForm3* Form3;
