// After a model file of the older format is read, the user is offered that its
// relationships be filed under their source elements.

#include "XmiTestSupport.h"

#include "model/AX_ConfigRec.h"
#include "model/MDependency.h"
#include "model/MGeneralization.h"
#include "persistence/IXmi1Interchange.h"
#include "support/FakePrompt.h"

#include <ostream>
#include <utility>
#include <vector>

namespace {

using namespace xmitest;

const char* const kOldModel =
    "<?xml version=\"1.0\"?>\n<XMI xmi.version=\"1.2\" xmlns:UML=\"org.omg.xmi.namespace.UML\">\n"
    " <XMI.content>\n  <UML:Model name=\"old\"/>\n </XMI.content>\n</XMI>\n";

// Stands in for the reader of the older format: files what such a model
// typically holds, every relationship in the package of its ends. Package
// Shop holds Order, Customer and the dependency Order uses Customer; with a
// profile, the stereotype classes Special and General of profile Tags and a
// generalization between them that no stereotype class may own.
class OldModelReader : public AX_XmiParserUML1x
{
public:
    OldModelReader(AX_PTask& task, bool withProfile) : m_task(task), m_withProfile(withProfile) {}

    bool Read(xmlNodePtr) override
    {
        m_task.buildNumber = 700;
        MPackage* root = m_task.package;
        auto* shop = Add(root, new MPackage("Shop"));
        auto* order = Add<MClass>(shop, new MClass(MKind::Class, "Order"));
        auto* customer = Add<MClass>(shop, new MClass(MKind::Class, "Customer"));
        Link(Add(shop, new MDependency("uses")), order, customer);
        if (m_withProfile) {
            auto* profileView = Add(root, new MPackage("ProfileView"));
            auto* tags = new MPackage("Tags");
            tags->SetStereotype("profile");
            Add(profileView, tags);
            Link(Add(shop, new MGeneralization(MKind::Generalization, "is")),
                 StereotypeClass("Special", tags), StereotypeClass("General", tags));
        }
        return true;
    }
    wxString GetErrorText() const override { return wxString(); }
    wxString GetErrorTrace() const override { return wxString(); }

private:
    static void Link(MDirectedRelationship* relationship, MElement* source, MElement* target)
    {
        relationship->m_sourceUuid = source->m_uuid;
        relationship->m_targetUuid = target->m_uuid;
    }
    static MClass* StereotypeClass(const wxString& name, MPackage* profile)
    {
        auto* cls = new MClass(MKind::Class, name);
        cls->SetStereotype("stereotype");
        return Add<MClass>(profile, cls);
    }

    AX_PTask& m_task;
    bool m_withProfile;
};

class OldModelInterchange : public IXmi1Interchange
{
public:
    explicit OldModelInterchange(bool withProfile) : m_withProfile(withProfile) {}
    std::unique_ptr<AX_XmiParserUML1x> CreateParser(const wxString&, AX_PTask& task) override
    {
        return std::make_unique<OldModelReader>(task, m_withProfile);
    }
    std::unique_ptr<AX_XmiGeneratorUML1x> CreateGenerator(const wxString&, AX_PTask&) override
    {
        return nullptr;
    }

private:
    bool m_withProfile;
};

struct OfferCase
{
    const char* name;
    int answer;
    const char* userName;
    bool withProfile;
    // The boxes after the question, as text and title.
    std::vector<std::pair<wxString, wxString>> boxes;
    // Where the dependency "uses" ends up.
    const char* usesOwner;
};

void PrintTo(const OfferCase& c, std::ostream* out)
{
    *out << c.name;
}

const wxString kDone = "Relationships organized successfully.";
const wxString kSummary = "Some relationships were not organized.\n";

class XmiOrganizeOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(XmiOrganizeOffer, OpensTheOldModelAndOrganizesOnlyOnYes)
{
    const OfferCase& c = GetParam();
    kvtest::TempDir dir;
    AX_ConfigRec settings;
    settings.modelsDir = dir.Path();
    settings.userName = c.userName;
    CurrentConfigScope config(&settings);
    OldModelInterchange interchange(c.withProfile);
    IXmi1Interchange* old = SetXmi1Interchange(&interchange);
    TestModel model;
    model.NameRoot("old");
    const wxString path = dir.File("old.xkvd");
    ASSERT_TRUE(TextFile::WriteBytes(path, kOldModel));

    kvtest::ThePrompt()
        .ExpectMessageContaining("(build 700)", "Information")
        .ExpectMessage("All relationships will be stored under their source element where "
                       "allowed.\nDo you wish to organize existing relationships?\n"
                       "(recommended)\n",
                       "Converting Old Model", c.answer);
    // The detail box names uuids made while reading; its title and place in
    // the order are what count here.
    for (const auto& [text, title] : c.boxes) {
        if (title == "REORG MOVE FAILS")
            kvtest::ThePrompt().ExpectMessageContaining(text, title);
        else
            kvtest::ThePrompt().ExpectMessage(text, title);
    }
    AX_XmiManager manager;
    // The organiser's outcome never fails the open.
    EXPECT_TRUE(manager.LoadModel(&model.Model(), model.Root(), path, false));
    SetXmi1Interchange(old);

    EXPECT_TRUE(model->IsOldFormat());
    wxString usesOwner;
    for (const char* name : {"Shop", "Order"}) {
        const auto* container = dynamic_cast<const MContainer*>(model->FindElementByName(name));
        ASSERT_NE(container, nullptr) << name;
        for (const MElement* relationship : container->m_relationships)
            if (relationship->m_name == "uses")
                usesOwner += container->m_name;
    }
    EXPECT_EQ(usesOwner, c.usesOwner);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmiOrganizeOffer,
    ::testing::Values(
        OfferCase{"YesMovesAndSaysDone", wxYES, "ann", false, {{kDone, "Done"}}, "Order"},
        OfferCase{"NoLeavesTheModelAsRead", wxNO, "_QUBEXA_", true, {}, "Shop"},
        OfferCase{"RefusedMoveWarnsInsteadOfDone", wxYES, "ann", true, {{kSummary, "Warning"}},
                  "Order"},
        OfferCase{"DiagnosticUserSeesEachRefusedMove", wxYES, "_QUBEXA_", true,
                  {{"name=is\nuuid=", "REORG MOVE FAILS"}, {kSummary, "Warning"}}, "Order"},
        OfferCase{"DiagnosticNameMustMatchExactly", wxYES, "_qubexa_", true,
                  {{kSummary, "Warning"}}, "Order"}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

} // namespace
