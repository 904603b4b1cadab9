/*
 * Checks what the importer makes of the shape and line clauses of a legacy diagram: model
 * elements, relationships and diagram records. A test composes clause text, Convert puts a diagram
 * clause in front, parses it and imports it into the root package, and the test then finds
 * elements by name and records by position. Shapes give their records before lines do, whatever
 * their order in the text, so after two classes the line is record 2. Shape ids hold within one
 * text, while the model stays filled between two conversions of the same test.
 */
#include "LegacyImportFixture.h"

#include "model/MDiagramKind.h"

namespace {

// Diagram files converted straight from their text into the root package.
class LegacyShapes : public LegacyImportTest
{
protected:
    // Failures in here are reported but do not stop the test. The result is null when nothing
    // called name is found or it is no diagram, so callers check it or go through Record. A test
    // that converts twice and needs the second diagram gives the two different names.
    MDiagram* Convert(const std::string& clauses, const std::string& type = "Class Diagram",
                      const wxString& name = "D")
    {
        ClauseFile file;
        EXPECT_TRUE(file.Parse("diagram(type = \"" + type + "\").\n" + clauses)) << U8(file.Error());
        EXPECT_TRUE(m_importer.ImportDiagram(Root(), file, name));
        return dynamic_cast<MDiagram*>(Find(name));
    }
    // Gives null both for a missing diagram and for an index past the end, so one null check on
    // the record covers a failed import as well.
    static const MDiagramItem* Record(const MDiagram* diagram, size_t index)
    {
        return diagram && index < diagram->m_items.size() ? diagram->m_items[index].get() : nullptr;
    }
    // A wrong count is reported without stopping, and the first relationship is still returned if
    // it is an association. Callers must assert the result, which is null for an empty list or
    // another kind of relationship.
    MAssociation* OnlyAssociation()
    {
        EXPECT_EQ(Root()->m_relationships.size(), 1u);
        return Root()->m_relationships.empty() ? nullptr
                                               : dynamic_cast<MAssociation*>(Root()->m_relationships[0]);
    }

    AX_ExtImporter m_importer;
};

// The extra attributes go inside the parentheses after the type, so they must start with a comma:
// id 1 with ", name = \"A\"" ends as shape(id = 1, type = "...", name = "A").
std::string Shape(int id, const std::string& type, const std::string& more = "")
{
    return "shape(id = " + std::to_string(id) + ", type = \"" + type + "\"" + more + ").\n";
}

// from and to are shape ids of the same text. Without a relatype in the extra attributes the line
// is not converted.
std::string Line(int id, int from, int to, const std::string& more = "")
{
    return "line(id = " + std::to_string(id) + ", type = \"AX_RelationshipShape\", from = " + std::to_string(from) +
           ", to = " + std::to_string(to) + more + ").\n";
}

// Takes ids 1 and 2 and records 0 and 1, so the tests number their lines from 3.
const std::string kTwoClasses =
    Shape(1, "AX_ClassShape", ", name = \"A\"") + Shape(2, "AX_ClassShape", ", name = \"B\"");

// Classes are matched by name across files. The second Order differs in its flag and its
// attribute, which shows that nothing of it is merged into the class already there.
TEST_F(LegacyShapes, ClassInTwoFilesIsOneClassWithTheFirstFilesContents)
{
    Convert(Shape(1, "AX_ClassShape", ", name = \"Order\", abstract = 1, attributes = \"+ id : int\""), "Class Diagram",
            "First");
    MDiagram* second = Convert(Shape(5, "AX_ClassShape", ", name = \"Order\", leaf = 1, attributes = \"+ no : int\""),
                               "Class Diagram", "Second");
    ASSERT_EQ(CountNamed(*Root(), "Order"), 1);
    auto* order = dynamic_cast<MClass*>(Find("Order"));
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->m_isAbstract);
    // Would be true if leaf = 1 of the second file had been applied.
    EXPECT_FALSE(order->m_isLeaf);
    ASSERT_EQ(order->m_attributes.size(), 1u);
    EXPECT_EQ(U8(order->AttributeAt(0)->m_name), "id");
    ASSERT_NE(Record(second, 0), nullptr);
    // The second diagram still shows the class: its record points to the element made by the first
    // file.
    EXPECT_EQ(Record(second, 0)->m_elementUuid, order->GetUuid());
}

