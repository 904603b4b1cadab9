// Whole files through the XMI manager: model files of the tool's 3.x and 4.x
// versions (project settings on the root, a managed package in a file of its
// own, diagrams), a UML 1.4 file in another tool's shape, and hostile files.
// The files in tests/data/xmi1 are written by hand in the shapes those
// programs write.

#include "interchange/xmi1/AX_Xmi1Interchange.h"
#include "interchange/xmi1/AX_XmiParserUML11.h"
#include "Xmi1ImportFixture.h"
#include "Xmi1ModelDump.h"

#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MTaggedValue.h"
#include "model/ModelRec.h"
#include "persistence/AX_XmiManager.h"
#include "platform/TextFile.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// Converts to a UTF-8 std::string, so that a failed comparison prints readable text.
std::string U8(const wxString& text) { return text.utf8_string(); }

std::string TagOf(const MElement* element, const wxString& name)
{
    wxString value = "<none>";
    if (element)
        element->GetTag(name, value);
    return U8(value);
}

// The number is padded to 12 digits to fill the last group: Id(20) is
// "kv:5a1c0000-0000-4000-8000-000000000020". The files of the shop model use these ids, so a test
// can name an element by its number.
wxString Id(int number)
{
    return wxString::Format("kv:5a1c0000-0000-4000-8000-%012d", number);
}

// Matched as a part of the notice, so the rest of the message is left open.
const wxString kInformation4x = "This model was created with Korvanta 4.x (build 812)";

// Tests copy their files into a temporary directory, queue the prompts they expect, and then open
// or import through the manager and look elements up by id or name. Prompts have to be queued
// before the read, in the order in which they appear. Open replaces the content of the model's
// root; an import goes through m_manager directly and names its target package.
class Xmi1FileTest : public Xmi1ImportFixture
{
protected:
    // Copies fixture files into the temporary directory; gives the path of
    // the first.
    wxString Copy(std::initializer_list<const char*> names)
    {
        wxString first;
        for (const char* name : names) {
            std::string bytes;
            EXPECT_TRUE(TextFile::ReadBytes(kvtest::DataFile(wxString("xmi1/") + name), bytes)) << name;
            // Only the last part of the name is kept, so "hostile/entity_bomb.xmi" lands as
            // "entity_bomb.xmi" beside the other copies. A name without a slash stays whole. Files
            // that link each other have to end up in one directory, since the links are resolved
            // there.
            const wxString path = m_dir.File(wxString(name).AfterLast('/'));
            EXPECT_TRUE(TextFile::WriteBytes(path, bytes));
            // The first file is the one to open; those after it are read only if it links them.
            if (first.empty())
                first = path;
        }
        return first;
    }
    bool Open(const wxString& path)
    {
        // The model learns its file name before the load, because the links of managed packages
        // are resolved against the directory of that file.
        m_model->SetFileName(path);
        return m_manager.LoadModel(m_model.get(), m_model->GetRoot(), path, false);
    }
    MPackage* NewSubPackage()
    {
        // The new package is handed back as a uuid and has to be looked up. The result is null if
        // that fails, which is why callers assert on it.
        return dynamic_cast<MPackage*>(m_model->FindElement(m_model->NewSubPackage(m_model->GetRoot()->GetUuid())));
    }
    // The old-format notices of one file read on the open road.
    static void ExpectOldFileNotices(const wxString& information)
    {
        // One file read gives two prompts, first the notice and then the offer, which is declined.
        // A test calls this once for each old file that is read, so a model with one loaded
        // package needs two calls.
        kvtest::ThePrompt().ExpectMessageContaining(information, "Information", wxOK);
        kvtest::ThePrompt().ExpectMessageContaining("organize existing relationships", "Converting Old Model", wxNO);
    }

    // Finds by name alone, for files whose ids are replaced on import or not known to the test.
    // The name should be unique in the model.
    MElement* Named(const wxString& name) { return m_model->FindElementByName(name); }
    MDiagram* DiagramOf(const MElement* owner)
    {
        // Expects a container with exactly one diagram. Anything else is reported as a failure;
        // the result is then null if there is no diagram and the first one if there are several.
        const auto* container = dynamic_cast<const MContainer*>(owner);
        EXPECT_TRUE(container && container->m_diagrams.size() == 1u);
        return container && !container->m_diagrams.empty() ? static_cast<MDiagram*>(container->m_diagrams[0])
                                                           : nullptr;
    }
};

