/*
 * Keeps one process-wide list of loaded GPU images, shared by key with a reference count, and
 * handles that point into it. create either joins an existing entry or loads the file; release
 * counts down and erases the entry at zero. Every accessor goes through live, which ignores a
 * handle whose generation is older than the last destroyTextureList. Entries sit in a std::list,
 * so a handle's pointer stays valid while other entries are added or erased, and byKey lets
 * release find its entry's place.
 */
#include "engine/Texture.h"

#include "platform/GpuTexture.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <list>
#include <memory>
#include <stdexcept>
#include <unordered_map>

struct TextureEntry {
    int references = 0;
    bool keptLoaded = false;
    std::unique_ptr<platform::GpuTexture> texture;
    std::string fileName;
    std::string key;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    int imageWidth = 0;
    int imageHeight = 0;
};

namespace {

// Added to each of blue, green and red by brighten.
constexpr int highlightAmount = 95;

// Entries in load order; the index finds a key without walking the list and
// where the entry lies in it.
struct TextureList {
    std::list<TextureEntry> entries;
    std::unordered_map<std::string, std::list<TextureEntry>::iterator> byKey;
    // Moves on when the list is destroyed, so handles made before let go of
    // their entries without touching them.
    unsigned generation = 0;
};

TextureList& textureList()
{
    // A function-local static is built on first use, not at a point fixed by static initialisation
    // order.
    static TextureList list;
    return list;
}

std::string lowerCase(std::string text)
{
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::uint32_t brighten(std::uint32_t argb)
{
    std::uint32_t result = argb & 0xFF000000;
    for (int shift = 0; shift <= 16; shift += 8) {
        // For example, 0xFF102030 becomes 0xFF6F7F8F, since 0x30+95 is 0x8F, 0x20+95 is 0x7F and
        // 0x10+95 is 0x6F. A channel of 0xC0 wraps to (0xC0+0x5F)&0xFF, which is 0x1F. Higher bits
        // shifted down are masked away.
        const std::uint32_t channel = ((argb >> shift) + highlightAmount) & 0xFF;
        result |= channel << shift;
    }
    return result;
}

}

Texture::~Texture()
{
    release();
}

void Texture::create(Display& display, std::string fileName, std::string key, bool highlight)
{
    TextureList& list = textureList();
    if (const auto found = list.byKey.find(key); found != list.byKey.end()) {
        // Taken before the old one goes, so that the same key is not loaded again.
        TextureEntry& shared = *found->second;
        ++shared.references;
        // When the handle already held this same entry, its count went up first, so this release
        // only brings it back to where it was.
        release();
        entry = &shared;
        generation = list.generation;
        return;
    }
    // The old entry is given up before loading, so if the load throws, the handle holds nothing.
    release();
    platform::Size info;
    // The name as written finds the file at once; the lower-cased name is
    // only what the entry is known by.
    auto loaded = display.loadTexture(fileName, info);
    std::string lowered = lowerCase(std::move(fileName));
    if (!loaded)
        throw std::runtime_error("Cannot create texture: " + lowered);
    TextureEntry& added = list.entries.emplace_back();
    added.texture = std::move(loaded);
    added.surfaceWidth = added.texture->width();
    added.surfaceHeight = added.texture->height();
    added.imageWidth = info.width;
    added.imageHeight = info.height;
    added.references = 1;
    added.fileName = std::move(lowered);
    added.key = std::move(key);
    // std::prev of end is the element just emplaced. List iterators survive other insertions and
    // erasures, so the map can keep it.
    list.byKey.emplace(added.key, std::prev(list.entries.end()));
    entry = &added;
    generation = list.generation;
    // Brightening edits the shared pixels, so every later handle on this key sees the highlighted
    // image.
    if (highlight)
        makeHighlight();
}

void Texture::release()
{
    TextureEntry* held = live();
    entry = nullptr;
    // A kept-loaded entry at zero references stays in the list for a later create to find. Because
    // entry is already cleared, a second release counts nothing down.
    if (!held || --held->references > 0 || held->keptLoaded)
        return;
    TextureList& list = textureList();
    const auto found = list.byKey.find(held->key);
    list.entries.erase(found->second);
    list.byKey.erase(found);
}

TextureEntry* Texture::live() const
{
    // After destroyTextureList the generations differ, so the stored pointer to an erased entry is
    // never followed.
    return entry && generation == textureList().generation ? entry : nullptr;
}

int Texture::getWidth() const
{
    const TextureEntry* held = live();
    return held ? held->imageWidth : 0;
}

int Texture::getHeight() const
{
    const TextureEntry* held = live();
    return held ? held->imageHeight : 0;
}

int Texture::getSurfaceWidth() const
{
    const TextureEntry* held = live();
    return held ? held->surfaceWidth : 0;
}

int Texture::getSurfaceHeight() const
{
    const TextureEntry* held = live();
    return held ? held->surfaceHeight : 0;
}

const char* Texture::getKey() const
{
    const TextureEntry* held = live();
    return held ? held->fileName.c_str() : "";
}

std::string Texture::getShareKey() const
{
    const TextureEntry* held = live();
    return held ? held->key : std::string();
}

platform::GpuTexture* Texture::getGpuTexture() const
{
    const TextureEntry* held = live();
    return held ? held->texture.get() : nullptr;
}

int Texture::draw(Display& display, float x, float y, float scaleX, float scaleY, std::uint32_t colour, float rotation,
    float topLeft, float topRight, float bottomLeft, float bottomRight) const
{
    const TextureEntry* held = live();
    if (!held || !held->texture)
        return resultFailed;
    platform::Rect rectangle;
    rectangle.left = static_cast<int>(x);
    rectangle.top = static_cast<int>(y);
    // This uses the scaled surface size, not the image size. A 256-wide surface at scaleX 0.5 and
    // x 10 ends at 138.
    rectangle.right = static_cast<int>(held->surfaceWidth * scaleX + rectangle.left);
    rectangle.bottom = static_cast<int>(held->surfaceHeight * scaleY + rectangle.top);
    display.drawQuad(held->texture.get(), rectangle, colour, rotation, held->fileName, topLeft, topRight, bottomLeft,
        bottomRight);
    return resultOk;
}

void Texture::makeHighlight()
{
    TextureEntry* held = live();
    if (!held || !held->texture)
        return;
    // The pixels kept in memory are the surface.
    platform::Image& pixels = held->texture->pixels();
    for (int row = 0; row < pixels.height(); ++row) {
        for (int column = 0; column < pixels.width(); ++column)
            pixels.setPixel(column, row, brighten(pixels.pixel(column, row)));
    }
    held->texture->pixelsChanged();
}

int Texture::referenceCount(const std::string& key)
{
    const TextureList& list = textureList();
    const auto found = list.byKey.find(key);
    return found == list.byKey.end() ? -1 : found->second->references;
}

bool Texture::keepLoaded(const std::string& key)
{
    TextureList& list = textureList();
    const auto found = list.byKey.find(key);
    if (found == list.byKey.end())
        return false;
    found->second->keptLoaded = true;
    return true;
}

std::size_t Texture::entryCount()
{
    return textureList().entries.size();
}

void Texture::destroyTextureList()
{
    TextureList& list = textureList();
    list.byKey.clear();
    list.entries.clear();
    // Bumping the generation turns every existing handle into an empty one, so their later release
    // and destructor touch nothing.
    ++list.generation;
}
