#pragma once
// The two texts a timing lifeline keeps its states and events in, as the
// lifeline dialog reads and writes them. The states text is a sequence of
// names split at tabs, line ends, ",", ";" and ":" (a blank is part of a
// name); the events text holds one event per line, its words split at blanks
// and tabs: the event's name, the time of the transition (a C-locale number)
// and the state the lifeline enters, further words carried along unread.

#include <wx/string.h>

#include <vector>

namespace TimelineTexts {

// The characters that end a state name in the states text.
extern const char* const kStateSeparators;

// The names of the states text in order: an empty name between two adjacent
// separators and before a separator at the start; nothing after the last
// separator.
std::vector<wxString> SplitStates(const wxString& text);
// The non-empty lines of the events text, in order.
std::vector<wxString> SplitEventLines(const wxString& text);
// Each entry followed by one line feed.
wxString JoinLines(const std::vector<wxString>& entries);

// The words of an event line; blanks at either end are ignored and a run of
// blanks and tabs counts as one.
std::vector<wxString> EventWords(const wxString& line);
// Word `index` (from 0) of the line, empty when the line has fewer.
wxString EventWord(const wxString& line, size_t index);
// The number a word starts with, in the C locale; false when it starts with
// none (or with an infinite or undefined one).
bool ReadTime(const wxString& word, double& time);
// The transition time of an event line; 0 for a line without one, which
// sorts with the events at time 0.
double EventTime(const wxString& line);
// Name, time and state as the dialog writes an event line.
wxString MakeEventLine(const wxString& name, const wxString& time, const wxString& state);

// A state or event name as a user typed it, made safe for the two texts:
// white space at either end goes, and every blank, tab, line end, ",", ";"
// and ":" inside becomes "_" (each would split the name in one of the texts
// or in the lifeline's drawing of them).
wxString CleanName(const wxString& typed);
// An event line as typed in the list: its words, each cleaned as a name,
// joined by single blanks; empty when the line has no words.
wxString CleanEventLine(const wxString& typed);

} // namespace TimelineTexts
