// The seat pictures of the default skin's ten-seat table, with the players'
// own pictures fetched from a real nginx into the avatar cache.
#include "clients/common/dialogs/seat/SeatAvatars.h"

#include "NginxServer.h"
#include "TestFiles.h"
#include "net/ClientConfig.h"
#include "net/DavEventSinkWnd.h"
#include "net/DavServices.h"
#include "net/PokerDavRequestFactory.h"
#include "platform/ui/Window.h"
#include "protocol/ClientGameState.h"
#include "skin/SkinResources.h"
#include "skin/table/TableGraphics.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Given both to the server's pictures and to the file put into the cache, so that the server finds
// the cached one unchanged.
constexpr std::time_t ServerTime = 1600000000;

// Encodes a one-coloured picture in memory; the tests put these bytes on the server and, for the
// cached case, into the cache as well.
std::string PngBytes(QColor color) {
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The window that downloads report to; it hands each end to the avatars
// against the newest state the test set.
class AvatarWindow : public CWindow, public CDavEventSinkWnd {
public:
    // The window is created at once, so its handle can be passed to the first Update.
    explicit AvatarWindow(CSeatAvatars& avatars) : m_avatars(avatars) { Create(); }
    // Points to the test's own state, which must stay alive until its downloads have ended.
    const Poker::CClientGameState* newest = nullptr;
    int finished = 0;
    // Holds the result of the latest download only; an earlier one is overwritten.
    bool changed = false;

protected:
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override {
        if (message != WM_DAV_REQUEST_DONE)
            return false;
        result = OnDavRequestDone(wParam, lParam);
        return true;
    }
    void OnAvatarDownloaded(const CDavRequestState& entry) override {
        changed = m_avatars.OnDownloaded(entry, newest);
        // Counted after changed is set, so a test that waits for the count reads the result of
        // that download.
        ++finished;
    }

private:
    CSeatAvatars& m_avatars;
};

class SeatAvatars : public ::testing::Test {
protected:
    // The order follows the references: the avatars need the graphics and the skin, the window
    // needs the avatars. The server's address and the cache are in place before anything can ask
    // for a picture.
    void SetUp() override {
        if (!m_nginx.IsRunning())
            GTEST_SKIP() << "nginx could not be started: " << m_nginx.Failure();
        ClientConfig.DavUrl = m_nginx.BaseUrl();
        DavServices.Open(m_cacheFolder.Path());
        m_skin.Load(SKIN_SOURCE_DIR);
        m_graphics = m_skin.ReadTableScreen(nullptr, 10);
        m_avatars = std::make_unique<CSeatAvatars>(*m_graphics, m_skin);
        m_window = std::make_unique<AvatarWindow>(*m_avatars);
    }
    // GoogleTest calls this after a skipped SetUp too, when m_window is still null. The window
    // goes first, before the services whose downloads report to it are closed.
    void TearDown() override {
        m_window.reset();
        DavServices.Close();
        ClientConfig.DavUrl.clear();
    }

    // Each pair is a player id and a picture code; they fill the seats from 0 upwards and the
    // other seats keep their defaults. There is room for ten pairs.
    static Poker::CClientGameState State(std::vector<std::pair<int, int>> players) {
        Poker::CClientGameState state;
        state.seats.resize(10);
        for (std::size_t i = 0; i < players.size(); ++i) {
            state.seats[i].playerId = players[i].first;
            state.seats[i].avatar = players[i].second;
        }
        return state;
    }
    // Runs the update as the table window does and waits for the downloads.
    CSeatAvatars::Outcome Show(const Poker::CClientGameState* previous,
                               const Poker::CClientGameState& newest, bool wait = true) {
        // Set before Update, so a download that ends is matched against the state just shown.
        m_window->newest = &newest;
        const auto outcome = m_avatars->Update(previous, newest, m_window->Handle());
        // Summed over all calls in a test, because the window's finished counter is never reset
        // either.
        m_downloads += outcome.downloads;
        if (wait)
            WaitForDownloads();
        return outcome;
    }
    void WaitForDownloads() {
        // qWaitFor runs the event loop, which the window needs to receive the end of a download.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_window->finished >= m_downloads; }, 5000));
    }
    // An empty string stands for a seat without a loaded picture.
    std::string Shown(int seat) const {
        const auto& avatar = m_graphics->GetSeat(seat).GetAvatar();
        return avatar.IsLoaded() ? avatar.GetPath() : "";
    }
    std::string CachePath(int playerId) const {
        return DavServices.AvatarCache()->GetFilePath(MakeAvatarFileName(playerId), false);
    }
    // Asks the skin itself for the expected file, so the tests check which picture was chosen and
    // do not depend on file names.
    std::string BuiltIn(int seat, int avatar, char gender) const {
        CGraphicImage image;
        m_skin.DefaultAvatarPath(10, seat, avatar, gender, image);
        return image.GetPath();
    }

    // Members are built in this order: the server needs its folder's path, and the window,
    // declared last, is destroyed before the avatars it refers to.
    CTempFolder m_serverFolder{"seat_tests_nginx"};
    CTempFolder m_cacheFolder{"seat_tests_cache"};
    CNginxServer m_nginx{m_serverFolder.Path()};
    CSkinResources m_skin;
    std::unique_ptr<CTableGraphics> m_graphics;
    std::unique_ptr<CSeatAvatars> m_avatars;
    std::unique_ptr<AvatarWindow> m_window;
    int m_downloads = 0;
};

TEST_F(SeatAvatars, OwnPictureShowsLoadingThenTheDownloadOrNotAvailable) {
    // Only player 41 has a picture on the server; the request for 42 ends in a 404.
    m_nginx.PutAvatar("41.png", PngBytes(Qt::red), ServerTime);
    const auto state = State({{41, -1}, {42, -1}});
    // Not waiting keeps the event loop from running, so the loading picture can still be seen on
    // both seats.
    const auto outcome = Show(nullptr, state, false);
    EXPECT_TRUE(outcome.redraw);
    EXPECT_EQ(outcome.downloads, 2);
    // Without this an empty path would equal the empty string Shown gives for a seat with no
    // picture, and the next checks would pass for nothing.
    ASSERT_NE(m_graphics->GetLoadingAvatarPath(), "");
    EXPECT_EQ(Shown(0), m_graphics->GetLoadingAvatarPath());
    EXPECT_EQ(Shown(1), m_graphics->GetLoadingAvatarPath());
    WaitForDownloads();
    EXPECT_EQ(Shown(0), CachePath(41));
    EXPECT_EQ(Shown(1), m_graphics->GetNaAvatarPath()); // 404
    EXPECT_EQ(Shown(2), "");
}

TEST_F(SeatAvatars, CachedPictureShowsAtOnceAndANotModifiedAnswerKeepsIt) {
    const std::string picture = PngBytes(Qt::blue);
    m_nginx.PutAvatar("43.png", picture, ServerTime);
    std::filesystem::create_directories(std::filesystem::path(CachePath(43)).parent_path());
    // The same bytes and the same time as on the server make the conditional request end in a 304.
    WriteFileWithTime(CachePath(43), picture, ServerTime);
    const auto state = State({{43, -1}});
    Show(nullptr, state, false);
    EXPECT_EQ(Shown(0), CachePath(43));
    WaitForDownloads();
    // The 304 must count as no change and must leave the cached file as it was.
    EXPECT_FALSE(m_window->changed);
    EXPECT_EQ(Shown(0), CachePath(43));
    EXPECT_EQ(ReadWholeFile(CachePath(43)), picture);
    const auto log = m_nginx.AccessLog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("/avatars/43.png HTTP/1.1 304"), std::string::npos) << log.back();
}

