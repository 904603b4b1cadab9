// The relationship, association, port, template and note records of model
// files: the written form of each record family, what comes back after a save
// and an open, and what foreign or older files give.

#include "XmiTestSupport.h"

#include "model/MAssociation.h"
#include "model/MAttribute.h"
#include "model/MConstraint.h"
#include "model/MDependency.h"
#include "model/MGeneralization.h"
#include "model/MLink.h"
#include "model/MNote.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "model/MPort.h"
#include "model/MStereotype.h"
#include "persistence/XmiVocabulary.h"
#include "persistence/XmlText.h"
#include "platform/ProcessLauncher.h"
#include "support/FakePrompt.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace xmitest;

// Root "M" with package P holding the classes A and B; `ids` names the uuids
// that expected texts refer to as {A}, {B}, {P} and whatever a case adds.
struct Pair
{
    // The model must be declared before the pointers below, which refer to elements placed inside
    // it. They stay useful only while those elements are in the model: a test that removes B must
    // not touch b afterwards and has to go by the uuid kept in the ids map.
    TestModel model;
    MPackage* package = nullptr;
    MClass* a = nullptr;
    MClass* b = nullptr;
    // Maps a short key to a uuid for Expand. The key R names the relationship added last, because
    // Relate and Associate each overwrite it, and E1 and E2 likewise name the ends of the
    // association built last. A case that needs an earlier one must copy its uuid before building
    // the next.
    std::map<std::string, wxString> ids;

    Pair()
    {
        model.NameRoot("M");
        package = Add(model.Root(), new MPackage("P"));
        a = Add(package, new MClass(MKind::Class, "A"));
        b = Add(package, new MClass(MKind::Class, "B"));
        ids = {{"A", a->m_uuid}, {"B", b->m_uuid}, {"P", package->m_uuid}};
    }

    // Owner and source are separate arguments because the owner decides where the record is
    // written. With p.a as owner and source a generalization lands inside the class and its
    // specific end can be left out; with the package as owner both ends have to be named.
    // Returning T rather than a base type lets a case go on to set fields of the concrete class.
    template <typename T>
    T* Relate(MContainer* owner, T* relationship, MElement* source, MElement* target)
    {
        relationship->m_sourceUuid = source->m_uuid;
        relationship->m_targetUuid = target->m_uuid;
        // The uuid is read only after Add, so the ids map holds the one the relationship has once
        // it is in the model, which is the one a save writes.
        Add(owner, relationship);
        ids["R"] = relationship->m_uuid;
        return relationship;
    }

    // The association is owned by the package, with its first end typed A and its second end typed
    // B. The ends are members of the association and have uuids of their own, which is why they
    // get the keys E1 and E2: the file refers to them separately, and an end can have a
    // metaElement record apart from the association's.
    MAssociation* Associate(int kind, const wxString& name)
    {
        auto* association = new MAssociation(static_cast<MElementKind>(kind), name);
        association->m_end1.SetTypeUuid(a->m_uuid, false);
        association->m_end2.SetTypeUuid(b->m_uuid, false);
        Add(package, association);
        ids["R"] = association->m_uuid;
        ids["E1"] = association->m_end1.m_uuid;
        ids["E2"] = association->m_end2.m_uuid;
        return association;
    }

    // Saves the model and lets its file go, so that another model may open it.
    std::string Save(const wxString& path)
    {
        // A failed save is reported with EXPECT, so the function still goes on to release the file
        // and returns whatever bytes stand at the path. The caller's comparisons then fail as
        // well, next to the manager's message.
        AX_XmiManager manager;
        EXPECT_TRUE(manager.SaveModel(&model.Model(), model.Root(), path, false, false))
            << manager.GetMessage();
        model->CloseFiles();
        // The root keeps the lock handle in a field of its own. It is reset along with the close
        // so that it does not go on naming a file the model no longer has open, and so that a
        // later save of the same model, as in EachSaveRecordsTheModelAsItIsThen, starts without
        // one.
        model.Root()->m_lockHandle = -1;
        return Bytes(path);
    }

    // Replaces each mark until none is left, searching from the start again after every
    // replacement. That ends because a uuid holds no braces and so cannot bring a mark back. With
    // ids[B] known, the text general="{B}" becomes general= followed by B's quoted uuid. A mark
    // without a key in the map stays in the text as written, and a block holding it will then not
    // be found in a saved file.
    std::string Expand(std::string text) const
    {
        for (const auto& [key, uuid] : ids) {
            const std::string mark = "{" + key + "}";
            for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.replace(at, mark.size(), uuid.ToStdString());
        }
        return text;
    }

    // Expands line by line, so the number and order of lines stay as the case gave them, which
    // HasBlock depends on.
    std::vector<std::string> Expand(const std::vector<std::string>& lines) const
    {
        std::vector<std::string> expanded;
        for (const std::string& line : lines)
            expanded.push_back(Expand(line));
        return expanded;
    }
};

// The file's lines without their indentation and line ends.
std::vector<std::string> TrimmedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline takes off the line feed but leaves a carriage return in front of it, so a file
        // with either line ending gives the same lines.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // For an empty or all-blank line find_first_not_of gives npos, and substr would throw on
        // that. Taking the smaller of it and the size turns such a line into an empty string:
        // three blanks give min(npos, 3) = 3, and substr(3) of a three-character string is empty.
        lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
    }
    return lines;
}

// Whether `block` stands in `lines` as consecutive lines.
bool HasBlock(const std::vector<std::string>& lines, const std::vector<std::string>& block)
{
    // An empty block counts as found, so a case without content lines would check nothing about
    // the written form.
    if (block.empty())
        return true;
    // The block size is added on the left rather than subtracted on the right, since the sizes are
    // unsigned and a block longer than the file would wrap round to a huge limit. For 10 lines and
    // a block of 3 the starts tried are 0 to 7.
    for (size_t i = 0; i + block.size() <= lines.size(); ++i) {
        size_t n = 0;
        // Lines are compared whole, so the order of attributes, the blanks between them and
        // whether the element closes itself are all part of what is checked. The caller must pass
        // lines already freed of their indentation.
        while (n < block.size() && lines[i + n] == block[n])
            ++n;
        if (n == block.size())
            return true;
    }
    return false;
}

// --- written form, one case a record family ---

struct FragmentCase
{
    // The name also becomes the last part of the test's name through the lambda at the end of the
    // instantiation. GoogleTest accepts only letters, digits and underscores there, and two cases
    // of one suite may not share a name.
    const char* name;
    // Runs on a fresh Pair before the save. A case that expects marks other than A, B, P, R, E1
    // and E2 has to enter their uuids into the ids map itself, as the port and template cases do.
    std::function<void(Pair&)> build;
    // Lines that must stand one after the other in the content, without indentation and with marks
    // such as {R} in place of uuids. The block may stop early: the one for the communication path
    // ends after the first memberEnd.
    std::vector<std::string> content;
    std::vector<std::string> meta;  // the record's metaElement; empty: it has none
};

// GoogleTest finds this by the argument's type and uses it in failure output. Without it the
// parameter would be shown as a dump of the object's bytes.
void PrintTo(const FragmentCase& c, std::ostream* out)
{
    *out << c.name;
}

class XmiRecordFragment : public ::testing::TestWithParam<FragmentCase> {};

TEST_P(XmiRecordFragment, IsWrittenWithItsAttributesInOrder)
{
    const FragmentCase& c = GetParam();
    kvtest::TempDir dir;
    Pair pair;
    // The ids map is complete only once the case has been built, so the expected lines are
    // expanded afterwards, and the file is saved from exactly that state.
    c.build(pair);
    const std::vector<std::string> lines = TrimmedLines(pair.Save(dir.File("f.xkvd")));
    const std::vector<std::string> content = pair.Expand(c.content);
    EXPECT_TRUE(HasBlock(lines, content)) << "content:\n" << ::testing::PrintToString(content);
    if (c.meta.empty()) {
        // A case with an empty meta list states that the element gets no record of its own, so
        // neither the open nor the self-closing form of a bare record may appear. The attribute
        // row case never sets the key R; there the mark would stay unexpanded and could match
        // nothing, so the check is left out.
        for (const char* open : {"<metaElement xmi:idref=\"{R}\">", "<metaElement xmi:idref=\"{R}\"/>"})
            if (pair.ids.count("R")) {
                EXPECT_FALSE(HasBlock(lines, {pair.Expand(std::string(open))}));
            }
        return;
    }
    const std::vector<std::string> meta = pair.Expand(c.meta);
    EXPECT_TRUE(HasBlock(lines, meta)) << "meta:\n" << ::testing::PrintToString(meta);
}

