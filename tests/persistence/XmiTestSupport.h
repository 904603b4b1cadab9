#pragma once
// Helpers of the model file tests: a model made current for the test, the small
// demo model of the golden file, and reading a file's bytes.

#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"
#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace xmitest {

// A model as a model operation makes it before opening a file: a root package
// and the standard stereotypes; current while it lives.
class TestModel
{
public:
    TestModel() : m_model(std::make_unique<MModel>()), m_old(MModel::SetCurrent(m_model.get()))
    {
        m_model->AddStandardStereotypes();
    }
    ~TestModel()
    {
        m_model->CloseFiles();
        m_model.reset();
        MModel::SetCurrent(m_old);
    }
    TestModel(const TestModel&) = delete;
    TestModel& operator=(const TestModel&) = delete;

    MModel& Model() { return *m_model; }
    MModel* operator->() { return m_model.get(); }
    MPackage* Root() { return m_model->GetRoot(); }

    // Gives the root a uuid and a name and registers it, as a new model has.
    void NameRoot(const wxString& name)
    {
        Root()->NewUuid();
        Root()->SetName(name, true);
        m_model->RegisterElement(Root());
        m_model->GetProperties().modelName = name;
    }

private:
    std::unique_ptr<MModel> m_model;
    MModel* m_old;
};

template <typename T>
T* Add(MContainer* owner, T* element)
{
    EXPECT_TRUE(owner->AddOwned(element, true));
    return element;
}

inline MAttribute* AddAttribute(MClass* owner, const wxString& name)
{
    auto* attribute = new MAttribute(name);
    owner->AddAttribute(attribute, true);
    return attribute;
}

inline MOperation* AddOperation(MClass* owner, const wxString& name)
{
    auto* operation = new MOperation(name);
    owner->AddOperation(operation, true);
    return operation;
}

// The model of the golden file: Demo / Pkg (documented) / class C with the
// private attribute x : int and the operation f : void.
inline void BuildDemo(TestModel& model)
{
    model.NameRoot("Demo");
    auto* package = Add(model.Root(), new MPackage("Pkg"));
    package->SetDocumentation("a<b & c");
    auto* cls = Add<MClass>(package, new MClass(MKind::Class, "C"));
    MAttribute* x = AddAttribute(cls, "x");
    x->m_visibility = 3;
    x->m_typeText = "int";
    MOperation* f = AddOperation(cls, "f");
    f->m_typeText = "void";
}

inline std::string Bytes(const wxString& path)
{
    std::string bytes;
    EXPECT_TRUE(TextFile::ReadBytes(path, bytes)) << path;
    return bytes;
}

inline wxDateTime FixedTime()
{
    return wxDateTime(16, wxDateTime::Dec, 2026, 14, 7, 5);
}

} // namespace xmitest
