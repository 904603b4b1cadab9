#pragma once
// The user-block keeper engine: reads an old generated file and keeps the text
// of every user block (the user's code between a begin and an end marker
// comment) and every element key line, so that the generator can put them
// back into the new file. The language keepers (C++, C, Java, C#, VB.Net)
// derive from it and name their blocks.
//
// The file is read from front to back: a block's text is the user's and is
// never searched for further markers. A begin marker pairs only with the end
// marker of its name that comes before the next begin marker of that name;
// anything else makes the structure invalid, and the generator then leaves
// the file alone rather than losing what the user wrote.

#include <wx/string.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// How one language writes its markers: "//#UBLK-BEG-" + name in C++, Java and
// C#, "/*#UBLK-BEG-" + name + "*/" in C, "'#UBLK-BEG-" + name in VB.Net.
struct UserBlockSyntax
{
    wxString comment;
    wxString close;
};

// What a reader cuts from one kind of file.
struct UserBlockScan
{
    std::vector<wxString> unkeyed;
    std::vector<wxString> keyed;
    // The keyed block whose line above is its operation's signature.
    wxString method;
    // The element key line ("// METHOD=kv:"); empty for none.
    wxString keyLineMarker;
};

// One entry of a removed-methods section: a key with its signature line and,
// for a block, its old text.
struct RemovedEntry
{
    wxString key;
    bool hasSignature = false;
    wxString signature;
    bool hasBody = false;
    wxString body;
};

class AX_SourceData
{
public:
    explicit AX_SourceData(const UserBlockSyntax& syntax);
    virtual ~AX_SourceData() = default;
    AX_SourceData(const AX_SourceData&) = delete;
    AX_SourceData& operator=(const AX_SourceData&) = delete;

    bool IsStructureValid() const { return m_valid; }
    // Whether the old file's lines end with CR LF; the new file keeps them so.
    bool UsesCrLf() const { return m_crLf; }
    // The begin and end marker texts of a block name.
    wxString BeginMarker(const wxString& name) const;
    wxString EndMarker(const wxString& name) const;

    // Removes every "/*" and "*/" and the blanks at both ends.
    static wxString CleanKey(const wxString& key);

    // Empties everything; the structure counts as valid again.
    void Clear();

    // Old texts of the blocks and keys nobody has claimed, in file order: the
    // method blocks (with their signatures), the key lines (signature only),
    // and the keyed non-method blocks whose text holds more than blanks.
    std::vector<RemovedEntry> UnclaimedMethodBlocks() const;
    std::vector<RemovedEntry> UnclaimedKeyLines() const;
    std::vector<RemovedEntry> UnclaimedClassBlocks() const;

protected:
    // Reads the file and cuts its blocks; false when the file cannot be read
    // whole or its structure is invalid.
    bool ReadFile(const wxString& path, const UserBlockScan& scan);
    bool ParseBytes(const std::string& bytes, const UserBlockScan& scan);

    // The text of an unkeyed block; "" when the file has none.
    wxString UnkeyedText(const wxString& name) const;
    bool HasUnkeyed(const wxString& name) const;
    // The first unclaimed keyed block of that name and key, which is claimed;
    // "" when there is none.
    wxString ClaimBlock(const wxString& name, const wxString& key);
    // Claims the first unclaimed key line of that key; true when there was one.
    bool ClaimKeyLine(const wxString& key);

private:
    struct KeptBlock
    {
        wxString name;
        wxString key;
        wxString text;
        bool hasSignature = false;
        wxString signature;
        bool isMethod = false;
        bool claimed = false;
    };
    struct KeyLine
    {
        wxString key;
        wxString signature;
        bool claimed = false;
    };

    void Scan(const wxString& text, const UserBlockScan& scan);
    // Kept text as it goes back into the new file.
    wxString Keep(const wxString& text) const;

    UserBlockSyntax m_syntax;
    bool m_valid = true;
    bool m_crLf = false;
    std::map<wxString, wxString> m_unkeyed;
    std::vector<KeptBlock> m_blocks;
    std::map<std::pair<wxString, wxString>, std::vector<size_t>> m_blockIndex;
    std::vector<KeyLine> m_keyLines;
    std::map<wxString, std::vector<size_t>> m_keyLineIndex;
};
