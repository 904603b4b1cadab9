// What the Rose export writes for the model: classifiers, members and
// relationships, mechanisms and state machines, diagram and line views, and
// the read-back of an exported model through the petal reader and the Rose
// import.

#include "RoseImportFixture.h"

#include "interchange/AX_UuidRemap.h"
#include "interchange/rose/AX_RoseExport.h"
#include "model/MActor.h"
#include "model/MAttribute.h"
#include "model/MCollaboration.h"
#include "model/MComponent.h"
#include "model/MDependency.h"
#include "model/MDiagramKind.h"
#include "model/MGeneralization.h"
#include "model/MMessage.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MUseCase.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace kv_test_rose_export {

// Builds a model in memory, exports it to a temporary folder and searches the text that was
// written. The helpers hand new elements to their owner and return the same pointer, so a test can
// go on setting fields without taking over ownership.
class RoseExportModel : public RoseImportTest
{
protected:
    void SetUp() override
    {
        RoseImportTest::SetUp();
        // Fixed after the base set-up, so that what the export writes does not depend on the time
        // of the run. The comparison with the golden file needs this.
        kvtest::UseFixedClock(wxDateTime(1, wxDateTime::Jan, 2026, 10, 0, 0));
    }

    // The cast is unchecked, so the name must be that of a package, such as DesignView,
    // UseCaseView or ImplView in these tests.
    MPackage* View(const wxString& name) { return static_cast<MPackage*>(Find(name)); }

    template <typename T>
    T* Add(MContainer* owner, T* element)
    {
        // A refused element is reported under its name, but the helper goes on and still returns
        // the pointer.
        EXPECT_TRUE(owner->AddOwned(element, true)) << U8(element->GetName());
        return element;
    }
    MClass* AddClass(MContainer* owner, const wxString& name, MElementKind kind = MKind::Class)
    {
        return Add(owner, new MClass(kind, name));
    }
    // Sets the type as text only. To tie the attribute to a classifier a test also sets
    // m_typeUuid, and that is what makes the export write a quidu.
    MAttribute* AddAttribute(MClass* owner, const wxString& name, const wxString& type)
    {
        auto* attribute = new MAttribute(name);
        attribute->m_typeText = type;
        owner->AddAttribute(attribute, true);
        return attribute;
    }
    MOperation* AddOperation(MClass* owner, const wxString& name, const wxString& type)
    {
        auto* operation = new MOperation(name);
        operation->m_typeText = type;
        owner->AddOperation(operation, true);
        return operation;
    }
    // The ends are stored as uuids, so both elements must have theirs before this call. For a
    // generalization the source is the subclass and the target the superclass; for a message the
    // source is the sender.
    template <typename T>
    T* Relate(MContainer* owner, T* relationship, MElement* source, MElement* target)
    {
        relationship->m_sourceUuid = source->GetUuid();
        relationship->m_targetUuid = target->GetUuid();
        return Add(owner, relationship);
    }
    // Each end gets a uuid of its own besides the uuid of the class it is attached to. `a` is at
    // end 1 and `b` at end 2, and a line drawn for the association starts at end 1.
    MAssociation* Associate(MContainer* owner, const wxString& name, MElement* a, const wxString& aName,
                            MElement* b, const wxString& bName)
    {
        auto* association = new MAssociation(MKind::Association, name);
        association->m_end1.NewUuid();
        association->m_end2.NewUuid();
        association->m_end1.m_typeUuid = a->GetUuid();
        association->m_end1.SetName(aName, true);
        association->m_end2.m_typeUuid = b->GetUuid();
        association->m_end2.SetName(bName, true);
        return Add(owner, association);
    }
    MDiagram* AddDiagram(MContainer* owner, int kind, const wxString& name)
    {
        auto* diagram = new MDiagram(kind, name);
        EXPECT_TRUE(owner->AddOwned(diagram, true));
        return diagram;
    }
    // A null element gives a record that stands for no model element, as a note does. The list
    // holds owning pointers, so the returned pointer stays valid while more records are added.
    MDiagramItem* Node(MDiagram* diagram, const MElement* element, const wxString& shape, int x, int y, int w,
                       int h)
    {
        auto record = std::make_unique<MDiagramElement>(wxString());
        record->m_elementUuid = element ? element->GetUuid() : wxString();
        record->m_shapeClass = shape;
        record->m_geometry = wxString::Format("x=%d;y=%d;width=%d;height=%d", x, y, w, h);
        if (element)
            record->SetTag("name", element->GetName());
        // The order is taken before the record is added, hence the plus one: the first record gets
        // 1.
        record->m_order = static_cast<int>(diagram->m_items.size()) + 1;
        diagram->m_items.push_back(std::move(record));
        return diagram->m_items.back().get();
    }
    // Here the element must not be null, unlike in Node. The record gets no sourceId or targetId,
    // so the export has to find the line's ends by other means than these tags.
    MDiagramItem* Line(MDiagram* diagram, const MElement* element, const wxString& shape, int lineKind,
                       const wxString& points)
    {
        auto record = std::make_unique<MDiagramLine>(wxString());
        record->m_elementUuid = element->GetUuid();
        record->m_shapeClass = shape;
        record->m_lineKind = static_cast<unsigned char>(lineKind);
        record->m_geometry = "x=10;y=10";
        record->SetTag("controlpoints", points);
        record->m_order = static_cast<int>(diagram->m_items.size()) + 1;
        diagram->m_items.push_back(std::move(record));
        return diagram->m_items.back().get();
    }

    // Without a package the whole root is exported. The file has the same name on each call, so a
    // second export in a test replaces the first, and ImportExported reads whatever was written
    // last.
    wxString Export(MPackage* package = nullptr)
    {
        // Relate and Associate have only stored uuids so far; the relationships are connected
        // before the exporter walks the model.
        Model().ConnectAllRelationships();
        AX_RoseExport exporter;
        EXPECT_TRUE(exporter.Export(package ? package : Root(), m_out.File("model.mdl")));
        EXPECT_EQ(U8(exporter.Warnings()), "");
        std::string bytes;
        EXPECT_TRUE(TextFile::ReadBytes(m_out.File("model.mdl"), bytes));
        // The bytes are decoded as windows-1252 and CR LF is reduced to LF, so tests can search
        // with a plain \n. A test of the exact bytes has to read the file again, as the golden
        // file test does.
        wxString text(bytes.data(), wxCSConv("windows-1252"), bytes.size());
        text.Replace("\r\n", "\n");
        return text;
    }
    // Imports the exported file into a new model; `read` sees the model
    // while it is the current one.
    template <class Read>
    bool ImportExported(Read read)
    {
        // Needs an Export call before it. The new model is destroyed when this function returns,
        // so `read` must copy out what the test wants to keep and may not hand out pointers to
        // elements.
        auto fresh = std::make_unique<MModel>();
        MModel* previous = MModel::SetCurrent(fresh.get());
        fresh->InitNewModel();
        // The answer to the uuid question holds for a program run; the import
        // of the export is asked as a new run would be.
        AX_UuidRemap::ForgetAnswer();
        ExpectUuidQuestion();
        AX_RoseImport importer;
        const bool imported = importer.Import(fresh.get(), fresh->GetRoot(), m_out.File("model.mdl"));
        // `read` is called even when the import failed. A fatal assertion inside it leaves only
        // the lambda, so the line below still runs and the earlier model becomes current again
        // before the new one is destroyed.
        read(*fresh, importer);
        MModel::SetCurrent(previous);
        return imported;
    }
    // The object that starts with the header line, up to its closing line
    // (the first later line at its indentation or less).
    static wxString Block(const wxString& text, const wxString& header)
    {
        // Only the first match is used, so the header must hold enough to be unique, or the search
        // has to run on the block of an enclosing object. A missing header gives an empty string,
        // in which later searches find nothing.
        const size_t start = text.find(header);
        if (start == wxString::npos)
            return wxString();
        // For a header on the first line rfind gives npos, and npos + 1 wraps round to 0, the
        // start of the text.
        const size_t lineStart = text.rfind('\n', start) + 1;
        size_t indent = 0;
        while (text[lineStart + indent] == ' ')
            ++indent;
        size_t end = text.find('\n', start);
        while (end != wxString::npos && end + 1 < text.length()) {
            size_t blanks = 0;
            while (end + 1 + blanks < text.length() && text[end + 1 + blanks] == ' ')
                ++blanks;
            // Lines of a text block begin with | and may stand further left than the object they
            // belong to. Without the second condition a documentation of several lines would end
            // the block too early.
            if (blanks <= indent && text[end + 1 + blanks] != '|')
                break;
            end = text.find('\n', end + 1);
        }
        return text.Mid(lineStart, end == wxString::npos ? wxString::npos : end - lineStart);
    }

