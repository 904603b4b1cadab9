/*
 * Builds an RTF report of a model or a package as text in memory and saves it in one step at the
 * end. Generate sets up the paths and the title page, then WritePackage walks the containers
 * recursively and appends chapters, diagrams and tables to m_bodyText. The front matter collects
 * in m_headText, because the table of contents can be written only after m_rtf has seen the
 * headings, yet stands before them. Tables are streamed: column widths, header row, rows and
 * TableEnd must follow in that order, and text appended in between lands in the cell still open. A
 * diagram that fails ends the whole run without saving.
 */
#include "docgen/AX_RTFDocGenerator.h"

#include "docgen/IDiagramPictureSource.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_TagPacker.h"
#include "model/MActivityEdge.h"
#include "model/MAssociation.h"
#include "model/MBehaviorNode.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MDiagram.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MTaggedValue.h"
#include "model/MTransition.h"
#include "platform/CharacterRule.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <wx/filefn.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

using R = AX_RTFGenerator;

// wxString::Trim changes the string in place, so a copy is trimmed; true selects the right end,
// and leading blanks stay.
wxString TrimEnd(const wxString& text)
{
    wxString out = text;
    out.Trim(true);
    return out;
}

// The kind rank of the sibling order: use cases rank as actors and actors as
// use cases.
int KindRank(int kind)
{
    // The swap needs both directions: with one alone the two kinds would share a rank and neither
    // would sort before the other.
    if (kind == MKind::UseCase)
        return MKind::Actor;
    if (kind == MKind::Actor)
        return MKind::UseCase;
    return kind;
}

// Lowers A to Z and leaves other characters as they are, so the sort order does not depend on the
// locale: "ÄBC" becomes "Äbc".
wxString FoldAsciiLetters(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar ch : text)
        out << ((ch >= 'A' && ch <= 'Z') ? wxUniChar(ch.GetValue() + ('a' - 'A')) : ch);
    return out;
}

// The width of a diagram: the first number of its stored size text.
// The diagram's width as its document stores it ("width" among the
// geometry's tags); a bare "width,height" pair is read as well.
int DiagramWidth(const MDiagram* diagram)
{
    AX_TagPacker geometry;
    int width = 0;
    if (geometry.Parse(diagram->m_geometry) && geometry.GetInt("width", width))
        return width;
    // BeforeFirst gives the whole text when there is no comma, so "800,600" and "800" both yield
    // 800. Text without a leading number yields 0, which ExportScalePercent treats as a diagram
    // that needs no shrinking.
    long pairWidth = 0;
    diagram->m_geometry.BeforeFirst(',').ToLong(&pairWidth);
    return static_cast<int>(pairWidth);
}

// Two lower-case digits for each byte and a line break after every 32 bytes, that is after 64
// digits; the reserve counts both.
wxString HexText(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    wxString out;
    out.reserve(bytes.size() * 2 + bytes.size() / 32 + 1);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A plain char may be signed, and a byte such as 0x89 would then give a negative index. As
        // unsigned it gives digits 8 and 9.
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        out << digits[byte >> 4] << digits[byte & 15];
        if (i % 32 == 31)
            out << "\n";
    }
    return out;
}

} // namespace

// WritePackage puts members and relationships through this test, so a rejected container drops out
// with its whole content. The root itself is not tested: Generate writes it in any case. Null is
// rejected.
bool AX_RTFDocGenerator::IncludeElement(const MElement* element) const
{
    static const std::set<int> kinds = {
        MKind::Package,    MKind::Class,         MKind::Interface,     MKind::Generalization,
        MKind::Realization, MKind::Dependency,   MKind::Association,   MKind::Actor,
        MKind::UseCase,    MKind::Link,          MKind::Transition,    MKind::State,
        MKind::Action,     MKind::Component,     MKind::Node,          MKind::Collaboration,
        MKind::Statemachine, MKind::Activity,    MKind::CommunicationPath, MKind::ControlFlow,
        MKind::ObjectFlow, MKind::Artifact};
    return element && kinds.count(element->GetKind()) && !element->HasConstraint("no_docgen");
}

