#pragma once
// Installs a replaceable service for the lifetime of the object and puts the
// one installed before back when it ends. `Install` is the service's setter:
// it takes the new service (or null) and returns the one before, as every
// replaceable service of the program does.
//
//     ScopedService<&SetPrompt> prompt(&fake);

#include <type_traits>

template <auto Install>
class ScopedService
{
public:
    using Pointer = decltype(Install(nullptr));
    static_assert(std::is_pointer_v<Pointer>, "the setter returns the service installed before");

    explicit ScopedService(Pointer service) : m_previous(Install(service)) {}
    ~ScopedService() { Install(m_previous); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

    Pointer Previous() const { return m_previous; }

private:
    Pointer m_previous;
};
