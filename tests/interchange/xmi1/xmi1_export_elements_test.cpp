// What the XMI 1.x writer makes of each kind of model element: attributes,
// tool tags, children and their order, on small models.

#include "Xmi1ExportFixture.h"

#include "model/MAction.h"
#include "model/MActivity.h"
#include "model/MActivityEdge.h"
#include "model/MActor.h"
#include "model/MAssociation.h"
#include "model/MCollaboration.h"
#include "model/MComponent.h"
#include "model/MConstraint.h"
#include "model/MControlNode.h"
#include "model/MDatatype.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MGeneralization.h"
#include "model/MLink.h"
#include "model/MMessage.h"
#include "model/MNode.h"
#include "model/MNote.h"
#include "model/MObject.h"
#include "model/MPort.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MStereotype.h"
#include "model/MTaggedValue.h"
#include "model/MTransition.h"
#include "model/MUseCase.h"

namespace {

using namespace xmi1test;

// Gives the relationship its ends by uuid before the owner takes it. The owner is passed
// separately from the ends, so a test can place a relationship in the root, in a package or in one
// of the related elements.
template <typename T>
T* Relate(MContainer* owner, T* relationship, const MElement* source, const MElement* target)
{
    relationship->m_sourceUuid = source->GetUuid();
    relationship->m_targetUuid = target->GetUuid();
    EXPECT_TRUE(owner->AddOwned(relationship, true));
    return relationship;
}

// Cuts each entry at its first equals sign, so "cf_codelang=2" gives "cf_codelang" and an equals
// sign inside a value does no harm.
Strings TagNames(xmlNodePtr node)
{
    Strings names;
    for (const std::string& tag : Written::Tags(node))
        names.push_back(tag.substr(0, tag.find('=')));
    return names;
}

// --- model and packages ---

// The whole model: one "UML:Model" whose tags are the root's own, then the
// settings in their order (one the root had keeps its place), then the
// documentation. The root keeps exactly the tags it had.
TEST_F(ExportTest, ModelCarriesTheProjectSettingsAndLeavesTheRootAsItWas)
{
    // The root gets two tags of its own, and "sourcedir" is also the name of a settings tag. That
    // sets up the clash: the written tag must carry the setting "/src", while the model must still
    // say "mine" afterwards.
    Root()->SetTaggedValue("author", "me");
    Root()->SetTaggedValue("sourcedir", "mine");
    Root()->SetDocumentation("The shop");
    ModelRec& settings = m_model->GetProperties();
    settings.sourceDir = "/src";
    settings.codeLanguage = 2;
    settings.integralMethodCode = true;
    ASSERT_TRUE(Run(Root())) << m_error;
    EXPECT_EQ(Written::Children(m_written.One("/XMI/XMI.content")), (Strings{"UML:Model"}));
    xmlNodePtr model = m_written.One("/XMI/XMI.content/UML:Model");
    EXPECT_EQ(Written::Attr(model, "name"), "Shop");
    EXPECT_EQ(Written::Attr(model, "xmi.id"), U8(Root()->GetUuid()));
    // Thirteen names: the root's two, ten more settings and the documentation. Settings that the
    // test did not touch, such as "mpacksdir", are listed as well, so a new setting in the writer
    // shifts the indexes used below.
    EXPECT_EQ(TagNames(model), (Strings{"author", "sourcedir", "mpacksdir", "documsdir", "scriptdir", "exportdir",
                                        "imprules", "cf_codelang", "cf_genemark", "cf_codeconf", "cf_macros",
                                        "cf_integralcode", "__K_documentation"}));
    const Strings tags = Written::Tags(model);
    // Index 1 is the place where the root had its own "sourcedir". The setting replaces the value
    // there and is not added a second time further down.
    EXPECT_EQ(tags[1], "sourcedir=/src");
    EXPECT_EQ(tags[7], "cf_codelang=2");
    EXPECT_EQ(tags[11], "cf_integralcode=1");
    EXPECT_EQ(tags[12], "__K_documentation=The shop");
    // The root is as it was: the next save stores none of the settings tags.
    ASSERT_EQ(Root()->m_taggedValues.size(), 2u);
    // Checks both values, not just their number, because a writer that put "/src" into the root
    // and forgot to restore it would still leave two tags.
    EXPECT_EQ(U8(Root()->m_taggedValues[0].item->GetValue()), "me");
    EXPECT_EQ(U8(Root()->m_taggedValues[1].item->GetValue()), "mine");
}

// Each case sets the same flags on a package and differs in stereotype and visibility. The
// instantiable flag is written for the subsystem alone, although it is true in all three cases.
// Visibility 1 gives "public", 3 gives "private" and 4 gives no attribute.
TEST_F(ExportTest, PackageAttributesByStereotypeAndVisibility)
{
    struct Case
    {
        const char* stereotype;
        int visibility;
        const char* isInstantiable;
        const char* visibilityText;
    };
    const Case cases[] = {
        {"subsystem", 1, "true", "public"},
        {"framework", 4, "<none>", "<none>"},
        {"", 3, "<none>", "private"},
    };
    for (const Case& test : cases) {
        auto* package = Add(Root(), new MPackage("p"));
        package->SetStereotype(test.stereotype);
        package->m_visibility = static_cast<unsigned char>(test.visibility);
        package->m_isInstantiable = true;
        package->m_generate = false;
        // Exports the package by itself, so the packages that earlier rounds left in the root do
        // not appear and One finds a single match.
        ASSERT_TRUE(Run(package)) << m_error;
        xmlNodePtr written = m_written.One("/XMI/XMI.content/UML:Package");
        EXPECT_EQ(Written::Attr(written, "isInstantiable"), test.isInstantiable) << test.stereotype;
        EXPECT_EQ(Written::Attr(written, "visibility"), test.visibilityText) << test.stereotype;
        EXPECT_EQ(Written::Attr(written, "isRoot"), "false");
        // The generate flag is written as a tag when it is false. The list is compared as a whole,
        // so neither the stereotype nor the instantiable flag may add a tag.
        EXPECT_EQ(Written::Tags(written), (Strings{"__K_generate=false"}));
    }
}

TEST_F(ExportTest, PackageHoldingOnlyDiagramsWritesNoOwnedElements)
{
    auto* package = Add(Root(), new MPackage("views"));
    // The diagram is a real member of the package, so the member list is not empty. The writer
    // must look at what it would write, not at the number of members, before it opens an owned
    // element part.
    Add(package, new MDiagram(1, "classes"));
    ASSERT_TRUE(Run(package)) << m_error;
    EXPECT_TRUE(Written::Children(m_written.One("//UML:Package")).empty());
}

// The constraint is put straight into the member list, without AddOwned, to get a member for which
// no element is written. The class added after it must still appear, so the writer has to go on
// past the constraint and not stop there.
TEST_F(ExportTest, ConstraintElementAmongMembersIsPassedOver)
{
    auto* package = Add(Root(), new MPackage("p"));
    package->m_members.push_back(new MConstraint("loose"));
    AddClass(package, "A");
    ASSERT_TRUE(Run(package)) << m_error;
    EXPECT_EQ(Written::Children(m_written.One("//UML:Package/UML:Namespace.ownedElement")),
              (Strings{"UML:Class"}));
}

// Only stereotypes and datatypes the tool made (uuids of 39 characters) are
// written, after the members and relationships.
TEST_F(ExportTest, StereotypesAndDatatypesByTheirUuids)
{
    auto* package = Add(Root(), new MPackage("profile"));
    // An ordinary member, there to show that stereotypes and datatypes follow it in the written
    // order.
    AddClass(package, "A");
    package->AddStereotype(new MStereotype("old", MKind::Class), false);
    package->m_stereotypes.back()->m_uuid = "short-stereotype-uuid";
    // NewStereotype gives this one a generated uuid, in contrast to "old", whose uuid was set to a
    // short text above. Of the two, this is the one that must be written.
    MStereotype* made = package->NewStereotype("persistent", MKind::Class, wxString(), true);
    package->AddDatatype(new MDatatype("int"), false);
    package->m_datatypes.back()->m_uuid = "Integer";
    package->AddDatatype(new MDatatype("short"), false);
    package->m_datatypes.back()->m_uuid = "int-16";
    MDatatype* money = package->NewDatatype("money", wxString(), true);
    ASSERT_TRUE(Run(package)) << m_error;
    // Four elements are expected from one class, two stereotypes and three datatypes: the
    // stereotype "old" and the datatype with the uuid "Integer" are missing.
    EXPECT_EQ(Written::Children(m_written.One("//UML:Package/UML:Namespace.ownedElement")),
              (Strings{"UML:Class", "UML:Stereotype", "UML:DataType", "UML:DataType"}));
    xmlNodePtr stereotype = ById(made->GetUuid());
    EXPECT_EQ(Written::Attr(stereotype, "name"), "persistent");
    EXPECT_EQ(Written::Attr(stereotype, "baseClass"), "Class");
    EXPECT_TRUE(Written::Children(stereotype).empty());
    EXPECT_EQ(Written::Attr(ById(money->GetUuid()), "name"), "money");
    // This datatype is written though its uuid has 6 characters, while "Integer" with 7 is not.
    // The choice between datatypes therefore does not rest on a length of 39 alone, and a change
    // to that test in the writer must keep "int-16".
    EXPECT_EQ(m_written.Count("//UML:DataType[@xmi.id='int-16']"), 1u);
    EXPECT_EQ(m_written.Count("//UML:DataType[@xmi.id='Integer']"), 0u);
}

// --- common parts ---

TEST_F(ExportTest, TaggedValuesConstraintsAndIds)
{
    MClass* cls = AddClass(Root(), "Order");
    cls->SetTaggedValue("author", "me");
    // The show mark has no attribute of its own in the file. It is appended to the value, so "me"
    // is written as "me{show}".
    cls->FindTaggedValue("author")->SetShow(true);
    // A tag without a name, pushed in directly. It must not be written, yet it has to stay in the
    // model, which is why two tags are counted at the end.
    cls->m_taggedValues.push_back({"", std::make_unique<MTaggedValue>(wxString(), wxString())});
    // The last argument is the show mark, so "frozen" is written with "{show}" and "ordered"
    // without.
    cls->SetConstraint("frozen", true, true);
    cls->SetConstraint("ordered", true, false);
    // A shown constraint without a text has no body to mark: "{show}" alone
    // would read back as a constraint of that text.
    auto* blank = new MConstraint(wxString());
    blank->m_show = true;
    cls->AddConstraint(blank);
    // An id kept from another file is written as "xmi.uuid" when it differs from the element's own
    // uuid. The class "Same" has the two equal and gets no such attribute.
    cls->m_xmiUuid = "-64--88-1-2";
    MClass* same = AddClass(Root(), "Same");
    same->m_xmiUuid = same->GetUuid();
    ASSERT_TRUE(Run(Root())) << m_error;
    xmlNodePtr written = ById(cls->GetUuid());
    EXPECT_EQ(Written::Attr(written, "xmi.uuid"), "-64--88-1-2");
    EXPECT_EQ(Written::Attr(ById(same->GetUuid()), "xmi.uuid"), "<none>");
    EXPECT_EQ(Written::Tags(written), (Strings{"author=me{show}"}));
    // The three constraints share one constraint part, so its name occurs once among the children.
    EXPECT_EQ(Written::Children(written), (Strings{"UML:ModelElement.taggedValue", "UML:ModelElement.constraint"}));
    Strings bodies;
    for (xmlNodePtr constraint : m_written.All("//UML:Class[@name='Order']/UML:ModelElement.constraint/UML:Constraint")) {
        EXPECT_EQ(Written::Attr(constraint, "constrainedElement"), U8(cls->GetUuid()));
        EXPECT_EQ(Written::Attr(constraint, "name"), "<none>");
        // Steps down two levels, from the constraint through its body part to the expression that
        // has the attribute. This relies on the parser having dropped blank text nodes; otherwise
        // the first child could be indentation.
        bodies.push_back(Written::Attr(constraint->children->children, "body"));
    }
    EXPECT_EQ(bodies, (Strings{"frozen{show}", "ordered", "<none>"}));
    // The model is unchanged.
    EXPECT_EQ(U8(cls->FindConstraint("frozen")->m_valueText), "frozen");
    // The count includes the tag without a name, so the writer may not tidy the model on its way.
    EXPECT_EQ(cls->m_taggedValues.size(), 2u);
}

// --- classifiers and features ---

TEST_F(ExportTest, ClassAndInterfaceAttributesAndToolTags)
{
    // Almost every field set here leaves its default, so that it has something to write. Fields
    // with an attribute of their own, such as the active flag, go there; the others become tags
    // whose names start with "__K_".
    MClass* order = AddClass(Root(), "Order");
    order->SetStereotype("entity");
    order->m_visibility = 4;
    order->m_isActive = true;
    order->m_concurrency = 1;
    order->m_multiplicity = "0..1";
    order->m_codeLanguage = 2;
    order->m_generate = false;
    order->m_sourceFile = "Order.java";
    order->m_extraData = "x=1";
    order->SetDocumentation("An order");
    MClass* shop = AddClass(Root(), "IShop", MKind::Interface);
    shop->SetStereotype("interface");
    ASSERT_TRUE(Run(Root())) << m_error;
    xmlNodePtr cls = ById(order->GetUuid());
    // Visibility 4 has no attribute value, here as for packages.
    EXPECT_EQ(Written::Attr(cls, "visibility"), "<none>");
    EXPECT_EQ(Written::Attr(cls, "stereotype"), "entity");
    EXPECT_EQ(Written::Attr(cls, "isActive"), "true");
    // Numbers are written as words: concurrency 1 becomes "guarded" and code language 2 becomes
    // "java". The extra data "x=1" keeps its own equals sign. The order is part of the check, with
    // the documentation last.
    EXPECT_EQ(Written::Tags(cls), (Strings{"__K_concurrency=guarded", "__K_multiplicity=0..1", "__K_codelang=java",
                                          "__K_generate=false", "__K_sourcefile=Order.java", "__K_extradata=x=1",
                                          "__K_documentation=An order"}));
    xmlNodePtr interface = ById(shop->GetUuid());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(interface->name)), "Interface");
    // The stereotype "interface" is dropped, since the element's name already says it. A class
    // with another stereotype, such as "entity" above, keeps it.
    EXPECT_EQ(Written::Attr(interface, "stereotype"), "<none>");
    EXPECT_EQ(Written::Attr(interface, "isActive"), "<none>");
    EXPECT_EQ(Written::Attr(interface, "visibility"), "public");
    // An interface left at its defaults writes no tags, so the tags of the class above come from
    // the values set there and not from defaults.
    EXPECT_TRUE(Written::Tags(interface).empty());
}

