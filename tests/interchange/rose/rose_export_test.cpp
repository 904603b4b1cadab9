// What the Rose export writes for the model: classifiers, members and
// relationships, mechanisms and state machines, diagram and line views, and
// the read-back of an exported model through the petal reader and the Rose
// import.

#include "RoseImportFixture.h"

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

namespace kv_test_rose_export {

class RoseExportModel : public RoseImportTest
{
protected:
    void SetUp() override
    {
        RoseImportTest::SetUp();
        kvtest::UseFixedClock(wxDateTime(1, wxDateTime::Jan, 2026, 10, 0, 0));
    }

    MPackage* View(const wxString& name) { return static_cast<MPackage*>(Find(name)); }

    template <typename T>
    T* Add(MContainer* owner, T* element)
    {
        EXPECT_TRUE(owner->AddOwned(element, true)) << U8(element->GetName());
        return element;
    }
    MClass* AddClass(MContainer* owner, const wxString& name, MElementKind kind = MKind::Class)
    {
        return Add(owner, new MClass(kind, name));
    }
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
    template <typename T>
    T* Relate(MContainer* owner, T* relationship, MElement* source, MElement* target)
    {
        relationship->m_sourceUuid = source->GetUuid();
        relationship->m_targetUuid = target->GetUuid();
        return Add(owner, relationship);
    }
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
    MDiagramItem* Node(MDiagram* diagram, const MElement* element, const wxString& shape, int x, int y, int w,
                       int h)
    {
        auto record = std::make_unique<MDiagramElement>(wxString());
        record->m_elementUuid = element ? element->GetUuid() : wxString();
        record->m_shapeClass = shape;
        record->m_geometry = wxString::Format("x=%d;y=%d;width=%d;height=%d", x, y, w, h);
        if (element)
            record->SetTag("name", element->GetName());
        record->m_order = static_cast<int>(diagram->m_items.size()) + 1;
        diagram->m_items.push_back(std::move(record));
        return diagram->m_items.back().get();
    }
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

