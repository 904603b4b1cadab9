// The view's Generate Code and Analyze Code with a real code manager writing
// and reading Java files in a folder of the test's own: which shapes take
// part, the confirmation through the diagrams' dialog seam, the refusals and
// their order, the "Analyze" undo step and the choices one run keeps.

#include "DiagramFixture.h"

#include "diagrams/DiagramWindows.h"
#include "engineering/AX_CodeManager.h"
#include "model/MAttribute.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace kv_test_i22 {

// A class box that, like the real ones, carries a saved copy of its element
// from the start, so that every copy of it does too: the copies an undo
// record keeps then hold the element's contents.
class SavingClassStandIn : public ClassStandIn
{
public:
    SavingClassStandIn() { SetSavedElement(CreateMetaElement()); }
    wxDECLARE_DYNAMIC_CLASS(SavingClassStandIn);
};
wxIMPLEMENT_DYNAMIC_CLASS(SavingClassStandIn, ClassStandIn);

namespace {

// The confirmation dialog as the diagrams see it: every question is kept and
// answered from the script.
class ScriptedConfirmation : public IDiagramWindows
{
public:
    struct Asked
    {
        wxWindow* parent;
        wxString title;
        wxString message;
        wxString label;
        bool boxWas;
    };
    bool AskEngineer(wxWindow* parent, const wxString& title, const wxString& message,
                     const wxString& checkLabel, bool* checked) override
    {
        asked.push_back({parent, title, message, checkLabel, checked && *checked});
        if (checked && tick && answer)
            *checked = *tick;
        return answer;
    }

    std::vector<Asked> asked;
    bool answer = true;
    std::optional<bool> tick;
};

const wxString kGenerateText =
    "Ready to generate code from the diagram.\nAll classes of diagram will be generated if "
    "none is selected.\nUser blocks for removed methods are copied at the end of file.\n"
    "Generate code?";
const wxString kAnalyzeText = "Ready to analyze code to the diagram.\nAll classes of diagram "
                              "will be analyzed if none is selected.\nAnalyze code?";

class ViewCodeCommands : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        diagrams.SetCodeManager(&code);
        Model().GetProperties().sourceDir = m_source.Path();
        Model().GetProperties().codeLanguage = 2;
    }
    void TearDown() override
    {
        prompt.VerifyAndClear();
        DiagramFixture::TearDown();
    }
    void Send(int id, AX_DiagramView* target = nullptr)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        (target ? target : view)->ProcessEvent(event);
    }
    // The names of the files below the source folder.
    std::set<wxString> Written()
    {
        wxArrayString files;
        wxDir::GetAllFiles(m_source.Path(), &files);
        std::set<wxString> names;
        for (const wxString& file : files)
            names.insert(wxFileName(file).GetFullName());
        return names;
    }
    void Write(const wxString& name, const wxString& text)
    {
        wxFFile file(m_source.Path() + "/" + name, "wb");
        ASSERT_TRUE(file.IsOpened());
        file.Write(text);
    }
    std::set<wxShape*> Selected()
    {
        return {view->GetSelection().begin(), view->GetSelection().end()};
    }
    MClass* ElementOf(wxShape* shape)
    {
        return dynamic_cast<MClass*>(
            manager.FindElement(dynamic_cast<AX_MShape*>(shape)->GetElementUuid()));
    }
    // The question the confirmation was asked as the `index`th.
    void ExpectAsked(size_t index, const wxString& title, const wxString& message,
                     const wxString& label)
    {
        ASSERT_GT(confirmation.asked.size(), index);
        const ScriptedConfirmation::Asked& asked = confirmation.asked[index];
        EXPECT_EQ(asked.parent, frame);
        EXPECT_EQ(asked.title, title);
        EXPECT_EQ(asked.message, message);
        EXPECT_EQ(asked.label, label);
    }
    void Select(wxShape* shape)
    {
        shape->Select(true);
        view->SetShapeSelected(shape, true);
    }

    kvtest::TempDir m_source;
    AX_DiagramManager diagrams;
    AX_CodeManager code{&manager};
    ScriptedConfirmation confirmation;

private:
    ScopedDiagramWindows m_installedConfirmation{&confirmation};
};

