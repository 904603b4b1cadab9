#pragma once
// The generate-document dialog: how the documentation of a package or of the
// whole model is written (HTML pages, one RTF document or one text file), into
// which directory, under which file name, and whether diagram pictures are
// made. It edits a record that the caller owns and writes it only on OK,
// apart from the defaults it puts into the record when it opens.

#include "dialogs/AX_Dialog.h"

class AX_TextCtrl;
class MElement;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticLine;
class wxStaticText;

// What the Generate Document command asks of the user.
struct AX_GenerateDocumentRec
{
    wxString documentType;     // "RTF", "HTML" or "TEXT"
    wxString targetDirectory;  // the directory of the output
    wxString fileName;         // the document file (for HTML the main index page)
    bool generateBitmaps = true;
};

class AX_GenerateDocumentDialog : public AX_Dialog
{
public:
    static constexpr int kBrowseId = 6153;
    static constexpr int kTypeId = 6154;
    static constexpr int kBitmapsId = 6034;

    AX_GenerateDocumentDialog(wxWindow* parent, const MElement* element,
                              AX_GenerateDocumentRec& record);

    // Record to controls: a type other than the three becomes "RTF" and an
    // empty file name the type's default, both in the record as well.
    bool TransferDataToWindow() override;
    // Controls to record; nothing is refused. The file name keeps only the
    // last part of what was typed, so no document is written outside the
    // target directory.
    bool TransferDataFromWindow() override;
    // Adapts the file name's extension and the bitmaps check box to the type.
    void UpdateFileName();

    // The file name of the type when the user gave none usable.
    static wxString DefaultFileName(const wxString& type);
    // The last part of a typed file name (after the last "/"); "", "." and
    // ".." give the empty text.
    static wxString LastNamePart(const wxString& typed);

    // The controls, for the tests that drive the dialog.
    wxStaticText* GetRootText() const { return m_rootText; }
    wxChoice* GetTypeChoice() const { return m_type; }
    AX_TextCtrl* GetDirectoryField() const { return m_directory; }
    AX_TextCtrl* GetFileNameField() const { return m_fileName; }
    wxCheckBox* GetBitmapsBox() const { return m_bitmaps; }
    wxButton* GetBrowseButton() const { return m_browse; }
    wxButton* GetOKButton() const { return m_ok; }
    wxButton* GetCancelButton() const { return m_cancel; }

private:
    void CreateControls(const MElement* element);
    void OnBrowse(wxCommandEvent& event);
    void OnTypeChanged(wxCommandEvent& event);

    wxStaticText* m_rootText = nullptr;
    wxChoice* m_type = nullptr;
    AX_TextCtrl* m_directory = nullptr;
    wxButton* m_browse = nullptr;
    AX_TextCtrl* m_fileName = nullptr;
    wxCheckBox* m_bitmaps = nullptr;
    wxStaticLine* m_bottomLine = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_GenerateDocumentRec& m_record;

    wxDECLARE_CLASS(AX_GenerateDocumentDialog);
    wxDECLARE_EVENT_TABLE();
};

// Builds the dialog over the parent for the element (the document root),
// runs it modally and destroys it; true unless it ended with Cancel. The
// record holds the user's choices after OK.
bool RunGenerateDocumentDialog(wxWindow* parent, const MElement* element,
                               AX_GenerateDocumentRec& record);
