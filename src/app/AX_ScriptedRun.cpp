/*
 * Plays a script of steps against the main window without a user. Load splits the text into steps
 * and queues the prompt answers; Run then hands the steps one by one to Step, which edits the
 * model, sends events to the frame or the tree, or writes a text dump. Prompts raised while a step
 * runs come back to the IPrompt overrides at the end, which take from the front of those queues.
 * Load must therefore come before Run, and answers must stand in the order in which their prompts
 * appear.
 */
#include "app/AX_ScriptedRun.h"

#include "app/AX_Frame.h"
#include "app/AX_MainPanes.h"
#include "app/AX_ProjectTree.h"
#include "app/AX_Services.h"
#include "app/ProjectTreeRules.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DnDMElementDataObject.h"
#include "diagrams/AX_DropTargetCanvas.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "model/AX_ModelManager.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDiagram.h"
#include "model/MModel.h"
#include "model/MPackage.h"

#include <wx/arrstr.h>
#include <wx/ffile.h>

#include <cstdio>

namespace {

void Report(const wxString& line)
{
    // The cast is needed because a variadic call does not convert the buffer object to a char
    // pointer by itself. The buffer lives until the call ends.
    std::fprintf(stderr, "%s\n", static_cast<const char*>(line.utf8_str()));
}

// Every item, the children of those not opened yet included.
void DumpItems(AX_ProjectTree& tree, const wxTreeItemId& item, int depth, wxString& out)
{
    // Children are created on demand, so without this call an item never opened would be dumped as
    // a leaf.
    tree.EnsureChildItems(item);
    // Two spaces of indent a level: at depth 2, an item "Order" with image 5 becomes four spaces
    // and "Order [5]".
    out << wxString(' ', 2 * depth) << tree.GetItemText(item) << " [" << tree.GetItemImage(item)
        << "]\n";
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie))
        DumpItems(tree, child, depth + 1, out);
}

// Looks only at the root's direct members, so a nested package is not found. Of several packages
// with the same name the first wins; null when there is none.
MElement* FindPackage(MModel& model, const wxString& name)
{
    for (MElement* member : model.GetRoot()->m_members) {
        if (member->GetKind() == MKind::Package && member->m_name == name)
            return member;
    }
    return nullptr;
}

// The first item below `item` (folders looked through) whose text is `text`.
wxTreeItemId FindChildItem(AX_ProjectTree& tree, const wxTreeItemId& item,
                           const wxString& text)
{
    tree.EnsureChildItems(item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie)) {
        const int image = tree.GetItemImage(child);
        if (IsElementImage(image) && tree.GetItemText(child) == text)
            return child;
        // An image that is neither an element's nor a root's marks a folder, which is searched at
        // once. A match inside an earlier folder thus wins over a later sibling. Elements with
        // another text are not entered, which keeps the search one element level deep.
        if (!IsElementImage(image) && !IsRootImage(image)) {
            const wxTreeItemId inner = FindChildItem(tree, child, text);
            if (inner.IsOk())
                return inner;
        }
    }
    return wxTreeItemId();
}

// The item of a path of item texts below the root; the root for "/".
wxTreeItemId FindItemByPath(AX_ProjectTree& tree, const wxString& path)
{
    wxTreeItemId item = tree.GetRootItem();
    // "Sales/Order" is looked up as "Sales" below the root, then "Order" below that. Empty parts
    // are skipped, so "/" and an empty path both give the root. A part not found leaves an invalid
    // item, which ends the loop and is returned.
    for (const wxString& part : wxSplit(path, '/')) {
        if (!item.IsOk())
            break;
        if (!part.empty())
            item = FindChildItem(tree, item, part);
    }
    return item;
}

void DumpMenu(const wxMenu& menu, int depth, wxString& out)
{
    for (const wxMenuItem* entry : menu.GetMenuItems()) {
        out << wxString(' ', 2 * depth);
        if (entry->IsSeparator())
            out << "-\n";
        else
            out << entry->GetId() << " " << entry->GetItemLabel() << "\n";
        // A submenu's own entry is already written above; its entries follow one level deeper.
        if (entry->IsSubMenu())
            DumpMenu(*entry->GetSubMenu(), depth + 1, out);
    }
}

bool WriteText(const wxString& path, const wxString& text)
{
    // Binary mode keeps "\n" as the line end on all platforms, so dumps compare byte for byte. An
    // existing file is replaced.
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(text, wxConvUTF8);
}

