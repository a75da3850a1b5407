#pragma once

namespace frontend {

// The front end's changes to the stored coin balance.
// Adds to the stored "Coins" (a negative amount takes away), saturating at the ends of int so a
// large reward never wraps the balance round; returns the new balance.
int AddCoins(int amount);

} // namespace frontend
