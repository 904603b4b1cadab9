#include "persistence/AX_XmiManager.h"

#include "model/AX_ConfigRec.h"
#include "model/MBlockPool.h"
#include "model/MContainer.h"
#include "model/MElement.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "persistence/AX_PITask.h"
#include "persistence/AX_XmiGeneratorUML21.h"
#include "persistence/AX_XmiParserUML21.h"
#include "persistence/XmlStreamWriter.h"
#include "persistence/AX_XmlParser.h"
#include "persistence/IXmi1Interchange.h"
#include "persistence/XmiFileShape.h"
#include "persistence/XmiVocabulary.h"
#include "persistence/XmlText.h"
#include "platform/CharacterRule.h"
#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "platform/HeldFile.h"
#include "platform/Prompt.h"
#include "platform/ScopedService.h"
#include "platform/TextFile.h"

#include <libxml/parser.h>

#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Whether the document's own declarations name an entity outside it. libxml2
// leaves a reference to one unread; the XML layer refuses the file.
bool DeclaresExternalEntity(xmlDocPtr document)
{
    if (!document->intSubset)
        return false;
    for (xmlNodePtr declaration = document->intSubset->children; declaration; declaration = declaration->next) {
        if (declaration->type != XML_ENTITY_DECL)
            continue;
        const xmlEntityType type = reinterpret_cast<xmlEntityPtr>(declaration)->etype;
        if (type == XML_EXTERNAL_GENERAL_PARSED_ENTITY || type == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY)
            return true;
    }
    return false;
}

// Makes the model current while its elements are read or written (containers
// file and register through the current model).
using CurrentModelScope = ScopedService<&MModel::SetCurrent>;

// Loads and saves nest (a model load reads its managed packages); only the
// outermost one takes the operation guard.
int s_depth = 0;

// Notes the relationships a read connects as it registers them, so that
// connecting all of them afterwards passes those over.
class ConnectionNotes
{
public:
    explicit ConnectionNotes(MModel& model) : m_model(model) { m_model.NoteConnections(true); }
    ~ConnectionNotes() { m_model.NoteConnections(false); }
    ConnectionNotes(const ConnectionNotes&) = delete;
    ConnectionNotes& operator=(const ConnectionNotes&) = delete;

private:
    MModel& m_model;
};

class OperationScope
{
public:
    OperationScope() : m_guard(s_depth == 0 ? new MGuard(true) : nullptr) { ++s_depth; }
    ~OperationScope()
    {
        --s_depth;
        delete m_guard;
    }
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;
    bool MayProceed() const { return !m_guard || m_guard->MayProceed(); }

private:
    MGuard* m_guard;
};

wxString ErrorNumber(int error)
{
    return FileIo::ErrorText(error);
}

void Status(const wxString& text)
{
    Prompt().SetStatusText(text, 0);
}

// The elements filed in the model below the container (members,
// relationships, ports and their contents), stereotypes and data types of
// packages included.
std::size_t CountFiled(const MElement* element)
{
    if (!element || !element->IsContainer())
        return 0;
    const auto* container = static_cast<const MContainer*>(element);
    std::size_t count = 0;
    for (const ChildList* list : {&container->m_members, &container->m_relationships, &container->m_ports}) {
        count += list->size();
        for (const MElement* child : *list)
            count += CountFiled(child);
    }
    if (const auto* package = dynamic_cast<const MPackage*>(container))
        count += package->m_stereotypes.size() + package->m_datatypes.size();
    return count;
}

// Whether an XMI 1.x header's exporter is this program (its 3.x and 4.x
// versions wrote its name alone).
bool IsOwnExporter(const wxString& exporter)
{
    return exporter == "Korvanta";
}

// The major version of the program that an exporter version text names
// ("6.1 (build 1401)" gives 6); 0 when it names none.
long ExporterMajorVersion(const wxString& exporterVersion)
{
    long major = 0;
    const wxString text = exporterVersion.BeforeFirst('.');
    return !text.empty() && text.ToLong(&major) ? major : 0;
}

// The exporter an XMI 1.x document's header names, empty when none.
wxString HeaderExporter(xmlNodePtr root)
{
    const auto child = [](xmlNodePtr parent, const char* name) -> xmlNodePtr {
        for (xmlNodePtr node = parent ? parent->children : nullptr; node; node = node->next)
            if (node->type == XML_ELEMENT_NODE && node->name && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0)
                return node;
        return nullptr;
    };
    xmlNodePtr exporter = child(child(child(root, "XMI.header"), "XMI.documentation"), "XMI.exporter");
    if (!exporter)
        return wxString();
    xmlChar* text = xmlNodeGetContent(exporter);
    wxString name = Utf8ToLatin1(reinterpret_cast<const char*>(text ? text : BAD_CAST ""));
    xmlFree(text);
    return name.Trim(true).Trim(false);
}

bool IsXmi1Version(const wxString& version)
{
    return version == "1.0" || version == "1.1" || version == "1.2" || version == "1.3";
}

// Takes the text's bytes out of its pages when its root's start tag shows an
// XMI 1.x version: such a document is parsed once, by the XMI 1.x reader's
// XML library. Returns whether it did.
bool TakeXmi1Bytes(FileIo::PagedText& text, std::string& bytes)
{
    if (!text.Data())
        return false;
    const wxString peeked =
        wxString::FromUTF8(AX_XmlParser::PeekRootAttribute(text.Data(), text.Size(), "xmi.version"));
    if (!IsXmi1Version(peeked))
        return false;
    bytes.assign(text.Data(), text.Size());
    text.Reset();
    return true;
}

// Opens through a held file and keeps a descriptor of the same open file
// description, so the advisory lock stays as long as that descriptor is open.
int OpenHeld(const wxString& path, bool create, bool& readOnly)
{
    HeldFile held;
    if (!held.Open(path, create))
        return -1;
    readOnly = held.IsReadOnly();
    return FileIo::Operations().Duplicate(held.Descriptor());
}

// One retry after 100 ms, as for a file another program holds for a moment.
int OpenHeldRetrying(const wxString& path, bool create, bool& readOnly)
{
    int fd = OpenHeld(path, create, readOnly);
    if (fd < 0) {
        Clock::SleepMilliseconds(100);
        fd = OpenHeld(path, create, readOnly);
    }
    return fd;
}

// The file the path names, through symbolic links: a save puts the new
// contents there and leaves the links as they are.
wxString LinkTarget(const wxString& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.utf8_str(), resolved))
        return wxString::FromUTF8(resolved);
    return path;
}

