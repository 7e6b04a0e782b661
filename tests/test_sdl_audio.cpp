// The SDL2_mixer backend on SDL's dummy sound device (and its disk device, to hear what plays): voice ids,
// the channel limit, the music channel, and silence when no device can be opened.
#include <gtest/gtest.h>

#include "TestFolder.h"
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "platform/SdlAudio.h"
#include "platform/SdlHost.h"

namespace fs = std::filesystem;
using platform::SdlAudio;

namespace {

// The tone's sample `i`.
std::int16_t tone(std::uint32_t i) { return static_cast<std::int16_t>(8000 * std::sin(i * 0.06)); }

// A mono 16-bit tone of `seconds`, at 22050 Hz unless told.
void writeWav(const fs::path& file, float seconds, std::uint32_t rate = 22050) {
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate), bytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(tone(i)));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        wav = (dir / "tone.wav").string();
        writeWav(wav, 0.5f);
    }
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    TestFolder folder{"audio"};
    const fs::path dir = folder.path;
    std::string wav;
};

TEST_F(SdlAudioTest, AnOldVoiceIdNeverNamesANewerSoundOnItsChannel) {
    SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    const auto clip = audio.loadClip(wav);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->lengthSeconds, 0.5f, 0.01f);

    const int first = audio.play(*clip, true, 1);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(audio.isPlaying(first));
    audio.stop(first);
    EXPECT_FALSE(audio.isPlaying(first));

    // The freed channel is taken again; the old id must stay dead and must not reach the new sound.
    const int second = audio.play(*clip, true, 1);
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio.isPlaying(first));
    audio.stop(first);
    EXPECT_TRUE(audio.isPlaying(second));
    EXPECT_FALSE(audio.isPlaying(-1));
}

TEST_F(SdlAudioTest, ThirtyTwoVoicesAtOnceAndTheNextIsRefused) {
    SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    const auto clip = audio.loadClip(wav);
    ASSERT_TRUE(clip);
    std::vector<int> voices;
    for (int i = 0; i < SdlAudio::kChannels; ++i) voices.push_back(audio.play(*clip, true, 0.5f));
    for (int v : voices) EXPECT_TRUE(audio.isPlaying(v));
    engine::LogCapture log;
    EXPECT_EQ(audio.play(*clip, false, 1), -1);
    EXPECT_TRUE(log.containsPart("audio: all 32 channels are busy"));
    audio.stop(voices[5]);
    const int again = audio.play(*clip, false, 1);
    EXPECT_GE(again, 0);
    EXPECT_FALSE(audio.isPlaying(voices[5]));
}

// A long Ogg Vorbis clip (the web build's music) plays on the music channel, decoded as it plays; the
// effects beside it keep their channels, and its voice ids follow the same rule as theirs.
TEST_F(SdlAudioTest, ALongOggClipStreamsBesideTheEffects) {
    const fs::path long_wav = dir / "long.wav", ogg = dir / "long.ogg";
    writeWav(long_wav, 20);
    const std::string encode = "oggenc -Q -q 10 -o '" + ogg.string() + "' '" + long_wav.string() + "' 2>/dev/null";
    if (std::system(encode.c_str()) != 0 || !fs::exists(ogg)) GTEST_SKIP() << "no oggenc here (scripts/setup-web installs it)";
    ASSERT_GE(fs::file_size(ogg), 64u * 1024) << "the clip must be long enough to be streamed";
    SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    const auto music = audio.loadClip(ogg.string());
    const auto effect = audio.loadClip(wav);
    ASSERT_TRUE(music && effect);
    EXPECT_NEAR(music->lengthSeconds, 20.0f, 0.1f);

    const int first = audio.play(*music, true, 0.6f);
    const int click = audio.play(*effect, false, 1);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(audio.isPlaying(first));
    EXPECT_TRUE(audio.isPlaying(click));
    audio.setVolume(first, 0.3f);
    audio.stop(click);
    EXPECT_TRUE(audio.isPlaying(first));
    EXPECT_FALSE(audio.isPlaying(click));

    // Started again, it takes the music channel over: the old id is dead, and stopping it stops nothing.
    const int second = audio.play(*music, true, 0.6f);
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio.isPlaying(first));
    audio.stop(first);
    EXPECT_TRUE(audio.isPlaying(second));
    audio.stop(second);
    EXPECT_FALSE(audio.isPlaying(second));
}

// A WAV of a megabyte or more (the music) plays on the music channel, so a second start takes the first
// one's place; a shorter one (the longest effect is about 100 KB) is decoded and plays beside itself.
struct WavLength {
    const char* name;
    float seconds;
    bool onMusicChannel;
};
void PrintTo(const WavLength& c, std::ostream* out) { *out << c.name; }

class SdlAudioWavLength : public SdlAudioTest, public ::testing::WithParamInterface<WavLength> {};

