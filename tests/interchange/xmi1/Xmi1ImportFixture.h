#pragma once
// A fresh model made current with the XMI 1.x reader installed, and imports
// into it through the XMI manager from a fixture file or from a text.

#include "interchange/xmi1/AX_Xmi1Interchange.h"

#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"
#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class Xmi1ImportFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kvtest::UseCountingUuids();
        m_model = std::make_unique<MModel>();
        m_old = MModel::SetCurrent(m_model.get());
        m_model->InitNewModel();
        m_oldFactory = SetXmi1Interchange(&AX_Xmi1Interchange::Instance());
    }
    void TearDown() override
    {
        SetXmi1Interchange(m_oldFactory);
        m_model->CloseFiles();
        m_model.reset();
        MModel::SetCurrent(m_old);
    }

    // Imports a text into the package given, or into the root.
    bool ImportText(const std::string& text, MPackage* target = nullptr)
    {
        const wxString path = m_dir.File("in.xmi");
        EXPECT_TRUE(TextFile::WriteBytes(path, text));
        return m_manager.ImportXmi(m_model.get(), target ? target : m_model->GetRoot(), path);
    }

    std::unique_ptr<MModel> m_model;
    MModel* m_old = nullptr;
    IXmi1Interchange* m_oldFactory = nullptr;
    kvtest::TempDir m_dir;
    AX_XmiManager m_manager;
};
