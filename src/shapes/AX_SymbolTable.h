#pragma once
// The registry of shape prototypes: one entry per palette tool, with the
// prototype shape copied when the user places a new shape, the node kind of
// the tool's name and the command id of the tool. Ids are given in the order
// of appending, from the first tool id upward. The registry also holds the
// code tables of node kinds and line kinds that diagrams store.

#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxShape;

// The kinds of node shapes; stored in diagram records, so the numbers never
// change. 13, 21 and 28 are not used.
namespace SymbolKind {
enum : int {
    None = 0,
    Actor = 1,
    UseCase = 2,
    SystemBoundary = 3,
    Class = 4,
    Interface = 5,
    Object = 6,
    Package = 7,
    InitialState = 8,
    FinalState = 9,
    ShallowHistory = 10,
    State = 11,
    Action = 12,
    Component = 14,
    Choice = 15,
    HorizontalFork = 16,
    VerticalFork = 17,
    Node = 18,
    Collaboration = 19,
    DeepHistory = 20,
    Junction = 22,
    Part = 23,
    Activity = 24,
    AcceptEventAction = 25,
    TimeEventAction = 26,
    SendSignalAction = 27,
    Terminate = 29,
    EntryPoint = 30,
    ExitPoint = 31,
    DecisionNode = 32,
    InitialNode = 33,
    ActivityFinal = 34,
    FlowFinal = 35,
    CombinedFragment = 36,
    Stop = 37,
    InteractionUse = 38,
    ObjectNode = 39,
    Artifact = 40,
};
}

// The kinds of line shapes, from the name of a line tool. 4 and 5 are not
// used.
namespace LineKind {
enum : int {
    None = 0,
    NoteLink = 1,
    Dependency = 2,
    Association = 3,
    Generalization = 6,
    Realization = 7,
    Message = 8,
    SelfMessage = 9,
    ReturnMessage = 10,
    CreateMessage = 11,
    DestroyMessage = 12,
    Transition = 13,
    Link = 14,
    NestingLink = 15,
    CommunicationPath = 16,
    ControlFlow = 17,
    ObjectFlow = 18,
};
}

// One tool: its name, its prototype (owned) and the ids given to it.
class AX_Symbol : public wxObject
{
public:
    // The node kind is that of the tool name; the tool id is 0 until the
    // entry is appended to a registry.
    AX_Symbol(const wxString& toolName, wxShape* prototype);
    ~AX_Symbol() override;
    AX_Symbol(const AX_Symbol&) = delete;
    AX_Symbol& operator=(const AX_Symbol&) = delete;

    const wxString& GetToolName() const { return m_toolName; }
    wxShape* GetPrototype() const { return m_prototype.get(); }
    int GetSymbolKind() const { return m_symbolKind; }
    int GetToolId() const { return m_toolId; }

private:
    friend class AX_SymbolTable;

    wxString m_toolName;
    std::unique_ptr<wxShape> m_prototype;
    int m_symbolKind;
    int m_toolId = 0;
};

class AX_SymbolTable : public wxObject
{
public:
    explicit AX_SymbolTable(int firstToolId);
    ~AX_SymbolTable() override;
    AX_SymbolTable(const AX_SymbolTable&) = delete;
    AX_SymbolTable& operator=(const AX_SymbolTable&) = delete;

    // Takes ownership; the entry gets the next tool id.
    void Append(AX_Symbol* symbol);
    // Deletes every entry; ids start again from the first tool id.
    void Clear();
    // The first entry of exactly that tool name (case counts); null when none.
    AX_Symbol* FindByName(const wxString& toolName) const;
    // The first entry of that node kind; null when none.
    AX_Symbol* FindByKind(int symbolKind) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    AX_Symbol* GetAt(int index) const { return m_entries.at(index).get(); }

    int GetFirstToolId() const { return m_firstToolId; }
    int GetNextToolId() const { return m_nextToolId; }

    // "Unknown" for a code without a name.
    static const wxString& GetKindName(int symbolKind);
    // 0 for a text that is no kind name (case counts).
    static int GetKindCode(const wxString& name);
    // The line kind of a line tool's name; 0 for any other text.
    static int GetLineKind(const wxString& toolName);
    // Whether a deep copy of a shape of the kind keeps its element's name.
    static bool KeepsNameOnCopy(int symbolKind);

private:
    std::vector<std::unique_ptr<AX_Symbol>> m_entries;
    int m_firstToolId;
    int m_nextToolId;
};