// What every save writes first: a cache file beginning otherwise is not ours.
const std::string kSaveSignature = "<?xml ";
// What a whole save ends with (before the last line end).
const std::string kSaveEnd = "</xmi:XMI>";

// Whether the file's last bytes close the document a save writes.
bool EndsLikeWholeSave(const wxString& path)
{
    FileIo::Descriptor fd(FileIo::Open(path, O_RDONLY));
    struct stat status {};
    if (!fd.IsOpen() || FileIo::Operations().Status(fd.Get(), status) != 0)
        return false;
    constexpr off_t kTail = 64;
    const off_t from = status.st_size > kTail ? status.st_size - kTail : 0;
    std::string tail(static_cast<size_t>(status.st_size - from), '\0');
    if (FileIo::Operations().ReadAt(fd.Get(), tail.data(), tail.size(), from) !=
        static_cast<ssize_t>(tail.size()))
        return false;
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' '))
        tail.pop_back();
    return tail.size() >= kSaveEnd.size() &&
           tail.compare(tail.size() - kSaveEnd.size(), kSaveEnd.size(), kSaveEnd) == 0;
}

// The cache file of one save: it is created locked beside the model file with
// the model file's permission bits, the document is written into it as it is
// made and flushed to disk, and it is then renamed over the model file, whose
// lock it carries from then on. So the model file is at every moment either
// the old one or the new one, whole. The cache file is removed when it goes
// out of scope unless it became the model file or is kept as the only
// complete copy.
class CacheFile
{
public:
    explicit CacheFile(const wxString& path) : m_path(path) {}
    ~CacheFile()
    {
        if (m_fd >= 0)
            FileIo::Close(m_fd);
        if (m_created && !m_kept)
            FileIo::Remove(m_path);
    }
    CacheFile(const CacheFile&) = delete;
    CacheFile& operator=(const CacheFile&) = delete;

    // Creates the file (anew, removing one an interrupted save left there)
    // and takes its write lock. It gets the mode of the file it will replace
    // exactly, whatever the umask; without one, the mode of a new file.
    bool Create(const mode_t* replaced)
    {
        m_fd = FileIo::CreateTemporary(m_path, kSaveSignature, replaced ? *replaced : 0666);
        m_created = m_fd >= 0;
        return m_created && (!replaced || FileIo::ChangeMode(m_fd, *replaced));
    }
    int Descriptor() const { return m_fd; }
    // Flushes the written bytes to disk.
    bool Flush() const { return FileIo::Sync(m_fd); }
    // Puts the cache file in the place of `target`; the descriptor, and with
    // it the lock, then belongs to the caller.
    bool ReplaceFile(const wxString& target, int& fd)
    {
        if (!FileIo::Rename(m_path, target))
            return false;
        m_created = false;
        fd = m_fd;
        m_fd = -1;
        return true;
    }
    void Keep() { m_kept = true; }

private:
    wxString m_path;
    int m_fd = -1;
    bool m_created = false;
    bool m_kept = false;
};

// Flushes a folder's entries (a rename in it) to disk.
bool SyncFolder(const wxString& path)
{
    const wxString folder = wxFileName(path).GetPath();
    FileIo::Descriptor fd(FileIo::Open(folder.empty() ? wxString(".") : folder, O_RDONLY | O_DIRECTORY));
    return fd.IsOpen() && FileIo::Sync(fd.Get());
}

// libxml2's messages of an XMI 1.x run go into the translation log.
class TranslationLog
{
public:
    TranslationLog()
    {
        m_path = LogFilePath("xmitrans.log");
        m_file = std::fopen(m_path.utf8_str(), "w");
        if (m_file)
            xmlSetGenericErrorFunc(m_file, &TranslationLog::Write);
    }
    ~TranslationLog()
    {
        xmlSetGenericErrorFunc(nullptr, nullptr);
        if (m_file)
            std::fclose(m_file);
    }
    TranslationLog(const TranslationLog&) = delete;
    TranslationLog& operator=(const TranslationLog&) = delete;
    const wxString& Path() const { return m_path; }

private:
    static void Write(void* context, const char* format, ...)
    {
        va_list arguments;
        va_start(arguments, format);
        std::vfprintf(static_cast<FILE*>(context), format, arguments);
        va_end(arguments);
    }

    wxString m_path;
    FILE* m_file = nullptr;
};

// What the user is told of an XMI 2.x file that holds no model record of the
// form this program reads and writes: what the file is instead.
wxString NotReadText(const XmiFileShape& shape)
{
    return "The file is not one that Korvanta reads: it is " + shape.Describe() +
           ", and holds no UML model of the form that Korvanta reads and writes.\n";
}

// An XMI 2.x file of a version that no reader here takes, or of none: it is
// named for what it is on every road, not by its version text alone.
bool IsUnreadXmi2(const XmiFileShape& shape)
{
    return shape.wellFormed && shape.IsXmi2Form() && !IsXmi1Version(shape.version) && shape.version != "2.0" &&
           shape.version != "2.1";
}

// The first bytes of a file, enough for its first elements.
bool ReadHead(const wxString& path, std::string& head)
{
    FileIo::Descriptor fd(FileIo::Open(path, O_RDONLY));
    if (!fd.IsOpen())
        return false;
    head.assign(256 * 1024, '\0');
    const ssize_t read = FileIo::Operations().ReadAt(fd.Get(), head.data(), head.size(), 0);
    if (read <= 0)
        return false;
    head.resize(static_cast<std::size_t>(read));
    return true;
}

const char* const kUml14Namespace = "http://www.omg.org/UML1.4";
const char* const kUml15Namespace = "http://www.omg.org/UML1.5";

} // namespace

wxString AX_XmiManager::CacheFileName(const wxString& path)
{
    return FileIo::TemporaryName(path, FileIo::kSaveRoad);
}

wxString AX_XmiManager::LeftSaveNote(const wxString& path)
{
    const wxString cache = LeftSavePath(path);
    if (cache.empty())
        return wxString();
    return "A newer complete save of this model was left by an interrupted save: " + cache +
           " (the next save keeps it in a file of its own)";
}

wxString AX_XmiManager::LeftSavePath(const wxString& path)
{
    const wxString target = LinkTarget(path);
    const wxString cache = CacheFileName(target);
    struct stat model {};
    struct stat left {};
    if (FileIo::Operations().PathStatus(target.utf8_str(), model) != 0 ||
        FileIo::Operations().PathStatus(cache.utf8_str(), left) != 0)
        return wxString();
    const bool newer = left.st_mtim.tv_sec > model.st_mtim.tv_sec ||
                       (left.st_mtim.tv_sec == model.st_mtim.tv_sec &&
                        left.st_mtim.tv_nsec > model.st_mtim.tv_nsec);
    if (!newer || !FileIo::IsLeftTemporary(cache, kSaveSignature) || !EndsLikeWholeSave(cache))
        return wxString();
    return cache;
}

