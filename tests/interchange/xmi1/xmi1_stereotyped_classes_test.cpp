// Classes that another tool stereotypes with the words of a profile
// («metaclass», «stereotype») but keeps among ordinary classes, and the plain
// classes of a profile package: an import keeps every one of them where the
// file has it, as a class with its stereotype and its members, and says in
// its summary where the model placed what it could not keep there. No import
// shows one box per element.

#include "Xmi1ImportFixture.h"

#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"
#include "platform/TextFile.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string U8(const wxString& text) { return text.utf8_string(); }

class StereotypedClassImport : public Xmi1ImportFixture
{
protected:
    bool ImportFixture(const char* name)
    {
        return m_manager.ImportXmi(m_model.get(), m_model->GetRoot(), kvtest::DataFile(wxString("xmi1/") + name));
    }
    MElement* Named(const wxString& name) { return m_model->FindElementByName(name); }
    MElement* OwnerOf(const MElement* element) { return element ? m_model->FindElement(element->m_ownerUuid) : nullptr; }
};

struct LabelledClass
{
    const char* name;
    const char* form;  // how the file gives the stereotype
    const char* stereotype;
    std::size_t attributes;
};

// Every form in which the file gives the stereotype: by name inside the
// class, by the id of a stereotype of the file in the attribute, by a
// reference inside the class, by name in the attribute, and named by the
// stereotype's extended elements.
TEST_F(StereotypedClassImport, ClassesStereotypedLikeProfileElementsStayInTheirPackageWithTheirMembers)
{
    kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    ASSERT_TRUE(ImportFixture("roundtrip/ea_metaclass_outside_profile.xmi")) << U8(m_manager.GetMessage());
    kvtest::ThePrompt().VerifyAndClear();
    EXPECT_EQ(U8(m_manager.GetLeftOut().Text()), "");
    const MElement* package = Named("General Feature Model");
    ASSERT_NE(package, nullptr);
    for (const LabelledClass& c : {LabelledClass{"GF_FeatureType", "name inside", "metaclass", 2},
                                   LabelledClass{"GF_PropertyType", "id in the attribute", "metaclass", 1},
                                   LabelledClass{"GF_AttributeType", "reference inside", "metaclass", 1},
                                   LabelledClass{"GF_Constraint", "name in the attribute", "stereotype", 1},
                                   LabelledClass{"GF_Operation", "extended element", "stereotype", 0},
                                   LabelledClass{"GF_InheritanceRelation", "name inside", "FeatureType", 0}}) {
        const auto* cls = dynamic_cast<const MClass*>(Named(c.name));
        ASSERT_NE(cls, nullptr) << c.name << " (" << c.form << ")";
        EXPECT_EQ(cls->GetKind(), MKind::Class) << c.name;
        EXPECT_EQ(U8(cls->m_stereotype), c.stereotype) << c.name << " (" << c.form << ")";
        EXPECT_EQ(OwnerOf(cls), package) << c.name << " (" << c.form << ")";
        EXPECT_EQ(cls->m_attributes.size(), c.attributes) << c.name;
    }
    // The generalizations between them are kept too.
    std::size_t generalizations = 0;
    for (const MElement* relationship : static_cast<const MContainer*>(package)->m_relationships)
        generalizations += relationship->GetKind() == MKind::Generalization ? 1 : 0;
    EXPECT_EQ(generalizations, 2u);
}

// Many classes of a package that the model would refuse bring no box each:
// the import asks its one question and shows nothing else.
TEST_F(StereotypedClassImport, ManyLabelledClassesBringNoBoxEach)
{
    std::string classes;
    for (int i = 0; i < 25; ++i)
        classes += "<UML:Class xmi.id=\"c" + std::to_string(i) + "\" name=\"Meta" + std::to_string(i) +
                   "\" stereotype=\"" + (i % 2 ? "metaclass" : "stereotype") + "\"/>";
    kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    ASSERT_TRUE(ImportText("<?xml version=\"1.0\"?><XMI xmi.version=\"1.1\" xmlns:UML=\"omg.org/UML1.3\"><XMI.header>"
                           "<XMI.documentation><XMI.exporter>Enterprise Architect</XMI.exporter></XMI.documentation>"
                           "</XMI.header><XMI.content><UML:Model xmi.id=\"m\" name=\"EA Model\"><UML:Namespace.ownedElement>"
                           "<UML:Package xmi.id=\"p\" name=\"Meta\"><UML:Namespace.ownedElement>" +
                           classes + "</UML:Namespace.ownedElement></UML:Package></UML:Namespace.ownedElement></UML:Model>"
                                     "</XMI.content></XMI>"))
        << U8(m_manager.GetMessage());
    kvtest::ThePrompt().VerifyAndClear();
    const auto* package = dynamic_cast<const MPackage*>(Named("Meta"));
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->m_members.size(), 25u);
}

