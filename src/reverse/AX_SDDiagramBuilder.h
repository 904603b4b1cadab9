#pragma once
// Turns the call records of one traced operation into a sequence diagram of
// the model: one lifeline object per class met in the calls (owned by the
// collaboration), one message per call between them, and one "loop" frame
// per loop around calls. It writes model elements and the diagram's shape
// records only; the shapes are made from the records when the diagram opens.
// Real numbers in the records are written in the C locale.

#include "reverse/AX_SDMatrix.h"

#include <wx/string.h>

#include <map>
#include <vector>

class MContainer;
class MDiagram;

class AX_SDDiagramBuilder
{
public:
    struct LifelineRec
    {
        wxString objectUuid;
        wxString recordUuid;
        int x = 0;
    };
    struct FragmentRec
    {
        wxString loopNumber;
        wxString label;
        int left = -1;
        int right = -1;
        int top = 0;
        int bottom = 0;
    };

    AX_SDDiagramBuilder() = default;
    virtual ~AX_SDDiagramBuilder() = default;
    AX_SDDiagramBuilder(const AX_SDDiagramBuilder&) = delete;
    AX_SDDiagramBuilder& operator=(const AX_SDDiagramBuilder&) = delete;

    // Handles the records in order: calls (kind 1) become messages between
    // the lifelines of their two keys, loop starts (2) and ends (3) frame the
    // messages between them. Loops still open at the end, and loops around
    // no message, get no frame.
    void Build(MContainer& collaboration, MDiagram& diagram,
               const std::vector<const AX_SDMatrix::CallRec*>& calls);

    // The number of records made so far (lifelines, messages and frames).
    int GetLastShapeId() const { return m_lastShapeId; }

private:
    const LifelineRec& GetLifeline(MContainer& collaboration, MDiagram& diagram,
                                   const wxString& key);
    void AddMessage(MContainer& collaboration, MDiagram& diagram,
                    const AX_SDMatrix::CallRec& call, const LifelineRec& from,
                    const LifelineRec& to);
    void AddLoopFragment(MDiagram& diagram, const FragmentRec& fragment);
    void WidenOpenFragments(int x1, int x2);

    std::map<wxString, LifelineRec> m_lifelines;
    std::vector<FragmentRec> m_openFragments;
    int m_nextX = 160;
    int m_lifelineY = 105;
    int m_spacingX = 150;
    int m_lastShapeId = 0;
    int m_messageY = 138;
    int m_stepY = 50;
};
