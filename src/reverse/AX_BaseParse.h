#pragma once
// The base of the source parsers of reverse engineering: the parse state that
// all languages share, the class records made so far (owned until the caller
// takes them), the comment readers per language and the preparation of
// operation bodies for the model.

#include "reverse/AN_Class.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class AX_LexScan;

class AX_BaseParse
{
public:
    AX_BaseParse() = default;
    virtual ~AX_BaseParse() = default;
    AX_BaseParse(const AX_BaseParse&) = delete;
    AX_BaseParse& operator=(const AX_BaseParse&) = delete;

    // Parses the whole text of the parser's scanner; false in the base.
    virtual bool Parse() { return false; }

    // Parse(), and on failure the records made so far are deleted, so a failed
    // parse hands nothing over.
    bool Run();
    // Hands the records over to the caller, leaving the list empty.
    std::vector<std::unique_ptr<AN_Class>> TakeClasses();

    static int CountOperationsNamed(const AN_Class& classRecord, const wxString& operationName);

    // Comment readers; pos is where the declaration's first token begins.
    static void ReadJavaComment(const AX_LexScan& scanner, int pos, wxString& comment,
                                wxString& annotations);
    static void ReadBlockComment(const AX_LexScan& scanner, int pos, wxString& comment,
                                 wxString& second, bool alsoLineComments);
    static void ReadLineComment(const AX_LexScan& scanner, int pos, wxString& comment,
                                wxString& attributes);
    static void ReadBasicComment(const AX_LexScan& scanner, int pos, wxString& comment,
                                 wxString& attributes);

    // Takes in the words that code generation wrote on a class's key line
    // (ModelFacts): the classes it and its package depend on and, where the
    // language cannot state them, its kind and abstractness (`kind`: C++ and
    // C) and its bases and realized interfaces (`bases`: C).
    static void ApplyClassKeyLine(AN_Class& record, const wxString& keyLine, bool kind, bool bases);

    // Trims the body, drops a leading method user-block marker line, removes
    // the indentation common to the lines (tabs count eight columns) and, for
    // the brace languages (language not "VB"), puts the final "}" on a line of
    // its own.
    static void CleanOperationBody(wxString& body, const wxString& language);

    int depth = 0;
    wxString file;
    wxString namespaceName;
    wxString usings;
    wxString spare;
    unsigned char language = 0;
    wxString initializer;
    wxString throws;
    // Every record made, in the order its declaration began.
    std::vector<std::unique_ptr<AN_Class>> classes;
};