TEST_F(ExportTest, FeaturesParametersAndTheirOrder)
{
    // Needed for the operation's body: without this setting the tag "__K_implementation" expected
    // below would not be written.
    m_model->GetProperties().integralMethodCode = true;
    MClass* list = AddClass(Root(), "List");
    AddParameter(list, "T", "class");
    MAttribute* size = AddAttribute(list, "size");
    // The type is given twice on purpose: the uuid goes to the "type" attribute and the text to
    // the tag "__K_type". For this attribute that gives "Integer" and "int".
    size->m_typeText = "int";
    size->m_typeUuid = "Integer";
    size->m_valueText = "0";
    size->m_ownerScope = 1;
    size->m_changeability = 1;
    size->m_composite = false;
    size->m_isDerived = true;
    size->SetConstraint("positive", true, false);
    MOperation* get = AddOperation(list, "get");
    get->m_typeText = "T";
    get->m_typeUuid = "kv:type";
    // An operation's documentation goes to the "specification" attribute, so it must be absent
    // from the tags, unlike the parameter's documentation further down.
    get->SetDocumentation("Gives one");
    get->m_implementation = "return 0;";
    // The flag turns up as the tag "__K_abstract", listed before the implementation.
    get->m_isAbstract = true;
    MParameter* index = AddParameter(get, "index", "int");
    index->m_valueText = "1";
    index->m_direction = 1;
    index->SetTaggedValue("mine", "kept");
    index->SetDocumentation("where");
    MOperation* clear = AddOperation(list, "clear");
    // An operation keeps a uuid for its return parameter, which is not among its model parameters.
    // The writer must use it as the "xmi.id", so that the id stays the same from one export to the
    // next.
    clear->m_returnParameterUuid = "kv:return-of-clear";
    ASSERT_TRUE(Run(Root())) << m_error;

    xmlNodePtr cls = ById(list->GetUuid());
    // The template parameter of the class comes before its features and is not counted among them.
    EXPECT_EQ(Written::Children(cls), (Strings{"UML:ModelElement.templateParameter", "UML:Classifier.feature"}));
    EXPECT_EQ(Written::Children(m_written.One("//UML:Classifier.feature")),
              (Strings{"UML:Attribute", "UML:Operation", "UML:Operation"}));

    xmlNodePtr attribute = ById(size->GetUuid());
    // Owner scope 1 is written as "classifier" and changeability 1 as "frozen".
    EXPECT_EQ(Written::Attr(attribute, "ownerScope"), "classifier");
    EXPECT_EQ(Written::Attr(attribute, "changeable"), "frozen");
    EXPECT_EQ(Written::Attr(attribute, "type"), "Integer");
    // Being derived is marked when true and being composite when false, so each tag records a
    // value other than the default.
    EXPECT_EQ(Written::Tags(attribute), (Strings{"__K_type=int", "__K_derived=true", "__K_composite=false"}));
    // The initial value follows the tagged values and constraints.
    EXPECT_EQ(Written::Children(attribute), (Strings{"UML:ModelElement.taggedValue", "UML:ModelElement.constraint",
                                                     "UML:Attribute.initialValue"}));
    EXPECT_EQ(m_written.Count("//UML:Attribute.initialValue/UML:Expression[@body='0']"), 1u);

    xmlNodePtr operation = ById(get->GetUuid());
    EXPECT_EQ(Written::Attr(operation, "specification"), "Gives one");
    EXPECT_EQ(Written::Attr(operation, "concurrency"), "sequential");
    EXPECT_EQ(Written::Attr(operation, "isQuery"), "false");
    EXPECT_EQ(Written::Tags(operation), (Strings{"__K_abstract=true", "__K_implementation=return 0;"}));
    const std::vector<xmlNodePtr> parameters = m_written.All(
        "//UML:Operation[@name='get']/UML:BehavioralFeature.parameter/UML:Parameter");
    // The operation has one parameter in the model and two in the file, because its return type is
    // written as a parameter of kind "return" after the others.
    ASSERT_EQ(parameters.size(), 2u);
    // Direction 1 is written as "inout"; the template parameter at the end, which keeps its
    // default direction, is written as "in".
    EXPECT_EQ(Written::Attr(parameters[0], "kind"), "inout");
    // The default value comes before the tagged values, which hold the
    // parameter's own ones, its type text and its documentation.
    EXPECT_EQ(Written::Children(parameters[0]),
              (Strings{"UML:Parameter.defaultValue", "UML:ModelElement.taggedValue"}));
    EXPECT_EQ(Written::Tags(parameters[0]), (Strings{"mine=kept", "__K_type=int", "__K_documentation=where"}));
    EXPECT_EQ(Written::Attr(parameters[1], "kind"), "return");
    EXPECT_EQ(Written::Attr(parameters[1], "visibility"), "public");
    // The return parameter takes its type from the operation: the uuid as attribute and the text
    // "T" as tag.
    EXPECT_EQ(Written::Attr(parameters[1], "type"), "kv:type");
    EXPECT_EQ(Written::Tags(parameters[1]), (Strings{"__K_type=T"}));

    // Without parameters the element is still there, with the return only.
    const std::vector<xmlNodePtr> onlyReturn = m_written.All(
        "//UML:Operation[@name='clear']/UML:BehavioralFeature.parameter/UML:Parameter");
    ASSERT_EQ(onlyReturn.size(), 1u);
    EXPECT_EQ(Written::Attr(onlyReturn[0], "xmi.id"), "kv:return-of-clear");
    // "clear" has no type, so its return parameter has neither a "type" attribute nor tags; its
    // kind still marks it as the return.
    EXPECT_EQ(Written::Attr(onlyReturn[0], "type"), "<none>");
    EXPECT_TRUE(Written::Children(onlyReturn[0]).empty());
    // Template parameter.
    EXPECT_EQ(m_written.Count("//UML:ModelElement.templateParameter/UML:Parameter[@name='T'][@kind='in']"), 1u);
}

