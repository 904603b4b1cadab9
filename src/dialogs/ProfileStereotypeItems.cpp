#include "dialogs/ProfileStereotypeItems.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MElement.h"

void ShowProfileStereotypeItems(const MElement* source, AX_TextCtrl* documentation,
                                AX_TaggedValuePanel* tags, AX_ConstraintPanel* constraints)
{
    if (!source || !documentation || !tags || !constraints)
        return;
    // The lists load from the source for a moment and then point at the
    // edited element again, which their copies reach on OK.
    MElement* tagsElement = tags->GetElement();
    MElement* constraintsElement = constraints->GetElement();
    auto* temporary = const_cast<MElement*>(source);
    tags->SetElement(temporary);
    constraints->SetElement(temporary);
    documentation->ChangeValue(source->m_documentation);
    tags->LoadValues();
    constraints->LoadValues();
    tags->SetElement(tagsElement);
    constraints->SetElement(constraintsElement);
}
