/*
 * Checks the on-disk cache from the bottom up: how a folder object maps a file name or hash to a
 * numbered bucket, how an avatar request takes its local path from that mapping, and how the
 * services object creates and frees its caches. Temporary file names and the choice of the user's
 * cache directory are checked here too. The fixture gives each of its tests a folder object of its
 * own, whose path ends in a slash, so names are appended directly.
 */
#include "net/CacheFolder.h"

#include "TestFiles.h"
#include "net/ClientConfig.h"
#include "net/DavServices.h"
#include "net/PokerDavAvatarData.h"
#include "net/PokerDavRequestFactory.h"
#include "net/TempFileName.h"
#include "protocol/Numbers.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Works out the expected bucket apart from the class under test. A shift by 26 leaves six of the
// 32 bits, so the result runs from 000 to 063.
std::string Bucket(const std::string& name) {
    char bucket[8];
    std::snprintf(bucket, sizeof bucket, "%03u", Crc32(name.data(), name.size()) >> 26);
    return bucket;
}

class CacheFolderTest : public ::testing::Test {
protected:
    CTempFolder m_folder{"net_tests_cache"};
};

} // namespace

TEST_F(CacheFolderTest, RootGetsATrailingSlashAndMustExist) {
    const std::string root = m_folder.Path() + "avatar";
    fs::create_directory(root);
    EXPECT_EQ(CCacheFolder(root).Root(), root + "/");
    EXPECT_EQ(CCacheFolder(root + "/").Root(), root + "/");
    try {
        CCacheFolder missing(m_folder.Path() + "missing");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Directory doesn't exist - '" + m_folder.Path() + "missing'");
    }
}

TEST_F(CacheFolderTest, FilesLandInTheBucketOfTheTopSixBitsOfTheirCrc) {
    const CCacheFolder cache(m_folder.Path());
    // The values sit on the bucket edges: 0x03FFFFFF is the last hash of bucket 000 and 0x04000000
    // the first of 001.
    for (std::uint32_t hash : {0u, 0x03FFFFFFu, 0x04000000u, 0xFFFFFFFFu}) {
        char expected[8];
        std::snprintf(expected, sizeof expected, "%03u", hash >> 26);
        const std::string folder = cache.GetBucketFolder(hash);
        EXPECT_EQ(folder, m_folder.Path() + expected + "/");
        EXPECT_TRUE(fs::is_directory(folder));
    }
    EXPECT_EQ(cache.GetBucketFolder(0xFFFFFFFFu), m_folder.Path() + "063/");

    const std::string name = MakeAvatarFileName(7);
    EXPECT_EQ(name, "7.png");
    const std::string path = m_folder.Path() + Bucket(name) + "/7.png";
    // With true the path is returned only for a file that exists; with false it is returned either
    // way.
    EXPECT_EQ(cache.GetFilePath(name, true), "") << "no such file yet";
    EXPECT_TRUE(fs::is_directory(m_folder.Path() + Bucket(name))) << "bucket made anyway";
    EXPECT_EQ(cache.GetFilePath(name, false), path);
    // The temporary stream closes at the end of the statement, so the file exists before the next
    // lookup.
    std::ofstream(path) << "png";
    EXPECT_EQ(cache.GetFilePath(name, true), path);
}

TEST_F(CacheFolderTest, BucketThatCannotBeMadeIsAnError) {
    const CCacheFolder cache(m_folder.Path());
    // Hash 0 belongs to bucket 000, and a plain file of that name stops the directory from being
    // made.
    std::ofstream(m_folder.Path() + "000") << "a file where the bucket belongs";
    try {
        cache.GetBucketFolder(0);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create directory - " + m_folder.Path() + "000");
    }
}