INSTANTIATE_TEST_SUITE_P(
    Families, XmiRecordFragment,
    ::testing::Values(
        FragmentCase{"GeneralizationInsideItsSpecificClass",
                     [](Pair& p) {
                         // The owner is the specific class itself, so the record names only the
                         // general end. Visibility 2 means protected. The generalization element
                         // carries no visibility or polymorphic attribute here, so both go with
                         // the documentation into the data entries of the metaElement, in the
                         // order listed.
                         auto* g = p.Relate(p.a, new MGeneralization(MKind::Generalization, ""), p.a, p.b);
                         g->m_visibility = 2;
                         g->m_isPolymorphic = true;
                         g->SetDocumentation("why");
                     },
                     {"<packagedElement xmi:type=\"uml:Class\" xmi:id=\"{A}\" name=\"A\" visibility=\"public\">",
                      "<generalization xmi:type=\"uml:Generalization\" xmi:id=\"{R}\" general=\"{B}\"/>",
                      "</packagedElement>"},
                     {"<metaElement xmi:idref=\"{R}\">",
                      "<data tag=\"__K_visibility\" value=\"protected\"/>",
                      "<data tag=\"__K_polymorphic\" value=\"true\"/>",
                      "<data tag=\"__K_documentation\" value=\"why\"/>", "</metaElement>"}},
        FragmentCase{"GeneralizationOfAPackageNamesItsSpecificEnd",
                     [](Pair& p) {
                         // The package owns this one, so its position says nothing about the
                         // specific end and the record has to name it. Visibility 4, the package
                         // visibility, is not written at all: with no other tool data there is no
                         // metaElement either, and GivenUp below shows that such a value reads
                         // back as public.
                         p.Relate(p.package, new MGeneralization(MKind::Generalization, ""), p.a, p.b)
                             ->m_visibility = 4;
                     },
                     {"<generalization xmi:type=\"uml:Generalization\" xmi:id=\"{R}\" general=\"{B}\" "
                      "specific=\"{A}\"/>"},
                     {}},
        FragmentCase{"Realization",
                     [](Pair& p) {
                         // A realization shares its class with the generalization and differs by
                         // its kind. It does write its name and, for 3, a private visibility
                         // attribute on the element itself. The case sets no stereotype, yet the
                         // record is expected to carry realization as its kstereo, and with no
                         // tags to hold it closes itself.
                         p.Relate(p.a, new MGeneralization(MKind::Realization, "impl"), p.a, p.b)
                             ->m_visibility = 3;
                     },
                     {"<interfaceRealization xmi:type=\"uml:InterfaceRealization\" xmi:id=\"{R}\" "
                      "name=\"impl\" contract=\"{B}\" visibility=\"private\"/>"},
                     {"<metaElement xmi:idref=\"{R}\" kstereo=\"realization\"/>"}},
        FragmentCase{"DependencyWithPackageVisibility",
                     [](Pair& p) {
                         // The source end is written as supplier and the target end as client, so
                         // A is the supplier. Visibility 4 leaves the attribute out, whereas the
                         // link in the next case writes public. The constraint becomes an owned
                         // element that points back to the dependency and has no id, a fact
                         // ExpectSameContents has to allow for.
                         auto* d = p.Relate(p.package, new MDependency("uses"), p.a, p.b);
                         d->m_visibility = 4;
                         d->SetConstraint("strict", true, false);
                     },
                     {"<packagedElement xmi:type=\"uml:Dependency\" xmi:id=\"{R}\" name=\"uses\" "
                      "supplier=\"{A}\" client=\"{B}\">",
                      "<ownedElement xmi:type=\"uml:Constraint\" constrainedElement=\"{R}\">",
                      "<specification xmi:type=\"uml:OpaqueExpression\" body=\"strict\"/>",
                      "</ownedElement>", "</packagedElement>"},
                     {}},
        FragmentCase{"LinkIsADependencyMarkedByItsTag",
                     [](Pair& p) { p.Relate(p.package, new MLink("l"), p.a, p.b); },
                     {"<packagedElement xmi:type=\"uml:Dependency\" xmi:id=\"{R}\" name=\"l\" "
                      "visibility=\"public\" supplier=\"{A}\" client=\"{B}\"/>"},
                     {"<metaElement xmi:idref=\"{R}\">", "<data tag=\"__K_linktype\" value=\"link\"/>",
                      "</metaElement>"}},
        FragmentCase{"AssociationWithBothEnds",
                     [](Pair& p) {
                         // The first end is written as a plain ownedEnd and the second as a
                         // navigableOwnedEnd, although the case sets no navigability: that is how
                         // a new association starts. Aggregation 2 is composite, and the
                         // multiplicity 0..* splits into a lower value 0 and an upper value -1.
                         // The end's stereotype, code type and generate flag belong to a record
                         // under the end's own uuid, which is why the expected record names E2 and
                         // not R.
                         MAssociation* as = p.Associate(MKind::Association, "owns");
                         as->m_end1.SetName("a", true);
                         MAssociationEnd& end = as->m_end2;
                         end.SetName("b", true);
                         end.m_aggregation = 2;
                         end.m_isOrdered = true;
                         end.m_multiplicity = "0..*";
                         end.m_generate = false;
                         end.m_codeType = "std::vector";
                         end.SetStereotype("key");
                     },
                     {"<packagedElement xmi:type=\"uml:Association\" xmi:id=\"{R}\" name=\"owns\" "
                      "visibility=\"public\">",
                      "<memberEnd xmi:idref=\"{E1}\"/>",
                      "<ownedEnd xmi:type=\"uml:Property\" xmi:id=\"{E1}\" name=\"a\" visibility=\"public\" "
                      "type=\"{A}\"/>",
                      "<memberEnd xmi:idref=\"{E2}\"/>",
                      "<navigableOwnedEnd xmi:type=\"uml:Property\" xmi:id=\"{E2}\" name=\"b\" "
                      "visibility=\"public\" isOrdered=\"true\" aggregation=\"composite\" type=\"{B}\">",
                      "<lowerValue xmi:type=\"uml:LiteralInteger\" value=\"0\"/>",
                      "<upperValue xmi:type=\"uml:LiteralUnlimitedNatural\" value=\"-1\"/>",
                      "</navigableOwnedEnd>", "</packagedElement>"},
                     {"<metaElement xmi:idref=\"{E2}\" kstereo=\"key\">",
                      "<data tag=\"__K_generate\" value=\"false\"/>",
                      "<data tag=\"__K_codetype\" value=\"std::vector\"/>", "</metaElement>"}},
        FragmentCase{"CommunicationPath",
                     [](Pair& p) {
                         // An empty name and the package visibility 4 both leave their attributes
                         // out, so only the derived flag follows the id. The documentation still
                         // has to reach the file, through the metaElement.
                         MAssociation* path = p.Associate(MKind::CommunicationPath, wxString());
                         path->m_visibility = 4;
                         path->m_isDerived = true;
                         path->SetDocumentation("wire");
                     },
                     {"<packagedElement xmi:type=\"uml:CommunicationPath\" xmi:id=\"{R}\" isDerived=\"true\">",
                      "<memberEnd xmi:idref=\"{E1}\"/>"},
                     {"<metaElement xmi:idref=\"{R}\">", "<data tag=\"__K_documentation\" value=\"wire\"/>",
                      "</metaElement>"}},
        FragmentCase{"PortWithItsOwnVisibilityAndDocumentation",
                     [](Pair& p) {
                         // Inside a class a port is written as ownedPort with its visibility on
                         // the element, 3 being private. Only the documentation needs a
                         // metaElement.
                         auto* port = Add(p.a, new MPort("p"));
                         port->m_visibility = 3;
                         port->SetDocumentation("entry");
                         p.ids["R"] = port->m_uuid;
                     },
                     {"<ownedPort xmi:type=\"uml:Port\" xmi:id=\"{R}\" name=\"p\" visibility=\"private\"/>"},
                     {"<metaElement xmi:idref=\"{R}\">", "<data tag=\"__K_documentation\" value=\"entry\"/>",
                      "</metaElement>"}},
        FragmentCase{"PortOfAPackageWithPackageVisibility",
                     [](Pair& p) {
                         // In a package the same kind of element is written as ownedElement and
                         // told apart by its type. Here the package visibility 4 is spelled out,
                         // unlike for a dependency or an association, which leave it away.
                         auto* port = Add(p.package, new MPort("q"));
                         port->m_visibility = 4;
                         p.ids["R"] = port->m_uuid;
                     },
                     {"<ownedElement xmi:type=\"uml:Port\" xmi:id=\"{R}\" name=\"q\" visibility=\"package\"/>"},
                     {}},
        FragmentCase{"TemplateSignature",
                     [](Pair& p) {
                         // The parameters get their uuids here because the signature refers to
                         // them: first a list of references to T and U, then their definitions,
                         // each definition naming its own uuid again as templateParameter. Without
                         // distinct uuids the marks {T} and {U} could not tell the two apart.
                         for (const char* name : {"T", "U"}) {
                             auto* parameter = new MParameter(name);
                             parameter->NewUuid();
                             p.a->AddParameter(parameter);
                             p.ids[name] = parameter->m_uuid;
                         }
                         // The type text goes into the ktype attribute of the parameter's record
                         // and the value text into its default tag. U gets neither, and only T's
                         // record is checked.
                         p.a->m_parameters[0]->m_typeText = "class";
                         p.a->m_parameters[0]->m_valueText = "int";
                         p.a->m_isTemplate = true;
                     },
                     {"<packagedElement xmi:type=\"uml:Class\" xmi:id=\"{A}\" name=\"A\" visibility=\"public\">",
                      "<ownedTemplateSignature xmi:type=\"uml:TemplateSignature\">",
                      "<parameter xmi:idref=\"{T}\"/>", "<parameter xmi:idref=\"{U}\"/>",
                      "<ownedParameter xmi:type=\"uml:ClassifierTemplateParameter\" xmi:id=\"{T}\">",
                      "<ownedParameteredElement xmi:type=\"uml:Class\" name=\"T\" templateParameter=\"{T}\"/>",
                      "</ownedParameter>",
                      "<ownedParameter xmi:type=\"uml:ClassifierTemplateParameter\" xmi:id=\"{U}\">",
                      "<ownedParameteredElement xmi:type=\"uml:Class\" name=\"U\" templateParameter=\"{U}\"/>",
                      "</ownedParameter>", "</ownedTemplateSignature>", "</packagedElement>"},
                     {"<metaElement xmi:idref=\"{T}\" ktype=\"class\">",
                      "<data tag=\"__K_default\" value=\"int\"/>", "</metaElement>"}},
        // Each attribute gets the bounds of its own text, whatever came just
        // before it: the same text again, another one, or one that is no
        // multiplicity.
        FragmentCase{"AttributesInARowWriteTheirOwnMultiplicities",
                     [](Pair& p) {
                         // The row puts equal, different and unreadable texts next to each other,
                         // so a result carried over from the previous attribute would show. 0..*
                         // gives 0 and -1 twice, 1 gives 1 for both bounds with an integer upper
                         // type, a.. gives no lower value and its whole text as a string, and "
                         // 2..n " loses its blanks and reads n as many, giving 2 and -1. The
                         // closing 1 comes after that to catch leftovers again.
                         const char* texts[] = {"0..*", "0..*", "1", "a..", " 2..n ", "1"};
                         for (int i = 0; i < 6; ++i) {
                             const wxString name = wxString::Format("x%d", i);
                             MAttribute* attribute = AddAttribute(p.a, name);
                             attribute->m_multiplicity = texts[i];
                             // The attribute's name, x0 to x5, serves as the key, so each expected
                             // element is tied to its own uuid and all six have to stand in this
                             // order without a gap.
                             p.ids[name.ToStdString()] = attribute->m_uuid;
                         }
                     },
                     {"<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"{x0}\" name=\"x0\" visibility=\"public\" "
                      "aggregation=\"shared\">",
                      "<lowerValue xmi:type=\"uml:LiteralInteger\" value=\"0\"/>",
                      "<upperValue xmi:type=\"uml:LiteralUnlimitedNatural\" value=\"-1\"/>", "</ownedAttribute>",
                      "<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"{x1}\" name=\"x1\" visibility=\"public\" "
                      "aggregation=\"shared\">",
                      "<lowerValue xmi:type=\"uml:LiteralInteger\" value=\"0\"/>",
                      "<upperValue xmi:type=\"uml:LiteralUnlimitedNatural\" value=\"-1\"/>", "</ownedAttribute>",
                      "<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"{x2}\" name=\"x2\" visibility=\"public\" "
                      "aggregation=\"shared\">",
                      "<lowerValue xmi:type=\"uml:LiteralInteger\" value=\"1\"/>",
                      "<upperValue xmi:type=\"uml:LiteralInteger\" value=\"1\"/>", "</ownedAttribute>",
                      "<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"{x3}\" name=\"x3\" visibility=\"public\" "
                      "aggregation=\"shared\">",
                      "<upperValue xmi:type=\"uml:LiteralString\" value=\"a..\"/>", "</ownedAttribute>",
                      "<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"{x4}\" name=\"x4\" visibility=\"public\" "
                      "aggregation=\"shared\">",
                      "<lowerValue xmi:type=\"uml:LiteralInteger\" value=\"2\"/>",
                      "<upperValue xmi:type=\"uml:LiteralUnlimitedNatural\" value=\"-1\"/>", "</ownedAttribute>",
                      "<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"{x5}\" name=\"x5\" visibility=\"public\" "
                      "aggregation=\"shared\">",
                      "<lowerValue xmi:type=\"uml:LiteralInteger\" value=\"1\"/>",
                      "<upperValue xmi:type=\"uml:LiteralInteger\" value=\"1\"/>", "</ownedAttribute>"},
                     {}},
        FragmentCase{"NoteAsComment",
                     [](Pair& p) { p.ids["R"] = Add(p.package, new MNote("remember"))->m_uuid; },
                     {"<ownedComment xmi:type=\"uml:Comment\" xmi:id=\"{R}\" body=\"remember\"/>"},
                     {}},
        FragmentCase{"ParameterDocumentation",
                     [](Pair& p) {
                         // The parameter needs its uuid because its documentation is kept in a
                         // metaElement that finds its way back by uuid alone. The operation f is
                         // only there to own the parameter.
                         auto* parameter = new MParameter("x");
                         parameter->NewUuid();
                         parameter->SetDocumentation("how far");
                         AddOperation(p.a, "f")->AddParameter(parameter);
                         p.ids["R"] = parameter->m_uuid;
                     },
                     {"<ownedParameter xmi:type=\"uml:Parameter\" xmi:id=\"{R}\" name=\"x\" visibility=\"public\"/>"},
                     {"<metaElement xmi:idref=\"{R}\">", "<data tag=\"__K_documentation\" value=\"how far\"/>",
                      "</metaElement>"}}),
    [](const ::testing::TestParamInfo<FragmentCase>& info) { return std::string(info.param.name); });