namespace {

// The roads whose temporary files lie beside a model file, with what their
// files begin with.
struct LeftRoad
{
    const char* road;
    const std::string* signature;
};

const std::string kAnyStart;
const LeftRoad kLeftRoads[] = {{FileIo::kSaveRoad, &kSaveSignature},
                               {FileIo::kCopyRoad, &kAnyStart},
                               {FileIo::kExportRoad, &kAnyStart},
                               {FileIo::kReportRoad, &kAnyStart}};

std::uintmax_t RemoveLeft(const LeftRoad& road, const wxString& temporary, const wxString& target)
{
    if (std::strcmp(road.road, FileIo::kSaveRoad) == 0 && !AX_XmiManager::LeftSavePath(target).empty())
        return 0;
    return FileIo::RemoveLeftTemporary(temporary, *road.signature);
}

} // namespace

std::uintmax_t AX_XmiManager::RemoveLeftFiles(const wxString& path)
{
    const wxString target = LinkTarget(path);
    std::uintmax_t freed = 0;
    for (const LeftRoad& road : kLeftRoads)
        freed += RemoveLeft(road, FileIo::TemporaryName(target, road.road), target);
    return freed;
}

std::uintmax_t AX_XmiManager::RemoveLeftFilesIn(const wxString& folder)
{
    std::uintmax_t freed = 0;
    for (const LeftRoad& road : kLeftRoads)
        for (const FileIo::FoundTemporary& found : FileIo::TemporariesIn(folder, road.road))
            freed += RemoveLeft(road, found.path, found.target);
    return freed;
}

// --- handles ---

int AX_XmiManager::OpenModelFileLocked(MModel* model, const wxString& path, bool& readOnly)
{
    readOnly = false;
    const int fd = OpenHeldRetrying(path, false, readOnly);
    if (fd >= 0)
        model->AddOpenFile(fd);
    return fd;
}

int AX_XmiManager::OpenLockedForWrite(MModel* model, const wxString& path)
{
    bool readOnly = false;
    int fd = OpenHeldRetrying(path, true, readOnly);
    if (fd >= 0 && readOnly) {
        FileIo::Close(fd);
        fd = -1;
        errno = EACCES;
    }
    if (fd < 0) {
        m_message = "Cannot open model/package file for write!\nError code: " + ErrorNumber(errno) + "\n";
        return -1;
    }
    model->AddOpenFile(fd);
    return fd;
}

bool AX_XmiManager::CloseModelFile(MModel* model, int handle)
{
    if (!FileIo::Close(handle)) {
        m_message = "Closing model/package file failed!\nError code: " + ErrorNumber(errno) + "\n";
        return false;
    }
    model->RemoveOpenFile(handle);
    return true;
}

bool AX_XmiManager::PrepareForWriting(int handle)
{
    // Taking the write lock again on the held description is a no-op while it
    // is held; it fails when the lock or the descriptor was lost.
    if (!FileIo::LockForWriting(handle)) {
        m_message = "Cannot prepare file for writing!\nError code: " + ErrorNumber(errno) + "\n";
        return false;
    }
    return true;
}

bool AX_XmiManager::OpenFileForWrite(int& handle, MModel* model, const wxString& path)
{
    if (!wxFileName::FileExists(path)) {
        const int fd = FileIo::Open(path, O_WRONLY | O_CREAT, 0666);
        if (fd < 0) {
            m_message = "Cannot create model/package file!\nError code: " + ErrorNumber(errno) + "\n";
            return false;
        }
        FileIo::Close(fd);
    }
    handle = OpenLockedForWrite(model, path);
    return handle >= 0;
}

// --- factories ---

std::unique_ptr<AX_XmiParserUML2x> AX_XmiManager::CreateXmi2Parser(const wxString&, AX_PITask& task)
{
    return std::make_unique<AX_XmiParserUML21>(&task);
}

std::unique_ptr<AX_XmiParserUML1x> AX_XmiManager::CreateXmi1Parser(const wxString& version,
                                                                   AX_PTask& task)
{
    IXmi1Interchange* factory = Xmi1Interchange();
    return factory ? factory->CreateParser(version, task) : nullptr;
}

std::unique_ptr<AX_XmiGeneratorUML2x> AX_XmiManager::CreateXmi2Generator(const wxString&,
                                                                         AX_PITask& task)
{
    return std::make_unique<AX_XmiGeneratorUML21>(&task);
}

std::unique_ptr<AX_XmiGeneratorUML1x> AX_XmiManager::CreateXmi1Generator(const wxString& version,
                                                                         AX_PTask& task)
{
    IXmi1Interchange* factory = Xmi1Interchange();
    return factory ? factory->CreateGenerator(version, task) : nullptr;
}

// --- loading ---

bool AX_XmiManager::CheckModelFile(const wxString& path)
{
    m_message = "-";
    std::string head;
    // A file that cannot be read, or is no XML, is reported by the open
    // itself, with its reasons.
    if (!ReadHead(path, head))
        return true;
    const XmiFileShape shape = ProbeXmiFile(head.data(), head.size());
    if (!shape.wellFormed)
        return true;
    if (IsUnreadXmi2(shape)) {
        m_message = NotReadText(shape);
        return false;
    }
    if (shape.version.empty()) {
        m_message = "XMI version missing!\n";
        return false;
    }
    if (IsXmi1Version(shape.version))
        return true;
    if (shape.version != "2.0" && shape.version != "2.1") {
        m_message = "Unsupported internal XMI version: " + shape.version + "\n";
        return false;
    }
    if (!shape.HasModelRecord(false)) {
        m_message = NotReadText(shape);
        return false;
    }
    return true;
}

