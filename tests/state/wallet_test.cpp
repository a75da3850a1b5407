/*
 * Pins the arithmetic of the coin balance and the earnings total, above all at the ends of int.
 * The fixture gives each test its own in-memory store. A test seeds a value by key, calls the
 * wallet, then checks both the returned result and what was stored.
 */
#include "state/StoredKeys.h"
#include "state/Wallet.h"

#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class WalletTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so store already exists here although it is
    // declared further down.
    WalletTest() { engine::SetCurrentStore(store.get()); }
    ~WalletTest() override { engine::SetCurrentStore(nullptr); }

    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
};

TEST_F(WalletTest, AddSaturatesAtTheEndsOfIntInsteadOfWrapping) {
    struct Case {
        int balance, amount, expected;
    };
    // INT_MAX - 100 plus 100 lands exactly on the limit, and INT_MAX - 99 plus 101 would pass it
    // by 2; both must give INT_MAX.
    const Case cases[] = {
        {0, 100, 100},
        {250, -50, 200},
        {INT_MAX - 100, 100, INT_MAX},
        {INT_MAX - 99, 101, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 10, -11, INT_MIN},
        {-500, 1000, 500}, // a damaged negative balance still counts up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
        state::Set(state::keys::Coins, c.balance);
        EXPECT_EQ(state::wallet::Add(c.amount), c.expected);
        EXPECT_EQ(store->GetInt("Coins"), c.expected);
        EXPECT_EQ(state::wallet::Balance(), c.expected);
    }
}

TEST_F(WalletTest, SpendTakesThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int balance, price;
        bool paid;
        int after;
    };
    // A price equal to the balance is paid and leaves 0. In the last row INT_MIN - 1 does not fit
    // in an int, so the refusal must leave the balance as it was.
    const Case cases[] = {
        {800, 800, true, 0},         {1500, 800, true, 700},       {799, 800, false, 799}, {0, 0, true, 0},
        {-20, 0, false, -20},    // a negative balance buys nothing
        {500, -100, false, 500}, // a negative price would pay the buyer
        {INT_MAX, INT_MAX, true, 0}, {INT_MIN, 1, false, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.price));
        state::Set(state::keys::Coins, c.balance);
        EXPECT_EQ(state::wallet::Spend(c.price), c.paid);
        EXPECT_EQ(store->GetInt("Coins"), c.after);
    }
}

TEST_F(WalletTest, EarningsCountOnlyGainsAndSaturate) {
    EXPECT_EQ(state::wallet::AddEarnings(300), 300);
    EXPECT_EQ(state::wallet::AddEarnings(-1000), 300) << "a loss is not negative earnings";
    // One below the limit, so adding 5 would pass it by 4.
    state::Set(state::keys::GameEarnings, INT_MAX - 1);
    EXPECT_EQ(state::wallet::AddEarnings(5), INT_MAX);
    EXPECT_EQ(store->GetInt("GameEarnings"), INT_MAX);
    EXPECT_EQ(state::wallet::Balance(), 0) << "earnings are not coins";
}

} // namespace
