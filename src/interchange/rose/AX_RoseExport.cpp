#include "interchange/rose/AX_RoseExport.h"

#include "interchange/AX_PetalCharSet.h"

#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "platform/Prompt.h"

#include <wx/filename.h>
#include <wx/strconv.h>

#include <cmath>

namespace {

const char* const kExporterText = "Korvanta 6.1 (build 1401)";
const size_t kPropertyWidth = 11;
const double kScale = 2.631578947368421;

// Windows character sets tried, in this order, for names that windows-1252
// cannot hold: the one-byte code pages first, as a model in one such script
// reads best in its own code page.
constexpr int kOtherCharSets[] = {238, 204, 161, 162, 177, 178, 186, 222, 163, 134, 136, 128, 129};

wxString Apostrophes(const wxString& text)
{
    wxString result(text);
    result.Replace("\"", "'");
    return result;
}

// A text between double quotes as the reader takes it back: a double quote
// inside is written with a backslash before it, and so is a backslash that
// the reader would take for the start of an escape (before another
// backslash, a double quote or the closing quote, as in "C:\\Temp\\").
wxString Quoted(const wxString& text)
{
    wxString result = "\"";
    result.reserve(text.length() + 2);
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '"') {
            result += "\\\"";
            continue;
        }
        result += c;
        if (c == '\\' && (i + 1 == text.length() || text[i + 1] == '\\' || text[i + 1] == '"'))
            result += '\\';
    }
    result += '"';
    return result;
}

// Line feeds become CR LF; a carriage return already before one stays single.
wxString WithCrLf(const wxString& output)
{
    wxString text;
    text.reserve(output.length() + output.length() / 16);
    wxChar previous = 0;
    for (const wxChar c : output) {
        if (c == '\n' && previous != '\r')
            text += '\r';
        text += c;
        previous = c;
    }
    return text;
}

} // namespace

AX_RoseExport::AX_RoseExport() = default;
AX_RoseExport::~AX_RoseExport() = default;

void AX_RoseExport::SeedQuids(const wxDateTime& when)
{
    const int year = when.GetYear();
    m_yearDigit = (year - 2008 >= 3 && year - 2008 <= 9) ? year - 2008 : 3;
    const unsigned long seconds = static_cast<unsigned long>(when.GetHour()) * 3600 +
                                  static_cast<unsigned long>(when.GetMinute()) * 60 + when.GetSecond();
    m_quidCounter = seconds * when.GetDayOfYear();
}

bool AX_RoseExport::Export(MPackage* package, const wxString& path)
{
    m_model = MModel::Current();
    if (!m_model || !package)
        return false;
    Prompt().SetStatusText("Exporting .mdl file " + path, 0);
    m_writtenRelationships.clear();
    SeedQuids(Clock::Now());

    if (wxFileName::FileExists(path)) {
        const int answer = Prompt().MessageBox("Overwrite existing .mdl file?\nFile: " + path, "Confirm",
                                               wxYES_NO | wxICON_QUESTION);
        if (answer != wxYES) {
            Prompt().SetStatusText("Exporting canceled.", 0);
            return false;
        }
    }

    WritePetal(package);

    // The text goes to a new file beside the target that then replaces it,
    // so a failed write leaves the older file whole.
    bool result = true;
    if (!FileIo::ReplaceFile(path, FileBytes())) {
        m_warnings = "Write failed to " + path;
        result = false;
    }
    Prompt().SetStatusText("Exported .mdl file " + path, 0);
    if (!m_warnings.empty())
        Prompt().MessageBox(m_warnings, ".MDL Export Warnings", wxOK);
    return result;
}

std::string AX_RoseExport::FileBytes()
{
    const wxString text = WithCrLf(m_output);
    wxCSConv codePage("windows-1252");
    const wxCharBuffer whole = text.mb_str(codePage);
    if (whole.length() > 0 || text.empty())
        return std::string(whole.data(), whole.length());

    // The names need another character set: the first one that holds every
    // character is named in the header, where the import takes it from.
    for (const int charSet : kOtherCharSets) {
        const AX_PetalCharSet candidate(charSet);
        if (candidate.Code() != charSet || m_headerEnd >= m_output.length())
            continue;
        wxCSConv conv(candidate.EncodingName());
        if (!conv.IsOk())
            continue;
        // A property of its own line before the header's closing parenthesis.
        wxString named = m_output;
        named.insert(m_headerEnd, wxString::Format("\n    %s\t%d", Pad("charSet", kPropertyWidth), charSet));
        named = WithCrLf(named);
        const wxCharBuffer bytes = named.mb_str(conv);
        if (bytes.length() > 0 && candidate.Decode(std::string_view(bytes.data(), bytes.length())) == named)
            return std::string(bytes.data(), bytes.length());
    }

    // Some character has no place in the code page: convert one by one.
    std::string bytes;
    bytes.reserve(text.length());
    bool replaced = false;
    for (const wxChar c : text) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
            continue;
        }
        const wxCharBuffer one = wxString(c).mb_str(codePage);
        if (one.length() == 1) {
            bytes += one.data()[0];
        } else {
            bytes += '?';
            replaced = true;
        }
    }
    if (replaced)
        m_warnings += "Characters that the .mdl file cannot hold (it is written in the windows-1252 code page) "
                      "were written as \"?\".\n";
    return bytes;
}

