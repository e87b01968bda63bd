// A reply of the album service, read as a SOAP envelope and walked the way
// the covers service walks item and list lookups.
#include "FuzzTarget.h"
#include "FuzzWorkspace.h"
#include "covers/AWSClient.h"
#include "covers/SoapError.h"
#include "covers/SoapReply.h"

#include <algorithm>
#include <stdexcept>

namespace {

// More would only repeat the same steps: each index walks the list again.
constexpr int maxListItemsWalked = 64;

AWSClient& client()
{
    fuzzWorkspace();
    static AWSClient theClient;
    return theClient;
}

// What a fetch reads of an album; any step may fail as it would there.
void readItem(const AWSClient& covers, ReplyNode item)
{
    (void)covers.getAsin(item);
    (void)covers.getArtist(item);
    (void)covers.getTitle(item);
    try {
        (void)covers.getImageUrl(item);
    } catch (const std::runtime_error&) {
    } catch (const SoapError&) {
    }
    try {
        (void)covers.getDetailPageUrlOf(item);
    } catch (const SoapError&) {
    }
}

void walkItemLookup(const AWSClient& covers, const SoapReply& reply)
{
    for (const char* asin : {"B0001", ""}) {
        try {
            readItem(covers, covers.findItem(reply, asin));
        } catch (const SoapError&) {
        }
    }
}

void walkListLookup(const AWSClient& covers, const SoapReply& reply)
{
    int count = 0;
    try {
        count = covers.countListItems(reply);
    } catch (const SoapError&) {
    }
    for (int index = 0; index < std::min(count + 1, maxListItemsWalked); ++index) {
        try {
            if (ReplyNode item = covers.getListItem(reply, index))
                readItem(covers, item);
        } catch (const SoapError&) {
        }
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const AWSClient& covers = client();
    std::unique_ptr<SoapReply> reply;
    try {
        reply = SoapReply::parse(fuzzInput(data, size));
    } catch (const SoapError&) {
        return 0;
    }
    (void)reply->hasFault();
    walkItemLookup(covers, *reply);
    walkListLookup(covers, *reply);
    return 0;
}
