/*
 * Checks that settings survive disk trouble: refused writes, unreadable or damaged files, a
 * read-only folder, a lock held elsewhere, a slow sync and a killed process. A thin file layer is
 * registered as SQLite's default for each test and passes calls on to the platform's own, except
 * where the shared fault switches or the sync gate step in. Tests turn a fault on, use the store,
 * turn it off, then reopen the file to compare what reached the disk with what the store held in
 * memory. The layer has to be registered before a store opens and may be removed only after the
 * last one has closed.
 */
#include "engine/store/SettingsStore.h"
#include "testkit/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::SettingsStore;

// Failures injected below SQLite, so the store meets them exactly as it would a full disk or a
// read-only folder (chmod cannot produce those when the tests run as root).
struct Faults {
    bool failWrites = false; // every write returns "disk full"
    bool noNewFiles = false; // files cannot be created or deleted, as in a read-only folder
    bool failReads = false;  // every read fails, as on a folder that cannot be read
};
// Global because SQLite calls the functions below through plain function pointers. They look at it
// on each call, so a test can switch a fault while a store has its file open.
Faults faults;
// The platform's own file system, found in SetUp. Open and Delete pass their calls on to it.
sqlite3_vfs* realVfs = nullptr;

// Holds every sync of a file until it is opened again, as a slow disk would, to show who waits.
class SyncGate {
public:
    // Holds back only syncs that arrive from now on. Every Close needs an Open before anything
    // waits for the disk, or that wait does not end.
    void Close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    void Open() {
        std::lock_guard lock(mutex_);
        closed_ = false;
        // Held syncs and AwaitHeldSync wait on the same condition variable, so all waiters are
        // woken and each checks its own condition again.
        changed_.notify_all();
    }
    // Called by the thread that syncs. With the gate open the wait returns at once without giving
    // up the mutex, so the count goes up and down unseen and AwaitHeldSync does not take a passing
    // sync for a held one.
    void PassThrough() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !closed_; });
        --waiting_;
    }
    // Until some sync is held at the gate.
    void AwaitHeldSync() {
        std::unique_lock lock(mutex_);
        // The count is tested before sleeping, so a sync that reached the gate earlier is noticed
        // too.
        changed_.wait(lock, [this] { return waiting_ > 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool closed_ = false;
    int waiting_ = 0;
};
// Starts open, so tests that leave it alone sync without delay.
SyncGate syncGate;

// The wrapped file's state lives right behind this header, in the same allocation.
struct FaultyFile {
    // Must stay the first member: SQLite hands back a pointer to it, and Real casts that pointer
    // to the whole FaultyFile.
    sqlite3_file base;
    // this + 1 is the first byte after the header. SetUp enlarges szOsFile so that SQLite
    // allocates room for the real file there.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
// Valid only for files opened through Open below, since others have no second file behind the
// header.
sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->real(); }
const sqlite3_io_methods* RealMethods(sqlite3_file* file) { return Real(file)->pMethods; }

int Close(sqlite3_file* f) { return RealMethods(f)->xClose(Real(f)); }
// Fails before the real file is asked, and leaves the buffer as it was.
int Read(sqlite3_file* f, void* data, int size, sqlite3_int64 offset) {
    if (faults.failReads) return SQLITE_IOERR_READ;
    return RealMethods(f)->xRead(Real(f), data, size, offset);
}
// Nothing is passed on when the write is refused, so the bytes already on disk keep their old
// contents.
int Write(sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
    if (faults.failWrites) return SQLITE_FULL;
    return RealMethods(f)->xWrite(Real(f), data, size, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealMethods(f)->xTruncate(Real(f), size); }
// The gate comes before the real sync, so a held call has not yet reached the disk and the thread
// that made it stays blocked inside SQLite.
int Sync(sqlite3_file* f, int flags) {
    syncGate.PassThrough();
    return RealMethods(f)->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f)->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return RealMethods(f)->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealMethods(f)->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealMethods(f)->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealMethods(f)->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealMethods(f)->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealMethods(f)->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return RealMethods(f)->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealMethods(f)->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { RealMethods(f)->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealMethods(f)->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int size, void** out) {
    return RealMethods(f)->xFetch(Real(f), offset, size, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return RealMethods(f)->xUnfetch(Real(f), offset, page);
}

// The entries are matched by position, so they must keep the order of sqlite3_io_methods. Version
// 3 tells SQLite that the table goes as far as the shared-memory functions, which write-ahead
// logging normally needs, and the two memory-mapping functions after them.
const sqlite3_io_methods kFaultyMethods = {3,
                                           Close,
                                           Read,
                                           Write,
                                           Truncate,
                                           Sync,
                                           FileSize,
                                           Lock,
                                           Unlock,
                                           CheckReservedLock,
                                           FileControl,
                                           SectorSize,
                                           DeviceCharacteristics,
                                           ShmMap,
                                           ShmLock,
                                           ShmBarrier,
                                           ShmUnmap,
                                           Fetch,
                                           Unfetch};

// Opens the real file in the space behind the header, then puts the table above in front of it. An
// existing file opens even with noNewFiles set, so settings.db can be opened while a missing log
// file beside it cannot be created.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite calls xClose after a failed open if pMethods is set. Null on every failing path tells
    // it that there is nothing to close.
    file->pMethods = nullptr;
    // SQLite passes a null name for temporary files. Those have no path to look up and are let
    // through.
    if (faults.noNewFiles && name && (flags & SQLITE_OPEN_CREATE)) {
        int exists = 0;
        realVfs->xAccess(realVfs, name, SQLITE_ACCESS_EXISTS, &exists);
        if (!exists) return SQLITE_CANTOPEN;
    }
    sqlite3_file* real = reinterpret_cast<FaultyFile*>(file)->real();
    const int rc = realVfs->xOpen(realVfs, name, real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // The real file system may set its methods even when its open fails. SQLite sees only the
        // wrapper, whose pMethods is null, so the inner file has to be closed here.
        if (real->pMethods) real->pMethods->xClose(real);
        return rc;
    }
    // Set only after the real open has succeeded, because every function in the table forwards to
    // the inner file.
    file->pMethods = &kFaultyMethods;
    return SQLITE_OK;
}

// Refuses before looking for the file, so with noNewFiles set the answer is the same whether or
// not it exists.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (faults.noNewFiles) return SQLITE_IOERR_DELETE;
    return realVfs->xDelete(realVfs, name, syncDir);
}

// Installs the faulty file system as SQLite's default for the length of a test.
class SettingsStoreFailures : public testing::Test {
protected:
    void SetUp() override {
        // Must come before the registration below. Afterwards the default would be the faulty
        // layer itself, and its calls would lead back to it.
        realVfs = sqlite3_vfs_find(nullptr);
        // Starting from a copy keeps every function that is not replaced below, such as xAccess,
        // as the platform has it.
        vfs_ = *realVfs;
        vfs_.zName = "stunt-faulty";
        // SQLite allocates szOsFile bytes for each file, which here must hold the header and the
        // real file's state behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + realVfs->szOsFile;
        vfs_.xOpen = Open;
        vfs_.xDelete = Delete;
        faults = {};
        // The 1 makes this the default, so connections opened without naming a file system use it,
        // LockHolder's included.
        ASSERT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
    }
    void TearDown() override {
        faults = {};
        // SQLite keeps a pointer to vfs_, a member of this fixture, so it must be taken off the
        // list before the fixture is destroyed. Stores are locals of the test bodies and have
        // closed by now.
        sqlite3_vfs_unregister(&vfs_);
    }

    static long ErrorLines(const std::string& log) {
        long lines = 0;
        // Counts the "[error]" tags rather than line breaks, so other log output does not matter.
        // The count equals the number of lines as long as a line carries one tag.
        for (size_t at = log.find("[error]"); at != std::string::npos; at = log.find("[error]", at + 1))
            ++lines;
        return lines;
    }

    testkit::TempDir dir_;
    // Built from dir_, so it has to be declared after it.
    const std::filesystem::path file_ = dir_ / "settings.db";

private:
    sqlite3_vfs vfs_{};
};

TEST_F(SettingsStoreFailures, FailedWritesStayInMemoryAndTheNextWriteStoresThemAll) {
    auto store = SettingsStore::OpenFile(file_);
    store->SetInt("Coins", 10);
    store->SetString("Car", "Red");
    store->SetInt("Gone", 1);
    // Puts the starting values on disk, so that the failure below has stored data it could harm.
    ASSERT_TRUE(store->Flush());

    faults.failWrites = true;
    testing::internal::CaptureStderr();
    store->SetInt("Coins", 20);
    store->DeleteKey("Gone");
    // Hands over the first two changes by themselves. The later SetFloat then joins writes that
    // could not be stored.
    store->EndFrame();
    store->SetFloat("Speed", 1.5f);
    EXPECT_FALSE(store->Flush());
    const std::string failureLog = testing::internal::GetCapturedStderr();

    // Both EndFrame and Flush hand over writes while the disk is full, yet the failure is logged
    // once.
    EXPECT_EQ(ErrorLines(failureLog), 1) << failureLog;
    EXPECT_THAT(failureLog, testing::HasSubstr(file_.string()));
    EXPECT_FALSE(store->healthy());
    EXPECT_EQ(store->GetInt("Coins"), 20);
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetFloat("Speed"), 1.5f);
    // What was stored before the failure is intact.
    {
        // A second store on the same file sees only what was committed: Coins is 10 here while the
        // first store already answers 20.
        auto reader = SettingsStore::OpenFile(file_);
        EXPECT_EQ(reader->GetInt("Coins"), 10);
        EXPECT_EQ(reader->GetString("Car"), "Red");
        EXPECT_EQ(reader->GetInt("Gone"), 1);
        EXPECT_FALSE(reader->HasKey("Speed"));
    }

    faults.failWrites = false;
    // A single new write is enough to bring along everything held back: Coins 20, the removal of
    // "Gone" and Speed 1.5.
    store->SetInt("Level", 3);
    EXPECT_TRUE(store->Flush());
    const SettingsStore::Snapshot live = store->Dump();
    // Closes the store, so the comparison below reads the file and not this store's memory.
    store.reset();
    const SettingsStore::Snapshot stored = SettingsStore::OpenFile(file_)->Dump();
    // "Gone" must be missing here, which shows that held deletions are retried as well as held
    // values.
    EXPECT_EQ(stored.ints, (std::map<std::string, int>{{"Coins", 20}, {"Level", 3}}));
    EXPECT_EQ(stored.floats, (std::map<std::string, float>{{"Speed", 1.5f}}));
    EXPECT_EQ(stored.strings, (std::map<std::string, std::string>{{"Car", "Red"}}));
    EXPECT_EQ(stored.ints, live.ints);
}

TEST_F(SettingsStoreFailures, FailedDeleteAllIsRetriedBeforeLaterWrites) {
    auto store = SettingsStore::OpenFile(file_);
    store->SetInt("Coins", 10);
    store->SetInt("Stars", 2);
    ASSERT_TRUE(store->Flush());

    faults.failWrites = true;
    // The order matters on the retry. If the clearing were lost, Coins 10 would still be stored;
    // if it ran after the later writes, Stars 1 and Level 1 would be wiped.
    store->DeleteAll();
    store->SetInt("Stars", 1);
    EXPECT_FALSE(store->Flush());
    faults.failWrites = false;
    store->SetInt("Level", 1);
    EXPECT_TRUE(store->Flush());
    store.reset();

    const SettingsStore::Snapshot stored = SettingsStore::OpenFile(file_)->Dump();
    EXPECT_EQ(stored.ints, (std::map<std::string, int>{{"Level", 1}, {"Stars", 1}}));
}

TEST_F(SettingsStoreFailures, ReadOnlyFolderKeepsStoredValuesReadableAndSavesOnceWritable) {
    // The temporary store is destroyed at the end of this statement, and that alone must store the
    // value, as no Flush is called.
    SettingsStore::OpenFile(file_)->SetInt("Coins", 5);

    faults.noNewFiles = true;
    testing::internal::CaptureStderr();
    auto store = SettingsStore::OpenFile(file_);
    const int coinsWhileReadOnly = store->GetInt("Coins");
    // Writes 5 + 1 = 6, a result that depends on the stored value having been readable. The 6 must
    // reach the disk once the folder is writable.
    store->SetInt("Coins", coinsWhileReadOnly + 1);
    store->SetInt("Stars", 1);
    EXPECT_FALSE(store->Flush());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ErrorLines(log), 1) << log;
    EXPECT_EQ(coinsWhileReadOnly, 5) << log;

    faults.noNewFiles = false;
    store->SetInt("Level", 2);
    EXPECT_TRUE(store->Flush());
    store.reset();
    const SettingsStore::Snapshot stored = SettingsStore::OpenFile(file_)->Dump();
    EXPECT_EQ(stored.ints, (std::map<std::string, int>{{"Coins", 6}, {"Level", 2}, {"Stars", 1}}));
}

