#pragma once
// Reads and writes model files for the model manager through the XMI layer.

#include "model/IModelFileStore.h"

class AX_XmiFileStore : public IModelFileStore
{
public:
    bool Load(MModel& model, const wxString& path, wxString& message) override;
    bool Save(MModel& model, const wxString& path, bool copy, wxString& message) override;
};
