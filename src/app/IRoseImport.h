#pragma once
// Imports a Rose petal model (.mdl) into a package of the current model. The
// interchange subsystem installs its importer; without one the import says
// plainly that it is not available.

#include <wx/string.h>

class MPackage;

class IRoseImport
{
public:
    virtual ~IRoseImport() = default;
    // True on success; on failure the importer has told the user why.
    virtual bool Import(MPackage& target, const wxString& path) = 0;

    // The installed importer, or null.
    static IRoseImport* Get();
    static IRoseImport* Set(IRoseImport* importer);
};
