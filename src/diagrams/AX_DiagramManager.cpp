#include "diagrams/AX_DiagramManager.h"

#include <wx/cmndata.h>
#include <wx/event.h>

AX_DiagramManager::AX_DiagramManager() = default;
AX_DiagramManager::~AX_DiagramManager() = default;

bool AX_DiagramManager::ProcessEvent(wxEvent& /*event*/)
{
    return false;
}

bool AX_DiagramManager::OpenDiagram(MElement* /*diagram*/)
{
    return false;
}

void AX_DiagramManager::RefreshAll() {}

void AX_DiagramManager::ShowDiagramStatus(const wxString& /*text*/) {}

void AX_DiagramManager::CreatePrintData()
{
    m_printData = std::make_unique<wxPrintData>();
    m_pageSetupData = std::make_unique<wxPageSetupDialogData>(*m_printData);
}

void AX_DiagramManager::LoadPageSetup(const wxString& stored)
{
    m_pageSetup = stored;
}

wxString AX_DiagramManager::SavePageSetup() const
{
    return m_pageSetup;
}

void AX_DiagramManager::Exit() {}
