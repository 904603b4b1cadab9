#pragma once
// The one object that owns the application-wide managers for the whole run.
// Its members are built in a fixed order and destroyed in exactly the reverse
// order; everything else reaches them through the accessors below.

#include <wx/string.h>

#include <functional>
#include <memory>

class AX_CodeManager;
class AX_DiagramClipboard;
class AX_DiagramManager;
class AX_ExtensionHandler;
class AX_Frame;
class AX_ModelManager;
class AX_Settings;
class AX_SymbolTable;
class AX_Workspace;
class AX_HelpController;

class AX_Services
{
public:
    // Builds every member, in order.
    AX_Services();
    // Destroys the members that are left, in reverse order.
    ~AX_Services();
    AX_Services(const AX_Services&) = delete;
    AX_Services& operator=(const AX_Services&) = delete;

    // Destroys the members in reverse order of construction. When a listener
    // is given it hears each member's name just after it is gone.
    void DestroyMembers(const std::function<void(const wxString&)>& destroyed = {});

    AX_ModelManager* GetModelManager() const { return m_modelManager.get(); }
    AX_ExtensionHandler* GetExtensionHandler() const { return m_extensionHandler.get(); }
    AX_Settings* GetSettings() const { return m_settings.get(); }
    AX_DiagramManager* GetDiagramManager() const { return m_diagramManager.get(); }
    AX_Frame* GetFrame() const { return m_frame; }
    void SetFrame(AX_Frame* frame) { m_frame = frame; }
    AX_CodeManager* GetCodeManager() const { return m_codeManager.get(); }
    AX_SymbolTable* GetSymbolTable() const { return m_symbolTable.get(); }
    AX_DiagramClipboard* GetClipboard() const { return m_clipboard.get(); }
    AX_Workspace* GetWorkspace() const { return m_workspace.get(); }
    AX_HelpController* GetHelpController() const { return m_helpController.get(); }

    // The services object of the run, or null.
    static AX_Services* Get();
    static AX_Services* SetInstance(AX_Services* services);

private:
    std::unique_ptr<AX_ModelManager> m_modelManager;
    std::unique_ptr<AX_ExtensionHandler> m_extensionHandler;
    std::unique_ptr<AX_Settings> m_settings;
    std::unique_ptr<AX_DiagramManager> m_diagramManager;
    AX_Frame* m_frame = nullptr;
    std::unique_ptr<AX_CodeManager> m_codeManager;
    std::unique_ptr<AX_SymbolTable> m_symbolTable;
    std::unique_ptr<AX_DiagramClipboard> m_clipboard;
    std::unique_ptr<AX_Workspace> m_workspace;
    std::unique_ptr<AX_HelpController> m_helpController;
};

// Accessors of the current services object's members (null without one).
AX_ModelManager* ModelManager();
AX_Settings* Settings();
AX_DiagramManager* DiagramManager();
AX_Workspace* Workspace();
AX_Frame* MainFrame();
