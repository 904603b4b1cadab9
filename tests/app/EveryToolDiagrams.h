#pragma once
// Diagrams the real program makes as a user would: a new diagram of a kind
// from the main window's menu, every element tool of the kind's palette
// placed on it in rows, and on a class diagram lines of every relationship
// kind between its classes, some crossing others.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDiagramKind.h"
#include "model/MPackage.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace shelltest {

class EveryToolDiagrams : public Shell
{
protected:
    static void Draw(AX_Diagram* diagram)
    {
        ShapeCanvasDC dc(diagram->GetCanvas());
        diagram->Redraw(dc);
    }

    // A new diagram of the kind with every placing tool of its palette
    // placed in rows of six, drawn after each placement as the window draws
    // it; the shapes placed come back in `placed`.
    AX_Diagram* MakeDiagram(int kind, std::vector<wxShape*>* placed = nullptr)
    {
        NewDiagramUnderRoot(Frame(), *Models()->GetModel(), kind, DiagramKindName(kind));
        AX_Diagram* diagram = DiagramManager()->GetCurrentDiagram();
        if (!diagram)
            return nullptr;
        std::vector<int> tools = PlacingTools(diagram);
        // An activity's objects have no owner the model takes yet: the
        // activity diagram's Object entry says so (its object node is placed).
        if (kind == DiagramKind::Activity)
            tools.erase(std::remove(tools.begin(), tools.end(), InsertId::kObject), tools.end());
        int count = 0;
        for (const int tool : tools) {
            // Rows of six, far enough apart that no shape lands in another.
            const double x = 120 + 220 * (count % 6);
            const double y = 120 + 260 * (count / 6);
            wxShape* shape = PlaceWithTool(diagram, tool, x, y);
            EXPECT_TRUE(shape) << "tool " << tool;
            if (!shape)
                continue;
            ++count;
            if (placed)
                placed->push_back(shape);
            Draw(diagram);
        }
        return diagram;
    }

    // A class diagram with classes in a ring and a relationship of each
    // kind between them, the lines crossing in the middle, a class inside a
    // package and a note linked to a class.
    AX_Diagram* MakeClassDiagramWithLines()
    {
        std::vector<wxShape*> placed;
        AX_Diagram* diagram = MakeDiagram(DiagramKind::Class, &placed);
        if (!diagram)
            return nullptr;
        std::vector<wxShape*> classes;
        const double ring[][2] = {{200, 1000}, {700, 1000}, {450, 880}, {450, 1300},
                                  {200, 1300}, {700, 1300}};
        for (const auto& at : ring) {
            wxShape* shape = PlaceWithTool(diagram, InsertId::kClass, at[0], at[1]);
            EXPECT_TRUE(shape);
            if (shape)
                classes.push_back(shape);
            Draw(diagram);
        }
        if (classes.size() != std::size(ring))
            return diagram;
        AX_DiagramView* view = diagram->GetDiagramView();
        const int kinds[] = {InsertId::kAssociation, InsertId::kGeneralization,
                             InsertId::kDependency,  InsertId::kRealization,
                             InsertId::kAggregation, InsertId::kComposition};
        const int ends[][2] = {{0, 5}, {1, 4}, {2, 3}, {0, 1}, {4, 5}, {3, 0}};
        for (size_t i = 0; i < std::size(kinds); ++i) {
            DrawLine(view, kinds[i], classes[ends[i][0]], classes[ends[i][1]]);
            Draw(diagram);
        }
        for (wxShape* shape : placed) {
            if (shape->GetClassInfo()->GetClassName() == wxString("AX_PackageShape")) {
                PlaceWithTool(diagram, InsertId::kClass, shape->GetX(), shape->GetY() + 10);
                Draw(diagram);
            } else if (shape->GetClassInfo()->GetClassName() == wxString("AX_NoteShape")) {
                DrawLine(view, InsertId::kNoteLink, shape, classes[2]);
                Draw(diagram);
            }
        }
        // Texts: members in one class, names and multiplicities on the
        // lines, and a class kept smaller than its name.
        auto* first = dynamic_cast<MClass*>(Models()->FindElement(ElementUuid(classes[0])));
        if (first) {
            for (int n = 0; n < 3; ++n) {
                auto* attribute = new MAttribute(wxString::Format("amount%d", n));
                attribute->NewUuid();
                attribute->m_typeText = "int";
                first->AddAttribute(attribute, true);
                auto* operation = new MOperation(wxString::Format("settle%d", n));
                operation->NewUuid();
                operation->m_typeText = "bool";
                first->AddOperation(operation, true);
            }
        }
        int named = 0;
        for (wxShape* shape : *diagram->GetShapeList()) {
            auto* line = dynamic_cast<AX_MLineShape*>(shape);
            MElement* element = line ? line->FindMetaElement() : nullptr;
            if (!element || !IsPrimaryShape(shape))
                continue;
            element->SetName(wxString::Format("relation%d", ++named), true);
            if (auto* association = dynamic_cast<MAssociation*>(element)) {
                association->m_end1.m_multiplicity = "0..*";
                association->m_end1.m_name = "owner";
                association->m_end2.m_multiplicity = "1";
            }
        }
        if (auto* small = dynamic_cast<AX_MShape*>(classes[3])) {
            if (MElement* element = Models()->FindElement(ElementUuid(small)))
                element->SetName("AccountWithAVeryLongNameIndeed", true);
            small->SetAutosize(false);
            small->SetWidth(60);
            small->SetHeight(40);
        }
        diagram->Refresh(true);
        Draw(diagram);
        return diagram;
    }

    static wxString ElementUuid(wxShape* shape)
    {
        auto* node = dynamic_cast<AX_MShape*>(shape);
        return node ? node->GetElementUuid() : wxString();
    }

    // Selects every third primary shape, lines among them, so that handles
    // and line labels are drawn.
    static void SelectSome(AX_Diagram* diagram)
    {
        AX_DiagramView* view = diagram->GetDiagramView();
        view->SelectAll(false);
        const std::vector<wxShape*> shapes(diagram->GetShapeList()->begin(),
                                           diagram->GetShapeList()->end());
        ShapeCanvasDC dc(diagram->GetCanvas());
        int index = 0;
        for (wxShape* shape : shapes) {
            if (!IsPrimaryShape(shape) || shape->GetParent())
                continue;
            if (index++ % 3 == 0) {
                shape->Select(true, &dc);
                view->SetShapeSelected(shape, true);
            }
        }
    }
};

} // namespace shelltest
