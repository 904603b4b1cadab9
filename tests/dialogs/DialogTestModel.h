#pragma once
// A current model for the dialog tests: a named, registered root package with
// the standard stereotypes; counting uuids from the start.

#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace dialogtest {

class CurrentModel
{
public:
    CurrentModel() : m_model(std::make_unique<MModel>()), m_old(MModel::SetCurrent(m_model.get()))
    {
        kvtest::UseCountingUuids();
        m_model->AddStandardStereotypes();
        MPackage* root = m_model->GetRoot();
        root->NewUuid();
        root->SetName("Model", true);
        m_model->RegisterElement(root);
    }
    ~CurrentModel()
    {
        m_model.reset();
        MModel::SetCurrent(m_old);
    }
    CurrentModel(const CurrentModel&) = delete;
    CurrentModel& operator=(const CurrentModel&) = delete;

    MModel& Model() { return *m_model; }
    MPackage* Root() { return m_model->GetRoot(); }

    template <typename T>
    T* Add(MContainer* owner, T* element)
    {
        EXPECT_TRUE(owner->AddOwned(element, true));
        return element;
    }

private:
    std::unique_ptr<MModel> m_model;
    MModel* m_old;
};

} // namespace dialogtest
