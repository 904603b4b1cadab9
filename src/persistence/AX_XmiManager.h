#pragma once
// Drives every transfer between the model and a file: opening a model, template
// or managed-package file, saving one through a locked cache file that
// replaces the held (locked) file whole, importing a foreign XMI document into a package and exporting
// the model or a package. It tells the XMI version of a document, chooses the
// reader or writer, keeps the lock on model and package files, shows progress
// in the status bar and collects the failure text its callers show. A manager
// lives for one operation.

#include <cstdint>
#include "persistence/ImportSummary.h"
#include "persistence/ManagedPackagesAnswer.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class AX_XmiGeneratorUML1x;
class MElement;
class AX_XmiGeneratorUML2x;
class AX_XmiParserUML1x;
class AX_XmiParserUML2x;
class MModel;
class MPackage;
class XmlStreamWriter;
struct AX_PITask;
struct AX_PTask;
namespace FileIo {
class PagedText;
}

class AX_XmiManager
{
public:
    AX_XmiManager() = default;
    virtual ~AX_XmiManager() = default;
    AX_XmiManager(const AX_XmiManager&) = delete;
    AX_XmiManager& operator=(const AX_XmiManager&) = delete;

    // The outcome text: "-" once a file was touched, the failure text after a
    // failure.
    const wxString& GetMessage() const { return m_message; }
    // What the last XMI 1.x import left out or changed, one line each.
    const std::vector<wxString>& GetWarnings() const { return m_warnings; }
    // What the last import found in the file and did not read, by kind.
    const ImportSummary& GetLeftOut() const { return m_leftOut; }
    // The model files that a read further out is reading (outermost first),
    // for the XMI 1.x read of a managed package file inside it.
    void SetOpenFiles(std::vector<wxString> files) { m_openFiles = std::move(files); }
    // The answer of the read further out to the managed packages question,
    // for the read of a managed package file inside it.
    void SetManagedPackagesAnswer(const ManagedPackagesAnswer& answer) { m_managedPackages = answer; }

    // Opens a model or template file into the model's root (packageFile off) or
    // a managed-package file into its package (packageFile on).
    virtual bool LoadModel(MModel* model, MPackage* package, const wxString& path, bool packageFile);
    // Saves the model or a managed package into its held file; `copy` writes a
    // self-contained copy to `path` and leaves the lock alone.
    virtual bool SaveModel(MModel* model, MPackage* package, const wxString& path, bool packageFile,
                           bool copy);
    virtual bool ImportXmi(MModel* model, MPackage* package, const wxString& path);
    // Whether the file is one that LoadModel reads, judged from its first
    // elements before anything is read; false with the message set when it
    // is an XMI 2.x file that holds no model of the form this program reads
    // (another tool's file), names no XMI version or one that is not read.
    bool CheckModelFile(const wxString& path);
    virtual bool ExportXmi(MModel* model, MPackage* package, const wxString& path,
                           const wxString& version);

    virtual std::unique_ptr<AX_XmiParserUML2x> CreateXmi2Parser(const wxString& version, AX_PITask& task);
    virtual std::unique_ptr<AX_XmiParserUML1x> CreateXmi1Parser(const wxString& version, AX_PTask& task);
    virtual std::unique_ptr<AX_XmiGeneratorUML2x> CreateXmi2Generator(const wxString& version,
                                                                      AX_PITask& task);
    virtual std::unique_ptr<AX_XmiGeneratorUML1x> CreateXmi1Generator(const wxString& version,
                                                                      AX_PTask& task);
    // The text libxml2 reads of an XMI 1.x file's bytes: the bytes themselves
    // (tests give another text, as a document libxml2 sees differently from
    // the XML layer).
    virtual const std::string& Xmi1Text(const std::string& bytes) { return bytes; }

    virtual bool OpenModelFile(MModel* model, MPackage* package, bool packageFile, const wxString& path);
    virtual bool ImportXmiFile(MModel* model, MPackage* package, bool packageFile, const wxString& path);
    virtual bool OpenXmi1ModelFile(MModel* model, MPackage* package, bool packageFile,
                                   const wxString& path);
    virtual bool ImportXmi1File(MModel* model, MPackage* package, bool packageFile,
                                const wxString& path);
    virtual bool SaveManagedPackages(MModel* model, MPackage* package);
    virtual bool OpenFileForWrite(int& handle, MModel* model, const wxString& path);
    virtual bool SaveModelFile(MModel* model, MPackage* package, bool packageFile, const wxString& path);
    virtual bool ExportXmi2File(MModel* model, MPackage* package, const wxString& path,
                                const wxString& version, bool force);
    virtual bool ExportXmi1File(MModel* model, MPackage* package, const wxString& path,
                                const wxString& version);

