// The reader of XMI 1.0 documents in the UML 1.3 vocabulary: which names it
// reads and which it passes over, idauditable and clashes, tagged values,
// stereotypes and data types, constraint bodies, multiplicities, the element
// readers' placement rules and the errors with their traces.

#include "interchange/xmi1/AX_XmiParserUML10.h"

#include "model/MAssociation.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MConstraint.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MStereotype.h"
#include "model/MUseCase.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// Turns a wxString into a UTF-8 std::string, so that the assertions compare it with plain literals
// and print readable text when they fail.
std::string U8(const wxString& text) { return text.utf8_string(); }

// The metaclass name handed to Ref wherever a reference points at a class, such as a
// generalization's child, an association end's participant or an attribute's type.
const std::string kClass = "Foundation.Core.Class";

// A class element with an id and a name, and optional children.
std::string Class(const std::string& id, const std::string& name, const std::string& children = "")
{
    // The name is written as a child element and the children follow it inside the class. Both are
    // pasted in as they are, so a caller has to pass text that is already valid XML: a bare
    // ampersand or angle bracket would make the parse in Read fail.
    return "<Foundation.Core.Class xmi.id=\"" + id + "\"><Foundation.Core.ModelElement.name>" + name +
           "</Foundation.Core.ModelElement.name>" + children + "</Foundation.Core.Class>";
}

std::string Features(const std::string& features)
{
    // Wraps attributes and operations in the holder that a class keeps its features in. It goes
    // into the children argument of Class, or straight into an element that may not have features,
    // as one of the skip cases does.
    return "<Foundation.Core.Classifier.feature>" + features + "</Foundation.Core.Classifier.feature>";
}

std::string Owned(const std::string& elements)
{
    // Wraps elements in the holder for owned elements. The tests use it at the top of the content,
    // inside a model or package, and inside a class to nest one element in another.
    return "<Foundation.Core.Namespace.ownedElement>" + elements + "</Foundation.Core.Namespace.ownedElement>";
}

std::string Ref(const std::string& property, const std::string& metaclass, const std::string& id)
{
    // Builds a property element whose one child is an empty metaclass element bearing only
    // xmi.idref. The id need not be defined anywhere in the document, and it may be defined later;
    // several tests depend on one or the other.
    return "<" + property + "><" + metaclass + " xmi.idref=\"" + id + "\"/></" + property + ">";
}

// Gives each test a fresh model with an empty package to read into. Read wraps a content fragment
// in a full XMI document, parses it and runs the reader with a new task. Uuid and Find then
// translate the document's ids through that task's map, while Named searches the model by name.
// Because the task is replaced on each Read, ids, warnings and error text always belong to the
// latest one.
class Uml13ReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kvtest::UseCountingUuids();
        m_model = std::make_unique<MModel>();
        // SetCurrent hands back the model that was current before. It is kept so that TearDown can
        // put it back and one test leaves nothing behind for the next.
        m_old = MModel::SetCurrent(m_model.get());
        m_model->InitNewModel();
        // The target is a package of its own below the root, not the root itself. That lets a test
        // tell elements placed in the chosen package from those the model held already or that it
        // adds to the root beforehand. NewSubPackage returns a uuid, so the element has to be
        // looked up.
        m_target = dynamic_cast<MPackage*>(
            m_model->FindElement(m_model->NewSubPackage(m_model->GetRoot()->GetUuid())));
        // A fatal failure here keeps GoogleTest from running the test body, so no test
        // dereferences a null target. TearDown still runs.
        ASSERT_NE(m_target, nullptr);
        m_target->SetName("Target", true);
    }
    void TearDown() override
    {
        // The parsed documents are freed only here, because m_task goes on holding a pointer to
        // the last one while the test looks at its results.
        for (xmlDocPtr document : m_documents)
            xmlFreeDoc(document);
        // The model is destroyed while it is still the current one; the former model is made
        // current again only after that.
        m_model.reset();
        MModel::SetCurrent(m_old);
    }

    // Reads an XMI 1.0 document whose content is `content` into the target
    // package, with a fresh task; the task is kept for its error.
    bool Read(const std::string& content, MPackage* target = nullptr)
    {
        const std::string xml = "<?xml version=\"1.0\"?><XMI xmi.version=\"1.0\"><XMI.header>"
                                "<XMI.metamodel xmi.name=\"UML\" xmi.version=\"1.3\"/></XMI.header>"
                                "<XMI.content>" +
                                content + "</XMI.content></XMI>";
        // Blank text nodes are dropped and network access is off. Content that is not well formed
        // gives a null document.
        xmlDocPtr document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                           XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        // EXPECT is used instead of ASSERT because ASSERT returns without a value, which a
        // function returning bool cannot do. The check after it ends the read by hand.
        EXPECT_NE(document, nullptr) << xml;
        if (!document)
            return false;
        // The document is stored before the reader runs, so TearDown frees it whether the read
        // succeeds or not.
        m_documents.push_back(document);
        // Starting from an empty task drops the id map, warnings and error of an earlier read. A
        // test that reads twice must copy what it needs from the first read before it starts the
        // second.
        m_task = AX_PTask();
        m_task.model = m_model.get();
        // Without an explicit target the read goes into the fixture's own package; only the test
        // that imports into two packages passes another.
        m_task.package = target ? target : m_target;
        m_task.document = document;
        m_task.version = "1.0";
        m_task.foreign = true;
        m_task.callerFlag = true;
        AX_XmiParserUML10 reader(m_task);
        return reader.Read(AX_Xmi1Frame::FirstChildOf(xmlDocGetRootElement(document)));
    }

    // The uuid the last read gave the document's id (the text itself when
    // the id is not the document's).
    wxString Uuid(const wxString& id) const
    {
        // An id the map does not know comes back unchanged. Find therefore also accepts a real
        // uuid, which the test for elements without ids uses. It also means that comparing with
        // Uuid of an undefined id compares with the id text itself.
        const auto found = m_task.uuidMap.find(id);
        return found == m_task.uuidMap.end() ? id : found->second;
    }
    MElement* Find(const wxString& id) { return m_model->FindElement(Uuid(id)); }
    MElement* Named(const wxString& name) { return m_model->FindElementByName(name); }
    MClass* ClassNamed(const wxString& name) { return dynamic_cast<MClass*>(Named(name)); }
    std::string Tag(const MElement* element, const wxString& name)
    {
        // The placeholder stands both for a null element and for a tag that is not there, so a
        // test can ask for absence with a plain comparison. This relies on GetTag leaving the
        // value untouched when the element lacks the tag.
        wxString value = "<none>";
        if (element)
            element->GetTag(name, value);
        return U8(value);
    }
    std::string Error() const { return U8(m_task.errorText); }
    std::string Trace() const { return U8(m_task.traceText); }

    std::unique_ptr<MModel> m_model;
    MModel* m_old = nullptr;
    MPackage* m_target = nullptr;
    // Kept after Read returns, since it carries the id map, the warnings, the error and the trace
    // that the assertions look at.
    AX_PTask m_task;
    // Holds every document parsed in the test, not just the last, so that a test with two reads
    // frees both.
    std::vector<xmlDocPtr> m_documents;
};

// --- multiplicity texts ---

struct MultiplicityCase
{
    // The bounds as the document writes them. An upper bound of "-1" means unlimited, and an empty
    // text means that the bound was not given.
    const char* lower;
    const char* upper;
    const char* text;
};

// Stands apart from the reader fixture because FormatMultiplicity is static and works on two texts
// alone: no model, document or task is needed.
class Uml13MultiplicityTest : public ::testing::TestWithParam<MultiplicityCase>
{
};

TEST_P(Uml13MultiplicityTest, RangeBecomesItsText)
{
    const MultiplicityCase& c = GetParam();
    EXPECT_EQ(U8(AX_XmiParserUML10::FormatMultiplicity(c.lower, c.upper)), c.text);
}

