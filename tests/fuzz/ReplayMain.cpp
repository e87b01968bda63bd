// Runs a fuzz target over files and folders of inputs, as libFuzzer's -runs=0
// does, for compilers without libFuzzer. Stops at the first input the target
// does not survive, as libFuzzer does.
#include "FuzzTarget.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> inputsIn(const fs::path& argument)
{
    if (!fs::is_directory(argument))
        return {argument};
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(argument)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}

int main(int argc, char** argv)
{
    // Targets may change the working folder.
    std::vector<fs::path> arguments;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-')
            arguments.push_back(fs::absolute(argv[i]));
    }
    std::size_t replayed = 0;
    for (const fs::path& argument : arguments) {
        for (const fs::path& file : inputsIn(argument)) {
            std::ifstream stream(file, std::ios::binary);
            if (!stream) {
                std::cerr << "cannot read " << file << "\n";
                return 1;
            }
            const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
            std::cerr << "Running: " << file.string() << "\n";
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    std::cerr << "Replayed " << replayed << " inputs\n";
    return replayed == 0 ? 1 : 0;
}
