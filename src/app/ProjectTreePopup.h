#pragma once
// The model tree's right-click menu, built afresh for the element of the
// first selected item. While the tree's element clipboard holds elements the
// menu only completes the move or copy; otherwise its entries follow what the
// element is (root, package, managed package, member, relationship, diagram,
// profile item) and whether the packages above it let it be changed. Entries
// the tree does not handle travel on to the main window.

#include <wx/menu.h>

#include <memory>

class MElement;
class MModel;

// `element` is null when the item shows no element (a grouping folder, a
// vanished element). `clipboardFilled` switches to the completion menu, whose
// first entry follows `cut`.
std::unique_ptr<wxMenu> NewTreePopup(const MModel* model, const MElement* element,
                                     bool clipboardFilled, bool cut);
