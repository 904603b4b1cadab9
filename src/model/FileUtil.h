#pragma once
// Whole text files through file descriptors: opening with one retry (for a
// file another program has just locked), reading and writing whole texts, and
// copying a file into an open descriptor. Texts are written with CR LF line
// ends and read with either line end; bytes that are not UTF-8 are read as
// ISO-8859-1 so that nothing is lost. Descriptors are -1 when there is none.

#include <wx/string.h>

// Opens the file (open(2) flags and permission mode); when that fails, waits
// 100 ms and tries once more. The descriptor, or -1.
int OpenFileRetryOnce(const wxString& path, int flags, int mode);
// 0, or -1 when closing failed.
int CloseFileHandle(int handle);

// The whole text of a file. False when it cannot be opened, read completely,
// or holds a NUL byte (the text is then unchanged). A file that grows while
// it is read is reported ("Reading file failed at byte %d").
bool ReadFileToString(const wxString& path, wxString& text);
// The same from an open descriptor, reading from its current position.
bool ReadStringFromFD(int handle, wxString& text);
// Writes the text from offset 0 of the descriptor; true when all of it was
// written. The file is not shortened.
bool WriteStringToFD(int handle, const wxString& text);
// False when the file does not exist or cannot be read; else as
// ReadStringFromFD.
bool ReadTextFile(const wxString& path, wxString& text);
// Creates or truncates the file (owner read and write only) and writes the text.
bool WriteStringToFile(const wxString& path, const wxString& text);
// Copies the file's bytes into the open descriptor at its current position.
bool CopyFileToDescriptor(const wxString& path, int handle);

// Every CR LF becomes LF, and a CR that ends the text becomes LF.
wxString ConvertCrLfToLf(const wxString& text);
// Every LF that does not follow a CR becomes CR LF.
wxString ConvertLfToCrLf(const wxString& text);
