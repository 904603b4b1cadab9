// Stereotypes as other tools give them (by reference in each UML 1.4 form, by
// name inside the element, without ids) are known before the element is
// placed, so the ownership rule sees the element as it will be: a package
// made a profile goes where the model keeps profiles, with its stereotype
// classes in it. Stereotypes without ids get uuids of their own.

#include "interchange/xmi1/AX_XmiParserUML11.h"
#include "Uml14ReadFixture.h"

#include "model/MDatatype.h"
#include "model/MDependency.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

MElement* OwnerOf(const MElement* element)
{
    return element ? MModel::Current()->FindElement(element->m_ownerUuid) : nullptr;
}

struct ProfileCase
{
    const char* label;
    // The package "Prof" (id "p") and the stereotype "profile" (id "s") in
    // one of the forms.
    std::string package;
    std::string stereotype;
};

void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.label; }

class Uml14ProfileTest : public Uml14PartsTest, public ::testing::WithParamInterface<ProfileCase>
{
};

class Uml14StereotypeTest : public Uml14PartsTest
{
};

const std::string kStereotypeClass =
    "<UML:Namespace.ownedElement><UML:Class xmi.id=\"c\" name=\"CodeList\"><UML:ModelElement.stereotype>"
    "<UML:Stereotype name=\"stereotype\"/></UML:ModelElement.stereotype></UML:Class></UML:Namespace.ownedElement>";

TEST_P(Uml14ProfileTest, PackageIsAProfileInProfileViewWithItsStereotypeClasses)
{
    AnswerUuidQuestion(wxYES);
    ASSERT_TRUE(Read("<UML:Model xmi.id=\"m\" name=\"EA Model\"><UML:Namespace.ownedElement>" + GetParam().package +
                     GetParam().stereotype + "</UML:Namespace.ownedElement></UML:Model>"))
        << U8(m_task.errorText);
    EXPECT_TRUE(m_task.warnings.empty()) << U8(m_task.warnings.front());
    MElement* profile = Named("Prof");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(U8(profile->m_stereotype), "profile");
    MElement* view = OwnerOf(profile);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(U8(view->GetName()), "ProfileView");
    const ChildList& top = m_model->GetRoot()->m_members;
    EXPECT_NE(std::find(top.begin(), top.end(), view), top.end());
    MElement* codeList = Named("CodeList");
    ASSERT_NE(codeList, nullptr);
    EXPECT_EQ(U8(codeList->m_stereotype), "stereotype");
    EXPECT_EQ(OwnerOf(codeList), profile);
}

const std::string kProfileStereotype = "<UML:Stereotype xmi.id=\"s\" name=\"profile\" baseClass=\"Package\"/>";

INSTANTIATE_TEST_SUITE_P(
    Forms, Uml14ProfileTest,
    ::testing::Values(
        ProfileCase{"ReferenceInside",
                    "<UML:Package xmi.id=\"p\" name=\"Prof\"><UML:ModelElement.stereotype><UML:Stereotype "
                    "xmi.idref=\"s\"/></UML:ModelElement.stereotype>" + kStereotypeClass + "</UML:Package>",
                    kProfileStereotype},
        ProfileCase{"IdInAttribute", "<UML:Package xmi.id=\"p\" name=\"Prof\" stereotype=\"s\">" + kStereotypeClass +
                                         "</UML:Package>",
                    kProfileStereotype},
        ProfileCase{"ExtendedElement", "<UML:Package xmi.id=\"p\" name=\"Prof\">" + kStereotypeClass + "</UML:Package>",
                    "<UML:Stereotype xmi.id=\"s\" name=\"profile\" baseClass=\"Package\" extendedElement=\"p\"/>"},
        ProfileCase{"ExtendedElementReferences",
                    "<UML:Package xmi.id=\"p\" name=\"Prof\">" + kStereotypeClass + "</UML:Package>",
                    "<UML:Stereotype xmi.id=\"s\" name=\"profile\" baseClass=\"Package\"><UML:Stereotype.extendedElement>"
                    "<UML:Package xmi.idref=\"p\"/></UML:Stereotype.extendedElement></UML:Stereotype>"},
        ProfileCase{"NameInside",
                    "<UML:Package xmi.id=\"p\" name=\"Prof\"><UML:ModelElement.stereotype><UML:Stereotype "
                    "name=\"profile\"/></UML:ModelElement.stereotype>" + kStereotypeClass + "</UML:Package>",
                    ""}));