bool AX_RoseExport::WritePetal(MPackage* package)
{
    if (!m_model)
        m_model = MModel::Current();
    Append("\n");
    BeginObject("Petal", wxString());
    WriteString("_written", kExporterText);
    m_headerEnd = m_output.length() - 1;
    EndObject();
    Append("\n");

    BeginObject("Design", "Logical view");
    WriteValue("is_unit", "TRUE");
    WriteValue("is_loaded", "TRUE");
    WriteString("quid", Quid(package->GetUuid()));

    const MPackage* useCaseView = nullptr;
    const MPackage* designView = nullptr;
    const MPackage* implView = nullptr;
    for (const MElement* member : package->m_members) {
        if (member->GetKind() != MKind::Package)
            continue;
        const auto* sub = static_cast<const MPackage*>(member);
        if (sub->GetName() == "UseCaseView")
            useCaseView = sub;
        else if (sub->GetName() == "DesignView")
            designView = sub;
        else if (sub->GetName() == "ImplView")
            implView = sub;
    }
    m_exportedAssociations.clear();
    for (const MPackage* written : {useCaseView, designView, implView})
        if (written)
            CollectExportedAssociations(*written);
    if (!useCaseView && !designView && !implView)
        CollectExportedAssociations(*package);

    if (!useCaseView && !designView && !implView) {
        // A package without the three views is itself the logical view;
        // otherwise exporting it would write none of its content.
        WriteName("root_category");
        WritePackage(*package, "Logical View");
    }
    if (useCaseView) {
        WriteName("root_usecase_package");
        WritePackage(*useCaseView, "Use Case View");
    }
    if (designView) {
        WriteName("root_category");
        WritePackage(*designView, "Logical View");
    }
    if (implView) {
        m_componentView = true;
        WriteName("root_subsystem");
        WritePackage(*implView, "Component View");
        m_componentView = false;
    }
    EndObject();
    return true;
}

// ---------------------------------------------------------------- writer

void AX_RoseExport::Append(const wxString& text)
{
    m_output += text;
}

static wxString HeaderIndent(int indent, int& sameLine)
{
    if (sameLine) {
        sameLine = 0;
        return wxString();
    }
    return wxString(' ', indent);
}

void AX_RoseExport::BeginObject(const wxString& classWord, const wxString& name)
{
    m_output += HeaderIndent(m_indent, m_sameLine);
    m_output += "(object " + classWord + " ";
    if (!name.empty()) {
        if (classWord == "RoleView" || name.StartsWith("@"))
            m_output += name;
        else
            m_output += Quoted(name);
    } else if (classWord == "Message") {
        m_output += "\"\"";
    }
    m_output += "\n";
    m_indent += 4;
}

void AX_RoseExport::BeginPlainObject(const wxString& classWord)
{
    m_output += HeaderIndent(m_indent, m_sameLine);
    m_output += "(object " + Apostrophes(classWord) + "\n";
    m_indent += 4;
}

void AX_RoseExport::BeginModule(const wxString& name)
{
    m_output += HeaderIndent(m_indent, m_sameLine);
    m_output += "(object module " + Quoted(name) + " \"NotAModuleType\" \"NotAModulePart\"\n";
    m_indent += 4;
}

void AX_RoseExport::BeginView(const wxString& classWord, const wxString& typeText, const wxString& name,
                              const wxString& reference, bool withName)
{
    m_output += HeaderIndent(m_indent, m_sameLine);
    m_output += "(object " + classWord + " ";
    if (!typeText.empty())
        m_output += Quoted(typeText) + " ";
    if (withName) {
        wxString shown(name);
        shown.Replace("\"", "_");
        m_output += Quoted(shown) + " ";
        if (classWord == "ModView")
            m_output += "\"NotAModuleType\" \"NotAModulePart\" ";
    }
    m_output += reference + "\n";
    m_indent += 4;
}

