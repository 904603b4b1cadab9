#pragma once
// The texts of the value vocabularies that the XMI 2.1 writer puts out for
// nearly every element, made once and kept: the vocabulary functions make a new
// text on every call, and a save asks for hundreds of thousands of them.

#include <wx/string.h>

// FormatXmiTrue and FormatXmiFalse.
const wxString& XmiTrueText(bool flag);
const wxString& XmiFalseText(bool flag);
// The vocabularies of XMI 2.1 for a code.
const wxString& XmiVisibilityText(int code);
const wxString& XmiAggregationText(int code);
const wxString& XmiConcurrencyText(int code);
const wxString& XmiDirectionText(int code);
const wxString& XmiCodeLanguageText(int code);