    // Handle helpers. A locked handle keeps other processes from writing the
    // file; a file that cannot be locked is opened read-only.
    int OpenModelFileLocked(MModel* model, const wxString& path, bool& readOnly);
    int OpenLockedForWrite(MModel* model, const wxString& path);
    bool CloseModelFile(MModel* model, int handle);
    // Confirms that the held handle still has the file's lock before the file
    // is replaced; false with the message set when the lock was lost.
    bool PrepareForWriting(int handle);

    // A note for the status bar after a successful open, or the warning
    // about texts that a successful save could not store as they are; empty
    // when there is nothing to tell.
    const wxString& GetNotice() const { return m_notice; }
    // After a save: the elements whose texts held characters that the files
    // written could not store, and whether some stood outside every element.
    const std::vector<const MElement*>& UnstorableElements() const { return m_unstorable; }
    bool UnstorableElsewhere() const { return m_unstorableElsewhere; }

    // The cache file written beside the model file at `path` while it is
    // saved (one name per file, so an interrupted save leaves at most one).
    static wxString CacheFileName(const wxString& path);
    // The cache file a save cut short left beside the model file when it is
    // newer than the model file and whole; empty otherwise.
    static wxString LeftSavePath(const wxString& path);
    // The note for the user when an interrupted save of the model file at
    // `path` left a complete cache file newer than the file; empty otherwise.
    static wxString LeftSaveNote(const wxString& path);
    // Removes the temporary files that writes of the model file at `path`
    // left beside the file it leads to, once their writers are gone: a
    // save's cache file (but never a newer whole save, which the user is
    // asked about when the model opens), a copy's, an export's, a report's.
    // The bytes freed.
    static std::uintmax_t RemoveLeftFiles(const wxString& path);
    // The same for every file of the folder.
    static std::uintmax_t RemoveLeftFilesIn(const wxString& folder);

private:
    // Reads a model or managed-package file of the tool's older versions.
    bool ReadXmi1Model(MModel* model, MPackage* package, bool packageFile, const wxString& path,
                       std::string& bytes);
    // One box listing what the import (or the open of another tool's file)
    // left out and its warnings.
    void ShowImportWarnings(const wxString& path, bool import) const;
    // Gets the output of a save or export ready; false with the message set
    // when there is no memory for it.
    bool PrepareOutput(XmlStreamWriter& output);
    // Runs the writer into the task's output; false with the message set.
    bool RunWriter(AX_XmiGeneratorUML2x& writer, AX_PITask& task);
    // Locks and reads a model or package file into `text` (OpenModelFile
    // steps shared with the XMI 1.x path).
    bool LockAndRead(MModel* model, MPackage* package, const wxString& path, FileIo::PagedText& text);
    // Runs the XMI 2.x reader over a parsed document.
    bool ReadXmi2(MModel* model, MPackage* package, const wxString& path, const wxString& version,
                  bool packageFile, bool foreign, class AX_XmlDocument& document);
    // Reads an XMI 1.x document with libxml2 and the installed reader.
    // After a model of the older format is read, offers to file its
    // relationships under their source elements, and runs the organiser on Yes.
    void OfferToOrganizeRelationships(MModel& model);
    // Reads the XMI 1.x file's bytes with libxml2 and the installed reader.
    bool ReadXmi1(MModel* model, MPackage* package, const wxString& path, bool packageFile,
                  bool import, std::string& bytes);
    // Whether the XML layer refuses the text; its failure text is then the
    // message.
    bool RefusedByXmlLayer(const std::string& bytes);

    wxString m_message;
    wxString m_notice;
    std::vector<const MElement*> m_unstorable;
    bool m_unstorableElsewhere = false;
    // Managed packages written by the current SaveManagedPackages run.
    int m_packagesWritten = 0;
    std::vector<wxString> m_warnings;
    ImportSummary m_leftOut;
    std::vector<wxString> m_openFiles;
    ManagedPackagesAnswer m_managedPackages;
};
