#pragma once
// One code template: the text that the user keeps in "code_hpp.txt" and its
// siblings, with placeholders for the file name, the date, the user and so on.
// Applying it fills the placeholders and splits the text at
// "(#GENERATED_DATA)" into the head and the tail of the generated file.

#include <wx/string.h>

class AX_CodeTemplate
{
public:
    // Loads the template file (CR LF read as LF). A missing file or empty path
    // gives the error "NO TEMPLATE"; a successful read clears any earlier error.
    void Read(const wxString& path);
    // Fills the placeholders and finds the split; nothing while an error is set.
    void Apply();
    wxString GetHead() const;
    wxString GetTail() const;

    const wxString& GetError() const { return m_error; }
    const wxString& GetText() const { return m_text; }
    void SetFileName(const wxString& name) { m_fileName = name; }
    void SetLanguage(const wxString& language) { m_language = language; }
    void SetMarkers(const wxString& markers) { m_markers = markers; }

    // The include-guard value of a file name: upper case, every character
    // other than a letter, digit or "_" made "_" ("my file.h" gives MY_FILE_H).
    static wxString MakeGuardName(const wxString& fileName);

private:
    wxString m_fileName;
    wxString m_company;
    wxString m_user;
    wxString m_language;
    wxString m_markers;
    wxString m_version;
    wxString m_text;
    wxString m_error;
    size_t m_headEnd = 0;
    size_t m_tailStart = 0;
};
