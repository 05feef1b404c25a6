// The panel editor's item selection: a click on the elevation selects the opening or reinforcement
// under the pointer, its context menu moves, resizes, corrects or deletes it, and the input edits
// rest while an item is being moved.

#include <QDialog>
#include <QEvent>
#include <QMouseEvent>

#include <algorithm>
#include <array>

#include "calc/geometry/click_hit_tests.h"
#include "calc/loads/calculation_driver.h"
#include "calc/geometry/round_openings.h"
#include "calc/items/item_edits.h"
#include "editor/VEck_Verstaerkungen.h"
#include "editor/ZEL_Form1.h"
#include "editor/ZEL_Polygon_Aussparungen.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "editor/ZEL_Schritt.h"
#include "editor/ZEL_Zus_Ausparung.h"
#include "editor/item_edit_boxes.h"
#include "model/design_model.h"
#include "model/drawing_surface.h"
#include "model/item_records.h"
#include "platform/controls.h"
#include "platform/key_routing.h"
#include "platform/core/number_text.h"
#include "platform/qpainter_canvas.h"
#include "view2d/dimension_edit_layout.h"
#include "view2d/elevation.h"
#include "view2d/pending_drawers.h"

namespace {

// The values index both kKinds and selectionKinds_, and Image_StandartMouseUp reaches them by
// subtracting 1 from the kind of a hit. A changed order here has to be carried through all three
// places.
enum Kind
{
    kRect = 0,
    kRound = 1,
    kPolygon = 2,
    kReinforcement = 3,
};

// What the selection reads and writes of each kind in the model.
struct KindFields
{
    ItemKind kind;
    // Pointers to members let one routine serve the four kinds: with kind kRound,
    // m.*kKinds[kind].count reads m.RoundOpeningCount.
    int32_t DesignModel::*count;
    int32_t DesignModel::*selected;
    int32_t DesignModel::*showValues;  // the kind's "Maße einblenden" state
    float (DesignModel::*showItem)[kItemSlots];  // each item's own "Maße einblenden" value
    int titleText;  // the UiText of the title's suffix
    const char* titleFallback;  // until the language texts are set
};

// The rows stand in the order of Kind, because they are looked up by index and nothing compares
// the row's own kind with it.
const KindFields kKinds[4] = {
    {ItemKind::RectOpening, &DesignModel::RectOpeningCount, &DesignModel::SelectedRectOpening,
     &DesignModel::RectOpeningShowValues, &DesignModel::AShowDims, 2885, ". rechteckige Öffnung"},
    {ItemKind::RoundOpening, &DesignModel::RoundOpeningCount, &DesignModel::SelectedRoundOpening,
     &DesignModel::RoundOpeningShowValues, &DesignModel::ARShowDims, 2886, ". runde Öffnung"},
    {ItemKind::PolygonOpening, &DesignModel::PolygonOpeningCount, &DesignModel::SelectedPolygonOpening,
     &DesignModel::PolygonOpeningShowValues, &DesignModel::APShowDims, 2887, ". polygonale Öffnung"},
    {ItemKind::Reinforcement, &DesignModel::ReinforcementCount, &DesignModel::SelectedReinforcement,
     &DesignModel::ReinforcementShowValues, &DesignModel::VerShowDims, 2884, ". rechteckige Verstärkung"},
};

// The selected item of a kind, or 0 when there is none or the field names no item: slot 0 holds
// the templates of new round and polygonal openings, which no command may change.
int SelectedItem(const DesignModel& m, int kind)
{
    const int k = m.*kKinds[kind].selected;
    // The count is clamped first, so a count outside 0..kMaxItems cannot let an index past the
    // arrays through. With a count of 3, a selection of 3 is returned and one of 4 gives 0.
    const int count = std::clamp(m.*kKinds[kind].count, 0, kMaxItems);
    return k >= 1 && k <= count ? k : 0;
}

// The model's show arrays hold floats, so a state goes into them as 1 or 0.
float Flag(bool on)
{
    return on ? 1.0f : 0.0f;
}

// Passes the elevation's mouse events to the form's handlers and opens the attached menu.
class ElevationMouse : public QObject
{
public:
    // The form becomes the QObject parent and deletes the filter together with itself, so form_
    // needs no further care.
    explicit ElevationMouse(TForm1& form) : QObject(&form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            // The handler has to run before the menu is read: a hit in it sets
            // Image_StandartPopupMenu to the menu of the clicked kind and turns its AutoPopup on.
            form_.Image_StandartMouseUp(mouse->button(), mouse->buttons(), at.x(), at.y());
            TPopupMenu* menu = form_.Image_StandartPopupMenu;
            if (mouse->button() == Qt::RightButton && menu && menu->AutoPopup())
                menu->popup(mouse->globalPosition().toPoint());
            // True ends the release here, so the elevation widget itself does not get it. The move
            // below returns false and still reaches the widget.
            return true;
        }
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            form_.Image_StandartMouseMove(at.x(), at.y());
            return false;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    TForm1& form_;
};

// The input edits (Edit27, the selection's key sink, left alone) and CheckBox3..5 follow `on`;
// Edit2 never comes on.
void SetInputEdits(const TForm1& form, bool on)
{
    // Numbers without an edit on the form give null and are skipped. Edit27 has to stay enabled
    // because Qt gives no focus to a disabled widget, and the selection parks the focus there.
    for (int number = 1; number <= 160; ++number)
        if (TEdit* edit = form.Edit(number); edit && number != 27)
            edit->setEnabled(on && number != 2);
    for (TCheckBox* box : {form.CheckBox3, form.CheckBox4, form.CheckBox5})
        box->setEnabled(on);
}

// The resize commands of a rectangular opening: the one of drag mode 2 or 3 checked and default,
// the other (both for any other mode) cleared.
void MarkResizeSides(const TForm1& form, int dragMode)
{
    form.linkeundobereSeite1->SetChecked(dragMode == 2);
    form.linkeundobereSeite1->SetDefault(dragMode == 2);
    form.rechteunduntereSeite1->SetChecked(dragMode == 3);
    form.rechteunduntereSeite1->SetDefault(dragMode == 3);
}

}  // namespace

