#pragma once
// Members added to a model the way the class dialog adds them: the test
// fixtures that build models by hand share these.

#include "model/MClass.h"
#include "model/MParameter.h"

namespace kvtest {

inline MOperation* AddOperation(MClass* cls, const wxString& name, const wxString& type, int visibility)
{
    auto* operation = new MOperation(name);
    operation->m_typeText = type;
    operation->m_visibility = static_cast<unsigned char>(visibility);
    cls->AddOperation(operation, true);
    return operation;
}

// A parameter of an operation, or a template parameter of a class.
inline MParameter* AddParameter(MElement* owner, const wxString& name, const wxString& type,
                                const wxString& value = wxString())
{
    auto* parameter = new MParameter(name);
    parameter->m_typeText = type;
    parameter->m_valueText = value;
    owner->AddParameter(parameter);
    // A class with template parameters is a template, as the model file and
    // the class dialog mark it.
    if (owner->m_kind == MKind::Class || owner->m_kind == MKind::Interface)
        owner->m_isTemplate = true;
    return parameter;
}

} // namespace kvtest