    wxString Export(MPackage* package = nullptr)
    {
        Model().ConnectAllRelationships();
        AX_RoseExport exporter;
        EXPECT_TRUE(exporter.Export(package ? package : Root(), m_out.File("model.mdl")));
        EXPECT_EQ(U8(exporter.Warnings()), "");
        std::string bytes;
        EXPECT_TRUE(TextFile::ReadBytes(m_out.File("model.mdl"), bytes));
        wxString text(bytes.data(), wxCSConv("windows-1252"), bytes.size());
        text.Replace("\r\n", "\n");
        return text;
    }
    // The object that starts with the header line, up to its closing line
    // (the first later line at its indentation or less).
    static wxString Block(const wxString& text, const wxString& header)
    {
        const size_t start = text.find(header);
        if (start == wxString::npos)
            return wxString();
        const size_t lineStart = text.rfind('\n', start) + 1;
        size_t indent = 0;
        while (text[lineStart + indent] == ' ')
            ++indent;
        size_t end = text.find('\n', start);
        while (end != wxString::npos && end + 1 < text.length()) {
            size_t blanks = 0;
            while (end + 1 + blanks < text.length() && text[end + 1 + blanks] == ' ')
                ++blanks;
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
    EXPECT_NE(text.find("(object Class \n"), wxString::npos) << "an unnamed class";
    EXPECT_NE(Block(text, "(object Class \n").find("exportControl\t\"\")"), wxString::npos) << "package visibility";
    const wxString interfaceBlock = Block(text, "(object Class \"I\"");
    EXPECT_NE(interfaceBlock.find("stereotype \t\"Interface\""), wxString::npos);
    EXPECT_EQ(interfaceBlock.find("\"interface\""), wxString::npos);
    const wxString actorBlock = Block(text, "(object Class \"User\"");
    EXPECT_NE(actorBlock.find("stereotype \t\"Actor\""), wxString::npos);
    EXPECT_EQ(actorBlock.find("exportControl"), wxString::npos);
    EXPECT_EQ(actorBlock.find("nestedClasses"), wxString::npos);
    const wxString countBlock = Block(text, "(object ClassAttribute \"count\"");
    EXPECT_NE(countBlock.find("type       \t\"int\""), wxString::npos);
    EXPECT_EQ(countBlock.find("quidu"), wxString::npos);
    EXPECT_NE(countBlock.find("exportControl\t\"Private\""), wxString::npos);
    EXPECT_NE(countBlock.find("static     \tTRUE"), wxString::npos);
    EXPECT_NE(Block(text, "(object ClassAttribute \"owner\"").find("quidu"), wxString::npos);
    const wxString parameterBlock = Block(text, "(object Parameter \"n\"");
    EXPECT_NE(parameterBlock.find("type       \t\"\""), wxString::npos);
    EXPECT_NE(parameterBlock.find("initv      \t\"\""), wxString::npos);
    const wxString machineBlock = Block(text, "(object Class \"Machine\"");
    EXPECT_LT(machineBlock.find("nestedClasses\t(list nestedClasses)"), machineBlock.find("statemachine"));
    EXPECT_NE(text.find("(object module \"Lib\" \"NotAModuleType\" \"NotAModulePart\""), wxString::npos);
    EXPECT_EQ(Block(text, "(object module \"Lib\"").find("quid"), wxString::npos);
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
    off->m_generate = false;
    Relate(p, new MDependency("uses"), derived, hidden);
    MAssociation* association = Associate(p, "", base, "", derived, "many");
    association->m_end2.m_multiplicity = "0..*";
    association->m_end2.m_navigable = true;
    association->m_end2.m_aggregation = 2;
    Associate(inner, "nestedLink", inner, "a", base, "b");

    const wxString text = Export();
    const wxString derivedBlock = Block(text, "(object Class \"Derived\"");
    EXPECT_NE(derivedBlock.find("superclasses\t(list inheritance_relationship_list"), wxString::npos);
    EXPECT_NE(derivedBlock.find("used_nodes \t(list uses_relationship_list"), wxString::npos);
    EXPECT_EQ(Block(text, "(object Class \"Base\"").find("superclasses"), wxString::npos);
    EXPECT_EQ(Block(text, "(object Class \"Hidden\"").find("superclasses"), wxString::npos) << "generate off";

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
    EXPECT_NE(diagram.find("location   \t(657, 421)"), wxString::npos);
    EXPECT_EQ(diagram.find("(object Destruction_Marker @4"), wxString::npos) << "A has no stop";
    const wxString view = Block(diagram, "(object InterMessView \"\" @7");
    EXPECT_NE(view.find("origin     \t(657, 315)"), wxString::npos);
    EXPECT_NE(view.find("terminus   \t(131, 315)"), wxString::npos);
    EXPECT_NE(view.find("client     \t@5"), wxString::npos);
    EXPECT_NE(view.find("supplier   \t@3"), wxString::npos);
    EXPECT_NE(view.find("ordinal    \t0"), wxString::npos);
}

TEST_F(RoseExportModel, StateMachines)
{
    MPackage* design = View("DesignView");
    auto* machine = Add(design, new MStateMachine("Life"));
    Add(design, new MStateMachine("Second"));
    auto* start = Add(machine, new MPseudoState(0, ""));
    auto* on = Add(machine, new MState("On"));
    auto* inner = Add(on, new MState("Deep"));
    (void)inner;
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
    EXPECT_NE(startBlock.find("condition  \t\"ready\""), wxString::npos);
    EXPECT_NE(startBlock.find("type       \t\"StartState\""), wxString::npos);
    const wxString onBlock = Block(text, "(object State \"On\"");
    EXPECT_LT(onBlock.find("type       \t\"Normal\""), onBlock.find("(object State_Machine \"Statemachine\""));
    EXPECT_NE(onBlock.find("(object State \"Deep\""), wxString::npos);
    EXPECT_NE(onBlock.find("(object action \"log()\""), wxString::npos);
    // Every object of no element of its own carries the one "NEW" quid.
    wxString newQuid;
    size_t at = 0;
    int seen = 0;
    while ((at = text.find("(object Event", at)) != wxString::npos) {
        const wxString block = Block(text.Mid(at), "(object Event");
        const wxString quid = block.AfterFirst('"').AfterFirst('"').AfterFirst('"').BeforeFirst('"');
        if (newQuid.empty())
            newQuid = quid;
        EXPECT_EQ(U8(quid), U8(newQuid));
        ++seen;
        ++at;
    }
    EXPECT_GE(seen, 2);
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
    auto* dependency = Relate(design, new MDependency(""), sub, design);
    MDiagram* diagram = AddDiagram(design, DiagramKind::Class, "Main");
    Node(diagram, shape, "AX_ClassShape", 100, 50, 80, 40);
    Node(diagram, sub, "AX_PackageShape", 100, 50, 80, 40);
    Node(diagram, control, "AX_ClassShape", 300, 50, 80, 40);
    Node(diagram, iface, "AX_ClassShape", 300, 200, 80, 40)->SetTag("flags", "autosize=false");
    Node(diagram, nullptr, "AX_NoteShape", 10, 10, 40, 20)->SetTag("contents", "a\nb");
    Line(diagram, association, "AX_AssociationShape", 3,
         "p0=(0.00,0.00);p1=(100.00,0.00);p2=(100.00,100.00);p3=(200.00,100.00)");
    Line(diagram, dependency, "AX_DependencyShape", 5, "p0=(0.00,0.00);p1=(9.00,9.00)")->SetTag("straight", "1");
    AddDiagram(design, DiagramKind::Activity, "Flow");

    const wxString text = Export();
    EXPECT_EQ(text.find("\"Flow\""), wxString::npos);
    const wxString shapeView = Block(text, "(object ClassView \"Class\" \"Shape\" @");
    EXPECT_NE(shapeView.find("location   \t(263, 131)"), wxString::npos);
    EXPECT_NE(shapeView.find("width      \t210"), wxString::npos);
    EXPECT_NE(shapeView.find("height     \t105"), wxString::npos);
    EXPECT_NE(shapeView.find("autoResize \tTRUE"), wxString::npos);
    const wxString packageView = Block(text, "(object CategoryView \"Sub\" @");
    EXPECT_NE(packageView.find("location   \t(157, 78)"), wxString::npos);
    EXPECT_EQ(packageView.find("annotation"), wxString::npos);
    EXPECT_NE(Block(text, "(object ClassView \"Class\" \"Ctl\"").find("icon       \t\"control\""), wxString::npos);
    const wxString interfaceView = Block(text, "(object ClassView \"Class\" \"If\"");
    EXPECT_EQ(interfaceView.find("icon "), wxString::npos);
    EXPECT_EQ(interfaceView.find("autoResize"), wxString::npos);
    EXPECT_NE(Block(text, "(object NoteView @").find("nlines     \t2"), wxString::npos);

    const wxString first = Block(text, "(object RoleView \"s\" @");
    EXPECT_NE(first.find("(263, 131)\n"), wxString::npos);
    EXPECT_LT(first.find("(263, 131)"), first.find("(263, 0)"));
    EXPECT_LT(first.find("(263, 0)"), first.find("(0, 0)"));
    const wxString second = Block(text, "(object RoleView \"c\" @");
    EXPECT_LT(second.find("(263, 131)"), second.find("(263, 263)"));
    EXPECT_LT(second.find("(263, 263)"), second.find("(526, 263)"));
    const wxString import = Block(text, "(object ImportView \"\" @");
    EXPECT_NE(import.find("line_style \t3"), wxString::npos);
    EXPECT_EQ(import.find("vertices"), wxString::npos);
    EXPECT_EQ(import.find("stereotype"), wxString::npos);
}

TEST(RoseExportRoles, PointsSplitAtTheMiddleSegment)
{
    MDiagramLine record{wxString()};
    struct Case
    {
        std::vector<MPoint> points;
        std::vector<MPoint> first;
        std::vector<MPoint> second;
    };
    const Case cases[] = {
        {{{5, 5}}, {}, {}},
        {{{0, 0}, {10, 0}, {10, 10}}, {}, {{0, 0}, {10, 0}, {10, 10}}},
        {{{0, 0}, {100, 0}, {100, 100}, {200, 100}},
         {{100, 50}, {100, 0}, {0, 0}},
         {{100, 50}, {100, 100}, {200, 100}}},
        {{{0, 0}, {10, 0}, {20, 0}, {25, 0}, {35, 7}}, {{15, 0}, {10, 0}, {0, 0}}, {{15, 0}, {20, 0}, {25, 0}, {35, 7}}},
    };
    for (const Case& c : cases) {
        std::vector<MPoint> first;
        std::vector<MPoint> second;
        AX_RoseExport::SplitRolePoints(record, c.points, first, false, nullptr);
        AX_RoseExport::SplitRolePoints(record, c.points, second, true, nullptr);
        EXPECT_EQ(first, c.first) << c.points.size();
        EXPECT_EQ(second, c.second) << c.points.size();
    }
}

} // namespace kv_test_rose_export
