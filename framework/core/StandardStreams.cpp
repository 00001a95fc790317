/*
 * Puts a collecting buffer under each of two output streams that is a console; a stream that is
 * not keeps its own. Characters gather in the put area until it fills or the stream is flushed,
 * and both paths end in Flush, which calls the platform's console writer. Destruction flushes and
 * then undoes the swap.
 */
#include "StandardStreams.h"

#include <ostream>
#include <string>
#include <utility>

#include "Platform.h"
#include "Utf8Text.h"

namespace {
std::unique_ptr<CConsoleBuffer> ConsoleBufferFor(platform::StandardStream stream) {
    if (!platform::IsConsole(stream)) return nullptr;
    return std::make_unique<CConsoleBuffer>(
        [stream](std::string_view text) { return platform::WriteConsoleText(stream, text); });
}
}  // namespace

CConsoleBuffer::CConsoleBuffer(Writer write) : m_write(std::move(write)) {
    setp(m_buffer, m_buffer + kSize);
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
    const std::size_t nWhole = pptr() == epptr() ? Utf8SafeCut(pbase(), n) : n;
    // The bytes handed over leave the buffer even when the writer fails; only the result tells. If
    // 4096 bytes end in E2 82, 4094 are written and 2 move to the front.
    const bool bOk = nWhole == 0 || m_write(std::string_view(pbase(), nWhole));
    const std::size_t nRest = n - nWhole;
    std::char_traits<char>::move(m_buffer, pbase() + nWhole, nRest);
    setp(m_buffer, m_buffer + kSize);
    pbump(static_cast<int>(nRest));
    return bOk;
}

CStandardStreams::CStandardStreams(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {
    platform::SetBinaryStandardStreams();
    if ((m_pOut = ConsoleBufferFor(platform::StandardStream::Output)))
        m_pOldOut = out.rdbuf(m_pOut.get());
    if ((m_pErr = ConsoleBufferFor(platform::StandardStream::Error)))
        m_pOldErr = err.rdbuf(m_pErr.get());
}

CStandardStreams::~CStandardStreams() {
    m_out.flush();
    m_err.flush();
    // The streams must let go of the console buffers before the members holding them are
    // destroyed.
    if (m_pOut) m_out.rdbuf(m_pOldOut);
    if (m_pErr) m_err.rdbuf(m_pOldErr);
}
