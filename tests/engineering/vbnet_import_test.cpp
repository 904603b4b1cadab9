// A VB.Net web application's files (controllers with multi-line lambdas in
// their argument lists, a collection class implementing generic interfaces,
// a module, an interface) imported through the code manager into an empty
// model: Shared members are static, interface members public, and the
// fields that hold other classes of the model become associations.

#include "codegen/CodegenFixture.h"
#include "engineering/AX_CodeManager.h"
#include "model/MAttribute.h"
#include "model/MOperation.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <set>

namespace {

using kvtest::ThePrompt;

class VBNetImport : public CodegenFixture
{
protected:
    MClass* Class(const wxString& name)
    {
        return dynamic_cast<MClass*>(Model().FindClassByQualifiedName(name));
    }
    static const MElement* Member(const ElementList& members, const wxString& name)
    {
        for (const auto& member : members)
            if (member->m_name == name)
                return member.get();
        return nullptr;
    }
};

TEST_F(VBNetImport, WebApplicationGivesStaticPublicMembersAndAssociations)
{
    Settings().codeLanguage = 5;
    const wxString folder = kvtest::DataFile("reverse/modern/vbweb");
    wxArrayString files;
    ASSERT_TRUE(AX_CodeManager::CollectSourceFiles(folder, "*.vb", false, files));
    AX_CodeManager manager(&m_manager);
    ThePrompt().ExpectMessageContaining("Code reverse engineered successfully.", "Information");
    ASSERT_TRUE(manager.ImportCode(DesignView(), folder, wxString(), true, true, false, files));
    ThePrompt().VerifyAndClear();

    // name: static flag, visibility; for each member that must be there. The
    // members of a Module are shared without saying so.
    struct Expected
    {
        const char* cls;
        const char* member;
        int ownerScope;
        int visibility;
    };
    for (const Expected& e : {Expected{"PatientList", "Count", 1, 1}, Expected{"PatientList", "GetEnumerator", 0, 1},
                              Expected{"Startup", "IsApiRequest", 1, 3}, Expected{"Startup", "ConfigureAuth", 0, 1},
                              Expected{"IPatientRepository", "All", 0, 1}, Expected{"IPatientRepository", "Add", 0, 1},
                              Expected{"IPatientRepository", "Size", 0, 1}, Expected{"WebApiConfig", "Register", 1, 1}}) {
        MClass* cls = Class(e.cls);
        ASSERT_NE(cls, nullptr) << e.cls;
        const MElement* operation = Member(cls->m_operations, e.member);
        ASSERT_NE(operation, nullptr) << e.cls << "." << e.member;
        EXPECT_EQ(operation->m_ownerScope, e.ownerScope) << e.cls << "." << e.member;
        EXPECT_EQ(operation->m_visibility, e.visibility) << e.cls << "." << e.member;
    }
    EXPECT_TRUE(Member(Class("IPatientRepository")->m_operations, "All")->m_isAbstract);
    wxString implemented;
    Member(Class("PatientCursor")->m_operations, "Current")->GetTag("implements", implemented);
    EXPECT_EQ(implemented, "IEnumerator(Of Patient).Current");
    // A Shared field stays an attribute of its class, typed by it.
    const MElement* unknown = Member(Class("Patient")->m_attributes, "Unknown");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->m_ownerScope, 1);

    // Fields holding other classes of the model: their associations, one
    // line "holder.role[multiplicity] -> held" each.
    std::set<wxString> roles;
    for (MElement* member : DesignView()->m_members) {
        auto* cls = dynamic_cast<MClass*>(member);
        if (!cls)
            continue;
        for (const wxString uuid : cls->m_links) {
            auto* association = dynamic_cast<MAssociation*>(Model().FindElement(uuid));
            if (!association)
                continue;
            const MAssociationEnd& far = association->m_end2;
            roles.insert(Model().FindElement(association->m_end1.m_typeUuid)->m_name + "." + far.m_name + "[" +
                         far.m_multiplicity + "] -> " + Model().FindElement(far.m_typeUuid)->m_name);
        }
    }
    // "As New Patient()" holds one patient: the parentheses are the
    // constructor's arguments.
    EXPECT_EQ(roles, (std::set<wxString>{"PatientCursor.source[*] -> Patient", "PatientList.items[*] -> Patient",
                                         "PatientsController.lastSeen[1] -> Patient",
                                         "PatientsController.repository[1] -> IPatientRepository"}));
}

} // namespace
