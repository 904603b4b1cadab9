// Generating the model that holds every construct in each of the five
// languages with a new model's settings, and importing the generated files
// into a fresh model, gives back the model element by element: classes and
// interfaces by kind with their abstract flag and template parameters,
// attributes with type, visibility, static and read-only flags and
// multiplicity, operations with their parameters and return types,
// generalizations, realizations, associations with the role, multiplicity,
// navigability and aggregation of each end, and the dependencies between
// packages and between classes. The only differences allowed are those that
// the language cannot state and no marker of the generated code carries;
// each is listed with its reason in the table of its language below (and in
// the README's "Not there yet").

#include "codegen/CodegenFixture.h"
#include "engineering/AX_CodeManager.h"
#include "model/MAttribute.h"
#include "model/MDependency.h"
#include "model/MDirectedRelationship.h"
#include "model/MOperation.h"
#include "support/EveryConstructModel.h"
#include "support/FakePrompt.h"

#include <wx/regex.h>

#include <set>

namespace {

using kvtest::ThePrompt;

struct Language
{
    const kvtest::ConstructLanguage* construct;
    const char* filter;
    // The answer to the question whether ".h" files are C++; 0: not asked.
    int headerAnswer;
};

const Language kLanguages[] = {
    {&kvtest::kConstructCpp, "*.h", wxYES},    {&kvtest::kConstructJava, "*.java", 0},
    {&kvtest::kConstructCSharp, "*.cs", 0},    {&kvtest::kConstructC, "*.h", wxNO},
    {&kvtest::kConstructVBNet, "*.vb", 0},
};

void PrintTo(const Language& c, std::ostream* os) { *os << c.construct->name; }

// A difference between the model and its import: every dump line matching
// `pattern` becomes `replacement` (empty drops the line) before the two dumps
// are compared.
struct AllowedDifference
{
    const char* languages;  // the language codes it applies to, "12345" for all
    const char* pattern;
    const char* replacement;
    const char* reason;
};

// Rules applied to the model's lines, in order.
const AllowedDifference kAllowed[] = {
    {"1234", "^(.* operation .*\\)): ( vis=.*)$", "\\1: void\\2", "an operation without a type is written void"},
    {"12345", "^(shop\\.Color attribute [A-Za-z]+): ( vis=.*)$", "\\1: Color\\2",
     "an enumeration literal's type is not written: it comes back typed by its enumeration"},
    {"1", "^(.*) vis=4(.*)$", "\\1 vis=1\\2",
     "C++ has no package visibility: such members are written in the public section"},
    {"4", "^(.*) vis=[0-9] static(.*)$", "\\1 vis=3 static\\2",
     "C knows two visibilities: a static member stays in its module's implementation file"},
    {"4", "^(.*) vis=2(.*)$", "\\1 vis=3\\2", "C knows two visibilities: a protected member is the module's own"},
    {"4", "^(.*) vis=4(.*)$", "\\1 vis=1\\2", "C knows two visibilities: a package member is declared in the header"},
    {"4", "^(.* operation .*) abstract$", "\\1", "a C function has no body to leave out"},
    {"4", "^shop\\.Product\\.Label operation .*$", "", "a C struct holds no functions"},
    {"4", "^(shop\\.(Box|Archive) class) template<T>$", "\\1", "C has no templates"},
    {"4", "^(shop\\.Product attribute tint): Color( .*)$", "\\1: enumColor\\2",
     "a C attribute typed by an enumeration names its enum type"},
};

// Rules applied to the lines of both, in order: two ways of one language to
// name the same type.
const AllowedDifference kSameType[] = {
    {"4", "struct([A-Za-z_]+)\\*", "\\1", "C names a module by a pointer to its struct"},
};

// Rules applied to the lines read back, in order: the same model said in
// the language's own way.
const AllowedDifference kReadBack[] = {
    {"1", "^(shop\\.(Node attribute next|Document attribute folder)): ([A-Za-z]+)\\*( .*)$", "\\1: \\3\\4",
     "C++ holds a class composed of itself, or of a class that holds it by value, by a pointer"},
    {"4", "^(shop\\.(Box|Archive) .*)void\\*(.*)$", "\\1T\\3",
     "C writes a template parameter as void *: read back as the parameter"},
    {"4", "^shop\\.Color class$", "", "C has no classes: an enumeration becomes a module holding its enum"},
    {"4", "^shop\\.Color\\.Color (.*)$", "shop.Color \\1",
     "C has no classes: an enumeration becomes a module holding its enum"},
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
// container, each naming its classes and packages by their path below it.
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
        if (!element.m_multiplicity.empty())
            text += " [" + element.m_multiplicity + "]";
        return text;
    }