// Has to run once before the first mouse event, since the click handlers index selectionKinds_,
// which is filled near the end. The event filter that brings those events is therefore installed
// after it. A second call would build a second set of menus and put another filter on the widget.
void TForm1::BuildSelectionMenus()
{
    // The object name is plain ASCII, while the caption may carry umlauts and is read as UTF-8.
    auto item = [this](QMenu* menu, const char* name, const char* caption) {
        auto* action = new TMenuItem(this, QString::fromLatin1(name));
        action->setText(QString::fromUtf8(caption));
        menu->addAction(action);
        return action;
    };
    auto separator = [this](QMenu* menu, const char* name) {
        auto* action = new TMenuItem(this, QString::fromLatin1(name));
        action->setSeparator(true);
        menu->addAction(action);
    };
    // Qt flips a checkable action by itself when it is clicked. The commands therefore set the
    // check mark explicitly from the mode or the model's state instead of relying on the flip.
    auto checkable = [](TMenuItem* action, bool checked) {
        action->setCheckable(true);
        action->SetChecked(checked);
    };

    PopupMenu3 = new TPopupMenu(this, QStringLiteral("PopupMenu3"), false);
    // The blank caption only holds the place; ApplySelectionMode writes the ordinal and the kind's
    // name into it on each selection.
    NumerAussparung = item(PopupMenu3, "NumerAussparung", " ");
    separator(PopupMenu3, "N5");
    Aussparungverschieben1 = item(PopupMenu3, "Aussparungverschieben1", "Aussparung verschieben");
    Aussparungkorrigieren1 = item(PopupMenu3, "Aussparungkorrigieren1", "Aussparung korrigieren");
    Aussparungsgrendern1 = item(PopupMenu3, "Aussparungsgrendern1", "Aussparungsgröße ändern");
    auto* resize = new QMenu(this);
    // With a submenu attached, this entry only opens it, so it gets no OnClick below; the two
    // entries inside carry the commands.
    Aussparungsgrendern1->setMenu(resize);
    linkeundobereSeite1 = item(resize, "linkeundobereSeite1", "linke und obere Seite");
    rechteunduntereSeite1 = item(resize, "rechteunduntereSeite1", "rechte und untere Seite");
    Aussparunglschen1 = item(PopupMenu3, "Aussparunglschen1", "Aussparung löschen");
    Funktionendeaktivieren2 = item(PopupMenu3, "Funktionendeaktivieren2", "Funktionen deaktivieren");
    separator(PopupMenu3, "N17");
    Masseeinblenden1 = item(PopupMenu3, "Masseeinblenden1", "Maße einblenden");
    separator(PopupMenu3, "N6");
    SchrittderVerschiebung2 = item(PopupMenu3, "SchrittderVerschiebung2", "Schritt der Verschiebung");

    PopupMenu4 = new TPopupMenu(this, QStringLiteral("PopupMenu4"), false);
    NumerAussparung1 = item(PopupMenu4, "NumerAussparung1", " ");
    separator(PopupMenu4, "N9");
    Aussparungverschieben2 = item(PopupMenu4, "Aussparungverschieben2", "Aussparung verschieben");
    Aussparungkorrigieren2 = item(PopupMenu4, "Aussparungkorrigieren2", "Aussparung korrigieren");
    Aussparunglschen2 = item(PopupMenu4, "Aussparunglschen2", "Aussparung löschen");
    Funktionendeaktivieren3 = item(PopupMenu4, "Funktionendeaktivieren3", "Funktionen deaktivieren");
    separator(PopupMenu4, "N10");
    Maeeinblenden1 = item(PopupMenu4, "Maeeinblenden1", "Maße einblenden");
    separator(PopupMenu4, "N11");
    SchrittderVerschiebung3 = item(PopupMenu4, "SchrittderVerschiebung3", "Schritt der Verschiebung");

    PopupMenu5 = new TPopupMenu(this, QStringLiteral("PopupMenu5"), false);
    NumerAussparung2 = item(PopupMenu5, "NumerAussparung2", " ");
    separator(PopupMenu5, "N12");
    Aussparungverschieben3 = item(PopupMenu5, "Aussparungverschieben3", "Aussparung verschieben");
    Aussparungkorrigieren3 = item(PopupMenu5, "Aussparungkorrigieren3", "Aussparung korrigieren");
    Aussparunglschen3 = item(PopupMenu5, "Aussparunglschen3", "Aussparung löschen");
    Funktionendeaktivieren4 = item(PopupMenu5, "Funktionendeaktivieren4", "Funktionen deaktivieren");
    separator(PopupMenu5, "N16");
    Maeeinblenden2 = item(PopupMenu5, "Maeeinblenden2", "Maße einblenden");
    separator(PopupMenu5, "N14");
    SchrittderVerschiebung4 = item(PopupMenu5, "SchrittderVerschiebung4", "Schritt der Verschiebung");

    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"), true);
    NummerVerstaerkung = item(PopupMenu1, "NummerVerstaerkung", " ");
    separator(PopupMenu1, "N4");
    Verserstrkungverschieben1 = item(PopupMenu1, "Verserstrkungverschieben1", "Verserstärkung verschieben");
    Verstaerkungkorrigieren1 = item(PopupMenu1, "Verstaerkungkorrigieren1", "Verstaerkung korrigieren");
    Verstrkunglschen1 = item(PopupMenu1, "Verstrkunglschen1", "Verstärkung löschen");
    Funktiondeaktivieren1 = item(PopupMenu1, "Funktiondeaktivieren1", "Funktion deaktivieren");
    separator(PopupMenu1, "N2");
    Maeeinblenden3 = item(PopupMenu1, "Maeeinblenden3", "Maße einblenden");
    separator(PopupMenu1, "N3");
    SchrittderVerschiebung1 = item(PopupMenu1, "SchrittderVerschiebung1", "Schritt der Verschiebung");

    // The titles are headings that tell which item the menu acts on, so they cannot be clicked.
    for (TMenuItem* title : {NumerAussparung, NumerAussparung1, NumerAussparung2, NummerVerstaerkung})
        title->setEnabled(false);
    for (TMenuItem* move : {Aussparungverschieben1, linkeundobereSeite1, rechteunduntereSeite1,
                            Aussparungverschieben2, Aussparungverschieben3, Verserstrkungverschieben1})
        checkable(move, false);
    for (TMenuItem* show : {Masseeinblenden1, Maeeinblenden1, Maeeinblenden2, Maeeinblenden3})
        checkable(show, true);
    // Ending a mode and setting its step make sense only while an item is being moved.
    // ApplySelectionMode and MoveCommand enable these entries; EndModeCommand and
    // ResetMoveModeMenus disable them again.
    for (TMenuItem* off : {Funktionendeaktivieren2, Funktionendeaktivieren3, Funktionendeaktivieren4,
                           Funktiondeaktivieren1, SchrittderVerschiebung2, SchrittderVerschiebung3,
                           SchrittderVerschiebung4, SchrittderVerschiebung1})
        off->setEnabled(false);

    // Each entry leads to a one-line handler at the end of the file, which passes the kind, and
    // for moves the drag mode, on to a command shared by the kinds.
    Aussparungverschieben1->OnClick = [this] { Aussparungverschieben1Click(); };
    linkeundobereSeite1->OnClick = [this] { linkeundobereSeite1Click(); };
    rechteunduntereSeite1->OnClick = [this] { rechteunduntereSeite1Click(); };
    Aussparungkorrigieren1->OnClick = [this] { Aussparungkorrigieren1Click(); };
    Aussparunglschen1->OnClick = [this] { Aussparunglschen1Click(); };
    Funktionendeaktivieren2->OnClick = [this] { Funktionendeaktivieren2Click(); };
    Masseeinblenden1->OnClick = [this] { Masseeinblenden1Click(); };
    SchrittderVerschiebung2->OnClick = [this] { SchrittderVerschiebung2Click(); };
    Aussparungverschieben2->OnClick = [this] { Aussparungverschieben2Click(); };
    Aussparungkorrigieren2->OnClick = [this] { Aussparungkorrigieren2Click(); };
    Aussparunglschen2->OnClick = [this] { Aussparunglschen2Click(); };
    Funktionendeaktivieren3->OnClick = [this] { Funktionendeaktivieren3Click(); };
    Maeeinblenden1->OnClick = [this] { Maeeinblenden1Click(); };
    SchrittderVerschiebung3->OnClick = [this] { SchrittderVerschiebung3Click(); };
    Aussparungverschieben3->OnClick = [this] { Aussparungverschieben3Click(); };
    Aussparungkorrigieren3->OnClick = [this] { Aussparungkorrigieren3Click(); };
    Aussparunglschen3->OnClick = [this] { Aussparunglschen3Click(); };
    Funktionendeaktivieren4->OnClick = [this] { Funktionendeaktivieren4Click(); };
    Maeeinblenden2->OnClick = [this] { Maeeinblenden2Click(); };
    SchrittderVerschiebung4->OnClick = [this] { SchrittderVerschiebung4Click(); };
    Verserstrkungverschieben1->OnClick = [this] { Verserstrkungverschieben1Click(); };
    Verstaerkungkorrigieren1->OnClick = [this] { Verstaerkungkorrigieren1Click(); };
    Verstrkunglschen1->OnClick = [this] { Verstrkunglschen1Click(); };
    Funktiondeaktivieren1->OnClick = [this] { Funktiondeaktivieren1Click(); };
    Maeeinblenden3->OnClick = [this] { Maeeinblenden3Click(); };
    SchrittderVerschiebung1->OnClick = [this] { SchrittderVerschiebung1Click(); };

    // The sets follow the order of Kind and not the numbers of the menus: selectionKinds_[3]
    // belongs to the reinforcements and holds PopupMenu1. The actions must already exist here,
    // because the sets take the pointers as they are now.
    selectionKinds_ = {
        SelectionKind{PopupMenu3, NumerAussparung, Aussparungverschieben1, Funktionendeaktivieren2, Masseeinblenden1,
                      SchrittderVerschiebung2},
        SelectionKind{PopupMenu4, NumerAussparung1, Aussparungverschieben2, Funktionendeaktivieren3, Maeeinblenden1,
                      SchrittderVerschiebung3},
        SelectionKind{PopupMenu5, NumerAussparung2, Aussparungverschieben3, Funktionendeaktivieren4, Maeeinblenden2,
                      SchrittderVerschiebung4},
        SelectionKind{PopupMenu1, NummerVerstaerkung, Verserstrkungverschieben1, Funktiondeaktivieren1, Maeeinblenden3,
                      SchrittderVerschiebung1},
    };

    // Edit27 must have been created before this call, as the pointer is used without a test.
    MarkFocusSink(*Edit(27));
    // Without tracking, Qt reports moves only while a button is held, and Image_StandartMouseMove
    // has to see the pointer reach the border with no button down.
    ElevationWidget()->setMouseTracking(true);
    ElevationWidget()->installEventFilter(new ElevationMouse(*this));
    // ShowModal goes through this function object, so the way dialogs are shown can be replaced.
    // exec() returns only when the dialog has closed; CorrectCommand counts on that for the step
    // after it.
    ShowModalDialog = [](QDialog& dialog) { dialog.exec(); };
}

