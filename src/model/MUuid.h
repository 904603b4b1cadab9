#pragma once
// Element uuids: "kv:" followed by a uuid's 36-character lower-case text, 39
// characters in all. NewUuid asks the operating system's uuid service and falls
// back to a time-based (version 1) value of the same form when the service
// fails.

#include <wx/string.h>

#include <cstdint>
#include <functional>

// A new element uuid text.
wxString NewUuid();
// A new time-based uuid text made without the operating system's service.
wxString NewTimeUuid();

// The time-based generator behind NewTimeUuid. Its clock and random source can
// be replaced, so the algorithm can be checked against fixed readings.
class TimeUuidGenerator
{
public:
    struct Reading
    {
        std::int64_t seconds = 0;  // since 1 January 1970
        int milliseconds = 0;
        bool operator==(const Reading&) const = default;
        auto operator<=>(const Reading&) const = default;
    };
    using ClockFunction = std::function<Reading()>;
    // Fills `count` bytes; `seed` is the value the batch is seeded with.
    using RandomFunction = std::function<void(unsigned char* bytes, int count, unsigned seed)>;

    // Empty functions take the system clock (through Clock::Now) and a
    // pseudo-random generator.
    explicit TimeUuidGenerator(ClockFunction clock = {}, RandomFunction random = {});

    wxString Next();

    // The number of uuids already made with the last reading, less one.
    int CountOfLastReading() const { return m_count; }
    unsigned ClockSequence() const { return m_clockSequence; }

private:
    void RandomBytes(unsigned char* bytes, int count);
    Reading ReadClock() const;

    ClockFunction m_clock;
    RandomFunction m_random;
    unsigned char m_node[6] = {};
    bool m_started = false;
    unsigned m_clockSequence = 0;
    Reading m_last;
    int m_count = 0;
    unsigned m_reseeds = 0;
};

// The 100-ns timestamp of a time-based uuid text ("kv:" form); 0 when the text
// is not one.
std::uint64_t TimeUuidTimestamp(const wxString& uuid);
