/*
 * Answers modal prompts from a queue that the test fills beforehand. The Expect methods append
 * entries and return the object so that they can be chained; each prompt method passes its texts
 * to Next, which takes the front entry, compares it and hands back the scripted answer. On a
 * mismatch the test is marked failed but goes on running, so every prompt method also has an
 * answer for that case. Prompts must therefore come in the order in which they were expected.
 */
#include "support/FakePrompt.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace kvtest {

namespace {

// Used only in failure messages. The switch has no default, so a compiler can warn when a new kind
// is left out; the final return covers values outside the enum.
const char* KindName(FakePrompt::Kind kind)
{
    switch (kind) {
    case FakePrompt::Kind::Message: return "message box";
    case FakePrompt::Kind::File: return "file selector";
    case FakePrompt::Kind::Files: return "selector of several files";
    case FakePrompt::Kind::Dir: return "directory selector";
    case FakePrompt::Kind::Text: return "text prompt";
    case FakePrompt::Kind::Choice: return "choice prompt";
    case FakePrompt::Kind::Colour: return "colour question";
    }
    return "?";
}

// The temporary buffer from utf8_str lives until the end of the statement, long enough for the
// string to copy it.
std::string Utf8(const wxString& s)
{
    return std::string(s.utf8_str().data());
}

} // namespace

FakePrompt& FakePrompt::ExpectMessage(const wxString& text, const wxString& title, int answer)
{
    Pending p;
    p.kind = Kind::Message;
    p.text = text;
    p.title = title;
    p.answer = answer;
    m_expected.push_back(p);
    return *this;
}

// Relies on ExpectMessage having just appended its entry, which is then switched from exact to
// partial matching. The title must still match exactly.
FakePrompt& FakePrompt::ExpectMessageContaining(const wxString& fragment, const wxString& title,
                                                int answer)
{
    ExpectMessage(fragment, title, answer);
    m_expected.back().containing = true;
    return *this;
}

// The title is stored as `text`, because FileSelector passes it to Next in that place. The other
// selectors do the same with their title or message.
FakePrompt& FakePrompt::ExpectFile(const wxString& title, const wxString& reply)
{
    Pending p;
    p.kind = Kind::File;
    p.text = title;
    p.reply = reply;
    m_expected.push_back(p);
    return *this;
}

FakePrompt& FakePrompt::ExpectFiles(const wxString& title, const std::vector<wxString>& replies)
{
    Pending p;
    p.kind = Kind::Files;
    p.text = title;
    p.replies = replies;
    m_expected.push_back(p);
    return *this;
}

FakePrompt& FakePrompt::ExpectDir(const wxString& message, const wxString& reply)
{
    Pending p;
    p.kind = Kind::Dir;
    p.text = message;
    p.reply = reply;
    m_expected.push_back(p);
    return *this;
}

FakePrompt& FakePrompt::ExpectText(const wxString& message, const wxString& caption,
                                   const wxString& reply, bool accept)
{
    Pending p;
    p.kind = Kind::Text;
    p.text = message;
    p.title = caption;
    p.reply = reply;
    p.accept = accept;
    m_expected.push_back(p);
    return *this;
}

FakePrompt& FakePrompt::ExpectChoice(const wxString& message, const wxString& caption, int answer)
{
    Pending p;
    p.kind = Kind::Choice;
    p.text = message;
    p.title = caption;
    p.answer = answer;
    m_expected.push_back(p);
    return *this;
}

// Returns the matching entry, or null after marking the test failed. The pointer refers to
// m_current, so it holds only until the next prompt overwrites it.
const FakePrompt::Pending* FakePrompt::Next(Kind kind, const wxString& text, const wxString& title)
{
    // Recorded before any check, so unexpected prompts are listed too. Selectors pass no title:
    // one called "Open" appears as "|Open".
    m_shown.push_back(title + "|" + text);
    if (m_expected.empty()) {
        ADD_FAILURE() << "Unexpected " << KindName(kind) << ": title \"" << Utf8(title)
                      << "\", text \"" << Utf8(text) << "\"";
        return nullptr;
    }
    // Copied out because pop_front destroys the queued entry. The entry is used up even if it does
    // not match, so the next prompt is compared with the one after it.
    m_current = m_expected.front();
    m_expected.pop_front();
    const bool textMatches =
        m_current.containing ? text.Contains(m_current.text) : text == m_current.text;
    const bool titleMatches =
        kind == Kind::File || kind == Kind::Files || kind == Kind::Dir || title == m_current.title;
    if (m_current.kind != kind || !textMatches || !titleMatches) {
        ADD_FAILURE() << "Expected " << KindName(m_current.kind) << " \"" << Utf8(m_current.title)
                      << "\" / \"" << Utf8(m_current.text) << "\" but got " << KindName(kind)
                      << " \"" << Utf8(title) << "\" / \"" << Utf8(text) << "\"";
        return nullptr;
    }
    return &m_current;
}

