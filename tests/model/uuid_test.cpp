#include "model/MElement.h"
#include "model/MNote.h"
#include "model/MUuid.h"
#include "platform/UuidService.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/regex.h>

#include <set>
#include <vector>

namespace {

const char* const kUuidForm = "^kv:[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$";

// The system service reports failure for the rest of the test.
void BreakUuidService()
{
    UuidService::SetGenerator([](wxString&) { return false; });
}

TEST(NewUuid, TenThousandAreUniqueAndWellFormed)
{
    wxRegEx form(kUuidForm, wxRE_EXTENDED);
    std::set<wxString> seen;
    for (int i = 0; i < 10000; ++i) {
        const wxString uuid = NewUuid();
        ASSERT_TRUE(form.Matches(uuid)) << uuid;
        ASSERT_TRUE(seen.insert(uuid).second) << "duplicate " << uuid;
    }
}

TEST(NewUuid, UsesTheServiceTextInLowerCase)
{
    UuidService::SetGenerator([](wxString& text) {
        text = "0123ABCD-4567-89AB-CDEF-0123456789AB";
        return true;
    });
    EXPECT_EQ(NewUuid(), "kv:0123abcd-4567-89ab-cdef-0123456789ab");
}

TEST(NewUuid, FallsBackToTimeUuidsWhenTheServiceFails)
{
    BreakUuidService();
    wxRegEx form(kUuidForm, wxRE_EXTENDED);
    std::set<wxString> seen;
    for (int i = 0; i < 2000; ++i) {
        const wxString uuid = NewUuid();
        ASSERT_TRUE(form.Matches(uuid)) << uuid;
        // The first digit of the third group is the version: 1.
        ASSERT_EQ(uuid[3 + 14], '1') << uuid;
        ASSERT_TRUE(seen.insert(uuid).second) << "duplicate " << uuid;
    }
}

TEST(NewUuid, ServiceTextOfWrongLengthFallsBack)
{
    UuidService::SetGenerator([](wxString& text) {
        text = "short";
        return true;
    });
    const wxString uuid = NewUuid();
    EXPECT_EQ(uuid.length(), 39u);
    EXPECT_EQ(uuid[17], '1');
}

// A clock that the test moves by hand and random bytes counting up from 0xf0.
struct ScriptedClock
{
    TimeUuidGenerator::Reading now{1700000000, 500};
    int reads = 0;
    std::vector<TimeUuidGenerator::Reading> script;  // consumed first, then `now`