// --- save and open ---

// A model with a record of every family of this file, in both ownerships
// where a record is written differently inside its classifier.
void BuildStructural(Pair& p)
{
    // The order of creation matters to the tests that use this model. A, B and this interface are
    // the package's first three members, and the note added near the end is the fourth, at index
    // 3.
    auto* iface = Add(p.package, new MClass(MKind::Interface, "I"));
    iface->SetStereotype("interface");
    // The two generalizations cover both ownerships: this one sits in its specific class, the next
    // one in the package with both ends named. Its polymorphic flag also gives the first
    // relationship of A a tool tag to write, which ToolTagsStandOnlyInMetaElements relies on when
    // it looks at that element after the save.
    p.Relate(p.a, new MGeneralization(MKind::Generalization, wxString()), p.a, p.b)->m_isPolymorphic = true;
    p.Relate(p.package, new MGeneralization(MKind::Generalization, wxString()), p.b, p.a)
        ->SetDocumentation("back");
    auto* realization = p.Relate(p.a, new MGeneralization(MKind::Realization, "impl"), p.a, iface);
    realization->SetConstraint("complete", true, true);
    auto* dependency = p.Relate(p.package, new MDependency("uses"), p.a, p.b);
    dependency->m_visibility = 4;
    dependency->SetTaggedValue("why", "speed");
    // A dependency owned by its source class and without a name, next to the one above that is
    // owned by the package, so both places a dependency can be written in are covered.
    p.Relate(p.b, new MDependency(wxString()), p.b, iface)->SetStereotype("use");
    auto* link = p.Relate(p.package, new MLink("l"), p.a, p.b);
    link->m_visibility = 2;
    link->SetDocumentation("runtime");
    MAssociation* association = p.Associate(MKind::Association, "owns");
    association->m_isDerived = true;
    association->m_end1.SetName("whole", true);
    association->m_end1.m_aggregation = 2;
    // Changeability 1 is chosen because it comes back as it was. The values 2 and 3 are read back
    // as 1, as the GivenUp cases show, and would make the comparison of the two models fail.
    association->m_end1.m_changeability = 1;
    association->m_end1.m_multiplicity = "1";
    association->m_end2.SetName("parts", true);
    association->m_end2.m_isDerivedUnion = true;
    association->m_end2.m_multiplicity = "0..*";
    association->m_end2.m_codeType = "list";
    association->m_end2.m_generate = false;
    association->m_end2.SetStereotype("key");
    association->m_end2.SetDocumentation("the parts");
    association->m_end2.SetConstraint("unique", true, false);
    // This has to stay the last call of Associate or Relate: it leaves the key R on the
    // communication path, and EveryFamilyReopensEqualAndSavesIdentically looks that element up by
    // R. Setting the first end navigable as well gives a path with two navigable ends, in contrast
    // to the association above.
    MAssociation* path = p.Associate(MKind::CommunicationPath, "wire");
    path->m_end1.m_navigable = true;
    // The documentation makes this port, the first of class A, write a tool tag into its record.
    // The tag must be gone from the element after the save, which another test checks on exactly
    // this port.
    auto* port = Add(p.a, new MPort("in"));
    port->m_visibility = 3;
    port->SetDocumentation("entry");
    port->SetStereotype("service");
    Add(p.b, new MPort("out"))->m_visibility = 4;
    auto* t = new MParameter("T");
    t->NewUuid();
    t->m_typeText = "class";
    t->m_valueText = "int";
    p.b->AddParameter(t);
    p.b->m_isTemplate = true;
    // The line break inside the text has to survive being written into an attribute. A parser
    // turns a raw line break in an attribute into a blank, so the break only comes back if it is
    // written as a reference.
    auto* note = Add(p.package, new MNote("remember\nthe milk"));
    note->SetDocumentation("a note");
    auto* parameter = new MParameter("x");
    parameter->NewUuid();
    parameter->SetDocumentation("how far");
    AddOperation(p.a, "f")->AddParameter(parameter);
}

// Each element below the two containers equals its twin, list by list.
void ExpectSameContents(MElement* a, MElement* b)
{
    // The assertions in here end only the current call, not the test or the callers further up, so
    // one differing element does not keep its siblings from being compared. Each size is asserted
    // before its list is indexed.
    ASSERT_TRUE(a && b);
    // Constraint records carry no id: a read constraint has none.
    std::vector<MElement*> holders = {a, b};
    // The ends of an association are members of it and not part of any list walked below, yet they
    // hold constraints of their own. They join the holders so that their constraint ids are
    // cleared too.
    if (a->m_kind == MKind::Association && b->m_kind == MKind::Association)
        for (MElement* element : {a, b})
            for (MAssociationEnd* end : {&static_cast<MAssociation*>(element)->m_end1,
                                         &static_cast<MAssociation*>(element)->m_end2})
                holders.push_back(end);
    // The ids are cleared on both sides, and that changes the original model as well as the
    // reopened one. Without it the original's constraints would still have ids and IsEqual could
    // differ on them although the contents are the same.
    for (MElement* element : holders)
        for (auto& entry : element->m_constraints)
            entry.item->m_uuid.clear();
    EXPECT_TRUE(a->IsEqual(*b)) << a->GetKindName() << " " << a->m_name;
    EXPECT_EQ(a->m_ownerUuid, b->m_ownerUuid) << a->m_name;
    // Operations are kept in a list of the class and not among the three container lists below, so
    // they are followed separately. The recursive call then reaches their parameters.
    if (a->m_kind == MKind::Class) {
        auto* ca = static_cast<MClass*>(a);
        auto* cb = static_cast<MClass*>(b);
        ASSERT_EQ(ca->m_operations.size(), cb->m_operations.size());
        for (size_t i = 0; i < ca->m_operations.size(); ++i)
            ExpectSameContents(ca->OperationAt(i), cb->OperationAt(i));
    }
    ASSERT_EQ(a->m_parameters.size(), b->m_parameters.size()) << a->m_name;
    for (size_t i = 0; i < a->m_parameters.size(); ++i)
        ExpectSameContents(a->m_parameters[i].get(), b->m_parameters[i].get());
    // The casts that follow hold only for containers. Operations, parameters and other plain
    // elements are finished at this point.
    if (!a->IsContainer())
        return;
    auto* ca = static_cast<MContainer*>(a);
    auto* cb = static_cast<MContainer*>(b);
    // Pointers to members let the same code walk members, relationships and ports. Elements are
    // paired by position, so a reader that kept the right elements in another order would fail
    // here.
    for (auto list : {&MContainer::m_members, &MContainer::m_relationships, &MContainer::m_ports}) {
        ASSERT_EQ((ca->*list).size(), (cb->*list).size()) << a->m_name;
        for (size_t i = 0; i < (ca->*list).size(); ++i)
            ExpectSameContents((ca->*list)[i], (cb->*list)[i]);
    }
}

// Opens `file` (saved from `original` as `bytes`) into a model of its own,
// which must equal the original (and pass `check`) and save the same bytes
// again.
void ExpectReopensEqualAndResavesTheSame(Pair& original, const wxString& file, const std::string& bytes,
                                         const std::function<void(TestModel&)>& check = {})
{
    TestModel reopened;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&reopened.Model(), reopened.Root(), file, false)) << manager.GetMessage();
    // The original was put together by hand and never loaded, so its type names and the links from
    // relationships to their ends are brought up to date first. Otherwise the comparison would set
    // a freshly opened model against one whose derived data was never filled in.
    original.model->UpdateTypeNames();
    original.model->ConnectAllRelationships();
    // The file lock is no part of the model's contents.
    const int held = reopened.Root()->m_lockHandle;
    // Save left the original with a handle of -1, while the reopened model holds its file. The
    // handle is put aside just for the comparison and given back before the save below, which
    // writes to the very file it stands for.
    reopened.Root()->m_lockHandle = -1;
    ExpectSameContents(original.model.Root(), reopened.Root());
    reopened.Root()->m_lockHandle = held;
    if (check)
        check(reopened);
    // The model name among the properties is taken from the original, so that it cannot be the
    // cause of a difference between the two files. What remains to be compared is what the reader
    // took in and the writer gave out again.
    reopened->GetProperties().modelName = original.model->GetProperties().modelName;
    ASSERT_TRUE(manager.SaveModel(&reopened.Model(), reopened.Root(), file, false, false)) << manager.GetMessage();
    EXPECT_EQ(Bytes(file), bytes);
}

TEST(XmiStructRecords, EveryFamilyReopensEqualAndSavesIdentically)
{
    // The test compares two saves byte for byte, so anything the writer takes from the clock has
    // to be the same in both. The clock must therefore be fixed before the first save.
    kvtest::UseFixedClock(FixedTime());
    kvtest::TempDir dir;
    Pair original;
    BuildStructural(original);
    const std::string bytes = original.Save(dir.File("s.xkvd"));
    ExpectReopensEqualAndResavesTheSame(original, dir.File("s.xkvd"), bytes, [&](TestModel& reopened) {
        // The lambda runs after the comparison and before the file is saved again. P is the root's
        // first member, and index 3 is the note, after A, B and the interface.
        auto* package = static_cast<MContainer*>(reopened.Root()->m_members.at(0));
        EXPECT_EQ(package->m_members.at(3)->m_kind, MKind::Note);
        EXPECT_EQ(package->m_members.at(3)->m_name, "remember\nthe milk");
        EXPECT_EQ(reopened->FindElement(original.ids["R"])->m_kind, MKind::CommunicationPath);
    });
    // The uuids in the file are the model's own, so opening it should not have led to any question
    // to the user.
    EXPECT_TRUE(kvtest::ThePrompt().Shown().empty());
}

