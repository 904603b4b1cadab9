/*
 * Paints icon figures and corner marks with plain wxDC calls and works out where a connecting line
 * stops at an icon's outline. For "Class" and "Object" the stereotype decides which icon is meant;
 * for other kinds it is mainly the kind itself. The query, size, draw and perimeter methods each
 * make that choice in their own code, so a new icon has to be added to each one it concerns. The
 * same width and height must reach both DrawIcon and GetIconPerimeterPoint, or lines end off the
 * drawn outline.
 */
#include "shapes/AX_ExtensionHandler.h"

#include "model/MElement.h"
#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/wxShape.h"

#include <wx/dc.h>

namespace {

// Cuts toward zero, so 90.7 becomes 90 and -90.7 becomes -90. Swapping it for oglRound in a
// painter can shift one part of an icon by a pixel against the others.
wxCoord Trunc(double value)
{
    return static_cast<wxCoord>(value);
}

// Kinds for which DrawIcon looks at the stereotype alone and not at the kind's own name.
bool IsClassLike(const wxString& kind)
{
    return kind == "Class" || kind == "Object";
}

bool IsOneOf(const wxString& text, std::initializer_list<const char*> list)
{
    for (const char* item : list)
        if (text == item)
            return true;
    return false;
}

// A null pen or brush leaves whatever the dc already has selected, so the figure then takes the
// look of the previous drawing.
void UseShapePenAndBrush(wxDC& dc, const wxShape& shape)
{
    if (shape.GetPen())
        dc.SetPen(*shape.GetPen());
    if (shape.GetBrush())
        dc.SetBrush(*shape.GetBrush());
}

void DrawLine(wxDC& dc, double x1, double y1, double x2, double y2)
{
    dc.DrawLine(oglRound(x1), oglRound(y1), oglRound(x2), oglRound(y2));
}

void PaintInterface(wxDC& dc, double x, double y, double w, double h)
{
    oglDrawEllipse(dc, Trunc(x - w / 2.0), Trunc(y - h / 2.0), Trunc(w), Trunc(h));
}

// Every part is a fraction of the given size. At 18 x 37 the head is 10 wide and about 11.9 high,
// the neck lies 6.6 above y, the arms 0.1 below it and the hip 6.9 below it, and the limbs reach 7
// to either side.
void PaintActor(wxDC& dc, double x, double y, double w, double h)
{
    // Keeps the head an outline whatever brush the shape has. The transparent brush is still
    // selected on return.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const double headWidth = w * 5.0 / 9.0;
    const double headHeight = h * 10.0 / 31.0;
    const double top = y - h / 2.0;
    oglDrawEllipse(dc, oglRound(x - headWidth / 2.0), oglRound(top), oglRound(headWidth),
                   oglRound(headHeight));
    const double neck = top + headHeight;
    const double hip = y + h / 2.0 - h * 0.3125;
    const double arms = neck + (hip - top) * 5.0 / 19.0;
    const double span = w / 2.0 - 2.0;
    DrawLine(dc, x, hip, x, neck);
    DrawLine(dc, x - span, arms, x + span, arms);
    const wxPoint legs[] = {{Trunc(x - span), Trunc(y + h / 2.0)},
                            {Trunc(x), Trunc(hip)},
                            {Trunc(x + span), Trunc(y + h / 2.0)}};
    dc.DrawLines(3, legs);
}

void PaintEllipse(wxDC& dc, double x, double y, double w, double h)
{
    oglDrawEllipse(dc, oglRound(x - w / 2.0), oglRound(y - h / 2.0), oglRound(w), oglRound(h));
}

void PaintCollaboration(wxDC& dc, const wxShape& shape, double x, double y, double w, double h)
{
    if (shape.GetPen()) {
        // Only the colour comes from the shape's pen; the width is fixed at 1. The pen list owns
        // the pen it hands out, so nothing is deleted here.
        dc.SetPen(*wxThePenList->FindOrCreatePen(shape.GetPen()->GetColour(), 1, wxPENSTYLE_DOT));
    }
    PaintEllipse(dc, x, y, w, h);
    // Puts the shape's pen back so the dotted one does not carry over into what is drawn next.
    if (shape.GetPen())
        dc.SetPen(*shape.GetPen());
}

// The left 8 units hold the stem and the circle takes the rest of the width. At 44 x 36 the bar
// stands at x - 22, and a circle of diameter 36 runs from x - 14 to x + 22. GetIconPerimeterPoint
// uses the same 8, so the two have to change together.
void PaintBoundary(wxDC& dc, double x, double y, double w, double h)
{
    const double bar = h * 10.0 / 13.0;
    const double diameter = w - 8.0;
    const double left = x - w / 2.0;
    oglDrawEllipse(dc, Trunc(left + 8.0), Trunc(y - diameter / 2.0), Trunc(diameter), Trunc(diameter));
    DrawLine(dc, left, y - bar / 2.0, left, y + bar / 2.0);
    DrawLine(dc, left, y, left + 8.0, y);
}

// The circle takes its diameter from w alone; h only places the arrowhead. At 36 x 36 both strokes
// start at (x - 1, y - 18) and end at x + 8, one at y - 10 and the other at y - 26.
void PaintControl(wxDC& dc, double x, double y, double w, double h)
{
    oglDrawEllipse(dc, Trunc(x - w / 2.0), Trunc(y - w / 2.0), Trunc(w), Trunc(w));
    const double top = y - h / 2.0;
    DrawLine(dc, x - 1.0, top, x + 8.0, top + 8.0);
    DrawLine(dc, x - 1.0, top, x + 8.0, top - 8.0);
}

// The base line touches the circle at its lowest point, w / 2 below the centre; h plays no part.
void PaintEntity(wxDC& dc, double x, double y, double w, double h)
{
    oglDrawEllipse(dc, Trunc(x - w / 2.0), Trunc(y - w / 2.0), Trunc(w), Trunc(w));
    DrawLine(dc, x - w / 2.0, y + w / 2.0, x + w / 2.0, y + w / 2.0);
}

} // namespace

