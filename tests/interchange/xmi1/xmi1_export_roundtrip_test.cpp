// Export and import again: a model holding every kind that the XMI 1.x
// writer knows is exported as 1.1, 1.2 and 1.3 through the XMI manager, each
// file is checked by another XML reader and imported into a new model, whose
// dump must equal the original's apart from what these documents cannot
// carry. A small export is pinned byte for byte.

#include "Xmi1ExportFixture.h"
#include "Xmi1ModelDump.h"

#include "model/MAction.h"
#include "model/MActivity.h"
#include "model/MActivityEdge.h"
#include "model/MActor.h"
#include "model/MArtifact.h"
#include "model/MAssociation.h"
#include "model/MCollaboration.h"
#include "model/MComponent.h"
#include "model/MConstraint.h"
#include "model/MControlNode.h"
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
#include "model/MDatatype.h"
#include "model/MTransition.h"
#include "model/MUseCase.h"
#include "persistence/AX_XmiManager.h"
#include "platform/ProcessLauncher.h"
#include "platform/TextFile.h"

#include <cstdlib>

namespace {

using namespace xmi1test;

// Both ends are recorded by uuid before the relationship goes to its owner, so source and target
// must already have their uuids, though the owner need not hold either of them. The type is a
// template parameter so that the caller gets the concrete class back and can set its own fields in
// the same statement. A refused AddOwned is reported as a test failure, but the pointer is still
// returned.
template <typename T>
T* Relate(MContainer* owner, T* relationship, const MElement* source, const MElement* target)
{
    relationship->m_sourceUuid = source->GetUuid();
    relationship->m_targetUuid = target->GetUuid();
    EXPECT_TRUE(owner->AddOwned(relationship, true));
    return relationship;
}

// What a document of these versions cannot carry, taken off the original so
// that its dump is what an import gives.
struct Losses
{
    // Each element is stored with its owner because removal is a call on the container, not on the
    // element.
    std::vector<std::pair<MContainer*, MElement*>> removed;  // artifacts
    // These keep their ends and their kind and lose only the guard text.
    std::vector<MActivityEdge*> guardedFlows;
    std::vector<MMessage*> plainMessagesToSelf;
    std::vector<MUseCase*> useCasesWithPoints;

