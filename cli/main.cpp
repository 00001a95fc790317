/*
 * Starts the command line program. Both entry points end in Run, which sets up the standard
 * streams and hands over the arguments, a reader of standard input and the two outputs.
 */
#include <iostream>
#include <string>
#include <vector>

#include "CliApp.h"
#include "Platform.h"
#include "StandardStreams.h"

namespace {
int Run(int argc, const char* const* argv) {
    std::ios::sync_with_stdio(false);
    // Must outlive the call below, which writes through the buffers installed here.
    const CStandardStreams streams(std::cout, std::cerr);
    return RunQuorvexCli(
        argc, argv, [](char* p, std::size_t n) { return platform::ReadStandardInput(p, n); },
        std::cout, std::cerr);
}
}  // namespace

#ifdef _WIN32
// Windows hands the arguments over as UTF-16; the program works in UTF-8.
int wmain(int argc, wchar_t** argv) {
    const std::vector<std::string> args = platform::Utf8Arguments(argc, argv);
    std::vector<const char*> pointers;
    // The pointers refer into args, which therefore stays unchanged until Run returns.
    for (const std::string& a : args) pointers.push_back(a.c_str());
    pointers.push_back(nullptr);
    return Run(argc, pointers.data());
}
#else
int main(int argc, char** argv) {
    return Run(argc, argv);
}
#endif
