#pragma once
// The Rose import as the shell reaches it: one importer per import, and the
// import log shown in a box when the import failed. Installed at start-up
// behind IRoseImport.

#include "app/IRoseImport.h"

class AX_RoseImportCommand : public IRoseImport
{
public:
    bool Import(MPackage& target, const wxString& path) override;
};
