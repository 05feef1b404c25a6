/*
 * Gives a drawing test a fresh model and report page, then lets it search the objects that the
 * drawing code left there. SetUp stores the decimal separator, switches to a comma and calls
 * Reset; TearDown puts the stored one back. Drawing goes through Drawer, and the lookups read the
 * page that the current build points to.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "platform/core/number_text.h"
#include "platform/report_kit.h"
#include "report/report_build.h"
#include "report/report_drawing_parts.h"

// One empty report page to draw on, with the model's defaults and a drawing state set by hand.
class DrawingPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousSeparator_ = DecimalSeparator();
        SetDecimalSeparator(',');
        Reset();
    }
    // A fresh model and an empty page.
    void Reset()
    {
        // The model comes first because the build is constructed on it. The document is kept, so
        // pages add up and the new name counts on from them: with one page present, the next is
        // "Page2".
        m = std::make_unique<DesignModel>();
        ResetDesignModelDefaults(*m);
        build = std::make_unique<ReportBuild>(*m, document);
        build->ReportPageRef = &document.AddPage("Page" + std::to_string(document.PageCount() + 1));
    }
    void TearDown() override { SetDecimalSeparator(previousSeparator_); }

    void Orient(DrawingOrientation orientation, float scale)
    {
        // Reset replaces the model and the build written to here, so these values must be set
        // again after it.
        build->Drawing.Frame.Orientation = orientation;
        build->Drawing.Frame.DrawingScale = scale;
        m->DrawingOriginX = 300.0f;
        m->DrawingOriginY = 400.0f;
    }
    PanelDrawer Drawer() { return PanelDrawer{*build, *m, build->Drawing}; }

    const std::deque<ReportObject>& Objects() const { return build->ReportPageRef->objects; }
    std::vector<const ReportObject*> OfKind(ReportObjectKind kind, ReportShapeKind shape = ReportShapeKind::Rectangle) const
    {
        std::vector<const ReportObject*> found;
        for (const ReportObject& o : Objects()) {
            // The shape counts only for the Shape kind, where leaving it out finds rectangles
            // alone.
            if (o.kind == kind && (kind != ReportObjectKind::Shape || o.shape == shape))
                found.push_back(&o);
        }
        return found;
    }
    std::vector<const ReportObject*> Lines() const { return OfKind(ReportObjectKind::Line); }
    std::vector<const ReportObject*> Memos() const { return OfKind(ReportObjectKind::Memo); }
    const ReportObject* Memo(const std::string& text) const
    {
        for (const ReportObject* o : Memos()) {
            if (o->text == text)
                return o;
        }
        return nullptr;
    }
    // A line between the two points, in either direction, within a hundredth of a unit; null when
    // there is none.
    const ReportObject* LineBetween(float x1, float y1, float x2, float y2) const
    {
        auto near = [](double a, double b) { return std::fabs(a - b) < 0.01; };
        for (const ReportObject* o : Lines()) {
            // Width and height are added with their sign: left 300 and width -50 end at 250.
            const double ex = o->left + o->width, ey = o->top + o->height;
            if ((near(o->left, x1) && near(o->top, y1) && near(ex, x2) && near(ey, y2)) ||
                (near(o->left, x2) && near(o->top, y2) && near(ex, x1) && near(ey, y1)))
                return o;
        }
        return nullptr;
    }
    bool HasLine(float x1, float y1, float x2, float y2) const { return LineBetween(x1, y1, x2, y2) != nullptr; }

    std::unique_ptr<DesignModel> m = std::make_unique<DesignModel>();
    ReportDocument document;
    // Declared after the model and the document, so it is destroyed before them.
    std::unique_ptr<ReportBuild> build;

private:
    char previousSeparator_ = ',';
};