// Follows one model file through everything a 4.x file brings: the root with its settings, the
// content with types and references, a package from a second file, and diagrams. All prompts are
// queued at the start, as the whole read happens inside Open.
TEST_F(Xmi1FileTest, ModelFileOf4xOpensWithSettingsManagedPackageAndDiagrams)
{
    const wxString path = Copy({"shop4x.xmi", "billing.xkvp"});
    kvtest::ThePrompt().ExpectMessage("Do you want to load all managed packages?\n\n", "Load Packages", wxYES);
    // The package file is read while the model file is still being worked through, so its notices
    // come first.
    ExpectOldFileNotices(kInformation4x);  // the package file
    ExpectOldFileNotices(kInformation4x);  // the model file
    ASSERT_TRUE(Open(path)) << U8(m_manager.GetMessage());

    MPackage* root = m_model->GetRoot();
    EXPECT_EQ(U8(root->GetName()), "Shop");
    // The root keeps its place in the model but takes the name and the id of the model in the
    // file.
    EXPECT_EQ(root->GetUuid(), Id(1));
    EXPECT_EQ(U8(root->m_documentation), "The shop model.");
    EXPECT_EQ(U8(m_model->m_contact), "store@example.org");
    EXPECT_TRUE(m_model->IsOldFormat());
    // The settings stood on the root in the file. They have to move into the project settings
    // below and must not stay behind as tagged values of the user.
    EXPECT_TRUE(root->m_taggedValues.empty());

    const ModelRec& settings = m_model->GetProperties();
    // Directory settings keep their placeholders; they are stored as written and not expanded
    // while reading.
    EXPECT_EQ(U8(settings.mpacksDir), "${MODELFILEDIR}");
    EXPECT_EQ(U8(settings.sourceDir), "${MODELFILEDIR}/src");
    EXPECT_EQ(settings.codeLanguage, 2);
    EXPECT_EQ(settings.codeMarkers, 0);
    EXPECT_EQ(U8(settings.headerExtension), ".h");
    EXPECT_EQ(U8(settings.implementationExtension), ".cc");
    EXPECT_EQ(U8(settings.attributePrefix), "its");
    EXPECT_EQ(U8(settings.getterPrefix), "");
    EXPECT_EQ(U8(settings.listJava), "ArrayList");
    EXPECT_EQ(U8(settings.preprocessorMacros), "DEBUG");
    EXPECT_FALSE(settings.askCImport);

    ASSERT_NE(m_model->FindStereotype(Id(2)), nullptr);
    // The stereotype is filed in the root package, so its owner carries the id that the root took
    // over from the file.
    EXPECT_EQ(m_model->FindStereotype(Id(2))->GetOwnerUuid(), Id(1));
    ASSERT_NE(m_model->FindElement(Id(3)), nullptr);
    MElement* orders = m_model->FindElement(Id(10));
    ASSERT_NE(orders, nullptr);
    // Ownership is checked step by step by id: the package 10 lies in the root 1, and the class 11
    // in the package 10.
    EXPECT_EQ(orders->GetOwnerUuid(), Id(1));
    EXPECT_EQ(U8(orders->m_documentation), "Order handling.");

    auto* order = dynamic_cast<MClass*>(m_model->FindElement(Id(11)));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->GetOwnerUuid(), Id(10));
    EXPECT_EQ(U8(order->m_stereotype), "aggregate");
    EXPECT_EQ(order->m_codeLanguage, 2);
    EXPECT_EQ(U8(order->m_documentation), "One order.");
    ASSERT_NE(order->FindTaggedValue("reviewed"), nullptr);
    // The trailing blank belongs to the value: tagged values must not be trimmed.
    EXPECT_EQ(U8(order->FindTaggedValue("reviewed")->GetValue()), "yes ");
    ASSERT_EQ(order->m_constraints.size(), 1u);
    EXPECT_EQ(U8(order->m_constraints[0].item->m_valueText), "total >= 0");
    EXPECT_TRUE(order->m_constraints[0].item->m_show);

    ASSERT_EQ(order->m_attributes.size(), 2u);
    const MAttribute* total = order->AttributeAt(0);
    EXPECT_EQ(U8(total->m_typeText), "money");
    // The type is resolved to the datatype with id 3, while its text stays readable beside the
    // reference.
    EXPECT_EQ(total->m_typeUuid, Id(3));
    EXPECT_EQ(U8(total->m_valueText), "0");
    EXPECT_EQ(U8(total->m_multiplicity), "1");
    EXPECT_EQ(total->m_visibility, 3);
    const MAttribute* customer = order->AttributeAt(1);
    EXPECT_EQ(U8(customer->m_typeText), "Customer");
    EXPECT_EQ(customer->m_typeUuid, Id(14));
    EXPECT_EQ(U8(customer->m_typeName), "Customer");

    ASSERT_EQ(order->m_operations.size(), 1u);
    const MOperation* add = order->OperationAt(0);
    EXPECT_EQ(U8(add->m_documentation), "Adds a line.");
    EXPECT_EQ(U8(add->m_implementation), "return true;");
    EXPECT_EQ(U8(add->m_typeText), "bool");
    // The return value is a parameter in the file. It is turned into the type of the operation and
    // remembered by its uuid, and so must not be counted among the parameters, of which just one
    // is left.
    EXPECT_EQ(add->m_returnParameterUuid, Id(17));
    ASSERT_EQ(add->m_parameters.size(), 1u);
    EXPECT_EQ(add->m_parameters[0]->m_typeUuid, Id(14));

    MElement* port = m_model->FindElement(Id(18));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->GetKind(), MKind::Port);
    EXPECT_EQ(port->GetOwnerUuid(), Id(11));
    ASSERT_NE(m_model->FindElement(Id(19)), nullptr);
    EXPECT_EQ(m_model->FindElement(Id(19))->GetKind(), MKind::Interface);

    // The managed package is loaded from its own file.
    auto* billing = dynamic_cast<MPackage*>(m_model->FindElement(Id(20)));
    ASSERT_NE(billing, nullptr);
    EXPECT_TRUE(billing->m_managed);
    EXPECT_TRUE(billing->m_loaded);
    // The link stays as the file has it, with its placeholder, although the package has been
    // loaded from the real path.
    EXPECT_EQ(U8(billing->m_packageFile), "${MODELMPACKSDIR}/billing.xkvp");
    EXPECT_EQ(billing->GetOwnerUuid(), Id(1));
    MElement* invoice = m_model->FindElement(Id(21));
    ASSERT_NE(invoice, nullptr);
    // What the package file holds becomes the content of the linking package.
    EXPECT_EQ(invoice->GetOwnerUuid(), Id(20));
    EXPECT_EQ(U8(m_model->FindElement(Id(22))->m_typeName), "Order");

    MDiagram* diagram = DiagramOf(orders);
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(U8(diagram->GetName()), "Orders");
    EXPECT_EQ(TagOf(diagram, "grid"), "10");
    // The four items keep their order from the file: the first shows the class 11, which it refers
    // to by uuid, and the last is a line.
    ASSERT_EQ(diagram->m_items.size(), 4u);
    EXPECT_EQ(diagram->m_items[0]->m_elementUuid, Id(11));
    EXPECT_EQ(TagOf(diagram->m_items[0].get(), "showattr"), "1");
    EXPECT_EQ(diagram->m_items[3]->m_kind, MKind::DiagramLine);
    MDiagram* billingDiagram = DiagramOf(billing);
    ASSERT_NE(billingDiagram, nullptr);
    EXPECT_EQ(U8(billingDiagram->GetName()), "Billing");
}

