/*
 * Lends the two list pages another element just long enough to load its values, then gives each
 * page its own element back.
 */
#include "dialogs/StereotypeContents.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MElement.h"

void ShowStereotypeContents(const MElement& source, AX_TextCtrl& documentation,
                            AX_TaggedValuePanel& tags, AX_ConstraintPanel& constraints)
{
    // Saved first, because the SetElement calls below point the pages at the source.
    MElement* tagsElement = tags.GetElement();
    MElement* constraintsElement = constraints.GetElement();
    // The pages only read the source while they load.
    auto* temporary = const_cast<MElement*>(&source);
    tags.SetElement(temporary);
    constraints.SetElement(temporary);
    documentation.ChangeValue(source.m_documentation);
    tags.LoadValues();
    constraints.LoadValues();
    // Must come after both loads, which work on the element set at that time.
    tags.SetElement(tagsElement);
    constraints.SetElement(constraintsElement);
}
