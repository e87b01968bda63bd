/*
 * A loopback HTTP service for tests: the listener calls answer on its own thread for each
 * connection, which records the request and routes it by its request line to the SOAP lookup
 * answer or the picture answer. Tests fill the album, list and picture-address tables and pick
 * misbehaviours through the public setters. Those setters take the same mutex as the answers, so
 * settings can change while requests are being served. Lookup replies are SOAP envelopes built
 * from the tables. Picture replies are generated images cached per ASIN, then sent whole, cut,
 * padded, redirected or held open. Hooks are copied out under the lock and run without it.
 */
#include "support/AlbumService.h"

#include "support/JpegFiles.h"
#include "support/TestFiles.h"

#include <poll.h>
#include <sys/socket.h>

#include <tinyxml.h>

#include <chrono>
#include <functional>

namespace {

// How often holdOpen checks for a hang-up when it sends nothing; when it trickles bytes it checks
// every trickle interval instead.
constexpr int pollIntervalMs = 20;
constexpr int trickleIntervalMs = 10;
// Bytes sent every trickle interval: 100 and 2000 bytes a second.
constexpr std::size_t tricklingBytes = 1;
constexpr std::size_t streamingBytes = 20;
// The upper bound on any held-open connection, so a client that never hangs up still frees the
// service thread after this long.
constexpr auto longestHold = std::chrono::seconds(30);
// The cap passed to LoopbackListener::receive for one whole request.
constexpr std::size_t maxRequestBytes = 1024 * 1024;
// Announced as the Content-Length of oversized replies, which then send no body at all.
const std::string announcedHugeLength = "67108864";
// Under every cap: the client waits for the rest.
const std::string announcedLength = "1000000";
// Bound to the SOAP-ENV prefix in every envelope this service writes.
const std::string soapNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
// The listener's static send, bound here so the helpers below call it without the class name; its
// result is tested as success.
constexpr auto sendAll = &LoopbackListener::sendAll;

// Builds only the status line and headers, always with Connection: close; extra goes in as is, so
// it must carry its own CRLF. Statuses below 300 read OK and every other status reads Failed, so
// the redirect is sent as "302 Failed". The length is a string so that replies can announce more
// than they send.
std::string head(int status, const std::string& contentType, const std::string& length,
    const std::string& extra = "")
{
    return "HTTP/1.1 " + std::to_string(status) + (status < 300 ? " OK" : " Failed") + "\r\nContent-Type: "
        + contentType + "\r\nContent-Length: " + length + "\r\n" + extra + "Connection: close\r\n\r\n";
}

std::string reply(int status, const std::string& contentType, const std::string& body)
{
    // Unlike head alone, this announces the body's true byte count.
    return head(status, contentType, std::to_string(body.size())) + body;
}

// Markup as entities; control characters as character references, which
// the game's parser reads back as the characters themselves.
std::string escape(const std::string& text)
{
    std::string escaped;
    // Bytes 0x80 and above stay out of the control range through the unsigned cast, so UTF-8 text
    // passes through unchanged; a tab becomes "&#9;".
    for (const char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (static_cast<unsigned char>(c) < 0x20)
            escaped += "&#" + std::to_string(static_cast<int>(c)) + ";";
        else
            escaped += c;
    }
    return escaped;
}

std::string element(const std::string& name, const std::string& text)
{
    // Only the text is escaped; the element name is written as given.
    return "<" + name + ">" + escape(text) + "</" + name + ">";
}

std::string envelope(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"" + soapNamespace
        + "\"><SOAP-ENV:Body>" + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string response(const std::string& operation, const std::string& content)
{
    // For example, "ItemLookup" yields an ItemLookupResponse element holding a fixed
    // OperationRequest followed by the content.
    return envelope("<" + operation + "Response><OperationRequest><RequestId>1</RequestId></OperationRequest>"
        + content + "</" + operation + "Response>");
}

// The texts of every element of that name, in document order.
void collectTexts(const TiXmlElement* parent, const std::string& name, std::vector<std::string>& texts)
{
    // Depth first: a matching element's own descendants are searched too, names are compared whole
    // with any prefix, and an empty element contributes "".
    for (const TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child->ValueStr() == name)
            texts.push_back(child->GetText() ? child->GetText() : "");
        collectTexts(child, name, texts);
    }
}

std::vector<std::string> textsOf(const std::string& xml, const std::string& name)
{
    TiXmlDocument document;
    // A parse error or a missing root yields an empty list, so a body that is not XML counts as
    // holding no lookup.
    document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    std::vector<std::string> texts;
    if (!document.Error() && document.RootElement())
        collectTexts(document.RootElement(), name, texts);
    return texts;
}

std::uint32_t colourOf(const std::string& asin)
{
    // The low 24 bits of the ASIN's hash, so the same ASIN always gets the same colour within one
    // run.
    return static_cast<std::uint32_t>(std::hash<std::string>()(asin) & 0xFFFFFF);
}

std::string pictureOf(const AlbumService::Album& album)
{
    const std::uint32_t colour = colourOf(album.asin);
    // Kinds not listed here, including those answerPicture later cuts or pads, get a plain square
    // JPEG of pictureSide. cmyk and grey differ only in component count (4 and 1). huge ignores
    // pictureSide, and png sets the top byte so its pixels are opaque.
    switch (album.picture) {
    case AlbumService::Picture::cmyk: return jpegImage(album.pictureSide, album.pictureSide, colour, 4);
    case AlbumService::Picture::grey: return jpegImage(album.pictureSide, album.pictureSide, colour, 1);
    case AlbumService::Picture::huge: return withFrameSize(jpegImage(16, 16, colour), 20000, 20000);
    case AlbumService::Picture::png: return pngImage(album.pictureSide, album.pictureSide, 0xFF000000 | colour);
    default: return jpegImage(album.pictureSide, album.pictureSide, colour);
    }
}

// Waits until the client hangs up (or the service stops), sending that many
// bytes every trickle interval.
void holdOpen(int connection, const LoopbackListener& listener, std::size_t bytesPerInterval)
{
    const auto until = std::chrono::steady_clock::now() + longestHold;
    const std::string bytes(bytesPerInterval, '<');
    char buffer[256];
    // Each pass sends the filler, if any, then waits up to one interval for input. A readable
    // socket whose recv gives zero or an error means the client closed, which ends the hold, while
    // data the client sends is read and dropped. With no filler, the loop only watches for the
    // hang-up.
    while (!listener.stopping() && std::chrono::steady_clock::now() < until) {
        if (!bytes.empty() && !sendAll(connection, bytes))
            return;
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, bytes.empty() ? pollIntervalMs : trickleIntervalMs) > 0
            && ::recv(connection, buffer, sizeof(buffer), 0) <= 0)
            return;
    }
}

}

