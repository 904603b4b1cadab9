#pragma once
// The VB.Net parser of reverse engineering: a recursive-descent reader over the
// tokens of an AX_VBScan that turns one source text into class records
// (classes, structures, interfaces, modules, enumerations, nested ones too)
// with their Subs, Functions, Properties, Operators, Events, Delegates,
// Declares, fields and bodies. Keywords compare without regard to letter case.
//
// A failure leaves the scanner's error position and one of these internal codes:
//   325 body not closed by "End" and its keyword   980 no "(" after a "(Of ...)" list
//   360 no "Of" after "(" of type parameters       995 no ")" after the parameters
//   409 no ")" closing the type parameters         1017 no "As" after a Function's parameters
//   582 text ends inside a type body               1145 neither Sub nor Function after Declare
//   627 text ends inside an enumeration            1156 no "Lib" after a Declare's name
//   771 no "End" and the member keyword            1173 no "(" after Lib and Alias
//   836 no "(" after New or Finalize               1186 no ")" after a Declare's parameters
//   849 no ")" after their parameters              1205 no "As" after a Declare Function
//   962 no "(" after an operation's name           1210 types nested too deep to read
//   978 "(Of ..." not closed by ")"                1211 a member read nothing

#include "reverse/AX_BaseParse.h"

class AX_VBScan;

class AX_VBParse : public AX_BaseParse
{
public:
    static constexpr int kCodeNestingTooDeep = 1210;
    static constexpr int kCodeNoProgress = 1211;
    static constexpr int kListedDepth = 50;
    static constexpr int kMaxDepth = 200;

    AX_VBParse(AX_VBScan* scanner, const wxString& filePath);
    bool Parse() override;

private:
    bool ParseSource();
    bool ParseClass(AN_Class* outer);
    bool ParseTypeParameters(AN_Class& record);
    bool ParseTypeArguments(AN_Class& record, wxString& name);
    void ParseInheritance(AN_Class& record);
    bool ParseClassBody(AN_Class& record);
    bool ParseEnumBody(AN_Class& record);
    void SkipAttributes();
    void ParseEnumMember(AN_Class& record);

    bool IsClassStart();
    bool IsSpecialSub(bool& constructor);
    bool IsDeclareStart();
    bool IsOperationStart();

    bool ParseSpecialSub(AN_Class& record, bool constructor);
    bool ParseOperation(AN_Class& record);
    bool HasAccessorsAhead();
    bool ParseDeclare(AN_Class& record);
    bool ParseField(AN_Class& record);
    void ParseParameters(AN_Method& method);
    void ParseParameter(AN_Method& method);
    bool ReadOperationBody(AN_Method* method, const wxString& keyword);

    void ReadTypeName(wxString& out);
    void ReadQualifiedName(wxString& out);
    // A qualified name that may pass through generic types, as an Implements
    // clause names a member of a generic interface: IList(Of T).Item. Read by
    // looking ahead: its last word stays current.
    void ReadMemberName(wxString& out);
    void ReadBracketSuffix(wxString& text);
    // Like ReadBracketSuffix, but by looking ahead: the last ")" stays current.
    void PeekBracketSuffix(wxString& text);
    bool IsEndOf(const wxString& keyword);

    // The operation record with its comment; owned by the class record.
    AN_Method* BeginOperation(AN_Class& record);
    // Reads the modifiers of an operation; tells whether MustOverride, Delegate
    // or Custom stood among them.
    void ReadOperationModifiers(const AN_Class& record, AN_Method& method, bool& mustOverride, bool& isDelegate,
                                bool& custom);
    // Whether the line holding `from` ends in the "''+noeng" marker comment.
    bool LineHasExclusionMarker(int from) const;
    int DeclarationStart() const;
    int CurrentTokenEnd() const;
    bool Fail(int code);

    static bool IsModifier(const wxString& word);
    static wxString MapModifier(const wxString& word);
    static bool IsTypeKeyword(const wxString& word);

    AX_VBScan* m_scan;
};
