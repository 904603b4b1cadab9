// The model builder on records of the real parsers: classes made in their
// packages and under their outer classes, filled with members, and their
// bases, realizations and dependencies resolved into placeholders and
// relationships that a second run does not make again.

#include "BuilderFixture.h"

#include <algorithm>

#include "model/MDependency.h"

namespace {

// Also used for realizations, which must therefore be MGeneralization objects too. The size check
// is an EXPECT because googletest's ASSERT macros cannot be used in a function that returns a
// value, so the empty list has to be handled before front() is called.
MGeneralization* OnlyGeneralization(const std::vector<MElement*>& list)
{
    EXPECT_EQ(list.size(), 1u);
    return list.empty() ? nullptr : dynamic_cast<MGeneralization*>(list.front());
}

TEST_F(BuilderFixture, JavaFileBecomesPackagedClassesWithNestedMembersAndBases)
{
    // Order names Printable and Entity before they are declared, so its bases can only be found
    // once all records have been imported.
    Records records = ParseJava(R"(package shop.model;
import java.util.List;
/** An order. */
public class Order extends Entity implements Comparable<Order>, Printable {
    /** Its lines. */
    private int count = 0;
    public static class Line { String text; }
    public Order(int count) { this.count = count; }
    public int compareTo(Order other) { return 0; }
}
interface Printable { void print(); }
class Entity { protected long id; }
)");
    // Order, Line, Printable and Entity: a nested class has a record of its own.
    ASSERT_EQ(records.size(), 4u);
    const std::vector<MElement*> made = ImportAndResolve(DesignView(), records);

    // Names in the model are joined with "::" for Java too, and the package becomes part of the
    // path.
    MClass* order = FindClass("shop::model::Order");
    MClass* line = FindClass("shop::model::Order::Line");
    MClass* printable = FindClass("shop::model::Printable");
    MClass* entity = FindClass("shop::model::Entity");
    ASSERT_TRUE(order && line && printable && entity);
    EXPECT_EQ(line->m_ownerUuid, order->m_uuid);
    EXPECT_EQ(printable->m_kind, MKind::Interface);
    EXPECT_EQ(printable->m_stereotype, "interface");
    // The comment marks are stripped and the text ends with a newline.
    EXPECT_EQ(order->m_documentation, "An order.\n");
    EXPECT_EQ(Tag(*order, "import"), "java::util::List");
    EXPECT_EQ(Tag(*order, "__K_RE_package"), "shop::model");
    EXPECT_EQ(Names(order->m_attributes), "count");
    EXPECT_EQ(order->AttributeAt(0)->m_documentation, "Its lines.\n");
    EXPECT_EQ(order->AttributeAt(0)->m_visibility, 3);
    // The constructor is kept as an ordinary operation under the class's name.
    EXPECT_EQ(Names(order->m_operations), "Order,compareTo");
    ASSERT_EQ(order->OperationAt(1)->m_parameters.size(), 1u);
    EXPECT_EQ(order->OperationAt(1)->m_parameters[0]->m_typeText, "Order");
    EXPECT_EQ(Names(line->m_attributes), "text");
    EXPECT_EQ(Names(printable->m_operations), "print");

    // Entity and Printable resolve; Comparable<Order> becomes a placeholder
    // interface in the class's own package.
    EXPECT_NE(OnlyGeneralization(Between(order, entity, MKind::Generalization)), nullptr);
    EXPECT_NE(OnlyGeneralization(Between(order, printable, MKind::Realization)), nullptr);
    // Looked up directly in the container of Order, so a placeholder made in some other package
    // would not pass. The type argument of Comparable<Order> is not part of the name.
    auto* comparable = dynamic_cast<MClass*>(
        Model().FindClassInContainer(order->m_ownerUuid.empty() ? nullptr
                                                                : Model().FindElement(order->m_ownerUuid),
                                     "Comparable", ""));
    ASSERT_NE(comparable, nullptr);
    EXPECT_EQ(comparable->m_kind, MKind::Interface);
    // Matches the three names after extends and implements: Entity, Comparable and Printable.
    EXPECT_EQ(made.size(), 3u);

    // A second run over the same file makes no second relationship.
    Records again = ParseJava(R"(package shop.model;
public class Order extends Entity implements Comparable<Order>, Printable { }
interface Printable { }
class Entity { }
)");
    // Cleared between the runs, so the second one does not lean on entries left by the first.
    m_table.Clear();
    // The result lists what the run created. An empty one means that the three bases were matched
    // to the existing relationships, including the one to the placeholder Comparable.
    EXPECT_TRUE(ImportAndResolve(DesignView(), again).empty());
    EXPECT_EQ(Between(order, entity, 0).size(), 1u);
}

TEST_F(BuilderFixture, CppHeaderGivesNamespaceBitFieldsAndVirtualPublicBases)
{
    SetAnalysisOptionsForImport(m_dir.Path(), wxString(), true, false);
    // The bit field is written without a width, as "unsigned : ready", and the word after the
    // colon must still be read as the member's name.
    Records records = ParseCpp(R"(
namespace geo {
class Base { };
/** Packed flags. */
struct Flags : public virtual Base {
    /** Ready to draw. */
    unsigned : ready;
    int m_size;
    void draw(int x, int y = 0) const;
};
}
)");
    ASSERT_EQ(records.size(), 2u);
    ImportAndResolve(DesignView(), records);
    // The namespace does not become a package here: the class is found by its bare name, and "geo"
    // is kept as a tag on it.
    MClass* flags = FindClass("Flags");
    MClass* base = FindClass("Base");
    ASSERT_TRUE(flags && base);
    EXPECT_EQ(flags->m_stereotype, "struct");
    EXPECT_EQ(flags->GetNamespaceTag(), "geo");
    // The prefix m_ is dropped from m_size, while ready has no prefix to lose.
    EXPECT_EQ(Names(flags->m_attributes), "ready,size");
    MAttribute* ready = flags->AttributeAt(0);
    EXPECT_EQ(ready->m_typeText, "unsigned");
    EXPECT_TRUE(ready->HasConstraint("bitfield"));
    EXPECT_EQ(ready->m_documentation, "Ready to draw.\n");
    ASSERT_EQ(flags->m_operations.size(), 1u);
    MOperation* draw = flags->OperationAt(0);
    // The trailing const of the C++ method is what sets this flag.
    EXPECT_TRUE(draw->m_isQuery);
    ASSERT_EQ(draw->m_parameters.size(), 2u);
    EXPECT_EQ(draw->m_parameters[1]->m_valueText, "0");

    MGeneralization* inherits = OnlyGeneralization(Between(flags, base, MKind::Generalization));
    ASSERT_NE(inherits, nullptr);
    // The virtual keyword of the base sets this flag, and public sets the visibility to 1.
    EXPECT_TRUE(inherits->m_isPolymorphic);
    EXPECT_EQ(inherits->m_visibility, 1);
}

TEST_F(BuilderFixture, UnknownTemplateBaseBecomesAPlaceholderWithABoundGeneralization)
{
    Records records = ParseCpp("class Numbers : public List<int> { };\n");
    ImportAndResolve(DesignView(), records);
    MClass* numbers = FindClass("Numbers");
    // The template arguments are not part of the placeholder's name: List<int> gives a class List,
    // which can then serve other bindings.
    MClass* list = FindClass("List");
    ASSERT_TRUE(numbers && list);
    EXPECT_EQ(list->m_kind, MKind::Class);
    ASSERT_EQ(list->m_parameters.size(), 1u);
    // No declaration of List is known, so its template parameter can only take its name from the
    // argument used here.
    EXPECT_EQ(list->m_parameters[0]->m_name, "int");
    MGeneralization* inherits = OnlyGeneralization(Between(numbers, list, MKind::Generalization));
    ASSERT_NE(inherits, nullptr);
    // The binding is kept as a constraint on the relationship, not on List. The text is expected
    // without the prefix that was asked for.
    EXPECT_EQ(inherits->GetConstraintByPrefix("bind "), "<int>");
}

TEST_F(BuilderFixture, ClassExtendingAnInterfaceRealizesIt)
{
    // The interface is in the model before the import, so its kind is known when the base is
    // resolved.
    MClass* shape = AddClass(DesignView(), "Shape", MKind::Interface);
    AN_Class record(1);
    record.name = "Circle";
    record.AddBaseClass("Shape", "public");
    Records records;
    records.push_back(std::make_unique<AN_Class>(1));
    records.back()->name = "Circle";
    // The record calls Shape an ordinary base, as C++ syntax does. The kind of the class it
    // resolves to decides the relationship, so one realization and no generalization must come
    // out.
    records.back()->AddBaseClass("Shape", "public");
    ImportAndResolve(DesignView(), records);
    MClass* circle = FindClass("Circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(Between(circle, shape, MKind::Generalization).empty());
    EXPECT_EQ(Between(circle, shape, MKind::Realization).size(), 1u);
}

TEST_F(BuilderFixture, ScopedBaseMakesItsPackageButLaterUnscopedNamesStayInTheClassesPackage)
{
    SetLanguage(2);
    MPackage* app = Model().MakePackagePath("app", nullptr, 0);
    ASSERT_NE(app, nullptr);
    Records records;
    records.push_back(std::make_unique<AN_Class>(2));
    AN_Class& record = *records.back();
    record.name = "Main";
    record.packagePath = "app";
    // The scoped base comes first on purpose of the check: resolving it creates the package lib,
    // and the unscoped Runner after it must still land in app. If lib stayed selected as the place
    // for new classes, lib::Runner would appear.
    record.AddBaseClass("lib::Base", "");
    record.AddRealization("Runner");
    ImportAndResolve(DesignView(), records);
    MClass* base = FindClass("lib::Base");
    MClass* runner = FindClass("app::Runner");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(runner, nullptr) << "an unscoped name falls back to the class's own package";
    // A placeholder made for a realization is an interface, whereas one made for a C++ base class
    // is a plain class.
    EXPECT_EQ(runner->m_kind, MKind::Interface);
    EXPECT_EQ(FindClass("lib::Runner"), nullptr);
}

TEST_F(BuilderFixture, DependenciesResolveToOtherClassesOnly)
{
    MClass* pen = AddClass(DesignView(), "Pen");
    Records records;
    records.push_back(std::make_unique<AN_Class>(1));
    records.back()->name = "Painter";
    // Of these five names only the first Pen leads to a dependency: Painter is the class itself,
    // Unknown is not in the model, the empty name is skipped, and the second Pen repeats the
    // first.
    for (const char* used : {"Pen", "Painter", "Unknown", "", "Pen"})
        records.back()->AddDependency(used);
    const std::vector<MElement*> made = ImportAndResolve(DesignView(), records);
    MClass* painter = FindClass("Painter");
    ASSERT_NE(painter, nullptr);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->m_kind, MKind::Dependency);
    // The dependency is owned by the class that uses the other one.
    EXPECT_EQ(made[0]->m_ownerUuid, painter->m_uuid);
    EXPECT_EQ(Between(painter, pen, MKind::Dependency).size(), 1u);
    EXPECT_TRUE(Between(painter, painter, 0).empty());
    // Unlike a missing base class, a missing dependency target gets no placeholder.
    EXPECT_EQ(FindClass("Unknown"), nullptr);
}

TEST_F(BuilderFixture, ImportModeKeepsTheLanguageOfANewClassAndMakesItsPackages)
{
    SetLanguage(1);
    SetAnalysisOptionsForImport(m_dir.Path(), wxString(), true, false);
    Records records;
    // The record's language, 3, differs from the 1 set above, so the check below can tell which of
    // the two the new class takes.
    records.push_back(std::make_unique<AN_Class>(3));
    records.back()->name = "Service";
    records.back()->packagePath = "net::api";
    ImportAndResolve(DesignView(), records);
    MClass* service = FindClass("net::api::Service");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->m_codeLanguage, 3);

