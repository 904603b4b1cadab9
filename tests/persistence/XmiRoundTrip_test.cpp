/*
 * Saves models through AX_XmiManager and checks the outcome from both sides: the bytes against a
 * stored golden file or an earlier save, and the model read back against the one written. In the
 * main round trip BuildRich fills a model using RichSettings, the file is saved and let go with
 * LetFilesGo, and a second model loads it for CompareTrees to walk beside the first. Letting go
 * must come before the load, because one process holds one model's files. Byte comparisons rely on
 * counted uuids and a fixed clock, so that repeated runs give equal text. Smaller tests cover a
 * foreign extender name and a file without ids.
 */
#include "XmiTestSupport.h"

#include "model/MConstraint.h"
#include "model/MParameter.h"
#include "model/MStereotype.h"
#include "platform/ProcessLauncher.h"
#include "support/FakePrompt.h"

#include <wx/filename.h>

#include <functional>

namespace {

using namespace xmitest;

TEST(XmiGolden, MinimalModelIsWrittenByteForByte)
{
    kvtest::UseFixedClock(FixedTime());
    kvtest::TempDir dir;
    TestModel model;
    // Counted from here: the standard stereotypes take uuids of their own.
    kvtest::UseCountingUuids();
    BuildDemo(model);
    const wxString path = dir.File("demo.xkvd");
    AX_XmiManager manager;
    ASSERT_TRUE(manager.SaveModel(&model.Model(), model.Root(), path, false, false))
        << manager.GetMessage();
    // Any intended change to the written format, even in spacing or attribute order, needs the
    // golden file renewed along with it.
    EXPECT_EQ(Bytes(path), Bytes(kvtest::DataFile("xmi/minimal.golden.xkvd")));
    EXPECT_FALSE(wxFileName::FileExists(AX_XmiManager::CacheFileName(path)));
    // The tool tags and project settings travel only in the file.
    EXPECT_TRUE(model.Root()->m_taggedValues.empty());
    // Only the direct members of the root are checked here, not the elements nested below them.
    for (MElement* member : model.Root()->m_members)
        EXPECT_TRUE(member->m_taggedValues.empty()) << member->m_name;
}

TEST(XmiGolden, GoldenIsWellFormedForAnotherReader)
{
    // Starts at -1 so that a run which never sets the exit code can't pass for success.
    int exitCode = -1;
    const std::vector<wxString> arguments = {"xmllint", "--noout",
                                             kvtest::DataFile("xmi/minimal.golden.xkvd")};
    // xmllint must be installed on the machine. With --noout it prints no document, so its exit
    // code is the whole verdict.
    ASSERT_TRUE(ProcessLauncher::Run(arguments, true, &exitCode));
    EXPECT_EQ(exitCode, 0);
}

// Every element below `element` in document order, as "kind name uuid" lines,
// with each pair of twins checked with IsEqual.
void CompareTrees(MElement* a, MElement* b, const wxString& path)
{
    // A fatal assertion returns from this call only. The caller's loop goes on with the next pair,
    // so one bad branch does not hide differences in others.
    ASSERT_TRUE(a && b) << path;
    // Constraint records carry no id: a read constraint has none.
    for (MElement* element : {a, b})
        for (auto& entry : element->m_constraints)
            entry.item->m_uuid.clear();
    // By now the loop above has cleared the constraint uuids in both trees for good, not just for
    // this comparison.
    EXPECT_TRUE(a->IsEqual(*b)) << path << " " << a->m_name;
    EXPECT_EQ(a->m_uuid, b->m_uuid) << path;
    EXPECT_EQ(a->m_ownerUuid, b->m_ownerUuid) << path;
    if (!a->IsContainer())
        return;
    auto* ca = static_cast<MContainer*>(a);
    auto* cb = static_cast<MContainer*>(b);
    // The counts must agree before the loop below uses one index for both lists.
    ASSERT_EQ(ca->m_members.size(), cb->m_members.size()) << path;
    // The path grows by a slash and a name at each level and serves only the failure messages.
    // From the empty path of the root, the class Base is reported as /Outer/Inner/Base.
    for (size_t i = 0; i < ca->m_members.size(); ++i)
        CompareTrees(ca->m_members[i], cb->m_members[i], path + "/" + ca->m_members[i]->m_name);
    // Attributes and operations sit in lists of their own, which the walk over m_members does not
    // visit. Their counts are compared here, and for operations the number of parameters too.
    if (a->m_kind == MKind::Class || a->m_kind == MKind::Interface) {
        auto* clsA = static_cast<MClass*>(a);
        auto* clsB = static_cast<MClass*>(b);
        ASSERT_EQ(clsA->m_attributes.size(), clsB->m_attributes.size()) << path;
        ASSERT_EQ(clsA->m_operations.size(), clsB->m_operations.size()) << path;
        for (size_t i = 0; i < clsA->m_operations.size(); ++i)
            EXPECT_EQ(clsA->OperationAt(i)->m_parameters.size(),
                      clsB->OperationAt(i)->m_parameters.size());
    }
}

// Closes the model's files and then sets the root's handle to -1, so that the root no longer
// refers to a lock it has given up. Call it before another model opens the same file.
void LetFilesGo(TestModel& model)
{
    model->CloseFiles();
    model.Root()->m_lockHandle = -1;
}

// Counts line breaks, so a last line without one is not included. Comparing two dumps this way
// checks how many entries they have, not what the entries say or their order.
size_t Lines(const wxString& text)
{
    return static_cast<size_t>(text.Freq('\n'));
}

// Project settings in which every field that travels differs from the value
// of a new or blank record.
ModelRec RichSettings()
{
    ModelRec settings;
    settings.mpacksDir = "${MODELFILEDIR}/packs";
    settings.sourceDir = "/src";
    settings.documsDir = "docs";
    // Several values hold a semicolon or an equals sign, the characters that separate entries in
    // the packed code configuration. They must come back whole, not cut at the separator.
    settings.scriptDir = "scripts;here";
    settings.exportDir = "out=put";
    settings.importRules = "rule;one";
    settings.codeLanguage = 2;
    settings.codeMarkers = 2;
    settings.askCImport = false;
    settings.docInImplementation = true;
    settings.headerExtension = ".hh";
    settings.implementationExtension = ".cc";
    settings.headerPattern = "(DIR)/include/(FILE).(EXT)";
    settings.implementationPattern = "(DIR)/src/(FILE).(EXT)";
    settings.visualCNames = true;
    settings.usePreprocessor = false;
    settings.attributePrefix = "its_";
    settings.getterPrefix = "Get";
    settings.setterPrefix = "Set";
    settings.listCpp = "std::vector<*>";
    settings.listJava = "ArrayList<>";
    settings.listCs = "IList<>";
    settings.listVb = "Collection";
    settings.preprocessorMacros = "DEBUG=1;WIN32";
    settings.integralMethodCode = true;
    return settings;
}

void ExpectSameTravellingSettings(const ModelRec& a, const ModelRec& b)
{
    // Pointers to members let one loop compare all the text fields. A new setting that travels has
    // to be added both here and in RichSettings, or its loss would go unnoticed. The model name is
    // left out, and the round trip checks it on its own.
    const wxString ModelRec::* texts[] = {
        &ModelRec::mpacksDir,       &ModelRec::sourceDir,         &ModelRec::documsDir,
        &ModelRec::scriptDir,       &ModelRec::exportDir,         &ModelRec::importRules,
        &ModelRec::headerExtension, &ModelRec::implementationExtension,
        &ModelRec::headerPattern,   &ModelRec::implementationPattern,
        &ModelRec::attributePrefix, &ModelRec::getterPrefix,      &ModelRec::setterPrefix,
        &ModelRec::listCpp,         &ModelRec::listJava,          &ModelRec::listCs,
        &ModelRec::listVb,          &ModelRec::preprocessorMacros};
    for (const auto field : texts)
        EXPECT_EQ(b.*field, a.*field);
    const bool ModelRec::* switches[] = {&ModelRec::askCImport, &ModelRec::docInImplementation,
                                         &ModelRec::visualCNames, &ModelRec::usePreprocessor,
                                         &ModelRec::integralMethodCode};
    for (const auto field : switches)
        EXPECT_EQ(b.*field, a.*field);
    EXPECT_EQ(b.codeLanguage, a.codeLanguage);
    EXPECT_EQ(b.codeMarkers, a.codeMarkers);
}

// Nested packages with classes, attributes, operations, parameters, a
// stereotype of the user's, constraints, tagged values and settings that
// differ from the defaults.
void BuildRich(TestModel& model)
{
    model.NameRoot("Rich");
    model.Root()->SetDocumentation("The model\non two lines");
    model->SetProperties(RichSettings());
    // The stereotype is created before Base takes it by name further down. The datatype money is
    // used by no element, so finding it after a load shows that unused datatypes are stored as
    // well.
    model.Root()->NewStereotype("persistent", MKind::Class, wxString(), true);
    model.Root()->NewDatatype("money", wxString(), true);

    auto* outer = Add(model.Root(), new MPackage("Outer"));
    outer->m_generate = false;
    outer->m_visibility = 4;
    auto* inner = Add(outer, new MPackage("Inner"));
    inner->SetStereotype("subsystem");
    inner->m_isInstantiable = true;
    auto* base = Add(inner, new MClass(MKind::Class, "Base"));
    base->m_isAbstract = true;
    base->SetStereotype("persistent");
    base->SetTaggedValue("author", "me");
    base->FindTaggedValue("author")->m_show = true;
    base->SetConstraint("frozen", true, true);
    base->m_codeLanguage = 3;
    base->m_concurrency = 1;
    base->m_sourceFile = "base.h";
    MAttribute* count = AddAttribute(base, "count");
    count->m_visibility = 3;
    count->m_ownerScope = 1;
    // This attribute has its type as text alone, while the attribute of Nested gets its type by
    // uuid, so both forms are written and read.
    count->m_typeText = "int";
    count->m_multiplicity = "0..*";
    count->m_valueText = "5";
    count->SetDocumentation("how many");
    MAttribute* label = AddAttribute(base, "label");
    label->m_composite = false;
    label->m_changeability = 1;
    label->m_isOrdered = true;
    label->m_multiplicity = "1";
    MOperation* run = AddOperation(base, "run");
    run->m_isQuery = true;
    run->m_concurrency = 2;
    // The text says bool while the uuid set next is that of Base. The round trip therefore
    // refreshes the original's type names before it compares the trees.
    run->m_typeText = "bool";
    run->SetTypeUuid(base->m_uuid, true);
    run->SetDocumentation("runs");
    run->m_implementation = "return true;\n";
    auto* p = new MParameter("times");
    // The parameter is built directly, not by one of the Add helpers, so it is given its uuid here
    // before the operation takes it.
    p->NewUuid();
    p->m_direction = 1;
    p->m_typeText = "long";
    p->m_valueText = "abc";
    run->AddParameter(p);
    auto* iface = Add(inner, new MClass(MKind::Interface, "IRun"));
    iface->SetStereotype("interface");
    AddOperation(iface, "go");
    // A class inside a class, so the walk has to descend through Base as a container. It comes
    // after IRun because its attribute needs the uuid of that interface.
    auto* nested = Add(base, new MClass(MKind::Class, "Nested"));
    AddAttribute(nested, "n")->SetTypeUuid(iface->m_uuid, true);
    Add(outer, new MClass(MKind::Class, "Enum"))->SetStereotype("enumeration");
    // A package with an empty name must survive too, and not be dropped or renamed on the way.
    Add(model.Root(), new MPackage(wxString()));
}

TEST(XmiRoundTrip, SavedModelReopensEqualAndSavesIdentically)
{
    // Counting starts before either model exists, unlike in the golden test, because here the file
    // is compared only with later saves from the same run.
    kvtest::UseCountingUuids();
    kvtest::UseFixedClock(FixedTime());
    kvtest::TempDir dir;
    const wxString first = dir.File("rich.xkvd");
    const wxString second = dir.File("again.xkvd");
    TestModel original;
    BuildRich(original);
    {
        AX_XmiManager manager;
        ASSERT_TRUE(manager.SaveModel(&original.Model(), original.Root(), first, false, false))
            << manager.GetMessage();
    }
    // One process holds one model's files: the original lets its lock go.
    LetFilesGo(original);
    TestModel reopened;
    {
        AX_XmiManager manager;
        ASSERT_TRUE(manager.LoadModel(&reopened.Model(), reopened.Root(), first, false))
            << manager.GetMessage();
    }
    // The load must have left the model writable and holding its file, since the test later saves
    // into that same file.
    ASSERT_FALSE(reopened.Root()->m_readOnly);
    ASSERT_NE(reopened.Root()->m_lockHandle, -1);
    const int held = reopened.Root()->m_lockHandle;
    // The original's root has had -1 since LetFilesGo, so the reopened root takes the same value
    // while the trees are compared. The real handle is put back straight afterwards, because the
    // later save goes into the file it holds. A failed assertion inside CompareTrees does not skip
    // that step.
    reopened.Root()->m_lockHandle = -1;
    // A load ends with the type names refreshed; the original gets the same.
    original->UpdateTypeNames();
    CompareTrees(original.Root(), reopened.Root(), "");
    reopened.Root()->m_lockHandle = held;
    EXPECT_EQ(reopened.Root()->m_name, "Rich");
    EXPECT_EQ(reopened.Root()->m_documentation, original.Root()->m_documentation);
    ExpectSameTravellingSettings(RichSettings(), reopened->GetProperties());
    EXPECT_EQ(reopened->GetProperties().modelName, "Rich");
    auto* reopenedBase = static_cast<MClass*>(reopened->FindElementByName("Base"));
    ASSERT_TRUE(reopenedBase);
    // The code text ends in a line break, which must not be trimmed on the way through the file.
    EXPECT_EQ(reopenedBase->OperationAt(0)->m_implementation, "return true;\n");
    // The settings came in as tags of the root, so none may remain once they are in the
    // properties.
    EXPECT_TRUE(reopened.Root()->m_taggedValues.empty());
    for (const char* map : {"class", "line", "dtype", "stype", "elements"})
        EXPECT_EQ(Lines(reopened->DumpMap(map)), Lines(original->DumpMap(map))) << map;
    EXPECT_NE(reopened->FindStereotypeUuid("persistent", MKind::Class), wxString());
    EXPECT_NE(reopened->FindDatatypeUuidByName("money"), wxString());
    EXPECT_EQ(reopened.Root()->GetAuxUuid(), original.Root()->GetAuxUuid());

    // Saved again into its held file, the model gives the same bytes.
    const std::string firstBytes = Bytes(first);
    // The load set this name to Rich, but BuildRich gave the original a record from RichSettings,
    // which sets no model name. Copying the name makes both saves start from the same value.
    reopened->GetProperties().modelName = original->GetProperties().modelName;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.SaveModel(&reopened.Model(), reopened.Root(), first, false, false))
        << manager.GetMessage();
    EXPECT_EQ(Bytes(first), firstBytes);
    // Saved under a new name, it creates and locks that file.
    ASSERT_TRUE(manager.SaveModel(&reopened.Model(), reopened.Root(), second, false, false))
        << manager.GetMessage();
    // Equal bytes under another file name show that the name of the file does not find its way
    // into its content.
    EXPECT_EQ(Bytes(second), firstBytes);
}