// Answered No, the managed package keeps its link (with "/" for the "\\" of
// a file written on Windows) and is not loaded.
TEST_F(Xmi1FileTest, ManagedPackagesLeftUnloadedWhenTheUserSaysNo)
{
    const wxString path = Copy({"shop4x.xmi", "billing.xkvp"});
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(path, bytes));
    const size_t at = bytes.find("${MODELMPACKSDIR}/billing.xkvp");
    ASSERT_NE(at, std::string::npos);
    // The placeholder "${MODELMPACKSDIR}" has 17 characters, at offsets 0 to 16, so offset 17 is
    // the slash after it. One character replaces another, and the length of the file does not
    // change.
    bytes[at + 17] = '\\';
    ASSERT_TRUE(TextFile::WriteBytes(path, bytes));
    kvtest::ThePrompt().ExpectMessage("Do you want to load all managed packages?\n\n", "Load Packages", wxNO);
    // Only the model file gives notices, since the package file is never opened.
    ExpectOldFileNotices(kInformation4x);
    ASSERT_TRUE(Open(path)) << U8(m_manager.GetMessage());
    auto* billing = dynamic_cast<MPackage*>(m_model->FindElement(Id(20)));
    ASSERT_NE(billing, nullptr);
    EXPECT_TRUE(billing->m_managed);
    EXPECT_FALSE(billing->m_loaded);
    EXPECT_EQ(U8(billing->m_packageFile), "${MODELMPACKSDIR}/billing.xkvp");
    // Element 21 exists only in the package file. The package 20 itself is in the model, because
    // the model file declares it.
    EXPECT_EQ(m_model->FindElement(Id(21)), nullptr);
}

// A missing package file: the user is asked for the directory; cancelled, the
// open fails; given, the link moves into that directory.
TEST_F(Xmi1FileTest, MissingManagedPackageCancelledFailsTheOpen)
{
    // The package file is left out of the copy on purpose, so the link leads nowhere.
    const wxString path = Copy({"shop4x.xmi"});
    kvtest::ThePrompt().ExpectMessage("Do you want to load all managed packages?\n\n", "Load Packages", wxYES);
    // The empty answer stands for the cancelled dialog. No notices of an old file are queued,
    // because the open fails before they would be shown.
    kvtest::ThePrompt().ExpectDir("Give managed packages directory", "");
    EXPECT_FALSE(Open(path));
    // The message is compared in full. Its trace runs from the innermost element outwards, from
    // the package 20 up to XMI, and shows where in the file the reading stopped.
    EXPECT_EQ(U8(m_manager.GetMessage()),
              "ERROR: Failed to load managed package!\nFile: " + U8(m_dir.Path()) +
                  "/billing.xkvp\nTRACE: \n>Package  (" + U8(Id(20)) + ")\n>Namespace.ownedElement\n>Model  (" +
                  U8(Id(1)) + ")\n>XMI.content\n>XMI\n");
}