bool AX_XmiManager::LoadModel(MModel* model, MPackage* package, const wxString& path, bool packageFile)
{
    OperationScope operation;
    if (!operation.MayProceed()) {
        m_message = "Another operation is working on the model; the file was not opened.\n";
        return false;
    }
    CurrentModelScope current(model);
    Prompt().Yield();
    NativeXmiMode = true;
    // An open makes and frees a block for nearly every element and text: the
    // pool is kept for this thread until the model is ready, so that none of
    // them takes its lock.
    MBlockPool::SharedHold pool;
    const ConnectionNotes notes(*model);
    XmlReplacementCounter replacements;
    const bool ok = OpenModelFile(model, package, packageFile, path);
    // Told once per file, in the words the save uses for the same characters.
    if (ok && replacements.Count() > 0)
        Prompt().MessageBox(
            wxString(L"Some texts of the file hold characters that a model text cannot hold "
                     L"(control characters, or the non-characters U+FFFE and U+FFFF). They read "
                     L"as the replacement character \uFFFD, and the next save stores them so.\n"
                     L"\nFile: ") +
                CharacterRule::VisibleName(path) + "\n",
            "Warning", wxOK | wxICON_WARNING);
    if (ok) {
        model->ConnectAllRelationships();
        model->UpdateTypeNames();
        const wxString left = LeftSaveNote(path);
        if (!left.empty())
            m_notice = m_notice.empty() ? left : m_notice + ". " + left;
    }
    return ok;
}

bool AX_XmiManager::LockAndRead(MModel* model, MPackage* package, const wxString& path,
                                FileIo::PagedText& text)
{
    if (package->m_lockHandle != -1) {
        if (!CloseModelFile(model, package->m_lockHandle))
            return false;
        package->m_lockHandle = -1;
        package->m_fileChanged = false;
    }
    bool readOnly = false;
    const int handle = OpenModelFileLocked(model, path, readOnly);
    if (handle < 0) {
        package->m_readOnly = true;
        m_message = "Cannot open model/package file: " + path + "\nErrno: " + ErrorNumber(errno) + "\n";
        return false;
    }
    package->m_readOnly = readOnly;
    package->m_lockHandle = handle;
    Status("Reading " + path);
    if (!FileIo::ReadWhole(handle, text)) {
        m_message = "Cannot read XMI file. Errno: " + ErrorNumber(errno) + "\n";
        Status("Failed reading " + path);
        return false;
    }
    if (readOnly) {
        if (!CloseModelFile(model, handle))
            return false;
        package->m_lockHandle = -1;
        package->m_fileChanged = false;
    }
    return true;
}

bool AX_XmiManager::ReadXmi2(MModel* model, MPackage* package, const wxString& path,
                             const wxString& version, bool packageFile, bool foreign,
                             AX_XmlDocument& document)
{
    AX_PITask task;
    task.model = model;
    task.package = package;
    task.document = &document;
    task.file = path;
    task.version = version;
    task.packageFile = packageFile;
    task.foreign = foreign;
    task.managedPackages = m_managedPackages;
    std::unique_ptr<AX_XmiParserUML2x> reader = CreateXmi2Parser(version, task);
    Status(foreign ? wxString("Resolving XMI...") : wxString("Loading XMI..."));
    bool ok = false;
    {
        // Elements made while reading take their uuids from the document.
        AutoUuidOff noUuids;
        ok = reader->ReadDocument(document.GetRoot());
    }
    if (!ok)
        m_message = "ERROR: " + task.errorText + "\nTRACE: " + task.traceText + "\n";
    m_leftOut.Add(task.leftOut);
    Status("Analyzing hierarchy...");
    return ok;
}

bool AX_XmiManager::OpenModelFile(MModel* model, MPackage* package, bool packageFile,
                                  const wxString& path)
{
    m_message = "-";
    FileIo::PagedText text;
    if (!LockAndRead(model, package, path, text))
        return false;
    // The tool's older model files are parsed once, by the XMI 1.x reader's
    // XML library.
    if (std::string bytes; TakeXmi1Bytes(text, bytes))
        return ReadXmi1Model(model, package, packageFile, path, bytes);
    // Another tool's XMI 2.x file is named for what it is; nothing of it is
    // read into the model.
    if (text.Data()) {
        const XmiFileShape shape = ProbeXmiFile(text.Data(), text.Size());
        const bool xmi2 = shape.version == "2.0" || shape.version == "2.1";
        if (IsUnreadXmi2(shape) || (shape.wellFormed && xmi2 && !shape.HasModelRecord(false))) {
            m_message = NotReadText(shape);
            return false;
        }
    }
    Status("Parsing XMI...");
    AX_XmlParser parser(std::move(text));
    parser.ReplaceUnholdableReferences();
    std::unique_ptr<AX_XmlDocument> document = parser.Parse();
    if (!document || !document->GetRoot()) {
        m_message = wxString::Format("Error near line %d.\n", static_cast<int>(parser.GetLine())) +
                    "ERROR: " + parser.GetErrorText() +
                    "\nParsing XML file failed. File may be corrupted.\n";
        return false;
    }
    const AX_XmlNode* root = document->GetRoot();
    wxString version = root->GetAttribute("xmi.version");
    if (version.empty())
        version = root->GetAttribute("xmi:version");
    if (version.empty()) {
        m_message = "XMI version missing!\n";
        return false;
    }
    if (IsXmi1Version(version)) {
        document.reset();
        return OpenXmi1ModelFile(model, package, packageFile, path);
    }
    if (version == "2.0" || version == "2.1") {
        // The reader never goes back over what it has read, so the document
        // may give it back as the read goes on.
        document->AllowRelease();
        return ReadXmi2(model, package, path, version, packageFile, false, *document);
    }
    m_message = "Unsupported internal XMI version: " + version + "\n";
    return false;
}

