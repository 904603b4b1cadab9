// Every property dialog the model tree opens, for every element and
// relationship kind, opened on each of its pages in turn (the page it
// remembers from the last OK; a page whose every field belongs to a shape or
// line the tree does not give, such as a line's colour, gives way to the
// first page): the page shown first has the keyboard on a control of its own
// that is shown and enabled, and keys typed as a user types them reach that
// control. The binary fails when the toolkit wrote a Gtk-CRITICAL or
// Gtk-WARNING line meanwhile.

#include "LineDialogFixture.h"

#include "dialogs/AX_ActionDialog.h"
#include "dialogs/AX_ArtifactDialog.h"
#include "dialogs/AX_ClassDialog.h"
#include "dialogs/AX_ComponentDialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_ElementDialog.h"
#include "dialogs/AX_InteractionUseDialog.h"
#include "dialogs/AX_LinkDialog.h"
#include "dialogs/AX_MemberDialog.h"
#include "dialogs/AX_MessageDialog.h"
#include "dialogs/AX_NodeDialog.h"
#include "dialogs/AX_ObjectDialog.h"
#include "dialogs/AX_PackageDialog.h"
#include "dialogs/AX_RelationshipDialog.h"
#include "dialogs/AX_StateDialog.h"
#include "dialogs/AX_TransitionDialog.h"
#include "model/MAction.h"
#include "model/MActivity.h"
#include "model/MActor.h"
#include "model/MArtifact.h"
#include "model/MAttribute.h"
#include "model/MCollaboration.h"
#include "model/MComponent.h"
#include "model/MControlNode.h"
#include "model/MInteractionUse.h"
#include "model/MLink.h"
#include "model/MMessage.h"
#include "model/MNode.h"
#include "model/MObject.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MUseCase.h"
#include "shapes/AX_ActorShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_ComponentShape.h"
#include "shapes/AX_InteractionUseShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_UseCaseShape.h"

#include <wx/notebook.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using linetest::LineDialogFixture;

// Declared ahead of its definition because PageCase names PageFocus& in the signature of its
// factory, and a reference to an incomplete type is enough there.
class PageFocus;

// One element kind for the run from the tree. The cases are created when the tests are registered,
// before a fixture exists, so a case holds a function that builds its element inside the running
// test instead of the element itself.
struct PageCase
{
    // Goes into the failure messages and, with its spaces turned into underscores, into the name
    // of the test, so it has to be unique within the suite and use only letters, digits and
    // spaces.
    const char* what;
    std::function<MElement*(PageFocus&)> make;
    // Makes the dialog open on the page next time.
    std::function<void(int)> remember;
};

// googletest finds this overload by argument-dependent lookup and prints the label for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.what;
}

// Forgets every remembered page, so that each test starts on the first one.
void ForgetAllPages()
{
    // The remembered pages belong to the dialog classes, not to one dialog, so they outlive a
    // test. The braced list holds plain function pointers and must deduce to a single type, so a
    // setter with other parameters can't join it and needs its own call, as below.
    for (auto remember :
         {AX_PackageDialog::SetRememberedPage, AX_ClassDialog::SetRememberedPage,
          AX_ElementDialog::SetRememberedPage, AX_ObjectDialog::SetRememberedPage,
          AX_MessageDialog::SetRememberedPage, AX_StateDialog::SetRememberedPage,
          AX_ActionDialog::SetRememberedPage, AX_TransitionDialog::SetRememberedPage,
          AX_LinkDialog::SetRememberedPage, AX_ComponentDialog::SetRememberedPage,
          AX_ArtifactDialog::SetRememberedPage, AX_NodeDialog::SetRememberedPage,
          AX_InteractionUseDialog::SetRememberedPage, AX_MemberDialog::SetRememberedPage})
        remember(0);
    // The relationship dialog keeps one page for each value of the flag, so both have to be reset.
    AX_RelationshipDialog::SetRememberedPage(true, 0);
    AX_RelationshipDialog::SetRememberedPage(false, 0);
}

// Searches the children depth first and returns the first notebook met, however deeply panels nest
// it. The window passed in is not tested itself. A null result means the dialog has no notebook,
// which OpenOnPage treats as a dialog of one page.
wxNotebook* NotebookOf(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        if (auto* notebook = dynamic_cast<wxNotebook*>(child))
            return notebook;
        if (wxNotebook* found = NotebookOf(*child))
            return found;
    }
    return nullptr;
}

