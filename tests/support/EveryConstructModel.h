#pragma once
// One model that holds every construct a user draws in a class diagram and
// every shape of class that real models of other tools bring in, built the
// way a user or an import builds it (no tags), once per language with that
// language's names of the basic types and its way of writing a reference and
// a generic type. The code generators' compile tests and the round trip of
// reverse engineering run over this same model.
//
// What it holds, below the given package:
// - packages shop, shop::billing and shop::catalog, with the dependencies
//   shop -> billing and billing -> catalog;
// - an enumeration (Color), two interfaces (Priced, Printable), an abstract
//   class realizing an interface (Product), a generalization chain of three
//   (Product, Book, RareBook), static, read-only and static read-only members
//   of every visibility, an enumeration as an attribute type, a nested class
//   (Product::Label);
// - a class realizing an interface without declaring its operations
//   (Printer), composed by value by another (Office), an operation with a
//   default argument (Counter::advance);
// - two template classes (Box<T> with T as attribute, return and parameter
//   type; Archive<T>) and a field typed by a generic instance of a model
//   class (Ward::history, Archive<Patient>);
// - a class composed of its own type twice, by an attribute typed by its own
//   uuid and by a composite self-association (Node), and two classes that
//   would hold each other by value (Folder composes a Document, whose
//   attribute names its Folder by type text only);
// - classes named by type text only, with no uuid, the way Rose and most XMI
//   files name types: Book::category (BookCategory, same package) and
//   Invoice::storedOn (Shelf, another package);
// - a class returned and taken by value (Account with UserDetailsVO), a
//   reference to a module in a parameter (Customer::merge, Invoice::send);
// - associations of multiplicity 1, 0..1, *, 1..* and 2..5, navigable both
//   ways and one way, plain, shared and composite, also across packages.

#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "support/ModelMembers.h"

#include <map>
#include <vector>

namespace kvtest {

// How one language names what the model holds.
struct ConstructLanguage
{
    int code;  // 1 C++, 2 Java, 3 C#, 4 C, 5 VB.Net
    const char* name;
    const char* integer;
    const char* real;
    const char* boolean;
    // A reference to class %s: "%s*" in C++, "struct %s *" in C, the class
    // name alone elsewhere.
    const char* reference;
    // A generic instance, the class then its argument: "%s<%s>", "%s(Of %s)";
    // C, which has no generics, names the class alone.
    const char* generic;
    // The model's collection type of to-many members; empty keeps the new
    // model's setting.
    const char* listType;
};

// C++ takes the collection type of the shipped model templates, which names
// the standard list without its namespace.
inline const ConstructLanguage kConstructCpp{1, "Cpp", "int", "double", "bool", "%s*", "%s<%s>",
                                             "list<*>"};
inline const ConstructLanguage kConstructJava{2, "Java", "int", "double", "boolean", "%s", "%s<%s>", ""};
inline const ConstructLanguage kConstructCSharp{3, "CSharp", "int", "double", "bool", "%s", "%s<%s>", ""};
inline const ConstructLanguage kConstructC{4, "C", "int", "double", "int", "struct %s *", "%s", ""};
inline const ConstructLanguage kConstructVBNet{5, "VBNet", "Integer", "Double", "Boolean", "%s",
                                               "%s(Of %s)", ""};

class EveryConstructModel
{
public:
    // Builds the model below `parent` of `model` (its current model).
    EveryConstructModel(MModel& model, MContainer* parent, const ConstructLanguage& language)
        : m_model(model), m_language(language)
    {
        Build(parent);
    }

