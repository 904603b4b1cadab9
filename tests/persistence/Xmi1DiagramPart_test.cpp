// The diagram part of the tool's older (XMI 1.x) model files read into the
// model's diagram records.

#include "XmiDiagramTestSupport.h"

#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MControlNode.h"
#include "model/MDiagramKind.h"
#include "model/MStateMachine.h"
#include "persistence/AX_XmiDiagramProcessor.h"
#include "persistence/IXmi1Interchange.h"

#include <libxml/parser.h>

#include <map>
#include <memory>

using namespace xmitest;

namespace {

std::string U8(const wxString& text) { return text.utf8_string(); }

std::string TagOf(const MElement& element, const wxString& name)
{
    wxString value = "<none>";
    element.GetTag(name, value);
    return U8(value);
}

// Fixed ids, so that the XML of a test can name the package and the class as text before anything
// is looked up in the model.
const wxString kPackage = "kv:00000000-0000-0000-0000-0000000000a1";
const wxString kClass = "kv:00000000-0000-0000-0000-0000000000a2";

// Builds one diagram element around `inner`, which goes in verbatim and so must be well-formed XML
// itself. The name "D", the geometry "g" and the zoom "100" are fixed because tests compare
// against them. A test that puts several diagrams into one document passes its own ids, since the
// default id is the same on each call.
std::string Diagram(const std::string& kind, const wxString& owner, const std::string& inner,
                    const std::string& id = "kv:00000000-0000-0000-0000-0000000000d1")
{
    return "<UML:Diagram xmi.id=\"" + id + "\" name=\"D\" kind=\"" + kind + "\" owner=\"" + U8(owner) +
           "\" geometry=\"g\" zoom=\"100\">" + inner + "</UML:Diagram>";
}

// Fixture with a small tree, Root > P > C, and a task that outlives the call to Resolve. A test
// can therefore fill the task first (the uuid map), run the reader, then look at the error text,
// the trace text and the model.
class Xmi1DiagramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both elements get their fixed id before they join the tree, so they enter it under the
        // id that the documents refer to.
        m_model.NameRoot("Root");
        m_package = new MPackage("P");
        m_package->m_uuid = kPackage;
        Add<MContainer>(m_model.Root(), m_package);
        m_class = new MClass(MKind::Class, "C");
        m_class->m_uuid = kClass;
        Add<MContainer>(m_package, m_class);
    }
    void TearDown() override
    {
        if (m_document)
            xmlFreeDoc(m_document);
    }

    // Runs the reader on the first element inside "XMI.extensions" of a
    // document made of `diagrams`.
    bool Resolve(const std::string& diagrams, int build = 1401, bool import = false)
    {
        // A test may call Resolve twice. The document of the earlier call is released here, and
        // the last one in TearDown.
        if (m_document)
            xmlFreeDoc(m_document);
        // The UML prefix has to be declared: libxml2 then splits it off and a node's name is the
        // local part. That is why the expected messages say "Drawing" and not "UML:Drawing".
        const std::string xml = "<XMI xmi.version=\"1.2\" xmlns:UML=\"org.omg.xmi.namespace.UML\">"
                                "<XMI.extensions xmi.extender=\"Korvanta\">" +
                                diagrams + "</XMI.extensions></XMI>";
        // XML_PARSE_NOBLANKS drops the whitespace between elements. The reader is handed nodes by
        // their place in the tree, and the raw strings in the tests contain line breaks that would
        // otherwise turn up as text nodes among the siblings.
        m_document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        EXPECT_NE(m_document, nullptr);
        // The default build, 1401, lies above both limits that the old shape cases probe (600 and
        // 850), so tests that give no build get no conversion of old shapes. `import` sets the
        // task's foreign flag.
        m_task.model = &m_model.Model();
        m_task.buildNumber = build;
        m_task.foreign = import;
        // The first child of the root is "XMI.extensions"; the reader starts at the first child of
        // that, for example UML:Diagrams.
        xmlNodePtr extensions = xmlDocGetRootElement(m_document)->children;
        AX_XmiDiagramProcessor processor(&m_task);
        return processor.ResolveDiagrams(extensions->children);
    }
    // Returns a value, so it can't use ASSERT, which needs a void function. An empty owner gives a
    // recorded failure and null, which the callers stop on with ASSERT_NE; with several diagrams
    // the failure is recorded and the first one is returned.
    MDiagram* Only(MContainer* owner)
    {
        EXPECT_EQ(owner->m_diagrams.size(), 1u);
        return owner->m_diagrams.empty() ? nullptr : static_cast<MDiagram*>(owner->m_diagrams[0]);
    }

    // Declared before m_task, which is given the address of the model, so the task is destroyed
    // first.
    TestModel m_model;
    MPackage* m_package = nullptr;
    MClass* m_class = nullptr;
    AX_PTask m_task;
    xmlDocPtr m_document = nullptr;
};