// Saves of one model in a row, with elements removed, added and changed in
// between: the second file records the model as it is then (in the order of
// its content, nothing left of the first save) and opens as that model.
TEST(XmiStructRecords, EachSaveRecordsTheModelAsItIsThen)
{
    kvtest::UseFixedClock(FixedTime());
    kvtest::TempDir dir;
    Pair original;
    original.a->SetStereotype("entity");
    original.b->SetTaggedValue("colour", "red");
    MAttribute* size = AddAttribute(original.a, "size");
    size->m_multiplicity = "0..*";
    size->SetTaggedValue("unit", "cm");
    const std::string first = original.Save(dir.File("1.xkvd"));
    // The first file must really hold the texts whose absence is tested in the second one. Without
    // these two checks a writer that never wrote them would pass.
    ASSERT_NE(first.find("value=\"red\""), std::string::npos);
    ASSERT_NE(first.find("kstereo=\"entity\""), std::string::npos);

    const std::string gone = original.ids["B"].ToStdString();
    // From here on original.b is not used again. The class is looked for by the uuid text taken
    // from the ids map, and no trace of it may remain in the second file, either as an element or
    // as a record.
    ASSERT_TRUE(original.package->RemoveOwned(original.b, true, true));
    auto* c = Add(original.package, new MClass(MKind::Class, "C"));
    c->SetStereotype("control");
    original.a->SetStereotype("");
    size->SetTaggedValue("unit", "mm");
    // A multiplicity of 1 writes integer literals for both bounds, while 0..* used an unlimited
    // natural for the upper one. That is why LiteralUnlimitedNatural is among the texts that must
    // be gone.
    size->m_multiplicity = "1";
    const std::string second = original.Save(dir.File("2.xkvd"));

    EXPECT_EQ(second.find(gone), std::string::npos);
    for (const char* old : {"value=\"red\"", "kstereo=\"entity\"", "value=\"cm\"", "LiteralUnlimitedNatural"})
        EXPECT_EQ(second.find(old), std::string::npos) << old;
    const std::vector<std::string> lines = TrimmedLines(second);
    // C has a stereotype and no tags, so its record closes itself. The attribute has a tag and no
    // stereotype any more, so its record is the open form with a single data line.
    EXPECT_TRUE(HasBlock(lines, {"<metaElement xmi:idref=\"" + c->m_uuid.ToStdString() + "\" kstereo=\"control\"/>"}));
    EXPECT_TRUE(HasBlock(lines, {"<metaElement xmi:idref=\"" + size->m_uuid.ToStdString() + "\">",
                                 "<data tag=\"unit\" value=\"mm\"/>", "</metaElement>"}));
    // The records follow the content's order of ids.
    std::vector<std::string> ids, records;
    for (const std::string& line : lines) {
        // Each line is tried against both marks. The id mark ends in an equals sign and a quote
        // right after xmi:id, so it does not match xmi:idref, and the record mark starts with the
        // element's name, so a memberEnd reference is not taken for a record. The value runs from
        // the end of the mark to the next quote.
        for (auto [mark, into] : {std::pair{"xmi:id=\"", &ids}, std::pair{"<metaElement xmi:idref=\"", &records}}) {
            const std::size_t at = line.find(mark);
            if (at != std::string::npos) {
                const std::size_t from = at + std::strlen(mark);
                into->push_back(line.substr(from, line.find('"', from) - from));
            }
        }
    }
    ASSERT_FALSE(records.empty());
    auto next = ids.begin();
    for (const std::string& record : records) {
        // Each search starts where the last one ended, so one pass proves the order. With ids A,
        // size, C the records size, C are both found; the records C, size would fail, because
        // after C the search never goes back to size.
        next = std::find(next, ids.end(), record);
        ASSERT_NE(next, ids.end()) << record << " out of the content's order";
    }

    ExpectReopensEqualAndResavesTheSame(original, dir.File("2.xkvd"), second);
}

TEST(XmiStructRecords, EveryReferenceNamesAnIdOfTheFileAndAnotherReaderAcceptsIt)
{
    kvtest::TempDir dir;
    Pair pair;
    BuildStructural(pair);
    const std::string text = pair.Save(dir.File("s.xkvd"));
    // Every attribute whose value is a uuid: an id, or a reference.
    std::set<std::string> ids;
    std::vector<std::pair<std::string, std::string>> references;
    // Uuids of the model start with kv:, so an equals sign, a quote and that prefix mark an
    // attribute holding one. Searching the raw text covers the content and the metaElement records
    // alike, without a parser.
    const std::string mark = "=\"kv:";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        // The attribute's name lies between the last blank before the equals sign and the sign
        // itself. The value starts two characters after that position, past the sign and the
        // quote. For a generalization this yields the name general and B's uuid.
        const size_t nameStart = text.rfind(' ', at) + 1;
        const size_t valueStart = at + 2;
        const std::string name = text.substr(nameStart, at - nameStart);
        const std::string value = text.substr(valueStart, text.find('"', valueStart) - valueStart);
        if (name == "xmi:id")
            ids.insert(value);
        else
            references.emplace_back(name, value);
    }
    // Guards against a search that finds nothing, in which case the loop below would pass without
    // having checked a reference. The ids are complete by now, so a reference may stand in the
    // file before the element it names.
    EXPECT_GT(references.size(), 20u);
    for (const auto& [attribute, uuid] : references)
        EXPECT_TRUE(ids.count(uuid)) << attribute << "=" << uuid;

    int exitCode = -1;
    // An independent parser reads the file. With --noout and no schema xmllint reports only
    // whether the document is well formed. The test needs the program to be installed, since a
    // failure to start it fails the assertion, and the exit code starts at -1 so that 0 can only
    // come from the run.
    ASSERT_TRUE(ProcessLauncher::Run({"xmllint", "--noout", dir.File("s.xkvd")}, true, &exitCode));
    EXPECT_EQ(exitCode, 0);
}

TEST(XmiStructRecords, ToolTagsStandOnlyInMetaElements)
{
    kvtest::TempDir dir;
    Pair pair;
    BuildStructural(pair);
    bool inMeta = false;
    for (const std::string& line : TrimmedLines(pair.Save(dir.File("s.xkvd")))) {
        // This follows the file line by line and depends on the writer putting each element on a
        // line of its own. A record that closes itself on its opening line has no inside, so it
        // leaves the flag false; otherwise the flag holds until the closing line.
        if (line.rfind("<metaElement", 0) == 0)
            inMeta = line.find("/>") == std::string::npos;
        else if (line == "</metaElement>")
            inMeta = false;
        // A tool tag has to be inside a record and also has to be the tag attribute opening a data
        // line. The second check would catch the prefix turning up in a value or on another kind
        // of element.
        if (line.find("__K_") != std::string::npos) {
            EXPECT_TRUE(inMeta) << line;
            EXPECT_EQ(line.rfind("<data tag=\"__K_", 0), 0u) << line;
        }
    }
    // Saving took every tool tag off the elements again.
    auto* a = pair.a;
    // Both elements are chosen because they had something to put into such a tag: the port its
    // documentation and the generalization its polymorphic flag. Neither was given tags by the
    // test, so after the save their lists must be empty.
    EXPECT_TRUE(a->m_ports[0]->m_taggedValues.empty());
    EXPECT_TRUE(a->m_relationships[0]->m_taggedValues.empty());
}

// One element saved and opened: what the model keeps and what the file form
// gives up on purpose.
struct TripCase
{
    // Becomes part of the test's name, under the same rules as in FragmentCase. The two
    // instantiations below share this fixture and differ in their prefix, Kept or GivenUp.
    const char* name;
    // Builds the element and gives the uuid of the registered element to look at.
    std::function<wxString(Pair&)> build;
    // Gets the element of the reopened model. An element that is not looked up by itself, such as
    // an end of an association or a parameter, is reached through the element whose uuid was
    // returned.
    std::function<void(const MElement&)> check;
};

void PrintTo(const TripCase& c, std::ostream* out)
{
    *out << c.name;
}

class XmiRecordTrip : public ::testing::TestWithParam<TripCase> {};

TEST_P(XmiRecordTrip, ComesBackAsGiven)
{
    const TripCase& c = GetParam();
    kvtest::TempDir dir;
    // Only the uuid outlives the inner block. The model that was saved is destroyed before the
    // file is opened, so whatever the check sees must have come from the file.
    wxString uuid;
    {
        Pair pair;
        uuid = c.build(pair);
        pair.Save(dir.File("t.xkvd"));
    }
    TestModel reopened;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&reopened.Model(), reopened.Root(), dir.File("t.xkvd"), false))
        << manager.GetMessage();
    const MElement* element = reopened->FindElement(uuid);
    ASSERT_NE(element, nullptr);
    c.check(*element);
}

// Returns the base type, which is enough for the callers: they need the uuid and the
// documentation. The codes used here are 1 public, 2 protected, 3 private and 4 package.
MElement* ClassPort(Pair& p, int visibility)
{
    auto* port = Add(p.a, new MPort("p"));
    port->m_visibility = static_cast<unsigned char>(visibility);
    return port;
}

INSTANTIATE_TEST_SUITE_P(
    Kept, XmiRecordTrip,
    ::testing::Values(
        TripCase{"NoteIsANote",
                 [](Pair& p) { return Add(p.package, new MNote("text"))->m_uuid; },
                 [](const MElement& e) {
                     EXPECT_EQ(e.m_kind, MKind::Note);
                     EXPECT_EQ(e.m_name, "text");
                 }},
        TripCase{"PortProtected", [](Pair& p) { return ClassPort(p, 2)->m_uuid; },
                 [](const MElement& e) { EXPECT_EQ(e.m_visibility, 2); }},
        TripCase{"PortPrivate", [](Pair& p) { return ClassPort(p, 3)->m_uuid; },
                 [](const MElement& e) { EXPECT_EQ(e.m_visibility, 3); }},
        TripCase{"PortPackage", [](Pair& p) { return ClassPort(p, 4)->m_uuid; },
                 [](const MElement& e) { EXPECT_EQ(e.m_visibility, 4); }},
        TripCase{"PortDocumentation",
                 [](Pair& p) {
                     MElement* port = ClassPort(p, 1);
                     port->SetDocumentation("two\nlines");
                     return port->m_uuid;
                 },
                 [](const MElement& e) {
                     EXPECT_EQ(e.m_documentation, "two\nlines");
                     // The documentation travels as a tool tag in the record. Reading has to move
                     // it into its field and leave no tag behind, or the user would see it twice.
                     EXPECT_TRUE(e.m_taggedValues.empty());
                 }},
        TripCase{"ParameterDocumentation",
                 [](Pair& p) {
                     auto* parameter = new MParameter("x");
                     parameter->SetDocumentation("how far");
                     MOperation* f = AddOperation(p.a, "f");
                     f->AddParameter(parameter);
                     // The operation's uuid is returned and the parameter is then looked up in its
                     // list. Asserting the size first keeps the index valid if the parameter was
                     // lost.
                     return f->m_uuid;
                 },
                 [](const MElement& e) {
                     ASSERT_EQ(e.m_parameters.size(), 1u);
                     EXPECT_EQ(e.m_parameters[0]->m_documentation, "how far");
                 }},
        TripCase{"AssociationEndStereotype",
                 [](Pair& p) {
                     // The stereotype and the tag belong to the end and not to the association, so
                     // the record has to reach an end by the end's own uuid. The association is
                     // what gets looked up, and its first end is inspected.
                     MAssociation* association = p.Associate(MKind::Association, "a");
                     association->m_end1.SetStereotype("key");
                     association->m_end1.SetTaggedValue("index", "1");
                     return association->m_uuid;
                 },
                 [](const MElement& e) {
                     const auto& end = static_cast<const MAssociation&>(e).m_end1;
                     EXPECT_EQ(end.m_stereotype, "key");
                     ASSERT_EQ(end.m_taggedValues.size(), 1u);
                     EXPECT_EQ(end.m_taggedValues[0].item->m_value, "1");
                 }},
        TripCase{"LinkKeepsItsKindAndVisibility",
                 [](Pair& p) { return p.Relate(p.package, new MLink("l"), p.a, p.b)->m_uuid; },
                 [](const MElement& e) {
                     // In the file a link is a dependency that only a tool tag marks as a link.
                     // Both the kind and the class of the object must come back, and the tag that
                     // carried the information must not stay among the element's own.
                     EXPECT_EQ(e.m_kind, MKind::Link);
                     EXPECT_NE(dynamic_cast<const MLink*>(&e), nullptr);
                     EXPECT_EQ(e.m_name, "l");
                     EXPECT_EQ(e.m_visibility, 1);
                     EXPECT_TRUE(e.m_taggedValues.empty());
                 }}),
    [](const ::testing::TestParamInfo<TripCase>& info) { return std::string(info.param.name); });

