/*
 * Converts between the stored texts of a lifeline and lists of names, lines and words. All
 * splitting runs through one tokenizer helper, whose mode decides whether empty pieces survive.
 * Cleaning replaces the separators in typed names, so that a later split leaves each name in one
 * piece.
 */
#include "dialogs/TimelineTexts.h"

#include "platform/CNumber.h"

#include <wx/tokenzr.h>

#include <cmath>

namespace TimelineTexts {

// The extern declaration in the header gives this const pointer external linkage; without it the
// name would be local to this source.
const char* const kStateSeparators = "\t\r\n,;:";

namespace {

const char* const kLineSeparators = "\r\n";
const char* const kWordSeparators = " \t";
// What CleanName turns into "_".
const char* const kNameBreakers = " \t\r\n,;:";

std::vector<wxString> Tokens(const wxString& text, const char* separators, wxStringTokenizerMode mode)
{
    std::vector<wxString> pieces;
    wxStringTokenizer tokens(text, separators, mode);
    while (tokens.HasMoreTokens())
        pieces.push_back(tokens.GetNextToken());
    return pieces;
}

} // namespace

std::vector<wxString> SplitStates(const wxString& text)
{
    // This mode keeps empty names between separators: "a,,b," gives "a", "" and "b".
    return Tokens(text, kStateSeparators, wxTOKEN_RET_EMPTY);
}

std::vector<wxString> SplitEventLines(const wxString& text)
{
    // This mode drops empty pieces, so "\r\n" acts as one line end.
    return Tokens(text, kLineSeparators, wxTOKEN_STRTOK);
}

wxString JoinLines(const std::vector<wxString>& entries)
{
    wxString text;
    for (const wxString& entry : entries)
        text << entry << "\n";
    return text;
}

std::vector<wxString> EventWords(const wxString& line)
{
    return Tokens(line, kWordSeparators, wxTOKEN_STRTOK);
}

wxString EventWord(const wxString& line, size_t index)
{
    const std::vector<wxString> words = EventWords(line);
    return index < words.size() ? words[index] : wxString();
}

bool ReadTime(const wxString& word, double& time)
{
    size_t consumed = 0;
    const double value = CNumber::ParseDoublePrefix(word, consumed);
    // On failure `time` keeps the caller's value.
    if (consumed == 0 || !std::isfinite(value))
        return false;
    time = value;
    return true;
}

double EventTime(const wxString& line)
{
    double time = 0.0;
    // Word 1 is the time: "go 5 on" gives 5, "go" gives 0.
    return ReadTime(EventWord(line, 1), time) ? time : 0.0;
}

wxString MakeEventLine(const wxString& name, const wxString& time, const wxString& state)
{
    return name + " " + time + " " + state;
}

wxString CleanName(const wxString& typed)
{
    wxString name = typed;
    // " wait; now " is trimmed and becomes "wait__now": each breaker gives its own "_", so a run
    // does not shrink.
    name.Trim(true).Trim(false);
    const wxString breakers(kNameBreakers);
    for (wxString::iterator it = name.begin(); it != name.end(); ++it)
        if (breakers.Find(*it) != wxNOT_FOUND)
            *it = '_';
    return name;
}

wxString CleanEventLine(const wxString& typed)
{
    wxString line;
    // "go  5 on:off" becomes "go 5 on_off".
    for (const wxString& word : EventWords(typed)) {
        if (!line.empty())
            line << " ";
        line << CleanName(word);
    }
    return line;
}

} // namespace TimelineTexts
