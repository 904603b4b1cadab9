/*
 * Walks the tokens of an operation's body and turns the calls and loops it recognises into matrix
 * records, in reading order. A word that opens no loop is tried as own operation, parameter, local
 * and member; a hit goes to TraceCall, which records the call and may start AnalyzeOperation again
 * on the called body. One scanner, one list of open loops and one call stack serve all nested
 * bodies, so each level restores what it changed for its caller. Collecting the used type names
 * shares the scanner but follows no calls.
 */
#include "reverse/AX_SDRevBase.h"

#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDirectedRelationship.h"
#include "model/MModel.h"
#include "model/MParameter.h"
#include "model/MTextUtil.h"
#include "model/ModelRec.h"
#include "platform/Prompt.h"
#include "reverse/AX_RelationsRec.h"

namespace {

// Loops are numbered across the whole run of the program.
int s_nextLoopNumber = 10000;

// How deep the search through base classes may go.
constexpr int kMaxBaseDepth = 500;

bool IsClassOrInterface(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

} // namespace

// Both names are cleared first, so every early return leaves them empty, and TraceMemberCall takes
// an empty name as no member.
void GetAssociationMemberNames(const AX_ModelManager& models, const MClass& cls,
                               MElement& relationship, wxString& name, wxString& typeName)
{
    name.clear();
    typeName.clear();
    MModel* model = models.GetModel();
    if (!model ||
        (relationship.m_kind != MKind::Association && relationship.m_kind != MKind::CommunicationPath))
        return;
    auto* association = dynamic_cast<MAssociation*>(&relationship);
    if (!association)
        return;
    MAssociationEnd* own = association->GetEndAt(cls.m_uuid);
    MAssociationEnd* far = association->GetOppositeEnd(cls.m_uuid);
    if (!own || !far)
        return;
    MElement* farElement = model->FindElement(far->m_typeUuid);
    // An end can sit on a port; the member's type is then the element that owns the port.
    if (farElement && farElement->m_kind == MKind::Port)
        farElement = model->FindElement(farElement->m_ownerUuid);
    if (!farElement)
        return;
    typeName = farElement->m_name;
    // With the prefix "m_" and a far class Engine, the role "motor" gives "m_motor" and an empty
    // role gives "m_theEngine".
    name = models.GetAttributePrefix() + (far->m_name.empty() ? "the" + typeName : far->m_name);
}

AX_SDRevBase::AX_SDRevBase(const AX_ModelManager* models, SourcePathFn sourcePath)
    : m_models(models), m_sourcePath(std::move(sourcePath))
{
    InitObjectStack(m_callStack);
}

AX_SDRevBase::~AX_SDRevBase() = default;

int AX_SDRevBase::PeekNextLoopNumber()
{
    return s_nextLoopNumber;
}

// The matrix is not cleared here: records of earlier traces stay in front of the new ones, and the
// pointers handed out hold only until another trace appends to the same vector.
void AX_SDRevBase::TraceOperation(MClass& cls, MOperation& operation,
                                  std::vector<const AX_SDMatrix::CallRec*>& calls)
{
    AnalyzeOperation(cls, operation, nullptr);
    m_matrix.GetCalls(calls);
}

void AX_SDRevBase::CollectDependencies(MClass& cls, AX_RelationsTable& table)
{
    CollectClassUses(cls);
    m_matrix.AddDependencies(table);
}

bool AX_SDRevBase::IsDelimiterToken(const wxString& token) const
{
    return token.length() == 1 && Delimiters().Find(token[0]) != wxNOT_FOUND;
}

MClass* AX_SDRevBase::FindModelClass(const wxString& name) const
{
    if (!m_models || !m_models->GetModel() || name.empty())
        return nullptr;
    MElement* found = m_models->GetModel()->FindElementByName(name);
    return IsClassOrInterface(found) ? dynamic_cast<MClass*>(found) : nullptr;
}

// `caller` is null for the operation a trace starts with. Otherwise it is the operation whose text
// the scanner is in the middle of, and text, position and token are put back for it at the end.
void AX_SDRevBase::AnalyzeOperation(MClass& cls, MOperation& operation, MOperation* caller)
{
    // The stack holds the callers, not the operation being read: while B is read for A, A is on
    // it, so a call from B back to A is found to be cyclic.
    PushObject(m_callStack, caller);
    const int savedPos = m_scanner.pos;
    const wxString savedToken = caller ? m_scanner.CurrentToken() : wxString();
    const wxString savedText = m_scanner.text;
    const size_t savedLoopBase = m_loopBase;
    // Loops already open have end positions in the caller's text, which mean nothing in the new
    // one. They lie below the base, out of reach of the closing methods.
    m_loopBase = m_openLoops.size();

    m_scanner.SetText(GetMethodBody(cls, operation));
    m_scanner.Reset();
    std::vector<std::unique_ptr<MParameter>> locals;

    while (true) {
        const wxString word = m_scanner.NextToken();
        // Runs before the word is looked at, so a call behind a loop is recorded after the loop's
        // end record.
        CloseEndedLoops(cls);
        if (word == LEX_EOF_TOKEN)
            break;
        if (IsDelimiterToken(word))
            continue;

        wxString keyword;
        wxString condition;
        int endPosition = 0;
        if (ReadLoop(keyword, condition, endPosition)) {
            const int number = s_nextLoopNumber++;
            m_openLoops.push_back({number, endPosition});
            AX_SDMatrix::CallRec record;
            record.kind = 2;
            record.callerKey = cls.m_name;
            record.objectName = wxString::Format("%d", number);
            record.operationName = keyword;
            record.argumentText = condition;
            m_matrix.AddCall(record);
            continue;
        }

        // Own operation, parameter, local and member each get their chance at
        // the same word, from where the one before left the scanner.
        std::vector<MOperation*> own;
        CollectOperations(cls, own);
        for (MOperation* candidate : own) {
            if (candidate->m_name == word && IsMatchingCall(*candidate, word, PeekArguments())) {
                // The "#" fills the place of a type name and reaches no record: for an own call
                // TraceCall uses the uuid of `cls` instead.
                TraceCall(cls, operation, word, "#", true);
                break;
            }
        }
        for (const auto& owned : operation.m_parameters) {
            if (owned->m_name == word) {
                TraceCall(cls, operation, word, owned->m_typeText, false);
                break;
            }
        }
        for (const auto& local : locals) {
            if (local->m_name == word) {
                TraceCall(cls, operation, word, local->m_typeText, false);
                break;
            }
        }
        std::map<wxString, bool> visited;
        TraceInheritedMemberCall(cls, cls, operation, 0, word, visited);
        if (MClass* type = FindModelClass(word)) {
            // A model class name followed by a word is taken as a declaration: "Engine e;" makes a
            // local e of type Engine, which later words can match.
            auto local = std::make_unique<MParameter>(m_scanner.NextToken());
            local->m_typeText = type->m_name;
            locals.push_back(std::move(local));
        }
    }
    // A loop that ends with the text may not have been passed by the position, so it is closed
    // here. This has to happen before the old base returns, or the caller's loops would be closed
    // as well.
    CloseBodyLoops(cls);
    m_loopBase = savedLoopBase;

    if (caller) {
        m_scanner.SetText(savedText);
        m_scanner.Reset();
        m_scanner.pos = savedPos;
        m_scanner.token = savedToken;
    }
    PopObject(m_callStack);
}

// `operation` is the one being read and becomes the caller when a called body is entered. For an
// own call `objectName` carries the operation's name; that call is recorded, but its body is not
// entered, as `called` stays null.
void AX_SDRevBase::TraceCall(MClass& cls, MOperation& operation, const wxString& objectName,
                             const wxString& typeName, bool ownCall)
{
    const wxString normalized = NormalizeTypeName(typeName);
    AX_SDMatrix::CallRec record;
    record.callerKey = cls.m_uuid;
    record.calleeKey = normalized;
    if (ownCall) {
        record.objectName = "this";
        record.operationName = objectName;
        m_scanner.NextToken();
        record.argumentText = m_scanner.ReadBalanced(')', ';', '(', ')');
    } else {
        record.objectName = objectName;
        if (!ReadMemberCall(record.operationName, record.argumentText)) {
            CloseEndedLoops(cls);
            return;
        }
    }

    MClass* callee = nullptr;
    MOperation* called = nullptr;
    if (ownCall) {
        record.calleeKey = cls.m_uuid;
    } else if ((callee = FindModelClass(normalized)) != nullptr) {
        record.calleeKey = callee->m_uuid;
        std::vector<MOperation*> operations;
        CollectOperations(*callee, operations);
        for (MOperation* candidate : operations) {
            if (IsMatchingCall(*candidate, record.operationName, record.argumentText)) {
                called = candidate;
                break;
            }
        }
    }

    // The call's own record first, so a diagram drawn from top to bottom
    // shows the call above what it leads to.
    m_matrix.AddCall(record);
    if (called) {
        // The call itself is already recorded; a cycle only keeps the body from being entered
        // again, which would not end.
        if (ListContainsObject(m_callStack, called)) {
            Prompt().MessageBox("Cyclic call pattern detected: " + callee->m_name + "::" + called->m_name +
                                    "(" + record.argumentText + ")" +
                                    "\nFunction call is ignored and processing continues on next step.",
                                "CYCLIC CALL DETECTED", wxOK | wxCENTRE);
        } else {
            AnalyzeOperation(*callee, *called, &operation);
        }
    }
    // Reading the arguments can pass the end of a loop. Closing comes after the callee's records,
    // so they stay inside the loop that holds the call.
    CloseEndedLoops(cls);
}

// Tries `searched`, then its generalizations and realizations, while `cls` stays the class under
// whose uuid the call is recorded. `visited` holds relationship uuids, so a circle of bases ends
// once each relationship has been followed.
void AX_SDRevBase::TraceInheritedMemberCall(MClass& cls, MClass& searched, MOperation& operation,
                                            int depth, const wxString& word,
                                            std::map<wxString, bool>& visited)
{
    if (!m_models || !m_models->GetModel() || depth > kMaxBaseDepth)
        return;
    if (TraceMemberCall(cls, searched, operation, word))
        return;
    MModel* model = m_models->GetModel();
    const LinkList links = searched.m_links;
    for (const wxString uuid : links) {
        auto* relationship = dynamic_cast<MDirectedRelationship*>(model->FindElement(uuid));
        if (!relationship || visited.count(uuid) ||
            (relationship->m_kind != MKind::Generalization && relationship->m_kind != MKind::Realization))
            continue;
        visited[uuid] = true;
        MElement* target = model->FindElement(relationship->m_targetUuid);
        // A link whose target is `searched` itself comes from a derived class; passing over it
        // keeps the search going upwards.
        if (!target || target == &searched || !IsClassOrInterface(target))
            continue;
        if (auto* base = dynamic_cast<MClass*>(target))
            TraceInheritedMemberCall(cls, *base, operation, depth + 1, word, visited);
    }
}

// True means the word named a member, even when TraceCall found no call behind it; that is enough
// to keep the search out of the bases of `searched`.
bool AX_SDRevBase::TraceMemberCall(MClass& cls, MClass& searched, MOperation& operation,
                                   const wxString& word)
{
    const wxString prefix = m_models->GetAttributePrefix();
    // Generated code names an attribute with the prefix; imported code
    // keeps the names its source has.
    for (const auto& owned : searched.m_attributes) {
        if (owned->m_generate && (prefix + owned->m_name == word || owned->m_name == word)) {
            TraceCall(cls, operation, word, owned->m_typeText, false);
            return true;
        }
    }
    MModel* model = m_models->GetModel();
    const LinkList links = searched.m_links;
    for (const wxString uuid : links) {
        MElement* relationship = model->FindElement(uuid);
        if (!relationship || !relationship->m_generate)
            continue;
        wxString name;
        wxString typeName;
        GetAssociationMemberNames(*m_models, searched, *relationship, name, typeName);
        const wxString bare = !prefix.empty() && name.StartsWith(prefix) ? name.Mid(prefix.length())
                                                                         : name;
        if (!name.empty() && (name == word || bare == word)) {
            TraceCall(cls, operation, word, typeName, false);
            return true;
        }
    }
    return false;
}

// A loop ending at 40 is still open at position 40 and closes at 41. The innermost loop is last in
// the list, so end records come out from the inside outwards.
void AX_SDRevBase::CloseEndedLoops(MClass& cls)
{
    // Loops that end together all close here, so a call after them is never
    // drawn inside the outer one.
    while (m_openLoops.size() > m_loopBase && m_scanner.pos > m_openLoops.back().endPosition) {
        AX_SDMatrix::CallRec record;
        record.kind = 3;
        record.callerKey = cls.m_name;
        record.objectName = wxString::Format("%d", m_openLoops.back().number);
        m_matrix.AddCall(record);
        m_openLoops.pop_back();
    }
}

void AX_SDRevBase::CloseBodyLoops(MClass& cls)
{
    while (m_openLoops.size() > m_loopBase) {
        AX_SDMatrix::CallRec record;
        record.kind = 3;
        record.callerKey = cls.m_name;
        record.objectName = wxString::Format("%d", m_openLoops.back().number);
        m_matrix.AddCall(record);
        m_openLoops.pop_back();
    }
}

// Position and token are put back because TraceCall reads the same arguments again once a
// candidate matches.
wxString AX_SDRevBase::PeekArguments()
{
    const int savedPos = m_scanner.pos;
    const wxString savedToken = m_scanner.CurrentToken();
    m_scanner.NextToken();
    const wxString arguments = m_scanner.ReadBalanced(')', ';', '(', ')');
    m_scanner.pos = savedPos;
    m_scanner.token = savedToken;
    m_scanner.CurrentToken();
    return arguments;
}

// Compares the name and the number of arguments, not their types. An operation with three
// parameters, one of them with a default value, requires 2; "1, 2" holds one comma, so 2 are
// passed and it matches. More arguments than parameters match too.
bool AX_SDRevBase::IsMatchingCall(const MOperation& operation, const wxString& name,
                                  const wxString& argumentText)
{
    if (operation.m_name != name)
        return false;
    int required = 0;
    for (const auto& parameter : operation.m_parameters)
        if (parameter->m_valueText.empty())
            ++required;
    const int passed = argumentText.empty() ? 0 : static_cast<int>(argumentText.Freq(',')) + 1;
    return passed >= required;
}

void AX_SDRevBase::CollectOperations(MClass& cls, std::vector<MOperation*>& operations) const
{
    operations.clear();
    for (size_t i = 0; i < cls.m_operations.size(); ++i)
        operations.push_back(cls.OperationAt(i));
    std::map<wxString, bool> visited;
    cls.CollectInheritedOperationsFrom(operations, 0, visited);
}

wxString AX_SDRevBase::GetMethodBody(MClass& cls, MOperation& operation) const
{
    if (!m_models || !m_models->GetModel())
        return wxString();
    if (m_models->IsMethodCodeInModel())
        return operation.m_implementation;
    // A generated class keeps its bodies between the user-block markers of
    // its source file; a class read in by Import Code has no such file, and
    // its bodies are the ones the import kept in the model.
    const wxString fromFile = BodyFromSourceFile(cls, operation);
    return fromFile.empty() ? operation.m_implementation : fromFile;
}

bool AX_SDRevBase::FindsMethodBody(MClass& cls, MOperation& operation) const
{
    return !StripWhitespace(GetMethodBody(cls, operation), true).empty();
}

// Needs a model, which GetMethodBody has checked before it calls this.
wxString AX_SDRevBase::BodyFromSourceFile(MClass& cls, MOperation& operation) const
{
    if (!m_sourcePath)
        return wxString();
    const int language = cls.m_codeLanguage != 0 ? cls.m_codeLanguage : m_models->GetCodeLanguage();
    AX_LexScan file;
    if (!file.LoadFile(m_sourcePath(cls), m_models->GetModel()->GetProperties().usePreprocessor, language))
        return wxString();
    if (file.SeekText("#UBLK-BEG-METHOD " + operation.m_uuid) < 0)
        return wxString();
    // Passes the operation's head up to the brace that opens the body; the step over that brace
    // then lets the second read stop at its partner.
    file.ReadBalanced('{', '(', ')');
    if (file.pos >= file.length)
        return wxString();
    ++file.pos;
    return file.ReadBalanced('}', '{', '}');
}

void AX_SDRevBase::CollectClassUses(MClass& cls)
{
    for (const auto& attribute : cls.m_attributes)
        AddUse(cls.m_uuid, attribute->m_typeText);
    for (size_t i = 0; i < cls.m_operations.size(); ++i)
        CollectOperationUses(cls, *cls.OperationAt(i));
}

void AX_SDRevBase::CollectOperationUses(MClass& cls, MOperation& operation)
{
    // Takes over the scanner without saving it, so this must not run in the middle of a trace.
    m_scanner.SetText(GetMethodBody(cls, operation));
    m_scanner.Reset();
    for (const auto& parameter : operation.m_parameters)
        AddUse(cls.m_uuid, parameter->m_typeText);
    while (true) {
        // The token behind the word is read too and is gone for the next round: in "Engine e;"
        // Engine is recorded and e is passed over.
        const wxString word = m_scanner.NextToken();
        if (IsDelimiterToken(word))
            continue;
        if (word == LEX_EOF_TOKEN)
            break;
        // A word followed by "(" is a call, not a type.
        if (m_scanner.NextToken() != "(")
            AddUse(cls.m_uuid, word);
    }
}

// Finds the loop's end by reading ahead, then returns to the start of its body. For "while (n > 0)
// { a.f(); }" the condition is "(n > 0)", the end lies behind "}" and reading goes on behind "{".
bool AX_SDRevBase::ReadLoopFrom(const wxString& noCondition, wxString& keyword, wxString& condition,
                                int& endPosition)
{
    AX_LexScan& scan = m_scanner;
    keyword = scan.CurrentToken();
    if (keyword != "for" && keyword != "while" && keyword != "do")
        return false;
    condition = noCondition;
    int statementStart = scan.pos;
    wxString next = scan.NextToken();
    if (next == "(") {
        condition = "(" + scan.ReadBalanced(')', '(', ')') + ")";
        scan.NextToken();
        statementStart = scan.pos;
        next = scan.NextToken();
    }
    if (keyword == "while" && next == ";")
        return false;  // the tail of a do-while loop

    int bodyStart = 0;
    if (next == "{") {
        bodyStart = scan.pos;
        scan.ReadBalanced('}', '{', '}');
        scan.NextToken();
        // A do loop has its condition behind the body, so its end moves behind that condition.
        if (keyword == "do") {
            if (scan.NextToken() == "while" && scan.NextToken() == "(") {
                condition = "(" + scan.ReadBalanced(')', '(', ')') + ")";
                scan.NextToken();
            }
        }
    } else {
        // A single statement is read again from its start, so a call that
        // begins it is seen.
        bodyStart = statementStart;
        if (next != ";") {
            scan.ReadBalanced(';', '{', '}');
            scan.NextToken();
        }
    }
    endPosition = scan.pos;
    scan.pos = bodyStart;
    scan.CurrentToken();
    if (keyword == "do")
        keyword = "do while";
    return true;
}
