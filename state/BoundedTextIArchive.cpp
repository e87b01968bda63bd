/*
 * Reads boost text archives into objects, checking each string length and collection count against
 * the size of the whole input before it is used.
 */
#include "state/BoundedTextIArchive.h"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>

namespace boost {
namespace archive {
// The boost templates are built here for this archive type, from the implementation files included
// above.
template class basic_text_iarchive<BoundedTextIArchive>;
template class text_iarchive_impl<BoundedTextIArchive>;
namespace detail {
template class archive_serializer_map<BoundedTextIArchive>;
}
}
}

namespace {

[[noreturn]] void failInput()
{
    boost::serialization::throw_exception(
        boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
}

}

BoundedTextIArchive::BoundedTextIArchive(std::istream& stream, std::size_t limit)
    : text_iarchive_impl<BoundedTextIArchive>(stream, 0)
    , limit(limit)
{
    // Reads the archive's header before any object is read.
    init();
}

std::size_t BoundedTextIArchive::checkedSize(std::size_t size) const
{
    if (size > limit)
        failInput();
    return size;
}

void BoundedTextIArchive::load(std::string& text)
{
    std::size_t size = 0;
    load(size);
    checkedSize(size);
    // Skips the one character that stands between the length and the text.
    is.get();
    // The length was checked above, so a damaged one, say 4000000000 in a 100-byte input, throws
    // before this allocates.
    text.resize(size);
    if (size == 0)
        return;
    is.read(&text[0], static_cast<std::streamsize>(size));
    if (is.fail())
        failInput();
}

void BoundedTextIArchive::load(boost::serialization::collection_size_type& count)
{
    std::size_t size = 0;
    load(size);
    count = boost::serialization::collection_size_type(checkedSize(size));
}