// Used by std::sort, so it must stay a strict weak order: equal elements compare false both ways.
// A null sorts before an element, and two nulls count as equal.
bool AX_RTFDocGenerator::CompareForReport(const MElement* a, const MElement* b)
{
    if (!a || !b)
        return !a && b;
    const bool packageA = a->GetKind() == MKind::Package;
    const bool packageB = b->GetKind() == MKind::Package;
    if (packageA && packageB) {
        const bool firstA = a->GetName() == "UseCaseView";
        const bool firstB = b->GetName() == "UseCaseView";
        if (firstA != firstB)
            return firstA;
    }
    // Elements of one kind compare by scoped name without regard to ASCII case. Two packages that
    // are both, or neither, named "UseCaseView" also end up here.
    if (a->GetKind() == b->GetKind())
        return FoldAsciiLetters(a->GetScopedName()).compare(FoldAsciiLetters(b->GetScopedName())) < 0;
    // Exactly one of the two is a package here, and the other one goes first. The chapter numbers
    // rely on it: classes of the root must be written before its packages open chapters of their
    // own at the root's level.
    if (packageA != packageB)
        return packageB;
    return KindRank(a->GetKind()) < KindRank(b->GetKind());
}

// Diagrams up to 680 wide keep 100 percent and are not enlarged. Wider ones shrink to about 680: a
// width of 1360 gives 50, and 1000 gives 68.
int AX_RTFDocGenerator::ExportScalePercent(int width)
{
    return width > 680 ? 68000 / width : 100;
}

// A text given by the caller wins over the element's own documentation. The latter has lost its
// trailing white space already, so the removal of one final line feed matters for a given text.
wxString AX_RTFDocGenerator::GetDocumentationText(const MElement* element, const wxString& text)
{
    wxString out = text.empty() ? TrimEnd(element->m_documentation) : text;
    if (out.EndsWith("\n"))
        out.RemoveLast();
    return out;
}

bool AX_RTFDocGenerator::Generate(MElement* root, const wxString& outputDirectory,
                                  const wxString& fileName)
{
    if (!root)
        return false;
    // WritePackage compares containers with m_root to find the packages that share the root's
    // chapter level.
    m_root = root;
    m_reportHeader.clear();
    m_errorText.clear();
    wxString header;
    // A tag that is present but empty becomes a blank, so that PrepareDocument can tell it from a
    // missing tag, for which the header reads "UML Model".
    if (root->GetTag("report_header", header))
        m_reportHeader = header.empty() ? wxString(" ") : header;
    m_headText.clear();
    m_bodyText.clear();
    PrepareDocument(outputDirectory, fileName);
    // DocumentHead copies the header, footer, title and author out of m_rtf, so PrepareDocument
    // has to fill them first.
    m_headText << m_rtf.DocumentHead();
    WriteTitlePage(root);
    // The chapters are written before the table of contents, since m_rtf gathers the heading
    // entries while they are written.
    const bool ok = WritePackage(root, 1);
    if (ok)
        WriteTableOfContents();
    m_bodyText = m_headText + m_bodyText + R::DocumentEnd();
    m_headText.clear();
    if (!ok)
        return false;
    return SaveDocument();
}

