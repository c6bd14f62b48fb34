// Fixed-capacity single-producer single-consumer queue: lock-free, never allocates after
// construction.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

template <typename T, std::size_t Capacity>
class SpscQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    // Producer side. False when full (the item is not queued).
    bool Push(const T& item) {
        std::size_t head = _head.load(std::memory_order_relaxed);
        std::size_t tail = _tail.load(std::memory_order_acquire);
        if (head - tail == Capacity) return false;
        _items[head & (Capacity - 1)] = item;
        _head.store(head + 1, std::memory_order_release);
        return true;
    }
    // Consumer side. False when empty.
    bool Pop(T& out) {
        std::size_t tail = _tail.load(std::memory_order_relaxed);
        std::size_t head = _head.load(std::memory_order_acquire);
        if (tail == head) return false;
        out = _items[tail & (Capacity - 1)];
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }
    std::size_t SizeApprox() const {
        return _head.load(std::memory_order_acquire) - _tail.load(std::memory_order_acquire);
    }

private:
    std::array<T, Capacity> _items{};
    alignas(64) std::atomic<std::size_t> _head{0};
    alignas(64) std::atomic<std::size_t> _tail{0};
};

}  // namespace engine
