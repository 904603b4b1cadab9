#include "diagrams/AX_DiagramClipboard.h"

#include "diagrams/AX_Diagram.h"
#include "model/AX_ModelManager.h"
#include "model/MElement.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShape.h"

#include <map>
#include <memory>

namespace {

AX_DiagramClipboard* g_current = nullptr;

// The model's element of a uuid; null without a model or element.
MElement* FindModelElement(const wxString& uuid)
{
    AX_ModelManager* manager = ShapeModelManager();
    return manager && manager->GetModel() && !uuid.empty() ? manager->FindElement(uuid) : nullptr;
}

// The copy answers for its element from a private clone of it from now on.
template <typename Shape>
void KeepElementCopy(Shape* copy, const MElement& element)
{
    delete copy->GetSavedElement();
    copy->SetSavedElement(element.Clone());
    copy->SetSourceUuid(copy->GetElementUuid());
    copy->SetMetaSave(true);
}

} // namespace

AX_DiagramClipboard::AX_DiagramClipboard() : m_previous(g_current)
{
    g_current = this;
}

AX_DiagramClipboard::~AX_DiagramClipboard()
{
    DeleteAllShapes();
    if (g_current == this)
        g_current = m_previous;
}

AX_DiagramClipboard* AX_DiagramClipboard::Current()
{
    return g_current;
}

void AX_DiagramClipboard::DeleteAllShapes()
{
    // Lines go first: they point at the boxes they join.
    std::vector<wxLineShape*> lines;
    for (wxShape* shape : *GetShapeList())
        if (auto* line = dynamic_cast<wxLineShape*>(shape))
            lines.push_back(line);
    for (wxLineShape* line : lines) {
        RemoveShape(line);
        line->SetFrom(nullptr);
        line->SetTo(nullptr);
        delete line;
    }
    wxDiagram::DeleteAllShapes();
    RemoveAllShapes();
}

bool AX_DiagramClipboard::Copy(wxDiagram* diagram)
{
    DeleteAllShapes();
    auto* document = dynamic_cast<AX_Diagram*>(diagram);
    m_sourceKind = document ? document->GetKind() : 0;
    if (!diagram || diagram == this)
        return false;

    // Boxes first, so that each line finds the copies of its two ends.
    std::map<wxShape*, wxShape*> copies;
    std::vector<wxShape*> lines;
    for (wxShape* shape : *diagram->GetShapeList()) {
        if (!shape || !shape->Selected() || !shape->GetCanvas() || shape->GetParent() ||
            !IsPrimaryShape(shape))
            continue;
        if (dynamic_cast<wxLineShape*>(shape)) {
            lines.push_back(shape);
            continue;
        }
        MElement* element = nullptr;
        if (auto* node = dynamic_cast<AX_MShape*>(shape)) {
            if (!node->CheckMetaElement())
                continue;
            element = FindModelElement(node->GetElementUuid());
        }
        wxShape* copy = shape->CreateNewCopy(true, true);
        if (!copy)
            continue;
        copy->GetLines().clear();
        if (auto* node = dynamic_cast<AX_MShape*>(copy); node && element)
            KeepElementCopy(node, *element);
        AddShape(copy);
        copies[shape] = copy;
    }
    for (wxShape* shape : lines) {
        auto* line = static_cast<wxLineShape*>(shape);
        auto from = copies.find(line->GetFrom());
        auto to = copies.find(line->GetTo());
        if (from == copies.end() || to == copies.end())
            continue;
        auto* modelLine = dynamic_cast<AX_MLineShape*>(line);
        MElement* element = nullptr;
        if (modelLine && modelLine->HasElement()) {
            if (!modelLine->CheckMetaElement())
                continue;
            element = FindModelElement(modelLine->GetElementUuid());
        }
        auto* copy = dynamic_cast<wxLineShape*>(line->CreateNewCopy(true, true));
        if (!copy)
            continue;
        copy->GetLines().clear();
        copy->SetFrom(from->second);
        copy->SetTo(to->second);
        if (auto* copiedLine = dynamic_cast<AX_MLineShape*>(copy); copiedLine && element)
            KeepElementCopy(copiedLine, *element);
        AddShape(copy);
    }
    return !IsEmpty();
}