TEST_P(SdlAudioWavLength, OnlyALongWavTakesTheMusicChannel) {
    const fs::path file = dir / "clip.wav";
    writeWav(file, GetParam().seconds);
    SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    const auto clip = audio.loadClip(file.string());
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->lengthSeconds, GetParam().seconds, 0.01f);
    const int first = audio.play(*clip, true, 0.5f);
    const int second = audio.play(*clip, true, 0.5f);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(audio.isPlaying(second));
    EXPECT_EQ(audio.isPlaying(first), !GetParam().onMusicChannel);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SdlAudioWavLength,
                         ::testing::Values(WavLength{"LongEffect", 2.5f, false},  // 110 KB
                                           WavLength{"Music", 24.0f, true}),     // 1.06 MB
                         [](const auto& info) { return std::string(info.param.name); });

// The music is read whole on a thread of its own and a start made meanwhile waits for it: it must then be
// heard from its first sample, as the stream would have played it, unless it was stopped while it waited. SDL's
// disk device writes what a sound card would play (stereo 16-bit at 44.1 kHz).
struct WaitingStart {
    const char* name;
    bool stopAtOnce;
};
void PrintTo(const WaitingStart& c, std::ostream* out) { *out << c.name; }

class SdlAudioWaitingStart : public SdlAudioTest, public ::testing::WithParamInterface<WaitingStart> {};

TEST_P(SdlAudioWaitingStart, TheMusicReadWholeStartsFromItsFirstSampleUnlessStopped) {
    const fs::path music = dir / "music.wav", played = dir / "played.raw";
    writeWav(music, 13, 44100);  // 1.1 MB: long enough to be music
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", played.string().c_str(), 1);
    {
        SdlAudio audio;
        ASSERT_FALSE(audio.silent());
        const auto clip = audio.loadClip(music.string());
        ASSERT_TRUE(clip);
        const int voice = audio.play(*clip, true, 1);
        ASSERT_GE(voice, 0);
        EXPECT_TRUE(audio.isPlaying(voice));
        if (GetParam().stopAtOnce) audio.stop(voice);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        EXPECT_EQ(audio.isPlaying(voice), !GetParam().stopAtOnce);
    }
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(played, std::ios::binary);
    std::vector<std::int16_t> samples;
    for (std::int16_t pair[2]; in.read(reinterpret_cast<char*>(pair), sizeof pair);) {
        if (samples.empty() && pair[0] == 0 && pair[1] == 0) continue;  // the silence before the start
        ASSERT_EQ(pair[0], pair[1]) << "the mono music plays the same on both sides";
        samples.push_back(pair[0]);
    }
    if (GetParam().stopAtOnce) {
        EXPECT_TRUE(samples.empty()) << "a music stopped while it was read was heard";
        return;
    }
    ASSERT_GT(samples.size(), 4410u) << "the music was not heard within 0.7 s";
    // The tone's first sample is 0, taken for silence; the device's conversion may round by one.
    for (std::uint32_t i = 0; i < 4410; ++i) ASSERT_NEAR(samples[i], tone(i + 1), 1) << "frame " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Starts, SdlAudioWaitingStart,
                         ::testing::Values(WaitingStart{"Kept", false}, WaitingStart{"StoppedAtOnce", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlAudioTest, WithoutASoundDeviceEverythingIsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    SdlAudio audio;
    EXPECT_TRUE(audio.silent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsPart("playing silently"));

    const auto clip = audio.loadClip(wav);
    ASSERT_TRUE(clip);
    EXPECT_EQ(audio.play(*clip, true, 1), -1);
    EXPECT_EQ(audio.loadClip((dir / "missing.wav").string()), nullptr);
    EXPECT_TRUE(log.containsPart("audio: cannot load clip " + (dir / "missing.wav").string()));
}

// Nor does the game need one to start: the window opens (SDL's dummy video here) and plays silently, as in
// a browser that gives the page no Web Audio.
TEST_F(SdlAudioTest, AWindowOpensWhereNoSoundCanStart) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    platform::HostOptions options;
    options.size = {90, 160};
    const auto host = platform::SdlHost::open(options);
    ASSERT_TRUE(host) << "the window did not open without sound";
    EXPECT_TRUE(log.containsPart("playing silently"));
    EXPECT_FALSE(log.containsPart("SDL cannot start"));
}

TEST_F(SdlAudioTest, ABrokenClipFileGivesNone) {
    std::ofstream(dir / "broken.wav") << "RIFF but not really a sound";
    SdlAudio audio;
    engine::LogCapture log;
    EXPECT_EQ(audio.loadClip((dir / "broken.wav").string()), nullptr);
    EXPECT_TRUE(log.containsPart("audio: cannot load clip " + (dir / "broken.wav").string() + ": "));
}

}  // namespace