// One diagram carries a tag, a record and a line, each with a tag of its own, to show that tags
// land on the element that encloses them. The line's modelElement "g1" names nothing in the model,
// and the load still succeeds.
TEST_F(Xmi1DiagramTest, DiagramWithRecordsLinesAndTags)
{
    ASSERT_TRUE(Resolve("<UML:Diagrams>" +
                        Diagram("Class Diagram", kPackage,
                                R"(<UML:Diagram.taggedValue><UML:TaggedValue tag="grid" value="10"/></UML:Diagram.taggedValue>
<UML:Diagram.elements>
  <UML:DiagramElement vcode="VClass" xmi.id="r1" name="C" modelElement=")" + U8(kClass) +
                                    R"(" geometry="x=1;y=2" parent="" order="3">
    <UML:DiagramElement.taggedValue><UML:TaggedValue tag="fill" value="red"/></UML:DiagramElement.taggedValue>
  </UML:DiagramElement>
</UML:Diagram.elements>
<UML:Diagram.lines>
  <UML:DiagramLine vcode="VGeneralization" rstype="RSGeneralization" xmi.id="l1" modelElement="g1" geometry="p">
    <UML:DiagramLine.taggedValue><UML:TaggedValue tag="sourceId" value="r1"/></UML:DiagramLine.taggedValue>
  </UML:DiagramLine>
</UML:Diagram.lines>)") +
                        "</UML:Diagrams>"))
        << U8(m_task.errorText);
    MDiagram* diagram = Only(m_package);
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->m_diagramKind, DiagramKind::Class);
    EXPECT_EQ(U8(diagram->m_uuid), "kv:00000000-0000-0000-0000-0000000000d1");
    EXPECT_EQ(U8(diagram->m_geometry), "g");
    EXPECT_EQ(U8(diagram->m_zoom), "100");
    EXPECT_EQ(TagOf(*diagram, "grid"), "10");
    // Records and lines share one list. The elements container comes first in the document, so the
    // record is item 0 and the line item 1; the casts below depend on that order.
    ASSERT_EQ(diagram->m_items.size(), 2u);
    const auto& node = static_cast<const MDiagramElement&>(*diagram->m_items[0]);
    EXPECT_EQ(U8(node.m_shapeClass), "AX_ClassShape");
    EXPECT_EQ(node.m_elementUuid, kClass);
    EXPECT_EQ(U8(node.m_geometry), "x=1;y=2");
    EXPECT_EQ(node.m_order, 3);
    EXPECT_EQ(TagOf(node, "fill"), "red");
    const auto& line = static_cast<const MDiagramLine&>(*diagram->m_items[1]);
    EXPECT_EQ(line.m_kind, MKind::DiagramLine);
    EXPECT_EQ(line.m_lineKind, 6);
    EXPECT_EQ(U8(line.m_uuid), "l1");
    EXPECT_EQ(TagOf(line, "sourceId"), "r1");
    // The trace text is the same after a load that fails, see FailsWithItsMessage.
    EXPECT_EQ(U8(m_task.traceText), "XMI.extensions");
}

// One diagram name, the number it must be read as, and the kind of owner it is placed under.
struct KindCase
{
    const char* name;
    int kind;
    // Statemachine and Collaboration make the test add such a container to the package; other
    // values leave the package itself as the owner.
    MElementKind owner;
};

class Xmi1DiagramKind : public Xmi1DiagramTest, public ::testing::WithParamInterface<KindCase>
{};