// What the file form gives up on purpose.
INSTANTIATE_TEST_SUITE_P(
    GivenUp, XmiRecordTrip,
    ::testing::Values(
        TripCase{"GeneralizationPackageVisibilityReadsPublic",
                 [](Pair& p) {
                     // Nothing is written for this visibility, as the fragment case of the
                     // package's generalization shows, so the reader is left with its default, 1
                     // for public.
                     auto* g = p.Relate(p.a, new MGeneralization(MKind::Generalization, ""), p.a, p.b);
                     g->m_visibility = 4;
                     return g->m_uuid;
                 },
                 [](const MElement& e) { EXPECT_EQ(e.m_visibility, 1); }},
        TripCase{"GeneralizationNameIsNotWritten",
                 [](Pair& p) {
                     return p.Relate(p.a, new MGeneralization(MKind::Generalization, "is"), p.a, p.b)
                         ->m_uuid;
                 },
                 [](const MElement& e) { EXPECT_EQ(e.m_name, ""); }},
        TripCase{"RealizationPackageVisibilityReadsPublic",
                 [](Pair& p) {
                     auto* r = p.Relate(p.a, new MGeneralization(MKind::Realization, ""), p.a, p.b);
                     r->m_visibility = 4;
                     return r->m_uuid;
                 },
                 [](const MElement& e) {
                     EXPECT_EQ(e.m_kind, MKind::Realization);
                     EXPECT_EQ(e.m_visibility, 1);
                 }},
        TripCase{"AttributeChangeabilityAddOnlyReadsFrozen",
                 [](Pair& p) {
                     // Changeability has more values in the model than the file can tell apart: it
                     // is written as a read-only flag. Both 2 here and 3 in the next case
                     // therefore come back as 1. The attribute is checked through its class.
                     AddAttribute(p.a, "x")->m_changeability = 2;
                     return p.a->m_uuid;
                 },
                 [](const MElement& e) {
                     EXPECT_EQ(static_cast<const MClass&>(e).AttributeAt(0)->m_changeability, 1);
                 }},
        TripCase{"AttributeChangeabilityRemoveOnlyReadsFrozen",
                 [](Pair& p) {
                     AddAttribute(p.a, "x")->m_changeability = 3;
                     return p.a->m_uuid;
                 },
                 [](const MElement& e) {
                     EXPECT_EQ(static_cast<const MClass&>(e).AttributeAt(0)->m_changeability, 1);
                 }},
        TripCase{"AssociationEndChangeabilityReadsFrozen",
                 [](Pair& p) {
                     // The same loss applies to the ends of an association. The second end is used
                     // here, so that path is covered for the navigable form of the end.
                     MAssociation* association = p.Associate(MKind::Association, "a");
                     association->m_end2.m_changeability = 3;
                     return association->m_uuid;
                 },
                 [](const MElement& e) {
                     EXPECT_EQ(static_cast<const MAssociation&>(e).m_end2.m_changeability, 1);
                 }}),
    [](const ::testing::TestParamInfo<TripCase>& info) { return std::string(info.param.name); });

// --- files written elsewhere ---

const char* const kHead = "<?xml version=\"1.0\"?>\n<xmi:XMI xmi:version=\"2.1\">\n"
                          " <uml:Model xmi:type=\"uml:Model\" xmi:id=\"kv:00000000-0000-0000-0000-000000000001\" "
                          "name=\"M\">\n";
// Closes the model directly after the content. A test that adds an extension with metaElement
// records cannot use it, because the extension stands between the end of the model and the end of
// the document; such tests write the closing tags themselves.
const char* const kTail = " </uml:Model>\n</xmi:XMI>\n";

wxString Id(int n)
{
    // Pads the number to twelve digits, so Id(2) ends in 000000000002. The result has 39
    // characters, the length of the model's own uuids, so loading it raises no question about
    // foreign ones. The head already uses the id with number 1, so content written after it starts
    // at 2.
    return wxString::Format("kv:00000000-0000-0000-0000-%012d", n);
}

// Writes the content between the model's head and tail into a file.
wxString WriteModelFile(kvtest::TempDir& dir, const std::string& content)
{
    // The file name is fixed, so a second call with the same directory overwrites the first file.
    // The directory is removed with its TempDir, which must therefore live as long as the file is
    // needed.
    const wxString path = dir.File("in.xkvd");
    EXPECT_TRUE(TextFile::WriteBytes(path, kHead + content + kTail));
    return path;
}

TEST(XmiStructReader, PortsOfEarlierFilesArePublic)
{
    kvtest::TempDir dir;
    const wxString path = WriteModelFile(
        dir, "  <packagedElement xmi:type=\"uml:Class\" xmi:id=\"" + Id(2).ToStdString() + "\" name=\"A\">\n"
             "   <ownedPort xmi:type=\"uml:Port\" xmi:id=\"" + Id(3).ToStdString() +
             "\" name=\"p\" visibility=\"public\"/>\n"
             "   <ownedPort xmi:type=\"uml:Port\" xmi:id=\"" + Id(4).ToStdString() + "\" name=\"q\"/>\n"
             "  </packagedElement>\n");
    TestModel model;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&model.Model(), model.Root(), path, false)) << manager.GetMessage();
    EXPECT_EQ(model->FindElement(Id(3))->m_visibility, 1);
    // The port q has no visibility attribute at all, and must still end up as 1, like p, which
    // says public.
    EXPECT_EQ(model->FindElement(Id(4))->m_visibility, 1);
}

