// The diagram clipboard on the real program: copy and paste through the
// diagram window's Edit commands, twice, each paste taken back by Undo;
// across two diagrams with a line between the copies; a sequence diagram's
// objects and messages pasted with renewed activations; and every kind's
// contents pasted into an empty diagram of the same kind, saved, reopened
// and saved again byte for byte.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MDiagramKind.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

constexpr int kUndo = 5007;
constexpr int kCopy = 5031;
constexpr int kPaste = 5032;
constexpr int kSelectAll = 102;
const char* const kDeepQuestion = "Do you want to make a deep copy for elements?\n";

void Draw(AX_Diagram* diagram)
{
    ShapeCanvasDC dc(diagram->GetCanvas());
    diagram->Redraw(dc);
}

template <typename Shape>
std::vector<Shape*> All(AX_Diagram* diagram)
{
    std::vector<Shape*> found;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* typed = dynamic_cast<Shape*>(shape); typed && IsPrimaryShape(shape))
            found.push_back(typed);
    return found;
}

// The classes of the diagram's primary shapes, sorted.
std::vector<std::string> ShapeClasses(AX_Diagram* diagram)
{
    std::vector<std::string> classes;
    for (wxShape* shape : *diagram->GetShapeList())
        if (IsPrimaryShape(shape))
            classes.push_back(wxString(shape->GetClassInfo()->GetClassName()).ToStdString());
    std::sort(classes.begin(), classes.end());
    return classes;
}

class ClipboardRun : public Shell
{
protected:
    void Edit(AX_Diagram* diagram, int id) { SendMenu(diagram->GetDiagramView()->GetFrame(), id); }
    void PasteDeep(AX_Diagram* diagram)
    {
        ThePrompt().ExpectMessage(kDeepQuestion, "Deep copy", wxYES);
        Edit(diagram, kPaste);
        ThePrompt().VerifyAndClear();
        Draw(diagram);
    }
    // A new diagram of the kind under the root, or for a profile diagram in
    // the profile package (which does not ask for the kind).
    AX_Diagram* NewDiagram(int kind, const wxString& name)
    {
        return NewDiagramUnderRoot(Frame(), *Models()->GetModel(), kind, name);
    }
};

TEST_F(ClipboardRun, TwoPastesEachUndoneAndAPasteIntoAnotherDiagramWithItsLine)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* first = NewDiagram(DiagramKind::Class, "Shop");
    ASSERT_TRUE(first);
    wxShape* order = PlaceWithTool(first, InsertId::kClass, 100, 100);
    wxShape* customer = PlaceWithTool(first, InsertId::kClass, 400, 100);
    ASSERT_TRUE(order && customer);
    Draw(first);
    DrawLine(first->GetDiagramView(), InsertId::kAssociation, order, customer);
    Draw(first);
    ASSERT_EQ(All<AX_RelationshipShape>(first).size(), 1u);
    const size_t elementsBefore = Models()->GetModel()->GetRoot()->m_members.size();

    Edit(first, kSelectAll);
    Edit(first, kCopy);
    PasteDeep(first);
    PasteDeep(first);
    EXPECT_EQ(All<AX_ElementShape>(first).size(), 6u);
    EXPECT_EQ(All<AX_RelationshipShape>(first).size(), 3u);
    // The second paste is the selection: its two classes and its line.
    EXPECT_EQ(first->GetDiagramView()->GetSelection().size(), 3u);
    Edit(first, kUndo);
    EXPECT_EQ(All<AX_ElementShape>(first).size(), 4u);
    EXPECT_EQ(All<AX_RelationshipShape>(first).size(), 2u);
    Edit(first, kUndo);
    EXPECT_EQ(All<AX_ElementShape>(first).size(), 2u);
    EXPECT_EQ(All<AX_RelationshipShape>(first).size(), 1u);
    // The pasted elements left the model with their shapes.
    EXPECT_EQ(Models()->GetModel()->GetRoot()->m_members.size(), elementsBefore);

    AX_Diagram* second = NewDiagram(DiagramKind::Class, "Copy");
    ASSERT_TRUE(second);
    PasteDeep(second);
    const auto classes = All<AX_ElementShape>(second);
    const auto lines = All<AX_RelationshipShape>(second);
    ASSERT_EQ(classes.size(), 2u);
    ASSERT_EQ(lines.size(), 1u);
    std::set<wxShape*> ends{lines[0]->GetFrom(), lines[0]->GetTo()};
    EXPECT_EQ(ends, (std::set<wxShape*>{classes[0], classes[1]}));
    auto* association =
        dynamic_cast<MAssociation*>(Models()->FindElement(lines[0]->GetElementUuid()));
    ASSERT_TRUE(association);
    std::set<wxString> typed{association->m_end1.m_typeUuid, association->m_end2.m_typeUuid};
    EXPECT_EQ(typed, (std::set<wxString>{classes[0]->GetElementUuid(), classes[1]->GetElementUuid()}));
    for (AX_ElementShape* shape : classes)
        EXPECT_TRUE(Models()->FindElement(shape->GetElementUuid())->GetName().StartsWith("c_"));
    Models()->SetModified(false);
}

