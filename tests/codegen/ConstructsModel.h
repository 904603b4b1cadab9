#pragma once
// A model that holds every construct a user draws in a class diagram, built
// the way the user builds it (no tags, default settings), once per language
// with that language's names of the basic types: two nested packages with a
// dependency between them, an interface, an abstract class that realizes it,
// a generalization chain of three, static and read-only members of every
// visibility, an enumeration used as an attribute type, a nested class, a
// generic class and associations of multiplicity 1, 0..1 and * navigable
// both ways and one way, also across the two packages.

#include "GoldenModel.h"
#include "model/MDependency.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace kv_test_constructs {

// The basic type names of one language.
struct LanguageTypes
{
    int code;  // 1 C++, 2 Java, 3 C#, 4 C, 5 VB.Net
    const char* integer;
    const char* real;
    const char* boolean;
};

inline const LanguageTypes kCppTypes{1, "int", "double", "bool"};
inline const LanguageTypes kJavaTypes{2, "int", "double", "boolean"};
inline const LanguageTypes kCSharpTypes{3, "int", "double", "bool"};
inline const LanguageTypes kCTypes{4, "int", "double", "int"};
inline const LanguageTypes kVBTypes{5, "Integer", "Double", "Boolean"};

inline std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Runs a program (argument vector, no shell) with both its output streams
// going to `log`; its exit status, -1 when it could not be started, 127 when
// the program is not installed.
inline int RunTool(std::vector<std::string> args, const wxString& log)
{
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string logPath = Utf8(log);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return started == ENOENT ? 127 : -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class ConstructsModel : public GeneratedModel
{
protected:
    // The classes the model holds, by name; nested ones too.
    std::map<wxString, MClass*> m_classes;

    MClass* Class(const wxString& name) { return m_classes.at(name); }

    // The top-level classes and interfaces, which get files of their own.
    std::vector<MClass*> TopLevelClasses()
    {
        std::vector<MClass*> top;
        for (const auto& [name, cls] : m_classes)
            if (!cls->IsInnerClass())
                top.push_back(cls);
        return top;
    }

    MClass* Add(MContainer* owner, const wxString& name, MElementKind kind = MKind::Class)
    {
        MClass* cls = AddClass(owner, name, kind);
        m_classes[name] = cls;
        return cls;
    }

    MAssociation* Associate(MClass* from, const wxString& fromRole, const wxString& fromMultiplicity,
                            bool fromNavigable, MClass* to, const wxString& toRole,
                            const wxString& toMultiplicity)
    {
        MAssociation* association = AddAssociation(from, to, toRole, toMultiplicity);
        association->m_end1.m_name = fromRole;
        association->m_end1.m_multiplicity = fromMultiplicity;
        association->m_end1.m_navigable = fromNavigable;
        return association;
    }

    void Build(const LanguageTypes& types)
    {
        Settings().codeLanguage = types.code;
        const wxString integer = types.integer;
        const wxString real = types.real;
        const wxString boolean = types.boolean;

        MPackage* shop = AddPackage(DesignView(), "shop");
        MPackage* billing = AddPackage(shop, "billing");
        auto* uses = new MDependency(wxString());
        uses->m_sourceUuid = shop->m_uuid;
        uses->m_targetUuid = billing->m_uuid;
        EXPECT_TRUE(shop->AddOwned(uses, true));
        Model().ConnectRelationship(uses, true);

        MClass* color = Add(shop, "Color");
        color->SetStereotype("enumeration");
        Attribute(color, "Red", "", 1);
        Attribute(color, "Green", "", 1);
        Attribute(color, "Blue", "", 1);

        MClass* priced = Add(shop, "Priced", MKind::Interface);
        MOperation* price = Operation(priced, "price", real, 1);
        price->m_isAbstract = true;
        MOperation* discount = Operation(priced, "discount", "", 1);
        discount->m_isAbstract = true;
        AddParameter(discount, "percent", integer);

        MClass* product = Add(shop, "Product");
        product->m_isAbstract = true;
        AddGeneralization(product, priced, MKind::Realization);
        // A static, a read-only and a static read-only member of every
        // visibility.
        const std::pair<int, const char*> visibilities[] = {
            {1, "Public"}, {2, "Protected"}, {3, "Private"}, {4, "Package"}};
        for (const auto& [visibility, word] : visibilities) {
            Attribute(product, "counter" + wxString(word), integer, visibility, "0", true);
            Attribute(product, "limit" + wxString(word), integer, visibility, "10")->m_changeability = 1;
            MAttribute* constant = Attribute(product, "max" + wxString(word), integer, visibility, "99", true);
            constant->m_changeability = 1;
        }
        Attribute(product, "name", integer, 3);
        MAttribute* tint = Attribute(product, "tint", "Color", 2);
        tint->m_typeUuid = color->m_uuid;
        Attribute(product, "available", boolean, 3);
        MOperation* describe = Operation(product, "describe", integer, 1);
        describe->m_isAbstract = true;
        MOperation* count = Operation(product, "count", integer, 1);
        count->m_ownerScope = 1;
        Operation(product, "isAvailable", boolean, 1);
        MOperation* rename = Operation(product, "rename", "", 2);
        AddParameter(rename, "newName", integer);
        MClass* label = Add(product, "Label");
        Attribute(label, "size", integer, 1);
        Operation(label, "width", integer, 1);

        MClass* book = Add(shop, "Book");
        AddGeneralization(book, product);
        Operation(book, "price", real, 1);
        AddParameter(Operation(book, "discount", "", 1), "percent", integer);
        Operation(book, "describe", integer, 1);
        Attribute(book, "pages", integer, 3, "0");

        MClass* rareBook = Add(shop, "RareBook");
        AddGeneralization(rareBook, book);
        Operation(rareBook, "price", real, 1);
        Attribute(rareBook, "signed", boolean, 1);

        MClass* box = Add(shop, "Box");
        box->m_isTemplate = true;
        AddParameter(box, "T", "");
        Attribute(box, "item", "T", 3);
        Operation(box, "isEmpty", boolean, 1);

        MClass* invoice = Add(billing, "Invoice");
        Attribute(invoice, "total", real, 3, "0");
        Operation(invoice, "amount", real, 1);
        MClass* customer = Add(billing, "Customer");
        Attribute(customer, "number", integer, 1);

        // Both ways: a book knows its invoices, an invoice its one book.
        Associate(book, "book", "1", true, invoice, "invoices", "*");
        // One way each: an invoice's customer (1), a rare book's appraisal
        // invoice (0..1), a customer's wishes (*).
        Associate(invoice, "", "*", false, customer, "customer", "1");
        Associate(rareBook, "", "", false, invoice, "appraisal", "0..1");
        Associate(customer, "", "", false, product, "wishes", "*");
        // Both ways across the packages, 0..1 against *.
        Associate(customer, "fans", "*", true, book, "favourite", "0..1");
    }

    // Every generated file below the source directory, by its relative path.
    std::map<wxString, std::string> GeneratedFiles() const
    {
        std::map<wxString, std::string> files;
        const wxString root = SourceDir();
        if (!wxDirExists(root))
            return files;
        wxArrayString paths;
        wxDir::GetAllFiles(root, &paths);
        for (const wxString& path : paths)
            files[path.Mid(root.length() + 1)] = ReadBytes(path);
        return files;
    }

    std::string AllFilesText() const
    {
        std::string text;
        for (const auto& [name, bytes] : GeneratedFiles())
            text += "---- " + Utf8(name) + "\n" + bytes;
        return text;
    }
};

} // namespace kv_test_constructs
