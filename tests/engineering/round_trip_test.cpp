// Code engineering end to end through the code manager with the real front
// ends: a model generated in each language and imported into a fresh model
// gives the same classes, members and inheritance; an analysis of the
// generated files leaves the model as it was and keeps operation identities.

#include "codegen/CodegenFixture.h"
#include "engineering/AX_CodeManager.h"
#include "model/MAssociation.h"
#include "model/MAttribute.h"
#include "model/MDirectedRelationship.h"
#include "model/MOperation.h"
#include "support/FakePrompt.h"
#include "engineering/TemplateModel.h"

#include <wx/filefn.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace {

using kvtest::ThePrompt;

// The type names of one language that the test model uses.
struct RoundTripLanguage
{
    int language;
    const char* name;
    const char* integer;
    const char* real;
    const char* boolean;
    const char* filter;
};

const RoundTripLanguage kLanguages[] = {
    {1, "Cpp", "int", "double", "bool", "*.h"},
    {2, "Java", "int", "double", "boolean", "*.java"},
    {3, "CSharp", "int", "double", "bool", "*.cs"},
    {4, "C", "int", "double", "int", "*.h"},
    {5, "VBNet", "Integer", "Double", "Boolean", "*.vb"},
};

void PrintTo(const RoundTripLanguage& c, std::ostream* os) { *os << c.name; }