int FakePrompt::MessageBox(const wxString& text, const wxString& title, long style)
{
    const Pending* p = Next(Kind::Message, text, title);
    // Without a script the answer is the most cautious one the style allows: Cancel for
    // yes/no/cancel, No for yes/no, and OK for anything else, including OK/Cancel.
    if (!p)
        return (style & wxYES_NO) ? ((style & wxCANCEL) ? wxCANCEL : wxNO) : wxOK;
    return p->answer;
}

wxString FakePrompt::FileSelector(const wxString& title, const wxString& defaultDir,
                                  const wxString&, const wxString&, long style)
{
    // The folder list is shared by the three selectors, while styles are recorded only here, so
    // the same index in both lists need not mean the same prompt.
    m_fileFolders.push_back(defaultDir);
    m_fileStyles.push_back(style);
    const Pending* p = Next(Kind::File, title, wxString());
    return p ? p->reply : wxString();
}

bool FakePrompt::FilesSelector(const wxString& title, const wxString& defaultDir,
                               const wxString& wildcard, std::vector<wxString>& files)
{
    m_fileFolders.push_back(defaultDir);
    m_lastWildcard = wildcard;
    const Pending* p = Next(Kind::Files, title, wxString());
    // On cancel the caller's `files` is left untouched.
    if (!p || p->replies.empty())
        return false;
    files = p->replies;
    return true;
}

wxString FakePrompt::DirSelector(const wxString& message, const wxString& defaultPath)
{
    m_fileFolders.push_back(defaultPath);
    const Pending* p = Next(Kind::Dir, message, wxString());
    return p ? p->reply : wxString();
}

bool FakePrompt::GetText(const wxString& message, const wxString& caption, const wxString&,
                         wxString& result)
{
    const Pending* p = Next(Kind::Text, message, caption);
    // Cancelling has its own flag here because an empty text is a valid answer; the selectors use
    // an empty reply for it.
    if (!p || !p->accept)
        return false;
    result = p->reply;
    return true;
}

int FakePrompt::GetSingleChoice(const wxString& message, const wxString& caption,
                                const std::vector<wxString>& choices, int)
{
    m_lastChoices = choices;
    const Pending* p = Next(Kind::Choice, message, caption);
    // -1 stands for no choice; a scripted index is returned without comparing it to the number of
    // choices.
    return p ? p->answer : -1;
}

FakePrompt& FakePrompt::ExpectColour(const wxString& initial, const wxString& reply)
{
    Pending p;
    p.kind = Kind::Colour;
    p.text = initial;
    p.reply = reply;
    m_expected.push_back(p);
    return *this;
}

bool FakePrompt::ChooseColour(PromptColour& colour, bool hasInitial)
{
    // The starting colour becomes text so that Next can compare it like a message: red 255, green
    // 0, blue 16 gives "255,0,16".
    const wxString initial =
        hasInitial ? wxString::Format("%d,%d,%d", colour.red, colour.green, colour.blue)
                   : wxString();
    const Pending* p = Next(Kind::Colour, initial, wxString());
    if (!p || p->reply.empty())
        return false;
    // Parsed into ints, as %d requires, and copied only once all three are read, so a bad reply
    // leaves `colour` unchanged.
    int parts[3] = {0, 0, 0};
    if (std::sscanf(p->reply.utf8_str().data(), "%d,%d,%d", &parts[0], &parts[1], &parts[2]) != 3) {
        ADD_FAILURE() << "bad colour reply " << Utf8(p->reply);
        return false;
    }
    colour.red = static_cast<unsigned char>(parts[0]);
    colour.green = static_cast<unsigned char>(parts[1]);
    colour.blue = static_cast<unsigned char>(parts[2]);
    return true;
}

void FakePrompt::SetStatusText(const wxString& text, int field)
{
    // The list keeps the history across all fields, the map just the latest text of each.
    m_status.push_back(text);
    m_fields[field] = text;
}

wxString FakePrompt::StatusText(int field) const
{
    const auto found = m_fields.find(field);
    // A field never set reads as empty, and looking it up adds no entry.
    return found == m_fields.end() ? wxString() : found->second;
}

void FakePrompt::Yield()
{
    ++m_yields;
}

// Leaves the records in place. It has to run before Reset, which drops unmet expectations without
// reporting them.
void FakePrompt::VerifyAndClear()
{
    for (const Pending& p : m_expected)
        ADD_FAILURE() << "Expected " << KindName(p.kind) << " never shown: \"" << Utf8(p.title)
                      << "\" / \"" << Utf8(p.text) << "\"";
    m_expected.clear();
}

// Also zeroes the busy depth, so a BeginBusy left open does not carry over. m_current can stay,
// since Next overwrites it before handing it out.
void FakePrompt::Reset()
{
    m_expected.clear();
    m_shown.clear();
    m_fileFolders.clear();
    m_fileStyles.clear();
    m_lastChoices.clear();
    m_lastWildcard.clear();
    m_status.clear();
    m_fields.clear();
    m_yields = 0;
    m_busy = 0;
}

// Created on the first call and shared by the whole process, so expectations and records last
// until they are cleared.
FakePrompt& ThePrompt()
{
    static FakePrompt s_prompt;
    return s_prompt;
}

} // namespace kvtest