// Ctrl+V reaches the diagram window as the Paste command whether or not
// the Edit menu offers it: it pastes exactly when the menu's item is
// enabled, and otherwise does nothing and says nothing. Three clipboards:
// empty (as after a restart), holding a sequence diagram's object (which
// another kind cannot take) and holding a class.
TEST_F(ClipboardRun, TheKeyPastesExactlyWhenTheMenuOffersPaste)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* target = NewDiagram(DiagramKind::Class, "Target");
    ASSERT_TRUE(target);
    auto pasteEnabled = [&] {
        wxUpdateUIEvent event(kPaste);
        wxWindow* window = target->GetDiagramView()->GetFrame();
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
        return event.GetSetEnabled() ? event.GetEnabled() : true;
    };
    auto pressKey = [&](bool enabled) {
        const size_t shapes = All<wxShape>(target).size();
        if (enabled)
            ThePrompt().ExpectMessage(kDeepQuestion, "Deep copy", wxYES);
        Edit(target, kPaste);
        EXPECT_TRUE(ThePrompt().AllMet());
        ThePrompt().VerifyAndClear();
        Draw(target);
        return All<wxShape>(target).size() > shapes;
    };

    // Nothing copied yet.
    EXPECT_FALSE(pasteEnabled());
    EXPECT_FALSE(pressKey(false));

    AX_Diagram* calls = NewDiagram(DiagramKind::Sequence, "Calls");
    ASSERT_TRUE(calls);
    ASSERT_TRUE(PlaceWithTool(calls, InsertId::kObject, 100, 60));
    Edit(calls, kSelectAll);
    Edit(calls, kCopy);
    EXPECT_FALSE(pasteEnabled());
    EXPECT_FALSE(pressKey(false));

    AX_Diagram* shop = NewDiagram(DiagramKind::Class, "Shop");
    ASSERT_TRUE(shop);
    ASSERT_TRUE(PlaceWithTool(shop, InsertId::kClass, 100, 100));
    Edit(shop, kSelectAll);
    Edit(shop, kCopy);
    EXPECT_TRUE(pasteEnabled());
    EXPECT_TRUE(pressKey(true));
    Models()->SetModified(false);
}

// Presses on the source's lifeline at y with the message tool and releases
// on the target's lifeline.
AX_MessageShape* DrawMessage(AX_Diagram* diagram, AX_ObjectShape* from, AX_ObjectShape* to,
                             double y)
{
    Draw(diagram);
    const auto before = All<AX_MessageShape>(diagram);
    SendMenu(diagram->GetDiagramView()->GetFrame(), InsertId::kMessage);
    AX_LifeLineShape* lifeline = from->GetLifeline();
    if (!lifeline)
        return nullptr;
    wxShapeEvtHandler* handler = lifeline->GetEventHandler();
    handler->OnBeginDragLeft(from->GetX(), y, 0, 0);
    handler->OnDragLeft(true, to->GetX(), y, 0, 0);
    handler->OnDragLeft(false, to->GetX(), y, 0, 0);
    handler->OnEndDragLeft(to->GetX(), y, 0, 0);
    Draw(diagram);
    for (AX_MessageShape* message : All<AX_MessageShape>(diagram))
        if (std::find(before.begin(), before.end(), message) == before.end())
            return message;
    return nullptr;
}