// Holds what the runs from the tree and from the diagram share. A case's factory builds the
// element through the public helpers, which are public because the factories are free lambdas.
// ExpectEveryPageTakesKeys then sets the remembered page and calls OpenOnPage once for each page.
class PageFocus : public LineDialogFixture
{
protected:
    // The pages are reset before the test as well as after it, so neither a page left by an
    // earlier test in the same process nor one set here can decide where a later dialog opens.
    void SetUp() override
    {
        LineDialogFixture::SetUp();
        ForgetAllPages();
    }
    void TearDown() override
    {
        ForgetAllPages();
        LineDialogFixture::TearDown();
    }

public:
    using LineDialogFixture::Class;
    using LineDialogFixture::DrawRelationship;
    using LineDialogFixture::File;
    using LineDialogFixture::Place;
    using LineDialogFixture::Relate;

    // Two objects of a collaboration and a message of the kind between them
    // (a self message from the first to itself).
    MElement* Message(MElementKind kind)
    {
        // The collaboration is filed first because it is the owner passed along when the objects
        // and the message are filed.
        auto* sale = File(new MCollaboration("sale"));
        auto* shop = File(new MObject("shop"), sale);
        auto* till = File(new MObject("till"), sale);
        auto* message = File(new MMessage(kind, "pay"), sale);
        message->m_sourceUuid = shop->GetUuid();
        // The ends are held as uuids, not pointers. For a self message both are the uuid of the
        // shop, and the till is filed but stays unconnected.
        message->m_targetUuid = kind == MKind::SelfMessage ? shop->GetUuid() : till->GetUuid();
        return message;
    }
    // Every kind gets two plain classes as its ends, also a transition or a flow, so that one
    // helper serves all the relationship cases.
    MElement* Between(int kind)
    {
        return Relate(kind, Class("Order"), Class("Customer"), "places");
    }
    // Accepts a new MAttribute or MOperation only: whatever is not an attribute is cast to an
    // operation without a check. The member is added to a class made for it, and the same pointer
    // is returned for the dialog to edit.
    MElement* Member(MElement* member)
    {
        // A member does not go through File as the other elements do, so it is given its uuid
        // here.
        member->NewUuid();
        MClass* owner = Class("Shop");
        if (auto* attribute = dynamic_cast<MAttribute*>(member))
            owner->AddAttribute(attribute, true);
        else
            owner->AddOperation(static_cast<MOperation*>(member), true);
        return member;
    }

    // What one opening on the page found; empty when all was well. The
    // element's dialog is opened as the diagram opens it for the shape, or
    // as the tree does without one.
    std::string OpenOnPage(MElement& element, wxShape* shape, int page, size_t* pages)
    {
        // Problems are gathered as text, not asserted inside the handler, so that the caller can
        // compare with an empty string and the failure names the case and the page along with what
        // went wrong.
        std::string found;
        const wxString title = AX_DialogHelper::PropertyDialogTitle(element, false);
        ScriptedDialogs dialogs;
        // The handler has to be registered before the dialog is opened further down, because it
        // runs during that call. That is also why it may capture the locals by reference.
        dialogs.Expect(title, [&](wxDialog& shown) {
            wxNotebook* notebook = NotebookOf(shown);
            // The caller passes a null pointer once it knows the count. Without a notebook the
            // whole dialog counts as one page.
            if (pages)
                *pages = notebook ? notebook->GetPageCount() : 1;
            // A remembered page with nothing usable this time gives way to
            // the first page.
            if (notebook && notebook->GetSelection() != page && notebook->GetSelection() != 0)
                found += "opened on page " + std::to_string(notebook->GetSelection()) + "; ";
            // Focus changes and showing a window are completed by events in GTK, so the pending
            // ones are processed before the focus is looked up. Asking at once could find no focus
            // or an outdated one.
            for (int i = 0; i < 10; ++i)
                wxYield();
            wxWindow* focus = wxWindow::FindFocus();
            // Without a notebook the dialog itself stands in for the page.
            wxWindow* shownPage = notebook ? notebook->GetCurrentPage() : &shown;
            bool onThePage = false;
            // Climbs from the focused window through its parents until it meets the page or runs
            // out of parents. The climb starts at the focused window itself, so a focus on the
            // bare page panel also sets onThePage, and the check for focus == shownPage below is
            // needed to reject it.
            for (wxWindow* up = focus; up && !onThePage; up = up->GetParent())
                onThePage = up == shownPage;
            // The checks run from coarse to fine and only the first that fails is reported. Keys
            // are typed only once the focus is known to be on a usable control of the page.
            if (!focus) {
                found += "no focus";
            } else if (!onThePage || focus == shownPage) {
                found += "the focus is on " + focus->GetName().ToStdString() +
                         ", not on a control of the page";
            } else if (!focus->IsShownOnScreen() || !focus->IsEnabled()) {
                found += "the focus is on a hidden or disabled " + focus->GetName().ToStdString();
            } else {
                int keys = 0;
                const auto count = [&keys](wxKeyEvent& event) {
                    ++keys;
                    // Skip passes the event on, so the control still handles the key as it would
                    // without the counter.
                    event.Skip();
                };
                // Bound to the focused control and not to the dialog, so that a key delivered to
                // another window is not counted.
                focus->Bind(wxEVT_KEY_DOWN, count);
                kvtest::TypeAsUser(shown, "k");
                // Unbind finds the handler by the identity of the functor, so the same named
                // object has to be passed as to Bind. It must go before this block ends, since it
                // refers to the local keys while the dialog may still receive events.
                focus->Unbind(wxEVT_KEY_DOWN, count);
                // Only a count of zero is a failure; the exact number of key events does not
                // matter.
                if (keys == 0)
                    found += "typed keys did not reach " + focus->GetName().ToStdString();
            }
            // The typed key may already have closed the dialog, in which case there is no button
            // left to press. Cancel is used because OK would store a remembered page, and that is
            // left to the remember function.
            if (shown.IsShown())
                PressButton(shown, kDialogCancel);
        });
        if (shape)
            AX_DialogHelper().EditElementByKind(&element, shape, &Document(), false);
        else
            AX_DialogHelper().EditElementProperties(&element);
        return found;
    }