    kvtest::TempDir m_out;
};

TEST_F(RoseExportModel, ClassifiersAndTheirMembers)
{
    MPackage* design = View("DesignView");
    MPackage* p = Add(design, new MPackage("P"));
    MClass* unnamed = AddClass(p, "");
    // Visibility 4 is written as an empty exportControl, while the 3 set on "count" below is
    // written as "Private".
    unnamed->m_visibility = 4;
    // An interface is a class of the stereotype "interface" in the model.
    MClass* remote = AddClass(p, "I", MKind::Interface);
    auto* actor = Add(p, new MActor("User"));
    (void)actor;
    MClass* shape = AddClass(p, "Shape");
    MAttribute* count = AddAttribute(shape, "count", "int");
    count->m_visibility = 3;
    count->m_ownerScope = 1;
    MAttribute* typed = AddAttribute(shape, "owner", "I");
    typed->m_typeUuid = remote->GetUuid();
    MOperation* draw = AddOperation(shape, "draw", "void");
    auto* parameter = new MParameter("n");
    draw->AddParameter(parameter);
    auto* machineOnly = AddClass(p, "Machine");
    Add(machineOnly, new MStateMachine("Life"));
    auto* component = Add(View("ImplView"), new MComponent("Lib"));
    (void)component;

    const wxString text = Export();
    // An unnamed class has a blank after "Class" and then the end of the line, with no quoted
    // name. States and associations without a name are treated differently and get one that starts
    // with $UNNAMED$.
    EXPECT_NE(text.find("(object Class \n"), wxString::npos) << "an unnamed class";
    // The closing parenthesis is part of the search text, so exportControl must also be the last
    // property of the class.
    EXPECT_NE(Block(text, "(object Class \n").find("exportControl\t\"\")"), wxString::npos) << "package visibility";
    const wxString interfaceBlock = Block(text, "(object Class \"I\"");
    // The file wants a capital letter where the model has "interface". The check after it makes
    // sure the small form is not written anywhere in the block as well.
    EXPECT_NE(interfaceBlock.find("stereotype \t\"Interface\""), wxString::npos);
    EXPECT_EQ(interfaceBlock.find("\"interface\""), wxString::npos);
    const wxString actorBlock = Block(text, "(object Class \"User\"");
    EXPECT_NE(actorBlock.find("stereotype \t\"Actor\""), wxString::npos);
    EXPECT_EQ(actorBlock.find("exportControl"), wxString::npos);
    EXPECT_EQ(actorBlock.find("nestedClasses"), wxString::npos);
    const wxString countBlock = Block(text, "(object ClassAttribute \"count\"");
    EXPECT_NE(countBlock.find("type       \t\"int\""), wxString::npos);
    // "count" has a type text only and must carry no reference, while "owner", whose m_typeUuid
    // names the interface, must have one.
    EXPECT_EQ(countBlock.find("quidu"), wxString::npos);
    EXPECT_NE(countBlock.find("exportControl\t\"Private\""), wxString::npos);
    EXPECT_NE(countBlock.find("static     \tTRUE"), wxString::npos);
    EXPECT_NE(Block(text, "(object ClassAttribute \"owner\"").find("quidu"), wxString::npos);
    const wxString parameterBlock = Block(text, "(object Parameter \"n\"");
    // Nothing was set on the parameter besides its name, and type and initv are still written, as
    // empty strings.
    EXPECT_NE(parameterBlock.find("type       \t\"\""), wxString::npos);
    EXPECT_NE(parameterBlock.find("initv      \t\"\""), wxString::npos);
    const wxString machineBlock = Block(text, "(object Class \"Machine\"");
    // The empty list of nested classes has to come before the state machine. If the list were
    // missing, find would give npos, the largest value, and the comparison would fail.
    EXPECT_LT(machineBlock.find("nestedClasses\t(list nestedClasses)"), machineBlock.find("statemachine"));
    EXPECT_NE(text.find("(object module \"Lib\" \"NotAModuleType\" \"NotAModulePart\""), wxString::npos);
    EXPECT_NE(Block(text, "(object module \"Lib\"").find("quid"), wxString::npos);
}

TEST_F(RoseExportModel, RelationshipsAndAssociations)
{
    MPackage* design = View("DesignView");
    MPackage* p = Add(design, new MPackage("P"));
    MClass* base = AddClass(p, "Base");
    MClass* derived = AddClass(p, "Derived");
    MClass* hidden = AddClass(p, "Hidden");
    MClass* outer = AddClass(p, "Outer");
    MClass* inner = AddClass(outer, "Inner");
    Relate(p, new MGeneralization(MKind::Generalization, "g"), derived, base);
    auto* off = Relate(p, new MGeneralization(MKind::Generalization, "off"), hidden, base);
    // The relationship stays in the model but is switched off for generation. Hidden's block must
    // then show no superclasses, although "off" has the same shape as the generalization of
    // Derived.
    off->m_generate = false;
    Relate(p, new MDependency("uses"), derived, hidden);
    MAssociation* association = Associate(p, "", base, "", derived, "many");
    association->m_end2.m_multiplicity = "0..*";
    association->m_end2.m_navigable = true;
    association->m_end2.m_aggregation = 2;
    // Inner lies inside Outer and owns this association itself. That makes it the case where the
    // owner in the model and the list in the file differ.
    Associate(inner, "nestedLink", inner, "a", base, "b");

    const wxString text = Export();
    const wxString derivedBlock = Block(text, "(object Class \"Derived\"");
    EXPECT_NE(derivedBlock.find("superclasses\t(list inheritance_relationship_list"), wxString::npos);
    EXPECT_NE(derivedBlock.find("used_nodes \t(list uses_relationship_list"), wxString::npos);
    EXPECT_EQ(Block(text, "(object Class \"Base\"").find("superclasses"), wxString::npos);
    EXPECT_EQ(Block(text, "(object Class \"Hidden\"").find("superclasses"), wxString::npos) << "generate off";

    // The search text leaves the quote open because more characters follow $UNNAMED$ in the name.
    // The label stays empty, so the made-up name does not appear as text of the association.
    const wxString unnamed = Block(text, "(object Association \"$UNNAMED$");
    ASSERT_FALSE(unnamed.empty());
    EXPECT_NE(unnamed.find("(object Role \"$UNNAMED$"), wxString::npos);
    EXPECT_NE(unnamed.find("label      \t\"\""), wxString::npos);
    EXPECT_NE(unnamed.find("client_cardinality\t(value Cardinality \"0..*\")"), wxString::npos);
    EXPECT_NE(unnamed.find("is_navigable\tTRUE"), wxString::npos);
    EXPECT_NE(unnamed.find("is_aggregate\tTRUE"), wxString::npos);
    // The nested class's association is written in P's list, after the
    // classifiers, and before P's own.
    const size_t nested = text.find("(object Association \"nestedLink\"");
    EXPECT_GT(nested, text.find("(object Class \"Outer\""));
    EXPECT_LT(nested, text.find("(object Association \"$UNNAMED$"));
    EXPECT_EQ(Block(text, "(object Class \"Outer\"").find("Association"), wxString::npos);
}

