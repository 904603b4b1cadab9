/*
 * Checks which element may live inside which, by asking the model's CanOwn about pairs of owner
 * and child, and checks the order given by SortElementsByQualifiedName. Each rule case holds two
 * factories and the expected answer; the test builds both elements, asks once and frees them,
 * without filing either in the model. Further tests cover null arguments and the sorting of a list
 * that contains a null.
 */
#include "model/MActor.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MComponent.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MMessage.h"
#include "model/MNode.h"
#include "model/MNote.h"
#include "model/MObject.h"
#include "model/MPort.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MUseCase.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Maker = std::function<MElement*()>;

// Returns a factory that builds a new T on each call. The arguments and the stereotype pointer are
// captured by copy, so a factory can be kept and called repeatedly; the text behind the pointers
// must outlive it, which string literals do. The cast gives the different element types one common
// return type.
template <typename T, typename... Args>
Maker Make(const char* stereotype, Args... args)
{
    return [=] {
        auto* element = new T(args...);
        element->m_stereotype = stereotype;
        return static_cast<MElement*>(element);
    };
}

// Cases carry factories instead of elements, so copying a parameter shares no element, and nothing
// is constructed until the test body runs.
struct RuleCase
{
    const char* name;
    Maker owner;
    Maker child;
    bool allowed;
};

void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.name;
}

class OwnershipRule : public ModelFixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(OwnershipRule, DecidesWhereAnElementMayLive)
{
    // CanOwn only answers a question and takes nothing over, so both elements are released here.
    // Using one factory on both sides, as in the nested class case, still gives two separate
    // elements.
    std::unique_ptr<MElement> owner(GetParam().owner());
    std::unique_ptr<MElement> child(GetParam().child());
    EXPECT_EQ(Model().CanOwn(owner.get(), child.get()), GetParam().allowed);
}

// The three packages differ in what the rule looks at: ProfileView is told from an ordinary
// package by its name alone, a profile by its stereotype. Changing these strings changes which
// rule a case exercises.
const Maker kPackage = Make<MPackage>("", "P");
const Maker kProfileView = Make<MPackage>("", "ProfileView");
const Maker kProfile = Make<MPackage>("profile", "Prof");
const Maker kClass = Make<MClass>("", MKind::Class, "C");
const Maker kStereotypeClass = Make<MClass>("stereotype", MKind::Class, "S");
const Maker kMetaclass = Make<MClass>("metaclass", MKind::Class, "M");
const Maker kExtension = Make<MDependency>("extension", "e");
const Maker kDependency = Make<MDependency>("", "d");
const Maker kOperation = Make<MOperation>("", "o");
const Maker kCollaboration = Make<MCollaboration>("", "co");
const Maker kStateMachine = Make<MStateMachine>("", "sm");
const Maker kComponent = Make<MComponent>("", "k");
const Maker kNode = Make<MNode>("", "n");

// The kind is passed as a bare number; the case names below say which diagram is meant, such as 14
// in the profile diagram cases.
Maker Diagram(int kind)
{
    return [kind] { return static_cast<MElement*>(new MDiagram(kind, "d")); };
}

