#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace rules {

// A fixed-size array indexed from 1, as the game counts slots, faces and
// boxes: element 1 is the first.
template <typename T, std::size_t N>
struct OneBased
{
    std::array<T, N> items{};

    static constexpr int size() { return static_cast<int>(N); }

    constexpr T& operator[](int index)
    {
        assert(index >= 1 && index <= size());
        return items[static_cast<std::size_t>(index - 1)];
    }
    constexpr const T& operator[](int index) const
    {
        assert(index >= 1 && index <= size());
        return items[static_cast<std::size_t>(index - 1)];
    }

    constexpr auto begin() { return items.begin(); }
    constexpr auto end() { return items.end(); }
    constexpr auto begin() const { return items.begin(); }
    constexpr auto end() const { return items.end(); }

    friend constexpr bool operator==(const OneBased&, const OneBased&) = default;
};

} // namespace rules