TEST_F(RoseExportModel, MechanismsPlaceMessagesByTheirLifelines)
{
    MPackage* design = View("DesignView");
    auto* collaboration = Add(design, new MCollaboration("Talk"));
    auto* a = Add(collaboration, new MObject("A"));
    auto* b = Add(collaboration, new MObject("B"));
    // The messages are created in the order ask, think, reply, which gives them the ordinals 0, 1
    // and 2 that are looked for below.
    auto* ask = Relate(collaboration, new MMessage(MKind::Message, "ask"), b, a);
    Relate(collaboration, new MMessage(MKind::SelfMessage, "think"), a, a);
    Relate(collaboration, new MMessage(MKind::ReturnMessage, "reply"), a, b);
    auto* empty = Add(design, new MCollaboration("Empty"));
    (void)empty;
    MDiagram* sequence = AddDiagram(collaboration, DiagramKind::Sequence, "Seq");
    Node(sequence, a, "AX_ObjectShape", 50, 40, 80, 300);
    Node(sequence, b, "AX_ObjectShape", 250, 40, 80, 300)->SetTag("stoplife", "120.7");
    Line(sequence, ask, "AX_MessageShape", 18, "p0=(250.00,120.00);p1=(50.00,120.00)");

    const wxString text = Export();
    // B stands right of A: the message from B to A belongs to A.
    const wxString objectA = Block(text, "(object Object \"A\"");
    EXPECT_NE(objectA.find("(object Message \"ask\""), wxString::npos);
    // The message is stored with A, the left object, but B sends it, so its direction has to be
    // turned round. The reply from A to B belongs to A as well, which leaves B without any
    // collaborators.
    EXPECT_NE(objectA.find("dir        \t\"ToClientFromSupplier\""), wxString::npos);
    EXPECT_NE(objectA.find("(object Message \"think\""), wxString::npos);
    EXPECT_NE(objectA.find("synchronization\t\"Return\""), wxString::npos);
    EXPECT_NE(objectA.find("ordinal    \t2"), wxString::npos);
    EXPECT_NE(objectA.find("quidu      \t\"000000000000\""), wxString::npos);
    EXPECT_EQ(Block(text, "(object Object \"B\"").find("collaborators"), wxString::npos);
    EXPECT_NE(text.find("logical_models\t(list unit_reference_list)"), wxString::npos) << "the empty mechanism";

    const wxString diagram = Block(text, "(object InteractionDiagram \"Seq\"");
    EXPECT_NE(diagram.find("mechanism_ref\t@1\n"), wxString::npos);
    // References: the mechanisms @1 and @2, A's view @3 (its marker @4 is
    // taken but not written), B's view @5 and marker @6, the message @7.
    EXPECT_NE(diagram.find("(object Destruction_Marker @6"), wxString::npos);
    // The marker sits at B's x, 250 / 0.38 = 657.9 and so 658. Its y is the object's 40 plus the
    // stop at 120.7, rounded to 161, and 161 / 0.38 gives 424.
    EXPECT_NE(diagram.find("location   \t(658, 424)"), wxString::npos);
    EXPECT_EQ(diagram.find("(object Destruction_Marker @4"), wxString::npos) << "A has no stop";
    const wxString view = Block(diagram, "(object InterMessView \"\" @7");
    // 120 / 0.38 is 315.8, so 316, and 50 / 0.38 is 131.6, so 132. The view keeps the direction in
    // which the message is sent: its client is B's view @5 although the message object is stored
    // with A.
    EXPECT_NE(view.find("origin     \t(658, 316)"), wxString::npos);
    EXPECT_NE(view.find("terminus   \t(132, 316)"), wxString::npos);
    EXPECT_NE(view.find("client     \t@5"), wxString::npos);
    EXPECT_NE(view.find("supplier   \t@3"), wxString::npos);
    EXPECT_NE(view.find("ordinal    \t0"), wxString::npos);
}

// Lifelines drawn at the same x: neither stands right of the other, so each
// message stays with the object that sends it, in both directions.
class RoseExportLifelines : public RoseExportModel, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoseExportLifelines, AtEqualXKeepTheirMessagesWithTheSender)
{
    MPackage* design = View("DesignView");
    auto* collaboration = Add(design, new MCollaboration("Talk"));
    auto* a = Add(collaboration, new MObject("A"));
    auto* b = Add(collaboration, new MObject("B"));
    const wxString senderName = GetParam();
    MObject* sender = senderName == "A" ? a : b;
    MObject* receiver = sender == a ? b : a;
    auto* ask = Relate(collaboration, new MMessage(MKind::Message, "ask"), sender, receiver);
    MDiagram* sequence = AddDiagram(collaboration, DiagramKind::Sequence, "Seq");
    // Both objects get x=100, so a comparison of positions cannot tell them apart. A rule that
    // treated equal as "right of" would fail for one of the two senders.
    Node(sequence, a, "AX_ObjectShape", 100, 40, 80, 300);
    Node(sequence, b, "AX_ObjectShape", 100, 40, 80, 300);
    Line(sequence, ask, "AX_MessageShape", 18, "p0=(100.00,120.00);p1=(100.00,120.00)");

    const wxString text = Export();
    const wxString senderBlock = Block(text, "(object Object \"" + sender->GetName() + "\"");
    EXPECT_NE(senderBlock.find("(object Message \"ask\""), wxString::npos) << U8(text);
    EXPECT_NE(senderBlock.find("dir        \t\"FromClientToSupplier\""), wxString::npos);
    // The receiver must get no link at all, so the message is neither moved nor written twice.
    EXPECT_EQ(Block(text, "(object Object \"" + receiver->GetName() + "\"").find("collaborators"), wxString::npos);
}

INSTANTIATE_TEST_SUITE_P(Senders, RoseExportLifelines, ::testing::Values("A", "B"));

// A collaboration with its objects, messages and sequence diagram comes back
// under the element that owned it, whatever that is: the use cases of real
// models own theirs.
struct CollaborationOwnerCase
{
    const char* name;
    const char* view;
    MElementKind ownerKind;
};

void PrintTo(const CollaborationOwnerCase& c, std::ostream* os) { *os << c.name; }

class RoseExportCollaborationOwners : public RoseExportModel,
                                      public ::testing::WithParamInterface<CollaborationOwnerCase>
{
protected:
    // Looks at direct children only and passes over relationships. An element that is no container
    // gives null, so callers can ask any member without checking its kind first.
    static MElement* Child(MElement* element, const wxString& name)
    {
        auto* container = dynamic_cast<MContainer*>(element);
        if (!container)
            return nullptr;
        // Members come before diagrams. That settles which element is returned where a
        // collaboration and a diagram have the same name, as the two called "Talk" here.
        for (ChildList* list : {&container->m_members, &container->m_diagrams})
            for (MElement* child : *list)
                if (child->GetName() == name)
                    return child;
        return nullptr;
    }
};

