#pragma once
// The C++ parser of reverse engineering: a hand-written recursive descent over
// the tokens of an AX_CppScan that recognises declarations only (namespaces,
// using declarations, forward class declarations, class, struct, union,
// interface and enum definitions with their members) and turns them into
// parsed class records. Bodies, initial values, default arguments and
// template argument lists are read raw and kept as text. A second parser on
// the implementation file takes operation bodies and initializer lists into
// the records of the header's classes (ParseImplementation).
//
// Internal codes left in the scanner on failure:
//   421  class head: no class, interface, struct, union or enum keyword
//   527  class head: no "{" after the head and its base list
//   760  template parameter list does not end with ">"
//   890  the text ends inside a class body (error at the last member start)
//   989  the text ends inside an enum body (error at the last member start)
//   1045, 1055, 1064  "public", "protected", "private" not followed by ":"
//   1529 a body or block does not begin with "{"
//   1549 a body or block does not end with "}"
//   1641, 1654  constructor: no "(" after the name, no ")" after the parameters
//   1887, 1900  operation: no "(" after the name, no ")" after the parameters
//   2184 the declarators of a data member are not followed by ";"
//   2317 the declarators after a class body are not followed by ";"
//   2408 a member typedef is not followed by ";"
//   2450 definitions nested deeper than kMaxNesting: the parse stops before
//        the recursion could exhaust the stack
//   2460 a member was accepted without consuming any text (a guard: every
//        loop either moves on or fails, so no input makes the parser hang)

#include "reverse/AX_BaseParse.h"

#include <wx/string.h>

#include <vector>

class AX_LexScan;

class AX_CppParse : public AX_BaseParse
{
public:
    // Records of definitions nested deeper than this are read but not kept.
    static constexpr int kKeepDepth = 50;
    // Past this depth the parse fails (code 2450).
    static constexpr int kMaxNesting = 200;

    AX_CppParse(AX_LexScan& scanner, const wxString& packagePath);
    ~AX_CppParse() override;

    bool Parse() override;
    // Takes bodies, initializer lists and throw lists of the operations of
    // `classList` from this parser's text (an implementation file). Always true.
    bool ParseImplementation(const std::vector<AN_Class*>& classList, bool takeBodies);
    bool FindMethodDefinition(AN_Class& classRecord, AN_Method& method, bool takeBody);
    // Takes the initial value of a static data member from its definition at
    // file level ("int Counter::s_count = 5;"); false when there is none.
    bool FindStaticDefinition(AN_Class& classRecord, AN_Variable& variable);

    // Top-level records whose head was qualified ("Outer::Inner"); they also
    // stand in the class list. Not owned.
    std::vector<AN_Class*> qualifiedClasses;
    // Set by the front end from the model: the comment above a definition in
    // the implementation file replaces the operation's documentation.
    bool docInImplementation = false;
    bool implementationPass = false;

    // The forward class declarations of the current parse, one per line;
    // every top-level record gets a copy.
    static wxString forwardDeclarationText;

    static bool IsModifier(const wxString& word);
    // "operator", or the one word the scanner makes of "operator/".
    static bool IsOperatorWord(const wxString& word);
    static wxString MapModifier(const wxString& word);

private:
    struct NamespaceRec
    {
        wxString name;
        int end = -1;
    };

    bool ParseFile();
    bool ParseUsing();
    void SkipFileLevelDeclaration();
    bool ParseForwardDeclaration();
    wxString GetNamespacePath() const;
    bool IsClassDefinitionAhead();
    bool IsForwardDeclarationAhead();
    bool IsDelimiterToken(const wxString& word) const;

    bool ParseClass(AN_Class* outerRecord);
    bool ParseTemplateParameters(AN_Class& record);
    bool ParseBaseClasses(AN_Class& record);
    bool ParseClassBody(AN_Class& record);
    bool ParseEnumBody(AN_Class& record);
    bool ParseAccessLabels();
    bool ParseAccessLabel();
    void SkipSlotsWord();
    void SkipSlotsLabel();
    void SkipQualifiedMemberLines();
    bool IsFriendClassAhead();
    bool ParseFriend(AN_Class& record);
    bool IsInitializerAhead();
    bool ParseTypedef(AN_Class& record);
    bool ParseEnumConstant(AN_Class& record);
    bool ParseTrailingDeclarators(AN_Class& record, AN_Class* owner);
    bool Fail(int code, int position = 0);

    void ReadDeclaration(int number, int mode, const wxString& className, wxString& type, wxString& name);
    bool IsFunctionPointerAhead();
    bool IsArrayPointerAhead();
    void ReadBracketGroup(wxString& text);
    void ReadDeclaratorName(wxString& text);
    bool ParseField(AN_Class& record);
    bool ParseParameters(AN_Method& method);
    bool ParseParameter(int number, AN_Method& method);

    bool IsConstructorAhead(const AN_Class& record, bool& isConstructor);
    bool IsPropertyAhead();
    bool IsOperationAhead();
    AN_Method* CommonStart(AN_Class& record, int kind, bool isConstructor);
    void CommonEnd(AN_Method* method);
    bool ParseConstructor(AN_Class& record, bool isConstructor);
    bool ParseMethod(AN_Class& record);
    bool ParseProperty(AN_Class& record);
    bool ParseBlock(AN_Method* method);
    void ReadInitializers();
    void SkipTrailingSpecifiers(AN_Method& method);
    void ReadThrows();
    void ReadPropertyDeclaration(wxString& type, wxString& name);
    AN_Method* DropIfNoEng(AN_Class& record, AN_Method* method, bool afterBody);

    // One occurrence of a class's scope name in an implementation file.
    struct ScopeUse
    {
        // The scanner position and token right behind the scope name.
        int behindScope = 0;
        wxString token;
        // The name after "::" when "(" follows it ("draw", "~Item",
        // "operator=="), and the position behind that "("; -1 otherwise.
        wxString name;
        int afterOpen = -1;
        // Whether a body follows the parameter list: 0 not yet looked at.
        int definition = 0;
    };
    // The occurrences of `scope` in the text, in order, up to the first that
    // is not followed by the rest of a qualified scope. Read once for all
    // operations of a class.
    std::vector<ScopeUse>& ScopeUses(const wxString& scope);
    bool IsDefinitionAt(ScopeUse& use);

    AX_LexScan& scan;
    wxString access = "private";
    wxString savedUsings;
    std::vector<NamespaceRec> namespaces;
    wxString m_scopeUsesOf;
    int m_scopeUsesLength = -1;
    std::vector<ScopeUse> m_scopeUses;
};
