#pragma once
// The independent RTF reader of the report tests: unrtf converts a document
// to plain text or HTML; the tests then look for names, headings and tables.

#include <wx/string.h>

#include <string>

namespace doctest {

// unrtf's output for the file in the format ("text" or "html"); the test
// fails when unrtf is missing or reports an error.
std::string UnrtfConvert(const wxString& path, const char* format);
// Writes the text into the file and converts it.
std::string UnrtfConvertText(const wxString& directory, const wxString& rtf, const char* format);

// Every byte of the text is 7-bit.
bool IsSevenBit(const std::string& bytes);
// Braces outside "\{" and "\}" balance and never go below zero.
bool BracesBalance(const std::string& rtf);

} // namespace doctest
