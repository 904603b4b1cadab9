/*
 * Builds the right-click menus for a diagram's background and for a single shape or line. Each
 * builder first reads facts from its argument (kind, read-only mark, class, element) and then
 * appends entries section by section from top to bottom, so the order of the statements is the
 * order on screen. Ids and labels are mostly written out in place, and the helpers at the top turn
 * short entry lists into items and submenus. AX_ContextMenus wraps the two builders and keeps one
 * menu of each sort alive while it is in use.
 */
#include "app/ContextMenus.h"

#include "app/CommandIds.h"
#include "app/MainMenus.h"

#include "diagrams/AX_Diagram.h"
#include "model/MElement.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_NotelinkShape.h"
#include "shapes/AX_PartShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/AX_TextShape.h"
#include "shapes/ShapeServices.h"

namespace {

// Two separate number ranges share these constants. The first three are compared with
// AX_Diagram::GetKind and the last three with GetLineKind of a line, so 14 means a profile diagram
// in one place and a link in the other. Never compare across the two groups.
constexpr int kProfileKind = 14;
constexpr int kSequenceKind = 8;
constexpr int kClassKind = 1;
constexpr int kNoteLinkKind = 1;
constexpr int kLinkKind = 14;
constexpr int kNestingLinkKind = 15;

// One row of a menu table. The label is a plain pointer, so give it a string literal or other text
// that outlives the call.
struct Entry
{
    int id;  // 0: separator
    const char* label;
};

// Can stand between other entries in a braced list, because Append looks at the id first and never
// reads this label.
const Entry kSeparator{0, ""};

void Append(wxMenu& menu, const Entry& entry)
{
    if (entry.id == 0)
        menu.AppendSeparator();
    else
        menu.Append(entry.id, entry.label, wxString());
}

// A submenu of plain entries under its own id.
void AppendSubmenu(wxMenu& menu, int id, const char* label, std::initializer_list<Entry> entries)
{
    // Ownership passes to the parent at the Append below, which is why the submenu is a bare new
    // and is not deleted here.
    auto* submenu = new wxMenu;
    for (const Entry& entry : entries)
        Append(*submenu, entry);
    menu.Append(id, label, submenu, wxString());
}

// A check entry added ticked; the caller sets the mark from the shape.
void AppendTicked(wxMenu& menu, int id, const char* label)
{
    menu.AppendCheckItem(id, label, wxString())->Check(true);
}

// A line that stands for a relationship of the model.
const AX_BaseRelationshipShape* AsRelationship(const wxShape* shape)
{
    // The cast asks for the derived class but returns the base. A line that is an
    // AX_BaseRelationshipShape without being an AX_RelationshipShape therefore gives null, as does
    // a null shape.
    return dynamic_cast<const AX_RelationshipShape*>(shape);
}

// A dotted line from a note: its own class, or a line of the note-link kind.
bool IsNoteLink(const wxShape* shape)
{
    if (dynamic_cast<const AX_NotelinkShape*>(shape))
        return true;
    // The second test catches lines of another class that carry the note-link kind; a shape that
    // is no line at all gives false.
    auto* line = dynamic_cast<const AX_BaseRelationshipShape*>(shape);
    return line && line->GetLineKind() == kNoteLinkKind;
}

// Whether a class can be written as code: it is named, and a name with angle
// brackets belongs to a template only.
bool IsCodeCapable(const MElement& element)
{
    if (element.m_name.empty())
        return false;
    // For a non-template, "List" passes while "List<int>" fails on its first bracket; with
    // m_isTemplate set both pass. An empty name has already failed, template or not.
    return element.m_isTemplate ||
           (element.m_name.Find('<') == wxNOT_FOUND && element.m_name.Find('>') == wxNOT_FOUND);
}

// Adds two entries, 87 and 88, each opening a second level grouped as Structural, Dynamic and
// Composite. The groups have ids of their own (89 to 94), so each submenu can be addressed
// separately from the commands in it.
void AppendInsertSubmenus(wxMenu& menu)
{
    auto* elements = new wxMenu;
    AppendSubmenu(*elements, 89, "Structural",
                  {{120, "Class"}, {121, "Interface"}, {123, "Actor"}, {124, "Use case"},
                   {126, "Package"}, {144, "Node"}, {142, "Component"}, {143, "Artifact"},
                   {175, "Collaboration"}, {147, "System boundary"}, {180, "Region"}});
    AppendSubmenu(*elements, 90, "Dynamic",
                  {{176, "Activity"}, {128, "Action"}, {125, "Object"}, {186, "Initial node"},
                   {187, "Activity final"}, {188, "Flow final"}, {185, "Decision"},
                   {197, "Object node"}, {133, "Horizontal fork/join"},
                   {134, "Vertical fork/join"}, kSeparator, {127, "State"},
                   {129, "Initial state"}, {130, "Final state"}, {131, "Shallow history"},
                   {132, "Deep history"}, {135, "Choice"}, {137, "Junction"},
                   {184, "Terminate"}, {138, "Entry point"}, {139, "Exit point"}, kSeparator,
                   {148, "Combined fragment"}, {196, "Interaction use"}});
    AppendSubmenu(*elements, 91, "Composite", {{140, "Port"}, {141, "Part"}});
    menu.Append(87, "Insert element", elements, wxString());

    auto* relationships = new wxMenu;
    AppendSubmenu(*relationships, 92, "Structural",
                  {{160, "Dependency"}, {161, "Association"}, {162, "Aggregation"},
                   {163, "Composition"}, {164, "Generalization"}, {165, "Realization"},
                   {171, "Nesting link"}, {192, "Deployment"}, {193, "Manifestation"},
                   {194, "Extend"}, {195, "Include"}});
    AppendSubmenu(*relationships, 93, "Dynamic",
                  {{182, "Control flow"}, {145, "Object flow"}, {183, "Interrupt flow"},
                   {169, "Transition"}, {170, "Link"}, {166, "Message"},
                   {167, "Return message"}, {168, "Message to self"}, {172, "Create message"},
                   {173, "Destroy message"}});
    AppendSubmenu(*relationships, 94, "Composite", {{174, "Communication path"}});
    menu.Append(88, "Insert relationship", relationships, wxString());
}

} // namespace

