/*
 * Text set by a constructor and data delivered by a drop both end in CopyIn, which rebuilds the
 * fixed-size payload; GetDataHere and GetText read that same buffer back. Text crosses as ISO
 * 8859-1, one byte per character, so the advertised size stays the same whatever the text's
 * length.
 */
#include "diagrams/AX_DnDMElementDataObject.h"

#include "model/MElement.h"

#include <algorithm>
#include <cstring>

const char* const AX_DnDMElementDataObject::kFormatName = "kvelement";

AX_DnDMElementDataObject::AX_DnDMElementDataObject() : m_format(kFormatName) {}

AX_DnDMElementDataObject::AX_DnDMElementDataObject(const MElement& element)
    : m_format(kFormatName)
{
    SetText(element.GetUuid());
}

AX_DnDMElementDataObject::AX_DnDMElementDataObject(const wxString& text) : m_format(kFormatName)
{
    SetText(text);
}

wxDataFormat AX_DnDMElementDataObject::GetPreferredFormat(Direction) const
{
    return m_format;
}

void AX_DnDMElementDataObject::GetAllFormats(wxDataFormat* formats, Direction) const
{
    formats[0] = m_format;
}

size_t AX_DnDMElementDataObject::GetDataSize(const wxDataFormat&) const
{
    return kPayloadSize;
}

bool AX_DnDMElementDataObject::GetDataHere(const wxDataFormat& format, void* buffer) const
{
    if (format != m_format || !buffer)
        return false;
    // The payload keeps its last byte zero, so the copy is always terminated.
    std::memcpy(buffer, m_payload.data(), kPayloadSize);
    return true;
}

bool AX_DnDMElementDataObject::SetData(const wxDataFormat& format, size_t length,
                                       const void* buffer)
{
    if (format != m_format)
        return false;
    // A null buffer counts as length zero: the payload is cleared and the call still succeeds.
    CopyIn(static_cast<const unsigned char*>(buffer), buffer ? length : 0);
    return true;
}

wxString AX_DnDMElementDataObject::GetText() const
{
    const auto* bytes = reinterpret_cast<const char*>(m_payload.data());
    return wxString(bytes, wxConvISO8859_1, ::strnlen(bytes, kPayloadSize));
}

void AX_DnDMElementDataObject::SetText(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.mb_str(wxConvISO8859_1);
    CopyIn(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.length());
}

void AX_DnDMElementDataObject::CopyIn(const unsigned char* bytes, size_t length)
{
    // Clearing first keeps the tail of a longer earlier text from showing behind a shorter new
    // one.
    m_payload.fill(0);
    // A 45-byte text is cut to 39 bytes, so the last payload byte stays zero.
    const size_t most = std::min(length, kPayloadSize - 1);
    for (size_t i = 0; i < most && bytes[i] != 0; ++i)
        m_payload[i] = bytes[i];
}