// The counterpart of the test above: the setting is left as the new model has it, and the body,
// though present in the model, leaves no tag. The tag list is empty as a whole, so the other
// defaults of an operation write nothing either.
TEST_F(ExportTest, OperationBodyOnlyWithIntegralCode)
{
    MClass* cls = AddClass(Root(), "A");
    AddOperation(cls, "run")->m_implementation = "go();";
    ASSERT_TRUE(Run(Root()));
    EXPECT_TRUE(Written::Tags(m_written.One("//UML:Operation")).empty());
}

TEST_F(ExportTest, ComponentWritesAttributesThenOperations)
{
    auto* engine = Add(Root(), new MComponent("Engine"));
    engine->SetStereotype("library");
    // Attribute and operation share one feature part, with the attribute first, as in a class.
    AddAttribute(engine, "power");
    AddOperation(engine, "start");
    ASSERT_TRUE(Run(Root())) << m_error;
    xmlNodePtr written = ById(engine->GetUuid());
    EXPECT_EQ(Written::Attr(written, "stereotype"), "library");
    // The component's visibility was not changed, yet no attribute is written, whereas an
    // interface with default visibility gets "public".
    EXPECT_EQ(Written::Attr(written, "visibility"), "<none>");
    EXPECT_EQ(Written::Children(m_written.One("//UML:Component/UML:Classifier.feature")),
              (Strings{"UML:Attribute", "UML:Operation"}));
}