TEST_F(Xmi1FileTest, MissingManagedPackageFoundInTheChosenDirectory)
{
    const wxString path = Copy({"shop4x.xmi"});
    // A second temporary directory, so that the package file can be found only through the user's
    // answer.
    kvtest::TempDir elsewhere;
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(kvtest::DataFile("xmi1/billing.xkvp"), bytes));
    ASSERT_TRUE(TextFile::WriteBytes(elsewhere.File("billing.xkvp"), bytes));
    kvtest::ThePrompt().ExpectMessage("Do you want to load all managed packages?\n\n", "Load Packages", wxYES);
    // The answer ends in a slash, but the path in the warning does not, and the new link below has
    // a single slash before the file name.
    kvtest::ThePrompt().ExpectDir("Give managed packages directory", elsewhere.Path() + "/");
    kvtest::ThePrompt().ExpectMessage("Using absolute path for model managed packages.\nPath: " +
                                          elsewhere.Path() + "\n",
                                      "Warning", wxOK);
    // Two files are read in the end, the package file from the other directory and the model file,
    // so the notices come twice.
    ExpectOldFileNotices(kInformation4x);
    ExpectOldFileNotices(kInformation4x);
    ASSERT_TRUE(Open(path)) << U8(m_manager.GetMessage());
    auto* billing = dynamic_cast<MPackage*>(m_model->FindElement(Id(20)));
    ASSERT_NE(billing, nullptr);
    // The link now holds the absolute directory in place of the placeholder, which is what the
    // warning tells the user.
    EXPECT_EQ(U8(billing->m_packageFile), U8(elsewhere.Path()) + "/billing.xkvp");
    EXPECT_TRUE(billing->m_loaded);
    EXPECT_NE(m_model->FindElement(Id(21)), nullptr);
}

// A package file that links back to the file being read is not read again:
// the package counts as failed and the open goes on.
TEST_F(Xmi1FileTest, ManagedPackageLinkingBackCountsAsFailed)
{
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(kvtest::DataFile("xmi1/billing.xkvp"), bytes));
    const std::string inner = "<UML:Namespace.ownedElement>";
    const size_t at = bytes.find(inner);
    ASSERT_NE(at, std::string::npos);
    // The insertion point is just behind the opening tag, so the looping package becomes the first
    // thing owned by the billing package, and the elements already there follow it.
    bytes.insert(at + inner.size(), "<UML:Package xmi.id=\"" + U8(Id(30)) +
                                        "\" name=\"loop\" link=\"${MODELMPACKSDIR}/billing.xkvp\"/>");
    const wxString path = Copy({"shop4x.xmi"});
    // The changed file is written after Copy and is not in its list, so the stock version cannot
    // take its place.
    ASSERT_TRUE(TextFile::WriteBytes(m_dir.File("billing.xkvp"), bytes));
    kvtest::ThePrompt().ExpectMessage("Do you want to load all managed packages?\n\n", "Load Packages", wxYES);
    // The loop is met in the middle of the package file, so this error comes before the notices of
    // either file.
    kvtest::ThePrompt().ExpectMessageContaining("is already being loaded", "XMI Error", wxOK);
    ExpectOldFileNotices(kInformation4x);
    ExpectOldFileNotices(kInformation4x);
    ASSERT_TRUE(Open(path)) << U8(m_manager.GetMessage());
    auto* loop = dynamic_cast<MPackage*>(m_model->FindElement(Id(30)));
    ASSERT_NE(loop, nullptr);
    // A package that could not be loaded stays in the model under its old id and with a mark
    // before its name, so the user can see which one is missing.
    EXPECT_EQ(U8(loop->GetName()), "FAILED_loop");
    EXPECT_FALSE(loop->m_loaded);
    EXPECT_EQ(loop->GetOwnerUuid(), Id(20));
    // Element 21 stands behind the loop in the file; finding it shows that reading went on after
    // the failure.
    EXPECT_NE(m_model->FindElement(Id(21)), nullptr);
}

// Each read settles the managed packages question for itself: the model
// opened with No, its package file read again into its package (as loading
// one package does) asks again and follows that answer. The package file
// links a package of its own, which links back to it.
class Xmi1ManagedPackageReads : public Xmi1FileTest, public ::testing::WithParamInterface<int>
{
};

