#pragma once
// Activity diagram shapes on a canvas with fixed text metrics (7 x 13 per
// character): the class styles set to a known fill, elements filed under an
// activity of the model, shapes placed at a given centre with their texts
// built, and probes of what a shape draws on a real bitmap.

#include "ElementCanvasFixture.h"
#include "model/MActivity.h"
#include "shapes/AX_ActionShape.h"
#include "shapes/AX_ActivityShape.h"
#include "shapes/AX_ControlNodeShape.h"
#include "shapes/AX_InteractionUseShape.h"
#include "shapes_framework/ShapeRecordingDC.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace kv_test_activity {

using kv_test_i21a::ElementCanvasFixture;

inline const wxColour kFill(120, 200, 160);
inline const wxColour kBackground(255, 255, 255);

class ActivityCanvasFixture : public ElementCanvasFixture
{
protected:
    void SetUp() override
    {
        ElementCanvasFixture::SetUp();
        const AX_Style style(kFill, *wxBLACK, *wxBLACK, nullptr);
        AX_ActivityShape::SetDefaultStyle(style);
        AX_ActionShape::SetDefaultStyle(style);
        AX_ControlNodeShape::SetDefaultStyle(style);
        AX_InteractionUseShape::SetDefaultStyle(style);
        activity = new MActivity("Handle order");
        activity->NewUuid();
        ASSERT_TRUE(Root()->AddOwned(activity, true));
    }
    void TearDown() override
    {
        for (auto& shape : placed)
            shape->RemoveFromCanvas(canvas);
        placed.clear();
        ElementCanvasFixture::TearDown();
    }

    // An element filed under the activity (or the root for activities and
    // interaction uses, which any owner takes).
    template <typename Element>
    Element* File(Element* element)
    {
        element->NewUuid();
        MContainer* owner = element->GetKind() == MKind::Activity ||
                                    element->GetKind() == MKind::InteractionUse
                                ? static_cast<MContainer*>(Root())
                                : static_cast<MContainer*>(activity);
        EXPECT_TRUE(owner->AddOwned(element, true));
        return element;
    }

    // The shape, bound to the element, on the canvas at (x, y), shown and
    // with its texts built.
    template <typename Shape>
    Shape* Place(std::unique_ptr<Shape> shape, MElement* element, double x = 100.0,
                 double y = 100.0)
    {
        shape->SetElementUuid(element->GetUuid());
        shape->SetX(x);
        shape->SetY(y);
        canvas->AddShape(shape.get());
        shape->Show(true);
        Shape* raw = shape.get();
        placed.push_back(std::move(shape));
        Rebuild(*raw);
        return raw;
    }

    // What the shape draws, figure and texts, in a fresh recording.
    static std::vector<ShapeDrawOp> Record(wxShape& shape, bool contents)
    {
        ShapeRecordingDC dc;
        if (contents)
            shape.OnDrawContents(dc);
        else
            shape.OnDraw(dc);
        return dc.Ops();
    }
    // The first operation of the kind (and text); a copy, so that it
    // outlives the recording.
    static std::optional<ShapeDrawOp> FindOp(const std::vector<ShapeDrawOp>& ops,
                                             ShapeDrawOp::Kind kind,
                                             const wxString& text = wxString())
    {
        for (const ShapeDrawOp& op : ops)
            if (op.kind == kind && (text.empty() || op.text == text))
                return op;
        return std::nullopt;
    }

    // The shape drawn on a white bitmap of that size.
    static wxImage Paint(wxShape& shape, int width = 220, int height = 200)
    {
        wxBitmap bitmap(width, height, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            shape.Draw(dc);
        }
        return bitmap.ConvertToImage();
    }
    static wxColour At(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    // Within a few steps of the colour: edges of curves and slanted lines
    // are smoothed.
    static bool Near(const wxColour& colour, const wxColour& expected)
    {
        return std::abs(colour.Red() - expected.Red()) <= 32 &&
               std::abs(colour.Green() - expected.Green()) <= 32 &&
               std::abs(colour.Blue() - expected.Blue()) <= 32;
    }
    static bool IsDark(const wxColour& colour)
    {
        return colour.Red() < 100 && colour.Green() < 100 && colour.Blue() < 100;
    }

    MActivity* activity = nullptr;
    std::vector<std::unique_ptr<wxShape>> placed;
};

} // namespace kv_test_activity
