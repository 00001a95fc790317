#include <iostream>

#include "CliApp.h"

#ifdef _WIN32
#include <string>
#include <vector>

#include "WideText.h"
#include "WindowsConsole.h"

// Windows hands the arguments over as UTF-16; the program works in UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::ios::sync_with_stdio(false);
    const CStandardStreams streams(std::cout, std::cerr);
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(WideToUtf8(argv[i]));
    std::vector<const char*> pointers;
    for (const std::string& a : args) pointers.push_back(a.c_str());
    pointers.push_back(nullptr);
    return RunQuorvexCli(argc, pointers.data(), std::cin, std::cout, std::cerr);
}
#else
int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return RunQuorvexCli(argc, argv, std::cin, std::cout, std::cerr);
}
#endif