// Lets code that knows only the model call back into this form. The model argument is ignored, as
// the methods use Model(). The lambdas hold the form's pointer, so ClearSelectionHooks has to run
// before the form goes away.
void TForm1::InstallSelectionHooks()
{
    ItemEditorHooks& hooks = ItemHooks();
    hooks.SelectRectOpening = [this](DesignModel&) { SelectRectOpening(); };
    hooks.SelectRoundOpening = [this](DesignModel&) { SelectRoundOpening(); };
    hooks.SelectPolygonOpening = [this](DesignModel&) { SelectPolygonOpening(); };
    hooks.SelectReinforcement = [this](DesignModel&) { SelectReinforcement(); };
    hooks.EnableInputEdits = [this](DesignModel&) { EnableInputEdits(); };
    hooks.ResetMoveModeMenus = [this](DesignModel&) { ResetMoveModeMenus(); };
}

// Has to name the same hooks as InstallSelectionHooks; one left out would keep calling into the
// form after its end.
void TForm1::ClearSelectionHooks()
{
    ItemEditorHooks& hooks = ItemHooks();
    hooks.SelectRectOpening = nullptr;
    hooks.SelectRoundOpening = nullptr;
    hooks.SelectPolygonOpening = nullptr;
    hooks.SelectReinforcement = nullptr;
    hooks.EnableInputEdits = nullptr;
    hooks.ResetMoveModeMenus = nullptr;
}

