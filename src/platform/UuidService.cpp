#include "platform/UuidService.h"

#include <uuid/uuid.h>

namespace {

bool SystemGenerate(wxString& text)
{
    uuid_t id;
    uuid_generate_random(id);
    char buffer[37];
    uuid_unparse_lower(id, buffer);
    text = wxString::FromAscii(buffer);
    return text.length() == 36;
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
