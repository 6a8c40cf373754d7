#pragma once
// Things released for later users to take back with their storage, up to a bound, shared
// between threads.

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

template <typename T> class SpareStore {
public:
    explicit SpareStore(size_t most) : m_most(most) {}

    // Moves a kept one into out; false when none is kept.
    bool Take(T& out) {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_spares.empty())
            return false;
        out = std::move(m_spares.back());
        m_spares.pop_back();
        return true;
    }
    // Keeps it while under the bound; past it, it is left to its owner to free.
    void Give(T& item) {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_spares.size() < m_most)
            m_spares.push_back(std::move(item));
    }

private:
    std::mutex m_lock;
    std::vector<T> m_spares;
    size_t m_most;
};
