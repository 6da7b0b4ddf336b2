#include "framework/result.h"
#include "services/registry.h"
#include "services/settings_backend.h"
#include "services/settings_paths.h"
#include "update/server_address.h"

#include <gtest/gtest.h>

namespace {

using NUpdate::EServerAddress;

TEST(ServerAddress, HttpsAnywhereHttpOnlyOnLoopback) {
    const struct {
        const char* address;
        EServerAddress expected;
    } cases[] = {
        {"", EServerAddress::Empty},
        {"   ", EServerAddress::Empty},
        {"https://updates.example.org", EServerAddress::Accepted},
        {"  https://updates.example.org/quillmere/  ", EServerAddress::Accepted},
        {"HTTPS://updates.example.org:8443", EServerAddress::Accepted},
        {"http://127.1.2.3", EServerAddress::Accepted},
        {"http://[::1]:8080/mirror", EServerAddress::Accepted},
        {"http://localhost", EServerAddress::Accepted},
        {"http://LocalHost:80", EServerAddress::Accepted},
        {"http://updates.example.org", EServerAddress::NotHttps},
        {"http://0.0.0.0:8080", EServerAddress::NotHttps},
        {"http://localhost.example.org", EServerAddress::NotHttps},
        {"http://127.0.0.1.example.org", EServerAddress::NotHttps},
        {"ftp://127.0.0.1", EServerAddress::Invalid},
        {"file:///etc/passwd", EServerAddress::Invalid},
        {"updates.example.org", EServerAddress::Invalid},
        {"https://updates.example.org/?x=1", EServerAddress::Invalid},
        {"https://user:secret@updates.example.org", EServerAddress::Invalid},
        {"https://exa mple.org", EServerAddress::Invalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NUpdate::CheckServerAddress(QString::fromUtf8(c.address)), c.expected)
            << c.address;
}

TEST(ServerAddress, ResourcesKeepTheServersPath) {
    const struct {
        const char* server;
        const char* resource;
        const char* expected;
    } cases[] = {
        {"https://example.org", "/releases/version.txt",
         "https://example.org/releases/version.txt"},
        {"https://example.org/", "/releases/version.txt",
         "https://example.org/releases/version.txt"},
        {"https://example.org/quillmere//", "/releases/version.txt",
         "https://example.org/quillmere/releases/version.txt"},
        {"http://127.0.0.1:9000/m", "/api/codepagerequest.php?codepage=2084",
         "http://127.0.0.1:9000/m/api/codepagerequest.php?codepage=2084"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            NUpdate::ServerResource(QString::fromUtf8(c.server), QString::fromUtf8(c.resource))
                .toString(),
            QString::fromUtf8(c.expected))
            << c.server;
}

TEST(ServerAddress, IsStoredTrimmedAndReadBack) {
    NSettings::CMemoryBackend settings;
    const NSettings::CScopedBackend scope(settings);
    EXPECT_EQ(NUpdate::ReadUpdateServer(), QString());
    EXPECT_EQ(NUpdate::WriteUpdateServer(QStringLiteral("  https://example.org  ")), NResult::kOk);
    EXPECT_EQ(NUpdate::ReadUpdateServer(), QStringLiteral("https://example.org"));
    std::u16string stored;
    ASSERT_EQ(NSettings::ReadString(NSettings::kUpdateServerPath, stored), NResult::kOk);
    EXPECT_EQ(stored, u"https://example.org");
    // A value of another type is no server.
    ASSERT_EQ(NSettings::WriteDword(NSettings::kUpdateServerPath, 7), NResult::kOk);
    EXPECT_EQ(NUpdate::ReadUpdateServer(), QString());
}

} // namespace
