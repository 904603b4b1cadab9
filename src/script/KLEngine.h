#pragma once
// The executor of KorvantaScript: runs a parsed program (KLCode) once against
// the model of a model manager. It keeps the scopes (thunks) with their
// variables, evaluates operands, expressions and conditions, calls subs,
// writes the print output to the output file and keeps the first runtime
// error with its line. Its model-access layer (KLEngineModel.cpp) turns
// element variables and "variable.property" operands into model elements,
// reads and sets their properties, hands out element lists and creates,
// copies and removes elements.

#include "script/KLCode.h"
#include "script/ScriptLimits.h"
#include "script/Thunk.h"

#include <wx/string.h>

#include <cstdio>
#include <memory>
#include <vector>

class AX_ModelManager;
class MElement;
class MModel;

class KLEngine
{
public:
    // The manager's current model is the one the script works on.
    KLEngine(AX_ModelManager& manager, const wxString& startUuid, KLCode& code,
             const ScriptLimits& limits = ScriptLimits());
    ~KLEngine();
    KLEngine(const KLEngine&) = delete;
    KLEngine& operator=(const KLEngine&) = delete;

    // Runs the program once; false after a runtime error. The output file is
    // closed when it returns.
    bool Execute();

    const wxString& GetError() const { return m_error; }
    int GetErrorLine() const { return m_errorLine; }
    // The output file chosen by the run; empty when none was opened.
    const wxString& GetOutputFileName() const { return m_outputFileName; }

    // --- small operations on values ---
    // Drops a leading and then a trailing double quote of a text longer than
    // one character.
    static void Unquote(wxString& text);
    // Empty, or only digits, "+" and "-".
    static bool IsNumberText(const wxString& text);
    static wxString BoolText(bool flag) { return flag ? "1" : "0"; }
    static bool IsTrueText(const wxString& text) { return text == wxS("TRUE"); }
    // The part before the first full stop (the whole text without one).
    static wxString BaseName(const wxString& operand);

private:
    // --- statements ---
    bool RunStatement(BaseOp* node);
    bool RunBlock(OpList& list);
    bool CallSub(SubDef& sub, std::vector<std::unique_ptr<Symbol>> arguments);
    bool RunVar(VarOp& node);
    bool RunSet(SetOp& node);
    bool RunRemove(RemoveOp& node);
    bool RunFor(ForOp& node);
    bool RunIf(IfOp& node);
    bool EvalCondition(IsOp& node);
    bool RunDowncast(DowncastOp& node);
    bool RunCall(CallOp& node);
    bool RunPrint(PrintOp& node);

    // --- values ---
    bool Evaluate(const wxString& operand, wxString& value);
    bool EvalExpression(const Symbol* target, const std::vector<ExprTerm>& terms, wxString& value);
    // Fails with "Type '%s' not expected here" for a type name.
    bool CheckNotType(const wxString& operand);
    // A value within the length limit; else the error.
    bool CheckLength(size_t length);

    // --- scopes ---
    bool PushThunk(const void* runs, bool boundary);
    void PopThunk();
    void AddSymbol(std::unique_ptr<Symbol> symbol);
    void RemoveSymbol(const Symbol* symbol);
    Symbol* FindSymbol(const wxString& name) const;
    Symbol* FindLocalSymbol(const wxString& name) const;
    bool SetSymbolValue(const wxString& name, const wxString& value);

    // --- output ---
    bool SetSystemVariable(const wxString& name, const wxString& value);
    // Opens the file for the output (replacing it); the path, once its links
    // and ".." are resolved, must lie inside the model's script directory.
    // False after an error, which names the path as the script gave it.
    bool OpenOutput(const wxString& path, const wxString& given, bool isDefault);
    bool WriteOutput(const wxString& text);
    // False (after an error) when the buffered output could not be written.
    bool CloseOutput();
    // The model's script directory with its variables expanded, "/" separators
    // and no trailing separator.
    wxString ScriptDirectory() const;

    void SetError(const wxString& message, const wxString& argument);

    // --- model access (KLEngineModel.cpp) ---
    bool ResolveElement(const wxString& name, MElement*& element);
    bool ResolveElementProperty(const wxString& operand, MElement*& element, wxString& property);
    bool GetElementProperty(MElement* element, const wxString& property, wxString& text);
    bool SetElementProperty(MElement* element, const wxString& property, const wxString& value);
    // The elements of a named list of the element; false when it names none.
    bool GetElementList(MElement* element, const wxString& listName,
                        std::vector<MElement*>& list);
    bool ResolveList(const wxString& operand, std::vector<MElement*>& list, MElement*& owner);
    // An element of a loop's selection when it is still in the model: found by
    // its uuid, or (parameters are not filed by uuid) in its owner's list.
    MElement* FindSelected(const wxString& uuid, const wxString& ownerUuid,
                           const wxString& listName);
    bool AssignElement(const wxString& target, const wxString& value);
    // Copies the source's contents over the target, which keeps its identity.
    void CopyElementContents(MElement& target, const MElement& source);
    bool CreateElement(const wxString& type, const wxString& containerUuid, wxString& uuid);
    // The element of the uuid: the running loop's current element when it is
    // that one and no element may have been deleted since the loop fetched
    // it, else the model's.
    MElement* LookUp(const wxString& uuid) const;
    // Called before anything that may delete elements: the current elements
    // of the running loops are fetched again.
    void ForgetCurrentElement() { ++m_changes; }
    // The model tree makes no items for attributes and operations as they are
    // added or removed: the classes whose members the run changed are noted,
    // and their tree items are made again once the run ends.
    void NoteMembersChanged(const MElement& element);
    void ShowChangedMembers();

    AX_ModelManager& m_manager;
    MModel* m_model;
    KLCode& m_code;
    ScriptLimits m_limits;
    wxString m_startUuid;

    std::vector<std::unique_ptr<Thunk>> m_thunks;
    Thunk* m_global = nullptr;
    int m_callDepth = 0;
    bool m_inDeclare = false;
    bool m_stop = false;
    bool m_returning = false;
    long m_steps = 0;

    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> m_output;
    wxString m_outputFileName;
    size_t m_outputBytes = 0;

    wxString m_error;
    int m_errorLine = 0;
    int m_currentLine = 0;

    // The innermost running loop: the first and last uuid of its selection
    // and its current element.
    wxString m_iterFirst;
    wxString m_iterLast;
    MElement* m_currentElement = nullptr;
    // Counts removals and copies; the current element is valid while the
    // count it was fetched at is the count now.
    unsigned long m_changes = 0;
    unsigned long m_currentSeen = 0;
    std::vector<wxString> m_membersChangedOf;
};
