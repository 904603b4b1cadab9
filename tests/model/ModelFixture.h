#pragma once
// A fresh model made current for one test, with the standard content of a new
// model, and put away (with everything it owns) afterwards.

#include "model/MModel.h"
#include "model/MPackage.h"

#include <gtest/gtest.h>

#include <memory>

class ModelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_model = std::make_unique<MModel>();
        m_old = MModel::SetCurrent(m_model.get());
        m_model->InitNewModel();
    }
    void TearDown() override
    {
        m_model.reset();
        MModel::SetCurrent(m_old);
    }

    MModel& Model() { return *m_model; }
    MPackage* Root() { return m_model->GetRoot(); }
    // A view package of the new model by name.
    MPackage* View(const wxString& name)
    {
        for (MElement* member : Root()->m_members)
            if (member->m_name == name)
                return static_cast<MPackage*>(member);
        return nullptr;
    }

    std::unique_ptr<MModel> m_model;
    MModel* m_old = nullptr;
};

// Makes no model current for one test.
class NoModel
{
public:
    NoModel() : m_old(MModel::SetCurrent(nullptr)) {}
    ~NoModel() { MModel::SetCurrent(m_old); }

private:
    MModel* m_old;
};