// Unlike classes, actors are not matched by name. Both texts also use id 1 with the same importer
// object, so this shows that ids of one import do not reach into the next.
TEST_F(LegacyShapes, ActorInTwoFilesIsTwoActors)
{
    Convert(Shape(1, "AX_ActorShape", ", name = \"Clerk\""), "Use Case Diagram", "First");
    Convert(Shape(1, "AX_ActorShape", ", name = \"Clerk\""), "Use Case Diagram", "Second");
    EXPECT_EQ(CountNamed(*Root(), "Clerk"), 2);
    // The clause gives no stereotype; the importer sets this one for an actor shape.
    EXPECT_EQ(U8(Find("Clerk")->m_stereotype), "actor");
}

// The stereotype text decides the element kind. Only the interface keeps its text here; "entity"
// leaves a plain class with an empty stereotype.
TEST_F(LegacyShapes, InterfaceStereotypeMakesAnInterfaceAndOthersAreDropped)
{
    Convert(Shape(1, "AX_ClassShape", ", name = \"I\", stereotype = \"interface\"") +
            Shape(2, "AX_ClassShape", ", name = \"E\", stereotype = \"entity\""));
    MElement* i = Find("I");
    MElement* e = Find("E");
    ASSERT_TRUE(i && e);
    EXPECT_EQ(i->m_kind, MKind::Interface);
    EXPECT_EQ(U8(i->m_stereotype), "interface");
    // The lookup must give this very object, so the interface itself is registered under its uuid
    // and not some other element.
    EXPECT_EQ(Model().FindElement(i->GetUuid()), i);
    EXPECT_EQ(e->m_kind, MKind::Class);
    EXPECT_EQ(U8(e->m_stereotype), "");
}

// Members are filed through the class: each has the class as owner and is
// registered in the model, as if made by hand.
TEST_F(LegacyShapes, MemberTextsGiveRegisteredMembersInTextOrder)
{
    // The texts mix LF and CR LF, an empty line, a line of blanks and escaped quotes. Blank lines
    // make no member, so both texts give exactly two.
    Convert(Shape(1, "AX_ClassShape",
                  ", name = \"C\", attributes = \"+ first : int\n\n- second : String = \\\"x\\\"\r\n\", "
                  "operations = \"+ run(n : int) : bool\n   \n# stop()\""));
    auto* cls = dynamic_cast<MClass*>(Find("C"));
    ASSERT_NE(cls, nullptr);
    ASSERT_EQ(cls->m_attributes.size(), 2u);
    EXPECT_EQ(U8(cls->AttributeAt(0)->m_name), "first");
    EXPECT_EQ(U8(cls->AttributeAt(1)->m_name), "second");
    // The leading minus sign of the text becomes visibility 3.
    EXPECT_EQ(cls->AttributeAt(1)->m_visibility, 3);
    ASSERT_EQ(cls->m_operations.size(), 2u);
    EXPECT_EQ(U8(cls->OperationAt(0)->m_name), "run");
    EXPECT_EQ(U8(cls->OperationAt(1)->m_name), "stop");
    // Both lists have the same type, which lets one loop check attributes and operations alike.
    for (const auto* list : {&cls->m_attributes, &cls->m_operations}) {
        for (const auto& member : *list) {
            EXPECT_EQ(member->GetOwnerUuid(), cls->GetUuid());
            EXPECT_EQ(Model().FindElement(member->GetUuid()), member.get());
        }
    }
}