AlbumService::AlbumService()
    : listener([this](int connection) { answer(connection); })
{
}

std::string AlbumService::endpoint() const
{
    return listener.endpoint();
}

std::string AlbumService::pictureUrl(const std::string& asin) const
{
    return "http://" + endpoint() + "/pictures/" + asin + ".jpg";
}

void AlbumService::addAlbum(const Album& album)
{
    std::lock_guard<std::mutex> lock(mutex);
    albums[album.asin] = album;
    // Dropping the cached picture makes the next picture request render the replaced album's
    // settings afresh.
    pictures.erase(album.asin);
}

void AlbumService::pointPictureAt(const std::string& asin, const std::string& address)
{
    std::lock_guard<std::mutex> lock(mutex);
    pictureAddresses[asin] = address;
}

void AlbumService::addList(const std::string& id, const std::vector<std::string>& asins)
{
    std::lock_guard<std::mutex> lock(mutex);
    lists[id] = asins;
}

void AlbumService::misbehave(Misbehaviour misbehaviour)
{
    std::lock_guard<std::mutex> lock(mutex);
    current = misbehaviour;
}

void AlbumService::answerListsWithEmptyItems(std::size_t count)
{
    std::lock_guard<std::mutex> lock(mutex);
    emptyListItems = count;
}

void AlbumService::beforeEachPicture(std::function<void(const std::string& asin)> work)
{
    std::lock_guard<std::mutex> lock(mutex);
    pictureHook = std::move(work);
}

void AlbumService::beforeEachLookup(std::function<void(const std::string& body)> work)
{
    std::lock_guard<std::mutex> lock(mutex);
    lookupHook = std::move(work);
}

std::vector<AlbumService::Request> AlbumService::requests() const
{
    std::lock_guard<std::mutex> lock(mutex);
    // A copy taken under the lock, so the caller can read it while the service thread keeps
    // appending.
    return received;
}

std::vector<std::string> AlbumService::requestLines() const
{
    std::vector<std::string> lines;
    for (const Request& request : requests())
        lines.push_back(request.line);
    return lines;
}