// "Object" passes with any stereotype through the second list, while "Class" needs one of the five
// stereotypes. A true result does not promise a painter: "Junction" passes here, yet DrawIcon
// returns false for it, so its result still has to be checked.
bool AX_ExtensionHandler::CanDrawAsIcon(const wxString& kind, const wxString& stereotype)
{
    if (IsClassLike(kind) &&
        IsOneOf(stereotype, {"boundary", "control", "entity", "interface", "actor"}))
        return true;
    return IsOneOf(kind, {"Interface", "Actor", "Use case", "System boundary", "Object",
                          "Initial state", "Final state", "Shallow history", "Deep history",
                          "Junction", "Terminate", "Entry point", "Exit point", "Initial node",
                          "Activity final", "Flow final", "Decision node", "Combined fragment",
                          "Stop", "State lifeline", "Value lifeline"});
}

// The three stereotypes are exempt only on class-like kinds: "Class" with "control" gives false,
// "Component" with "control" gives true. "interface" and "actor" are exempt on every kind.
bool AX_ExtensionHandler::NeedsKeywordLabel(const wxString& kind, const wxString& stereotype)
{
    if (IsClassLike(kind) && IsOneOf(stereotype, {"boundary", "control", "entity"}))
        return false;
    if (kind == "Interface" || kind == "Actor")
        return false;
    return stereotype != "interface" && stereotype != "actor";
}

// Both results are written on every path, so neither pointer may be null. "Use case" without an
// interface or actor stereotype gives 0 x 0 although DrawIcon can paint it, so the caller has to
// bring the size.
void AX_ExtensionHandler::GetIconSize(const wxString& kind, const wxString& stereotype,
                                      double* width, double* height)
{
    double w = 0.0;
    double h = 0.0;
    if (IsClassLike(kind)) {
        if (stereotype == "boundary")
            w = 44.0, h = 36.0;
        else if (stereotype == "control" || stereotype == "entity")
            w = 36.0, h = 36.0;
        else if (stereotype == "interface")
            w = 20.0, h = 20.0;
        else if (stereotype == "actor")
            w = 18.0, h = 37.0;
    }
    else if (kind == "Interface" || stereotype == "interface")
        w = 20.0, h = 20.0;
    else if (kind == "Actor" || stereotype == "actor")
        w = 18.0, h = 37.0;
    *width = w;
    *height = h;
}

