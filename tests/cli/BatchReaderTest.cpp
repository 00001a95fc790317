// The batch reader gives the same requests and the same refusal whatever its read size: each
// input is read with reads that end at every place around its long lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BatchReader.h"

namespace {

// What the reader gives, one entry per item; a request by its days and minutes, which tell the
// lines of the cases apart.
std::vector<std::string> ReadAll(const std::string& input, std::size_t nReadSize) {
    std::istringstream in(input);
    CBatchReader reader(in, nReadSize);
    std::vector<std::string> items;
    EstimateRequest request;
    std::string strRefusal;
    while (true) {
        switch (reader.Next(request, strRefusal)) {
            case CBatchReader::Item::Request:
                items.push_back("days " + std::to_string(request.nDay) + ", minutes " +
                                std::to_string(request.nMinute));
                continue;
            case CBatchReader::Item::Refusal:
                items.push_back(strRefusal);
                return items;
            case CBatchReader::Item::End:
                items.push_back("end");
                return items;
            case CBatchReader::Item::ReadError:
                items.push_back("read error");
                return items;
        }
    }
}

TEST(BatchReader, ItemsDoNotDependOnTheReadSize) {
    const std::string good = "0,0,0,0,0,0,0,0,1,0,0\n";
    const std::string longest = "0,0,0,0,0,0,0,0,2,0," + std::string(1004, '0');  // 1,024 bytes
    struct Case {
        const char* pszName;
        std::string input;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"the longest line, its CR and LF",
         good + longest + "\r\n" + good,
         {"days 1, minutes 0", "days 2, minutes 0", "days 1, minutes 0", "end"}},
        {"the longest line without a line end",
         good + longest,
         {"days 1, minutes 0", "days 2, minutes 0", "end"}},
        {"a line of blanks over the limit",
         good + std::string(1500, ' ') + "\t\r\n" + good,
         {"days 1, minutes 0", "days 1, minutes 0", "end"}},
        {"blanks over the limit at the end",
         good + std::string(1500, '\t'),
         {"days 1, minutes 0", "end"}},
        {"one byte over the limit",
         good + longest + "0\r\n" + good,
         {"days 1, minutes 0", "line 2: longer than 1024 characters"}},
        {"blanks over the limit, then a letter",
         good + std::string(1500, ' ') + "x\n" + good,
         {"days 1, minutes 0", "line 2: longer than 1024 characters"}},
        {"blanks over the limit, then a bad line",
         good + std::string(1500, ' ') + "\n0,x\n",
         {"days 1, minutes 0", "line 3: codec \"x\" is not a whole number"}},
        {"a CR inside a blank line is no blank",
         good + " \r \n" + good,
         {"days 1, minutes 0", "line 2: video standard \"<U+000D>\" is not a whole number"}},
    };
    for (const Case& c : cases) {
        for (std::size_t nReadSize = 1; nReadSize <= c.input.size() + 1; ++nReadSize) {
            // Every size near the lines' ends and a few in between.
            if (nReadSize > 40 && nReadSize % 97 != 0 && nReadSize < c.input.size() - 40) continue;
            EXPECT_EQ(ReadAll(c.input, nReadSize), c.items)
                << c.pszName << ", reads of " << nReadSize;
        }
    }
}

}  // namespace