void AX_RoseExport::WriteString(const wxString& property, const wxString& value)
{
    m_output += wxString(' ', m_indent) + Pad(property, kPropertyWidth) + "\t" + Quoted(value) + "\n";
}

void AX_RoseExport::WriteValue(const wxString& property, const wxString& value)
{
    // A property without a value would take the next property's name as its
    // value on reading: it is left out (a missing reference reads as none).
    if (value.empty())
        return;
    m_output += wxString(' ', m_indent) + Pad(property, kPropertyWidth) + "\t" + value + "\n";
}

void AX_RoseExport::BeginList(const wxString& property, const wxString& listClass)
{
    m_output += wxString(' ', m_indent) + Pad(property, kPropertyWidth) + "\t(list " + listClass + "\n";
    m_indent += 4;
}

void AX_RoseExport::WriteName(const wxString& property)
{
    m_output += wxString(' ', m_indent) + Pad(property, kPropertyWidth) + "\t";
    m_sameLine = 1;
}

void AX_RoseExport::WriteLine(const wxString& text)
{
    m_output += wxString(' ', m_indent) + text + "\n";
}

void AX_RoseExport::EndObject()
{
    if (!m_output.empty() && m_output.Last() == '\n')
        m_output.Last() = ')';
    else
        m_output += ")";
    m_output += "\n";
    m_indent = m_indent >= 4 ? m_indent - 4 : 0;
}

// ---------------------------------------------------------------- texts

wxString AX_RoseExport::Pad(const wxString& text, size_t width)
{
    if (text.length() >= width)
        return text;
    return text + wxString(' ', width - text.length());
}

wxString AX_RoseExport::VisibilityText(int visibility)
{
    switch (visibility) {
    case 1:
        return "Public";
    case 2:
        return "Protected";
    case 3:
        return "Private";
    default:
        return wxString();
    }
}

wxString AX_RoseExport::ConcurrencyText(int concurrency)
{
    switch (concurrency) {
    case 0:
        return "Sequential";
    case 1:
        return "Guarded";
    case 2:
        return "Synchronous";
    default:
        return wxString();
    }
}

// Rounded to the nearest, as the import rounds: truncating in either direction
// would move every shape up and left by one unit per round trip.
static int Scaled(int value)
{
    return static_cast<int>(std::lround(value * kScale));
}

wxString AX_RoseExport::ScaleValue(int value)
{
    return wxString::Format("%d", Scaled(value));
}

wxString AX_RoseExport::ScalePoint(int x, int y)
{
    return wxString::Format("(%d, %d)", Scaled(x), Scaled(y));
}

wxString AX_RoseExport::NextUnnamed()
{
    return wxString::Format("$UNNAMED$%ld", m_unnamed++);
}

wxString AX_RoseExport::Quid(const wxString& key)
{
    if (key.empty())
        return wxString();
    if (key == "NEW")
        return wxString::Format("5%d%010lX", m_yearDigit, m_quidCounter++);
    wxString& quid = m_quids[key];
    if (quid.empty())
        quid = wxString::Format("5%d%010lX", m_yearDigit, m_quidCounter++);
    return quid;
}

wxString AX_RoseExport::NewViewRef(const wxString& key)
{
    const wxString reference = wxString::Format("@%ld", m_viewRefCounter++);
    m_viewRefs[key] = reference;
    return reference;
}

wxString AX_RoseExport::ViewRef(const wxString& key) const
{
    const auto found = m_viewRefs.find(key);
    return found == m_viewRefs.end() ? wxString() : found->second;
}

wxString AX_RoseExport::FormatText(const wxString& text, wxString* lineCount) const
{
    if (lineCount)
        *lineCount = "0";
    if (text.empty())
        return "\"\"";
    // Lines of a "|" block are taken as they stand: quotes stay quotes.
    const wxString& quoted = text;
    int lines = 1;
    for (size_t i = 0; i + 1 < quoted.length(); ++i)
        if (quoted[i] == '\n')
            ++lines;
    if (lineCount)
        *lineCount = wxString::Format("%d", lines);
    // A quoted string holds one line: a text with any line break, also
    // one that ends it, is written as a block.
    if (text.find('\n') == wxString::npos)
        return Quoted(text);
    wxString result = "\n|";
    for (size_t i = 0; i < quoted.length(); ++i) {
        result += quoted[i];
        if (quoted[i] == '\n' && i + 1 < quoted.length())
            result += '|';
    }
    result += "\n" + wxString(' ', m_indent + 4);
    return result;
}
