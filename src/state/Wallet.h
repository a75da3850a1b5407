#pragma once

namespace state {

// The player's coin balance, the stored "Coins". Every change of the balance in the game goes
// through here, so one rule holds everywhere: the balance saturates at the ends of int instead
// of wrapping round, and a purchase the balance cannot cover takes nothing.
namespace wallet {

// What a collected ring pays.
inline constexpr int kCoinsPerRing = 100;

int Balance();
// Adds a reward (a negative amount takes away, saturating the same way); returns the new balance.
int Add(int amount);
// Takes a price from the balance when it covers it; a negative price is refused too.
bool Spend(int price);

// The running total of coins earned over all level runs ("GameEarnings"): only earnings count
// (a negative amount adds nothing) and the total saturates like the balance. Returns the total.
int AddEarnings(int amount);

} // namespace wallet
} // namespace state