// Works in two steps: a hit first moves the selection to the clicked item, then whichever kind has
// a selection, new or old, is put into move mode by ApplySelectionMode.
void TForm1::Image_StandartMouseUp(Qt::MouseButton button, Qt::MouseButtons held, int x, int y)
{
    DesignModel& m = Model();
    // The hit tests run on a release of the left button, and on a release of the right one while
    // the left is still held; a middle click never selects.
    const int leftHeld = held.testFlag(Qt::LeftButton) ? 1 : 0;
    // The buttons become numbers so that one comparison decides. Qt no longer lists the released
    // button as held, so a left release gives 0 and 0 and matches. A right release gives 1 and
    // matches only with the left button still down. The middle button gives 2 and others -1, which
    // leftHeld never equals.
    const int released = button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : -1;
    if (leftHeld == released) {
        const ClickedItem hit = FindClickedItem(m, static_cast<float>(x), static_cast<float>(y));
        if (hit.kind != ClickedItemKind::None) {
            // The hit's kinds count from 1 for the rectangular opening, so 1 less gives the index
            // in Kind.
            const int kind = static_cast<int>(hit.kind) - 1;
            // At most one kind keeps a selection after a hit. A click on polygon 2 leaves the four
            // fields at 0, 0, 2 and 0.
            for (int other = 0; other < 4; ++other)
                m.*kKinds[other].selected = other == kind ? hit.number : 0;
            Image_StandartPopupMenu = selectionKinds_[size_t(kind)].menu;
            // ResetMoveModeMenus and some polygon commands turn AutoPopup off, so each hit has to
            // turn it on again.
            Image_StandartPopupMenu->SetAutoPopup(true);
            // The selection disables the edits; the focus waits in Edit27, where the arrow keys
            // and Delete reach the main window's key handler.
            if (TEdit* sink = Edit(27))
                sink->setFocus(Qt::MouseFocusReason);
        }
    }
    // A click on empty space keeps the selection and puts it back into its move mode.
    for (int kind = 0; kind < 4; ++kind)
        if (m.*kKinds[kind].selected != 0)
            ApplySelectionMode(kind);
}