bool AX_ExtensionHandler::DrawIcon(wxDC& dc, wxShape* shape, const wxString& kind,
                                   const wxString& stereotype, double w, double h)
{
    if (!shape)
        return false;
    const double x = shape->GetX();
    const double y = shape->GetY();
    enum class Painter { None, Interface, Actor, UseCase, Collaboration, Boundary, Control, Entity };
    Painter painter = Painter::None;
    if (IsClassLike(kind)) {
        if (stereotype == "boundary")
            painter = Painter::Boundary;
        else if (stereotype == "control")
            painter = Painter::Control;
        else if (stereotype == "entity")
            painter = Painter::Entity;
        else if (stereotype == "interface")
            painter = Painter::Interface;
        else if (stereotype == "actor")
            painter = Painter::Actor;
    }
    else if (kind == "Interface")
        painter = Painter::Interface;
    else if (kind == "Actor")
        painter = Painter::Actor;
    else if (kind == "Use case")
        painter = Painter::UseCase;
    else if (kind == "Collaboration")
        painter = Painter::Collaboration;
    // The painter is settled before the dc is touched, so a false return leaves its pen and brush
    // as they were.
    if (painter == Painter::None)
        return false;

    UseShapePenAndBrush(dc, *shape);
    switch (painter) {
    case Painter::Interface: PaintInterface(dc, x, y, w, h); break;
    case Painter::Actor: PaintActor(dc, x, y, w, h); break;
    case Painter::UseCase: PaintEllipse(dc, x, y, w, h); break;
    case Painter::Collaboration: PaintCollaboration(dc, *shape, x, y, w, h); break;
    case Painter::Boundary: PaintBoundary(dc, x, y, w, h); break;
    case Painter::Control: PaintControl(dc, x, y, w, h); break;
    case Painter::Entity: PaintEntity(dc, x, y, w, h); break;
    case Painter::None: break;
    }
    return true;
}

// Tests the round icons first, with radius w / 2, then the boundary, then the elliptical ones.
// When it returns false, x3 and y3 are not written.
bool AX_ExtensionHandler::GetIconPerimeterPoint(const wxString& kind, const wxString& stereotype,
                                                double w, double h, double x1, double y1,
                                                double x2, double y2, double* x3, double* y3)
{
    const bool classLike = IsClassLike(kind);
    if ((classLike && IsOneOf(stereotype, {"control", "entity", "interface"})) ||
        kind == "Interface") {
        oglFindEndForCircle(w / 2.0, x1, y1, x2, y2, x3, y3);
        return true;
    }
    // The circle is off centre because of the stem. At w = 44 it starts at x1 - 14 and has its
    // centre at x1 + 4, so the line is cut against that point and not against x1.
    if (classLike && stereotype == "boundary") {
        const double left = x1 - w / 2.0;
        const double diameter = w - 8.0;
        const double circleLeft = left + 8.0;
        oglFindEndForCircle(diameter / 2.0, circleLeft + diameter / 2.0, y1, x2, y2, x3, y3);
        // A hit on the leftmost 4 units of the circle moves out to the bar, keeping its y. At w =
        // 44 an x3 below x1 - 10 becomes x1 - 22.
        if (*x3 < circleLeft + 4.0)
            *x3 = left;
        return true;
    }
    if ((classLike && stereotype == "actor") || kind == "Actor" || kind == "Use case" ||
        kind == "Collaboration") {
        // An actor is cut against the ellipse that fills its box, not against the stick figure.
        // The centre is passed twice, as the ellipse's centre and as one end of the line.
        oglDrawArcToEllipse(x1, y1, w, h, x2, y2, x1, y1, x3, y3);
        return true;
    }
    return false;
}