// Without a selection every element shape takes part; a class whose code
// engineering is off is left out. With a selection only its classes are
// written. Either way the command leaves the selection as it was, lines
// included.
TEST_F(ViewCodeCommands, GenerateWritesTheDiagramsClassesOrTheSelectedOnes)
{
    ClassStandIn* order = PlaceClass("Order", 100, 100);
    ClassStandIn* customer = PlaceClass("Customer", 300, 100);
    ClassStandIn* off = PlaceClass("Draft", 500, 100);
    ElementOf(off)->m_generate = false;
    LineStandIn* line = Connect(order, customer);
    prompt.ExpectMessage("Code generated successfully.\nClasses: 2", "Information");
    Send(DiagramCommand::GenerateCode);

    ASSERT_EQ(confirmation.asked.size(), 1u);
    ExpectAsked(0, "Generate Code", kGenerateText, "");
    EXPECT_EQ(Written(), (std::set<wxString>{"Order.java", "Customer.java"}));
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(order->Selected());
    EXPECT_FALSE(line->Selected());
    EXPECT_EQ(prompt.BusyDepth(), 0);

    wxRemoveFile(m_source.Path() + "/Order.java");
    wxRemoveFile(m_source.Path() + "/Customer.java");
    view->SelectAll(false);
    Select(customer);
    Select(line);
    prompt.ExpectMessage("Code generated successfully.\nClasses: 1", "Information");
    Send(DiagramCommand::GenerateCode);
    EXPECT_EQ(Written(), (std::set<wxString>{"Customer.java"}));
    EXPECT_EQ(Selected(), (std::set<wxShape*>{customer, line}));
    EXPECT_TRUE(line->Selected());
}

// Cancelling either confirmation deselects everything and changes nothing:
// no file, no undo step, the model as it was.
class CancelledCode : public ViewCodeCommands, public ::testing::WithParamInterface<int>
{
};

TEST_P(CancelledCode, DeselectsAndLeavesEverythingAsItWas)
{
    PlaceClass("Order", 100, 100);
    Write("Order.java", "public class Order {\n    int count;\n}\n");
    manager.SetModified(false);
    confirmation.answer = false;
    Send(GetParam());
    ASSERT_EQ(confirmation.asked.size(), 1u);
    EXPECT_TRUE(view->GetSelection().empty());
    EXPECT_EQ(Written(), (std::set<wxString>{"Order.java"}));
    EXPECT_FALSE(view->GetCommandProcessor()->GetCurrentCommand());
    EXPECT_FALSE(Model().IsModified());
}

INSTANTIATE_TEST_SUITE_P(Commands, CancelledCode,
                         ::testing::Values(int(DiagramCommand::GenerateCode),
                                           int(DiagramCommand::AnalyzeCode)));

// Each refusal names its reason; a missing package stops Analyze Code before
// it asks anything, Generate Code only after the user confirmed.
struct RefusalCase
{
    const char* name;
    int command;
    bool diagramOfAClass;
    bool readOnlyPackage;
    bool classOff;
    const char* text;
    const char* title;
    size_t questions;
};

