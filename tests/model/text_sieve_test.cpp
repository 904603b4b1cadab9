#include "model/MTextSieve.h"

#include <gtest/gtest.h>

namespace {

// A walk that trusts the sieve passes over every text it turns away: each
// marked text, whatever its form, must be let through.
TEST(TextSieve, LetsThroughEveryMarkedText)
{
    const wxString marked[] = {
        "kv:0a1b2c3d-0000-4000-8000-00000000ffe9",
        "KV:0A1B2C3D-0000-4000-8000-00000000FFE9",
        "7",
        "",
        "Order::Line",
        wxString::FromUTF8("Kl\xc3\xa4sse"),
    };
    MTextSieve sieve;
    for (const wxString& text : marked)
        sieve.Mark(text);
    for (const wxString& text : marked)
        EXPECT_TRUE(sieve.MayHold(text)) << text;
}

// Uuids that differ in their last two hex digits are told apart, in either
// case: a digit and a letter never share a bit, so a diagram's shapes are
// turned away unless they end as a marked uuid does.
TEST(TextSieve, TurnsAwayUuidsEndingInOtherHexDigits)
{
    const wxString prefix = "kv:0a1b2c3d-0000-4000-8000-0000000000";
    const wxString digits = "0123456789abcdef";
    MTextSieve sieve;
    sieve.Mark(prefix + "a7");
    for (const wxString& set : {digits, digits.Upper()})
        for (const wxUniChar first : set)
            for (const wxUniChar second : set) {
                const wxString uuid = prefix + wxString(first) + wxString(second);
                const bool same = wxString(first).Lower() == "a" && wxString(second) == "7";
                EXPECT_EQ(sieve.MayHold(uuid), same) << uuid;
            }
}

} // namespace
