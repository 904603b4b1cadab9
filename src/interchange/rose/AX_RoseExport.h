#pragma once
// Writes one package of the open model, with everything below it, as a Rose
// petal model file (.mdl): the Petal and Design frame, packages, classifiers,
// members and relationships, collaborations as mechanisms, state machines,
// and the diagrams with their views. The whole text is built in memory and
// written in one step at the end. The exporter reads the model and never
// changes it; one exporter serves one export.

#include "model/MGeometry.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class MAssociation;
class MAssociationEnd;
class MContainer;
class MDiagram;
class MDiagramItem;
class MElement;
class MModel;
class MPackage;

class AX_RoseExport
{
public:
    AX_RoseExport();
    ~AX_RoseExport();
    AX_RoseExport(const AX_RoseExport&) = delete;
    AX_RoseExport& operator=(const AX_RoseExport&) = delete;

    // True when the text was built and written; the warnings text stays
    // readable afterwards.
    bool Export(MPackage* package, const wxString& path);
    // Builds the whole text (header, Design object); always true.
    bool WritePetal(MPackage* package);

    const wxString& Output() const { return m_output; }
    const wxString& Warnings() const { return m_warnings; }
    // The text as the file holds it: CR LF line ends, windows-1252 bytes when
    // that code page holds every character; otherwise the first Windows
    // character set that holds them all, named by "charSet" in the header
    // (134 for simplified Chinese). A character no single one can hold
    // becomes "?" in windows-1252 and is noted once in the warnings text.
    std::string FileBytes();

    // --- the writer ---
    void Append(const wxString& text);
    void BeginObject(const wxString& classWord, const wxString& name);
    void BeginPlainObject(const wxString& classWord);
    void BeginModule(const wxString& name);
    void BeginView(const wxString& classWord, const wxString& typeText, const wxString& name,
                   const wxString& reference, bool withName);
    void WriteString(const wxString& property, const wxString& value);
    // An unquoted value; nothing is written for an empty one.
    void WriteValue(const wxString& property, const wxString& value);
    void BeginList(const wxString& property, const wxString& listClass);
    void WriteName(const wxString& property);
    void WriteLine(const wxString& text);
    void EndObject();

    static wxString Pad(const wxString& text, size_t width);
    static wxString VisibilityText(int visibility);
    static wxString ConcurrencyText(int concurrency);
    static wxString ScaleValue(int value);
    static wxString ScalePoint(int x, int y);
    wxString NextUnnamed();
    // The quid of an element's uuid: made at the first request and kept.
    // The key "NEW" stands for an object of no element of its own (links,
    // events, actions, nested state machines): each such request makes a
    // fresh quid, since a quid is the unique id of one petal object and a
    // reader takes a second object of one quid for the same element.
    wxString Quid(const wxString& key);
    wxString Quidu(const wxString& key) { return Quid(key); }
    wxString NewViewRef(const wxString& key);
    wxString ViewRef(const wxString& key) const;
    // A documentation or label text as a property value; the line count,
    // when asked for, is set to the number of lines.
    wxString FormatText(const wxString& text, wxString* lineCount = nullptr) const;

    // Sets the date that seeds the quids (Export takes the clock's).
    void SeedQuids(const wxDateTime& when);

    // --- packages, classifiers, members and relationships ---
    void WritePackage(const MPackage& package, const wxString& displayName);
    void WriteClassifier(const MElement& element);
    void WriteMembers(const MElement& element);
    void WriteParameters(const MElement& element);
    void CollectAssociations(const MContainer& container, std::vector<const MElement*>& list);
    void WriteGeneralizations(const MElement& element);
    void WriteInheritance(const MElement& relationship);
    void WriteDependencies(const MElement& element, const wxString& ownerClassWord);
    void WriteDependency(const MElement& relationship, const wxString& ownerClassWord);
    void WriteAssociation(const MElement& association);
    void WriteRole(const MAssociationEnd& end);

    // --- collaborations, messages and state machines ---
    void WriteMechanism(const MContainer& collaboration);
    // The mechanisms of the collaborations a use case, class, actor or
    // component owns, in a "logical_models" list of its object: the
    // interaction diagrams in its presentations name them.
    void WriteOwnedMechanisms(const MContainer& owner);
    void WriteObject(const MContainer& collaboration, const MElement& object);
    bool IsDrawnReversed(const MContainer& collaboration, const MElement* source, const MElement* target) const;
    void WriteLink(const MElement& object, const wxString& otherUuid, const std::vector<const MElement*>& messages);
    void WriteStateMachine(const MContainer& container);
    void WriteState(const MElement& stateMachine, const MElement& state);
    void WriteTransition(const MElement& state, const MElement& transition);

    // --- diagrams ---
    // The diagrams of a package or classifier of the kinds a petal file carries.
    void WritePresentations(const MContainer& container);
    void WriteStateDiagrams(const MContainer& stateMachine);
    void WriteDiagram(const MDiagram& diagram);
    void WriteNodeView(const MDiagram& diagram, const MDiagramItem& record);
    void WriteObjectView(const MDiagram& diagram, const MDiagramItem& record);
    void WriteDestructionMarker(const MDiagram& diagram, const MDiagramItem& record);
    void WriteNoteView(const MDiagram& diagram, const MDiagramItem& record);
    void WriteStateView(const MDiagram& diagram, const MDiagramItem& record);
    void WriteLineView(const MDiagram& diagram, const MDiagramItem& record);
    void WriteRoleView(const MDiagramItem& record, const MAssociationEnd& end, const wxString& associationReference,
                       bool firstEnd);
    // The points of one role of an association line: with two points or
    // more, the middle of the middle segment and the points from there to
    // the role's end.
    static void SplitRolePoints(const std::vector<MPoint>& points, std::vector<MPoint>& rolePoints, bool secondEnd);
    void WriteRelationshipView(const MDiagram& diagram, const MDiagramItem& record);
    void WriteMessageView(const MDiagram& diagram, const MDiagramItem& record);
    // The "label" property of a view: an ItemLabel with the view's reference,
    // location, line count and text, and the optional parts asked for.
    enum LabelParts { kLabelFill = 1, kLabelAnchor = 2, kLabelJustify = 4 };
    void WriteItemLabel(const wxString& reference, const wxString& location, const wxString& lines,
                        const wxString& label, const char* maxWidth, int parts);

private:
    // The relationships attached to the element that it is the source of, of
    // one kind, that exist, are generated and were not written yet.
    std::vector<const MElement*> SourceRelationships(const MElement& element, int kind) const;
    const MElement* Find(const wxString& uuid) const;

    MModel* m_model = nullptr;

    wxString m_output;
    // Where the header object's properties end: the character set goes there.
    size_t m_headerEnd = wxString::npos;
    wxString m_warnings;
    int m_indent = 0;
    int m_sameLine = 0;
    bool m_componentView = false;
    int m_yearDigit = 3;
    long m_messageOrdinal = 0;
    long m_unnamed = 0;
    unsigned long m_quidCounter = 0;
    long m_viewRefCounter = 1;

    std::unordered_map<wxString, wxString> m_quids;
    std::unordered_map<wxString, wxString> m_viewRefs;
    std::unordered_map<wxString, wxString> m_messageOrdinals;
    std::unordered_set<const MElement*> m_writtenRelationships;
    // The uuids of the associations the file holds, known before the first
    // diagram is written: a line may show one written further on.
    std::unordered_set<wxString> m_exportedAssociations;
    void CollectExportedAssociations(const MPackage& package);
};
