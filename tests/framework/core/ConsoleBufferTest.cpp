// The buffer that hands a console its text: a full buffer that ends inside a UTF-8 character
// keeps the character's first bytes for the next write, since each write is converted to UTF-16
// on its own and a cut character would show as two replacement marks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "StandardStreams.h"

namespace {

// The pieces that a buffer hands over for text written in one go and then flushed.
std::vector<std::string> PiecesFor(const std::string& text) {
    std::vector<std::string> pieces;
    {
        CConsoleBuffer buffer([&pieces](std::string_view piece) {
            pieces.emplace_back(piece);
            return true;
        });
        std::ostream out(&buffer);
        out << text;
        out.flush();
        EXPECT_TRUE(out.good());
    }
    return pieces;
}

TEST(ConsoleBuffer, FullBufferNeverEndsInsideACharacter) {
    constexpr std::size_t kSize = CConsoleBuffer::kSize;
    struct Case {
        std::size_t nAscii;  // plain bytes before the character
        const char* pszChar;
        std::vector<std::size_t> pieces;  // the sizes of the writes
    };
    const Case cases[] = {
        {kSize - 1, "é", {kSize - 1, 2}},  // one byte of two would fit
        {kSize - 2, "é", {kSize}},         // fills the buffer exactly
        {kSize - 1, "€", {kSize - 1, 3}}, {kSize - 2, "€", {kSize - 2, 3}},
        {kSize - 3, "€", {kSize}},        {kSize - 1, "😀", {kSize - 1, 4}},
        {kSize - 3, "😀", {kSize - 3, 4}}, {kSize - 4, "😀", {kSize}},
        {kSize - 1, "a", {kSize}},        {kSize, "a", {kSize, 1}},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(c.nAscii, 'a') + c.pszChar;
        const std::vector<std::string> pieces = PiecesFor(text);
        std::vector<std::size_t> sizes;
        std::string joined;
        for (const std::string& piece : pieces) {
            sizes.push_back(piece.size());
            joined += piece;
        }
        EXPECT_EQ(sizes, c.pieces) << c.nAscii << " + " << c.pszChar;
        EXPECT_EQ(joined, text) << c.nAscii << " + " << c.pszChar;
    }
}

TEST(ConsoleBuffer, LongChineseTextIsWrittenInWholeCharacters) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "中文";  // 6 bytes, 30000 in all
    const std::vector<std::string> pieces = PiecesFor(text);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_EQ(piece.size() % 3, 0u) << piece.size();
        joined += piece;
    }
    EXPECT_GE(pieces.size(), 8u);
    EXPECT_EQ(joined, text);
}

// A console that takes nothing more fails the stream, so that the program reports the failed
// write instead of exiting with success.
TEST(ConsoleBuffer, RefusedWriteFailsTheStream) {
    CConsoleBuffer buffer([](std::string_view) { return false; });
    std::ostream out(&buffer);
    out << "short";
    EXPECT_TRUE(out.good());  // still in the buffer
    out.flush();
    EXPECT_TRUE(out.bad());

    std::ostream longOut(&buffer);
    longOut << std::string(3 * CConsoleBuffer::kSize, 'a');
    EXPECT_TRUE(longOut.bad());
}

}  // namespace