// Names, types and enumerated words of members and associations read from a
// model file as the texts their bytes decode to: words of the vocabulary,
// characters of the Latin-1 range and beyond written as they are or as
// references, an empty value and a missing one. Each field holds exactly the
// text that decoding the attribute gives, in the same form a field made from
// that text has, and each code is what the word's text means.
TEST(XmiStructReader, NamesTypesAndWordsReadAsTheirBytesDecode)
{
    struct Word
    {
        // No value leaves the attribute out of the element, while an empty string writes it with
        // an empty value. The last two words of the table hold these two cases, and both are
        // expected to read as empty text.
        std::optional<std::string> written;  // as the file holds it
        std::string bytes;  // once references are resolved
    };
    // The position of a word is part of the ids built from it, and the checks at the end of the
    // test use positions 0, 1, 4, 6, 8 and 9 directly. New words therefore belong at the end of
    // the table.
    const Word words[] = {{"private", "private"},
                          {"shared", "shared"},
                          {"true", "true"},
                          {"return", "return"},
                          {"composite", "composite"},
                          {"plain name", "plain name"},
                          {"caf\xC3\xA9", "caf\xC3\xA9"},
                          {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},
                          {"tru&#233;", "tru\xC3\xA9"},
                          {"&#x1F600;&amp;", "\xF0\x9F\x98\x80&"},
                          {"", ""},
                          {std::nullopt, ""}};
    // The ids of the different elements start a hundred apart, from 100 for the classes to 700 for
    // the second ends, so the ranges stay separate as long as there are no more than a hundred
    // words.
    const int count = static_cast<int>(std::size(words));
    std::string body;
    for (int n = 0; n < count; ++n) {
        // Puts the same word into every named attribute of an element. Each word thus appears
        // where it has a meaning and also where it has none: private is a visibility here and at
        // the same time a name, an aggregation and a flag.
        auto attributes = [&](std::initializer_list<const char*> names) {
            std::string out;
            if (words[n].written)
                for (const char* name : names)
                    out += std::string(" ") + name + "=\"" + *words[n].written + "\"";
            return out;
        };
        const std::string owner = Id(100 + n).ToStdString();
        // The class keeps a plain name of its own, because it only serves as the owner and as the
        // type that the attribute, the parameter and both ends refer to.
        body += "  <packagedElement xmi:type=\"uml:Class\" xmi:id=\"" + owner + "\" name=\"C" + std::to_string(n) +
                "\">\n   <ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"" + Id(200 + n).ToStdString() + "\"" +
                attributes({"name", "visibility", "aggregation", "isStatic", "isReadonly", "isDerived"}) +
                " type=\"" + owner + "\"/>\n   <ownedOperation xmi:type=\"uml:Operation\" xmi:id=\"" +
                Id(300 + n).ToStdString() + "\"" + attributes({"name", "visibility", "concurrency", "isQuery"}) +
                ">\n    <ownedParameter xmi:type=\"uml:Parameter\" xmi:id=\"" + Id(400 + n).ToStdString() + "\"" +
                attributes({"name", "direction", "visibility"}) + " type=\"" + owner +
                "\"/>\n   </ownedOperation>\n  </packagedElement>\n"
                "  <packagedElement xmi:type=\"uml:Association\" xmi:id=\"" + Id(500 + n).ToStdString() + "\"" +
                attributes({"name", "visibility", "isDerived"}) + ">\n   <ownedEnd xmi:type=\"uml:Property\" xmi:id=\"" +
                Id(600 + n).ToStdString() + "\"" + attributes({"name", "aggregation", "isOrdered", "isReadonly"}) +
                " type=\"" + owner + "\"/>\n   <navigableOwnedEnd xmi:type=\"uml:Property\" xmi:id=\"" +
                Id(700 + n).ToStdString() + "\"" + attributes({"name"}) + " type=\"" + owner +
                "\"/>\n  </packagedElement>\n";
    }
    kvtest::TempDir dir;
    const wxString path = WriteModelFile(dir, body);
    TestModel model;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&model.Model(), model.Root(), path, false)) << manager.GetMessage();

    const wxString version = "2.1";
    for (int n = 0; n < count; ++n) {
        // The expected text is made from the decoded bytes and not from what the file holds, so a
        // reference and the character it stands for must give the same field.
        const wxString text = Utf8ToLatin1(words[n].bytes);
        const MText field(text);
        const wxString owner = Id(100 + n);
        SCOPED_TRACE(n);

        const auto* attribute = static_cast<const MAttribute*>(model->FindElement(Id(200 + n)));
        ASSERT_NE(attribute, nullptr);
        EXPECT_TRUE(attribute->m_name == field);
        EXPECT_EQ(attribute->m_name.ToString(), text);
        EXPECT_EQ(attribute->m_typeUuid, owner);
        // The expected codes come from the vocabulary's own parsing functions, so this loop proves
        // that the reader agrees with them for each word, meaningless ones included. That the
        // codes are the right ones is checked separately after the loop.
        EXPECT_EQ(attribute->m_visibility, ParseXmiVisibility(text, version));
        // For an attribute only the word shared sets the flag; the word composite leaves it false.
        // The end of an association below has a wider code for the same attribute, where composite
        // gives 2.
        EXPECT_EQ(attribute->m_composite, text == "shared");
        EXPECT_EQ(attribute->m_ownerScope != 0, ParseXmiOwnerScope(text, version));
        EXPECT_EQ(attribute->m_changeability, ParseXmiChangeability(text, version));
        EXPECT_EQ(attribute->m_isDerived, ParseXmiBool(text));

        const auto* operation = static_cast<const MOperation*>(model->FindElement(Id(300 + n)));
        ASSERT_NE(operation, nullptr);
        EXPECT_TRUE(operation->m_name == field);
        EXPECT_EQ(operation->m_visibility, ParseXmiVisibility(text, version));
        EXPECT_EQ(operation->m_concurrency, ParseXmiConcurrency(text));
        EXPECT_EQ(operation->m_isQuery, ParseXmiBool(text));
        if (ParseXmiDirection(text) == 3) {
            // A return parameter gives the operation its type and is kept no
            // further.
            EXPECT_EQ(operation->m_returnParameterUuid, Id(400 + n));
            EXPECT_EQ(operation->m_typeUuid, owner);
            EXPECT_TRUE(operation->m_parameters.empty());
        } else {
            // A parameter with any other direction stays in the operation's list and does not
            // touch the operation's type, even though it has a type of its own.
            EXPECT_TRUE(operation->m_returnParameterUuid.empty());
            EXPECT_TRUE(operation->m_typeUuid.empty());
            ASSERT_EQ(operation->m_parameters.size(), 1u);
            const auto* parameter = static_cast<const MParameter*>(operation->m_parameters.front().get());
            EXPECT_EQ(parameter->m_uuid, Id(400 + n));
            EXPECT_TRUE(parameter->m_name == field);
            EXPECT_EQ(parameter->m_typeUuid, owner);
            EXPECT_EQ(parameter->m_direction, ParseXmiDirection(text));
            EXPECT_EQ(parameter->m_visibility, ParseXmiVisibility(text, version));
        }

        const auto* association = static_cast<const MAssociation*>(model->FindElement(Id(500 + n)));
        ASSERT_NE(association, nullptr);
        EXPECT_TRUE(association->m_name == field);
        EXPECT_EQ(association->m_visibility, ParseXmiVisibility(text, version));
        EXPECT_EQ(association->m_isDerived, ParseXmiBool(text));
        EXPECT_TRUE(association->m_end1.m_name == field);
        EXPECT_EQ(association->m_end1.m_typeUuid, owner);
        EXPECT_EQ(association->m_end1.m_aggregation, ParseXmiAggregation(text, version));
        EXPECT_EQ(association->m_end1.m_isOrdered, ParseXmiBool(text));
        EXPECT_EQ(association->m_end1.m_changeability, ParseXmiChangeability(text, version));
        // Navigability comes from the element's name: the first end was written as ownedEnd, the
        // second as navigableOwnedEnd. The order in the file decides which end of the association
        // each one fills.
        EXPECT_FALSE(association->m_end1.m_navigable);
        EXPECT_TRUE(association->m_end2.m_name == field);
        EXPECT_EQ(association->m_end2.m_typeUuid, owner);
        EXPECT_TRUE(association->m_end2.m_navigable);
    }
    // The words mean what they say.
    EXPECT_EQ(model->FindElement(Id(200))->m_visibility, 3);
    EXPECT_TRUE(static_cast<const MAttribute*>(model->FindElement(Id(201)))->m_composite);
    EXPECT_EQ(static_cast<const MAssociation*>(model->FindElement(Id(504)))->m_end1.m_aggregation, 2);
    EXPECT_EQ(model->FindElement(Id(206))->m_name, wxString::FromUTF8("caf\xC3\xA9"));
    EXPECT_EQ(model->FindElement(Id(208))->m_name, wxString("tru") + wxString(wxUniChar(0xE9)));
    // The name is one character outside the 16-bit range followed by an ampersand. With a 16-bit
    // wchar_t the first needs a surrogate pair, which makes three units; with a wider one the
    // length is two.
    EXPECT_EQ(model->FindElement(Id(209))->m_name.length(), sizeof(wchar_t) == 2 ? 3u : 2u);
}

// Records out of document order, records missing for some elements and a
// repeated record: each element takes exactly the latest record of its uuid.
// Bounds read as the C library reads numbers: only a negative one means many.
TEST(XmiStructReader, MetaElementsInAnyOrderReachTheirElementsAndBoundsReadAsNumbers)
{
    // The texts of the two bound attributes as the file has them, and the multiplicity they must
    // be joined into.
    struct Bound
    {
        const char* lower;
        const char* upper;
        const char* multiplicity;
    };
    // A bound whose number is negative becomes a star: " -2" and -007 do, after skipped blanks or
    // zeros. -0 and -00 are zero and keep their text, and so do x and -0x, which do not read as
    // negative numbers. Two equal texts are joined into one, so 1 and 1 give 1, and two bare minus
    // signs give one.
    const Bound bounds[] = {{"0", "-1", "0..*"},  {"1", "1", "1"},        {"-0", "5", "-0..5"},
                            {" -2", "x", "*..x"}, {"-", "-", "-"},        {"2", "-007", "2..*"},
                            {"-00", "\t-9", "-00..*"}, {"+4", "-0x", "+4..-0x"},
                            // Bounds beyond ASCII take the way of a text.
                            {"\xC3\xA9", "-1", "\xC3\xA9..*"}, {"1", "2\xC3\xA9", "1..2\xC3\xA9"}};
    const int count = static_cast<int>(std::size(bounds));
    std::string body = "  <packagedElement xmi:type=\"uml:Class\" xmi:id=\"" + Id(2).ToStdString() + "\" name=\"A\">\n";
    for (int n = 0; n < count; ++n)
        body += "   <ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"" + Id(10 + n).ToStdString() +
                "\" name=\"a" + std::to_string(n) + "\">\n    <lowerValue xmi:type=\"uml:LiteralInteger\" value=\"" +
                bounds[n].lower + "\"/>\n    <upperValue xmi:type=\"uml:LiteralUnlimitedNatural\" value=\"" +
                bounds[n].upper + "\"/>\n   </ownedAttribute>\n";
    body += "  </packagedElement>\n  <packagedElement xmi:type=\"uml:Class\" xmi:id=\"" + Id(3).ToStdString() +
            "\" name=\"B\"/>\n";
    // The second argument carries the rest of the opening tag including its end, so the same
    // helper makes records that close themselves and one that stays open for its tags.
    auto record = [](int n, const std::string& rest) {
        return "   <metaElement xmi:idref=\"" + Id(n).ToStdString() + "\"" + rest + "\n";
    };
    // The order is 12, 3, 2, 10, 14, 12 and 99, which does not follow the elements in the content.
    // The number 12 appears twice, and its second record must win. Number 99 names no element and
    // must be passed over without an error. Besides data, an entry written as a tagged element is
    // read as a tag too.
    const std::string extension =
        " <xmi:Extension extender=\"Korvanta\">\n  <profileContainer>\n" +
        record(12, " kstereo=\"early\"/>") + record(3, " kstereo=\"b\">") +
        "    <data tag=\"t\" value=\"v {show} \"/>\n    <tagged tag=\"u\" value=\"w\"/>\n   </metaElement>\n" +
        record(2, " kstereo=\"a\"/>") + record(10, " ktype=\"int\"/>") + record(14, " kstereo=\"fourteen\"/>") +
        record(12, " kstereo=\"late\" ktype=\"long\"/>") + record(99, " kstereo=\"nobody\"/>") +
        "  </profileContainer>\n </xmi:Extension>\n";
    kvtest::TempDir dir;
    const wxString path = dir.File("in.xkvd");
    ASSERT_TRUE(TextFile::WriteBytes(path, kHead + body + " </uml:Model>\n" + extension + "</xmi:XMI>\n"));
    TestModel model;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&model.Model(), model.Root(), path, false)) << manager.GetMessage();

    const MElement* a = model->FindElement(Id(2));
    const MElement* b = model->FindElement(Id(3));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->m_stereotype, wxString("a"));
    EXPECT_TRUE(a->m_taggedValues.empty());
    EXPECT_EQ(b->m_stereotype, wxString("b"));
    ASSERT_EQ(b->m_taggedValues.size(), 2u);
    const MTaggedValue* t = b->FindTaggedValue("t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(wxString(t->m_value), "v ");  // only the mark and what follows it go
    EXPECT_TRUE(t->m_show);
    const MTaggedValue* u = b->FindTaggedValue("u");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(wxString(u->m_value), "w");
    EXPECT_FALSE(u->m_show);
    for (int n = 0; n < count; ++n) {
        const MElement* attribute = model->FindElement(Id(10 + n));
        ASSERT_NE(attribute, nullptr) << n;
        EXPECT_EQ(attribute->m_multiplicity, wxString::FromUTF8(bounds[n].multiplicity)) << n;
        // Attribute n has the id 10 + n, so n = 2 is the element with the repeated record and
        // shows only the later one's stereotype and type. n = 4 is number 14, and n = 0 is number
        // 10, whose record gives just a type. The others had no record and must have stayed empty,
        // so nothing may spill over from a neighbour.
        const wxString stereotype = n == 2 ? "late" : n == 4 ? "fourteen" : "";
        EXPECT_EQ(attribute->m_stereotype, stereotype) << n;
        const wxString type = n == 0 ? "int" : n == 2 ? "long" : "";
        EXPECT_EQ(attribute->m_typeText, type) << n;
        EXPECT_TRUE(attribute->m_taggedValues.empty()) << n;
    }
}