// Runs once for each answer to the second read, while the first read is always answered No. If the
// first answer were remembered, the run with Yes would miss its question or find the inner link
// untouched.
TEST_P(Xmi1ManagedPackageReads, EachReadAsksAndFollowsItsOwnAnswer)
{
    const int packageAnswer = GetParam();
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(kvtest::DataFile("xmi1/billing.xkvp"), bytes));
    const std::string inner = "<UML:Namespace.ownedElement>";
    const size_t at = bytes.find(inner);
    ASSERT_NE(at, std::string::npos);
    bytes.insert(at + inner.size(), "<UML:Package xmi.id=\"" + U8(Id(30)) +
                                        "\" name=\"loop\" link=\"${MODELMPACKSDIR}/billing.xkvp\"/>");
    const wxString path = Copy({"shop4x.xmi"});
    ASSERT_TRUE(TextFile::WriteBytes(m_dir.File("billing.xkvp"), bytes));
    kvtest::ThePrompt().ExpectMessage("Do you want to load all managed packages?\n\n", "Load Packages", wxNO);
    ExpectOldFileNotices(kInformation4x);
    ASSERT_TRUE(Open(path)) << U8(m_manager.GetMessage());
    // Checks that the first read showed all its prompts and empties the queue, so that nothing
    // left over can satisfy the second read.
    kvtest::ThePrompt().VerifyAndClear();
    auto* billing = dynamic_cast<MPackage*>(m_model->FindElement(Id(20)));
    ASSERT_NE(billing, nullptr);
    EXPECT_FALSE(billing->m_loaded);

    kvtest::ThePrompt().ExpectMessage("Do you want to load all managed packages?\n\n", "Load Packages",
                                      packageAnswer);
    // Only Yes makes the reader follow the inner link, so only then can the file be found to be
    // open already.
    if (packageAnswer == wxYES)
        kvtest::ThePrompt().ExpectMessageContaining("is already being loaded", "XMI Error", wxOK);
    ExpectOldFileNotices(kInformation4x);
    // A manager of its own, as for a separate command; the model is the same, and so is whatever
    // it may have kept from the first read.
    AX_XmiManager second;
    ASSERT_TRUE(second.LoadModel(m_model.get(), billing, m_dir.File("billing.xkvp"), true))
        << U8(second.GetMessage());
    kvtest::ThePrompt().VerifyAndClear();
    // The package file was named directly, so its content arrives under both answers. The answer
    // decides only about the links inside it.
    EXPECT_NE(m_model->FindElement(Id(21)), nullptr);
    auto* loop = dynamic_cast<MPackage*>(m_model->FindElement(Id(30)));
    ASSERT_NE(loop, nullptr);
    // With No the link was never tried, so the name has no mark; in both cases the inner package
    // stays managed and unloaded.
    EXPECT_EQ(U8(loop->GetName()), packageAnswer == wxYES ? "FAILED_loop" : "loop");
    EXPECT_TRUE(loop->m_managed);
    EXPECT_FALSE(loop->m_loaded);
}

INSTANTIATE_TEST_SUITE_P(Answers, Xmi1ManagedPackageReads, ::testing::Values(wxYES, wxNO));

// Package files that link on and on are read only to a fixed depth; the one
// beyond counts as failed.
TEST_F(Xmi1FileTest, ManagedPackagesNestedTooDeeplyCountAsFailed)
{
    // Builds a chain of small package files, each linking the next, and lets the model file enter
    // it through billing.
    const wxString path = Copy({"shop4x.xmi"});
    // One file more than the limit, so the package that is refused does exist on disk and fails
    // for its depth, not for a missing file.
    const int files = static_cast<int>(AX_XmiParserUML11::kMaxManagedPackageDepth) + 1;
    for (int level = 0; level < files; ++level) {
        const wxString name = level == 0 ? wxString("billing") : wxString::Format("level%d", level);
        // Each file must carry the id under which the one before links it: billing links level1
        // with Id(101 + 0), and the file of level 1 gives itself Id(100 + 1).
        const wxString uuid = level == 0 ? Id(20) : Id(100 + level);
        std::string text = "<?xml version=\"1.0\"?><XMI xmi.version=\"1.2\"><XMI.header><XMI.documentation>"
                           "<XMI.exporterVersion>4.2 (build 812)</XMI.exporterVersion></XMI.documentation>"
                           "</XMI.header><XMI.content><UML:Package xmi.id=\"" +
                           U8(uuid) + "\" name=\"" + U8(name) + "\"><UML:Namespace.ownedElement><UML:Package xmi.id=\"" +
                           U8(Id(101 + level)) + "\" name=\"level" + std::to_string(level + 1) +
                           "\" link=\"${MODELMPACKSDIR}/level" + std::to_string(level + 1) +
                           ".xkvp\"/></UML:Namespace.ownedElement></UML:Package></XMI.content></XMI>";
        ASSERT_TRUE(TextFile::WriteBytes(m_dir.File(name + ".xkvp"), text));
    }
    kvtest::ThePrompt().ExpectMessage("Do you want to load all managed packages?\n\n", "Load Packages", wxYES);
    kvtest::ThePrompt().ExpectMessageContaining("nested more than", "XMI Error", wxOK);
    // The model file and the package files read: as many as the depth allows.
    const int depth = static_cast<int>(AX_XmiParserUML11::kMaxManagedPackageDepth);
    // The model file counts as one of the files. With a limit of 4, say, the model file, billing,
    // level1 and level2 would be read, giving 4 pairs of notices, and level3 would be the one
    // refused.
    for (int file = 0; file < depth; ++file)
        ExpectOldFileNotices(kInformation4x);
    ASSERT_TRUE(Open(path)) << U8(m_manager.GetMessage());
    // The first package beyond the limit is number depth - 1, because billing is number 0 and the
    // model file takes one place as well.
    auto* failed = dynamic_cast<MPackage*>(Named(wxString::Format("FAILED_level%d", depth - 1)));
    ASSERT_NE(failed, nullptr);
    EXPECT_FALSE(failed->m_loaded);
    // The package just before it was still read, so the limit neither cuts off too early nor
    // undoes what had been loaded.
    auto* last = dynamic_cast<MPackage*>(Named(wxString::Format("level%d", depth - 2)));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->m_loaded);
}

