#pragma once
// The Insert menu's command ids, one per element or line the user can choose
// to place next, named for what they insert. The kinds' palettes, the kinds'
// Insert menus and the common insert command all use these names; the numbers
// are what the menus, the views and the scripted runs share.

namespace InsertId {

constexpr int kText = 113;
constexpr int kNote = 114;
constexpr int kNoteLink = 115;
constexpr int kClass = 120;
constexpr int kInterface = 121;
constexpr int kActor = 123;
constexpr int kUseCase = 124;
constexpr int kObject = 125;
constexpr int kPackage = 126;
constexpr int kState = 127;
constexpr int kAction = 128;
constexpr int kInitialState = 129;
constexpr int kFinalState = 130;
constexpr int kShallowHistory = 131;
constexpr int kDeepHistory = 132;
constexpr int kHorizontalForkNode = 133;
constexpr int kVerticalForkNode = 134;
constexpr int kChoice = 135;
constexpr int kJunction = 137;
constexpr int kEntryPoint = 138;
constexpr int kExitPoint = 139;
constexpr int kPort = 140;
constexpr int kPart = 141;
constexpr int kComponent = 142;
constexpr int kArtifact = 143;
constexpr int kNode = 144;
constexpr int kObjectFlow = 145;
constexpr int kSwimlane = 146;
constexpr int kSystemBoundary = 147;
constexpr int kCombinedFragment = 148;
constexpr int kStop = 149;
constexpr int kStateLifeline = 150;
constexpr int kValueLifeline = 151;
constexpr int kDependency = 160;
constexpr int kAssociation = 161;
constexpr int kAggregation = 162;
constexpr int kComposition = 163;
constexpr int kGeneralization = 164;
constexpr int kRealization = 165;
constexpr int kMessage = 166;
constexpr int kReturnMessage = 167;
constexpr int kMessageToSelf = 168;
constexpr int kTransition = 169;
constexpr int kLink = 170;
constexpr int kNestingLink = 171;
constexpr int kCreateMessage = 172;
constexpr int kDestroyMessage = 173;
constexpr int kCommunicationPath = 174;
constexpr int kCollaboration = 175;
constexpr int kActivity = 176;
constexpr int kAcceptEventAction = 177;
constexpr int kTimeEventAction = 178;
constexpr int kSendSignalAction = 179;
constexpr int kRegion = 180;
constexpr int kControlFlow = 182;
constexpr int kInterruptFlow = 183;
constexpr int kTerminate = 184;
constexpr int kDecisionNode = 185;
constexpr int kInitialNode = 186;
constexpr int kActivityFinal = 187;
constexpr int kFlowFinal = 188;
constexpr int kAsynchMessage = 190;
constexpr int kAsynchMessageToSelf = 191;
constexpr int kDeployment = 192;
constexpr int kManifestation = 193;
constexpr int kExtend = 194;
constexpr int kInclude = 195;
constexpr int kInteractionUse = 196;
constexpr int kObjectNode = 197;
constexpr int kProfile = 198;
constexpr int kStereotype = 199;
constexpr int kMetaclass = 200;
constexpr int kExtension = 201;

} // namespace InsertId