    TimeUuidGenerator MakeGenerator()
    {
        return TimeUuidGenerator(
            [this] {
                ++reads;
                if (!script.empty()) {
                    const auto reading = script.front();
                    script.erase(script.begin());
                    return reading;
                }
                return now;
            },
            [](unsigned char* bytes, int count, unsigned) {
                for (int i = 0; i < count; ++i)
                    bytes[i] = static_cast<unsigned char>(0x70 + i);
            });
    }
};

constexpr std::uint64_t kOffset = 122192928000000000ULL;

std::uint64_t Stamp(std::int64_t seconds, int milliseconds, int count)
{
    return static_cast<std::uint64_t>(seconds) * 10000000ULL +
           static_cast<std::uint64_t>(milliseconds) * 10ULL + count + kOffset;
}

TEST(TimeUuid, TextCarriesTimestampClockSequenceAndNode)
{
    ScriptedClock clock;
    auto generator = clock.MakeGenerator();
    const wxString uuid = generator.Next();
    wxRegEx form(kUuidForm, wxRE_EXTENDED);
    ASSERT_TRUE(form.Matches(uuid)) << uuid;
    EXPECT_EQ(TimeUuidTimestamp(uuid), Stamp(1700000000, 500, 0));
    // Node: six random bytes, the first with its top bit set (0x70 | 0x80).
    EXPECT_TRUE(uuid.EndsWith("-f07172737475")) << uuid;
    // Clock sequence: two random bytes, the upper masked to 0x1f, then the
    // variant bit 0x80: 0x70 & 0x1f = 0x10 -> "90", low byte 0x71.
    EXPECT_EQ(uuid.Mid(22, 4), "9071") << uuid;
    EXPECT_EQ(uuid[17], '1');
}

TEST(TimeUuid, ElevenCallsInOneMillisecondGiveElevenTimestamps)
{
    ScriptedClock clock;
    // The eleventh call finds ten uuids made with the reading and reads the
    // clock again: it has moved on by one millisecond.
    // The first call also reads the clock to seed its two random batches.
    clock.script.assign(13, TimeUuidGenerator::Reading{1700000000, 500});
    clock.now = {1700000000, 501};
    auto generator = clock.MakeGenerator();
    std::set<std::uint64_t> stamps;
    for (int i = 0; i < 10; ++i) {
        const wxString uuid = generator.Next();
        EXPECT_EQ(TimeUuidTimestamp(uuid), Stamp(1700000000, 500, i)) << i;
        stamps.insert(TimeUuidTimestamp(uuid));
    }
    const wxString eleventh = generator.Next();
    EXPECT_EQ(TimeUuidTimestamp(eleventh), Stamp(1700000000, 501, 0));
    stamps.insert(TimeUuidTimestamp(eleventh));
    EXPECT_EQ(stamps.size(), 11u);
}

TEST(TimeUuid, ClockGoingBackChangesTheClockSequence)
{
    ScriptedClock clock;
    auto generator = clock.MakeGenerator();
    const wxString first = generator.Next();
    const unsigned sequence = generator.ClockSequence();
    clock.now = {1699999999, 500};  // one second back
    const wxString second = generator.Next();
    EXPECT_EQ(generator.ClockSequence(), (sequence + 1) & 0x1fff);
    EXPECT_EQ(generator.CountOfLastReading(), 0);
    EXPECT_NE(first, second);
    EXPECT_NE(first.Mid(22, 4), second.Mid(22, 4));
    // Back at an earlier reading once more: the sequence moves again.
    clock.now = {1699999998, 0};
    generator.Next();
    EXPECT_EQ(generator.ClockSequence(), (sequence + 2) & 0x1fff);
}

TEST(TimeUuid, ClockSequenceWrapsWithinThirteenBits)
{
    ScriptedClock clock;
    TimeUuidGenerator generator(
        [&clock] { return clock.now; },
        [](unsigned char* bytes, int count, unsigned) {
            for (int i = 0; i < count; ++i)
                bytes[i] = 0xff;
        });
    generator.Next();
    EXPECT_EQ(generator.ClockSequence(), 0x1fffu);
    clock.now.seconds -= 5;
    const wxString uuid = generator.Next();
    EXPECT_EQ(generator.ClockSequence(), 0u);
    EXPECT_EQ(uuid.Mid(22, 4), "8000");
}

TEST(TimeUuid, RandomBatchesAreSeededWithClockSecondsPlusReseedCount)
{
    ScriptedClock clock;
    std::vector<unsigned> seeds;
    TimeUuidGenerator generator([&clock] { return clock.now; },
                                [&seeds](unsigned char* bytes, int count, unsigned seed) {
                                    seeds.push_back(seed);
                                    for (int i = 0; i < count; ++i)
                                        bytes[i] = 0;
                                });
    generator.Next();
    generator.Next();
    ASSERT_EQ(seeds.size(), 2u);  // node id and clock sequence, once per process
    EXPECT_EQ(seeds[0], 1700000000u);
    EXPECT_EQ(seeds[1], 1700000001u);
}

TEST(ElementUuid, AutoUuidSwitchDecidesWhetherNewElementsGetOne)
{
    MNote a("same");
    MNote b("same");
    EXPECT_EQ(a.m_uuid.length(), 39u);
    EXPECT_TRUE(a.m_uuid.StartsWith("kv:"));
    EXPECT_NE(a.m_uuid, b.m_uuid);
    {
        AutoUuidOff off;
        MNote c("same");
        EXPECT_TRUE(c.m_uuid.empty());
    }
    EXPECT_TRUE(MElement::s_autoUuid);
}

TEST(ElementUuid, AuxUuidIsMadeOnceOnFirstRequest)
{
    kvtest::UseCountingUuids(7);
    MNote note("n");
    EXPECT_EQ(note.m_uuid, "kv:00000000-0000-0000-0000-000000000007");
    EXPECT_TRUE(note.m_auxUuid.empty());
    const wxString aux = note.GetAuxUuid();
    EXPECT_EQ(aux, "kv:00000000-0000-0000-0000-000000000008");
    EXPECT_EQ(note.GetAuxUuid(), aux);
}

} // namespace
