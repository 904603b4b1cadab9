/*
 * Checks what happens to diagrams between a model in memory and a model file: the exact text
 * written, the records read back, and the messages when a save or load is refused. One group of
 * tests builds a small model or writes a file by hand and goes through Save and Load, which wrap
 * AX_XmiManager. The tests at the end call AX_XmiDiagramProcessor2X directly, with an AX_PITask
 * that carries the model, the build number and the error text. The fixed ids tie both sides
 * together, since owners, shown elements and expected texts are named by the same small numbers.
 */
#include "XmiDiagramTestSupport.h"

#include "model/MControlNode.h"
#include "model/MDiagramKind.h"
#include "persistence/AX_PITask.h"
#include "persistence/AX_XmiDiagramProcessor2X.h"
#include "persistence/AX_XmlDocument.h"
#include "persistence/AX_XmlParser.h"
#include "support/FakePrompt.h"

#include <wx/filename.h>

#include <algorithm>
#include <ostream>

namespace {

using namespace xmitest;

// Pads the number to twelve digits, so Id(3) ends in 000000000003. The result has 39 characters,
// three for "kv:" and 36 for the rest, which is also the length expected of a generated id further
// down.
wxString Id(int n)
{
    return wxString::Format("kv:00000000-0000-0000-0000-%012d", n);
}

// The part of a saved file from "<visualContainer>" to its end tag.
std::string VisualContainer(const std::string& file)
{
    // The two leading spaces belong to the searched text, so the indentation of the first line is
    // part of the comparison.
    const size_t begin = file.find("  <visualContainer>");
    // The line ending is part of the end tag, so a file written with bare line feeds yields an
    // empty string and fails the comparison.
    const std::string endTag = "</visualContainer>\r\n";
    const size_t end = file.find(endTag);
    if (begin == std::string::npos || end == std::string::npos)
        return std::string();
    // The end tag is counted in, so the slice runs up to and including its line ending.
    return file.substr(begin, end + endTag.size() - begin);
}

// Root M (1) / package P (2) / class C (3) with attribute a (4).
struct SmallModel
{
    // Ids are set before the elements are registered or added, because later lookups and the owner
    // and metaid attributes go by these ids. The pointers are plain ones into the model and
    // nothing is deleted here, so the TestModel has to outlive this struct.
    explicit SmallModel(TestModel& model)
    {
        model.Root()->m_uuid = Id(1);
        model.Root()->SetName("M", true);
        model->RegisterElement(model.Root());
        package = new MPackage("P");
        package->m_uuid = Id(2);
        Add(model.Root(), package);
        cls = new MClass(MKind::Class, "C");
        cls->m_uuid = Id(3);
        Add<MClass>(package, cls);
        MAttribute* attribute = new MAttribute("a");
        attribute->m_uuid = Id(4);
        cls->AddAttribute(attribute, true);
    }
    MPackage* package;
    MClass* cls;
};

// Returns the first member of the root with this name, or nullptr if there is none. The cast is
// unchecked, so the name must be that of a package.
MPackage* Package(TestModel& model, const wxString& name)
{
    for (MElement* member : model.Root()->m_members)
        if (member->m_name == name)
            return static_cast<MPackage*>(member);
    return nullptr;
}

// A null owner or an index past the end gives nullptr, so the result of Package can be passed in
// directly and tested once by the caller.
MDiagram* DiagramOf(MContainer* owner, size_t index)
{
    return owner && index < owner->m_diagrams.size() ? static_cast<MDiagram*>(owner->m_diagrams[index])
                                                     : nullptr;
}

// Uses a new manager for each call, so no message is carried over from an earlier save. The
// message is fetched on success and on failure alike, which lets tests print it or compare it.
bool Save(TestModel& model, const wxString& path, wxString* message = nullptr)
{
    AX_XmiManager manager;
    const bool ok = manager.SaveModel(&model.Model(), model.Root(), path, false, false);
    if (message)
        *message = manager.GetMessage();
    // Files are closed and the root's lock handle goes back to -1 before returning, so no stale
    // handle number stays on the root when the same path is opened by another model.
    model->CloseFiles();
    model.Root()->m_lockHandle = -1;
    return ok;
}

// Counterpart of Save: it fills the root of the given model and also gives up the files and the
// lock handle afterwards, whether the load worked or not.
bool Load(TestModel& model, const wxString& path, wxString* message = nullptr)
{
    AX_XmiManager manager;
    const bool ok = manager.LoadModel(&model.Model(), model.Root(), path, false);
    if (message)
        *message = manager.GetMessage();
    model->CloseFiles();
    model.Root()->m_lockHandle = -1;
    return ok;
}

// Three diagrams: one with tags, nodes and a line stored between the nodes,
// one with lines only, one with nothing but its kind.
void BuildDiagrams(SmallModel& small, TestModel& model)
{
    MDiagram* first = AddDiagram(small.package, DiagramKind::Class, "D1", Id(10));
    first->m_geometry = "width=800;height=600";
    first->m_zoom = "inZoom=100;outZoom=100;currZoom=100";
    // The line feed in the value must be written as a character reference; an XML parser would
    // turn a raw line feed in an attribute into a space.
    first->SetTaggedValue("documentation", "two\nlines");
    // A named tag with an empty value is still written, but without a value attribute. The tag
    // with the empty name after it is dropped.
    first->SetTaggedValue("exportFile", "");
    first->SetTaggedValue("", "");
    first->SetTaggedValue("flags", "grid=1");
    AddNodeRecord(first, Id(11), "AX_ClassShape", Id(3), "x=10;y=20;width=100;height=60", 4);
    // The line already names Id(12) as its target although that node is added only afterwards; the
    // ends are plain ids here. The records are thus stored as 11, 13, 12, an order the file does
    // not keep.
    MDiagramLine* line = AddLineRecord(first, Id(13), "AX_RelationshipShape", wxString(), 3, Id(11), Id(12));
    line->m_order = 3;
    MDiagramElement* note = AddNodeRecord(first, Id(12), "AX_NoteShape", wxString(), "x=1;y=2", 0);
    note->m_parentId = Id(11);
    note->m_order = 2;
    note->SetTaggedValue("contents", "a<b");
    MDiagram* second = AddDiagram(small.package, DiagramKind::Package, "only lines", Id(20));
    // Ends that are no ids, here "###", are expected in the file unchanged.
    AddLineRecord(second, Id(21), "AX_NotelinkShape", wxString(), 1, "###", "###");
    AddDiagram(model.Root(), DiagramKind::UseCase, wxString(), Id(30));
}

// Compares the text byte for byte, so a change in attribute order, indentation, escaping or line
// endings fails here. Attributes without content are left out: node 11 has no order, the note has
// no metaid, and the third diagram has no name.
TEST(XmiDiagramPart, WrittenInTheOrderOfTheFormat)
{
    kvtest::UseFixedClock(FixedTime());
    kvtest::TempDir dir;
    TestModel model;
    SmallModel small(model);
    BuildDiagrams(small, model);
    const wxString path = dir.File("diagrams.xkvd");
    wxString message;
    ASSERT_TRUE(Save(model, path, &message)) << message;
    // The two diagrams of P come before the one of the root. A diagram with lines but no nodes
    // still gets an empty elements tag, while one without tags and records is a single closed tag.
    // Line kind 3 appears as RSAssociation and line kind 1 as RSNotelink.
    const std::string expected =
        "  <visualContainer>\r\n"
        "   <diagram name=\"D1\" xmi:id=\"" + Id(10).ToStdString() + "\" kind=\"Class Diagram\" owner=\"" +
        Id(2).ToStdString() + "\" geometry=\"width=800;height=600\" zoom=\"inZoom=100;outZoom=100;currZoom=100\">\r\n"
        "    <tags>\r\n"
        "     <data tag=\"documentation\" value=\"two&#10;lines\"/>\r\n"
        "     <data tag=\"exportFile\"/>\r\n"
        "     <data tag=\"flags\" value=\"grid=1\"/>\r\n"
        "    </tags>\r\n"
        "    <elements>\r\n"
        "     <element vcode=\"VClass\" xmi:id=\"" + Id(11).ToStdString() + "\" metaid=\"" + Id(3).ToStdString() +
        "\" geometry=\"x=10;y=20;width=100;height=60\"/>\r\n"
        "     <element vcode=\"VNote\" xmi:id=\"" + Id(12).ToStdString() + "\" geometry=\"x=1;y=2\" parent=\"" +
        Id(11).ToStdString() + "\" order=\"2\">\r\n"
        "      <data tag=\"contents\" value=\"a&lt;b\"/>\r\n"
        "     </element>\r\n"
        "    </elements>\r\n"
        "    <lines>\r\n"
        "     <line vcode=\"VRelationship\" rstype=\"RSAssociation\" xmi:id=\"" + Id(13).ToStdString() +
        "\" geometry=\"x=0;y=0;elided=0\" order=\"3\">\r\n"
        "      <data tag=\"sourceId\" value=\"" + Id(11).ToStdString() + "\"/>\r\n"
        "      <data tag=\"targetId\" value=\"" + Id(12).ToStdString() + "\"/>\r\n"
        "     </line>\r\n"
        "    </lines>\r\n"
        "   </diagram>\r\n"
        "   <diagram name=\"only lines\" xmi:id=\"" + Id(20).ToStdString() + "\" kind=\"Package Diagram\" owner=\"" +
        Id(2).ToStdString() + "\">\r\n"
        "    <elements/>\r\n"
        "    <lines>\r\n"
        "     <line vcode=\"VNotelink\" rstype=\"RSNotelink\" xmi:id=\"" + Id(21).ToStdString() +
        "\" geometry=\"x=0;y=0;elided=0\">\r\n"
        "      <data tag=\"sourceId\" value=\"###\"/>\r\n"
        "      <data tag=\"targetId\" value=\"###\"/>\r\n"
        "     </line>\r\n"
        "    </lines>\r\n"
        "   </diagram>\r\n"
        "   <diagram xmi:id=\"" + Id(30).ToStdString() + "\" kind=\"Use Case Diagram\" owner=\"" + Id(1).ToStdString() +
        "\"/>\r\n"
        "  </visualContainer>\r\n";
    // Only the diagram part is compared, so changes elsewhere in the file do not disturb this
    // test.
    EXPECT_EQ(VisualContainer(Bytes(path)), expected);
}

TEST(XmiDiagramPart, ModelWithoutDiagramsWritesNoVisualContainer)
{
    kvtest::TempDir dir;
    TestModel model;
    SmallModel small(model);
    const wxString path = dir.File("plain.xkvd");
    ASSERT_TRUE(Save(model, path));
    // Searches for the bare name without brackets, so an empty or self-closed container would be
    // found as well.
    EXPECT_EQ(Bytes(path).find("visualContainer"), std::string::npos);
}

// The original cannot be compared as it stands, because saving drops the empty tag and groups the
// records. It is first brought into the form the file carries, then compared with the reopened
// model.
TEST(XmiDiagramPart, DiagramsReopenEqualWithTheirRecords)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("diagrams.xkvd");
    TestModel original;
    SmallModel small(original);
    BuildDiagrams(small, original);
    ASSERT_TRUE(Save(original, path));
    TestModel reopened;
    wxString message;
    ASSERT_TRUE(Load(reopened, path, &message)) << message;
    // A plain round trip must not put any prompt in front of the user; progress goes to the status
    // texts instead, where both the saving and the resolving text are expected.
    EXPECT_TRUE(kvtest::ThePrompt().Shown().empty());
    const std::vector<wxString>& status = kvtest::ThePrompt().StatusTexts();
    for (const char* text : {"Saving diagrams, please wait...", "Resolving diagrams, please wait..."})
        EXPECT_NE(std::find(status.begin(), status.end(), text), status.end()) << text;
    MPackage* package = Package(reopened, "P");
    ASSERT_NE(package, nullptr);
    ASSERT_EQ(package->m_diagrams.size(), 2u);
    ASSERT_EQ(reopened.Root()->m_diagrams.size(), 1u);
    // Node records come first, lines after them; the drawing order is kept in
    // the order numbers, the empty tag is not written.
    MDiagram* first = DiagramOf(small.package, 0);
    first->RemoveTaggedValue("");
    // Moves the line behind the nodes, from 11, 13, 12 to 11, 12, 13. The pointer is released
    // before its slot is erased, otherwise erasing would destroy the record.
    std::unique_ptr<MDiagramItem> line(static_cast<MDiagramItem*>(first->m_items[1].release()));
    first->m_items.erase(first->m_items.begin() + 1);
    first->AddDiagramElement(line.release());
    for (size_t i = 0; i < 2; ++i) {
        MDiagram* want = DiagramOf(small.package, i);
        MDiagram* got = DiagramOf(package, i);
        EXPECT_TRUE(got->IsEqual(*want)) << want->m_name;
        EXPECT_EQ(got->m_uuid, want->m_uuid);
        EXPECT_EQ(got->m_ownerUuid, want->m_ownerUuid);
        // Being in the package's list is not enough: the reopened model must also find the diagram
        // by its id, and find this very object.
        EXPECT_EQ(reopened->FindElement(want->m_uuid), got);
    }
    EXPECT_TRUE(DiagramOf(reopened.Root(), 0)->IsEqual(*DiagramOf(original.Root(), 0)));
    EXPECT_EQ(DiagramOf(package, 0)->FindTaggedValue("documentation")->m_value, "two\nlines");
}

