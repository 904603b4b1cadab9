#pragma once
// The C and Pro*C parser of reverse engineering: a recursive-descent reader
// over the tokens of an AX_CScan. A C file is one module record (named after
// the file) holding the file's functions and variables; every struct, union,
// enum and typedef becomes a record of its own nested under the record that
// encloses it. ReadOperationBodies takes the records of a header and reads the
// bodies of their functions from the implementation file this parser scans.
//
// A failure leaves the scanner's error position and one of these internal codes:
//   237 a declaration read nothing               617 struct members not closed by "}"
//   384 extern block not opened by "extern"      697 enumerators not closed by "}"
//   390 no "{" after extern "C"                  752 no "(" after a function name
//   392 text ends inside an extern "C" block     762 no ")" after the parameters
//   415 no "{" where a body must begin           906 no ";" after a variable
//   435 no "}" after a body                      1042 no ";" after the names behind "}"
//   496 no struct, union or enum keyword         1130 no ";" after a typedef
//   532 no "{" after the tag                     1140 definitions nested too deep to read

#include "reverse/AX_BaseParse.h"

class AX_CScan;

class AX_CParse : public AX_BaseParse
{
public:
    static constexpr int kCodeExternNotClosed = 392;
    static constexpr int kCodeNestingTooDeep = 1140;
    static constexpr int kListedDepth = 50;
    static constexpr int kMaxDepth = 200;

    AX_CParse(AX_CScan* scanner, const wxString& filePath);
    bool Parse() override;

    // For the records of a header: finds each function's definition in this
    // parser's text and, with readBodies, stores its body. Always true.
    bool ReadOperationBodies(const std::vector<std::unique_ptr<AN_Class>>& records, bool readBodies);

private:
    bool ParseModule();
    bool ParseDeclaration(AN_Class& record);
    bool IsExternCBlock();
    // "struct Name;": a declaration of the tag alone, which makes no variable.
    bool IsTagDeclaration();
    bool SkipTagDeclaration();
    bool IsTypeDefinition();
    bool IsFunction();
    bool ParseExternBlock(AN_Class& record);
    bool ReadBody(AN_Method* method);
    bool ParseStructDefinition(AN_Class& outer);
    bool ParseStructBody(AN_Class& record);
    bool ParseEnumBody(AN_Class& record);
    void ParseEnumerator(AN_Class& record);
    // After the closing "}" of a body: passes a ";" that follows, or reads the
    // names declared behind the body.
    bool FinishBody(AN_Class& record, bool namesFollow);
    bool ParseTrailingDeclarators(AN_Class& record, AN_Class* outer);
    bool ParseTypedef(AN_Class& outer);
    bool ParseFunction(AN_Class& record);
    bool ParseVariable(AN_Class& record);
    bool ReadOperationBody(AN_Method& method, bool readBody);

    void ParseTypeAndName(int number, int mode, wxString& type, wxString& name);
    void ReadDeclaratorName(wxString& name);
    void ReadArraySuffix(wxString& name);
    bool IsFunctionPointer();
    bool IsArrayPointer();
    void ParseParameters(AN_Method& method);
    void ParseParameter(int number, AN_Method& method);
    // Old-style parameter declarations up to the "{" (which stays current).
    void ParseOldStyleParameters(AN_Method& method);

    wxString ReadValue();
    wxString ElementKeyAbove() const;
    wxString CommentAbove() const;
    bool Fail(int code);
    bool FailAtStrayBrace();

    static bool IsStorageClass(const wxString& word);
    static bool IsPunctuation(const wxString& token);

    AX_CScan* m_scan;
    int m_nesting = 0;
};
