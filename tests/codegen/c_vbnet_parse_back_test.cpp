// Every golden C and VB.Net file parses with the reverse-engineering parser
// of its language into records that name the model's classes, members,
// parameter and return types, bases and realizations; every VB.Net file has
// an End line for every opener, in order.

#include "CVbModel.h"

#include "codegen/SourceBytes.h"
#include "codegen/SourcePaths.h"
#include "model/MDirectedRelationship.h"
#include "reverse/AX_CParse.h"
#include "reverse/AX_CScan.h"
#include "reverse/AX_VBParse.h"
#include "reverse/AX_VBScan.h"

#include <wx/regex.h>

#include <set>

namespace kv_test_c_vb {
namespace {

// One record as the comparison sees it: members as lines, types without
// blanks.
struct Record
{
    wxString keyword;
    wxString outer;
    // Bases, realizations and variables are sets, so repeats collapse and source order does not
    // count.
    std::set<wxString> bases;
    std::set<wxString> realizations;
    // Each entry is "name:type". An expected association variable ends in ":*" until
    // MatchAssociationTypes puts the parsed type in its place.
    std::set<wxString> variables;
    // A multiset, unlike the sets above, so two operations that give the same line must also be
    // parsed twice.
    std::multiset<wxString> operations;
};
using Records = std::map<wxString, Record>;

// Takes out blanks but not tabs, so "const char *" and "const char*" both become "constchar*" and
// spacing cannot cause a mismatch.
wxString Compact(const wxString& text)
{
    wxString compact = text;
    compact.Replace(" ", "");
    return compact;
}

// Name "Add", parameters "int a" and "int b" and return type "int" give "Add(int a,int b):int".
// Only the return type is compacted here; callers compact the parameter types themselves. An empty
// return type leaves out the colon.
wxString OperationLine(const wxString& name, const std::vector<wxString>& parameters,
                       const wxString& returnType)
{
    wxString line = name + "(";
    for (size_t i = 0; i < parameters.size(); ++i)
        line += (i ? "," : "") + parameters[i];
    return line + ")" + (returnType.empty() ? wxString() : ":" + Compact(returnType));
}

// Works for both languages because the C and the VB.Net scanner and parser offer the same members.
// Records are added to what the map already holds. On a parse error it returns false with the
// line, token and code in failure, and leaves records untouched.
template <typename Scan, typename Parser>
bool ParseFile(const wxString& path, Records& records, wxString& failure)
{
    Scan scan;
    scan.SetText(DecodeSourceBytes(ReadBytes(path)));
    scan.Reset();
    Parser parser(&scan, path);
    if (!parser.Parse()) {
        failure = wxString::Format("line %d, token %s, code %d", scan.ErrorLine(), scan.token,
                                   scan.internalCode);
        return false;
    }
    for (const auto& parsed : parser.classes) {
        // Classes of the same name in one file share one record: their members, bases and
        // realizations add up, while keyword and outer come from the last one parsed.
        Record& record = records[parsed->name];
        record.keyword = parsed->keyword;
        record.outer = parsed->outer ? parsed->outer->name : wxString();
        for (const auto& base : parsed->baseClasses)
            record.bases.insert(base.name);
        record.realizations.insert(parsed->realizations.begin(), parsed->realizations.end());
        for (const auto& variable : parsed->attributes)
            record.variables.insert(variable->name + ":" + Compact(variable->type));
        for (const auto& method : parsed->operations) {
            std::vector<wxString> parameters;
            // Only the type is compacted; the one blank before the name is kept, and the expected
            // side builds its parameters in the same form.
            for (const auto& argument : method->arguments)
                parameters.push_back(Compact(argument->type) + " " + argument->name);
            record.operations.insert(OperationLine(method->name, parameters, method->returnType));
        }
    }
    return true;
}

// Writes the records in the sorted order of the maps and sets, so equal records give equal text.
// Comparing text instead of structures lets a failing EXPECT_EQ show which member line differs.
std::string Show(const Records& records)
{
    wxString out;
    for (const auto& [name, record] : records) {
        out += record.keyword + " " + name + (record.outer.empty() ? "" : " in " + record.outer) + "\n";
        for (const wxString& base : record.bases)
            out += "  : " + base + "\n";
        for (const wxString& realization : record.realizations)
            out += "  ^ " + realization + "\n";
        for (const wxString& variable : record.variables)
            out += "  var " + variable + "\n";
        for (const wxString& operation : record.operations)
            out += "  op " + operation + "\n";
    }
    return Utf8(out);
}

// Builds the expected records straight from the model, by ExpectC for one header or implementation
// file and by ExpectVB for one source file. Both call themselves for nested classes and fill the
// same map, which the tests then compare with the parsed one.
class ParseBack : public CVbModel
{
protected:
    // Returns the element at the other end of the association, or null if the uuid names no
    // association, an end is missing or the far type is not in the model. Callers run it over all
    // links of a class, which also hold generalizations and realizations, and skip the null
    // results.
    MElement* Far(const MClass& cls, const wxString& uuid, MAssociationEnd*& mine,
                  MAssociationEnd*& far)
    {
        auto* association = dynamic_cast<MAssociation*>(Model().FindElement(uuid));
        mine = association ? association->GetEndAt(cls.m_uuid) : nullptr;
        far = association ? association->GetOppositeEnd(cls.m_uuid) : nullptr;
        return mine && far ? Model().FindElement(far->m_typeUuid) : nullptr;
    }