// One record through a save and an open: what the format keeps and the
// deliberate losses of the format (a record's name is not written, a class
// name the view codes cannot carry, order numbers below 1, line kinds without
// a code of their own).
struct RecordCase
{
    const char* label;
    bool line;
    const char* shapeClass;
    int order;
    int lineKind;
    const char* name;
    const char* readClass;
    int readOrder;
    int readKind;  // symbol kind of a node record, line kind of a line record
};

// GoogleTest finds this overload through the namespace of the type and prints the label in its
// output instead of the raw bytes of the struct.
void PrintTo(const RecordCase& c, std::ostream* out)
{
    *out << c.label;
}

class XmiDiagramRecord : public ::testing::TestWithParam<RecordCase> {};

// Sends one record through a file. Id, shown element and record type must come back unchanged,
// while shape class, order and kind are compared with what the case expects.
TEST_P(XmiDiagramRecord, ReadBackAsTheFormatCarriesIt)
{
    const RecordCase c = GetParam();
    kvtest::TempDir dir;
    const wxString path = dir.File("record.xkvd");
    TestModel original;
    SmallModel small(original);
    MDiagram* diagram = AddDiagram(small.package, DiagramKind::Class, "D", Id(10));
    // The cast on one branch is needed because the two helpers return different pointer types; the
    // other branch then converts to the common base by itself.
    MDiagramItem* record = c.line ? static_cast<MDiagramItem*>(
                                        AddLineRecord(diagram, Id(11), c.shapeClass, Id(3), c.lineKind, "a", "b"))
                                  : AddNodeRecord(diagram, Id(11), c.shapeClass, Id(3), "x=1", 0);
    // Order and name are set directly on the record after it was added, so each case decides them,
    // including values such as -3.
    record->m_order = c.order;
    record->m_name = c.name;
    ASSERT_TRUE(Save(original, path));
    TestModel reopened;
    ASSERT_TRUE(Load(reopened, path));
    MDiagram* read = DiagramOf(Package(reopened, "P"), 0);
    // Stops here if the package, the diagram or its single record is absent, because the next line
    // dereferences them.
    ASSERT_TRUE(read && read->m_items.size() == 1u);
    const MDiagramItem& got = *read->m_items[0];
    EXPECT_EQ(got.m_kind, c.line ? MKind::DiagramLine : MKind::DiagramElement);
    EXPECT_EQ(got.m_uuid, Id(11));
    EXPECT_EQ(got.m_elementUuid, Id(3));
    EXPECT_EQ(got.m_name, "");
    EXPECT_EQ(got.m_shapeClass, c.readClass);
    EXPECT_EQ(got.m_order, c.readOrder);
    // The kind sits in a different field for lines and nodes, so the record is cast according to
    // the case.
    if (c.line)
        EXPECT_EQ(static_cast<const MDiagramLine&>(got).m_lineKind, c.readKind);
    else
        EXPECT_EQ(static_cast<const MDiagramElement&>(got).m_symbolKind, c.readKind);
}