// Build 412: stereotype and type texts hold uuids that become names (the
// stereotype is one the model has under another uuid), and the branch shapes
// of that time become control nodes.
TEST_F(Xmi1FileTest, ModelFileOf3xOpensWithNamesForItsUuidReferences)
{
    const wxString path = Copy({"store3x.xmi"});
    ExpectOldFileNotices("This model was created with Korvanta 3.x (build 412)");
    ASSERT_TRUE(Open(path)) << U8(m_manager.GetMessage());
    EXPECT_EQ(U8(m_model->GetRoot()->GetName()), "Store");
    // The accented letter is given as its UTF-8 bytes C3 A9, so the check does not depend on the
    // encoding of the source.
    EXPECT_EQ(m_model->m_notice, wxString::FromUTF8("Caf\xC3\xA9 model"));
    // A directory setting keeps its backslashes, unlike the link of a managed package.
    EXPECT_EQ(U8(m_model->GetProperties().sourceDir), "C:\\work\\store\\src");
    EXPECT_EQ(U8(m_model->GetProperties().headerExtension), ".h");
    EXPECT_TRUE(m_model->GetProperties().askCImport);
    MElement* shelf = Named("Shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(U8(shelf->m_stereotype), "control");
    // Only the uuid inside the type text is replaced by a name; the "*" behind it stays. The next
    // attribute has the name alone.
    EXPECT_EQ(U8(Named("items")->m_typeText), "Item*");
    EXPECT_EQ(U8(Named("label")->m_typeText), "Item");
    MDiagram* diagram = DiagramOf(Named("stock"));
    ASSERT_NE(diagram, nullptr);
    ASSERT_EQ(diagram->m_items.size(), 2u);
    EXPECT_EQ(U8(diagram->m_items[1]->m_shapeClass), "AX_ControlNodeShape");
    EXPECT_EQ(TagOf(diagram->m_items[1].get(), "cnodetype"), "5");
}

// Imported, an older model file lands below the chosen package: the package
// takes the model's name and id, the link is an ordinary package and the
// project settings stay those of the open model.
TEST_F(Xmi1FileTest, ModelFileOf4xImportsIntoASubPackage)
{
    const wxString path = Copy({"shop4x.xmi", "billing.xkvp"});
    // A value that is not in the file, so that settings taken over from the import would show. No
    // prompts are queued, since importing asks neither about managed packages nor about an old
    // format.
    m_model->GetProperties().sourceDir = "/mine";
    MPackage* sub = NewSubPackage();
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(m_manager.ImportXmi(m_model.get(), sub, path)) << U8(m_manager.GetMessage());
    EXPECT_EQ(U8(sub->GetName()), "Shop");
    // The package is the same object as before, but it now answers to the id of the imported
    // model. Its owner is unchanged.
    EXPECT_EQ(sub->GetUuid(), Id(1));
    EXPECT_EQ(sub->GetOwnerUuid(), m_model->GetRoot()->GetUuid());
    // The settings of the file are dropped altogether: they neither reach the open project nor
    // remain on the package as tags.
    EXPECT_EQ(TagOf(sub, "sourcedir"), "<none>");
    EXPECT_EQ(U8(m_model->GetProperties().sourceDir), "/mine");
    EXPECT_EQ(m_model->FindElement(Id(10))->GetOwnerUuid(), Id(1));
    EXPECT_EQ(m_model->FindElement(Id(11))->GetOwnerUuid(), Id(10));
    auto* billing = dynamic_cast<MPackage*>(m_model->FindElement(Id(20)));
    ASSERT_NE(billing, nullptr);
    EXPECT_FALSE(billing->m_managed);
    MDiagram* diagram = DiagramOf(m_model->FindElement(Id(10)));
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->m_items.size(), 4u);
    EXPECT_FALSE(m_model->IsOldFormat());
}