// The rows fix these rules: equal bounds shrink to one number, so 1 and 1 give "1"; an unlimited
// upper bound becomes a star, which stands alone after a lower bound of 0 or -1 but not after 1,
// giving "1..*"; a missing bound leaves the other by itself, so an empty lower bound with 5 gives
// "5"; two missing bounds give an empty text. Other pairs are joined, as in "2..4".
INSTANTIATE_TEST_SUITE_P(Ranges, Uml13MultiplicityTest,
                         ::testing::Values(MultiplicityCase{"1", "1", "1"}, MultiplicityCase{"0", "1", "0..1"},
                                           MultiplicityCase{"0", "-1", "*"}, MultiplicityCase{"1", "-1", "1..*"},
                                           MultiplicityCase{"-1", "-1", "*"}, MultiplicityCase{"", "5", "5"},
                                           MultiplicityCase{"3", "", "3"}, MultiplicityCase{"", "", ""},
                                           MultiplicityCase{"2", "4", "2..4"}));

// --- pass-through names ---

class Uml13HolderTest : public Uml13ReaderTest, public ::testing::WithParamInterface<const char*>
{
};

// Each holder's class is read as if it stood in the holder's place.
TEST_P(Uml13HolderTest, ChildrenStandInTheHoldersPlace)
{
    // The same class is wrapped directly in each holder, including holders that would not contain
    // a class in a real file, such as those for multiplicities. What is tested is that the reader
    // goes through the name to the children, whatever they are.
    const std::string holder = GetParam();
    ASSERT_TRUE(Read("<" + holder + ">" + Class("c1", "Held") + "</" + holder + ">")) << Error();
    MElement* held = Find("c1");
    ASSERT_NE(held, nullptr);
    // The owner is the chosen package, which shows that the holder neither became an element of
    // its own nor changed where its children are placed.
    EXPECT_EQ(held->GetOwnerUuid(), m_target->GetUuid());
}

INSTANTIATE_TEST_SUITE_P(
    Names, Uml13HolderTest,
    ::testing::Values("Foundation.Core.Namespace.ownedElement", "Model_Management", "Behavioral_Elements",
                      "Foundation.Core.BehavioralFeature.parameter", "Foundation.Core.ModelElement",
                      "Foundation.Core.Association.connection", "Foundation.Core.Classifier.feature",
                      "Behavioral_Elements.Common_Behavior", "Foundation.Extension_Mechanisms", "Foundation.Core",
                      "Foundation.Data_Types", "Foundation.Core.AssociationEnd.multiplicity",
                      "Foundation.Data_Types.Multiplicity.range", "Foundation.Data_Types.Multiplicity",
                      "Foundation.Core.TemplateParameter", "Foundation.Core.TemplateParameter.modelElement2",
                      "Behavioral_Elements.Collaborations", "Foundation.Core.StructuralFeature.multiplicity"));

class Uml13PassedOverTest : public Uml13ReaderTest, public ::testing::WithParamInterface<const char*>
{
};

// Elements of other metaclasses, of another vocabulary or with a namespace
// are passed over with everything inside them; the read succeeds.
TEST_P(Uml13PassedOverTest, NothingInsideIsRead)
{
    ASSERT_TRUE(Read(GetParam())) << Error();
    // Two checks complement each other: the name search covers the whole model, and the empty
    // member list also catches something read into the target without its name.
    EXPECT_EQ(Named("Hidden"), nullptr);
    EXPECT_TRUE(m_target->m_members.empty());
}

// The cases differ in why they are passed over. The state machine contains a class that would be
// read elsewhere, so the holder name inside it must not be entered. The two class elements bear a
// namespace, one by prefix and one by default, and the second has exactly the right local name.
// The constraint stands in the content with its body in it.
INSTANTIATE_TEST_SUITE_P(
    Elements, Uml13PassedOverTest,
    ::testing::Values(
        "<Behavioral_Elements.State_Machines.StateMachine xmi.id=\"sm\"><Foundation.Core.Namespace.ownedElement>"
        "<Foundation.Core.Class xmi.id=\"h\" name=\"Hidden\"/></Foundation.Core.Namespace.ownedElement>"
        "</Behavioral_Elements.State_Machines.StateMachine>",
        "<Behavioral_Elements.Collaborations.Collaboration xmi.id=\"co\" name=\"Hidden\">"
        "<Behavioral_Elements.Collaborations.Collaboration.interaction><Behavioral_Elements.Collaborations.Interaction>"
        "<Behavioral_Elements.Collaborations.Interaction.message><Behavioral_Elements.Collaborations.Message "
        "xmi.id=\"m\" name=\"Hidden\"/></Behavioral_Elements.Collaborations.Interaction.message>"
        "</Behavioral_Elements.Collaborations.Interaction></Behavioral_Elements.Collaborations.Collaboration.interaction>"
        "</Behavioral_Elements.Collaborations.Collaboration>",
        "<UML:Class xmlns:UML=\"org.omg.xmi.namespace.UML\" xmi.id=\"h\" name=\"Hidden\"/>",
        "<Foundation.Core.Class xmlns=\"urn:other\" xmi.id=\"h\" name=\"Hidden\"/>",
        "<Foundation.Core.Constraint xmi.id=\"k\" name=\"Hidden\"><Foundation.Core.Constraint.body>"
        "<Foundation.Data_Types.BooleanExpression body=\"x\"/></Foundation.Core.Constraint.body>"
        "</Foundation.Core.Constraint>"));

// A comment is a note of the model: the tool's own notes travel as comments,
// and other tools write their notes so.
TEST_F(Uml13ReaderTest, CommentBecomesANote)
{
    ASSERT_TRUE(Read("<Foundation.Core.Comment xmi.id=\"n\"><Foundation.Core.ModelElement.name>Check the stock"
                     "</Foundation.Core.ModelElement.name></Foundation.Core.Comment>"))
        << Error();
    ASSERT_EQ(m_target->m_members.size(), 1u);
    // The comment's name, given here as a child element, ends up as the name of the note.
    EXPECT_EQ(m_target->m_members[0]->GetKind(), MKind::Note);
    EXPECT_EQ(U8(m_target->m_members[0]->GetName()), "Check the stock");
}

// The model element is not imported: its contents land in the chosen package.
TEST_F(Uml13ReaderTest, ModelContentsLandInTheChosenPackage)
{
    ASSERT_TRUE(Read("<Model_Management.Model xmi.id=\"m\" name=\"M\">" + Owned(Class("c1", "A") + Class("c2", "B")) +
                     "</Model_Management.Model>"))
        << Error();
    // The model's name must not turn up as an element, while both classes inside it become direct
    // members of the target, just as if they had stood in the content themselves.
    EXPECT_EQ(Named("M"), nullptr);
    EXPECT_EQ(m_target->m_members.size(), 2u);
    EXPECT_EQ(Find("c2")->GetOwnerUuid(), m_target->GetUuid());
}

// --- values in either form ---

class Uml13ValueFormTest : public Uml13ReaderTest, public ::testing::WithParamInterface<const char*>
{
};

// A name, a flag and a tagged value as attributes, as child elements with
// text, and as child elements with "xmi.value".
TEST_P(Uml13ValueFormTest, ValuesReadInEveryForm)
{
    const std::string form = GetParam();
    // Writes one value in the form under test. For the attribute form it returns nothing, because
    // the value is then carried by the attributes strings below, which in turn are empty for the
    // other two forms. So each run has a single source for every value, and a pass cannot come
    // from a form that is not being tested.
    auto value = [&](const std::string& element, const std::string& text) {
        if (form == "attribute")
            return std::string();
        if (form == "text")
            return "<" + element + ">" + text + "</" + element + ">";
        return "<" + element + " xmi.value=\"" + text + "\"/>";
    };
    const std::string attributes =
        form == "attribute" ? " name=\"Order\" isAbstract=\"true\"" : std::string();
    const std::string tagAttributes = form == "attribute" ? " tag=\"author\" value=\"ann\"" : std::string();
    // All three kinds of value sit in one class: its name, its abstract flag and a tagged value
    // two holders deep. A form that the reader handled for names but not for tags would show up
    // here.
    ASSERT_TRUE(Read("<Foundation.Core.Class xmi.id=\"c1\"" + attributes + ">" +
                     value("Foundation.Core.ModelElement.name", "Order") +
                     value("Foundation.Core.GeneralizableElement.isAbstract", "true") +
                     "<Foundation.Core.ModelElement.taggedValue><Foundation.Extension_Mechanisms.TaggedValue" +
                     tagAttributes + ">" + value("Foundation.Extension_Mechanisms.TaggedValue.tag", "author") +
                     value("Foundation.Extension_Mechanisms.TaggedValue.value", "ann") +
                     "</Foundation.Extension_Mechanisms.TaggedValue></Foundation.Core.ModelElement.taggedValue>"
                     "</Foundation.Core.Class>"))
        << Error();
    MClass* order = ClassNamed("Order");
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->m_isAbstract);
    EXPECT_EQ(Tag(order, "author"), "ann");
}