bool IsClassKind(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

// Text with the blanks taken out, and "." for "::": C++ writes scopes one
// way, the other languages the other, and type texts come back without the
// blanks the generators put around '<', '*' and ','.
wxString Normal(wxString text)
{
    text.Replace("::", ".");
    wxString out;
    for (const wxUniChar c : text)
        if (c != ' ' && c != '\t')
            out += c;
    return out;
}

// One line per class, attribute, operation and inheritance link below the
// container, each prefixed with the class's name path below the root, sorted.
class ModelDump
{
public:
    ModelDump(MModel& model, const wxString& rootName) : m_model(model), m_rootName(rootName) {}

    std::multiset<wxString> Lines(MContainer& container)
    {
        std::multiset<wxString> lines;
        Walk(container, wxString(), lines);
        return lines;
    }

    // Attribute lines of the class at `path`, by name.
    bool skipOperations = false;

private:
    void Walk(MContainer& container, const wxString& prefix, std::multiset<wxString>& lines)
    {
        for (MElement* member : container.m_members) {
            if (member->m_kind == MKind::Package) {
                Walk(*static_cast<MContainer*>(member), prefix + member->m_name + ".", lines);
                continue;
            }
            if (!IsClassKind(member))
                continue;
            auto* cls = static_cast<MClass*>(member);
            const wxString name = prefix + cls->m_name;
            lines.insert(name + (cls->m_kind == MKind::Interface ? " interface" : " class"));
            for (size_t i = 0; i < cls->m_attributes.size(); ++i) {
                const MAttribute* attribute = cls->AttributeAt(i);
                lines.insert(name + " attribute " + attribute->m_name + ": " + Normal(attribute->m_typeText));
            }
            for (size_t i = 0; i < cls->m_operations.size(); ++i) {
                const MOperation* operation = cls->OperationAt(i);
                wxString text = name + " operation " + operation->m_name + "(";
                for (size_t p = 0; p < operation->m_parameters.size(); ++p) {
                    const MElement* parameter = operation->m_parameters[p].get();
                    text += (p ? ", " : "") + parameter->m_name + ": " + Normal(parameter->m_typeText);
                }
                lines.insert(text + "): " + Normal(operation->m_typeText));
            }
            for (const wxString uuid : cls->m_links) {
                auto* link = dynamic_cast<MDirectedRelationship*>(m_model.FindElement(uuid));
                if (!link || link->m_sourceUuid != cls->m_uuid)
                    continue;
                const MElement* target = m_model.FindElement(link->m_targetUuid);
                const wxString targetName = target ? target->m_name : wxString("?");
                if (link->m_kind == MKind::Generalization)
                    lines.insert(name + " generalizes to " + targetName);
                else if (link->m_kind == MKind::Realization)
                    lines.insert(name + " realizes " + targetName);
            }
            Walk(*cls, name + ".", lines);
        }
    }

    MModel& m_model;
    wxString m_rootName;
};

std::string Joined(const std::multiset<wxString>& lines)
{
    wxString text;
    for (const wxString& line : lines)
        text += line + "\n";
    return std::string(text.utf8_str());
}

class RoundTrip : public CodegenFixture, public ::testing::WithParamInterface<RoundTripLanguage>
{
protected:
    void SetUp() override
    {
        CodegenFixture::SetUp();
        const RoundTripLanguage& c = GetParam();
        Settings().codeLanguage = c.language;
        // A generic collection, so the type of a to-many member names its class.
        Settings().listJava = "Vector<>";
        m_shop = AddPackage(DesignView(), "shop");
        m_parts = AddPackage(m_shop, "parts");

        m_priced = AddClass(m_shop, "Priced", MKind::Interface);
        AddOperation(m_priced, "price", c.real);
        m_entity = AddClass(m_shop, "Entity");
        AddAttribute(m_entity, "id", c.integer, 1);
        AddOperation(m_entity, "describe", "void");
        m_customer = AddClass(m_shop, "Customer");
        AddAttribute(m_customer, "age", c.integer, 1);
        m_item = AddClass(m_parts, "Item");
        AddAttribute(m_item, "weight", c.real, 1);
        AddParameter(AddOperation(m_item, "weigh", c.real), "scale", c.real);

        m_order = AddClass(m_shop, "Order");
        AddAttribute(m_order, "total", c.real, 1);
        MOperation* ship = AddOperation(m_order, "ship", c.boolean);
        AddParameter(ship, "count", c.integer);
        AddParameter(ship, "express", c.boolean);
        AddOperation(m_order, "price", c.real);
        MClass* line = AddClass(m_order, "Line");
        AddAttribute(line, "quantity", c.integer, 1);
        AddGeneralization(m_order, m_entity);
        AddGeneralization(m_order, m_priced, MKind::Realization);
        AddAssociation(m_order, m_item, "items", "*");
        AddAssociation(m_order, m_customer, "customer", "1");
    }

    void Generate(AX_CodeManager& manager)
    {
        ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 5", "Information");
        ASSERT_TRUE(manager.GenerateCode(m_shop, GetParam().language));
        ThePrompt().VerifyAndClear();
    }

    // Imports every generated file of the language into a fresh model, below
    // its DesignView or into its root. The shipped model templates hold no
    // DesignView: Import Code then goes into the root, whose classes the
    // model names "root::Order".
    std::multiset<wxString> ImportIntoFreshModel(AX_ModelManager& fresh, int expectedClasses,
                                                 bool intoTemplateRoot = false, const char* filter = nullptr)
    {
        EXPECT_TRUE(fresh.NewModel(false));
        MModel& model = *fresh.GetModel();
        if (intoTemplateRoot) {
            EXPECT_TRUE(model.DeleteElement(FreshDesignView(fresh)->m_uuid));
            // The shipped templates name their root after the language.
            model.GetRoot()->SetName(wxString(GetParam().name) + "Model", true);
        }
        model.GetProperties().codeLanguage = GetParam().language;
        model.GetProperties().usePreprocessor = false;
        wxArrayString files;
        EXPECT_TRUE(AX_CodeManager::CollectSourceFiles(SourceDir(), filter ? filter : GetParam().filter, true, files));
        AX_CodeManager manager(&fresh);
        if (GetParam().language == 1 || GetParam().language == 4)
            ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm",
                                      GetParam().language == 1 ? wxYES : wxNO);
        ThePrompt().ExpectMessage(
            wxString::Format("Code reverse engineered successfully.\nClasses: %d", expectedClasses),
            "Information");
        MPackage* target = intoTemplateRoot ? model.GetRoot() : FreshDesignView(fresh);
        EXPECT_TRUE(manager.ImportCode(target, SourceDir(), "", true, true, false, files));
        ThePrompt().VerifyAndClear();
        ModelDump dump(model, target->m_name);
        return dump.Lines(*target);
    }

    static MPackage* FreshDesignView(AX_ModelManager& manager)
    {
        for (MElement* member : manager.GetModel()->GetRoot()->m_members)
            if (member->m_name == "DesignView")
                return static_cast<MPackage*>(member);
        return nullptr;
    }

    // The lines the model holds, for comparing with itself after an analysis.
    std::multiset<wxString> Current()
    {
        ModelDump dump(Model(), "DesignView");
        return dump.Lines(*DesignView());
    }

    // The lines an import of the generated files is expected to give: the
    // model's. The key lines of the generated code carry what C++ and C
    // cannot say (an interface, C's bases), and every language gives the
    // association ends back as associations, which this dump does not list.
    std::multiset<wxString> ExpectedImport()
    {
        return Current();
    }

    MPackage* m_shop = nullptr;
    MPackage* m_parts = nullptr;
    MClass* m_priced = nullptr;
    MClass* m_entity = nullptr;
    MClass* m_customer = nullptr;
    MClass* m_item = nullptr;
    MClass* m_order = nullptr;
};

