#pragma once
// Source files as exact bytes. An old file may hold any bytes (another
// encoding, stray control characters, CR LF line ends), and the code a user
// wrote into a user block must go back into the regenerated file unchanged.
// Bytes that form valid UTF-8 become their characters; every other byte b
// becomes the character U+DC00 + b, which no model text holds, and turns back
// into the same byte when the file is written. In a file whose lines end with
// CR LF, a kept line feed without a carriage return is held as U+DC0A, so that
// only the generated line ends get the file's CR.

#include <wx/string.h>

#include <string>

// Reads the whole file; false when it cannot be opened or read to its end.
bool ReadSourceBytes(const wxString& path, std::string& bytes);
wxString DecodeSourceBytes(const std::string& bytes);
// With `crLf`, every generated line feed (one that does not follow a carriage
// return) is written as CR LF; held bytes are written as they were read.
std::string EncodeSourceText(const wxString& text, bool crLf);
// True when the first line of the text ends with CR LF.
bool TextUsesCrLf(const wxString& text);
// Kept text of a CR LF file: its bare line feeds are held (U+DC0A).
wxString HoldBareLineFeeds(const wxString& text);
// The reverse, for kept text that is reformatted (the removed-methods section).
wxString ReleaseHeldLineFeeds(const wxString& text);
// Whether the file's first line ends with CR LF; false when it cannot be read.
bool FileUsesCrLf(const wxString& path);
