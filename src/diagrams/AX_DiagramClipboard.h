#pragma once
// The diagram that holds shapes cut or copied from a diagram view, ready to be
// pasted into another. Every copy that shows a model element carries its own
// private copy of that element (in saved-element mode), so the clipboard never
// reaches into the model and outlives the diagrams it was filled from. One
// clipboard serves the whole application; the view finds it through Current.
//
// Copying and pasting run through one engine, TransferShapes: it picks the
// shapes that take part, puts containers before what they hold, gives every
// copy new shape ids, renews the model elements (deep) or shows the same ones
// again (shallow), joins the lines to the copies of their ends and renews the
// activations of sequence diagrams. A paste is one undoable "Paste" step of
// the target's view.

#include "shapes_framework/wxDiagram.h"

#include <wx/bitmap.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

class AX_DiagramCommand;
class MElement;
class wxShape;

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
    // shapes on its canvas (with the shapes nested in selected containers):
    // element shapes whose element exists, ports with their owners and lines
    // whose two ends are copied too, each with a private copy of its element.
    // The clipboard is emptied first, even when nothing is copied.
    bool Copy(wxDiagram* diagram);
    // Pastes copies of the contents into the diagram, moved by (dx, dy), as
    // one undoable step; the contents stay for further pastes.
    bool Paste(wxDiagram* diagram, int flag, int dx, int dy);
    // Whether the contents can be pasted into a diagram of the kind: there is
    // something, and sequence contents go only into sequence diagrams.
    bool CanPasteInto(int kind) const;
    // Puts a picture of the contents on the system clipboard; always true.
    bool CopyPicture(double scale);

    // The engine of both: copy mode fills the clipboard from the source,
    // paste mode fills the target from the clipboard.
    bool TransferShapes(bool copyMode, wxDiagram* source, wxDiagram* target, int flag, int dx,
                        int dy);
    // The first shape of the list that shows an owner of the element, walking
    // up from its direct owner; null without one.
    static wxShape* FindOwnerShape(const MElement* element, const std::vector<wxShape*>& shapes);

    // A transfer's frame: the paste's command is made, filled and submitted
    // (or dropped on failure) here; copying into the clipboard adds directly.
    virtual bool BeginTransfer(wxDiagram* target, bool canUndo);
    virtual bool EndTransfer(wxDiagram* target, bool succeeded);
    virtual bool AddTransferredShape(wxDiagram* target, wxShape* shape, int flag);

    // Draws the contents in the order they had in their source diagram.
    void Redraw(wxDC& dc) override;
    // Empties the clipboard.
    void DeleteAllShapes() override;

    bool IsEmpty() const { return GetShapeList()->empty(); }
    int GetShapeCount() const { return GetCount(); }
    // The kind of the diagram copied from last; 0 when none or not a diagram
    // document.
    int GetSourceKind() const { return m_sourceKind; }
    // Whether a paste's command is being filled (between the ends of a
    // transfer).
    bool HasPendingCommand() const { return m_pasteCommand != nullptr; }
    // The copies the last transfer made, in the order it made them.
    const std::vector<wxShape*>& GetLastCopies() const { return m_lastCopies; }

private:
    // One run of TransferShapes, step by step.
    class Transfer;

    int m_sourceKind = 0;
    std::unique_ptr<AX_DiagramCommand> m_pasteCommand;
    std::vector<wxShape*> m_lastCopies;
    AX_DiagramClipboard* m_previous = nullptr;
};

// The picture of a set of shapes for the system clipboard: a bitmap of the
// drawing with a 10-pixel margin right and below, drawn at scale 1, and an SVG
// text of it at the given scale. The one place the clipboard draws pictures,
// so that it can share the picture export's drawing.
inline constexpr const char* kSvgClipboardFormat = "image/svg+xml";
struct ClipboardPicture
{
    wxBitmap bitmap; // not Ok when none could be made
    wxString svg;
    int width = 0;
    int height = 0;
};
bool DrawClipboardPicture(wxDiagram& diagram, double scale, ClipboardPicture& out);