TEST_P(RoundTrip, ImportOfGeneratedFilesRebuildsTheModel)
{
    AX_CodeManager generator(&m_manager);
    Generate(generator);
    AX_ModelManager fresh;
    const std::multiset<wxString> imported = ImportIntoFreshModel(fresh, 6);
    EXPECT_EQ(Joined(imported), Joined(ExpectedImport()));
}

// Every class comes back once, with its members, as it does below DesignView.
TEST_P(RoundTrip, ImportIntoTheRootOfATemplateModelMakesEachClassOnce)
{
    AX_CodeManager generator(&m_manager);
    Generate(generator);
    AX_ModelManager fresh;
    const std::multiset<wxString> imported = ImportIntoFreshModel(fresh, 6, true);
    EXPECT_EQ(Joined(imported), Joined(ExpectedImport()));
}

// Generated files imported into another model in between change nothing the
// next generation of this model reports: no method was removed.
TEST_P(RoundTrip, RegenerationAfterAnImportElsewhereReportsNothingRemoved)
{
    AX_CodeManager generator(&m_manager);
    Generate(generator);
    const wxString path = generator.GetMethodSourcePath(*m_order);
    const std::string first = ReadBytes(path);
    AX_ModelManager fresh;
    ImportIntoFreshModel(fresh, 6);
    Generate(generator);
    EXPECT_EQ(ReadBytes(path), first);
}

// Every association of the classes below the container, as its two ends
// with what a user sees of them: class, role name, navigability,
// multiplicity, aggregation.
void CollectAssociations(MModel& model, MContainer& container, std::set<wxString>& seen,
                         std::multiset<wxString>& lines)
{
    const auto end = [&](const MAssociationEnd& e) {
        const MElement* type = model.FindElement(e.m_typeUuid);
        return wxString::Format("%s.%s%s[%s]%s", type ? type->m_name : wxString("?"), e.m_name,
                                e.m_navigable ? ">" : "", e.m_multiplicity,
                                e.m_aggregation == 2 ? " composite" : e.m_aggregation == 1 ? " shared" : "");
    };
    for (MElement* relationship : container.m_relationships) {
        auto* association = dynamic_cast<MAssociation*>(relationship);
        if (!association || association->m_kind != MKind::Association || !seen.insert(association->m_uuid).second)
            continue;
        wxString one = end(association->m_end1);
        wxString two = end(association->m_end2);
        if (two < one)
            std::swap(one, two);
        lines.insert(one + " -- " + two);
    }
    for (MElement* member : container.m_members)
        if (auto* inner = dynamic_cast<MContainer*>(member); inner && member->IsContainer())
            CollectAssociations(model, *inner, seen, lines);
}

std::multiset<wxString> AssociationLines(MModel& model, MContainer& container)
{
    std::set<wxString> seen;
    std::multiset<wxString> lines;
    CollectAssociations(model, container, seen, lines);
    return lines;
}

// A one-way association written before a two-way composite one between the
// same classes, and a self-association navigable both ways: the members of
// generated code pair by their key lines, whatever order they are read in.
TEST_P(RoundTrip, AssociationEndsPairByTheirKeyLines)
{
    MClass* whole = AddClass(m_shop, "Whole");
    MClass* part = AddClass(m_shop, "Part");
    AddAssociation(whole, part, "spare", "1");
    MAssociation* parts = AddAssociation(whole, part, "parts", "*", 2);
    parts->m_end1.m_name = "whole";
    parts->m_end1.m_navigable = true;
    parts->m_end1.m_multiplicity = "1";
    MClass* node = AddClass(m_shop, "Node");
    MAssociation* chain = AddAssociation(node, node, "next", "1");
    chain->m_end1.m_name = "previous";
    chain->m_end1.m_navigable = true;
    chain->m_end1.m_multiplicity = "1";
    const std::multiset<wxString> expected = AssociationLines(Model(), *m_shop);

    AX_CodeManager generator(&m_manager);
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 8", "Information");
    ASSERT_TRUE(generator.GenerateCode(m_shop, GetParam().language));
    ThePrompt().VerifyAndClear();
    AX_ModelManager fresh;
    ImportIntoFreshModel(fresh, 9);
    EXPECT_EQ(Joined(AssociationLines(*fresh.GetModel(), *FreshDesignView(fresh))), Joined(expected));
    
}