TEST_F(CacheFolderTest, AvatarRequestFetchesThePlayersPictureIntoTheCache) {
    const CCacheFolder cache(m_folder.Path());
    // The largest 32-bit id would show as -1 if it were formatted as signed. An empty base URL
    // leaves a relative address.
    const std::pair<std::string, std::string> cases[] = {
        {"http://dav.example/store/", "http://dav.example/store/avatars/4294967295.png"},
        {"", "avatars/4294967295.png"},
    };
    for (const auto& [davUrl, url] : cases) {
        // The request's address is built from this process-wide object, so it must be set before
        // the request is created.
        ClientConfig.DavUrl = davUrl;
        const auto request =
            CPokerDavRequestFactory::Instance().CreateAvatarRequest(4294967295u, cache);
        EXPECT_EQ(request->kind, DavGet);
        EXPECT_TRUE(request->checkModified);
        EXPECT_EQ(request->url, url);
        EXPECT_EQ(request->localPath, cache.GetFilePath("4294967295.png", false));
        const auto* data = dynamic_cast<const CPokerDavAvatarData*>(request->userData.get());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->playerId, 4294967295u);
    }
    ClientConfig.DavUrl.clear();
}

TEST_F(CacheFolderTest, TempFileNamesAreNewEmptyFiles) {
    const std::string first = MakeTempFileName(m_folder.Path());
    const std::string withoutSlash = m_folder.Path().substr(0, m_folder.Path().size() - 1);
    const std::string second = MakeTempFileName(withoutSlash);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    for (const auto& path : {first, second}) {
        EXPECT_EQ(fs::path(path).filename().string().substr(0, 3), "orb");
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(fs::file_size(path), 0u);
        // The mask keeps just the permission bits; only the owner may read and write.
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    const std::string system = MakeTempFileName();
    ASSERT_FALSE(system.empty());
    EXPECT_EQ(fs::path(system).parent_path(), fs::temp_directory_path());
    // This file lies outside the fixture's folder, so the test removes it itself.
    fs::remove(system);
    EXPECT_EQ(MakeTempFileName(m_folder.Path() + "missing/"), "");
}

TEST(UserCacheFolder, FollowsTheXdgRules) {
    struct Case {
        const char* xdgCacheHome;
        const char* home;
        const char* expected;
    };
    // An absolute XDG_CACHE_HOME wins, with or without its final slash; unset, empty and relative
    // values fall back to .cache under the home directory.
    const Case cases[] = {
        {"/var/cache/u", "/home/u", "/var/cache/u/orbelle-poker/"},
        {"/var/cache/u/", "/home/u", "/var/cache/u/orbelle-poker/"},
        {nullptr, "/home/u", "/home/u/.cache/orbelle-poker/"},
        {"", "/home/u", "/home/u/.cache/orbelle-poker/"},
        {"relative/cache", "/home/u", "/home/u/.cache/orbelle-poker/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserCacheFolder(c.xdgCacheHome, c.home), c.expected)
            << (c.xdgCacheHome ? c.xdgCacheHome : "(unset)");
    // Neither argument gives an absolute path here, so there is nothing to build on.
    EXPECT_THROW(UserCacheFolder(nullptr, nullptr), std::runtime_error);
    EXPECT_THROW(UserCacheFolder("", "relative"), std::runtime_error);
}

TEST_F(CacheFolderTest, ServicesMakeTheirFoldersAndFreeThemOnClose) {
    CDavServices services;
    EXPECT_EQ(services.AvatarCache(), nullptr);
    EXPECT_EQ(services.Client(), nullptr);
    const std::string client = m_folder.Path() + "orbelle-poker/";
    // The test has not made this folder, so Open has to create it along with both levels below it.
    services.Open(client);
    ASSERT_NE(services.AvatarCache(), nullptr);
    ASSERT_NE(services.ClubBgrCache(), nullptr);
    ASSERT_NE(services.Client(), nullptr);
    EXPECT_EQ(services.AvatarCache()->Root(), client + "cache/avatar/");
    EXPECT_EQ(services.ClubBgrCache()->Root(), client + "cache/clubbgr/");
    EXPECT_TRUE(fs::is_directory(client + "cache/avatar"));
    EXPECT_TRUE(fs::is_directory(client + "cache/clubbgr"));
    services.Close();
    EXPECT_EQ(services.AvatarCache(), nullptr);
    EXPECT_EQ(services.ClubBgrCache(), nullptr);
    EXPECT_EQ(services.Client(), nullptr);

    std::ofstream(m_folder.Path() + "blocked") << "a file where the folder belongs";
    EXPECT_THROW(services.Open(m_folder.Path() + "blocked/"), std::runtime_error);
}