// Works from the diagram's kind, its read-only mark and the tree selection. For example, a
// read-only class diagram with nothing selected in the tree gets Edit Diagram Properties, Find
// Diagram in Model, Hide Details and Close, with separators between the groups.
std::unique_ptr<wxMenu> NewDiagramPopup(const AX_Diagram* diagram, bool treeSelection)
{
    auto menu = std::make_unique<wxMenu>();
    if (!diagram) {
        Append(*menu, {4, "Edit properties"});
        menu->AppendSeparator();
        return menu;
    }
    const bool readOnly = diagram->IsReadOnly();
    const int kind = diagram->GetKind();
    Append(*menu, {104, "Edit Diagram Properties"});
    Append(*menu, {361, "Find Diagram in Model"});
    menu->AppendSeparator();
    // A profile diagram offers its own elements under the same submenu ids 87 and 88. The two
    // branches exclude each other, so those ids occur at most once in a menu.
    if (kind == kProfileKind) {
        AppendSubmenu(*menu, 87, "Insert element",
                      {{198, "Profile"}, {199, "Stereotype"}, {200, "Metaclass"}, kSeparator,
                       {180, "Region"}});
        AppendSubmenu(*menu, 88, "Insert relationship", {{201, "Extension"}});
        menu->AppendSeparator();
    } else if (!readOnly) {
        AppendInsertSubmenus(*menu);
        menu->AppendSeparator();
    }
    if (treeSelection) {
        Append(*menu, {360, "Drag Elements from Tree"});
        menu->AppendSeparator();
    }
    if (kind == kClassKind && !readOnly) {
        Append(*menu, {37, "Generate Code for Diagram"});
        Append(*menu, {38, "Analyze Code for Diagram"});
        menu->AppendSeparator();
    }
    // Added without a tick, unlike the entries made by AppendTicked; the caller sets the mark in
    // both cases.
    menu->AppendCheckItem(43, "Hide Details", wxString());
    if (!readOnly && kind != kSequenceKind)
        Append(*menu, {290, "Layout Diagram"});
    menu->AppendSeparator();
    if (!readOnly)
        Append(*menu, {101, "Delete"});
    // Ctrl+W is Save Workspace's; the Close entry shows no shortcut.
    AppendMenuEntry(*menu, CommandId::kCloseDiagram, "Close");
    return menu;
}

