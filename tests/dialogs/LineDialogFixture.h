#pragma once
// The opener surroundings with relationships between classes on the diagram:
// each relationship filed in the model between two class elements, its line
// drawn between their shapes with the line's interaction handler, so a
// double click runs the "Edit properties" command.

#include "OpenerFixture.h"

#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_RelationshipDialog.h"
#include "dialogs/AX_TransitionDialog.h"
#include "model/MActivityEdge.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MGeneralization.h"
#include "model/MPackage.h"
#include "model/MTransition.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/AX_TransitionShape.h"
#include "shapes_framework/ShapeCanvasDC.h"

namespace linetest {

class LineDialogFixture : public openertest::OpenerFixture
{
protected:
    void SetUp() override
    {
        OpenerFixture::SetUp();
        ForgetPages();
    }
    void TearDown() override
    {
        ForgetPages();
        OpenerFixture::TearDown();
    }
    static void ForgetPages()
    {
        AX_RelationshipDialog::SetRememberedPage(true, 0);
        AX_RelationshipDialog::SetRememberedPage(false, 0);
        AX_TransitionDialog::SetRememberedPage(0);
    }

    MClass* Class(const wxString& name, MElement* owner = nullptr)
    {
        return File(new MClass(MKind::Class, name), owner);
    }

    // A relationship of the kind (a dependency with the stereotype given)
    // from `from` to `to`, filed under the root.
    MElement* Relate(int kind, const MElement* from, const MElement* to,
                     const wxString& name = wxString(), const wxString& stereotype = wxString(),
                     MElement* owner = nullptr)
    {
        MElement* relationship = nullptr;
        switch (kind) {
        case MKind::Generalization:
        case MKind::Realization:
            relationship = new MGeneralization(static_cast<MElementKind>(kind), name);
            break;
        case MKind::Association:
        case MKind::CommunicationPath: {
            auto* association = new MAssociation(static_cast<MElementKind>(kind), name);
            association->m_end1.m_typeUuid = from->GetUuid();
            association->m_end2.m_typeUuid = to->GetUuid();
            relationship = association;
            break;
        }
        case MKind::ControlFlow:
        case MKind::ObjectFlow:
            relationship = new MActivityEdge(static_cast<MElementKind>(kind), name);
            break;
        case MKind::Transition:
            relationship = new MTransition;
            relationship->m_name = name;
            break;
        default:
            relationship = new MDependency(name);
            break;
        }
        if (auto* directed = dynamic_cast<MDirectedRelationship*>(relationship)) {
            directed->m_sourceUuid = from->GetUuid();
            directed->m_targetUuid = to->GetUuid();
        }
        if (!stereotype.empty())
            relationship->SetStereotype(stereotype);
        return File(relationship, owner);
    }

    MPackage* ProfileView()
    {
        for (MElement* member : Root()->m_members)
            if (member->GetName() == "ProfileView")
                return dynamic_cast<MPackage*>(member);
        ADD_FAILURE() << "the new model has no ProfileView";
        return nullptr;
    }

    // A class of the profile view with the stereotype "stereotype" or
    // "metaclass".
    MClass* ProfileClass(const wxString& name, const wxString& stereotype)
    {
        auto* cls = new MClass(MKind::Class, name);
        cls->SetStereotype(stereotype);
        return File(cls, ProfileView());
    }

    // The stereotype `name` extending the metaclass `metaclass` (a kind's
    // name): the extension, filed under the stereotype class.
    MElement* Extension(const wxString& name, const wxString& metaclass, MClass** stereotype = nullptr)
    {
        MClass* from = ProfileClass(name, "stereotype");
        MClass* to = ProfileClass(metaclass, "metaclass");
        if (stereotype)
            *stereotype = from;
        return Relate(MKind::Dependency, from, to, wxString(), "extension", from);
    }

    // The relationship's line between the two shapes.
    AX_BaseRelationshipShape* Draw(const MElement* relationship, wxShape* from, wxShape* to)
    {
        AX_BaseRelationshipShape* line = nullptr;
        if (relationship->GetKind() == MKind::Transition) {
            auto* transition = new AX_TransitionShape;
            transition->MakeTransition();
            line = transition;
        } else {
            auto* drawn = new AX_RelationshipShape;
            switch (relationship->GetKind()) {
            case MKind::Generalization: drawn->MakeGeneralization(); break;
            case MKind::Realization: drawn->MakeRealization(); break;
            case MKind::Association: drawn->MakeAssociation(); break;
            case MKind::CommunicationPath: drawn->MakeCommunicationPath(); break;
            case MKind::ControlFlow: drawn->MakeControlFlow(); break;
            case MKind::ObjectFlow: drawn->MakeObjectFlow(); break;
            default: drawn->MakeDependency(); break;
            }
            line = drawn;
        }
        line->AssignNewIds();
        line->SetElementUuid(relationship->GetUuid());
        line->MakeLineControlPoints(2);
        line->SetCanvas(Document().GetCanvas());
        Document().AddShape(line);
        from->AddLine(line, to);
        AX_EvtHandler::Install(line);
        line->Show(true);
        // The line's ends where the shapes' outlines meet it, as drawing it
        // would lay them out.
        // Drawing first gives the shapes the size their texts take.
        ShapeCanvasDC dc(Document().GetCanvas());
        Document().Redraw(dc);
        from->MoveLinks(dc, false);
        return line;
    }

    // Two classes on the diagram and a relationship of the kind between
    // them, drawn.
    struct Drawn
    {
        MClass* from;
        MClass* to;
        MElement* relationship;
        AX_BaseRelationshipShape* line;
    };
    Drawn DrawRelationship(int kind, const wxString& stereotype = wxString())
    {
        const bool extension = stereotype == "extension";
        MClass* order = extension ? ProfileClass("Order", "stereotype") : Class("Order");
        MClass* customer = extension ? ProfileClass("Customer", "metaclass") : Class("Customer");
        auto* orderShape = Place<AX_ClassShape>(order, 100, 100);
        auto* customerShape = Place<AX_ClassShape>(customer, 400, 100);
        MElement* relationship = Relate(kind, order, customer, "places", stereotype,
                                        extension ? order : nullptr);
        AX_BaseRelationshipShape* line = Draw(relationship, orderShape, customerShape);
        // The first store lays the line out on the shapes' final outlines
        // (stereotype classes grow when drawn); drawing once more puts its
        // middle there too, so the redraws after a dialog keep it.
        SavedBytes();
        {
            ShapeCanvasDC dc(Document().GetCanvas());
            Document().Redraw(dc);
        }
        return {order, customer, relationship, line};
    }

    AX_EvtHandler& HandlerOf(wxShape* shape)
    {
        return *static_cast<AX_EvtHandler*>(shape->GetEventHandler());
    }
};

} // namespace linetest
