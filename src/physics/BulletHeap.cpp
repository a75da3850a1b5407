#include "physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace physics {
namespace {

constexpr std::uint64_t kMagic = 0x6b636f6c62747562ull; // marks a block of ours
constexpr int kClasses = 16;                            // 32 bytes .. 1 MiB by powers of two
constexpr std::size_t kSmallest = 32;
constexpr std::uint64_t kUnkept = kClasses; // a larger block, given back at once

// Before each block, keeping the block 16-byte aligned as malloc's are.
struct alignas(16) Header {
    std::uint64_t magic;
    std::uint64_t sizeClass;
};

struct FreeBlock {
    FreeBlock* next;
};

std::mutex guard; // Bullet runs on the main thread; the lock costs nothing there
std::array<FreeBlock*, kClasses> freeLists{};
long long fresh = 0;

int ClassOf(std::size_t size) {
    std::size_t capacity = kSmallest;
    for (int c = 0; c < kClasses; ++c, capacity *= 2)
        if (size <= capacity) return c;
    return kClasses;
}

void* Allocate(std::size_t size) {
    const int c = ClassOf(size);
    {
        std::lock_guard lock(guard);
        if (c < kClasses && freeLists[static_cast<std::size_t>(c)]) {
            FreeBlock* block = freeLists[static_cast<std::size_t>(c)];
            freeLists[static_cast<std::size_t>(c)] = block->next;
            return block;
        }
        ++fresh;
    }
    const std::size_t payload = c < kClasses ? kSmallest << c : size;
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + payload));
    if (!header) return nullptr;
    *header = {kMagic, c < kClasses ? static_cast<std::uint64_t>(c) : kUnkept};
    return header + 1;
}

void Free(void* p) {
    if (!p) return;
    Header* header = static_cast<Header*>(p) - 1;
    if (header->magic != kMagic) { // allocated before Install, by plain malloc
        std::free(p);
        return;
    }
    if (header->sizeClass >= kUnkept) {
        std::free(header);
        return;
    }
    std::lock_guard lock(guard);
    auto* block = static_cast<FreeBlock*>(p);
    block->next = freeLists[header->sizeClass];
    freeLists[header->sizeClass] = block;
}

} // namespace

void BulletHeap::Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(Allocate, Free);
        // A reserve of the blocks a level's new pairs ask for (about half a MiB): 64 of each size
        // up to 2 KiB and 8 of each up to 16 KiB, so the first busy moments of a run take
        // nothing from the heap either.
        for (int c = 0; c < 10; ++c) {
            std::array<void*, 64> blocks{};
            const int count = c < 7 ? 64 : 8;
            for (int i = 0; i < count; ++i)
                blocks[static_cast<std::size_t>(i)] = Allocate(kSmallest << c);
            for (int i = 0; i < count; ++i)
                Free(blocks[static_cast<std::size_t>(i)]);
        }
        fresh = 0;
        return true;
    }();
    (void)installed;
}

long long BulletHeap::freshBlocks() {
    std::lock_guard lock(guard);
    return fresh;
}

} // namespace physics