// A port has no element of its own in the file. It is written as an interface whose stereotype
// "__K_port" tells the reader what it was, and its own stereotype and visibility are not what the
// file shows.
TEST_F(ExportTest, PortIsAnInterfaceMarkedForTheTool)
{
    MClass* order = AddClass(Root(), "Order");
    auto* port = Add(order, new MPort("in"));
    port->SetStereotype("service");
    port->m_visibility = 3;
    port->SetTaggedValue("rate", "10");
    ASSERT_TRUE(Run(Root())) << m_error;
    xmlNodePtr written = ById(port->GetUuid());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(written->name)), "Interface");
    EXPECT_EQ(Written::Attr(written, "stereotype"), "__K_port");
    // The model holds visibility 3, which a package writes as "private"; a port is written as
    // "public" regardless.
    EXPECT_EQ(Written::Attr(written, "visibility"), "public");
    EXPECT_EQ(Written::Tags(written), (Strings{"rate=10"}));
    // The replaced values must not reach the model: after the export the port still has its
    // stereotype "service" and visibility 3.
    EXPECT_EQ(U8(port->m_stereotype), "service");
    EXPECT_EQ(port->m_visibility, 3);
    // The port's stereotype names no stub; "__K_port" does.
    EXPECT_EQ(m_written.Count("//UML:ElementStub[@xmi.id='__K_port']"), 1u);
    // A stub for "service" would stand for a stereotype that no written element refers to.
    EXPECT_EQ(m_written.Count("//UML:ElementStub[@xmi.id='service']"), 0u);
}