bool AX_XmiManager::ReadXmi1(MModel* model, MPackage* package, const wxString& path,
                             bool packageFile, bool import, std::string& bytes)
{
    TranslationLog log;
    const std::string& parsed = Xmi1Text(bytes);
    // No network, no entity substitution, no document type loading.
    xmlResetLastError();
    xmlDocPtr document = xmlReadMemory(parsed.data(), static_cast<int>(parsed.size()), nullptr, nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_BIG_LINES | XML_PARSE_COMPACT);
    // A file is read once, by libxml2. Where it fails there, or may refer to
    // text outside itself, the XML layer that reads every other file gives
    // its verdict too, so such a file is refused with the same words as any
    // other.
    if ((!document || DeclaresExternalEntity(document)) && RefusedByXmlLayer(bytes)) {
        xmlFreeDoc(document);
        return false;
    }
    if (!document) {
        // The error that stopped libxml2, with its line, as the XML layer
        // reports its own.
        const xmlError* error = xmlGetLastError();
        wxString reason;
        if (error && error->message) {
            reason = wxString::FromUTF8(error->message);
            reason.Trim(true);
            m_message = wxString::Format("Error near line %d.\n", error->line) + "ERROR: " + reason + "\n";
        } else {
            m_message.clear();
        }
        m_message += "Parsing XML file failed. Probably syntax error in XML structures.\n"
                     "See log file: " + log.Path() + "\n";
        return false;
    }
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> owner(document, xmlFreeDoc);
    xmlNodePtr root = xmlDocGetRootElement(document);
    if (!root) {
        m_message = "Empty document\n";
        return false;
    }
    wxString version;
    if (xmlChar* text = xmlGetProp(root, BAD_CAST "xmi.version")) {
        version = Utf8ToLatin1(reinterpret_cast<const char*>(text));
        xmlFree(text);
    }
    if (version.empty()) {
        m_message = "No XMI version!\n";
        return false;
    }
    // A file that another tool's name heads, opened as a model, is read as
    // the import reads it: elements that cannot be placed are passed over
    // with a warning, not the whole file, and ids it repeats are not taken
    // for clashes. The program's own older files (its name in the header, or
    // no header) are read by the rules of its model files.
    const wxString exporter = HeaderExporter(root);
    const bool asImport = import || (!exporter.empty() && !IsOwnExporter(exporter));
    // The program's own files: its older model files (1.1, 1.2) and every
    // version its export writes.
    const bool accepted =
        asImport ? IsXmi1Version(version) : (version == "1.1" || version == "1.2" || version == "1.3");
    if (!accepted && version == "1.0") {
        m_message = "XMI 1.0 files of other tools are read by Tools > Import Model > Import XMI..., "
                    "not opened as models.\n";
        return false;
    }
    if (!accepted) {
        m_message = (import ? "Unsupported XMI version: " : "Unsupported internal XMI version: ") +
                    version + "\n";
        return false;
    }
    xmlNsPtr uml = nullptr;
    if (version != "1.0") {
        uml = xmlSearchNsByHref(document, root, BAD_CAST kUml14Namespace);
        if (!uml)
            uml = xmlSearchNsByHref(document, root, BAD_CAST(kUml14Namespace + 7));
    }
    xmlNodePtr content = root->children;
    while (content && xmlIsBlankNode(content))
        content = content->next;
    if (!content) {
        m_message = "Empty document\n";
        return true;
    }
    AX_PTask task;
    task.model = model;
    task.package = package;
    task.document = document;
    task.umlNamespace = uml;
    task.file = path;
    task.version = version;
    task.callerFlag = asImport || packageFile;
    task.foreign = asImport;
    task.openFiles = m_openFiles;
    task.managedPackages = m_managedPackages;
    std::unique_ptr<AX_XmiParserUML1x> reader = CreateXmi1Parser(version, task);
    if (!reader) {
        m_message = "NO PARSER FOR VERSION " + version + "\n";
        return false;
    }
    Status("Resolving XMI...");
    const std::size_t elementsBefore = asImport ? CountFiled(model->GetRoot()) : 0;
    bool ok = reader->Read(content);
    // A file of another tool names what went wrong in the user's terms; the
    // element path of the trace is for the tool's own model files.
    if (!ok)
        m_message = asImport ? "ERROR: " + reader->GetErrorText() + "\n"
                             : "ERROR: " + reader->GetErrorText() + "\nTRACE: " + reader->GetErrorTrace() + "\n";
    if (ok && asImport && CountFiled(model->GetRoot()) == elementsBefore) {
        // A file whose elements all stand where no reader looks is not a
        // success: nothing of it reached the model.
        m_message = (import ? "Nothing was imported: " : "Nothing was read: ") +
                    wxString("the file holds no element that this program reads.\n");
        ok = false;
    }
    m_warnings.insert(m_warnings.end(), task.warnings.begin(), task.warnings.end());
    m_leftOut.Add(task.leftOut);
    if (ok && !import && !IsOwnExporter(model->m_exporter)) {
        const wxString exporter = model->m_exporter.empty() ? wxString("another tool") : model->m_exporter;
        Prompt().MessageBox("This file was written by " + exporter +
                                ", not by Korvanta.\nWhen you save the model, it will be stored in "
                                "Korvanta's own format.\n",
                            "Information", wxOK | wxICON_INFORMATION);
        model->SetOldFormat(true);
    } else if (ok && !import) {
        // The versions after 4.x write XMI 1.x only as an export: such a file
        // (its header names the version and the build the reader found) is
        // told as what it is, not as a model of an older version.
        const wxString& written = model->m_exporterVersion;
        const bool export1x = task.buildNumber > 0 && ExporterMajorVersion(written) > 4 &&
                              written.Contains(wxString::Format("(build %d)", task.buildNumber));
        const wxString text =
            export1x
                ? "This model was exported as XMI " + version + " by Korvanta " + model->m_exporterVersion +
                      "\nWhen you save the model, it will be stored in Korvanta's own format.\n"
            : task.buildNumber < 600
                ? wxString::Format("This model was created with Korvanta 3.x (build %d)\nWhen you "
                                   "save the model, it will be stored in new format and\ncannot be "
                                   "loaded with version 3.x\n",
                                   task.buildNumber)
                : wxString::Format("This model was created with Korvanta 4.x (build %d)\nWhen you "
                                   "save the model, it will be stored in new format and\ncannot be "
                                   "loaded with versions 3.x or 4.x\n",
                                   task.buildNumber);
        Prompt().MessageBox(text, "Information", wxOK | wxICON_INFORMATION);
        model->SetOldFormat(true);
    }
    return ok;
}

bool AX_XmiManager::RefusedByXmlLayer(const std::string& bytes)
{
    AX_XmlParser parser{std::string(bytes)};
    const std::unique_ptr<AX_XmlDocument> document = parser.Parse();
    if (document && document->GetRoot())
        return false;
    m_message = wxString::Format("Error near line %d.\n", static_cast<int>(parser.GetLine())) +
                "ERROR: " + parser.GetErrorText() + "\nParsing XML file failed. File may be corrupted.\n";
    return true;
}

bool AX_XmiManager::OpenXmi1ModelFile(MModel* model, MPackage* package, bool packageFile,
                                      const wxString& path)
{
    m_message = "-";
    FileIo::PagedText text;
    if (!LockAndRead(model, package, path, text))
        return false;
    std::string bytes(text.Data() ? text.Data() : "", text.Size());
    text.Reset();
    return ReadXmi1Model(model, package, packageFile, path, bytes);
}

