#pragma once

// The basis: how many eigenstates ψ_0 .. ψ_{N−1} every expansion, table and
// sum over the states runs over. N is a setting of the engine; 100 unless a
// far packet, a narrow collapse or a strong squeeze asks for more.

#include <cmath>

inline constexpr int DefaultStateCount = 100;
inline constexpr int MaxStateCount = 400;
inline constexpr int OfferedStateCounts[] = {100, 200, 400};

inline bool IsOfferedStateCount(int states) {
    for (int offered : OfferedStateCounts)
        if (states == offered)
            return true;
    return false;
}

// ξ = x/ℓ of the classical turning point of ψ_{N−1}, the farthest any state
// of a basis of N reaches before it dies away: √(2(N − 1) + 1).
inline double TopTurningPointXi(int states) { return std::sqrt(2.0 * (states - 1) + 1.0); }

// How much farther a basis of N reaches than the default one. A cut-off
// derived for 100 states (beyond which every ψ_n is negligible) holds for N
// states when moved out by this much: past its turning point ψ_n falls at
// least as fast as ψ_99 does past its own.
inline double ReachBeyondDefault(int states) {
    return TopTurningPointXi(states) - TopTurningPointXi(DefaultStateCount);
}