// A model whose header names another tool as the extender (an import of that
// tool's XMI 1.x file puts its name there) still saves its stereotypes and
// tagged values where its own reader finds them.
TEST(XmiRoundTrip, ModelOfAnotherToolsExtenderKeepsItsTagsAndStereotypes)
{
    kvtest::UseCountingUuids();
    kvtest::TempDir dir;
    const wxString path = dir.File("imported.xkvd");
    {
        TestModel original;
        original.NameRoot("EA Model");
        // Set by hand to the kind of value an import would leave, so no file of the other tool is
        // needed.
        original->m_extender = "Enterprise Architect 2.5";
        auto* parcel = Add(original.Root(), new MClass(MKind::Class, "Parcel"));
        parcel->SetStereotype("entity");
        parcel->SetTaggedValue("ea_stype", "Class");
        AX_XmiManager manager;
        ASSERT_TRUE(manager.SaveModel(&original.Model(), original.Root(), path, false, false))
            << manager.GetMessage();
        // Inside the block, so the lock is gone before the second model opens the file.
        LetFilesGo(original);
    }
    TestModel reopened;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&reopened.Model(), reopened.Root(), path, false)) << manager.GetMessage();
    MElement* parcel = reopened->FindElementByName("Parcel");
    ASSERT_NE(parcel, nullptr);
    EXPECT_EQ(parcel->m_stereotype, "entity");
    wxString value;
    // The tag name looks like one of the other tool's own, yet it has to come back as an ordinary
    // tagged value.
    EXPECT_TRUE(parcel->GetTag("ea_stype", value));
    EXPECT_EQ(value, "Class");
}

