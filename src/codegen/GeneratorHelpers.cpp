#include "codegen/GeneratorHelpers.h"

#include "codegen/AX_GeneModuleBase.h"
#include "codegen/AX_GeneModuleCpp.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/PathUtil.h"

#include <cerrno>
#include <string>
#include <unistd.h>

wxString TagValue(const MElement& element, const char* name)
{
    wxString value;
    element.GetTag(name, value);
    return NeutralText(value);
}

bool TypeSaysConst(const wxString& type)
{
    wxString text = type;
    text.Trim(true).Trim(false);
    if (text.StartsWith("const"))
        return true;
    if (!text.EndsWith("const") || text.length() <= 5)
        return false;
    wxString head = text.Left(text.length() - 5);
    head.Trim(true);
    return head.EndsWith("*");
}

wxString MemberPrefix(const wxString& prefix, const MElement& member)
{
    return member.HasConstraint("noprefix") ? wxString() : prefix;
}

long MultiplicityCount(const wxString& multiplicity)
{
    if (multiplicity.Contains("*"))
        return 0;
    long count = 1;
    const size_t range = multiplicity.find("..");
    wxString number = range == wxString::npos ? multiplicity : multiplicity.Mid(range + 2);
    number.Trim(true).Trim(false);
    if (!number.empty() && !number.ToLong(&count))
        count = 1;
    return count <= 0 ? 1 : count;
}

bool RootHasConstraint(const char* text)
{
    MModel* model = MModel::Current();
    return model && model->GetRoot()->HasConstraint(text);
}

bool IsPureInterface(const MClass& cls)
{
    if (cls.m_kind != MKind::Interface)
        return false;
    for (const auto& operation : cls.m_operations)
        if (operation->m_generate && !operation->m_isAbstract)
            return false;
    return true;
}

bool NeedsNoImplementation(const MClass& cls)
{
    return IsPureInterface(cls) || cls.HasConstraint("typedef") || cls.m_stereotype == "struct" ||
           cls.m_stereotype == "union" || cls.m_stereotype == "enumeration" ||
           cls.HasConstraint("templ_no_impl");
}

void MoveToBackup(const wxString& path)
{
    const wxString stem = DirectoryOf(path) + "/" + BaseNameOf(path);
    const std::string from(path.utf8_str());
    for (int number = 0; number < 1000; ++number) {
        const wxString candidate =
            number == 0 ? stem + ".bak" : stem + "." + wxString::Format("%d", number) + ".bak";
        if (::link(from.c_str(), candidate.utf8_str()) == 0) {
            ::unlink(from.c_str());
            return;
        }
        if (errno != EEXIST)
            return;
    }
}