// A view code keeps the part between "AX_" and "Shape", so AX_ClassShape travels as VClass.
// AX_Shape has nothing in between and wxRectShape lacks the prefix, so both come back as
// AX_UnknownShape. Node records are built with 0, and the 4 or 33 read back follows from the shape
// class. Line kinds 4 and 19 come back as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmiDiagramRecord,
    ::testing::Values(
        RecordCase{"ClassShapeGetsItsSymbolKind", false, "AX_ClassShape", 5, 0, "", "AX_ClassShape", 5, 4},
        RecordCase{"ControlNodeShape", false, "AX_ControlNodeShape", 1, 0, "", "AX_ControlNodeShape", 1, 33},
        RecordCase{"ShapeWithoutSymbolKind", false, "AX_PortShape", 0, 0, "", "AX_PortShape", 0, 0},
        RecordCase{"NameIsNotWritten", false, "AX_ClassShape", 1, 0, "named", "AX_ClassShape", 1, 4},
        RecordCase{"ShortClassNameIsUnknown", false, "AX_Shape", 1, 0, "", "AX_UnknownShape", 1, 0},
        RecordCase{"ForeignClassNameIsUnknown", false, "wxRectShape", 1, 0, "", "AX_UnknownShape", 1, 0},
        RecordCase{"NegativeOrderReadsAsZero", false, "AX_ClassShape", -3, 0, "", "AX_ClassShape", 0, 4},
        RecordCase{"TransitionLine", true, "AX_TransitionShape", 7, 13, "", "AX_TransitionShape", 7, 13},
        RecordCase{"ObjectFlowLine", true, "AX_RelationshipShape", 2, 18, "", "AX_RelationshipShape", 2, 18},
        RecordCase{"CommPathLine", true, "AX_RelationshipShape", 2, 16, "", "AX_RelationshipShape", 2, 16},
        RecordCase{"LineKindFourHasNoCode", true, "AX_RelationshipShape", 2, 4, "", "AX_RelationshipShape", 2, 0},
        RecordCase{"LineKindAboveEighteenHasNoCode", true, "AX_RelationshipShape", 2, 19, "", "AX_RelationshipShape", 2, 0}));

