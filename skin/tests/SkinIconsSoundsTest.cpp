// The skin's icons and sounds.
#include "SkinTestSupport.h"
#include "platform/ui/RecordingSoundPlayer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Files are looked up below these folders, so the tests put icons under icons/ and sounds under
// snd/.
const std::string Resources = R"(
  <resources path="">
    <resource type="img" path="img"/><resource type="icon" path="icons"/>
    <resource type="sound" path="snd"/><resource type="text" path="txt"/>
  </resources>)";

// A 32 x 32 icon of one colour.
std::string IconBytes(QColor color) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(color);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "ico").write(image));
    return buffer.data().toStdString();
}

// Appends the low bytes of value, least significant first, as RIFF files store numbers: 8000 is
// hex 1F40, so in four bytes it becomes 40 1F 00 00.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// 50 ms of 8 kHz 16-bit mono PCM.
std::string WaveBytes() {
    constexpr std::uint32_t Frames = 400;
    std::string body = "WAVEfmt ";
    // The 16 bytes of the format chunk: format 1 for PCM, one channel, the sample rate, 8000 x 2 =
    // 16000 bytes a second, 2 bytes a frame and 16 bits a sample. The rate, frame size and byte
    // rate have to agree.
    Put(body, 16, 4);
    Put(body, 1, 2);
    Put(body, 1, 2);
    Put(body, 8000, 4);
    Put(body, 16000, 4);
    Put(body, 2, 2);
    Put(body, 16, 2);
    body += "data";
    Put(body, Frames * 2, 4);
    body += std::string(Frames * 2, '\0');
    std::string file = "RIFF";
    // The RIFF size leaves out the tag and the size field itself, so it is the length of body: 36
    // bytes of headers and 800 of samples, 836.
    Put(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

class SkinIcons : public ::testing::Test {
protected:
    void SetUp() override {
        // Each file has a colour of its own, so the colour of a loaded icon tells which file it
        // came from.
        m_folder.Write("icons/win/client.ico", IconBytes(Qt::red));
        m_folder.Write("icons/win/second.ico", IconBytes(Qt::green));
        m_folder.Write("icons/win/loader.ico", IconBytes(Qt::blue));
        m_folder.Write("icons/root.ico", IconBytes(Qt::yellow));
    }
    void Load(const std::string& icons) {
        // A test may load several documents in turn; releasing first keeps one from leaving
        // anything behind for the next.
        m_skin.Release();
        m_folder.Write("Resources.xml",
                       "<r>" + Resources + "<sounds><actions/></sounds>" + icons + "</r>");
        m_skin.Load(m_folder.Path());
    }
    // The icon's colour at the size asked for; "null" for a null icon.
    std::string Icon(int kind, bool small) const {
        // Checks along the way that the icon holds the one size asked for, then samples the centre
        // pixel, away from any edge effects of scaling.
        const QIcon icon = m_skin.LoadSkinIcon(kind, small);
        if (icon.isNull())
            return "null";
        const int size = small ? 16 : 32;
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(size, size)});
        return QColor(icon.pixmap(size).toImage().pixel(size / 2, size / 2)).name().toStdString();
    }

    CSkinFolder m_folder;
    CSkinResources m_skin;
};

TEST_F(SkinIcons, TheFirstEntryOfTheKindGivesBothSizes) {
    // The type is matched without regard to case, so both client entries qualify and the red one
    // wins by coming first. The entry of type "other" is passed over, although its file does not
    // exist.
    Load(R"(<icons><resource type="icon" path="win\"/><icon type="other" icon="x.ico"/>
            <icon type="loader" icon="loader.ico"/><icon type="client" icon="client.ico"/>
            <icon type="CLIENT" icon="second.ico"/></icons>)");
    EXPECT_EQ(Icon(CSkinResources::IconClient, true), "#ff0000");
    EXPECT_EQ(Icon(CSkinResources::IconClient, false), "#ff0000");
    EXPECT_EQ(Icon(CSkinResources::IconLoader, true), "#0000ff");
    // 0 and 3 stand for no icon kind; they give a null icon instead of an error.
    EXPECT_EQ(Icon(0, true), "null");
    EXPECT_EQ(Icon(3, true), "null");
}

