/*
 * Turns a model element into an image code and a text, and orders siblings from those two values
 * alone, without going back to the element. TreeImageCode dispatches on the kind and leaves kinds
 * with variants to helpers that read a stereotype or sub-kind; the state of a package is covered
 * by PackageImageCode instead. The predicates are plain tests on code numbers, so the icon table,
 * the predicates and CompareTreeItems have to change together. The label functions work the other
 * way and cut an edited text back into its parts. Nothing is remembered between calls.
 */
#include "app/ProjectTreeRules.h"

#include "model/MControlNode.h"
#include "model/MDiagram.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MPseudoState.h"
#include "platform/Prompt.h"

#include <type_traits>

namespace {

// The position of a name is its image code, so the order is fixed: inserting a name in the middle
// would shift the later codes away from the numbers returned and tested below. A new icon goes at
// the end together with a higher TreeImage::kCount; a count raised alone would leave a null entry.
const char* const kIconNames[TreeImage::kCount] = {
    "rootsmicon",    "packsmicon",     "mpacksmicon",    "rootsrmicon",   "packsrmicon",
    "mpacksrmicon",  "mupacksmicon",   "mupacksrmicon",  "cdsmicon",      "rdsmicon",
    "kdsmicon",      "ddsmicon",       "odsmicon",       "pdsmicon",      "fdsmicon",
    "adsmicon",      "sdsmicon",       "bdsmicon",       "idsmicon",      "tdsmicon",
    "udsmicon",      "edsmicon",       "elempacksmicon", "asspacksmicon", "smachsmicon",
    "collaborsmicon", "classsmicon",   "ifacesmicon",    "actorsmicon",   "ucasesmicon",
    "generzmicon",   "realizmicon",    "depndsmicon",    "assosmicon",    "objesmicon",
    "msselfmicon",   "msretmicon",     "messsmicon",     "statemicon",    "inistatemicon",
    "finstatemicon", "hisstatemicon",  "psestatemicon",  "ctrlnodemicon", "composmicon",
    "nodesmicon",    "portsmicon",     "activimicon",    "actionmicon",   "deploymicon",
    "manifestmicon", "extendmicon",    "includemicon",   "interusemicon", "objenodemicon",
    "mempacksmicon", "attrsmicon",     "opersmicon",     "kstereosmicon", "mclasssmicon",
    "extenssmicon",  "artismicon",
};

int ClassImageCode(const MElement& element)
{
    if (element.m_stereotype == "stereotype")
        return 58;
    if (element.m_stereotype == "metaclass")
        return 59;
    return 26;
}

int DependencyImageCode(const MElement& element)
{
    // The match is exact, including case. A dependency with any other stereotype, or with none,
    // falls through to the plain code 32.
    static const std::pair<const char*, int> kStereotypes[] = {
        {"deploy", 49}, {"manifest", 50}, {"extend", 51}, {"include", 52}, {"extension", 60}};
    for (const auto& [stereotype, code] : kStereotypes) {
        if (element.m_stereotype == stereotype)
            return code;
    }
    return 32;
}

int PseudoStateImageCode(const MElement& element)
{
    // The cast is unchecked, so the caller must have established the kind first, as TreeImageCode
    // does. Sub-kinds 1 and 2 share one icon, and sub-kinds not listed get the general code 42.
    switch (static_cast<const MPseudoState&>(element).m_subKind) {
    case 0: return 39;
    case 1:
    case 2: return 41;
    case 6: return 40;
    default: return 42;
    }
}

int ControlNodeImageCode(const MElement& element)
{
    // Codes 39 and 40 are the same icons that pseudo states use; node kinds not listed get 43.
    switch (static_cast<const MControlNode&>(element).m_nodeKind) {
    case 2: return 39;
    case 3: return 40;
    case 5: return 54;
    default: return 43;
    }
}

int VisibilityRank(wxUniChar sign)
{
    // A higher rank sorts earlier, so "+" comes before "#" and "#" before "-"; any other sign,
    // such as "~", ranks last.
    switch (static_cast<int>(sign.GetValue())) {
    case '+': return 3;
    case '#': return 2;
    case '-': return 1;
    default: return 0;
    }
}

// Byte-wise comparison of the UTF-8 forms, bytes unsigned.
// The order of the texts' UTF-8 bytes up to the first zero, which is the
// order of their characters' code points: compared without converting, as a
// sort compares each text many times.
int CompareBytes(const wxString& a, const wxString& b)
{
    using Unit = std::make_unsigned_t<wchar_t>;
    const wchar_t* pa = a.wc_str();
    const wchar_t* pb = b.wc_str();
    const size_t na = a.length();
    const size_t nb = b.length();
    // The loop needs no end condition: past its end a text reads as zero, so two equal texts meet
    // at zero and give 0. A prefix sorts first for the same reason: "ab" against "abc" compares 0
    // with "c" at index 2 and gives -1. The unsigned type keeps large character values from
    // comparing as negative.
    for (size_t i = 0;; ++i) {
        const Unit ca = i < na ? static_cast<Unit>(pa[i]) : 0;
        const Unit cb = i < nb ? static_cast<Unit>(pb[i]) : 0;
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

// A negative result when only A has the property, positive when only B has.
int FirstWhere(bool a, bool b)
{
    // A result of 0 means that the property does not decide and the next rule must.
    // CompareTreeItems passes B's property first where items that have it should come last.
    if (a && !b)
        return -1;
    if (b && !a)
        return 1;
    return 0;
}

} // namespace

const char* TreeIconName(int code)
{
    return code >= 0 && code < TreeImage::kCount ? kIconNames[code] : "";
}

int TreeImageCode(const MElement& element)
{
    switch (element.GetKind()) {
    // A package always gets the plain code here, whatever its state; the root, managed and
    // read-only variants come only from PackageImageCode.
    case MKind::Package: return 1;
    case MKind::Class: return ClassImageCode(element);
    case MKind::Interface: return 27;
    case MKind::Attribute: return 56;
    case MKind::Operation: return 57;
    case MKind::Generalization: return 30;
    case MKind::Realization: return 31;
    case MKind::Dependency: return DependencyImageCode(element);
    case MKind::Association:
    case MKind::Link:
    case MKind::Transition:
    case MKind::CommunicationPath:
    case MKind::ControlFlow:
    case MKind::ObjectFlow: return 33;
    case MKind::Actor: return 28;
    case MKind::UseCase: return 29;
    case MKind::Message: return 37;
    case MKind::SelfMessage: return 35;
    case MKind::ReturnMessage: return 36;
    case MKind::State: return 38;
    case MKind::PseudoState: return PseudoStateImageCode(element);
    case MKind::Action: return 48;
    case MKind::Object: return 34;
    case MKind::Component: return 44;
    case MKind::Node: return 45;
    case MKind::Collaboration: return 25;
    case MKind::Statemachine: return 24;
    case MKind::Port: return TreeImage::kPort;
    case MKind::ControlNode: return ControlNodeImageCode(element);
    case MKind::Activity: return 47;
    case MKind::InteractionUse: return 53;
    case MKind::Artifact: return 61;
    case MKind::Diagram: return DiagramImageCode(static_cast<const MDiagram&>(element).m_diagramKind);
    default:
        Prompt().MessageBox(wxString::Format("Unknown element type %d", element.GetKind()), "Error",
                            wxOK | wxICON_ERROR);
        return TreeImage::kPackage;
    }
}

int PackageImageCode(const MElement& package)
{
    const bool readOnly = package.IsReadOnly(true);
    MModel* model = MModel::Current();
    // The root is tested before the managed flag, so a root that is also managed still gets a root
    // code, 0 or 3.
    if (model && package.GetUuid() == model->GetRoot()->GetUuid())
        return readOnly ? 3 : 0;
    // The kind is checked before the cast, since the parameter is a general MElement; anything
    // that is not a package ends at the plain codes 1 and 4.
    if (package.GetKind() == MKind::Package) {
        const auto& managed = static_cast<const MPackage&>(package);
        if (managed.m_managed) {
            if (managed.m_loaded)
                return readOnly ? 5 : 2;
            return readOnly ? 7 : 6;
        }
    }
    return readOnly ? 4 : 1;
}

int DiagramImageCode(int diagramKind)
{
    // The codes do not simply follow the kinds: kinds 1 to 6 give 8 to 13, kinds 7 to 13 give 15
    // to 21, and kind 14 gives the 14 that was passed over.
    static const int kCodes[] = {8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 14};
    if (diagramKind >= 1 && diagramKind <= 14)
        return kCodes[diagramKind - 1];
    Prompt().MessageBox(wxString::Format("Unknown diagram kind %d", diagramKind), "Error",
                        wxOK | wxICON_ERROR);
    return TreeImage::kPackage;
}

bool IsRootImage(int code)
{
    return code == 0 || code == 3;
}

bool IsPackageImage(int code)
{
    // Code 3 is left out because it is the read-only root, which the ordering handles before
    // packages.
    return code == 1 || code == 2 || (code >= 4 && code <= 7);
}

bool IsElementImage(int code)
{
    return !IsRootImage(code) && code != TreeImage::kElementsFolder &&
           code != TreeImage::kAssociationsFolder && code != TreeImage::kMembersFolder;
}

bool IsDiagramImage(int code)
{
    return code >= 8 && code <= 21;
}

bool IsRelationshipImage(int code)
{
    // The gap at 34 is the object icon, which lies between the relationship codes.
    return (code >= 30 && code <= 33) || (code >= 35 && code <= 37);
}

bool IsMemberImage(int code)
{
    return code == TreeImage::kAttribute || code == TreeImage::kOperation;
}

wxString ElementItemText(const MElement& element)
{
    wxString text = element.m_name;
    const MElementKind kind = element.GetKind();
    if (kind == MKind::Attribute || kind == MKind::Operation) {
        // With the sign "+", an operation "lend" that has parameters, type "bool" and stereotype
        // "query" becomes "+ lend(..) : bool  <<query>>". The parameters themselves are not
        // spelled out, and an empty type or stereotype adds nothing, not even its separator.
        text = element.GetVisibilitySign() + " " + element.m_name;
        if (kind == MKind::Operation)
            text += element.m_parameters.empty() ? "()" : "(..)";
        if (!element.m_typeText.empty())
            text += " : " + element.m_typeText;
    }
    if (!element.m_stereotype.empty())
        text += "  <<" + element.m_stereotype + ">>";
    return text;
}

wxString UnnamedItemText(const MElement& element)
{
    wxString kindName;
    if (element.GetKind() == MKind::PseudoState)
        kindName = PseudoStateKindName(static_cast<const MPseudoState&>(element).m_subKind);
    else if (element.GetKind() == MKind::ControlNode)
        kindName = ControlNodeKindName(static_cast<const MControlNode&>(element).m_nodeKind);
    else
        kindName = ElementKindName(element.GetKind());
    return "<" + kindName + ">";
}

wxString MemberNameFromItemText(const wxString& text)
{
    if (text.empty())
        return text;
    wxString name = text;
    // For "+ lend(..) : bool" the sign is dropped and the rest trimmed, then the text is cut at
    // the first ":" or "(", which leaves "lend". Reading the first character relies on the empty
    // text having returned above.
    if (wxString("#+-~").Find(name[0]) != wxNOT_FOUND) {
        name.Remove(0, 1);
        name.Trim(true).Trim(false);
    }
    const size_t cut = name.find_first_of(":(");
    if (cut != wxString::npos)
        name.Truncate(cut);
    name.Trim(true).Trim(false);
    return name;
}

void SplitRenameLabel(const wxString& label, wxString& name, wxString& stereotype)
{
    name = label;
    name.Trim(true).Trim(false);
    stereotype.clear();
    if (!name.EndsWith(">>"))
        return;
    // In "Order <<entity>>" the last "<" is at 7, so the part after it is "entity>>", and removing
    // two characters leaves "entity". The character at 6 is also "<", so the name is cut there and
    // trimmed to "Order". The test for a position below 1 protects the look at the character
    // before it.
    const size_t last = name.find_last_of('<');
    if (last == wxString::npos || last < 1)
        return;
    stereotype = name.Mid(last + 1);
    stereotype.RemoveLast(2);
    // The name ends before the opening pair; a single "<" keeps the
    // character in front of it.
    const size_t cut = name[last - 1] == '<' ? last - 1 : last;
    name.Truncate(cut);
    name.Trim(true).Trim(false);
}

wxString RelationshipNameFromLabel(const wxString& label)
{
    wxString name = label;
    if (name.empty() || !name.EndsWith(")"))
        return name;
    // The last opening parenthesis is used, so that a name may contain some itself: "load(x) (A
    // --> B)" gives "load(x)". A label whose last "(" is its first character is returned
    // unchanged.
    const size_t open = name.find_last_of('(');
    if (open == wxString::npos || open < 1)
        return name;
    name.Truncate(open);
    name.Trim(true).Trim(false);
    return name;
}

int CompareTreeItems(const wxString& textA, int a, const wxString& textB, int b)
{
    // As a person reads: letters alike whatever their case ("lending.jar"
    // before "Renew loan"); texts that differ only in case keep the order
    // of their characters, so that the order stays one.
    int c = textA.CmpNoCase(textB);
    // "A" and "a" tie without case, and their character values then put "A" first. Without this
    // step distinct texts could compare as equal.
    if (c == 0)
        c = CompareBytes(textA, textB);
    if (IsRootImage(a))
        return -1;
    if (IsRootImage(b))
        return 1;
    // The first rule that separates the two items decides. Below the root the order is members
    // folder, packages, diagrams, attributes, other elements, elements folder, associations folder
    // and relationships; the text in c counts only between items that no rule tells apart.
    if (int r = FirstWhere(a == TreeImage::kMembersFolder, b == TreeImage::kMembersFolder))
        return r;
    if (IsPackageImage(a) && IsPackageImage(b)) {
        // The package with this exact name leads the other packages; the rest follow by text.
        static const wxString useCaseView("UseCaseView");
        if (textA == useCaseView)
            return -1;
        if (textB == useCaseView)
            return 1;
        return c;
    }
    if (int r = FirstWhere(IsPackageImage(a), IsPackageImage(b)))
        return r;
    if (int r = FirstWhere(IsDiagramImage(a), IsDiagramImage(b)))
        return r;
    if (IsMemberImage(a) && a == b) {
        // The first character is the visibility sign, so public members precede private ones
        // whatever their names. An empty text has no sign to read and is ordered by text alone.
        if (!textA.empty() && !textB.empty()) {
            const int rankA = VisibilityRank(textA[0]);
            const int rankB = VisibilityRank(textB[0]);
            if (rankA != rankB)
                return rankA > rankB ? -1 : 1;
        }
        return c;
    }
    if (int r = FirstWhere(a == TreeImage::kAttribute, b == TreeImage::kAttribute))
        return r;
    // From here on B's property is passed first, so the item that has it goes last.
    if (int r = FirstWhere(IsRelationshipImage(b), IsRelationshipImage(a)))
        return r;
    if (int r = FirstWhere(b == TreeImage::kAssociationsFolder, a == TreeImage::kAssociationsFolder))
        return r;
    if (int r = FirstWhere(b == TreeImage::kElementsFolder, a == TreeImage::kElementsFolder))
        return r;
    return c;
}
