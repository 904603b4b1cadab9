// A class that realizes an interface without declaring its operations gets
// a stub of each, so that it compiles: in Java, C# and C++, each body in a
// METHOD block under the interface operation's key, the user's code in it
// kept by the next generation and made the live body of the operation once
// the class declares it itself. The stubs end with the comment that keeps reverse
// engineering from taking them for operations of the class.

#include "GoldenModel.h"
#include "codegen/AX_GeneModuleCSharp.h"
#include "codegen/AX_GeneModuleJava.h"

#include <wx/filefn.h>

#include <functional>
#include <memory>

namespace {

struct StubCase
{
    const char* name;
    int language;
    // The file the class's stubs go to, below the source directory.
    const char* file;
    // The stub of pages(): int, up to its block's begin marker.
    const char* pagesHead;
    // What a new stub block of pages() holds.
    const char* pagesBody;
    // The stub of print(), up to its block's begin marker.
    const char* printHead;
    // The header's declaration of the pages() stub (C++ only).
    const char* declaration;
};

void PrintTo(const StubCase& c, std::ostream* os) { *os << c.name; }

class InterfaceStubs : public GeneratedModel, public ::testing::WithParamInterface<StubCase>
{
protected:
    void SetUp() override
    {
        GeneratedModel::SetUp();
        Settings().codeLanguage = GetParam().language;
        m_printable = AddClass(DesignView(), "Printable", MKind::Interface);
        m_print = Operation(m_printable, "print", "", 1);
        m_print->m_isAbstract = true;
        m_pages = Operation(m_printable, "pages", "int", 1);
        m_pages->m_isAbstract = true;
        m_printer = AddClass(DesignView(), "Printer");
        AddGeneralization(m_printer, m_printable, MKind::Realization);
    }

    bool GenerateClass(MClass& cls, AX_GeneModuleBase** used = nullptr)
    {
        m_cpp = std::make_unique<AX_GeneModuleCpp>(m_manager);
        m_java = std::make_unique<AX_GeneModuleJava>(m_manager);
        m_csharp = std::make_unique<AX_GeneModuleCSharp>(m_manager);
        AX_GeneModuleCpp& cpp = *m_cpp;
        AX_GeneModuleJava& java = *m_java;
        AX_GeneModuleCSharp& csharp = *m_csharp;
        AX_GeneModuleBase* generators[] = {&cpp, &java, &csharp};
        AX_GeneModuleBase& generator = *generators[GetParam().language - 1];
        if (used)
            *used = &generator;
        generator.SetIndent(3);
        generator.SetMarkerLevel(2);
        switch (GetParam().language) {
        case 1: return cpp.WriteHeaderFile(cls) && cpp.WriteImplementationFile(cls);
        case 2: return java.GenerateClass(cls);
        default: return csharp.GenerateClass(cls);
        }
    }
    std::string File(const char* name) const { return ReadBytes(SourceDir() + "/" + name); }
    static std::string Key(const MElement* element) { return std::string(element->m_uuid.utf8_str()); }
    static size_t Count(const std::string& text, const std::string& part)
    {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }
    std::string Block(const std::string& head, const MElement* key) const
    {
        return head + std::string("//#UBLK-BEG-METHOD ") + Key(key) + "\n";
    }

