/*
 * Checks what is kept of a class's relations between parsing and the later step that resolves
 * them. A record copies the names of base classes, realizations and dependencies out of a parsed
 * class, and a table files such records by uuid. Two further tests cover the run options of an
 * import and of an analysis, and a text service that can be swapped for the length of a scope.
 */
#include "reverse/AX_RelationsRec.h"
#include "reverse/AnalysisOptions.h"
#include "reverse/IAssociationTexts.h"

#include "model/MAssociationEnd.h"
#include "platform/ScopedService.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<AN_Class> ParsedRecord()
{
    auto record = std::make_unique<AN_Class>(1);
    record->name = "Derived";
    record->AddBaseClass("Base", "public virtual");
    record->AddBaseClass("", "");
    record->AddRealization("IShape");
    record->AddDependency("Pen");
    record->AddDependency("Brush");
    return record;
}

TEST(RelationsRecord, KeepsItsCopiesAfterTheParsedRecordIsGone)
{
    auto parsed = ParsedRecord();
    AX_RelationsRec kept(*parsed);
    // Destroying the source first makes sure the checks read copies and not pointers into the
    // parsed class.
    parsed.reset();

    ASSERT_EQ(kept.baseClasses.size(), 2u);
    EXPECT_EQ(kept.baseClasses[0].name, "Base");
    EXPECT_EQ(kept.baseClasses[0].modifier, "public virtual");
    // An unnamed base stays: it is resolved as "empty" later.
    EXPECT_EQ(kept.baseClasses[1].name, "");
    EXPECT_EQ(kept.realizations, std::vector<wxString>{"IShape"});
    EXPECT_EQ(kept.dependencies, (std::vector<wxString>{"Pen", "Brush"}));

    kept.Clear();
    EXPECT_TRUE(kept.baseClasses.empty());
    EXPECT_TRUE(kept.realizations.empty());
    EXPECT_TRUE(kept.dependencies.empty());
}

TEST(RelationsTable, FilesLooksUpAndReplacesByUuid)
{
    AX_RelationsTable table;
    EXPECT_EQ(table.Get("kv:a"), nullptr);
    // A null record is refused: nothing is filed under the uuid.
    EXPECT_EQ(table.Put("kv:a", nullptr), nullptr);
    EXPECT_FALSE(table.Has("kv:a"));

    auto parsed = ParsedRecord();
    AX_RelationsRec* first = table.Put("kv:a", std::make_unique<AX_RelationsRec>(*parsed));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(table.Get("kv:a"), first);
    EXPECT_EQ(table.Get("kv:b"), nullptr);

    // The same class met again in the run: the latest parse is what counts.
    AN_Class later(1);
    later.AddBaseClass("Other", "");
    // From here first is no longer the filed record, so the checks go through second. The count
    // stays 1 because the uuid is the same.
    AX_RelationsRec* second = table.Put("kv:a", std::make_unique<AX_RelationsRec>(later));
    EXPECT_EQ(table.Count(), 1u);
    ASSERT_EQ(table.Get("kv:a"), second);
    ASSERT_EQ(second->baseClasses.size(), 1u);
    EXPECT_EQ(second->baseClasses[0].name, "Other");

    table.Put("kv:b", std::make_unique<AX_RelationsRec>());
    std::vector<wxString> seen;
    table.ForEach([&](const wxString& uuid, AX_RelationsRec&) { seen.push_back(uuid); });
    // Sorted so that the test does not depend on the order in which ForEach visits the records.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<wxString>{"kv:a", "kv:b"}));
    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
}

TEST(AnalysisOptionsRun, AnAnalysisTakesNoneOfAnImportsSettings)
{
    // The import is made first, with other values than the analysis should have, so a setting
    // carried over would show.
    const AnalysisOptions import = ImportRunOptions("/src/root", "impl", false, true);
    EXPECT_TRUE(import.importMode);
    EXPECT_EQ(import.secondDirectory, "impl");
    EXPECT_FALSE(import.classDetails);
    EXPECT_TRUE(import.resolveDependencies);

    const AnalysisOptions now = AnalysisRunOptions("/gen", false);
    EXPECT_FALSE(now.importMode);
    EXPECT_EQ(now.secondDirectory, "");
    EXPECT_TRUE(now.classDetails);
    EXPECT_FALSE(now.resolveDependencies);
    EXPECT_EQ(now.rootDirectory, "/gen");
}

class FixedTexts : public IAssociationTexts
{
public:
    wxString GetRecordAssociationAttribute(const MAssociationEnd& end,
                                           const MAssociationEnd& otherEnd) override
    {
        return end.m_name + "->" + otherEnd.m_name;
    }
};

TEST(AssociationTextsSeam, EmptyUntilInstalledAndRestoredAfterwards)
{
    MAssociationEnd a("a"), b("b");
    EXPECT_EQ(AssociationTexts().GetRecordAssociationAttribute(a, b), "");
    // Declared outside the block, so it outlives the time it is installed.
    FixedTexts fixed;
    {
        ScopedService<&SetAssociationTexts> installed(&fixed);
        EXPECT_EQ(AssociationTexts().GetRecordAssociationAttribute(a, b), "a->b");
    }
    EXPECT_EQ(AssociationTexts().GetRecordAssociationAttribute(a, b), "");
}

} // namespace