// The current diagram's model shapes and lines, one a line in drawing order:
// class, element name, centre and "nested" when in a container, else "-".
wxString DumpShapes(const AX_Diagram& diagram, const AX_ModelManager& models)
{
    wxString out;
    for (const wxShape* shape : *diagram.GetShapeList()) {
        wxString uuid;
        wxString container = "-";
        // Shapes of other classes are left out of the dump. Only an AX_MShape can be reported as
        // nested; a line keeps "-".
        if (const auto* node = dynamic_cast<const AX_MShape*>(shape)) {
            uuid = node->GetElementUuid();
            if (!node->GetContainerId().empty())
                container = "nested";
        } else if (const auto* line = dynamic_cast<const AX_MLineShape*>(shape)) {
            uuid = line->GetElementUuid();
        } else {
            continue;
        }
        // The shape gives only the element's id, so the name comes from the model; "?" stands for
        // an id the model does not know.
        const MElement* element = models.FindElement(uuid);
        out << shape->GetClassInfo()->GetClassName() << " "
            << (element ? element->GetName() : wxString("?")) << " "
            << wxString::Format("%d %d ", static_cast<int>(shape->GetX()),
                                static_cast<int>(shape->GetY()))
            << container << "\n";
    }
    return out;
}

} // namespace

bool AX_ScriptedRun::Load(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text))
        return false;
    for (wxString line : wxSplit(text, '\n')) {
        // Trimming both ends also drops the "\r" of Windows line ends, and turns lines of blanks
        // into empty ones, which are skipped.
        line.Trim(true).Trim(false);
        if (!line.empty())
            m_steps.push_back(line);
    }
    // Prompt answers are taken in order as the steps meet them.
    for (const wxString& step : m_steps) {
        // Only the first space separates, so "file /tmp/My Model.mdl" keeps the space in its path.
        // All answers are queued here, before any step runs, so their place among the other steps
        // does not matter, only their order within each queue. A word other than yes, no or cancel
        // counts as OK.
        const wxString verb = step.BeforeFirst(' ');
        const wxString rest = step.AfterFirst(' ');
        if (verb == "file")
            m_files.push_back(rest);
        else if (verb == "answer")
            m_answers.push_back(rest == "yes" ? wxYES : rest == "no" ? wxNO
                                                  : rest == "cancel" ? wxCANCEL : wxOK);
    }
    return true;
}

// Stops at the first failure, since later steps may build on what the failed one should have made.
bool AX_ScriptedRun::Run(AX_Frame& frame)
{
    for (const wxString& step : m_steps) {
        if (!Step(frame, step.BeforeFirst(' '), step.AfterFirst(' '))) {
            Report("step failed: " + step);
            return false;
        }
    }
    return true;
}

