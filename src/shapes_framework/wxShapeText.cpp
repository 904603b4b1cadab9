// Text regions of a shape: formatting a region's text, fonts and colours,
// region names and lookups.

#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeTextMeasurer.h"
#include "shapes_framework/wxShape.h"

#include "platform/CNumber.h"

// Addresses a shape's text regions by their index in m_regions and keeps their lines, fonts,
// colours and names beside the shape's own text fields. Methods that take an id go through
// GetRegion, which answers null for a negative index or one past the end; setters then leave the
// regions alone and getters return 0, null or an empty string. Formatting breaks a text into lines
// stored in the region, then centres them about the shape's position. Names are given and looked
// up recursively, a shape's own regions before those of its children.
wxShapeRegion* wxShape::GetRegion(int regionId) const
{
    if (regionId < 0 || regionId >= static_cast<int>(m_regions.size()))
        return nullptr;
    return m_regions[regionId].get();
}

// A region formatted again with the text, width, mode and font it has keeps
// its lines and their measured extents: rebuilding a diagram's texts then
// measures only the texts that changed. Formatting another text fills the
// region's line objects again, so that their storage and the extents of the
// lines that stay the same are kept.
void wxShape::FormatText(wxDC& dc, const wxString& text, int regionId)
{
    wxShapeRegion* region = GetRegion(regionId);
    if (!region) {
        // Without such a region there is nothing to format, but id 0 still empties m_text.
        ClearText(regionId);
        return;
    }
    // The font has to be chosen before the stamp is taken and the text formatted, since both work
    // from the device context as it stands.
    if (region->GetFont())
        oglUseFont(dc, *region->GetFont());
    const double w = region->GetWidth();
    const std::uint64_t stamp = oglTextExtentStamp(dc);
    if (!region->HasLinesOf(text, stamp)) {
        if (regionId == 0)
            m_text.clear();
        region->SetText(text);
        oglFormatTextLines(dc, text, w - 2.0, region->GetFormatMode(), stamp,
                           region->GetFormattedText());
        region->KeepLinesOf(stamp);
    }
    // Placing no lines needs nothing else of the region.
    if (region->GetFormattedText().empty()) {
        m_formatted = true;
        return;
    }

    const double h = region->GetHeight();
    double actualWidth = w;
    double actualHeight = h;
    if ((region->GetFormatMode() & TextFormat::kSizeToContents) && m_regions.size() == 1) {
        oglGetCentredTextExtent(dc, region->GetFormattedText(), m_xpos, m_ypos, w, h,
                                &actualWidth, &actualHeight);
        // The comparison is exact: a region 100 wide whose text takes 90 with a margin of 10 keeps
        // its width, while text taking 95 asks for 105.
        if (actualWidth + m_textMarginX != w || actualHeight + m_textMarginY != h) {
            if (GetTopAncestor() == this) {
                Erase(dc);
                SetSize(actualWidth + m_textMarginX, actualHeight + m_textMarginY);
                Move(dc, m_xpos, m_ypos, true);
            }
            SetSize(actualWidth + m_textMarginX, actualHeight + m_textMarginY);
            Move(dc, m_xpos, m_ypos, true);
            EraseContents(dc);
        }
    }
    oglCentreText(dc, region->GetFormattedText(), m_xpos, m_ypos, actualWidth, actualHeight,
                  region->GetFormatMode());
    m_formatted = true;
}

void wxShape::SetFormatMode(int mode, int regionId)
{
    if (wxShapeRegion* region = GetRegion(regionId))
        region->SetFormatMode(mode);
}

int wxShape::GetFormatMode(int regionId) const
{
    const wxShapeRegion* region = GetRegion(regionId);
    return region ? region->GetFormatMode() : 0;
}

void wxShape::SetFont(wxFont* font, int regionId)
{
    // The shape's own font changes even when the region does not exist.
    m_font = font;
    if (wxShapeRegion* region = GetRegion(regionId))
        region->SetFont(font);
}

wxFont* wxShape::GetFont(int regionId) const
{
    const wxShapeRegion* region = GetRegion(regionId);
    return region ? region->GetFont() : nullptr;
}

void wxShape::SetTextColour(const wxString& colour, int regionId)
{
    const wxColour found = wxTheColourDatabase->Find(colour);
    // An unknown name gives black, while m_textColourName still keeps the name as it was passed.
    m_textColour = found.IsOk() ? found : *wxBLACK;
    m_textColourName = colour;
    if (wxShapeRegion* region = GetRegion(regionId))
        region->SetColour(colour);
}

