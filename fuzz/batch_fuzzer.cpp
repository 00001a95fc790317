// libFuzzer entry for the batch reader of `estimate --batch`. The first two bytes choose the read
// size, 1 byte to 64 KiB; the third how the input is handed over: its low 7 bits seed the
// lengths of short reads (0: every read gets what it asks for, as from a file; otherwise each
// gets a pseudo-random part of it, as from a pipe), its top bit ends the input with a failed read
// (EIO) instead of its end. The rest is the input. However it is handed over, the reader must
// give the same requests and the same refusal as a reading of the whole input at once, written
// here line by line from the rules of the format; it must announce each read (WillRead), and by
// then have given out every line that the bytes so far complete.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "BatchReader.h"
#include "EstimateText.h"

namespace {

constexpr std::size_t kAtTheEnd = SIZE_MAX;

// One thing the reader gives: a request's indices, a refusal, the end or a read error.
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

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The whole input at once: lines end at "\n", one "\r" before it goes, lines of spaces and tabs
// are skipped, a line over the limit is refused, the first refusal ends the reading. When the
// input ends in a failed read, its last line is unfinished: it is dropped and the error given,
// unless it is already sure to be refused (more bytes than the longest line and its "\r", and
// something other than spaces and tabs before its last byte). Beside each event, where in the
// input the "\n" that ends its line ends, or kAtTheEnd for one that may wait for the end of the
// input.
std::vector<Event> ReadWhole(std::string_view input, bool bFails, std::vector<std::size_t>& ends) {
    std::vector<Event> events;
    const auto add = [&](std::string text, std::size_t nEnd) {
        events.push_back({std::move(text)});
        ends.push_back(nEnd);
    };
    long long nLine = 0;
    std::size_t nAt = 0;
    while (nAt < input.size()) {
        const std::size_t nEnd = input.find('\n', nAt);
        const bool bComplete = nEnd != std::string_view::npos;
        std::string_view line = input.substr(nAt, bComplete ? nEnd - nAt : input.size() - nAt);
        nAt = bComplete ? nEnd + 1 : input.size();
        const std::size_t nLineEnd = bComplete ? nAt : kAtTheEnd;
        ++nLine;
        const std::string strPlace = "line " + std::to_string(nLine) + ": ";
        const std::string strTooLong =
            "refusal " + strPlace + "longer than " + std::to_string(kMaxIndexListLength) + " bytes";
        if (!bComplete && bFails) {
            if (line.size() > kMaxIndexListLength + 1 && !IsBlank(line.substr(0, line.size() - 1)))
                add(strTooLong, nLineEnd);
            else
                add("read error " + std::to_string(EIO), nLineEnd);
            return events;
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (IsBlank(line)) continue;
        if (line.size() > kMaxIndexListLength) {
            add(strTooLong, nLineEnd);
            return events;
        }
        EstimateRequest request;
        std::string strReason;
        if (!ParseIndexList(line, request, strReason) || !CheckIndices(request, strReason)) {
            add("refusal " + strPlace + strReason, nLineEnd);
            return events;
        }
        add(RequestText(request), nLineEnd);
    }
    add(bFails ? "read error " + std::to_string(EIO) : "end", kAtTheEnd);
    return events;
}

// The input handed over as the third byte says; before each read, the events so far must be
// those of the lines that the bytes handed over complete.
std::vector<Event> ReadInPieces(std::string_view input, std::size_t nReadSize,
                                std::uint8_t handOver, const std::vector<std::size_t>& ends) {
    std::size_t nGiven = 0;
    std::uint32_t state = handOver & 0x7F;
    bool bAnnounced = false;  // the reader said WillRead, and has not read since
    const InputReader read = [&](char* p, std::size_t n) -> long {
        if (!bAnnounced) {
            std::fprintf(stderr, "batch reader: a read after %zu bytes was not announced\n",
                         nGiven);
            std::abort();
        }
        bAnnounced = false;
        if (nGiven == input.size()) {
            if (handOver & 0x80) {
                errno = EIO;
                return -1;
            }
            return 0;
        }
        std::size_t nGive = std::min(n, input.size() - nGiven);
        if (state != 0) {
            state = state * 1103515245u + 12345u;
            nGive = 1 + (state >> 8) % nGive;
        }
        std::copy_n(input.data() + nGiven, nGive, p);
        nGiven += nGive;
        return static_cast<long>(nGive);
    };
    CBatchReader reader(read, nReadSize);
    std::vector<Event> events;
    EstimateRequest request;
    std::string strRefusal;
    while (true) {
        switch (reader.Next(request, strRefusal)) {
            case CBatchReader::Item::Request:
                bAnnounced = false;
                events.push_back({RequestText(request)});
                continue;
            case CBatchReader::Item::WillRead: {
                bAnnounced = true;
                const std::size_t nDue = static_cast<std::size_t>(
                    std::upper_bound(ends.begin(), ends.end(), nGiven) - ends.begin());
                if (events.size() != nDue) {
                    std::fprintf(stderr,
                                 "batch reader: about to read after %zu bytes with %zu lines "
                                 "given out, %zu due\n",
                                 nGiven, events.size(), nDue);
                    std::abort();
                }
                continue;
            }
            case CBatchReader::Item::Refusal:
                events.push_back({"refusal " + strRefusal});
                return events;
            case CBatchReader::Item::End:
                events.push_back({"end"});
                return events;
            case CBatchReader::Item::ReadError:
                events.push_back({"read error " + std::to_string(reader.ReadErrno())});
                return events;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::size_t nReadSize = 1 + (data[0] | (std::size_t{data[1]} << 8));
    const std::uint8_t handOver = data[2];
    const std::string_view input(reinterpret_cast<const char*>(data) + 3, size - 3);
    std::vector<std::size_t> ends;
    const std::vector<Event> expected = ReadWhole(input, handOver & 0x80, ends);
    const std::vector<Event> got = ReadInPieces(input, nReadSize, handOver, ends);
    if (got == expected) return 0;
    std::fprintf(stderr,
                 "batch reader: reads of %zu bytes (hand-over %u) differ from the whole "
                 "input\n",
                 nReadSize, handOver);
    for (std::size_t i = 0; i < std::max(got.size(), expected.size()); ++i) {
        std::fprintf(stderr, "%zu: expected %s\n   got      %s\n", i,
                     i < expected.size() ? expected[i].text.c_str() : "(nothing)",
                     i < got.size() ? got[i].text.c_str() : "(nothing)");
    }
    std::abort();
}