// Flags are numbers where anything but 0 sets them: leaf = 2 gives true, active = 0 gives false. A
// package takes its documentation but not abstract, although the clause carries it.
TEST_F(LegacyShapes, ClassAttributesAreApplied)
{
    Convert(Shape(1, "AX_ClassShape",
                  ", name = \"C\", abstract = 1, leaf = 2, active = 0, parametrized = 1, extradata = \"xd\", "
                  "cardinality = \"0..1\", textdocum = \"Docs\"") +
            Shape(2, "AX_PackageShape", ", name = \"P\", textdocum = \"Pdoc\", abstract = 1"));
    MElement* c = Find("C");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->m_isAbstract);
    EXPECT_TRUE(c->m_isLeaf);
    EXPECT_FALSE(c->m_isActive);
    EXPECT_TRUE(c->m_isTemplate);
    EXPECT_EQ(U8(c->m_extraData), "xd");
    EXPECT_EQ(U8(c->m_multiplicity), "0..1");
    EXPECT_EQ(U8(c->m_documentation), "Docs");
    MElement* p = Find("P");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, MKind::Package);
    EXPECT_EQ(U8(p->m_documentation), "Pdoc");
    EXPECT_FALSE(p->m_isAbstract);
}

// A package shape looks for a package of its name in the root before making one, so the count
// stays at one and the record refers to the existing package.
TEST_F(LegacyShapes, PackageShapeNamedLikeAPackageShowsIt)
{
    auto* existing = new MPackage("Known");
    // The package must be in the root before the conversion, or the shape would make its own.
    ASSERT_TRUE(Root()->AddOwned(existing, true));
    MDiagram* diagram = Convert(Shape(1, "AX_PackageShape", ", name = \"Known\""), "Package Diagram");
    EXPECT_EQ(CountNamed(*Root(), "Known"), 1);
    ASSERT_NE(Record(diagram, 0), nullptr);
    EXPECT_EQ(Record(diagram, 0)->m_elementUuid, existing->GetUuid());
}

// Notes and boundaries have a record but no model element. A line from one still makes its
// relationship, whose source is a uuid that is not empty yet finds nothing in the model, while the
// target resolves normally.
TEST_F(LegacyShapes, LineFromANoteOrBoundaryNamesNoElement)
{
    Convert(Shape(1, "AX_NoteShape", ", notetext = \"Remember\"") + Shape(2, "AX_SystemBoundaryShape") +
            Shape(3, "AX_ClassShape", ", name = \"A\"") + Line(4, 1, 3, ", relatype = 2") +
            Line(5, 2, 3, ", relatype = 2"));
    ASSERT_EQ(Root()->m_relationships.size(), 2u);
    for (const MElement* relationship : Root()->m_relationships) {
        const auto* dependency = dynamic_cast<const MDirectedRelationship*>(relationship);
        ASSERT_NE(dependency, nullptr);
        EXPECT_FALSE(dependency->m_sourceUuid.empty());
        // Code that follows m_sourceUuid must therefore cope with a lookup that gives null.
        EXPECT_EQ(Model().FindElement(dependency->m_sourceUuid), nullptr);
        EXPECT_EQ(dependency->m_targetUuid, Find("A")->GetUuid());
    }
}

// A state shape is not converted, so id 3 is as unknown to the lines as id 99. The three lines
// cover an unconverted target, an absent target and an absent source; a dropped line leaves
// neither relationship nor record.
TEST_F(LegacyShapes, LineToAnUnknownShapeOrIdIsDropped)
{
    MDiagram* diagram = Convert(kTwoClasses + Shape(3, "AX_StateShape", ", name = \"S\"") +
                                Line(4, 1, 3, ", relatype = 3") + Line(5, 1, 99, ", relatype = 3") +
                                Line(6, 99, 2, ", relatype = 3"));
    EXPECT_TRUE(Root()->m_relationships.empty());
    ASSERT_NE(diagram, nullptr);
    // Just the two classes: the state shape and the three lines add no record.
    EXPECT_EQ(diagram->m_items.size(), 2u);
    EXPECT_EQ(Find("S"), nullptr);
}

