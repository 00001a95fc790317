/*
 * Makes a uniquely named folder, writes test files into it by prefixing the stored slash-ended
 * path, and deletes the whole tree on destruction.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

CTempDir::CTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/quorvex-test-XXXXXX";
    // mkdtemp overwrites the six X's in place, so it needs a writable, NUL-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary folder");
    m_strPath = std::string(buf.data()) + "/";
}

CTempDir::~CTempDir() {
    std::error_code ec;
    // Without owner rights on the folder, remove_all could not empty it; ec keeps file-system
    // errors from throwing out of the destructor.
    std::filesystem::permissions(m_strPath, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_strPath, ec);
}

std::string CTempDir::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = m_strPath + std::string(name);
    // Writing the same name again replaces the earlier contents.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}