// A diagram of a kind outside 1 to 14 fails the save with a clear error
// instead of writing a file that can never be opened; the file is untouched.
class XmiDiagramBadKind : public ::testing::TestWithParam<int> {};

// The valid diagram comes first, so the save has to fail even though one diagram is in order. The
// message must give the path without the root name, the kind and the id.
TEST_P(XmiDiagramBadKind, FailsTheSave)
{
    const int kind = GetParam();
    kvtest::TempDir dir;
    const wxString path = dir.File("bad.xkvd");
    TestModel model;
    SmallModel small(model);
    AddDiagram(small.package, DiagramKind::Class, "fine", Id(10));
    MDiagram* bad = AddDiagram(small.package, DiagramKind::Class, "bad", Id(11));
    // The kind is overwritten after the diagram was added with a valid one, so the save and not
    // the adding has to catch it.
    bad->m_diagramKind = kind;
    wxString message;
    EXPECT_FALSE(Save(model, path, &message));
    EXPECT_EQ(message.ToStdString(), wxString::Format("ERROR: Diagram 'P::bad' has the unknown diagram kind %d (1 "
                                        "to 14 are known); it cannot be saved.\nUuid: %s\nTRACE: "
                                        "xmi:Extension (visualContainer)\n",
                                        kind, Id(11))
                                           .ToStdString());
    EXPECT_FALSE(wxFileName::FileExists(path));
}