TEST_F(Xmi1FileTest, OtherToolsFileImportsWithTypesMultiplicitiesAndTags)
{
    const wxString path = Copy({"library_other_tool.xmi"});
    MPackage* sub = NewSubPackage();
    ASSERT_NE(sub, nullptr);
    // The ids of the other tool do not have the length of the model's own, so the user is asked.
    // After Yes the elements have new uuids, and the test has to find them by name.
    kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    ASSERT_TRUE(m_manager.ImportXmi(m_model.get(), sub, path)) << U8(m_manager.GetMessage());
    EXPECT_EQ(U8(sub->GetName()), "Library");
    EXPECT_EQ(U8(m_model->m_exporter), "Sketcher UML");
    MElement* catalog = Named("catalog");
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->GetOwnerUuid(), sub->GetUuid());
    auto* book = dynamic_cast<MClass*>(Named("Book"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetOwnerUuid(), catalog->GetUuid());
    EXPECT_TRUE(book->m_isAbstract);
    EXPECT_EQ(U8(book->m_stereotype), "entity");
    // The id from the file is kept beside the new uuid, so the element can still be traced to its
    // source.
    EXPECT_EQ(U8(book->m_xmiUuid), "-84-17--56-5-43645a83:11466542d86:-8000:000000000000076A");
    EXPECT_EQ(TagOf(book, "author"), "Ann Smith");
    EXPECT_EQ(TagOf(book, "shelf"), "B2");

    MElement* person = Named("Person");
    ASSERT_NE(person, nullptr);
    ASSERT_EQ(book->m_attributes.size(), 2u);
    const MAttribute* title = book->AttributeAt(0);
    EXPECT_EQ(U8(title->m_multiplicity), "1");
    EXPECT_EQ(U8(title->m_typeText), "Text");
    EXPECT_EQ(U8(title->m_typeName), "Text");
    const MAttribute* authors = book->AttributeAt(1);
    EXPECT_EQ(U8(authors->m_multiplicity), "1..*");
    EXPECT_EQ(authors->m_ownerScope, 1);
    // The reference has to point to the new uuid of Person, not to the id in the file, so
    // references are translated together with the elements.
    EXPECT_EQ(authors->m_typeUuid, person->GetUuid());
    EXPECT_EQ(U8(authors->m_typeText), "Person");
    EXPECT_EQ(U8(authors->m_typeName), "Person");

    ASSERT_EQ(book->m_operations.size(), 1u);
    const MOperation* lend = book->OperationAt(0);
    ASSERT_EQ(lend->m_parameters.size(), 1u);
    EXPECT_EQ(U8(lend->m_parameters[0]->m_typeText), "Person");
    // The return type becomes the type of the operation, and the one parameter left is the
    // borrower's.
    EXPECT_EQ(U8(lend->m_typeText), "Flag");
    // The data types and the stereotype are filed in the chosen package.
    MElement* text = Named("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetOwnerUuid(), sub->GetUuid());
}

struct HostileCase
{
    // Used as the last part of the test's name, so it has to be unique and may hold only letters,
    // digits and underscores.
    const char* label;
    const char* file;
    // Also decides whether the question about the uuids is expected, as a refused file never gets
    // that far.
    bool succeeds;
};

class Xmi1HostileFile : public Xmi1FileTest, public ::testing::WithParamInterface<HostileCase>
{};

// Each fails or succeeds safely, quickly, and never brings outside text in.
TEST_P(Xmi1HostileFile, IsReadSafelyAndQuickly)
{
    const wxString path = Copy({GetParam().file});
    if (GetParam().succeeds)
        kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxNO);
    // The steady clock is used because a change of the system time cannot disturb it.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_manager.ImportXmi(m_model.get(), m_model->GetRoot(), path), GetParam().succeeds)
        << U8(m_manager.GetMessage());
    // The limit is generous for files this small; it is there to catch an entity expansion that
    // grows without bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The element is looked at only if it came in at all, because a refused file need not leave
    // anything behind. The doc tag is where the text of an entity would end up.
    if (MElement* leak = Named("Leak")) {
        const std::string value = TagOf(leak, "doc");
        EXPECT_EQ(value.find("root:"), std::string::npos);
    }
    if (MElement* bomb = Named("Bomb")) {
        // At most just under 2 MiB (2097152 bytes), so expanded entities cannot fill the memory
        // even if the element is read.
        EXPECT_LT(TagOf(bomb, "doc").size(), 2u * 1024 * 1024);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Xmi1HostileFile,
                         ::testing::Values(HostileCase{"CommentAfterHeader", "hostile/comment_after_header.xmi", true},
                                           HostileCase{"ExternalEntity", "hostile/external_entity.xmi", false},
                                           HostileCase{"EntityBomb", "hostile/entity_bomb.xmi", false}),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.label); });

// The run with the parameters checks only that this file is accepted. Here the class behind the
// comment must really be in the model, since an import that found no content could succeed too.
TEST_F(Xmi1FileTest, CommentAfterTheHeaderDoesNotHideTheContent)
{
    const wxString path = Copy({"hostile/comment_after_header.xmi"});
    kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxNO);
    ASSERT_TRUE(m_manager.ImportXmi(m_model.get(), m_model->GetRoot(), path)) << U8(m_manager.GetMessage());
    EXPECT_NE(Named("AfterComment"), nullptr);
}

