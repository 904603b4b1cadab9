// A failed XMI 1.x import into a package gives back exactly what was there:
// the model saved after the failure is byte for byte the one saved before,
// and it reopens. The read fails after none, one, some and all but one of
// the elements it placed (the read is the model manager's seam: the real
// reader runs, then what it placed beyond the row's count goes and the read
// reports failure), and once through the reader's own entity-text limit.

#include "interchange/xmi1/AX_Xmi1Interchange.h"

#include "model/ModelManagerFixture.h"

#include "model/MAttribute.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MGeneralization.h"
#include "persistence/AX_XmiManager.h"
#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

std::string U8(const wxString& text) { return text.utf8_string(); }

// How many of the elements the reader placed in the package stay when the
// read fails: 0, 1, half of them, all but one.
enum class Kept { None, One, Half, AllButOne };

struct RollbackCase
{
    const char* name;
    const char* fixture;  // below tests/data
    // Unset: the real reader fails by itself.
    std::optional<Kept> kept;
    // Whether the file's ids raise the uuid question.
    bool asksUuids;
};

void PrintTo(const RollbackCase& c, std::ostream* out) { *out << c.name; }

// A saved model file without the time of its save, which the file's
// header notes.
std::string WithoutSaveTime(const std::string& bytes)
{
    const std::string mark = "notice=\"modified: ";
    const size_t start = bytes.find(mark);
    if (start == std::string::npos)
        return bytes;
    const size_t end = bytes.find('"', start + mark.size());
    return bytes.substr(0, start) + bytes.substr(end == std::string::npos ? bytes.size() : end + 1);
}

class ImportRollbackRoundTrip : public ModelManagerFixture,
                                public ::testing::WithParamInterface<RollbackCase>
{
protected:
    void SetUp() override
    {
        ModelManagerFixture::SetUp();
        kvtest::UseCountingUuids();
        m_oldFactory = SetXmi1Interchange(&AX_Xmi1Interchange::Instance());
        ASSERT_TRUE(Manager().NewModel(false));
        // The target Shop: Order, Line generalizing it, a diagram of both.
        m_shop = AddTo<MPackage>(Root(), "Shop");
        MClass* order = AddTo<MClass>(m_shop, MKind::Class, "Order");
        MClass* line = AddTo<MClass>(m_shop, MKind::Class, "Line");
        auto* general = new MGeneralization(MKind::Generalization, "");
        general->m_sourceUuid = line->m_uuid;
        general->m_targetUuid = order->m_uuid;
        general->NewUuid();
        ASSERT_TRUE(m_shop->AddOwned(general, true));
        Show(AddTo<MDiagram>(m_shop, 1, "Main"), {order, line});
        // Crm outside relates to Order and shows it.
        m_crm = AddTo<MPackage>(Root(), "Crm");
        MClass* customer = AddTo<MClass>(m_crm, MKind::Class, "Customer");
        auto* uses = new MDependency("uses");
        uses->m_sourceUuid = customer->m_uuid;
        uses->m_targetUuid = order->m_uuid;
        uses->NewUuid();
        ASSERT_TRUE(m_crm->AddOwned(uses, true));
        MDiagram* crm = AddTo<MDiagram>(m_crm, 1, "Crm");
        Show(crm, {customer, order});
        auto* record = new MDiagramLine(wxString());
        record->NewUuid();
        record->m_elementUuid = uses->m_uuid;
        record->SetTag("sourceId", crm->m_items[0]->GetUuid());
        record->SetTag("targetId", crm->m_items[1]->GetUuid());
        crm->AddDiagramElement(record);
        Model().SetFileName(m_dir.File("shop.xkvd"));
    }
    void TearDown() override
    {
        SetXmi1Interchange(m_oldFactory);
        ModelManagerFixture::TearDown();
    }
    template <typename T, typename... Args>
    T* AddTo(MContainer* owner, Args&&... arguments)
    {
        auto* element = new T(std::forward<Args>(arguments)...);
        element->NewUuid();
        EXPECT_TRUE(owner->AddOwned(element, true));
        return element;
    }
    static void Show(MDiagram* diagram, std::initializer_list<const MElement*> shown)
    {
        for (const MElement* element : shown) {
            auto* record = new MDiagramElement(wxString());
            record->NewUuid();
            record->m_elementUuid = element->m_uuid;
            record->m_shapeClass = "AX_ClassShape";
            diagram->AddDiagramElement(record);
        }
    }
    // The model saved as a model file, as bytes.
    std::string Saved(const std::string& name)
    {
        const wxString path = m_dir.File(name);
        AX_XmiManager writer;
        EXPECT_TRUE(writer.SaveModel(&Model(), Root(), path, false, false)) << U8(writer.GetMessage());
        std::string bytes;
        EXPECT_TRUE(TextFile::ReadBytes(path, bytes));
        return bytes;
    }
    // The real reader into the package; then, for a row with a count, what
    // it placed beyond the count goes and the read fails.
    bool Read(MModel& model, MPackage& package, const RollbackCase& c)
    {
        AX_XmiManager reader;
        const bool ok = reader.ImportXmi(&model, &package, kvtest::DataFile(c.fixture));
        if (!c.kept) {
            EXPECT_FALSE(ok);
            return ok;
        }
        EXPECT_TRUE(ok) << U8(reader.GetMessage());
        const size_t placed = package.m_members.size();
        EXPECT_GE(placed, 4u) << "the fixture places too little to split";
        size_t keep = 0;
        switch (*c.kept) {
        case Kept::None: keep = 0; break;
        case Kept::One: keep = 1; break;
        case Kept::Half: keep = placed / 2; break;
        case Kept::AllButOne: keep = placed - 1; break;
        }
        const ChildList members = package.m_members;
        for (size_t i = keep; i < members.size(); ++i)
            model.DeleteElement(members[i]->m_uuid);
        return false;
    }

    kvtest::TempDir m_dir;
    MPackage* m_shop = nullptr;
    MPackage* m_crm = nullptr;
    IXmi1Interchange* m_oldFactory = nullptr;
};

