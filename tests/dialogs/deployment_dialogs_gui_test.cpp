// The component, artifact and node dialogs: their pages, a name a sibling
// already has (the clash box of components and artifacts, a unique name made
// by the model for nodes), the component's UML 1.x icon box, the instance
// font, a shape of another class, and each class's own remembered page.

#include "OpenerFixture.h"

#include "dialogs/AX_ArtifactDialog.h"
#include "dialogs/AX_ComponentDialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_ElementDetailsPanel.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_NodeDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MArtifact.h"
#include "model/MComponent.h"
#include "model/MNode.h"
#include "shapes/AX_ArtifactShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_ComponentShape.h"
#include "shapes/AX_NodeShape.h"
#include "shapes/AX_Settings.h"
#include "model/MMemberText.h"
#include "platform/ScopedService.h"

#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/choice.h>
#include <wx/notebook.h>

#include <functional>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::OpenerFixture;

// The fixture with the placing the member table calls.
class DeploymentFixture : public OpenerFixture
{
public:
    // The table of members is built without a fixture at hand, so the fixture comes in as an
    // argument. Each shape class gives its own instance of the template, all with the same
    // signature, which lets them be stored in one std::function type.
    template <typename Shape>
    static AX_ElementShape* Put(DeploymentFixture& f, MElement* element)
    {
        return f.Place<Shape>(element, 200, 150);
    }
};

// One member of the family, as a test builds and places it.
struct Member
{
    // Serves as the dialog's title and as the test's name suffix, so it may hold only characters
    // that GoogleTest allows in a test name.
    const char* title;
    int notebookId;
    // True when a sibling's name is refused with the clash box, false when the model makes the
    // name unique.
    bool checksName;
    // The functions hide the concrete model, shape and dialog classes, so that one test body runs
    // for all three.
    std::function<MElement*(const wxString&)> make;
    std::function<AX_ElementShape*(DeploymentFixture&, MElement*)> place;
    std::function<std::unique_ptr<AX_ElementDialog>(wxWindow*, AX_ElementShape*, MElement*)> open;
    // The page is kept by the dialog class and not by a dialog object, so it is still there when
    // the dialog is gone.
    std::function<int()> rememberedPage;
    std::function<void(int)> setRememberedPage;
};

template <class Model, class Shape, class Dialog>
Member MakeMember(const char* title, bool checksName)
{
    // The values follow the order of Member's fields; a field put in between has to be added here
    // at the same place.
    return Member{title,
                  Dialog::kNotebookId,
                  checksName,
                  [](const wxString& name) { return new Model(name); },
                  &DeploymentFixture::Put<Shape>,
                  [title](wxWindow* parent, AX_ElementShape* shape, MElement* element) {
                      // The dialog is shown without ShowModal, so the test goes on running and
                      // presses the buttons itself. TransferDataToWindow fills the controls from
                      // the element before the test reads them.
                      auto dialog = std::make_unique<Dialog>(parent, title, shape, element);
                      dialog->Show();
                      dialog->TransferDataToWindow();
                      return std::unique_ptr<AX_ElementDialog>(std::move(dialog));
                  },
                  [] { return Dialog::RememberedPage(); },
                  [](int index) { Dialog::SetRememberedPage(index); }};
}

const Member& Component()
{
    // Built on the first call, so it is ready even when the test cases are registered during
    // static initialisation. The address stays the same from then on, and the tests use it to tell
    // the members apart.
    static const Member member =
        MakeMember<MComponent, AX_ComponentShape, AX_ComponentDialog>("Component", true);
    return member;
}
const Member& Artifact()
{
    static const Member member =
        MakeMember<MArtifact, AX_ArtifactShape, AX_ArtifactDialog>("Artifact", true);
    return member;
}
const Member& Node()
{
    static const Member member = MakeMember<MNode, AX_NodeShape, AX_NodeDialog>("Node", false);
    return member;
}

// The parameter is a pointer to one of the three members, and The() gives the tests access to it.
class DeploymentDialog : public DeploymentFixture,
                         public ::testing::WithParamInterface<const Member*>
{
protected:
    void SetUp() override
    {
        DeploymentFixture::SetUp();
        // Remembered pages last for the whole process. All three are set back, not only the one
        // under test, because RemembersItsOwnPage expects the others to be at 0.
        for (const Member* member : {&Component(), &Artifact(), &Node()})
            member->setRememberedPage(0);
    }
    void TearDown() override
    {
        for (const Member* member : {&Component(), &Artifact(), &Node()})
            member->setRememberedPage(0);
        DeploymentFixture::TearDown();
    }
    const Member& The() const { return *GetParam(); }
    MElement* Make(const wxString& name) { return File(The().make(name)); }
};

