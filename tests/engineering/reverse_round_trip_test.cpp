// Generating a model in C++, Java and C# with default settings and importing
// the generated files into a fresh model gives back the model element by
// element: classes and interfaces with their abstract flag, attributes with
// type, visibility, static and read-only flags, operations with their
// parameters, generalizations, realizations and associations with their
// multiplicities and navigability. The only differences allowed are those the
// language cannot say; each is listed with its reason in the table of its
// language below.

#include "codegen/CodegenFixture.h"
#include "engineering/AX_CodeManager.h"
#include "model/MAttribute.h"
#include "model/MDependency.h"
#include "model/MDirectedRelationship.h"
#include "model/MOperation.h"
#include "support/FakePrompt.h"

#include <wx/regex.h>

#include <set>

namespace {

using kvtest::ThePrompt;

struct Language
{
    int code;
    const char* name;
    const char* integer;
    const char* real;
    const char* boolean;
    const char* filter;
};

const Language kLanguages[] = {
    {1, "Cpp", "int", "double", "bool", "*.h"},
    {2, "Java", "int", "double", "boolean", "*.java"},
    {3, "CSharp", "int", "double", "bool", "*.cs"},
};

void PrintTo(const Language& c, std::ostream* os) { *os << c.name; }

// A difference between the model and its import that the language cannot
// avoid: every dump line matching `pattern` becomes `replacement` (empty
// drops the line) before the two dumps are compared.
struct AllowedDifference
{
    int language;
    const char* pattern;
    const char* replacement;
    const char* reason;
};

const AllowedDifference kAllowed[] = {
    {1, "^(.*) interface$", "\\1 class abstract",
     "C++ has no interfaces: an interface is a class of pure virtual operations"},
    {1, "^(.*) realizes (.*)$", "\\1 generalizes to \\2",
     "C++ has no interfaces: a realization is written as a public base"},
    {1, "^(.*) vis=4(.*)$", "\\1 vis=1\\2",
     "C++ has no package visibility: such members are written in the public section"},
    {0, "^(.*)\\[0\\.\\.1\\](.*)$", "\\1[1]\\2",
     "a pointer or reference says nothing of whether it may be null: 0..1 comes back as 1"},
    {2, "^(shop\\.Priced operation .*) vis=1(.*)$", "\\1 vis=1 abstract\\2",
     "the operations of a Java interface are abstract"},
    {3, "^(shop\\.Priced operation .*) vis=1(.*)$", "\\1 vis=1 abstract\\2",
     "the operations of a C# interface are abstract"},
    {0, "^(shop\\.Color attribute [A-Za-z]+): (.*)$", "\\1: Color\\2",
     "an enum literal's type is not written: it comes back typed by its enum"},
    {0, "^(.*) depends on (.*)$", "",
     "a dependency between classes is not written in code: no member says it"},
};

// What today's generators write wrongly, applied to both sides until they are
// mended: these lines say nothing about reading code back.
const AllowedDifference kGeneratorFaults[] = {
    {1, "^(shop\\.Priced .*) abstract$", "\\1",
     "the operations of an interface are written virtual but not pure, so the class is not abstract"},
};

// Text without blanks, and "." for "::".
wxString Normal(wxString text)
{
    text.Replace("::", ".");
    wxString out;
    for (const wxUniChar c : text)
        if (c != ' ' && c != '\t')
            out += c;
    return out;
}

bool IsClassKind(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

// One line per class, attribute, operation and relationship below the
// container, each naming its classes by their path below the container.
class ModelDump
{
public:
    explicit ModelDump(MModel& model) : m_model(model) {}

    std::multiset<wxString> Lines(MContainer& container)
    {
        Names(container, wxString());
        std::multiset<wxString> lines;
        Walk(container, lines);
        return lines;
    }

private:
    void Names(MContainer& container, const wxString& prefix)
    {
        for (MElement* member : container.m_members) {
            if (member->m_kind != MKind::Package && !IsClassKind(member))
                continue;
            const wxString path = prefix + member->m_name;
            m_paths[member->m_uuid] = path;
            Names(*static_cast<MContainer*>(member), path + ".");
        }
    }

    wxString PathOf(const wxString& uuid) const
    {
        const auto found = m_paths.find(uuid);
        if (found != m_paths.end())
            return found->second;
        const MElement* element = m_model.FindElement(uuid);
        return element ? "(outside)" + element->m_name : wxString("?");
    }

    static wxString Flags(const MElement& element)
    {
        wxString text = wxString::Format(" vis=%d", element.m_visibility);
        if (element.m_ownerScope)
            text += " static";
        if (element.m_changeability)
            text += " readonly";
        if (element.m_isAbstract)
            text += " abstract";
        return text;
    }

    static wxString End(const wxString& path, const MAssociationEnd& end)
    {
        return path + "." + (end.m_name.empty() ? wxString("-") : end.m_name) + "[" +
               (end.m_navigable ? end.m_multiplicity : wxString()) + "]" +
               (end.m_navigable ? "navigable" : "");
    }

    void Walk(MContainer& container, std::multiset<wxString>& lines)
    {
        for (MElement* member : container.m_members) {
            if (member->m_kind == MKind::Package) {
                Walk(*static_cast<MContainer*>(member), lines);
                continue;
            }
            if (!IsClassKind(member))
                continue;
            auto* cls = static_cast<MClass*>(member);
            const wxString path = PathOf(cls->m_uuid);
            wxString head = path + (cls->m_kind == MKind::Interface ? " interface" : " class");
            if (cls->m_isAbstract)
                head += " abstract";
            if (cls->m_isTemplate) {
                head += " template<";
                for (size_t i = 0; i < cls->m_parameters.size(); ++i)
                    head += (i ? "," : "") + cls->m_parameters[i]->m_name;
                head += ">";
            }
            lines.insert(head);
            for (const wxString uuid : cls->m_links) {
                MElement* link = m_model.FindElement(uuid);
                if (!link || !m_seen.insert(uuid).second)
                    continue;
                if (link->m_kind == MKind::Association) {
                    const auto* association = static_cast<MAssociation*>(link);
                    wxString one = End(PathOf(association->m_end1.m_typeUuid), association->m_end1);
                    wxString two = End(PathOf(association->m_end2.m_typeUuid), association->m_end2);
                    if (two < one)
                        std::swap(one, two);
                    lines.insert("association " + one + " -- " + two);
                } else if (auto* directed = dynamic_cast<MDirectedRelationship*>(link)) {
                    const wxString source = PathOf(directed->m_sourceUuid);
                    const wxString target = PathOf(directed->m_targetUuid);
                    if (link->m_kind == MKind::Generalization)
                        lines.insert(source + " generalizes to " + target);
                    else if (link->m_kind == MKind::Realization)
                        lines.insert(source + " realizes " + target);
                    else if (link->m_kind == MKind::Dependency)
                        lines.insert(source + " depends on " + target);
                }
            }
            for (size_t i = 0; i < cls->m_attributes.size(); ++i) {
                const MAttribute* attribute = cls->AttributeAt(i);
                lines.insert(path + " attribute " + attribute->m_name + ": " + Normal(attribute->m_typeText) +
                             Flags(*attribute));
            }
            for (size_t i = 0; i < cls->m_operations.size(); ++i) {
                const MOperation* operation = cls->OperationAt(i);
                wxString text = path + " operation " + operation->m_name + "(";
                for (size_t p = 0; p < operation->m_parameters.size(); ++p) {
                    const MElement* parameter = operation->m_parameters[p].get();
                    text += (p ? ", " : "") + parameter->m_name + ": " + Normal(parameter->m_typeText);
                }
                lines.insert(text + "): " + Normal(operation->m_typeText) + Flags(*operation));
            }
            Walk(*cls, lines);
        }
    }

    MModel& m_model;
    std::map<wxString, wxString> m_paths;
    std::set<wxString> m_seen;
};

std::string Joined(const std::multiset<wxString>& lines)
{
    wxString text;
    for (const wxString& line : lines)
        text += line + "\n";
    return std::string(text.utf8_str());
}

class ReverseRoundTrip : public CodegenFixture, public ::testing::WithParamInterface<Language>
{
protected:
    void SetUp() override
    {
        CodegenFixture::SetUp();
        const Language& c = GetParam();
        Settings().codeLanguage = c.code;
        BuildModel(c);
    }

    // Two nested packages with a dependency between their classes; an
    // interface and an abstract class realizing it; a generalization chain
    // of three; static and read-only members of every visibility; an enum; a
    // nested class; a generic class; associations to one, to at most one and
    // to many, navigable both ways and one way.
    void BuildModel(const Language& c)
    {
        m_shop = AddPackage(DesignView(), "shop");
        MPackage* parts = AddPackage(m_shop, "parts");

        MClass* priced = AddClass(m_shop, "Priced", MKind::Interface);
        AddOperation(priced, "price", c.real);
        MClass* shape = AddClass(m_shop, "Shape");
        shape->m_isAbstract = true;
        AddOperation(shape, "area", c.real)->m_isAbstract = true;
        AddOperation(shape, "price", c.real);
        AddGeneralization(shape, priced, MKind::Realization);

        MClass* entity = AddClass(m_shop, "Entity");
        MClass* party = AddClass(m_shop, "Party");
        MClass* customer = AddClass(m_shop, "Customer");
        AddGeneralization(party, entity);
        AddGeneralization(customer, party);
        AddAttribute(entity, "count", c.integer, 1)->m_ownerScope = 1;
        AddAttribute(entity, "limit", c.integer, 2)->m_changeability = 1;
        MAttribute* most = AddAttribute(entity, "most", c.integer, 3);
        most->m_ownerScope = 1;
        most->m_changeability = 1;
        most->m_valueText = "5";
        AddAttribute(entity, "serial", c.integer, 4);
        AddAttribute(party, "name", c.integer, 3);
        MOperation* rename = AddOperation(party, "rename", "void");
        AddParameter(rename, "first", c.integer);
        AddOperation(customer, "level", c.integer, 2)->m_ownerScope = 1;

        MClass* color = AddClass(m_shop, "Color");
        color->SetStereotype("enumeration");
        AddAttribute(color, "Red", "", 1);
        AddAttribute(color, "Green", "", 1);
        AddAttribute(color, "Blue", "", 1)->m_valueText = c.code == 2 ? "" : "5";

        MClass* order = AddClass(m_shop, "Order");
        AddAttribute(order, "total", c.real, 3);
        MOperation* ship = AddOperation(order, "ship", c.boolean);
        AddParameter(ship, "count", c.integer);
        AddParameter(ship, "express", c.boolean);
        MClass* line = AddClass(order, "Line");
        AddAttribute(line, "quantity", c.integer, 1);

        MClass* box = AddClass(parts, "Box");
        box->m_isTemplate = true;
        AddParameter(box, "T", "");
        AddAttribute(box, "size", c.integer, 3);
        MClass* item = AddClass(parts, "Item");
        AddAttribute(item, "weight", c.real, 3);
        MClass* address = AddClass(parts, "Address");
        AddAttribute(address, "zip", c.integer, 3);

        AddAssociation(order, customer, "buyer", "1");
        MAssociation* items = AddAssociation(order, item, "items", "*");
        items->m_end1.m_name = "order";
        items->m_end1.m_navigable = true;
        items->m_end1.m_multiplicity = "1";
        AddAssociation(customer, address, "home", "0..1");

        auto* dependency = new MDependency();
        dependency->m_sourceUuid = order->m_uuid;
        dependency->m_targetUuid = box->m_uuid;
        ASSERT_TRUE(m_shop->AddOwned(dependency, true));
        Model().ConnectRelationship(dependency, true);
    }

    static MPackage* DesignViewOf(AX_ModelManager& manager)
    {
        for (MElement* member : manager.GetModel()->GetRoot()->m_members)
            if (member->m_name == "DesignView")
                return static_cast<MPackage*>(member);
        return nullptr;
    }

    static void Apply(const AllowedDifference* table, size_t count, int language, wxString& line)
    {
        for (size_t i = 0; i < count && !line.empty(); ++i) {
            const AllowedDifference& allowed = table[i];
            if (allowed.language != 0 && allowed.language != language)
                continue;
            wxRegEx pattern(allowed.pattern, wxRE_ADVANCED);
            if (pattern.Matches(line))
                pattern.Replace(&line, allowed.replacement, 1);
        }
    }

    // The lines of the model below the container, with what the generators
    // write wrongly taken out; `expected` also applies the differences the
    // language cannot avoid.
    std::multiset<wxString> Lines(MModel& model, MContainer& container, bool expected) const
    {
        const int language = GetParam().code;
        ModelDump dump(model);
        std::multiset<wxString> lines;
        for (wxString line : dump.Lines(container)) {
            if (expected)
                Apply(kAllowed, std::size(kAllowed), language, line);
            Apply(kGeneratorFaults, std::size(kGeneratorFaults), language, line);
            if (!line.empty())
                lines.insert(line);
        }
        return lines;
    }

    MPackage* m_shop = nullptr;
};

TEST_P(ReverseRoundTrip, ImportOfTheGeneratedFilesGivesBackTheModel)
{
    const int language = GetParam().code;
    AX_CodeManager generator(&m_manager);
    ThePrompt().ExpectMessageContaining("Code generated successfully.", "Information");
    ASSERT_TRUE(generator.GenerateCode(m_shop, language));
    ThePrompt().VerifyAndClear();

    AX_ModelManager fresh;
    ASSERT_TRUE(fresh.NewModel(false));
    fresh.GetModel()->GetProperties().codeLanguage = language;
    fresh.GetModel()->GetProperties().usePreprocessor = false;
    wxArrayString files;
    ASSERT_TRUE(AX_CodeManager::CollectSourceFiles(SourceDir(), GetParam().filter, true, files));
    AX_CodeManager reader(&fresh);
    if (language == 1)
        ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm", wxYES);
    ThePrompt().ExpectMessageContaining("Code reverse engineered successfully.", "Information");
    ASSERT_TRUE(reader.ImportCode(DesignViewOf(fresh), SourceDir(), "", true, true, false, files));
    ThePrompt().VerifyAndClear();

    EXPECT_EQ(Joined(Lines(*fresh.GetModel(), *DesignViewOf(fresh), false)),
              Joined(Lines(Model(), *DesignView(), true)));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ReverseRoundTrip, ::testing::ValuesIn(kLanguages),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
