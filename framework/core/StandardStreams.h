#pragma once
// The standard streams of a console program. The program writes UTF-8; a Windows console shows
// it only when it is handed over as UTF-16, while a file or a pipe gets the UTF-8 bytes
// unchanged, with "\n" line ends, as on every other platform.

#include <functional>
#include <iosfwd>
#include <memory>
#include <streambuf>
#include <string_view>

/// A stream buffer that collects UTF-8 and hands it to a writer, keeping a character that a full
/// buffer cuts for the next write.
class CConsoleBuffer : public std::streambuf {
public:
    /// Takes one piece of text; false when it could not be written.
    using Writer = std::function<bool(std::string_view text)>;

    explicit CConsoleBuffer(Writer write);
    ~CConsoleBuffer() override;
    CConsoleBuffer(const CConsoleBuffer&) = delete;
    CConsoleBuffer& operator=(const CConsoleBuffer&) = delete;

    /// How many bytes the buffer collects before it writes.
    static constexpr std::size_t kSize = 4096;

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    bool Flush();
    Writer m_write;
    char m_buffer[kSize];
};

/// Prepares the process's standard streams: binary mode for files and pipes (no CR added, no
/// stop at byte 0x1A in the input), and a console buffer for stdout and stderr where they are a
/// console, for as long as the object lives.
class CStandardStreams {
public:
    CStandardStreams(std::ostream& out, std::ostream& err);
    /// Flushes and gives the streams their own buffers back.
    ~CStandardStreams();
    CStandardStreams(const CStandardStreams&) = delete;
    CStandardStreams& operator=(const CStandardStreams&) = delete;

private:
    std::ostream& m_out;
    std::ostream& m_err;
    std::streambuf* m_pOldOut = nullptr;
    std::streambuf* m_pOldErr = nullptr;
    std::unique_ptr<CConsoleBuffer> m_pOut;
    std::unique_ptr<CConsoleBuffer> m_pErr;
};