    static wxString End(const wxString& path, const MAssociationEnd& end)
    {
        static const char* const kAggregation[] = {"", " shared", " composite"};
        wxString text = path + "." + (end.m_name.empty() ? wxString("-") : end.m_name);
        if (end.m_navigable)
            text += "[" + end.m_multiplicity + "] navigable";
        if (end.m_aggregation > 0 && end.m_aggregation < 3)
            text += kAggregation[end.m_aggregation];
        return text;
    }

    void Links(const MElement& element, std::multiset<wxString>& lines)
    {
        for (const wxString uuid : element.m_links) {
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
    }

    void Walk(MContainer& container, std::multiset<wxString>& lines)
    {
        for (MElement* member : container.m_members) {
            if (member->m_kind == MKind::Package) {
                Links(*member, lines);
                Walk(*static_cast<MContainer*>(member), lines);
                continue;
            }
            if (!IsClassKind(member))
                continue;
            auto* cls = static_cast<MClass*>(member);
            const wxString path = PathOf(cls->m_uuid);
            wxString head = path + (cls->m_kind == MKind::Interface ? " interface" : " class");
            if (cls->m_stereotype == "enumeration")
                head += " enumeration";
            if (cls->m_isAbstract)
                head += " abstract";
            if (cls->m_isTemplate) {
                head += " template<";
                for (size_t i = 0; i < cls->m_parameters.size(); ++i)
                    head += (i ? "," : "") + cls->m_parameters[i]->m_name;
                head += ">";
            }
            lines.insert(head);
            Links(*cls, lines);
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
        m_built = std::make_unique<kvtest::EveryConstructModel>(Model(), DesignView(), *GetParam().construct);
        // Attribute multiplicities, which no diagram shows but the model keeps.
        m_built->Class("Patient")->AttributeAt(0)->m_multiplicity = "1";
        m_built->Class("Invoice")->AttributeAt(0)->m_multiplicity = "0..1";
        m_built->Class("Author")->AttributeAt(0)->m_multiplicity = "*";
        m_built->Class("Shelf")->AttributeAt(0)->m_multiplicity = "1..*";
        m_built->Class("BookCategory")->AttributeAt(0)->m_multiplicity = "2..4";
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
            if (!wxString(allowed.languages).Contains(wxString::Format("%d", language)))
                continue;
            wxRegEx pattern(allowed.pattern, wxRE_ADVANCED);
            if (pattern.Matches(line))
                pattern.Replace(&line, allowed.replacement);
        }
    }

    // The lines of the model below the container: the generated model's with
    // the differences the language cannot avoid, or the model read back.
    std::multiset<wxString> Lines(MModel& model, MContainer& container, bool generated) const
    {
        const int language = GetParam().construct->code;
        ModelDump dump(model);
        std::multiset<wxString> lines;
        for (wxString line : dump.Lines(container)) {
            Apply(kSameType, std::size(kSameType), language, line);
            if (generated) {
                Apply(kAllowed, std::size(kAllowed), language, line);
            } else {
                Apply(kReadBack, std::size(kReadBack), language, line);
            }
            if (!line.empty())
                lines.insert(line);
        }
        return lines;
    }

    std::unique_ptr<kvtest::EveryConstructModel> m_built;
};

TEST_P(ReverseRoundTrip, ImportOfTheGeneratedFilesGivesBackTheModel)
{
    const int language = GetParam().construct->code;
    AX_CodeManager generator(&m_manager);
    ThePrompt().ExpectMessageContaining("Code generated successfully.", "Information");
    ASSERT_TRUE(generator.GenerateCode(m_built->Shop(), language));
    ThePrompt().VerifyAndClear();

    AX_ModelManager fresh;
    ASSERT_TRUE(fresh.NewModel(false));
    fresh.GetModel()->GetProperties().codeLanguage = language;
    wxArrayString files;
    ASSERT_TRUE(AX_CodeManager::CollectSourceFiles(SourceDir(), GetParam().filter, true, files));
    AX_CodeManager reader(&fresh);
    if (GetParam().headerAnswer != 0)
        ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm", GetParam().headerAnswer);
    ThePrompt().ExpectMessageContaining("Code reverse engineered successfully.", "Information");
    ASSERT_TRUE(reader.ImportCode(DesignViewOf(fresh), SourceDir(), "", true, true, false, files));
    ThePrompt().VerifyAndClear();

    EXPECT_EQ(Joined(Lines(*fresh.GetModel(), *DesignViewOf(fresh), false)),
              Joined(Lines(Model(), *DesignView(), true)));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ReverseRoundTrip, ::testing::ValuesIn(kLanguages),
    [](const auto& info) { return std::string(info.param.construct->name); });

} // namespace