// Returns false for an unknown verb, a malformed argument or a missing target. A verb whose guard
// fails, such as "add-package" without a model, matches no later branch either and so ends as a
// failure too.
bool AX_ScriptedRun::Step(AX_Frame& frame, const wxString& verb, const wxString& rest)
{
    // Looked up again for each step, because a command run by an earlier step may have changed the
    // current model.
    AX_ModelManager* models = ModelManager();
    MModel* model = models ? models->GetModel() : nullptr;
    // Load has already queued these, so there is nothing left to do.
    if (verb == "file" || verb == "answer")
        return true;
    if (verb == "command") {
        long id = 0;
        if (!rest.ToLong(&id))
            return false;
        wxCommandEvent event(wxEVT_MENU, static_cast<int>(id));
        event.SetEventObject(&frame);
        // Handled before the call returns, so prompts raised by the command take their answers
        // during this step. True means that the event was sent, not that a handler took it.
        frame.ProcessWindowEvent(event);
        return true;
    }
    if (verb == "add-package" && model) {
        // The whole rest is the name, so a package name may contain spaces, but the verbs that
        // take a package as their first word could not then find it.
        MPackage package(rest);
        package.NewUuid();
        package.m_ownerUuid = model->GetRoot()->GetUuid();
        return models->AddElement(&package) != nullptr;
    }
    if (verb == "add-class" && model) {
        MElement* owner = FindPackage(*model, rest.BeforeFirst(' '));
        if (!owner)
            return false;
        // "add-class Sales Order Line" splits at the first space: package "Sales", class "Order
        // Line".
        MClass element(MKind::Class, rest.AfterFirst(' '));
        element.NewUuid();
        element.m_ownerUuid = owner->GetUuid();
        return models->AddElement(&element) != nullptr;
    }
    if (verb == "add-attribute" && model) {
        // "<package> <class> <attribute>": a class of a package of the root.
        const wxArrayString words = wxSplit(rest, ' ');
        // Exactly three words are needed, so none of the names may contain a space. Another count
        // gives a null owner, and the step fails.
        auto* owner = dynamic_cast<MPackage*>(
            words.size() == 3 ? FindPackage(*model, words[0]) : nullptr);
        if (!owner)
            return false;
        for (MElement* member : owner->m_members) {
            // The first class of that name takes the attribute; members of other kinds are passed
            // over even when their name matches.
            if (member->GetKind() != MKind::Class || member->m_name != words[1])
                continue;
            MAttribute attribute(words[2]);
            attribute.NewUuid();
            attribute.m_ownerUuid = member->GetUuid();
            return models->AddElement(&attribute) != nullptr;
        }
        return false;
    }
    if (verb == "tree" && frame.GetPanes() && frame.GetPanes()->GetTree()) {
        AX_ProjectTree& tree = *frame.GetPanes()->GetTree();
        wxString out;
        // A tree without a root still writes its file, an empty one, and the step succeeds.
        if (tree.GetRootItem().IsOk())
            DumpItems(tree, tree.GetRootItem(), 0, out);
        return WriteText(rest, out);
    }
    if (verb == "add-diagram" && model) {
        MElement* owner = FindPackage(*model, rest.BeforeFirst(' '));
        if (!owner)
            return false;
        MDiagram diagram(1, rest.AfterFirst(' '));
        diagram.NewUuid();
        diagram.m_ownerUuid = owner->GetUuid();
        return models->AddElement(&diagram) != nullptr;
    }
    if (verb == "diagrams") {
        AX_DiagramManager* diagrams = DiagramManager();
        wxString out;
        // Without a manager the loop runs over an empty list, and an empty file is written.
        for (const AX_Diagram* diagram : diagrams ? diagrams->GetOpenDocuments()
                                                  : std::vector<AX_Diagram*>())
            out << diagram->GetName() << "\n";
        return WriteText(rest, out);
    }
    if (verb == "shapes") {
        AX_DiagramManager* diagrams = DiagramManager();
        const AX_Diagram* diagram = diagrams ? diagrams->GetCurrentDiagram() : nullptr;
        // Unlike "diagrams", this fails without writing a file when no diagram is current.
        return diagram && models && WriteText(rest, DumpShapes(*diagram, *models));
    }
    // The verbs below all work on the tree; those above must stay above, as they can run without
    // one.
    AX_ProjectTree* tree = frame.GetPanes() ? frame.GetPanes()->GetTree() : nullptr;
    if (!tree)
        return false;
    if (verb == "drop-diagram") {
        // What the toolkit does on a drop over the current diagram: the
        // canvas's target sees the drag enter and move, takes the payload
        // and hands its text to the canvas.
        AX_DiagramManager* diagrams = DiagramManager();
        AX_Diagram* diagram = diagrams ? diagrams->GetCurrentDiagram() : nullptr;
        // Each link of this chain may be null and passes null on, so the one test of target below
        // covers them all.
        auto* canvas = diagram ? wxDynamicCast(diagram->GetCanvas(), AX_Canvas) : nullptr;
        auto* target = canvas ? dynamic_cast<AX_DropTargetCanvas*>(canvas->GetDropTarget())
                              : nullptr;
        long x = 0;
        long y = 0;
        // "120 80|Sales/Order" gives x 120, y 80 and the item path after the bar.
        const wxString where = rest.BeforeFirst('|');
        if (!target || !where.BeforeFirst(' ').ToLong(&x) || !where.AfterFirst(' ').ToLong(&y))
            return false;
        wxString text = rest.AfterFirst('|');
        // A tool text, marked by "@", is used as it stands. Otherwise the text is an item path,
        // and GetItemUuid receives the same variable to put the item's id in; the path is looked
        // up before that call starts.
        if (!text.StartsWith("@") && !tree->GetItemUuid(FindItemByPath(*tree, text), text))
            return false;
        const AX_DnDMElementDataObject dragged(text);
        // The cast relies on the canvas's drop target holding this type of data object.
        auto* received = static_cast<AX_DnDMElementDataObject*>(target->GetDataObject());
        const auto& payload = dragged.GetPayload();
        target->OnEnter(x, y, wxDragMove);
        target->OnDragOver(x, y, wxDragMove);
        // The text travels as payload bytes from one data object to the other, as in a real drag,
        // so the encoding and decoding are exercised too.
        received->SetData(received->GetPreferredFormat(), payload.size(), payload.data());
        canvas->HandleDrop(x, y, received->GetText());
        return true;
    }
    if (verb == "select" || verb == "select-add") {
        const wxTreeItemId item = FindItemByPath(*tree, rest);
        if (!item.IsOk())
            return false;
        // The old selection is cleared only once the item is found, so a failed step leaves it as
        // it was.
        if (verb == "select")
            tree->UnselectAll();
        tree->EnsureVisible(item);
        tree->SelectItem(item);
        return true;
    }
    if (verb == "tree-command") {
        long id = 0;
        if (!rest.ToLong(&id))
            return false;
        wxCommandEvent event(wxEVT_MENU, static_cast<int>(id));
        // Sent to the tree, not the frame, so the tree's handlers see it first; a command event
        // they leave unhandled goes on to the parent windows.
        event.SetEventObject(tree);
        tree->ProcessWindowEvent(event);
        return true;
    }
    if (verb == "popup") {
        wxString out;
        // The menu is built but not shown, so nothing waits for a user.
        DumpMenu(*tree->BuildPopupMenu(), 0, out);
        return WriteText(rest, out);
    }
    if (verb == "rename") {
        const wxTreeItemId item = FindItemByPath(*tree, rest.BeforeFirst('|'));
        if (!item.IsOk())
            return false;
        // No edit field is opened: the two events that surround an in-place edit are sent
        // directly. A handler may veto the first, which fails the step before any label is passed
        // on.
        wxTreeEvent begin(wxEVT_TREE_BEGIN_LABEL_EDIT, tree, item);
        tree->ProcessWindowEvent(begin);
        if (!begin.IsAllowed())
            return false;
        wxTreeEvent end(wxEVT_TREE_END_LABEL_EDIT, tree, item);
        end.SetLabel(rest.AfterFirst('|'));
        tree->ProcessWindowEvent(end);
        return true;
    }
    if (verb == "drop") {
        // "Sales|copy|Sales/Order" names the target, the action and the dragged item; an action
        // other than "copy" is a move.
        const wxArrayString parts = wxSplit(rest, '|');
        if (parts.size() != 3)
            return false;
        const wxTreeItemId target = FindItemByPath(*tree, parts[0]);
        if (!target.IsOk())
            return false;
        wxString text = parts[2];
        if (!text.StartsWith("@") && !tree->GetItemUuid(FindItemByPath(*tree, text), text))
            return false;
        // The item must be scrolled into view first, since GetBoundingRect fails for one that is
        // not visible.
        tree->EnsureVisible(target);
        wxRect rect;
        if (!tree->GetBoundingRect(target, rect, true))
            return false;
        // The rectangle covers the label only, so its centre hits the item: a label at 40,100 of
        // size 60 by 18 gives 70,109.
        const wxPoint centre = rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
        tree->HandleDrop(centre.x, centre.y, parts[1] == "copy" ? wxDragCopy : wxDragMove, text);
        return true;
    }
    return false;
}