// Many cases come in pairs where one side is swapped, so a rule that is too loose or too strict
// fails one of them. A stereotype class takes an extension but no plain dependency, and a node
// takes a component but not the reverse. Profile diagrams are also allowed in an ordinary package,
// while a profile is not. The closing lambda turns the case name into the test name, so names must
// be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnershipRule,
    ::testing::Values(
        RuleCase{"MetaclassOwnsNothing", kMetaclass, Make<MNote>("", "n"), false},
        RuleCase{"StereotypeOwnsExtension", kStereotypeClass, kExtension, true},
        RuleCase{"StereotypeOwnsNoPlainDependency", kStereotypeClass, kDependency, false},
        RuleCase{"ProfileViewTakesProfileDiagram", kProfileView, Diagram(14), true},
        RuleCase{"ProfileViewRefusesClassDiagram", kProfileView, Diagram(1), false},
        RuleCase{"OrdinaryPackageTakesProfileDiagram", kPackage, Diagram(14), true},
        RuleCase{"ProfileViewTakesProfile", kProfileView, kProfile, true},
        RuleCase{"ProfileViewTakesStereotypeClass", kProfileView, kStereotypeClass, true},
        RuleCase{"ProfileViewRefusesPlainClass", kProfileView, kClass, false},
        RuleCase{"ProfileTakesMetaclass", kProfile, kMetaclass, true},
        RuleCase{"ProfileRefusesPlainClass", kProfile, kClass, false},
        RuleCase{"ProfileRefusesPackage", kProfile, kPackage, false},
        RuleCase{"PackageRefusesStereotypeClass", kPackage, kStereotypeClass, false},
        RuleCase{"PackageRefusesExtension", kPackage, kExtension, false},
        RuleCase{"PackageTakesClass", kPackage, kClass, true},
        RuleCase{"ClassTakesNestedClass", kClass, kClass, true},
        RuleCase{"PackageRefusesOperation", kPackage, kOperation, false},
        RuleCase{"ComponentTakesOperation", kComponent, kOperation, true},
        RuleCase{"PackageTakesPackage", kPackage, kPackage, true},
        RuleCase{"PackageRefusesProfileOutsideProfileView", kPackage, kProfile, false},
        RuleCase{"ClassRefusesActor", kClass, Make<MActor>("", "a"), false},
        RuleCase{"CollaborationTakesUseCase", kCollaboration, Make<MUseCase>("", "u"), true},
        RuleCase{"StateMachineTakesPseudoState", kStateMachine, Make<MPseudoState>("", 0, "i"),
                 true},
        RuleCase{"CollaborationRefusesPseudoState", kCollaboration,
                 Make<MPseudoState>("", 0, "i"), false},
        RuleCase{"CollaborationTakesState", kCollaboration, Make<MState>("", "s"), true},
        RuleCase{"ObjectTakesObject", Make<MObject>("", "o"), Make<MObject>("", "p"), true},
        RuleCase{"PackageRefusesObject", kPackage, Make<MObject>("", "p"), false},
        RuleCase{"OnlyCollaborationTakesMessages", kPackage,
                 Make<MMessage>("", MKind::Message, "m"), false},
        RuleCase{"CollaborationTakesMessage", kCollaboration,
                 Make<MMessage>("", MKind::Message, "m"), true},
        RuleCase{"NoteRefusesDependency", Make<MNote>("", "n"), kDependency, false},
        RuleCase{"NodeTakesPort", kNode, Make<MPort>("", "p"), true},
        RuleCase{"NodeTakesComponent", kNode, kComponent, true},
        RuleCase{"ComponentRefusesNode", kComponent, kNode, false},
        RuleCase{"CollaborationTakesSequenceDiagram", kCollaboration, Diagram(8), true},
        RuleCase{"CollaborationRefusesActivityDiagram", kCollaboration, Diagram(7), false},
        RuleCase{"StateMachineTakesStateMachineDiagram", kStateMachine, Diagram(13), true},
        RuleCase{"ClassTakesCompositeStructureDiagram", kClass, Diagram(2), true},
        RuleCase{"ClassRefusesClassDiagram", kClass, Diagram(1), false},
        RuleCase{"UseCaseTakesUseCaseDiagram", Make<MUseCase>("", "u"), Diagram(12), true},
        RuleCase{"NoteMayOwnANote", Make<MNote>("", "n"), Make<MNote>("", "m"), true}),
    [](const auto& info) { return std::string(info.param.name); });

// This shares the parameterized fixture but runs as a plain test without a parameter, so it must
// not call GetParam().
TEST_F(OwnershipRule, MissingElementsAreNeverOwned)
{
    MNote note("n");
    EXPECT_FALSE(Model().CanOwn(nullptr, &note));
    EXPECT_FALSE(Model().CanOwn(&note, nullptr));
}

TEST(SortByQualifiedName, IgnoresCaseOfLettersAndPutsNullFirst)
{
    NoModel none;  // scoped names then carry the "ERR::" prefix on every entry
    // The notes live on the stack and the list only borrows their addresses. "_gamma" shows the
    // direction of folding: against upper-case letters "_" would sort last, against lower-case
    // ones it comes first.
    MNote b("beta"), a("Alpha"), c("_gamma");
    std::vector<MElement*> list{&b, nullptr, &a, &c};
    SortElementsByQualifiedName(list);
    // Folded, "Alpha" sorts as "alpha", after "_" (95) and before "beta".
    EXPECT_EQ(list, (std::vector<MElement*>{nullptr, &c, &a, &b}));
}

} // namespace
