// Opening, asking about and listing files through the platform seam, with names and contents
// that trip a careless implementation: Chinese and Cyrillic folder names, UTF-16 text holding
// the byte 0x1A that a text-mode read on Windows takes for the end of the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MultiLanguage.h"
#include "Platform.h"
#include "ProfileString.h"
#include "TempDir.h"

namespace {

std::filesystem::path FromUtf8(const std::string& s) {
    return std::filesystem::path(std::u8string(s.begin(), s.end()));
}

// UTF-16LE with its byte-order mark, from UTF-8 source text (the BMP is enough here).
std::string Utf16Le(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::string Lookup(const std::string& path, const char* section, const char* key) {
    char buf[300];
    AfxGetPrivateProfileString(section, key, "<default>", buf, sizeof buf, path.c_str());
    return buf;
}

TEST(PlatformFiles, Utf16TextWithByte1AIsReadToTheEnd) {
    // "К" is U+041A and "：" U+FF1A: both put the byte 0x1A into the file, before the entries
    // that follow.
    CTempDir dir;
    const std::string path = dir.Write("Russian.lang", Utf16Le(u"[String]\r\n"
                                                               u"Quorvex.Title=Калькулятор：\r\n"
                                                               u"Quorvex.Day=День\r\n"));
    EXPECT_EQ(Lookup(path, "String", "Quorvex.Title"), "Калькулятор：");
    EXPECT_EQ(Lookup(path, "String", "Quorvex.Day"), "День");
}

TEST(PlatformFiles, FolderWithChineseAndCyrillicLettersWorks) {
    CTempDir dir;
    const std::string folder = dir.Path() + "监控 Запись";
    std::filesystem::create_directory(FromUtf8(folder));
    const std::string sep(1, platform::kPathSeparator);
    dir.Write("监控 Запись/Config.ini", "[themes]\nSolution=简体中文\n");
    dir.Write("监控 Запись/简体中文.lang", "[String]\nQuorvex.Title=存储计算器\n");

    CMultiLanguage::InitLanguage((folder + sep).c_str());
    EXPECT_EQ(CMultiLanguage::s_strLanguageFile.str(), folder + sep + "简体中文.lang");
    EXPECT_EQ(CMultiLanguage::Translate("Quorvex.Title").str(), "存储计算器");

    std::vector<std::string> names;
    ASSERT_TRUE(platform::ListFolder(folder.c_str(), names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Config.ini", "简体中文.lang"}));
    CMultiLanguage::s_strLanguageFile.Empty();
}

TEST(PlatformFiles, OnlyRegularFilesOpen) {
    CTempDir dir;
    const std::string file = dir.Write("a.ini", "[S]\nk=v\n");
    const std::string folder = dir.Path() + "sub";
    std::filesystem::create_directory(FromUtf8(folder));
    const std::string missing = dir.Path() + "none.ini";

    struct Case {
        const std::string& path;
        platform::PathKind kind;
        bool bOpens;
    };
    for (const Case& c : {Case{file, platform::PathKind::RegularFile, true},
                          Case{folder, platform::PathKind::Folder, false},
                          Case{missing, platform::PathKind::Missing, false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::GetPathKind(c.path.c_str()), c.kind);
        platform::CReadFile reader;
        EXPECT_EQ(reader.Open(c.path.c_str()), c.bOpens);
    }
    EXPECT_EQ(platform::WhyUnreadable(folder.c_str()), "it is a folder");
    EXPECT_NE(platform::WhyUnreadable(missing.c_str()), "it cannot be opened");

    // Binary bytes come back unchanged: no CR LF translation, no stop at 0x1A or NUL.
    const std::string bytes(
        "a\r\nb\x1A"
        "c\0d\n",
        9);
    const std::string raw = dir.Write("raw.bin", bytes);
    platform::CReadFile reader;
    ASSERT_TRUE(reader.Open(raw.c_str()));
    char buf[64];
    const long n = reader.Read(buf, sizeof buf);
    ASSERT_EQ(n, 9);
    EXPECT_EQ(std::string(buf, 9), bytes);
    EXPECT_EQ(reader.Read(buf, sizeof buf), 0);
}

TEST(PlatformFiles, ExecutablePathNamesThisProgram) {
    const std::string path = platform::ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(platform::GetPathKind(path.c_str()), platform::PathKind::RegularFile);
    EXPECT_NE(path.find("quorvex_platform_tests"), std::string::npos) << path;
}

}  // namespace