    // The classes and interfaces, by name; nested ones too.
    const std::map<wxString, MClass*>& Classes() const { return m_classes; }
    MClass* Class(const wxString& name) const { return m_classes.at(name); }
    // The classes and interfaces that get files of their own.
    std::vector<MClass*> TopLevelClasses() const
    {
        std::vector<MClass*> top;
        for (const auto& [name, cls] : m_classes)
            if (!cls->IsInnerClass())
                top.push_back(cls);
        return top;
    }
    MPackage* Shop() const { return m_shop; }
    MPackage* Billing() const { return m_billing; }
    MPackage* Catalog() const { return m_catalog; }

private:
    wxString Reference(const wxString& name) const
    {
        return wxString::Format(m_language.reference, name);
    }
    wxString Generic(const wxString& name, const wxString& argument) const
    {
        const wxString format = m_language.generic;
        return format == "%s" ? name : wxString::Format(format, name, argument);
    }

    MPackage* Package(MContainer* owner, const wxString& name)
    {
        auto* package = new MPackage(name);
        owner->AddOwned(package, true);
        return package;
    }
    MClass* NewClass(MContainer* owner, const wxString& name, MElementKind kind = MKind::Class)
    {
        auto* cls = new MClass(kind, name);
        owner->AddOwned(cls, true);
        m_classes[name] = cls;
        return cls;
    }
    MAttribute* Attribute(MClass* cls, const wxString& name, const wxString& type, int visibility,
                          const wxString& value = wxString(), bool isStatic = false)
    {
        auto* attribute = new MAttribute(name);
        attribute->m_typeText = type;
        attribute->m_visibility = static_cast<unsigned char>(visibility);
        attribute->m_valueText = value;
        attribute->m_ownerScope = isStatic ? 1 : 0;
        cls->AddAttribute(attribute, true);
        return attribute;
    }
    // An attribute typed by a model class through its uuid, as the class
    // dialog and the XMI files of most tools type it.
    MAttribute* TypedAttribute(MClass* cls, const wxString& name, MClass* type, int visibility)
    {
        MAttribute* attribute = Attribute(cls, name, type->m_name, visibility);
        attribute->SetTypeUuid(type->m_uuid, true);
        return attribute;
    }
    MOperation* Operation(MClass* cls, const wxString& name, const wxString& type, int visibility)
    {
        return kvtest::AddOperation(cls, name, type, visibility);
    }
    MOperation* Abstract(MClass* cls, const wxString& name, const wxString& type)
    {
        MOperation* operation = Operation(cls, name, type, 1);
        operation->m_isAbstract = true;
        return operation;
    }
    static MParameter* Parameter(MElement* owner, const wxString& name, const wxString& type,
                                 const wxString& value = wxString())
    {
        return kvtest::AddParameter(owner, name, type, value);
    }
    MContainer* OwnerOf(MElement* element)
    {
        return dynamic_cast<MContainer*>(m_model.FindElement(element->m_ownerUuid));
    }
    void Inherit(MClass* sub, MClass* base, MElementKind kind = MKind::Generalization)
    {
        auto* relationship = new MGeneralization(kind, wxString());
        relationship->m_sourceUuid = sub->m_uuid;
        relationship->m_targetUuid = base->m_uuid;
        OwnerOf(sub)->AddOwned(relationship, true);
        m_model.ConnectRelationship(relationship, true);
    }
    void Depend(MPackage* from, MPackage* to)
    {
        auto* dependency = new MDependency(wxString());
        dependency->m_sourceUuid = from->m_uuid;
        dependency->m_targetUuid = to->m_uuid;
        from->AddOwned(dependency, true);
        m_model.ConnectRelationship(dependency, true);
    }
    // An association from `from` (end 1) to `to` (end 2); end 2 is navigable,
    // end 1 only when `fromNavigable`. `fromAggregation` is the aggregation
    // kind of end 1, the whole's end (0 none, 1 shared, 2 composite).
    MAssociation* Associate(MClass* from, const wxString& fromRole, const wxString& fromMultiplicity,
                            bool fromNavigable, MClass* to, const wxString& toRole,
                            const wxString& toMultiplicity, int fromAggregation = 0)
    {
        auto* association = new MAssociation(MKind::Association, wxString());
        MAssociationEnd own(fromRole);
        own.m_typeUuid = from->m_uuid;
        own.m_multiplicity = fromMultiplicity;
        own.m_navigable = fromNavigable;
        own.m_aggregation = static_cast<unsigned char>(fromAggregation);
        MAssociationEnd far(toRole);
        far.m_typeUuid = to->m_uuid;
        far.m_navigable = true;
        far.m_multiplicity = toMultiplicity;
        association->SetEnd1(own);
        association->SetEnd2(far);
        OwnerOf(from)->AddOwned(association, true);
        m_model.ConnectRelationship(association, true);
        return association;
    }

