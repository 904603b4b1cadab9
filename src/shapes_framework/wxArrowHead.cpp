/*
 * Builds and copies line decorations, gives them ids from one counter shared by the whole program,
 * and rescales a recorded picture when the size changes. Constructor and copy both draw on that
 * counter through NewId.
 */
#include "shapes_framework/wxArrowHead.h"

#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/wxPseudoMetaFile.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxArrowHead, wxObject);

namespace {

// Arrow ids come from the framework's own counter.
long s_nextArrowId = 100;

} // namespace

// Takes ownership of mf through a unique_ptr, so the caller must not delete it afterwards.
wxArrowHead::wxArrowHead(int type, int end, double size, double dist, const wxString& name,
                         wxPseudoMetaFile* mf, long arrowId)
    : m_arrowType(type),
      m_arrowEnd(end),
      m_xOffset(dist),
      m_arrowSize(size),
      m_arrowName(name),
      m_metaFile(mf),
      m_id(arrowId == -1 ? NewId() : arrowId)
{
}

wxArrowHead::wxArrowHead(const wxArrowHead& toCopy)
    : wxObject(),
      m_arrowType(toCopy.m_arrowType),
      m_arrowEnd(toCopy.m_arrowEnd),
      m_xOffset(toCopy.m_xOffset),
      m_yOffset(toCopy.m_yOffset),
      m_spacing(toCopy.m_spacing),
      m_arrowSize(toCopy.m_arrowSize),
      m_arrowName(toCopy.m_arrowName),
      m_metaFile(toCopy.m_metaFile ? std::make_unique<wxPseudoMetaFile>(*toCopy.m_metaFile)
                                   : nullptr),
      m_id(NewId())
{
}

// Defaulted here because unique_ptr needs the complete wxPseudoMetaFile to delete it, and the
// header only declares that class.
wxArrowHead::~wxArrowHead() = default;

long wxArrowHead::NewId()
{
    return s_nextArrowId++;
}

void wxArrowHead::SetSize(double size)
{
    m_arrowSize = size;
    // A width of zero would make the division below fail. With width 40 and size 10 the scale is
    // 0.25 on both axes, which keeps the proportions.
    if (m_arrowType == ArrowKind::kPicture && m_metaFile && m_metaFile->GetWidth() != 0.0) {
        const double scale = size / m_metaFile->GetWidth();
        if (scale != 1.0)
            m_metaFile->Scale(scale, scale);
    }
}