// The ends of the associations below the container whose class lies outside it.
std::vector<wxString> EndsOutside(MModel& model, MContainer& container)
{
    const auto below = [&](const MElement* element) {
        for (int depth = 0; element && depth < 32; ++depth) {
            if (element == &container)
                return true;
            element = model.FindElement(element->m_ownerUuid);
        }
        return false;
    };
    std::vector<wxString> outside;
    std::vector<MContainer*> open{&container};
    while (!open.empty()) {
        MContainer* next = open.back();
        open.pop_back();
        for (MElement* relationship : next->m_relationships)
            if (auto* association = dynamic_cast<MAssociation*>(relationship))
                for (const MAssociationEnd* end : {&association->m_end1, &association->m_end2})
                    if (!below(model.FindElement(end->m_typeUuid)))
                        outside.push_back(end->m_name);
        for (MElement* member : next->m_members)
            if (auto* inner = dynamic_cast<MContainer*>(member); inner && member->IsContainer())
                open.push_back(inner);
    }
    return outside;
}

// Import Code of the generated files into a new package of the model that
// holds their classes: the copy's associations tie the copy's classes, and
// the originals keep theirs.
TEST_P(RoundTrip, ImportBesideTheOriginalsTiesEveryEndToTheCopy)
{
    AX_CodeManager manager(&m_manager);
    Generate(manager);
    const std::multiset<wxString> originals = AssociationLines(Model(), *DesignView());
    const size_t links = m_order->m_links.size() + m_item->m_links.size() + m_customer->m_links.size();
    MPackage* copy = AddPackage(DesignView(), "copy");
    Settings().usePreprocessor = false;
    wxArrayString files;
    ASSERT_TRUE(AX_CodeManager::CollectSourceFiles(SourceDir(), GetParam().filter, true, files));
    if (GetParam().language == 1 || GetParam().language == 4)
        ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm",
                                  GetParam().language == 1 ? wxYES : wxNO);
    ThePrompt().ExpectMessage("Code reverse engineered successfully.\nClasses: 6", "Information");
    EXPECT_TRUE(manager.ImportCode(copy, SourceDir(), "", true, true, false, files));
    ThePrompt().VerifyAndClear();
    EXPECT_EQ(Joined(AssociationLines(Model(), *copy)), Joined(originals));
    EXPECT_EQ(EndsOutside(Model(), *copy), std::vector<wxString>());
    EXPECT_EQ(m_order->m_links.size() + m_item->m_links.size() + m_customer->m_links.size(), links);
}

// The generated code of a whole DesignView, its own classes in Java's
// "package DesignView;", imported into a new model made from the language's
// shipped template: each class once, its relationships on it, the box's
// count what the model then holds.
TEST_P(RoundTrip, ImportIntoAModelMadeFromTheShippedTemplateMakesEachClassOnce)
{
    MClass* invoice = AddClass(DesignView(), "Invoice");
    AddAttribute(invoice, "number", GetParam().integer, 1);
    AddGeneralization(invoice, m_entity);
    AddGeneralization(invoice, m_priced, MKind::Realization);
    AddAssociation(invoice, m_customer, "payer", "1");
    MClass* note = AddClass(DesignView(), "Note");
    AddAssociation(invoice, note, "notes", "*");
    const std::multiset<wxString> expected = ModelDump(Model(), "DesignView").Lines(*DesignView());
    const std::multiset<wxString> expectedEnds = AssociationLines(Model(), *DesignView());
    AX_CodeManager generator(&m_manager);
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 7", "Information");
    ASSERT_TRUE(generator.GenerateCode(DesignView(), GetParam().language));
    ThePrompt().VerifyAndClear();

    AX_ModelManager fresh;
    ASSERT_TRUE(kvtest::NewModelFromTemplate(fresh, wxString(GetParam().name) + "BaseModel.xkvt"));
    MModel& model = *fresh.GetModel();
    ASSERT_EQ(model.GetRoot()->m_name, wxString(GetParam().name) + "Model");
    model.GetProperties().usePreprocessor = false;
    wxArrayString files;
    ASSERT_TRUE(AX_CodeManager::CollectSourceFiles(SourceDir(), GetParam().filter, true, files));
    AX_CodeManager manager(&fresh);
    if (GetParam().language == 1 || GetParam().language == 4)
        ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm",
                                  GetParam().language == 1 ? wxYES : wxNO);
    ThePrompt().ExpectMessage("Code reverse engineered successfully.\nClasses: 8", "Information");
    EXPECT_TRUE(manager.ImportCode(model.GetRoot(), SourceDir(), "", true, true, false, files));
    ThePrompt().VerifyAndClear();

    // What the import made, wherever below the root it stands.
    std::multiset<wxString> imported;
    for (const wxString& line : ModelDump(model, model.GetRoot()->m_name).Lines(*model.GetRoot())) {
        wxString shown = line;
        if (shown.StartsWith("DesignView."))
            shown = shown.Mid(11);
        imported.insert(shown);
    }
    EXPECT_EQ(Joined(imported), Joined(expected));
    EXPECT_EQ(Joined(AssociationLines(model, *model.GetRoot())), Joined(expectedEnds));
}

