#pragma once

#include <boost/archive/text_iarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>

#include <cstddef>
#include <istream>
#include <string>

// boost's text archive reader, except that a text length or an element
// count larger than the whole input is refused before anything is
// allocated for it (a damaged count would otherwise ask for gigabytes), and
// a text cut short by the end of the input is an error rather than a
// shorter text.
class BoundedTextIArchive : public boost::archive::text_iarchive_impl<BoundedTextIArchive> {
public:
    // The limit is the size of the whole input: nothing in it can be longer.
    BoundedTextIArchive(std::istream& stream, std::size_t limit);
    ~BoundedTextIArchive() override = default;

protected:
    friend class boost::archive::detail::interface_iarchive<BoundedTextIArchive>;
    friend class boost::archive::load_access;

    using text_iarchive_impl::load;
    void load(std::string& text);
    void load(boost::serialization::collection_size_type& count);

private:
    std::size_t checkedSize(std::size_t size) const;

    std::size_t limit;
};

BOOST_SERIALIZATION_REGISTER_ARCHIVE(BoundedTextIArchive)