bool AX_XmiManager::ReadXmi1Model(MModel* model, MPackage* package, bool packageFile, const wxString& path,
                                  std::string& bytes)
{
    m_warnings.clear();
    m_leftOut.Clear();
    const bool ok = ReadXmi1(model, package, path, packageFile, false, bytes);
    // What a file of another tool left out is told as an import tells it.
    if (ok && (!m_warnings.empty() || !m_leftOut.IsEmpty()))
        ShowImportWarnings(path, false);
    if (ok && !m_leftOut.IsEmpty())
        m_notice = m_leftOut.Text();
    if (ok && model->IsOldFormat())
        OfferToOrganizeRelationships(*model);
    return ok;
}

void AX_XmiManager::OfferToOrganizeRelationships(MModel& model)
{
    if (Prompt().MessageBox("All relationships will be stored under their source element where "
                            "allowed.\nDo you wish to organize existing relationships?\n"
                            "(recommended)\n",
                            "Converting Old Model", wxYES_NO | wxICON_EXCLAMATION) != wxYES)
        return;
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    if (model.OrganizeRelationships(settings && settings->WantsDiagnostics()))
        Prompt().MessageBox("Relationships organized successfully.", "Done", wxOK | wxCENTRE);
}

bool AX_XmiManager::ImportXmi(MModel* model, MPackage* package, const wxString& path)
{
    OperationScope operation;
    if (!operation.MayProceed()) {
        m_message = "Another operation is working on the model; the file was not imported.\n";
        return false;
    }
    CurrentModelScope current(model);
    NativeXmiMode = false;
    m_warnings.clear();
    m_leftOut.Clear();
    // As an open, an import makes a block for nearly every element and text:
    // the pool is kept for this thread until the model is ready.
    MBlockPool::SharedHold pool;
    const ConnectionNotes notes(*model);
    const bool ok = ImportXmiFile(model, package, true, path);
    NativeXmiMode = true;
    if (ok) {
        model->ConnectAllRelationships();
        model->UpdateTypeNames();
    }
    if (ok && (!m_warnings.empty() || !m_leftOut.IsEmpty()))
        ShowImportWarnings(path, true);
    return ok;
}

void AX_XmiManager::ShowImportWarnings(const wxString& path, bool import) const
{
    // A box of a few lines: the rest is counted, not listed.
    constexpr std::size_t kShownWarnings = 20;
    wxString text = path + (import ? "\nwas imported with these warnings:\n\n" : "\nwas opened with these warnings:\n\n");
    if (!m_leftOut.IsEmpty())
        text << m_leftOut.Text() << "\n";
    for (std::size_t i = 0; i < m_warnings.size() && i < kShownWarnings; ++i)
        text << m_warnings[i] << "\n";
    if (m_warnings.size() > kShownWarnings)
        text << wxString::Format("... and %zu more\n", m_warnings.size() - kShownWarnings);
    // The status bar under the box says the same, not the read's last step.
    wxString status = path + (import ? " was imported with warnings" : " was opened with warnings");
    if (!m_leftOut.IsEmpty())
        status << ". " << m_leftOut.Text();
    Prompt().SetStatusText(status, 0);
    Prompt().MessageBox(text, import ? "XMI Import warnings" : "XMI Open warnings", wxOK | wxICON_WARNING);
}

bool AX_XmiManager::ImportXmiFile(MModel* model, MPackage* package, bool packageFile,
                                  const wxString& path)
{
    m_message = "-";
    if (!wxFileName::FileExists(path)) {
        errno = ENOENT;
        m_message = "Cannot open XMI file!\nError code: " + ErrorNumber(errno) + "\n";
        return false;
    }
    Status("Importing " + path);
    // Read as a model file is opened: into pages of the text's own, which
    // the parse decodes in place. The text then does not depend on what the
    // memory allocator holds after other readers ran, and no second copy of
    // the file is made.
    FileIo::PagedText text;
    {
        FileIo::Descriptor in(FileIo::Open(path, O_RDONLY));
        if (!in.IsOpen() || !FileIo::ReadWhole(in.Get(), text)) {
            m_message = "Cannot read XMI file. Errno: " + ErrorNumber(errno) + "\n";
            Status("Failed reading " + path);
            return false;
        }
    }
    if (std::string bytes; TakeXmi1Bytes(text, bytes))
        return ReadXmi1(model, package, path, packageFile, true, bytes);
    // What the file is, from its first elements, before the parse takes the text.
    const XmiFileShape shape = ProbeXmiFile(text.Data(), text.Size());
    // The import's own box ends on what the target holds now.
    if (IsUnreadXmi2(shape)) {
        m_message = NotReadText(shape);
        return false;
    }
    AX_XmlParser parser(std::move(text));
    std::unique_ptr<AX_XmlDocument> document = parser.Parse();
    if (!document || !document->GetRoot()) {
        m_message = wxString::Format("Error near line %d.\n", static_cast<int>(parser.GetLine())) +
                    "ERROR: " + parser.GetErrorText() +
                    "\nParsing XML file failed. File may be corrupted.\n";
        return false;
    }
    wxString version = document->GetRoot()->GetAttribute("xmi.version");
    if (version.empty())
        version = document->GetRoot()->GetAttribute("xmi:version");
    if (version.empty()) {
        m_message = "XMI version missing!\n";
        return false;
    }
    if (IsXmi1Version(version)) {
        // The start tag did not show the version, the parsed root does: the
        // file is read again for the XMI 1.x reader.
        document.reset();
        std::string bytes;
        if (!TextFile::ReadBytes(path, bytes)) {
            m_message = "Cannot read XMI file. Errno: " + ErrorNumber(errno) + "\n";
            Status("Failed reading " + path);
            return false;
        }
        return ReadXmi1(model, package, path, packageFile, true, bytes);
    }
    if (version == "2.0" || version == "2.1") {
        // Another tool's XMI 2.x file (its own model element as the root,
        // diagrams only, an empty frame) is named for what it is; nothing of
        // it is read.
        if (!shape.HasModelRecord(true)) {
            m_message = NotReadText(shape);
            return false;
        }
        const std::size_t elementsBefore = CountFiled(model->GetRoot());
        if (!ReadXmi2(model, package, path, version, packageFile, true, *document))
            return false;
        if (CountFiled(model->GetRoot()) == elementsBefore) {
            m_message = "Nothing was imported: the file is " + shape.Describe() +
                        ", and holds no element that this program reads.\n";
            return false;
        }
        return true;
    }
    m_message = "Unsupported XMI version: " + version + "\n";
    return false;
}

