/*
 * Passes what happens to a shape along a chain of handlers linked by m_previousHandler. An
 * override handles the event itself and calls the base version when the rest of the chain should
 * see it too; a handler without a previous one ends the chain quietly. OnMovePre differs in that
 * it brings back an answer. CreateNewCopy puts a new handler of the same class in front of this
 * one, and OnDelete ends a handler's life.
 */
#include "shapes_framework/wxShapeEvtHandler.h"

#include "shapes_framework/wxShape.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxShapeEvtHandler, wxObject);

void wxShapeEvtHandler::OnDelete()
{
    // A shape can be its own handler and must not be freed from here. Any other handler has to
    // come from new, and nothing may touch it after this call. The previous handler is not told by
    // this method.
    if (this != GetShape())
        delete this;
}

void wxShapeEvtHandler::OnDraw(wxDC& dc)
{
    if (m_previousHandler)
        m_previousHandler->OnDraw(dc);
}

void wxShapeEvtHandler::OnDrawContents(wxDC& dc)
{
    if (m_previousHandler)
        m_previousHandler->OnDrawContents(dc);
}

// The erase flag goes on unchanged, so the whole chain agrees on whether the branches are drawn or
// removed.
void wxShapeEvtHandler::OnDrawBranches(wxDC& dc, bool erase)
{
    if (m_previousHandler)
        m_previousHandler->OnDrawBranches(dc, erase);
}

void wxShapeEvtHandler::OnMoveLinks(wxDC& dc, bool reroute)
{
    if (m_previousHandler)
        m_previousHandler->OnMoveLinks(dc, reroute);
}

void wxShapeEvtHandler::OnErase(wxDC& dc)
{
    if (m_previousHandler)
        m_previousHandler->OnErase(dc);
}

void wxShapeEvtHandler::OnEraseContents(wxDC& dc)
{
    if (m_previousHandler)
        m_previousHandler->OnEraseContents(dc);
}

void wxShapeEvtHandler::OnHighlight(wxDC& dc)
{
    if (m_previousHandler)
        m_previousHandler->OnHighlight(dc);
}

// An override that does not call this version keeps the click from the handlers behind it, which
// is how a handler replaces a shape's own reaction.
void wxShapeEvtHandler::OnLeftClick(double x, double y, int keys, int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnLeftClick(x, y, keys, attachment);
}

void wxShapeEvtHandler::OnLeftDoubleClick(double x, double y, int keys, int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnLeftDoubleClick(x, y, keys, attachment);
}

void wxShapeEvtHandler::OnRightClick(double x, double y, int keys, int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnRightClick(x, y, keys, attachment);
}

void wxShapeEvtHandler::OnSize(double x, double y)
{
    if (m_previousHandler)
        m_previousHandler->OnSize(x, y);
}

bool wxShapeEvtHandler::OnMovePre(wxDC& dc, double x, double y, double oldX, double oldY,
                                  bool display)
{
    if (m_previousHandler)
        return m_previousHandler->OnMovePre(dc, x, y, oldX, oldY, display);
    // With nobody left to ask, the answer is true. An override that returns false without calling
    // the base decides for the whole chain.
    return true;
}

void wxShapeEvtHandler::OnMovePost(wxDC& dc, double x, double y, double oldX, double oldY,
                                   bool display)
{
    if (m_previousHandler)
        m_previousHandler->OnMovePost(dc, x, y, oldX, oldY, display);
}

// The canvas calls this in pairs during a drag, with draw false at the old position and then true
// at the new one. An override should pass draw and the position on as they came, or the erasing
// and drawing of the handlers behind it no longer match.
void wxShapeEvtHandler::OnDragLeft(bool draw, double x, double y, int keys, int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnDragLeft(draw, x, y, keys, attachment);
}

void wxShapeEvtHandler::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnBeginDragLeft(x, y, keys, attachment);
}

// By the time the canvas calls this, it has already sent OnDragLeft with draw false, so the
// feedback at the last position has been dealt with.
void wxShapeEvtHandler::OnEndDragLeft(double x, double y, int keys, int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnEndDragLeft(x, y, keys, attachment);
}