// Goes through four states, each compared with the one before: the first, an equal one that needs
// no redraw, one with a new code and a set flag, and one with a picture taken away.
TEST_F(SeatAvatars, BuiltInPicturesFollowCodeGenderAndTheChangedBit) {
    auto first = State({{5, 1}, {6, 2}});
    first.seats[1].flags = Poker::CBaseSeat::FemaleFlag;
    EXPECT_EQ(Show(nullptr, first).downloads, 0);
    EXPECT_EQ(Shown(0), BuiltIn(0, 1, 'M'));
    EXPECT_EQ(Shown(1), BuiltIn(1, 2, 'F'));
    ASSERT_NE(Shown(0), "");

    auto same = first;
    EXPECT_FALSE(Show(&first, same).redraw);

    auto changed = first;
    changed.seats[0].avatar = 3;
    // The code of seat 1 stays 2, so only the flag can cause its picture to be loaded again.
    changed.seats[1].flags |= Poker::CBaseSeat::AvatarChangedFlag;
    m_graphics->GetSeat(1).GetAvatar().Free(); // shows that the seat is loaded again
    EXPECT_TRUE(Show(&first, changed).redraw);
    EXPECT_EQ(Shown(0), BuiltIn(0, 3, 'M'));
    EXPECT_EQ(Shown(1), BuiltIn(1, 2, 'F'));

    auto none = changed;
    none.seats[0].avatar = -2;
    Show(&changed, none);
    EXPECT_EQ(Shown(0), "");
}

TEST_F(SeatAvatars, EmptySeatsGetNoPictureAndLoseTheirs) {
    // An empty seat carrying the own-picture code fetches nothing.
    auto first = State({{7, 1}});
    first.seats[3].avatar = -1;
    EXPECT_EQ(Show(nullptr, first).downloads, 0);
    EXPECT_EQ(Shown(3), "");
    // A request made for the empty seat would carry player id 0 and show up in the server's log.
    for (const auto& line : m_nginx.AccessLog())
        EXPECT_EQ(line.find("/avatars/0.png"), std::string::npos) << line;

    const auto left = State({});
    EXPECT_TRUE(Show(&first, left).redraw);
    EXPECT_EQ(Shown(0), "");

    const auto newcomer = State({{8, 2}});
    Show(&left, newcomer);
    EXPECT_EQ(Shown(0), BuiltIn(0, 2, 'M'));
}

TEST_F(SeatAvatars, ADownloadForAPlayerNoLongerSeatedChangesNothing) {
    m_nginx.PutAvatar("44.png", PngBytes(Qt::green), ServerTime);
    const auto seated = State({{44, -1}});
    // The download for player 44 is started but not waited for, so it ends after the seat has
    // changed hands.
    Show(nullptr, seated, false);
    const auto gone = State({{45, 1}});
    // Calls Update directly instead of Show; player 45 has a built-in picture, so no download is
    // added to the count. The newest state is replaced before the wait runs the event loop, and
    // the late download then finds no seat for player 44.
    m_avatars->Update(&seated, gone, m_window->Handle());
    m_window->newest = &gone;
    WaitForDownloads();
    EXPECT_FALSE(m_window->changed);
    EXPECT_EQ(Shown(0), BuiltIn(0, 1, 'M'));
}

} // namespace
