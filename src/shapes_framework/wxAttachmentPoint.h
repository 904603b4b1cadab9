#pragma once
// An explicit attachment point of a shape: the attachment number it stands
// for and its offset from the shape centre.

#include <wx/object.h>

class wxAttachmentPoint : public wxObject
{
public:
    wxAttachmentPoint(int id = 0, double x = 0.0, double y = 0.0) : m_id(id), m_x(x), m_y(y) {}

    int m_id;
    double m_x;
    double m_y;

private:
    wxDECLARE_DYNAMIC_CLASS(wxAttachmentPoint);
};
