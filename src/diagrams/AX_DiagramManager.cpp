#include "diagrams/AX_DiagramManager.h"

#include "diagrams/IProjectTree.h"
#include "platform/Prompt.h"

#include <algorithm>

#include <wx/cmndata.h>
#include <wx/event.h>

namespace {
AX_DiagramManager* g_current = nullptr;
}

AX_DiagramManager::AX_DiagramManager()
{
    if (!g_current)
        g_current = this;
}

AX_DiagramManager::~AX_DiagramManager()
{
    if (g_current == this)
        g_current = nullptr;
}

AX_DiagramManager* AX_DiagramManager::Current()
{
    return g_current;
}

bool AX_DiagramManager::ProcessEvent(wxEvent& /*event*/)
{
    return false;
}

bool AX_DiagramManager::OpenDiagram(MElement* /*diagram*/)
{
    return false;
}

void AX_DiagramManager::RefreshAll()
{
    if (m_projectTree)
        m_projectTree->Rebuild();
    Prompt().SetStatusText(wxEmptyString, 0);
}

void AX_DiagramManager::RegisterOpenDiagram(const wxString& uuid)
{
    if (std::find(m_openDiagrams.begin(), m_openDiagrams.end(), uuid) == m_openDiagrams.end())
        m_openDiagrams.push_back(uuid);
    m_currentDiagram = uuid;
}

void AX_DiagramManager::SetCurrentDiagram(const wxString& uuid)
{
    if (std::find(m_openDiagrams.begin(), m_openDiagrams.end(), uuid) != m_openDiagrams.end())
        m_currentDiagram = uuid;
}

void AX_DiagramManager::UnregisterOpenDiagram(const wxString& uuid)
{
    std::erase(m_openDiagrams, uuid);
    if (m_currentDiagram == uuid)
        m_currentDiagram = m_openDiagrams.empty() ? wxString() : m_openDiagrams.back();
}

void AX_DiagramManager::AddTreeElementItem(MElement* element)
{
    if (m_projectTree && element)
        m_projectTree->AddElementItem(*element);
}

void AX_DiagramManager::UpdateTreeItem(const wxString& uuid)
{
    if (m_projectTree)
        m_projectTree->UpdateItem(uuid);
}

void AX_DiagramManager::RefreshTreeSubtree(const wxString& uuid)
{
    if (m_projectTree)
        m_projectTree->RefreshSubtree(uuid);
}

void AX_DiagramManager::RefreshTreeItemTexts(bool keepDecorations, const MElement* element)
{
    if (m_projectTree)
        m_projectTree->RefreshItemTexts(keepDecorations, element);
}

void AX_DiagramManager::SelectTreeItem(const wxString& uuid, bool scroll)
{
    if (m_projectTree)
        m_projectTree->SelectElementItem(uuid, scroll);
}

MElement* AX_DiagramManager::GetSelectedElement() const
{
    return m_projectTree ? m_projectTree->GetSelectedElement() : nullptr;
}

wxString AX_DiagramManager::GetSelectedUuid() const
{
    return m_projectTree ? m_projectTree->GetSelectedUuid() : wxString();
}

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
