/*
 * Stores a movable sequence behind a single pointer to a block taken from MBlockPool. Additions
 * funnel into emplace_back, which calls Regrow when the block is full; insertions append at the
 * end and then rotate the new entries into place. pop_back, erase and a shrinking resize destroy
 * entries but keep the block, while clear and the destructor hand it back through Free. Regrow and
 * Free work out the byte count to release from the stored room, so room must stay exactly what was
 * allocated.
 */
#pragma once
// A list with the interface of `std::vector` that a model element carries
// for its tagged values, constraints, parameters, members and attached
// relationships. Most of these lists are empty in a large model, so the
// list itself is one pointer, null while nothing was ever added; the first
// addition allocates one block holding the count, the room and the entries
// together. Iterators are plain pointers, so the standard algorithms work on
// it as on a vector; like a vector's, they are invalidated by additions.

#include "model/MBlockPool.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <new>
#include <stdexcept>
#include <utility>

template <typename T>
class MCompactList
{
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    MCompactList() noexcept = default;
    MCompactList(std::initializer_list<T> items)
        requires std::copy_constructible<T>
    {
        Append(items.begin(), items.end());
    }
    template <std::input_iterator It>
    MCompactList(It first, It last)
    {
        Append(first, last);
    }
    MCompactList(const MCompactList& other)
        requires std::copy_constructible<T>
    {
        Append(other.begin(), other.end());
    }
    // Takes the block over without touching the entries, so pointers to them stay valid; the
    // source is left null and thus empty.
    MCompactList(MCompactList&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    ~MCompactList() { Free(); }

    MCompactList& operator=(const MCompactList& other)
        requires std::copy_constructible<T>
    {
        if (this != &other) {
            // The copy is complete before the swap, so if copying an entry throws, this list keeps
            // its old contents. The old block goes with the temporary.
            MCompactList copy(other);
            swap(copy);
        }
        return *this;
    }
    MCompactList& operator=(MCompactList&& other) noexcept
    {
        // Without this test a self-move would free the block and then store null, losing the
        // entries.
        if (this != &other) {
            Free();
            m_block = std::exchange(other.m_block, nullptr);
        }
        return *this;
    }
    MCompactList& operator=(std::initializer_list<T> items)
        requires std::copy_constructible<T>
    {
        MCompactList copy(items);
        swap(copy);
        return *this;
    }

    iterator begin() noexcept { return data(); }
    // With no block, begin and end are both null, which makes a valid empty range.
    iterator end() noexcept { return data() + size(); }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + size(); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    T* data() noexcept { return m_block ? Items(m_block) : nullptr; }
    const T* data() const noexcept { return m_block ? Items(m_block) : nullptr; }
    size_type size() const noexcept { return m_block ? m_block->size : 0; }
    size_type capacity() const noexcept { return m_block ? m_block->room : 0; }
    bool empty() const noexcept { return size() == 0; }

    // Unchecked: the index must be below size(), and on a list without a block data() is null.
    T& operator[](size_type at) noexcept { return data()[at]; }
    const T& operator[](size_type at) const noexcept { return data()[at]; }
    T& at(size_type at)
    {
        if (at >= size())
            throw std::out_of_range("MCompactList::at");
        return data()[at];
    }
    const T& at(size_type at) const
    {
        if (at >= size())
            throw std::out_of_range("MCompactList::at");
        return data()[at];
    }
    T& front() noexcept { return data()[0]; }
    const T& front() const noexcept { return data()[0]; }
    // Needs a non-empty list, because at size zero the index would wrap around.
    T& back() noexcept { return data()[size() - 1]; }
    const T& back() const noexcept { return data()[size() - 1]; }

    void reserve(size_type room)
    {
        // Grows to exactly the room asked for, without the doubling of emplace_back; a smaller
        // request changes nothing.
        if (room > capacity())
            Regrow(room);
    }
    // Gives the block back: an emptied list costs nothing beyond its pointer.
    void clear() noexcept { Free(); }
    // An empty list that still holds a block from earlier removals goes back to the null pointer.
    // Otherwise the entries move to a block of exactly size() entries, which invalidates
    // iterators.
    void shrink_to_fit()
    {
        if (empty())
            Free();
        else if (size() < capacity())
            Regrow(size());
    }

    void push_back(const T& item)
        requires std::copy_constructible<T>
    {
        emplace_back(item);
    }
    void push_back(T&& item) { emplace_back(std::move(item)); }
    template <typename... Args>
    T& emplace_back(Args&&... arguments)
    {
        // A list without a block has size and capacity 0, so its first addition takes this branch
        // as well.
        if (size() == capacity()) {
            // The new entry is made before the entries move, so an argument
            // that refers to an entry of this list stays valid.
            T item(std::forward<Args>(arguments)...);
            // Starting from nothing the room goes 1, 2, 4, 8: a fifth entry moves the other four
            // into a block for eight.
            Regrow(capacity() == 0 ? 1 : capacity() * 2);
            ::new (static_cast<void*>(end())) T(std::move(item));
            return Grown();
        }
        ::new (static_cast<void*>(end())) T(std::forward<Args>(arguments)...);
        return Grown();
    }
    void pop_back() noexcept
    {
        // Requires a non-empty list. The block stays allocated even when the last entry goes.
        back().~T();
        --m_block->size;
    }

    iterator insert(const_iterator position, T item)
    {
        // The position becomes an index first, because emplace_back may move the entries to a new
        // block. Inserting x at index 1 of a b c gives a b c x, and the rotation turns that into a
        // x b c.
        const size_type at = Index(position);
        emplace_back(std::move(item));
        std::rotate(begin() + at, end() - 1, end());
        return begin() + at;
    }
    template <typename... Args>
    iterator emplace(const_iterator position, Args&&... arguments)
    {
        return insert(position, T(std::forward<Args>(arguments)...));
    }
    template <std::input_iterator It>
    iterator insert(const_iterator position, It first, It last)
    {
        // Same scheme for a range: x y inserted at index 1 of a b c is appended as a b c x y, then
        // rotated to a x y b c. The range must not come from this list, since Append may move the
        // entries while reading it.
        const size_type at = Index(position);
        const size_type before = size();
        Append(first, last);
        std::rotate(begin() + at, begin() + before, end());
        return begin() + at;
    }
    iterator erase(const_iterator position) { return erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last)
    {
        const size_type at = Index(first);
        const size_type count = Index(last) - at;
        // With nothing to erase, the move below would assign each later entry to itself, which
        // need not preserve its value.
        if (count == 0)
            return begin() + at;
        // Closes the gap, then pops as many moved-from entries off the end. Erasing b c from a b c
        // d e moves d and e to indexes 1 and 2, and the two pops leave a d e.
        std::move(begin() + at + count, end(), begin() + at);
        for (size_type i = 0; i < count; ++i)
            pop_back();
        return begin() + at;
    }
    void resize(size_type count)
    {
        // Only one of the two loops runs. Growing reserves once, so the added value-initialized
        // entries cause no further moves.
        while (size() > count)
            pop_back();
        reserve(count);
        while (size() < count)
            emplace_back();
    }

    void swap(MCompactList& other) noexcept { std::swap(m_block, other.m_block); }
    friend void swap(MCompactList& a, MCompactList& b) noexcept { a.swap(b); }

    friend bool operator==(const MCompactList& a, const MCompactList& b)
        requires std::equality_comparable<T>
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    struct Block
    {
        size_type size;
        size_type room;
    };
    // Items() places the first entry directly behind the header, with no padding to suit a
    // stricter alignment.
    static_assert(alignof(T) <= alignof(Block), "entries follow the block's header");

    // With an 8-byte size_t, a block for four 8-byte entries takes 16 + 4 * 8 = 48 bytes.
    static std::size_t BytesOf(size_type room) noexcept { return sizeof(Block) + room * sizeof(T); }
    static T* Items(Block* block) noexcept { return reinterpret_cast<T*>(block + 1); }
    static const T* Items(const Block* block) noexcept
    {
        return reinterpret_cast<const T*>(block + 1);
    }
    size_type Index(const_iterator position) const noexcept
    {
        return static_cast<size_type>(position - begin());
    }
    T& Grown() noexcept
    {
        // The count rises only after the entry at end() has been constructed, so a constructor
        // that throws leaves no half-made entry counted.
        ++m_block->size;
        return back();
    }
    template <typename It>
    void Append(It first, It last)
    {
        // Only a range that can be passed over twice may be measured beforehand; a single-pass
        // range grows by doubling instead.
        if constexpr (std::forward_iterator<It>)
            reserve(size() + static_cast<size_type>(std::distance(first, last)));
        for (; first != last; ++first)
            emplace_back(*first);
    }
    // Moves the entries into a new block of `room` entries.
    void Regrow(size_type room)
    {
        auto* block = static_cast<Block*>(MBlockPool::AllocateShared(BytesOf(room)));
        block->size = 0;
        block->room = room;
        if (m_block) {
            T* from = Items(m_block);
            T* to = Items(block);
            // Each entry is destroyed right after it has been moved, so the old block holds no
            // live entries when it is released as raw memory. The room must be at least the
            // current size.
            for (size_type i = 0; i < m_block->size; ++i) {
                ::new (static_cast<void*>(to + i)) T(std::move(from[i]));
                from[i].~T();
            }
            block->size = m_block->size;
            MBlockPool::FreeShared(m_block, BytesOf(m_block->room));
        }
        m_block = block;
    }
    void Free() noexcept
    {
        if (!m_block)
            return;
        // Entries may own elements whose destruction looks at this list
        // again: it is detached first, so it reads as empty meanwhile.
        Block* block = std::exchange(m_block, nullptr);
        T* items = Items(block);
        for (size_type i = 0; i < block->size; ++i)
            items[i].~T();
        MBlockPool::FreeShared(block, BytesOf(block->room));
    }

    Block* m_block = nullptr;
};
