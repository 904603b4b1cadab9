/*
 * Exercises the parts of AX_ModelManager that answer from the model's settings record and that
 * carry renames and deletions of elements to the elements using them. A test asks a manager that
 * has no model yet, or gives it one with NewModel(false), edits the record or adds elements, and
 * then reads the result back through the manager or the elements. Diagram refreshes go through a
 * globally installed IDiagramStore, so a counting store is put in place for as long as a test
 * needs it. The parameterized suites take their inputs and expected texts from tables.
 */
#include "NewModelMacros.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/IDiagramStore.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MMessage.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MPackage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts the diagram refreshes the model asks for.
class RefreshCounter : public IDiagramStore
{
public:
    // SetDiagramStore installs the new store and hands back the one before it, so one call both
    // replaces and remembers. The destructor puts the old store back, which means counters have to
    // be destroyed in the reverse order of their creation.
    RefreshCounter() : m_old(SetDiagramStore(this)) {}
    ~RefreshCounter() override { SetDiagramStore(m_old); }
    void RefreshDiagrams(bool rebuildTexts) override
    {
        // Only requests that also rebuild the texts are counted. A count of 0 therefore does not
        // rule out a plain refresh.
        if (rebuildTexts)
            ++refreshes;
    }
    int refreshes = 0;

private:
    IDiagramStore* m_old;
};

struct GetterCase
{
    const char* name;
    std::function<wxString(const AX_ModelManager&)> get;
    // Expected text while the manager has no model; the next field is the expected text after
    // NewModel(false).
    const char* withoutModel;
    const char* newModel;
};

void PrintTo(const GetterCase& c, std::ostream* out)
{
    *out << c.name;
}

// The two Text overloads turn numbers and flags into strings, so that one table can hold getters
// of different return types. A bool getter matches the bool overload exactly and gives "true"
// rather than "1".
wxString Text(int value)
{
    return wxString::Format("%d", value);
}

wxString Text(bool value)
{
    return value ? "true" : "false";
}

class SettingGetters : public ::testing::TestWithParam<GetterCase> {};

// The same manager is asked before and after it gets a model, which shows that the answers are
// looked up at each call and not fixed when the manager is built.
TEST_P(SettingGetters, AnswerFromTheModelOrWithTheirFixedValue)
{
    AX_ModelManager manager;
    EXPECT_EQ(GetParam().get(manager), GetParam().withoutModel);
    ASSERT_TRUE(manager.NewModel(false));
    EXPECT_EQ(GetParam().get(manager), GetParam().newModel);
}

// The fixed values differ in form from those of a model: the header extension is "hpp" without a
// model but ".h" with one, and a list type is "ERR" until a model exists. The last argument names
// each test after its case, so case names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Getters, SettingGetters,
    ::testing::Values(
        GetterCase{"CodeLanguage", [](auto& m) { return Text(m.GetCodeLanguage()); }, "1", "1"},
        GetterCase{"CodeMarkers", [](auto& m) { return Text(m.GetCodeMarkers()); }, "1", "1"},
        GetterCase{"HeaderExtension", [](auto& m) { return m.GetHeaderExtension(); }, "hpp",
                   ".h"},
        GetterCase{"ImplementationExtension",
                   [](auto& m) { return m.GetImplementationExtension(); }, "cpp", ".cpp"},
        GetterCase{"AttributePrefix", [](auto& m) { return m.GetAttributePrefix(); }, "m_",
                   "m_"},
        GetterCase{"GetterPrefix", [](auto& m) { return m.GetGetterPrefix(); }, "getr_",
                   "get_"},
        GetterCase{"SetterPrefix", [](auto& m) { return m.GetSetterPrefix(); }, "setr_",
                   "set_"},
        GetterCase{"ListTypeCpp", [](auto& m) { return m.GetListType(1); }, "ERR", "std::list<*>"},
        GetterCase{"ListTypeJava", [](auto& m) { return m.GetListType(2); }, "ERR", "Vector"},
        GetterCase{"ListTypeCs", [](auto& m) { return m.GetListType(3); }, "ERR", "List<>"},
        GetterCase{"ListTypeC", [](auto& m) { return m.GetListType(4); }, "ERR", "Vector"},
        GetterCase{"ListTypeVb", [](auto& m) { return m.GetListType(5); }, "ERR", "List<>"},
        GetterCase{"PreprocessorMacros", [](auto& m) { return m.GetPreprocessorMacros(); }, "",
                   NewModelMacros()},
        GetterCase{"HasGetterPrefix", [](auto& m) { return Text(m.HasGetterPrefix()); },
                   "false", "true"},
        GetterCase{"HasSetterPrefix", [](auto& m) { return Text(m.HasSetterPrefix()); },
                   "false", "true"},
        GetterCase{"MethodCodeInModel", [](auto& m) { return Text(m.IsMethodCodeInModel()); },
                   "false", "false"},
        GetterCase{"DocInImplementation",
                   [](auto& m) { return Text(m.IsDocInImplementation()); }, "false", "false"}),
    [](const auto& info) { return std::string(info.param.name); });

