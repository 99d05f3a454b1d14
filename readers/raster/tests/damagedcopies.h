// Damaged copies of a real file for the raster readers' robustness tests: the file cut short at
// about forty lengths, and about twenty copies with a run of 64 bytes overwritten.
#pragma once

#include <string>
#include <vector>

// firstMutation: where the overwritten runs start (past a header that would only be refused).
inline std::vector<std::string> MakeDamagedCopies(const std::string& bytes, size_t firstMutation)
{
    std::vector<std::string> copies;
    for (size_t n = 0; n < bytes.size(); n += bytes.size() / 40 + 1)
        copies.push_back(bytes.substr(0, n));
    for (size_t at = firstMutation; at + 64 < bytes.size(); at += bytes.size() / 20 + 1) {
        std::string mutated = bytes;
        for (size_t k = 0; k < 64; ++k)
            mutated[at + k] = static_cast<char>(mutated[at + k] * 31 + 7);
        copies.push_back(mutated);
    }
    return copies;
}
