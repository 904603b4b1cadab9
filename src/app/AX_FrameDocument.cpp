// The main window's Generate Document command: asks the type, directory, file
// name and pictures in the generate-document dialog, makes a missing
// directory when the user agrees, runs the chosen report and tells the
// outcome.

#include "app/AX_Frame.h"
#include "app/AX_Services.h"
#include "codegen/SourcePaths.h"
#include "diagrams/AX_DiagramManager.h"
#include "dialogs/AX_GenerateDocumentDialog.h"
#include "docgen/AX_HtmlDocGenerator.h"
#include "docgen/AX_RTFDocGenerator.h"
#include "docgen/AX_TxtDocGenerator.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/IDiagramStore.h"
#include "model/MElement.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "platform/Prompt.h"

namespace {

// The target directory of the last document run, kept until the program
// ends; it is the next run's default.
wxString s_lastDocumentDir;

// What each document type shows, in the order of the dialog's types.
struct DocumentTypeRow
{
    const char* type;
    const char* busyStatus;
    const char* failureText;
    const char* failureStatus;
};

const DocumentTypeRow kDocumentTypes[] = {
    {"HTML", "Generating HTML, please wait...", "HTML document generation failed!",
     "Generating HTML failed!"},
    {"RTF", "Generating RTF, please wait...",
     "RTF document generation failed!\nMake sure the file is not opened by another program.",
     "Generating RTF failed!"},
    {"TEXT", "Generating TEXT, please wait...", "Text document generation failed!",
     "Generating TEXT failed!"},
};

const DocumentTypeRow* FindDocumentType(const wxString& type)
{
    for (const DocumentTypeRow& row : kDocumentTypes)
        if (type == row.type)
            return &row;
    return nullptr;
}

// Runs the report of the record's type; true when it was written, otherwise
// `reason` names the file and the system's reason when a write failed.
bool RunReport(const AX_GenerateDocumentRec& record, MElement* root, wxString& reason)
{
    auto run = [&](AX_DocGenerator& generator) {
        const bool ok = generator.Generate(root, record.targetDirectory, record.fileName);
        reason = generator.GetErrorText();
        return ok;
    };
    if (record.documentType == "HTML") {
        AX_HtmlDocGenerator generator;
        generator.SetDiagramPages(record.generateBitmaps);
        return run(generator);
    }
    if (record.documentType == "RTF") {
        AX_RTFDocGenerator generator;
        generator.SetGenerateBitmaps(record.generateBitmaps);
        return run(generator);
    }
    AX_TxtDocGenerator generator;
    return run(generator);
}

} // namespace

wxString DefaultDocumentDirectory(MModel& model)
{
    const wxString modelDirectory = model.GetProperties().documsDir;
    if (!modelDirectory.empty())
        return ExpandDocumsPath(modelDirectory);
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    return settings ? ExpandDocumsPath(settings->documsDir) : wxString();
}

const wxString& AX_Frame::LastDocumentDirectory()
{
    return s_lastDocumentDir;
}

void AX_Frame::OnGenerateDocument(wxCommandEvent& /*event*/)
{
    MGuard guard;
    if (!guard.MayProceed())
        return;
    AX_ModelManager* models = ModelManager();
    MModel* model = models ? models->GetModel() : nullptr;
    if (!model)
        return;
    AX_DiagramManager* diagrams = DiagramManager();
    // The report shows the diagrams as they are on screen.
    if (diagrams)
        diagrams->StoreOpenDiagrams();

    MElement* target = nullptr;
    if (diagrams) {
        const wxString selected = diagrams->GetSelectedUuid();
        target = selected.empty() ? nullptr : models->FindElement(selected);
    }
    if (!target || target->GetKind() != MKind::Package)
        target = model->GetRoot();

    if (s_lastDocumentDir.empty())
        s_lastDocumentDir = DefaultDocumentDirectory(*model);
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    AX_GenerateDocumentRec record;
    record.documentType = settings && settings->docHtml ? "HTML" : "RTF";
    record.targetDirectory = s_lastDocumentDir;
    record.generateBitmaps = true;
    if (!RunGenerateDocumentDialog(this, target, record))
        return;

    const wxString directory = record.targetDirectory;
    // An empty directory is the working directory, which exists.
    if (!directory.empty() && !FileExists(directory)) {
        if (Prompt().MessageBox("Output directory " + directory + "does not exist.\nCreate it?",
                                "Document generation", wxYES_NO | wxICON_QUESTION) != wxYES)
            return;
        MakeDirectoryPath(directory);
    }
    s_lastDocumentDir = directory;

    const DocumentTypeRow* type = FindDocumentType(record.documentType);
    if (!type)
        return;
    Prompt().SetStatusText(type->busyStatus, 0);
    bool written = false;
    wxString reason;
    {
        BusyScope busy;
        written = RunReport(record, target, reason);
    }
    // The busy text goes as soon as the report is done, before any box:
    // nothing is being generated any more.
    if (!written) {
        Prompt().SetStatusText(type->failureStatus, 0);
        Prompt().MessageBox(reason.empty() ? wxString(type->failureText)
                                           : type->failureText + wxString("\n\n") + reason,
                            "Problem", wxOK | wxICON_ERROR);
        return;
    }
    Prompt().SetStatusText(wxString(), 0);
    wxString text = "Document generated successfully.\n" + record.documentType;
    if (record.documentType == "HTML")
        text += " index";
    text += " file is " + (directory.empty() ? wxString(".") : directory) + "/" + record.fileName;
    Prompt().MessageBox(text, "Document generation", wxOK | wxICON_INFORMATION);
    if (diagrams)
        diagrams->RefreshDiagrams(true);
}
