#pragma once
// The standard streams of quorvex-cli on Windows. The program writes UTF-8; a console shows it
// only when it is handed over as UTF-16 (WriteConsoleW), while a file or a pipe gets the UTF-8
// bytes unchanged, with "\n" line ends as on every other platform.
#ifdef _WIN32

#include <iosfwd>
#include <memory>
#include <streambuf>

/// A stream buffer over a console handle: collects UTF-8 and writes it as UTF-16, never
/// splitting a character between two writes.
class CConsoleBuffer : public std::streambuf {
public:
    explicit CConsoleBuffer(void* hConsole);
    ~CConsoleBuffer() override;

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    bool Flush();
    void* m_hConsole;
    char m_buffer[4096];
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

#endif