bool AX_XmiManager::ImportXmi1File(MModel* model, MPackage* package, bool packageFile,
                                   const wxString& path)
{
    m_message = "-";
    std::string bytes;
    if (!TextFile::ReadBytes(path, bytes)) {
        m_message = "Cannot open XMI file!\nError code: " + ErrorNumber(errno) + "\n";
        return false;
    }
    Status("Importing " + path);
    return ReadXmi1(model, package, path, packageFile, true, bytes);
}

// --- saving ---

bool AX_XmiManager::PrepareOutput(XmlStreamWriter& output)
{
    // Room for the pieces a save hands to its cache file at a time.
    constexpr std::size_t kFirstRoom = 96 * 1024;
    bool ok = true;
    try {
        output.Reserve(kFirstRoom);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok)
        m_message = "XmlDoc memory alloc problem.";
    return ok;
}

bool AX_XmiManager::RunWriter(AX_XmiGeneratorUML2x& writer, AX_PITask& task)
{
    bool ok = writer.Run();
    if (ok && !task.output->Finish()) {
        ok = false;
        if (task.errorText.empty())
            task.errorText = "XML elements were written out of order";
    }
    if (!ok)
        m_message = "ERROR: " + task.errorText + "\nTRACE: " + task.traceText + "\n";
    return ok;
}

bool AX_XmiManager::SaveModel(MModel* model, MPackage* package, const wxString& path,
                              bool packageFile, bool copy)
{
    OperationScope operation;
    if (!operation.MayProceed()) {
        m_message = "Another operation is working on the model; the file was not saved.\n";
        return false;
    }
    CurrentModelScope current(model);
    Prompt().Yield();
    model->m_shortDescription = "Korvanta Model (" + model->GetProperties().modelName + ")";
    model->m_notice = "modified: " + Clock::Now().Format("%Y%m%d-%H:%M:%S");
    const wxString kept = model->m_shortDescription;
    if (packageFile && !copy)
        model->m_shortDescription = "Korvanta Managed Package (" + model->GetProperties().modelName +
                                    ", " + wxFileName(model->GetFileName()).GetFullName() + ")";
    NativeXmiMode = true;
    const bool ok = copy ? ExportXmi2File(model, package, path, "2.1", true)
                         : SaveModelFile(model, package, packageFile, path);
    model->m_shortDescription = kept;
    return ok;
}

bool AX_XmiManager::SaveManagedPackages(MModel* model, MPackage* package)
{
    for (MElement* member : package->m_members) {
        if (member->m_kind != MKind::Package)
            continue;
        auto* sub = static_cast<MPackage*>(member);
        if (sub->m_managed && !sub->m_readOnly && sub->m_loaded) {
            AX_XmiManager manager;
            if (!manager.SaveModel(model, sub, ExpandMPacksPath(sub->m_packageFile), true,
                                   false)) {
                m_message = manager.GetMessage();
                return false;
            }
            ++m_packagesWritten;
            // What the package files could not store is told once, for the
            // whole save.
            for (const MElement* element : manager.UnstorableElements())
                if (std::find(m_unstorable.begin(), m_unstorable.end(), element) == m_unstorable.end())
                    m_unstorable.push_back(element);
            m_unstorableElsewhere = m_unstorableElsewhere || manager.UnstorableElsewhere();
            m_notice = AX_XmiGeneratorUML2x::UnstorableNoticeFor(m_unstorable, m_unstorableElsewhere);
        }
        if (!SaveManagedPackages(model, sub))
            return false;
    }
    return true;
}

bool AX_XmiManager::SaveModelFile(MModel* model, MPackage* package, bool packageFile,
                                  const wxString& path)
{
    if (package->m_readOnly) {
        // The file itself is never written, only the writable managed
        // packages below it. A read-only package file is passed over as the
        // model is saved; a model file of which nothing at all was saved is a
        // failure the caller must not be told otherwise.
        m_packagesWritten = 0;
        if (!SaveManagedPackages(model, package))
            return false;
        if (packageFile || m_packagesWritten > 0)
            return true;
        m_message = "Nothing was written: the model file and all its managed subpackages "
                    "are READ-ONLY!\nFile: " + CharacterRule::VisibleName(path) + "\n";
        Status("Write failed: " + path);
        return false;
    }
    m_message = "-";
    XmlStreamWriter output;
    if (!PrepareOutput(output))
        return false;
    // The document goes straight into the cache file as it is made; the model
    // file is replaced only once the cache file is complete and on disk.
    const wxString target = LinkTarget(path);
    mode_t mode = 0;
    struct stat existing {};
    const bool replacing = FileIo::Operations().PathStatus(target.utf8_str(), existing) == 0;
    if (replacing)
        mode = existing.st_mode & 07777;
    // Beside the file the path leads to, so that the rename stays inside its
    // file system when the path is a link to another one.
    const wxString cacheName = CacheFileName(target);
    // A newer whole save that an interrupted save left there is kept under a
    // name of its own, never removed to make room for this one: the user has
    // not chosen between the two.
    if (const wxString left = LeftSavePath(target); !left.empty()) {
        const wxString kept = FreeNameBeside(target, "interrupted-save");
        if (!FileIo::Rename(left, kept)) {
            m_message = "Writing XMI file failed!\nThe newer save left in " + left +
                        " could not be kept as " + kept + "\nError code: " + ErrorNumber(errno) +
                        "\n";
            return false;
        }
    }
    CacheFile cache(cacheName);
    auto cacheFailed = [&] {
        m_message = "Writing XMI file failed!\nCache file: " + CharacterRule::VisibleName(cacheName) +
                    "\nError code: " + ErrorNumber(errno) + "\n";
        return false;
    };
    if (!cache.Create(replacing ? &mode : nullptr))
        return cacheFailed();
    output.SendTo(cache.Descriptor());
    AX_PITask task;
    task.model = model;
    task.package = package;
    task.output = &output;
    task.file = path;
    task.version = "2.1";
    task.packageFile = packageFile;
    std::unique_ptr<AX_XmiGeneratorUML2x> writer = CreateXmi2Generator("2.1", task);
    if (!RunWriter(*writer, task))
        return false;
    m_notice = writer->UnstorableTextNotice();
    m_unstorable = writer->UnstorableElements();
    m_unstorableElsewhere = writer->UnstorableElsewhere();
    if (output.SendError() != 0) {
        errno = output.SendError();
        return cacheFailed();
    }
    if (!cache.Flush())
        return cacheFailed();

    // The model file is replaced only while this model holds its lock, so no
    // other program is writing it. A held handle of another file (the model
    // was given a new path) is let go, whether or not the caller marked the
    // path as changed.
    if (package->m_lockHandle != -1 &&
        (package->m_fileChanged || !FileIo::DescribesFile(package->m_lockHandle, path))) {
        if (!CloseModelFile(model, package->m_lockHandle))
            return false;
        package->m_lockHandle = -1;
        package->m_fileChanged = false;
    }
    if (package->m_lockHandle == -1) {
        int handle = -1;
        if (!OpenFileForWrite(handle, model, path))
            return false;
        package->m_lockHandle = handle;
    }
    Status("Writing " + path);
    bool ok = true;
    if (!PrepareForWriting(package->m_lockHandle)) {
        const int answer = Prompt().MessageBox(
            "Model file lock is no more acquired!\nFile: " + CharacterRule::VisibleName(path) +
                "\n\nWould you like to try to force writing?\n",
            "XMI Save Locking Failure", wxYES_NO | wxICON_EXCLAMATION);
        ok = false;
        if (answer == wxYES) {
            model->RemoveOpenFile(package->m_lockHandle);
            FileIo::Close(package->m_lockHandle);
            package->m_lockHandle = -1;
            package->m_fileChanged = false;
            int handle = -1;
            if (OpenFileForWrite(handle, model, path)) {
                package->m_lockHandle = handle;
                ok = PrepareForWriting(handle);
            }
        }
        if (!ok)
            cache.Keep();
    }
    int replaced = -1;
    if (ok && !cache.ReplaceFile(target, replaced)) {
        ok = false;
        cache.Keep();
        m_message = "Completing XMI file write failed!\nError code: " + ErrorNumber(errno) +
                    "\nCache file: " + CharacterRule::VisibleName(cacheName) + "\n";
    }
    if (replaced >= 0) {
        // The lock moves to the new file; the old one is no longer at the path.
        model->RemoveOpenFile(package->m_lockHandle);
        FileIo::Close(package->m_lockHandle);
        package->m_lockHandle = replaced;
        model->AddOpenFile(replaced);
        if (!SyncFolder(target)) {
            ok = false;
            m_message = "Completing XMI file write failed!\nError code: " + ErrorNumber(errno) + "\n";
        }
    }
    Status(ok ? "Wrote " + path : "Write failed: " + path);
    return ok;
}

