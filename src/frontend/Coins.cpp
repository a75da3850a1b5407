/*
 * Changes the stored coin balance by reading it, adding in a wider type and writing the clamped
 * result back.
 */
#include "frontend/Coins.h"

#include "state/StoredKeys.h"

#include <algorithm>
#include <limits>

namespace frontend {

int AddCoins(int amount) {
    // Summed as long long because 2147483647 + 100 would overflow an int; here it clamps back to
    // 2147483647.
    const long long sum = static_cast<long long>(state::Get(state::keys::Coins)) + amount;
    const int balance = static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    state::Set(state::keys::Coins, balance);
    return balance;
}

} // namespace frontend
