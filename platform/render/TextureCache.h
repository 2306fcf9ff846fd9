// GPU textures kept across frames by key, remade when their source changes, freed when long unused.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

namespace engine {

template <class Key>
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache() { Clear(); }

    // The texture under `key`; `make()` builds it when it is missing or was made from another version.
    // Null when `make` fails (it is asked again next time).
    template <class Make>
    SDL_Texture* Get(const Key& key, uint64_t version, Make&& make) {
        auto it = entries_.find(key);
        if (it != entries_.end() && it->second.version != version) {
            SDL_DestroyTexture(it->second.texture);
            entries_.erase(it);
            it = entries_.end();
        }
        if (it == entries_.end()) {
            SDL_Texture* texture = make();
            if (!texture) return nullptr;
            it = entries_.emplace(key, Entry{texture, version, frame_}).first;
        }
        it->second.lastUsed = frame_;
        return it->second.texture;
    }

    // Ends a frame: textures not asked for during the last `keepFrames` frames are freed.
    void EndFrame(uint64_t keepFrames) {
        ++frame_;
        std::erase_if(entries_, [&](auto& item) {
            bool stale = frame_ - item.second.lastUsed > keepFrames;
            if (stale) SDL_DestroyTexture(item.second.texture);
            return stale;
        });
    }

    void Clear() {
        for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
        entries_.clear();
    }

private:
    struct Entry {
        SDL_Texture* texture;
        uint64_t version;
        uint64_t lastUsed;
    };
    std::map<Key, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace engine
