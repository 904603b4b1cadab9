#pragma once
// Undo records of model changes made outside a diagram (in the model tree):
// an element deleted, renamed or moved to another owner. They go into the
// current diagram's history with the removal records of the shapes that
// showed a deleted element, so one undo brings back the element and its
// shapes together. Every run and undo tells the model tree what changed.

#include "shapes/AX_CommandProcessor.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class MDetachedElement;

// An element deleted with everything below it: Do takes the tree out of the
// model (kept whole, see MDetachedElement), Undo files it again under its
// owner with its uuids. A record dropped from the history while its element
// is out deletes the element for good.
class AX_ElementDeletionState : public AX_CommandState
{
public:
    explicit AX_ElementDeletionState(const wxString& elementUuid);
    ~AX_ElementDeletionState() override;

    bool Do() override;
    bool Undo() override;

    const wxString& GetElementUuid() const { return m_elementUuid; }

private:
    wxString m_elementUuid;
    wxString m_ownerUuid;
    std::unique_ptr<MDetachedElement> m_detached;
};

// An element added by the command (a copy made in the model tree): Undo
// takes it out with everything below it, kept whole, and Do (a redo) files
// it again under its owner with its uuids; the first Do finds it there.
class AX_ElementAdditionState : public AX_CommandState
{
public:
    explicit AX_ElementAdditionState(const wxString& elementUuid);

    bool Do() override;
    bool Undo() override;

private:
    // Holds the element while it is out; dropped from the history then, it
    // deletes the element for good.
    AX_ElementDeletionState m_removal;
    bool m_out = false;
};

// An element's name and stereotype set anew: Do sets the new ones, Undo the
// old ones, exactly as given (names are never made unique on the way).
class AX_RenameState : public AX_CommandState
{
public:
    AX_RenameState(const wxString& elementUuid, const wxString& oldName,
                   const wxString& oldStereotype, const wxString& newName,
                   const wxString& newStereotype);

    bool Do() override;
    bool Undo() override;

private:
    bool Apply(const wxString& name, const wxString& stereotype);

    wxString m_elementUuid;
    wxString m_oldName;
    wxString m_oldStereotype;
    wxString m_newName;
    wxString m_newStereotype;
};

// Refuses to undo while any of the elements is missing from the model, so
// that shapes never come back without what they show: the last record of a
// diagram's step whose shapes left with elements deleted in another
// diagram's step (that one is undone first).
class AX_ElementsPresentState : public AX_CommandState
{
public:
    explicit AX_ElementsPresentState(std::vector<wxString> elementUuids);

    bool Undo() override;

private:
    std::vector<wxString> m_elementUuids;
};
