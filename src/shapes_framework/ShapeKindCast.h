#pragma once
// A dynamic_cast for walks over whole diagrams and over a command's records.
// A cast searches the class tree of the object, comparing class names on the
// way, and most shapes of a large diagram are handles and lines that fail
// it. The answers for the last few classes are remembered by their type
// record: whether the class is a T, and where its T part lies. Two objects
// with the same type record have the same most-derived class and so the same
// layout (no class here has a virtual base), so the answer is the one
// dynamic_cast would give.

#include <cstddef>
#include <type_traits>
#include <typeinfo>

template <class T, class S>
T* KindCast(S* object)
{
    if (!object)
        return nullptr;
    using Byte = std::conditional_t<std::is_const_v<S>, const char, char>;
    using TargetByte = std::conditional_t<std::is_const_v<T>, const char, char>;
    struct Answer
    {
        const std::type_info* type = nullptr;
        bool kind = false;
        std::ptrdiff_t offset = 0;
    };
    constexpr std::size_t kRemembered = 8;
    static Answer answers[kRemembered];
    static std::size_t next = 0;
    const std::type_info* type = &typeid(*object);
    for (const Answer& answer : answers)
        if (answer.type == type) {
            if (!answer.kind)
                return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<Byte*>(object) + answer.offset);
        }
    T* cast = dynamic_cast<T*>(object);
    Answer& slot = answers[next];
    next = (next + 1) % kRemembered;
    slot.type = type;
    slot.kind = cast != nullptr;
    slot.offset = cast ? reinterpret_cast<TargetByte*>(cast) - reinterpret_cast<Byte*>(object) : 0;
    return cast;
}