class ManagerSettings : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so the tests can use Model()
    // without checking for null.
    void SetUp() override { ASSERT_TRUE(m_manager.NewModel(false)); }
    MModel& Model() { return *m_manager.GetModel(); }
    // Looks for the package by name among the direct members of the root only, and gives null when
    // there is none. The cast relies on the element of that name being a package.
    MPackage* Design()
    {
        for (MElement* member : Model().GetRoot()->m_members)
            if (member->m_name == "DesignView")
                return static_cast<MPackage*>(member);
        return nullptr;
    }
    // The change is made on a copy of the record, and the model sees it only when SetProperties
    // stores the copy.
    void ChangeSettings(const std::function<void(ModelRec&)>& change)
    {
        ModelRec record = Model().GetProperties();
        change(record);
        Model().SetProperties(record);
    }

    AX_ModelManager m_manager;
    // Declared after the manager, so it is destroyed first and the former store is back before the
    // manager goes. It is already installed when SetUp creates the model, so the expected counts
    // also rely on NewModel asking for no text rebuild.
    RefreshCounter m_refresh;
};

// One field of each kind is changed and its neighbours are checked to be untouched. Only the list
// type for language 1 was replaced, so 4 still gives "Vector", as does 0, which the getter table
// does not cover.
TEST_F(ManagerSettings, GettersFollowTheRecord)
{
    ChangeSettings([](ModelRec& r) {
        r.getterPrefix.clear();
        r.listCpp = "std::vector<*>";
        r.codeLanguage = 2;
        r.integralMethodCode = true;
    });
    EXPECT_FALSE(m_manager.HasGetterPrefix());
    EXPECT_EQ(m_manager.GetGetterPrefix(), "");
    EXPECT_TRUE(m_manager.HasSetterPrefix());
    EXPECT_EQ(m_manager.GetListType(1), "std::vector<*>");
    EXPECT_EQ(m_manager.GetListType(4), "Vector");
    EXPECT_EQ(m_manager.GetListType(0), "Vector");
    EXPECT_EQ(m_manager.GetCodeLanguage(), 2);
    EXPECT_TRUE(m_manager.IsMethodCodeInModel());
}

// All three attributes link to Customer by uuid, but only two still name it in their type text.
// Those are rewritten inside the text, "vector<Customer>" becoming "vector<Client>". The third
// says "Person", so it keeps its text and loses the link.
TEST_F(ManagerSettings, RenamedClassifierReachesItsUsersAndForgetsVanishedOnes)
{
    auto* customer = new MClass(MKind::Class, "Customer");
    ASSERT_TRUE(Design()->AddOwned(customer, true));
    auto* order = new MClass(MKind::Class, "Order");
    ASSERT_TRUE(Design()->AddOwned(order, true));
    auto attribute = [&](const wxString& name, const wxString& typeText) {
        auto* a = new MAttribute(name);
        a->m_typeText = typeText;
        a->m_typeName = "Customer";
        a->m_typeUuid = customer->m_uuid;
        order->AddAttribute(a, true);
        return a;
    };
    MAttribute* buyer = attribute("buyer", "Customer*");
    MAttribute* list = attribute("list", "vector<Customer>");
    MAttribute* retyped = attribute("retyped", "Person");
    // Registers a user whose uuid belongs to no element of the model. The rename has to drop it,
    // which is why the list read back below holds just buyer and list, in that order.
    Model().TypeRefs().AddTypeReference(customer->m_uuid, "kv:gone");

    m_manager.RenameTypeReferences(customer->m_uuid, "Client");
    EXPECT_EQ(buyer->m_typeText, "Client*");
    EXPECT_EQ(buyer->m_typeName, "Client");
    EXPECT_EQ(list->m_typeText, "vector<Client>");
    EXPECT_EQ(retyped->m_typeText, "Person");
    EXPECT_EQ(retyped->m_typeUuid, "");
    const auto users = Model().TypeRefs().GetTypeReferences(customer->m_uuid);
    ASSERT_TRUE(users.has_value());
    EXPECT_EQ(*users, (std::vector<MText>{buyer->m_uuid, list->m_uuid}));
    EXPECT_EQ(m_refresh.refreshes, 1);

    // A classifier nobody uses still has the diagrams refreshed.
    m_manager.RenameTypeReferences("kv:unused", "X");
    EXPECT_EQ(m_refresh.refreshes, 2);
}