// One way of writing relatype and the line record and relationship expected from it.
struct RelatypeCase
{
    const char* what;
    // Text added to the line clause with its leading comma, or empty for a line without relatype.
    std::string attribute;
    int lineKind;       // 0: no line
    int relationship;   // element kind made, 0: none
    int aggregation;    // of end 1
};

// googletest finds this overload through the namespace of the type and prints the label; without
// it a failing case would be shown as raw bytes.
void PrintTo(const RelatypeCase& c, std::ostream* out)
{
    *out << c.what;
}

// Adds the parameter to the existing fixture, so that parameterized tests keep Convert, Record and
// the importer.
class LegacyRelatype : public LegacyShapes, public ::testing::WithParamInterface<RelatypeCase>
{
};

// Draws one line from A to B and follows it from the diagram record to the relationship and on to
// the two classes.
TEST_P(LegacyRelatype, MakesItsLineAndRelationship)
{
    const RelatypeCase& c = GetParam();
    MDiagram* diagram = Convert(kTwoClasses + Line(3, 1, 2, c.attribute));
    ASSERT_NE(diagram, nullptr);
    // A relatype that is not understood drops the line as a whole: the two class records stay and
    // no relationship is made.
    if (c.lineKind == 0) {
        EXPECT_EQ(diagram->m_items.size(), 2u) << c.what;
        EXPECT_TRUE(Root()->m_relationships.empty()) << c.what;
        return;
    }
    ASSERT_EQ(diagram->m_items.size(), 3u) << c.what;
    const auto* line = dynamic_cast<const MDiagramLine*>(Record(diagram, 2));
    ASSERT_NE(line, nullptr) << c.what;
    EXPECT_EQ(line->m_lineKind, c.lineKind) << c.what;
    ASSERT_EQ(Root()->m_relationships.size(), 1u) << c.what;
    MElement* relationship = Root()->m_relationships[0];
    EXPECT_EQ(relationship->m_kind, c.relationship) << c.what;
    // The record and the relationship must agree, since the record refers to its element only by
    // uuid.
    EXPECT_EQ(line->m_elementUuid, relationship->GetUuid()) << c.what;
    EXPECT_EQ(Model().FindElement(relationship->GetUuid()), relationship) << c.what;
    // Reads the ends the same way for associations and for directed relationships, so the
    // direction check needs no cast: the from shape is the source, the to shape the target.
    wxString source, target;
    ASSERT_TRUE(MModel::GetRelationshipEnds(*relationship, source, target)) << c.what;
    EXPECT_EQ(source, Find("A")->GetUuid()) << c.what;
    EXPECT_EQ(target, Find("B")->GetUuid()) << c.what;
    // Aggregation exists on association ends only. It belongs to end 1, the from side, while end 2
    // stays 0 even for a composition.
    if (auto* association = dynamic_cast<MAssociation*>(relationship)) {
        EXPECT_EQ(association->m_end1.m_aggregation, c.aggregation) << c.what;
        EXPECT_EQ(association->m_end2.m_aggregation, 0) << c.what;
    }
}

// Relatypes 3, 4 and 5 share line kind 3 and the association kind and differ in the aggregation,
// 0, 1 or 2. The numbers 1 and 8 on either side of the range, a quoted "3" and a missing relatype
// make no line. Tests are named by index because the labels hold blanks, which googletest does not
// accept in names.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyRelatype,
    ::testing::Values(RelatypeCase{"dependency", ", relatype = 2", 2, MKind::Dependency, 0},
                      RelatypeCase{"association", ", relatype = 3", 3, MKind::Association, 0},
                      RelatypeCase{"shared aggregation", ", relatype = 4", 3, MKind::Association, 1},
                      RelatypeCase{"composition", ", relatype = 5", 3, MKind::Association, 2},
                      RelatypeCase{"generalization", ", relatype = 6", 6, MKind::Generalization, 0},
                      RelatypeCase{"realization", ", relatype = 7", 7, MKind::Realization, 0},
                      RelatypeCase{"relatype 1", ", relatype = 1", 0, 0, 0},
                      RelatypeCase{"relatype 8", ", relatype = 8", 0, 0, 0},
                      RelatypeCase{"relatype as text", ", relatype = \"3\"", 0, 0, 0},
                      RelatypeCase{"no relatype", "", 0, 0, 0}),
    [](const ::testing::TestParamInfo<RelatypeCase>& info) { return std::to_string(info.index); });