INSTANTIATE_TEST_SUITE_P(Forms, Uml13ValueFormTest, ::testing::Values("attribute", "text", "xmi.value"));

// --- tagged values ---

TEST_F(Uml13ReaderTest, TaggedValueInTheContentGoesToTheChosenPackage)
{
    ASSERT_TRUE(Read("<Foundation.Extension_Mechanisms.TaggedValue tag=\"author\" value=\"x\"/>")) << Error();
    // No element encloses the tagged value and it names none, so the package chosen for the import
    // receives it.
    EXPECT_EQ(Tag(m_target, "author"), "x");
}

TEST_F(Uml13ReaderTest, LaterTaggedValueOfTheSameTagOverwrites)
{
    ASSERT_TRUE(Read(Class("c1", "C",
                           "<Foundation.Core.ModelElement.taggedValue>"
                           "<Foundation.Extension_Mechanisms.TaggedValue tag=\"author\" value=\"first\"/>"
                           "<Foundation.Extension_Mechanisms.TaggedValue tag=\"author\" value=\"second\"/>"
                           "</Foundation.Core.ModelElement.taggedValue>")))
        << Error();
    EXPECT_EQ(Tag(Find("c1"), "author"), "second");
    // The count shows that the second value replaced the first. Reading the tag alone could not
    // tell this from two entries of which the later is found.
    EXPECT_EQ(Find("c1")->m_taggedValues.size(), 1u);
}

// A value naming an element read before goes to that element; one naming no
// element of the model is passed over and the read goes on.
TEST_F(Uml13ReaderTest, TaggedValueByModelElement)
{
    // Four outcomes in one read. The tag "owner" names c1, which is already in the model, and goes
    // there instead of to the enclosing c2. The tag "lost" names c9, which is read only
    // afterwards; it is dropped, not kept for later. The tag "own" names the enclosing class
    // itself and also proves that reading went on after the dropped value.
    ASSERT_TRUE(Read(Class("c1", "A") +
                     Class("c2", "B",
                           "<Foundation.Core.ModelElement.taggedValue>"
                           "<Foundation.Extension_Mechanisms.TaggedValue tag=\"owner\" value=\"a\" modelElement=\"c1\"/>"
                           "<Foundation.Extension_Mechanisms.TaggedValue tag=\"lost\" value=\"z\">"
                           "<Foundation.Extension_Mechanisms.TaggedValue.modelElement>c9"
                           "</Foundation.Extension_Mechanisms.TaggedValue.modelElement>"
                           "</Foundation.Extension_Mechanisms.TaggedValue>"
                           "<Foundation.Extension_Mechanisms.TaggedValue tag=\"own\" value=\"b\" modelElement=\"c2\"/>"
                           "</Foundation.Core.ModelElement.taggedValue>") +
                     Class("c9", "Later")))
        << Error();
    EXPECT_EQ(Tag(Find("c1"), "owner"), "a");
    EXPECT_EQ(Tag(Find("c2"), "owner"), "<none>");
    EXPECT_EQ(Tag(Find("c2"), "own"), "b");
    // The dropped value must not fall back to the enclosing class, reach c9 once that has been
    // read, or end up on the chosen package; these three checks cover each of them.
    EXPECT_EQ(Tag(Find("c2"), "lost"), "<none>");
    EXPECT_EQ(Tag(Find("c9"), "lost"), "<none>");
    EXPECT_EQ(Tag(m_target, "lost"), "<none>");
}

// A tagged-value holder holding anything but tagged values is skipped with a
// warning; the element inside is not read.
TEST_F(Uml13ReaderTest, TaggedValueHolderWithAnotherElementIsSkipped)
{
    ASSERT_TRUE(Read(Class("c1", "C",
                           "<Foundation.Core.ModelElement.taggedValue>" + Class("c2", "Inner") +
                               "</Foundation.Core.ModelElement.taggedValue>")))
        << Error();
    // The whole holder costs a single warning, which names the holder and the class around it, not
    // the class inside. The outer class itself stays.
    ASSERT_EQ(m_task.warnings.size(), 1u);
    EXPECT_EQ(U8(m_task.warnings[0]), "Skipped Foundation.Core.ModelElement.taggedValue at line 1 inside Class 'C'");
    EXPECT_EQ(Named("Inner"), nullptr);
    EXPECT_NE(Named("C"), nullptr);
}

// --- stereotypes and data types ---

TEST_F(Uml13ReaderTest, StereotypeIsMadeOnceInTheChosenPackage)
{
    ASSERT_TRUE(Read(Owned("<Foundation.Extension_Mechanisms.Stereotype xmi.id=\"s1\" name=\"auditable\" baseClass=\"Class\"/>"
                           "<Foundation.Extension_Mechanisms.Stereotype xmi.id=\"s2\" name=\"auditable\" baseClass=\"Class\"/>"
                           "<Foundation.Extension_Mechanisms.Stereotype xmi.id=\"s3\" baseClass=\"Class\"/>")))
        << Error();
    // Of three stereotype elements one remains. The second has the name of the first and adds
    // nothing, so the uuid is that of s1; the third has no name and makes no stereotype.
    ASSERT_EQ(m_target->m_stereotypes.size(), 1u);
    EXPECT_EQ(U8(m_target->m_stereotypes[0]->GetUuid()), U8(Uuid("s1")));
    EXPECT_EQ(U8(m_target->m_stereotypes[0]->GetName()), "auditable");
}

// A stereotype reference by the document's id becomes the stereotype's name,
// also for a stereotype that the model had already under another uuid; an id
// of no stereotype read here stays; a "kv:" uuid of a model stereotype becomes
// its name.
TEST_F(Uml13ReaderTest, StereotypeReferencesBecomeNames)
{
    const wxString own = "kv:0f8fad5b-d9cb-469f-a165-70867728950e";
    // Puts a stereotype of the same name as the document's s2 into the root, under a known uuid.
    // The document must then use this one instead of making a second.
    m_model->GetRoot()->NewStereotype("persistent", MKind::Class, own, true);
    const std::string stereotype = "Foundation.Core.ModelElement.stereotype";
    const std::string metaclass = "Foundation.Extension_Mechanisms.Stereotype";
    // The classes come before the stereotypes they refer to, so a reference cannot be turned into
    // a name when the class is read; this has to wait until the definitions are known. Resolving
    // at once would leave "s1" as the text on the first class.
    ASSERT_TRUE(Read(Class("c1", "A", Ref(stereotype, metaclass, "s1")) + Class("c2", "B", Ref(stereotype, metaclass, "s2")) +
                     Class("c3", "C", Ref(stereotype, metaclass, "x-77")) +
                     Class("c4", "D", Ref(stereotype, metaclass, U8(own))) +
                     "<Foundation.Extension_Mechanisms.Stereotype xmi.id=\"s1\" name=\"auditable\" baseClass=\"Class\"/>"
                     "<Foundation.Extension_Mechanisms.Stereotype xmi.id=\"s2\" name=\"persistent\" baseClass=\"Class\"/>"))
        << Error();
    EXPECT_EQ(U8(Find("c1")->m_stereotype), "auditable");
    EXPECT_EQ(U8(Find("c2")->m_stereotype), "persistent");
    // No stereotype with this id exists in the document or the model, so the id itself stays as
    // the text and is not lost.
    EXPECT_EQ(U8(Find("c3")->m_stereotype), "x-77");
    EXPECT_EQ(U8(Find("c4")->m_stereotype), "persistent");
    // The document's "persistent" is the one the model has.
    EXPECT_EQ(Find("s2")->GetUuid(), own);
}

