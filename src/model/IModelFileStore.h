#pragma once
// How the model manager reads and writes model files without knowing the file
// format: the persistence layer implements this and the application installs
// it at start-up; tests install fakes.

#include <wx/string.h>

#include <cstdint>

class MModel;
class MPackage;

class IModelFileStore
{
public:
    virtual ~IModelFileStore() = default;
    // Reads the model file at `path` into the (new, empty) model; on failure
    // `message` says why, on success it holds a note for the user or nothing.
    virtual bool Load(MModel& model, const wxString& path, wxString& message) = 0;
    // Whether the file at `path` is one that Load reads, as far as its first
    // elements tell; when it is not, `message` says what it is. Asked before
    // the open model is closed, so that a file of another kind leaves it.
    virtual bool CanOpen(const wxString& path, wxString& message)
    {
        (void)path;
        (void)message;
        return true;
    }
    // The path of a newer complete save that an interrupted save left beside
    // the model file at `path`; empty when there is none.
    virtual wxString LeftSave(const wxString& path) { return wxString(); }
    // Removes the temporary files that interrupted writes of the model file
    // at `path` left beside it, once their writers are gone (never a newer
    // save that LeftSave names); the bytes freed.
    virtual std::uintmax_t RemoveLeftFiles(const wxString& path) { return 0; }
    // The same for every model file of the folder.
    virtual std::uintmax_t RemoveLeftFilesIn(const wxString& folder) { return 0; }
    // Writes the model to `path`; `copy` writes a backup copy that leaves the
    // model's file name and state alone. On failure `message` says why, on
    // success it holds a warning for the user (texts the file could not hold
    // as they are) or nothing.
    virtual bool Save(MModel& model, const wxString& path, bool copy, wxString& message) = 0;
    // Reads a managed package's file into the package, which has just been
    // prepared for loading (empty and marked loaded).
    virtual bool LoadPackage(MModel& model, MPackage& package, const wxString& path,
                             wxString& message)
    {
        message = "No package file reader is installed.";
        return false;
    }
    // Writes a managed package into its file (the held one when it is held).
    virtual bool SavePackage(MModel& model, MPackage& package, const wxString& path,
                             wxString& message)
    {
        message = "No package file writer is installed.";
        return false;
    }
};
