#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "HalvaneCore/Duplicate/DigestPipe.h"
#include "HalvaneCore/Duplicate/Sha256.h"

namespace halvane {
namespace {

std::vector<unsigned char> patterned(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (std::size_t index = 0; index < size; ++index)
        bytes[index] = static_cast<unsigned char>((index * 131 + index / 977) % 251);
    return bytes;
}

Sha256::Value digestOf(const std::vector<unsigned char> &bytes, std::size_t length)
{
    Sha256 digest;
    digest.update(bytes.data(), length);
    return digest.finish();
}

// Chunks of a megabyte are handed over from one buffer that is overwritten at once: the
// digest holds every chunk, in order, once drained and once the pipe is gone.
TEST(DigestPipeTest, HoldsEverythingFedOnceDrainedAndWhenGone)
{
    constexpr std::size_t chunk = 1024 * 1024;
    const std::vector<unsigned char> bytes = patterned(12 * chunk + 4321);
    std::vector<unsigned char> handedOver(chunk);
    const auto feedChunks = [&](DigestPipe &pipe, std::size_t from, std::size_t to) {
        for (std::size_t offset = from; offset < to; offset += chunk) {
            const std::size_t length = std::min(chunk, to - offset);
            std::memcpy(handedOver.data(), bytes.data() + offset, length);
            pipe.feed(handedOver.data(), length);
            std::memset(handedOver.data(), 0, length);
        }
    };

    Sha256 digest;
    {
        DigestPipe pipe(digest);
        feedChunks(pipe, 0, 8 * chunk);
        pipe.drain();
        Sha256 copy = digest;
        EXPECT_EQ(copy.finish(), digestOf(bytes, 8 * chunk));
        feedChunks(pipe, 8 * chunk, bytes.size());
    }
    EXPECT_EQ(digest.finish(), digestOf(bytes, bytes.size()));
}

} // namespace
} // namespace halvane
