#pragma once
// What the model tree shows of an element: its image code (the index of its
// icon), its item text and the unnamed text, the predicates that tell item
// kinds apart by image code, and the order of sibling items. They read the
// model and change nothing.

#include <wx/string.h>

class MElement;

namespace TreeImage {
// A few codes the tree's rules name; the full list is the icon table.
constexpr int kRoot = 0;
constexpr int kPackage = 1;
constexpr int kRootReadOnly = 3;
constexpr int kElementsFolder = 22;
constexpr int kAssociationsFolder = 23;
constexpr int kObject = 34;
constexpr int kSelfMessage = 35;
constexpr int kReturnMessage = 36;
constexpr int kMessage = 37;
constexpr int kPort = 46;
constexpr int kMembersFolder = 55;
constexpr int kAttribute = 56;
constexpr int kOperation = 57;
constexpr int kCount = 62;
} // namespace TreeImage

// The image code of an element's item. An element kind the tree does not show
// is reported ("Unknown element type %d") and gives the package code.
int TreeImageCode(const MElement& element);
// 0 to 7: root, package or managed package, loaded or not, read-only or not.
int PackageImageCode(const MElement& package);
// 8 to 21 for the diagram kinds 1 to 14; any other kind is reported ("Unknown
// diagram kind %d") and gives the package code.
int DiagramImageCode(int diagramKind);

bool IsRootImage(int code);
bool IsPackageImage(int code);
// False for the roots and the three grouping folders.
bool IsElementImage(int code);
bool IsDiagramImage(int code);
bool IsRelationshipImage(int code);
bool IsMemberImage(int code);

// The name; members with their visibility sign, "()" or "(..)" and type;
// every element with its stereotype as "  <<stereotype>>".
wxString ElementItemText(const MElement& element);
// "<" + the kind's name + ">", the text of an item whose element has no name.
wxString UnnamedItemText(const MElement& element);
// The bare member name of an edited member item text.
wxString MemberNameFromItemText(const wxString& text);

// A renamed item's label split into name and stereotype: "Order <<entity>>"
// gives "Order" and "entity"; a label without a trailing stereotype, or
// ending in ">>" with no "<" after its first character, is all name.
void SplitRenameLabel(const wxString& label, wxString& name, wxString& stereotype);
// A relationship's renamed label without the list of ends the tree shows
// after its name: "uses (A --> B)" gives "uses".
wxString RelationshipNameFromLabel(const wxString& name);

// The order of two sibling items by text and image code: negative when A
// comes first, positive when B does, 0 when equal.
int CompareTreeItems(const wxString& textA, int imageA, const wxString& textB, int imageB);

// The icon resource name of an image code ("rootsmicon" ...).
const char* TreeIconName(int code);