    // Opens the dialog on each of its pages in turn.
    void ExpectEveryPageTakesKeys(MElement& element, wxShape* shape,
                                  const std::function<void(int)>& remember, const char* what)
    {
        // Set before the first opening, so that page 0 is asked for whatever was remembered
        // before.
        remember(0);
        // Written only by the handler in OpenOnPage, so it stays 0 if the dialog never came up,
        // and the assertion below then stops before the loop.
        size_t pages = 0;
        EXPECT_EQ(OpenOnPage(element, shape, 0, &pages), "") << what << " page 0";
        ASSERT_GT(pages, 0u) << what;
        // The first opening covered page 0 and also reported the count. With three pages the loop
        // opens the dialog twice more, for pages 1 and 2.
        for (int page = 1; page < static_cast<int>(pages); ++page) {
            remember(page);
            // A failed page does not end the loop, so one run reports every page that has a
            // problem.
            EXPECT_EQ(OpenOnPage(element, shape, page, nullptr), "") << what << " page " << page;
        }
    }
};

class FirstPageFocus : public PageFocus, public ::testing::WithParamInterface<PageCase>
{
};

TEST_P(FirstPageFocus, EachPageShownFirstTakesTypedKeys)
{
    const PageCase& c = GetParam();
    // The factory gets the running fixture, so the element lands in this test's own document.
    MElement* element = c.make(*this);
    ASSERT_NE(element, nullptr);
    // The null shape makes OpenOnPage take the route of the tree, EditElementProperties.
    ExpectEveryPageTakesKeys(*element, nullptr, c.remember, c.what);
}

// Fits the setter with two parameters to the remember function of a case, which takes only a page.
// It sets the page for both values of the flag, so a case need not know which of them its
// relationship kind uses.
void RelationshipPage(int page)
{
    AX_RelationshipDialog::SetRememberedPage(true, page);
    AX_RelationshipDialog::SetRememberedPage(false, page);
}

// Each lambda has a type of its own. Passing them through here turns them into the std::function
// members of a PageCase, so the list below can stay short.
PageCase Kind(const char* what, std::function<MElement*(PageFocus&)> make,
              std::function<void(int)> remember)
{
    return {what, std::move(make), std::move(remember)};
}

