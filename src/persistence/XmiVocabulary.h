#pragma once
// The texts that model files and XMI documents use for the model's enumerated
// codes, and back: visibility, aggregation, scope, concurrency, changeability,
// directions, pseudostate, control node and action kinds, code languages, the
// view codes of node shapes, the line kinds of the diagram part and the split
// of multiplicity texts. Where XMI versions spell a value differently, the
// functions take the document's version text ("2.1" for every XMI 2.x file).
// A format function that returns the empty text means "write no attribute".

#include <wx/string.h>

#include <string_view>

// On while the system's own files are loaded or saved; off while a foreign
// document is imported or an export is written.
extern bool NativeXmiMode;

// Booleans.
wxString FormatXmiBool(bool flag);
wxString FormatXmiFalse(bool flag);  // "false" when off, else nothing
wxString FormatXmiTrue(bool flag);   // "true" when on, else nothing
bool ParseXmiBool(const wxString& text);
bool ParseXmiBoolDefaultTrue(const wxString& text);

// Visibility: 1 public, 2 protected, 3 private, 4 package, 0 none.
wxString FormatXmiVisibility(int code, const wxString& version);
int ParseXmiVisibility(const wxString& text, const wxString& version);

// Aggregation: 0 none, 1 shared, 2 composite.
wxString FormatXmiAggregation(int code, const wxString& version);
int ParseXmiAggregation(const wxString& text, const wxString& version);

// Owner scope: true for static (classifier scope).
bool ParseXmiOwnerScope(const wxString& text, const wxString& version);
wxString FormatXmiOwnerScope(bool isStatic);

// Concurrency: 0 sequential, 1 guarded, 2 concurrent.
int ParseXmiConcurrency(const wxString& text);
wxString FormatXmiConcurrency(int code);

// Changeability: 0 changeable, 1 frozen, 2 add only, 3 remove only.
wxString FormatXmiChangeability(int code, const wxString& version);
int ParseXmiChangeability(const wxString& text, const wxString& version);

// Parameter direction: 0 in, 1 inout, 2 out, 3 return.
int ParseXmiDirection(const wxString& text);
wxString FormatXmiDirection(int code);

// The same codes read from a word's UTF-8 bytes as a document holds them, with
// no text made: each gives what its text form gives for the text of those
// bytes. A word with a byte above 127 is no ASCII word and matches none.
bool ParseXmiBoolUtf8(std::string_view word);
int ParseXmiVisibilityUtf8(std::string_view word, std::string_view version);
int ParseXmiAggregationUtf8(std::string_view word, std::string_view version);
bool ParseXmiOwnerScopeUtf8(std::string_view word, std::string_view version);
int ParseXmiConcurrencyUtf8(std::string_view word);
int ParseXmiChangeabilityUtf8(std::string_view word, std::string_view version);
int ParseXmiDirectionUtf8(std::string_view word);

// True for "ordered" and "sorted".
bool ParseXmiOrdering(const wxString& text);

// Pseudostate kinds.
wxString FormatXmiPseudoStateKind(int code);
int ParseXmiPseudoStateKind(const wxString& text);

// Activity control node kinds: 0 decision, 1 fork, 2 initial, 3 activity
// final, 4 flow final, 5 object node.
wxString FormatXmiControlNodeKind(int code, const wxString& version);
int ParseXmiControlNodeKind(const wxString& text, const wxString& version);

// Action kinds 0 to 7.
wxString FormatXmiActionKind(int code);
int ParseXmiActionKind(const wxString& text);

// Code language: 1 cpp, 2 java, 3 csharp, 4 c, 5 vb; 0 none.
wxString FormatXmiCodeLanguage(int code);
int ParseXmiCodeLanguage(const wxString& text);

// The text without a leading "UML:".
wxString StripUmlPrefix(const wxString& text);

// View codes of node shapes ("VClass" for "AX_ClassShape").
wxString ShapeClassToViewCode(const wxString& className);
wxString ViewCodeToShapeClass(const wxString& code);
int ViewCodeToSymbolKind(const wxString& code);

// The display name of a node symbol kind ("Class" for 4); "Unknown" for codes
// that name no kind. Stereotype icon rules and imports compare against it.
wxString SymbolKindName(int kind);
// Whether a shape of the named symbol kind with that stereotype can be drawn
// as an icon instead of a box (exact, case-sensitive comparison).
bool CanDrawAsIcon(const wxString& kindName, const wxString& stereotype);

// Line kinds of the diagram part ("rstype").
wxString LineKindToRsType(int kind);
int RsTypeToLineKind(const wxString& text);

// Splits a multiplicity text into its lower and upper bound texts. False for an
// empty text, one longer than 128 characters, or a ".." with an empty side.
// "n" and "N" stand for "*". A single bound keeps lower = upper ("1" gives
// "1" and "1"), except "*", whose lower bound is "0".
bool ParseXmiMultiplicity(const wxString& text, wxString& lower, wxString& upper);
