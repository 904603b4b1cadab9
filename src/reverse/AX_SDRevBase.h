#pragma once
// Call analysis: reads the body of an operation of a model class and records
// the calls on objects the model knows (own operations, parameters, locals
// declared with a model class, attributes and association ends of the class
// and its bases) and the loops around them. A call that reaches an operation
// of a model class reads that operation's body in turn, so the records follow
// the calls down through the model's code; a call's record comes before the
// records of the body it leads into. The same reading collects the type names
// a class uses, from which reverse engineering makes dependencies. The
// analysis looks at tokens, not at a syntax tree.

#include "model/MObjectStack.h"
#include "reverse/AX_LexScan.h"
#include "reverse/AX_SDMatrix.h"

#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class AX_ModelManager;
class AX_RelationsTable;
class MClass;
class MElement;
class MOperation;
class MParameter;

// The association member that code generation makes in class `cls` for the
// far end of the relationship: its name (attribute prefix and role, or "the"
// and the far class's name) and the far class's name; both empty when the
// relationship is no association or communication path at the class.
void GetAssociationMemberNames(const AX_ModelManager& models, const MClass& cls,
                               MElement& relationship, wxString& name, wxString& typeName);

class AX_SDRevBase
{
public:
    // The source file that holds the operation bodies of a class (the
    // implementation file of C++ and C, the one file of the other languages).
    using SourcePathFn = std::function<wxString(const MClass&)>;

    AX_SDRevBase(const AX_ModelManager* models, SourcePathFn sourcePath);
    virtual ~AX_SDRevBase();
    AX_SDRevBase(const AX_SDRevBase&) = delete;
    AX_SDRevBase& operator=(const AX_SDRevBase&) = delete;

    // Analyses the operation and fills the list with the call records in
    // order; they stay owned by the analyser.
    virtual void TraceOperation(MClass& cls, MOperation& operation,
                                std::vector<const AX_SDMatrix::CallRec*>& calls);
    // Records the type names the class uses and adds every use recorded so
    // far to the relationship table.
    virtual void CollectDependencies(MClass& cls, AX_RelationsTable& table);
    // The one-character tokens the body readers pass over.
    virtual wxString Delimiters() const = 0;
    // Reads a member call after an object name; true when one was read.
    virtual bool ReadMemberCall(wxString& operationName, wxString& argumentText) = 0;
    // Recognises a loop at the current token; true when one was read. Reading
    // then goes on with the loop's body; `endPosition` is where it ends.
    virtual bool ReadLoop(wxString& keyword, wxString& condition, int& endPosition) = 0;

    // The number the next loop found takes (loops are numbered across the
    // whole program run).
    static int PeekNextLoopNumber();

    const AX_SDMatrix& Matrix() const { return m_matrix; }
    // Whether the operation has a body to read: in the model, between the
    // markers of its class's source file, or kept by an import.
    bool FindsMethodBody(MClass& cls, MOperation& operation) const;

protected:
    struct LoopRec
    {
        int number;
        int endPosition;
    };

    void AnalyzeOperation(MClass& cls, MOperation& operation, MOperation* caller);
    void TraceCall(MClass& cls, MOperation& operation, const wxString& objectName,
                   const wxString& typeName, bool ownCall);
    void TraceInheritedMemberCall(MClass& cls, MClass& searched, MOperation& operation, int depth,
                                  const wxString& word, std::map<wxString, bool>& visited);
    bool TraceMemberCall(MClass& cls, MClass& searched, MOperation& operation, const wxString& word);
    // Closes the loops of the body being read that end before the reading
    // position.
    void CloseEndedLoops(MClass& cls);
    // Closes every loop the body being read still holds open.
    void CloseBodyLoops(MClass& cls);
    wxString PeekArguments();
    static bool IsMatchingCall(const MOperation& operation, const wxString& name,
                               const wxString& argumentText);
    void CollectOperations(MClass& cls, std::vector<MOperation*>& operations) const;
    wxString GetMethodBody(MClass& cls, MOperation& operation) const;
    // The body between the operation's user-block markers in the class's
    // source file; empty without one.
    wxString BodyFromSourceFile(MClass& cls, MOperation& operation) const;
    void CollectClassUses(MClass& cls);
    void CollectOperationUses(MClass& cls, MOperation& operation);
    void AddUse(const wxString& caller, const wxString& name) { m_matrix.AddUse(caller, name); }
    // The model class or interface of that name, or null.
    MClass* FindModelClass(const wxString& name) const;
    bool IsDelimiterToken(const wxString& token) const;
    // The loop reader of both languages; the condition of a loop without one
    // is `noCondition`.
    bool ReadLoopFrom(const wxString& noCondition, wxString& keyword, wxString& condition,
                      int& endPosition);

    const AX_ModelManager* m_models;
    SourcePathFn m_sourcePath;
    AX_SDMatrix m_matrix;
    AX_LexScan m_scanner;
    std::vector<LoopRec> m_openLoops;
    // The loops below this index belong to the bodies that called the one
    // being read.
    size_t m_loopBase = 0;
    ObjectStack m_callStack;
};