    // Changes the original model in place through the pointers gathered by BuildEveryKind, so it
    // has to run after the exports and before the expected dump is made. Run earlier, the exports
    // would no longer hold the values whose loss is being tested. The lists are not emptied, so it
    // is meant for one call on each model built.
    void Apply()
    {
        for (auto& [owner, element] : removed)
            owner->RemoveOwned(element, true, true);
        for (MActivityEdge* flow : guardedFlows)
            flow->m_guard.clear();
        // A plain message with the same object at both ends is read back as a self message:
        // "think", from client to client, is expected with the new kind, while "check" had that
        // kind from the start and needs no entry here.
        for (MMessage* message : plainMessagesToSelf)
            message->m_kind = MKind::SelfMessage;
        for (MUseCase* useCase : useCasesWithPoints)
            useCase->m_extensionPoints.clear();
    }
};

// Builds one large model, writes it through the XMI manager, reads the files into fresh models and
// compares text dumps. BuildEveryKind must come first, since it fills m_structure, m_port and
// m_losses for the later steps; then follow the exports, Losses::Apply and the dump of the
// original. ImportAndDump can be called repeatedly, because each call works on a model of its own.
class Xmi1RoundTripTest : public ExportTest
{
protected:
    // Every kind the writer knows, with user tagged values, constraints,
    // documentation and project settings.
    void BuildEveryKind()
    {
        // Elements are created before the relationships that join them, because Relate and
        // SetTypeUuid need the uuids of their targets. An element added here whose data the
        // documents cannot carry also needs an entry in m_losses, or the expected dump will differ
        // from the imported one.
        MPackage* root = Root();
        root->SetDocumentation("Every kind\nof element");
        root->SetTaggedValue("author", "me");
        // Project settings belong to the model and not to the root package, so an export has to
        // put them somewhere in the document without leaving them behind as tags; the first round
        // trip test looks for such leftovers.
        m_model->GetProperties().sourceDir = "/src/shop";
        m_model->GetProperties().integralMethodCode = true;
        // These two are the entries that ImportAndDump must find again in the package imported
        // into, where it tells them from the standard ones by the length of their uuid.
        root->NewStereotype("persistent", MKind::Class, wxString(), true);
        root->NewDatatype("money", wxString(), true);

        // --- structure: self-contained, exported on its own too ---
        m_structure = Add(root, new MPackage("structure"));
        // The package is kept in a member because one test exports it alone. The relationships and
        // uuid references below therefore have to stay among Base, Order, IShop and List; a
        // reference to an element outside would have no target in that file.
        m_structure->SetStereotype("subsystem");
        m_structure->m_isInstantiable = true;
        m_structure->m_generate = false;
        MClass* base = AddClass(m_structure, "Base");
        base->m_isAbstract = true;
        MClass* order = AddClass(m_structure, "Order");
        order->SetStereotype("persistent");
        order->SetDocumentation("An order\n& more");
        order->SetTaggedValue("author", "me");
        // The show flag sits on the tagged value itself, so the tag has to be set first: the
        // result of FindTaggedValue is used without a null check.
        order->FindTaggedValue("author")->SetShow(true);
        // The two constraints differ in the last flag as well as in name, so a round trip that
        // gave both the same flag could not be right for both.
        order->SetConstraint("frozen", true, true);
        order->SetConstraint("small", true, false);
        order->m_multiplicity = "0..1";
        order->m_concurrency = 2;
        order->m_codeLanguage = 1;
        order->m_sourceFile = "order.cpp";
        MAttribute* id = AddAttribute(order, "id");
        id->m_typeText = "int";
        id->m_visibility = 3;
        id->m_multiplicity = "1";
        id->m_valueText = "0";
        id->m_isDerived = true;
        id->m_composite = false;
        id->SetDocumentation("the key");
        MOperation* total = AddOperation(order, "total");
        // The return type is given both as text and as a uuid reference to Base, whereas the
        // attribute above has the bare text "int" and no reference. Both ways of naming a type
        // have to come back.
        total->m_typeText = "Base";
        total->SetTypeUuid(base->GetUuid(), true);
        total->SetDocumentation("sums up");
        total->m_implementation = "return 0;";
        total->m_isLeaf = true;
        MParameter* rate = AddParameter(total, "rate", "double");
        rate->m_valueText = "1.5";
        rate->m_direction = 1;
        rate->SetDocumentation("per cent");
        rate->SetTaggedValue("unit", "%");
        MClass* shop = AddClass(m_structure, "IShop", MKind::Interface);
        shop->SetStereotype("interface");
        AddOperation(shop, "buy");
        MClass* list = AddClass(m_structure, "List");
        // The parameter is added to the class and not to an operation, which makes it a template
        // parameter, here with "int" as its default.
        AddParameter(list, "T", "class")->m_valueText = "int";
        list->m_isTemplate = true;
        // A note travels as a comment and comes back as a note.
        Add(m_structure, new MNote("remember"));
        auto* port = Add(order, new MPort("in"));
        // Only the uuid is kept, because the port is looked up later in another model; the lookup
        // works only if the import preserves uuids.
        m_port = port->GetUuid();
        // Generalization and realization are owned by the class they start from, while the
        // dependency below is owned by the package, so both places of ownership are written and
        // read.
        Relate(order, new MGeneralization(MKind::Generalization, wxString()), order, base);
        Relate(order, new MGeneralization(MKind::Realization, "impl"), order, shop)->SetStereotype("realization");
        auto* uses = Relate(m_structure, new MDependency("uses"), order, list);
        uses->SetStereotype("use");
        uses->SetDocumentation("needs it");
        auto* association = new MAssociation(MKind::Association, "owns");
        // The ends refer to their classes by uuid and differ in name, aggregation, multiplicity
        // and navigability, so swapped ends would not go unnoticed.
        association->m_end1.SetTypeUuid(order->GetUuid(), false);
        association->m_end1.SetName("order", true);
        association->m_end1.m_aggregation = 2;
        association->m_end2.SetTypeUuid(list->GetUuid(), false);
        association->m_end2.SetName("items", true);
        association->m_end2.m_multiplicity = "0..*";
        association->m_end2.m_navigable = true;
        Add(m_structure, association);
        Add(m_structure, new MDiagram(1, "classes"));

        // --- use cases and interactions ---
        auto* usecases = Add(root, new MPackage("usecases"));
        auto* customer = Add(usecases, new MActor("Customer"));
        customer->SetDocumentation("pays");
        auto* buy = Add(usecases, new MUseCase("Buy"));
        buy->m_extensionPoints = "pay;ship";
        m_losses.useCasesWithPoints.push_back(buy);
        auto* pay = Add(usecases, new MUseCase("Pay"));
        // An include relationship is modelled as a dependency that carries the stereotype, not as
        // a kind of its own.
        Relate(usecases, new MDependency(wxString()), buy, pay)->SetStereotype("include");
        auto* customerBuys = new MAssociation(MKind::Association, wxString());
        customerBuys->m_end1.SetTypeUuid(customer->GetUuid(), false);
        customerBuys->m_end2.SetTypeUuid(buy->GetUuid(), false);
        Add(usecases, customerBuys);
        auto* checkout = Add(usecases, new MCollaboration("Checkout"));
        auto* client = Add(checkout, new MObject("client"));
        // The objects take their classes from the structure package, so these references cross
        // package borders and are covered only when the whole model is exported.
        client->m_classUuid = order->GetUuid();
        client->m_isActive = true;
        auto* server = Add(checkout, new MObject("server"));
        server->m_classUuid = list->GetUuid();
        server->m_multiplicity = "*";
        auto* place = Relate(checkout, new MMessage(MKind::Message, "place"), client, server);
        place->m_timeSource = "t0";
        place->m_timeTarget = "t1";
        Relate(checkout, new MMessage(MKind::SelfMessage, "check"), server, server);
        Relate(checkout, new MMessage(MKind::ReturnMessage, "done"), server, client);
        // Unlike "check" above, this message is a plain one although it starts and ends at the
        // same object. That difference is lost in the file, hence the entry in the losses.
        m_losses.plainMessagesToSelf.push_back(
            Relate(checkout, new MMessage(MKind::Message, "think"), client, client));
        Relate(checkout, new MLink("wire"), client, server)->SetDocumentation("a link");

        // --- behaviour ---
        auto* behaviour = Add(root, new MPackage("behaviour"));
        auto* life = Add(behaviour, new MStateMachine("Life"));
        auto* start = Add(life, new MPseudoState(0, "start"));
        auto* open = Add(life, new MState("Open"));
        open->m_actions = "entry/greet";
        // Editing and the history state are owned by Open, not by the state machine, which makes
        // Open a composite state and tests nesting below a state.
        auto* editing = Add(open, new MState("Editing"));
        auto* history = Add(open, new MPseudoState(2, "H*"));
        auto* closed = Add(life, new MPseudoState(6, "closed"));
        auto* junction = Add(life, new MPseudoState(7, "j"));
        Relate(life, new MTransition(), start, open);
        auto* close = Relate(life, new MTransition(), open, closed);
        close->m_trigger = "close";
        close->m_guard = "paid";
        close->m_effect = "archive()";
        Relate(life, new MTransition(), closed, junction);
        // This transition is owned by Open because both its ends are substates of Open; the other
        // three belong to the state machine.
        Relate(open, new MTransition(), history, editing);
        auto* process = Add(behaviour, new MActivity("Process"));
        process->SetDocumentation("the flow");
        auto* initial = Add(process, new MControlNode(2, "begin"));
        auto* check = Add(process, new MAction("check"));
        check->m_actionKind = 6;
        check->m_effect = "verify()";
        // No flow touches this action, so it can come back only if nodes are written for their own
        // sake and not just as the ends of flows.
        Add(process, new MAction("pack"))->m_actionKind = 3;
        auto* fork = Add(process, new MControlNode(1, "split"));
        auto* data = Add(process, new MControlNode(5, "data"));
        auto* end = Add(process, new MControlNode(3, "end"));
        m_losses.guardedFlows.push_back(
            Relate(process, new MActivityEdge(MKind::ControlFlow, wxString()), initial, check));
        // The guard is set on the flow just recorded, so that there is something to lose; Apply
        // clears it again for the expected dump.
        m_losses.guardedFlows.back()->m_guard = "ok";
        Relate(process, new MActivityEdge(MKind::ControlFlow, wxString()), check, fork);
        // The effect of an object flow is not among the losses, so it has to survive the round
        // trip, in contrast to the guard above.
        Relate(process, new MActivityEdge(MKind::ObjectFlow, wxString()), fork, data)->m_effect = "log";
        Relate(process, new MActivityEdge(MKind::ControlFlow, wxString()), data, end);
        // An activity without nodes must come back as an activity too, although nothing inside it
        // hints at its kind.
        Add(behaviour, new MActivity("Empty"));

        // --- deployment ---
        auto* deployment = Add(root, new MPackage("deployment"));
        auto* engine = Add(deployment, new MComponent("Engine"));
        engine->SetStereotype("library");
        AddAttribute(engine, "power")->m_typeText = "int";
        AddOperation(engine, "start");
        auto* jar = Add(deployment, new MArtifact("engine.jar"));
        // The artifact is exported with the rest and then removed from the original, so the test
        // also shows that its presence does not disturb the import of its neighbours.
        m_losses.removed.push_back({deployment, jar});
        auto* server1 = Add(deployment, new MNode("server1"));
        auto* server2 = Add(deployment, new MNode("server2"));
        // A communication path uses the association class with another kind, so its ends are
        // filled in the same way.
        auto* cable = new MAssociation(MKind::CommunicationPath, "cable");
        cable->m_end1.SetTypeUuid(server1->GetUuid(), false);
        cable->m_end2.SetTypeUuid(server2->GetUuid(), false);
        cable->m_end2.m_multiplicity = "1..*";
        Add(deployment, cable);
    }

