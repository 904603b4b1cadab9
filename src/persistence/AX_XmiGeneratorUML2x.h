#pragma once
// The frame of every XMI 2.x document the system writes: the "xmi:XMI" root with
// its namespaces, the documentation element, the content (written by the
// derived writer through WriteTopElement) and the tool's extension with the
// profile container and the diagram part. It also keeps the first error of a
// save with its trace.

#include "persistence/XmiMetaRecords.h"
#include "persistence/XmlStreamWriter.h"
#include "persistence/XmlText.h"

#include <wx/string.h>

#include <unordered_set>
#include <vector>

class MElement;
struct AX_PITask;

class AX_XmiGeneratorUML2x
{
public:
    explicit AX_XmiGeneratorUML2x(AX_PITask* task) : m_task(task) {}
    virtual ~AX_XmiGeneratorUML2x() = default;
    AX_XmiGeneratorUML2x(const AX_XmiGeneratorUML2x&) = delete;
    AX_XmiGeneratorUML2x& operator=(const AX_XmiGeneratorUML2x&) = delete;

    // The maker's contact address written into every document (empty: none).
    static wxString s_contact;

    // Writes one whole document into the task's output.
    virtual bool Run();
    virtual bool WriteDocument();
    virtual bool WriteContent(XmlStreamNode root);
    virtual bool WriteExtension(XmlStreamNode root);
    virtual bool WriteProfileContainer(XmlStreamNode extension);
    virtual bool WriteTopElement(XmlStreamNode parent) = 0;

    // Records a failure of the save (only the first one stays).
    void ReportGenerationError(const wxString& message, const MElement* element);
    // The element name under which a record is written inside its owner.
    const char* ContainmentName(const MElement* element) const;

    AX_PITask& Task() const { return *m_task; }

    // After Run: what the user is told when texts held characters that no
    // model file can store, written as U+FFFD, and which elements held them;
    // empty when none did.
    const wxString& UnstorableTextNotice() const { return m_unstorableNotice; }
    // After Run: every element named in that notice, in the order named, and
    // whether characters were replaced outside every element's record.
    const std::vector<const MElement*>& UnstorableElements() const { return m_unstorableOrder; }
    bool UnstorableElsewhere() const { return m_unstorableElsewhere; }
    // Takes into this run's notice what a file written during it (a managed
    // package saved beside the model) could not store, so that one save
    // tells it once.
    void AdoptUnstorable(const std::vector<const MElement*>& elements, bool elsewhere);
    // The notice for those elements; empty when there is nothing to tell.
    static wxString UnstorableNoticeFor(const std::vector<const MElement*>& elements,
                                        bool elsewhere);

protected:
    // Records a message without a trace, when no error is recorded yet.
    void RecordError(const wxString& message);
    // Appends an attribute unless the value is empty.
    static void AddAttribute(XmlStreamNode node, const char* name, const wxString& value);
    static void AddAttribute(XmlStreamNode node, const char* name, const MText& value);
    static void AddAttribute(XmlStreamNode node, const char* name, const char* value);
    void ClearCollections();
    // The owner of an element by its owner uuid; the last one found is kept,
    // since siblings follow each other.
    const MElement* OwnerOf(const MElement& element) const;

    // Names the element whose record was just written as holding such
    // characters when more of them were written since the last element named.
    void NoteReplacedCharacters(const MElement* element);

    AX_PITask* m_task;
    std::vector<wxString> m_stereotypeUses;
    std::vector<MElement*> m_profileItems;
    std::vector<MElement*> m_diagrams;
    XmiMetaRecords m_metaElements;
    mutable MText m_ownerUuid;
    mutable const MElement* m_owner = nullptr;

private:
    const XmlReplacementCounter* m_replacements = nullptr;
    std::size_t m_notedReplacements = 0;
    // Every element named, and the first few in the order they were named.
    std::unordered_set<const MElement*> m_unstorableElements;
    std::vector<const MElement*> m_unstorableOrder;
    bool m_unstorableElsewhere = false;
    wxString m_unstorableNotice;
};