// 0 and 15 lie just outside the range. 257 leaves 1 in its low byte, so a kind cut down to eight
// bits would wrongly pass as valid.
INSTANTIATE_TEST_SUITE_P(Kinds, XmiDiagramBadKind, ::testing::Values(0, 15, -1, 256 + 1));

// A model file around a hand-written diagram part: root M (1) / package P
// (2) / class C (3) with attribute a (4).
std::string ModelFile(const std::string& visualContainer, const char* build = "1401")
{
    auto id = [](int n) { return Id(n).ToStdString(); };
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<xmi:XMI xmi:version=\"2.1\">\n"
                       " <xmi:Documentation exporter=\"Korvanta\" exporterVersion=\"6.1 (build ") +
           build + ")\"/>\n"
           " <uml:Model xmi:type=\"uml:Model\" xmi:id=\"" + id(1) + "\" name=\"M\">\n"
           "  <packagedElement xmi:type=\"uml:Package\" xmi:id=\"" + id(2) + "\" name=\"P\">\n"
           "   <packagedElement xmi:type=\"uml:Class\" xmi:id=\"" + id(3) + "\" name=\"C\">\n"
           "    <ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"" + id(4) + "\" name=\"a\"/>\n"
           "   </packagedElement>\n"
           "  </packagedElement>\n"
           " </uml:Model>\n"
           " <xmi:Extension extender=\"Korvanta\">\n" +
           visualContainer + " </xmi:Extension>\n</xmi:XMI>\n";
}

