/*
 * Answers the shapes' requests for dialogs by passing each to a short-lived AX_DialogHelper. One
 * shared object does this; it holds no state, and looks up the main window and the model manager
 * again at each call that needs them.
 */
#include "dialogs/ShapePropertyDialogs.h"

#include "dialogs/AX_DialogHelper.h"
#include "model/AX_ModelManager.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/ShapeDialogs.h"
#include "shapes/ShapeServices.h"

#include <wx/app.h>

namespace {

wxWindow* MainWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

class PropertyDialogs : public IShapeDialogs
{
public:
    bool EditShapeElementProperties(wxShape* copy, wxDiagram* diagram) override
    {
        return AX_DialogHelper().EditShapeElementProperties(copy, diagram);
    }
    bool SelectElementFromModel(wxShape* shape, wxString& uuid) override
    {
        // Stays null when the shape is null, is of neither type below or has no element to be
        // found; the picker then receives that null.
        MElement* element = nullptr;
        if (auto* node = dynamic_cast<AX_MShape*>(shape))
            element = node->FindMetaElement();
        else if (auto* line = dynamic_cast<AX_MLineShape*>(shape))
            element = line->FindMetaElement();
        uuid = AX_DialogHelper().SelectElementFromModel(MainWindow(), element, shape, false);
        // By now uuid has been overwritten, also when nothing was picked.
        return !uuid.empty();
    }
    wxString SelectAttribute(const wxString& classifierUuid, bool allowNew) override
    {
        AX_ModelManager* manager = ShapeModelManager();
        // Without a model manager the picker receives a null classifier.
        MElement* classifier = manager ? manager->FindElement(classifierUuid) : nullptr;
        return AX_DialogHelper().SelectAttribute(MainWindow(), classifier, allowNew);
    }
    bool BrowseDiagram(const wxString& title, const wxString& message, int kind,
                       bool offerEntries, wxString& uuid, wxString& name) override
    {
        return AX_DialogHelper().BrowseDiagram(MainWindow(), title, message, kind, offerEntries,
                                               uuid, name);
    }
};

} // namespace

IShapeDialogs& ShapePropertyDialogs()
{
    // Built at the first call and kept until program exit, so callers may hold on to the
    // reference.
    static PropertyDialogs dialogs;
    return dialogs;
}
