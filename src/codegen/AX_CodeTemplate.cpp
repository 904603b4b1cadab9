/*
 * Turns a template file into the text that goes before and after generated code. Read loads the
 * text and takes company and user from the current settings, the setters supply the rest, and
 * Apply fills the placeholders and records two offsets at which GetHead and GetTail cut. An error
 * stops Apply and stays set until a later Read succeeds.
 */
#include "codegen/AX_CodeTemplate.h"

#include "codegen/SourceBytes.h"
#include "model/AX_ConfigRec.h"
#include "model/FileUtil.h"
#include "model/PathUtil.h"
#include "platform/Clock.h"

namespace {

const char kDataPlaceholder[] = "(#GENERATED_DATA)";
const char kProductVersion[] = "6.1";

} // namespace

void AX_CodeTemplate::Read(const wxString& path)
{
    if (path.empty() || !FileExists(path)) {
        m_error = "NO TEMPLATE";
        return;
    }
    std::string bytes;
    if (!ReadSourceBytes(path, bytes)) {
        m_error = "Cannot read template " + path;
        return;
    }
    m_text = ConvertCrLfToLf(DecodeSourceBytes(bytes));
    // A successful read empties these three, so the setters have to be called between Read and
    // Apply.
    m_fileName.clear();
    m_language.clear();
    m_markers.clear();
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    m_company = settings ? settings->company : wxString();
    m_user = settings ? settings->userName : wxString();
    m_version = kProductVersion;
    m_error.clear();
    m_headEnd = 0;
    m_tailStart = 0;
}

wxString AX_CodeTemplate::MakeGuardName(const wxString& fileName)
{
    wxString guard = fileName.Upper();
    for (auto it = guard.begin(); it != guard.end(); ++it) {
        const wxUniChar c = *it;
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!keep)
            *it = '_';
    }
    return guard;
}

void AX_CodeTemplate::Apply()
{
    if (!m_error.empty())
        return;
    m_headEnd = 0;
    m_tailStart = 0;
    if (m_fileName.empty()) {
        m_error = "Generated filename cannot be empty!";
        return;
    }
    const wxDateTime now = Clock::Now();
    // Each placeholder in turn, every occurrence; values go in as they are.
    const std::pair<const char*, wxString> values[] = {
        {"(#FILENAME)", m_fileName},
        {"(#HEADERH)", MakeGuardName(m_fileName)},
        {"(#COMPANY)", m_company},
        {"(#USER)", m_user},
        {"(#LANGUAGE)", m_language},
        {"(#MARKERS)", m_markers},
        {"(#VERSION)", "Korvanta " + m_version},
        {"(#DATENOW)", now.Format("%d %b %Y")},
        {"(#TIMENOW)", now.Format("%H:%M")},
    };
    // Replacement runs over text that is already partly filled, so a placeholder inside an earlier
    // value is filled as well when its own turn comes later.
    for (const auto& [placeholder, value] : values)
        m_text.Replace(placeholder, value);
    const size_t at = m_text.find(kDataPlaceholder);
    if (at == wxString::npos) {
        m_error = wxString("Cannot find ") + kDataPlaceholder + " tag!";
        return;
    }
    m_headEnd = at;
    m_tailStart = at + wxStrlen(kDataPlaceholder);
    // The line feed after the placeholder goes to neither part. For "A\n(#GENERATED_DATA)\nB" the
    // head ends at 2, the tail start moves from 19 to 20, and the tail is "B".
    if (m_tailStart < m_text.length() && m_text[m_tailStart] == '\n')
        ++m_tailStart;
}

wxString AX_CodeTemplate::GetHead() const
{
    if (!m_error.empty())
        return "ERROR: applying template failed!";
    if (m_headEnd > 0 && m_headEnd <= m_text.length())
        return m_text.Left(m_headEnd);
    return wxString();
}

wxString AX_CodeTemplate::GetTail() const
{
    if (m_tailStart > 0 && m_tailStart < m_text.length())
        return m_text.Mid(m_tailStart);
    return wxString();
}