// The folder cannot be created at first (a file is in its place), then becomes available.
TEST_F(SettingsStoreFailures, MissingFolderIsCreatedByALaterWrite) {
    const std::filesystem::path blocker = dir_ / "data";
    // An ordinary file stands where the first folder of the path should be, so neither "data" nor
    // "stuntgame" can be created.
    testkit::WriteBytes(blocker, "not a folder");
    const std::filesystem::path file = blocker / "stuntgame" / "settings.db";

    testing::internal::CaptureStderr();
    auto store = SettingsStore::OpenFile(file);
    store->SetInt("Coins", 1);
    EXPECT_FALSE(store->Flush());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ErrorLines(log), 1) << log;
    // The store must leave the file that is in its way untouched.
    EXPECT_EQ(testkit::ReadBytes(blocker), "not a folder");

    std::filesystem::remove(blocker);
    // This write makes the store try again. It has to create both folders and then save Coins from
    // the failed attempt together with Stars.
    store->SetInt("Stars", 2);
    EXPECT_TRUE(store->Flush());
    store.reset();
    const SettingsStore::Snapshot stored = SettingsStore::OpenFile(file)->Dump();
    EXPECT_EQ(stored.ints, (std::map<std::string, int>{{"Coins", 1}, {"Stars", 2}}));
}

