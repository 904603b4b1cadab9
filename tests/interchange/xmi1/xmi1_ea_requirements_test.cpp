// What the other tool writes of requirements and note links into its XMI 1.1
// files, read as a user meets it: each requirement (a role of the
// collaboration that tool gives each package, marked as a requirement by its
// own tag) is the class «requirement» it stands for, and the values the file
// gives it from outside (its id and text) reach it whether or not the import
// makes new uuids. A note link (a dependency or an association that the
// tool's tag calls one) is counted as left out, never made a relationship
// between the note and the element.

#include "Xmi1ImportFixture.h"

#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MNote.h"
#include "support/FakePrompt.h"
#include "support/ModelKindCounts.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string U8(const wxString& text) { return text.utf8_string(); }

struct UuidAnswer
{
    const char* name;
    int answer;  // to "Generate new uuids?"
};

void PrintTo(const UuidAnswer& c, std::ostream* out) { *out << c.name; }

class EaRequirementsAndNoteLinks : public Xmi1ImportFixture, public ::testing::WithParamInterface<UuidAnswer>
{
protected:
    void SetUp() override
    {
        Xmi1ImportFixture::SetUp();
        kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", GetParam().answer);
        kvtest::ThePrompt().ExpectMessageContaining("Not imported: 2 note links, 1 diagram", "XMI Import warnings",
                                                    wxOK);
        ASSERT_TRUE(m_manager.ImportXmi(m_model.get(), m_model->GetRoot(),
                                        kvtest::DataFile("xmi1/roundtrip/ea_requirements_note_links.xmi")))
            << U8(m_manager.GetMessage());
        kvtest::ThePrompt().VerifyAndClear();
    }
    MElement* Named(const wxString& name) { return m_model->FindElementByName(name); }
    std::string Tag(const MElement* element, const char* name)
    {
        wxString value;
        return element && element->GetTag(name, value) ? U8(value) : std::string("<none>");
    }
};

TEST_P(EaRequirementsAndNoteLinks, RequirementsAreRequirementClassesWithTheirIdAndText)
{
    EXPECT_EQ(U8(m_manager.GetLeftOut().Text()), "Not imported: 2 note links, 1 diagram");
    const MElement* collaboration = Named("Collaborations");
    ASSERT_NE(collaboration, nullptr);
    const struct
    {
        const char* name;
        const char* id;
        const char* status;
    } requirements[] = {{"/req/temporal/instant", "REQ-1", "Approved"}, {"/req/temporal/period", "REQ-2", "Proposed"}};
    for (const auto& r : requirements) {
        const MElement* requirement = Named(r.name);
        ASSERT_NE(requirement, nullptr) << r.name;
        EXPECT_EQ(requirement->GetKind(), MKind::Class) << r.name;
        EXPECT_NE(dynamic_cast<const MClass*>(requirement), nullptr) << r.name;
        EXPECT_EQ(U8(requirement->m_stereotype), "requirement") << r.name;
        EXPECT_EQ(U8(requirement->m_ownerUuid), U8(collaboration->m_uuid)) << r.name;
        EXPECT_EQ(Tag(requirement, "id"), r.id) << r.name;
        EXPECT_EQ(Tag(requirement, "status"), r.status) << r.name;
    }
    EXPECT_EQ(Tag(Named("/req/temporal/instant"), "text"), "<memo>#NOTES#An instant shall be given by its position.");
    EXPECT_EQ(Tag(Named("/req/temporal/period"), "text"), "<none>");
    // What the file gives its model reaches the package standing for it; the
    // package the requirements are in gets none of their values.
    EXPECT_EQ(Tag(Named("EA Model"), "number"), "19108");
    EXPECT_EQ(Tag(Named("Temporal Schema"), "id"), "<none>");
    EXPECT_EQ(Tag(Named("Temporal Schema"), "text"), "<none>");
    // A role the tool marks as another of its kinds stays what it was.
    const MElement* packageRole = Named("ISO 19108 Edition 2");
    ASSERT_NE(packageRole, nullptr);
    EXPECT_EQ(packageRole->GetKind(), MKind::Object);
}

TEST_P(EaRequirementsAndNoteLinks, NoteLinksMakeNoRelationshipOfTheNote)
{
    const MElement* note = Named("An instant is a zero-dimensional geometric primitive.");
    ASSERT_NE(note, nullptr);
    EXPECT_NE(dynamic_cast<const MNote*>(note), nullptr);
    const auto* package = dynamic_cast<const MContainer*>(Named("Temporal Schema"));
    ASSERT_NE(package, nullptr);
    // The one relationship of the package is the «satisfy» dependency from
    // the class to its requirement.
    ASSERT_EQ(package->m_relationships.size(), 1u);
    const MElement* dependency = package->m_relationships.front();
    EXPECT_EQ(dependency->GetKind(), MKind::Dependency);
    EXPECT_EQ(U8(dependency->m_stereotype), "satisfy");
    EXPECT_TRUE(note->m_links.empty());
    const kvtest::KindCounts kinds = kvtest::CountKinds(m_model->GetRoot());
    EXPECT_EQ(kinds.count("Association"), 0u);
    EXPECT_EQ(kinds.at("Dependency"), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, EaRequirementsAndNoteLinks,
                         ::testing::Values(UuidAnswer{"NewUuids", wxYES}, UuidAnswer{"IdsOfTheFile", wxNO}));

} // namespace
