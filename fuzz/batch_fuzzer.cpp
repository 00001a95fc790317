// libFuzzer entry for the batch reader of `estimate --batch`: the first two bytes choose a read
// size from 1 byte to 64 KiB, the rest is the input. Read in pieces of that size, it must give
// the same requests and the same refusal as a reading of the whole input at once, written here
// line by line from the rules of the format.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "BatchReader.h"
#include "EstimateText.h"

namespace {

// One thing the reader gives: a request's indices, a refusal, or the end.
struct Event {
    std::string text;
    bool operator==(const Event&) const = default;
};

std::string RequestText(const EstimateRequest& r) {
    char sz[160];
    std::snprintf(sz, sizeof sz, "request %d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", r.nVideoStandard,
                  r.nVideoCodec, r.nResolution, r.nQuality, r.nFps, r.nIGap, r.nYear, r.nMonth,
                  r.nDay, r.nHour, r.nMinute);
    return sz;
}

// The whole input at once: lines end at "\n", one "\r" before it goes, lines of spaces and tabs
// are skipped, a line over the limit is refused, the first refusal ends the reading.
std::vector<Event> ReadWhole(std::string_view input) {
    std::vector<Event> events;
    long long nLine = 0;
    while (!input.empty()) {
        const std::size_t nEnd = input.find('\n');
        std::string_view line = input.substr(0, nEnd);
        input.remove_prefix(nEnd == std::string_view::npos ? input.size() : nEnd + 1);
        ++nLine;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        const std::string strPlace = "line " + std::to_string(nLine) + ": ";
        if (line.size() > kMaxIndexListLength) {
            events.push_back({"refusal " + strPlace + "longer than " +
                              std::to_string(kMaxIndexListLength) + " characters"});
            return events;
        }
        EstimateRequest request;
        std::string strReason;
        if (!ParseIndexList(line, request, strReason) || !CheckIndices(request, strReason)) {
            events.push_back({"refusal " + strPlace + strReason});
            return events;
        }
        events.push_back({RequestText(request)});
    }
    events.push_back({"end"});
    return events;
}

std::vector<Event> ReadInPieces(std::string_view input, std::size_t nReadSize) {
    std::istringstream in{std::string(input)};
    CBatchReader reader(in, nReadSize);
    std::vector<Event> events;
    EstimateRequest request;
    std::string strRefusal;
    while (true) {
        switch (reader.Next(request, strRefusal)) {
            case CBatchReader::Item::Request:
                events.push_back({RequestText(request)});
                continue;
            case CBatchReader::Item::Refusal:
                events.push_back({"refusal " + strRefusal});
                return events;
            case CBatchReader::Item::End:
                events.push_back({"end"});
                return events;
            case CBatchReader::Item::ReadError:
                events.push_back({"read error"});
                return events;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t nReadSize = 1 + (data[0] | (std::size_t{data[1]} << 8));
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::vector<Event> expected = ReadWhole(input);
    const std::vector<Event> got = ReadInPieces(input, nReadSize);
    if (got == expected) return 0;
    std::fprintf(stderr, "batch reader: reads of %zu bytes differ from the whole input\n",
                 nReadSize);
    for (std::size_t i = 0; i < std::max(got.size(), expected.size()); ++i) {
        std::fprintf(stderr, "%zu: expected %s\n   got      %s\n", i,
                     i < expected.size() ? expected[i].text.c_str() : "(nothing)",
                     i < got.size() ? got[i].text.c_str() : "(nothing)");
    }
    std::abort();
}