// The tags of a record as the readers leave them: a repeated name keeps its
// first place and takes the latest value and show mark, a value ending in the
// show mark (after trailing blanks) loses it, tags that no reader takes stay in
// the record's order whatever their names hold, and the taken tool tags reach
// their fields (documentation with its user block markers disabled, the type
// text from "ktype" or a later "__K_type" tag). A save and another open give
// the same model and the same bytes.
TEST(XmiStructReader, RecordTagsReachFieldsAndTheRestStayInOrder)
{
    kvtest::UseFixedClock(FixedTime());
    auto attribute = [](int n, const char* name) {
        return "   <ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"" + Id(n).ToStdString() + "\" name=\"" + name +
               "\"/>\n";
    };
    const std::string body = "  <packagedElement xmi:type=\"uml:Class\" xmi:id=\"" + Id(2).ToStdString() +
                             "\" name=\"A\">\n" + attribute(10, "x") + attribute(11, "y") + attribute(12, "z") +
                             "  </packagedElement>\n";
    // Takes the tags as a list of pairs and not as a map, because their order and repetition are
    // what the test is about.
    auto record = [](int n, const std::string& rest, const std::vector<std::pair<std::string, std::string>>& tags) {
        std::string text = "   <metaElement xmi:idref=\"" + Id(n).ToStdString() + "\"" + rest + ">\n";
        for (const auto& [tag, value] : tags)
            text += "    <data tag=\"" + tag + "\" value=\"" + value + "\"/>\n";
        return text + "   </metaElement>\n";
    };
    const std::string extension =
        " <xmi:Extension extender=\"Korvanta\">\n  <profileContainer>\n" +
        record(2, " kstereo=\"s\"",
               {{"z", "1"},
                {"a", " x {show} "},
                {"__K_documentation", "see /*#UBLK*/ \xC3\xBC"},
                {"z", "2 {show}"},
                {"\xC3\xA9", "\xC3\xBC {show}x"},
                {"m", ""},
                {"__k_documentation", "not a tool tag"},
                {"__K_generate", "false"}}) +
        record(10, " ktype=\"int\"", {{"__K_type", "long"}, {"u", "w {show}"}, {"__K_documentation", "plain"}}) +
        record(11, "", {{"__K_documentation", "one"}, {"__K_documentation", "two //#UBLK"}}) +
        record(12, " ktype=\"char\"", {}) +
        "  </profileContainer>\n </xmi:Extension>\n";
    kvtest::TempDir dir;
    const wxString path = dir.File("in.xkvd");
    ASSERT_TRUE(TextFile::WriteBytes(path, kHead + body + " </uml:Model>\n" + extension + "</xmi:XMI>\n"));

    struct Tag
    {
        wxString name;
        wxString value;
        bool show;
    };
    // What is left after the reader has taken the documentation and generate tags. z keeps its
    // first place but has the value and show mark of its second entry. In the third value the mark
    // is not at the end, so it stays as text. The name with a small k is no tool tag, since the
    // prefix is compared with its case.
    const std::vector<Tag> classTags = {{"z", "2 ", true},
                                        {"a", " x ", true},
                                        {wxString::FromUTF8("\xC3\xA9"), wxString::FromUTF8("\xC3\xBC {show}x"), false},
                                        {"m", "", false},
                                        {"__k_documentation", "not a tool tag", false}};
    // Run on the model as first read and again on the one opened from the saved copy. The disabled
    // marker texts must therefore come through a second reading unchanged, and the tags must be
    // written in the order they were read.
    auto check = [&](TestModel& model) {
        const auto* a = static_cast<const MClass*>(model->FindElement(Id(2)));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->m_stereotype, wxString("s"));
        EXPECT_EQ(a->m_documentation, wxString::FromUTF8("see /*(NOTALLOWED)*/ \xC3\xBC"));
        EXPECT_FALSE(a->m_generate);
        ASSERT_EQ(a->m_taggedValues.size(), classTags.size());
        for (std::size_t i = 0; i < classTags.size(); ++i) {
            const auto& entry = a->m_taggedValues[i];
            EXPECT_EQ(entry.key, classTags[i].name) << i;
            EXPECT_EQ(entry.item->m_name, classTags[i].name) << i;
            EXPECT_EQ(entry.item->m_value, classTags[i].value) << i;
            EXPECT_EQ(entry.item->m_show, classTags[i].show) << i;
        }
        const MElement* x = model->FindElement(Id(10));
        ASSERT_NE(x, nullptr);
        // The record has both a ktype of int and a later type tag of long, and the tag wins. It is
        // used up by that, so u is the only tag left.
        EXPECT_EQ(x->m_typeText, wxString("long"));
        EXPECT_EQ(x->m_documentation, wxString("plain"));
        ASSERT_EQ(x->m_taggedValues.size(), 1u);
        EXPECT_EQ(x->m_taggedValues[0].key, wxString("u"));
        EXPECT_EQ(x->m_taggedValues[0].item->m_value, wxString("w "));
        EXPECT_TRUE(x->m_taggedValues[0].item->m_show);
        const MElement* y = model->FindElement(Id(11));
        ASSERT_NE(y, nullptr);
        // Of two documentation tags in one record the later one counts, and its line-comment
        // marker is disabled just as the block form is in the class's text.
        EXPECT_EQ(y->m_documentation, wxString("two //(NOTALLOWED)"));
        EXPECT_TRUE(y->m_typeText.empty());
        EXPECT_TRUE(y->m_taggedValues.empty());
        const MElement* z = model->FindElement(Id(12));
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->m_typeText, wxString("char"));
        EXPECT_TRUE(z->m_documentation.empty());
        EXPECT_TRUE(z->m_taggedValues.empty());
    };

    std::string saved;
    {
        TestModel model;
        AX_XmiManager manager;
        ASSERT_TRUE(manager.LoadModel(&model.Model(), model.Root(), path, false)) << manager.GetMessage();
        check(model);
        ASSERT_TRUE(manager.SaveModel(&model.Model(), model.Root(), dir.File("out.xkvd"), false, false))
            << manager.GetMessage();
        saved = Bytes(dir.File("out.xkvd"));
        // The first model has to let go of the saved file before another model can open it. Its
        // bytes were read before that and are compared with the second save, which goes to a third
        // file so that neither earlier one is overwritten.
        model->CloseFiles();
        model.Root()->m_lockHandle = -1;
    }
    TestModel reopened;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&reopened.Model(), reopened.Root(), dir.File("out.xkvd"), false))
        << manager.GetMessage();
    check(reopened);
    ASSERT_TRUE(manager.SaveModel(&reopened.Model(), reopened.Root(), dir.File("again.xkvd"), false, false))
        << manager.GetMessage();
    EXPECT_EQ(Bytes(dir.File("again.xkvd")), saved);
}

TEST(XmiStructReader, StandardStereotypeNamedByItsNameIsNotAForeignUuid)
{
    kvtest::TempDir dir;
    // Files of earlier builds may hold standard stereotypes in their profile.
    const wxString path = WriteModelFile(
        dir, "  <packagedElement xmi:type=\"uml:Profile\" xmi:id=\"" + Id(9).ToStdString() +
                 "\" name=\"Korvanta_profile\">\n"
                 "   <ownedElement xmi:type=\"uml:Stereotype\" xmi:id=\"interface\" name=\"interface\">\n"
                 "    <ownedAttribute xmi:type=\"uml:Property\" name=\"base_Class\"/>\n"
                 "   </ownedElement>\n"
                 "  </packagedElement>\n");
    TestModel model;
    // A new model already has its standard stereotypes. The file repeats one of them, so the count
    // taken here must be the same after the load: the entry is recognised and not added a second
    // time.
    const size_t before = model.Root()->m_stereotypes.size();
    AX_XmiManager manager;
    // The fake prompt fails the test on the foreign-uuid question.
    ASSERT_TRUE(manager.LoadModel(&model.Model(), model.Root(), path, false)) << manager.GetMessage();
    EXPECT_EQ(model.Root()->m_stereotypes.size(), before);
    EXPECT_EQ(model->FindStereotypeUuid("interface", MKind::Class), "interface");
}

TEST(XmiStructReader, ShortStereotypeIdThatIsNoStandardStereotypeIsAsked)
{
    kvtest::TempDir dir;
    const wxString path = WriteModelFile(
        dir, "  <packagedElement xmi:type=\"uml:Profile\" xmi:id=\"" + Id(9).ToStdString() +
                 "\" name=\"Korvanta_profile\">\n"
                 "   <ownedElement xmi:type=\"uml:Stereotype\" xmi:id=\"mine\" name=\"mine\">\n"
                 "    <ownedAttribute xmi:type=\"uml:Property\" name=\"base_Class\"/>\n"
                 "   </ownedElement>\n"
                 "  </packagedElement>\n");
    TestModel model;
    // The expectation has to be in place before the load, which asks the question. Answering no
    // keeps the uuid from the file, so the stereotype is found afterwards under mine, short as it
    // is.
    kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxNO);
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&model.Model(), model.Root(), path, false)) << manager.GetMessage();
    EXPECT_EQ(model->FindStereotypeUuid("mine", MKind::Class), "mine");
}

TEST(XmiStructReader, EndOutsideAnAssociationFailsTheLoad)
{
    kvtest::TempDir dir;
    const wxString path = WriteModelFile(
        dir, "  <packagedElement xmi:type=\"uml:Class\" xmi:id=\"" + Id(2).ToStdString() + "\" name=\"A\">\n"
             "   <ownedEnd xmi:type=\"uml:Property\" xmi:id=\"" + Id(3).ToStdString() + "\" name=\"e\"/>\n"
             "  </packagedElement>\n");
    TestModel model;
    AX_XmiManager manager;
    // An association end inside a class has nothing to be attached to, so the load has to fail as
    // a whole and not drop the element silently. Find returning 0 means that the message starts
    // with the error text.
    EXPECT_FALSE(manager.LoadModel(&model.Model(), model.Root(), path, false));
    EXPECT_EQ(manager.GetMessage().Find("ERROR: type mismatch - Class\n"), 0) << manager.GetMessage();
    // The trace names the failing node and each of its ancestors.
    EXPECT_NE(manager.GetMessage().Find("\nTRACE: \n>ownedEnd  uml:Property  (" + Id(3) +
                                        ")\n>packagedElement  uml:Class  (" + Id(2) + ")\n>uml:Model"),
              wxNOT_FOUND)
        << manager.GetMessage();
}

