// Code that names its language's own types (C#'s byte and object, an enum's
// underlying type, Java's Object and the primitive wrappers, VB.Net's Integer)
// imported through the code manager: the model gets the classes the code
// declares and the relationships between them, never a class or a
// relationship for a type of the language.

#include "codegen/CodegenFixture.h"
#include "engineering/AX_CodeManager.h"
#include "model/MDirectedRelationship.h"
#include "support/FakePrompt.h"

#include <wx/filename.h>

#include <set>

namespace {

using kvtest::ThePrompt;

// Imports small C#, Java and VB.Net sources and compares the complete resulting model with an
// expected listing. Each case is written to disk and imported into the design view; the fixture's
// Collect then walks the packages and classes and turns them and their links into lines of text.
// The lines gather in a sorted set, which fixes their order and drops repeats. As the whole
// listing is compared, one extra class or relationship made for a built-in type fails the case.
struct BuiltInCase
{
    const char* name;
    int language;
    const char* file;
    const char* source;
    // One line per class of the model, then one per relationship, sorted.
    const char* expected;
    // A second file of the import, in a folder of its own; none when empty.
    const char* otherFile = "";
    // The two last fields have defaults, so a case with a single file can leave them out.
    const char* otherSource = "";
};

void PrintTo(const BuiltInCase& c, std::ostream* os) { *os << c.name; }

class BuiltInTypes : public CodegenFixture, public ::testing::WithParamInterface<BuiltInCase>
{
protected:
    // Classes as "class Path" (packages and outer classes joined by "."),
    // relationships as "kind Source -> Target".
    void Collect(MContainer& container, const wxString& prefix, std::set<wxString>& lines)
    {
        for (MElement* member : container.m_members) {
            // An enumeration arrives as a class too: the C# enum Kind is expected as "class Kind".
            const bool classifier = member->m_kind == MKind::Class || member->m_kind == MKind::Interface;
            // Attributes, operations and relationships are passed over here. Relationships are
            // reached through the links of the classes instead.
            if (member->m_kind != MKind::Package && !classifier)
                continue;
            const wxString path = prefix + member->m_name;
            if (classifier) {
                lines.insert((member->m_kind == MKind::Interface ? "interface " : "class ") + path);
                // A relationship linked from both of its classes is met twice, but gives the same
                // line each time and so stays once in the set.
                for (const wxString uuid : member->m_links) {
                    MElement* link = Model().FindElement(uuid);
                    if (!link)
                        continue;
                    wxString source;
                    wxString target;
                    // The two families keep their ends differently: a directed relationship has a
                    // source and a target, an association has two ends whose types are the
                    // classes.
                    if (auto* directed = dynamic_cast<MDirectedRelationship*>(link)) {
                        source = directed->m_sourceUuid;
                        target = directed->m_targetUuid;
                    } else if (auto* association = dynamic_cast<MAssociation*>(link)) {
                        source = association->m_end1.m_typeUuid;
                        target = association->m_end2.m_typeUuid;
                    }
                    const MElement* from = Model().FindElement(source);
                    const MElement* to = Model().FindElement(target);
                    // Ends are shown by bare name, without packages, so the listing has "9
                    // MatchState -> Serializable" beside "interface java.io.Serializable". An end
                    // that is not found prints as "?", which keeps the broken relationship visible
                    // in the comparison.
                    lines.insert(wxString::Format("%d %s -> %s", static_cast<int>(link->m_kind),
                                                  from ? from->m_name : wxString("?"),
                                                  to ? to->m_name : wxString("?")));
                }
            }
            // The cast relies on the filter above, which lets only packages, classes and
            // interfaces through. Going into classes as well brings nested classes into the
            // listing.
            Collect(*static_cast<MContainer*>(member), path + ".", lines);
        }
    }
};

// Runs one case from source text to listing. The import has to succeed with its message before the
// model is looked at.
TEST_P(BuiltInTypes, NeverBecomeModelClassesOrRelationships)
{
    const BuiltInCase& c = GetParam();
    // Set before the import so that the model's language is that of the source.
    Settings().codeLanguage = c.language;
    const wxString folder = m_dir.File("code");
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL));
    wxArrayString files;
    files.Add(folder + "/" + c.file);
    WriteBytes(files.back(), c.source);
    // An empty file name, the default, means an import of one file.
    if (*c.otherFile) {
        files.Add(folder + "/" + c.otherFile);
        // The second file may lie deeper, as java/lang/Object.java does, so its folders are made
        // before it is written.
        ASSERT_TRUE(wxFileName::Mkdir(wxFileName(files.back()).GetPath(), 0755, wxPATH_MKDIR_FULL));
        WriteBytes(files.back(), c.otherSource);
    }

    AX_CodeManager manager(&m_manager);
    // Registered before the call, because the message comes up while ImportCode runs.
    ThePrompt().ExpectMessageContaining("Code reverse engineered successfully.", "Information");
    ASSERT_TRUE(manager.ImportCode(DesignView(), folder, wxString(), true, true, false, files));
    ThePrompt().VerifyAndClear();

    // The set sorts as text: digits come before letters, so relationships precede classes, and a
    // line starting with "11" precedes one starting with "8". The expected texts of the cases must
    // keep to this order.
    std::set<wxString> lines;
    Collect(*DesignView(), wxString(), lines);
    wxString text;
    for (const wxString& line : lines)
        text += line + "\n";
    EXPECT_EQ(std::string(text.utf8_str()), c.expected);
}

