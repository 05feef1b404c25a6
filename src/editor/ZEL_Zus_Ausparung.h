#pragma once

#include "editor/rect_item_dialog.h"

// The rectangular-opening dialog of the panel editor.
class TForm13 : public RectItemDialog
{
    Q_OBJECT
public:
    explicit TForm13(QWidget* owner);

    int32_t& AusInd = Index;  // the opening the edits commit into
};

extern TForm13* Form13;