// The older names of two kinds are read as the kinds they became.
TEST_P(Xmi1DiagramKind, ReadsTheKindByItsName)
{
    // The owner has to accept the kind of diagram, as a refused one fails the load. An added
    // container keeps the id it was created with, and that id is written into the document.
    MContainer* owner = m_package;
    if (GetParam().owner == MKind::Statemachine)
        owner = Add<MContainer>(m_package, new MStateMachine("sm"));
    else if (GetParam().owner == MKind::Collaboration)
        owner = Add<MContainer>(m_package, new MCollaboration("co"));
    ASSERT_TRUE(Resolve("<UML:Diagrams>" + Diagram(GetParam().name, owner->m_uuid, "") + "</UML:Diagrams>"))
        << U8(m_task.errorText);
    MDiagram* diagram = Only(owner);
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->m_diagramKind, GetParam().kind);
}

// Both "Statechart Diagram" and "State Machine Diagram" must give 13, so the two spellings end in
// the same kind.
INSTANTIATE_TEST_SUITE_P(Names, Xmi1DiagramKind,
                         ::testing::Values(KindCase{"Statechart Diagram", 13, MKind::Statemachine},
                                           KindCase{"State Machine Diagram", 13, MKind::Statemachine},
                                           KindCase{"Collaboration Diagram", 9, MKind::Collaboration},
                                           KindCase{"Use Case Diagram", 12, MKind::Package}));

// `diagrams` is a std::string because Diagram() composes it at run time. `label` becomes the end
// of the test's name, so labels must be unique and hold only letters, digits and underscores.
struct ErrorCase
{
    const char* label;
    std::string diagrams;
    const char* error;
};

class Xmi1DiagramError : public Xmi1DiagramTest, public ::testing::WithParamInterface<ErrorCase>
{};

TEST_P(Xmi1DiagramError, FailsWithItsMessage)
{
    EXPECT_FALSE(Resolve(GetParam().diagrams));
    EXPECT_EQ(U8(m_task.errorText), GetParam().error);
    EXPECT_EQ(U8(m_task.traceText), "XMI.extensions");
}

// Each document is valid up to the one point it tests: "Plan" has an owner that exists, and
// "nowhere" comes with a known kind. Errors inside a diagram give the diagram's name, the "D" from
// Diagram(), while a wrong node in its place is reported by the node's name.
INSTANTIATE_TEST_SUITE_P(
    Messages, Xmi1DiagramError,
    ::testing::Values(
        ErrorCase{"UnknownKind", "<UML:Diagrams>" + Diagram("Plan", kPackage, "") + "</UML:Diagrams>",
                  "Unknown diagram kind: Plan"},
        ErrorCase{"MissingOwner", "<UML:Diagrams>" + Diagram("Class Diagram", "nowhere", "") + "</UML:Diagrams>",
                  "Cannot find diagram owner: nowhere"},
        ErrorCase{"NotADiagram", "<UML:Diagrams><UML:Drawing/></UML:Diagrams>",
                  "Error parsing diagram at node Drawing"},
        ErrorCase{"NotARecord",
                  "<UML:Diagrams>" +
                      Diagram("Class Diagram", kPackage, "<UML:Diagram.elements><UML:Shape/></UML:Diagram.elements>") +
                      "</UML:Diagrams>",
                  "Error parsing diagram element for diagram D"},
        ErrorCase{"NotALine",
                  "<UML:Diagrams>" +
                      Diagram("Class Diagram", kPackage, "<UML:Diagram.lines><UML:Shape/></UML:Diagram.lines>") +
                      "</UML:Diagrams>",
                  "Error parsing diagram line for diagram D"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.label); });

// The attribute is in the model, so its id is found; the load fails one step later than for an
// unknown owner and has its own message.
TEST_F(Xmi1DiagramTest, OwnerThatIsNoContainerFails)
{
    auto* attribute = new MAttribute("size");
    m_class->AddAttribute(attribute, true);
    EXPECT_FALSE(Resolve("<UML:Diagrams>" + Diagram("Class Diagram", attribute->m_uuid, "") + "</UML:Diagrams>"));
    EXPECT_EQ(U8(m_task.errorText), "Diagram owner is not a container: " + U8(attribute->m_uuid));
}

// A diagram its owner may not hold would be lost on the next save.
TEST_F(Xmi1DiagramTest, DiagramTheOwnerRefusesFailsTheLoad)
{
    // A class is a container and has a diagram list, so the owner check passes and the refusal
    // comes from adding the diagram. The list must stay empty afterwards.
    EXPECT_FALSE(Resolve("<UML:Diagrams>" + Diagram("Class Diagram", kClass, "") + "</UML:Diagrams>"));
    EXPECT_EQ(U8(m_task.errorText), "Not allowed to add Class Diagram D under Class C!");
    EXPECT_TRUE(m_class->m_diagrams.empty());
}