// --- export ---

bool AX_XmiManager::ExportXmi(MModel* model, MPackage* package, const wxString& path,
                              const wxString& version)
{
    OperationScope operation;
    if (!operation.MayProceed()) {
        m_message = "Another operation is working on the model; nothing was exported.\n";
        return false;
    }
    CurrentModelScope current(model);
    model->m_shortDescription = "Korvanta Model (" + model->GetProperties().modelName + ")";
    model->m_notice = "modified: " + Clock::Now().Format("%Y%m%d-%H:%M:%S");
    NativeXmiMode = false;
    const bool ok = ExportXmi2File(model, package, path, version, false);
    NativeXmiMode = true;
    return ok;
}

bool AX_XmiManager::ExportXmi2File(MModel* model, MPackage* package, const wxString& path,
                                   const wxString& version, bool force)
{
    m_message = "-";
    if (!force && IsXmi1Version(version))
        return ExportXmi1File(model, package, path, version);
    XmlStreamWriter output;
    if (!PrepareOutput(output))
        return false;
    AX_PITask task;
    task.model = model;
    task.package = package;
    task.output = &output;
    task.file = path;
    task.version = version;
    task.foreign = true;
    std::unique_ptr<AX_XmiGeneratorUML2x> writer = CreateXmi2Generator(force ? "2.1" : version, task);
    if (!RunWriter(*writer, task))
        return false;
    m_notice = writer->UnstorableTextNotice();
    m_unstorable = writer->UnstorableElements();
    m_unstorableElsewhere = writer->UnstorableElsewhere();
    const wxString label = "XMI " + version;
    Status("Exporting " + label + " file " + path);
    const std::string bytes = output.TakeBytes();
    // Written beside the target and renamed over it: an export that fails or
    // is cut short leaves the file it would have replaced whole.
    const bool ok =
        FileIo::ReplaceFile(path, bytes, force ? FileIo::kCopyRoad : FileIo::kExportRoad);
    if (!ok)
        m_message = "Exporting " + label + " file failed!\nFile: " + CharacterRule::VisibleName(path) +
                    "\nError code: " + ErrorNumber(errno) + "\n";
    Status(ok ? "Exported " + label + " file " + path : "Export failed: " + path);
    return ok;
}

bool AX_XmiManager::ExportXmi1File(MModel* model, MPackage* package, const wxString& path,
                                   const wxString& version)
{
    m_message = "-";
    TranslationLog log;
    Status("Exporting " + path);
    xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> owner(document, xmlFreeDoc);
    xmlNodePtr root = xmlNewDocNode(document, nullptr, BAD_CAST "XMI", nullptr);
    xmlDocSetRootElement(document, root);
    xmlNsPtr uml = xmlNewNs(root, BAD_CAST kUml15Namespace, BAD_CAST "UML");
    xmlSetProp(root, BAD_CAST "xmi.version", BAD_CAST version.utf8_str().data());
    AX_PTask task;
    task.model = model;
    task.package = package;
    task.document = document;
    task.umlNamespace = uml;
    task.file = path;
    task.version = version;
    task.foreign = true;
    std::unique_ptr<AX_XmiGeneratorUML1x> writer = CreateXmi1Generator(version, task);
    if (!writer) {
        m_message = "NO GENERATOR FOR XMI VERSION " + version + "\n";
        return false;
    }
    if (!writer->Write(root)) {
        m_message = "ERROR: " + writer->GetErrorText() + "\nTRACE: " + writer->GetErrorTrace() + "\n";
        return false;
    }
    if (!xmlDocGetRootElement(document)) {
        m_message = "Empty document\n";
        return false;
    }
    xmlChar* dumped = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(document, &dumped, &size, "UTF-8", 1);
    const std::string text = TextFile::ToCrLf(std::string(reinterpret_cast<const char*>(dumped), size));
    xmlFree(dumped);
    // Written beside the target and renamed over it: an export that fails or
    // is cut short leaves the file it would have replaced whole, and the new
    // file keeps the permission bits of the one it replaces.
    bool created = false;
    const bool ok = FileIo::ReplaceFile(path, text, FileIo::kExportRoad, true, &created);
    if (!ok)
        m_message = (created ? "Writing XMI file to disk failed!\nError code: "
                             : "Cannot create XMI file!\nError code: ") +
                    ErrorNumber(errno) + "\n";
    return ok;
}