// Expects a selection in this kind. It runs for clicks on empty space too, so a resize mode of 2
// or 3 chosen from the menu falls back to plain moving, mode 1.
void TForm1::ApplySelectionMode(int kind)
{
    DesignModel& m = Model();
    const SelectionKind& items = selectionKinds_[size_t(kind)];
    m.ItemDragMode = 1;
    DisableInputEdits();
    items.move->SetChecked(true);
    // Drag mode is now 1, so neither resize command may stay checked. Other kinds have no such
    // commands.
    if (kind == kRect)
        MarkResizeSides(*this, 0);
    items.endMode->setEnabled(true);
    items.step->setEnabled(true);
    {
        // A selection only draws the item marked.
        const CalculatedStateKept kept(m);
        // `kept` lives until the closing brace and so covers this call alone; the title is written
        // after it has been destroyed.
        RecalcAndRedraw(m);
    }
    const KindFields& fields = kKinds[kind];
    // Has to come before the title is put together, since OrdinalText is read there. If UiText
    // holds no suffix yet, the German fallback follows the ordinal.
    EnglishOrdinal(m, m.*fields.selected);
    const std::string& suffix = m.UiText[size_t(fields.titleText)];
    items.title->setText(QString::fromStdString(m.OrdinalText + (suffix.empty() ? fields.titleFallback : suffix)));
}