// Marks are laid out around a field 11 wide and 12 high, 5 in from the right edge and 4 below the
// top. For x = 100, y = 50 it spans 84 to 95 across and 54 to 66 down. The first match wins, and
// an unknown stereotype draws nothing.
void AX_ExtensionHandler::DrawStereotypeMark(wxDC& dc, double x, double y,
                                             const wxString& stereotype, const MElement* element)
{
    const double l = x - 16.0;
    const double t = y + 4.0;
    const double r = x - 5.0;
    const double b = t + 12.0;
    // The element's kind comes before the stereotype, so an artifact shows the page whatever its
    // stereotype. The outline leaves out the upper right corner, 4 wide and 3 high, and the second
    // polygon draws the fold there.
    if (element && element->GetKind() == MKind::Artifact) {
        const wxPoint page[] = {{Trunc(r - 4.0), Trunc(t)}, {Trunc(x - 14.0), Trunc(t)},
                                {Trunc(x - 14.0), Trunc(b)}, {Trunc(r), Trunc(b)},
                                {Trunc(r), Trunc(t + 3.0)}};
        oglDrawPolygon(dc, 5, page);
        const wxPoint fold[] = {{Trunc(r - 4.0), Trunc(t)}, {Trunc(r - 4.0), Trunc(t + 3.0)},
                                {Trunc(r), Trunc(t + 3.0)}};
        oglDrawPolygon(dc, 3, fold);
        return;
    }
    if (stereotype == "subsystem") {
        DrawLine(dc, l + 5.5, t, l + 5.5, t + 5.0);
        DrawLine(dc, l, t + 5.0, r, t + 5.0);
        DrawLine(dc, l, t + 5.0, l, b);
        DrawLine(dc, r, t + 5.0, r, b);
        return;
    }
    if (stereotype == "interface") {
        // The circle ends at x - 5 like the other marks, but its stick starts at x - 19, 3 units
        // left of the common field.
        oglDrawEllipse(dc, oglRound(x - 15.0), oglRound(t), 10, 10);
        DrawLine(dc, x - 19.0, t + 5.0, x - 15.0, t + 5.0);
        return;
    }
    if (stereotype == "actor") {
        oglDrawEllipse(dc, oglRound(l), oglRound(t), oglRound(11.0 * 5.0 / 6.0),
                       oglRound(12.0 * 5.0 / 13.0));
        const double c = l + 11.0 * 5.0 / 12.0;
        const double n = t + 12.0 * 5.0 / 13.0;
        DrawLine(dc, c, n, c, n + 4.0);
        DrawLine(dc, c - 4.0, n + 2.0, c + 4.0, n + 2.0);
        const wxPoint legs[] = {{Trunc(c - 4.0), Trunc(b)}, {Trunc(c), Trunc(n + 4.0)},
                                {Trunc(c + 4.0), Trunc(b)}};
        dc.DrawLines(3, legs);
        return;
    }
    // The middle of the field: x - 10.5 lies halfway between l and r, y + 10 halfway between t and
    // b.
    const double cx = x - 10.5;
    const double cy = y + 10.0;
    if (stereotype == "boundary") {
        oglDrawEllipse(dc, Trunc(x - 15.0), Trunc(cy - 5.0), 10, 10);
        const double half = 12.0 * 5.0 / 13.0;
        DrawLine(dc, x - 16.0, cy - half, x - 16.0, cy + half);
        DrawLine(dc, x - 16.0, cy - 1.0, x - 15.0, cy - 1.0);
        return;
    }
    if (stereotype == "control") {
        oglDrawEllipse(dc, Trunc(cx - 5.5), Trunc(cy - 5.5), 11, 11);
        DrawLine(dc, cx - 2.0, t, cx + 3.0, t + 3.0);
        DrawLine(dc, cx - 2.0, t, cx + 3.0, t - 3.0);
        return;
    }
    if (stereotype == "entity") {
        oglDrawEllipse(dc, Trunc(cx - 5.5), Trunc(cy - 5.5), 11, 11);
        DrawLine(dc, cx - 6.5, cy + 4.5, cx + 4.5, cy + 4.5);
        return;
    }
    // The body goes first so that the two tabs, which overlap its left edge by 2.5, are drawn over
    // it.
    if ((element && element->GetKind() == MKind::Component) || stereotype == "component") {
        dc.DrawRectangle(oglRound(l + 2.5), oglRound(t), 9, 12);
        dc.DrawRectangle(oglRound(l), oglRound(t + 2.5), 5, 3);
        dc.DrawRectangle(oglRound(l), oglRound(t + 6.5), 5, 3);
    }
}
