#pragma once
// A small shop model for scripts to work on, behind a model manager with fakes
// behind its seams, and a script directory of its own:
//   Shop (package; scripts start here)
//     Order (class): attributes id, total; operations pay(amount), cancel()
//     Item (class)
//     Payable (interface)
//     Customer (actor)
//     Sub (package) with Inner (class)
// Scripts run through the runner; their output file is read back with LF line
// ends.

#include "model/ModelManagerFixture.h"

#include "model/MActor.h"
#include "model/MAttribute.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "model/PathUtil.h"
#include "platform/TextFile.h"
#include "script/AX_ScriptEngine.h"

#include <string>

class ScriptFixture : public ModelManagerFixture
{
protected:
    void SetUp() override
    {
        ModelManagerFixture::SetUp();
        kvtest::UseCountingUuids();
        ASSERT_TRUE(Manager().NewModel(false));
        ModelRec properties = Model().GetProperties();
        properties.scriptDir = m_scripts.Path();
        Model().SetProperties(properties);

        shop = Add<MPackage>(Root(), "Shop");
        order = Add<MClass>(shop, MKind::Class, "Order");
        item = Add<MClass>(shop, MKind::Class, "Item");
        Add<MClass>(shop, MKind::Interface, "Payable");
        Add<MActor>(shop, "Customer");
        MPackage* sub = Add<MPackage>(shop, "Sub");
        Add<MClass>(sub, MKind::Class, "Inner");
        for (const char* name : {"id", "total"}) {
            auto* attribute = new MAttribute(name);
            attribute->NewUuid();
            order->AddAttribute(attribute, true);
        }
        pay = new MOperation("pay");
        pay->NewUuid();
        auto* amount = new MParameter("amount");
        amount->NewUuid();
        pay->AddParameter(amount);
        order->AddOperation(pay, true);
        auto* cancel = new MOperation("cancel");
        cancel->NewUuid();
        order->AddOperation(cancel, true);
        ClearLogs();
    }
    template <typename T, typename... Args>
    T* Add(MContainer* owner, Args&&... arguments)
    {
        auto* element = new T(std::forward<Args>(arguments)...);
        element->NewUuid();
        EXPECT_TRUE(owner->AddOwned(element, true));
        return element;
    }

    // Runs a script text starting at Shop.
    bool Run(const wxString& text)
    {
        engine = AX_ScriptEngine(limits);
        return engine.RunText(Manager(), shop->m_uuid, text);
    }
    // Runs a script body (its first line is line 1 of the script).
    bool RunBody(const wxString& body)
    {
        return Run("script t(String rootid) begin " + body + "\nend.");
    }

    wxString DefaultOutput() const { return m_scripts.File("korvantascript.out"); }
    // The output file's text with LF line ends; "<none>" when it is missing.
    static std::string ReadOutput(const wxString& path)
    {
        std::string bytes;
        if (!TextFile::ReadBytes(path, bytes))
            return "<none>";
        return TextFile::FromCrLf(bytes);
    }
    std::string Output() const { return ReadOutput(DefaultOutput()); }

    kvtest::TempDir m_scripts;
    ScriptLimits limits;
    AX_ScriptEngine engine;
    MPackage* shop = nullptr;
    MClass* order = nullptr;
    MClass* item = nullptr;
    MOperation* pay = nullptr;
};
