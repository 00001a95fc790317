#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace {
// Paths are UTF-8 in the program; std::filesystem takes them as such only through char8_t
// (a plain std::string would be read in the Windows code page).
std::filesystem::path FromUtf8(const std::string& s) {
    return std::filesystem::path(std::u8string(s.begin(), s.end()));
}
std::string ToUtf8(const std::filesystem::path& p) {
    const std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}
}  // namespace

CTempDir::CTempDir() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path dir =
            base / ("quorvex-test-" + std::to_string(random() % 1000000000));
        std::error_code ec;
        // create_directory is false when the folder was already there: try another name.
        if (std::filesystem::create_directory(dir, ec)) {
            m_strPath = ToUtf8(dir) + "/";
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

CTempDir::~CTempDir() {
    std::error_code ec;
    std::filesystem::permissions(FromUtf8(m_strPath), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(FromUtf8(m_strPath), ec);
}

std::string CTempDir::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = m_strPath + std::string(name);
    std::ofstream out(FromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}