// The style is ignored, so the script must give an answer that fits the buttons the caller offers.
int AX_ScriptedRun::MessageBox(const wxString& text, const wxString& title, long /*style*/)
{
    Report("message: " + title + "|" + text);
    if (m_answers.empty())
        return wxOK;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

// Selectors for opening and saving share one queue. With none left, the empty path tells the
// caller that the user cancelled.
wxString AX_ScriptedRun::FileSelector(const wxString& title, const wxString& /*defaultDir*/,
                                      const wxString& /*defaultFile*/,
                                      const wxString& /*wildcard*/, long /*style*/)
{
    Report("file: " + title);
    if (m_files.empty())
        return wxString();
    const wxString path = m_files.front();
    m_files.pop_front();
    return path;
}

// Goes through FileSelector to share its queue and report; on a cancel the caller's list stays
// untouched.
bool AX_ScriptedRun::FilesSelector(const wxString& title, const wxString& defaultDir,
                                   const wxString& wildcard, std::vector<wxString>& files)
{
    const wxString path = FileSelector(title, defaultDir, wxString(), wildcard, kFileOpen);
    if (path.empty())
        return false;
    files = {path};
    return true;
}

// No step can answer this one, so it reports the prompt and acts as cancelled.
wxString AX_ScriptedRun::DirSelector(const wxString& message, const wxString& /*defaultPath*/)
{
    Report("directory: " + message);
    return wxString();
}

// Acts as cancelled and leaves the result unchanged.
bool AX_ScriptedRun::GetText(const wxString& message, const wxString& caption,
                             const wxString& /*defaultValue*/, wxString& /*result*/)
{
    Report("text: " + caption + "|" + message);
    return false;
}

// Acts as cancelled: -1 is no valid index into the choices.
int AX_ScriptedRun::GetSingleChoice(const wxString& message, const wxString& caption,
                                    const std::vector<wxString>& /*choices*/, int /*initial*/)
{
    Report("choice: " + caption + "|" + message);
    return -1;
}

void AX_ScriptedRun::SetStatusText(const wxString& text, int field)
{
    // Only the first field is reported, and clearing it writes no line.
    if (field == 0 && !text.empty())
        Report("status: " + text);
}