struct VisibilityCase
{
    // Written into both visifrom and visito.
    int written;
    // Expected on both ends of the association.
    int visibility;
};

void PrintTo(const VisibilityCase& c, std::ostream* out)
{
    *out << "visibility " << c.written;
}

class LegacyVisibility : public LegacyShapes, public ::testing::WithParamInterface<VisibilityCase>
{
};

// Both ends get the same number, so a case fails if either attribute is ignored or treated
// differently.
TEST_P(LegacyVisibility, EndVisibilityFollowsTheNumber)
{
    const VisibilityCase& c = GetParam();
    Convert(kTwoClasses + Line(3, 1, 2,
                               ", relatype = 3, visifrom = " + std::to_string(c.written) +
                                   ", visito = " + std::to_string(c.written)));
    MAssociation* association = OnlyAssociation();
    ASSERT_NE(association, nullptr);
    EXPECT_EQ(association->m_end1.m_visibility, c.visibility) << c.written;
    EXPECT_EQ(association->m_end2.m_visibility, c.visibility) << c.written;
}

// 1, 2 and 3 are taken over as they are; 0 and 4, just outside that range, become 1.
INSTANTIATE_TEST_SUITE_P(Cases, LegacyVisibility,
                         ::testing::Values(VisibilityCase{1, 1}, VisibilityCase{0, 1}, VisibilityCase{4, 1},
                                           VisibilityCase{2, 2}, VisibilityCase{3, 3}));

// The "from" attributes land on end 1 and the "to" attributes on end 2, in line with the types:
// end 1 has class A, the from shape. Different texts on the two sides would reveal a swap.
TEST_F(LegacyShapes, AssociationEndsTakeRolesAndMultiplicities)
{
    Convert(kTwoClasses + Line(3, 1, 2,
                               ", relatype = 3, name = \"owns\", textdocum = \"doc\", rolefrom = \"owner\", "
                               "roleto = \"items\", multifrom = \"1\", multito = \"0..*\", navigable = 0"));
    MAssociation* association = OnlyAssociation();
    ASSERT_NE(association, nullptr);
    EXPECT_EQ(U8(association->m_name), "owns");
    EXPECT_EQ(U8(association->m_documentation), "doc");
    EXPECT_EQ(U8(association->m_end1.m_name), "owner");
    EXPECT_EQ(U8(association->m_end2.m_name), "items");
    EXPECT_EQ(U8(association->m_end1.m_multiplicity), "1");
    EXPECT_EQ(U8(association->m_end2.m_multiplicity), "0..*");
    EXPECT_EQ(association->m_end1.m_typeUuid, Find("A")->GetUuid());
    EXPECT_EQ(association->m_end2.m_typeUuid, Find("B")->GetUuid());
}

// Neither line gives navigable, so the diagram type decides: in a use case diagram both ends are
// navigable, in a class diagram only end 2.
TEST_F(LegacyShapes, NavigabilityFollowsTheDiagramKind)
{
    Convert(Shape(1, "AX_ActorShape", ", name = \"U\"") + Shape(2, "AX_UseCaseShape", ", name = \"Do\"") +
                Line(3, 1, 2, ", relatype = 3"),
            "Use Case Diagram", "Uses");
    MAssociation* association = OnlyAssociation();
    ASSERT_NE(association, nullptr);
    EXPECT_TRUE(association->m_end1.m_navigable);
    EXPECT_TRUE(association->m_end2.m_navigable);

    // The first association has to go before the second conversion, since OnlyAssociation expects
    // exactly one in the root. The pointer is not used again until it has been assigned anew.
    Root()->RemoveOwned(association, true, true);
    Convert(kTwoClasses + Line(3, 1, 2, ", relatype = 3"), "Class Diagram", "Classes");
    association = OnlyAssociation();
    ASSERT_NE(association, nullptr);
    EXPECT_FALSE(association->m_end1.m_navigable);
    EXPECT_TRUE(association->m_end2.m_navigable);
}