wxString wxShape::GetTextColour(int regionId) const
{
    const wxShapeRegion* region = GetRegion(regionId);
    return region ? region->GetColour() : wxString();
}

void wxShape::SetRegionName(const wxString& name, int regionId)
{
    if (wxShapeRegion* region = GetRegion(regionId))
        region->SetName(name);
}

wxString wxShape::GetRegionName(int regionId) const
{
    const wxShapeRegion* region = GetRegion(regionId);
    return region ? region->GetName() : wxString();
}

// Gives the lowest index when several regions answer to the name; children are not searched.
int wxShape::GetRegionId(const wxString& name) const
{
    for (size_t i = 0; i < m_regions.size(); ++i)
        if (m_regions[i]->HasName(name))
            return static_cast<int>(i);
    return -1;
}

namespace {

wxString RegionName(const wxString& parentName, int index)
{
    if (parentName.empty())
        return CNumber::Format("%d", index);
    return parentName + CNumber::Format(".%d", index);
}

} // namespace

// Regions and children are both numbered from 0, yet names stay distinct because each level adds a
// part. Called with an empty name on a shape with two regions and a child with one, it names them
// 0 and 1, and the child's region 0.0.
void wxShape::NameRegions(const wxString& parentName)
{
    for (size_t i = 0; i < m_regions.size(); ++i)
        m_regions[i]->SetName(RegionName(parentName, static_cast<int>(i)));
    int childIndex = 0;
    for (wxShape* child : m_children) {
        child->NameRegions(RegionName(parentName, childIndex));
        ++childIndex;
    }
}

// Takes over the region, so the caller must not delete it. A null is dropped, which lets the loops
// here use the entries unchecked.
void wxShape::AddRegion(wxShapeRegion* region)
{
    if (region)
        m_regions.emplace_back(region);
}

void wxShape::ClearRegions()
{
    m_regions.clear();
}

// The id is an index into the returned shape, which may be a descendant. It is written only on a
// hit, and regionId must not be null.
wxShape* wxShape::FindRegion(const wxString& regionName, int* regionId)
{
    const int id = GetRegionId(regionName);
    if (id > -1) {
        *regionId = id;
        return this;
    }
    for (wxShape* child : m_children)
        if (wxShape* found = child->FindRegion(regionName, regionId))
            return found;
    return nullptr;
}

// Appends without emptying the list first, so one list gathers the names of the whole subtree.
void wxShape::FindRegionNames(wxArrayString& list) const
{
    for (int i = 0; i < GetNumberOfTextRegions(); ++i)
        list.Add(GetRegionName(i));
    for (const wxShape* child : m_children)
        child->FindRegionNames(list);
}

void wxShape::ClearText(int regionId)
{
    if (regionId == 0)
        m_text.clear();
    if (wxShapeRegion* region = GetRegion(regionId))
        region->ClearText();
}

// Replaces the first region's lines with a single one at (0, 0) rather than adding to them, and
// marks the shape as not formatted.
void wxShape::AddText(const wxString& text)
{
    if (m_regions.empty())
        return;
    wxShapeRegion& region = *m_regions.front();
    region.ClearText();
    region.GetFormattedText().emplace_back(0.0, 0.0, text);
    m_formatted = false;
}

void wxShape::SetDefaultRegionSize()
{
    if (m_regions.empty())
        return;
    double w = 0.0;
    double h = 0.0;
    GetBoundingBoxMin(&w, &h);
    m_regions.front()->SetSize(w, h);
}

// Places the existing lines again without breaking the text anew. Each region is centred in the
// whole shape's box, not in its own size.
void wxShape::Recentre(wxDC& dc)
{
    double w = 0.0;
    double h = 0.0;
    GetBoundingBoxMin(&w, &h);
    for (const auto& region : m_regions)
        oglCentreText(dc, region->GetFormattedText(), m_xpos, m_ypos, w, h,
                      region->GetFormatMode());
}

void wxShape::PrefetchText() const
{
    // The pointer array is asked for first because both loops read it; each region then gets its
    // first request before any gets its second.
    oglPrefetch(m_regions.data(), m_regions.size() * sizeof(m_regions[0]));
    for (const auto& region : m_regions)
        region->Prefetch(false);
    for (const auto& region : m_regions)
        region->Prefetch(true);
}