TEST_P(ImportRollbackRoundTrip, SavedFileEqualsTheOneBeforeAndReopens)
{
    const RollbackCase& c = GetParam();
    Model().SetModified(false);
    const std::string before = Saved("before.xkvd");
    ASSERT_FALSE(before.empty());
    const wxString shopUuid = m_shop->m_uuid;

    if (c.asksUuids)
        prompt.ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    MPackage* target = m_shop;
    const auto result = Manager().ImportInto(
        target, [](MModel&, MPackage&) {},
        [&](MModel& model, MPackage& package) { return Read(model, package, c); });
    prompt.VerifyAndClear();
    EXPECT_EQ(result, AX_ModelManager::ImportResult::Failed);
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(m_shop->m_uuid, shopUuid);
    EXPECT_EQ(Model().FindElement(shopUuid), m_shop);
    for (const MElement* member : m_shop->m_members)
        EXPECT_EQ(member->GetOwnerUuid(), shopUuid) << U8(member->GetName());
    for (const MElement* diagram : m_shop->m_diagrams)
        EXPECT_EQ(diagram->GetOwnerUuid(), shopUuid) << U8(diagram->GetName());

    const std::string after = Saved("after.xkvd");
    EXPECT_TRUE(WithoutSaveTime(after) == WithoutSaveTime(before))
        << "before:\n" << before << "\nafter:\n" << after;

    auto reopened = std::make_unique<MModel>();
    MModel* current = MModel::SetCurrent(reopened.get());
    reopened->InitNewModel();
    reopened->ResetRoot();
    reopened->AddStandardStereotypes();
    const wxString path = m_dir.File("after.xkvd");
    reopened->SetFileName(path);
    AX_XmiManager reader;
    EXPECT_TRUE(reader.LoadModel(reopened.get(), reopened->GetRoot(), path, false))
        << U8(reader.GetMessage());
    reopened.reset();
    MModel::SetCurrent(current);
}

