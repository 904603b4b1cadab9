#pragma once
// One decoration at the start, end or middle of a line: a circle, an arrow or
// a recorded picture, with its place along and across the line.

#include <wx/object.h>
#include <wx/string.h>

#include <memory>

class wxPseudoMetaFile;

class wxArrowHead : public wxObject
{
public:
    // An id of -1 takes the framework's next arrow id.
    wxArrowHead(int type = 0, int end = 0, double size = 0.0, double dist = 0.0,
                const wxString& name = wxEmptyString, wxPseudoMetaFile* mf = nullptr,
                long arrowId = -1);
    // A copy always gets a new id; its picture is a copy of its own.
    wxArrowHead(const wxArrowHead& toCopy);
    wxArrowHead& operator=(const wxArrowHead&) = delete;
    ~wxArrowHead() override;

    int GetType() const { return m_arrowType; }
    int GetArrowEnd() const { return m_arrowEnd; }
    double GetXOffset() const { return m_xOffset; }
    double GetYOffset() const { return m_yOffset; }
    double GetSpacing() const { return m_spacing; }
    double GetArrowSize() const { return m_arrowSize; }
    const wxString& GetName() const { return m_arrowName; }
    wxPseudoMetaFile* GetMetaFile() const { return m_metaFile.get(); }
    long GetId() const { return m_id; }
    void SetXOffset(double x) { m_xOffset = x; }
    void SetYOffset(double y) { m_yOffset = y; }
    void SetSpacing(double spacing) { m_spacing = spacing; }
    void SetId(long id) { m_id = id; }
    // Sets the size; a picture is scaled to it.
    void SetSize(double size);

    // The next id the framework hands out.
    static long NewId();

private:
    int m_arrowType;
    int m_arrowEnd;
    double m_xOffset;
    double m_yOffset = 0.0;
    double m_spacing = 5.0;
    double m_arrowSize;
    wxString m_arrowName;
    std::unique_ptr<wxPseudoMetaFile> m_metaFile;
    long m_id;

    wxDECLARE_DYNAMIC_CLASS(wxArrowHead);
};