void TForm1::Image_StandartMouseMove(int x, int y)
{
    DesignModel& m = Model();
    // With nothing selected there is no move mode to cancel, and most pointer moves end here
    // without further work.
    if (m.SelectedRectOpening == 0 && m.SelectedRoundOpening == 0 && m.SelectedPolygonOpening == 0 &&
        m.SelectedReinforcement == 0)
        return;
    // The zones lie along the borders of the part of the drawing that the form shows.
    const QWidget* image = ElevationWidget();
    // The origin turns negative when the image is scrolled. At an origin x of -200, a form width
    // of 800 and an image width of 1500, the visible part runs from 200 to min(1500, 1000) = 1000,
    // so the side zones begin at x <= 210 and x >= 990.
    const QPoint origin = image->mapTo(this, QPoint(0, 0));
    const int left = std::max(0, -origin.x());
    const int top = std::max(0, -origin.y());
    const int right = std::min(image->width(), width() - origin.x());
    const int bottom = std::min(image->height(), height() - origin.y());
    // The zones are 10 pixels wide at the sides and 50 high at top and bottom, and their inner
    // limits count as part of them.
    if (x <= left + 10 || x >= right - 10 || y <= top + 50 || y >= bottom - 50)
        ::CancelMoveModes(m);
}

// Also serves the hook of the same name, so the code behind the hooks can release the edits
// without knowing the form.
void TForm1::EnableInputEdits() { SetInputEdits(*this, true); }
void TForm1::DisableInputEdits() { SetInputEdits(*this, false); }

// Brings the selected item's show flags and its edits in line with the model. It does nothing
// without a valid selection, so EndModeCommand has to call it before clearing the selection.
void TForm1::RefreshSelected(int kind)
{
    DesignModel& m = Model();
    const int k = SelectedItem(m, kind);
    if (k == 0)
        return;
    // Only a state of exactly 1 counts as shown; any other value stores 0.
    const float shown = Flag(m.*kKinds[kind].showValues == 1);
    // Positions are written with one more than NumberPrecision, sizes with NumberPrecision itself.
    // A number without an edit is passed over.
    auto text = [&](int number, float value, int extraPrecision) {
        if (TEdit* edit = Edit(number))
            edit->setText(QString::fromStdString(
                FormatFixed(value, m.NumberPrecision + extraPrecision, m.NumberDigits)));
    };
    switch (kind) {
    case kRect:
        m.AXShow[k] = m.AYShow[k] = m.AHShow[k] = m.ALShow[k] = shown;
        // Each rectangular opening owns four edits from 28 on, in the order Y, X, H, L. Opening 3
        // has 28 + 4 * 2 = 36 up to 39.
        text(28 + 4 * (k - 1), m.AY[k], 1);
        text(29 + 4 * (k - 1), m.AX[k], 1);
        text(30 + 4 * (k - 1), m.AH[k], 0);
        text(31 + 4 * (k - 1), m.AL[k], 0);
        break;
    case kRound:
        m.ARXShow[k] = m.ARYShow[k] = m.ARDShow[k] = shown;
        // Three edits for each round opening from 71 on, Y before X and then D: opening 2 has 74,
        // 75 and 76.
        text(71 + 3 * (k - 1), m.ARY[k], 1);
        text(72 + 3 * (k - 1), m.ARX[k], 1);
        text(73 + 3 * (k - 1), m.ARD[k], 0);
        break;
    case kPolygon:
        m.APXShow[k] = m.APYShow[k] = shown;
        // Two edits for each polygon from 101 on: polygon 5 has 109 for Y and 110 for X. The
        // corner points have no edits here.
        text(101 + 2 * (k - 1), m.APY[k], 1);
        text(102 + 2 * (k - 1), m.APX[k], 1);
        break;
    default:
        m.VerXShow[k] = m.VerYShow[k] = m.VerHShow[k] = m.VerLShow[k] = shown;
        // Four edits for each reinforcement from 121 on; the tenth has 157 to 160, the last number
        // that SetInputEdits goes through.
        text(121 + 4 * (k - 1), m.VerY[k], 1);
        text(122 + 4 * (k - 1), m.VerX[k], 1);
        text(123 + 4 * (k - 1), m.VerH[k], 0);
        text(124 + 4 * (k - 1), m.VerL[k], 0);
        break;
    }
}

void TForm1::SelectRectOpening() { RefreshSelected(kRect); }
void TForm1::SelectRoundOpening() { RefreshSelected(kRound); }
void TForm1::SelectPolygonOpening() { RefreshSelected(kPolygon); }
void TForm1::SelectReinforcement() { RefreshSelected(kReinforcement); }