// The uuids of a class's operations by name.
std::map<wxString, wxString> OperationUuids(const MClass& cls)
{
    std::map<wxString, wxString> uuids;
    for (size_t i = 0; i < cls.m_operations.size(); ++i)
        uuids[cls.OperationAt(i)->m_name] = cls.OperationAt(i)->m_uuid;
    return uuids;
}

// The relationships the model holds below the package, by kind and ends.
std::multiset<wxString> Relationships(MModel& model, MContainer& container)
{
    std::multiset<wxString> lines;
    for (MElement* member : container.m_members) {
        if (auto* link = dynamic_cast<MDirectedRelationship*>(member))
            lines.insert(wxString::Format("%d %s %s", static_cast<int>(link->m_kind), link->m_sourceUuid,
                                          link->m_targetUuid));
        else if (member->m_kind == MKind::Association)
            lines.insert("association " + member->m_uuid);
        if (auto* inner = dynamic_cast<MContainer*>(member); inner && member->IsContainer())
            for (const wxString& line : Relationships(model, *inner))
                lines.insert(line);
    }
    return lines;
}

// Replaces a whole word in the file.
void ReplaceWord(const wxString& path, const std::string& word, const std::string& by)
{
    const std::string text = ReadBytes(path);
    const auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::string out;
    size_t at = 0;
    for (size_t found = text.find(word); found != std::string::npos; found = text.find(word, found + 1)) {
        const size_t end = found + word.size();
        if ((found > 0 && isWord(text[found - 1])) || (end < text.size() && isWord(text[end])))
            continue;
        out += text.substr(at, found - at) + by;
        at = end;
    }
    WriteBytes(path, out + text.substr(at));
}

class AnalysisRoundTrip : public RoundTrip
{
protected:
    void Analyze(AX_CodeManager& manager)
    {
        ThePrompt().ExpectMessageContaining("Code analyzed successfully.\nClasses: ", "Information");
        EXPECT_TRUE(manager.AnalyzeCode(m_shop, SourceDir(), false, GetParam().language));
        ThePrompt().VerifyAndClear();
    }
    // The files generation wrote for the class.
    std::vector<wxString> FilesOf(AX_CodeManager& manager, const MClass& cls)
    {
        std::vector<wxString> files{manager.GetMethodSourcePath(cls)};
        const int language = GetParam().language;
        if (language == 1 || language == 4) {
            wxString header = files.front().BeforeLast('.') + (language == 1 ? ".h" : ".h");
            files.push_back(header);
        }
        return files;
    }
};

TEST_P(AnalysisRoundTrip, LeavesTheModelAndItsOperationIdentities)
{
    AX_CodeManager manager(&m_manager);
    Generate(manager);
    const std::multiset<wxString> before = Current();
    const std::multiset<wxString> relationships = Relationships(Model(), *DesignView());
    const std::map<wxString, wxString> uuids = OperationUuids(*m_order);

    Analyze(manager);
    EXPECT_EQ(Joined(Current()), Joined(before));
    EXPECT_EQ(OperationUuids(*m_order), uuids);
    // A second run finds every relationship it would make in the model.
    Analyze(manager);
    EXPECT_EQ(Joined(Relationships(Model(), *DesignView())), Joined(relationships));
    EXPECT_EQ(Joined(Current()), Joined(before));

    // An operation renamed in the source keeps its identity through its key.
    // C names a module's functions behind the module's name.
    const std::string module = GetParam().language == 4 ? "Order_" : "";
    for (const wxString& file : FilesOf(manager, *m_order))
        ReplaceWord(file, module + "ship", module + "dispatch");
    Analyze(manager);
    const std::map<wxString, wxString> renamed = OperationUuids(*m_order);
    ASSERT_EQ(renamed.count("dispatch"), 1u) << Joined(Current());
    EXPECT_EQ(renamed.at("dispatch"), uuids.at("ship"));
    EXPECT_EQ(renamed.count("ship"), 0u);
}

