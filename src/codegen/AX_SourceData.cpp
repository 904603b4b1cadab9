/*
 * Takes the user's texts out of an existing source file so that a generator can put them back.
 * ParseBytes decodes the file and Scan stores the blocks in file order, with an index by name and
 * key. The generator then claims blocks while it writes, and the unclaimed lists return what is
 * left, so they are meaningful only after the last claim. Broken marker pairs clear m_valid and
 * make the parse return false. Reading starts from a cleared state, so nothing carries over from
 * an earlier file.
 */
#include "codegen/AX_SourceData.h"

#include "codegen/SourceBytes.h"

namespace {

bool IsNameCharacter(wxUniChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The next place of `marker` at or after `from` that is not the start of a
// longer marker name; npos when there is none.
size_t FindMarker(const wxString& text, const wxString& marker, size_t from)
{
    for (size_t at = text.find(marker, from); at != wxString::npos;
         at = text.find(marker, at + 1)) {
        const size_t after = at + marker.length();
        if (after >= text.length() || !IsNameCharacter(text[after]))
            return at;
    }
    return wxString::npos;
}

wxString StripLineEnd(const wxString& line)
{
    return line.EndsWith("\r") ? line.Left(line.length() - 1) : line;
}

// The whole line above the line that holds `at`; false when that line is the
// first of the text.
bool LineAbove(const wxString& text, size_t at, wxString& line)
{
    if (at == 0)
        return false;
    const size_t lineFeed = text.rfind('\n', at - 1);
    if (lineFeed == wxString::npos)
        return false;
    // A line feed at position 0 means the line above is empty, and the test keeps `lineFeed - 1`
    // from wrapping around. For "int f()\n//#UBLK" with `at` 8, the line feed is at 7, no earlier
    // one exists, and the line is "int f()".
    const size_t start = lineFeed == 0 ? wxString::npos : text.rfind('\n', lineFeed - 1);
    const size_t from = start == wxString::npos ? 0 : start + 1;
    line = StripLineEnd(text.Mid(from, lineFeed - from));
    return true;
}

} // namespace

AX_SourceData::AX_SourceData(const UserBlockSyntax& syntax) : m_syntax(syntax) {}

wxString AX_SourceData::BeginMarker(const wxString& name) const
{
    return m_syntax.comment + "#UBLK-BEG-" + name + m_syntax.close;
}

wxString AX_SourceData::EndMarker(const wxString& name) const
{
    return m_syntax.comment + "#UBLK-END-" + name + m_syntax.close;
}

// Trimming also removes the carriage return that a CRLF file leaves at the end of a marker line,
// so the same key matches under both line-end styles.
wxString AX_SourceData::CleanKey(const wxString& key)
{
    wxString clean = key;
    clean.Replace("/*", "");
    clean.Replace("*/", "");
    clean.Trim(true).Trim(false);
    return clean;
}

// The indexes hold positions in the two vectors, so they have to be emptied together with them.
void AX_SourceData::Clear()
{
    m_valid = true;
    m_crLf = false;
    m_unkeyed.clear();
    m_blocks.clear();
    m_blockIndex.clear();
    m_keyLines.clear();
    m_keyLineIndex.clear();
}

bool AX_SourceData::ReadFile(const wxString& path, const UserBlockScan& scan)
{
    Clear();
    std::string bytes;
    if (!ReadSourceBytes(path, bytes))
        return false;
    return ParseBytes(bytes, scan);
}

bool AX_SourceData::ParseBytes(const std::string& bytes, const UserBlockScan& scan)
{
    Clear();
    const wxString text = DecodeSourceBytes(bytes);
    // Has to be set before Scan, which stores the texts through Keep and so depends on it.
    m_crLf = TextUsesCrLf(text);
    Scan(text, scan);
    return m_valid;
}

// In a CRLF file the bare line feeds are held. UnkeyedText and ClaimBlock hand the text out in
// that form, while the unclaimed lists release it first.
wxString AX_SourceData::Keep(const wxString& text) const
{
    return m_crLf ? HoldBareLineFeeds(text) : text;
}

// Goes from one marker to the next and continues behind the end of the block just read. Markers of
// another name inside a block are therefore plain text: a METHOD marker within GLOBAL opens no
// block.
void AX_SourceData::Scan(const wxString& text, const UserBlockScan& scan)
{
    // Every name the reader knows, with whether it is keyed.
    std::vector<std::pair<wxString, bool>> names;
    for (const wxString& name : scan.unkeyed)
        names.emplace_back(name, false);
    for (const wxString& name : scan.keyed)
        names.emplace_back(name, true);

    size_t pos = 0;
    while (m_valid && pos < text.length()) {
        // The earliest begin marker or key line from here on.
        size_t best = wxString::npos;
        int which = -1;  // index into names, or -2 for a key line
        for (size_t i = 0; i < names.size(); ++i) {
            const size_t at = FindMarker(text, BeginMarker(names[i].first), pos);
            // npos is the largest value, so a marker that was not found loses this comparison
            // without a test of its own.
            if (at < best) {
                best = at;
                which = static_cast<int>(i);
            }
        }
        if (!scan.keyLineMarker.empty()) {
            const size_t at = text.find(scan.keyLineMarker, pos);
            if (at < best) {
                best = at;
                which = -2;
            }
        }
        if (best == wxString::npos)
            return;

        if (which == -2) {
            // key line: the key up to the line end, the declaration below it
            const size_t keyStart = best + scan.keyLineMarker.length() - 3;  // at "kv:"
            const size_t lineFeed = text.find('\n', keyStart);
            if (lineFeed == wxString::npos) {
                m_valid = false;
                return;
            }
            KeyLine line;
            // The last three characters of the marker stay in the key, so the key given to
            // ClaimKeyLine must contain them as well.
            line.key = CleanKey(text.Mid(keyStart, lineFeed - keyStart));
            const size_t next = text.find('\n', lineFeed + 1);
            line.signature = StripLineEnd(text.Mid(
                lineFeed + 1, next == wxString::npos ? wxString::npos : next - lineFeed - 1));
            m_keyLineIndex[line.key].push_back(m_keyLines.size());
            m_keyLines.push_back(line);
            // Continues at the declaration line, not behind it, so a marker or a further key line
            // standing there is still found.
            pos = lineFeed + 1;
            continue;
        }

        const wxString& name = names[which].first;
        const bool keyed = names[which].second;
        const wxString begin = BeginMarker(name);
        const wxString end = EndMarker(name);
        const size_t afterBegin = best + begin.length();

        if (!keyed) {
            const size_t endAt = FindMarker(text, end, afterBegin);
            // A second begin marker before the end marker means the first block was not closed;
            // pairing it with the later end would swallow the second block.
            const size_t nextBegin = FindMarker(text, begin, afterBegin);
            // A second block of the same name would lose one of the two texts.
            if (endAt == wxString::npos || nextBegin < endAt || m_unkeyed.count(name)) {
                m_valid = false;
                return;
            }
            // Drops the one line break that belongs to the begin marker. The Java generator writes
            // that break itself, so keeping it would add an empty line with each generation.
            size_t from = afterBegin;
            if (text.Mid(from, 2) == "\r\n")
                from += 2;
            else if (from < endAt && text[from] == '\n')
                ++from;
            m_unkeyed[name] = Keep(text.Mid(from, endAt - from));
            pos = endAt + end.length();
            continue;
        }

        const bool isMethod = name == scan.method;
        if (isMethod && afterBegin >= text.length())
            return;  // a begin marker that ends the text holds nothing
        const size_t lineFeed = text.find('\n', afterBegin);
        if (lineFeed == wxString::npos) {
            m_valid = false;
            return;
        }
        const size_t endAt = FindMarker(text, end, lineFeed + 1);
        const size_t nextBegin = FindMarker(text, begin, lineFeed + 1);
        if (endAt == wxString::npos || nextBegin < endAt) {
            m_valid = false;
            return;
        }
        KeptBlock block;
        block.name = name;
        block.key = CleanKey(text.Mid(afterBegin, lineFeed - afterBegin));
        block.text = Keep(text.Mid(lineFeed + 1, endAt - lineFeed - 1));
        block.isMethod = isMethod;
        if (isMethod)
            block.hasSignature = LineAbove(text, best, block.signature);
        // Blocks with the same name and key are all kept, in file order, for ClaimBlock to hand
        // out one after another.
        m_blockIndex[{name, block.key}].push_back(m_blocks.size());
        m_blocks.push_back(block);
        pos = endAt + end.length();
    }
}

// Reading does not claim anything, so unkeyed text does not appear in the unclaimed lists. An
// empty result can mean an empty block or none; HasUnkeyed tells them apart.
wxString AX_SourceData::UnkeyedText(const wxString& name) const
{
    const auto found = m_unkeyed.find(name);
    return found == m_unkeyed.end() ? wxString() : found->second;
}

bool AX_SourceData::HasUnkeyed(const wxString& name) const
{
    return m_unkeyed.count(name) != 0;
}

// Two blocks under one key go to the first and second call, and a third call gets an empty text.
// Since a claimed block may be empty too, the result does not show whether one was found. The key
// is compared as passed, without CleanKey.
wxString AX_SourceData::ClaimBlock(const wxString& name, const wxString& key)
{
    const auto found = m_blockIndex.find({name, key});
    if (found == m_blockIndex.end())
        return wxString();
    for (const size_t index : found->second) {
        KeptBlock& block = m_blocks[index];
        if (!block.claimed) {
            block.claimed = true;
            return block.text;
        }
    }
    return wxString();
}

bool AX_SourceData::ClaimKeyLine(const wxString& key)
{
    const auto found = m_keyLineIndex.find(key);
    if (found == m_keyLineIndex.end())
        return false;
    for (const size_t index : found->second) {
        if (!m_keyLines[index].claimed) {
            m_keyLines[index].claimed = true;
            return true;
        }
    }
    return false;
}

std::vector<RemovedEntry> AX_SourceData::UnclaimedMethodBlocks() const
{
    std::vector<RemovedEntry> entries;
    for (const KeptBlock& block : m_blocks) {
        if (block.claimed || !block.isMethod)
            continue;
        RemovedEntry entry;
        entry.key = block.key;
        entry.hasSignature = block.hasSignature;
        entry.signature = block.signature;
        entry.hasBody = true;
        entry.body = ReleaseHeldLineFeeds(block.text);
        entries.push_back(entry);
    }
    return entries;
}

std::vector<RemovedEntry> AX_SourceData::UnclaimedKeyLines() const
{
    std::vector<RemovedEntry> entries;
    for (const KeyLine& line : m_keyLines) {
        if (line.claimed)
            continue;
        RemovedEntry entry;
        entry.key = line.key;
        // An empty line below the key line counts as no declaration.
        entry.hasSignature = !line.signature.empty();
        entry.signature = line.signature;
        entries.push_back(entry);
    }
    return entries;
}

std::vector<RemovedEntry> AX_SourceData::UnclaimedClassBlocks() const
{
    std::vector<RemovedEntry> entries;
    for (const KeptBlock& block : m_blocks) {
        if (block.claimed || block.isMethod)
            continue;
        const wxString body = ReleaseHeldLineFeeds(block.text);
        // Blank blocks are not worth reporting: the Java generator itself writes one holding only
        // indentation when a class has no kept text. Trim changes its string, so it works on a
        // copy and `body` keeps its own blanks.
        if (wxString(body).Trim(true).Trim(false).empty())
            continue;
        RemovedEntry entry;
        entry.key = block.key;
        // The class block has no declaration line of its own: its name says
        // which part of the class the text stood in.
        entry.hasSignature = true;
        entry.signature = "<" + block.name + " block of a class no longer generated here>";
        entry.hasBody = true;
        entry.body = body;
        entries.push_back(entry);
    }
    return entries;
}