// Sets the output path in any case, but the header, footer and document info only when a model is
// current. An empty directory means the working directory, and an empty file name means
// "document.rtf".
void AX_RTFDocGenerator::PrepareDocument(const wxString& directory, const wxString& fileName)
{
    m_documentDirectory = directory.empty() ? wxString(".") : directory;
    // One trailing slash is dropped, so "out/" gives "out/document.rtf". The length test keeps a
    // directory that is just "/" from becoming empty.
    if (m_documentDirectory.length() > 1 && m_documentDirectory.EndsWith("/"))
        m_documentDirectory.RemoveLast();
    m_outputPath = m_documentDirectory + "/" + (fileName.empty() ? wxString("document.rtf") : fileName);
    MModel* model = MModel::Current();
    if (!model)
        return;
    static const char* const languages[] = {"C++", "Java", "C#", "C", "VB.Net"};
    // Codes 1 to 5 pick languages[code - 1], so 3 shows "C#"; other codes show "...".
    const int code = model->GetProperties().codeLanguage;
    const wxString language = code >= 1 && code <= 5 ? wxString(languages[code - 1]) : "...";
    wxString headerLine = m_reportHeader.empty() ? wxString("UML Model") : m_reportHeader + " ";
    // Escape turns the two tabs into tab controls. They step over the centre stop to the right
    // stop that HeaderTabs defines, so the language stands at the right margin.
    headerLine << "\t\t (code: " << language << ")";
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    const wxString company = settings ? settings->company : wxString();
    const wxString user = settings ? settings->userName : wxString();
    // The generator inserts these texts into the RTF as they are, so they are escaped here; a
    // brace in a name would otherwise upset the group structure of the document.
    m_rtf.SetHeaderFooter(R::Escape(headerLine), R::Escape(company));
    m_rtf.SetDocumentInfo(R::Escape("UML Model"), R::Escape(user),
                          R::Escape(model->GetRoot()->GetName()));
}

// The company name is handed on only when the model root carries the tag doc_header with the value
// "simple" and settings exist. With an empty header text TitlePage shows the logo instead.
void AX_RTFDocGenerator::WriteTitlePage(const MElement* root)
{
    MModel* model = MModel::Current();
    wxString headerText;
    wxString style;
    if (model && model->GetRoot()->GetTag("doc_header", style) && style == "simple" &&
        AX_ConfigRec::Current())
        headerText = AX_ConfigRec::Current()->company;
    // The report counts as the full model when its root has the UUID of the model root; otherwise
    // the title names the package.
    const bool whole = model && root->GetUuid() == model->GetRoot()->GetUuid();
    const wxString title =
        whole ? wxString("Full Model Report") : "Package Report: '" + root->GetName() + "'";
    m_headText << m_rtf.TitlePage(R::Escape(title), R::Escape(headerText));
}

// Call it after the chapters, because m_rtf lists just the headings it has written so far. The
// result goes to m_headText and so stands between the title page and the first chapter.
void AX_RTFDocGenerator::WriteTableOfContents()
{
    m_headText << R::FormatText("UL:B", R::Escape("Table of Contents\n\n")) << R::Paragraph()
               << m_rtf.TableOfContents() << R::Paragraph() << R::PageBreak();
}

// Writes the chapter first, then the diagrams, members and relationships, and calls itself for
// members that are containers. An element that is no container ends after its chapter. False means
// that a diagram failed, and the callers up the recursion then stop as well.
bool AX_RTFDocGenerator::WritePackage(const MElement* container, int level)
{
    bool ok = true;
    m_bodyText << R::Paragraph();
    WriteElement(container, level);
    const auto* owner = dynamic_cast<const MContainer*>(container);
    if (!owner)
        return ok;
    if (m_generateBitmaps) {
        for (MElement* item : owner->m_diagrams) {
            if (!ok)
                break;
            if (auto* diagram = dynamic_cast<const MDiagram*>(item))
                ok = WriteDiagram(diagram);
        }
    }
    // Filters into a new list and sorts that, so the order of the model's own lists stays
    // untouched.
    auto included = [this](const auto& list) {
        std::vector<const MElement*> out;
        for (MElement* element : list)
            if (IncludeElement(element))
                out.push_back(element);
        std::sort(out.begin(), out.end(), CompareForReport);
        return out;
    };
    // A chapter is numbered one level below the chapter of its owner, so no
    // number skips a level (a class in a package of chapter 3 is 3.1, never
    // 3.1.1 without a 3.1); the packages of the documented root stand at its
    // own level.
    const int inner = level + 1;
    for (const MElement* member : included(owner->m_members)) {
        if (!ok)
            break;
        // With the root at level 1 as chapter 1, a class in it is 1.1, the first package in it is
        // chapter 2, and a class in that package is 2.1.
        const int memberLevel =
            member->GetKind() == MKind::Package && container == m_root ? level : inner;
        if (member->IsContainer())
            ok = WritePackage(member, memberLevel);
        else
            WriteElement(member, memberLevel);
    }
    if (ok)
        for (const MElement* relationship : included(owner->m_relationships))
            WriteElement(relationship, inner);
    return ok;
}

