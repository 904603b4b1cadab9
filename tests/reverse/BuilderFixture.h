#pragma once
// A model manager with a new model and counting uuids, the real parsers run
// over source snippets, and the two cycles of a run (make every class, then
// fill them, then resolve bases and relationships) as the code manager drives
// the model builder.

#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "reverse/AX_CppParse.h"
#include "reverse/AX_CppScan.h"
#include "reverse/AX_JavaParse.h"
#include "reverse/AX_JavaScan.h"
#include "reverse/AX_ModelBuilder.h"
#include "reverse/AX_RelationsRec.h"
#include "reverse/AnalysisOptions.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Records = std::vector<std::unique_ptr<AN_Class>>;

template <typename Scan, typename Parse>
Records ParseWith(const wxString& source, const wxString& packagePath)
{
    Scan scan;
    scan.SetText(source);
    scan.Reset();
    Parse parser(scan, packagePath);
    EXPECT_TRUE(parser.Parse()) << "parse failed near line " << scan.ErrorLine();
    return std::move(parser.classes);
}

inline Records ParseJava(const wxString& source, const wxString& packagePath = wxString())
{
    return ParseWith<AX_JavaScan, AX_JavaParse>(source, packagePath);
}

inline Records ParseCpp(const wxString& source, const wxString& packagePath = wxString())
{
    return ParseWith<AX_CppScan, AX_CppParse>(source, packagePath);
}

class BuilderFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        kvtest::UseCountingUuids();
        SetAnalysisOptions(AnalysisRunOptions(m_dir.Path(), false));
        m_settings.sourceDir = m_dir.Path() + "/src";
        m_settings.systemDir = m_dir.Path() + "/system";
        m_oldSettings = AX_ConfigRec::SetCurrent(&m_settings);
        ASSERT_TRUE(m_manager.NewModel(false));
    }
    void TearDown() override
    {
        AX_ConfigRec::SetCurrent(m_oldSettings);
    }

    // The options of the run a test plays, for the fixture's builder and the
    // front ends it makes.
    void SetAnalysisOptions(const AnalysisOptions& options)
    {
        m_options = options;
        m_builder.options = options;
    }
    void SetAnalysisOptionsForImport(const wxString& root, const wxString& second, bool details, bool dependencies)
    {
        SetAnalysisOptions(ImportRunOptions(root, second, details, dependencies));
    }
    void SetAnalysisOptionsForAnalysis(const wxString& root, bool dependencies)
    {
        SetAnalysisOptions(AnalysisRunOptions(root, dependencies));
    }

    MModel& Model() { return *m_manager.GetModel(); }
    MPackage* Root() { return Model().GetRoot(); }
    MPackage* DesignView() { return Model().FindSubPackage(Root(), "DesignView"); }
    void SetLanguage(int language) { Model().GetProperties().codeLanguage = language; }

    MClass* AddClass(MContainer* owner, const wxString& name, MElementKind kind = MKind::Class)
    {
        auto* cls = new MClass(kind, name);
        EXPECT_TRUE(owner->AddOwned(cls, true));
        return cls;
    }
    MClass* FindClass(const wxString& qualifiedName)
    {
        return dynamic_cast<MClass*>(Model().FindClassByQualifiedName(qualifiedName));
    }
    // Both ends navigable; the end at `to` carries the role name.
    MAssociation* AddAssociation(MClass* from, MClass* to, const wxString& role)
    {
        auto* association = new MAssociation(MKind::Association, wxString());
        MAssociationEnd own{wxString()};
        own.m_typeUuid = from->m_uuid;
        own.m_navigable = true;
        MAssociationEnd far(role);
        far.m_typeUuid = to->m_uuid;
        far.m_navigable = true;
        association->SetEnd1(own);
        association->SetEnd2(far);
        EXPECT_TRUE(from->AddOwned(association, true));
        Model().ConnectRelationship(association, true);
        return association;
    }

    // Makes every record's class below the root, then fills them; files a
    // relationship record per class met for the first time. The classes in
    // the order they were first made or found.
    std::vector<MClass*> Import(MElement* root, Records& records)
    {
        std::vector<MClass*> classes;
        for (auto& record : records) {
            MClass* cls = m_builder.CreateOrFindClass(root, *record, false);
            EXPECT_NE(cls, nullptr) << record->name;
            if (cls && !m_table.Has(cls->m_uuid)) {
                classes.push_back(cls);
                m_table.Put(cls->m_uuid, std::make_unique<AX_RelationsRec>(*record));
            }
        }
        for (auto& record : records)
            m_builder.CreateOrFindClass(root, *record, true);
        return classes;
    }
    // Bases of every class, then relationships of every class and placeholder.
    std::vector<MElement*> Resolve(std::vector<MClass*> classes)
    {
        std::vector<MClass*> placeholders;
        for (MClass* cls : classes)
            m_builder.ResolveBaseClasses(cls, m_table, placeholders);
        classes.insert(classes.end(), placeholders.begin(), placeholders.end());
        std::vector<MElement*> made;
        for (MClass* cls : classes)
            m_builder.ResolveRelationships(cls, m_table, made);
        return made;
    }
    std::vector<MElement*> ImportAndResolve(MElement* root, Records& records)
    {
        return Resolve(Import(root, records));
    }

    static wxString Names(const ElementList& members)
    {
        wxString out;
        for (const auto& member : members)
            out += (out.empty() ? "" : ",") + member->m_name;
        return out;
    }
    // The element's constraints as "text" or "text(hidden)", in order.
    static wxString Constraints(const MElement& element)
    {
        wxString out;
        for (const auto& entry : element.m_constraints)
            out += (out.empty() ? "" : ",") + entry.item->m_valueText +
                   (entry.item->m_show ? "" : "(hidden)");
        return out;
    }
    wxString Tag(const MElement& element, const wxString& name)
    {
        wxString value;
        element.GetTag(name, value);
        return value;
    }
    std::vector<MElement*> Between(const MElement* source, const MElement* target, int kind)
    {
        std::vector<MElement*> list;
        Model().CollectRelationshipsBetween(source->m_uuid, target->m_uuid, kind, list);
        return list;
    }

    kvtest::TempDir m_dir;
    AX_ConfigRec m_settings;
    AX_ModelManager m_manager;
    AX_ModelBuilder m_builder{m_manager};
    AnalysisOptions m_options;
    AX_RelationsTable m_table;

private:
    const AX_ConfigRec* m_oldSettings = nullptr;
};
