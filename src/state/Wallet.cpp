/*
 * Works directly on the stored keys and keeps no copy of the balance or the earnings total.
 */
#include "state/Wallet.h"

#include "state/StoredKeys.h"

#include <algorithm>
#include <limits>

namespace state::wallet {

namespace {

int SaturatingSum(int a, int b) {
    // Summed in 64 bits so the clamp sees the true total: 2147483600 + 100 becomes 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

int Balance() { return Get(keys::Coins); }

int Add(int amount) {
    const int balance = SaturatingSum(Balance(), amount);
    Set(keys::Coins, balance);
    return balance;
}

bool Spend(int price) {
    const int balance = Balance();
    // Without the sign test a price of -50 would pay out 50 coins.
    if (price < 0 || balance < price) return false;
    Set(keys::Coins, balance - price);
    return true;
}

int AddEarnings(int amount) {
    const int total = SaturatingSum(Get(keys::GameEarnings), std::max(amount, 0));
    Set(keys::GameEarnings, total);
    return total;
}

} // namespace state::wallet