// Wraps the children in a diagram named D with Id(10). The owner is passed as a number, so a case
// can point to an element that is missing or of the wrong type, such as 99 or the attribute 4.
std::string DiagramNode(const char* kind, int owner, const std::string& children)
{
    return "  <visualContainer>\n   <diagram name=\"D\" xmi:id=\"" + Id(10).ToStdString() + "\" kind=\"" + kind +
           "\" owner=\"" + Id(owner).ToStdString() + "\">\n" + children + "   </diagram>\n  </visualContainer>\n";
}

struct ReadErrorCase
{
    const char* label;
    std::string part;
    // Holds only the middle of the message; the test adds the "ERROR: " in front and the trace
    // line behind it.
    wxString error;
};

void PrintTo(const ReadErrorCase& c, std::ostream* out)
{
    *out << c.label;
}

class XmiDiagramReadError : public ::testing::TestWithParam<ReadErrorCase> {};

// Writes the file by hand, since these are mistakes a save would not produce, and compares the
// whole message including the trace.
TEST_P(XmiDiagramReadError, FailsTheLoadWithItsMessage)
{
    const ReadErrorCase& c = GetParam();
    kvtest::TempDir dir;
    const wxString path = dir.File("bad.xkvd");
    ASSERT_TRUE(TextFile::WriteBytes(path, ModelFile(c.part)));
    TestModel model;
    wxString message;
    EXPECT_FALSE(Load(model, path, &message));
    EXPECT_EQ(message.ToStdString(), ("ERROR: " + c.error + "\nTRACE: xmi:Extension (visualContainer)\n").ToStdString());
}

// The cases go from the outside in: container child, kind, owner, records. The last two swap the
// record tags, a line among the elements and an element among the lines, and expect an error
// rather than a skipped record.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmiDiagramReadError,
    ::testing::Values(
        ReadErrorCase{"NotADiagram", "  <visualContainer>\n   <diagrams/>\n  </visualContainer>\n",
                      "Error parsing diagram at node diagrams"},
        ReadErrorCase{"OldKindName", DiagramNode("Statechart Diagram", 2, ""),
                      "Unknown diagram kind: Statechart Diagram"},
        ReadErrorCase{"OwnerMissing", DiagramNode("Class Diagram", 99, ""),
                      "Cannot find diagram owner: " + Id(99)},
        ReadErrorCase{"OwnerIsAnAttribute", DiagramNode("Class Diagram", 4, ""),
                      "Diagram owner is not a container: " + Id(4)},
        ReadErrorCase{"OwnerRefusesTheKind", DiagramNode("Class Diagram", 3, ""),
                      "Not allowed to add Class Diagram D under Class C!"},
        ReadErrorCase{"NotANodeRecord", DiagramNode("Class Diagram", 2, "    <elements>\n     <line/>\n    </elements>\n"),
                      "Error parsing diagram element for diagram D"},
        ReadErrorCase{"NotALineRecord", DiagramNode("Class Diagram", 2, "    <lines>\n     <element/>\n    </lines>\n"),
                      "Error parsing diagram line for diagram D"}));