TEST_F(SkinIcons, AnyFailureGivesANullIcon) {
    // Four of these contain a usable root.ico entry and still fail: after an entry without a type,
    // after a matching entry without a file, with a folder element that has no path, and under the
    // wrong parent. The search does not step over a malformed entry to a later good one. The other
    // two name a missing file and a folder.
    const char* cases[] = {
        R"(<icons><icon icon="root.ico"/><icon type="CLIENT" icon="root.ico"/></icons>)",
        R"(<icons><icon type="CLIENT"/><icon type="CLIENT" icon="root.ico"/></icons>)",
        R"(<icons><icon type="CLIENT" icon="missing.ico"/></icons>)",
        R"(<icons><icon type="CLIENT" icon="win"/></icons>)",
        R"(<icons><resource type="icon"/><icon type="CLIENT" icon="root.ico"/></icons>)",
        R"(<other><icon type="CLIENT" icon="root.ico"/></other>)",
    };
    for (const char* icons : cases) {
        Load(icons);
        EXPECT_EQ(Icon(CSkinResources::IconClient, false), "null") << icons;
    }
    // The same root.ico loads here, so the failures above come from their markup. A comment among
    // the entries, unlike a malformed entry, is skipped.
    Load(R"(<icons><!--x--><icon type="CLIENT" icon="root.ico"/></icons>)");
    EXPECT_EQ(Icon(CSkinResources::IconClient, false), "#ffff00");
    m_skin.Release();
    EXPECT_EQ(Icon(CSkinResources::IconClient, false), "null");
}

class SkinSounds : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder.Write("Resources.xml", "<r>" + Resources + R"(
          <sounds><sound type="movecard" sound="card.wav"/><sound type="error" sound="none.wav"/>
            <actions><resource type="sound" path="act\"/>
              <sound type="fold" sound="fold.wav"/></actions></sounds></r>)");
        m_skin.Load(m_folder.Path());
        auto player = std::make_unique<Platform::CRecordingSoundPlayer>();
        // The pointer is taken before the move, which hands ownership to m_skin. It may be used as
        // long as m_skin keeps this player.
        m_player = player.get();
        m_skin.SetSoundPlayer(std::move(player));
    }

    CSkinFolder m_folder;
    CSkinResources m_skin;
    Platform::CRecordingSoundPlayer* m_player = nullptr;
};

TEST_F(SkinSounds, PlaysTheRegisteredFileReplacingThePlayingOne) {
    // Id 8 depends on the action: 1 finds fold.wav, while 13 and both int limits find nothing. Id
    // 1 plays with action 99, so there the action is ignored, and id 9 reaches fold.wav without
    // one. Where no file is registered the player must not be called at all.
    const struct {
        int id, action;
        bool started;
        std::string file; // empty: the player is not asked
    } cases[] = {
        {8, 13, false, ""},
        {8, 1, true, "snd/act/fold.wav"},
        {0, 1, false, ""},
        {0, 0, false, ""},
        {1, 99, true, "snd/card.wav"},
        {9, 0, true, "snd/act/fold.wav"},
        {21, 0, false, ""},
        {3, 0, false, ""},
        {8, INT_MAX, false, ""},
        {8, INT_MIN, false, ""},
    };
    for (const auto& c : cases) {
        // The count before the call tells a sound that was never passed on from one the player
        // turned down.
        const std::size_t calls = m_player->Calls().size();
        EXPECT_EQ(m_skin.PlaySkinSound(c.id, c.action), c.started) << c.id << " " << c.action;
        if (c.file.empty()) {
            EXPECT_EQ(m_player->Calls().size(), calls) << c.id << " " << c.action;
            continue;
        }
        ASSERT_EQ(m_player->Calls().size(), calls + 1);
        EXPECT_EQ(m_player->Calls().back().file, m_folder.Path() + c.file);
        EXPECT_EQ(m_player->Calls().back().start, Platform::SoundStart::ReplacePlaying);
    }
    // none.wav is registered, so the player is asked this time, and its refusal has to come back
    // as false.
    m_player->Refuse(m_folder.Path() + "snd/none.wav");
    EXPECT_FALSE(m_skin.PlaySkinSound(4, 0));
}

TEST_F(SkinSounds, TheDevicePlayerStartsAWaveAndNotAMissingFile) {
    // Written after the skin file was loaded in SetUp, so the sound file is looked for when it is
    // played. none.wav is not created, which makes id 4 fail on the device player.
    m_folder.Write("snd/card.wav", WaveBytes());
    m_skin.SetSoundPlayer(nullptr);
    EXPECT_TRUE(m_skin.PlaySkinSound(1, 0));
    EXPECT_FALSE(m_skin.PlaySkinSound(4, 0));
    // Qt loads the sample on a thread of its own and hands it over through
    // the event loop; an effect destroyed before that leaks the sample.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300)
        QCoreApplication::processEvents();
    m_skin.Release();
    // Objects given to deleteLater are destroyed by the event loop, and no loop runs after this
    // point, so their pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_skin.PlaySkinSound(1, 0));
}

} // namespace
