#pragma once
// Money and level arithmetic on ints that may come from the saved-progress store: the sum is
// kept within the int range instead of wrapping round (which is undefined behaviour besides).

#include <algorithm>
#include <limits>

namespace game {

inline int SaturatingSum(long long a, long long b) {
    return static_cast<int>(std::clamp(a + b,
                                       static_cast<long long>(std::numeric_limits<int>::min()),
                                       static_cast<long long>(std::numeric_limits<int>::max())));
}

}  // namespace game
