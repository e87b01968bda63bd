#pragma once

#include "engine/Display.h"

#include <cstdint>
#include <string>

namespace platform {
class GpuTexture;
}

struct TextureEntry;

// A handle to one image of the process-wide texture list. Images are shared
// by key (exact, case-sensitive) while a handle holds them; the entry goes
// with its last handle, so pictures seen once (covers, a level's art) do not
// pile up over a long session. An entry kept loaded stays until the process
// ends and is found again without touching the disk.
class Texture {
public:
    Texture() = default;
    // Gives the entry back when the handle still holds one.
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Points the handle at the entry of that key, loading the lower-cased
    // file (opaque magenta transparent) when the key is new; a new entry is
    // brightened when highlight is set. Throws std::runtime_error
    // "Cannot create texture: " + the lower-cased file name.
    void create(Display& display, std::string fileName, std::string key, bool highlight);
    // One reference less; the last one drops the entry unless it is kept
    // loaded.
    void release();

    // The picture's size in the file.
    int getWidth() const;
    int getHeight() const;
    // The size the image was made on the device.
    int getSurfaceWidth() const;
    int getSurfaceHeight() const;
    // The lower-cased file name the image was loaded from.
    const char* getKey() const;
    // The key the entry is shared under.
    std::string getShareKey() const;
    platform::GpuTexture* getGpuTexture() const;

    // Stretches the image from (x, y) over its scaled size with the quad
    // path; resultFailed when the handle holds no image.
    int draw(Display& display, float x, float y, float scaleX, float scaleY, std::uint32_t colour, float rotation,
        float topLeft, float topRight, float bottomLeft, float bottomRight) const;
    // Adds 95 to the blue, green and red of every texel, wrapping at 256.
    void makeHighlight();

    // The list itself. How many references the key's entry holds; -1 when
    // no entry has that key.
    static int referenceCount(const std::string& key);
    // The key's entry stays when no handle holds it (the preloaded
    // pictures); false when no entry has that key.
    static bool keepLoaded(const std::string& key);
    static std::size_t entryCount();
    // Drops every entry (at exit, and between tests).
    static void destroyTextureList();

private:
    TextureEntry* live() const;

    TextureEntry* entry = nullptr;
    unsigned generation = 0;
};
