/*
 * Builds wave files byte by byte and checks which of them the sound code accepts, how long they
 * last and when a new sound may start. A WaveForm describes a file, WaveBytes turns it into bytes
 * and the SoundFiles fixture writes these into a temporary folder that goes away with the test.
 * The length test feeds the paths to WaveDuration; the device test plays them under a manual
 * clock, so time moves just when the test advances it. The last test needs neither files nor clock
 * and holds the recording player to the same start rules.
 */
#include "platform/ui/SoundPlayer.h"

#include "UiTestSupport.h"
#include "platform/core/ManualClock.h"
#include "platform/ui/RecordingSoundPlayer.h"
#include "platform/ui/SystemClock.h"
#include "platform/ui/WaveFile.h"

#include <QTemporaryDir>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

// Appends the low bytes of the value, least significant first, as RIFF fields are stored: Put(out,
// 0xFFFE, 2) adds FE and then FF.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The defaults describe a playable mono file, and a test changes just the fields its case is
// about. The length follows from frames / rate: 2000 / 8000 is 250 ms.
struct WaveForm {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::uint32_t frames = 2000;            // 250 ms
    bool extraChunk = false;                // a "LIST" chunk of odd size before "fmt "
    std::optional<std::uint16_t> subFormat; // written as an extensible format
};

std::string WaveBytes(const WaveForm& form) {
    // Bytes per frame over all channels: 2 for 16-bit mono, 8 for 32-bit stereo. The division
    // drops a remainder, so 12-bit mono gets 1.
    const std::uint16_t blockAlign = form.channels * form.bits / 8;
    std::string body = "WAVE";
    if (form.extraChunk) {
        body += "LIST";
        // The size says 3 although four bytes follow. RIFF pads an odd chunk to an even offset
        // without counting the pad byte, so a reader that trusts the size alone would look for
        // "fmt " one byte too early.
        Put(body, 3, 4);
        body += "abc";
        body.push_back('\0');
    }
    body += "fmt ";
    // The extensible form is 24 bytes longer: 2 for the size field below and the 22 bytes it
    // announces, made up of 2 + 4 + 16.
    Put(body, form.subFormat ? 40 : 16, 4);
    Put(body, form.subFormat ? 0xFFFE : form.tag, 2);
    Put(body, form.channels, 2);
    Put(body, form.rate, 4);
    Put(body, form.rate * blockAlign, 4);
    Put(body, blockAlign, 2);
    Put(body, form.bits, 2);
    if (form.subFormat) {
        Put(body, 22, 2);              // the size of what follows
        Put(body, form.bits, 2);       // valid bits
        Put(body, 0, 4);               // channel mask
        Put(body, *form.subFormat, 2); // the sub-format's first two bytes name it
        // Fills the 16-byte sub-format up after its two leading bytes. The filler is the same for
        // playable and compressed files, so the first two bytes alone make the difference between
        // those cases.
        body += std::string(14, '\x01');
    }
    body += "data";
    Put(body, form.frames * blockAlign, 4);
    // As 37 is odd, the pattern runs through all 256 byte values before it repeats.
    for (std::uint32_t i = 0; i < form.frames * blockAlign; ++i)
        body.push_back(static_cast<char>((i * 37) & 0xFF));
    std::string file = "RIFF";
    // The RIFF size leaves out the first eight bytes but counts "WAVE", which is why the body
    // starts with that word. The default form gives 4 + 24 + 8 + 4000 = 4036.
    Put(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

class SoundFiles : public ::testing::Test {
protected:
    // The stream is a temporary, so the file is flushed and closed before the path is returned.
    // Writing a name again replaces the old content; binary mode keeps line-feed bytes in the
    // samples unchanged.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = m_folder.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string Missing() const { return m_folder.filePath("missing.wav").toStdString(); }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(SoundFiles, OnlyWaveFilesTheDeviceCanPlayHaveALength) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::chrono::milliseconds> length;
    };
    WaveForm stereoFloat;
    stereoFloat.tag = 3;
    stereoFloat.channels = 2;
    stereoFloat.bits = 32;
    stereoFloat.rate = 44100;
    stereoFloat.frames = 4411; // 100.02 ms, rounded up
    WaveForm withList;
    withList.extraChunk = true;
    WaveForm adpcm;
    adpcm.tag = 2;
    WaveForm twelveBits;
    twelveBits.bits = 12;
    WaveForm silent;
    silent.frames = 0;
    WaveForm extensiblePcm;
    extensiblePcm.subFormat = 1;
    WaveForm extensibleAdpcm;
    extensibleAdpcm.subFormat = 2;
    const std::string good = WaveBytes({});
    std::string dataFirst = good;
    // Offset 12 is the first chunk's name, after "RIFF", the size and "WAVE".
    dataFirst.replace(12, 4, "junk"); // the "fmt " chunk is skipped, "data" comes first

    const Case cases[] = {
        {"pcm", good, 250ms},
        {"float stereo", WaveBytes(stereoFloat), 101ms},
        {"chunk before fmt", WaveBytes(withList), 250ms},
        {"extensible pcm", WaveBytes(extensiblePcm), 250ms},
        {"compressed", WaveBytes(adpcm), std::nullopt},
        {"extensible compressed", WaveBytes(extensibleAdpcm), std::nullopt},
        {"odd sample size", WaveBytes(twelveBits), std::nullopt},
        {"no samples", WaveBytes(silent), std::nullopt},
        {"data before format", dataFirst, std::nullopt},
        {"cut in the header", good.substr(0, 30), std::nullopt},
        {"not riff", "RIFX" + good.substr(4), std::nullopt},
        {"empty", "", std::nullopt},
    };
    // The cases share one file name, so each answer has to come from the bytes just written and
    // not from an earlier case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WaveDuration(Write("sound.wav", c.bytes)), c.length);
    }
    EXPECT_EQ(WaveDuration(Missing()), std::nullopt);
}

