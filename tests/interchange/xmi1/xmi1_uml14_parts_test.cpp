// The parts an element of a UML 1.4 document may carry (tagged values in
// every form, stereotype references, multiplicities, constraints), the old
// root's project settings, classes, ports and packages with their flags,
// references met before their element, and the reader's yields.

#include "interchange/xmi1/AX_XmiParserUML11.h"
#include "Uml14ReadFixture.h"

#include "model/MAssociation.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MGeneralization.h"
#include "model/MControlNode.h"
#include "model/MLink.h"
#include "model/MMessage.h"
#include "model/MObject.h"
#include "model/MUseCase.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MTaggedValue.h"
#include "model/ModelRec.h"
#include "platform/Prompt.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <memory>
#include <string>

namespace {

// With new uuids chosen, a type reference read before its class meets the
// class's new uuid; a reference without an entry (a standard type) stays.
TEST_F(Uml14PartsTest, ReferenceBeforeItsElementMeetsTheNewUuid)
{
    // The answer is set before the read because the question comes up during it. With yes,
    // elements whose ids are not the tool's own get new uuids, so a type left as "c2" would point
    // at nothing in the model.
    AnswerUuidQuestion(wxYES);
    // Class c2 comes last, after three mentions of it: an xmi.idref child in the attribute's type,
    // and the "type" attribute of an input and of a return parameter. A reader that translated ids
    // only as it met them would leave all three with the old id.
    ASSERT_TRUE(Read(R"(<UML:Class xmi.id="c1" name="Order"><UML:Classifier.feature>
  <UML:Attribute xmi.id="a1" name="customer"><UML:StructuralFeature.type>
    <UML:Class xmi.idref="c2"/></UML:StructuralFeature.type></UML:Attribute>
  <UML:Attribute xmi.id="a2" name="count" type="int"/>
  <UML:Operation xmi.id="o1" name="owner"><UML:BehavioralFeature.parameter>
    <UML:Parameter xmi.id="p1" name="other" type="c2"/>
    <UML:Parameter xmi.id="p2" kind="return" type="c2"/>
  </UML:BehavioralFeature.parameter></UML:Operation>
</UML:Classifier.feature></UML:Class>
<UML:Class xmi.id="c2" name="Customer"/>)"))
        << U8(m_task.errorText);
    // The class "Customer" and the attribute "customer" differ only in case, so the lookups in
    // this test rely on names being compared case-sensitively.
    MElement* customer = Named("Customer");
    ASSERT_NE(customer, nullptr);
    EXPECT_NE(U8(customer->GetUuid()), "c2");
    EXPECT_EQ(Named("customer")->m_typeUuid, customer->GetUuid());
    EXPECT_EQ(U8(Named("count")->m_typeUuid), "int");
    MElement* owner = Named("owner");
    // The return parameter p2 becomes the type of the operation itself and is not filed among its
    // parameters. That is why one parameter is expected below although the document lists two.
    EXPECT_EQ(owner->m_typeUuid, customer->GetUuid());
    ASSERT_EQ(owner->m_parameters.size(), 1u);
    EXPECT_EQ(owner->m_parameters[0]->m_typeUuid, customer->GetUuid());
}

// Another tool names stereotypes by reference, in element form and in the
// "stereotype" attribute, often before the stereotype itself.
TEST_F(Uml14PartsTest, StereotypeReferencesBecomeNames)
{
    AnswerUuidQuestion(wxYES);
    // Stereotype s1 is defined last, after the element form in Order and the attribute form in
    // Line have both used it. The id s9 is defined nowhere in the document, so the reader has
    // nothing to translate it with.
    ASSERT_TRUE(Read(R"(<UML:Model xmi.id="m" name="M"><UML:Namespace.ownedElement>
<UML:Class xmi.id="c1" name="Order"><UML:ModelElement.stereotype>
  <UML:Stereotype xmi.idref="s1"/></UML:ModelElement.stereotype></UML:Class>
<UML:Class xmi.id="c2" name="Line" stereotype="s1"/>
<UML:Class xmi.id="c3" name="Plain" stereotype="s9"/>
<UML:Stereotype xmi.id="s1" name="entity" baseClass="Class"/>
</UML:Namespace.ownedElement></UML:Model>)"))
        << U8(m_task.errorText);
    EXPECT_EQ(U8(Named("Order")->m_stereotype), "entity");
    EXPECT_EQ(U8(Named("Line")->m_stereotype), "entity");
    // A text that names no stereotype of the document is a name.
    EXPECT_EQ(U8(Named("Plain")->m_stereotype), "s9");
}

// A reference to a stereotype the model holds already (the tool's own ids).
TEST_F(Uml14PartsTest, StereotypeReferenceToTheModelsStereotype)
{
    // The stereotype must be in the model before the read, since the document carries just a
    // reference to kOwnA and no definition. The name "auditable" can therefore come from nowhere
    // but the model.
    m_model->GetRoot()->NewStereotype("auditable", MKind::Class, kOwnA, true);
    ASSERT_TRUE(Read("<UML:Class xmi.id=\"" + U8(kOwnB) + "\" name=\"C\"><UML:ModelElement.stereotype>"
                     "<UML:Stereotype xmi.idref=\"" + U8(kOwnA) + "\"/></UML:ModelElement.stereotype></UML:Class>"))
        << U8(m_task.errorText);
    EXPECT_EQ(U8(Named("C")->m_stereotype), "auditable");
}

// UML 1.4 proper: a tagged value names its tag definition (anywhere in the
// document, after it too) and holds its value in "dataValue".
TEST_F(Uml14PartsTest, TaggedValueTakesItsNameFromTheTagDefinition)
{
    AnswerUuidQuestion(wxYES);
    // The three tagged values cover the three ways of writing one. For t1 the path is t1, its type
    // d1, the definition's name "author", with "Ann" from the dataValue child. For t2 both the
    // type and the value are attributes, and t3 carries its name directly in "tag". Both
    // definitions stand in a later package.
    ASSERT_TRUE(Read(R"(<UML:Class xmi.id="c1" name="C"><UML:ModelElement.taggedValue>
  <UML:TaggedValue xmi.id="t1"><UML:TaggedValue.dataValue>Ann</UML:TaggedValue.dataValue>
    <UML:TaggedValue.type><UML:TagDefinition xmi.idref="d1"/></UML:TaggedValue.type></UML:TaggedValue>
  <UML:TaggedValue xmi.id="t2" type="d2" dataValue="3"/>
  <UML:TaggedValue xmi.id="t3" tag="plain" value="v"/>
</UML:ModelElement.taggedValue></UML:Class>
<UML:Package xmi.id="p"><UML:Namespace.ownedElement>
  <UML:TagDefinition xmi.id="d1" name="author" tagType="String"/>
  <UML:TagDefinition xmi.id="d2" name="version"/>
</UML:Namespace.ownedElement></UML:Package>)"))
        << U8(m_task.errorText);
    MElement* c = Named("C");
    EXPECT_EQ(U8(Tag(c, "author")), "Ann");
    EXPECT_EQ(U8(Tag(c, "version")), "3");
    EXPECT_EQ(U8(Tag(c, "plain")), "v");
}

// One row of the table: the two bounds as the document writes them, kept as text, and the
// multiplicity text the model should show. An upper bound of "-1" means unlimited, so lower "1"
// with upper "-1" gives "1..*".
struct MultiplicityCase
{
    const char* lower;
    const char* upper;
    const char* text;
};

class MultiplicityTest : public ::testing::TestWithParam<MultiplicityCase>
{};

// The formatting is a static function of the frame class, so these cases need neither a model nor
// a document, and the plain parameterized base is enough.
TEST_P(MultiplicityTest, RangeGivesTheText)
{
    EXPECT_EQ(U8(AX_Xmi1Frame::FormatMultiplicity(GetParam().lower, GetParam().upper)), GetParam().text);
}

// Equal bounds collapse to one number, so 1 and 1 give "1" and not "1..1". Zero to unlimited is
// shortened to "*" and not written "0..*", and -1 for both bounds gives the same "*".
INSTANTIATE_TEST_SUITE_P(Ranges, MultiplicityTest,
                         ::testing::Values(MultiplicityCase{"1", "1", "1"}, MultiplicityCase{"0", "1", "0..1"},
                                           MultiplicityCase{"0", "-1", "*"}, MultiplicityCase{"1", "-1", "1..*"},
                                           MultiplicityCase{"-1", "-1", "*"}, MultiplicityCase{"", "5", "5"},
                                           MultiplicityCase{"3", "", "3"}, MultiplicityCase{"", "", ""}));

// A range may give its bounds as attributes or as child elements, and one multiplicity may mix
// both. The plain attribute form is already finished text and is taken over as it stands.
TEST_F(Uml14PartsTest, MultiplicityInElementAndAttributeForm)
{
    // For "two" the first range has bounds 0 and 1 as child elements and the second has 3 and 5 as
    // attributes. Each is formatted by itself, to "0..1" and "3..5", and they are joined with a
    // comma in document order.
    ASSERT_TRUE(Read("<UML:Class xmi.id=\"" + U8(kOwnA) + R"(" name="C"><UML:Classifier.feature>
  <UML:Attribute name="many"><UML:StructuralFeature.multiplicity><UML:Multiplicity>
    <UML:Multiplicity.range><UML:MultiplicityRange lower="1" upper="-1"/></UML:Multiplicity.range>
  </UML:Multiplicity></UML:StructuralFeature.multiplicity></UML:Attribute>
  <UML:Attribute name="two"><UML:StructuralFeature.multiplicity><UML:Multiplicity>
    <UML:Multiplicity.range><UML:MultiplicityRange><UML:MultiplicityRange.lower>0</UML:MultiplicityRange.lower>
      <UML:MultiplicityRange.upper>1</UML:MultiplicityRange.upper></UML:MultiplicityRange>
    <UML:MultiplicityRange lower="3" upper="5"/></UML:Multiplicity.range>
  </UML:Multiplicity></UML:StructuralFeature.multiplicity></UML:Attribute>
  <UML:Attribute name="plain" multiplicity="0..1"/>
</UML:Classifier.feature></UML:Class>)"))
        << U8(m_task.errorText);
    EXPECT_EQ(U8(Named("many")->m_multiplicity), "1..*");
    EXPECT_EQ(U8(Named("two")->m_multiplicity), "0..1,3..5");
    EXPECT_EQ(U8(Named("plain")->m_multiplicity), "0..1");
}

// The text of a constraint comes from its body, and from its name if it has no body: "positive" is
// dropped in favour of "x > 0", while "ordered" is kept. A trailing {show} in the body is a marker
// and not part of the text.
TEST_F(Uml14PartsTest, ConstraintsWithShowFlagAndNameAsText)
{
    // The third constraint sits in package P but names class C through constrainedElement. C is
    // read before it, so its constraint is appended after the two that C carries itself.
    ASSERT_TRUE(Read("<UML:Class xmi.id=\"" + U8(kOwnA) + R"(" name="C"><UML:ModelElement.constraint>
  <UML:Constraint name="positive"><UML:Constraint.body>
    <UML:BooleanExpression body="x &gt; 0  {show}"/></UML:Constraint.body></UML:Constraint>
  <UML:Constraint name="ordered"/>
</UML:ModelElement.constraint></UML:Class>
<UML:Package xmi.id=")" + U8(kOwnB) + "\" name=\"P\"><UML:Namespace.ownedElement>"
                     "<UML:Constraint name=\"elsewhere\" constrainedElement=\"" + U8(kOwnA) +
                     "\"/></UML:Namespace.ownedElement></UML:Package>"))
        << U8(m_task.errorText);
    MElement* c = Named("C");
    ASSERT_EQ(c->m_constraints.size(), 3u);
    const MConstraint& shown = *c->m_constraints[0].item;
    // The marker and the two blanks before it are both cut off. Leaving either in the text would
    // change the constraint each time a file is read and written.
    EXPECT_EQ(U8(shown.m_valueText), "x > 0");
    EXPECT_TRUE(shown.m_show);
    EXPECT_EQ(U8(c->m_constraints[1].item->m_valueText), "ordered");
    EXPECT_FALSE(c->m_constraints[1].item->m_show);
    // A constraint that names its element is filed there.
    EXPECT_EQ(U8(c->m_constraints[2].item->m_valueText), "elsewhere");
    EXPECT_TRUE(Named("P")->m_constraints.empty());
}

// The error text names the element that holds the unexpected node, here the class, and not the
// node itself.
TEST_F(Uml14PartsTest, ConstraintBodyOutsideAConstraintIsATypeMismatch)
{
    EXPECT_FALSE(Read("<UML:Class xmi.id=\"" + U8(kOwnA) + "\" name=\"C\"><UML:Constraint.body>"
                      "<UML:Expression body=\"x\"/></UML:Constraint.body></UML:Class>",
                      false));
    EXPECT_EQ(U8(m_task.errorText), "type mismatch - Class");
}

// The older model files keep the project settings as tagged values of the
// "UML:Model"; opening one moves them into the model's settings.
TEST_F(Uml14PartsTest, RootTagsBecomeTheProjectSettings)
{
    // Two settings that the file below does not mention are filled in beforehand. They show that
    // opening a file replaces the settings as a whole and does not merge them: both must be empty
    // afterwards.
    m_model->GetProperties().mpacksDir = "/old/packs";
    m_model->GetProperties().attributePrefix = "m_";
    // The second argument false makes this an opening of the model's own file; the import test
    // below leaves it at its default. The cf_codeconf tag packs several settings into one value,
    // split at semicolons: suppcimp=true ends up in askCImport and hppext=.hh in headerExtension.
    ASSERT_TRUE(Read("<UML:Model xmi.id=\"" + U8(kOwnA) + R"(" name="Shop"><UML:ModelElement.taggedValue>
  <UML:TaggedValue tag="sourcedir" value="/src/shop"/>
  <UML:TaggedValue tag="cf_codelang" value="2"/>
  <UML:TaggedValue tag="cf_codeconf" value="suppcimp=true;hppext=.hh"/>
  <UML:TaggedValue tag="cf_integralcode" value="1"/>
  <UML:TaggedValue tag="__K_documentation" value="The shop."/>
  <UML:TaggedValue tag="keep" value="me"/>
</UML:ModelElement.taggedValue></UML:Model>)",
                     false))
        << U8(m_task.errorText);
    const ModelRec& settings = m_model->GetProperties();
    EXPECT_EQ(U8(settings.sourceDir), "/src/shop");
    EXPECT_EQ(settings.codeLanguage, 2);
    EXPECT_EQ(U8(settings.headerExtension), ".hh");
    EXPECT_TRUE(settings.askCImport);
    EXPECT_TRUE(settings.integralMethodCode);
    // What the file does not give is empty.
    EXPECT_EQ(U8(settings.attributePrefix), "");
    EXPECT_EQ(U8(settings.mpacksDir), "");
    MPackage* root = m_model->GetRoot();
    EXPECT_EQ(U8(root->m_documentation), "The shop.");
    // A tag that has been moved to a setting or to the documentation must be gone from the root,
    // or the same value would exist twice and the two could drift apart. The tag "keep" matches no
    // setting and stays an ordinary tagged value.
    for (const char* tag : {"sourcedir", "cf_codelang", "cf_codeconf", "cf_integralcode", "__K_documentation"})
        EXPECT_EQ(root->FindTaggedValue(tag), nullptr) << tag;
    EXPECT_EQ(U8(Tag(root, "keep")), "me");
}

// An import brings elements, never another model's project settings.
TEST_F(Uml14PartsTest, ImportKeepsTheProjectSettings)
{
    // The model's own value is set first, so that the import has something it could wrongly
    // overwrite.
    m_model->GetProperties().sourceDir = "/mine";
    ASSERT_TRUE(Read("<UML:Model xmi.id=\"" + U8(kOwnA) + R"(" name="Other"><UML:ModelElement.taggedValue>
  <UML:TaggedValue tag="sourcedir" value="/theirs"/></UML:ModelElement.taggedValue></UML:Model>)"))
        << U8(m_task.errorText);
    EXPECT_EQ(U8(m_model->GetProperties().sourceDir), "/mine");
    // The foreign setting is dropped altogether. It is not kept on the root as an ordinary tagged
    // value either, where it would look like a setting of this model.
    EXPECT_EQ(m_model->GetRoot()->FindTaggedValue("sourcedir"), nullptr);
}

TEST_F(Uml14PartsTest, ClassFlagsAndToolTags)
{
    ASSERT_TRUE(Read("<UML:Class xmi.id=\"" + U8(kOwnA) + R"(" name="C" visibility="protected" isRoot="true"
    isLeaf="true" isAbstract="true" isActive="true"><UML:ModelElement.taggedValue>
  <UML:TaggedValue tag="__K_concurrency" value="guarded"/>
  <UML:TaggedValue tag="__K_multiplicity" value="0..3"/>
  <UML:TaggedValue tag="__K_codelang" value="java"/>
  <UML:TaggedValue tag="__K_generate" value="false"/>
  <UML:TaggedValue tag="__K_sourcefile" value="C.java"/>
  <UML:TaggedValue tag="__K_extradata" value="x=1"/>
</UML:ModelElement.taggedValue>
<UML:ModelElement.templateParameter/></UML:Class>
<UML:Class xmi.id=")" + U8(kOwnB) + R"(" name="I" stereotype="interface"/>
<UML:Class name="T"><UML:Parameter name="E"/></UML:Class>)"))
        << U8(m_task.errorText);
    auto* c = dynamic_cast<MClass*>(Named("C"));
    ASSERT_NE(c, nullptr);
    // Visibility is stored as a number: "protected" is 2 here, and the tests below expect 3 for
    // "private".
    EXPECT_EQ(c->m_visibility, 2);
    EXPECT_TRUE(c->m_isRoot);
    EXPECT_TRUE(c->m_isLeaf);
    EXPECT_TRUE(c->m_isAbstract);
    EXPECT_TRUE(c->m_isActive);
    // Words are translated to numbers on the way in: "guarded" becomes 1, and "java" becomes 2
    // below. The root's cf_codelang tag, by contrast, already holds its number as text.
    EXPECT_EQ(c->m_concurrency, 1);
    EXPECT_EQ(U8(c->m_multiplicity), "0..3");
    EXPECT_EQ(c->m_codeLanguage, 2);
    EXPECT_FALSE(c->m_generate);
    EXPECT_EQ(U8(c->m_sourceFile), "C.java");
    EXPECT_EQ(U8(c->m_extraData), "x=1");
    // All six tool tags have gone into fields, so none may remain as a tagged value the user would
    // see.
    EXPECT_TRUE(c->m_taggedValues.empty());
    // An empty templateParameter element does not make a template. Class T is one because it holds
    // an actual parameter.
    EXPECT_FALSE(c->m_isTemplate);
    // A class written with the stereotype "interface" is an interface.
    EXPECT_EQ(Named("I")->GetKind(), MKind::Interface);
    EXPECT_EQ(U8(Named("I")->m_stereotype), "interface");
    // A class with template parameters is a template; without "__K_generate"
    // it is generated.
    EXPECT_TRUE(Named("T")->m_isTemplate);
    EXPECT_TRUE(Named("T")->m_generate);
    // A successful read leaves no message behind, even with the empty templateParameter element
    // and a class without an id in the document.
    EXPECT_EQ(U8(m_task.errorText), "");
}

// The stereotype "__K_port" is a marker that selects the kind of element to create. It is used up
// by that choice, which is why the port ends with no stereotype.
TEST_F(Uml14PartsTest, PortIsWrittenAsAClassWithTheToolStereotype)
{
    ASSERT_TRUE(Read("<UML:Class xmi.id=\"" + U8(kOwnA) + R"(" name="Device"><UML:Namespace.ownedElement>
  <UML:Class xmi.id=")" + U8(kOwnB) + R"(" name="plug" stereotype="__K_port" visibility="private">
    <UML:ModelElement.taggedValue><UML:TaggedValue tag="side" value="left"/></UML:ModelElement.taggedValue>
  </UML:Class></UML:Namespace.ownedElement></UML:Class>)"))
        << U8(m_task.errorText);
    // The port is looked up by its uuid, which also shows that it took over the id of the class
    // node it was written as. Its owner is the class around it, and its ordinary tagged values are
    // kept.
    MElement* port = m_model->FindElement(kOwnB);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->GetKind(), MKind::Port);
    EXPECT_EQ(U8(port->GetName()), "plug");
    EXPECT_EQ(port->GetOwnerUuid(), kOwnA);
    EXPECT_EQ(U8(Tag(port, "side")), "left");
    // Nothing else of the class is applied to a port.
    EXPECT_EQ(U8(port->m_stereotype), "");
}

// A SubSystem node becomes an ordinary package and keeps its own id. Its stereotype "layer" is an
// ordinary one and stays, unlike the port marker above.
TEST_F(Uml14PartsTest, PackageFlagsAndToolTags)
{
    ASSERT_TRUE(Read("<UML:Model name=\"M\"><UML:Namespace.ownedElement><UML:SubSystem xmi.id=\"" + U8(kOwnA) +
                     R"(" name="S" visibility="private" isLeaf="true" isAbstract="true" isInstantiable="true"
    stereotype="layer"><UML:ModelElement.taggedValue><UML:TaggedValue tag="__K_generate" value="false"/>
  <UML:TaggedValue tag="__K_documentation" value="Lower layer."/></UML:ModelElement.taggedValue>
</UML:SubSystem></UML:Namespace.ownedElement></UML:Model>)"))
        << U8(m_task.errorText);
    MElement* s = m_model->FindElement(kOwnA);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetKind(), MKind::Package);
    EXPECT_EQ(s->m_visibility, 3);
    EXPECT_TRUE(s->m_isLeaf);
    EXPECT_TRUE(s->m_isAbstract);
    EXPECT_TRUE(s->m_isInstantiable);
    EXPECT_FALSE(s->m_generate);
    EXPECT_EQ(U8(s->m_stereotype), "layer");
    EXPECT_EQ(U8(s->m_documentation), "Lower layer.");
}

// Imported into a package that is not the root, a document whose top package
// carries the root's id would put two elements on one uuid.
// A file exported from this model: the package it names by the root's uuid
// is read into the chosen sub-package under a uuid of its own.
TEST_F(Uml14PartsTest, TopPackageWithTheRootsIdGetsANewUuidOnImportIntoASubPackage)
{
    // The sub-package is created before the task is set up, because the task needs a pointer to
    // it. The test fills the task by hand since the target here is not the root.
    const wxString subUuid = m_model->NewSubPackage(m_model->GetRoot()->GetUuid());
    const wxString rootUuid = m_model->GetRoot()->GetUuid();
    // The document's only package carries the uuid of this model's root, which is the clash under
    // test.
    const std::string xml = "<?xml version=\"1.0\"?><XMI xmi.version=\"1.2\"><XMI.content><UML:Model xmi.id=\"" +
                            U8(rootUuid) + "\" name=\"Other\"/></XMI.content></XMI>";
    // The parsed tree is kept in the fixture's member and the task points into it, so it must
    // outlive the reader below. XML_PARSE_NONET keeps the parser from fetching anything over the
    // network.
    m_document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    ASSERT_NE(m_document, nullptr);
    m_task.model = m_model.get();
    m_task.package = dynamic_cast<MPackage*>(m_model->FindElement(subUuid));
    m_task.document = m_document;
    m_task.foreign = true;
    m_task.callerFlag = true;
    AX_XmiParserUML11 reader(m_task);
    // The first child of the XMI root is the XMI.content node, and the reader starts from there.
    ASSERT_TRUE(reader.Read(AX_Xmi1Frame::FirstChildOf(xmlDocGetRootElement(m_document)))) << U8(m_task.errorText);
    // The root must still be the element found under its uuid. Had the sub-package taken over the
    // id from the file, this lookup could return the wrong element.
    EXPECT_EQ(m_model->FindElement(rootUuid), m_model->GetRoot());
    EXPECT_EQ(U8(m_task.package->GetName()), "Other");
    EXPECT_NE(m_task.package->GetUuid(), rootUuid);
    // The lookup uses the package's present uuid, because the one noted in subUuid may no longer
    // be current. It proves that the model's index follows the change and not just the field in
    // the package.
    EXPECT_EQ(m_model->FindElement(m_task.package->GetUuid()), m_task.package);
}

// An interface gets the stereotype "interface" whatever the file says, so "boundary" is replaced.
// This matches the class test above, where the same stereotype is what turns a class into an
// interface.
TEST_F(Uml14PartsTest, AttributeFlagsAndInterfaceStereotype)
{
    ASSERT_TRUE(Read("<UML:Interface xmi.id=\"" + U8(kOwnA) + R"(" name="I" stereotype="boundary">
  <UML:Classifier.feature>
    <UML:Attribute name="fixed" ownerScope="classifier" changeable="frozen"/>
    <UML:Attribute name="shared"><UML:ModelElement.taggedValue>
      <UML:TaggedValue tag="__K_composite" value="false"/><UML:TaggedValue tag="__K_derived" value="true"/>
    </UML:ModelElement.taggedValue></UML:Attribute>
  </UML:Classifier.feature></UML:Interface>)"))
        << U8(m_task.errorText);
    MElement* i = Named("I");
    EXPECT_EQ(i->GetKind(), MKind::Interface);
    EXPECT_EQ(U8(i->m_stereotype), "interface");
    auto* fixed = dynamic_cast<MAttribute*>(Named("fixed"));
    ASSERT_NE(fixed, nullptr);
    // "classifier" scope is stored as 1, and "frozen" is likewise stored as 1 in the
    // changeability.
    EXPECT_EQ(fixed->m_ownerScope, 1);
    EXPECT_EQ(fixed->m_changeability, 1);
    // An attribute is composite unless the tool tag says otherwise: "fixed" has no such tag and is
    // composite, while "shared" has it with the value false.
    EXPECT_TRUE(fixed->m_composite);
    auto* shared = dynamic_cast<MAttribute*>(Named("shared"));
    ASSERT_NE(shared, nullptr);
    EXPECT_FALSE(shared->m_composite);
    EXPECT_TRUE(shared->m_isDerived);
    EXPECT_TRUE(shared->m_taggedValues.empty());
}

// --- relationships ---

// A realization keeps its discriminator as name; a generalization shows it as
// a constraint and has no name.
TEST_F(Uml14PartsTest, GeneralizationDiscriminatorAndRealization)
{
    // Both relationships are written as Generalization nodes, and the stereotype "realization" on
    // the second decides its kind. The ends name classes that are not in the document, so their
    // ids must come through as plain text.
    ASSERT_TRUE(Read("<UML:Package xmi.id=\"" + U8(kOwnA) + R"(" name="P"><UML:Namespace.ownedElement>
  <UML:Generalization name="g" discriminator="kind" subtype="c1" supertype="c2"/>
  <UML:Generalization name="r" stereotype="realization" subtype="c1" supertype="i1"/>
</UML:Namespace.ownedElement></UML:Package>)",
                     false))
        << U8(m_task.errorText);
    auto* package = dynamic_cast<MContainer*>(m_model->FindElement(kOwnA));
    ASSERT_NE(package, nullptr);
    ASSERT_EQ(package->m_relationships.size(), 2u);
    // Both kinds share the class MGeneralization, so the cast alone does not tell them apart and
    // the kind is checked as well. The relationships stand in document order.
    auto* generalization = dynamic_cast<MGeneralization*>(package->m_relationships[0]);
    ASSERT_NE(generalization, nullptr);
    EXPECT_EQ(generalization->GetKind(), MKind::Generalization);
    // The name "g" is discarded. The discriminator "kind" survives as the single constraint,
    // marked to be shown.
    EXPECT_EQ(U8(generalization->GetName()), "");
    ASSERT_EQ(generalization->m_constraints.size(), 1u);
    EXPECT_EQ(U8(generalization->m_constraints[0].item->m_valueText), "kind");
    EXPECT_TRUE(generalization->m_constraints[0].item->m_show);
    // The subtype is the source and the supertype the target, so a generalization runs from the
    // special class to the general one.
    EXPECT_EQ(U8(generalization->m_sourceUuid), "c1");
    EXPECT_EQ(U8(generalization->m_targetUuid), "c2");
    auto* realization = dynamic_cast<MGeneralization*>(package->m_relationships[1]);
    ASSERT_NE(realization, nullptr);
    EXPECT_EQ(realization->GetKind(), MKind::Realization);
    EXPECT_EQ(U8(realization->GetName()), "r");
    EXPECT_TRUE(realization->m_constraints.empty());
}

// With new uuids chosen, ends named before their elements meet the elements'
// new uuids, in element form and in attribute form alike.
TEST_F(Uml14PartsTest, RelationshipEndsBeforeTheirElementsMeetTheNewUuids)
{
    AnswerUuidQuestion(wxYES);
    // g1 gives its ends as child elements, g2 as attributes, and d1 mixes the two: client as
    // attribute, supplier as element. The classes come last, so every end is read before the
    // element it names.
    ASSERT_TRUE(Read(R"(<UML:Package xmi.id="p" name="P"><UML:Namespace.ownedElement>
  <UML:Generalization xmi.id="g1">
    <UML:Generalization.child><UML:Class xmi.idref="c1"/></UML:Generalization.child>
    <UML:Generalization.parent><UML:Class xmi.idref="c2"/></UML:Generalization.parent>
  </UML:Generalization>
  <UML:Generalization xmi.id="g2" subtype="c1" supertype="c2"/>
  <UML:Dependency xmi.id="d1" client="c1">
    <UML:Dependency.supplier><UML:Class xmi.idref="c2"/></UML:Dependency.supplier>
  </UML:Dependency>
  <UML:Class xmi.id="c1" name="Special"/>
  <UML:Class xmi.id="c2" name="General"/>
</UML:Namespace.ownedElement></UML:Package>)"))
        << U8(m_task.errorText);
    // The new uuids cannot be known in advance, so they are taken from the classes by name and
    // then compared with the ends.
    const wxString special = Named("Special")->GetUuid();
    const wxString general = Named("General")->GetUuid();
    EXPECT_NE(U8(special), "c1");
    auto* package = dynamic_cast<MContainer*>(Named("P"));
    ASSERT_NE(package, nullptr);
    ASSERT_EQ(package->m_relationships.size(), 3u);
    // Document order puts g1 at index 0 and g2 at index 1. The same expectations hold for both,
    // and the index in the message tells which form failed.
    for (int i = 0; i < 2; ++i) {
        auto* generalization = static_cast<MDirectedRelationship*>(package->m_relationships[i]);
        EXPECT_EQ(generalization->m_sourceUuid, special) << i;
        EXPECT_EQ(generalization->m_targetUuid, general) << i;
    }
    // A dependency runs from its supplier to its client.
    auto* dependency = static_cast<MDirectedRelationship*>(package->m_relationships[2]);
    EXPECT_EQ(dependency->GetKind(), MKind::Dependency);
    // The direction is the reverse of the generalizations above. Class c1 was the source there as
    // the child, but as the client of the dependency it is the target, and the supplier c2 is the
    // source.
    EXPECT_EQ(dependency->m_sourceUuid, general);
    EXPECT_EQ(dependency->m_targetUuid, special);
}

TEST_F(Uml14PartsTest, AssociationEndsAndTheirValues)
{
    // The participant given by reference is registered at its first sight.
    AnswerUuidQuestion(wxNO);
    // The ids c1 to c3 belong to no element of the document. With no as the answer they stay as
    // they are and can be compared as text. The last argument, 700, is the build number of the
    // file.
    ASSERT_TRUE(Read(R"(<UML:Association xmi.id=")" + U8(kOwnA) + R"(" name="holds">
  <UML:ModelElement.taggedValue><UML:TaggedValue tag="__K_documentation" value="Who holds what."/>
  </UML:ModelElement.taggedValue>
  <UML:Association.connection>
    <UML:AssociationEnd name="owner" isNavigable="false" aggregation="composite" isOrdered="true"
        multiplicity="1" changeable="frozen" visibility="private" type="c1">
      <UML:ModelElement.taggedValue><UML:TaggedValue tag="__K_codetype" value="Owner*"/>
        <UML:TaggedValue tag="__K_generate" value="false"/></UML:ModelElement.taggedValue>
    </UML:AssociationEnd>
    <UML:AssociationEnd name="items" isNavigable="true" isOrdered="ordered">
      <UML:AssociationEnd.multiplicity><UML:Multiplicity><UML:Multiplicity.range>
        <UML:MultiplicityRange lower="0" upper="-1"/></UML:Multiplicity.range></UML:Multiplicity>
      </UML:AssociationEnd.multiplicity>
      <UML:AssociationEnd.participant><UML:Class xmi.idref="c2"/></UML:AssociationEnd.participant>
    </UML:AssociationEnd>
    <UML:AssociationEnd name="third" type="c3"/>
  </UML:Association.connection></UML:Association>)",
                     true, 700))
        << U8(m_task.errorText);
    auto* association = dynamic_cast<MAssociation*>(m_model->FindElement(kOwnA));
    ASSERT_NE(association, nullptr);
    EXPECT_EQ(association->GetOwnerUuid(), m_model->GetRoot()->GetUuid());
    EXPECT_EQ(U8(association->m_documentation), "Who holds what.");
    // The first two ends in document order fill m_end1 and m_end2.
    const MAssociationEnd& owner = association->m_end1;
    EXPECT_EQ(U8(owner.GetName()), "owner");
    EXPECT_FALSE(owner.m_navigable);
    // "composite" is stored as 2. For "frozen" and "private" an end uses the same numbers as
    // attributes and packages do, 1 and 3.
    EXPECT_EQ(owner.m_aggregation, 2);
    EXPECT_TRUE(owner.m_isOrdered);
    EXPECT_EQ(U8(owner.m_multiplicity), "1");
    EXPECT_EQ(owner.m_changeability, 1);
    EXPECT_EQ(owner.m_visibility, 3);
    EXPECT_EQ(U8(owner.m_typeUuid), "c1");
    EXPECT_EQ(U8(owner.m_codeType), "Owner*");
    EXPECT_FALSE(owner.m_generate);
    const MAssociationEnd& items = association->m_end2;
    EXPECT_EQ(U8(items.GetName()), "items");
    EXPECT_TRUE(items.m_navigable);
    // Only "true" sets the flag ("ordered" is UML 1.4's own value).
    EXPECT_FALSE(items.m_isOrdered);
    // Bounds 0 and -1 pass through the same shortening as in the table above and give "*".
    EXPECT_EQ(U8(items.m_multiplicity), "*");
    // The participant element of this end and the "type" attribute of the first end fill the same
    // field.
    EXPECT_EQ(U8(items.m_typeUuid), "c2");
    EXPECT_TRUE(items.m_generate);
    // An association has room for two ends, so a further one is not lost but kept among the owned
    // elements.
    ASSERT_EQ(association->m_ownedElements.size(), 1u);
    EXPECT_EQ(U8(association->m_ownedElements[0]->GetName()), "third");
}

// One build number of the writing program and the navigability expected at both ends when the file
// marks both as non-navigable.
struct NavigabilityCase
{
    int build;
    bool navigable;
};

// The parameter comes in through WithParamInterface because the fixture is already a test class;
// TestWithParam would add a second test base.
class Uml14Navigability : public Uml14PartsTest, public ::testing::WithParamInterface<NavigabilityCase>
{};

// Files before build 600 left both ends non-navigable to mean both navigable.
TEST_P(Uml14Navigability, BothEndsNonNavigableByTheBuild)
{
    // Both ends say isNavigable="false" in every case, so the build number alone decides the
    // result.
    ASSERT_TRUE(Read("<UML:Association xmi.id=\"" + U8(kOwnA) +
                         "\"><UML:Association.connection><UML:AssociationEnd isNavigable=\"false\"/>"
                         "<UML:AssociationEnd isNavigable=\"false\"/></UML:Association.connection></UML:Association>",
                     true, GetParam().build))
        << U8(m_task.errorText);
    auto* association = dynamic_cast<MAssociation*>(m_model->FindElement(kOwnA));
    ASSERT_NE(association, nullptr);
    EXPECT_EQ(association->m_end1.m_navigable, GetParam().navigable);
    EXPECT_EQ(association->m_end2.m_navigable, GetParam().navigable);
}

// 599 and 600 lie on the two sides of the limit, so moving it by one build in either direction
// fails a case. Build 0 checks the far end of the old range.
INSTANTIATE_TEST_SUITE_P(Builds, Uml14Navigability,
                         ::testing::Values(NavigabilityCase{0, true}, NavigabilityCase{599, true},
                                           NavigabilityCase{600, false}));

// The tag "__K_assotype" with the value "connector" selects another kind for the same Association
// node. The document gives no ends, so the kind cannot depend on them.
TEST_F(Uml14PartsTest, ConnectorAssociationIsACommunicationPath)
{
    ASSERT_TRUE(Read("<UML:Association xmi.id=\"" + U8(kOwnA) +
                     "\"><UML:ModelElement.taggedValue><UML:TaggedValue tag=\"__K_assotype\" value=\"connector\"/>"
                     "</UML:ModelElement.taggedValue></UML:Association>"))
        << U8(m_task.errorText);
    ASSERT_NE(m_model->FindElement(kOwnA), nullptr);
    EXPECT_EQ(m_model->FindElement(kOwnA)->GetKind(), MKind::CommunicationPath);
}

// An end makes sense just inside an association, since it fills one of that association's ends.
// Directly under a class the read fails, and the message names the class.
TEST_F(Uml14PartsTest, AssociationEndOutsideAnAssociationIsATypeMismatch)
{
    EXPECT_FALSE(Read("<UML:Class xmi.id=\"" + U8(kOwnA) + "\" name=\"C\"><UML:AssociationEnd name=\"e\"/></UML:Class>",
                      false));
    EXPECT_EQ(U8(m_task.errorText), "type mismatch - Class");
}

// An association whose end fails enters the model not at all.
TEST_F(Uml14PartsTest, AssociationWithAFailingEndIsNotFiled)
{
    // The Constraint.body inside the end has no constraint around it and makes the end fail, which
    // in turn fails the association and the whole read.
    EXPECT_FALSE(Read("<UML:Association xmi.id=\"" + U8(kOwnA) + "\"><UML:Association.connection>"
                      "<UML:AssociationEnd name=\"e\"><UML:Constraint.body/></UML:AssociationEnd>"
                      "</UML:Association.connection></UML:Association>",
                      false));
    // Two places are checked, the lookup by uuid and the root's list of relationships, because a
    // half-read association could be left behind in either one.
    EXPECT_EQ(m_model->FindElement(kOwnA), nullptr);
    EXPECT_TRUE(m_model->GetRoot()->m_relationships.empty());
}

// The source and target attributes of the Link node are ignored: the first link has "x" and "y"
// there but ends up with "o1" and "o2" from its tags. The tags are used up in the process.
TEST_F(Uml14PartsTest, LinkEndsComeFromTheToolTagsOnly)
{
    ASSERT_TRUE(Read("<UML:Link xmi.id=\"" + U8(kOwnA) + R"(" name="l" source="x" target="y">
  <UML:ModelElement.taggedValue><UML:TaggedValue tag="__K_sourceid" value="o1"/>
    <UML:TaggedValue tag="__K_targetid" value="o2"/></UML:ModelElement.taggedValue></UML:Link>
<UML:Link xmi.id=")" + U8(kOwnB) + "\" name=\"bare\"/>"))
        << U8(m_task.errorText);
    auto* link = dynamic_cast<MLink*>(m_model->FindElement(kOwnA));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(U8(link->m_sourceUuid), "o1");
    EXPECT_EQ(U8(link->m_targetUuid), "o2");
    EXPECT_TRUE(link->m_taggedValues.empty());
    auto* bare = dynamic_cast<MLink*>(m_model->FindElement(kOwnB));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(U8(bare->m_sourceUuid), "");
    EXPECT_EQ(U8(bare->m_targetUuid), "");
}

// --- use cases and interactions ---

struct MessageCase
{
    const char* label;
    // This text is pasted unchanged into the Message tag, so it must be well-formed XML attributes
    // with their quotes.
    const char* attributes;
    MElementKind kind;
    const char* stereotype;
};

class Uml14Message : public Uml14PartsTest, public ::testing::WithParamInterface<MessageCase>
{};

// The message stands inside an Interaction.message node, yet its owner is the collaboration around
// that node. The time source tag is checked for each kind, because all of them are stored as
// MMessage.
TEST_P(Uml14Message, KindFromItsEndsAndStereotype)
{
    ASSERT_TRUE(Read(std::string("<UML:Collaboration xmi.id=\"") + U8(kOwnA) + "\" name=\"c\"><UML:Interaction.message>"
                     "<UML:Message xmi.id=\"" + U8(kOwnB) + "\" name=\"m\" " + GetParam().attributes +
                     "><UML:ModelElement.taggedValue><UML:TaggedValue tag=\"__K_timesource\" value=\"t1\"/>"
                     "</UML:ModelElement.taggedValue></UML:Message></UML:Interaction.message></UML:Collaboration>"))
        << U8(m_task.errorText);
    MElement* message = m_model->FindElement(kOwnB);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetKind(), GetParam().kind);
    EXPECT_EQ(U8(message->m_stereotype), GetParam().stereotype);
    EXPECT_EQ(message->GetOwnerUuid(), kOwnA);
    EXPECT_EQ(U8(static_cast<MMessage*>(message)->m_timeSource), "t1");
}

// Equal sender and receiver make a self message, but the stereotype "return" takes precedence: the
// Return case also runs from a to a. "return" is used up by the choice of kind, whereas "create"
// is an ordinary stereotype and stays. The labels become part of the test names, so they must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Uml14Message,
    ::testing::Values(MessageCase{"Call", "sender=\"a\" receiver=\"b\" stereotype=\"create\"", MKind::Message, "create"},
                      MessageCase{"Self", "sender=\"a\" receiver=\"a\"", MKind::SelfMessage, ""},
                      MessageCase{"Return", "sender=\"a\" receiver=\"a\" stereotype=\"return\"", MKind::ReturnMessage, ""}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.label); });

TEST_F(Uml14PartsTest, MessageUnderAClassIsATypeMismatch)
{
    EXPECT_FALSE(Read("<UML:Class xmi.id=\"" + U8(kOwnA) + "\" name=\"C\"><UML:Message name=\"m\"/></UML:Class>",
                      false));
    EXPECT_EQ(U8(m_task.errorText), "type mismatch - Class");
}

// Objects of a package go into its collaboration "main", made once.
TEST_F(Uml14PartsTest, ClassifierRolesGoIntoTheMainCollaboration)
{
    // Roles a and b stand directly in the package, which cannot hold them itself, so they share
    // one collaboration made for them. Role c already has a collaboration, "talk", around it.
    ASSERT_TRUE(Read("<UML:Package xmi.id=\"" + U8(kOwnA) + R"(" name="P"><UML:Namespace.ownedElement>
  <UML:ClassifierRole name="a" base="c1" multiplicity="2"><UML:ModelElement.taggedValue>
    <UML:TaggedValue tag="__K_isactive" value="true"/></UML:ModelElement.taggedValue></UML:ClassifierRole>
  <UML:ClassifierRole name="b"/>
  <UML:Collaboration name="talk"><UML:Namespace.ownedElement>
    <UML:ClassifierRole name="c"/></UML:Namespace.ownedElement></UML:Collaboration>
</UML:Namespace.ownedElement></UML:Package>)"))
        << U8(m_task.errorText);
    auto* package = dynamic_cast<MContainer*>(m_model->FindElement(kOwnA));
    ASSERT_NE(package, nullptr);
    // The collaborations named "main" are counted by adding the comparison as 0 or 1. Two roles
    // need it, so a reader that made one for each role would give 2.
    int mains = 0;
    for (MElement* member : package->m_members)
        mains += member->GetKind() == MKind::Collaboration && member->GetName() == "main";
    EXPECT_EQ(mains, 1);
    MElement* main = Named("main");
    ASSERT_NE(main, nullptr);
    auto* a = dynamic_cast<MObject*>(Named("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetOwnerUuid(), main->GetUuid());
    // The "base" attribute names the class of the object. No element has the id c1, so it comes
    // through as text.
    EXPECT_EQ(U8(a->m_classUuid), "c1");
    EXPECT_EQ(U8(a->m_multiplicity), "2");
    EXPECT_TRUE(a->m_isActive);
    EXPECT_EQ(Named("b")->GetOwnerUuid(), main->GetUuid());
    // A role inside an explicit collaboration stays there and is not moved to "main".
    EXPECT_EQ(Named("c")->GetOwnerUuid(), Named("talk")->GetUuid());
}

// The reader with an element of the model as the current owner, as when the
// node that holds the element read is that element's.
class StackedReader : public AX_XmiParserUML11
{
public:
    using AX_XmiParserUML11::AX_XmiParserUML11;
    // Puts the owner on both stacks, as the reader would have them while inside that element, and
    // then reads a single node. Both are popped again whether or not the read succeeds, so the
    // stacks are left as they were found.
    bool ReadWithin(MElement* owner, xmlNodePtr node)
    {
        m_ownerStack.push_back(owner);
        m_elementStack.push_back(owner);
        const bool ok = ReadElement(node);
        m_elementStack.pop_back();
        m_ownerStack.pop_back();
        return ok;
    }
};

TEST_F(Uml14PartsTest, ClassifierRoleInsideAnActivityIsAnObjectNode)
{
    // The activity is built directly in the model because the document holds nothing but the role.
    // It has to be there before the read, since it is to be the owner of the new node.
    auto* activity = MModel::NewElement(MKind::Activity);
    activity->SetName("flow", true);
    ASSERT_TRUE(m_model->GetRoot()->AddOwned(activity, true));
    const std::string xml = "<?xml version=\"1.0\"?><XMI xmi.version=\"1.2\"><XMI.content><UML:ClassifierRole xmi.id=\"" +
                            U8(kOwnB) + "\" name=\"order\" stereotype=\"data\" base=\"c1\"/></XMI.content></XMI>";
    m_document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    ASSERT_NE(m_document, nullptr);
    m_task.model = m_model.get();
    m_task.package = m_model->GetRoot();
    m_task.document = m_document;
    StackedReader reader(m_task);
    // Two steps down from the XMI root: first to XMI.content, then to the ClassifierRole node,
    // because ReadWithin expects the element itself and not its container.
    xmlNodePtr role = AX_Xmi1Frame::FirstChildOf(AX_Xmi1Frame::FirstChildOf(xmlDocGetRootElement(m_document)));
    ASSERT_TRUE(reader.ReadWithin(activity, role)) << U8(m_task.errorText);
    auto* node = dynamic_cast<MControlNode*>(m_model->FindElement(kOwnB));
    ASSERT_NE(node, nullptr);
    // The same node type gives an object in a package but a control node with node kind 5 here, so
    // the current owner decides. Its id, name and stereotype are still taken over.
    EXPECT_EQ(node->GetKind(), MKind::ControlNode);
    EXPECT_EQ(node->m_nodeKind, 5);
    EXPECT_EQ(U8(node->GetName()), "order");
    EXPECT_EQ(U8(node->m_stereotype), "data");
    EXPECT_EQ(node->GetOwnerUuid(), activity->GetUuid());
}

// A use case owns what its node holds; an actor does not.
TEST_F(Uml14PartsTest, UseCaseOwnsItsContentsAndAnActorDoesNot)
{
    // Both elements hold a collaboration in the same way, so the only difference is the kind of
    // the holder. The collaboration "inside" passes over the actor and goes to the next owner
    // outwards, package P.
    ASSERT_TRUE(Read("<UML:Package xmi.id=\"" + U8(kOwnA) + R"(" name="P"><UML:Namespace.ownedElement>
  <UML:UseCase name="Order" extensionPoint="payment" isAbstract="true"><UML:Namespace.ownedElement>
    <UML:Collaboration name="realizes"/></UML:Namespace.ownedElement></UML:UseCase>
  <UML:Actor name="Clerk" stereotype="human" isLeaf="true"><UML:Namespace.ownedElement>
    <UML:Collaboration name="inside"/></UML:Namespace.ownedElement></UML:Actor>
</UML:Namespace.ownedElement></UML:Package>)"))
        << U8(m_task.errorText);
    auto* useCase = dynamic_cast<MUseCase*>(Named("Order"));
    ASSERT_NE(useCase, nullptr);
    EXPECT_EQ(U8(useCase->m_extensionPoints), "payment");
    EXPECT_TRUE(useCase->m_isAbstract);
    EXPECT_EQ(Named("realizes")->GetOwnerUuid(), useCase->GetUuid());
    MElement* clerk = Named("Clerk");
    ASSERT_NE(clerk, nullptr);
    EXPECT_EQ(clerk->GetKind(), MKind::Actor);
    EXPECT_EQ(U8(clerk->m_stereotype), "human");
    EXPECT_TRUE(clerk->m_isLeaf);
    EXPECT_EQ(Named("inside")->GetOwnerUuid(), kOwnA);
}

// --- components, nodes and extensions ---

TEST_F(Uml14PartsTest, ComponentOwnsItsFeaturesAndNodeItsContents)
{
    // A component is stored as an MClass with its own kind, so its attributes and operations go
    // into the usual class lists. A node takes over the elements nested in it instead of passing
    // them to the package.
    ASSERT_TRUE(Read("<UML:Package xmi.id=\"" + U8(kOwnA) + R"(" name="P"><UML:Namespace.ownedElement>
  <UML:Component name="Billing" stereotype="library"><UML:Classifier.feature>
    <UML:Attribute name="rate"/><UML:Operation name="charge"/></UML:Classifier.feature>
    <UML:ModelElement.taggedValue><UML:TaggedValue tag="__K_documentation" value="Bills."/>
    </UML:ModelElement.taggedValue></UML:Component>
  <UML:Node name="Server"><UML:Namespace.ownedElement><UML:Component name="Web"/></UML:Namespace.ownedElement>
  </UML:Node>
</UML:Namespace.ownedElement></UML:Package>)"))
        << U8(m_task.errorText);
    auto* billing = dynamic_cast<MClass*>(Named("Billing"));
    ASSERT_NE(billing, nullptr);
    EXPECT_EQ(billing->GetKind(), MKind::Component);
    EXPECT_EQ(billing->GetOwnerUuid(), kOwnA);
    EXPECT_EQ(U8(billing->m_stereotype), "library");
    EXPECT_EQ(U8(billing->m_documentation), "Bills.");
    ASSERT_EQ(billing->m_attributes.size(), 1u);
    ASSERT_EQ(billing->m_operations.size(), 1u);
    EXPECT_EQ(U8(billing->AttributeAt(0)->GetName()), "rate");
    MElement* server = Named("Server");
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->GetKind(), MKind::Node);
    EXPECT_EQ(server->GetOwnerUuid(), kOwnA);
    ASSERT_NE(Named("Web"), nullptr);
    EXPECT_EQ(Named("Web")->GetOwnerUuid(), server->GetUuid());
}

// Diagrams kept among the model elements of the content are read where they
// stand; the elements after them are read too.
TEST_F(Uml14PartsTest, ExtensionsInsideTheContentAreReadWhereTheyStand)
{
    // The diagram names P as its owner by id, and P is read just before it. The class behind the
    // extension block shows that the reader returns to the content and goes on.
    ASSERT_TRUE(Read("<UML:Package xmi.id=\"" + U8(kOwnA) + "\" name=\"P\"/>"
                     "<XMI.extensions xmi.extender=\"Korvanta\"><UML:Diagrams><UML:Diagram xmi.id=\"d1\" name=\"D\" "
                     "kind=\"Class Diagram\" owner=\"" + U8(kOwnA) + "\"/></UML:Diagrams></XMI.extensions>"
                     "<UML:Class xmi.id=\"" + U8(kOwnB) + "\" name=\"After\"/>"))
        << U8(m_task.errorText);
    auto* package = dynamic_cast<MContainer*>(m_model->FindElement(kOwnA));
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->m_diagrams.size(), 1u);
    EXPECT_NE(m_model->FindElement(kOwnB), nullptr);
}

// An extension block must say which tool wrote it. Without xmi.extender the whole read fails, even
// though the diagram list inside is empty.
TEST_F(Uml14PartsTest, ExtensionsInsideTheContentNeedTheirExtender)
{
    EXPECT_FALSE(Read("<XMI.extensions><UML:Diagrams/></XMI.extensions>", false));
    EXPECT_EQ(U8(m_task.errorText), "Extender expected!");
}

// A prompt that notes whether model commands could run while the reader lets
// pending events run.
class GuardWatchingPrompt : public kvtest::FakePrompt
{
public:
    // The base class is called first so that the yield is still counted. The guard then asks for
    // leave as a model command started by a pending event would, and it lives just for this call.
    void Yield() override
    {
        kvtest::FakePrompt::Yield();
        MGuard command;
        if (command.MayProceed())
            ++commandsLetThrough;
    }
    int commandsLetThrough = 0;
};

// The reader lets pending events run before the 2002nd dispatched element and
// then before every further 2001st.
TEST_F(Uml14PartsTest, YieldsAtTheStatedRate)
{
    std::string classes;
    // The class list below the model: 1 + 1 + 4000 dispatched elements.
    for (int i = 0; i < 4000; ++i)
        classes += "<UML:Comment/>";
    // With 4002 dispatched elements the first yield comes before number 2002. The next would come
    // before number 4003 (2002 + 2001), one more than there are, so exactly one is expected.
    ASSERT_TRUE(Read("<UML:Model name=\"M\"><UML:Namespace.ownedElement>" + classes +
                     "</UML:Namespace.ownedElement></UML:Model>"));
    EXPECT_EQ(kvtest::ThePrompt().YieldCount(), 1);
}

TEST_F(Uml14PartsTest, ModelCommandsWaitDuringAYield)
{
    kvtest::UseInstantSleep();
    GuardWatchingPrompt prompt;
    // The replaced prompt is remembered so that it can be put back: the new one is a local object,
    // and the global pointer must not outlast it.
    IPrompt* old = SetPrompt(&prompt);
    std::string comments;
    // The comments stand directly in the content without a model around them, so 4003 is the
    // smallest number that reaches the second yield, before the 4003rd element.
    for (int i = 0; i < 4003; ++i)
        comments += "<UML:Comment/>";
    bool ok = false;
    {
        // The XMI manager holds the exclusive guard for the whole read.
        MGuard read(true);
        ok = Read(comments);
    }
    // The old prompt is restored once the guard's block has ended and before the local prompt goes
    // out of scope.
    SetPrompt(old);
    EXPECT_TRUE(ok);
    // This count gives the next check its meaning: without a yield no command would have been
    // tried, and zero let through would prove nothing.
    EXPECT_EQ(prompt.YieldCount(), 2);
    EXPECT_EQ(prompt.commandsLetThrough, 0);
}

} // namespace
