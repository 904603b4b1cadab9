#pragma once
// Failures of the operating system that tests make happen on purpose, one step
// of a load or save at a time, so that every failure text of the XMI manager
// can be shown to arise. Nothing is injected unless a test asks.

enum class XmiFault {
    None,
    OpenModelFile,
    OpenImportFile,
    ReadFile,
    NoDocument,
    CloseFile,
    CreateFile,
    OpenForWrite,
    Truncate,
    CacheWrite,
    CopyCache,
    ExportWrite,
    Libxml2Parse,
    Libxml2NoRoot,
    Libxml2NoVersion,
};

// Makes the next run of the step fail with the error number (None clears).
void InjectXmiFault(XmiFault step, int errorNumber);
// Whether the step is to fail; sets errno to the injected number when it is.
bool XmiFaultAt(XmiFault step);