struct LayoutCase
{
    const char* what;
    // The whole clause, because the shape type takes part in deciding the flags.
    std::string shape;
    // Expected geometry text of the record.
    const char* layout;
    // Expected value of the record's "flags" tag.
    const char* flags;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.what;
}

class LegacyLayout : public LegacyShapes, public ::testing::WithParamInterface<LayoutCase>
{
};

// Geometry and flags are compared as whole texts, so the order of the entries and the absence of
// an entry are checked too.
TEST_P(LegacyLayout, RecordsCarryPositionSizeAndFlags)
{
    const LayoutCase& c = GetParam();
    MDiagram* diagram = Convert(c.shape);
    const MDiagramItem* record = Record(diagram, 0);
    ASSERT_NE(record, nullptr) << c.what;
    EXPECT_EQ(U8(record->m_geometry), c.layout) << c.what;
    EXPECT_EQ(U8(Tag(*record, "flags")), c.flags) << c.what;
}

// Fractions are cut off: -3.7 gives -3, 12.9 gives 12, and a width of 0.5 becomes 0 and is left
// out, as a missing size is. Missing x and y are written as 0. A class follows the clause's
// iconmode; packages and notes stay false, actors stay true even with iconmode = 0. autosize is
// written only when false, which a boundary is even with autosize = 1, while a note never mentions
// it. Numbers beyond int stop at its limits, and "1 e 300" with blanks is one number.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyLayout,
    ::testing::Values(
        LayoutCase{"truncated toward zero", Shape(1, "AX_ClassShape", ", x = -3.7, y = 12.9, width = 0.5, height = 40"),
                   "x=-3;y=12;height=40", "iconmode=false"},
        LayoutCase{"integers and size", Shape(1, "AX_ClassShape", ", x = 10, y = 20, width = 100, height = 60"),
                   "x=10;y=20;width=100;height=60", "iconmode=false"},
        LayoutCase{"class flags", Shape(1, "AX_ClassShape", ", autosize = 0, iconmode = 1"), "x=0;y=0",
                   "iconmode=true;autosize=false"},
        LayoutCase{"package", Shape(1, "AX_PackageShape", ", iconmode = 1, autosize = 0"), "x=0;y=0",
                   "iconmode=false;autosize=false"},
        LayoutCase{"actor", Shape(1, "AX_ActorShape", ", iconmode = 0"), "x=0;y=0", "iconmode=true"},
        LayoutCase{"use case", Shape(1, "AX_UseCaseShape", ", autosize = 0"), "x=0;y=0", "iconmode=true;autosize=false"},
        LayoutCase{"system boundary", Shape(1, "AX_SystemBoundaryShape", ", autosize = 1"), "x=0;y=0",
                   "iconmode=true;autosize=false"},
        LayoutCase{"component", Shape(1, "AX_ComponentShape", ""), "x=0;y=0", "iconmode=false"},
        LayoutCase{"artifact", Shape(1, "AX_ArtifactShape", ", autosize = 0"), "x=0;y=0",
                   "iconmode=false;autosize=false"},
        LayoutCase{"note", Shape(1, "AX_NoteShape", ", autosize = 0, iconmode = 1"), "x=0;y=0", "iconmode=false"},
        LayoutCase{"huge coordinates saturate", Shape(1, "AX_ClassShape", ", x = 1 e 300, y = -99999999999"),
                   "x=2147483647;y=-2147483648", "iconmode=false"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::to_string(info.index); });

