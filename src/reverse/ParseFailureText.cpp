/*
 * Builds the message for a failed parse from the state the scanner was left in, so it must be
 * called before that scanner reads on or gets a new text.
 */
#include "reverse/ParseFailureText.h"

#include "reverse/AX_LexScan.h"

wxString ReportedToken(const wxString& token)
{
    // The end marker is an internal token, so it is replaced by a readable word.
    return token == LEX_EOF_TOKEN ? wxString("<EOF>") : token;
}

wxString ParseFailureText(const wxString& languageTitle, const AX_LexScan& scan, const wxString& file)
{
    return wxString::Format("%s reverse engineering.\nError near line: %d, on token: %s\n"
                            "Last valid position at line: %d\nInternal code: [%d]\nFile: %s",
                            languageTitle, scan.ErrorLine(), ReportedToken(scan.token), scan.LastValidLine(),
                            scan.internalCode, file);
}