// Nesting as deep as the XML library accepts, and beyond.
TEST_F(Xmi1FileTest, DeepNestingIsReadOrRefusedWithoutCrash)
{
    // With XMI, XMI.content and the class itself, the two files are nested 253 and 5003 levels
    // deep.
    for (int depth : {250, 5000}) {
        std::string open;
        std::string close;
        for (int i = 0; i < depth; ++i) {
            open += "<UML:Namespace.ownedElement>";
            close += "</UML:Namespace.ownedElement>";
        }
        const wxString path = m_dir.File(wxString::Format("deep%d.xmi", depth));
        // The class has no id, so no question about uuid lengths comes up and none is queued.
        ASSERT_TRUE(TextFile::WriteBytes(path, "<?xml version=\"1.0\"?><XMI xmi.version=\"1.2\" "
                                               "xmlns:UML=\"org.omg.xmi.namespace.UML\"><XMI.content>" +
                                                   open + "<UML:Class name=\"Deep\"/>" + close +
                                                   "</XMI.content></XMI>"));
        const bool ok = m_manager.ImportXmi(m_model.get(), m_model->GetRoot(), path);
        if (depth == 250)
            EXPECT_TRUE(ok) << U8(m_manager.GetMessage());
        else
            EXPECT_FALSE(ok);
    }
    // Both files go into the same model, and the second is refused, so the class found here is the
    // one from the first.
    EXPECT_NE(Named("Deep"), nullptr);
}

// Whole files compared with their expected dumps in tests/data/xmi1.
class Xmi1DumpTest : public Xmi1FileTest
{
protected:
    // Gives the raw bytes of the stored dump, without any conversion, so the line ends of the file
    // count in the comparison.
    static std::string Expected(const char* name)
    {
        std::string bytes;
        EXPECT_TRUE(TextFile::ReadBytes(kvtest::DataFile(wxString("xmi1/") + name), bytes)) << name;
        return bytes;
    }
    std::string DumpOf(const MElement* element) { return U8(kvtest::ModelDump(*m_model).Dump(element)); }
};

// UML 1.4 as another tool writes it: association ends, generalization and
// dependency ends by reference elements, use cases, a collaboration whose
// messages stand in its interaction (passed over), and a state machine below
// a top state with substates in "subvertex", a final state (passed over) and
// transitions whose ends are reference elements.
TEST_F(Xmi1DumpTest, OtherToolsUml14FileImportsWhole)
{
    const wxString path = Copy({"shipping_other_tool.xmi"});
    MPackage* sub = NewSubPackage();
    ASSERT_NE(sub, nullptr);
    kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    ASSERT_TRUE(m_manager.ImportXmi(m_model.get(), sub, path)) << U8(m_manager.GetMessage());
    // The ids are replaced during this import, so the stored dump can match only if nothing in it
    // varies from run to run.
    EXPECT_EQ(DumpOf(sub), Expected("shipping_other_tool.dump"));
}

// An older model file with every behaviour kind opens completely: states,
// pseudostates of each kind, transitions with trigger, guard and effect, an
// activity with control nodes, actions, an object node and flows, and a
// collaboration with its messages.
TEST_F(Xmi1DumpTest, OlderModelFileWithEveryBehaviourKindOpensCompletely)
{
    const wxString path = Copy({"plant4x.xmi"});
    // One pair of notices and no question about managed packages: the file links none.
    ExpectOldFileNotices(kInformation4x);
    ASSERT_TRUE(Open(path)) << U8(m_manager.GetMessage());
    EXPECT_EQ(DumpOf(m_model->GetRoot()), Expected("plant4x.dump"));
}

// What the older file brought in is stored by the model file format and comes
// back from it as it was read.
TEST_F(Xmi1DumpTest, BehaviourOfAnOlderFileSurvivesSavingAndReopening)
{
    const wxString path = Copy({"plant4x.xmi"});
    ExpectOldFileNotices(kInformation4x);
    ASSERT_TRUE(Open(path)) << U8(m_manager.GetMessage());
    // Taken before saving, so the comparison at the end covers both the writing and the reading,
    // and also any change that saving makes to the model.
    const std::string opened = DumpOf(m_model->GetRoot());
    const wxString saved = m_dir.File("plant.xkvd");
    ASSERT_TRUE(m_manager.SaveModel(m_model.get(), m_model->GetRoot(), saved, false, false))
        << U8(m_manager.GetMessage());
    // The model lets go of its files before another one opens the saved file.
    m_model->CloseFiles();
    auto reopened = std::make_unique<MModel>();
    // The new model is made current before it is filled, and it gets the standard stereotypes
    // before the load, as a model that the user opens would have them.
    MModel::SetCurrent(reopened.get());
    reopened->AddStandardStereotypes();
    reopened->SetFileName(saved);
    AX_XmiManager manager;
    // No prompts are queued here: the saved file is in the model's own format and must not be
    // announced as an old one.
    const bool ok = manager.LoadModel(reopened.get(), reopened->GetRoot(), saved, false);
    EXPECT_TRUE(ok) << U8(manager.GetMessage());
    // EXPECT and a condition are used in place of ASSERT, so that a failed load does not skip the
    // lines below. Leaving early would destroy the reopened model while it is still the current
    // one.
    if (ok) {
        EXPECT_EQ(U8(kvtest::ModelDump(*reopened).Dump(reopened->GetRoot())), opened);
    }
    reopened->CloseFiles();
    reopened.reset();
    MModel::SetCurrent(m_model.get());
}

} // namespace