// One shape of each of five types, to check in one pass which make an element and where their
// texts go.
TEST_F(LegacyShapes, NodeRecordsTakeTheirKindsAndUuids)
{
    MDiagram* diagram =
        Convert(Shape(1, "AX_ComponentShape", ", name = \"Comp\", textdocum = \"cd\"") +
                Shape(2, "AX_ArtifactShape", ", name = \"Art\"") + Shape(3, "AX_NoteShape", ", notetext = \"N\nB\"") +
                Shape(4, "AX_SystemBoundaryShape", ", name = \"Sys\"") + Shape(5, "AX_UseCaseShape", ", name = \"UC\""));
    ASSERT_NE(diagram, nullptr);
    ASSERT_EQ(diagram->m_items.size(), 5u);
    // Expected symbol kinds in the order of the text: component, artifact, note, system boundary,
    // use case.
    const int kinds[] = {14, 40, 0, 3, 2};
    for (size_t i = 0; i < 5; ++i) {
        const auto* node = dynamic_cast<const MDiagramElement*>(Record(diagram, i));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->m_symbolKind, kinds[i]) << i;
        // The order counts from 1, so record 0 has order 1.
        EXPECT_EQ(node->m_order, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(Find("Comp")->m_kind, MKind::Component);
    EXPECT_EQ(U8(Find("Comp")->m_documentation), "cd");
    EXPECT_EQ(Find("Art")->m_kind, MKind::Artifact);
    EXPECT_EQ(Find("UC")->m_kind, MKind::UseCase);
    // A boundary is drawn but not modelled; its name is kept on the record alone.
    EXPECT_EQ(Find("Sys"), nullptr);
    EXPECT_EQ(Record(diagram, 0)->m_elementUuid, Find("Comp")->GetUuid());
    // The note's text goes into the "contents" tag with its line break, and the record's name
    // stays empty.
    EXPECT_EQ(U8(Record(diagram, 2)->m_name), "");
    EXPECT_EQ(U8(Tag(*Record(diagram, 2), "contents")), "N\nB");
    EXPECT_EQ(U8(Record(diagram, 3)->m_name), "Sys");
    // The record has a uuid of its own although no element carries it, which is also what lines
    // attached to a boundary refer to.
    EXPECT_FALSE(Record(diagram, 3)->m_elementUuid.empty());
    EXPECT_EQ(Model().FindElement(Record(diagram, 3)->m_elementUuid), nullptr);
}

// Checks the tie between a line record and the two shape records, which is separate from the tie
// between the relationship and its elements.
TEST_F(LegacyShapes, LineRecordsNameTheRecordsOfTheirEnds)
{
    // The line comes first in the file: shapes are converted before lines.
    MDiagram* diagram = Convert(Line(3, 1, 2, ", relatype = 6, x = 5.5, y = 7, width = 9") + kTwoClasses);
    ASSERT_NE(diagram, nullptr);
    ASSERT_EQ(diagram->m_items.size(), 3u);
    const MDiagramItem* line = Record(diagram, 2);
    // 5.5 is cut to 5, and the width of 9 does not appear for a line.
    EXPECT_EQ(U8(line->m_geometry), "x=5;y=7");
    // These tags hold uuids of diagram records, not of the classes the records show.
    EXPECT_EQ(Tag(*line, "sourceId"), Record(diagram, 0)->GetUuid());
    EXPECT_EQ(Tag(*line, "targetId"), Record(diagram, 1)->GetUuid());
    EXPECT_EQ(U8(line->m_shapeClass), "AX_RelationshipShape");
    EXPECT_EQ(U8(line->m_name), "");
}

struct ControlCase
{
    const char* what;
    // Added to a line clause that already has its relatype; empty when the line has no controls.
    std::string controls;
    // Expected "controlpoints" tag.
    const char* text;
};

void PrintTo(const ControlCase& c, std::ostream* out)
{
    *out << c.what;
}

class LegacyControls : public LegacyShapes, public ::testing::WithParamInterface<ControlCase>
{
};

// The tag must exist even without bend points, which is why the result of GetTag is checked apart
// from the text.
TEST_P(LegacyControls, BendPointsArePacked)
{
    const ControlCase& c = GetParam();
    MDiagram* diagram = Convert(kTwoClasses + Line(3, 1, 2, ", relatype = 2" + c.controls));
    const MDiagramItem* line = Record(diagram, 2);
    ASSERT_NE(line, nullptr) << c.what;
    wxString points;
    EXPECT_TRUE(line->GetTag("controlpoints", points)) << c.what;
    EXPECT_EQ(U8(points), c.text) << c.what;
}

// Coordinates keep two decimals here, unlike positions: 20.5 gives 20.50. In the last case 7 and
// [] are skipped without using up a number, so [1, 2] is p0; [3] gets 0 for its missing second
// value, and a point of texts becomes (0.00,0.00).
INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyControls,
    ::testing::Values(ControlCase{"two points", ", controls = [[10, 20.5], [30, 40]]", "p0=(10.00,20.50);p1=(30.00,40.00)"},
                      ControlCase{"none", "", ""}, ControlCase{"empty list", ", controls = []", ""},
                      ControlCase{"not a list", ", controls = 5", ""},
                      ControlCase{"items that are no points", ", controls = [7, [], [1, 2], [3], [a, \"b\"]]",
                                  "p0=(1.00,2.00);p1=(3.00,0.00);p2=(0.00,0.00)"}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return std::to_string(info.index); });