TEST_F(ExportTest, ActorUseCaseNodeAndNote)
{
    // Four kinds with little of their own to write, each checked on one point: documentation as a
    // tag, the abstract flag as an attribute, the element's name, and what is left out of a note.
    auto* actor = Add(Root(), new MActor("Customer"));
    actor->SetDocumentation("buys");
    auto* useCase = Add(Root(), new MUseCase("Buy"));
    useCase->m_isAbstract = true;
    auto* node = Add(Root(), new MNode("server"));
    auto* note = Add(Root(), new MNote("remember"));
    note->SetDocumentation("not written");
    ASSERT_TRUE(Run(Root())) << m_error;
    EXPECT_EQ(Written::Tags(ById(actor->GetUuid())), (Strings{"__K_documentation=buys"}));
    // For a use case the abstract flag is an attribute, while an operation carries it as a tag.
    EXPECT_EQ(Written::Attr(ById(useCase->GetUuid()), "isAbstract"), "true");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ById(node->GetUuid())->name)), "Node");
    xmlNodePtr comment = ById(note->GetUuid());
    // The note's text is its name. Its documentation is dropped: a tag for it would show up as a
    // child, and the comment must have none.
    EXPECT_EQ(Written::Attr(comment, "name"), "remember");
    EXPECT_TRUE(Written::Children(comment).empty());
}

// --- relationships ---