// Writes the title and documentation, then the picture. A "documentation" tag with text wins over
// the diagram's own documentation field.
bool AX_RTFDocGenerator::WriteDiagram(const MDiagram* diagram)
{
    m_bodyText << R::FormatText("UL", R::Escape(diagram->GetKindName() + ": " + diagram->GetName()))
               << R::Paragraph();
    wxString documentation;
    if (!diagram->GetTag("documentation", documentation) || documentation.empty())
        documentation = TrimEnd(diagram->m_documentation);
    if (documentation.EndsWith("\n"))
        documentation.RemoveLast();
    if (!documentation.empty())
        m_bodyText << R::Paragraph() << R::Escape(documentation) << R::Paragraph();
    m_bodyText << R::Paragraph();

    IDiagramPictureSource* source = DiagramPictureSource();
    // Without a picture source the section consists of title and documentation, and that counts as
    // success.
    if (!source)
        return true;
    // The percentage becomes a factor: a diagram 1360 wide gets 50 percent and is drawn at 0.5.
    const double scale = ExportScalePercent(DiagramWidth(diagram)) / 100.0;
    // The picture passes through a temporary file beside the document, which
    // is removed again on every path.
    const wxString temporary = m_documentDirectory + "/~T_bitmaphex.png";
    DiagramPicture picture;
    std::string bytes;
    // The steps stop at the first failure, and the bytes embedded below are those read back from
    // the file.
    const bool made = source->MakePicture(*diagram, scale, picture) &&
                      TextFile::WriteBytes(temporary, picture.png) &&
                      TextFile::ReadBytes(temporary, bytes);
    if (wxFileExists(temporary))
        wxRemoveFile(temporary);
    if (!made) {
        // The user is told which diagram failed before the false return ends the whole report.
        Prompt().MessageBox(
            "Failed embedding diagram '" + CharacterRule::VisibleName(diagram->GetName()) + "'",
            "Problem", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    // Width and height are those of the finished picture, after scaling, and not the stored size
    // of the diagram.
    m_bodyText << R::Picture(HexText(bytes), picture.width, picture.height) << R::Paragraph();
    return true;
}

bool AX_RTFDocGenerator::SaveDocument()
{
    const wxScopedCharBuffer bytes = m_bodyText.utf8_str();
    return WriteOutputFile(m_outputPath, std::string(bytes.data(), bytes.length()));
}

// --- chapters ---

void AX_RTFDocGenerator::WriteElement(const MElement* element, int level)
{
    MModel* model = MModel::Current();
    const MElement* modelRoot = model ? model->GetRoot() : nullptr;
    // True only with a current model, which is why the model can be used without a further test in
    // the isModel branch below.
    const bool isModel = modelRoot && element->GetUuid() == modelRoot->GetUuid();
    const wxString kindName = isModel ? wxString("Model") : element->GetKindDisplayName();
    const wxString documentation = GetDocumentationText(element, wxString());
    // The leading blank belongs to the heading text; TableOfContents takes it off again for its
    // entries.
    const wxString headingText = R::Escape(" " + kindName + " " + element->GetName());
    const MElementKind kind = element->GetKind();
    const auto* cls = dynamic_cast<const MClass*>(element);
    const bool isClass = cls && (kind == MKind::Class || kind == MKind::Interface);

    // These elements get a bold, underlined title in 12 point instead of a heading. They take no
    // chapter number, leave the counters alone and do not appear in the table of contents.
    if (element->IsRelationship() || (isClass && cls->IsInnerClass()) ||
        kind == MKind::Transition || kind == MKind::Action)
        m_bodyText << R::Paragraph()
                   << R::FormatText("UL:B:FS24", R::Escape(kindName + " " + element->GetName()))
                   << R::Paragraph();
    else
        m_bodyText << m_rtf.Heading(level, headingText);
    m_bodyText << R::Paragraph();

    if (!element->m_stereotype.empty())
        m_bodyText << R::Escape("Stereotype: <<" + element->m_stereotype + ">>\n") << R::Paragraph();
    if (element->m_isTemplate) {
        wxString parameters;
        for (const auto& parameter : element->m_parameters) {
            if (!parameters.empty())
                parameters << ", ";
            parameters << parameter->GetDisplayText(false);
        }
        m_bodyText << R::Escape("Parameters: <" + parameters + ">\n") << R::Paragraph();
    }
    if (isModel) {
        m_bodyText << R::Escape("Model file: " + model->GetFileName()) << R::Paragraph()
                   << R::Paragraph();
    }
    else if (element->IsRelationship()) {
        wxString sourceUuid;
        wxString targetUuid;
        // Associations hand out their two ends through methods, directed relationships through
        // fields. For other relationships both UUIDs stay empty.
        if (const auto* association = dynamic_cast<const MAssociation*>(element)) {
            association->GetSourceUuid(sourceUuid);
            association->GetTargetUuid(targetUuid);
        }
        else if (const auto* directed = dynamic_cast<const MDirectedRelationship*>(element)) {
            sourceUuid = directed->m_sourceUuid;
            targetUuid = directed->m_targetUuid;
        }
        // An empty or unknown UUID gives an empty name; the Source and Target lines are written
        // all the same.
        auto nameOf = [model](const wxString& uuid) {
            const MElement* found = model && !uuid.empty() ? model->FindElement(uuid) : nullptr;
            return found ? found->GetQualifiedName() : wxString();
        };
        m_bodyText << R::Escape("Source:\t " + nameOf(sourceUuid) + "\n")
                   << R::Escape("Target:\t " + nameOf(targetUuid) + "\n") << R::Paragraph();
    }
    WriteInheritance(element);

    wxString description = kindName + " ";
    // Relationships and state vertices show their plain name, other elements the qualified one.
    description << (element->IsRelationship() || element->IsStateVertex()
                        ? element->GetName()
                        : element->GetQualifiedName());
    const wxString modifiers = FormatModifiers(element);
    if (!modifiers.empty())
        description << "\n    " << modifiers;
    if (!documentation.empty())
        description << "\n\n" << documentation;
    // The first column is a strip 90 twips wide that stays empty; -1 leaves the right edge of the
    // second at the generator's default.
    m_rtf.SetNextTableColumns(90, -1);
    m_bodyText << m_rtf.TableHeaderRow(R::ToParagraphs(""), R::ToParagraphs("Description"))
               << m_rtf.TableRow(R::Escape(""), R::Escape(description));
    // Must run before TableEnd: TableRow leaves its second cell open, and the tags and constraints
    // continue the description in it.
    WriteTagsAndConstraints(element);
    m_bodyText << m_rtf.TableEnd();

    if (isClass) {
        WriteMembers(cls->m_attributes, "Attributes");
        WriteMembers(cls->m_operations, "Operations");
    }
    else if (element->IsRelationship()) {
        WriteRelationshipDetails(element);
    }
    else if (element->IsStateVertex()) {
        const auto* node = dynamic_cast<const MBehaviorNode*>(element);
        const wxString actions = node ? TrimEnd(node->m_actions) : wxString();
        if (!actions.empty()) {
            m_rtf.SetNextTableColumns(90, -1);
            m_bodyText << m_rtf.TableHeaderRow(R::ToParagraphs(""), R::ToParagraphs("Details"))
                       << m_rtf.TableRow(R::Escape(""), R::Escape(actions)) << m_rtf.TableEnd();
        }
    }
}

// Lists the targets of generalizations and realizations that start at this element; those that
// arrive from subtypes have another source and are passed over. Nothing is written without a model
// or when both lists stay empty.
void AX_RTFDocGenerator::WriteInheritance(const MElement* element)
{
    const MModel* model = MModel::Current();
    if (!model)
        return;
    // Languages 1 and 4 keep "A::B"; for others the name is shown as "A.B".
    const bool keepColons = element->m_codeLanguage == 1 || element->m_codeLanguage == 4;
    wxString extends;
    wxString realizes;
    std::set<wxString> listed;
    for (const wxString uuid : element->m_links) {
        const auto* relationship =
            dynamic_cast<const MDirectedRelationship*>(model->FindElement(uuid));
        if (!relationship)
            continue;
        const MElementKind kind = relationship->GetKind();
        if ((kind != MKind::Generalization && kind != MKind::Realization) ||
            relationship->m_sourceUuid != element->GetUuid() ||
            listed.count(relationship->m_targetUuid))
            continue;
        // The target is remembered even if it cannot be found below, so a second relationship to
        // it is skipped as a duplicate in either list.
        listed.insert(relationship->m_targetUuid);
        wxString& list = kind == MKind::Generalization ? extends : realizes;
        if (const MElement* target = model->FindElement(relationship->m_targetUuid)) {
            wxString name = target->GetQualifiedName();
            if (!keepColons)
                name.Replace("::", ".");
            if (!list.empty())
                list << "\n";
            list << "> " << name;
        }
        const wxString modifiers = FormatModifiers(relationship);
        if (!modifiers.empty())
            list << "  " << modifiers;
    }
    if (extends.empty() && realizes.empty())
        return;
    m_rtf.SetNextTableColumns(1500, -1);
    m_bodyText << m_rtf.TableHeaderRow(R::ToParagraphs("Inheritance"), R::ToParagraphs(""));
    if (!extends.empty())
        m_bodyText << m_rtf.TableRow(R::Escape("Extends"), R::Escape(extends));
    if (!realizes.empty())
        m_bodyText << m_rtf.TableRow(R::Escape("Realizes"), R::Escape(realizes));
    m_bodyText << m_rtf.TableEnd();
}

// Appends to the table cell that is open at the moment, so it has to be called between a TableRow
// and the next row or TableEnd.
void AX_RTFDocGenerator::WriteTagsAndConstraints(const MElement* element)
{
    if (!MModel::Current())
        return;
    std::vector<wxString> tags;
    for (const auto& entry : element->m_taggedValues) {
        if (!entry.item)
            continue;
        const wxString name = entry.item->GetName();
        wxString value = entry.item->GetValue();
        // Semicolons separate lines in most values: tag "author" with "a;b" shows b on a line of
        // its own. A name whose third character is an underscore, such as "ab_x", or one shorter
        // than three characters keeps its semicolons.
        if (name.length() >= 3 && name[2] != '_')
            value.Replace(";", "\n");
        // Continuation lines are indented by two blanks, which sets them apart from the start of
        // the next tag.
        value.Replace("\n", "\n  ");
        tags.push_back("tag: " + name + "=" + value);
    }
    std::vector<wxString> constraints;
    for (const auto& entry : element->m_constraints) {
        if (!entry.item)
            continue;
        wxString text = entry.item->m_valueText;
        text.Replace("\n", "\n  ");
        constraints.push_back("constraint: " + text);
    }
    if (tags.empty() && constraints.empty())
        return;
    m_bodyText << R::Paragraph() << R::Paragraph();
    // The break goes before every entry but the first, so the cell does not end with an empty
    // paragraph.
    for (size_t i = 0; i < tags.size(); ++i)
        m_bodyText << (i > 0 ? R::Paragraph() : wxString()) << R::Escape(tags[i]);
    if (!tags.empty() && !constraints.empty())
        m_bodyText << R::Paragraph();
    for (size_t i = 0; i < constraints.size(); ++i)
        m_bodyText << (i > 0 ? R::Paragraph() : wxString()) << R::Escape(constraints[i]);
}

// An empty list gives no table at all, not even the header row.
void AX_RTFDocGenerator::WriteMembers(const ElementList& members, const char* title)
{
    if (members.empty())
        return;
    m_rtf.SetNextTableColumns(400, -1);
    m_bodyText << m_rtf.TableHeaderRow(R::ToParagraphs(""), R::ToParagraphs(title));
    for (const MElement* member : SortedMembers(members))
        WriteMemberRow(member);
    m_bodyText << m_rtf.TableEnd();
}

void AX_RTFDocGenerator::WriteMemberRow(const MElement* member)
{
    wxString text = FormatSignature(member);
    const wxString documentation = GetDocumentationText(member, wxString());
    if (!documentation.empty())
        text << "\n\n" << documentation;
    m_bodyText << m_rtf.TableRow(R::Escape(member->GetVisibilitySign()), R::Escape(text));
    // Continues the second cell of the row just written; the TableRow of the next member closes
    // that cell before it starts its own.
    WriteTagsAndConstraints(member);
}

// Aggregation 1 reads "shared" and 2 "composite"; other values give no Aggregation row. An end
// that is not an MAssociationEnd counts as not navigable and has no code type.
void AX_RTFDocGenerator::WriteAssociationEnd(const wxString& label, const MElement& end)
{
    const auto* associationEnd = dynamic_cast<const MAssociationEnd*>(&end);
    const int aggregation = associationEnd ? associationEnd->m_aggregation : 0;
    const wxString aggregationText =
        aggregation == 1 ? wxString("shared") : aggregation == 2 ? wxString("composite") : wxString();
    wxString text = end.GetVisibilitySign() + " " + end.GetName();
    const wxString modifiers = FormatModifiers(&end);
    if (!modifiers.empty())
        text << "\n    " << modifiers;
    const wxString documentation = GetDocumentationText(&end, wxString());
    if (!documentation.empty())
        text << "\n\n" << documentation;
    m_rtf.SetNextTableColumns(1550, -1);
    m_bodyText << m_rtf.TableHeaderRow(R::ToParagraphs(label), R::ToParagraphs(""))
               << m_rtf.TableRow(R::Escape("AssocEnd"), R::Escape(text));
    // Has to come before the Navigable row, so that the tags land in the AssocEnd cell with the
    // description they belong to.
    WriteTagsAndConstraints(&end);
    m_bodyText << m_rtf.TableRow(R::Escape("Navigable"),
                                 R::Escape(associationEnd && associationEnd->m_navigable ? "YES" : "NO"));
    if (!aggregationText.empty())
        m_bodyText << m_rtf.TableRow(R::Escape("Aggregation"), R::Escape(aggregationText));
    if (associationEnd && !associationEnd->m_codeType.empty())
        m_bodyText << m_rtf.TableRow(R::Escape("CodeType"), R::Escape(associationEnd->m_codeType));
    m_bodyText << m_rtf.TableEnd();
}

// Writes a row for each pair, also when the value is empty; callers decide beforehand whether the
// table is worth writing.
void AX_RTFDocGenerator::WriteDetailsTable(int column, const wxString& title,
                                           const std::vector<std::pair<wxString, wxString>>& rows)
{
    m_rtf.SetNextTableColumns(column, -1);
    m_bodyText << m_rtf.TableHeaderRow(R::ToParagraphs(title), R::ToParagraphs(""));
    for (const auto& [label, value] : rows)
        m_bodyText << m_rtf.TableRow(R::Escape(label), R::Escape(value));
    m_bodyText << m_rtf.TableEnd();
}

void AX_RTFDocGenerator::WriteRelationshipDetails(const MElement* relationship)
{
    const MElementKind kind = relationship->GetKind();
    // The kind is tested besides the type, so an MAssociation of another kind gets no end tables.
    if (const auto* association = dynamic_cast<const MAssociation*>(relationship);
        association && (kind == MKind::Association || kind == MKind::CommunicationPath)) {
        WriteAssociationEnd("Source", association->m_end1);
        WriteAssociationEnd("Target", association->m_end2);
    }
    else if (const auto* transition = dynamic_cast<const MTransition*>(relationship)) {
        // One filled field is enough for the table, and it then shows all three rows, the empty
        // ones included.
        if (!transition->m_trigger.empty() || !transition->m_guard.empty() ||
            !transition->m_effect.empty())
            WriteDetailsTable(1300, "Details",
                              {{"Event", transition->m_trigger},
                               {"Guard", transition->m_guard},
                               {"Action", transition->m_effect}});
    }
    else if (const auto* flow = dynamic_cast<const MActivityEdge*>(relationship)) {
        if (!flow->m_guard.empty() || !flow->m_effect.empty())
            WriteDetailsTable(1300, "Details",
                              {{"Guard", flow->m_guard}, {"Effect", flow->m_effect}});
    }
}
