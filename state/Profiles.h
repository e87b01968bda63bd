#pragma once

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <cstddef>
#include <string>
#include <vector>

// The players' profile names, in the order they were added, and the one
// that is playing ("" when none is chosen).
class Profiles {
public:
    void add(const std::string& name);
    void remove(const std::string& name);
    // Throws std::runtime_error "Invalid profile name specified." when absent.
    std::size_t indexOf(const std::string& name) const;
    bool contains(const std::string& name) const;
    std::vector<std::string> getNames() const { return names; }
    std::string currentName() const { return current; }
    // The current name while the list holds it, else "": a profile taken
    // off the list is nobody's to play.
    std::string listedCurrentName() const { return contains(current) ? current : std::string(); }
    void setCurrentName(const std::string& name) { current = name; }

    template <class Archive>
    void serialize(Archive& archive, unsigned int version)
    {
        // boost reads a newer file as if it were this version: refuse it.
        if (version > 0)
            throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version, "Profiles");
        archive & names;
        archive & current;
    }

private:
    std::vector<std::string> names;
    std::string current;
};

// A profile name becomes part of file names, so it is kept to letters,
// digits and spaces, at most this long when the player types it.
constexpr std::size_t maxProfileNameLength = 32;

bool isProfileNameCharacter(char c);
// Typed text reduced to what a profile name may hold: the allowed
// characters, cut at the maximum length.
std::string cleanProfileName(const std::string& typed);
// A name the player may create: not empty nor spaces only, only allowed
// characters, not longer than the maximum. Its spaces stay as typed.
bool isAcceptableProfileName(const std::string& name);
// A name read from a saved file that can safely become part of a file name
// in the save folder: only allowed characters (names saved by older
// versions may be longer than the typing limit, not longer than a file
// name allows). The empty name (no profile) is safe.
bool isSafeProfileFileName(const std::string& name);
