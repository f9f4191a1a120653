#include "core/logging/StampCache.h"

#include <chrono>
#include <memory>

long long CurrentEpochSecond() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::function<std::string()> StampOncePerSecond(std::function<std::string()> stamp,
                                                std::function<long long()> currentSecond) {
    struct Cache {
        std::function<std::string()> stamp;
        std::function<long long()> currentSecond;
        bool filled = false;
        long long second = 0;
        std::string text;
    };
    auto cache = std::make_shared<Cache>();
    cache->stamp = std::move(stamp);
    cache->currentSecond = std::move(currentSecond);
    return [cache] {
        const long long now = cache->currentSecond();
        if (!cache->filled || now != cache->second) {
            cache->text = cache->stamp();
            cache->second = now;
            cache->filled = true;
        }
        return cache->text;
    };
}