// Relationship kinds: 8 generalization, 9 realization, 11 association.
INSTANTIATE_TEST_SUITE_P(
    Languages, BuiltInTypes,
    ::testing::Values(
        BuiltInCase{"CSharpProtocolFrame", 3, "Frame.cs",
                    "using System;\n"
                    "namespace Shop.Protocol\n{\n"
                    "    public enum Kind : byte { Request = 1, Reply = 2 }\n"
                    "    public enum Sign : sbyte { Minus = -1, Plus = 1 }\n"
                    "    public class Frame : object\n    {\n"
                    "        public Kind kind;\n        public byte[] payload;\n        public sbyte[] signs;\n"
                    "        public object tag;\n        public string name;\n        public string[] headers;\n"
                    "        public String label;\n        public System.Object owner;\n"
                    "        public Frame next;\n"
                    "    }\n"
                    "    public class Reply : Frame { }\n"
                    "}\n",
                    "11 Frame -> Frame\n8 Reply -> Frame\nclass Frame\nclass Kind\nclass Reply\nclass Sign\n"},
        BuiltInCase{"JavaMatchState", 2, "MatchState.java",
                    "package java.util.regex;\n\n"
                    "final class MatchState extends Object implements java.io.Serializable {\n"
                    "    private Object owner;\n    private String text;\n    private Integer count;\n"
                    "    private java.lang.Long total;\n    private Character[] marks;\n"
                    "    private MatchState previous;\n"
                    "    MatchState(Object owner) { this.owner = owner; }\n"
                    "}\n",
                    "11 MatchState -> MatchState\n9 MatchState -> Serializable\n"
                    "class java.util.regex.MatchState\ninterface java.io.Serializable\n"},
        // With java.lang's own source imported beside it: its classes are in
        // the model, but Object and String stay the language's.
        BuiltInCase{"JavaWithJavaLangImported", 2, "Token.java",
                    "package text;\n\n"
                    "public class Token extends Object {\n    private String text;\n    private Object owner;\n"
                    "    private Token next;\n}\n",
                    "11 Token -> Token\nclass java.lang.Object\nclass java.lang.String\nclass text.Token\n",
                    "java/lang/Object.java", "package java.lang;\n\npublic class Object {\n}\n"
                    "final class String {\n    private char[] value;\n}\n"},
        BuiltInCase{"VBNetReadings", 5, "Reading.vb",
                    "Public Enum Level As Byte\n    Low\n    High\nEnd Enum\n\n"
                    "Public Class Reading\n    Inherits Object\n"
                    "    Public Value As Integer\n    Public Values() As Double\n    Public Label As String\n"
                    "    Public Stamp As Date\n    Public Previous As Reading\n"
                    "End Class\n",
                    "11 Reading -> Reading\nclass Level\nclass Reading\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