class RefusedCode : public ViewCodeCommands, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(RefusedCode, SaysWhyAndWritesNothing)
{
    const RefusalCase c = GetParam();
    AX_DiagramView* target = view;
    std::unique_ptr<AX_DiagramView> loose;
    if (c.diagramOfAClass) {
        auto* inner = new MDiagram(DiagramKind::CompositeStructure, "Inner");
        inner->NewUuid();
        ASSERT_TRUE(AddClass("Holder")->AddOwned(inner, true));
        loose.reset(OpenView(inner));
        target = loose.get();
    }
    auto* shape = new ClassStandIn;
    MClass* element = AddClass("Order");
    shape->AssignNewIds();
    shape->SetElementUuid(element->GetUuid());
    shape->SetCanvas(target->GetCanvas());
    shape->Show(true);
    target->GetDiagram()->AddShape(shape);
    element->m_generate = !c.classOff;
    Root()->m_readOnly = c.readOnlyPackage;
    manager.SetModified(false);
    prompt.ExpectMessage(c.text, c.title);
    Send(c.command, target);
    Root()->m_readOnly = false;
    EXPECT_EQ(confirmation.asked.size(), c.questions);
    EXPECT_TRUE(Written().empty());
    EXPECT_FALSE(target->GetCommandProcessor()->GetCurrentCommand());
    EXPECT_FALSE(Model().IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCode,
    ::testing::Values(
        RefusalCase{"GenerateWithoutPackage", DiagramCommand::GenerateCode, true, false, false,
                    "No package found!", "Error", 1},
        RefusalCase{"GenerateNothingToGenerate", DiagramCommand::GenerateCode, false, false,
                    true, "No elements which can be generated", "Hint", 1},
        RefusalCase{"AnalyzeWithoutPackage", DiagramCommand::AnalyzeCode, true, false, false,
                    "No package found!", "Error", 0},
        RefusalCase{"AnalyzeReadOnlyPackage", DiagramCommand::AnalyzeCode, false, true, false,
                    "Cannot analyze code for a read-only package!", "Rejected", 0},
        RefusalCase{"AnalyzeNothingToAnalyze", DiagramCommand::AnalyzeCode, false, false, true,
                    "No elements which can be analyzed", "Hint", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// An analysis reads the file into the class and is one "Analyze" step whose
// undo gives the class its members from before and whose redo brings the
// analysed ones back; the check box offers the previous run's choice, which
// the code manager keeps for the model tree's analysis too, and the
// integral-code warning comes on the first run only.
TEST_F(ViewCodeCommands, AnalyzeIsOneUndoStepAndKeepsTheChoicesOfTheRun)
{
    MClass* element = AddClass("Order");
    auto* order = new SavingClassStandIn;
    order->AssignNewIds();
    order->SetElementUuid(element->GetUuid());
    order->UpdateSavedElement();
    order->SetCanvas(Document().GetCanvas());
    order->Show(true);
    Document().AddShape(order);
    // As on a real diagram, the shape's own handler takes the restored state.
    AX_EvtHandler::Install(order);
    Write("Order.java", "public class Order {\n    int count;\n}\n");
    Model().GetProperties().integralMethodCode = true;
    manager.SetModified(false);

    confirmation.tick = true;
    prompt.ExpectMessage("Integral code is meant to be used with forward engineering only.\n"
                         "Use code analyze with caution.",
                         "Warning");
    prompt.ExpectMessage("Code analyzed successfully.\nClasses: 1", "Information");
    Send(DiagramCommand::AnalyzeCode);
    ASSERT_EQ(confirmation.asked.size(), 1u);
    ExpectAsked(0, "Analyze Code", kAnalyzeText, "Resolve dependencies");
    EXPECT_FALSE(confirmation.asked[0].boxWas);
    EXPECT_TRUE(code.GetResolveDependencies());
    ASSERT_EQ(element->m_attributes.size(), 1u);
    EXPECT_EQ(element->m_attributes[0]->GetName(), "count");
    EXPECT_TRUE(Model().IsModified());
    ASSERT_TRUE(view->GetCommandProcessor()->GetCurrentCommand());
    EXPECT_EQ(view->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Analyze");
    EXPECT_EQ(prompt.BusyDepth(), 0);

    Send(DiagramCommand::Undo);
    EXPECT_TRUE(element->m_attributes.empty());
    Send(DiagramCommand::Redo);
    ASSERT_EQ(element->m_attributes.size(), 1u);
    EXPECT_EQ(element->m_attributes[0]->GetName(), "count");

    // The second run: no warning, the box starts ticked; unticked on OK it
    // stays unticked for the next.
    confirmation.tick = false;
    prompt.ExpectMessage("Code analyzed successfully.\nClasses: 1", "Information");
    Send(DiagramCommand::AnalyzeCode);
    ASSERT_EQ(confirmation.asked.size(), 2u);
    ExpectAsked(1, "Analyze Code", kAnalyzeText, "Resolve dependencies");
    EXPECT_TRUE(confirmation.asked[1].boxWas);
    EXPECT_FALSE(code.GetResolveDependencies());
    EXPECT_EQ(element->m_attributes.size(), 1u);
}

// Until the dialogs are installed the question says through the prompt that
// it is not available yet, and the command stops as if cancelled.
TEST_F(ViewCodeCommands, WithoutTheDialogsTheConfirmationIsNotAvailableYet)
{
    PlaceClass("Order", 100, 100);
    ScopedDiagramWindows defaults{nullptr};
    prompt.ExpectMessage("This command is not available yet.", "Information");
    Send(DiagramCommand::GenerateCode);
    EXPECT_TRUE(Written().empty());
    EXPECT_TRUE(view->GetSelection().empty());
    EXPECT_TRUE(confirmation.asked.empty());
}

// Without an installed code manager the commands do nothing at all.
TEST_F(ViewCodeCommands, WithoutACodeManagerNothingHappens)
{
    PlaceClass("Order", 100, 100);
    diagrams.SetCodeManager(nullptr);
    Send(DiagramCommand::GenerateCode);
    Send(DiagramCommand::AnalyzeCode);
    EXPECT_TRUE(confirmation.asked.empty());
    EXPECT_TRUE(view->GetSelection().empty());
}

} // namespace
} // namespace kv_test_i22
