#pragma once

#include "support/LoopbackListener.h"

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A small album web service on 127.0.0.1 at a free port, on a thread of its
// own: it answers the SOAP item and list lookups from a table of albums,
// serves their cover pictures, and on demand misbehaves the way a real
// service or a hostile one might. Every request is kept so tests can read
// the envelope that was sent.
class AlbumService {
public:
    enum class Picture {
        normal,
        cmyk,
        grey,
        truncated,      // a JPEG cut in half, sent as if whole
        cutOff,         // the connection closes before the announced length
        huge,           // a small file whose header claims 20000 x 20000
        redirectToFile, // 302 to a file: address
        neverEnds,      // bytes trickle until the client gives up
        oversized,      // announces 64 MB and sends nothing
        missing,        // 404
        png,            // a PNG, sent as a JPEG
        silent,         // the connection is taken, nothing is ever sent
        cutWithEnd,     // the first half with an end-of-image marker put after it
        trailingZeros,  // whole, then zero bytes of padding
    };

    struct Album {
        std::string asin;
        std::string artist;
        std::string title;
        int pictureSide = 300;
        Picture picture = Picture::normal;
        bool hasImageElement = true;
        // The store page address; the service's own page when empty.
        std::string storePage;
    };

    enum class Misbehaviour {
        none,
        httpError,            // 500 with a plain text body
        soapFault,            // 500 with a SOAP Fault
        notXml,
        lastChildNotListItem, // list replies end in another element
        neverEnds,
        streams,              // 2 KB a second, above the low-speed limit, never whole
        tooDeep,              // an envelope nested 100000 deep
        oversized,            // announces 64 MB and sends nothing
    };

    struct Request {
        std::string line;
        std::string userAgent;
        std::string body;
    };

    AlbumService();

    // "127.0.0.1:port".
    std::string endpoint() const;
    std::string pictureUrl(const std::string& asin) const;

    void addAlbum(const Album& album);
    // The replies name this address for the album's picture instead of the
    // service's own.
    void pointPictureAt(const std::string& asin, const std::string& address);
    // An unknown list id is answered with an empty list.
    void addList(const std::string& id, const std::vector<std::string>& asins);
    void misbehave(Misbehaviour misbehaviour);
    // List lookups are answered with this many empty ListItem elements and
    // nothing else in the list (5000 make a reply of 55 KB, 380000 one of
    // 4 MB); 0 answers with the lists again.
    void answerListsWithEmptyItems(std::size_t count);
    // Runs on the service's thread before each picture is answered, with the
    // album's ASIN (a test moves the manual clock on, or closes the game).
    void beforeEachPicture(std::function<void(const std::string& asin)> work);
    // Runs on the service's thread before each lookup is answered, with the
    // request's body.
    void beforeEachLookup(std::function<void(const std::string& body)> work);

    std::vector<Request> requests() const;
    // "POST /onca/soap?Service=AWSECommerceService HTTP/1.1", in order.
    std::vector<std::string> requestLines() const;

private:
    void answer(int connection);
    void answerLookup(int connection, const std::string& body);
    void answerPicture(int connection, const std::string& target);
    std::string itemXml(const Album& album) const;
    std::string itemLookupXml(const std::string& body) const;
    std::string listLookupXml(const std::string& body) const;

    mutable std::mutex mutex;
    std::map<std::string, Album> albums;
    // Each album's picture, made on first request.
    std::map<std::string, std::string> pictures;
    std::map<std::string, std::string> pictureAddresses;
    std::map<std::string, std::vector<std::string>> lists;
    Misbehaviour current = Misbehaviour::none;
    std::size_t emptyListItems = 0;
    std::function<void(const std::string&)> pictureHook;
    std::function<void(const std::string&)> lookupHook;
    std::vector<Request> received;
    // Last: it answers with the members above.
    LoopbackListener listener;
};