std::string MemberName(const ::testing::TestParamInfo<const Member*>& info)
{
    // Gives readable names that end in /Component, /Artifact or /Node in place of a number.
    return info.param->title;
}

TEST_P(DeploymentDialog, ShowsTheFourPagesAndTheShapesControls)
{
    MElement* element = Make("Server");
    AX_ElementShape* shape = The().place(*this, element);
    // The same element is opened first without and then with its shape. The cast gives the null
    // pointer the type of the second entry, which the braced list needs.
    for (AX_ElementShape* given : {static_cast<AX_ElementShape*>(nullptr), shape}) {
        auto dialog = The().open(frame, given, element);
        wxNotebook& notebook = *dialog->GetNotebook();
        EXPECT_EQ(notebook.GetId(), The().notebookId);
        ASSERT_EQ(notebook.GetPageCount(), 4u);
        EXPECT_EQ(notebook.GetPageText(1), "Details");
        AX_ElementGeneralPanel& general = *dialog->GetGeneralPage();
        AX_ElementDetailsPanel& details = *dialog->GetDetailsPage();
        // Controls that act on the shape follow this flag, while the stereotype ones are usable
        // either way.
        const bool withShape = given != nullptr;
        EXPECT_TRUE(general.stereotype->IsEnabled());
        EXPECT_TRUE(general.profile->IsEnabled());
        EXPECT_FALSE(general.iconMode->IsEnabled());
        EXPECT_EQ(general.autosize->IsEnabled(), withShape);
        EXPECT_EQ(general.select != nullptr, withShape);
        EXPECT_EQ(details.fillColour->IsEnabled(), withShape);
        EXPECT_EQ(details.diagram, nullptr);
        ASSERT_NE(details.instance, nullptr);
        // Only the component has the UML 1.x icon box; for the other two the pointer is null.
        EXPECT_EQ(details.oldIcon != nullptr, element->GetKind() == MKind::Component);
    }
}

// Components and artifacts refuse a name a sibling has with the clash box;
// a node takes it, made unique by the model.
TEST_P(DeploymentDialog, NameOfASiblingIsRefusedOrMadeUnique)
{
    MElement* element = Make("Server");
    Make("Backup");
    auto dialog = The().open(frame, nullptr, element);
    // Starts from a known code, so that a refused OK can be seen by its still being 0.
    dialog->SetReturnCode(0);
    // A page other than the remembered 0 is chosen, which tells the outcomes apart: a refused OK
    // leaves 0, an accepted one stores 2.
    dialog->GetNotebook()->SetSelection(2);
    dialog->GetGeneralPage()->name->SetValue("Backup");
    // The box is expected only where names are checked; the node has to get through without one.
    if (The().checksName)
        ThePrompt().ExpectMessage(
            "Choose other name, package already has an element with that name!",
            "Element name clash");
    PressButton(*dialog, kDialogOK);
    ThePrompt().VerifyAndClear();
    if (The().checksName) {
        EXPECT_EQ(dialog->GetReturnCode(), 0);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(element->GetName(), "Server");
        EXPECT_EQ(The().rememberedPage(), 0);
    } else {
        EXPECT_EQ(dialog->GetReturnCode(), kDialogOK);
        // The node's name starts with "Backup" but has something added, and the exact ending is
        // left to the model.
        EXPECT_NE(element->GetName(), "Backup");
        EXPECT_TRUE(element->GetName().StartsWith("Backup")) << element->GetName();
        EXPECT_EQ(The().rememberedPage(), 2);
    }
}