void wxShapeEvtHandler::OnDragRight(bool draw, double x, double y, int keys, int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnDragRight(draw, x, y, keys, attachment);
}

void wxShapeEvtHandler::OnBeginDragRight(double x, double y, int keys, int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnBeginDragRight(x, y, keys, attachment);
}

void wxShapeEvtHandler::OnEndDragRight(double x, double y, int keys, int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnEndDragRight(x, y, keys, attachment);
}

void wxShapeEvtHandler::OnDrawOutline(wxDC& dc, double x, double y, double w, double h)
{
    if (m_previousHandler)
        m_previousHandler->OnDrawOutline(dc, x, y, w, h);
}

void wxShapeEvtHandler::OnDrawControlPoints(wxDC& dc)
{
    if (m_previousHandler)
        m_previousHandler->OnDrawControlPoints(dc);
}

void wxShapeEvtHandler::OnEraseControlPoints(wxDC& dc)
{
    if (m_previousHandler)
        m_previousHandler->OnEraseControlPoints(dc);
}

void wxShapeEvtHandler::OnMoveLink(wxDC& dc, bool moveControlPoints)
{
    if (m_previousHandler)
        m_previousHandler->OnMoveLink(dc, moveControlPoints);
}

void wxShapeEvtHandler::OnRerouteLink(wxDC& dc)
{
    if (m_previousHandler)
        m_previousHandler->OnRerouteLink(dc);
}

// The control point travels along the chain with the event, so each handler can tell which handle
// is being dragged.
void wxShapeEvtHandler::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y,
                                         int keys, int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnSizingDragLeft(pt, draw, x, y, keys, attachment);
}

void wxShapeEvtHandler::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                              int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnSizingBeginDragLeft(pt, x, y, keys, attachment);
}

void wxShapeEvtHandler::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                            int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnSizingEndDragLeft(pt, x, y, keys, attachment);
}

// The ordering is passed on by reference, so the whole chain reads the same list and a handler
// that wants to keep it must copy it.
void wxShapeEvtHandler::OnChangeAttachment(int attachment, wxLineShape* line,
                                           const std::vector<wxLineShape*>& ordering)
{
    if (m_previousHandler)
        m_previousHandler->OnChangeAttachment(attachment, line, ordering);
}

// The base has no data of its own to copy. A derived handler with fields copies them to the
// argument here, or CreateNewCopy returns a handler with those fields at their defaults.
void wxShapeEvtHandler::CopyData(wxShapeEvtHandler&) {}

// Comes in place of OnEndDragLeft when the canvas cancels a drag, so whatever a handler set up in
// OnBeginDragLeft has to be undone here as well.
void wxShapeEvtHandler::OnCancelDragLeft(double x, double y, int keys, int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnCancelDragLeft(x, y, keys, attachment);
}

void wxShapeEvtHandler::OnCancelDragRight(double x, double y, int keys, int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnCancelDragRight(x, y, keys, attachment);
}

void wxShapeEvtHandler::OnSizingCancelDragLeft(wxControlPoint* pt, double x, double y,
                                               int keys, int attachment)
{
    if (m_previousHandler)
        m_previousHandler->OnSizingCancelDragLeft(pt, x, y, keys, attachment);
}

wxShapeEvtHandler* wxShapeEvtHandler::CreateNewCopy()
{
    // The object is made from the run-time class, so a derived handler yields its own type,
    // provided that class has the wxWidgets dynamic class macros and can be constructed without
    // arguments.
    wxObject* created = GetClassInfo()->CreateObject();
    auto* handler = wxDynamicCast(created, wxShapeEvtHandler);
    if (!handler) {
        // Reached when nothing was created, where deleting null does no harm, or when the object
        // is not a handler. The caller must be ready for a null result.
        delete created;
        return nullptr;
    }
    // The copy stands in front of this handler, so events it does not override come back here and
    // this one must outlive its use. The link is set before CopyData runs; no shape is attached in
    // this method.
    handler->SetPreviousHandler(this);
    CopyData(*handler);
    return handler;
}