// After the failed load the package and its class are still in the model, so the refused diagram
// must be gone from both places: the lookup by id and the diagram lists of the package's members.
TEST(XmiDiagramPart, DiagramItsOwnerRefusesIsNotLeftInTheModel)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("refused.xkvd");
    ASSERT_TRUE(TextFile::WriteBytes(path, ModelFile(DiagramNode("Class Diagram", 3, ""))));
    TestModel model;
    EXPECT_FALSE(Load(model, path));
    EXPECT_EQ(model->FindElement(Id(10)), nullptr);
    for (MElement* member : Package(model, "P")->m_members)
        EXPECT_TRUE(static_cast<MContainer*>(member)->m_diagrams.empty());
}

// Covers input that is unusual but accepted. The first diagram has its groups in the wrong order
// and unknown or renamed tags; the second holds the same element in the right place, to show that
// position alone made the difference.
TEST(XmiDiagramPart, OddGroupsAndRecordsWithoutIdsReadWithoutAWord)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("odd.xkvd");
    // Elements after lines are passed over; a diagram without an id gets one;
    // a record without one keeps none; "tagged" is read like "data"; an
    // element with an unknown view code is an unknown shape.
    const std::string part =
        "  <visualContainer>\n"
        "   <diagram name=\"D\" kind=\"Class Diagram\" owner=\"" + Id(2).ToStdString() + "\">\n"
        "    <tags>\n     <tagged tag=\"flags\" value=\"1\"/>\n     <other tag=\"x\"/>\n    </tags>\n"
        "    <lines>\n     <line vcode=\"VNotelink\"/>\n    </lines>\n"
        "    <elements>\n     <element vcode=\"Class\" order=\"4\"/>\n    </elements>\n"
        "   </diagram>\n"
        "   <diagram name=\"E\" kind=\"Class Diagram\" owner=\"" + Id(2).ToStdString() + "\">\n"
        "    <elements>\n     <element vcode=\"Class\" order=\"4\"/>\n    </elements>\n"
        "   </diagram>\n"
        "  </visualContainer>\n";
    ASSERT_TRUE(TextFile::WriteBytes(path, ModelFile(part)));
    TestModel model;
    wxString message;
    ASSERT_TRUE(Load(model, path, &message)) << message;
    MPackage* package = Package(model, "P");
    ASSERT_EQ(package->m_diagrams.size(), 2u);
    MDiagram* first = DiagramOf(package, 0);
    // Both diagrams come without an id, so each must get one of the usual length, and the two must
    // differ.
    EXPECT_EQ(first->m_uuid.length(), 39u);
    EXPECT_EQ(model->FindElement(first->m_uuid), first);
    EXPECT_EQ(first->FindTaggedValue("flags")->m_value, "1");
    EXPECT_EQ(first->FindTaggedValue("x"), nullptr);
    // Only the line is left, because the elements group came after the lines group and was passed
    // over.
    ASSERT_EQ(first->m_items.size(), 1u);
    EXPECT_EQ(first->m_items[0]->m_shapeClass, "AX_NotelinkShape");
    MDiagram* second = DiagramOf(package, 1);
    EXPECT_NE(second->m_uuid, first->m_uuid);
    ASSERT_EQ(second->m_items.size(), 1u);
    EXPECT_EQ(second->m_items[0]->m_uuid, "");
    // "Class" lacks the leading V of a view code, so the shape is unknown, yet its order is still
    // read.
    EXPECT_EQ(second->m_items[0]->m_shapeClass, "AX_UnknownShape");
    EXPECT_EQ(second->m_items[0]->m_order, 4);
}

// Passes null nodes straight to the processor, which must answer false and leave a numbered
// message in the task.
TEST(XmiDiagramPart, MissingNodesAreReportedByNumber)
{
    TestModel model;
    AX_PITask task;
    task.model = &model.Model();
    AX_XmiDiagramProcessor2X processor(&task);
    EXPECT_FALSE(processor.ResolveDiagrams(nullptr));
    EXPECT_EQ(task.errorText, "node points to NULL (#76)");
    EXPECT_EQ(task.traceText, "xmi:Extension (visualContainer)");
    // The first error of a run is the one reported.
    processor.SetError("later");
    MDiagram diagram(DiagramKind::Class, "D");
    EXPECT_FALSE(processor.ReadDiagramElement(nullptr, diagram));
    EXPECT_EQ(task.errorText, "node points to NULL (#76)");
    // An error is recorded only while the text is empty, so it is cleared by hand to let the next
    // message through.
    task.errorText.clear();
    EXPECT_FALSE(processor.ReadDiagramLine(nullptr, diagram));
    EXPECT_EQ(task.errorText, "node points to NULL (#491)");
}