// A class that carries «metaclass» or «stereotype» among ordinary classes
// is read as a class with that stereotype, in its place, with its members.
TEST_F(Uml13ReaderTest, ClassesStereotypedLikeProfileElementsStayClassesInTheirPlace)
{
    const std::string stereotype = "Foundation.Core.ModelElement.stereotype";
    const std::string metaclass = "Foundation.Extension_Mechanisms.Stereotype";
    // The stereotypes come first: they are known when the classes are placed.
    ASSERT_TRUE(Read("<Foundation.Extension_Mechanisms.Stereotype xmi.id=\"s1\" name=\"metaclass\" baseClass=\"Class\"/>"
                     "<Foundation.Extension_Mechanisms.Stereotype xmi.id=\"s2\" name=\"stereotype\" baseClass=\"Class\"/>" +
                     Class("c1", "GF_FeatureType", Ref(stereotype, metaclass, "s1")) +
                     Class("c2", "GF_Constraint", Ref(stereotype, metaclass, "s2"))))
        << Error();
    // Owned directly by the target means that neither stereotype made the reader move the class
    // elsewhere or turn it away.
    for (const char* id : {"c1", "c2"}) {
        ASSERT_NE(Find(id), nullptr) << id;
        EXPECT_EQ(Find(id)->GetOwnerUuid(), m_target->GetUuid()) << id;
    }
    EXPECT_EQ(U8(Find("c1")->m_stereotype), "metaclass");
    EXPECT_EQ(U8(Find("c2")->m_stereotype), "stereotype");
}

TEST_F(Uml13ReaderTest, DataTypesAreMadeOnceByName)
{
    ASSERT_TRUE(Read("<Foundation.Core.DataType xmi.id=\"d1\" name=\"Money\"/>"
                     "<Foundation.Data_Types.Primitive xmi.id=\"d2\" name=\"Money\"/>"
                     "<Foundation.Data_Types.Primitive xmi.id=\"d3\" name=\"Weight\"/>"))
        << Error();
    // A data type and a primitive share one set of names. "Money" occurs once as each and gives
    // one data type; "Weight" is the second.
    ASSERT_EQ(m_target->m_datatypes.size(), 2u);
    EXPECT_NE(Find("d1"), nullptr);
    // The id of the repeated type leads to the one already made, so references through either id
    // reach the same data type.
    EXPECT_EQ(Find("d2"), Find("d1"));
    EXPECT_NE(Find("d3"), nullptr);
}

// --- constraints ---

TEST_F(Uml13ReaderTest, ConstraintBodyAmongAnAttributesChildrenIsItsInitialValue)
{
    // The attribute has both a reference to a constraint and a constraint body of its own. Only
    // the body counts, and it becomes the attribute's value; the language element beside it adds
    // nothing to the text.
    ASSERT_TRUE(Read(Class("c1", "C",
                           Features("<Foundation.Core.Attribute xmi.id=\"a1\" name=\"n\">"
                                    "<Foundation.Core.ModelElement.constraint><Foundation.Core.Constraint xmi.idref=\"k1\"/>"
                                    "</Foundation.Core.ModelElement.constraint>"
                                    "<Foundation.Core.Constraint.body><Foundation.Data_Types.BooleanExpression>"
                                    "<Foundation.Data_Types.Expression.language>OCL</Foundation.Data_Types.Expression.language>"
                                    "<Foundation.Data_Types.Expression.body>x &gt; 0</Foundation.Data_Types.Expression.body>"
                                    "</Foundation.Data_Types.BooleanExpression></Foundation.Core.Constraint.body>"
                                    "</Foundation.Core.Attribute>")) +
                     "<Foundation.Core.Constraint xmi.id=\"k1\" name=\"positive\"/>"))
        << Error();
    // The XML parser has already turned the escaped character back, so the value holds a plain
    // greater-than sign.
    EXPECT_EQ(U8(Find("a1")->m_valueText), "x > 0");
    EXPECT_TRUE(Find("a1")->m_constraints.empty());
    // The named constraint in the content is not read at all, which agrees with the reference to
    // it leaving the attribute's constraint list empty.
    EXPECT_EQ(Find("k1"), nullptr);
}

TEST_F(Uml13ReaderTest, InitialAndDefaultValuesTakeTheLastExpression)
{
    // The attribute's initial value holds two expressions with bodies 1 and 2, and the later one
    // wins, giving "2". The parameter's default value has a single expression whose body is
    // written with xmi.value; its text "none" is an ordinary value and must be kept as such.
    ASSERT_TRUE(Read(Class(
        "c1", "C",
        Features("<Foundation.Core.Attribute xmi.id=\"a1\" name=\"n\"><Foundation.Core.Attribute.initialValue>"
                 "<Foundation.Data_Types.Expression body=\"1\"/><Foundation.Data_Types.Expression body=\"2\"/>"
                 "</Foundation.Core.Attribute.initialValue></Foundation.Core.Attribute>"
                 "<Foundation.Core.Operation xmi.id=\"o1\" name=\"f\"><Foundation.Core.BehavioralFeature.parameter>"
                 "<Foundation.Core.Parameter xmi.id=\"p1\" name=\"q\"><Foundation.Core.Parameter.defaultValue>"
                 "<Foundation.Data_Types.Expression><Foundation.Data_Types.Expression.body xmi.value=\"none\"/>"
                 "</Foundation.Data_Types.Expression></Foundation.Core.Parameter.defaultValue></Foundation.Core.Parameter>"
                 "</Foundation.Core.BehavioralFeature.parameter></Foundation.Core.Operation>"))))
        << Error();
    EXPECT_EQ(U8(Find("a1")->m_valueText), "2");
    auto* operation = dynamic_cast<MOperation*>(Find("o1"));
    ASSERT_NE(operation, nullptr);
    ASSERT_EQ(operation->m_parameters.size(), 1u);
    EXPECT_EQ(U8(operation->m_parameters[0]->m_valueText), "none");
}

// --- idauditable ---

