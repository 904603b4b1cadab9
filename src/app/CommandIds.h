#pragma once
// The command ids of the program's menus, tool bar, popup menus and keyboard
// accelerators, in one place. The numbers are what the menus, the event
// tables and the scripted runs share; ids that equal a toolkit stock id keep
// that number on purpose.

namespace CommandId {

// File menu.
constexpr int kNewModel = 50;
constexpr int kOpenModel = 51;
constexpr int kCloseModel = 52;
constexpr int kSaveModel = 53;
constexpr int kSaveModelAs = 54;
constexpr int kModelProperties = 57;
constexpr int kPageSetup = 267;
constexpr int kPrintPreview = 5012;
constexpr int kPrint = 5010;
constexpr int kSaveWorkspace = 284;
constexpr int kRecentModels = 63;
constexpr int kExit = 5006;
// The recent-models submenu's entries, one id per position.
constexpr int kFirstRecentModel = 5050;
constexpr int kLastRecentModel = 5058;

// Diagram menu.
constexpr int kNewDiagram = 108;
constexpr int kCloseDiagram = 5001;
constexpr int kDiscardDiagram = 280;
constexpr int kLayoutDiagram = 290;
constexpr int kBrowseDiagrams = 362;
constexpr int kExportDiagram = 39;
constexpr int kExportAllDiagrams = 42;
constexpr int kDiagramProperties = 104;
// The diagram popup's Delete (the current diagram).
constexpr int kDeleteDiagram = 101;

// Edit menu.
constexpr int kUndo = 5007;
constexpr int kRedo = 5008;
constexpr int kCut = 5030;
constexpr int kCopy = 5031;
constexpr int kPaste = 5032;
constexpr int kDelete = 105;
constexpr int kSelectAll = 102;
constexpr int kFindElement = 67;
constexpr int kSummonRelated = 363;
constexpr int kElementProperties = 4;

// View menu.
constexpr int kShowModelTree = 28;
constexpr int kPreviousDiagram = 31;
constexpr int kNextDiagram = 30;
constexpr int kSwitchZoom = 24;
constexpr int kZoomIn = 26;
constexpr int kZoomOut = 25;
constexpr int kRefresh = 27;

// Insert menu, the part every diagram kind shares.
constexpr int kInsertText = 113;
constexpr int kInsertNote = 114;
constexpr int kInsertNoteLink = 115;

// Tools menu.
constexpr int kGenerateCode = 37;
constexpr int kAnalyzeCode = 38;
constexpr int kImportCode = 41;
// Edit Code of a diagram shape's popup menu.
constexpr int kDiagramEditCode = 62;
constexpr int kExportModel = 288;
constexpr int kImportModel = 287;
constexpr int kExportXmi = 55;
constexpr int kExportRose = 286;
constexpr int kImportXmi = 56;
constexpr int kImportRose = 285;
constexpr int kImportLegacyProject = 64;
constexpr int kGenerateDocument = 59;
constexpr int kRunScript = 60;
constexpr int kOptions = 103;

// Help menu.
constexpr int kHelpContents = 5009;
constexpr int kElementReference = 364;
constexpr int kAbout = 100;

// Main tool bar only.
constexpr int kPreviousInHistory = 291;

// Model-tree popup entries that travel on to the main window.
constexpr int kTreeGenerateCode = 35;
constexpr int kTreeAnalyzeCode = 36;
constexpr int kEditCode = 45;
constexpr int kFindInDiagram = 66;
constexpr int kKeepUnder = 95;
constexpr int kOrganizeRelationships = 96;
constexpr int kMergeInnerClass = 356;
constexpr int kSequenceFromCode = 365;
// Model-tree paste (the tree's own Ctrl+V): Copy Here.
constexpr int kTreePaste = 97;

// The model tree's own commands.
constexpr int kTreeNewPackage = 107;
constexpr int kTreeOpen = 106;
constexpr int kTreeRename = 46;
constexpr int kTreeRefresh = 32;
constexpr int kTreeMove = 6;
constexpr int kTreeMoveHere = 85;
constexpr int kTreeCopyHere = kTreePaste;
constexpr int kTreeCancelMove = 86;
// Submenu entries of the tree's popup.
constexpr int kTreePackageMenu = 77;
constexpr int kTreeCodeMenu = 83;

// Managed packages and protection (model-tree popup), one handler for the range.
constexpr int kLoadPackage = 70;
constexpr int kUnloadPackage = 71;
constexpr int kSavePackage = 72;
constexpr int kProtectPackage = 73;
constexpr int kUnprotectPackage = 74;
constexpr int kManagePackage = 75;
constexpr int kUnmanagePackage = 76;
constexpr int kFirstPackageCommand = kLoadPackage;
constexpr int kLastPackageCommand = kUnmanagePackage;

// The text control's own keys and the commands it swallows are its own
// (AX_TextCtrl, in the dialogs library).

// Base-directory set-up (Shift+F7 of the diagram windows and the model tree).
constexpr int kSetupBaseDirectory = 292;

} // namespace CommandId