void AlbumService::answer(int connection)
{
    const auto incoming = LoopbackListener::receive(connection, maxRequestBytes);
    // When receive gives nothing, the connection gets no reply and nothing is recorded; every
    // other request is recorded before routing, so even a 404 shows up in requests().
    if (!incoming)
        return;
    const Request request{incoming->line(), incoming->header("user-agent"), incoming->body};
    {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(request);
    }
    // The target is everything after the first space, protocol included: "POST
    // /onca/soap?Service=X HTTP/1.1" gives "/onca/soap?Service=X HTTP/1.1", which the prefix tests
    // match. For pictures, the ASIN lies between the 10-character "/pictures/" and ".jpg", so
    // "/pictures/B01.jpg HTTP/1.1" gives "B01".
    const std::string target = request.line.substr(request.line.find(' ') + 1);
    if (target.rfind("/onca/soap", 0) == 0)
        answerLookup(connection, request.body);
    else if (target.rfind("/pictures/", 0) == 0)
        answerPicture(connection, target.substr(10, target.find(".jpg") - 10));
    else
        sendAll(connection, reply(404, "text/plain", "not found"));
}

void AlbumService::answerLookup(int connection, const std::string& body)
{
    // The misbehaviour and hook are copied under the lock and the hook runs without it, so a hook
    // may call this service's setters without locking the mutex twice. A misbehaviour the hook
    // sets reaches this switch only from the next lookup.
    Misbehaviour misbehaviour;
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard<std::mutex> lock(mutex);
        misbehaviour = current;
        hook = lookupHook;
    }
    if (hook)
        hook(body);
    switch (misbehaviour) {
    case Misbehaviour::httpError:
        sendAll(connection, reply(500, "text/plain", "Internal Server Error"));
        return;
    case Misbehaviour::soapFault:
        sendAll(connection, reply(500, "text/xml", envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
            "<faultstring>Service unavailable</faultstring></SOAP-ENV:Fault>")));
        return;
    case Misbehaviour::notXml:
        sendAll(connection, reply(200, "text/html", "<html><body>Service unavailable"));
        return;
    case Misbehaviour::neverEnds:
        // neverEnds and streams both announce 1000000 bytes and differ only in holdOpen's filler
        // rate; neither ever completes the body.
        if (sendAll(connection, head(200, "text/xml", announcedLength)))
            holdOpen(connection, listener, tricklingBytes);
        return;
    case Misbehaviour::streams:
        if (sendAll(connection, head(200, "text/xml", announcedLength)))
            holdOpen(connection, listener, streamingBytes);
        return;
    case Misbehaviour::tooDeep: {
        // 100000 opening elements, none of them ever closed.
        std::string deep;
        for (int i = 0; i < 100000; ++i)
            deep += "<a>";
        sendAll(connection, reply(200, "text/xml", envelope(deep)));
        return;
    }
    case Misbehaviour::oversized:
        if (sendAll(connection, head(200, "text/xml", announcedHugeLength)))
            holdOpen(connection, listener, 0);
        return;
    default:
        break;
    }
    // Held through parsing and sending, because the reply builders read the albums, lists, picture
    // addresses, empty-item count and current.
    std::lock_guard<std::mutex> lock(mutex);
    // A body naming both operations is answered as a list lookup; one naming neither gets a 400.
    const bool isList = !textsOf(body, "ListLookup").empty();
    if (!isList && textsOf(body, "ItemLookup").empty()) {
        sendAll(connection, reply(400, "text/plain", "no lookup in the request"));
        return;
    }
    sendAll(connection, reply(200, "text/xml", isList ? listLookupXml(body) : itemLookupXml(body)));
}