// A second connection in the middle of a write transaction, as another program might be.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // IMMEDIATE takes the write lock at once instead of at the first change, so the store's
        // writes are refused as soon as the constructor returns.
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~LockHolder() {
        // Nothing was written in the transaction, so ending it gives up the lock and leaves the
        // file's contents alone.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // A copy would roll back and close the same connection a second time.
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// Two named keys plus 310 "Progress" keys. The table of cases below derives its limits from it:
// three quarters is 234 keys, one quarter 78.
constexpr int kStoredKeys = 312;

// A player's settings file: "Coins" 12345, "FirstTime" 1 and 310 more keys, written once and
// copied for every case.
const std::string& PlayerFile() {
    // Built on the first call, which must happen while no fault is switched on. The inner block
    // closes the store before the file is read, so the bytes are those of a finished file.
    static const std::string bytes = [] {
        testkit::TempDir dir;
        {
            auto store = SettingsStore::OpenFile(dir / "settings.db");
            store->SetInt("Coins", 12345);
            store->SetInt("FirstTime", 1);
            // The 90 dots make the table span many pages: 310 values of at least 105 characters
            // are over 32,000 bytes, nearly eight pages of 4096. Damage to one page then leaves
            // most keys readable.
            for (int i = 0; i < kStoredKeys - 2; ++i)
                store->SetString("Progress" + std::to_string(1000 + i),
                                 "level " + std::to_string(i) + " cleared" + std::string(90, '.'));
        }
        return testkit::ReadBytes(dir / "settings.db");
    }();
    return bytes;
}

// Fills the page in the middle of the file with garbage.
void OverwriteMiddlePage(const std::filesystem::path& file) {
    std::string bytes = testkit::ReadBytes(file);
    // Whole-number division lands on the start of a page. A file of 12 pages gives 12 / 2 * 4096 =
    // 24576, the start of the seventh.
    const std::size_t pageSize = 4096, at = bytes.size() / pageSize / 2 * pageSize;
    // Keeps the damage away from the first three pages, so it hits neither the file header nor a
    // table too small to lose only a part.
    ASSERT_GE(at, 3 * pageSize) << "the table should span more pages";
    for (std::size_t i = 0; i < pageSize; ++i)
        bytes[at + i] = static_cast<char>((i * 131 + 7) & 0xff);
    testkit::WriteBytes(file, bytes);
}

void KeepFraction(const std::filesystem::path& file, double fraction) {
    // The size is rounded down to a whole byte. A fraction of 0 leaves an empty file that still
    // exists, which is a different case from a missing one.
    std::filesystem::resize_file(
        file, static_cast<std::uintmax_t>(static_cast<double>(std::filesystem::file_size(file)) * fraction));
}

struct FaultCase {
    const char* name;
    // Null where the file itself stays whole and only access to it fails.
    std::function<void(const std::filesystem::path&)> damage; // to the closed file, before the start
    Faults atStart;                                           // while the store opens
    bool lockedAtStart = false;
    Faults atWrite; // while the game writes after the start
    bool lockedAtWrite = false;
    // A lower limit, because how many keys a damaged page takes with it depends on how SQLite laid
    // out the rows.
    int readableAtStart; // keys the game can read after the start, at least
    bool intact;         // the start may be taken for a first launch when "FirstTime" is absent
    bool coinsReadable;  // "Coins" 12345 is among them
    // Looked for as a part of the notice, so the rest of the wording may change. The same goes for
    // the log text.
    const char* notice;  // what the player is told
    const char* logged;  // in the log
};

// Each fault, then the fault goes away: the keys that could be read are there (all of them
// once a file that was merely unreadable can be read), the player was told what happened once,
// writes held in memory reach the disk, and nothing readable was lost on the way.
TEST_F(SettingsStoreFailures, EveryFaultKeepsWhatCanBeReadAndSaysWhatHappened) {
    // The first five cases fail while the store opens, the last two only once the game writes. A
    // fault at the start therefore costs the intact mark, whereas a failed write leaves it set.
    const FaultCase cases[] = {
        {"unreadable at start, readable later",
         nullptr,
         {.failReads = true},
         false,
         {},
         false,
         0,
         false,
         false,
         "Progress cannot be saved",
         "cannot open settings database"},
        {"one bad page",
         OverwriteMiddlePage,
         {},
         false,
         {},
         false,
         kStoredKeys * 3 / 4,
         false,
         true,
         "Saved progress was damaged",
         "readable settings were saved"},
        {"truncated part way",
         [](const std::filesystem::path& f) { KeepFraction(f, 0.5); },
         {},
         false,
         {},
         false,
         kStoredKeys / 4,
         false,
         true,
         "Saved progress was damaged",
         "readable settings were saved"},
        {"zero bytes",
         [](const std::filesystem::path& f) { KeepFraction(f, 0); },
         {},
         false,
         {},
         false,
         0,
         false,
         false,
         "save file was empty",
         "was empty (0 bytes)"},
        {"read-only folder",
         nullptr,
         {.noNewFiles = true},
         false,
         {},
         false,
         kStoredKeys,
         false,
         true,
         "Progress cannot be saved: the data folder cannot be written",
         "cannot open settings database"},
        {"disk full",
         nullptr,
         {},
         false,
         {.failWrites = true},
         false,
         kStoredKeys,
         true,
         true,
         "Progress cannot be saved: disk full",
         "cannot save settings"},
        {"lock held",
         nullptr,
         {},
         false,
         {},
         true,
         kStoredKeys,
         true,
         true,
         "Progress cannot be saved: the save file is in use by another program",
         "cannot save settings"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir dir;
        const std::filesystem::path file = dir / "settings.db";
        // Each case starts from a new copy in its own folder, so damage from one cannot reach the
        // next.
        testkit::WriteBytes(file, PlayerFile());
        if (c.damage) c.damage(file);

        testing::internal::CaptureStderr();
        std::optional<LockHolder> lock;
        // Taken before the faults are switched on, so that the lock's own connection can open the
        // file.
        if (c.lockedAtStart) lock.emplace(file);
        faults = c.atStart;
        auto store = SettingsStore::OpenFile(file);
        // The faults of the start end here. From now on the store works on a healthy disk unless
        // the case also sets atWrite or lockedAtWrite.
        faults = {};
        lock.reset();
        const SettingsStore::Snapshot atStart = store->Dump();
        // Floats are left out of the sum because PlayerFile stores none.
        const int readable = static_cast<int>(atStart.ints.size() + atStart.strings.size());
        EXPECT_GE(readable, c.readableAtStart);
        EXPECT_EQ(store->intact(), c.intact);
        if (c.coinsReadable) {
            EXPECT_EQ(store->GetInt("Coins"), 12345);
        }

        faults = c.atWrite;
        if (c.lockedAtWrite) lock.emplace(file);
        store->SetInt("Level", 7);
        // The result is not checked, since it differs between cases: it fails where the write is
        // blocked and may succeed where only the start was disturbed.
        store->Flush();
        // Collects the notice whether the start or the write above caused it.
        const std::string notice = store->TakeNotice();
        EXPECT_THAT(notice, testing::HasSubstr(c.notice));
        // Writes again under the same fault. The second attempt must not raise the notice again.
        store->SetInt("Level", 8);
        store->Flush();
        EXPECT_EQ(store->TakeNotice(), "") << "the player is told once";
        faults = {};
        lock.reset();
        // No new write comes first: once the fault is gone, Flush by itself must store what was
        // held back.
        const bool saved = store->Flush();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_THAT(log, testing::HasSubstr(c.logged));
        EXPECT_TRUE(saved) << log;

        // Taken after the successful Flush, so it includes whatever the store merged from the file
        // once it could be read.
        const SettingsStore::Snapshot live = store->Dump();
        store.reset();
        auto reopened = SettingsStore::OpenFile(file);
        const SettingsStore::Snapshot stored = reopened->Dump();
        EXPECT_EQ(stored.ints, live.ints);
        EXPECT_EQ(stored.strings, live.strings);
        EXPECT_EQ(reopened->GetInt("Level"), 8);
        // The extra one is "Level", which PlayerFile does not contain. With all 312 keys readable
        // at the start, at least 313 must be stored.
        EXPECT_GE(static_cast<int>(stored.ints.size() + stored.strings.size()), readable + 1);
        if (c.atStart.failReads) {
            // At the start this key could not be read. Finding it next to the new "Level" shows
            // that the old file was joined with the new writes and not replaced by them.
            EXPECT_EQ(reopened->GetInt("Coins"), 12345) << "merged once readable";
        }
        // Holds for the damaged cases too: the file written after the recovery counts as whole at
        // the next start.
        EXPECT_TRUE(reopened->intact());
    }
}

// Writes acknowledged before a kill are in the database file itself, so garbage over the
// write-ahead log afterwards cannot take them away; the garbage is reported.
TEST_F(SettingsStoreFailures, AcknowledgedWritesSurviveGarbageInTheLogAfterAKill) {
    // The child inherits the registered file layer and the path in file_, so it writes to the file
    // that the parent checks later.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SettingsStore::OpenFile(file_);
        // Frames of a few writes each, handed to the writer as the game's frames hand them.
        for (int i = 0; i < 50; ++i) {
            store->SetInt("Write" + std::to_string(i), i);
            // Frames end after writes 3, 7 and so on up to 47. Writes 48 and 49 belong to no
            // finished frame and depend on Flush.
            if (i % 4 == 3) store->EndFrame();
        }
        // _exit skips destructors, so the child does not remove the temporary folder the parent
        // still needs. The code 3 shows up in the parent's message.
        if (!store->Flush()) _exit(3);
        // No destructor runs, so the store never closes its connection and whatever a normal close
        // would tidy up is left undone.
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
    std::filesystem::path wal = file_;
    // SQLite names the log after the database file with "-wal" added. The += joins the text
    // directly, where / would start a new path component.
    wal += "-wal";
    // The log message checked below must name this same size.
    std::string garbage(8192, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 197 + 3) & 0xff);
    testkit::WriteBytes(wal, garbage);

    testing::internal::CaptureStderr();
    auto store = SettingsStore::OpenFile(file_);
    const std::string log = testing::internal::GetCapturedStderr();
    // The default of -1 tells a lost key from a stored 0, which is the right value for "Write0".
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(store->GetInt("Write" + std::to_string(i), -1), i) << "Write" << i;
    EXPECT_THAT(log, testing::HasSubstr("write-ahead log held 8192 bytes"));
    // Without the checkpoint at each write these sat in the log, and the garbage took them.
    EXPECT_TRUE(store->intact());
}

// The frame hands its writes over and goes on: while the disk has not answered a sync, the game
// keeps writing frame after frame, and everything is stored once the disk answers.
TEST_F(SettingsStoreFailures, FramesGoOnWhileTheDiskSyncs) {
    auto store = SettingsStore::OpenFile(file_);
    // Closed only after the store has opened, so syncs made while opening are not held.
    syncGate.Close();
    store->SetInt("Coins", 1);
    store->EndFrame();
    // Makes sure that a sync is really stuck before the loop starts. Otherwise the frames might
    // run before the disk was busy at all.
    syncGate.AwaitHeldSync();
    // If EndFrame waited for the disk, this loop would hang, because the gate is opened only after
    // it.
    for (int frame = 2; frame <= 10; ++frame) {
        store->SetInt("Coins", frame);
        store->SetInt("Frame" + std::to_string(frame), frame);
        store->EndFrame();
    }
    // Answered from memory, as the sync is still held. A slow disk is no failure, so the store
    // also stays healthy.
    EXPECT_EQ(store->GetInt("Coins"), 10);
    EXPECT_TRUE(store->healthy());
    // Has to come before Flush, which waits for the disk and would otherwise never return.
    syncGate.Open();
    EXPECT_TRUE(store->Flush());
    store.reset();

    auto reopened = SettingsStore::OpenFile(file_);
    EXPECT_EQ(reopened->GetInt("Coins"), 10);
    for (int frame = 2; frame <= 10; ++frame)
        EXPECT_EQ(reopened->GetInt("Frame" + std::to_string(frame)), frame);
}

// A file-size limit makes the disk refuse the write for real (EFBIG), as a full disk would.
TEST_F(SettingsStoreFailures, WritesRefusedByTheDiskAreHeldAndSavedOnceItHasRoom) {
    // The size limit and the ignored signal apply to a whole process, so they are set in a child
    // and do not affect other tests.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SettingsStore::OpenFile(file_);
        store->SetInt("Coins", 1);
        if (!store->Flush()) _exit(2);
        // By default this signal ends the process when a write goes past the limit. Ignored, the
        // write returns an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Leaves room for 4096 more bytes, far less than the 200,000 written next. Only the soft
        // limit is lowered, so the process may raise it again later.
        const rlimit small{static_cast<rlim_t>(std::filesystem::file_size(file_) + 4096), limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
        store->SetString("Big", std::string(200000, 'x'));
        // Flush runs first and must fail. Only then does the size check show that the value is
        // still held in memory.
        const bool heldInMemory = !store->Flush() && store->GetString("Big").size() == 200000;
        const bool told = store->TakeNotice().find("Progress cannot be saved") != std::string::npos;
        setrlimit(RLIMIT_FSIZE, &limit);
        store->SetInt("Coins", 2);
        // Exit code 0 needs all three: the value was held, the player was told, and the last Flush
        // stored both keys after the limit was raised.
        _exit(heldInMemory && told && store->Flush() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    auto store = SettingsStore::OpenFile(file_);
    EXPECT_EQ(store->GetString("Big").size(), 200000u);
    EXPECT_EQ(store->GetInt("Coins"), 2);
}

} // namespace