TEST_P(AnalysisRoundTrip, BodiesEditedInTheirBlocksReachTheModel)
{
    Settings().integralMethodCode = true;
    MOperation* ship = m_order->OperationAt(0);
    ASSERT_EQ(ship->m_name, "ship");
    ship->m_implementation = GetParam().language == 5 ? "Dim marker As Integer = 1" : "{\n   int marker = 1;\n}";
    AX_CodeManager manager(&m_manager);
    Generate(manager);
    const wxString bodies = manager.GetMethodSourcePath(*m_order);
    ReplaceWord(bodies, "marker", "edited");
    Analyze(manager);
    // The analysis replaces the operation by one with the same identity.
    ASSERT_EQ(m_order->OperationAt(0)->m_name, "ship");
    const wxString body = m_order->OperationAt(0)->m_implementation;
    EXPECT_TRUE(body.Contains("edited") && body.Contains("= 1")) << body;
    EXPECT_FALSE(body.Contains("METHOD")) << body;
    EXPECT_FALSE(body.Contains("marker")) << body;
}

class ModuleRoundTrip : public RoundTrip
{
};

// The headers and implementation files of C modules read in one import (the
// pattern "*.*"): one module each, with what the header's key line says (an
// interface, the generalizations), and no question about duplicates.
TEST_P(ModuleRoundTrip, HeadersAndImplementationFilesTogetherGiveOneModuleEach)
{
    AX_CodeManager generator(&m_manager);
    Generate(generator);
    AX_ModelManager fresh;
    const std::multiset<wxString> imported = ImportIntoFreshModel(fresh, 6, false, "*.*");
    EXPECT_EQ(Joined(imported), Joined(ExpectedImport()));
}

INSTANTIATE_TEST_SUITE_P(C, ModuleRoundTrip, ::testing::Values(kLanguages[3]),
                         [](const auto& info) { return std::string(info.param.name); });

// Types the user wrote, generated and read back three times: a C parameter
// typed by a module (which C writes "struct Customer *"), a VB.Net array of a generic, an association end
// without a multiplicity.
TEST_P(AnalysisRoundTrip, TypesComeBackAsWrittenThroughThreeRoundTrips)
{
    MOperation* bill = AddOperation(m_order, "bill", "void");
    if (GetParam().language == 4)
        AddParameter(bill, "payer", "Customer");
    if (GetParam().language == 5)
        AddAttribute(m_order, "counts", "List(Of Integer)()", 1);
    AddAssociation(m_order, m_customer, "payee", "");
    AX_CodeManager manager(&m_manager);
    const std::multiset<wxString> before = Current();
    const std::multiset<wxString> ends = AssociationLines(Model(), *m_shop);
    for (int round = 1; round <= 3; ++round) {
        Generate(manager);
        Analyze(manager);
        EXPECT_EQ(Joined(Current()), Joined(before)) << "round " << round;
        EXPECT_EQ(Joined(AssociationLines(Model(), *m_shop)), Joined(ends)) << "round " << round;
    }
    // Read into a new model, the same.
    AX_ModelManager fresh;
    ImportIntoFreshModel(fresh, 6);
    EXPECT_EQ(Joined(AssociationLines(*fresh.GetModel(), *FreshDesignView(fresh))), Joined(ends));
}

class CppMemberRoundTrip : public AnalysisRoundTrip
{
};

// Members a C++ class cannot hold by value (an array of its own type, one of
// its own type) are generated as pointers; generated and read back three
// times they keep the model's types.
TEST_P(CppMemberRoundTrip, OwnTypeMembersKeepTheirTypesThroughThreeRoundTrips)
{
    AddAttribute(m_order, "pair", "Order[2]", 1);
    AddAttribute(m_order, "next", "Order", 1);
    AX_CodeManager manager(&m_manager);
    const std::multiset<wxString> before = Current();
    for (int round = 1; round <= 3; ++round) {
        Generate(manager);
        Analyze(manager);
        EXPECT_EQ(Joined(Current()), Joined(before)) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Cpp, CppMemberRoundTrip, ::testing::Values(kLanguages[0]),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Languages, AnalysisRoundTrip,
    ::testing::ValuesIn(kLanguages),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Languages, RoundTrip,
    ::testing::ValuesIn(kLanguages),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
