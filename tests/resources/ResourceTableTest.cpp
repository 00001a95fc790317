// The program's embedded resources are found by number, in the form the window layer expects.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "CString.h"
#include "Resource.h"
#include "ResourceIds.h"

namespace {

// Low byte first. The index is not checked, so callers must make sure that both bytes exist.
std::uint16_t Le16(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t Le32(std::span<const unsigned char> b, std::size_t at) {
    // Widening before the shift keeps a high half of 0x8000 or more from overflowing a signed int.
    return Le16(b, at) | (static_cast<std::uint32_t>(Le16(b, at + 2)) << 16);
}

// The height is that of the picture alone, not the doubled one in the bitmap header.
struct IconImage {
    int nWidth, nHeight, nBitCount;
};

// Reads the directory of an .ico file, checking that each image it names lies inside the data
// and is a 16-colour bitmap whose header agrees with the directory.
std::vector<IconImage> ReadIconDirectory(std::span<const unsigned char> ico) {
    // Broken structure gives an empty list, which the caller sees as a wrong count; a disagreeing
    // header field is reported, but reading goes on.
    std::vector<IconImage> images;
    if (ico.size() < 6 || Le16(ico, 0) != 0 || Le16(ico, 2) != 1) return images;
    const int count = Le16(ico, 4);
    for (int i = 0; i < count; ++i) {
        // Entries of 16 bytes follow the 6-byte header, so the second starts at 22.
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        if (entry + 16 > ico.size()) return {};
        // The directory has one byte per dimension, in which 0 stands for 256.
        const int w = ico[entry] ? ico[entry] : 256;
        const int h = ico[entry + 1] ? ico[entry + 1] : 256;
        const std::uint32_t size = Le32(ico, entry + 8), offset = Le32(ico, entry + 12);
        // The sum is made in 64 bits so that a large offset cannot wrap round and pass. At least
        // 40 bytes are required because the header fields are read next.
        if (offset + std::uint64_t{size} > ico.size() || size < 40) return {};
        const auto dib = ico.subspan(offset, size);
        EXPECT_EQ(Le32(dib, 0), 40u) << "image " << i << " is not a plain bitmap";
        EXPECT_EQ(static_cast<int>(Le32(dib, 4)), w);
        // The bitmap header counts the colour rows and the mask rows together.
        EXPECT_EQ(static_cast<int>(Le32(dib, 8)), 2 * h) << "colour and mask heights";
        const int bits = Le16(dib, 14);
        // Header, palette, 4-bit rows and 1-bit mask rows, each row padded to 4 bytes.
        const std::size_t expected = 40 + 4 * (std::size_t{1} << bits) +
                                     h * (((w * bits + 31) / 32) * 4) + h * (((w + 31) / 32) * 4);
        // A 32x32 image of 4 bits takes 40 + 64 + 512 + 128 = 744 bytes, and a 16x16 one 40 + 64 +
        // 128 + 64 = 296.
        EXPECT_EQ(size, expected) << "image " << i << " of " << w << "x" << h;
        images.push_back({w, h, bits});
    }
    return images;
}

TEST(ResourceTable, WindowIconsHaveTheirSizesInSixteenColours) {
    struct Case {
        UINT nID;
        std::vector<int> sizes;
    };
    // Sizes are listed in directory order, so swapping the images in the file fails the test.
    for (const Case& c : {Case{IDR_MAINFRAME, {32}}, Case{IDI_ABOUT, {32, 16}}}) {
        SCOPED_TRACE(c.nID);
        const auto images = ReadIconDirectory(CResourceTable::Find(ResourceKind::Icon, c.nID));
        // Must stop on a wrong count, because the loop indexes both lists together.
        ASSERT_EQ(images.size(), c.sizes.size());
        for (std::size_t i = 0; i < images.size(); ++i) {
            EXPECT_EQ(images[i].nWidth, c.sizes[i]);
            EXPECT_EQ(images[i].nHeight, c.sizes[i]);
            EXPECT_EQ(images[i].nBitCount, 4);
        }
    }
}

TEST(ResourceTable, LookupIsByKindAndNumber) {
    EXPECT_TRUE(CResourceTable::Find(ResourceKind::Icon, 130).empty());
    // This number does exist as an icon, so a match on the number alone would be wrong; the next
    // line tries the reverse.
    EXPECT_TRUE(CResourceTable::Find(ResourceKind::String, IDR_MAINFRAME).empty());
    EXPECT_TRUE(CResourceTable::Find(ResourceKind::Icon, IDS_ABOUTBOX).empty());
}

TEST(StringResource, AboutEntryTextLoadsFromTheProgramModule) {
    const HINSTANCE hModule = AfxFindStringResourceHandle(IDS_ABOUTBOX);
    ASSERT_NE(hModule, nullptr);
    // The string must come from the same module that is used for resources by default.
    EXPECT_EQ(hModule, AfxGetResourceHandle());
    CString text;
    EXPECT_TRUE(text.LoadString(hModule, IDS_ABOUTBOX));
    EXPECT_EQ(text, "关于 Quorvex(&A)...");
    // The overload without a module has to find the same text by itself.
    CString viaId;
    EXPECT_TRUE(viaId.LoadString(IDS_ABOUTBOX));
    EXPECT_EQ(viaId, text);
}

TEST(StringResource, MissingStringLeavesTextAsItWas) {
    // A dialog's number has no string behind it, so the search yields no module.
    EXPECT_EQ(AfxFindStringResourceHandle(IDD_QUORVEX_DIALOG), nullptr);
    struct Case {
        HINSTANCE hModule;
        UINT nID;
    };
    // Two separate causes of failure: a good module without that string, and no module for a
    // string that exists.
    for (const Case& c :
         {Case{AfxGetResourceHandle(), IDD_QUORVEX_DIALOG}, Case{nullptr, IDS_ABOUTBOX}}) {
        CString text("kept");
        EXPECT_FALSE(text.LoadString(c.hModule, c.nID)) << c.nID;
        EXPECT_EQ(text, "kept") << c.nID;
    }
}

TEST(StringResource, TextWithoutTerminatorAndReplacement) {
    static const char kNoNul[] = {'a', 'b'};
    // The size passed is 2 with no terminator, so the text's length has to come from the size.
    CResourceTable::Register(ResourceKind::String, 900, kNoNul, sizeof kNoNul);
    CString text;
    EXPECT_TRUE(text.LoadString(900));
    EXPECT_EQ(text, "ab");
    static const char kOther[] = "xyz";
    // Registering the same kind and number again replaces the entry. This size is 4, terminator
    // included, yet the text must still equal the three letters.
    CResourceTable::Register(ResourceKind::String, 900, kOther, sizeof kOther);
    EXPECT_TRUE(text.LoadString(900));
    EXPECT_EQ(text, "xyz");
}

}  // namespace
