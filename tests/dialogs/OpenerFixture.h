#pragma once
// The surroundings of the property dialog openers: a model manager with a new
// model behind the shapes' main window, the settings, and an open class
// diagram (document, view and canvas in a frame) whose shapes have their
// interaction handlers, so a double click runs the "Edit properties" command.
// Saving gives the model file's bytes with the diagram's layout stored first.

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/ShapePropertyDialogs.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagram.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"
#include "platform/ScopedService.h"
#include "platform/TextFile.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_MShape.h"
#include "shapes/ShapeDialogs.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "support/FakePrompt.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <string>

namespace openertest {

class ManagerShell : public IShapeShell
{
public:
    AX_ModelManager* GetModelManager() override { return manager; }
    AX_ModelManager* manager = nullptr;
};

class OpenerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxOGLInitialize();
        kvtest::UseFixedClock(wxDateTime(18, wxDateTime::Dec, 2026, 9, 30, 0));
        kvtest::UseInstantSleep();
        ForgetDialogPlacements();
        m_settings.modelsDir = m_dir.Path() + "/";
        m_shell.manager = &manager;
        ASSERT_TRUE(manager.NewModel(false));
        manager.SetModified(false);
        frame = new wxFrame(nullptr, wxID_ANY, "diagram", wxDefaultPosition, wxSize(800, 600));
        record = new MDiagram(1, "Main");
        record->NewUuid();
        ASSERT_TRUE(Root()->AddOwned(record, true));
        view = new AX_DiagramView;
        auto* document = new AX_Diagram(view, 1);
        auto* canvas = new AX_Canvas(view, frame);
        canvas->SetDiagram(document);
        document->SetCanvas(canvas);
        document->SetUuid(record->GetUuid());
        view->SetDiagram(document);
        view->SetCanvas(canvas);
        view->SetFrame(frame);
        frame->Show();
    }
    void TearDown() override
    {
        delete view;
        frame->Destroy();
        ForgetDialogPlacements();
        manager.SetModified(false);
        manager.CloseModel(false);
        wxOGLCleanUp();
    }

    MModel& Model() { return *manager.GetModel(); }
    MPackage* Root() { return Model().GetRoot(); }
    AX_Diagram& Document() { return *view->GetDiagram(); }
    AX_CommandProcessor& Processor() { return *view->GetCommandProcessor(); }

    // An element filed under the owner (the root when none).
    template <typename T>
    T* File(T* element, MElement* owner = nullptr)
    {
        element->NewUuid();
        auto* container = dynamic_cast<MContainer*>(owner ? owner : Root());
        EXPECT_TRUE(container && container->AddOwned(element, true));
        return element;
    }

    // A shape of the element on the diagram, with its interaction handler.
    template <typename Shape>
    Shape* Place(MElement* element, double x, double y)
    {
        auto* shape = new Shape;
        shape->AssignNewIds();
        shape->SetElementUuid(element->GetUuid());
        shape->SetX(x);
        shape->SetY(y);
        shape->SetCanvas(Document().GetCanvas());
        shape->Show(true);
        AX_EvtHandler::Install(shape);
        Document().AddShape(shape);
        shape->RebuildText();
        return shape;
    }

    // The model file's bytes, with the diagram's layout stored into the
    // model first.
    std::string SavedBytes()
    {
        Document().StoreToModel();
        const bool modified = Model().IsModified();
        AX_XmiManager xmi;
        const wxString path = m_dir.File("model.xkvd");
        EXPECT_TRUE(xmi.SaveModel(&Model(), Root(), path, false, false)) << xmi.GetMessage();
        Model().CloseFiles();
        Root()->m_lockHandle = -1;
        Model().SetModified(modified);
        std::string bytes;
        EXPECT_TRUE(TextFile::ReadBytes(path, bytes));
        return bytes;
    }

    kvtest::TempDir m_dir;
    AX_ConfigRec m_settings;
    AX_ModelManager manager;
    wxFrame* frame = nullptr;
    AX_DiagramView* view = nullptr;
    MDiagram* record = nullptr;

private:
    ManagerShell m_shell;
    ScopedService<&AX_ConfigRec::SetCurrent> m_installedSettings{&m_settings};
    ScopedShapeShell m_installedShell{&m_shell};
    ScopedShapeDialogs m_installedDialogs{&ShapePropertyDialogs()};
};

} // namespace openertest