// Each class remembers its own page; the others keep theirs.
TEST_P(DeploymentDialog, RemembersItsOwnPage)
{
    MElement* element = Make("Server");
    {
        // The dialog has to be confirmed and gone before the page is read and a new dialog is
        // opened.
        auto dialog = The().open(frame, nullptr, element);
        dialog->GetNotebook()->SetSelection(3);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(The().rememberedPage(), 3);
    for (const Member* other : {&Component(), &Artifact(), &Node()}) {
        if (other != GetParam()) {
            EXPECT_EQ(other->rememberedPage(), 0) << other->title;
        }
    }
    // The common base class has a remembered page as well, and the derived dialogs must not write
    // to it.
    EXPECT_EQ(AX_ElementDialog::RememberedPage(), 0);
    // The temporary dialog lives until the end of this statement, long enough to ask its notebook
    // for the page.
    EXPECT_EQ(The().open(frame, nullptr, element)->GetNotebook()->GetSelection(), 3);
}

// "Instance" switched on shows the name in the underlined bold font, off
// in the bold one.
TEST_P(DeploymentDialog, InstanceShowsTheNameInTheInstanceFont)
{
    AX_Settings settings;
    wxFileConfig config("korvanta", "", m_dir.File("empty.conf"), "", wxCONFIG_USE_LOCAL_FILE);
    // This width is kept outside the settings object, so it is noted before the settings are read
    // and put back at the end for the tests that follow.
    const int memberWidth = MaxMemberWidth();
    ASSERT_TRUE(settings.Read(config));
    // Makes the local settings the current ones until the test ends. It is declared after settings
    // and therefore destroyed before them, so the current pointer does not outlive its object.
    ScopedService<&AX_Settings::SetCurrent> installed{&settings};
    MElement* element = Make("Server");
    AX_ElementShape* shape = The().place(*this, element);
    // The order matters: the second round starts with the flag set by the first, so it tests
    // switching off and not just a default.
    for (bool instance : {true, false}) {
        auto dialog = The().open(frame, shape, element);
        dialog->GetDetailsPage()->instance->SetValue(instance);
        PressButton(*dialog, kDialogOK);
        EXPECT_EQ(shape->m_instance, instance);
        const wxFont* font = shape->GetFont(AX_ElementShape::kNameRegion);
        ASSERT_NE(font, nullptr);
        // Both fonts are bold, so the underline alone tells an instance from a plain name.
        EXPECT_EQ(font->GetUnderlined(), instance);
        EXPECT_EQ(font->GetWeight(), wxFONTWEIGHT_BOLD);
    }
    SetMaxMemberWidth(memberWidth);
}

INSTANTIATE_TEST_SUITE_P(Family, DeploymentDialog,
                         ::testing::Values(&Component(), &Artifact(), &Node()), MemberName);

class ComponentDialog : public OpenerFixture
{
};

// The UML 1.x icon box sets the shape's old notation; the General page's
// disabled "Icon mode" shows it the next time.
TEST_F(ComponentDialog, OldIconBoxSetsTheShapesNotation)
{
    auto* component = File(new MComponent("Billing"));
    auto* shape = Place<AX_ComponentShape>(component, 200, 150);
    // The test needs a shape in the new notation to begin with, or the tick below would prove
    // nothing.
    ASSERT_FALSE(shape->IsOldNotation());
    {
        AX_ComponentDialog dialog(frame, "Component", shape, component);
        dialog.Show();
        dialog.TransferDataToWindow();
        EXPECT_FALSE(dialog.GetGeneralPage()->iconMode->GetValue());
        // The box on the Details page is the one to use; Icon mode on the General page only
        // displays the result.
        dialog.GetDetailsPage()->oldIcon->SetValue(true);
        PressButton(dialog, kDialogOK);
    }
    EXPECT_TRUE(shape->IsOldNotation());
    // A second dialog on the same shape has to read the notation from the shape, as the first one
    // no longer exists.
    AX_ComponentDialog dialog(frame, "Component", shape, component);
    dialog.Show();
    dialog.TransferDataToWindow();
    EXPECT_FALSE(dialog.GetGeneralPage()->iconMode->IsEnabled());
    EXPECT_TRUE(dialog.GetGeneralPage()->iconMode->GetValue());
    EXPECT_TRUE(dialog.GetDetailsPage()->oldIcon->GetValue());
}

// A component shown by a shape of another class gets no shape: every shape
// control is disabled and the shape is left alone.
TEST_F(ComponentDialog, ShapeOfAnotherClassIsNotHandedOver)
{
    auto* component = File(new MComponent("Billing"));
    // A class shape is placed for a component on purpose, so element and shape do not match in
    // kind.
    auto* shape = Place<AX_ClassShape>(component, 200, 150);
    const wxString colour = shape->GetFillColourText();
    ScriptedDialogs dialogs;
    dialogs.Expect("Component", [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_ComponentDialog&>(shown);
        EXPECT_FALSE(dialog.GetGeneralPage()->autosize->IsEnabled());
        EXPECT_EQ(dialog.GetGeneralPage()->select, nullptr);
        EXPECT_FALSE(dialog.GetDetailsPage()->fillColour->IsEnabled());
        EXPECT_FALSE(dialog.GetDetailsPage()->setColour->IsEnabled());
        // Code can set a disabled control's value, so OK is pressed with a colour that differs
        // from the shape's. The check at the end shows that it goes nowhere.
        dialog.GetDetailsPage()->fillColour->SetValue("1,2,3");
        PressButton(dialog, kDialogOK);
    });
    // The result is true because the dialog was confirmed; the shape passed in is left out without
    // stopping the edit of the element.
    EXPECT_TRUE(AX_DialogHelper().EditElementByKind(component, shape, &Document(), false));
    EXPECT_EQ(shape->GetFillColourText(), colour);
}

} // namespace
