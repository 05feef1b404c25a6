#pragma once

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QRegion>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>

#include <string>
#include <vector>

#include "calc/loads/calculation_driver.h"
#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Form1.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/core/message_box_answerer.h"
#include "platform/widget_events.h"
#include "platform/xml_document.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/Form_01_Projektverwaltung.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "project/project_lifecycle.h"
#include "project_forms_fixture.h"
#include "support/scratch_folder.h"

// The program started as the user starts it: the 25 forms, the main window shown (which creates
// the untitled project's working copy), and a scratch folder for the user's project files.
class ProjectSessionTest : public ProjectFormsTest
{
protected:
    void SetUp() override
    {
        ProjectFormsTest::SetUp();
        savedCalcHooks_ = CalcHooks();
        CalcHooks().BuildFeMesh = [](DesignModel& m) { m.FEPossible = 0; };
        scratch = ScratchFolder("rdtq-project");
        QDir(QString::fromStdString(scratch)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(scratch)));
        ASSERT_TRUE(widget_events::ShowActive(*Form00_Haupt));
        ASSERT_EQ(Form00_Haupt->StartupComplete, 1);
        boxes.clear();
    }

    void TearDown() override
    {
        CalcHooks() = savedCalcHooks_;
        QDir(QString::fromStdString(scratch)).removeRecursively();
        ProjectFormsTest::TearDown();
    }

    static TForm00_Haupt& Window() { return *Form00_Haupt; }
    static TForm01_Projektverwaltung& Tree() { return *Form01_Projektverwaltung; }

    std::string WorkingCopy() const { return FolderText() + "Projects/Project.vx2~"; }
    static std::string Caption() { return Window().windowTitle().toStdString(); }

    // The names of the file's position elements, in file order, with their "Name" attributes.
    static std::vector<std::string> FilePositions(const std::string& path)
    {
        std::vector<std::string> names;
        XmlDocument document;
        if (!document.Load(path))
            return names;
        for (const XmlElement& position : document.Root().Children())
            names.push_back(position.Name() + "=" + position.AttributeText("Name"));
        return names;
    }

    // Each position element of the file, byte for byte as it stands there, under its "Name", in
    // file order.
    static std::vector<std::pair<std::string, std::string>> StoredPositions(const std::string& path)
    {
        std::vector<std::pair<std::string, std::string>> stored;
        const std::string text = ReadFile(path);
        ProjectScan scan;
        std::string error;
        EXPECT_TRUE(ScanProjectText(text, path, scan, &error)) << error;
        for (size_t i = 0; i < scan.spans.size(); ++i)
            stored.emplace_back(scan.positions[i].name, text.substr(scan.spans[i].first, scan.spans[i].second));
        return stored;
    }

    // The text that the file holds for the layer thickness of the position named `name` (the editor's
    // Edit4); empty when there is no such position.
    static std::string StoredLayerThickness(const std::string& path, const std::string& name)
    {
        for (const auto& [stored, bytes] : StoredPositions(path)) {
            if (stored != name)
                continue;
            XmlDocument position;
            EXPECT_TRUE(position.Parse(bytes, path));
            return position.Root().FirstChild("TForm1").FirstChild("TEdit").FirstChild("Edit4").FirstChild("Atributte")
                .AttributeText("Text");
        }
        return {};
    }

    static std::vector<std::string> Names(const std::vector<std::pair<std::string, std::string>>& stored)
    {
        std::vector<std::string> names;
        for (const auto& entry : stored)
            names.push_back(entry.first);
        return names;
    }

    // The file holds the positions of `before` in their order, each byte for byte, but for `changed`,
    // which holds `thickness` as its layer thickness.
    static void ExpectFileKeeps(const std::string& path, const std::vector<std::pair<std::string, std::string>>& before,
                                const std::string& changed = std::string(), const std::string& thickness = std::string())
    {
        const auto now = StoredPositions(path);
        ASSERT_EQ(Names(now), Names(before));
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i].first == changed)
                EXPECT_EQ(StoredLayerThickness(path, changed), thickness) << changed;
            else
                EXPECT_TRUE(now[i].second == before[i].second) << now[i].first << " is no longer as it was";
        }
    }

    static std::vector<std::string> ListRows()
    {
        std::vector<std::string> rows;
        for (int row = 1; row < Tree().StrGrid->RowCount(); ++row)
            rows.push_back(Tree().StrGrid->Cell(0, row).toStdString() + "/" + Tree().StrGrid->Cell(1, row).toStdString());
        return rows;
    }

    static std::vector<std::string> TreeRows()
    {
        std::vector<std::string> rows;
        for (int node = 0; node < Tree().VST_Form01->topLevelItemCount(); ++node)
            rows.push_back(Tree().NodeText(node, 0).toStdString() + "/" + Tree().NodeText(node, 1).toStdString());
        return rows;
    }

    // The surface on which the user sees the cell of `column` of node `node`, and that cell in the
    // surface's coordinates: the add row under the captions for node 0, the tree's rows for the
    // positions. Null when the node is not drawn.
    static QWidget* CellSurface(int node, int column, QRect* cell)
    {
        QTreeWidget* tree = Tree().VST_Form01;
        const QHeaderView* header = tree->header();
        const int x = header->sectionViewportPosition(column);
        if (node == 0) {
            auto* row = tree->findChild<QWidget*>(QStringLiteral("AddPositionRow"));
            if (row && row->isVisible()) {
                *cell = QRect(x, 0, header->sectionSize(column), row->height());
                return row;
            }
        }
        QTreeWidgetItem* item = tree->topLevelItem(node);
        if (!item || item->isHidden())
            return nullptr;
        const QRect rowRect = tree->visualItemRect(item);
        *cell = QRect(x, rowRect.y(), header->sectionSize(column), rowRect.height());
        return tree->viewport();
    }

    // Where the user sees that cell in the main window, whole; nothing when it is not in sight
    // (scrolled out of the tree, folded away, covered).
    static std::optional<QRect> CellOnScreen(int node, int column)
    {
        QRect cell;
        QWidget* surface = CellSurface(node, column, &cell);
        if (!surface || cell.isEmpty() || !surface->isVisible())
            return std::nullopt;
        if (surface->visibleRegion().intersected(cell) != QRegion(cell))
            return std::nullopt;
        const QRect inWindow(surface->mapTo(&Window(), cell.topLeft()), cell.size());
        if (Window().childAt(inWindow.topLeft()) != surface || Window().childAt(inWindow.bottomRight()) != surface)
            return std::nullopt;
        return inWindow;
    }

    // The node whose row the user sees at that point of the main window (0 the add row), -1 none.
    static int NodeAt(QPoint inWindow)
    {
        QTreeWidget* tree = Tree().VST_Form01;
        QWidget* hit = Window().childAt(inWindow);
        if (hit && hit->objectName() == QStringLiteral("AddPositionRow") && tree->isAncestorOf(hit))
            return 0;
        if (hit != tree->viewport())
            return -1;
        return tree->indexOfTopLevelItem(tree->itemAt(hit->mapFrom(&Window(), inWindow)));
    }

    // A click at that point of the main window, on whatever the user sees there.
    static void ClickOnScreen(QPoint inWindow)
    {
        QWidget* hit = Window().childAt(inWindow);
        ASSERT_NE(hit, nullptr);
        widget_events::Click(*hit, hit->mapFrom(&Window(), inWindow));
    }

    // A click with the mouse on a cell of the tree, as the user clicks: a position is scrolled
    // into sight first.
    static void ClickNode(int node, int column)
    {
        QTreeWidget* tree = Tree().VST_Form01;
        QTreeWidgetItem* item = tree->topLevelItem(node);
        ASSERT_NE(item, nullptr);
        if (!item->isHidden())
            tree->scrollToItem(item);
        QRect cell;
        QWidget* surface = CellSurface(node, column, &cell);
        ASSERT_NE(surface, nullptr);
        widget_events::Click(*surface, cell.center());
    }

    static void ClickHeader(int column)
    {
        QHeaderView* header = Tree().VST_Form01->header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        widget_events::Click(*header->viewport(), QPoint(x, header->height() / 2));
    }

    // A double click on a cell of the tree.
    static void DoubleClickNode(int node, int column)
    {
        QTreeWidget* tree = Tree().VST_Form01;
        QTreeWidgetItem* item = tree->topLevelItem(node);
        ASSERT_NE(item, nullptr);
        if (!item->isHidden())
            tree->scrollToItem(item);
        QRect cell;
        QWidget* surface = CellSurface(node, column, &cell);
        ASSERT_NE(surface, nullptr);
        const QPoint at = cell.center();
        widget_events::Click(*surface, at);
        const QPointF global(surface->mapToGlobal(at));
        QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(surface, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(surface, &release);
    }

    // Runs `user` as soon as a modal dialog is up (it answers the dialog as the user would).
    static void WhileModal(std::function<void()> user)
    {
        QTimer::singleShot(0, [user = std::move(user)] {
            for (int i = 0; i < 100 && !QApplication::activeModalWidget(); ++i)
                QApplication::processEvents();
            // The dialog becomes the active window, as it does on the screen, so that typing reaches it.
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                dialog->activateWindow();
                for (int i = 0; i < 50 && !dialog->isActiveWindow(); ++i)
                    QApplication::processEvents();
                if (QWidget* focus = dialog->focusWidget())
                    focus->setFocus(Qt::OtherFocusReason);
            }
            user();
        });
    }

    // A new project in the file, as the New button makes it (Yes to a save question).
    static void NewProject(const std::string& file)
    {
        ScopedMessageBoxAnswerer answerer;
        ScopedFileDialogAnswerer dialogs({file});
        widget_events::Click(*Window().SpBtn_PrjNew);
        ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), file);
    }

    // Opens the project file with the Open button, Yes to a save question (which saves the
    // position on screen); returns whether the question came up.
    static bool OpenProject(const std::string& file)
    {
        ScopedMessageBoxAnswerer answerer;
        ScopedFileDialogAnswerer dialogs({file});
        widget_events::Click(*Window().SpBtn_PrjOpen);
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), file);
        return answerer.Count() > 0;
    }

    // The position of the row on screen, by a click on its name in the tree.
    static void ShowPosition(int row)
    {
        ClickNode(row, 0);
        ASSERT_EQ(Window().CurrentPosition, row);
        ASSERT_TRUE(widget_events::ShowActive(Window()));
    }

    // The lines of the message list under the drawing.
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> lines;
        QListWidget* list = Window().LB_Feler_Meldungen;
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }

    // A new position through the tree's add row and its dialog, a copy of the one on screen.
    static void Add(const QString& name)
    {
        WhileModal([name] {
            Form01_PositionHinzufugen->E_PosNames->selectAll();
            widget_events::Type(name);
            widget_events::Click(*Form01_PositionHinzufugen->OkButton);
            if (Form01_PositionHinzufugen->isVisible())
                widget_events::Click(*Form01_PositionHinzufugen->CancelButton);
        });
        ClickNode(0, 2);
        ASSERT_TRUE(widget_events::ShowActive(Window()));
    }

    // Clicks into the edit, types the text over the selection and leaves the edit with Enter.
    static void Commit(TEdit* edit, const QString& text)
    {
        ASSERT_NE(edit, nullptr);
        widget_events::Click(*edit);
        // The editor's boxes on the drawing take the focus from the window system's click.
        if (QApplication::focusWidget() != edit)
            edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        widget_events::Type(text);
        widget_events::Enter();
    }

    // Adds one round opening through the editor: the count dialog takes one, `texts` are typed into
    // the round opening dialog's edits from the first on, and the element is shown.
    static void AddRoundOpening(std::initializer_list<const char*> texts)
    {
        WhileModal([typed = std::vector<const char*>(texts)] {
            widget_events::Type(QStringLiteral("1"));
            widget_events::Enter();
            WhileModal([typed] {
                TForm17& dialog = *Form17;
                TEdit* const edits[] = {dialog.Edit1, dialog.Edit2, dialog.Edit3, dialog.Edit4,
                                        dialog.Edit5, dialog.Edit6, dialog.Edit7};
                for (size_t i = 0; i < typed.size() && i < std::size(edits); ++i)
                    Commit(edits[i], QString::fromLatin1(typed[i]));
                widget_events::Click(*dialog.BitBtn1);
            });
            widget_events::Click(*Form4->BitBtn2);
        });
        widget_events::Click(*Form1->SpBut_KreisWin);
        QApplication::processEvents();
        ASSERT_TRUE(widget_events::ShowActive(Window()));
    }

    // Chooses an entry with the keyboard, as the user does.
    static void Choose(TComboBox* box, int index)
    {
        for (int step = 0; step < 20 && box->ItemIndex() != index; ++step) {
            box->setFocus(Qt::OtherFocusReason);
            widget_events::Key(box->ItemIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
    }

    // Clicks an editor button that opens the count dialog and asks for one item.
    static void AddOneItem(TSpeedButton* button)
    {
        WhileModal([] {
            widget_events::Type(QStringLiteral("1"));
            widget_events::Enter();
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1")))
                    widget_events::Click(*ok);
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->done(QDialog::Rejected);
        });
        widget_events::Click(*button);
        QApplication::processEvents();
        ASSERT_TRUE(widget_events::ShowActive(Window()));
    }

    static void Calculate()
    {
        widget_events::Click(*Window().SpBtn_Calc);
        QApplication::processEvents();
    }

    std::string scratch;

private:
    CalculationHooks savedCalcHooks_;
};