    // An analysis leaves the package path alone: the class is looked for
    // and made below the root it is given.
    SetAnalysisOptionsForAnalysis(m_dir.Path(), false);
    Records later;
    later.push_back(std::make_unique<AN_Class>(3));
    later.back()->name = "Client";
    later.back()->packagePath = "net::other";
    ImportAndResolve(DesignView(), later);
    MClass* client = FindClass("Client");
    ASSERT_NE(client, nullptr);
    // In analysis mode the record's language is not taken over: the record says 3, but the class
    // has 0.
    EXPECT_EQ(client->m_codeLanguage, 0);
}

TEST_F(BuilderFixture, RecordBelowAClassRootIsFoundByItsScopedName)
{
    MClass* outer = AddClass(DesignView(), "Outer");
    MClass* inner = AddClass(outer, "Inner");
    AN_Class outerRecord(1);
    outerRecord.name = "Outer";
    // Ties the record to the existing class, as an earlier import step would have done.
    outerRecord.modelUuid = outer->m_uuid;
    AN_Class innerRecord(1);
    innerRecord.name = "Inner";
    // A plain pointer to a local record, which has to live as long as innerRecord is used.
    innerRecord.outer = &outerRecord;
    // The root is Outer itself, and the record's scoped name also begins with Outer. The search
    // must not look for a second Outer below the root, and it must return the existing Inner.
    EXPECT_EQ(m_builder.CreateOrFindClass(outer, innerRecord, true), inner);
    // The uuid is written back to the record, so later steps can get from the record to its class.
    EXPECT_EQ(innerRecord.modelUuid, inner->m_uuid);

    // This record has no outer record, so the root passed in decides the owner of the new class.
    AN_Class sibling(1);
    sibling.name = "Sibling";
    MClass* made = m_builder.CreateOrFindClass(outer, sibling, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_ownerUuid, outer->m_uuid);
    EXPECT_EQ(FindClass("Outer::Sibling"), made);
}