// The shape without an id still makes its class, and the diagram ends with a single record, as an
// unknown or missing type makes none. The line starts at id 1, whose shape was not converted, so
// it is dropped.
TEST_F(LegacyShapes, ClausesWithoutAnIdOrWithAnUnknownTypeArePassedOver)
{
    MDiagram* diagram = Convert("shape(type = \"AX_ClassShape\", name = \"NoId\").\n"
                                "shape(id = 1, type = \"AX_Unknown\", name = \"U\").\n"
                                "shape(id = 2, name = \"NoType\").\n" +
                                Line(3, 1, -1, ", relatype = 2"));
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->m_items.size(), 1u);
    EXPECT_NE(Find("NoId"), nullptr);
    EXPECT_TRUE(Root()->m_relationships.empty());
}

// The second shape gets its own record but makes no actor: the id already stands for First, and
// the new record refers to that element.
TEST_F(LegacyShapes, ShapeOfAnIdAlreadyUsedRefersToTheFirstElement)
{
    MDiagram* diagram = Convert(Shape(1, "AX_ActorShape", ", name = \"First\"") +
                                Shape(1, "AX_ActorShape", ", name = \"Second\""));
    ASSERT_NE(diagram, nullptr);
    ASSERT_EQ(diagram->m_items.size(), 2u);
    EXPECT_EQ(Find("Second"), nullptr);
    EXPECT_EQ(Record(diagram, 1)->m_elementUuid, Find("First")->GetUuid());
}

// Calls the converter for one clause directly, because Convert would need the model for its
// lookups.
TEST_F(LegacyShapes, NoCurrentModelFails)
{
    ClauseFile file;
    // No diagram clause in front, so the shape is clause 0.
    ASSERT_TRUE(file.Parse("shape(id = 1, type = \"AX_ClassShape\")."));
    MDiagram diagram(DiagramKind::Class, "D");
    LegacyIdMap records, elements;
    // SetCurrent hands back the previous model, which is put back below for whatever runs after
    // this test.
    MModel* model = MModel::SetCurrent(nullptr);
    // Must not be a fatal assertion: returning here would leave the process without a current
    // model.
    EXPECT_FALSE(m_importer.ConvertClause(&diagram, Root(), "AX_ClassShape", records, elements, file.Clauses()[0]));
    MModel::SetCurrent(model);
}

} // namespace