TEST(XmiStructReader, ImportedRelationshipsTakeTheirOwnerAsFirstEnd)
{
    kvtest::TempDir dir;
    const std::string a = Id(2).ToStdString();
    const std::string b = Id(3).ToStdString();
    const wxString path = dir.File("foreign.xmi");
    // A foreign association with a third end, and dependencies and a
    // generalization that leave their owner's end unsaid.
    ASSERT_TRUE(TextFile::WriteBytes(
        path, "<?xml version=\"1.0\"?>\n<xmi:XMI xmi:version=\"2.1\">\n"
              " <uml:Model xmi:type=\"uml:Model\" xmi:id=\"" + Id(1).ToStdString() + "\" name=\"F\">\n"
              "  <packagedElement xmi:type=\"uml:Class\" xmi:id=\"" + a + "\" name=\"A\">\n"
              "   <ownedElement xmi:type=\"uml:Dependency\" xmi:id=\"" + Id(4).ToStdString() +
              "\" client=\"" + b + "\"/>\n"
              "   <generalization xmi:type=\"uml:Generalization\" xmi:id=\"" + Id(5).ToStdString() +
              "\" general=\"" + b + "\"/>\n"
              "  </packagedElement>\n"
              "  <packagedElement xmi:type=\"uml:Class\" xmi:id=\"" + b + "\" name=\"B\"/>\n"
              "  <packagedElement xmi:type=\"uml:Association\" xmi:id=\"" + Id(6).ToStdString() + "\">\n"
              "   <memberEnd xmi:idref=\"" + Id(7).ToStdString() + "\"/>\n"
              "   <ownedEnd xmi:type=\"uml:Property\" xmi:id=\"" + Id(7).ToStdString() + "\" type=\"" + a +
              "\"/>\n"
              "   <navigableOwnedEnd xmi:type=\"uml:Property\" xmi:id=\"" + Id(8).ToStdString() +
              "\" type=\"" + b + "\"><isOrdered>true</isOrdered></navigableOwnedEnd>\n"
              "   <ownedEnd xmi:type=\"uml:Property\" xmi:id=\"" + Id(10).ToStdString() + "\" type=\"" + b +
              "\"/>\n"
              "  </packagedElement>\n"
              " </uml:Model>\n</xmi:XMI>\n"));
    TestModel model;
    model.NameRoot("Mine");
    auto* target = Add(model.Root(), new MPackage("target"));
    AX_XmiManager manager;
    // The import puts the foreign model's contents into the target package of an existing model,
    // in contrast to LoadModel, which fills the root.
    ASSERT_TRUE(manager.ImportXmi(&model.Model(), target, path)) << manager.GetMessage();
    // The dynamic cast gives null both for an element that was not found and for one of another
    // class, so the assertion after it covers the two.
    auto* dependency = dynamic_cast<MDependency*>(model->FindElement(Id(4)));
    ASSERT_NE(dependency, nullptr);
    // The file gives only the client, B, which is read as the target end. The missing source end
    // is filled with A, the class the dependency stands in. The generalization, which names only
    // its general end, gets its source in the same way.
    EXPECT_EQ(dependency->m_sourceUuid, Id(2));
    EXPECT_EQ(dependency->m_targetUuid, Id(3));
    auto* generalization = dynamic_cast<MGeneralization*>(model->FindElement(Id(5)));
    ASSERT_NE(generalization, nullptr);
    EXPECT_EQ(generalization->m_sourceUuid, Id(2));
    EXPECT_EQ(generalization->m_visibility, 1);
    auto* association = dynamic_cast<MAssociation*>(model->FindElement(Id(6)));
    ASSERT_NE(association, nullptr);
    EXPECT_EQ(association->m_end1.m_uuid, Id(7));
    // The ends are numbered in the order they are met. The ordered flag of the second one comes
    // from a child element rather than an attribute, and both forms must be understood.
    EXPECT_EQ(association->m_end1.m_endNumber, 1);
    EXPECT_FALSE(association->m_end1.m_navigable);
    EXPECT_EQ(association->m_end2.m_uuid, Id(8));
    EXPECT_EQ(association->m_end2.m_endNumber, 2);
    EXPECT_TRUE(association->m_end2.m_isOrdered);
    EXPECT_EQ(association->m_end2.m_associationUuid, Id(6));
    // An association has room for two ends, so the third is not lost but kept among its owned
    // elements.
    ASSERT_EQ(association->m_ownedElements.size(), 1u);
    EXPECT_EQ(association->m_ownedElements[0]->m_uuid, Id(10));
}

TEST(XmiStructReader, RegeneratedUuidsReachEndsAndRelationshipsReadBeforeTheirTargets)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("foreign36.xmi");
    // Uuids of another tool (36 characters); the association and the
    // generalization name classes that come later in the file.
    ASSERT_TRUE(TextFile::WriteBytes(
        path, "<?xml version=\"1.0\"?>\n<xmi:XMI xmi:version=\"2.1\">\n"
              " <uml:Model xmi:type=\"uml:Model\" xmi:id=\"00000000-0000-4000-8000-000000000001\" name=\"F\">\n"
              "  <packagedElement xmi:type=\"uml:Association\" xmi:id=\"00000000-0000-4000-8000-000000000002\">\n"
              "   <ownedEnd xmi:type=\"uml:Property\" xmi:id=\"00000000-0000-4000-8000-000000000003\" "
              "type=\"00000000-0000-4000-8000-000000000005\"/>\n"
              "   <navigableOwnedEnd xmi:type=\"uml:Property\" xmi:id=\"00000000-0000-4000-8000-000000000004\" "
              "type=\"00000000-0000-4000-8000-000000000006\"/>\n"
              "  </packagedElement>\n"
              "  <packagedElement xmi:type=\"uml:Class\" xmi:id=\"00000000-0000-4000-8000-000000000005\" name=\"A\">\n"
              "   <generalization xmi:type=\"uml:Generalization\" xmi:id=\"00000000-0000-4000-8000-000000000007\" "
              "general=\"00000000-0000-4000-8000-000000000006\"/>\n"
              "  </packagedElement>\n"
              "  <packagedElement xmi:type=\"uml:Class\" xmi:id=\"00000000-0000-4000-8000-000000000006\" name=\"B\"/>\n"
              " </uml:Model>\n</xmi:XMI>\n"));
    TestModel model;
    model.NameRoot("Mine");
    auto* target = Add(model.Root(), new MPackage("target"));
    // Answering yes gives the read elements new uuids. All references to the old ones have to
    // follow, including those read before the element they name, so the replacement cannot be
    // finished while the file is still being read from top to bottom.
    kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    AX_XmiManager manager;
    ASSERT_TRUE(manager.ImportXmi(&model.Model(), target, path)) << manager.GetMessage();
    // The old uuids are of no use for finding anything now, so the elements are taken by position.
    // A and B are the package's members and the association its one relationship; the
    // generalization belongs to class A.
    ASSERT_EQ(target->m_members.size(), 2u);
    ASSERT_EQ(target->m_relationships.size(), 1u);
    MElement* a = target->m_members[0];
    MElement* b = target->m_members[1];
    auto* association = static_cast<MAssociation*>(target->m_relationships[0]);
    EXPECT_EQ(association->m_end1.m_typeUuid, a->m_uuid);
    EXPECT_EQ(association->m_end2.m_typeUuid, b->m_uuid);
    // The new uuids have the model's own length, 39, three more than the 36 characters of the ones
    // in the file. The ends have to get new uuids like other elements, and their reference back to
    // the association has to change with it.
    EXPECT_EQ(association->m_end1.m_uuid.length(), 39u);
    EXPECT_EQ(association->m_end2.m_associationUuid, association->m_uuid);
    auto* generalization = static_cast<MGeneralization*>(static_cast<MClass*>(a)->m_relationships.at(0));
    EXPECT_EQ(generalization->m_sourceUuid, a->m_uuid);
    EXPECT_EQ(generalization->m_targetUuid, b->m_uuid);
}

} // namespace

// A record holding nothing but "ktype" gives an attribute, an operation and a
// parameter their type text and leaves no tag; an operation whose return
// parameter gives its type keeps the record's type among its tags, first, as
// a record with tags files it. Records with tags read as before.
TEST(XmiStructReader, RecordTypeReachesEachTypedElementOnce)
{
    // This test stands after the end of the unnamed namespace and can still use Id, kHead and
    // TestModel, because names from such a namespace are visible in the rest of the same file. The
    // rest argument again supplies the end of the tag.
    auto element = [](const char* tag, const char* type, int n, const std::string& rest) {
        return std::string("<") + tag + " xmi:type=\"" + type + "\" xmi:id=\"" + Id(n).ToStdString() + "\" name=\"e" +
               std::to_string(n) + "\"" + rest;
    };
    // Operation 20 has an ordinary parameter, while 30 and 40 each have one that is a return
    // parameter. That difference decides whether the operation's own record or the parameter's
    // gives the type text.
    const std::string body =
        "  " + element("packagedElement", "uml:Class", 2, ">\n") +
        "   " + element("ownedAttribute", "uml:Property", 10, "/>\n") +
        "   " + element("ownedOperation", "uml:Operation", 20, ">\n") +
        "    " + element("ownedParameter", "uml:Parameter", 21, "/>\n") +
        "   </ownedOperation>\n" +
        "   " + element("ownedOperation", "uml:Operation", 30, ">\n") +
        "    " + element("ownedParameter", "uml:Parameter", 31, " direction=\"return\"/>\n") +
        "   </ownedOperation>\n" +
        "   " + element("ownedOperation", "uml:Operation", 40, ">\n") +
        "    " + element("ownedParameter", "uml:Parameter", 41, " direction=\"return\"/>\n") +
        "   </ownedOperation>\n" +
        "  </packagedElement>\n";
    // Without tags the record closes itself and holds just the type; with tags it takes the open
    // form. Both forms have to lead to the same type text.
    auto record = [](int n, const std::string& type, const std::string& tags = std::string()) {
        const std::string head = "   <metaElement xmi:idref=\"" + Id(n).ToStdString() + "\" ktype=\"" + type + "\"";
        return tags.empty() ? head + "/>\n" : head + ">\n" + tags + "   </metaElement>\n";
    };
    const std::string extension =
        " <xmi:Extension extender=\"Korvanta\">\n  <profileContainer>\n" + record(10, "int") + record(20, "bool") +
        record(21, "long") + record(30, "char") + record(31, "short") +
        record(40, "float", "    <data tag=\"k\" value=\"v\"/>\n") + record(41, "double") +
        "  </profileContainer>\n </xmi:Extension>\n";
    kvtest::TempDir dir;
    const wxString path = dir.File("in.xkvd");
    ASSERT_TRUE(TextFile::WriteBytes(path, kHead + body + " </uml:Model>\n" + extension + "</xmi:XMI>\n"));
    TestModel model;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&model.Model(), model.Root(), path, false)) << manager.GetMessage();

    // The records give operation 30 the type char and its return parameter short. The parameter's
    // type becomes the operation's, and char is kept as a type tag. Operation 40 is the same with
    // float and double, and there the type tag has to come before the record's own tag k. The
    // others take their type and keep no tag.
    const struct
    {
        int id;
        const char* typeText;
        std::vector<std::pair<wxString, wxString>> tags;
    } cases[] = {{10, "int", {}},
                 {20, "bool", {}},
                 {21, "long", {}},
                 {30, "short", {{"__K_type", "char"}}},
                 {40, "double", {{"__K_type", "float"}, {"k", "v"}}}};
    // A parameter is found through its operation.
    auto find = [&](int id) -> const MElement* {
        // Gives null if the operation is missing or does not hold exactly one parameter, so the
        // assertion in the loop fails for this case instead of an invalid index being read.
        if (id != 21)
            return model->FindElement(Id(id));
        const MElement* operation = model->FindElement(Id(20));
        return operation && operation->m_parameters.size() == 1 ? operation->m_parameters[0].get() : nullptr;
    };
    for (const auto& c : cases) {
        const MElement* found = find(c.id);
        ASSERT_NE(found, nullptr) << c.id;
        EXPECT_EQ(found->m_typeText, wxString(c.typeText)) << c.id;
        ASSERT_EQ(found->m_taggedValues.size(), c.tags.size()) << c.id;
        for (std::size_t i = 0; i < c.tags.size(); ++i) {
            EXPECT_EQ(found->m_taggedValues[i].key, c.tags[i].first) << c.id;
            EXPECT_EQ(found->m_taggedValues[i].item->m_name, c.tags[i].first) << c.id;
            EXPECT_EQ(found->m_taggedValues[i].item->m_value, c.tags[i].second) << c.id;
        }
    }
}
