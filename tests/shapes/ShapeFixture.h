#pragma once
// A shape test's surroundings: the framework started, a model manager with a
// new model behind a recording main window, and helpers that file elements.

#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/ScopedService.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/wxShape.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class RecordingShapeShell : public IShapeShell
{
public:
    AX_ModelManager* GetModelManager() override { return manager; }
    void SetStatusText(const wxString& text) override { status.push_back(text); }
    void SetDocumentation(const wxString& text) override { documentation.push_back(text); }
    wxString LastStatus() const { return status.empty() ? wxString() : status.back(); }

    AX_ModelManager* manager = nullptr;
    std::vector<wxString> status;
    std::vector<wxString> documentation;
};

class ShapeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxOGLInitialize();
        m_settings.modelsDir = m_models.Path() + "/";
        kvtest::UseInstantSleep();
        shell.manager = &manager;
        ASSERT_TRUE(manager.NewModel(false));
    }
    void TearDown() override
    {
        manager.SetModified(false);
        manager.CloseModel(false);
        wxOGLCleanUp();
    }

    MModel& Model() { return *manager.GetModel(); }
    MPackage* Root() { return Model().GetRoot(); }
    // A class (or with kind 3 an interface) filed under the root.
    MClass* AddClass(const wxString& name, MElementKind kind = MKind::Class)
    {
        auto* added = new MClass(kind, name);
        added->NewUuid();
        if (!Root()->AddOwned(added, true)) {
            delete added;
            return nullptr;
        }
        return added;
    }

    // Gives a shape the element uuid by setting it, by reading it from the
    // shape's record (Record is its layout record type) and by copying, each
    // over another uuid, and expects the uuid's number to come along each
    // time. The shape is left with the uuid.
    template <class Shape, class Record>
    static void ExpectElementUuidKeyFollowsTheUuid(Shape& shape, const wxString& uuid)
    {
        Shape read;
        Shape copy;
        EXPECT_EQ(shape.GetElementUuidKey(), 0u);
        shape.SetElementUuid(uuid);
        read.SetElementUuid("kv:other");
        copy.SetElementUuid("kv:other");
        Record record("");
        shape.WriteLayout(record);
        read.ReadLayout(record);
        shape.Copy(copy);
        for (const Shape* each : {&shape, &read, &copy}) {
            EXPECT_EQ(each->GetElementUuid(), uuid);
            EXPECT_EQ(each->GetElementUuidKey(), wxShape::IdKeyOf(uuid));
        }
        EXPECT_NE(shape.GetElementUuidKey(), wxShape::IdKeyOf("kv:other"));
    }

    kvtest::TempDir m_models;
    AX_ConfigRec m_settings;
    kvtest::FakePrompt prompt;
    AX_ModelManager manager;
    RecordingShapeShell shell;

private:
    ScopedService<&AX_ConfigRec::SetCurrent> m_installedSettings{&m_settings};
    ScopedService<&SetPrompt> m_installedPrompt{&prompt};
    ScopedShapeShell m_installedShell{&shell};
};
