#include "VoctoKit/audio/AdtsHeader.h"
#include "support/Testing.h"

namespace vocto {
namespace {

using testing::ElementsAre;

TEST(AdtsHeaderTest, FramesEveryLengthThatAPacketCanHave)
{
    EXPECT_THAT(ADTSHeader::make(7), ElementsAre(0xFF, 0xF1, 0x60, 0x40, 0x00, 0xFF, 0xFC));
    EXPECT_THAT(ADTSHeader::make(207), ElementsAre(0xFF, 0xF1, 0x60, 0x40, 0x19, 0xFF, 0xFC));
    EXPECT_THAT(ADTSHeader::make(775), ElementsAre(0xFF, 0xF1, 0x60, 0x40, 0x60, 0xFF, 0xFC));
    EXPECT_THAT(ADTSHeader::make(8191), ElementsAre(0xFF, 0xF1, 0x60, 0x43, 0xFF, 0xFF, 0xFC));
}

TEST(AdtsHeaderTest, ReadsBackAsAacLcAt16KilohertzMono)
{
    for (const int length : {7, 207, 775, 8191}) {
        const auto header = ADTSHeader::make(length);
        const auto bits = [&](int first, int count) {
            std::uint64_t all = 0;
            for (const auto byte : header)
                all = (all << 8) | byte;
            return int((all >> (56 - first - count)) & ((1U << count) - 1));
        };
        EXPECT_EQ(bits(0, 12), 0xFFF); // syncword
        EXPECT_EQ(bits(12, 1), 0); // MPEG-4
        EXPECT_EQ(bits(15, 1), 1); // no CRC
        EXPECT_EQ(bits(16, 2), 1); // AAC LC
        EXPECT_EQ(bits(18, 4), 8); // 16000 Hz
        EXPECT_EQ(bits(23, 3), 1); // one channel
        EXPECT_EQ(bits(30, 13), length);
        EXPECT_EQ(bits(43, 11), 0x7FF); // variable bit rate
        EXPECT_EQ(bits(54, 2), 0); // one raw data block
    }
}

} // namespace
} // namespace vocto
