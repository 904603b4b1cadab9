#pragma once
// The Java parser of reverse engineering: a hand-written recursive descent
// over the tokens of an AX_JavaScan that recognises package and import lines,
// classes, interfaces, enums and annotation types (also nested) with their
// constructors, methods, fields, enum constants and initializer blocks.
// Bodies, initial values and argument lists are read raw and kept as text.
//
// Internal codes left in the scanner on failure:
//   246  a type declaration's word is not class, interface, enum or @interface
//   294  no "{" after a type heading
//   386  a type parameter list does not end with ">"
//   551  the text ends inside a class body (error at the last member start)
//   706, 726  a block does not begin with "{" / end with "}"
//   786, 799  constructor: no "(" after the name / no ")" after the parameters
//   891, 904  method: no "(" after the name / no ")" after the parameters
//   1126 a field declaration does not end with ";"
//   1150 type declarations nested deeper than kMaxNesting: the parse stops
//        before the recursion could exhaust the stack
//   1160 a member was accepted without consuming any text (a guard: every
//        loop either moves on or fails, so no input makes the parser hang)

#include "reverse/AX_BaseParse.h"

#include <wx/string.h>

class AX_LexScan;

class AX_JavaParse : public AX_BaseParse
{
public:
    static constexpr int kKeepDepth = 50;
    static constexpr int kMaxNesting = 200;

    AX_JavaParse(AX_LexScan& scanner, const wxString& packagePath);
    ~AX_JavaParse() override;

    bool Parse() override;

    static bool IsModifier(const wxString& word);
    static wxString MapModifier(const wxString& word, bool forAttribute);

private:
    bool ParseCompilationUnit();
    bool ParseTypeDeclaration(AN_Class* outerRecord);
    bool ParseTypeParameters(AN_Class& record);
    bool ParseHeritage(AN_Class& record);
    bool ParseClassBody(AN_Class& record);
    bool ParseEnumBody(AN_Class& record);
    bool IsInitializerAhead();
    bool IsTypeDeclarationAhead();
    bool IsConstructorAhead(const AN_Class& record);
    bool IsMethodAhead();
    bool IsDelimiterToken(const wxString& word) const;

    bool SkipAnnotations();
    void ReadThrows();
    bool ParseBlock(AN_Method* method);
    bool ParseOperation(AN_Class& record, bool constructor);
    bool ParseField(AN_Class& record);
    bool ParseEnumConstant(AN_Class& record);
    bool ParseParameters(AN_Method& method);
    bool ParseParameter(AN_Method& method, int number);
    void ReadType(wxString& out);
    void ReadDeclaratorName(wxString& out);
    bool Fail(int code);
    wxString ReadValue();

    AX_LexScan& scan;
    wxString annotationTypes;
};
