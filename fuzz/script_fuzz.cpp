// Feeds arbitrary bytes to the KorvantaScript parser and runs every program it
// accepts against a small fresh model, with low limits so that no input runs
// long, and a script directory of its own for the output file. Message boxes
// are answered at once. Besides crashes it checks what the runner's callers
// rely on: a failed parse or run always has an error text, a successful one
// none, and an output file, when one was opened, lies in the script directory
// and is named without control characters.

#include "FuzzSupport.h"
#include "model/AX_ModelManager.h"
#include "model/MActor.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "script/KLCode.h"
#include "script/KLEngine.h"
#include "script/KLScript.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

wxString g_scriptDir;
std::string g_realScriptDir;

template <typename T, typename... Args>
T* Add(MContainer* owner, Args&&... arguments)
{
    auto* element = new T(std::forward<Args>(arguments)...);
    element->NewUuid();
    if (!owner->AddOwned(element, true)) {
        delete element;
        return nullptr;
    }
    return element;
}

// The shop model: a package with two classes (one with attributes and an
// operation with a parameter), an interface, an actor and a sub-package.
MPackage* FillModel(MModel& model)
{
    ModelRec properties = model.GetProperties();
    properties.scriptDir = g_scriptDir;
    model.SetProperties(properties);
    MPackage* shop = Add<MPackage>(model.GetRoot(), "Shop");
    MClass* order = Add<MClass>(shop, MKind::Class, "Order");
    Add<MClass>(shop, MKind::Class, "Item");
    Add<MClass>(shop, MKind::Interface, "Payable");
    Add<MActor>(shop, "Customer");
    Add<MPackage>(shop, "Sub");
    auto* attribute = new MAttribute("id");
    attribute->NewUuid();
    order->AddAttribute(attribute, true);
    auto* operation = new MOperation("pay");
    operation->NewUuid();
    auto* parameter = new MParameter("amount");
    parameter->NewUuid();
    operation->AddParameter(parameter);
    order->AddOperation(operation, true);
    return shop;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer toolkit;
    static FuzzPrompt prompt;
    SetPrompt(&prompt);
    char pattern[] = "/tmp/kv_script_fuzz_XXXXXX";
    Check(::mkdtemp(pattern) != nullptr);
    g_scriptDir = pattern;
    char* real = ::realpath(pattern, nullptr);
    Check(real != nullptr);
    g_realScriptDir = real;
    std::free(real);
    std::atexit([] { wxFileName::Rmdir(g_scriptDir, wxPATH_RMDIR_RECURSIVE); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());

    ScriptLimits limits;
    limits.maxSteps = 3000;
    limits.maxOutputBytes = 4096;
    limits.maxValueLength = 4096;
    limits.maxThunks = 400;
    limits.maxNesting = 60;

    KLCode code;
    KLScript parser(code, text, limits);
    if (!parser.Parse()) {
        Check(!parser.GetError().empty());
        Check(parser.GetErrorLine() >= 1);
        return 0;
    }
    Check(parser.GetError().empty());

    AX_ModelManager manager;
    Check(manager.NewModel(false));
    MPackage* shop = FillModel(*manager.GetModel());
    KLEngine engine(manager, size % 2 ? shop->m_uuid : wxString(), code, limits);
    const bool ok = engine.Execute();
    Check(ok == engine.GetError().empty());
    const wxString output = engine.GetOutputFileName();
    if (!output.empty()) {
        // The name reported is the file written: no NUL ends it early, and
        // no other control character hides in it.
        for (const wxUniChar c : output)
            Check(c.GetValue() >= 0x20 && (c.GetValue() < 0x7F || c.GetValue() > 0x9F));
        char* real = ::realpath(output.utf8_str().data(), nullptr);
        Check(real != nullptr);
        const std::string resolved = real;
        std::free(real);
        Check(resolved.rfind(g_realScriptDir + "/", 0) == 0);
    }
    return 0;
}
