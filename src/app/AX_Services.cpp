/*
 * Builds the application-wide managers, hands them out and takes them down in a set order. One
 * instance is published through SetInstance, and the free accessors go through that pointer,
 * giving null while none is published. The pointer does not own the object: whoever created the
 * instance keeps it alive, and the destructor withdraws it only if it is still the published one.
 */
#include "app/AX_Services.h"

#include "app/AX_HelpController.h"
#include "app/AX_Workspace.h"
#include "engineering/AX_CodeManager.h"
#include "diagrams/AX_DiagramClipboard.h"
#include "diagrams/AX_DiagramManager.h"
#include "model/AX_ModelManager.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_ExtensionHandler.h"
#include "shapes/AX_SymbolTable.h"


namespace {
AX_Services* s_services = nullptr;
constexpr int kFirstToolId = 204;
} // namespace

// Members are initialised in their declaration order, whatever the order of this list. The code
// manager takes a raw pointer to the model manager, so m_modelManager must stay declared before
// it.
AX_Services::AX_Services()
    : m_modelManager(std::make_unique<AX_ModelManager>()),
      m_extensionHandler(std::make_unique<AX_ExtensionHandler>()),
      m_settings(std::make_unique<AX_Settings>()),
      m_diagramManager(std::make_unique<AX_DiagramManager>()),
      m_codeManager(std::make_unique<AX_CodeManager>(m_modelManager.get())),
      m_symbolTable(std::make_unique<AX_SymbolTable>(kFirstToolId)),
      m_clipboard(std::make_unique<AX_DiagramClipboard>()),
      m_workspace(std::make_unique<AX_Workspace>()),
      // The help window without its index pane, whose list the toolkit
      // lays out at a negative size when the window opens; the book's
      // contents and its full-text search stay.
      m_helpController(std::make_unique<AX_HelpController>(wxHF_DEFAULT_STYLE & ~wxHF_INDEX))
{
    m_diagramManager->SetCodeManager(m_codeManager.get());
}

AX_Services::~AX_Services()
{
    DestroyMembers();
    if (s_services == this)
        s_services = nullptr;
}

// May run twice, as when the destructor follows an explicit call: resetting an empty pointer does
// nothing.
void AX_Services::DestroyMembers(const std::function<void(const wxString&)>& destroyed)
{
    auto gone = [&](const char* name) {
        if (destroyed)
            destroyed(name);
    };
    m_helpController.reset();
    gone("help controller");
    m_workspace.reset();
    gone("AX_Workspace");
    m_clipboard.reset();
    gone("AX_DiagramClipboard");
    m_symbolTable.reset();
    gone("AX_SymbolTable");
    // The diagram manager outlives the code manager, so its pointer to it is cleared first.
    if (m_diagramManager)
        m_diagramManager->SetCodeManager(nullptr);
    m_codeManager.reset();
    gone("AX_CodeManager");
    // Only forgotten, not deleted: the frame is not owned here.
    m_frame = nullptr;
    m_diagramManager.reset();
    gone("AX_DiagramManager");
    m_settings.reset();
    gone("AX_Settings");
    m_extensionHandler.reset();
    gone("AX_ExtensionHandler");
    m_modelManager.reset();
    gone("AX_ModelManager");
}

AX_Services* AX_Services::Get()
{
    return s_services;
}

AX_Services* AX_Services::SetInstance(AX_Services* services)
{
    AX_Services* before = s_services;
    s_services = services;
    return before;
}

AX_ModelManager* ModelManager()
{
    return s_services ? s_services->GetModelManager() : nullptr;
}

AX_Settings* Settings()
{
    return s_services ? s_services->GetSettings() : nullptr;
}

AX_DiagramManager* DiagramManager()
{
    return s_services ? s_services->GetDiagramManager() : nullptr;
}

AX_Workspace* Workspace()
{
    return s_services ? s_services->GetWorkspace() : nullptr;
}

AX_Frame* MainFrame()
{
    return s_services ? s_services->GetFrame() : nullptr;
}