TEST_F(ExportTest, RelationshipsRefertoTheirEndsByUuid)
{
    MClass* a = AddClass(Root(), "A");
    MClass* b = AddClass(Root(), "B");
    // Owned by the class and not by the root, so this also shows that a relationship inside a
    // class is written.
    auto* realization = Relate(a, new MGeneralization(MKind::Realization, "impl"), a, b);
    realization->SetStereotype("realization");
    auto* dependency = Relate(Root(), new MDependency("uses"), a, b);
    auto* link = Relate(Root(), new MLink("l"), a, b);
    link->m_visibility = 3;
    ASSERT_TRUE(Run(Root())) << m_error;

    xmlNodePtr generalization = ById(realization->GetUuid());
    // A realization shares the element of a generalization. Its name goes to "discriminator", the
    // source to "subtype" and the target to "supertype".
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(generalization->name)), "Generalization");
    EXPECT_EQ(Written::Attr(generalization, "discriminator"), "impl");
    EXPECT_EQ(Written::Attr(generalization, "subtype"), U8(a->GetUuid()));
    EXPECT_EQ(Written::Attr(generalization, "supertype"), U8(b->GetUuid()));
    xmlNodePtr written = ById(dependency->GetUuid());
    // The source of the dependency is written as the supplier and the target as the client.
    // Swapping the two in the writer would turn round the direction in every exported file, and a
    // reader has to use the same mapping.
    EXPECT_EQ(Written::Attr(written, "supplier"), U8(a->GetUuid()));
    EXPECT_EQ(Written::Attr(written, "client"), U8(b->GetUuid()));
    xmlNodePtr writtenLink = ById(link->GetUuid());
    EXPECT_EQ(Written::Attr(writtenLink, "visibility"), "<none>");
    // The link here joins two classes. Its ends are kept in two tags with the uuids and no
    // connection part is written; its visibility is left out even though it was set.
    EXPECT_EQ(Written::Tags(writtenLink),
              (Strings{"__K_sourceid=" + U8(a->GetUuid()), "__K_targetid=" + U8(b->GetUuid())}));
    EXPECT_TRUE(m_written.All("//UML:Link/UML:Link.connection").empty());
}

// Ends outside the exported package are still named by uuid, without stubs.
TEST_F(ExportTest, RelationshipToAnElementOutsideTheExportHasNoStub)
{
    // This class is in the root while the export covers the package "inner", so the reference
    // points to an element the file does not contain.
    MClass* outside = AddClass(Root(), "Outside");
    auto* package = Add(Root(), new MPackage("inner"));
    MClass* inside = AddClass(package, "Inside");
    Relate(package, new MDependency("uses"), inside, outside);
    ASSERT_TRUE(Run(package)) << m_error;
    EXPECT_EQ(Written::Attr(m_written.One("//UML:Dependency"), "client"), U8(outside->GetUuid()));
    EXPECT_EQ(m_written.Count("//UML:ElementStub"), 0u);
    // The uuid may occur as the value of a reference but not as the id of an element, whatever
    // that element's name.
    EXPECT_EQ(m_written.Count("//*[@xmi.id='" + U8(outside->GetUuid()) + "']"), 0u);
}

TEST_F(ExportTest, AssociationEndsAndCommunicationPath)
{
    MClass* a = AddClass(Root(), "A");
    MClass* b = AddClass(Root(), "B");
    auto* association = Add(Root(), new MAssociation(MKind::Association, "owns"));
    // The first end gets the unusual values and the second stays near its defaults, so the pair
    // shows both what is written and what is left out.
    association->m_end1.SetTypeUuid(a->GetUuid(), false);
    association->m_end1.SetName("owner", true);
    association->m_end1.m_aggregation = 2;
    association->m_end1.m_generate = false;
    association->m_end1.m_codeType = "std::vector";
    association->m_end2.SetTypeUuid(b->GetUuid(), false);
    association->m_end2.m_multiplicity = "0..*";
    association->m_end2.m_navigable = true;
    auto* path = Add(Root(), new MAssociation(MKind::CommunicationPath, "wire"));
    ASSERT_TRUE(Run(Root())) << m_error;
    const std::vector<xmlNodePtr> ends =
        m_written.All("//UML:Association[@name='owns']/UML:Association.connection/UML:AssociationEnd");
    ASSERT_EQ(ends.size(), 2u);
    // Aggregation 2 is written as "composite"; the second end, with no aggregation set, gets no
    // attribute at all.
    EXPECT_EQ(Written::Attr(ends[0], "aggregation"), "composite");
    EXPECT_EQ(Written::Attr(ends[0], "type"), U8(a->GetUuid()));
    // Changeability, ordering and navigability are written even at their defaults, unlike the
    // aggregation.
    EXPECT_EQ(Written::Attr(ends[0], "changeable"), "none");
    EXPECT_EQ(Written::Attr(ends[0], "isOrdered"), "false");
    EXPECT_EQ(Written::Attr(ends[0], "isNavigable"), "false");
    EXPECT_EQ(Written::Tags(ends[0]), (Strings{"__K_generate=false", "__K_codetype=std::vector"}));
    EXPECT_EQ(Written::Attr(ends[1], "aggregation"), "<none>");
    EXPECT_EQ(Written::Attr(ends[1], "isNavigable"), "true");
    EXPECT_EQ(Written::Attr(ends[1], "multiplicity"), "0..*");
    xmlNodePtr wire = ById(path->GetUuid());
    // A communication path uses the same element as an association, and this tag is what tells
    // them apart.
    EXPECT_EQ(Written::Tags(wire), (Strings{"__K_assotype=connector"}));
    EXPECT_EQ(Written::Children(wire), (Strings{"UML:ModelElement.taggedValue", "UML:Association.connection"}));
    // The path was given no types for its ends, but both ends are still written. The connection is
    // the second child, after the tags, which is why next is used here.
    EXPECT_EQ(Written::Children(wire->children->next), (Strings{"UML:AssociationEnd", "UML:AssociationEnd"}));
}

// --- interactions ---

