#pragma once
// What a drag from the model tree or from a diagram palette carries: one short
// text in the private format "kvelement", either a model element's uuid or
// "@" followed by a palette tool's name. The payload is 40 bytes of
// single-byte characters, zero padded; at most 39 characters are kept, so a
// receiver always finds the zero byte that ends the text.

#include <wx/dataobj.h>

#include <array>

class MElement;

class AX_DnDMElementDataObject : public wxDataObject
{
public:
    static constexpr size_t kPayloadSize = 40;
    static const char* const kFormatName;

    AX_DnDMElementDataObject();
    // Carries the element's uuid.
    explicit AX_DnDMElementDataObject(const MElement& element);
    // Carries the text (a uuid, or "@" and a tool name).
    explicit AX_DnDMElementDataObject(const wxString& text);

    wxDataFormat GetPreferredFormat(Direction direction = Get) const override;
    size_t GetFormatCount(Direction direction = Get) const override { return 1; }
    void GetAllFormats(wxDataFormat* formats, Direction direction = Get) const override;
    size_t GetDataSize(const wxDataFormat& format) const override;
    // Writes the 40 payload bytes.
    bool GetDataHere(const wxDataFormat& format, void* buffer) const override;
    // Takes at most `length` bytes of the buffer, up to its first zero byte
    // and at most 39 of them.
    bool SetData(const wxDataFormat& format, size_t length, const void* buffer) override;

    // The carried text.
    wxString GetText() const;
    const std::array<unsigned char, kPayloadSize>& GetPayload() const { return m_payload; }

private:
    void SetText(const wxString& text);
    void CopyIn(const unsigned char* bytes, size_t length);

    wxDataFormat m_format;
    std::array<unsigned char, kPayloadSize> m_payload{};
};
