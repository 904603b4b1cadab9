#pragma once
// How many columns of a fixed-width text a character takes, as terminals and
// editors show it: two for the wide characters of East Asian scripts (CJK
// ideographs, kana, Hangul syllables, full-width forms, wide emoji), none for
// the marks that combine with the character before them (accents, the kana
// voicing marks of decomposed Japanese, the vowel and final jamo of
// decomposed Korean) and for format characters, one for every other one.

#include <wx/string.h>

#include <cstddef>

size_t CharacterColumns(wxUniChar character);
// The columns of the whole text.
size_t TextColumns(const wxString& text);
