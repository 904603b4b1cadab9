/*
 * Builds a plain text of labelled ids, one item per line, from a line shape and the element its
 * dialog edits.
 */
#include "dialogs/LineListing.h"

#include "model/MElement.h"
#include "shapes/AX_MLineShape.h"

namespace {

// A line end that is attached to no shape gives an empty id.
wxString ShapeIdOf(const wxShape* shape)
{
    return shape ? shape->GetId() : wxString();
}

} // namespace

wxString LineDiagnosticListing(AX_MLineShape* line, const MElement& element)
{
    wxString text;
    if (line) {
        text << "suuid=" << line->GetId();
        text << "\nshape.muuid=" << line->GetElementUuid();
        const MElement* found = line->FindMetaElement();
        // The label is written even when no element is found, so a failed lookup shows as an empty
        // item.
        text << "\ngetmel.uuid=";
        if (found)
            text << found->GetUuid() << ", " << found->GetName();
    }
    text << "\nmetaelem.uuid=" << element.GetUuid() << ", " << element.GetName();
    text << "\nmetaelem.ownerid=" << element.GetOwnerUuid();
    text << "\n---assids---\n" << element.FormatLinkList();
    if (line) {
        text << "---shapeends---\nfromsuuid=" << ShapeIdOf(line->GetFrom());
        text << "\ntotosuuid=" << ShapeIdOf(line->GetTo());
    }
    return text;
}