TEST_F(ExportTest, ObjectsAndMessages)
{
    MClass* order = AddClass(Root(), "Order");
    auto* collaboration = Add(Root(), new MCollaboration("Checkout"));
    auto* client = Add(collaboration, new MObject("client"));
    // The object refers to its class by uuid, and the role is expected to name the same uuid as
    // its base.
    client->m_classUuid = order->GetUuid();
    client->m_isActive = true;
    auto* server = Add(collaboration, new MObject("server"));
    auto* place = Relate(collaboration, new MMessage(MKind::Message, "place"), client, server);
    place->m_timeSource = "t0";
    place->m_typeUuid = "kv:type";
    // A return message with a stereotype of its own, to set against "back" below, which has none.
    // Both must be written with the stereotype "return".
    auto* done = Relate(collaboration, new MMessage(MKind::ReturnMessage, "done"), server, client);
    done->SetStereotype("mine");
    auto* plain = Relate(collaboration, new MMessage(MKind::ReturnMessage, "back"), server, client);
    ASSERT_TRUE(Run(Root())) << m_error;
    xmlNodePtr role = ById(client->GetUuid());
    EXPECT_EQ(Written::Attr(role, "base"), U8(order->GetUuid()));
    EXPECT_EQ(Written::Tags(role), (Strings{"__K_isactive=true"}));
    // The active flag makes a tag when it is true and none when it is false.
    EXPECT_TRUE(Written::Tags(ById(server->GetUuid())).empty());
    xmlNodePtr message = ById(place->GetUuid());
    // For a message the source is the sender and the target the receiver.
    EXPECT_EQ(Written::Attr(message, "sender"), U8(client->GetUuid()));
    EXPECT_EQ(Written::Attr(message, "receiver"), U8(server->GetUuid()));
    EXPECT_EQ(Written::Attr(message, "stereotype"), "<none>");
    // The type uuid goes into a tag here, not into a "type" attribute as it does for attributes
    // and parameters.
    EXPECT_EQ(Written::Tags(message), (Strings{"__K_timesource=t0", "__K_typeid=kv:type"}));
    EXPECT_EQ(Written::Attr(ById(done->GetUuid()), "stereotype"), "return");
    EXPECT_EQ(Written::Attr(ById(plain->GetUuid()), "stereotype"), "return");
    // "return" replaces the stereotype in the file alone; the message in the model keeps "mine".
    EXPECT_EQ(U8(done->m_stereotype), "mine");
    // The own stereotype of a return message names a stub; "return" does not.
    Strings stubs;
    for (xmlNodePtr stub : m_written.All("//UML:ElementStub"))
        stubs.push_back(Written::Attr(stub, "xmi.id"));
    EXPECT_EQ(stubs, (Strings{"mine"}));
}

// --- behaviour ---

TEST_F(ExportTest, StateMachineTopTransitionsAndCompositeState)
{
    auto* machine = Add(Root(), new MStateMachine("Life"));
    auto* idle = Add(machine, new MState("Idle"));
    auto* busy = Add(machine, new MState("Busy"));
    auto* first = Add(busy, new MState("First"));
    auto* second = Add(busy, new MState("Second"));
    // One transition lies inside the composite state and the next one in the machine itself, so
    // that the test can tell where each is written.
    auto* inner = Relate(busy, new MTransition(), first, second);
    auto* go = Relate(machine, new MTransition(), idle, busy);
    go->m_trigger = "start";
    go->m_guard = "ready";
    go->m_effect = "log()";
    go->SetDocumentation("goes");
    ASSERT_TRUE(Run(Root())) << m_error;
    xmlNodePtr written = ById(machine->GetUuid());
    EXPECT_EQ(Written::Children(written), (Strings{"UML:StateMachine.top", "UML:StateMachine.transitions"}));
    // The same model kind gives two elements: "Idle" has no content and is simple, while "Busy"
    // owns two states and is composite.
    EXPECT_EQ(Written::Children(written->children), (Strings{"UML:SimpleState", "UML:CompositeState"}));
    // One transition is expected here, the machine's own. The inner one is written with the
    // substates of "Busy" and must not appear twice.
    EXPECT_EQ(Written::Children(written->children->next), (Strings{"UML:Transition"}));
    xmlNodePtr composite = ById(busy->GetUuid());
    EXPECT_EQ(Written::Children(composite), (Strings{"UML:Namespace.ownedElement", "UML:CompositeState.substate"}));
    // The owned element part is written but left empty; the content of the state follows in the
    // substate part.
    EXPECT_TRUE(Written::Children(composite->children).empty());
    EXPECT_EQ(Written::Children(composite->children->next),
              (Strings{"UML:SimpleState", "UML:SimpleState", "UML:Transition"}));
    EXPECT_EQ(Written::Attr(ById(inner->GetUuid()), "source"), U8(first->GetUuid()));
    xmlNodePtr transition = ById(go->GetUuid());
    // The tags hold the documentation and come first, then trigger, guard and effect in this
    // order.
    EXPECT_EQ(Written::Children(transition), (Strings{"UML:ModelElement.taggedValue", "UML:Transition.trigger",
                                                      "UML:Transition.guard", "UML:Transition.effect"}));
    // The trigger's text is the name of an event, the guard's text the body of an expression two
    // levels further down, and the effect's text the name of an action inside a sequence.
    EXPECT_EQ(m_written.Count("//UML:Transition.trigger/UML:Event[@name='start']"), 1u);
    EXPECT_EQ(m_written.Count(
                  "//UML:Transition.guard/UML:Guard/UML:Guard.expression/UML:BooleanExpression[@body='ready']"),
              1u);
    EXPECT_EQ(m_written.Count("//UML:Transition.effect/UML:ActionSequence/UML:Action[@name='log()']"), 1u);
}