// An import that succeeds replaces the package's contents the way the
// model tree deletes: a relationship of another package to an old class is
// joined to the new class of the same kind at the same place, a shape of
// another diagram follows it, and what has no successor (Order) goes with
// its lines, named in the returned text. Nothing in the saved file points
// at nothing.
TEST_F(ImportRollbackRoundTrip, SuccessJoinsOrRemovesWhatOtherPackagesHeld)
{
    MPackage* domain = AddTo<MPackage>(m_shop, "domain");
    MClass* oldCustomer = AddTo<MClass>(domain, MKind::Class, "Customer");
    MElement* buyer = m_crm->m_members.front();
    auto* general = new MGeneralization(MKind::Generalization, "");
    general->m_sourceUuid = buyer->m_uuid;
    general->m_targetUuid = oldCustomer->m_uuid;
    general->NewUuid();
    ASSERT_TRUE(m_crm->AddOwned(general, true));
    const wxString generalUuid = general->m_uuid;
    auto* crm = dynamic_cast<MDiagram*>(m_crm->m_diagrams.front());
    ASSERT_TRUE(crm);
    Show(crm, {oldCustomer});
    const wxString oldCustomerUuid = oldCustomer->m_uuid;
    const wxString orderUuid = m_shop->m_members.front()->m_uuid;
    // Members of Crm typed by the old classes.
    auto typedBy = [&](const char* name, const wxString& type, const char* typeName) {
        auto* attribute = new MAttribute(name);
        attribute->NewUuid();
        attribute->m_typeText = typeName;
        static_cast<MClass*>(buyer)->AddAttribute(attribute, true);
        attribute->SetTypeUuid(type, true);
        return attribute;
    };
    MAttribute* served = typedBy("servedBy", oldCustomerUuid, "Customer");
    MAttribute* lastOrder = typedBy("lastOrder", orderUuid, "Order");

    prompt.ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    MPackage* target = m_shop;
    wxString replaced;
    const auto result = Manager().ImportInto(
        target, [](MModel&, MPackage&) {},
        [&](MModel& model, MPackage& package) {
            AX_XmiManager reader;
            return reader.ImportXmi(&model, &package, kvtest::DataFile("xmi1/shipping_other_tool.xmi"));
        },
        &replaced);
    prompt.VerifyAndClear();
    ASSERT_EQ(result, AX_ModelManager::ImportResult::Imported);
    EXPECT_FALSE(Model().FindElement(oldCustomerUuid));
    EXPECT_FALSE(Model().FindElement(orderUuid));

    // Joined: the generalization names the new domain's Customer.
    const auto* joined = dynamic_cast<const MGeneralization*>(Model().FindElement(generalUuid));
    ASSERT_TRUE(joined);
    const MElement* newCustomer = Model().FindElement(joined->m_targetUuid);
    ASSERT_TRUE(newCustomer);
    EXPECT_EQ(newCustomer->GetName(), "Customer");
    EXPECT_EQ(Model().FindElement(newCustomer->GetOwnerUuid())->GetName(), "domain");
    EXPECT_EQ(buyer->m_links.size(), 1u);
    // Removed: the dependency on Order, its line and Order's shape.
    EXPECT_TRUE(replaced.Contains("Removed 1 relationship and 1 diagram shape")) << U8(replaced);
    EXPECT_TRUE(replaced.Contains("uses")) << U8(replaced);
    std::vector<wxString> shown;
    for (const auto& record : crm->m_items)
        shown.push_back(record->m_elementUuid);
    EXPECT_EQ(shown, (std::vector<wxString>{buyer->m_uuid, newCustomer->m_uuid}));

    // Typed by the new Customer; Order has no successor: its name stays.
    EXPECT_EQ(wxString(served->m_typeUuid), newCustomer->m_uuid);
    EXPECT_TRUE(lastOrder->m_typeUuid.empty());
    EXPECT_EQ(wxString(lastOrder->m_typeText), "Order");

    const std::string saved = Saved("imported.xkvd");
    EXPECT_EQ(saved.find(U8(oldCustomerUuid)), std::string::npos);
    EXPECT_EQ(saved.find(U8(orderUuid)), std::string::npos);
}

const RollbackCase kRollbackCases[] = {
    {"NoneKept", "xmi1/rollback/parts_other_tool.xmi", Kept::None, true},
    {"OneKept", "xmi1/rollback/parts_other_tool.xmi", Kept::One, true},
    {"HalfKept", "xmi1/rollback/parts_other_tool.xmi", Kept::Half, true},
    {"AllButOneKept", "xmi1/rollback/parts_other_tool.xmi", Kept::AllButOne, true},
    {"EntityLimitAtTheEleventhClass", "xmi1/rollback/entity_limit_at_11th_class.xmi", std::nullopt, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ImportRollbackRoundTrip, ::testing::ValuesIn(kRollbackCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