    void Build(MContainer* parent)
    {
        ModelRec& settings = m_model.GetProperties();
        settings.codeLanguage = m_language.code;
        if (*m_language.listType)
            settings.listCpp = m_language.listType;
        const wxString integer = m_language.integer;
        const wxString real = m_language.real;
        const wxString boolean = m_language.boolean;

        m_shop = Package(parent, "shop");
        m_billing = Package(m_shop, "billing");
        m_catalog = Package(m_shop, "catalog");
        Depend(m_shop, m_billing);
        Depend(m_billing, m_catalog);

        MClass* color = NewClass(m_shop, "Color");
        color->SetStereotype("enumeration");
        for (const char* literal : {"Red", "Green", "Blue"})
            Attribute(color, literal, "", 1);

        MClass* priced = NewClass(m_shop, "Priced", MKind::Interface);
        Abstract(priced, "price", real);
        Parameter(Abstract(priced, "discount", ""), "percent", integer);

        MClass* product = NewClass(m_shop, "Product");
        product->m_isAbstract = true;
        Inherit(product, priced, MKind::Realization);
        const std::pair<int, const char*> visibilities[] = {
            {1, "Public"}, {2, "Protected"}, {3, "Private"}, {4, "Package"}};
        for (const auto& [visibility, word] : visibilities) {
            Attribute(product, "counter" + wxString(word), integer, visibility, "0", true);
            Attribute(product, "limit" + wxString(word), integer, visibility, "10")->m_changeability = 1;
            Attribute(product, "max" + wxString(word), integer, visibility, "99", true)->m_changeability = 1;
        }
        Attribute(product, "name", integer, 3);
        TypedAttribute(product, "tint", color, 2);
        Attribute(product, "available", boolean, 3);
        Abstract(product, "describe", integer);
        Operation(product, "count", integer, 1)->m_ownerScope = 1;
        Operation(product, "isAvailable", boolean, 1);
        Parameter(Operation(product, "rename", "", 2), "newName", integer);
        MClass* label = NewClass(product, "Label");
        Attribute(label, "size", integer, 1);
        Operation(label, "width", integer, 1);

        MClass* book = NewClass(m_shop, "Book");
        Inherit(book, product);
        Operation(book, "price", real, 1);
        Parameter(Operation(book, "discount", "", 1), "percent", integer);
        Operation(book, "describe", integer, 1);
        Attribute(book, "pages", integer, 3, "0");
        // Named by its type text only.
        Attribute(book, "category", "BookCategory", 3);
        MClass* category = NewClass(m_shop, "BookCategory");
        Attribute(category, "code", integer, 1);

        MClass* rareBook = NewClass(m_shop, "RareBook");
        Inherit(rareBook, book);
        Operation(rareBook, "price", real, 1);
        Attribute(rareBook, "signed", boolean, 1);

        MClass* box = NewClass(m_shop, "Box");
        Parameter(box, "T", "");
        Attribute(box, "item", "T", 3);
        Operation(box, "isEmpty", boolean, 1);
        Operation(box, "peek", "T", 1);
        Parameter(Operation(box, "put", "", 1), "value", "T");

        MClass* archive = NewClass(m_shop, "Archive");
        Parameter(archive, "T", "");
        Attribute(archive, "latest", "T", 3);
        MClass* patient = NewClass(m_shop, "Patient");
        Attribute(patient, "age", integer, 1);
        MClass* ward = NewClass(m_shop, "Ward");
        Attribute(ward, "history", Generic("Archive", "Patient"), 3);

        // Composed of its own type: by an attribute and by a composite
        // self-association.
        MClass* node = NewClass(m_shop, "Node");
        TypedAttribute(node, "next", node, 3);
        Associate(node, "", "", false, node, "child", "0..1", 2);

        // Each would hold the other by value.
        MClass* folder = NewClass(m_shop, "Folder");
        MClass* document = NewClass(m_shop, "Document");
        Associate(folder, "", "", false, document, "document", "1", 2);
        Attribute(document, "folder", "Folder", 3);

        MClass* details = NewClass(m_shop, "UserDetailsVO");
        Attribute(details, "id", integer, 1);
        MClass* account = NewClass(m_shop, "Account");
        Operation(account, "details", "UserDetailsVO", 1)->SetTypeUuid(details->m_uuid, true);
        Parameter(Operation(account, "update", "", 1), "details", "UserDetailsVO")
            ->SetTypeUuid(details->m_uuid, true);

        MClass* counter = NewClass(m_shop, "Counter");
        Parameter(Operation(counter, "advance", integer, 1), "by", integer, "1");

        MClass* printable = NewClass(m_shop, "Printable", MKind::Interface);
        Abstract(printable, "print", "");
        Abstract(printable, "pages", integer);
        MClass* printer = NewClass(m_shop, "Printer");
        Inherit(printer, printable, MKind::Realization);
        // Held by value: in C++ a class that lacked the interface's
        // operations would be abstract and could not be a member.
        MClass* office = NewClass(m_shop, "Office");
        Associate(office, "", "", false, printer, "printer", "1", 2);

        MClass* author = NewClass(m_shop, "Author");
        Attribute(author, "born", integer, 1);

        MClass* invoice = NewClass(m_billing, "Invoice");
        Attribute(invoice, "total", real, 3, "0");
        Operation(invoice, "amount", real, 1);
        // Named by its type text only, in another package.
        Attribute(invoice, "storedOn", "Shelf", 3);
        MClass* customer = NewClass(m_billing, "Customer");
        Attribute(customer, "number", integer, 1);
        Parameter(Operation(customer, "merge", "", 1), "other", Reference("Customer"));
        Parameter(Operation(invoice, "send", "", 1), "buyer", Reference("Customer"));
        MClass* line = NewClass(m_billing, "Line");
        Attribute(line, "amount", real, 1);

        MClass* shelf = NewClass(m_catalog, "Shelf");
        Attribute(shelf, "row", integer, 1);

        // Both ways: a book knows its invoices, an invoice its one book.
        Associate(book, "book", "1", true, invoice, "invoices", "*");
        // One way each: an invoice's customer (1), a rare book's appraisal
        // invoice (0..1), a customer's wishes (*).
        Associate(invoice, "", "*", false, customer, "customer", "1");
        Associate(rareBook, "", "", false, invoice, "appraisal", "0..1");
        Associate(customer, "", "", false, product, "wishes", "*");
        // Both ways across the packages, 0..1 against *.
        Associate(customer, "fans", "*", true, book, "favourite", "0..1");
        // Shared: a book has one or more authors; composite: an invoice has
        // two to five lines.
        Associate(book, "", "", false, author, "authors", "1..*", 1);
        Associate(invoice, "", "", false, line, "lines", "2..5", 2);
    }

    MModel& m_model;
    const ConstructLanguage& m_language;
    std::map<wxString, MClass*> m_classes;
    MPackage* m_shop = nullptr;
    MPackage* m_billing = nullptr;
    MPackage* m_catalog = nullptr;
};

} // namespace kvtest