    // Whether the file read was generated at a marker level that writes key
    // lines (the sets "level0" and "templated0" have none).
    bool GeneratedWithMarkers() const { return m_withMarkers; }
    // The C test must set this for each set before it calls ExpectC; ExpectVB does not read it.
    bool m_withMarkers = true;

    // --- C ---
    void ExpectC(MClass& cls, bool header, bool module, const wxString& outer, Records& expected)
    {
        const wxString prefix = m_manager.GetAttributePrefix();
        const bool isEnum = cls.m_stereotype == "enumeration";
        // A module's record goes by the base name of its header path, a nested type's by its model
        // name. The reference stays valid while typedefs and nested classes are added below,
        // because inserting into a std::map does not move its other entries.
        Record& record = expected[module ? BaseNameOf(GetElementSourcePath(cls, "", ".h")) : cls.m_name];
        record.outer = outer;
        // A module starts as "class" whatever its stereotype. A nested type follows its stereotype
        // and is a struct if that is none of the three named here.
        record.keyword = module ? "class"
                         : cls.m_stereotype == "typedef" ? "typedef"
                         : isEnum ? "enum"
                         : cls.m_stereotype == "union" ? "union" : "struct";
        // A typedef is compared by keyword and outer name alone, so no members are expected of it.
        if (record.keyword == "typedef")
            return;
        // C has neither interfaces nor inheritance: the module's key line in
        // the header says them, when the generator writes key lines.
        if (module && header && GeneratedWithMarkers()) {
            if (cls.m_kind == MKind::Interface)
                record.keyword = "interface";
            for (const wxString uuid : cls.m_links) {
                const auto* relationship = dynamic_cast<const MDirectedRelationship*>(Model().FindElement(uuid));
                // A link in which this class is the target makes it the base of another class, so
                // it adds nothing to this record.
                if (!relationship || relationship->m_sourceUuid != cls.m_uuid)
                    continue;
                const wxString target = Model().FindElement(relationship->m_targetUuid)->GetQualifiedName();
                if (relationship->m_kind == MKind::Generalization)
                    record.bases.insert(target);
                else if (relationship->m_kind == MKind::Realization)
                    record.realizations.insert(target);
            }
        }
        // In a module, visibility values 0, 1 and 4 put an element into the header. Members of a
        // nested type all belong there, since its definition is written as a whole.
        const auto inHeader = [&](const MElement& element) {
            return !module || element.m_visibility == 1 || element.m_visibility == 4 ||
                   element.m_visibility == 0;
        };
        for (const auto& owned : cls.m_attributes) {
            const MElement& attribute = *owned;
            // An attribute with the typedef constraint becomes a record of its own inside this
            // one, expected from the header only, and is in no case counted as a variable.
            if (attribute.HasConstraint("typedef")) {
                if (header && inHeader(attribute))
                    expected[prefix + attribute.m_name] = Record{"typedef", record.keyword == "class" ? BaseNameOf(GetElementSourcePath(cls, "", ".h")) : cls.m_name, {}, {}, {}, {}};
                continue;
            }
            // Only the header pass filters. The implementation file is expected to yield every
            // attribute that is not a typedef, including those the header shows.
            if (header && (!inHeader(attribute) || (module && attribute.m_ownerScope == 1)))
                continue;
            // Enum literals keep their bare name, and so does a name that starts with a
            // parenthesis, such as "(*handler)(int)", where a prefix in front would not be part of
            // the identifier.
            wxString name = attribute.m_name.StartsWith("(") || isEnum ? attribute.m_name
                                                                        : prefix + attribute.m_name;
            // An attribute without a type is expected as int; this covers enum literals too.
            wxString type = attribute.m_typeText.empty() ? wxString("int") : attribute.m_typeText;
            // A nonzero changeability turns "int" into "const int", which is compared as
            // "constint". A type that already starts with const is left alone, so the word is not
            // doubled.
            if (attribute.m_changeability != 0 && !type.StartsWith("const"))
                type = "const " + type;
            const size_t bracket = type.find('[');
            if (bracket != wxString::npos)
                type = type.Left(bracket) + type.Mid(bracket);
            record.variables.insert(name + ":" + Compact(type));
        }
        if (!isEnum) {
            for (const wxString uuid : cls.m_links) {
                MAssociationEnd* mine = nullptr;
                MAssociationEnd* far = nullptr;
                const MElement* farClass = Far(cls, uuid, mine, far);
                if (!farClass)
                    continue;
                // The far end gives this class its variable. The near end counts as well only if
                // both ends have the same type: an association of a class with itself can give it
                // two variables, one for each end.
                for (const auto& [own, other] : {std::pair{mine, far}, std::pair{far, mine}}) {
                    if (other == mine && mine->m_typeUuid != far->m_typeUuid)
                        continue;
                    // An end that is not navigable gives no variable, and in the header pass the
                    // end's own visibility decides, as it does for attributes.
                    if (!other->m_navigable || (header && !inHeader(*other)))
                        continue;
                    wxString name;
                    // A code type on the end holds the whole declaration and wins over the role
                    // name: "struct Node *next" gives "next", without the attribute prefix.
                    if (!other->m_codeType.empty()) {
                        name = other->m_codeType.AfterLast('*');
                    } else {
                        // An unnamed end is called after the far class. For a far class Order,
                        // multiplicity "1" gives "theOrder" and "0..*" gives "theOrderList", each
                        // behind the attribute prefix.
                        const bool many = other->m_multiplicity.Contains("*");
                        name = prefix + (other->m_name.empty()
                                             ? "the" + farClass->m_name + (many ? "List" : "")
                                             : other->m_name);
                    }
                    record.variables.insert(name + ":*");
                }
            }
        }
        // Operations are expected of modules only; a nested struct or union is compared by its
        // fields.
        if (module) {
            for (const auto& owned : cls.m_operations) {
                const auto& operation = static_cast<const MOperation&>(*owned);
                // The header is expected to hold what is visible there, inline and abstract
                // operations included. The implementation file holds all visibilities but leaves
                // out those two kinds. An operation not marked for generation appears in neither.
                if (!operation.m_generate || (header && !inHeader(operation)) ||
                    (!header && (operation.HasConstraint("inline") || operation.m_isAbstract)))
                    continue;
                std::vector<wxString> parameters;
                for (const auto& parameter : operation.m_parameters)
                    parameters.push_back(Compact(parameter->m_typeText) + " " + parameter->m_name);
                const wxString type = operation.m_typeText;
                // A function with external linkage is named behind its
                // module: the namespace tag and the module's name.
                wxString space = cls.GetNamespaceTag();
                space.Replace("::", "_");
                // Namespace tag "A::B" and module "Queue" give "A_B_Queue_", so the operation
                // "Push" is expected as "A_B_Queue_Push". Without a namespace the prefix is just
                // "Queue_".
                const wxString modulePrefix = (space.empty() ? wxString() : space + "_") + cls.m_name + "_";
                // These keep the name they have in the model. The last test stops a name that
                // already carries the module prefix from getting it twice.
                const bool ownName = operation.m_ownerScope == 1 || operation.HasConstraint("extern") ||
                                     operation.m_name == "main" || operation.m_name.StartsWith(modulePrefix);
                record.operations.insert(OperationLine(ownName ? operation.m_name : modulePrefix + operation.m_name,
                                                       parameters,
                                                       type.empty() || type == "???" ? wxString("void") : type));
            }
        }
        // A nested struct's or union's members are fields of its
        // definition in the header: the implementation file defines
        // nothing of them.
        if (header) {
            // The nested call passes module as false: all members of the nested type then count as
            // being in the header, and neither operations nor relationships are expected of it.
            for (MElement* member : cls.m_members)
                if (auto* nested = dynamic_cast<MClass*>(member); nested && inHeader(*nested))
                    ExpectC(*nested, true, false, record.keyword == "class" ? BaseNameOf(GetElementSourcePath(cls, "", ".h")) : cls.m_name, expected);
        }
    }
    // --- VB.Net ---
    static wxString VBKeyword(const MClass& cls)
    {
        // The order decides when several tests fit: the struct stereotype wins over an interface
        // kind, and an interface kind over the enumeration and module stereotypes. The results are
        // the parser's keywords, hence "struct" where the source says Structure.
        if (cls.m_stereotype == "struct")
            return "struct";
        if (cls.m_kind == MKind::Interface)
            return "interface";
        if (cls.m_stereotype == "enumeration")
            return "enum";
        if (cls.m_stereotype == "module")
            return "module";
        return "class";
    }
    static wxString VBType(const wxString& text)
    {
        wxString type = text.empty() || text == "???" ? wxString("Object") : text;
        type.Replace("::", ".");
        return type;
    }
    void ExpectVB(MClass& cls, const wxString& outer, Records& expected)
    {
        // There is no header flag and no visibility test in this function: a VB.Net class has one
        // source file, so all its members and nested classes are expected from it.
        const wxString prefix = m_manager.GetAttributePrefix();
        const bool isEnum = cls.m_stereotype == "enumeration";
        Record& record = expected[cls.m_name];
        record.keyword = VBKeyword(cls);
        record.outer = outer;
        for (const wxString uuid : cls.m_links) {
            const auto* relationship = dynamic_cast<const MDirectedRelationship*>(Model().FindElement(uuid));
            if (!relationship || relationship->m_sourceUuid != cls.m_uuid)
                continue;
            wxString name = SourceQualifiedName(*Model().FindElement(relationship->m_targetUuid));
            // What the bind constraint yields is joined straight to the target's name, so a bound
            // base is expected under a longer name than the plain class.
            wxString arguments = relationship->GetConstraintByPrefix("bind ");
            // Generalizations count as bases and every other directed relationship as a
            // realization; ExpectC in contrast picks out both kinds by name.
            if (!arguments.empty())
                name += arguments;
            (relationship->m_kind == MKind::Generalization ? record.bases : record.realizations).insert(name);
        }
        for (const auto& owned : cls.m_attributes) {
            const MElement& attribute = *owned;
            // Enum literals take no prefix and are expected as Integer, whatever type the model
            // gives them.
            wxString name = isEnum ? attribute.m_name : prefix + attribute.m_name;
            record.variables.insert(name + ":" + Compact(isEnum ? wxString("Integer") : VBType(attribute.m_typeText)));
        }
        if (!isEnum) {
            for (const wxString uuid : cls.m_links) {
                MAssociationEnd* mine = nullptr;
                MAssociationEnd* far = nullptr;
                const MElement* farClass = Far(cls, uuid, mine, far);
                if (!farClass)
                    continue;
                // As in ExpectC, the near end counts only when both ends have the same type, and
                // only navigable ends give a variable.
                for (const auto& other : {far, mine}) {
                    if ((other == mine && mine->m_typeUuid != far->m_typeUuid) || !other->m_navigable)
                        continue;
                    wxString name;
                    if (!other->m_codeType.empty()) {
                        name = other->m_codeType.BeforeFirst(' ', nullptr);
                        // The name is the second word of the code type: "Private items As List"
                        // gives "items". With no blank at all, npos + 1 wraps to 0 and the whole
                        // text is the name.
                        name = other->m_codeType.Mid(other->m_codeType.find(' ') + 1).BeforeFirst(' ');
                    } else {
                        const bool many = other->m_multiplicity.Contains("*");
                        name = prefix + (other->m_name.empty()
                                             ? "the" + farClass->m_name + (many ? "List" : "")
                                             : other->m_name);
                    }
                    record.variables.insert(name + ":*");
                }
            }
            for (const auto& owned : cls.m_operations) {
                const auto& operation = static_cast<const MOperation&>(*owned);
                std::vector<wxString> parameters;
                for (size_t i = 0; i < operation.m_parameters.size(); ++i) {
                    const MElement& parameter = *operation.m_parameters[i];
                    // ByVal is how VB.Net passes without a word: it reads
                    // back as no part of the type.
                    wxString typeText = parameter.m_typeText;
                    // Six characters are cut, the word and its blank, in whatever case it is
                    // written: "ByVal Integer" becomes "Integer". ByRef does change the meaning
                    // and stays, so "ByRef Integer" is compared as "ByRefInteger".
                    if (typeText.Lower().StartsWith("byval "))
                        typeText = typeText.Mid(6);
                    // A parameter without a name is expected under its position counted from one,
                    // so an unnamed second parameter is "_n2".
                    parameters.push_back(Compact(VBType(typeText)) + " " +
                                         (parameter.m_name.empty() ? wxString::Format("_n%zu", i + 1)
                                                                   : parameter.m_name));
                }
                // An empty return type stands for a Sub and leaves the line without a colon. It
                // must not reach VBType, which would turn it into Object.
                const wxString& type = operation.m_typeText;
                record.operations.insert(
                    OperationLine(operation.m_name, parameters, type.empty() ? wxString() : VBType(type)));
            }
        }
        for (MElement* member : cls.m_members)
            if (auto* nested = dynamic_cast<MClass*>(member))
                ExpectVB(*nested, cls.m_name, expected);
    }
};

// Types of association variables are the generator's choice; the name and
// the far class are the model's.
void MatchAssociationTypes(Records& expected, const Records& parsed)
{
    // Changes only the expected side. An entry "m_next:*" is cut to "m_next:" and replaced by the
    // parsed variable that starts so, for example "m_next:Node*". Entries with a type from the
    // model are kept and still compared in full.
    for (auto& [name, record] : expected) {
        const auto found = parsed.find(name);
        // A class that was not parsed keeps its ":*" entries and shows up as a missing record in
        // the comparison.
        if (found == parsed.end())
            continue;
        std::set<wxString> resolved;
        for (const wxString& variable : record.variables) {
            if (!variable.EndsWith(":*")) {
                resolved.insert(variable);
                continue;
            }
            // The colon stays in the search text, so "m_next" does not also match a variable named
            // "m_nextItem".
            const wxString head = variable.Left(variable.length() - 1);
            for (const wxString& candidate : found->second.variables)
                if (candidate.StartsWith(head))
                    resolved.insert(candidate);
        }
        // Assigned only after the loop, which is still walking the old set.
        record.variables = resolved;
    }
}

// Parser records that are not model members: a forward declaration of a
// struct and the member named after a nested struct's closing brace.
void DropDeclarationArtefacts(Records& parsed)
{
    // Needed for C only. A forward declaration "struct Node;" is read as a variable "Node:struct",
    // and a nested struct's closing name as a variable whose name and type are both that struct's
    // name.
    for (auto& [name, record] : parsed) {
        for (auto it = record.variables.begin(); it != record.variables.end();) {
            const wxString type = it->AfterFirst(':');
            const wxString member = it->BeforeFirst(':');
            const bool forward = type == "struct" || type == "union" || type == "enum";
            const auto nested = parsed.find(member);
            // All three conditions are needed: a real field may share its name with some record,
            // but is dropped only if that record is nested in this very one and the field's type
            // equals its name.
            const bool braceName = nested != parsed.end() && nested->second.outer == name && member == type;
            // Erasing yields the next iterator, which is why the loop header has no increment of
            // its own.
            it = forward || braceName ? record.variables.erase(it) : std::next(it);
        }
    }
}

// Directory names below both codegen/c and codegen/vbnet. The C test also reads the final digit: a
// set ending in 0 has no key lines.
const char* const kSets[] = {"level0", "level1", "level2", "templated0", "templated1", "templated2"};

TEST_F(ParseBack, EveryGoldenCFileGivesTheModelsRecords)
{
    // The model only serves to name the files and build the expected records; nothing is generated
    // in this test, which reads the golden files from disk.
    const std::vector<MClass*> classes = BuildCGoldenModel();
    int parsedFiles = 0;
    for (const char* set : kSets) {
        const wxString root = kvtest::DataFile(wxString("codegen/c/") + set);
        for (MClass* cls : classes) {
            for (const bool header : {true, false}) {
                const wxString extension =
                    header ? wxString(".h") : cls->HasConstraint("pro_c") ? wxString(".pc") : wxString(".c");
                // The path is cut down to the part below the source directory, the extra one being
                // the separator, so that it can be looked up below the golden root.
                const wxString relative =
                    GetElementSourcePath(*cls, "", extension).Mid(SourceDir().length() + 1);
                // Some pairs have no file: the templated sets cover two classes only, and an
                // interface may lack its implementation file. The count at the end keeps this skip
                // from hiding other absent files.
                if (!wxFileExists(root + "/" + relative))
                    continue;
                Records parsed;
                wxString failure;
                // The inner parentheses are needed because the preprocessor would otherwise split
                // the macro argument at the comma between the template arguments.
                ASSERT_TRUE((ParseFile<AX_CScan, AX_CParse>(root + "/" + relative, parsed, failure)))
                    << set << "/" << relative << ": " << failure;
                ++parsedFiles;
                Records expected;
                // Must come before ExpectC, which looks for interfaces, bases and realizations
                // only in files with key lines.
                m_withMarkers = !wxString(set).EndsWith("0");
                ExpectC(*cls, header, true, wxString(), expected);
                // Artefacts go first, so that none of them can be taken as the match of an
                // association variable in the next step.
                DropDeclarationArtefacts(parsed);
                MatchAssociationTypes(expected, parsed);
                EXPECT_EQ(Show(parsed), Show(expected)) << set << "/" << relative;
            }
        }
    }
    // Each of the three level sets has five headers and four implementation files, each templated
    // set two of both: 27 + 12 = 39 files.
    EXPECT_EQ(parsedFiles, 3 * (5 + 4) + 3 * 4);  // Driver is a pure interface: no ".c"
}

// Every opener of a block has its End line, in order: a stack of the
// keywords of the lines that open a block.
std::string CheckVBStructure(const std::string& bytes)
{
    // The block keyword is the fourth group, after the attribute group and the two groups of the
    // modifier list; another group in front of it would shift the index used below. End is not
    // among the modifiers, so a closing line cannot match as an opener.
    static const wxRegEx opener(
        "^[ \t]*(<[^>]*>[ \t]*)?((Public|Private|Protected|Friend|Shadows|MustInherit|NotInheritable|"
        "Partial|Shared|Overridable|Overrides|Overloads|NotOverridable|MustOverride|ReadOnly|"
        "WriteOnly|Default|Custom)[ \t]+)*(Namespace|Class|Structure|Interface|Module|Enum|Sub|"
        "Function|Property|Event)[ \t]+",
        wxRE_ADVANCED);
    // The \M matches only at the end of a word, so a longer word that merely begins with Sub is
    // not taken for the keyword. It is part of the advanced syntax, hence the flag.
    static const wxRegEx closer("^[ \t]*End[ \t]+(Namespace|Class|Structure|Interface|Module|Enum|Sub|"
                                "Function|Property|Event)\\M",
                                wxRE_ADVANCED);
    const wxString text = DecodeSourceBytes(bytes);
    std::vector<wxString> stack;
    std::vector<std::pair<wxString, int>> bodiless;  // Sub/Function in an interface
    int number = 0;
    wxString previousKind;
    // The null escape character switches off wxSplit's default backslash escaping, under which a
    // backslash at the end of a line would join it to the next and shift the line numbers.
    for (wxString line : wxSplit(text, '\n', '\0')) {
        ++number;
        // Strips the left side only, so that an indented comment is also recognized by its
        // apostrophe and words such as Class inside it are not counted.
        line.Trim(false);
        if (line.StartsWith("'"))
            continue;
        if (closer.Matches(line)) {
            const wxString kind = closer.GetMatch(line, 1);
            if (stack.empty() || stack.back() != kind)
                return "line " + std::to_string(number) + ": End " + Utf8(kind) + " closes " +
                       (stack.empty() ? std::string("nothing") : Utf8(stack.back()));
            stack.pop_back();
            continue;
        }
        if (!opener.Matches(line))
            continue;
        const wxString kind = opener.GetMatch(line, 4);
        // Only the innermost block counts: members of a class nested in an interface have bodies
        // again and need their End lines.
        const bool inInterface = !stack.empty() && stack.back() == "Interface";
        const bool isMember = kind == "Sub" || kind == "Function" || kind == "Property" || kind == "Event";
        // Members without a body: interface members, MustOverride ones and
        // events other than custom ones.
        if (isMember && (inInterface || line.Contains("MustOverride ") ||
                         (kind == "Event" && !line.Contains("Custom "))))
            continue;
        stack.push_back(kind);
    }
    // An empty result means that all blocks were closed; otherwise only the innermost open one is
    // named.
    return stack.empty() ? std::string() : "unclosed " + Utf8(stack.back());
}

// Each file is checked twice, since the two checks find different faults: the records compare what
// the parser understood, and the structure check reads the raw lines without the parser.
TEST_F(ParseBack, EveryGoldenVBNetFileGivesTheModelsRecordsAndClosesEveryBlock)
{
    const std::vector<MClass*> classes = BuildVBGoldenModel();
    int parsedFiles = 0;
    for (const char* set : kSets) {
        const wxString root = kvtest::DataFile(wxString("codegen/vbnet/") + set);
        for (MClass* cls : classes) {
            const wxString relative = GetElementSourcePath(*cls, "", ".vb").Mid(SourceDir().length() + 1);
            // The templated sets hold files for two classes only; the count at the end shows
            // whether more than those were skipped.
            if (!wxFileExists(root + "/" + relative))
                continue;
            Records parsed;
            wxString failure;
            ASSERT_TRUE((ParseFile<AX_VBScan, AX_VBParse>(root + "/" + relative, parsed, failure)))
                << set << "/" << relative << ": " << failure;
            ++parsedFiles;
            Records expected;
            ExpectVB(*cls, wxString(), expected);
            MatchAssociationTypes(expected, parsed);
            EXPECT_EQ(Show(parsed), Show(expected)) << set << "/" << relative;
            EXPECT_EQ(CheckVBStructure(ReadBytes(root + "/" + relative)), "") << set << "/" << relative;
        }
    }
    // Twelve files in each level set and two in each templated set: 36 + 6 = 42.
    EXPECT_EQ(parsedFiles, 3 * 12 + 3 * 2);
}

struct StructureCase
{
    // Becomes the last part of the test's name, so it must be unique and made of characters
    // GoogleTest accepts there.
    const char* name;
    const char* text;
    // True if CheckVBStructure must return an empty string for the text.
    bool whole;
};

class VBStructure : public ::testing::TestWithParam<StructureCase>
{
};

// The structural check itself finds a missing or misplaced End line.
TEST_P(VBStructure, FindsMissingAndCrossedEndLines)
{
    // Only whether there is a message is compared, not its wording.
    EXPECT_EQ(CheckVBStructure(GetParam().text).empty(), GetParam().whole);
}

// In MissingEndSub, "End Class" meets the open Sub; in CustomEventNeedsOne it meets the open
// Event, because a custom event has a body. InterfaceMembersAndEventsHaveNone covers the members
// that open no block: those of an interface, a plain event and a MustOverride Sub.
INSTANTIATE_TEST_SUITE_P(
    Cases, VBStructure,
    ::testing::Values(
        StructureCase{"Whole", "Namespace A\nPublic Class B\n   Public Sub C()\n   End Sub\nEnd Class\nEnd Namespace\n", true},
        StructureCase{"MissingEndSub", "Public Class B\n   Public Sub C()\nEnd Class\n", false},
        StructureCase{"Crossed", "Class B\nStructure S\nEnd Class\nEnd Structure\n", false},
        StructureCase{"InterfaceMembersAndEventsHaveNone",
                      "Interface I\n   Sub A()\n   Function B() As Integer\nEnd Interface\nClass C\n"
                      "   Public Event E()\n   Public MustOverride Sub F()\nEnd Class\n",
                      true},
        StructureCase{"CustomEventNeedsOne", "Class C\n   Public Custom Event E()\nEnd Class\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kv_test_c_vb
