// The class dialog itself: which pages a class, a stereotype definition and
// a metaclass get, the remembered page, the icon held back for a stereotype
// without one (shown ticked on opening, changed only by OK), the visibility
// word of "vc_preclass", the name check a template class passes, the template
// parameter list, and that replacing the members of a class registered in the
// model leaves the model's maps pointing at the live members.

#include "ClassDialogTest.h"

#include "dialogs/AX_ClassDetailsPanel.h"
#include "dialogs/AX_ClassMemberPanels.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_MemberPanels.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MParameter.h"
#include "shapes/AX_ClassShape.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>

namespace {

using classtest::ClassFixture;
using classtest::PageTitles;
using classtest::PressOnRow;
using classtest::Rows;
using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;

class ClassDialog : public ClassFixture
{
protected:
    MClass* AddClass(const wxString& name, const wxString& stereotype = wxString())
    {
        auto* cls = File(new MClass(MKind::Class, name));
        cls->SetStereotype(stereotype);
        return cls;
    }
    static void TickParameterized(AX_ClassDetailsPanel& details, bool on)
    {
        details.parameterized->SetValue(on);
        wxCommandEvent tick(wxEVT_CHECKBOX, AX_ClassDetailsPanel::kParameterizedId);
        tick.SetInt(on ? 1 : 0);
        details.GetEventHandler()->ProcessEvent(tick);
    }
};

// --- page sets ---

struct PageSetCase
{
    const char* stereotype;
    bool missingShape;  // a shape whose class is not in the model
    const char* title;
    std::vector<wxString> pages;
};

class PageSets : public ClassDialog, public ::testing::WithParamInterface<PageSetCase>
{
};

TEST_P(PageSets, FollowTheKindOfClass)
{
    const PageSetCase& c = GetParam();
    MClass* cls = AddClass("Shop", c.stereotype);
    AX_ClassShape* shape = nullptr;
    if (c.missingShape) {
        shape = Place<AX_ClassShape>(cls, 100, 100);
        shape->SetElementUuid("kv:00000000-0000-0000-0000-000000000000");
        EXPECT_FALSE(shape->CheckMetaElement());
    }
    auto dialog = OpenClass(cls, shape);
    EXPECT_EQ(dialog->GetTitle(), c.title);
    EXPECT_EQ(PageTitles(*dialog->GetNotebook()), c.pages);
    // OK ends the dialog whatever pages it has.
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(dialog->GetReturnCode(), kDialogOK);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageSets,
    ::testing::Values(
        PageSetCase{"", false, "Class",
                    {"General", "Details", "Attributes", "Operations", "ExtraData", "Tags",
                     "Constraints", "Code"}},
        PageSetCase{"interface", false, "Class",
                    {"General", "Details", "Attributes", "Operations", "ExtraData", "Tags",
                     "Constraints", "Code"}},
        PageSetCase{"stereotype", false, "Stereotype", {"General", "Tags", "Constraints"}},
        PageSetCase{"metaclass", false, "Metaclass", {"General"}},
        PageSetCase{"", true, "Class", {}}));

TEST_F(ClassDialog, RememberedPageFallsBackWhereADialogHasFewerPages)
{
    MClass* plain = AddClass("Shop");
    MClass* definition = AddClass("persistent", "stereotype");
    {
        auto dialog = OpenClass(plain);
        dialog->GetNotebook()->SetSelection(7);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(AX_ClassDialog::RememberedPage(), 7);
    {
        auto dialog = OpenClass(plain);
        EXPECT_EQ(dialog->GetNotebook()->GetSelection(), 7);
        dialog->GetNotebook()->SetSelection(2);
        PressButton(*dialog, kDialogCancel);
    }
    EXPECT_EQ(AX_ClassDialog::RememberedPage(), 7);
    auto dialog = OpenClass(definition);
    EXPECT_EQ(dialog->GetNotebook()->GetSelection(), 0);
    EXPECT_EQ(AX_ClassDialog::RememberedPage(), 0);
}

// Windows named for the keyboard routing under `window`.
int CountNamed(wxWindow* window, const wxString& name)
{
    int count = window->GetName() == name ? 1 : 0;
    for (wxWindow* child : window->GetChildren())
        count += CountNamed(child, name);
    return count;
}

// The first stop of a page: "WFIRST", or "WSINGLE" on a page of one control.
int FirstStops(wxWindow* page)
{
    return CountNamed(page, "WFIRST") + CountNamed(page, "WSINGLE");
}

// Every page has one first stop for Tab from the buttons to land on.
TEST_F(ClassDialog, EveryPageHasOneFirstStop)
{
    MClass* cls = AddClass("Shop");
    for (AX_ClassShape* shape : {static_cast<AX_ClassShape*>(nullptr),
                                 Place<AX_ClassShape>(cls, 100, 100)}) {
        auto dialog = OpenClass(cls, shape);
        wxNotebook& notebook = *dialog->GetNotebook();
        for (size_t page = 0; page < notebook.GetPageCount(); ++page)
            EXPECT_EQ(FirstStops(notebook.GetPage(page)), 1)
                << notebook.GetPageText(page) << (shape ? " with a shape" : "");
        EXPECT_EQ(FindNamedUnder(dialog->GetDetailsPage(), "WFIRST"),
                  dialog->GetDetailsPage()->multiplicity);
    }
    auto operation = std::make_unique<MOperation>("run");
    auto member = OpenMember(operation.get());
    for (size_t page = 0; page < member->GetNotebook()->GetPageCount(); ++page)
        EXPECT_EQ(FirstStops(member->GetNotebook()->GetPage(page)), 1)
            << member->GetNotebook()->GetPageText(page);
}

// --- icon mode held back for a stereotype without an icon ---

TEST_F(ClassDialog, IconHeldBackForAStereotypeWithoutOneChangesOnlyOnOk)
{
    MClass* cls = AddClass("Account", "entity");
    auto* shape = Place<AX_ClassShape>(cls, 150, 150);
    shape->StoreIconMode(true);
    {
        // The stereotype removed: the shape draws as a box, its layout still
        // in icon mode.
        auto dialog = OpenClass(cls, shape);
        dialog->GetGeneralPage()->stereotype->SetSelection(0);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_FALSE(shape->GetIconMode());
    EXPECT_TRUE(shape->GetCompartmentsSuppressed());
    {
        // Opening shows "Icon mode" ticked and leaves the shape alone; Cancel
        // keeps it held back.
        auto dialog = OpenClass(cls, shape);
        EXPECT_TRUE(dialog->GetGeneralPage()->iconMode->GetValue());
        EXPECT_FALSE(shape->GetIconMode());
        EXPECT_TRUE(shape->GetCompartmentsSuppressed());
        PressButton(*dialog, kDialogCancel);
    }
    EXPECT_FALSE(shape->GetIconMode());
    EXPECT_TRUE(shape->GetCompartmentsSuppressed());
    {
        // A stereotype with an icon again: OK gives the icon back.
        auto dialog = OpenClass(cls, shape);
        wxChoice* stereotype = dialog->GetGeneralPage()->stereotype;
        AX_DialogHelper().AddStereotypeToChoice("entity", stereotype);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_TRUE(shape->GetIconMode());
    EXPECT_FALSE(shape->GetCompartmentsSuppressed());
    {
        // Unticking "Icon mode" on a held-back shape ends icon mode for good.
        auto dialog = OpenClass(cls, shape);
        dialog->GetGeneralPage()->stereotype->SetSelection(0);
        PressButton(*dialog, kDialogOK);
        auto again = OpenClass(cls, shape);
        again->GetGeneralPage()->iconMode->SetValue(false);
        PressButton(*again, kDialogOK);
    }
    EXPECT_FALSE(shape->GetIconMode());
    EXPECT_FALSE(shape->GetCompartmentsSuppressed());
}

// An interface's shape keeps what it has: the rule is for classes.
TEST_F(ClassDialog, InterfaceShapesAreLeftToTheirOwnIconMode)
{
    MClass* port = AddClass("Port", "interface");
    ASSERT_EQ(port->GetKind(), MKind::Interface);
    auto* shape = Place<AX_ClassShape>(port, 150, 150);
    shape->StoreIconMode(false);
    shape->SetCompartmentsSuppressed(true);
    auto dialog = OpenClass(port, shape);
    EXPECT_FALSE(dialog->GetGeneralPage()->iconMode->GetValue());
    PressButton(*dialog, kDialogOK);
    EXPECT_FALSE(shape->GetIconMode());
    EXPECT_TRUE(shape->GetCompartmentsSuppressed());
}

// --- "vc_preclass" ---

struct PreclassCase
{
    const char* value;  // null: no tag
    int visibilityIndex;
    const char* expected;  // null: no tag
};

class Preclass : public ClassDialog, public ::testing::WithParamInterface<PreclassCase>
{
};

TEST_P(Preclass, TakesTheVisibilityWordOnOk)
{
    const PreclassCase& c = GetParam();
    MClass* cls = AddClass("Shop");
    if (c.value)
        cls->SetTaggedValue("vc_preclass", c.value);
    auto dialog = OpenClass(cls);
    dialog->GetDetailsPage()->visibility->SetSelection(c.visibilityIndex);
    PressButton(*dialog, kDialogOK);
    wxString value;
    ASSERT_EQ(cls->GetTag("vc_preclass", value), c.expected != nullptr);
    if (c.expected) {
        EXPECT_EQ(value, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Preclass,
    ::testing::Values(PreclassCase{"public static", 2, "private static"},
                      PreclassCase{"static", 2, "private static"},
                      PreclassCase{"public static", 3, " static"},
                      PreclassCase{"protected final", 0, "public final"},
                      PreclassCase{nullptr, 2, nullptr}));

// --- the name check ---

TEST_F(ClassDialog, TemplateClassMayShareItsSiblingsName)
{
    AddClass("Depot");
    MClass* cls = AddClass("Shop");
    {
        auto dialog = OpenClass(cls);
        dialog->GetGeneralPage()->name->SetValue("Depot");
        ThePrompt().ExpectMessage(
            "Choose other name, package already has an element with that name!",
            "Element name clash");
        PressButton(*dialog, kDialogOK);
        EXPECT_TRUE(dialog->IsShown());
        ThePrompt().VerifyAndClear();
        PressButton(*dialog, kDialogCancel);
    }
    EXPECT_EQ(cls->GetName(), "Shop");
    auto dialog = OpenClass(cls);
    dialog->GetGeneralPage()->name->SetValue("Depot");
    TickParameterized(*dialog->GetDetailsPage(), true);
    PressButton(*dialog, kDialogOK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(cls->m_isTemplate);
}

// --- template parameters ---

TEST_F(ClassDialog, TemplateParametersAreNumberedAfterTheLargestName)
{
    MClass* cls = AddClass("Map");
    auto dialog = OpenClass(cls);
    AX_ClassDetailsPanel& details = *dialog->GetDetailsPage();
    // Off: the list and its buttons cannot be used.
    EXPECT_FALSE(details.FindWindow(kListNew)->IsEnabled());
    EXPECT_FALSE(details.GetList()->IsEnabled());
    TickParameterized(details, true);
    dialogtest::PressListButton(details, kListNew);
    dialogtest::PressListButton(details, kListNew);
    EXPECT_EQ(Rows(details), (std::vector<wxString>{"T1", "T2"}));
    classtest::EditInPlace(details.GetList(), 0, "T7 : class");
    dialogtest::PressListButton(details, kListNew);
    // The new row goes after the selected one (the last made).
    EXPECT_EQ(Rows(details), (std::vector<wxString>{"T7 : class", "T2", "T8"}));
    // "delete" asks nothing; on the first row the new first row is selected.
    details.GetList()->SelectItem(0);
    dialogtest::PressListButton(details, kListDelete);
    EXPECT_EQ(Rows(details), (std::vector<wxString>{"T2", "T8"}));
    EXPECT_EQ(details.GetList()->GetSelectedRow(), 0);
    // "shift" on the last row moves it to the top.
    PressOnRow(details, 1, kListShift);
    EXPECT_EQ(Rows(details), (std::vector<wxString>{"T8", "T2"}));
    PressButton(*dialog, kDialogOK);
    ASSERT_EQ(cls->m_parameters.size(), 2u);
    EXPECT_EQ(cls->m_parameters[0]->GetName(), "T8");
    EXPECT_EQ(cls->m_parameters[0]->GetOwnerUuid(), cls->GetUuid());
    EXPECT_NE(cls->m_parameters[0]->GetUuid(), cls->m_parameters[1]->GetUuid());
}

TEST_F(ClassDialog, TemplateParameterEditKeepsItsDirectionAndUntickingDropsThemAll)
{
    MClass* cls = AddClass("Map");
    cls->m_isTemplate = true;
    auto* key = new MParameter("K");
    key->NewUuid();
    key->m_direction = 2;
    cls->AddParameter(key);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect("Parameter", [](wxDialog& shown) {
            auto& dialog = classtest::As<AX_MemberDialog>(shown);
            dialog.GetParameterPage()->name->SetValue("Key");
            PressButton(dialog, kDialogOK);
        });
        auto dialog = OpenClass(cls);
        PressOnRow(*dialog->GetDetailsPage(), 0, kListEdit);
        EXPECT_EQ(Rows(*dialog->GetDetailsPage()), std::vector<wxString>{"Key"});
        PressButton(*dialog, kDialogOK);
    }
    ASSERT_EQ(cls->m_parameters.size(), 1u);
    EXPECT_EQ(cls->m_parameters[0]->GetName(), "Key");
    EXPECT_EQ(static_cast<MParameter*>(cls->m_parameters[0].get())->m_direction, 2);

    auto dialog = OpenClass(cls);
    TickParameterized(*dialog->GetDetailsPage(), false);
    TickParameterized(*dialog->GetDetailsPage(), true);
    EXPECT_TRUE(Rows(*dialog->GetDetailsPage()).empty());
    PressButton(*dialog, kDialogOK);
    EXPECT_TRUE(cls->m_parameters.empty());
    EXPECT_TRUE(cls->m_isTemplate);
}

// --- members of a class the model's maps hold ---

TEST_F(ClassDialog, ReplacedMembersOfARegisteredClassStayFindable)
{
    MClass* cls = AddClass("Shop");
    for (const char* name : {"a", "b"}) {
        auto* attribute = new MAttribute(name);
        attribute->NewUuid();
        cls->AddAttribute(attribute, true);
    }
    auto* operation = new MOperation("run");
    operation->NewUuid();
    cls->AddOperation(operation, true);
    const wxString removed = cls->AttributeAt(1)->GetUuid();
    std::vector<wxString> changes;
    ScriptedDialogs dialogs;
    dialogs.Expect("Attribute", [](wxDialog& shown) { PressButton(shown, kDialogOK); });
    {
        auto dialog = OpenClass(cls, nullptr, &changes);
        ThePrompt().ExpectMessage("Are you sure you want to delete  b\nDelete it?",
                                  "Delete Attribute", wxYES);
        PressOnRow(*dialog->GetAttributesPage(), 1, kListDelete);
        PressOnRow(*dialog->GetAttributesPage(), 0, kListNew);
        PressOnRow(*dialog->GetOperationsPage(), 0, kListClone);
        PressButton(*dialog, kDialogOK);
    }
    ASSERT_EQ(cls->m_attributes.size(), 2u);
    ASSERT_EQ(cls->m_operations.size(), 2u);
    for (const ElementList* list : {&cls->m_attributes, &cls->m_operations})
        for (const auto& member : *list) {
            EXPECT_EQ(Model().FindElement(member->GetUuid()), member.get()) << member->GetName();
            EXPECT_EQ(member->GetOwnerUuid(), cls->GetUuid());
        }
    EXPECT_EQ(Model().FindElement(removed), nullptr);
    EXPECT_EQ(cls->AttributeAt(1)->GetName(), "newattr1");
    EXPECT_EQ(cls->OperationAt(1)->GetName(), "run_copy");
}

} // namespace
