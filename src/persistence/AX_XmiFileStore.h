/*
 * Implements the store interface without fields of its own, so an object may serve several models
 * and files in turn. The bool tells the outcome of a load, check or save, and message is
 * overwritten in either case, success included.
 */
#pragma once
// Reads and writes model and managed-package files for the model manager
// through the XMI layer.

#include "model/IModelFileStore.h"

class AX_XmiFileStore : public IModelFileStore
{
public:
    bool Load(MModel& model, const wxString& path, wxString& message) override;
    bool CanOpen(const wxString& path, wxString& message) override;
    wxString LeftSave(const wxString& path) override;
    std::uintmax_t RemoveLeftFiles(const wxString& path) override;
    std::uintmax_t RemoveLeftFilesIn(const wxString& folder) override;
    bool Save(MModel& model, const wxString& path, bool copy, wxString& message) override;
    bool LoadPackage(MModel& model, MPackage& package, const wxString& path,
                     wxString& message) override;
    bool SavePackage(MModel& model, MPackage& package, const wxString& path,
                     wxString& message) override;
};
