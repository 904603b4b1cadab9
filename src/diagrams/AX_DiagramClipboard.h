#pragma once
// The diagram that holds shapes cut or copied from a diagram view, ready to be
// pasted into another. Every copy that shows a model element carries its own
// private copy of that element (in saved-element mode), so the clipboard never
// reaches into the model and outlives the diagrams it was filled from. One
// clipboard serves the whole application; the view finds it through Current.
// Pasting arrives with the transfer engine; until then nothing is pasted.

#include "shapes_framework/wxDiagram.h"

#include <vector>

class AX_DiagramClipboard : public wxDiagram
{
public:
    AX_DiagramClipboard();
    ~AX_DiagramClipboard() override;
    AX_DiagramClipboard(const AX_DiagramClipboard&) = delete;
    AX_DiagramClipboard& operator=(const AX_DiagramClipboard&) = delete;

    // The clipboard of the run: the newest one alive; null without one.
    static AX_DiagramClipboard* Current();

    // Replaces the contents by copies of the diagram's selected primary
    // shapes on its canvas: element shapes whose element exists and lines
    // whose two ends are copied too, each with a copy of its element. False
    // (and the clipboard left empty) when nothing could be copied.
    bool Copy(wxDiagram* diagram);
    // Empties the clipboard.
    void DeleteAllShapes() override;

    bool IsEmpty() const { return GetShapeList()->empty(); }
    int GetShapeCount() const { return GetCount(); }
    // The kind of the diagram copied from last; 0 when none or not a diagram
    // document.
    int GetSourceKind() const { return m_sourceKind; }

private:
    int m_sourceKind = 0;
    AX_DiagramClipboard* m_previous = nullptr;
};
