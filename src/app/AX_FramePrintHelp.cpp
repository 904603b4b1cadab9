// The main window's print commands, which the diagram manager runs on the
// current diagram, and its help commands, which open the program's help book.

#include "app/AX_Frame.h"
#include "app/AX_HelpController.h"
#include "app/AX_Services.h"
#include "app/CommandIds.h"
#include "diagrams/AX_DiagramManager.h"
#include "platform/Prompt.h"

namespace {

// The help book's section that the UML Element Reference command shows.
constexpr const char* kElementReferenceTopic = "UML Element Reference";

// The help controller when it holds a book; otherwise the user is told that
// the book is missing.
AX_HelpController* HelpBook()
{
    AX_Services* services = AX_Services::Get();
    AX_HelpController* help = services ? services->GetHelpController() : nullptr;
    if (help && help->GetHelpData() && !help->GetHelpData()->GetBookRecArray().IsEmpty())
        return help;
    Prompt().MessageBox("The help book of the installation was not found.", "Help",
                        wxOK | wxICON_INFORMATION);
    return nullptr;
}

} // namespace

void AX_Frame::InstallPrintAndHelpCommands()
{
    Bind(wxEVT_MENU, &AX_Frame::OnPageSetup, this, CommandId::kPageSetup);
    Bind(wxEVT_MENU, &AX_Frame::OnPrint, this, CommandId::kPrint);
    Bind(wxEVT_MENU, &AX_Frame::OnPrintPreview, this, CommandId::kPrintPreview);
    Bind(wxEVT_MENU, &AX_Frame::OnHelpContents, this, CommandId::kHelpContents);
    Bind(wxEVT_MENU, &AX_Frame::OnElementReference, this, CommandId::kElementReference);
}

void AX_Frame::OnPageSetup(wxCommandEvent& /*event*/)
{
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->PageSetup();
}

void AX_Frame::OnPrint(wxCommandEvent& /*event*/)
{
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->Print();
}

void AX_Frame::OnPrintPreview(wxCommandEvent& /*event*/)
{
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->PrintPreview();
}

void AX_Frame::OnHelpContents(wxCommandEvent& /*event*/)
{
    if (AX_HelpController* help = HelpBook())
        help->ShowContents();
}

void AX_Frame::OnElementReference(wxCommandEvent& /*event*/)
{
    // The section is looked up by its title among the book's entries.
    if (AX_HelpController* help = HelpBook())
        help->ShowSection(kElementReferenceTopic);
}