// The element for a vertex depends on its kind and on whether it has content, and the tag
// "__K_cstype" keeps the kind where the element alone no longer shows it. The table pairs each
// vertex with the element, the tags and the "kind" attribute expected for it.
TEST_F(ExportTest, VertexKindsAndTheirTags)
{
    struct Case
    {
        MElement* vertex;
        const char* element;
        Strings tags;
        const char* kind;
    };
    auto* activity = Add(Root(), new MActivity("Process"));
    auto* plain = Add(activity, new MAction("plain"));
    auto* calls = Add(activity, new MAction("calls"));
    // Written as the word "callOperation". The action "plain" keeps its default kind and gets no
    // tag for it.
    calls->m_actionKind = 6;
    calls->m_effect = "x()";
    // The model lets no action own a vertex; a faulty one still gets the
    // composite form.
    auto* nested = Add(activity, new MAction("nested"));
    auto* inside = new MState("inside");
    // The owner's uuid is set by hand because the state is pushed into the member list directly,
    // without AddOwned.
    inside->m_ownerUuid = nested->GetUuid();
    nested->m_members.push_back(inside);
    // A control node's number chooses the "kind" attribute: 1 gives "fork" and 5 gives
    // "objectnode".
    auto* fork = Add(activity, new MControlNode(1, "fork"));
    auto* object = Add(activity, new MControlNode(5, "data"));
    // An activity without content becomes an "ActivityState" without tags, where "Process", which
    // has content, becomes a tagged composite state.
    auto* empty = Add(Root(), new MActivity("Empty"));
    auto* machine = Add(Root(), new MStateMachine("M"));
    // Also a "PseudoState" in the file, but without the tag that marks a control node; the missing
    // tag is what tells the two kinds apart. Kind 7 is written as "junction".
    auto* junction = Add(machine, new MPseudoState(7, "j"));
    junction->m_actions = "entry/x";
    // The action "nested" is expected to name its kind as "undefined", although "plain", also of
    // default kind, writes none: in the composite form the kind is written in any case.
    const Case cases[] = {
        {activity, "CompositeState", {"__K_cstype=activity"}, "<none>"},
        {plain, "ActionState", {}, "<none>"},
        {calls, "ActionState", {"__K_kind=callOperation", "__K_effect=x()"}, "<none>"},
        {nested, "CompositeState", {"__K_cstype=action", "__K_kind=undefined"}, "<none>"},
        {fork, "PseudoState", {"__K_cstype=controlnode"}, "fork"},
        {object, "PseudoState", {"__K_cstype=controlnode"}, "objectnode"},
        {empty, "ActivityState", {}, "<none>"},
        {junction, "PseudoState", {"__K_actions=entry/x"}, "junction"},
    };
    ASSERT_TRUE(Run(Root())) << m_error;
    for (const Case& test : cases) {
        xmlNodePtr written = ById(test.vertex->GetUuid());
        // Stops the test here, because the next line reads the node's name directly and would
        // follow a null pointer.
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(written->name)), test.element)
            << U8(test.vertex->GetName());
        EXPECT_EQ(Written::Tags(written), test.tags) << U8(test.vertex->GetName());
        EXPECT_EQ(Written::Attr(written, "kind"), test.kind) << U8(test.vertex->GetName());
    }
}

TEST_F(ExportTest, FlowsAreTransitionsWithoutTheirGuard)
{
    auto* activity = Add(Root(), new MActivity("Process"));
    auto* a = Add(activity, new MAction("a"));
    auto* b = Add(activity, new MAction("b"));
    // Control flow and object flow are both written as transitions, and the tag "__K_assotype"
    // keeps them apart.
    auto* control = Relate(activity, new MActivityEdge(MKind::ControlFlow, "c"), a, b);
    control->m_guard = "ok";
    auto* objects = Relate(activity, new MActivityEdge(MKind::ObjectFlow, "o"), b, a);
    objects->m_effect = "log";
    ASSERT_TRUE(Run(Root())) << m_error;
    xmlNodePtr flow = ById(control->GetUuid());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(flow->name)), "Transition");
    EXPECT_EQ(Written::Tags(flow), (Strings{"__K_assotype=controlflow"}));
    // The guard "ok" is set in the model and must leave no guard part, unlike the guard of a state
    // machine's transition.
    EXPECT_EQ(Written::Children(flow), (Strings{"UML:ModelElement.taggedValue"}));
    xmlNodePtr objectFlow = ById(objects->GetUuid());
    EXPECT_EQ(Written::Tags(objectFlow), (Strings{"__K_assotype=objectflow"}));
    // The effect, in contrast, is written in the same way as for a transition, after the tags.
    EXPECT_EQ(Written::Children(objectFlow), (Strings{"UML:ModelElement.taggedValue", "UML:Transition.effect"}));
}

} // namespace