TEST_F(Uml13ReaderTest, ElementWithoutIdKeepsAFreshUuid)
{
    ASSERT_TRUE(Read("<Foundation.Core.Class name=\"A\"/><Foundation.Core.Class name=\"B\"/>")) << Error();
    MElement* a = Named("A");
    MElement* b = Named("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->GetUuid().empty());
    EXPECT_NE(a->GetUuid(), b->GetUuid());
    // There is no document id to look up, so the real uuid goes through Find unchanged and must
    // lead to the same element.
    EXPECT_EQ(Find(a->GetUuid()), a);
}

// The document's ids name elements within the file only: each element gets a
// uuid of the model's own form, whatever id it bears.
TEST_F(Uml13ReaderTest, DocumentIdsNeverBecomeUuids)
{
    ASSERT_TRUE(Read("<Foundation.Core.Class xmi.id=\"xmi.2\" name=\"A\"/>"
                     "<Foundation.Extension_Mechanisms.Stereotype xmi.id=\"xmi.3\" name=\"auditable\"/>"))
        << Error();
    ASSERT_NE(Named("A"), nullptr);
    // The raw document id must not be usable as a uuid in the model; only the task's map knows how
    // to translate it.
    EXPECT_EQ(m_model->FindElement("xmi.2"), nullptr);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the uuid begins with this prefix. The stereotype below is checked the same way, as it
    // is made by a different path than a class.
    EXPECT_EQ(U8(Named("A")->GetUuid()).rfind("kv:", 0), 0u) << U8(Named("A")->GetUuid());
    ASSERT_EQ(m_target->m_stereotypes.size(), 1u);
    EXPECT_EQ(U8(m_target->m_stereotypes[0]->GetUuid()).rfind("kv:", 0), 0u);
}

struct SharedIdCase
{
    // Serves as the document id too: the test passes it to Find, so it must be the shared id and
    // not a free description.
    const char* label;
    const char* content;
    const char* first;   // the element that the id names afterwards
    const char* second;  // the other element under that id
};

class Uml13SharedIdTest : public Uml13ReaderTest, public ::testing::WithParamInterface<SharedIdCase>
{
};

// Different elements under one id, or under an id the model holds already,
// are each read under a uuid of their own: never two elements under one
// uuid, and the read goes on.
TEST_P(Uml13SharedIdTest, EachElementGetsAUuidOfItsOwn)
{
    // A package whose uuid equals the id used in the second case is put into the model before the
    // read. It is there in the other cases as well, where nothing in the document collides with
    // it.
    const SharedIdCase& c = GetParam();
    MPackage* held = new MPackage("Held");
    held->SetUuid("p1");
    ASSERT_TRUE(m_model->GetRoot()->AddOwned(held, true));
    // The extra class without an id comes after the colliding elements and shows that the
    // collision did not end the read.
    ASSERT_TRUE(Read(std::string(c.content) + "<Foundation.Core.Class name=\"After\"/>")) << Error();
    EXPECT_EQ(m_model->FindElement("p1"), held);
    // In the case with "p1", Find goes through the id map and reaches the document's package,
    // whereas the direct search above it still returns the one held before. The two lookups must
    // not be swapped.
    MElement* first = Find(c.label);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(U8(first->GetName()), c.first);
    MElement* second = Named(c.second);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(m_model->FindElement(second->GetUuid()), second);
    EXPECT_NE(Named("After"), nullptr);
}

// The first case has two classes with different names under one id; the id goes on meaning the
// first. In the second the clash is with the model, so the id means the document's package and the
// other element is the held one. In the third a class and its own attribute share the id, which
// stays with the class, although its attribute is read inside it.
INSTANTIATE_TEST_SUITE_P(
    Ids, Uml13SharedIdTest,
    ::testing::Values(
        SharedIdCase{"c1", "<Foundation.Core.Class xmi.id=\"c1\" name=\"A\"/><Foundation.Core.Class xmi.id=\"c1\" name=\"B\"/>",
                     "A", "B"},
        SharedIdCase{"p1", "<Model_Management.Package xmi.id=\"p1\" name=\"Doc\"/>", "Doc", "Held"},
        SharedIdCase{"c1",
                     "<Foundation.Core.Class xmi.id=\"c1\" name=\"A\"><Foundation.Core.Classifier.feature>"
                     "<Foundation.Core.Attribute xmi.id=\"c1\" name=\"a\"/></Foundation.Core.Classifier.feature>"
                     "</Foundation.Core.Class>",
                     "A", "a"}));

// The same element written twice under its id is read once, with a warning.
TEST_F(Uml13ReaderTest, ElementWrittenTwiceIsReadOnce)
{
    ASSERT_TRUE(Read("<Foundation.Core.Class xmi.id=\"c1\" name=\"A\"/>\n<Foundation.Core.Class xmi.id=\"c1\" name=\"A\"/>"))
        << Error();
    EXPECT_EQ(m_target->m_members.size(), 1u);
    ASSERT_EQ(m_task.warnings.size(), 1u);
    EXPECT_EQ(U8(m_task.warnings[0]), "Skipped Foundation.Core.Class 'A' at line 2: a copy of an element read before (id 'c1')");
}

// Parameters under one id are both kept.
TEST_F(Uml13ReaderTest, ParametersUnderOneIdAreBothKept)
{
    ASSERT_TRUE(Read(Class("c1", "C",
                           Features("<Foundation.Core.Operation xmi.id=\"o1\" name=\"f\">"
                                    "<Foundation.Core.BehavioralFeature.parameter>"
                                    "<Foundation.Core.Parameter xmi.id=\"p1\" name=\"a\"/>"
                                    "<Foundation.Core.Parameter xmi.id=\"p1\" name=\"b\"/>"
                                    "</Foundation.Core.BehavioralFeature.parameter></Foundation.Core.Operation>"))))
        << Error();
    ASSERT_EQ(Find("o1")->m_parameters.size(), 2u);
    // Both parameters stay although they share an id, and each gets its own uuid, so neither
    // replaces the other.
    EXPECT_NE(Find("o1")->m_parameters[0]->GetUuid(), Find("o1")->m_parameters[1]->GetUuid());
}

// The same stereotype or data type given again under its id is no clash.
TEST_F(Uml13ReaderTest, SameProfileItemAgainIsNoClash)
{
    // The same text is read twice within one document. A repeated class gives a warning, but a
    // repeated stereotype or data type gives none, because these are made once by name in any
    // case.
    const std::string items = "<Foundation.Extension_Mechanisms.Stereotype xmi.id=\"s1\" name=\"auditable\" baseClass=\"Class\"/>"
                              "<Foundation.Core.DataType xmi.id=\"d1\" name=\"Money\"/>";
    ASSERT_TRUE(Read(items + items)) << Error();
    EXPECT_EQ(m_target->m_stereotypes.size(), 1u);
    EXPECT_EQ(m_target->m_datatypes.size(), 1u);
    EXPECT_TRUE(m_task.warnings.empty());
}

// A stereotype and a data type the model holds by name (a second import of
// the file) are the ones the references mean.
TEST_F(Uml13ReaderTest, ReferencesToProfileItemsTheModelHoldsByName)
{
    // Stands for what an earlier import left behind: both items already exist in the root under
    // uuids that the document does not know.
    m_model->GetRoot()->NewStereotype("auditable", MKind::Class, "kv:held-stereotype", true);
    m_model->GetRoot()->NewDatatype("Money", "kv:held-datatype", true);
    ASSERT_TRUE(Read("<Foundation.Extension_Mechanisms.Stereotype xmi.id=\"s1\" name=\"auditable\" baseClass=\"Class\"/>"
                     "<Foundation.Core.DataType xmi.id=\"d1\" name=\"Money\"/>" +
                     Class("c1", "Account",
                           Ref("Foundation.Core.ModelElement.stereotype", "Foundation.Extension_Mechanisms.Stereotype", "s1") +
                               Features("<Foundation.Core.Attribute xmi.id=\"a1\" name=\"balance\">" +
                                        Ref("Foundation.Core.StructuralFeature.type", "Foundation.Core.DataType", "d1") +
                                        "</Foundation.Core.Attribute>"))))
        << Error();
    // Nothing new is made in the target. The references by s1 and d1 must lead to the held items
    // instead, which the type's uuid below shows.
    EXPECT_TRUE(m_target->m_stereotypes.empty());
    EXPECT_TRUE(m_target->m_datatypes.empty());
    EXPECT_EQ(U8(Find("c1")->m_stereotype), "auditable");
    EXPECT_EQ(U8(Find("a1")->m_typeText), "Money");
    EXPECT_EQ(U8(Find("a1")->m_typeUuid), "kv:held-datatype");
}

// The same file imported into a second package gives a second copy of its
// elements under uuids of their own and leaves the first import whole.
TEST_F(Uml13ReaderTest, SameDocumentIntoTwoPackagesGivesTwoCopies)
{
    const std::string content = Owned(Class("c1", "A") + Class("c2", "B"));
    ASSERT_TRUE(Read(content)) << Error();
    // Saved now because the next Read replaces the task, and with it the map that knows this uuid.
    const wxString firstB = Uuid("c2");
    auto* second = dynamic_cast<MPackage*>(m_model->FindElement(m_model->NewSubPackage(m_model->GetRoot()->GetUuid())));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(Read(content, second)) << Error();
    EXPECT_EQ(second->m_members.size(), 2u);
    EXPECT_NE(Uuid("c2"), firstB);
    // The first copy is looked up by its saved uuid and must still be in the first package: the
    // second import neither moved it nor took over its uuid.
    EXPECT_EQ(m_model->FindElement(firstB)->GetOwnerUuid(), m_target->GetUuid());
}

// --- placement and features ---

TEST_F(Uml13ReaderTest, ClassInsideAClassBecomesAMemberOfTheEnclosingPackage)
{
    ASSERT_TRUE(Read("<Model_Management.Package xmi.id=\"p\" name=\"P\">" +
                     Owned(Class("c1", "Outer", Owned(Class("c2", "Inner")))) + "</Model_Management.Package>"))
        << Error();
    EXPECT_EQ(Find("p")->GetOwnerUuid(), m_target->GetUuid());
    EXPECT_EQ(Find("c1")->GetOwnerUuid(), Uuid("p"));
    // The inner class gets the same owner as the outer one: the nearest package around it, which
    // is neither the outer class nor the chosen target.
    EXPECT_EQ(Find("c2")->GetOwnerUuid(), Uuid("p"));
}

TEST_F(Uml13ReaderTest, InterfaceIsKind3WithItsStereotypeWhateverTheDocumentSays)
{
    ASSERT_TRUE(Read("<Foundation.Core.Interface xmi.id=\"i1\" name=\"Shape\">" +
                     Ref("Foundation.Core.ModelElement.stereotype", "Foundation.Extension_Mechanisms.Stereotype", "s1") +
                     "</Foundation.Core.Interface>"
                     "<Foundation.Extension_Mechanisms.Stereotype xmi.id=\"s1\" name=\"auditable\" baseClass=\"Class\"/>"))
        << Error();
    EXPECT_EQ(Find("i1")->GetKind(), MKind::Interface);
    // The document's stereotype s1 is defined after the interface, so its name becomes known late.
    // Even then "auditable" must not replace the fixed stereotype.
    EXPECT_EQ(U8(Find("i1")->m_stereotype), "interface");
}

// A class whose stereotype is the document's "interface" stereotype becomes
// an interface when the name is resolved.
TEST_F(Uml13ReaderTest, ClassWithTheInterfaceStereotypeBecomesAnInterface)
{
    // The stereotype follows the class in the document, so the element is first read as a class,
    // and its kind can change only once the reference has been resolved to "interface".
    ASSERT_TRUE(Read(Class("c1", "Shape",
                           Ref("Foundation.Core.ModelElement.stereotype", "Foundation.Extension_Mechanisms.Stereotype", "s1")) +
                     "<Foundation.Extension_Mechanisms.Stereotype xmi.id=\"s1\" name=\"interface\" baseClass=\"Class\"/>"))
        << Error();
    EXPECT_EQ(Find("c1")->GetKind(), MKind::Interface);
}

// An operation's return parameter gives its type (the class read here by
// name and uuid) and is not kept; the other parameter stays.
TEST_F(Uml13ReaderTest, ReturnParameterGivesTheOperationsType)
{
    // The two parameters test different things. The first has a type id that nothing in the
    // document defines. The second is the return parameter, its kind written as a child element,
    // with a type that is read only after the operation; its type must still reach the operation
    // with both name and uuid.
    ASSERT_TRUE(Read(Class("c1", "C",
                           Features("<Foundation.Core.Operation xmi.id=\"o1\" name=\"f\">"
                                    "<Foundation.Core.BehavioralFeature.parameter>"
                                    "<Foundation.Core.Parameter xmi.id=\"pa\" name=\"A\" kind=\"in\">" +
                                    Ref("Foundation.Core.Parameter.type", "Foundation.Core.DataType", "int") +
                                    "</Foundation.Core.Parameter>"
                                    "<Foundation.Core.Parameter xmi.id=\"pr\" name=\"R\">"
                                    "<Foundation.Core.Parameter.kind xmi.value=\"return\"/>" +
                                    Ref("Foundation.Core.Parameter.type", kClass, "t1") +
                                    "</Foundation.Core.Parameter>"
                                    "</Foundation.Core.BehavioralFeature.parameter></Foundation.Core.Operation>")) +
                     Class("t1", "T")))
        << Error();
    auto* operation = dynamic_cast<MOperation*>(Find("o1"));
    ASSERT_NE(operation, nullptr);
    // The return parameter is gone from the list after giving its type away, so the only one left
    // is "A".
    ASSERT_EQ(operation->m_parameters.size(), 1u);
    EXPECT_EQ(U8(operation->m_parameters[0]->GetName()), "A");
    // An id of no element read here stays as the document wrote it.
    EXPECT_EQ(U8(operation->m_parameters[0]->m_typeText), "int");
    EXPECT_TRUE(operation->m_parameters[0]->m_typeUuid.empty());
    EXPECT_EQ(U8(operation->m_typeText), "T");
    EXPECT_EQ(U8(operation->m_typeUuid), U8(Uuid("t1")));
}

// An attribute's type and multiplicity, as another tool writes them.
TEST_F(Uml13ReaderTest, AttributeTypeAndMultiplicity)
{
    ASSERT_TRUE(Read(Class("c1", "Order",
                           Features("<Foundation.Core.Attribute xmi.id=\"a1\" name=\"lines\" ownerScope=\"classifier\" "
                                    "changeability=\"frozen\">"
                                    "<Foundation.Core.StructuralFeature.multiplicity><Foundation.Data_Types.Multiplicity>"
                                    "<Foundation.Data_Types.Multiplicity.range><Foundation.Data_Types.MultiplicityRange>"
                                    "<Foundation.Data_Types.MultiplicityRange.lower>0</Foundation.Data_Types.MultiplicityRange.lower>"
                                    "<Foundation.Data_Types.MultiplicityRange.upper>-1</Foundation.Data_Types.MultiplicityRange.upper>"
                                    "</Foundation.Data_Types.MultiplicityRange></Foundation.Data_Types.Multiplicity.range>"
                                    "</Foundation.Data_Types.Multiplicity></Foundation.Core.StructuralFeature.multiplicity>" +
                                    Ref("Foundation.Core.StructuralFeature.type", kClass, "c2") +
                                    "</Foundation.Core.Attribute>")) +
                     Class("c2", "Line")))
        << Error();
    // The range of 0 to -1 goes through the same rule as the multiplicity table above and gives a
    // star. The type is a class that comes later in the document, and both its name and its uuid
    // must be filled in.
    MElement* lines = Find("a1");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(U8(lines->m_multiplicity), "*");
    EXPECT_EQ(U8(lines->m_typeText), "Line");
    EXPECT_EQ(U8(lines->m_typeUuid), U8(Uuid("c2")));
    // The document's words are kept as numbers: "classifier" for the scope and "frozen" for the
    // changeability both become 1.
    EXPECT_EQ(lines->m_ownerScope, 1);
    EXPECT_EQ(lines->m_changeability, 1);
}

TEST_F(Uml13ReaderTest, TemplateParameterOfAClassIsKept)
{
    ASSERT_TRUE(Read(Class("c1", "List",
                           "<Foundation.Core.ModelElement.templateParameter><Foundation.Core.TemplateParameter>"
                           "<Foundation.Core.TemplateParameter.modelElement2>"
                           "<Foundation.Core.Parameter xmi.id=\"t\" name=\"T\"/>"
                           "</Foundation.Core.TemplateParameter.modelElement2></Foundation.Core.TemplateParameter>"
                           "</Foundation.Core.ModelElement.templateParameter>")))
        << Error();
    // The parameter sits three holders deep, and the reader goes through all of them, so it ends
    // in the class's own parameter list, the same member that operations use.
    ASSERT_EQ(Find("c1")->m_parameters.size(), 1u);
    EXPECT_EQ(U8(Find("c1")->m_parameters[0]->GetName()), "T");
}

// --- flags that the vocabulary reads its own way ---

struct FlagCase
{
    // A feature of a class, pasted into the feature holder by the test.
    const char* content;
    const char* id;
    // Compared only when the element is an operation. In the rows with an attribute the value is
    // there to fill the field and is not checked.
    bool query;
    // The value 1 is public; each row expects it, whatever the document says.
    int visibility;
};

class Uml13FlagTest : public Uml13ReaderTest, public ::testing::WithParamInterface<FlagCase>
{
};

// Only "true" sets a flag; every visibility is public.
TEST_P(Uml13FlagTest, QueryAndVisibility)
{
    const FlagCase& c = GetParam();
    ASSERT_TRUE(Read(Class("c1", "C", Features(c.content)))) << Error();
    MElement* element = Find(c.id);
    ASSERT_NE(element, nullptr);
    if (auto* operation = dynamic_cast<MOperation*>(element)) {
        EXPECT_EQ(operation->m_isQuery, c.query);
    }
    EXPECT_EQ(element->m_visibility, c.visibility);
}

// The first two rows show that the flag's text is compared with its case: "TRUE" leaves the
// operation without the flag and "true" sets it. The others give private or protected, as an
// attribute or as a child element, and both come out as public.
INSTANTIATE_TEST_SUITE_P(
    Texts, Uml13FlagTest,
    ::testing::Values(FlagCase{"<Foundation.Core.Operation xmi.id=\"o\" name=\"f\" isQuery=\"TRUE\"/>", "o", false, 1},
                      FlagCase{"<Foundation.Core.Operation xmi.id=\"o\" name=\"f\" isQuery=\"true\"/>", "o", true, 1},
                      FlagCase{"<Foundation.Core.Operation xmi.id=\"o\" name=\"f\" visibility=\"private\"/>", "o", false, 1},
                      FlagCase{"<Foundation.Core.Attribute xmi.id=\"a\" name=\"n\" visibility=\"protected\"/>", "a", false, 1},
                      FlagCase{"<Foundation.Core.Attribute xmi.id=\"a\" name=\"n\"><Foundation.Core.ModelElement.visibility "
                               "xmi.value=\"private\"/></Foundation.Core.Attribute>",
                               "a", false, 1}));

TEST_F(Uml13ReaderTest, PrivateClassPackageAndUseCaseArePublic)
{
    ASSERT_TRUE(Read("<Model_Management.Package xmi.id=\"p\" name=\"P\" visibility=\"private\"/>"
                     "<Foundation.Core.Class xmi.id=\"c\" name=\"C\" visibility=\"private\"/>"
                     "<Behavioral_Elements.Use_Cases.UseCase xmi.id=\"u\" name=\"U\" visibility=\"protected\"/>"))
        << Error();
    // Packages, classes and use cases follow the same rule as the features above, so the three
    // private or protected elements are all public.
    for (const char* id : {"p", "c", "u"})
        EXPECT_EQ(Find(id)->m_visibility, 1) << id;
}

TEST_F(Uml13ReaderTest, ActorIsAlwaysStereotypedActor)
{
    ASSERT_TRUE(Read("<Behavioral_Elements.Use_Cases.Actor xmi.id=\"a\" name=\"Clerk\" isAbstract=\"true\">" +
                     Ref("Foundation.Core.ModelElement.stereotype", "Foundation.Extension_Mechanisms.Stereotype", "s1") +
                     "</Behavioral_Elements.Use_Cases.Actor>"
                     "<Foundation.Extension_Mechanisms.Stereotype xmi.id=\"s1\" name=\"human\" baseClass=\"Actor\"/>"))
        << Error();
    // The document's own stereotype "human" does not replace "actor", not even when its name is
    // resolved after the actor has been read. The abstract flag, on the other hand, is taken from
    // the document.
    EXPECT_EQ(U8(Find("a")->m_stereotype), "actor");
    EXPECT_TRUE(Find("a")->m_isAbstract);
}

// --- relationships ---

struct GeneralizationCase
{
    // Pasted into the element's start tag as it is, so it has to be complete attribute text with
    // its quotes.
    const char* attributes;
    // The text expected in the constraint. It is not the generalization's name, which the test
    // expects to be empty.
    const char* name;
};

class Uml13GeneralizationTest : public Uml13ReaderTest, public ::testing::WithParamInterface<GeneralizationCase>
{
};

// The discriminator, else the name, is shown as the generalization's
// constraint, as the UML 1.4 reader and the model keep it; the name stays
// empty.
TEST_P(Uml13GeneralizationTest, DiscriminatorElseNameIsTheShownConstraint)
{
    // The child becomes the source of the relationship and the parent its target; the two
    // different classes make a swap visible.
    ASSERT_TRUE(Read(Class("c", "C") + Class("b", "B") + "<Foundation.Core.Generalization xmi.id=\"g\" " +
                     GetParam().attributes + ">" + Ref("Foundation.Core.Generalization.child", kClass, "c") +
                     Ref("Foundation.Core.Generalization.parent", kClass, "b") + "</Foundation.Core.Generalization>"))
        << Error();
    auto* generalization = dynamic_cast<MGeneralization*>(Find("g"));
    ASSERT_NE(generalization, nullptr);
    EXPECT_EQ(U8(generalization->GetName()), "");
    ASSERT_EQ(generalization->m_constraints.size(), 1u);
    EXPECT_EQ(U8(generalization->m_constraints[0].item->m_valueText), GetParam().name);
    EXPECT_TRUE(generalization->m_constraints[0].item->m_show);
    EXPECT_EQ(U8(generalization->m_sourceUuid), U8(Uuid("c")));
    EXPECT_EQ(U8(generalization->m_targetUuid), U8(Uuid("b")));
}

// With both texts given, the discriminator "D" wins and "G" is not kept. With just one of them,
// that one is shown.
INSTANTIATE_TEST_SUITE_P(Names, Uml13GeneralizationTest,
                         ::testing::Values(GeneralizationCase{"name=\"G\" discriminator=\"D\"", "D"},
                                           GeneralizationCase{"name=\"G\"", "G"},
                                           GeneralizationCase{"discriminator=\"D\"", "D"}));

TEST_F(Uml13ReaderTest, DependencyRunsFromSupplierToClient)
{
    ASSERT_TRUE(Read(Class("c", "C") + Class("s", "S") + "<Foundation.Core.Dependency xmi.id=\"d\" name=\"uses\">" +
                     Ref("Foundation.Core.Dependency.client", kClass, "c") +
                     Ref("Foundation.Core.Dependency.supplier", kClass, "s") + "</Foundation.Core.Dependency>"))
        << Error();
    auto* dependency = dynamic_cast<MDependency*>(Find("d"));
    ASSERT_NE(dependency, nullptr);
    // The supplier is the source and the client the target, so the ends are the other way round
    // from the order in which the document writes them here.
    EXPECT_EQ(U8(dependency->m_sourceUuid), U8(Uuid("s")));
    EXPECT_EQ(U8(dependency->m_targetUuid), U8(Uuid("c")));
}

std::string End(const std::string& id, const std::string& participant, const std::string& lower,
                const std::string& upper, const std::string& extra = "")
{
    // Builds an association end with a participant and a range whose bounds are attributes, not
    // child elements. The extra text goes right behind the id in the start tag, so it must begin
    // with a space. The participant's class need not exist in the document.
    return "<Foundation.Core.AssociationEnd xmi.id=\"" + id + "\"" + extra + ">" +
           Ref("Foundation.Core.AssociationEnd.type", kClass, participant) +
           "<Foundation.Core.AssociationEnd.multiplicity><Foundation.Data_Types.Multiplicity>"
           "<Foundation.Data_Types.Multiplicity.range><Foundation.Data_Types.MultiplicityRange lower=\"" +
           lower + "\" upper=\"" + upper +
           "\"/></Foundation.Data_Types.Multiplicity.range></Foundation.Data_Types.Multiplicity>"
           "</Foundation.Core.AssociationEnd.multiplicity></Foundation.Core.AssociationEnd>";
}

TEST_F(Uml13ReaderTest, AssociationInAPackageWithTwoEnds)
{
    ASSERT_TRUE(Read("<Model_Management.Package xmi.id=\"p\" name=\"P\">" +
                     Owned(Class("a", "A") + Class("b", "B") +
                           "<Foundation.Core.Association xmi.id=\"as\" name=\"owns\">"
                           "<Foundation.Core.Association.connection>" +
                           End("e1", "a", "1", "-1", " aggregation=\"aggregate\" ordering=\"ordered\"") +
                           End("e2", "b", "0", "-1", " isNavigable=\"true\" aggregation=\"composite\"") +
                           "</Foundation.Core.Association.connection></Foundation.Core.Association>") +
                     "</Model_Management.Package>"))
        << Error();
    auto* association = dynamic_cast<MAssociation*>(Find("as"));
    ASSERT_NE(association, nullptr);
    EXPECT_EQ(association->GetOwnerUuid(), Uuid("p"));
    // The ends are filled in document order, the first connection into m_end1 and the second into
    // m_end2. The two differ in participant, range, aggregation and navigability, so mixing them
    // up would fail here.
    EXPECT_EQ(U8(association->m_end1.m_typeUuid), U8(Uuid("a")));
    // From 1 to -1 gives "1..*", while the other end's 0 to -1 gives a bare star. Aggregation is
    // kept as 1 for "aggregate" and 2 for "composite".
    EXPECT_EQ(U8(association->m_end1.m_multiplicity), "1..*");
    EXPECT_EQ(association->m_end1.m_aggregation, 1);
    EXPECT_TRUE(association->m_end1.m_isOrdered);
    // The first end says nothing about navigability, and that is read as not navigable.
    EXPECT_FALSE(association->m_end1.m_navigable);
    EXPECT_EQ(U8(association->m_end2.m_typeUuid), U8(Uuid("b")));
    EXPECT_EQ(U8(association->m_end2.m_multiplicity), "*");
    EXPECT_EQ(association->m_end2.m_aggregation, 2);
    EXPECT_TRUE(association->m_end2.m_navigable);
    // Both ends have their fixed places, so nothing is left for the association to own; the next
    // test covers an end too many.
    EXPECT_TRUE(association->m_ownedElements.empty());
}

TEST_F(Uml13ReaderTest, ThirdEndIsOwnedByTheAssociation)
{
    ASSERT_TRUE(Read("<Foundation.Core.Association xmi.id=\"as\"><Foundation.Core.Association.connection>" +
                     End("e1", "a", "1", "1") + End("e2", "b", "1", "1") + End("e3", "c", "0", "1") +
                     "</Foundation.Core.Association.connection></Foundation.Core.Association>"))
        << Error();
    auto* association = dynamic_cast<MAssociation*>(Find("as"));
    ASSERT_NE(association, nullptr);
    // The first two ends take the fixed members, and only the third goes into the owned elements,
    // with its own type and multiplicity.
    ASSERT_EQ(association->m_ownedElements.size(), 1u);
    // The document defines no class c. If the map does not know the id, Uuid returns "c", and the
    // end is then expected to hold that id as the document wrote it.
    EXPECT_EQ(U8(association->m_ownedElements[0]->m_typeUuid), U8(Uuid("c")));
    EXPECT_EQ(U8(association->m_ownedElements[0]->m_multiplicity), "0..1");
    EXPECT_EQ(U8(association->m_end1.m_multiplicity), "1");
}

// --- elements the reader cannot place ---

struct SkipCase
{
    // Turned into the name of the test by the function at the end of the instantiation, so labels
    // must still differ once all but letters and digits have become underscores.
    const char* label;
    // A std::string, unlike its neighbours, because the content is put together from helpers that
    // return temporaries; a plain pointer would outlive the text it points to.
    std::string content;
    const char* warning;  // the warning the import gives
    // Left empty when the skipped part has no name to search for; the test then leaves the check
    // out.
    const char* absent;   // an element that must not be in the model
    const char* present;  // an element read all the same
};

class Uml13SkipTest : public Uml13ReaderTest, public ::testing::WithParamInterface<SkipCase>
{
};

// An element in a place the reader does not handle costs that element and a
// warning naming it and its line, never the rest of the file.
TEST_P(Uml13SkipTest, ElementIsSkippedWithAWarning)
{
    const SkipCase& c = GetParam();
    // The class at the end comes after whatever is skipped, so finding it shows that the rest of
    // the content was read.
    ASSERT_TRUE(Read(c.content + Class("z", "Last"))) << Error();
    EXPECT_EQ(Error(), "");
    // Exactly one warning is expected: skipping an element must not add further ones for what
    // stood inside it, and a skip must not show up as an error either.
    ASSERT_EQ(m_task.warnings.size(), 1u);
    EXPECT_EQ(U8(m_task.warnings[0]), c.warning);
    if (*c.absent) {
        EXPECT_EQ(Named(c.absent), nullptr);
    }
    // Relationships are not found by name: the chosen package's are looked at.
    bool present = Named(c.present) != nullptr;
    for (const MElement* relationship : m_target->m_relationships)
        present = present || relationship->GetName() == c.present;
    EXPECT_TRUE(present) << c.present;
    EXPECT_NE(Named("Last"), nullptr);
}

// The warnings name the innermost element around the skipped one. A package nested in a class is
// the example: the bad holder is reported inside Package 'P', and the class beside it is still
// read. A skipped end without a name is reported with no quotes at all, while an unnamed end as
// the surrounding element appears with empty ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, Uml13SkipTest,
    ::testing::Values(
        SkipCase{"attribute of a use case",
                 "<Behavioral_Elements.Use_Cases.UseCase xmi.id=\"u\" name=\"U\">" +
                     Features("<Foundation.Core.Attribute xmi.id=\"a\" name=\"bad\"/>") +
                     "</Behavioral_Elements.Use_Cases.UseCase>",
                 "Skipped Foundation.Core.Attribute 'bad' at line 1 inside UseCase 'U'", "bad", "U"},
        SkipCase{"end in a package", End("e", "a", "1", "1") + Class("b", "B"),
                 "Skipped Foundation.Core.AssociationEnd at line 1 inside Package 'Target'", "", "B"},
        SkipCase{"parameter of an interface",
                 "<Foundation.Core.Interface xmi.id=\"i\" name=\"I\"><Foundation.Core.ModelElement.templateParameter>"
                 "<Foundation.Core.Parameter xmi.id=\"t\" name=\"T\"/></Foundation.Core.ModelElement.templateParameter>"
                 "</Foundation.Core.Interface>",
                 "Skipped Foundation.Core.Parameter 'T' at line 1 inside Interface 'I'", "T", "I"},
        SkipCase{"inside a package inside a class holder",
                 Class("c", "C", Owned("<Model_Management.Package xmi.id=\"p\" name=\"P\">" +
                                       Class("k", "K", Features("<Foundation.Core.Operation name=\"op\"/>")) +
                                       "<Foundation.Core.ModelElement.taggedValue><Foundation.Core.Class/>"
                                       "</Foundation.Core.ModelElement.taggedValue></Model_Management.Package>")),
                 "Skipped Foundation.Core.ModelElement.taggedValue at line 1 inside Package 'P'", "", "K"},
        // An end that cannot be read leaves the association with the ends
        // that could.
        SkipCase{"association with a failing end",
                 "<Foundation.Core.Association xmi.id=\"as\" name=\"kept\"><Foundation.Core.Association.connection>" +
                     End("e1", "a", "1", "1") +
                     "<Foundation.Core.AssociationEnd xmi.id=\"e2\"><Foundation.Core.ModelElement.taggedValue>"
                     "<Foundation.Core.Comment/></Foundation.Core.ModelElement.taggedValue>"
                     "</Foundation.Core.AssociationEnd></Foundation.Core.Association.connection>"
                     "</Foundation.Core.Association>",
                 "Skipped Foundation.Core.ModelElement.taggedValue at line 1 inside AssociationEnd ''", "", "kept"},
        SkipCase{"attribute directly in the content",
                 "<Foundation.Core.Attribute xmi.id=\"a\" name=\"loose\"/>" + Class("c", "Read"),
                 "Skipped Foundation.Core.Attribute 'loose' at line 1 inside Package 'Target'", "loose", "Read"}),
    [](const ::testing::TestParamInfo<SkipCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "end in a
        // package" becomes "end_in_a_package". The cast is needed because isalnum is undefined for
        // negative char values.
        std::string name;
        for (const char* p = info.param.label; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(Uml13ReaderTest, ContentWithoutElementsFails)
{
    // Empty content is an error and not an empty success: unlike a document whose elements are all
    // passed over, this one gives the reader no element to start from.
    EXPECT_FALSE(Read(""));
    EXPECT_EQ(Error(), "node points to NULL (#72)");
}

} // namespace