// Tests run from the narrowest case to the general one: no shape, then a message, then everything
// else. For the rest, the facts are gathered first into flags, and the sections below only combine
// those flags. A new section that changes the model belongs after the read-only return.
std::unique_ptr<wxMenu> NewShapePopup(wxShape* shape)
{
    auto menu = std::make_unique<wxMenu>();
    if (!shape) {
        Append(*menu, {4, "Edit Properties"});
        menu->AppendSeparator();
        return menu;
    }
    // A message offers the operations it may call, and nothing else.
    if (auto* message = dynamic_cast<AX_MessageShape*>(shape)) {
        Append(*menu, {4, "Edit Properties"});
        menu->AppendSeparator();
        AX_MessageShape::AddOperationMenuItems(message, menu.get());
        return menu;
    }

    // A shape without a document counts as writable, since the read-only mark can only come from a
    // document.
    const IDiagramDocument* document = DiagramDocumentOf(shape);
    const bool readOnly = document && document->IsReadOnly();
    const bool noteLink = IsNoteLink(shape);
    // (The timing lifelines, when they come, are plain boxes too.)
    const bool plainBox =
        dynamic_cast<const AX_NoteShape*>(shape) || dynamic_cast<const AX_TextShape*>(shape);
    auto* node = dynamic_cast<AX_MShape*>(shape);
    const bool modelBox = node != nullptr;
    auto* modelLineShape = dynamic_cast<AX_MLineShape*>(shape);
    // A box takes precedence over a line: once the shape is an AX_MShape, modelLine is false and
    // relationship is null, whatever the other casts say.
    const bool modelLine = !modelBox && modelLineShape && modelLineShape->HasElement();
    const AX_BaseRelationshipShape* relationship = modelBox ? nullptr : AsRelationship(shape);
    const bool nestingLink = relationship && relationship->GetLineKind() == kNestingLinkKind;
    // Kinds 14 and 15 are left out, so a link or a nesting link is never offered Assign from
    // Model, even when it has an element.
    const bool assignableLine = relationship && relationship->GetLineKind() != kNestingLinkKind &&
                                relationship->GetLineKind() != kLinkKind;
    bool profileElement = false;
    bool container = false;
    // Stays null for note links, for lines, and for a box whose GetMetaElement gives nothing. The
    // two flags above then stay false, so code below must test the pointer before using it.
    MElement* element = nullptr;
    if (modelBox && !noteLink) {
        element = node->GetMetaElement();
        if (element) {
            profileElement =
                element->m_stereotype == "stereotype" || element->m_stereotype == "metaclass";
            container = element->IsContainer();
        }
    }
    auto* elementShape = dynamic_cast<AX_ElementShape*>(shape);
    const bool elementBox = elementShape != nullptr;
    const bool part = dynamic_cast<const AX_PartShape*>(shape) != nullptr;
    // Wider than relationship above: this also takes in lines that are not an
    // AX_RelationshipShape, so such a line gets Keep Straight too.
    auto* line = dynamic_cast<AX_BaseRelationshipShape*>(shape);
    const bool straight = line && line->GetMaintainStraightLines();
    const bool classBox = dynamic_cast<const AX_ClassShape*>(shape) != nullptr;
    // The order of the conditions matters, because the null test on element has to come before it
    // is dereferenced.
    const bool codeCapable = classBox && !profileElement && element && IsCodeCapable(*element);
    // A shape that is no element box passes here, and the short circuit keeps the null
    // elementShape from being read. Lines and plain boxes are sorted out where the entry is added.
    const bool iconCapable = !elementBox || elementShape->m_iconModeOption;
    // An object with its lifeline on has no size of its own to fit.
    const bool mayAutosize = true;

    if (!noteLink) {
        Append(*menu, {4, "Edit Properties"});
        if (!readOnly && !profileElement && (modelBox || (modelLine && assignableLine)))
            Append(*menu, {110, "Assign from Model"});
        if (!plainBox)
            Append(*menu, {361, "Find in Model"});
        menu->AppendSeparator();
    }
    // Parts are element boxes too, but get neither of these entries.
    if (elementBox && !part && !readOnly) {
        Append(*menu, {363, "Summon Related Elements"});
        menu->AppendSeparator();
        // Add Port asks the saved element, while Lock Inner Elements further down asks the one
        // from GetMetaElement. The null test is needed because a box may have no saved element.
        MElement* saved = elementShape->GetSavedElement();
        if (saved && saved->IsContainer() && !profileElement) {
            Append(*menu, {250, "Add Port"});
            menu->AppendSeparator();
        }
    }
    if (line) {
        // The tick is set here from the line itself, and Split Line appears only while that tick
        // is on.
        menu->AppendCheckItem(357, "Keep Straight", wxString())->Check(straight);
        if (straight)
            Append(*menu, {358, "Split Line"});
        menu->AppendSeparator();
    }
    // Stands before the read-only return, so the code entries are offered for a class in a
    // read-only diagram as well.
    if (codeCapable) {
        AppendSubmenu(*menu, 289, "Engineer Code", {{37, "Generate Code"}, {38, "Analyze Code"}});
        Append(*menu, {62, "Edit Code"});
        menu->AppendSeparator();
    }
    // Everything below changes the diagram or the model, so a read-only shape's menu ends here.
    if (readOnly)
        return menu;
    AppendSubmenu(*menu, 82, "Z-Level",
                  {{78, "Send to Back"}, {79, "Bring to Front"}, {80, "Send Backward"},
                   {81, "Bring Forward"}});
    if (classBox || elementBox) {
        auto* hide = new wxMenu;
        // Only a class box has attributes and operations to hide; other element boxes get just the
        // two entries after this block.
        if (classBox) {
            AppendTicked(*hide, 351, "Hide Attributes");
            AppendTicked(*hide, 352, "Hide Operations");
            AppendTicked(*hide, 353, "Hide Signatures");
            AppendTicked(*hide, 354, "Hide Non-public");
        }
        AppendTicked(*hide, 366, "Hide Nested Name");
        AppendTicked(*hide, 367, "Hide Location");
        menu->Append(350, "Hide", hide, wxString());
    }
    AppendSubmenu(*menu, 370, "Align",
                  {{371, "Top"}, {372, "Horizontal"}, {373, "Bottom"}, {374, "Left"},
                   {375, "Vertical"}, {376, "Right"}});
    if (iconCapable && !modelLine && !noteLink && !plainBox)
        AppendTicked(*menu, 84, "Icon Mode");
    if (mayAutosize && !modelLine && !noteLink)
        AppendTicked(*menu, 44, "Autosize");
    if (container)
        AppendTicked(*menu, 98, "Lock Inner Elements");
    menu->AppendSeparator();
    Append(*menu, {5030, "Cut"});
    if (modelBox)
        Append(*menu, {111, "Deep Copy"});
    // A nesting link is named separately because it may have no element and would then not count
    // as a model line. Deep Copy above is for boxes alone.
    if (modelBox || modelLine || nestingLink)
        Append(*menu, {112, "Deep Delete"});
    return menu;
}

// The old menu is deleted before the new one is built, so a pointer from an earlier call is dead
// as soon as this is called again. The keeper still owns the menu it returns; callers must not
// delete it.
wxMenu* AX_ContextMenus::BuildDiagramPopup(const AX_Diagram* diagram, bool treeSelection)
{
    m_diagramPopup.reset();
    m_diagramPopup = NewDiagramPopup(diagram, treeSelection);
    return m_diagramPopup.get();
}

// Uses its own slot, so building a shape menu leaves the last diagram menu valid.
wxMenu* AX_ContextMenus::BuildShapePopup(wxShape* shape)
{
    m_shapePopup.reset();
    m_shapePopup = NewShapePopup(shape);
    return m_shapePopup.get();
}
