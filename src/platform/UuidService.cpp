#include "platform/UuidService.h"

#include <uuid/uuid.h>

#include <sys/random.h>

#include <array>
#include <cerrno>

namespace {

// Reads `size` bytes from the kernel's random source; false when it fails.
bool FillRandom(unsigned char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t got = ::getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// Random bytes are read in blocks: an import makes a uuid for every element,
// and one system call per uuid costs more than the rest of making it.
bool NextRandomId(unsigned char* id)
{
    thread_local std::array<unsigned char, 4096> pool;
    thread_local size_t used = pool.size();
    if (used + 16 > pool.size()) {
        if (!FillRandom(pool.data(), pool.size()))
            return false;
        used = 0;
    }
    for (size_t i = 0; i < 16; ++i) {
        id[i] = pool[used + i];
        pool[used + i] = 0;
    }
    used += 16;
    return true;
}

bool SystemGenerate(wxString& text)
{
    uuid_t id;
    if (NextRandomId(id)) {
        id[6] = static_cast<unsigned char>((id[6] & 0x0F) | 0x40);  // version 4
        id[8] = static_cast<unsigned char>((id[8] & 0x3F) | 0x80);  // RFC 4122 variant
    } else {
        uuid_generate_random(id);
    }
    // Written straight into wide characters: an import makes one per element.
    static const char kHex[] = "0123456789abcdef";
    wchar_t buffer[36];
    int out = 0;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            buffer[out++] = L'-';
        buffer[out++] = static_cast<wchar_t>(kHex[id[i] >> 4]);
        buffer[out++] = static_cast<wchar_t>(kHex[id[i] & 0x0F]);
    }
    text.assign(buffer, 36);
    return true;
}

UuidService::Generator s_generator;

} // namespace

namespace UuidService {

bool Generate(wxString& text)
{
    return s_generator ? s_generator(text) : SystemGenerate(text);
}

Generator SetGenerator(Generator generator)
{
    Generator old = std::move(s_generator);
    s_generator = std::move(generator);
    return old;
}

} // namespace UuidService