// A profile goes to ProfileView with its stereotypes; its plain classes stay
// together in the profile's place, in a package of its name, and the
// import's one box says so.
TEST_F(StereotypedClassImport, PlainClassesOfAProfileStayInTheProfilesPlace)
{
    kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    kvtest::ThePrompt().ExpectMessageContaining(
        "The profile 'ISO 19103' was placed in ProfileView; what it holds besides stereotypes and metaclasses is in "
        "the package 'ISO 19103' in its place, in Package 'EA Model'",
        "XMI Import warnings", wxOK);
    ASSERT_TRUE(ImportFixture("roundtrip/ea_profile_with_plain_classes.xmi")) << U8(m_manager.GetMessage());
    kvtest::ThePrompt().VerifyAndClear();
    MElement* codeList = Named("CodeList");
    ASSERT_NE(codeList, nullptr);
    MElement* profile = OwnerOf(codeList);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(U8(profile->m_stereotype), "profile");
    EXPECT_EQ(U8(OwnerOf(profile)->GetName()), "ProfileView");
    MElement* standIn = OwnerOf(Named("CharacterString"));
    ASSERT_NE(standIn, nullptr);
    EXPECT_NE(standIn, profile);
    EXPECT_EQ(U8(standIn->GetName()), "ISO 19103");
    EXPECT_EQ(OwnerOf(standIn), m_model->GetRoot());
    for (const char* name : {"SingleLineCharacterString", "IRI"})
        EXPECT_EQ(OwnerOf(Named(name)), standIn) << name;
    EXPECT_EQ(static_cast<const MClass*>(Named("CharacterString"))->m_attributes.size(), 1u);
}

// An element that its holder in the file may not own goes where the model
// allows it, and the import's box says where.
TEST_F(StereotypedClassImport, ElementKeptElsewhereThanTheFileHasItIsNamed)
{
    kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    kvtest::ThePrompt().ExpectMessageContaining(
        "The UseCase 'Pay' is kept in Package 'Shop': Class 'Order' cannot hold it", "XMI Import warnings", wxOK);
    ASSERT_TRUE(ImportText("<?xml version=\"1.0\"?><XMI xmi.version=\"1.1\" xmlns:UML=\"omg.org/UML1.3\"><XMI.content>"
                           "<UML:Model xmi.id=\"m\" name=\"EA Model\"><UML:Namespace.ownedElement>"
                           "<UML:Package xmi.id=\"p\" name=\"Shop\"><UML:Namespace.ownedElement>"
                           "<UML:Class xmi.id=\"c\" name=\"Order\"><UML:Namespace.ownedElement>"
                           "<UML:UseCase xmi.id=\"u\" name=\"Pay\"/></UML:Namespace.ownedElement></UML:Class>"
                           "</UML:Namespace.ownedElement></UML:Package></UML:Namespace.ownedElement></UML:Model>"
                           "</XMI.content></XMI>"))
        << U8(m_manager.GetMessage());
    kvtest::ThePrompt().VerifyAndClear();
    EXPECT_EQ(OwnerOf(Named("Pay")), Named("Shop"));
}

// What the ownership rule refuses everywhere (extensions outside a profile)
// is counted in the one summary box, never shown in a box of its own.
TEST_F(StereotypedClassImport, RefusedElementsAreCountedInTheOneSummaryBox)
{
    std::string dependencies;
    for (int i = 0; i < 20; ++i)
        dependencies += "<UML:Dependency xmi.id=\"d" + std::to_string(i) +
                        "\" client=\"a\" supplier=\"b\" stereotype=\"extension\"/>";
    kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    kvtest::ThePrompt().ExpectMessageContaining("Not imported: 20 dependencies", "XMI Import warnings", wxOK);
    ASSERT_TRUE(ImportText("<?xml version=\"1.0\"?><XMI xmi.version=\"1.1\" xmlns:UML=\"omg.org/UML1.3\"><XMI.content>"
                           "<UML:Model xmi.id=\"m\" name=\"EA Model\"><UML:Namespace.ownedElement>"
                           "<UML:Class xmi.id=\"a\" name=\"A\"/><UML:Class xmi.id=\"b\" name=\"B\"/>" +
                           dependencies + "</UML:Namespace.ownedElement></UML:Model></XMI.content></XMI>"))
        << U8(m_manager.GetMessage());
    kvtest::ThePrompt().VerifyAndClear();
    EXPECT_NE(Named("A"), nullptr);
    EXPECT_NE(Named("B"), nullptr);
}

} // namespace
