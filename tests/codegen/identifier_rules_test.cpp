// Names the languages accept, and the generators' report of every model name
// they write that the language does not accept: once per element, with the
// element's kind and name as the user knows them.

#include "GoldenModel.h"
#include "codegen/AX_GeneModuleC.h"
#include "codegen/AX_GeneModuleCSharp.h"
#include "codegen/AX_GeneModuleJava.h"
#include "codegen/AX_GeneModuleVBNet.h"
#include "codegen/IdentifierRules.h"

namespace {

struct NameCase
{
    int language;
    const char* name;
    bool legal;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.language << " '" << c.name << "'";
}

class Identifier : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(Identifier, IsLegalByTheLanguagesRules)
{
    EXPECT_EQ(IsLegalIdentifier(GetParam().language, wxString::FromUTF8(GetParam().name)), GetParam().legal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Identifier,
    ::testing::Values(
        NameCase{1, "Book", true}, NameCase{1, "_count2", true}, NameCase{1, "Bit of", false},
        NameCase{1, "2nd", false}, NameCase{1, "m_java.lang.Class", false}, NameCase{1, "class", false},
        NameCase{1, "Größe", true}, NameCase{1, "price€", false}, NameCase{1, "$cost", false},
        NameCase{1, "", false}, NameCase{4, "class", true}, NameCase{4, "restrict", false},
        NameCase{2, "$cost", true}, NameCase{2, "_", false}, NameCase{2, "null", false},
        NameCase{2, "goto", false}, NameCase{2, "string", true}, NameCase{2, "EA Model", false},
        NameCase{3, "string", false}, NameCase{3, "@string", true}, NameCase{3, "@Bit of", false},
        NameCase{3, "var", true}, NameCase{5, "Class", false}, NameCase{5, "CLASS", false},
        NameCase{5, "[Class]", true}, NameCase{5, "_", false}, NameCase{5, "_x", true},
        NameCase{5, "Bit-of", false}));

struct ReportCase
{
    int language;
    const char* name;
    std::vector<std::string> problems;
};

void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.name;
}

class NameReport : public GeneratedModel, public ::testing::WithParamInterface<ReportCase>
{
protected:
    // Generates every class twice in one run, the way the code manager
    // drives a generator; the lines the run reports.
    std::vector<std::string> Run(const std::vector<MClass*>& classes)
    {
        AX_GeneModuleCpp cpp(m_manager);
        AX_GeneModuleJava java(m_manager);
        AX_GeneModuleCSharp csharp(m_manager);
        AX_GeneModuleC c(m_manager);
        AX_GeneModuleVBNet vbnet(m_manager);
        AX_GeneModuleBase* generators[] = {&cpp, &java, &csharp, &c, &vbnet};
        AX_GeneModuleBase& generator = *generators[GetParam().language - 1];
        generator.SetIndent(3);
        generator.BeginRun();
        for (int pass = 0; pass < 2; ++pass)
            for (MClass* cls : classes) {
                bool ok = false;
                switch (GetParam().language) {
                case 1: ok = cpp.WriteHeaderFile(*cls) && cpp.WriteImplementationFile(*cls); break;
                case 2: ok = java.GenerateClass(*cls); break;
                case 3: ok = csharp.GenerateClass(*cls); break;
                case 4: ok = c.WriteHeaderFile(*cls) && c.WriteImplementationFile(*cls); break;
                default: ok = vbnet.GenerateClass(*cls); break;
                }
                EXPECT_TRUE(ok) << cls->m_name;
            }
        std::vector<std::string> lines;
        for (const wxString& line : generator.GetNameProblems())
            lines.push_back(std::string(line.utf8_str()));
        generator.EndRun();
        return lines;
    }
};

// The shapes of real imported models: a package "EA Model", an attribute
// "java.lang.Class", a class "Bit of", a parameter with a blank; beside
// them names every language accepts, which are not reported.
TEST_P(NameReport, ListsEachIllegalNameOnce)
{
    MPackage* model = AddPackage(DesignView(), "EA Model");
    MClass* bit = AddClass(model, "Bit of");
    Attribute(bit, "java.lang.Class", "int", 3);
    Attribute(bit, "size", "int", 3);
    AddParameter(Operation(bit, "resize", "void", 1), "new size", "int");
    MClass* good = AddClass(model, "Good");
    Operation(good, "run", "void", 1);
    AddAssociation(good, bit, "my part", "1");
    EXPECT_EQ(Run({bit, good}), GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, NameReport,
    ::testing::Values(
        ReportCase{1, "Cpp",
                   {"Class 'Bit of': not a valid C++ name", "Attribute 'java.lang.Class': not a valid C++ name",
                    "Parameter 'new size': not a valid C++ name",
                    "Association end 'my part': not a valid C++ name"}},
        // Java alone writes the packages, in its package line.
        ReportCase{2, "Java",
                   {"Class 'Bit of': not a valid Java name", "Package 'EA Model': not a valid Java name",
                    "Attribute 'java.lang.Class': not a valid Java name",
                    "Parameter 'new size': not a valid Java name",
                    "Association end 'my part': not a valid Java name"}},
        ReportCase{3, "CSharp",
                   {"Class 'Bit of': not a valid C# name", "Attribute 'java.lang.Class': not a valid C# name",
                    "Parameter 'new size': not a valid C# name",
                    "Association end 'my part': not a valid C# name"}},
        ReportCase{4, "C",
                   {"Class 'Bit of': not a valid C name", "Attribute 'java.lang.Class': not a valid C name",
                    "Parameter 'new size': not a valid C name",
                    "Association end 'my part': not a valid C name"}},
        ReportCase{5, "VBNet",
                   {"Class 'Bit of': not a valid VB.Net name",
                    "Attribute 'java.lang.Class': not a valid VB.Net name",
                    "Parameter 'new size': not a valid VB.Net name",
                    "Association end 'my part': not a valid VB.Net name"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reserved words: where the generator escapes them (VB.Net operations in
// brackets) they are legal; a class named by one is not, nor a C# member
// without "@".
TEST_F(GeneratedModel, ReservedWordsCountWhereNothingEscapesThem)
{
    MClass* vbClass = AddClass(DesignView(), "Stepper");
    Operation(vbClass, "Next", "", 1);
    MClass* keyword = AddClass(DesignView(), "Class");
    AX_GeneModuleVBNet vbnet(m_manager);
    vbnet.BeginRun();
    vbnet.CheckNames(*vbClass);
    vbnet.CheckNames(*keyword);
    EXPECT_EQ(vbnet.GetNameProblems(), (std::vector<wxString>{"Class 'Class': not a valid VB.Net name"}));

    MClass* csClass = AddClass(DesignView(), "Holder");
    AddParameter(Operation(csClass, "Put", "void", 1), "object", "int");
    AddParameter(Operation(csClass, "Take", "void", 1), "@object", "int");
    // An indexer, an operator and an explicit interface implementation.
    AddConstraint(Operation(csClass, "this", "int", 1), "indexor");
    Operation(csClass, "operator +", "Holder", 1);
    Operation(csClass, "IDisposable.Dispose", "void", 1);
    AX_GeneModuleCSharp csharp(m_manager);
    csharp.BeginRun();
    csharp.CheckNames(*csClass);
    EXPECT_EQ(csharp.GetNameProblems(), (std::vector<wxString>{"Parameter 'object': not a valid C# name"}));
}

} // namespace