TEST(XmiRoundTrip, ForeignStyleUuidlessElementsGetUuidsWithoutBoxes)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("noids.xkvd");
    // No element here has an id, and the xmi and uml prefixes are used without being declared. The
    // reader has to accept both.
    ASSERT_TRUE(TextFile::WriteBytes(
        path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<xmi:XMI xmi:version=\"2.1\">\n"
              " <uml:Model xmi:type=\"uml:Model\" name=\"M\">\n"
              "  <packagedElement xmi:type=\"uml:Package\" name=\"P\">\n"
              "   <packagedElement xmi:type=\"uml:Class\" name=\"A\"/>\n"
              "   <packagedElement xmi:type=\"uml:Class\" name=\"B\"/>\n"
              "  </packagedElement>\n"
              " </uml:Model>\n"
              "</xmi:XMI>\n"));
    TestModel model;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&model.Model(), model.Root(), path, false)) << manager.GetMessage();
    // The checked access throws if the load produced no package, so the test fails instead of
    // reading past the end of an empty list.
    auto* package = static_cast<MPackage*>(model.Root()->m_members.at(0));
    ASSERT_EQ(package->m_members.size(), 2u);
    for (MElement* cls : package->m_members) {
        // The length is that of the prefix kv: with 3 characters followed by a uuid of 36, which
        // makes 39.
        EXPECT_EQ(cls->m_uuid.length(), 39u);
        // Looking up each uuid must lead back to the same object. If A and B had been given one
        // uuid between them, the lookup would fail for one of the two.
        EXPECT_EQ(model->FindElement(cls->m_uuid), cls);
    }
    EXPECT_TRUE(kvtest::ThePrompt().Shown().empty());
}

} // namespace