// Resets the menus only; drag mode and selection in the model stay as they are. It is not told
// which kind was active and therefore goes through all of them.
void TForm1::ResetMoveModeMenus()
{
    for (const SelectionKind& items : selectionKinds_) {
        items.move->SetChecked(false);
        items.endMode->setEnabled(false);
        items.step->setEnabled(false);
        // From here on a right click opens nothing until a hit turns AutoPopup back on.
        items.menu->SetAutoPopup(false);
    }
    MarkResizeSides(*this, 0);
}

// Drag mode 1 moves the item. Modes 2 and 3 come only from the rectangular opening's submenu and
// change its size at the left and top or at the right and bottom sides.
void TForm1::MoveCommand(int kind, int dragMode)
{
    DesignModel& m = Model();
    if (SelectedItem(m, kind) == 0)
        return;
    const SelectionKind& items = selectionKinds_[size_t(kind)];
    // A reinforcement moves with the arrow keys in every mode; its command only shows that.
    if (kind != kReinforcement)
        m.ItemDragMode = dragMode;
    // For modes 2 and 3 this check is cleared, so of the three drag commands of a rectangular
    // opening only the active one is marked.
    items.move->SetChecked(dragMode == 1);
    if (kind == kRect)
        MarkResizeSides(*this, dragMode);
    items.endMode->setEnabled(true);
    items.step->setEnabled(true);
    // Closes the polygon menu to right clicks until the polygon is hit again; the other kinds keep
    // theirs.
    if (kind == kPolygon)
        PopupMenu5->SetAutoPopup(false);
    DisableInputEdits();
    RecalcAndRedraw(m);
}

void TForm1::EndModeCommand(int kind)
{
    DesignModel& m = Model();
    if (SelectedItem(m, kind) == 0)
        return;
    const SelectionKind& items = selectionKinds_[size_t(kind)];
    // Matches MoveCommand, which does not set the drag mode for a reinforcement either.
    if (kind != kReinforcement)
        m.ItemDragMode = 0;
    items.move->SetChecked(false);
    if (kind == kRect)
        MarkResizeSides(*this, 0);
    items.endMode->setEnabled(false);
    items.step->setEnabled(false);
    if (kind == kPolygon)
        PopupMenu5->SetAutoPopup(false);
    EnableInputEdits();
    // Needs the selection, which the next line clears. The redraw follows last, so that it already
    // finds no item selected.
    RefreshSelected(kind);
    m.*kKinds[kind].selected = 0;
    RecalcAndRedraw(m);
}

// Does nothing while the dialog has not been created or no show function is set.
void TForm1::ShowModal(QDialog* dialog)
{
    if (dialog && ShowModalDialog)
        ShowModalDialog(*dialog);
}

// Opens the dialog of the kind for the selected item. The model has to be prepared before the
// dialog opens, and CancelMoveModes follows once it has closed, whether by OK or by \"Abbruch\".
void TForm1::CorrectCommand(int kind)
{
    DesignModel& m = Model();
    if (SelectedItem(m, kind) == 0)
        return;
    m.ShowItemDimensions = 0;
    LayoutItemEditBoxes(m);
    if (QPainterCanvas* canvas = ElevationCanvas()) {
        canvas->Brush.color = clWhite;
        canvas->FillRect(0, 0, width(), height());
    }
    update();
    EraseDrawingImage(m);
    // Has to be set before the dialog opens: TForm18::FormActivate reads mode 1 as \"correct the
    // selected opening\" and would otherwise append a new one. Its FormClose sets the mode back to
    // 0.
    m.ItemDialogMode = 1;
    // A generic lambda, because the dialogs are of different classes; each gets the model before
    // it is shown, and a null one is skipped.
    auto open = [&](auto* dialog) {
        if (dialog) {
            dialog->SetModel(m);
            ShowModal(dialog);
        }
    };
    switch (kind) {
    case kRect:
        open(Form13);
        break;
    case kRound:
        open(Form17);
        break;
    case kPolygon:
        open(Form18);
        break;
    default:
        open(Form3);
        break;
    }
    ::CancelMoveModes(m);
}

// The number is read once at the start, because the selection may no longer fit the list after
// RemoveItem.
void TForm1::DeleteCommand(int kind)
{
    DesignModel& m = Model();
    const int k = SelectedItem(m, kind);
    if (k == 0)
        return;
    EraseDrawingImage(m);
    RemoveItem(m, kKinds[kind].kind, k);
    // Has to follow the removal, so that it works on the round openings that remain, and precede
    // the redraw.
    if (kind == kRound)
        PolygonizeRoundOpenings(m);
    m.ShowItemDimensions = 1;
    ShowItemsInEdits();
    if (kind != kRect)
        RecalcAndRedraw(m);
    ::CancelMoveModes(m);
    // Stands last because Qt gives no focus to a disabled edit, and a selection keeps the edits
    // disabled until its move mode ends.
    if (kind != kRect)
        if (TEdit* edit = Edit(4)) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
}