    std::unique_ptr<AX_GeneModuleCpp> m_cpp;
    std::unique_ptr<AX_GeneModuleJava> m_java;
    std::unique_ptr<AX_GeneModuleCSharp> m_csharp;
    MClass* m_printable = nullptr;
    MOperation* m_print = nullptr;
    MOperation* m_pages = nullptr;
    MClass* m_printer = nullptr;
};

TEST_P(InterfaceStubs, EachLackingOperationGetsOneStubWhoseBodyIsKept)
{
    const StubCase& c = GetParam();
    ASSERT_TRUE(GenerateClass(*m_printer));
    std::string text = File(c.file);
    EXPECT_EQ(Count(text, Block(c.printHead, m_print)), 1u) << text;
    const std::string pages = Block(c.pagesHead, m_pages) + c.pagesBody + "//#UBLK-END-METHOD\n";
    ASSERT_EQ(Count(text, pages), 1u) << text;
    if (*c.declaration) {
        const std::string header = File("Printer.h");
        EXPECT_EQ(Count(header, c.declaration), 1u) << header;
    }

    // The user writes the body; the next generation keeps it.
    const std::string written = std::string("{\n   return 42;\n}\n") + (c.language == 1 ? "" : "   ");
    text.replace(text.find(pages) + Block(c.pagesHead, m_pages).size(), std::string(c.pagesBody).size(),
                 written);
    WriteBytes(SourceDir() + "/" + c.file, text);
    ASSERT_TRUE(GenerateClass(*m_printer));
    text = File(c.file);
    EXPECT_EQ(Count(text, Block(c.pagesHead, m_pages) + written + "//#UBLK-END-METHOD\n"), 1u) << text;

    // Once the class declares the operation itself, the stub is gone and
    // the user's code is the live body of the class's own operation: no
    // removed-methods section, no warning.
    MOperation* own = Operation(m_printer, "pages", "int", 1);
    AX_GeneModuleBase* used = nullptr;
    ASSERT_TRUE(GenerateClass(*m_printer, &used));
    EXPECT_FALSE(used->HasRemovedMethods());
    text = File(c.file);
    EXPECT_EQ(Count(text, Block(c.pagesHead, m_pages)), 0u) << text;
    EXPECT_EQ(Count(text, "uuid=" + Key(m_pages)), 0u) << text;
    EXPECT_EQ(Count(text, "//#UBLK-BEG-METHOD " + Key(own) + "\n" + written + "//#UBLK-END-METHOD\n"), 1u)
        << text;
    EXPECT_EQ(Count(text, "return 42;"), 1u) << text;
    EXPECT_EQ(Count(text, Block(c.printHead, m_print)), 1u) << text;

    // A stub left as it was written becomes the operation's body without
    // the marker that hides a stub from reverse engineering.
    MOperation* print = Operation(m_printer, "print", "", 1);
    ASSERT_TRUE(GenerateClass(*m_printer, &used));
    EXPECT_FALSE(used->HasRemovedMethods());
    text = File(c.file);
    EXPECT_EQ(Count(text, "//#UBLK-BEG-METHOD " + Key(m_print)), 0u) << text;
    EXPECT_EQ(Count(text, "//#UBLK-BEG-METHOD " + Key(print)), 1u) << text;
    EXPECT_EQ(Count(text, "//+noeng"), 0u) << text;
    // The next generation writes the same bytes.
    ASSERT_TRUE(GenerateClass(*m_printer));
    EXPECT_EQ(File(c.file), text);
}

TEST_P(InterfaceStubs, WhatABaseDefinesOrAnAbstractClassLeavesGetsNone)
{
    const StubCase& c = GetParam();
    // A base class that realizes Printable too defines pages(); the
    // interface that Printable extends adds clear(), which nobody defines.
    MClass* base = AddClass(DesignView(), "Base");
    Operation(base, "pages", "int", 1);
    AddGeneralization(base, m_printable, MKind::Realization);
    AddGeneralization(m_printer, base);
    MClass* clearable = AddClass(DesignView(), "Clearable", MKind::Interface);
    MOperation* clear = Operation(clearable, "clear", "", 1);
    clear->m_isAbstract = true;
    AddGeneralization(m_printable, clearable);
    ASSERT_TRUE(GenerateClass(*m_printer));
    std::string text = File(c.file);
    EXPECT_EQ(Count(text, "//#UBLK-BEG-METHOD " + Key(m_pages)), 0u) << text;
    EXPECT_EQ(Count(text, "//#UBLK-BEG-METHOD " + Key(m_print)), 1u) << text;
    EXPECT_EQ(Count(text, "//#UBLK-BEG-METHOD " + Key(clear)), 1u) << text;

    // A new file of the class made abstract.
    m_printer->m_isAbstract = true;
    ASSERT_TRUE(wxRemoveFile(SourceDir() + "/" + c.file));
    ASSERT_TRUE(GenerateClass(*m_printer));
    text = File(c.file);
    // No stub bodies (C# declares what it leaves abstract, marked too).
    EXPECT_EQ(Count(text, "}  //+noeng\n"), 0u) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, InterfaceStubs,
    ::testing::Values(
        StubCase{"Cpp", 1, "Printer.cpp", "int Printer::pages()\n", "{\n   return {};\n}  //+noeng\n",
                 "void Printer::print()\n", "   virtual int pages();  //+noeng\n"},
        StubCase{"Java", 2, "Printer.java", "   public int pages()\n   ",
                 "   {\n      return 0;\n   }  //+noeng\n   ", "   public void print()\n   ", ""},
        StubCase{"CSharp", 3, "Printer.cs", "   public int pages()\n   ",
                 "   {\n      return default(int);\n   }  //+noeng\n   ", "   public void print()\n   ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct GenericStubCase
{
    const char* name;
    int language;
    const char* file;
    const char* typeParameters;
    const char* head;
};

void PrintTo(const GenericStubCase& c, std::ostream* os) { *os << c.name; }

class GenericInterfaceStub : public GeneratedModel, public ::testing::WithParamInterface<GenericStubCase>
{
};

// The stub of a generic operation keeps its type parameters, or it neither
// compiles nor implements the interface's operation.
TEST_P(GenericInterfaceStub, KeepsItsTypeParameters)
{
    const GenericStubCase& c = GetParam();
    Settings().codeLanguage = c.language;
    MClass* source = AddClass(DesignView(), "Source", MKind::Interface);
    MOperation* first = Operation(source, "first", "T", 1);
    first->m_isAbstract = true;
    first->SetTag("functempl", c.typeParameters);
    MClass* reader = AddClass(DesignView(), "Reader");
    AddGeneralization(reader, source, MKind::Realization);
    AX_GeneModuleJava java(m_manager);
    AX_GeneModuleCSharp csharp(m_manager);
    AX_GeneModuleBase& generator = c.language == 2 ? static_cast<AX_GeneModuleBase&>(java) : csharp;
    generator.SetIndent(3);
    ASSERT_TRUE(c.language == 2 ? java.GenerateClass(*reader) : csharp.GenerateClass(*reader));
    const std::string text = ReadBytes(SourceDir() + "/" + c.file);
    EXPECT_NE(text.find(c.head), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, GenericInterfaceStub,
    ::testing::Values(GenericStubCase{"Java", 2, "Reader.java", "<T>", "   public <T> T first()\n"},
                      GenericStubCase{"CSharp", 3, "Reader.cs", "<T> where T : new()",
                                      "   public T first<T>() where T : new()\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct BoundStubCase
{
    const char* name;
    int language;
    const char* file;
    const char* head;
};

void PrintTo(const BoundStubCase& c, std::ostream* os) { *os << c.name; }

class BoundInterfaceStub : public GeneratedModel, public ::testing::WithParamInterface<BoundStubCase>
{
};

// A generic interface realized with bound arguments ("bind Item"): its
// template parameters stand for the arguments in the stubs, as the class
// implements the bound interface.
TEST_P(BoundInterfaceStub, TypesTheBoundArguments)
{
    const BoundStubCase& c = GetParam();
    Settings().codeLanguage = c.language;
    MClass* ordered = AddClass(DesignView(), "Ordered", MKind::Interface);
    AddParameter(ordered, "T", "");
    MOperation* compare = Operation(ordered, "compare", "T", 1);
    compare->m_isAbstract = true;
    AddParameter(compare, "other", "T");
    MClass* item = AddClass(DesignView(), "Item");
    AddConstraint(AddGeneralization(item, ordered, MKind::Realization), "bind Item");
    AX_GeneModuleCpp cpp(m_manager);
    AX_GeneModuleJava java(m_manager);
    AX_GeneModuleCSharp csharp(m_manager);
    AX_GeneModuleBase* generators[] = {&cpp, &java, &csharp};
    generators[c.language - 1]->SetIndent(3);
    bool ok = false;
    switch (c.language) {
    case 1: ok = cpp.WriteHeaderFile(*item) && cpp.WriteImplementationFile(*item); break;
    case 2: ok = java.GenerateClass(*item); break;
    default: ok = csharp.GenerateClass(*item); break;
    }
    ASSERT_TRUE(ok);
    const std::string text = ReadBytes(SourceDir() + "/" + c.file);
    EXPECT_NE(text.find(c.head), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, BoundInterfaceStub,
    ::testing::Values(BoundStubCase{"CppHeader", 1, "Item.h", "   virtual Item compare(Item other);  //+noeng\n"},
                      BoundStubCase{"CppDefinition", 1, "Item.cpp", "\nItem Item::compare(Item other)\n"},
                      BoundStubCase{"Java", 2, "Item.java", "   public Item compare(Item other)\n"},
                      BoundStubCase{"CSharp", 3, "Item.cs", "   public Item compare(Item other)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class NoexceptInterfaceStub : public GeneratedModel
{
};

// An implementation of a noexcept operation must be noexcept too, or the
// compiler rejects it: the stub's declaration and definition both say so.
TEST_F(NoexceptInterfaceStub, StubsStayNoexcept)
{
    Settings().codeLanguage = 1;
    MClass* sized = AddClass(DesignView(), "Sized", MKind::Interface);
    MOperation* size = Operation(sized, "size", "int", 1);
    size->m_isAbstract = true;
    AddConstraint(size, "noexcept");
    MOperation* fits = Operation(sized, "fits", "bool", 1);
    fits->m_isAbstract = true;
    AddConstraint(fits, "noexcept(sizeof(int) > 2)");
    MClass* box = AddClass(DesignView(), "Box");
    AddGeneralization(box, sized, MKind::Realization);
    AX_GeneModuleCpp cpp(m_manager);
    cpp.SetIndent(3);
    ASSERT_TRUE(cpp.WriteHeaderFile(*box) && cpp.WriteImplementationFile(*box));
    const std::string header = ReadBytes(SourceDir() + "/Box.h");
    const std::string implementation = ReadBytes(SourceDir() + "/Box.cpp");
    EXPECT_NE(header.find("   virtual int size() noexcept;  //+noeng\n"), std::string::npos) << header;
    EXPECT_NE(header.find("   virtual bool fits() noexcept(sizeof(int) > 2);  //+noeng\n"), std::string::npos)
        << header;
    EXPECT_NE(implementation.find("\nint Box::size() noexcept\n"), std::string::npos) << implementation;
    EXPECT_NE(implementation.find("\nbool Box::fits() noexcept(sizeof(int) > 2)\n"), std::string::npos)
        << implementation;
}

} // namespace