TEST_F(ClipboardRun, SequencePasteRenewsActivationsAndPointsThemAtTheCopies)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* source = NewDiagram(DiagramKind::Sequence, "Calls");
    ASSERT_TRUE(source);
    auto* caller = dynamic_cast<AX_ObjectShape*>(PlaceWithTool(source, InsertId::kObject, 100, 60));
    auto* callee = dynamic_cast<AX_ObjectShape*>(PlaceWithTool(source, InsertId::kObject, 300, 60));
    ASSERT_TRUE(caller && callee);
    Draw(source);
    AX_MessageShape* call = DrawMessage(source, caller, callee, 140);
    ThePrompt().VerifyAndClear();
    ASSERT_TRUE(call);
    ASSERT_TRUE(call->GetOwnerActivation());
    std::set<wxString> oldUuids;
    for (AX_ObjectShape* object : {caller, callee})
        for (const ActivationPtr& activation : object->GetRootActivations())
            oldUuids.insert(activation->m_uuid);
    oldUuids.insert(call->GetActivation().m_uuid);

    Edit(source, kSelectAll);
    Edit(source, kCopy);
    AX_Diagram* target = NewDiagram(DiagramKind::Sequence, "Calls again");
    ASSERT_TRUE(target);
    // Sequence contents are always copied deep: no question.
    Edit(target, kPaste);
    Draw(target);
    const auto objects = All<AX_ObjectShape>(target);
    const auto messages = All<AX_MessageShape>(target);
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_EQ(messages.size(), 1u);
    AX_MessageShape* pasted = messages[0];
    EXPECT_NE(Models()->FindElement(pasted->GetElementUuid()), nullptr);
    EXPECT_NE(pasted->GetElementUuid(), call->GetElementUuid());
    // The message keeps its name (no "c_").
    EXPECT_EQ(Models()->FindElement(pasted->GetElementUuid())->GetName(),
              Models()->FindElement(call->GetElementUuid())->GetName());
    // Moved sideways only: the message keeps its height on the lifelines.
    EXPECT_DOUBLE_EQ(objects[0]->GetY() + objects[1]->GetY(), caller->GetY() + callee->GetY());
    EXPECT_EQ(pasted->m_sourceY, call->m_sourceY);
    EXPECT_DOUBLE_EQ(objects[0]->GetX() + objects[1]->GetX(), caller->GetX() + callee->GetX() + 40);
    const ActivationPtr& owner = pasted->GetOwnerActivation();
    ASSERT_TRUE(owner);
    EXPECT_FALSE(oldUuids.count(owner->m_uuid));
    EXPECT_FALSE(oldUuids.count(pasted->GetActivation().m_uuid));
    bool ownedByCopy = false;
    for (AX_ObjectShape* object : objects)
        for (const ActivationPtr& activation : object->GetRootActivations()) {
            EXPECT_FALSE(oldUuids.count(activation->m_uuid));
            ownedByCopy = ownedByCopy || activation == owner;
        }
    EXPECT_TRUE(ownedByCopy);
    EXPECT_TRUE(owner->HasMessage(pasted));
    EXPECT_FALSE(owner->HasMessage(call));
    // The original keeps its own records.
    EXPECT_TRUE(oldUuids.count(call->GetOwnerActivation()->m_uuid));

    // Pasting into the sequence diagram again is refused: it is not empty.
    ThePrompt().ExpectMessage("Sequence diagram copy/paste allowed only to an empty diagram",
                              "Copy/Paste Rejected");
    Edit(target, kPaste);
    ThePrompt().VerifyAndClear();
    EXPECT_EQ(All<AX_MessageShape>(target).size(), 1u);
    Models()->SetModified(false);
}

TEST_F(ClipboardRun, EveryKindPastedIntoAnEmptyDiagramSavesTheSameAfterReopening)
{
    ASSERT_TRUE(StartQuietly());
    std::map<wxString, std::vector<std::string>> shown;
    for (int kind = 1; kind <= 14; ++kind) {
        SCOPED_TRACE(DiagramKindName(kind).ToStdString());
        AX_Diagram* source = NewDiagram(kind, DiagramKindName(kind));
        ASSERT_TRUE(source);
        std::vector<int> tools = PlacingTools(source);
        if (kind == DiagramKind::Activity)
            tools.erase(std::remove(tools.begin(), tools.end(), InsertId::kObject), tools.end());
        int placed = 0;
        for (const int tool : tools) {
            const double x = 120 + 220 * (placed % 6);
            const double y = 120 + 260 * (placed / 6);
            if (PlaceWithTool(source, tool, x, y))
                ++placed;
            Draw(source);
        }
        ASSERT_GT(placed, 0);
        Edit(source, kSelectAll);
        Edit(source, kCopy);

        AX_Diagram* target = NewDiagram(kind, DiagramKindName(kind) + " pasted");
        ASSERT_TRUE(target);
        // Shapes without a model element (a timing diagram's lifelines)
        // raise no deep-copy question.
        const bool showsElements = !All<AX_MShape>(source).empty();
        if (kind == DiagramKind::Sequence || kind == DiagramKind::Communication || !showsElements) {
            Edit(target, kPaste);
            Draw(target);
        } else {
            PasteDeep(target);
        }
        EXPECT_EQ(ShapeClasses(target), ShapeClasses(source));
        shown[source->GetUuid()] = ShapeClasses(source);
        shown[target->GetUuid()] = ShapeClasses(target);
    }

    const wxString first = SaveModel("pasted kinds.xkvd");
    const wxString saved = DiagramPart(ReadBytes(first));
    ASSERT_FALSE(saved.empty());
    AX_DiagramManager* diagrams = DiagramManager();
    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(first));
    for (const auto& [uuid, classes] : shown) {
        ASSERT_TRUE(diagrams->OpenDiagram(uuid));
        AX_Diagram* reopened = diagrams->FindOpenDiagram(uuid);
        ASSERT_TRUE(reopened);
        Draw(reopened);
        EXPECT_EQ(ShapeClasses(reopened), classes) << reopened->GetName();
    }
    const wxString second = m_home.File("again.xkvd");
    ASSERT_TRUE(Models()->SaveModelAs(second, false, false));
    const wxString again = DiagramPart(ReadBytes(second));
    EXPECT_TRUE(again == saved) << "first:\n" << saved << "\nagain:\n" << again;
    Models()->SetModified(false);
}

} // namespace
} // namespace shelltest