// Files of builds before 850 stored the control nodes of activities as object
// shapes; they are read as control node shapes.
struct OldShapeCase
{
    const char* label;
    int build;
    const char* viewCode;
    bool controlNode;
    const char* shapeClass;
    int symbolKind;
    bool converted;
};

void PrintTo(const OldShapeCase& c, std::ostream* out)
{
    *out << c.label;
}

class XmiDiagramOldShape : public ::testing::TestWithParam<OldShapeCase> {};

// The conversion needs three things together: a build below 850, the view code VObject, and a
// control node as the shown element. Each of the other cases changes one or more of these and must
// keep the shape its view code names.
TEST_P(XmiDiagramOldShape, ConvertedOnlyBeforeBuild850)
{
    const OldShapeCase c = GetParam();
    TestModel model;
    SmallModel small(model);
    MElement* shown = small.cls;
    if (c.controlNode) {
        // The control node gets its id and a place in the package before the text is resolved,
        // because the record refers to it only through metaid.
        shown = new MControlNode(2, "start");
        shown->m_uuid = Id(5);
        Add(small.package, shown);
    }
    const std::string text = "<?xml version=\"1.0\"?>\n<visualContainer><diagram name=\"D\" kind=\"Class Diagram\" owner=\"" +
                             Id(2).ToStdString() + "\"><elements><element vcode=\"" + c.viewCode +
                             "\" xmi:id=\"" + Id(11).ToStdString() + "\" metaid=\"" +
                             shown->m_uuid.ToStdString() + "\"/></elements></diagram></visualContainer>";
    // The part is parsed on its own, so its root is the container itself and the build number can
    // be set on the task instead of being read from a file header.
    AX_XmlParser parser(text);
    std::unique_ptr<AX_XmlDocument> document = parser.Parse();
    ASSERT_TRUE(document && document->GetRoot());
    AX_PITask task;
    task.model = &model.Model();
    task.buildNumber = c.build;
    AX_XmiDiagramProcessor2X processor(&task);
    ASSERT_TRUE(processor.ResolveDiagrams(document->GetRoot())) << task.errorText;
    MDiagram* diagram = DiagramOf(small.package, 0);
    ASSERT_TRUE(diagram && diagram->m_items.size() == 1u);
    const auto& record = static_cast<const MDiagramElement&>(*diagram->m_items[0]);
    EXPECT_EQ(record.m_shapeClass, c.shapeClass);
    EXPECT_EQ(record.m_symbolKind, c.symbolKind);
    // Starts at 0 so that the check below also shows that the value stays untouched when the tag
    // is absent.
    int nodeType = 0;
    EXPECT_EQ(record.GetTagInt("cnodetype", nodeType), c.converted);
    // A converted record carries the tag cnodetype; for the control node built above with 2 the
    // expected value is 6.
    EXPECT_EQ(nodeType, c.converted ? 6 : 0);
}

// 849 and 850 pin both sides of the limit with otherwise equal input. The last case uses build 100
// to show that age alone does not convert a shape.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmiDiagramOldShape,
    ::testing::Values(
        OldShapeCase{"ObjectOnControlNodeBefore850", 849, "VObject", true, "AX_ControlNodeShape", 33, true},
        OldShapeCase{"ObjectOnControlNodeFrom850", 850, "VObject", true, "AX_ObjectShape", 6, false},
        OldShapeCase{"ObjectOnClassBefore850", 849, "VObject", false, "AX_ObjectShape", 6, false},
        OldShapeCase{"OtherShapeOnControlNode", 100, "VAction", true, "AX_ActionShape", 12, false}));

} // namespace