// The state belongs to the kind, but the flags it sets belong to the selected item alone. With
// state 1 and opening 2 selected, the state and the flags of opening 2 become 0 and the other
// openings keep theirs. The same command on opening 3 then turns the state back to 1.
void TForm1::ShowDimensionsCommand(int kind)
{
    DesignModel& m = Model();
    const int k = SelectedItem(m, kind);
    if (k == 0)
        return;
    const KindFields& fields = kKinds[kind];
    // A reference, so the toggle below writes straight into the model.
    int32_t& state = m.*fields.showValues;
    state = state == 1 ? 0 : 1;
    selectionKinds_[size_t(kind)].showDimensions->SetChecked(state == 1);
    (m.*fields.showItem)[k] = Flag(state == 1);
    // Reads the state just toggled to set the item's X, Y and size flags, so it cannot stand
    // earlier; the layouts after it work on the updated flags.
    RefreshSelected(kind);
    LayoutDimensionEdits(m);
    LayoutSectionEdits(m);
    LayoutBottomDetailEdits(m, m.SectionAOuterX, m.SectionABottomY);
}

// Unlike the other commands it does not ask for a selection, as the step does not belong to one
// item. Its menu entry is enabled only during a move mode.
void TForm1::StepCommand(int kind)
{
    if (Form2) {
        Form2->SetModel(Model());
        ShowModal(Form2);
    }
    if (kind == kPolygon)
        PopupMenu5->SetAutoPopup(false);
}

// The digit in a name does not tell the kind: Funktionendeaktivieren2 belongs to the rectangular
// openings, Aussparungverschieben2 to the round ones. The wiring in BuildSelectionMenus decides.
void TForm1::Aussparungverschieben1Click() { MoveCommand(kRect, 1); }
void TForm1::linkeundobereSeite1Click() { MoveCommand(kRect, 2); }
void TForm1::rechteunduntereSeite1Click() { MoveCommand(kRect, 3); }
void TForm1::Aussparungkorrigieren1Click() { CorrectCommand(kRect); }
void TForm1::Aussparunglschen1Click() { DeleteCommand(kRect); }
void TForm1::Funktionendeaktivieren2Click() { EndModeCommand(kRect); }
void TForm1::Masseeinblenden1Click() { ShowDimensionsCommand(kRect); }
void TForm1::SchrittderVerschiebung2Click() { StepCommand(kRect); }
void TForm1::Aussparungverschieben2Click() { MoveCommand(kRound, 1); }
void TForm1::Aussparungkorrigieren2Click() { CorrectCommand(kRound); }
void TForm1::Aussparunglschen2Click() { DeleteCommand(kRound); }
void TForm1::Funktionendeaktivieren3Click() { EndModeCommand(kRound); }
void TForm1::Maeeinblenden1Click() { ShowDimensionsCommand(kRound); }
void TForm1::SchrittderVerschiebung3Click() { StepCommand(kRound); }
void TForm1::Aussparungverschieben3Click() { MoveCommand(kPolygon, 1); }
void TForm1::Aussparungkorrigieren3Click() { CorrectCommand(kPolygon); }
void TForm1::Aussparunglschen3Click() { DeleteCommand(kPolygon); }
void TForm1::Funktionendeaktivieren4Click() { EndModeCommand(kPolygon); }
void TForm1::Maeeinblenden2Click() { ShowDimensionsCommand(kPolygon); }
void TForm1::SchrittderVerschiebung4Click() { StepCommand(kPolygon); }
// For a reinforcement the 1 only sets the check mark; MoveCommand leaves ItemDragMode alone.
void TForm1::Verserstrkungverschieben1Click() { MoveCommand(kReinforcement, 1); }
void TForm1::Verstaerkungkorrigieren1Click() { CorrectCommand(kReinforcement); }
void TForm1::Verstrkunglschen1Click() { DeleteCommand(kReinforcement); }
void TForm1::Funktiondeaktivieren1Click() { EndModeCommand(kReinforcement); }
void TForm1::Maeeinblenden3Click() { ShowDimensionsCommand(kReinforcement); }
void TForm1::SchrittderVerschiebung1Click() { StepCommand(kReinforcement); }