    // Exports through the XMI manager, as the user's command does.
    std::string Export(MPackage* package, const wxString& version, const wxString& path)
    {
        // A manager made for each call keeps messages of one export out of the next. The checks
        // are EXPECT and not ASSERT, because ASSERT can only be used in a function returning void;
        // after a failure the bytes may be empty.
        AX_XmiManager manager;
        EXPECT_TRUE(manager.ExportXmi(m_model.get(), package, path, version)) << U8(manager.GetMessage());
        std::string bytes;
        EXPECT_TRUE(TextFile::ReadBytes(path, bytes));
        return bytes;
    }

    static void ExpectAcceptedByXmllint(const wxString& path)
    {
        // With --noout xmllint parses the file and prints no document, and exit code 0 means that
        // it was accepted. Starting from -1 keeps a code that was never filled in from passing as
        // success. A failed ASSERT leaves only this helper, and the calling test goes on.
        int exitCode = -1;
        const std::vector<wxString> arguments = {"xmllint", "--noout", path};
        ASSERT_TRUE(ProcessLauncher::Run(arguments, true, &exitCode)) << "xmllint could not be started";
        EXPECT_EQ(exitCode, 0) << U8(path);
    }

    // Imports the file into the package of a new model and gives the dump
    // of that package.
    wxString ImportAndDump(const wxString& path, bool intoSubPackage)
    {
        std::unique_ptr<MModel> fresh = NewModel("fresh");
        // The fresh model has to be the current one while the file is read and dumped. The pointer
        // returned is the model to go back to.
        MModel* old = MModel::SetCurrent(fresh.get());
        MPackage* target = fresh->GetRoot();
        if (intoSubPackage) {
            // Importing below the root shows that the content lands in the chosen package and not
            // simply at the top of the model.
            target = new MPackage("target");
            EXPECT_TRUE(fresh->GetRoot()->AddOwned(target, true));
        }
        AX_XmiManager manager;
        EXPECT_TRUE(manager.ImportXmi(fresh.get(), target, path)) << U8(manager.GetMessage());
        const wxString dump = kvtest::ModelDump(*fresh).Dump(target);
        // The stereotypes and datatypes the tool made come back into the
        // package imported into.
        m_importedProfile.clear();
        // package imported into (beside the standard ones of the new model).
        for (const MElement* stereotype : target->m_stereotypes) {
            // A bare uuid has 36 characters (32 digits and 4 hyphens). Ids with a prefix are
            // longer and are kept, such as "kv:" plus a uuid with 39; entries of 36 or fewer are
            // passed over as standard ones.
            if (stereotype->GetUuid().length() > 36)
                m_importedProfile.push_back("stereotype " + U8(stereotype->GetName()));
        }
        for (const MElement* datatype : target->m_datatypes) {
            if (datatype->GetUuid().length() > 36)
                m_importedProfile.push_back("datatype " + U8(datatype->GetName()));
        }
        // Name and owner are joined into one text: a port "in" owned by Order gives "in in Order".
        if (const MElement* port = fresh->FindElement(m_port))
            m_importedPort = U8(port->GetName()) + " in " + U8(fresh->FindElement(port->GetOwnerUuid())->GetName());
        // The current model must be switched back before the return, since fresh is destroyed
        // there and would otherwise stay current. The second call settles that it is the original
        // model, whatever was current before.
        MModel::SetCurrent(old);
        MModel::SetCurrent(m_model.get());
        return dump;
    }

