#pragma once

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <cstddef>
#include <string>
#include <vector>

// The best scores of every profile on this computer, highest first. It
// starts with six made-up players; a score is entered whatever it is, and
// only the best ten are kept.
class HighScores {
public:
    // One entry: the profile's name (may be empty) and its score.
    class HighScore {
    public:
        std::string name;
        int score = 0;

        template <class Archive>
        void serialize(Archive& archive, unsigned int version)
        {
            refuseNewerVersion(version, "HighScore");
            archive & name;
            archive & score;
        }
    };

    static constexpr std::size_t maxEntries = 10;

    HighScores();

    // The entry goes below every entry with the same score or more; the
    // table is then cut to the best ten.
    void insert(const std::string& name, int score);
    std::size_t size() const { return table.size(); }
    const std::string& nameAt(std::size_t index) const { return table.at(index).name; }
    int scoreAt(std::size_t index) const { return table.at(index).score; }

    // Reading takes the file's entries as they are, in its order.
    template <class Archive>
    void serialize(Archive& archive, unsigned int version)
    {
        refuseNewerVersion(version, "HighScores");
        archive & table;
    }

private:
    // boost reads a newer file as if it were this version: refuse it.
    static void refuseNewerVersion(unsigned int version, const char* className)
    {
        if (version > 0)
            throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version,
                className);
    }

    void fillDefaults();

    std::vector<HighScore> table;
};
