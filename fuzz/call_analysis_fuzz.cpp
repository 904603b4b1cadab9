// Reads arbitrary text as the body of an operation that can reach a small
// model through own calls, parameters, locals, an attribute and an
// association end. Besides crashes and endless reading it checks that the
// loop records nest: every loop that starts ends once, inside the body that
// holds it, and in reverse order of starting.

#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/ModelRec.h"
#include "reverse/AX_RelationsRec.h"
#include "reverse/AX_SDRevCpp.h"
#include "reverse/AX_SDRevJava.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

MOperation* AddOperation(MClass& cls, const wxString& name, const wxString& body,
                         const std::vector<wxString>& parameters)
{
    auto* operation = new MOperation(name);
    operation->m_implementation = body;
    for (const wxString& parameter : parameters) {
        auto* added = new MParameter(parameter);
        added->m_typeText = "Order";
        operation->AddParameter(added);
    }
    cls.AddOperation(operation, true);
    return operation;
}

void CheckLoopsNest(const std::vector<const AX_SDMatrix::CallRec*>& calls)
{
    std::vector<const AX_SDMatrix::CallRec*> open;
    for (const AX_SDMatrix::CallRec* call : calls) {
        if (call->kind == 2) {
            open.push_back(call);
        } else if (call->kind == 3) {
            Check(!open.empty());
            Check(open.back()->objectName == call->objectName);
            Check(open.back()->callerKey == call->callerKey);
            open.pop_back();
        }
    }
    Check(open.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    wxString body = wxString::FromUTF8(bytes.data(), bytes.size());
    if (body.empty() && !bytes.empty())
        body = wxString(bytes.data(), wxConvISO8859_1, bytes.size());

    // One model for every run: building a new one costs far more than the
    // analysis.
    static AX_ModelManager manager;
    static MClass* shop = nullptr;
    static MOperation* run = nullptr;
    static MOperation* confirm = nullptr;
    if (!shop) {
        Check(manager.NewModel(false));
        MModel& model = *manager.GetModel();
        model.GetProperties().integralMethodCode = true;
        MPackage* root = model.GetRoot();
        shop = new MClass(MKind::Class, "Shop");
        auto* order = new MClass(MKind::Class, "Order");
        Check(root->AddOwned(shop, true));
        Check(root->AddOwned(order, true));
        auto* next = new MAttribute("next");
        next->m_typeText = "Shop";
        shop->AddAttribute(next, true);
        auto* association = new MAssociation(MKind::Association, wxString());
        MAssociationEnd own{wxString()};
        own.m_typeUuid = shop->m_uuid;
        MAssociationEnd far{wxString()};
        far.m_typeUuid = order->m_uuid;
        far.m_navigable = true;
        association->SetEnd1(own);
        association->SetEnd2(far);
        Check(root->AddOwned(association, true));
        model.ConnectRelationship(association, true);
        // The fuzzed body is reached from several places, so called bodies
        // and cycles read it too.
        run = AddOperation(*shop, "run", wxString(), {"o"});
        AddOperation(*shop, "refresh", "m_next.run(o);", {});
        confirm = AddOperation(*order, "confirm", wxString(), {"x", "y"});
        AddOperation(*order, "ship", "while (x) { m_theOrder->confirm(1, 2); }", {});
    }
    run->m_implementation = body;
    confirm->m_implementation = body;

    std::vector<const AX_SDMatrix::CallRec*> calls;
    AX_SDRevCpp cpp(&manager);
    cpp.TraceOperation(*shop, *run, calls);
    CheckLoopsNest(calls);
    AX_SDRevJava java(&manager);
    java.TraceOperation(*shop, *run, calls);
    CheckLoopsNest(calls);

    AX_RelationsTable table;
    java.CollectDependencies(*shop, table);
    Check(table.Has(shop->m_uuid));
    return 0;
}
