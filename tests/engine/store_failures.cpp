#include "engine/store/SettingsStore.h"
#include "store_scratch_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

namespace {

using engine::SettingsStore;

// Failures injected below SQLite, so the store meets them exactly as it would a full disk or a
// read-only folder (chmod cannot produce those when the tests run as root).
struct Faults {
    bool failWrites = false; // every write returns "disk full"
    bool noNewFiles = false; // files cannot be created or deleted, as in a read-only folder
};
Faults faults;
sqlite3_vfs* realVfs = nullptr;

// The wrapped file's state lives right behind this header, in the same allocation.
struct FaultyFile {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->real(); }
const sqlite3_io_methods* RealMethods(sqlite3_file* file) { return Real(file)->pMethods; }

int Close(sqlite3_file* f) { return RealMethods(f)->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int size, sqlite3_int64 offset) {
    return RealMethods(f)->xRead(Real(f), data, size, offset);
}
int Write(sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
    if (faults.failWrites) return SQLITE_FULL;
    return RealMethods(f)->xWrite(Real(f), data, size, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealMethods(f)->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return RealMethods(f)->xSync(Real(f), flags); }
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

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    file->pMethods = nullptr;
    if (faults.noNewFiles && name && (flags & SQLITE_OPEN_CREATE)) {
        int exists = 0;
        realVfs->xAccess(realVfs, name, SQLITE_ACCESS_EXISTS, &exists);
        if (!exists) return SQLITE_CANTOPEN;
    }
    sqlite3_file* real = reinterpret_cast<FaultyFile*>(file)->real();
    const int rc = realVfs->xOpen(realVfs, name, real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (real->pMethods) real->pMethods->xClose(real);
        return rc;
    }
    file->pMethods = &kFaultyMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (faults.noNewFiles) return SQLITE_IOERR_DELETE;
    return realVfs->xDelete(realVfs, name, syncDir);
}

// Installs the faulty file system as SQLite's default for the length of a test.
class SettingsStoreFailures : public testing::Test {
protected:
    void SetUp() override {
        realVfs = sqlite3_vfs_find(nullptr);
        vfs_ = *realVfs;
        vfs_.zName = "stunt-faulty";
        vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + realVfs->szOsFile;
        vfs_.xOpen = Open;
        vfs_.xDelete = Delete;
        faults = {};
        ASSERT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
    }
    void TearDown() override {
        faults = {};
        sqlite3_vfs_unregister(&vfs_);
    }

    static long ErrorLines(const std::string& log) {
        long lines = 0;
        for (size_t at = log.find("[error]"); at != std::string::npos; at = log.find("[error]", at + 1))
            ++lines;
        return lines;
    }

    store_test::ScratchDir dir_;
    const std::filesystem::path file_ = dir_ / "settings.db";

private:
    sqlite3_vfs vfs_{};
};

TEST_F(SettingsStoreFailures, FailedWritesStayInMemoryAndTheNextWriteStoresThemAll) {
    auto store = SettingsStore::OpenFile(file_);
    store->SetInt("Coins", 10);
    store->SetString("Car", "Red");
    store->SetInt("Gone", 1);

    faults.failWrites = true;
    testing::internal::CaptureStderr();
    store->SetInt("Coins", 20);
    store->DeleteKey("Gone");
    store->SetFloat("Speed", 1.5f);
    const std::string failureLog = testing::internal::GetCapturedStderr();

    EXPECT_EQ(ErrorLines(failureLog), 1) << failureLog;
    EXPECT_THAT(failureLog, testing::HasSubstr(file_.string()));
    EXPECT_FALSE(store->healthy());
    EXPECT_EQ(store->GetInt("Coins"), 20);
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetFloat("Speed"), 1.5f);
    // What was stored before the failure is intact.
    {
        auto reader = SettingsStore::OpenFile(file_);
        EXPECT_EQ(reader->GetInt("Coins"), 10);
        EXPECT_EQ(reader->GetString("Car"), "Red");
        EXPECT_EQ(reader->GetInt("Gone"), 1);
        EXPECT_FALSE(reader->HasKey("Speed"));
    }

    faults.failWrites = false;
    store->SetInt("Level", 3);
    EXPECT_TRUE(store->healthy());
    const SettingsStore::Snapshot live = store->Dump();
    store.reset();
    const SettingsStore::Snapshot stored = SettingsStore::OpenFile(file_)->Dump();
    EXPECT_EQ(stored.ints, (std::map<std::string, int>{{"Coins", 20}, {"Level", 3}}));
    EXPECT_EQ(stored.floats, (std::map<std::string, float>{{"Speed", 1.5f}}));
    EXPECT_EQ(stored.strings, (std::map<std::string, std::string>{{"Car", "Red"}}));
    EXPECT_EQ(stored.ints, live.ints);
}

TEST_F(SettingsStoreFailures, FailedDeleteAllIsRetriedBeforeLaterWrites) {
    auto store = SettingsStore::OpenFile(file_);
    store->SetInt("Coins", 10);
    store->SetInt("Stars", 2);

    faults.failWrites = true;
    store->DeleteAll();
    store->SetInt("Stars", 1);
    EXPECT_FALSE(store->healthy());
    faults.failWrites = false;
    store->SetInt("Level", 1);
    EXPECT_TRUE(store->healthy());
    store.reset();

    const SettingsStore::Snapshot stored = SettingsStore::OpenFile(file_)->Dump();
    EXPECT_EQ(stored.ints, (std::map<std::string, int>{{"Level", 1}, {"Stars", 1}}));
}

TEST_F(SettingsStoreFailures, ReadOnlyFolderKeepsStoredValuesReadableAndSavesOnceWritable) {
    SettingsStore::OpenFile(file_)->SetInt("Coins", 5);

    faults.noNewFiles = true;
    testing::internal::CaptureStderr();
    auto store = SettingsStore::OpenFile(file_);
    const int coinsWhileReadOnly = store->GetInt("Coins");
    store->SetInt("Coins", coinsWhileReadOnly + 1);
    store->SetInt("Stars", 1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ErrorLines(log), 1) << log;
    EXPECT_FALSE(store->healthy());
    EXPECT_EQ(coinsWhileReadOnly, 5) << log;

    faults.noNewFiles = false;
    store->SetInt("Level", 2);
    EXPECT_TRUE(store->healthy());
    store.reset();
    const SettingsStore::Snapshot stored = SettingsStore::OpenFile(file_)->Dump();
    EXPECT_EQ(stored.ints, (std::map<std::string, int>{{"Coins", 6}, {"Level", 2}, {"Stars", 1}}));
}

// The folder cannot be created at first (a file is in its place), then becomes available.
TEST_F(SettingsStoreFailures, MissingFolderIsCreatedByALaterWrite) {
    const std::filesystem::path blocker = dir_ / "data";
    store_test::WriteBytes(blocker, "not a folder");
    const std::filesystem::path file = blocker / "stuntgame" / "settings.db";

    testing::internal::CaptureStderr();
    auto store = SettingsStore::OpenFile(file);
    store->SetInt("Coins", 1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ErrorLines(log), 1) << log;
    EXPECT_FALSE(store->healthy());
    EXPECT_EQ(store_test::ReadBytes(blocker), "not a folder");

    std::filesystem::remove(blocker);
    store->SetInt("Stars", 2);
    EXPECT_TRUE(store->healthy());
    store.reset();
    const SettingsStore::Snapshot stored = SettingsStore::OpenFile(file)->Dump();
    EXPECT_EQ(stored.ints, (std::map<std::string, int>{{"Coins", 1}, {"Stars", 2}}));
}

} // namespace
