#pragma once
// The C# parser of reverse engineering: a recursive-descent reader over the
// tokens of an AX_CSharpScan that turns one source text into class records
// (classes, structs, interfaces, enums, nested ones too) with their fields,
// properties, indexers, operators, methods, parameters and bodies.
//
// A failure leaves the scanner's error position and one of these internal codes:
//   238 no type keyword after the modifiers      1015 no "[" after an indexer's "this"
//   323 no "{" after a type head                 1025 no "]" after indexer parameters
//   382 no ">" closing the type parameters       1122 no "(" after a method name
//   517 text ends inside a class body            1135 no ")" after method parameters
//   579 text ends inside an enum body            1304 no ";" after a field
//   778 no "{" where a body must begin           1372 first parameter unreadable
//   798 no "}" after a body                      1381 later parameter unreadable
//   865 no ")" after constructor parameters      1390 types nested too deep to read
//   948 no "{" after a property name             1391 a member read nothing

#include "reverse/AX_BaseParse.h"

class AX_CSharpScan;

class AX_CSharpParse : public AX_BaseParse
{
public:
    static constexpr int kCodeNestingTooDeep = 1390;
    static constexpr int kCodeNoProgress = 1391;
    // Records nested deeper than this are read but not listed.
    static constexpr int kListedDepth = 50;
    // Past this the parse stops instead of recursing further.
    static constexpr int kMaxDepth = 200;

    AX_CSharpParse(AX_CSharpScan* scanner, const wxString& filePath);
    bool Parse() override;

private:
    bool ParseSource();
    bool ParseClass(AN_Class* outer);
    bool ParseTypeParameters(AN_Class& record);
    void ParseBaseList(AN_Class& record);
    bool ParseClassBody(AN_Class& record);
    bool ParseEnumBody(AN_Class& record);
    void SkipAttributes();

    bool IsClassStart();
    // "record" is a word of the language only in front of a type's name.
    bool IsRecordAhead();
    bool IsRecordHead(const wxString& next) const;
    void ReadRecordProperties(AN_Class& record);
    bool IsBlockStart();
    bool IsConstructorStart(const AN_Class& record, bool& destructor);
    bool IsPropertyStart();
    bool IsIndexerStart();
    bool IsMethodStart();

    bool ParseConstructor(AN_Class& record, bool destructor);
    void ParseInitializer();
    bool ParseProperty(AN_Class& record);
    bool ParseIndexer(AN_Class& record);
    bool ParseMethod(AN_Class& record);
    bool ParseField(AN_Class& record);
    void ParseEnumMember(AN_Class& record);
    bool ParseParameters(AN_Method& method, bool inBrackets);
    bool ParseParameter(AN_Method& method, int number, bool inBrackets);
    wxString ReadDeclarator();
    wxString ReadTypeText(int mode);
    void SplitQualifiedName(AN_Method* method, wxString& type, wxString& name);
    bool ReadOperationBody(AN_Method* method);
    // "=>" ahead: the current token is "=" and a ">" follows.
    bool IsExpressionBodyAhead();
    // The expression body of a member, "=>" to its ";", as the member's body.
    void ReadExpressionBody(AN_Method* method);
    // A property's initial value after its accessors, "=" to ";", kept
    // behind the accessors in the body so that it is written back.
    void ReadPropertyInitialiser(AN_Method* method);

    // Common steps of the operation readers: the record, its comment and its
    // modifiers; the record stays owned by the class record.
    AN_Method* BeginOperation(AN_Class& record, const char* firstModifier);
    // Removes the operation when its line carries the "noeng" marker; null then.
    AN_Method* DropIfExcluded(AN_Class& record, AN_Method* method, bool afterBody);
    void MoveInitializerInto(AN_Method* method);
    wxString ReadFieldValue();
    int DeclarationStart() const;
    bool Fail(int code);

    static bool IsModifier(const wxString& word);
    static wxString MapModifier(const wxString& word);
    static bool IsTypeKeyword(const wxString& word);
    bool StartsWithDelimiter(const wxString& text) const;

    AX_CSharpScan* m_scan;
};
