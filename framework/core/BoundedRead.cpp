#include "BoundedRead.h"

#include <cerrno>

#include "Platform.h"

BoundedFileRead ReadFileUpToLimit(const char* pszPath, std::size_t nLimit, std::string& text) {
    using Result = BoundedFileRead::Result;
    text.clear();
    platform::CReadFile file;
    if (!file.Open(pszPath)) return {Result::Unopened, 0};
    // A file too large is refused by its size, before any of it is read; the size may still
    // change while we read, and the limit of the read holds whatever the file does.
    if (file.SizeAtOpen() > nLimit) return {Result::TooLarge, 0};
    if (!ReadUpToLimit(text, static_cast<std::size_t>(file.SizeAtOpen()), nLimit,
                       [&file](char* p, std::size_t n) { return file.Read(p, n); })) {
        const int nErrno = errno;
        std::string().swap(text);
        return {Result::Failed, nErrno};
    }
    if (text.size() > nLimit) {
        std::string().swap(text);
        return {Result::TooLarge, 0};
    }
    return {Result::Read, 0};
}
