#pragma once
// Whole-file reading and writing. Files the system writes in text mode carry
// CR LF line ends on every platform (so model files move between machines
// unchanged); reading accepts CR LF or LF and gives LF in memory.

#include <wx/string.h>

#include <string>

#include <sys/types.h>

namespace TextFile {

// Raw bytes of a whole file; false when it cannot be opened or read completely.
bool ReadBytes(const wxString& path, std::string& bytes);
// Writes the bytes as the whole file (created or truncated) and flushes them to
// disk; false on any failure.
bool WriteBytes(const wxString& path, const std::string& bytes);

// Whole contents of an open descriptor, read from offset 0 (its position is
// left alone); false on a read error.
bool ReadDescriptor(int fd, std::string& bytes);
// Writes the bytes at offset 0 of an open descriptor and flushes them to disk;
// it does not shorten the file.
bool WriteDescriptor(int fd, const std::string& bytes);

// Writes the bytes at the descriptor's position (no flush); false on a failure,
// with errno set.
bool WriteAtPosition(int fd, const char* data, size_t size);
// Copies the whole contents of one open descriptor (from offset 0) to offset 0
// of another and flushes them to disk; it does not shorten the target.
bool CopyDescriptor(int from, int to);
// Appends `length` bytes from `offset` of one open descriptor at the position
// of another (no flush); false when they cannot all be copied.
bool CopyRange(int from, off_t offset, size_t length, int to);

// LF to CR LF (a CR LF already present is kept as it is).
std::string ToCrLf(const std::string& text);
// CR LF to LF; a lone CR is kept.
std::string FromCrLf(const std::string& text);

// A UTF-8 text file read in text mode: CR LF becomes LF, a UTF-8 byte-order mark
// is skipped. False when reading fails or the bytes are not UTF-8.
bool ReadText(const wxString& path, wxString& text);
// Writes the text as UTF-8 in text mode (LF becomes CR LF).
bool WriteText(const wxString& path, const wxString& text);

} // namespace TextFile