void AlbumService::answerPicture(int connection, const std::string& asin)
{
    Album album;
    std::string picture;
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The hook runs before the album is looked up and without the lock, so a hook that calls
        // addAlbum changes this very answer.
        hook = pictureHook;
    }
    if (hook)
        hook(asin);
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = albums.find(asin);
        // Unknown ASINs and albums marked missing get the same plain 404.
        if (found == albums.end() || found->second.picture == Picture::missing) {
            sendAll(connection, reply(404, "text/plain", "not found"));
            return;
        }
        album = found->second;
        // Rendered once per ASIN and reused until addAlbum replaces the album. The album and
        // picture are copied out, so the sending, which may hold for up to longestHold, happens
        // with the lock released.
        if (pictures.count(asin) == 0)
            pictures[asin] = pictureOf(album);
        picture = pictures[asin];
    }
    switch (album.picture) {
    // truncated announces the half it sends, so only the image data is short. cutOff announces the
    // whole size: a 1000-byte picture is announced as 1000 bytes, then 500 are sent.
    case Picture::truncated:
        sendAll(connection, reply(200, "image/jpeg", picture.substr(0, picture.size() / 2)));
        return;
    case Picture::cutOff:
        sendAll(connection,
            head(200, "image/jpeg", std::to_string(picture.size())) + picture.substr(0, picture.size() / 2));
        return;
    case Picture::redirectToFile:
        sendAll(connection, head(302, "text/plain", "0", "Location: file:///etc/hostname\r\n"));
        return;
    case Picture::neverEnds:
        if (sendAll(connection, head(200, "image/jpeg", announcedLength)))
            holdOpen(connection, listener, tricklingBytes);
        return;
    case Picture::oversized:
        if (sendAll(connection, head(200, "image/jpeg", announcedHugeLength)))
            holdOpen(connection, listener, 0);
        return;
    // No status line is sent at all; the connection is only held.
    case Picture::silent:
        holdOpen(connection, listener, 0);
        return;
    case Picture::cutWithEnd:
        // The two appended bytes are counted in the Content-Length.
        sendAll(connection, reply(200, "image/jpeg", picture.substr(0, picture.size() / 2) + "\xFF\xD9"));
        return;
    case Picture::trailingZeros:
        // The 64 NUL bytes are counted in the Content-Length.
        sendAll(connection, reply(200, "image/jpeg", picture + std::string(64, '\0')));
        return;
    default:
        sendAll(connection, reply(200, "image/jpeg", picture));
    }
}

std::string AlbumService::itemXml(const Album& album) const
{
    // The store page falls back to the service's own /store/ path. An address set by
    // pointPictureAt replaces the picture URL, and hasImageElement false leaves out LargeImage
    // entirely. Height is always 500 whatever pictureSide is. Callers hold the mutex, since
    // pictureAddresses is read here.
    std::string xml = "<Item>" + element("ASIN", album.asin)
        + element("DetailPageURL",
            album.storePage.empty() ? "http://" + endpoint() + "/store/" + album.asin : album.storePage);
    const auto pointed = pictureAddresses.find(album.asin);
    const std::string picture = pointed == pictureAddresses.end() ? pictureUrl(album.asin) : pointed->second;
    if (album.hasImageElement)
        xml += "<LargeImage>" + element("URL", picture) + "<Height>500</Height></LargeImage>";
    return xml + "<ItemAttributes>" + element("Artist", album.artist) + element("Title", album.title)
        + "</ItemAttributes></Item>";
}

std::string AlbumService::itemLookupXml(const std::string& body) const
{
    std::string items = "<Items><Request><IsValid>True</IsValid></Request>";
    // Ids are answered in request order: unknown ones are skipped without an error item, and a
    // repeated id repeats its item.
    for (const std::string& id : textsOf(body, "ItemId")) {
        if (const auto found = albums.find(id); found != albums.end())
            items += itemXml(found->second);
    }
    return response("ItemLookup", items + "</Items>");
}

std::string AlbumService::listLookupXml(const std::string& body) const
{
    // Only the first ListId counts; with none, the reply carries an empty ListId and no items.
    const std::vector<std::string> ids = textsOf(body, "ListId");
    const auto list = ids.empty() ? lists.end() : lists.find(ids.front());
    std::string content = "<Lists><Request><IsValid>True</IsValid></Request><List>"
        + element("ListId", ids.empty() ? "" : ids.front());
    // A nonzero empty-item count replaces the list's contents whatever the id, and no TotalPages
    // is added.
    if (emptyListItems > 0) {
        for (std::size_t i = 0; i < emptyListItems; ++i)
            content += "<ListItem/>";
        return response("ListLookup", content + "</List></Lists>");
    }
    // Numbering counts only albums found: a list of A, an unknown ASIN and B numbers A as 1 and B
    // as 2.
    int number = 0;
    for (const std::string& asin : list == lists.end() ? std::vector<std::string>() : list->second) {
        if (const auto found = albums.find(asin); found != albums.end())
            content += "<ListItem>" + element("ListItemId", std::to_string(++number)) + itemXml(found->second)
                + "</ListItem>";
    }
    // Read here rather than from answerLookup's snapshot, so it reflects a change made by the
    // lookup hook.
    if (current == Misbehaviour::lastChildNotListItem)
        content += "<TotalPages>1</TotalPages>";
    return response("ListLookup", content + "</List></Lists>");
}
