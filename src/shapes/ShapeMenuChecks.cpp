/*
 * Turns a shape's own flags into the list of check marks for its context menu. The first class
 * that matches the shape fills in the entries it has a state for, and a second pass adds the
 * missing ones unticked. The result therefore holds the same ten ids for every shape, each once,
 * and a null shape, which matches no class, gets all ten unticked.
 */
#include "shapes/ShapeMenuChecks.h"

#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_BoxShape.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_TextShape.h"

#include <algorithm>

std::vector<ShapeMenuCheck> ShapeMenuChecks(const wxShape* shape)
{
    std::vector<ShapeMenuCheck> checks;
    if (const auto* element = dynamic_cast<const AX_ElementShape*>(shape)) {
        // The last six flags record what is visible while the menu entries say "hide", so each is
        // negated: m_attributesVisible false gives a ticked entry.
        checks = {{AX_EvtHandler::kAutosizeMenuId, element->GetAutosize()},
                  // A kind without an icon keeps its box with the
                  // compartments suppressed: that is its icon mode.
                  {AX_EvtHandler::kIconModeMenuId,
                   element->GetIconMode() || element->GetCompartmentsSuppressed()},
                  {AX_EvtHandler::kLockInnerMenuId, element->m_lockInner},
                  {AX_EvtHandler::kHideAttributesMenuId, !element->m_attributesVisible},
                  {AX_EvtHandler::kHideOperationsMenuId, !element->m_operationsVisible},
                  {AX_EvtHandler::kHideSignaturesMenuId, !element->m_signaturesVisible},
                  {AX_EvtHandler::kHideNonPublicMenuId, !element->m_nonPublicVisible},
                  {AX_EvtHandler::kHideNestedNameMenuId, !element->m_innerNameVisible},
                  {AX_EvtHandler::kHideLocationMenuId, !element->m_fromVisible}};
    } else if (const auto* line = dynamic_cast<const AX_BaseRelationshipShape*>(shape)) {
        // Only this one entry comes from the line; the pass below adds the other nine.
        checks = {{AX_EvtHandler::kKeepStraightMenuId, line->GetMaintainStraightLines()}};
    } else if (const auto* note = dynamic_cast<const AX_NoteShape*>(shape)) {
        checks = {{AX_EvtHandler::kAutosizeMenuId, note->GetAutosize()},
                  {AX_EvtHandler::kIconModeMenuId, false}};
    } else if (dynamic_cast<const AX_TextShape*>(shape)) {
        // Texts always fit their text (so will the timing lifelines).
        checks = {{AX_EvtHandler::kAutosizeMenuId, true}, {AX_EvtHandler::kIconModeMenuId, false}};
    }
    // The menu builder ticks every check entry; those the shape has no flag
    // for (all of them for a boundary) show unticked.
    for (const int id :
         {AX_EvtHandler::kAutosizeMenuId, AX_EvtHandler::kIconModeMenuId,
          AX_EvtHandler::kLockInnerMenuId, AX_EvtHandler::kKeepStraightMenuId,
          AX_EvtHandler::kHideAttributesMenuId, AX_EvtHandler::kHideOperationsMenuId,
          AX_EvtHandler::kHideSignaturesMenuId, AX_EvtHandler::kHideNonPublicMenuId,
          AX_EvtHandler::kHideNestedNameMenuId, AX_EvtHandler::kHideLocationMenuId})
        if (std::none_of(checks.begin(), checks.end(),
                         [id](const ShapeMenuCheck& check) { return check.id == id; }))
            checks.push_back({id, false});
    // The order depends on the shape: keep straight comes first for a line but last, after nine
    // others, for an element. Look an entry up by its id, not by its position.
    return checks;
}
