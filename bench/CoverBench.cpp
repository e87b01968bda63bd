// The cover pipeline: 100 pictures of 500 by 500 pixels downloaded from a
// local album service, decoded, shrunk to 115 by 115, encoded and written
// into the cover cache, set against the bare decode and resize of the same
// files, the same with the encoding, and the bare downloads.

#include "covers/AWSClient.h"
#include "covers/CoverImage.h"
#include "engine/Utilities.h"
#include "platform/HttpClient.h"
#include "support/AlbumService.h"
#include "support/TempWorkspace.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int coverCount = 100;
constexpr int pictureSide = 500;

class CoverScene {
public:
    CoverScene()
    {
        // The minimal data names the local service's endpoint and the covers folder, and is
        // written before the client is made below.
        workspace.writeMinimalData({{"aws_endpoint", service.endpoint()}, {"folder_all_covers", "covers\\"}});
        for (int i = 0; i < coverCount; ++i) {
            // For example, i = 0 gives "B10000" and i = 99 gives "B10099", so every ASIN is
            // unique.
            const std::string asin = "B" + std::to_string(10000 + i);
            service.addAlbum({asin, "Artist " + asin, "Title " + asin, pictureSide, AlbumService::Picture::normal,
                true, ""});
            asins.push_back(asin);
        }
        client = std::make_unique<AWSClient>();
        for (const std::string& asin : asins) {
            // Each picture is fetched once here and written to the current folder as its ASIN plus
            // ".jpg", so the decode benchmarks read local files and spend no time on the network.
            std::ofstream(pictureFile(asin), std::ios::binary) << platform::httpGet(service.pictureUrl(asin)).body;
        }
    }

    void storeEveryCover()
    {
        // Each cover takes the client's whole path: download, decode, shrink, encode and write
        // into the cache.
        for (const std::string& asin : asins)
            client->downloadCover(service.pictureUrl(asin), "Artist " + asin, "Title " + asin, "rock", asin, false);
    }

    // Run between iterations, so each timed pass of the pipeline starts with no stored covers.
    void forgetCovers() { std::filesystem::remove_all(getSaveFolder() + "covers"); }

    void decodeAndShrinkEveryFile() const
    {
        for (const std::string& asin : asins) {
            CoverImage cover = CoverImage::fromJpegFile(pictureFile(asin));
            cover.shrinkToCover();
            // Keeping the width stops the compiler from dropping the decode and shrink as unused
            // work.
            benchmark::DoNotOptimize(cover.width());
        }
    }

    void decodeShrinkAndEncodeEveryFile() const
    {
        for (const std::string& asin : asins) {
            CoverImage cover = CoverImage::fromJpegFile(pictureFile(asin));
            cover.shrinkToCover();
            // Only the encoded size is kept; its use is what keeps the encoding from being
            // optimized away.
            benchmark::DoNotOptimize(cover.toJpeg(100).size());
        }
    }

    void downloadEveryPicture() const
    {
        for (const std::string& asin : asins)
            benchmark::DoNotOptimize(platform::httpGet(service.pictureUrl(asin)).body.size());
    }

private:
    static std::string pictureFile(const std::string& asin) { return asin + ".jpg"; }

    AlbumService service;
    TempWorkspace workspace;
    std::vector<std::string> asins;
    std::unique_ptr<AWSClient> client;
};

void CoverPipeline(benchmark::State& state)
{
    // The scene is built outside the timed loop, so starting the service and the 100 setup
    // downloads are never measured.
    CoverScene scene;
    for (auto _ : state) {
        // The removal of the last pass's covers is left out of the measured time.
        state.PauseTiming();
        scene.forgetCovers();
        state.ResumeTiming();
        scene.storeEveryCover();
    }
    // Each iteration handles 100 covers, so the reported rate is per cover: 5 iterations count 500
    // items.
    state.SetItemsProcessed(state.iterations() * coverCount);
}

void DecodeAndShrink(benchmark::State& state)
{
    CoverScene scene;
    for (auto _ : state)
        scene.decodeAndShrinkEveryFile();
    state.SetItemsProcessed(state.iterations() * coverCount);
}

void DecodeShrinkAndEncode(benchmark::State& state)
{
    CoverScene scene;
    for (auto _ : state)
        scene.decodeShrinkAndEncodeEveryFile();
    state.SetItemsProcessed(state.iterations() * coverCount);
}

void DownloadOnly(benchmark::State& state)
{
    CoverScene scene;
    // Set beside CoverPipeline, this shows how much of the pipeline's time is the network alone.
    for (auto _ : state)
        scene.downloadEveryPicture();
    state.SetItemsProcessed(state.iterations() * coverCount);
}

BENCHMARK(CoverPipeline)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeAndShrink)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeShrinkAndEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(DownloadOnly)->Unit(benchmark::kMillisecond);

}

// Supplies main, which runs the four benchmarks registered above.
BENCHMARK_MAIN();
