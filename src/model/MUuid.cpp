/*
 * Makes element uuid texts, preferring the system service and otherwise building one from a clock
 * reading, a count, a clock sequence and node bytes. The fallback runs through one generator for
 * the whole process, whose state from the previous call decides whether the next value raises the
 * count, moves the sequence or waits. TimeUuidTimestamp reads the timestamp back out of a finished
 * text.
 */
#include "model/MUuid.h"

#include "platform/Clock.h"
#include "platform/UuidService.h"

#include <random>

namespace {

// From 15 October 1582 to 1 January 1970 in units of 100 ns.
constexpr std::uint64_t kGregorianOffset = 122192928000000000ULL;

TimeUuidGenerator& ProcessTimeUuidGenerator()
{
    // One generator must serve all calls: a fresh one for each would start from the same seed
    // within a second, and two made at the same reading would return equal texts.
    static TimeUuidGenerator generator;
    return generator;
}

} // namespace

wxString NewUuid()
{
    wxString text;
    if (UuidService::Generate(text) && text.length() == 36) {
        wxString uuid(wxS("kv:"));
        uuid.reserve(39);
        // The system service writes lower case already; a replaced one may not.
        for (const wxChar c : text)
            uuid += (c >= 'A' && c <= 'Z') ? wxChar(c - 'A' + 'a') : c;
        return uuid;
    }
    return NewTimeUuid();
}

wxString NewTimeUuid()
{
    return ProcessTimeUuidGenerator().Next();
}

TimeUuidGenerator::TimeUuidGenerator(ClockFunction clock, RandomFunction random)
    : m_clock(std::move(clock)), m_random(std::move(random))
{
}

TimeUuidGenerator::Reading TimeUuidGenerator::ReadClock() const
{
    if (m_clock)
        return m_clock();
    const wxDateTime now = Clock::Now();
    Reading reading;
    reading.seconds = static_cast<std::int64_t>(now.GetTicks());
    reading.milliseconds = now.GetMillisecond();
    return reading;
}

void TimeUuidGenerator::RandomBytes(unsigned char* bytes, int count)
{
    // Each batch is seeded afresh from the clock, so two processes started in
    // different seconds draw different node ids.
    const unsigned seed = static_cast<unsigned>(ReadClock().seconds) + m_reseeds++;
    if (m_random) {
        m_random(bytes, count, seed);
        return;
    }
    std::minstd_rand engine(seed);
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(engine() & 0xff);
}

wxString TimeUuidGenerator::Next()
{
    if (!m_started) {
        RandomBytes(m_node, 6);
        m_node[0] |= 0x80;
    }
    Reading reading = ReadClock();
    if (!m_started) {
        unsigned char sequence[2];
        RandomBytes(sequence, 2);
        m_clockSequence = ((sequence[0] & 0x1f) << 8) | sequence[1];
        m_last = reading;
        // Set one second back so that the loop below sees a later clock on the first call: the
        // count starts at 0 and the random sequence stays as drawn.
        m_last.seconds -= 1;
        m_started = true;
    }
    for (;;) {
        // A clock set back could repeat timestamps already used, so the sequence steps on,
        // wrapping from 0x1fff to 0.
        if (reading < m_last) {
            m_clockSequence = (m_clockSequence + 1) & 0x1fff;
            m_count = 0;
            break;
        }
        if (m_last < reading) {
            m_count = 0;
            break;
        }
        if (m_count < 9) {
            ++m_count;
            break;
        }
        // Ten uuids were made with this reading: wait for the clock to move.
        reading = ReadClock();
    }
    // A millisecond adds ten, exactly the span of counts 0 to 9, so neighbouring readings cannot
    // collide: 5 ms with count 9 adds 59, 6 ms with count 0 adds 60.
    const std::uint64_t timestamp = static_cast<std::uint64_t>(reading.seconds) * 10000000ULL +
                                    static_cast<std::uint64_t>(reading.milliseconds) * 10ULL +
                                    static_cast<std::uint64_t>(m_count) + kGregorianOffset;
    m_last = reading;

    const unsigned long timeLow = static_cast<unsigned long>(timestamp & 0xffffffffULL);
    const unsigned timeMid = static_cast<unsigned>((timestamp >> 32) & 0xffff);
    const unsigned timeHiAndVersion = static_cast<unsigned>(((timestamp >> 48) & 0x0fff) | 0x1000);
    // The top bits 10 mark the standard uuid variant; a sequence of 0x1f12 is written as 9f12.
    const unsigned clockSeqHi = ((m_clockSequence >> 8) & 0x3f) | 0x80;
    const unsigned clockSeqLow = m_clockSequence & 0xff;
    return wxString::Format("kv:%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", timeLow,
                            timeMid, timeHiAndVersion, clockSeqHi, clockSeqLow, m_node[0],
                            m_node[1], m_node[2], m_node[3], m_node[4], m_node[5]);
}

std::uint64_t TimeUuidTimestamp(const wxString& uuid)
{
    if (uuid.length() != 39 || !uuid.StartsWith("kv:"))
        return 0;
    unsigned long long low = 0, mid = 0, high = 0;
    if (!uuid.Mid(3, 8).ToULongLong(&low, 16) || !uuid.Mid(12, 4).ToULongLong(&mid, 16) ||
        !uuid.Mid(17, 4).ToULongLong(&high, 16))
        return 0;
    // The mask drops the version digit that Next put in: a third group of 11ee contributes 0x1ee.
    return ((high & 0x0fff) << 48) | (mid << 32) | low;
}