// Two profiles of one file share one ProfileView; an ordinary class that a
// profile may not hold stays in the profile's place, in a package of the
// profile's name, and a warning says where it went.
TEST_F(Uml14StereotypeTest, ProfilesShareOneProfileViewAndOrdinaryClassesStayInTheProfilesPlace)
{
    AnswerUuidQuestion(wxYES);
    ASSERT_TRUE(Read("<UML:Model xmi.id=\"m\" name=\"EA Model\"><UML:Namespace.ownedElement>"
                     "<UML:Package xmi.id=\"p1\" name=\"First\" stereotype=\"s\"><UML:Namespace.ownedElement>"
                     "<UML:Class xmi.id=\"c\" name=\"Plain\"/></UML:Namespace.ownedElement></UML:Package>"
                     "<UML:Package xmi.id=\"p2\" name=\"Second\" stereotype=\"s\"/>" +
                     kProfileStereotype + "</UML:Namespace.ownedElement></UML:Model>"))
        << U8(m_task.errorText);
    ASSERT_NE(Named("First"), nullptr);
    ASSERT_NE(Named("Second"), nullptr);
    EXPECT_EQ(OwnerOf(Named("First")), OwnerOf(Named("Second")));
    MElement* standIn = OwnerOf(Named("Plain"));
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(U8(standIn->GetName()), "First");
    EXPECT_EQ(U8(standIn->m_stereotype), "");
    EXPECT_EQ(OwnerOf(standIn), m_model->GetRoot());
    ASSERT_EQ(m_task.warnings.size(), 1u);
    EXPECT_NE(m_task.warnings[0].Find("The profile 'First' was placed in ProfileView"), wxNOT_FOUND)
        << U8(m_task.warnings[0]);
    int views = 0;
    for (const MElement* member : m_model->GetRoot()->m_members)
        views += member->GetName() == "ProfileView" ? 1 : 0;
    EXPECT_EQ(views, 1);
}

// Stereotypes that another tool writes by name inside each element, without
// an id: the element takes the stereotype; the model has each stereotype of a
// name and kind once, the standard ones under their own uuids, every other
// under a uuid of the program's form.
TEST_F(Uml14StereotypeTest, StereotypesWithoutIdsAreAppliedAndKeptOnceWithUuidsOfTheirOwn)
{
    AnswerUuidQuestion(wxYES);
    const std::string named = "<UML:ModelElement.stereotype><UML:Stereotype name=\"import\"/></UML:ModelElement.stereotype>";
    const std::string screen = "<UML:ModelElement.stereotype><UML:Stereotype name=\"screen\"/></UML:ModelElement.stereotype>";
    ASSERT_TRUE(Read("<UML:Model xmi.id=\"m\" name=\"EA Model\"><UML:Namespace.ownedElement>"
                     "<UML:Package xmi.id=\"a\" name=\"A\"/><UML:Package xmi.id=\"b\" name=\"B\"/>"
                     "<UML:Dependency xmi.id=\"d1\" client=\"a\" supplier=\"b\">" + named + "</UML:Dependency>"
                     "<UML:Dependency xmi.id=\"d2\" client=\"b\" supplier=\"a\">" + named + "</UML:Dependency>"
                     "<UML:Class xmi.id=\"v1\" name=\"OrderView\">" + screen + "</UML:Class>"
                     "<UML:Class xmi.id=\"v2\" name=\"ReportView\">" + screen + "</UML:Class>"
                     "<UML:DataType name=\"Currency\"/><UML:DataType name=\"Currency\"/>"
                     "</UML:Namespace.ownedElement></UML:Model>"))
        << U8(m_task.errorText);
    int imports = 0;
    int screens = 0;
    for (const MStereotype* stereotype : m_model->GetRoot()->m_stereotypes) {
        if (stereotype->GetName() == "import")
            ++imports;
        if (stereotype->GetName() == "screen") {
            ++screens;
            EXPECT_EQ(stereotype->GetUuid().length(), 39u);
        }
    }
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(screens, 1);
    for (const char* view : {"OrderView", "ReportView"})
        EXPECT_EQ(U8(Named(view)->m_stereotype), "screen") << view;
    int dependencies = 0;
    for (const MElement* relationship : m_model->GetRoot()->m_relationships) {
        if (relationship->GetKind() != MKind::Dependency)
            continue;
        ++dependencies;
        EXPECT_EQ(U8(relationship->m_stereotype), "import");
    }
    EXPECT_EQ(dependencies, 2);
    ASSERT_EQ(m_model->GetRoot()->m_datatypes.size(), 1u);
    EXPECT_EQ(m_model->GetRoot()->m_datatypes[0]->GetUuid().length(), 39u);
}

} // namespace