TEST_F(SoundFiles, TheDevicePlayerStartsPlayableFilesAndTimesThem) {
    SKIP_UNDER_THREAD_SANITIZER();
    // Just before the tick count wraps, so the sound's end lies beyond it.
    CManualClock clock(0xFFFFFF00u);
    // The clock is a local, so it has to be taken back before the test ends.
    SetClock(&clock);
    CSoundPlayer player;
    const std::string first = Write("first.wav", WaveBytes({}));
    const std::string second = Write("second.wav", WaveBytes({}));
    // Twelve bytes with the right names at both ends but no chunk after them.
    const std::string broken = Write("broken.wav", "RIFF....WAVE");

    EXPECT_FALSE(player.Play(Missing()));
    EXPECT_FALSE(player.Play(broken));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.CachedEffects(), 0u);

    // A failure here ends the test, since the checks below need a sound that is playing.
    ASSERT_TRUE(player.Play(first));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(player.Play(second, SoundStart::SkipWhilePlaying));
    // A file that cannot play leaves the playing sound alone.
    EXPECT_FALSE(player.Play(Missing()));
    EXPECT_TRUE(player.IsPlaying());
    // Without SkipWhilePlaying a new sound replaces the one playing. The clock has not moved since
    // the first start, so the end is still 250 ms away.
    EXPECT_TRUE(player.Play(second));

    clock.Advance(249);
    EXPECT_TRUE(player.IsPlaying());
    // The end is exclusive: at 249 ms the sound still plays, at 250 ms it no longer does.
    clock.Advance(1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.Play(first, SoundStart::SkipWhilePlaying));
    EXPECT_TRUE(player.Play(first));
    // One entry per file and not per start: the first file was started three times, and the
    // missing and broken ones left nothing behind.
    EXPECT_EQ(player.CachedEffects(), 2u);

    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    SetClock(nullptr);
}

TEST(RecordingSoundPlayer, KeepsThePlayersRulesAndRecordsEveryCall) {
    CRecordingSoundPlayer player;
    // Names the file whose start is to fail; no file of that name has to exist.
    player.Refuse("broken.wav");
    EXPECT_TRUE(player.Play("fold.wav"));
    EXPECT_FALSE(player.Play("call.wav", SoundStart::SkipWhilePlaying));
    EXPECT_FALSE(player.Play("broken.wav"));
    EXPECT_EQ(player.Playing(), "fold.wav");
    EXPECT_TRUE(player.Play("bet.wav"));
    EXPECT_EQ(player.Playing(), "bet.wav");
    // Ends the sound by hand, as no clock is involved. The same call that was turned down above
    // can now start.
    player.FinishPlaying();
    EXPECT_TRUE(player.Play("call.wav", SoundStart::SkipWhilePlaying));

    EXPECT_EQ(player.Started(), (std::vector<std::string>{"fold.wav", "bet.wav", "call.wav"}));
    // Five calls were made and three started, so skipped and refused calls are recorded too. The
    // size is asserted because the next lines index into the list.
    ASSERT_EQ(player.Calls().size(), 5u);
    EXPECT_EQ(player.Calls()[1].start, SoundStart::SkipWhilePlaying);
    EXPECT_FALSE(player.Calls()[1].started);
}