// Cases that open the same dialog class share its setter, such as class and interface. This is
// harmless because each test resets the pages and sets its own before every opening.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FirstPageFocus,
    ::testing::Values(
        Kind("package", [](PageFocus& f) { return f.File(new MPackage("Sales")); },
             AX_PackageDialog::SetRememberedPage),
        Kind("class", [](PageFocus& f) { return f.Class("Order"); },
             AX_ClassDialog::SetRememberedPage),
        Kind("interface",
             [](PageFocus& f) { return f.File(new MClass(MKind::Interface, "Priced")); },
             AX_ClassDialog::SetRememberedPage),
        Kind("actor", [](PageFocus& f) { return f.File(new MActor("Clerk")); },
             AX_ElementDialog::SetRememberedPage),
        Kind("use case", [](PageFocus& f) { return f.File(new MUseCase("Pay")); },
             AX_ElementDialog::SetRememberedPage),
        Kind("collaboration",
             [](PageFocus& f) { return f.File(new MCollaboration("Sale")); },
             AX_ElementDialog::SetRememberedPage),
        Kind("object",
             [](PageFocus& f) {
                 // The inner File call is an argument of the outer one, so the collaboration is
                 // filed before the object that it owns.
                 return f.File(new MObject("shop"), f.File(new MCollaboration("sale")));
             },
             AX_ObjectDialog::SetRememberedPage),
        Kind("message", [](PageFocus& f) { return f.Message(MKind::Message); },
             AX_MessageDialog::SetRememberedPage),
        Kind("self message", [](PageFocus& f) { return f.Message(MKind::SelfMessage); },
             AX_MessageDialog::SetRememberedPage),
        Kind("return message",
             [](PageFocus& f) { return f.Message(MKind::ReturnMessage); },
             AX_MessageDialog::SetRememberedPage),
        Kind("state",
             [](PageFocus& f) {
                 return f.File(new MState("On"), f.File(new MStateMachine("Lamp")));
             },
             AX_StateDialog::SetRememberedPage),
        Kind("initial state",
             [](PageFocus& f) {
                 return f.File(new MPseudoState(0, ""), f.File(new MStateMachine("Lamp")));
             },
             AX_StateDialog::SetRememberedPage),
        Kind("choice",
             [](PageFocus& f) {
                 // The remember function of this case does nothing, so no page is requested from
                 // the dialog. An opening that shows page 0 still passes the selection check,
                 // which accepts 0 for any requested page.
                 return f.File(new MPseudoState(5, "which"), f.File(new MStateMachine("Lamp")));
             },
             [](int) {}),
        Kind("decision",
             [](PageFocus& f) {
                 return f.File(new MControlNode(0, "paid?"), f.File(new MActivity("Ship")));
             },
             [](int) {}),
        Kind("action",
             [](PageFocus& f) {
                 return f.File(new MAction("Pack"), f.File(new MActivity("Ship")));
             },
             AX_ActionDialog::SetRememberedPage),
        Kind("activity", [](PageFocus& f) { return f.File(new MActivity("Ship")); },
             AX_ActionDialog::SetRememberedPage),
        Kind("transition", [](PageFocus& f) { return f.Between(MKind::Transition); },
             AX_TransitionDialog::SetRememberedPage),
        Kind("link",
             [](PageFocus& f) {
                 // Built by hand like the messages, since a link joins two objects of one
                 // collaboration by their uuids, while Between would give it classes.
                 auto* sale = f.File(new MCollaboration("sale"));
                 auto* shop = f.File(new MObject("shop"), sale);
                 auto* till = f.File(new MObject("till"), sale);
                 auto* link = f.File(new MLink("serves"), sale);
                 link->m_sourceUuid = shop->GetUuid();
                 link->m_targetUuid = till->GetUuid();
                 return link;
             },
             AX_LinkDialog::SetRememberedPage),
        Kind("generalization", [](PageFocus& f) { return f.Between(MKind::Generalization); },
             RelationshipPage),
        Kind("realization", [](PageFocus& f) { return f.Between(MKind::Realization); },
             RelationshipPage),
        Kind("dependency", [](PageFocus& f) { return f.Between(MKind::Dependency); },
             RelationshipPage),
        Kind("association", [](PageFocus& f) { return f.Between(MKind::Association); },
             RelationshipPage),
        Kind("communication path",
             [](PageFocus& f) { return f.Between(MKind::CommunicationPath); },
             RelationshipPage),
        Kind("control flow", [](PageFocus& f) { return f.Between(MKind::ControlFlow); },
             RelationshipPage),
        Kind("object flow", [](PageFocus& f) { return f.Between(MKind::ObjectFlow); },
             RelationshipPage),
        Kind("component", [](PageFocus& f) { return f.File(new MComponent("Billing")); },
             AX_ComponentDialog::SetRememberedPage),
        Kind("artifact", [](PageFocus& f) { return f.File(new MArtifact("shop.jar")); },
             AX_ArtifactDialog::SetRememberedPage),
        Kind("node", [](PageFocus& f) { return f.File(new MNode("Server")); },
             AX_NodeDialog::SetRememberedPage),
        Kind("interaction use",
             [](PageFocus& f) { return f.File(new MInteractionUse("ref")); },
             AX_InteractionUseDialog::SetRememberedPage),
        Kind("attribute", [](PageFocus& f) { return f.Member(new MAttribute("count")); },
             AX_MemberDialog::SetRememberedPage),
        Kind("operation", [](PageFocus& f) { return f.Member(new MOperation("buy")); },
             AX_MemberDialog::SetRememberedPage)),
    [](const auto& info) {
        // googletest accepts only letters, digits and underscores in the name of a parameterized
        // test, so "use case" becomes "use_case".
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The same from the diagram, where the pages that belong to the shape or
// the line can be used.
struct ShownCase
{
    const char* what;
    // Returns the element together with the shape or line that shows it, because EditElementByKind
    // needs both.
    std::function<std::pair<MElement*, wxShape*>(PageFocus&)> make;
    std::function<void(int)> remember;
};

void PrintTo(const ShownCase& c, std::ostream* out)
{
    *out << c.what;
}

class ShownPageFocus : public PageFocus, public ::testing::WithParamInterface<ShownCase>
{
};

TEST_P(ShownPageFocus, EachPageShownFirstTakesTypedKeys)
{
    const ShownCase& c = GetParam();
    const auto [element, shape] = c.make(*this);
    // Both pointers are checked first: the element is dereferenced below, and a null shape would
    // silently repeat the run from the tree.
    ASSERT_NE(element, nullptr);
    ASSERT_NE(shape, nullptr);
    ExpectEveryPageTakesKeys(*element, shape, c.remember, c.what);
}

// Turns a factory for an element into one that also places it on the diagram. Shape appears in no
// parameter, so it can't be deduced and the caller has to name it.
template <class Shape>
std::function<std::pair<MElement*, wxShape*>(PageFocus&)> Placed(
    std::function<MElement*(PageFocus&)> make)
{
    // The factory is captured by value because the returned function runs long after Placed has
    // returned.
    return [make](PageFocus& f) -> std::pair<MElement*, wxShape*> {
        // The element has to exist before it can be placed, so the two steps are kept apart and in
        // this order.
        MElement* element = make(f);
        return {element, f.Place<Shape>(element, 200, 150)};
    };
}

// The counterpart of Placed for lines. DrawRelationship supplies the relationship and its line
// together, so no factory for the element is needed.
std::function<std::pair<MElement*, wxShape*>(PageFocus&)> Drawn(int kind)
{
    return [kind](PageFocus& f) -> std::pair<MElement*, wxShape*> {
        const auto drawn = f.DrawRelationship(kind);
        return {drawn.relationship, drawn.line};
    };
}

// The setters are the same as in the run from the tree, because a shape opens the same dialog
// class for its element; only the shape passed along differs.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShownPageFocus,
    ::testing::Values(
        ShownCase{"class shape", Placed<AX_ClassShape>([](PageFocus& f) { return f.Class("Order"); }),
                  AX_ClassDialog::SetRememberedPage},
        ShownCase{"actor shape",
                  Placed<AX_ActorShape>([](PageFocus& f) { return f.File(new MActor("Clerk")); }),
                  AX_ElementDialog::SetRememberedPage},
        ShownCase{"use case shape",
                  Placed<AX_UseCaseShape>([](PageFocus& f) { return f.File(new MUseCase("Pay")); }),
                  AX_ElementDialog::SetRememberedPage},
        ShownCase{"object shape",
                  Placed<AX_ObjectShape>([](PageFocus& f) {
                      return f.File(new MObject("shop"), f.File(new MCollaboration("sale")));
                  }),
                  AX_ObjectDialog::SetRememberedPage},
        ShownCase{"interaction use shape",
                  Placed<AX_InteractionUseShape>(
                      [](PageFocus& f) { return f.File(new MInteractionUse("ref")); }),
                  AX_InteractionUseDialog::SetRememberedPage},
        ShownCase{"component shape",
                  Placed<AX_ComponentShape>(
                      [](PageFocus& f) { return f.File(new MComponent("Billing")); }),
                  AX_ComponentDialog::SetRememberedPage},
        ShownCase{"association line", Drawn(MKind::Association), RelationshipPage},
        ShownCase{"dependency line", Drawn(MKind::Dependency), RelationshipPage},
        ShownCase{"generalization line", Drawn(MKind::Generalization), RelationshipPage}),
    [](const auto& info) {
        // As in the suite above, "use case shape" becomes "use_case_shape" to be a valid test
        // name.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