// Interaction diagrams of the older files hang on the package; they move into
// its collaboration "main" where there is one.
TEST_F(Xmi1DiagramTest, InteractionDiagramMovesIntoTheMainCollaboration)
{
    // "other" is added ahead of "main", so taking the first collaboration would fail the test. Of
    // the three diagrams just s1 moves: s2 already belongs to a collaboration, and c1 is no
    // interaction diagram.
    Add<MContainer>(m_package, new MCollaboration("other"));
    auto* main = Add<MContainer>(m_package, new MCollaboration("main"));
    auto* talk = Add<MContainer>(m_package, new MCollaboration("talk"));
    ASSERT_TRUE(Resolve("<UML:Diagrams>" + Diagram("Sequence Diagram", kPackage, "", "s1") +
                        Diagram("Sequence Diagram", talk->m_uuid, "", "s2") +
                        Diagram("Class Diagram", kPackage, "", "c1") + "</UML:Diagrams>"))
        << U8(m_task.errorText);
    ASSERT_EQ(main->m_diagrams.size(), 1u);
    EXPECT_EQ(U8(main->m_diagrams[0]->m_uuid), "s1");
    ASSERT_EQ(talk->m_diagrams.size(), 1u);
    EXPECT_EQ(U8(talk->m_diagrams[0]->m_uuid), "s2");
    ASSERT_EQ(m_package->m_diagrams.size(), 1u);
    EXPECT_EQ(U8(m_package->m_diagrams[0]->m_uuid), "c1");
}

struct OldShapeCase
{
    int build;
    const char* viewCode;
    const char* shapeClass;
    const char* nodeType;
};

class Xmi1OldShape : public Xmi1DiagramTest, public ::testing::WithParamInterface<OldShapeCase>
{};

TEST_P(Xmi1OldShape, ConvertedByTheBuild)
{
    // The same control node is behind the record in each case, so differences in the result come
    // from the view code and the build alone.
    MElement* node = new MControlNode(2, "fork");
    Add(static_cast<MContainer*>(m_package), node);
    const std::string records = std::string("<UML:Diagram.elements><UML:DiagramElement vcode=\"") +
                                GetParam().viewCode + "\" xmi.id=\"r\" modelElement=\"" + U8(node->m_uuid) +
                                "\"/></UML:Diagram.elements>";
    ASSERT_TRUE(Resolve("<UML:Diagrams>" + Diagram("Activity Diagram", kPackage, records) + "</UML:Diagrams>",
                        GetParam().build))
        << U8(m_task.errorText);
    MDiagram* diagram = Only(m_package);
    ASSERT_NE(diagram, nullptr);
    ASSERT_EQ(diagram->m_items.size(), 1u);
    EXPECT_EQ(U8(diagram->m_items[0]->m_shapeClass), GetParam().shapeClass);
    wxString nodeType = "<none>";
    diagram->m_items[0]->GetTag("cnodetype", nodeType);
    EXPECT_EQ(U8(nodeType), GetParam().nodeType);
}

// The cases sit in pairs on either side of a limit. VBranch at build 599 becomes a control node
// shape with tag 5, and at 600 keeps its branch shape without a tag. VActState changes at the same
// limit but gets no tag; VObject changes at 850.
INSTANTIATE_TEST_SUITE_P(Builds, Xmi1OldShape,
                         ::testing::Values(OldShapeCase{599, "VBranch", "AX_ControlNodeShape", "5"},
                                           OldShapeCase{600, "VBranch", "AX_BranchShape", "<none>"},
                                           OldShapeCase{599, "VActState", "AX_ActionShape", "<none>"},
                                           OldShapeCase{600, "VActState", "AX_ActStateShape", "<none>"},
                                           OldShapeCase{849, "VObject", "AX_ControlNodeShape", "6"},
                                           OldShapeCase{850, "VObject", "AX_ObjectShape", "<none>"}));