// Gives one operation three messages that link to it. Their order in m_messages matters to the
// tests: 0 is a plain message, 1 a self message and 2 a return message.
class MessageChanges : public ManagerSettings
{
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, because Design() searches the model it creates.
        ManagerSettings::SetUp();
        auto* cls = new MClass(MKind::Class, "Shop");
        ASSERT_TRUE(Design()->AddOwned(cls, true));
        m_operation = new MOperation("buy");
        cls->AddOperation(m_operation, true);
        auto* collaboration = new MCollaboration("c");
        ASSERT_TRUE(Design()->AddOwned(collaboration, true));
        for (MElementKind kind : {MKind::Message, MKind::SelfMessage, MKind::ReturnMessage}) {
            auto* message = new MMessage(kind, "buy");
            message->m_typeUuid = m_operation->m_uuid;
            ASSERT_TRUE(collaboration->AddOwned(message, true));
            m_messages.push_back(message);
        }
    }
    MOperation* m_operation = nullptr;
    std::vector<MMessage*> m_messages;
};

// A change is a letter, the uuid of the operation and, for "U", the new name directly after it.
// The empty entry and the one with the unknown letter "X" have no effect, yet they are removed
// from the list with the rest.
TEST_F(MessageChanges, RenamedOperationRenamesCallingMessagesButNotReturns)
{
    std::vector<wxString> changes = {"U" + m_operation->m_uuid + "purchase", "",
                                     "X" + m_operation->m_uuid + "ignored"};
    m_manager.ApplyOperationChangesToMessages(changes);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(m_messages[0]->m_name, "purchase");
    EXPECT_EQ(m_messages[1]->m_name, "purchase");
    EXPECT_EQ(m_messages[2]->m_name, "buy");
    EXPECT_EQ(m_refresh.refreshes, 1);

    changes = {"U" + m_operation->m_uuid};
    m_manager.ApplyOperationChangesToMessages(changes);
    EXPECT_EQ(m_messages[0]->m_name, "???");
}

// A deletion clears the link of the two calling messages but leaves their name "buy", so no text
// changes and no refresh is counted. The return message keeps its link and stays the only
// registered user.
TEST_F(MessageChanges, DeletedOperationUnlinksCallingMessages)
{
    std::vector<wxString> changes = {"D" + m_operation->m_uuid};
    m_manager.ApplyOperationChangesToMessages(changes);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(m_messages[0]->m_typeUuid, "");
    EXPECT_EQ(m_messages[1]->m_typeUuid, "");
    EXPECT_EQ(m_messages[2]->m_typeUuid, m_operation->m_uuid);
    EXPECT_EQ(m_messages[0]->m_name, "buy");
    EXPECT_EQ(m_refresh.refreshes, 0);
    const auto users = Model().TypeRefs().GetTypeReferences(m_operation->m_uuid);
    ASSERT_TRUE(users.has_value());
    EXPECT_EQ(*users, std::vector<MText>{m_messages[2]->m_uuid});
}

// The list is emptied even though there is no model to apply it to, so stale changes cannot reach
// a model opened later.
TEST(ManagerWithoutModel, ChangesAreDroppedAndNothingIsRefreshed)
{
    RefreshCounter refresh;
    AX_ModelManager manager;
    std::vector<wxString> changes = {"Ukv:x"};
    manager.ApplyOperationChangesToMessages(changes);
    EXPECT_TRUE(changes.empty());
    manager.RenameTypeReferences("kv:x", "Y");
    EXPECT_EQ(refresh.refreshes, 0);
}

struct ExportCase
{
    const char* name;
    bool withModel;
    // Read only when withModel is true.
    const char* modelDir;
    const char* settingsDir;
    const char* result;
};

void PrintTo(const ExportCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExportDirectory : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportDirectory, ComesWithoutTrailingSeparator)
{
    // The scope is given a pointer to these settings, so they are declared before it and outlive
    // it.
    AX_ConfigRec settings;
    settings.exportDir = GetParam().settingsDir;
    CurrentConfigScope useSettings(&settings);
    AX_ModelManager manager;
    if (GetParam().withModel) {
        ASSERT_TRUE(manager.NewModel(false));
        ModelRec record = manager.GetModel()->GetProperties();
        record.exportDir = GetParam().modelDir;
        manager.GetModel()->SetProperties(record);
    }
    EXPECT_EQ(manager.GetExportDirectory(), GetParam().result);
}

// "${BASEEXPORTDIR}" is replaced by the directory of the settings, giving "/home/u/export/", and
// then the last separator is cut. An empty directory in the model does not fall back to the
// settings, and "/" is kept because cutting it would leave nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportDirectory,
    ::testing::Values(
        ExportCase{"SettingsWithoutModel", false, "", "/home/u/export/", "/home/u/export"},
        ExportCase{"BaseVariableOfTheModel", true, "${BASEEXPORTDIR}", "/home/u/export/",
                   "/home/u/export"},
        ExportCase{"ModelsOwnDirectory", true, "/work/out/", "/home/u/export/", "/work/out"},
        ExportCase{"EmptyModelDirectoryWins", true, "", "/home/u/export/", ""},
        ExportCase{"RootStaysRoot", false, "", "/", "/"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
