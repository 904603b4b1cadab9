// Every golden Java and C# file parses with the language's parser into
// records that name the same classes, bases, realizations, attributes,
// operations with their parameter and return types as the model; the
// generated accessors ("//+noeng") do not come back.

#include "JavaCsModel.h"
#include "model/MAssociation.h"
#include "reverse/AX_CSharpParse.h"
#include "reverse/AX_CSharpScan.h"
#include "reverse/AX_JavaParse.h"
#include "reverse/AX_JavaScan.h"

#include <set>

namespace kv_test_java_cs {
namespace {

// A type or base name as both sides compare it: no blanks, "::" between names.
wxString Canonical(const wxString& text)
{
    // Both sides pass through here, so only differences in blanks and separators vanish:
    // "java.util.List< int >" and "java::util::List<int>" both end as "java::util::List<int>".
    wxString out;
    for (const wxUniChar c : text)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r')
            out += c;
    out.Replace("::", ".");
    out.Replace(".", "::");
    return out;
}

// Keeps the order of the items, so swapped bases or parameters give a different line and fail the
// comparison.
wxString Joined(std::vector<wxString> items)
{
    wxString out;
    for (const wxString& item : items)
        out += (out.empty() ? "" : ",") + Canonical(item);
    return out;
}

// One line per class, attribute and operation, the members after their class.
using Summary = std::set<std::string>;

std::string Line(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Turns the parser's records into the same lines that Expect builds from the model; the wording of
// both must change together. Being a set, the result ignores the order of members and folds equal
// lines into one. Attributes are compared by name alone, not by type.
Summary RecordSummary(const std::vector<std::unique_ptr<AN_Class>>& classes)
{
    Summary lines;
    for (const auto& record : classes) {
        std::vector<wxString> bases;
        for (const auto& base : record->baseClasses)
            bases.push_back(base.name);
        lines.insert(Line(record->name + " bases=" + Joined(bases) + " realizes=" + Joined(record->realizations)));
        for (const auto& variable : record->attributes)
            lines.insert(Line(record->name + " attr " + variable->name));
        for (const auto& method : record->operations) {
            std::vector<wxString> types;
            for (const auto& argument : method->arguments)
                types.push_back(argument->type);
            // Constructors and destructors get no return type in their line, as in Expect, so
            // whatever the parser stores there cannot matter.
            const bool special = method->isConstructor || method->isDestructor;
            lines.insert(Line(record->name + " op " + method->name + "(" + Joined(types) + ")" +
                              (special ? wxString() : " : " + Canonical(method->returnType))));
        }
    }
    return lines;
}

class JavaCsParseBack : public JavaCsModel, public ::testing::WithParamInterface<std::tuple<Lang, const char*>>
{
protected:
    // What the records of the model's classes must say, by the generator's
    // rules: bases as the base list writes them, fields with the attribute
    // prefix, enum constants by name, association attributes by their name,
    // every operation but a Java destructor, no accessors.
    void Expect(Summary& lines, Lang lang, const MClass& cls, const wxString& packageName)
    {
        std::vector<wxString> bases;
        std::vector<wxString> realizes;
        for (const wxString uuid : cls.m_links) {
            // The links hold other elements too, for which the cast gives null. The source test
            // drops relationships that merely end at this class, such as those coming from its
            // derived classes.
            const auto* relationship = dynamic_cast<const MDirectedRelationship*>(Model().FindElement(uuid));
            if (!relationship || relationship->m_sourceUuid != cls.m_uuid ||
                (relationship->m_kind != MKind::Generalization && relationship->m_kind != MKind::Realization))
                continue;
            const MElement* target = Model().FindElement(relationship->m_targetUuid);
            wxString name = SourceQualifiedNameOf(*target);
            // A target in the class's own package is expected without the package: with package
            // "p::q", the name "p::q::Base" loses 4 + 2 characters and becomes "Base". With an
            // empty package the name stays whole.
            if (!packageName.empty() && name.StartsWith(packageName + "::"))
                name = name.Mid(packageName.length() + 2);
            // Template arguments of the base: a text that already starts with "<" is appended as
            // it is, another one gets the brackets, so "int" gives "<int>".
            wxString bind = relationship->GetConstraintByPrefix("bind ");
            bind.Trim(false);
            if (!bind.empty())
                name += bind.StartsWith("<") ? bind : "<" + bind + ">";
            (relationship->m_kind == MKind::Generalization ? bases : realizes).push_back(name);
        }
        // A C# base list does not say which entry is a class: the parser lists
        // every entry as a base, in the list's order (classes first).
        if (lang == Lang::CSharp) {
            bases.insert(bases.end(), realizes.begin(), realizes.end());
            realizes.clear();
        }
        lines.insert(Line(cls.m_name + " bases=" + Joined(bases) + " realizes=" + Joined(realizes)));

        const wxString prefix = m_manager.GetAttributePrefix();
        const bool isEnum = cls.m_stereotype == "enumeration";
        for (const auto& attribute : cls.m_attributes) {
            // Constants are expected without the attribute prefix. In a Java enum an attribute
            // marked enum_attribute is an ordinary field and keeps the prefix; in a C# enum every
            // attribute counts as a constant.
            const bool constant = isEnum && (lang == Lang::CSharp || !attribute->HasConstraint("enum_attribute"));
            lines.insert(Line(cls.m_name + " attr " + (constant ? wxString() : prefix) + attribute->m_name));
        }
        for (const wxString uuid : cls.m_links) {
            auto* association = dynamic_cast<MAssociation*>(Model().FindElement(uuid));
            if (!association)
                continue;
            MAssociationEnd* own = association->GetEndAt(cls.m_uuid);
            MAssociationEnd* far = association->GetOppositeEnd(cls.m_uuid);
            // A class holds a field for the far end of an association. When both ends have the
            // same type, the class stands at both, so its own end is expected as a field as well.
            std::vector<const MAssociationEnd*> ends{far};
            if (own->m_typeUuid == far->m_typeUuid)
                ends.push_back(own);
            for (const MAssociationEnd* end : ends) {
                if (!end->m_navigable)
                    continue;
                // An end without a name is called after its class: an end at "Engine" gives
                // "theEngine".
                wxString name = end->m_name.empty() ? "the" + Model().FindElement(end->m_typeUuid)->m_name
                                                    : end->m_name;
                // A code type holds the whole declaration, so the name is its last word. The
                // prefix is cut off because it is added again below: with prefix "m_", "List<B>
                // m_items" gives "items" and then "m_items".
                if (!end->m_codeType.empty())
                    name = end->m_codeType.AfterLast(' ').Mid(prefix.length());
                lines.insert(Line(cls.m_name + " attr " + prefix + name));
            }
        }
        for (const auto& owned : cls.m_operations) {
            const auto* operation = static_cast<const MOperation*>(owned.get());
            const bool dtor = operation->m_name == "~" + cls.m_name;
            if (lang == Lang::Java && dtor)
                continue;
            std::vector<wxString> types;
            for (const auto& parameter : operation->m_parameters)
                types.push_back(parameter->m_typeText);
            const bool special = dtor || operation->m_name == cls.m_name;
            // An operation without a type is expected to return void, except when its name
            // contains "operator"; then the type stays empty.
            wxString type = operation->m_typeText;
            if (type.empty() && !operation->m_name.Contains("operator"))
                type = "void";
            lines.insert(Line(cls.m_name + " op " + operation->m_name + "(" + Joined(types) + ")" +
                              (special ? wxString() : " : " + Canonical(type))));
        }
        // Nested classes add their lines to the same set under their simple names, matching the
        // flat list of records that RecordSummary walks. They share the package of the outermost
        // class.
        for (MElement* member : cls.m_members)
            if (auto* nested = dynamic_cast<MClass*>(member))
                Expect(lines, lang, *nested, packageName);
    }

    static wxString SourceQualifiedNameOf(const MElement& element)
    {
        // Drops the model's root from the name: "root::p::A" loses 6 characters and becomes
        // "p::A".
        wxString name = element.GetQualifiedName();
        if (name.StartsWith("root::"))
            name = name.Mid(6);
        return name;
    }
};

TEST_P(JavaCsParseBack, RecordsNameWhatTheModelHolds)
{
    const auto [lang, set] = GetParam();
    const std::vector<MClass*> classes = lang == Lang::Java ? BuildJavaModel() : BuildCSharpModel();
    const wxString golden = kvtest::DataFile(wxString("codegen/") + LangDir(lang) + "/" + set);
    const auto files = FilesBelow(golden);
    int checked = 0;
    for (MClass* cls : classes) {
        // The qualified name leads to the file: "p::A" becomes "p/A", and with the language's
        // extension it is the key in the map of files.
        wxString name = SourceQualifiedNameOf(*cls);
        name.Replace("::", "/");
        const auto found = files.find(name + LangExt(lang));
        if (found == files.end())
            continue;  // the templated sets hold the first classes only
        ++checked;
        const wxString source = wxString::FromUTF8(found->second.data(), found->second.size());
        std::vector<std::unique_ptr<AN_Class>> records;
        bool parsed = false;
        if (lang == Lang::Java) {
            // The scanner gets its text and is reset before the parser uses it. Both live only in
            // this branch, so the records are moved out before they go.
            AX_JavaScan scan;
            scan.SetText(source);
            scan.Reset();
            AX_JavaParse parser(scan, "pkg");
            parsed = parser.Parse();
            records = std::move(parser.classes);
        } else {
            AX_CSharpScan scan;
            scan.SetText(source);
            scan.Reset();
            AX_CSharpParse parser(&scan, found->first);
            parsed = parser.Parse();
            records = std::move(parser.classes);
        }
        ASSERT_TRUE(parsed) << found->first;
        wxString package;
        // Only a Java class that lies in a package gets a name here. For C#, for classes directly
        // below the root and for those marked no_package it stays empty, and Expect then shortens
        // no base name.
        if (lang == Lang::Java && !cls->HasConstraint("no_package") && cls->m_ownerUuid != Root()->m_uuid)
            package = Model().FindElement(cls->m_ownerUuid)->GetQualifiedName();
        Summary expected;
        Expect(expected, lang, *cls, package);
        const Summary actual = RecordSummary(records);
        // Differences are gathered in both directions and reported together, so one run shows
        // every wrong line of a file. Since these are EXPECT checks, the remaining files are still
        // examined.
        std::string missing;
        std::string extra;
        for (const std::string& line : expected)
            if (!actual.count(line))
                missing += line + "\n";
        for (const std::string& line : actual)
            if (!expected.count(line))
                extra += line + "\n";
        EXPECT_EQ(missing, "") << found->first;
        EXPECT_EQ(extra, "") << found->first;
    }
    // Classes without a file are skipped above, so without this check an empty or misnamed folder
    // would pass. Four is the number of classes the golden test keeps for its templated sets.
    EXPECT_GE(checked, 4);
}

// Combine runs each set name with both languages. The names are the folders that the golden test
// compares against, so a set renamed there has to be renamed here.
INSTANTIATE_TEST_SUITE_P(
    GoldenSets, JavaCsParseBack,
    ::testing::Combine(::testing::Values(Lang::Java, Lang::CSharp),
                       ::testing::Values("level0", "level1", "level2", "templated0", "templated1", "templated2")),
    [](const auto& info) {
        return std::string(LangDir(std::get<0>(info.param))) + "_" + std::get<1>(info.param);
    });

} // namespace
} // namespace kv_test_java_cs
