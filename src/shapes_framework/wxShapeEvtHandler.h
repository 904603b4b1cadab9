#pragma once
// The event-handler chain in front of every shape. A handler passes each call
// on to the previous handler of the chain; the shape itself is the last
// handler of its own chain and gives the default behaviour. The system puts
// its own handler in front of every shape it creates.

#include <wx/dc.h>
#include <wx/object.h>

#include <vector>

class wxShape;
class wxControlPoint;
class wxLineShape;

class wxShapeEvtHandler : public wxObject
{
public:
    explicit wxShapeEvtHandler(wxShapeEvtHandler* previous = nullptr, wxShape* shape = nullptr)
        : m_previousHandler(previous), m_handlerShape(shape)
    {
    }
    ~wxShapeEvtHandler() override = default;

    void SetShape(wxShape* shape) { m_handlerShape = shape; }
    wxShape* GetShape() const { return m_handlerShape; }
    void SetPreviousHandler(wxShapeEvtHandler* handler) { m_previousHandler = handler; }
    wxShapeEvtHandler* GetPreviousHandler() const { return m_previousHandler; }

    // Deletes this handler unless it is its own shape.
    virtual void OnDelete();
    virtual void OnDraw(wxDC& dc);
    virtual void OnDrawContents(wxDC& dc);
    virtual void OnDrawBranches(wxDC& dc, bool erase = false);
    virtual void OnMoveLinks(wxDC& dc, bool reroute = false);
    virtual void OnErase(wxDC& dc);
    virtual void OnEraseContents(wxDC& dc);
    virtual void OnHighlight(wxDC& dc);
    virtual void OnLeftClick(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnRightClick(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnSize(double x, double y);
    virtual bool OnMovePre(wxDC& dc, double x, double y, double oldX, double oldY,
                           bool display = true);
    virtual void OnMovePost(wxDC& dc, double x, double y, double oldX, double oldY,
                            bool display = true);
    virtual void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0);
    virtual void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnDragRight(bool draw, double x, double y, int keys = 0, int attachment = 0);
    virtual void OnBeginDragRight(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnEndDragRight(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnDrawOutline(wxDC& dc, double x, double y, double w, double h);
    virtual void OnDrawControlPoints(wxDC& dc);
    virtual void OnEraseControlPoints(wxDC& dc);
    virtual void OnMoveLink(wxDC& dc, bool moveControlPoints = true);
    virtual void OnRerouteLink(wxDC& dc);
    virtual void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y,
                                  int keys = 0, int attachment = 0);
    virtual void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                                       int attachment = 0);
    virtual void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                                     int attachment = 0);
    // Size notifications: not passed on.
    virtual void OnBeginSize(double, double) {}
    virtual void OnEndSize(double, double) {}
    virtual void OnChangeAttachment(int attachment, wxLineShape* line,
                                    const std::vector<wxLineShape*>& ordering);
    // Copies this handler's data into a new handler of the same class.
    virtual void CopyData(wxShapeEvtHandler& copy);

    // A drag that ended without its release (the mouse capture was lost or the
    // gesture was cancelled): the outline is already removed; undo whatever
    // the drag changed on its way. (x, y) is where the drag was last reported.
    virtual void OnCancelDragLeft(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnCancelDragRight(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnSizingCancelDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                                        int attachment = 0);

    // A new handler of this handler's class (through its class information)
    // with this handler's data; null when the class cannot be created by name.
    wxShapeEvtHandler* CreateNewCopy();

private:
    wxShapeEvtHandler* m_previousHandler;
    wxShape* m_handlerShape;

    wxDECLARE_DYNAMIC_CLASS(wxShapeEvtHandler);
};