    // Null until BuildEveryKind has run.
    MPackage* m_structure = nullptr;
    wxString m_port;
    std::string m_importedPort;
    // Refilled by each ImportAndDump, stereotypes first and then datatypes, which is the order the
    // test compares.
    Strings m_importedProfile;
    Losses m_losses;
};

// The three files are written from the untouched model and only then are the losses applied, so
// one expected dump serves for all versions. The dump taken in between has to precede Apply, as it
// checks what the exports left behind.
TEST_F(Xmi1RoundTripTest, EveryKindComesBackThroughEachVersion)
{
    BuildEveryKind();
    kvtest::TempDir dir;
    const std::vector<wxString> versions = {"1.1", "1.2", "1.3"};
    for (const wxString& version : versions)
        Export(Root(), version, dir.File("every" + version + ".xmi"));
    // The export leaves the model as it was (the tool tags and settings are
    // not left on any element).
    const wxString before = kvtest::ModelDump(*m_model).Dump(Root());
    EXPECT_EQ(before.Find("__K_"), wxNOT_FOUND);
    EXPECT_EQ(before.Find("cf_codeconf"), wxNOT_FOUND);
    m_losses.Apply();
    const wxString expected = kvtest::ModelDump(*m_model).Dump(Root());
    for (const wxString& version : versions) {
        const wxString path = dir.File("every" + version + ".xmi");
        ExpectAcceptedByXmllint(path);
        EXPECT_EQ(U8(ImportAndDump(path, false)), U8(expected)) << U8(version);
        EXPECT_EQ(m_importedPort, "in in Order") << U8(version);
        EXPECT_EQ(m_importedProfile, (Strings{"stereotype persistent", "datatype money"})) << U8(version);
    }
}

// File > Open reads every version the export writes: each file opens as a
// model that holds what its import gives.
TEST_F(Xmi1RoundTripTest, EveryExportedVersionOpensAsAModel)
{
    BuildEveryKind();
    kvtest::TempDir dir;
    const std::vector<wxString> versions = {"1.1", "1.2", "1.3", "2.0", "2.1"};
    for (const wxString& version : versions)
        Export(Root(), version, dir.File("every" + version + ".xmi"));
    m_losses.Apply();
    for (const wxString& version : versions) {
        const wxString path = dir.File("every" + version + ".xmi");
        const wxString imported = ImportAndDump(path, false);
        std::unique_ptr<MModel> opened = NewModel("opened");
        MModel* old = MModel::SetCurrent(opened.get());
        opened->SetFileName(path);
        // An XMI 1.x file is one of the older format: the user is told which
        // version wrote it, as what, and offered to organize its
        // relationships.
        if (version.StartsWith("1.")) {
            // The expected prompts are queued in the order they appear and before the load that
            // raises them. For 2.0 and 2.1 none are queued. The offer is declined, because the
            // result is compared with a plain import.
            kvtest::ThePrompt().ExpectMessage("This model was exported as XMI " + version +
                                                  " by Korvanta 6.1 (build 1401)\nWhen you save the model, it "
                                                  "will be stored in Korvanta's own format.\n",
                                              "Information", wxOK);
            kvtest::ThePrompt().ExpectMessageContaining("organize existing relationships", "Converting Old Model",
                                                        wxNO);
        }
        AX_XmiManager manager;
        EXPECT_TRUE(manager.LoadModel(opened.get(), opened->GetRoot(), path, false))
            << U8(version) << ": " << U8(manager.GetMessage());
        kvtest::ThePrompt().VerifyAndClear();
        EXPECT_EQ(U8(kvtest::ModelDump(*opened).Dump(opened->GetRoot())), U8(imported)) << U8(version);
        // The files are closed and the former model made current again before opened is destroyed
        // at the end of this round.
        opened->CloseFiles();
        MModel::SetCurrent(old);
    }
}

TEST_F(Xmi1RoundTripTest, SubPackageComesBackIntoAPackage)
{
    BuildEveryKind();
    kvtest::TempDir dir;
    const wxString path = dir.File("structure.xmi");
    const std::string bytes = Export(m_structure, "1.2", path);
    // The blank after the name matters: without it the search would also hit tags that merely
    // begin alike, such as "<UML:ModelElement.".
    EXPECT_EQ(bytes.find("<UML:Model "), std::string::npos);
    EXPECT_NE(bytes.find("<UML:Package "), std::string::npos);
    ExpectAcceptedByXmllint(path);
    // The recorded losses all lie in the other packages, so the structure package is expected back
    // complete.
    m_losses.Apply();
    const wxString expected = kvtest::ModelDump(*m_model).Dump(m_structure);
    EXPECT_EQ(U8(ImportAndDump(path, true)), U8(expected));
}

// A small export through the XMI manager, byte for byte: UTF-8, CR LF line
// ends, counting uuids and a fixed clock.
TEST_F(ExportTest, SmallExportMatchesItsGoldenFile)
{
    MPackage* sales = Add(Root(), new MPackage("sales"));
    MClass* order = AddClass(sales, "Order");
    // The accented letters are given by code point, so the test does not depend on the encoding of
    // the source. Each U+00E9 has to appear in the file as the two UTF-8 bytes C3 A9.
    order->SetDocumentation(wxString("An order ") + wxUniChar(0xE9) + "t" + wxUniChar(0xE9));
    order->SetTaggedValue("author", "me");
    order->SetConstraint("frozen", true, true);
    MAttribute* id = AddAttribute(order, "id");
    id->m_typeText = "int";
    id->m_visibility = 3;
    MOperation* total = AddOperation(order, "total");
    total->m_typeText = "double";
    AddParameter(total, "rate", "double");
    MClass* shop = AddClass(sales, "IShop", MKind::Interface);
    shop->SetStereotype("interface");
    auto* realization = new MGeneralization(MKind::Realization, wxString());
    realization->SetStereotype("realization");
    Relate(order, realization, order, shop);
    auto* association = new MAssociation(MKind::Association, "sells");
    association->m_end1.SetTypeUuid(shop->GetUuid(), false);
    association->m_end2.SetTypeUuid(order->GetUuid(), false);
    association->m_end2.m_multiplicity = "*";
    association->m_end2.m_navigable = true;
    Add(sales, association);

    kvtest::TempDir dir;
    const wxString path = dir.File("small.xmi");
    AX_XmiManager manager;
    ASSERT_TRUE(manager.ExportXmi(m_model.get(), Root(), path, "1.2")) << U8(manager.GetMessage());
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(path, bytes));
    const wxString golden = kvtest::DataFile("xmi1/export_small_12.xmi");
    // Setting the variable, to whatever value, replaces the golden file with the bytes just
    // exported. The comparison below then passes by itself, so the difference in the golden file
    // has to be read before it is kept.
    if (std::getenv("KV_WRITE_GOLDENS")) {
        ASSERT_TRUE(TextFile::WriteBytes(golden, bytes));
    }
    std::string expected;
    ASSERT_TRUE(TextFile::ReadBytes(golden, expected)) << U8(golden);
    EXPECT_EQ(bytes, expected);
    // This is checked apart from the golden file, because a golden rewritten from an export with
    // bare LF would still equal that export.
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
}

} // namespace
