#include "persistence/XmiPaths.h"

#include "model/AX_ConfigRec.h"
#include "model/MModel.h"
#include "platform/PlatformPath.h"

#include <wx/filename.h>

namespace {

wxString WithoutTrailingSeparator(wxString path)
{
    while (path.length() > 1 && (path.EndsWith("/") || path.EndsWith("\\")))
        path.RemoveLast();
    return path;
}

wxString ExpandOnce(MModel& model, const wxString& text)
{
    wxString result = text;
    const wxString modelDir = wxFileName(model.GetFileName()).GetPath();
    result.Replace("${MODELFILEDIR}", WithoutTrailingSeparator(modelDir));
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    result.Replace("${BASEMPACKSDIR}",
                   WithoutTrailingSeparator(settings ? settings->mpacksDir : wxString()));
    return result;
}

} // namespace

wxString ExpandManagedPackagePath(MModel& model, const wxString& stored)
{
    wxString result = stored;
    if (result.Contains("${MODELMPACKSDIR}")) {
        const wxString packs = ExpandOnce(model, model.GetProperties().mpacksDir);
        result.Replace("${MODELMPACKSDIR}", WithoutTrailingSeparator(packs));
    }
    return PlatformPath::FromStored(ExpandOnce(model, result));
}

bool IsAcceptableLinkText(const wxString& link)
{
    for (wxUniChar c : link)
        if (c.GetValue() < 0x20 || c.GetValue() == 0x7f)
            return false;
    return link.Lower().EndsWith(".xkvp") && link.length() > 5;
}