TEST_F(BuilderFixture, JavaSimpleNamesResolveByTheFilesPackageAndImportsOnly)
{
    SetLanguage(2);
    SetAnalysisOptionsForImport(m_dir.Path(), wxString(), true, false);
    // The concurrent package gets a placeholder Cloneable of its own; the
    // list of java.util neither imports that package nor declares one.
    Records records = ParseJava("package java.util.concurrent;\n"
                                "public class CopyOnWriteArrayList implements Cloneable { }\n",
                                "java::util::concurrent");
    Records more = ParseJava("package java.util;\nimport java.util.function.*;\n"
                             "public class ArrayList implements Cloneable, RandomAccess { }\n"
                             "interface RandomAccess { }\n",
                             "java::util");
    // The records are owned by unique pointers and can only be moved. All three files go into one
    // import, so the names are resolved with every class present and the package
    // java::util::concurrent listed first.
    for (auto& record : more)
        records.push_back(std::move(record));
    Records imported = ParseJava("package app;\nimport java.util.concurrent.*;\n"
                                 "class Copy extends CopyOnWriteArrayList { }\n",
                                 "app");
    for (auto& record : imported)
        records.push_back(std::move(record));
    ImportAndResolve(DesignView(), records);

    MClass* list = FindClass("java::util::ArrayList");
    ASSERT_NE(list, nullptr);
    std::vector<wxString> targets;
    // The links of a class can include relationships in which it is the target, so only those with
    // the list as their source are collected. The cast accepts realizations too, which is what the
    // implemented interfaces give.
    for (const wxString uuid : list->m_links)
        if (auto* link = dynamic_cast<MGeneralization*>(Model().FindElement(uuid)); link && link->m_sourceUuid == list->m_uuid)
            targets.push_back(Model().GetQualifiedName(Model().FindElement(link->m_targetUuid), false));
    // Sorting makes the checks independent of the order in which the links were made.
    std::sort(targets.begin(), targets.end());
    ASSERT_EQ(targets.size(), 2u);
    // The placeholder of the same name in java::util::concurrent must not be taken, because the
    // file's wildcard import names java.util.function and does not cover that package.
    EXPECT_EQ(targets[0], "java::util::Cloneable");
    EXPECT_EQ(targets[1], "java::util::RandomAccess");
    // A class of another package that the file imports is found.
    MClass* copy = FindClass("app::Copy");
    ASSERT_NE(copy, nullptr);
    // Set by any matching link, so other links of the class do not matter. The base is in a
    // different package from Copy and can only be reached through the file's wildcard import.
    bool extendsImported = false;
    for (const wxString uuid : copy->m_links)
        if (auto* link = dynamic_cast<MGeneralization*>(Model().FindElement(uuid)))
            extendsImported = extendsImported || link->m_targetUuid == FindClass("java::util::concurrent::CopyOnWriteArrayList")->m_uuid;
    EXPECT_TRUE(extendsImported);
}

} // namespace
