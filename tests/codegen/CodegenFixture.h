/*
 * Gives generator tests a live model, the means to fill it and a way to compare files byte by
 * byte. SetUp makes the fixture's own settings current before it creates the model, and TearDown
 * puts the earlier settings back. The builders allocate an element, hand it to its owner and
 * return the raw pointer for further changes. Relationships come last, because they refer to
 * classes by uuid and are stored beside the class they start from.
 */
#pragma once
// A model manager with a new model, user settings whose source directory is a
// fresh folder, a fixed clock and counting uuids, and small builders for the
// classes, members and relationships the generator tests need.

#include "codegen/AX_GeneModuleCpp.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "support/ModelMembers.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an empty
// string, just like an empty file.
inline std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.utf8_str().data(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces earlier content. The folder must exist, since an ofstream creates no directories; the
// stream closes on return, so the bytes can be read back at once.
inline void WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.utf8_str().data(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

class CodegenFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The uuid source and the clock are replaced before NewModel, so whatever it creates
        // already uses them.
        kvtest::UseCountingUuids();
        kvtest::UseFixedClock(wxDateTime(7, wxDateTime::Mar, 2025, 9, 5, 0));
        m_settings.userName = "tester";
        m_settings.company = "ACME";
        m_settings.sourceDir = m_dir.Path() + "/src";
        m_settings.systemDir = m_dir.Path() + "/system";
        // The address of a member becomes the current settings, so TearDown has to restore the old
        // pointer before the fixture is destroyed.
        m_oldSettings = AX_ConfigRec::SetCurrent(&m_settings);
        ASSERT_TRUE(m_manager.NewModel(false));
    }
    void TearDown() override { AX_ConfigRec::SetCurrent(m_oldSettings); }

    MModel& Model() { return *m_manager.GetModel(); }
    ModelRec& Settings() { return Model().GetProperties(); }
    MPackage* Root() { return Model().GetRoot(); }
    // Looks at the direct members of the root only, and gives null when none has the name.
    MPackage* DesignView()
    {
        for (MElement* member : Root()->m_members)
            if (member->m_name == "DesignView")
                return static_cast<MPackage*>(member);
        return nullptr;
    }
    wxString SourceDir() const { return m_settings.sourceDir; }

    MPackage* AddPackage(MContainer* owner, const wxString& name)
    {
        auto* package = new MPackage(name);
        EXPECT_TRUE(owner->AddOwned(package, true));
        return package;
    }
    MClass* AddClass(MContainer* owner, const wxString& name, MElementKind kind = MKind::Class)
    {
        auto* cls = new MClass(kind, name);
        EXPECT_TRUE(owner->AddOwned(cls, true));
        return cls;
    }
    MAttribute* AddAttribute(MClass* cls, const wxString& name, const wxString& type,
                             int visibility = 3)
    {
        auto* attribute = new MAttribute(name);
        attribute->m_typeText = type;
        attribute->m_visibility = static_cast<unsigned char>(visibility);
        cls->AddAttribute(attribute, true);
        return attribute;
    }
    MOperation* AddOperation(MClass* cls, const wxString& name, const wxString& type,
                             int visibility = 1)
    {
        return kvtest::AddOperation(cls, name, type, visibility);
    }
    // The owner may be an operation or a class; parameters of a class are its template parameters.
    static MParameter* AddParameter(MElement* owner, const wxString& name, const wxString& type,
                                    const wxString& value = wxString())
    {
        return kvtest::AddParameter(owner, name, type, value);
    }
    static void AddConstraint(MElement* element, const wxString& text)
    {
        element->SetConstraint(text, true, false);
    }
    MGeneralization* AddGeneralization(MClass* sub, MClass* base, MElementKind kind = MKind::Generalization)
    {
        auto* relationship = new MGeneralization(kind, wxString());
        relationship->m_sourceUuid = sub->m_uuid;
        relationship->m_targetUuid = base->m_uuid;
        EXPECT_TRUE(OwnerOf(sub)->AddOwned(relationship, true));
        Model().ConnectRelationship(relationship, true);
        return relationship;
    }
    // An association from `from` to `to`; the far end (at `to`) is navigable.
    MAssociation* AddAssociation(MClass* from, MClass* to, const wxString& farName,
                                 const wxString& multiplicity, int ownAggregation = 0)
    {
        auto* association = new MAssociation(MKind::Association, wxString());
        // For Canvas to Shape with "shapes", "*" and 2, this unnamed end is typed Canvas and
        // carries aggregation 2, while the far end is typed Shape and carries the name and
        // multiplicity.
        MAssociationEnd own{wxString()};
        own.m_typeUuid = from->m_uuid;
        own.m_aggregation = static_cast<unsigned char>(ownAggregation);
        MAssociationEnd far(farName);
        far.m_typeUuid = to->m_uuid;
        far.m_navigable = true;
        far.m_multiplicity = multiplicity;
        association->SetEnd1(own);
        association->SetEnd2(far);
        EXPECT_TRUE(OwnerOf(from)->AddOwned(association, true));
        Model().ConnectRelationship(association, true);
        return association;
    }
    // Null when the owner found is not a container. Classes are containers too, so nested classes
    // work.
    MContainer* OwnerOf(MElement* element)
    {
        return dynamic_cast<MContainer*>(Model().FindElement(element->m_ownerUuid));
    }


    // Declared first and so destroyed last, after the manager and the settings that hold paths
    // below it.
    kvtest::TempDir m_dir;
    AX_ConfigRec m_settings;
    AX_ModelManager m_manager;

private:
    const AX_ConfigRec* m_oldSettings = nullptr;
};