// A tag container stops at an element that is not a tagged value; a record
// whose first child is not its container gets no tagged values; the load
// goes on in both cases.
TEST_F(Xmi1DiagramTest, OddTagsAreLeftWithoutFailingTheLoad)
{
    // Tag "a" stands before UML:Other and is read, "b" stands after it and is not. In the record
    // UML:Note comes first, so the container with "c" is not looked at.
    ASSERT_TRUE(Resolve("<UML:Diagrams>" +
                        Diagram("Class Diagram", kPackage,
                                R"(<UML:Diagram.taggedValue><UML:TaggedValue tag="a" value="1"/><UML:Other/>
  <UML:TaggedValue tag="b" value="2"/></UML:Diagram.taggedValue>
<UML:Diagram.elements><UML:DiagramElement vcode="VClass" xmi.id="r1"><UML:Note/>
  <UML:DiagramElement.taggedValue><UML:TaggedValue tag="c" value="3"/></UML:DiagramElement.taggedValue>
</UML:DiagramElement></UML:Diagram.elements>)") +
                        "</UML:Diagrams>"))
        << U8(m_task.errorText);
    MDiagram* diagram = Only(m_package);
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(TagOf(*diagram, "a"), "1");
    EXPECT_EQ(diagram->FindTaggedValue("b"), nullptr);
    ASSERT_EQ(diagram->m_items.size(), 1u);
    EXPECT_TRUE(diagram->m_items[0]->m_taggedValues.empty());
}

// Names beyond Latin-1 keep their letters (no "ERRCON" placeholder).
TEST_F(Xmi1DiagramTest, NamesBeyondLatin1AreKept)
{
    // Written out by hand because Diagram() fixes the name. The two bytes are the UTF-8 form of a
    // Greek capital delta; the document declares no encoding, so it is parsed as UTF-8.
    ASSERT_TRUE(Resolve("<UML:Diagrams><UML:Diagram xmi.id=\"d\" name=\"\xCE\x94 plan\" kind=\"Class Diagram\" owner=\"" +
                        U8(kPackage) + "\"/></UML:Diagrams>"))
        << U8(m_task.errorText);
    MDiagram* diagram = Only(m_package);
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(U8(diagram->GetName()), "\xCE\x94 plan");
}

TEST_F(Xmi1DiagramTest, OtherElementThanDiagramsIsPassedOver)
{
    // The inner diagram has neither kind nor owner and would fail if it were read, so success
    // shows that the whole subtree is skipped.
    EXPECT_TRUE(Resolve("<UML:Layouts><UML:Diagram/></UML:Layouts>"));
    EXPECT_TRUE(m_package->m_diagrams.empty());
    EXPECT_EQ(U8(m_task.errorText), "");
}

// On the import road the document's ids go through the uuid map and the ids
// the model holds already are renewed, so the same diagrams imported twice
// never share an id.
TEST_F(Xmi1DiagramTest, ImportedTwiceRegistersNoIdTwice)
{
    const std::string diagrams =
        "<UML:Diagrams>" +
        Diagram("Class Diagram", "p-doc",
                "<UML:Diagram.elements><UML:DiagramElement vcode=\"VClass\" xmi.id=\"r1\" modelElement=\"c-doc\"/>"
                "<UML:DiagramElement vcode=\"VNote\" xmi.id=\"r2\"><UML:DiagramElement.taggedValue>"
                "<UML:TaggedValue tag=\"parentId\" value=\"r1\"/></UML:DiagramElement.taggedValue>"
                "</UML:DiagramElement></UML:Diagram.elements>") +
        "</UML:Diagrams>";
    // Maps ids of the document to ids of the model: the owner "p-doc" resolves to the package and
    // "c-doc" to the class. The map belongs to the task and so serves both imports.
    m_task.uuidMap["p-doc"] = kPackage;
    m_task.uuidMap["c-doc"] = kClass;
    ASSERT_TRUE(Resolve(diagrams, 1401, true)) << U8(m_task.errorText);
    ASSERT_TRUE(Resolve(diagrams, 1401, true)) << U8(m_task.errorText);
    ASSERT_EQ(m_package->m_diagrams.size(), 2u);
    std::map<wxString, int> counts;
    // Counts ids through the tree from the root. The second import brings the same diagram, r1 and
    // r2 again, so a count of 2 would mean that an id was not renewed.
    CountUuids(m_model.Root(), counts);
    for (const auto& [uuid, count] : counts)
        EXPECT_EQ(count, 1) << U8(uuid);
    // Renewing ids must not touch references to model elements: the record of the second copy
    // still points to the one class.
    auto* second = static_cast<MDiagram*>(m_package->m_diagrams[1]);
    EXPECT_EQ(second->m_items[0]->m_elementUuid, kClass);
}

} // namespace