TEST_P(RoseExportCollaborationOwners, KeepTheirCollaborationsWithTheirInteractions)
{
    const CollaborationOwnerCase& c = GetParam();
    MPackage* view = View(c.view);
    MContainer* owner = nullptr;
    switch (c.ownerKind) {
    case MKind::UseCase:
        owner = Add(view, new MUseCase("Owner"));
        break;
    case MKind::Actor:
        owner = Add(view, new MActor("Owner"));
        break;
    case MKind::Component:
        owner = Add(view, new MComponent("Owner"));
        break;
    case MKind::Collaboration:
        owner = Add(view, new MCollaboration("Owner"));
        break;
    // Class cases land here, since AddClass makes an element of that kind unless told otherwise.
    default:
        owner = AddClass(view, "Owner");
        break;
    }
    auto* talk = Add(owner, new MCollaboration("Talk"));
    auto* a = Add(talk, new MObject("a"));
    auto* b = Add(talk, new MObject("b"));
    auto* ask = Relate(talk, new MMessage(MKind::Message, "ask"), a, b);
    Relate(talk, new MMessage(MKind::SelfMessage, "think"), b, b);
    MDiagram* sequence = AddDiagram(talk, DiagramKind::Sequence, "Talk");
    Node(sequence, a, "AX_ObjectShape", 60, 40, 80, 300);
    Node(sequence, b, "AX_ObjectShape", 260, 40, 80, 300);
    Line(sequence, ask, "AX_MessageShape", 18, "p0=(60.00,120.00);p1=(260.00,120.00)");
    // The returned text is not needed; the call is there for the file that ImportExported reads.
    Export();

    EXPECT_TRUE(ImportExported([&](MModel& fresh, AX_RoseImport& importer) {
        EXPECT_EQ(U8(importer.Log()), "");
        // The new model's own views come first; the file's follow them. A
        // mechanism keeps no name of its own: the owner is found by its kind.
        MElement* readOwner = nullptr;
        // Two packages of the same name can stand in the root, so the search does not stop at the
        // first of them. It takes the first member that has both the right kind and a child
        // "Talk", which the empty view of the new model cannot offer.
        for (MElement* view : fresh.GetRoot()->m_members) {
            if (view->GetName() != c.view || !view->IsContainer())
                continue;
            for (MElement* member : static_cast<MContainer*>(view)->m_members)
                if (!readOwner && member->GetKind() == c.ownerKind && Child(member, "Talk"))
                    readOwner = member;
        }
        ASSERT_NE(readOwner, nullptr);
        EXPECT_EQ(readOwner->GetKind(), c.ownerKind);
        auto* readTalk = dynamic_cast<MContainer*>(Child(readOwner, "Talk"));
        ASSERT_NE(readTalk, nullptr);
        EXPECT_EQ(readTalk->GetKind(), MKind::Collaboration);
        ASSERT_EQ(readTalk->m_members.size(), 2u);
        EXPECT_EQ(U8(readTalk->m_members[0]->GetName()), "a");
        EXPECT_EQ(U8(readTalk->m_members[1]->GetName()), "b");
        ASSERT_EQ(readTalk->m_relationships.size(), 2u);
        // Messages are collected in a set, so their order after the import is left open, while the
        // objects a and b must keep theirs. The kind is part of the entry: "think" has to come
        // back as a self message.
        std::set<std::string> messages;
        for (const MElement* message : readTalk->m_relationships)
            messages.insert(U8(message->GetName()) + " " + U8(message->GetKindName()));
        EXPECT_EQ(messages, (std::set<std::string>{"ask Message", "think SelfMessage"}));
        ASSERT_EQ(readTalk->m_diagrams.size(), 1u);
        const auto* readSequence = dynamic_cast<const MDiagram*>(readTalk->m_diagrams[0]);
        ASSERT_NE(readSequence, nullptr);
        EXPECT_EQ(readSequence->m_diagramKind, DiagramKind::Sequence);
        ASSERT_EQ(readSequence->m_items.size(), 3u);
        // Each record, the message line as well, must lead to an element of the new model that
        // belongs to this collaboration. Names alone would not show a record tied to an element
        // elsewhere.
        for (const auto& record : readSequence->m_items) {
            const MElement* shown = fresh.FindElement(record->m_elementUuid);
            ASSERT_NE(shown, nullptr) << record->m_order;
            EXPECT_EQ(shown->GetOwnerUuid(), readTalk->GetUuid()) << record->m_order;
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Owners, RoseExportCollaborationOwners,
    ::testing::Values(CollaborationOwnerCase{"UseCase", "UseCaseView", MKind::UseCase},
                      CollaborationOwnerCase{"Actor", "UseCaseView", MKind::Actor},
                      CollaborationOwnerCase{"Class", "DesignView", MKind::Class},
                      CollaborationOwnerCase{"Component", "ImplView", MKind::Component},
                      CollaborationOwnerCase{"Collaboration", "DesignView", MKind::Collaboration}),
    [](const ::testing::TestParamInfo<CollaborationOwnerCase>& info) { return std::string(info.param.name); });

TEST_F(RoseExportModel, StateMachines)
{
    MPackage* design = View("DesignView");
    auto* machine = Add(design, new MStateMachine("Life"));
    // Of two state machines in one package only the first reaches the file, which is why no trace
    // of this name may be found below.
    Add(design, new MStateMachine("Second"));
    auto* start = Add(machine, new MPseudoState(0, ""));
    auto* on = Add(machine, new MState("On"));
    auto* inner = Add(on, new MState("Deep"));
    (void)inner;
    // A pseudostate of subkind 7 is not written as a state. The transition that leads to it is
    // still written with its source, as the action "log()" in the block of "On" shows.
    auto* junction = Add(machine, new MPseudoState(7, "J"));
    auto* toOn = new MTransition();
    toOn->m_guard = "ready";
    toOn->m_trigger = "go";
    Relate(machine, toOn, start, on);
    auto* toJunction = new MTransition();
    toJunction->SetName("leave", true);
    toJunction->m_effect = "log()";
    Relate(machine, toJunction, on, junction);

    const wxString text = Export();
    EXPECT_EQ(text.find("\"Second\""), wxString::npos);
    EXPECT_EQ(text.find("\"J\""), wxString::npos);
    const wxString startBlock = Block(text, "(object State \"$UNNAMED$");
    // The guard becomes the condition. The transition is written inside the state it leaves, so
    // "ready" is looked for in the block of the unnamed start state.
    EXPECT_NE(startBlock.find("condition  \t\"ready\""), wxString::npos);
    EXPECT_NE(startBlock.find("type       \t\"StartState\""), wxString::npos);
    const wxString onBlock = Block(text, "(object State \"On\"");
    // The nested state needs a state machine of its own inside "On", written after the type of the
    // outer state.
    EXPECT_LT(onBlock.find("type       \t\"Normal\""), onBlock.find("(object State_Machine \"Statemachine\""));
    EXPECT_NE(onBlock.find("(object State \"Deep\""), wxString::npos);
    EXPECT_NE(onBlock.find("(object action \"log()\""), wxString::npos);
    // Every object of no element of its own carries a quid of its own, and
    // no quid of the file is written twice.
    std::set<wxString> quids;
    int seen = 0;
    size_t at = 0;
    while ((at = text.find("quid       \t\"", at)) != wxString::npos) {
        // Thirteen is the length of the search text: quid, seven blanks, the tab and the opening
        // quote. References are not counted, because "quidu" has its u where the search text has a
        // blank.
        at += 13;
        const wxString quid = text.Mid(at).BeforeFirst('"');
        EXPECT_TRUE(quids.insert(quid).second) << U8(quid);
        ++seen;
    }
    size_t events = 0;
    for (at = 0; (at = text.find("(object Event", at)) != wxString::npos; ++at)
        ++events;
    // The machine has two transitions, and each brings an event object, also the one that has a
    // name but no trigger.
    EXPECT_GE(events, 2u);
    EXPECT_GE(seen, 6);
}

TEST_F(RoseExportModel, DiagramViews)
{
    MPackage* design = View("DesignView");
    MClass* shape = AddClass(design, "Shape");
    MClass* control = AddClass(design, "Ctl");
    control->SetStereotype("control");
    MClass* iface = AddClass(design, "If", MKind::Interface);
    MPackage* sub = Add(design, new MPackage("Sub"));
    auto* association = Associate(design, "has", shape, "s", control, "c");
    // Both ends are packages, so the export writes an ImportView. A dependency between two classes
    // becomes a UsesView, as the last test of this file shows.
    auto* dependency = Relate(design, new MDependency(""), sub, design);
    MDiagram* diagram = AddDiagram(design, DiagramKind::Class, "Main");
    Node(diagram, shape, "AX_ClassShape", 100, 50, 80, 40);
    Node(diagram, sub, "AX_PackageShape", 100, 50, 80, 40);
    Node(diagram, control, "AX_ClassShape", 300, 50, 80, 40);
    // The flag takes autoResize out of the view; Shape, which has no flags, gets autoResize TRUE.
    Node(diagram, iface, "AX_ClassShape", 300, 200, 80, 40)->SetTag("flags", "autosize=false");
    Node(diagram, nullptr, "AX_NoteShape", 10, 10, 40, 20)->SetTag("contents", "a\nb");
    Line(diagram, association, "AX_AssociationShape", 3,
         "p0=(0.00,0.00);p1=(100.00,0.00);p2=(100.00,100.00);p3=(200.00,100.00)");
    Line(diagram, dependency, "AX_DependencyShape", 5, "p0=(0.00,0.00);p1=(9.00,9.00)")->SetTag("straight", "1");
    // Activity diagrams are left out of the file, so "Flow" must not turn up in the text.
    AddDiagram(design, DiagramKind::Activity, "Flow");

    const wxString text = Export();
    EXPECT_EQ(text.find("\"Flow\""), wxString::npos);
    const wxString shapeView = Block(text, "(object ClassView \"Class\" \"Shape\" @");
    // Export divides by 0.38 and rounds: 100 gives 263, 50 gives 131.6 and so 132, 80 gives 210.5
    // and so 211, and 40 gives 105.
    EXPECT_NE(shapeView.find("location   \t(263, 132)"), wxString::npos);
    EXPECT_NE(shapeView.find("width      \t211"), wxString::npos);
    EXPECT_NE(shapeView.find("height     \t105"), wxString::npos);
    EXPECT_NE(shapeView.find("autoResize \tTRUE"), wxString::npos);
    const wxString packageView = Block(text, "(object CategoryView \"Sub\" @");
    EXPECT_NE(packageView.find("location   \t(263, 132)"), wxString::npos);
    EXPECT_EQ(packageView.find("annotation"), wxString::npos);
    EXPECT_NE(Block(text, "(object ClassView \"Class\" \"Ctl\"").find("icon       \t\"control\""), wxString::npos);
    const wxString interfaceView = Block(text, "(object ClassView \"Class\" \"If\"");
    // Ctl, with the stereotype "control", gets an icon entry, but the interface is drawn as a
    // plain class box and gets none.
    EXPECT_EQ(interfaceView.find("icon "), wxString::npos);
    EXPECT_EQ(interfaceView.find("autoResize"), wxString::npos);
    EXPECT_NE(Block(text, "(object NoteView @").find("nlines     \t2"), wxString::npos);

    // The middle one of the three segments runs from (100, 0) to (100, 100), so the roles meet at
    // its midpoint (100, 50), written as (263, 132). Role s goes from there back to the start of
    // the line and role c on to its end. The positions in the text are compared because the order
    // of the points carries the direction.
    const wxString first = Block(text, "(object RoleView \"s\" @");
    EXPECT_NE(first.find("(263, 132)\n"), wxString::npos);
    EXPECT_LT(first.find("(263, 132)"), first.find("(263, 0)"));
    EXPECT_LT(first.find("(263, 0)"), first.find("(0, 0)"));
    const wxString second = Block(text, "(object RoleView \"c\" @");
    EXPECT_LT(second.find("(263, 132)"), second.find("(263, 263)"));
    EXPECT_LT(second.find("(263, 263)"), second.find("(526, 263)"));
    const wxString import = Block(text, "(object ImportView \"\" @");
    // The tag "straight" becomes line_style 3. The line has two points and so no bend, and no
    // vertices are written for it.
    EXPECT_NE(import.find("line_style \t3"), wxString::npos);
    EXPECT_EQ(import.find("vertices"), wxString::npos);
    EXPECT_EQ(import.find("stereotype"), wxString::npos);
}

TEST(RoseExportRoles, PointsSplitAtTheMiddleSegment)
{
    struct Case
    {
        std::vector<MPoint> points;
        std::vector<MPoint> first;
        std::vector<MPoint> second;
    };
    // With n points there are n - 1 segments. Where that count is even, the earlier of the two
    // middle ones is split: five points have four segments, the second from (10, 0) to (20, 0) is
    // used, and the roles meet at (15, 0). A single point has no segment and gives two empty
    // lists.
    const Case cases[] = {
        {{{5, 5}}, {}, {}},
        {{{0, 0}, {10, 0}}, {{5, 0}, {0, 0}}, {{5, 0}, {10, 0}}},
        {{{0, 0}, {10, 0}, {10, 10}}, {{5, 0}, {0, 0}}, {{5, 0}, {10, 0}, {10, 10}}},
        {{{0, 0}, {100, 0}, {100, 100}, {200, 100}},
         {{100, 50}, {100, 0}, {0, 0}},
         {{100, 50}, {100, 100}, {200, 100}}},
        {{{0, 0}, {10, 0}, {20, 0}, {25, 0}, {35, 7}}, {{15, 0}, {10, 0}, {0, 0}}, {{15, 0}, {20, 0}, {25, 0}, {35, 7}}},
    };
    for (const Case& c : cases) {
        std::vector<MPoint> first;
        std::vector<MPoint> second;
        // With false the list runs from the meeting point back to the first point of the line,
        // with true from there on to the last. Both lists begin with the meeting point.
        AX_RoseExport::SplitRolePoints(c.points, first, false);
        AX_RoseExport::SplitRolePoints(c.points, second, true);
        EXPECT_EQ(first, c.first) << c.points.size();
        EXPECT_EQ(second, c.second) << c.points.size();
    }
}

} // namespace kv_test_rose_export

namespace kv_test_rose_export {

// A dump of what the petal file carries, independent of where the model files
// relationships and of the order of an association's ends: elements by
// kind and name with their members, relationships by their ends, diagrams
// with the element and position of each record.
class CarriedDump
{
public:
    // Keeps a reference to the model for looking up names, so a dump has to be finished while its
    // model is alive. For the imported model that means inside the callback of ImportExported.
    explicit CarriedDump(const MModel& model) : m_model(model) {}

    // The three view packages of the root (the last of each name: an import
    // into the root adds its own beside those of a new model).
    wxString OfViews(const MPackage& root)
    {
        for (const char* name : {"UseCaseView", "DesignView", "ImplView"}) {
            const MElement* last = nullptr;
            for (const MElement* member : root.m_members)
                if (member->GetName() == name)
                    last = member;
            if (last)
                Walk(*last, "");
        }
        return Finish();
    }
    wxString Of(const MElement& element)
    {
        Walk(element, "");
        return Finish();
    }
    wxString Finish()
    {
        // Relationships are gathered apart from the tree and sorted, so one that the import files
        // under a different owner gives the same text. The tree itself keeps its order, so members
        // that change places do show as a difference.
        std::sort(m_relationships.begin(), m_relationships.end());
        wxString text = m_tree;
        for (const wxString& line : m_relationships)
            text += line;
        return text;
    }

private:
    wxString Name(const wxString& uuid) const
    {
        // A uuid that leads nowhere is shown as a question mark. A reference lost on the way thus
        // makes the two dumps differ instead of passing unseen.
        const MElement* element = m_model.FindElement(uuid);
        return element ? element->GetName() : wxString("?");
    }
    static wxString End(const MModel& model, const MAssociationEnd& end)
    {
        const MElement* type = model.FindElement(end.m_typeUuid);
        return wxString::Format("%s:%s[%s]%s%s", type ? type->GetName() : wxString("?"), end.GetName(),
                                end.m_multiplicity, end.m_navigable ? " nav" : "",
                                end.m_aggregation ? " agg" : "");
    }
    void Walk(const MElement& element, const wxString& indent)
    {
        // Relationships return early: they add one line to their own list and nothing to the tree,
        // so neither their owner nor their depth is part of the dump.
        if (element.IsRelationship()) {
            wxString line = element.GetKindName() + " '" + element.GetName() + "'";
            if (const auto* directed = dynamic_cast<const MDirectedRelationship*>(&element))
                line += " " + Name(directed->m_sourceUuid) + " -> " + Name(directed->m_targetUuid);
            // A transition's name is written as its event and read back
            // as its trigger.
            if (const auto* transition = dynamic_cast<const MTransition*>(&element))
                line = element.GetKindName() + " " + Name(transition->m_sourceUuid) + " -> " +
                       Name(transition->m_targetUuid) + " [" + element.GetName() + transition->m_trigger + "|" +
                       transition->m_guard + "|" + transition->m_effect + "]";
            if (const auto* association = dynamic_cast<const MAssociation*>(&element)) {
                wxString a = End(m_model, association->m_end1);
                wxString b = End(m_model, association->m_end2);
                // The two ends are put in alphabetical order, since the import may swap end 1 and
                // end 2. Name, multiplicity, navigability and aggregation stay together with the
                // class of their end.
                if (b < a)
                    std::swap(a, b);
                line += " {" + a + ", " + b + "}";
            }
            m_relationships.push_back(line + "\n");
            return;
        }
        // A mechanism has no name of its own in the file, and an actor is
        // read as a class of the stereotype "actor".
        const wxString name = element.GetKind() == MKind::Collaboration ? wxString() : element.GetName();
        m_tree += indent + element.GetKindName() + " '" + name + "'";
        if (!element.m_stereotype.empty() && element.GetKind() != MKind::Actor)
            m_tree += " <<" + element.m_stereotype + ">>";
        if (element.GetKind() == MKind::Attribute || element.GetKind() == MKind::Operation ||
            element.GetKind() == MKind::Parameter)
            m_tree += wxString::Format(" vis=%d type=%s", element.m_visibility, element.m_typeText);
        if (const auto* object = dynamic_cast<const MObject*>(&element))
            m_tree += " of " + Name(object->m_classUuid);
        if (const auto* pseudo = dynamic_cast<const MPseudoState*>(&element))
            m_tree += wxString::Format(" subkind=%d", pseudo->m_subKind);
        // A "|" block reads back with a line feed after its last line.
        if (!element.m_documentation.empty())
            m_tree += " doc=" + wxString(element.m_documentation).Trim();
        m_tree += "\n";
        if (const auto* diagram = dynamic_cast<const MDiagram*>(&element)) {
            // Class and package diagrams are both class diagrams in the file.
            const int kind = diagram->m_diagramKind == DiagramKind::Package ? DiagramKind::Class : diagram->m_diagramKind;
            m_tree += wxString::Format("%s  kind %d\n", indent, kind);
            for (const auto& record : diagram->m_items) {
                AX_TagPacker layout;
                layout.Parse(record->m_geometry);
                double x = 0;
                double y = 0;
                layout.GetReal("x", x);
                layout.GetReal("y", y);
                // Positions are kept out of the text because scaling and rounding can move them a
                // little. Each record adds one entry, lines included, so equal indexes mean the
                // same record once the two texts agree.
                m_positions.push_back({x, y});
                m_tree += indent + "  " + (record->GetKind() == MKind::DiagramLine ? "line " : "node ") +
                          Name(record->m_elementUuid) + "\n";
            }
        }
        // Attributes and operations are visited here because they are not among the members of the
        // class as a container; the parameters of an operation follow below through m_parameters.
        if (const auto* cls = dynamic_cast<const MClass*>(&element)) {
            for (const auto& attribute : cls->m_attributes)
                Walk(*attribute, indent + "  ");
            for (const auto& operation : cls->m_operations)
                Walk(*operation, indent + "  ");
        }
        for (const auto& parameter : element.m_parameters)
            Walk(*parameter, indent + "  ");
        if (const auto* container = dynamic_cast<const MContainer*>(&element)) {
            for (const ChildList* list : {&container->m_members, &container->m_relationships, &container->m_diagrams})
                for (const MElement* child : *list)
                    Walk(*child, indent + "  ");
        }
    }

    const MModel& m_model;
    wxString m_tree;
    std::vector<wxString> m_relationships;

public:
    std::vector<MPoint> m_positions;
};

TEST_F(RoseExportModel, ReadBackThroughTheImport)
{
    MPackage* useCases = View("UseCaseView");
    auto* user = Add(useCases, new MActor("User"));
    auto* login = Add(useCases, new MUseCase("Login"));
    // The role names are empty on purpose of the comparison: the file gives them a name that
    // starts with $UNNAMED$, and the dump, which prints the name of each end, only matches if they
    // come back empty.
    Associate(useCases, "uses", user, "", login, "");
    MDiagram* useCaseDiagram = AddDiagram(useCases, DiagramKind::UseCase, "Use cases");
    Node(useCaseDiagram, user, "AX_ActorShape", 40, 60, 30, 50);
    Node(useCaseDiagram, login, "AX_UseCaseShape", 200, 60, 90, 40);

    MPackage* design = View("DesignView");
    MPackage* p = Add(design, new MPackage("P"));
    p->SetDocumentation("The shapes\nof the drawing.");
    MClass* shape = AddClass(p, "Shape");
    shape->SetDocumentation("Anything drawn.");
    MAttribute* count = AddAttribute(shape, "count", "int");
    count->m_visibility = 2;
    MOperation* draw = AddOperation(shape, "draw", "void");
    auto* parameter = new MParameter("n");
    parameter->m_typeText = "int";
    draw->AddParameter(parameter);
    MClass* circle = AddClass(p, "Circle");
    AddAttribute(circle, "radius", "double");
    Relate(p, new MGeneralization(MKind::Generalization, ""), circle, shape);
    MClass* drawable = AddClass(p, "Drawable", MKind::Interface);
    Relate(p, new MGeneralization(MKind::Realization, ""), circle, drawable);
    MClass* helper = AddClass(p, "Helper");
    Relate(p, new MDependency(""), circle, helper);
    MAssociation* association = Associate(p, "has", shape, "owner", circle, "parts");
    association->m_end2.m_multiplicity = "0..*";
    MDiagram* classes = AddDiagram(p, DiagramKind::Class, "Classes");
    Node(classes, shape, "AX_ClassShape", 100, 50, 80, 40);
    Node(classes, circle, "AX_ClassShape", 300, 50, 80, 40);
    Line(classes, association, "AX_AssociationShape", 3, "p0=(140.00,50.00);p1=(260.00,50.00)");
    // A package diagram is written as a class diagram and read back as one. The dump maps both to
    // the same kind, so this difference does not count.
    MDiagram* packages = AddDiagram(design, DiagramKind::Package, "Packages");
    Node(packages, p, "AX_PackageShape", 120, 80, 100, 60);

    auto* talk = Add(p, new MCollaboration("Talk"));
    auto* a = Add(talk, new MObject("a"));
    a->m_classUuid = shape->GetUuid();
    auto* b = Add(talk, new MObject("b"));
    b->m_classUuid = circle->GetUuid();
    auto* ask = Relate(talk, new MMessage(MKind::Message, "ask"), a, b);
    MDiagram* sequence = AddDiagram(talk, DiagramKind::Sequence, "Sequence");
    Node(sequence, a, "AX_ObjectShape", 60, 40, 80, 300);
    Node(sequence, b, "AX_ObjectShape", 260, 40, 80, 300);
    Line(sequence, ask, "AX_MessageShape", 18, "p0=(60.00,120.00);p1=(260.00,120.00)");

    auto* machine = Add(p, new MStateMachine("Life"));
    auto* start = Add(machine, new MPseudoState(0, "Begin"));
    auto* idle = Add(machine, new MState("Idle"));
    auto* step = new MTransition();
    // The name is set and the trigger left empty, the opposite of what comes back. The dump joins
    // the two, so "go" followed by nothing equals nothing followed by "go".
    step->SetName("go", true);
    step->m_guard = "ready";
    Relate(machine, step, start, idle);
    MDiagram* states = AddDiagram(machine, DiagramKind::StateMachine, "States");
    Node(states, start, "AX_ChoiceShape", 30, 30, 20, 20);
    Node(states, idle, "AX_StateShape", 150, 30, 80, 40);

    MPackage* impl = View("ImplView");
    auto* lib = Add(impl, new MComponent("Lib"));
    MDiagram* components = AddDiagram(impl, DiagramKind::Component, "Components");
    Node(components, lib, "AX_ComponentShape", 80, 80, 100, 50);

    CarriedDump original(Model());
    // The first dump is taken before the export, so it shows the model as the test built it.
    const wxString before = original.OfViews(*Root());
    Export();

    wxString after;
    std::vector<MPoint> positions;
    EXPECT_TRUE(ImportExported([&](MModel& fresh, AX_RoseImport& importer) {
        CarriedDump readBack(fresh);
        after = readBack.OfViews(*fresh.GetRoot());
        positions = readBack.m_positions;
        // Only entries marked (E) fail the test here. Other lines in the log are allowed, unlike
        // in the test of the collaboration owners, which wants an empty log.
        EXPECT_EQ(importer.Log().find("(E)"), wxString::npos) << U8(importer.Log());
    }));
    EXPECT_EQ(U8(before), U8(after));
    ASSERT_EQ(original.m_positions.size(), positions.size());
    for (size_t i = 0; i < original.m_positions.size(); ++i) {
        // An x of 40 is written as 105 and read back as 39.9. Rounding to whole file units costs
        // at most 0.19 in the model, and rounding the result at most another half, which stays
        // below the tolerance of 1.
        EXPECT_NEAR(original.m_positions[i].x, positions[i].x, 1.0) << i;
        EXPECT_NEAR(original.m_positions[i].y, positions[i].y, 1.0) << i;
    }
}

// A note whose text is exactly as long as the width it wraps at (80 wide
// here, 10 characters) and one a little longer: imported, the first keeps its
// one line without a break at its end; exported, it is one quoted string on
// one line and the longer one a block of its lines; imported again, both
// texts are as they were.
TEST_F(RoseExportModel, NoteAsLongAsItsWrapWidthStaysOneLine)
{
    // Leaves only the file's views in the model, so the notes collected below all come from this
    // import.
    Root()->Clear();
    const wxString path = Write("notes.mdl", "(object Petal version 50 charSet 0)\n"
                                             "(object Class_Category \"Logical View\" quid \"P0\"\n"
                                             " logical_presentations (list unit_reference_list\n"
                                             "  (object ClassDiagram \"Main\" quid \"K1\" items (list x\n"
                                             "   (object NoteView @1 location (100, 100)\n"
                                             "    label (object ItemLabel Parent_View @1 location (50, 50)\n"
                                             "     label \"abcdefghij\") width 211 height 100)\n"
                                             "   (object NoteView @2 location (600, 100)\n"
                                             "    label (object ItemLabel Parent_View @2 location (550, 50)\n"
                                             "     label \"abcdefghij klm\") width 211 height 100)))))\n");
    ExpectUuidQuestion();
    AX_RoseImport importer;
    ASSERT_TRUE(Import(importer, path)) << U8(importer.Log());
    // Takes the model as a parameter because it is used twice: on the current model, and on the
    // new one inside ImportExported, which is gone afterwards. The texts are returned as copies
    // for that reason.
    const auto notes = [](MModel& model) {
        std::vector<std::string> texts;
        std::vector<MElement*> diagrams;
        model.CollectDiagrams(DiagramKind::Class, diagrams);
        for (MElement* diagram : diagrams)
            for (const auto& record : static_cast<MDiagram*>(diagram)->m_items)
                if (record->m_shapeClass == "AX_NoteShape")
                    texts.push_back(U8(Tag(*record, "contents")));
        return texts;
    };
    const std::vector<std::string> imported = notes(Model());
    EXPECT_EQ(imported, (std::vector<std::string>{"abcdefghij", "abcdefghij \nklm"}));

    const wxString text = Export();
    // The closing parenthesis right after the quote shows that the label is the last property and
    // that no line feed slipped in behind the text.
    EXPECT_NE(text.find("label      \t\"abcdefghij\")"), wxString::npos) << U8(text);
    EXPECT_EQ(text.find("\"abcdefghij\n"), wxString::npos) << U8(text);
    // Each line of the note starts with | at the left edge. The blank before the break stays at
    // the end of the first line, which lets the next import find the same two lines and not wrap
    // again.
    EXPECT_NE(text.find("\n|abcdefghij \n|klm\n"), wxString::npos) << U8(text);
    std::vector<std::string> again;
    EXPECT_TRUE(ImportExported([&](MModel& fresh, AX_RoseImport&) { again = notes(fresh); }));
    EXPECT_EQ(again, imported);
}

// An association line keeps its points through an export and an import: no
// bend gained where the roles meet, none lost, and the same direction for
// every count of points.
TEST_F(RoseExportModel, AssociationLinesKeepTheirPointsThroughExportAndImport)
{
    // Two to five points, so the split falls on an only segment, on the first of two, on the
    // second of three and on the second of four. With five points it is from (140, 120) to (220,
    // 120): the roles meet at (180, 120), and the import has to drop that point again.
    const char* const shapes[] = {
        "p0=(140.00,50.00);p1=(260.00,50.00)",
        "p0=(140.00,50.00);p1=(140.00,200.00);p2=(300.00,200.00)",
        "p0=(140.00,50.00);p1=(200.00,50.00);p2=(200.00,200.00);p3=(300.00,200.00)",
        "p0=(140.00,50.00);p1=(140.00,120.00);p2=(220.00,120.00);p3=(220.00,200.00);p4=(300.00,200.00)",
    };
    MPackage* design = View("DesignView");
    MDiagram* diagram = AddDiagram(design, DiagramKind::Class, "Lines");
    std::vector<wxString> names;
    for (size_t i = 0; i < std::size(shapes); ++i) {
        MClass* from = AddClass(design, wxString::Format("From%zu", i));
        MClass* to = AddClass(design, wxString::Format("To%zu", i));
        const wxString name = wxString::Format("line%zu", i);
        MAssociation* association = Associate(design, name, from, "f", to, "t");
        Node(diagram, from, "AX_ClassShape", 100, 50, 80, 40);
        Node(diagram, to, "AX_ClassShape", 300, 200, 80, 40);
        Line(diagram, association, "AX_AssociationShape", 3, shapes[i]);
        names.push_back(name);
    }
    Export();

    // Filled by index inside the callback, because the model read there does not outlive it. A
    // line that is not found leaves its entry empty, and the count of points then fails below.
    std::vector<wxString> pointsRead(std::size(shapes));
    std::vector<wxString> sourcesRead(std::size(shapes));
    EXPECT_TRUE(ImportExported([&](MModel& fresh, AX_RoseImport&) {
        // The import adds its own views beside those of the new model.
        MElement* designRead = nullptr;
        // The loop runs on to the last match, which is the view of the file; stopping at the first
        // would find the empty view of the new model.
        for (MElement* member : fresh.GetRoot()->m_members)
            if (member->GetName() == "DesignView")
                designRead = member;
        if (const auto* read = dynamic_cast<const MDiagram*>(designRead ? Find("Lines", designRead) : nullptr)) {
            for (const auto& record : read->m_items) {
                const MElement* element = fresh.FindElement(record->m_elementUuid);
                if (record->GetKind() != MKind::DiagramLine || !element)
                    continue;
                const auto at = std::find(names.begin(), names.end(), element->GetName());
                if (at == names.end())
                    continue;
                // The name of the association tells which shape the line belongs to, so the result
                // does not depend on the order of the records in the diagram.
                const size_t i = static_cast<size_t>(at - names.begin());
                record->GetTag("controlpoints", pointsRead[i]);
                wxString source;
                record->GetTag("sourceId", source);
                // sourceId names a record, not a class. The record is looked up first and then the
                // element it shows, whose name tells whether the line still starts at the "From"
                // class.
                for (const auto& node : read->m_items)
                    if (node->GetUuid() == source)
                        if (const MElement* shown = fresh.FindElement(node->m_elementUuid))
                            sourcesRead[i] = shown->GetName();
            }
        }
    }));
    for (size_t i = 0; i < std::size(shapes); ++i) {
        AX_TagPacker expected;
        expected.Parse(shapes[i]);
        AX_TagPacker actual;
        actual.Parse(pointsRead[i]);
        // The counts are compared first: the loop below ends with the shorter list and would not
        // notice a bend gained or lost at the end.
        ASSERT_EQ(actual.GetCount(), expected.GetCount()) << U8(pointsRead[i]) << " for " << shapes[i];
        const AX_TagPacker::Entry* a = actual.First();
        // First and Next move a position kept inside the packer, so the two lists need a packer
        // each to be walked side by side.
        for (const AX_TagPacker::Entry* e = expected.First(); e && a; e = expected.Next(), a = actual.Next()) {
            double ex = 0, ey = 0, ax = 0, ay = 0;
            ASSERT_EQ(std::sscanf(U8(e->GetValue()).c_str(), "(%lf,%lf)", &ex, &ey), 2);
            ASSERT_EQ(std::sscanf(U8(a->GetValue()).c_str(), "(%lf,%lf)", &ax, &ay), 2);
            EXPECT_NEAR(ax, ex, 1.0) << shapes[i];
            EXPECT_NEAR(ay, ey, 1.0) << shapes[i];
        }
        EXPECT_EQ(U8(sourcesRead[i]), U8(wxString::Format("From%zu", i)));
    }
}

} // namespace kv_test_rose_export

namespace kv_test_rose_export {

// A small model written at a fixed time with counting uuids: the file is
// pinned byte for byte (CR LF line ends, windows-1252 letters).
TEST_F(RoseExportModel, SmallModelGivesTheGoldenFile)
{
    // The uuids count up as elements are created, so changing the order of the calls below, or
    // adding one between them, changes the bytes even where the model means the same.
    MPackage* design = View("DesignView");
    MClass* order = AddClass(design, wxString::FromUTF8("Commande"));
    // The literals are split after \xA9 because a hex escape takes in each hex digit that follows,
    // and the "e" of the text would become part of it. The letter and the euro sign each have a
    // single byte in windows-1252, which makes this text a check of the encoding.
    order->SetDocumentation(wxString::FromUTF8("Une commande pay\xC3\xA9" "e en \xE2\x82\xAC\net livr\xC3\xA9" "e."));
    MAttribute* total = AddAttribute(order, "total", "double");
    total->m_valueText = "0.0";
    MOperation* pay = AddOperation(order, "pay", "bool");
    auto* amount = new MParameter("amount");
    amount->m_typeText = "double";
    pay->AddParameter(amount);
    MClass* line = AddClass(design, "Line");
    MAssociation* association = Associate(design, "lines", order, "order", line, "items");
    association->m_end2.m_multiplicity = "1..*";
    association->m_end2.m_aggregation = 2;
    MDiagram* diagram = AddDiagram(design, DiagramKind::Class, "Orders");
    Node(diagram, order, "AX_ClassShape", 100, 60, 120, 80);
    Node(diagram, line, "AX_ClassShape", 320, 60, 80, 40);
    // The middle segment is the short one from (220, 60) to (220, 70), so the roles meet at (220,
    // 65).
    Line(diagram, association, "AX_AssociationShape", 3,
         "p0=(160.00,60.00);p1=(220.00,60.00);p2=(220.00,70.00);p3=(280.00,70.00)");
    Add(View("UseCaseView"), new MActor("Client"));

    Export();
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(m_out.File("model.mdl"), bytes));
    // KV_WRITE_GOLDENS rewrites the golden file from this run.
    if (std::getenv("KV_WRITE_GOLDENS")) {
        ASSERT_TRUE(TextFile::WriteBytes(kvtest::DataFile("petal/export_small.mdl"), bytes));
    }
    std::string golden;
    ASSERT_TRUE(TextFile::ReadBytes(kvtest::DataFile("petal/export_small.mdl"), golden));
    EXPECT_EQ(bytes, golden);
}

} // namespace kv_test_rose_export

namespace kv_test_rose_export {

TEST_F(RoseExportModel, ViewsOfMissingAndOutsideElements)
{
    MPackage* design = View("DesignView");
    MPackage* inside = Add(design, new MPackage("Inside"));
    MClass* a = AddClass(inside, "A");
    MClass* b = AddClass(inside, "B");
    MClass* gone = AddClass(inside, "Gone");
    // The returned pointer is not kept; the dependency is fetched again below from the
    // relationships of Inside.
    Relate(inside, new MDependency(""), a, b);
    // The association lives outside the exported package.
    MAssociation* outside = Associate(design, "outside", a, "x", b, "y");
    auto* talk = Add(inside, new MCollaboration("Talk"));
    auto* o1 = Add(talk, new MObject("o1"));
    auto* bare = Relate(talk, new MMessage(MKind::Message, "bare"), o1, o1);
    auto* machine = Add(inside, new MStateMachine("Life"));
    auto* outer = Add(machine, new MState("Outer"));
    auto* inner = Add(outer, new MState("Inner"));
    auto* loop = Relate(machine, new MTransition(), outer, outer);

    MDiagram* classes = AddDiagram(inside, DiagramKind::Class, "Classes");
    Node(classes, a, "AX_ClassShape", 10, 10, 20, 20);
    Node(classes, gone, "AX_ClassShape", 50, 10, 20, 20);
    Node(classes, b, "AX_ClassShape", 90, 10, 20, 20);
    Line(classes, outside, "AX_AssociationShape", 3, "p0=(10.00,10.00);p1=(90.00,10.00)");
    MDependency* uses = nullptr;
    // The last relationship decides, since each turn overwrites the result of the cast, also with
    // null. This works because the dependency is the only relationship owned by Inside: the
    // message belongs to Talk, the transition to the machine and the association to DesignView.
    for (MElement* relationship : inside->m_relationships)
        uses = dynamic_cast<MDependency*>(relationship);
    Line(classes, uses, "AX_DependencyShape", 5, "p0=(10.00,10.00);p1=(50.00,30.00);p2=(90.00,10.00)");
    MDiagram* packageSequence = AddDiagram(inside, DiagramKind::Sequence, "Loose");
    Node(packageSequence, o1, "AX_ObjectShape", 40, 20, 60, 200);
    MDiagram* sequence = AddDiagram(talk, DiagramKind::Sequence, "Owned");
    Node(sequence, o1, "AX_ObjectShape", 40, 20, 60, 200);
    // A message without points: the export has to fall back on the position in the geometry, which
    // is set here to a place that differs from the (10, 10) given by Line.
    Line(sequence, bare, "AX_MessageShape", 19, "")->m_geometry = "x=40;y=90";
    MDiagram* states = AddDiagram(machine, DiagramKind::StateMachine, "States");
    Node(states, outer, "AX_StateShape", 100, 100, 200, 150);
    // The parent id "r1" has to lead to the first record of this diagram, the view of Outer. What
    // is checked below is that Inner's Parent_View carries the number of that view.
    Node(states, inner, "AX_StateShape", 100, 110, 60, 30)->m_parentId = "r1";
    Line(states, loop, "AX_TransitionShape", 6, "p0=(200.00,100.00);p1=(220.00,80.00);p2=(200.00,60.00)");

    // Removed only after its view was placed, so the record keeps a uuid that no element has any
    // more. The pointer is not used after this line.
    ASSERT_TRUE(inside->RemoveOwned(gone, true, true));
    Model().ConnectAllRelationships();
    // Export() is not used here because it also demands an empty list of warnings, and this test
    // makes no statement about them. The text is taken from Output() directly and searched with
    // plain line feeds.
    AX_RoseExport exporter;
    ASSERT_TRUE(exporter.Export(inside, m_out.File("inside.mdl")));
    wxString text = exporter.Output();

    const wxString classDiagram = Block(text, "(object ClassDiagram \"Classes\"");
    // The mechanism took @1 and the state diagram @2 to @4. Gone is
    // removed: its view writes nothing and takes no reference.
    EXPECT_NE(classDiagram.find("\"A\" @5"), wxString::npos);
    EXPECT_EQ(classDiagram.find("\"Gone\""), wxString::npos);
    EXPECT_NE(classDiagram.find("\"B\" @6"), wxString::npos);
    // The association object was not written: no view, but @7 is taken.
    EXPECT_EQ(classDiagram.find("AssociationViewNew"), wxString::npos);
    // The numbers show the count goes on past a view that is not written: @7 stays unused and the
    // next line gets @8.
    const wxString usesView = Block(classDiagram, "(object UsesView \"\" @8");
    ASSERT_FALSE(usesView.empty());
    EXPECT_EQ(usesView.find("stereotype"), wxString::npos);
    // This line has a bend at (50, 30), so its points are written, in contrast to the two-point
    // dependency in DiagramViews.
    EXPECT_NE(usesView.find("vertices"), wxString::npos);
    EXPECT_NE(usesView.find("client     \t@5"), wxString::npos);
    EXPECT_NE(usesView.find("supplier   \t@6"), wxString::npos);

    // A diagram of no mechanism names none: an empty value would take the
    // next property's name on reading.
    EXPECT_EQ(Block(text, "(object InteractionDiagram \"Loose\"").find("mechanism_ref"), wxString::npos);
    const wxString owned = Block(text, "(object InteractionDiagram \"Owned\"");
    EXPECT_EQ(owned.find("mechanism_ref\t\n"), wxString::npos);
    const wxString self = Block(owned, "(object SelfMessView");
    // The geometry x=40;y=90 divided by 0.38 gives (105, 237). With no points to tell them apart,
    // origin and terminus are the same.
    EXPECT_NE(self.find("origin     \t(105, 237)"), wxString::npos) << "no points: the layout point";
    EXPECT_NE(self.find("terminus   \t(105, 237)"), wxString::npos);

    const wxString stateDiagram = Block(text, "(object State_Diagram \"States\"");
    const wxString outerView = Block(stateDiagram, "(object StateView \"Normal\" \"Outer\"");
    // The first line of the view ends in its number, so the part after the last blank is the
    // reference, such as @2. Taking it from the text keeps the check independent of how many
    // numbers were used before.
    const wxString outerReference = outerView.BeforeFirst('\n').AfterLast(' ');
    const wxString innerView = Block(stateDiagram, "(object StateView \"Normal\" \"Inner\"");
    EXPECT_NE(innerView.find("Parent_View\t" + outerReference + "\n"), wxString::npos) << U8(outerReference);
    const wxString selfTransition = Block(stateDiagram, "(object SelfTransView");
    ASSERT_FALSE(selfTransition.empty());
    // A transition from a state to itself is written without its points, even though the record
    // has three of them.
    EXPECT_EQ(selfTransition.find("vertices"), wxString::npos);
    EXPECT_EQ(selfTransition.find("x_offset"), wxString::npos);
}

} // namespace kv_test_rose_export
