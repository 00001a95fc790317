#pragma once

#include <string>
#include <string_view>

/// A fresh folder under the system's temporary folder, removed with everything in it when the
/// object goes, so that tests about files never see each other's leftovers.
class CTempDir {
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    /// The folder, ending in "/".
    const std::string& Path() const { return m_strPath; }
    /// Writes bytes (NULs included) to a file in the folder and returns its full path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::string m_strPath;
};
