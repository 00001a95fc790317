/*
 * Sends UTF-8 output to a console as UTF-16, while files and pipes keep the raw bytes.
 * CStandardStreams puts a CConsoleBuffer under each stream whose handle is a console. Characters
 * gather there until the buffer is full (overflow) or the stream is flushed (sync), and both paths
 * end in Flush, which converts and writes them.
 */
#include "WindowsConsole.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "WideText.h"

namespace {
// A console handle, or null when the stream goes to a file or a pipe.
HANDLE ConsoleOf(DWORD nStdHandle) {
    const HANDLE h = ::GetStdHandle(nStdHandle);
    DWORD mode = 0;
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return nullptr;
    // The NUL device is a character file too, so GetConsoleMode has the last word.
    if (::GetFileType(h) != FILE_TYPE_CHAR || !::GetConsoleMode(h, &mode)) return nullptr;
    return h;
}

// How many of the n bytes at p form whole UTF-8 characters; the rest wait for the next write.
std::size_t WholeCharacters(const char* p, std::size_t n) {
    // Looks for the last lead byte. Three continuation bytes in a row end a four-byte character or
    // belong to none, so the search stops there. With E2 82 at the end, back reaches 2, the length
    // 3 exceeds it, and both bytes wait.
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(p[n - back]);
        if ((c & 0xC0) == 0x80) continue;
        const std::size_t nLength = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return nLength > back ? n - back : n;
    }
    return n;
}
}  // namespace

CConsoleBuffer::CConsoleBuffer(void* hConsole) : m_hConsole(hConsole) {
    setp(m_buffer, m_buffer + sizeof m_buffer);
}

CConsoleBuffer::~CConsoleBuffer() {
    Flush();
}

CConsoleBuffer::int_type CConsoleBuffer::overflow(int_type ch) {
    if (!Flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

int CConsoleBuffer::sync() {
    return Flush() ? 0 : -1;
}

bool CConsoleBuffer::Flush() {
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    // A full buffer may end inside a character: keep its first bytes for the next write.
    const std::size_t nWhole = pptr() == epptr() ? WholeCharacters(pbase(), n) : n;
    const std::wstring wide = Utf8ToWide(std::string_view(pbase(), nWhole));
    bool bOk = true;
    for (std::size_t done = 0; done < wide.size();) {
        DWORD nWritten = 0;
        const DWORD nAsk = static_cast<DWORD>(wide.size() - done);
        // The console may take less than was asked, so the loop goes on from done; nothing written
        // counts as failure, or the loop would never end.
        if (!::WriteConsoleW(m_hConsole, wide.data() + done, nAsk, &nWritten, nullptr) ||
            nWritten == 0) {
            bOk = false;
            break;
        }
        done += nWritten;
    }
    const std::size_t nRest = n - nWhole;
    std::char_traits<char>::move(m_buffer, pbase() + nWhole, nRest);
    setp(m_buffer, m_buffer + sizeof m_buffer);
    // setp put the write position back to the start, so the kept bytes are counted in again.
    pbump(static_cast<int>(nRest));
    return bOk;
}

CStandardStreams::CStandardStreams(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    if (HANDLE h = ConsoleOf(STD_OUTPUT_HANDLE)) {
        m_pOut = std::make_unique<CConsoleBuffer>(h);
        m_pOldOut = out.rdbuf(m_pOut.get());
    }
    if (HANDLE h = ConsoleOf(STD_ERROR_HANDLE)) {
        m_pErr = std::make_unique<CConsoleBuffer>(h);
        m_pOldErr = err.rdbuf(m_pErr.get());
    }
}

CStandardStreams::~CStandardStreams() {
    // Flushed while the console buffers are still in place; the old ones go back before the
    // members are destroyed, so no stream is left with a freed buffer.
    m_out.flush();
    m_err.flush();
    if (m_pOut) m_out.rdbuf(m_pOldOut);
    if (m_pErr) m_err.rdbuf(m_pOldErr);
}
