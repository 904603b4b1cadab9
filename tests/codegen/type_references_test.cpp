// The model classes a member's type names: the names a type text holds, and
// the class a name means seen from the class whose code names it, when the
// model ties no uuid to the type (Rose files and most XMI files).

#include "CodegenFixture.h"
#include "codegen/TypeReferences.h"
#include "model/MDependency.h"

namespace {

struct NamesCase
{
    const char* label;
    const char* type;
    // The names with their marks: "name" by value, "name*" behind a pointer
    // or reference mark, "<name>" inside generic arguments.
    std::vector<std::string> names;
};

std::vector<std::string> Written(const wxString& type)
{
    std::vector<std::string> written;
    for (const TypeName& name : NamesOfType(type)) {
        std::string text(name.name.utf8_str());
        if (name.pointer)
            text += "*";
        if (name.inArguments)
            text = "<" + text + ">";
        written.push_back(text);
    }
    return written;
}

class TypeNames : public ::testing::TestWithParam<NamesCase>
{
};

TEST_P(TypeNames, AreFoundWithTheirMarks)
{
    EXPECT_EQ(Written(GetParam().type), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypeNames,
    ::testing::Values(
        NamesCase{"Plain", "BookCategory", {"BookCategory"}},
        NamesCase{"ConstReference", "const Node&", {"Node*"}},
        NamesCase{"PointerAfterBlank", "Customer *", {"Customer*"}},
        NamesCase{"ConstAfterName", "Item const *", {"Item*"}},
        NamesCase{"CStructPointer", "struct Person*", {"Person*"}},
        NamesCase{"Scoped", "shop::billing::Invoice", {"shop::billing::Invoice"}},
        NamesCase{"Dotted", "java.util.List<Item>", {"java.util.List", "<Item>"}},
        NamesCase{"ListOfPointers", "std::list<Item*>", {"std::list", "<Item*>"}},
        NamesCase{"Nested", "Map<String, List<Item>>", {"Map", "<String>", "<List>", "<Item>"}},
        NamesCase{"VbGeneric", "Archive(Of Patient)", {"Archive", "<Patient>"}},
        NamesCase{"VbArrayBounds", "Patient(3)", {"Patient"}},
        NamesCase{"VbGenericArray", "Archive(Of Patient)()", {"Archive", "<Patient>"}},
        NamesCase{"Array", "Node[4]", {"Node"}},
        NamesCase{"BuiltIns", "unsigned long int", {}},
        NamesCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.label); });

class ClassNames : public CodegenFixture
{
protected:
    MDependency* Depend(MPackage* from, MPackage* to)
    {
        auto* dependency = new MDependency(wxString());
        dependency->m_sourceUuid = from->m_uuid;
        dependency->m_targetUuid = to->m_uuid;
        EXPECT_TRUE(from->AddOwned(dependency, true));
        Model().ConnectRelationship(dependency, true);
        return dependency;
    }
    const MClass* Resolve(const MClass& context, const wxString& name)
    {
        return ClassNameIndex(m_manager).Resolve(context, name);
    }
};

// Two classes of one name in two packages: each package's classes mean
// their own; a third package means the one of the package it depends on,
// or the one its import tag names; a scoped name decides by itself.
TEST_F(ClassNames, SameNameInTwoPackagesMeansTheNearestOrTheImportedOne)
{
    MPackage* sales = AddPackage(DesignView(), "sales");
    MPackage* stock = AddPackage(DesignView(), "stock");
    MPackage* reports = AddPackage(DesignView(), "reports");
    MPackage* audit = AddPackage(DesignView(), "audit");
    MClass* salesItem = AddClass(sales, "Item");
    MClass* stockItem = AddClass(stock, "Item");
    MClass* order = AddClass(sales, "Order");
    MClass* shelf = AddClass(stock, "Shelf");
    MClass* summary = AddClass(reports, "Summary");
    MClass* check = AddClass(audit, "Check");
    Depend(reports, stock);
    audit->SetImports("DesignView::sales::*");

    EXPECT_EQ(Resolve(*order, "Item"), salesItem);
    EXPECT_EQ(Resolve(*shelf, "Item"), stockItem);
    EXPECT_EQ(Resolve(*summary, "Item"), stockItem);
    EXPECT_EQ(Resolve(*check, "Item"), salesItem);
    EXPECT_EQ(Resolve(*order, "stock::Item"), stockItem);
    EXPECT_EQ(Resolve(*order, "stock.Item"), stockItem);
    EXPECT_EQ(Resolve(*order, "Shelf"), shelf);
    EXPECT_EQ(Resolve(*order, "elsewhere::Shelf"), nullptr);
    EXPECT_EQ(Resolve(*order, "Missing"), nullptr);
}

TEST_F(ClassNames, NestedClassComesFirstAndTemplateParametersNameNoClass)
{
    MClass* tree = AddClass(DesignView(), "Tree");
    MClass* node = AddClass(DesignView(), "Node");
    MClass* innerNode = AddClass(tree, "Node");
    MClass* leaf = AddClass(innerNode, "Leaf");
    MClass* t = AddClass(DesignView(), "T");
    MClass* box = AddClass(DesignView(), "Box");
    AddParameter(box, "T", "");
    MClass* lid = AddClass(box, "Lid");

    EXPECT_EQ(Resolve(*tree, "Node"), innerNode);
    EXPECT_EQ(Resolve(*leaf, "Node"), innerNode);
    EXPECT_EQ(Resolve(*node, "Node"), node);
    EXPECT_EQ(Resolve(*box, "T"), nullptr);
    EXPECT_EQ(Resolve(*lid, "T"), nullptr);
    EXPECT_EQ(Resolve(*tree, "T"), t);
}

// A uuid decides the type's own name; the text still names the classes of
// the generic arguments. Each class once, by value when one mention is.
TEST_F(ClassNames, UuidTypesAndTextTypesGiveTheirClasses)
{
    MClass* ward = AddClass(DesignView(), "Ward");
    MClass* archive = AddClass(DesignView(), "Archive");
    MClass* patient = AddClass(DesignView(), "Patient");
    MClass* renamed = AddClass(DesignView(), "Renamed");
    const ClassNameIndex names(m_manager);

    std::vector<TypeReference> found = names.References(*ward, "Archive<Patient>", wxString());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].cls, archive);
    EXPECT_TRUE(found[0].byValue && !found[0].inArguments);
    EXPECT_EQ(found[1].cls, patient);
    EXPECT_TRUE(found[1].byValue && found[1].inArguments);

    // The type's text is an old name: the uuid holds.
    found = names.References(*ward, "Patient *", renamed->m_uuid);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].cls, renamed);
    EXPECT_FALSE(found[0].byValue);

    // A uuid of the class inside the generic arguments stands for that
    // mention.
    found = names.References(*ward, "std::vector<Patient>", patient->m_uuid);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].cls, patient);
    EXPECT_TRUE(found[0].byValue && found[0].inArguments);

    found = names.References(*ward, "Pair<Patient*, Patient>", wxString());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].cls, patient);
    EXPECT_TRUE(found[0].byValue);
}

} // namespace
