// The web-picture caches against a loopback picture host: the five-day picture cache (hit,
// miss, expiry by modification time, broken file, size floor, refused local addresses) and the
// banner cache that keeps pictures re-encoded as PNG for good.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "core/DownloadedSprite.h"
#include "core/Helpers.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/Scene.h"
#include "platform/ImageCodec.h"
#include "tests/core/StartUpTestSupport.h"
#include "tests/platform/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
using com::ondrel::Velmora::Scripts::DownloadedSprite;
using com::ondrel::Velmora::Scripts::Helpers;
using platform::DecodedImage;
using platform::ImageCodec;

DecodedImage Pattern(int width, int height, int seed) {
  DecodedImage image;
  image.width = width;
  image.height = height;
  for (int i = 0; i < width * height; ++i) {
    image.rgba.insert(image.rgba.end(),
                      {static_cast<uint8_t>(i * 37 + seed), static_cast<uint8_t>(i * 11),
                       static_cast<uint8_t>(seed * 5 + i), 255});
  }
  return image;
}

// A picture file of exactly `size` bytes: a tiny PNG padded after its end marker.
std::string PngOfSize(size_t size) {
  std::string png = ImageCodec::EncodePng(Pattern(1, 1, 3));
  EXPECT_LT(png.size(), size);
  png.resize(size, '\0');
  return png;
}

class PictureCacheTest : public startup_test::StartUpTestBase {
 protected:
  void SetUp() override {
    picture_ = ImageCodec::EncodePng(Pattern(12, 12, 1));
    ASSERT_GT(picture_.size(), Helpers::MinimumPictureBytes);
    server_.Get(R"(/pic/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      const auto it = files_.find(req.matches[1].str());
      if (it == files_.end()) {
        res.status = 404;
        res.set_content("not here", "text/plain");
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
    ASSERT_TRUE(server_.Start());
    Serve("a.png", picture_);
    holder_ = &SceneRef().CreateGameObject("Holder");
    image_ = &holder_->AddComponent<engine::Image>();
    rawImage_ = &holder_->AddComponent<engine::RawImage>();
  }

  void Serve(const std::string& name, std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[name] = std::move(bytes);
  }
  std::string Url(const std::string& name) const { return server_.Url("/pic/" + name); }

  // Starts the routine on the holder and runs it to its end, answering its requests.
  void RunToEnd(engine::Routine routine) {
    const auto handle = image_->StartCoroutine(std::move(routine));
    for (int i = 0; i < 100 && image_->IsRunning(handle); ++i) {
      ASSERT_TRUE(DrainTransfers());
      Eng().StepFrames(1);
    }
    ASSERT_FALSE(image_->IsRunning(handle));
  }

  fs::path CacheFile(const std::string& url) const { return dir_ / Helpers::GetUrlHash(url); }
  fs::path BannerFile(const std::string& url, const std::string& type) const {
    return dir_ / Helpers::GetBannerCacheName(url, type);
  }

  static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void SetAge(const fs::path& path, std::chrono::seconds age) {
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= age.count();
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  size_t PictureRequests() const { return server_.RequestCount(); }

  const DownloadedSprite* Shown() const { return DownloadedSprite::Of(image_->sprite); }

  testing_support::LoopbackServer server_;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::string picture_;
  engine::GameObject* holder_ = nullptr;
  engine::Image* image_ = nullptr;
  engine::RawImage* rawImage_ = nullptr;
  const engine::SpritePtr default_ = engine::MakeSprite("Default");
  const engine::SpritePtr previous_ = engine::MakeSprite("Previous");
};

TEST_F(PictureCacheTest, UrlHashIsFnv1aWrittenAsHexAndAsSignedDecimal) {
  EXPECT_EQ(Helpers::GetUrlHash(""), "811C9DC5");
  EXPECT_EQ(Helpers::GetUrlHash("a"), "E40C292C");
  EXPECT_EQ(Helpers::GetUrlHashCode("a"), -468965076);
  EXPECT_EQ(Helpers::GetUrlHash("http://x/00"), Helpers::GetUrlHash("http://x/00"));
  EXPECT_NE(Helpers::GetUrlHash("http://x/00"), Helpers::GetUrlHash("http://x/01"));
}

TEST_F(PictureCacheTest, BannerCacheNamesAreHexDigestsOfTheAddressWithoutItsPort) {
  const struct {
    const char* url;
    const char* sameAs;
  } cases[] = {
      {"http://127.0.0.1:40123/banners/a.png", "http://127.0.0.1/banners/a.png"},
      {"http://127.0.0.1:51999/banners/a.png", "http://127.0.0.1/banners/a.png"},
      {"https://cdn.example.com/b.png", "https://cdn.example.com/b.png"},
      {"http://h:1", "http://h"},
  };
  for (const auto& c : cases) {
    const std::string name = Helpers::GetBannerCacheName(c.url, "png");
    EXPECT_EQ(name, Helpers::GetUrlHash(c.sameAs) + ".png") << c.url;
    EXPECT_NE(name[0], '-') << c.url;
  }
  EXPECT_NE(Helpers::GetBannerCacheName("http://h:1/a.png", "png"), Helpers::GetBannerCacheName("http://h:1/b.png", "png"));
}

TEST_F(PictureCacheTest, EmptyAddressShowsTheDefaultAtOnceWithoutARequest) {
  image_->sprite = previous_;
  RunToEnd(Helpers::LoadImage(image_, "", default_));
  EXPECT_EQ(image_->sprite, default_);
  EXPECT_EQ(PictureRequests(), 0u);
}

TEST_F(PictureCacheTest, FirstLoadShowsTheDefaultThenTheDownloadAndCachesTheBytes) {
  const std::string url = Url("a.png");
  const auto handle = image_->StartCoroutine(Helpers::LoadImage(image_, url, default_));
  EXPECT_EQ(image_->sprite, default_);  // while the download runs
  while (image_->IsRunning(handle)) {
    ASSERT_TRUE(DrainTransfers());
    Eng().StepFrames(1);
  }
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Shown()->name, url);
  EXPECT_EQ(Shown()->width, 12);
  EXPECT_EQ(Shown()->height, 12);
  EXPECT_EQ(Shown()->pivot, engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(ReadAll(CacheFile(url)), picture_);
  EXPECT_EQ(CacheFile(url).filename().string().size(), 8u);

  // Within five days the file is read back and the host is not asked again.
  image_->sprite = previous_;
  RunToEnd(Helpers::LoadImage(image_, url, default_));
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Shown()->texture->rgba, Pattern(12, 12, 1).rgba);
  EXPECT_EQ(PictureRequests(), 1u);
}

TEST_F(PictureCacheTest, FreshnessFollowsTheFilesModificationTime) {
  const struct {
    const char* name;
    std::chrono::seconds age;
    bool downloaded;
  } cases[] = {
      {"written just now", std::chrono::seconds(0), false},
      {"a minute short of five days", std::chrono::hours(120) - std::chrono::minutes(1), false},
      {"a minute over five days", std::chrono::hours(120) + std::chrono::minutes(1), true},
      {"a month old", std::chrono::hours(24 * 30), true},
  };
  const std::string url = Url("a.png");
  const std::string oldPicture = ImageCodec::EncodePng(Pattern(12, 12, 9));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(CacheFile(url), std::ios::binary) << oldPicture;
    SetAge(CacheFile(url), c.age);
    server_.ClearRequests();
    image_->sprite = previous_;
    const auto handle = image_->StartCoroutine(Helpers::LoadImage(image_, url, default_));
    // A stale file keeps what was shown while the new download runs: no default flashes.
    if (c.downloaded) {
      EXPECT_EQ(image_->sprite, previous_);
    }
    while (image_->IsRunning(handle)) {
      ASSERT_TRUE(DrainTransfers());
      Eng().StepFrames(1);
    }
    EXPECT_EQ(PictureRequests(), c.downloaded ? 1u : 0u);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->texture->rgba, Pattern(12, 12, c.downloaded ? 1 : 9).rgba);
    EXPECT_EQ(ReadAll(CacheFile(url)), c.downloaded ? picture_ : oldPicture);
    // A replaced file counts as new again.
    if (c.downloaded) {
      EXPECT_LT(fs::file_time_type::clock::now() - fs::last_write_time(CacheFile(url)),
                std::chrono::hours(1));
    }
  }
}

TEST_F(PictureCacheTest, BrokenCacheFileIsDeletedAndDownloadedAgain) {
  const std::string url = Url("a.png");
  const struct {
    const char* name;
    std::string contents;
  } broken[] = {
      {"not a picture", std::string(400, 'x')},
      {"cut short", picture_.substr(0, picture_.size() / 2)},
      {"too small", PngOfSize(Helpers::MinimumPictureBytes)},
      {"empty", ""},
  };
  for (const auto& c : broken) {
    SCOPED_TRACE(c.name);
    std::ofstream(CacheFile(url), std::ios::binary) << c.contents;
    server_.ClearRequests();
    RunToEnd(Helpers::LoadImage(image_, url, default_));
    EXPECT_EQ(PictureRequests(), 1u);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(ReadAll(CacheFile(url)), picture_);
  }
  EXPECT_EQ(
      LinesStartingWith("LoadImage | Cache file " + CacheFile(url).string() + " of " + url).size(),
      std::size(broken));
}

TEST_F(PictureCacheTest, BrokenCacheFileIsGoneEvenWhenTheNewDownloadFails) {
  const std::string url = Url("missing.png");
  std::ofstream(CacheFile(url), std::ios::binary) << std::string(400, 'x');
  image_->sprite = previous_;
  RunToEnd(Helpers::LoadImage(image_, url, default_));
  EXPECT_EQ(image_->sprite, default_);
  EXPECT_FALSE(fs::exists(CacheFile(url)));
}

TEST_F(PictureCacheTest, DownloadsThatAreNoPictureShowTheDefaultAndAreNotCached) {
  Serve("100.png", PngOfSize(Helpers::MinimumPictureBytes));
  Serve("101.png", PngOfSize(Helpers::MinimumPictureBytes + 1));
  Serve("text.png", std::string(500, 'x'));
  const struct {
    const char* name;
    bool shown;
  } cases[] = {
      {"100.png", false},
      {"101.png", true},
      {"text.png", false},
      {"missing.png", false},  // 404 with a body
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image_->sprite = previous_;
    RunToEnd(Helpers::LoadImage(image_, Url(c.name), default_));
    EXPECT_EQ(Shown() != nullptr, c.shown);
    if (!c.shown) {
      EXPECT_EQ(image_->sprite, default_);
    }
    EXPECT_EQ(fs::exists(CacheFile(Url(c.name))), c.shown);
  }
}

TEST_F(PictureCacheTest, FailureWithoutADefaultLeavesThePictureAsItWas) {
  image_->sprite = previous_;
  RunToEnd(Helpers::LoadImage(image_, Url("missing.png")));
  EXPECT_EQ(image_->sprite, previous_);
}

TEST_F(PictureCacheTest, AddressesThatAreNoWebAddressesAreNeverRead) {
  // A real picture on disk: neither a bare path nor a file address may bring it on screen.
  const fs::path local = dir_ / "local.png";
  std::ofstream(local, std::ios::binary) << picture_;
  for (const std::string& url :
       {local.string(), "file://" + local.string(), std::string("ftp://127.0.0.1/a.png")}) {
    SCOPED_TRACE(url);
    image_->sprite = previous_;
    RunToEnd(Helpers::LoadImage(image_, url, default_));
    EXPECT_EQ(image_->sprite, default_);
    EXPECT_FALSE(fs::exists(CacheFile(url)));
    image_->sprite = nullptr;
    RunToEnd(Helpers::ApplyDownloadedImage(url, rawImage_, "png"));
    EXPECT_EQ(rawImage_->texture, nullptr);
  }
  EXPECT_EQ(PictureRequests(), 0u);
}

TEST_F(PictureCacheTest, WebSchemeIsRecognisedInAnyCase) {
  EXPECT_TRUE(Helpers::IsWebAddress("http://a"));
  EXPECT_TRUE(Helpers::IsWebAddress("HTTPS://a"));
  EXPECT_FALSE(Helpers::IsWebAddress("/srv/http/a.png"));
  EXPECT_FALSE(Helpers::IsWebAddress("a/http://b"));
  EXPECT_FALSE(Helpers::IsWebAddress("https:/a"));
}

TEST_F(PictureCacheTest, AnAddressWithAHiddenCharacterOrAUserIsNoWebAddress) {
  const struct {
    const char* name;
    std::string url;
    bool web;
  } cases[] = {
      {"plain", "https://click.example/a?b=1&c=2#top", true},
      {"encoded line break", "https://click.example/a?t=x%0Ay", true},
      {"non-ASCII path", "https://click.example/caf\u00e9", true},
      {"at sign after the host", "https://click.example/a?mail=a@b.example", true},
      {"line break", "https://click.example/a\n(browser opens https://evil.example)", false},
      {"carriage return", "https://click.example/a\rb", false},
      {"tab", "https://click.example/\ta", false},
      {"space", "https://click.example/a b", false},
      {"escape", "https://click.example/\x1b[2J", false},
      {"delete", "https://click.example/a\x7f", false},
      {"NUL", std::string("https://click.example/a") + '\0' + "b", false},
      {"C1 control", "https://click.example/\u0085", false},
      {"no-break space", "https://click.example/a\u00a0b", false},
      {"line separator", "https://click.example/a\u2028b", false},
      {"right-to-left override", "https://click.example/\u202egnp.exe", false},
      {"right-to-left isolate", "https://click.example/\u2067a", false},
      {"left-to-right mark", "https://click.example/\u200ea", false},
      {"zero-width space", "https://click\u200b.example/", false},
      {"byte order mark", "https://click.example/\ufeff", false},
      {"no UTF-8", "https://click.example/\xff", false},
      {"user and password", "https://user:pass@click.example/", false},
      {"user only", "http://bank.example@evil.example/", false},
      {"user before a port", "https://a@127.0.0.1:80", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Helpers::IsWebAddress(c.url), c.web) << c.name;
  }
}

// --- banner cache ---

TEST_F(PictureCacheTest, BannerIsDownloadedOnceAndKeptAsPngOfTheSamePixels) {
  // Served as JPEG: the cache holds the decoded pixels written anew as PNG.
  const std::string jpg = ImageCodec::EncodeJpg(Pattern(20, 10, 4));
  Serve("banner.jpg", jpg);
  const auto served = ImageCodec::Decode(jpg);
  ASSERT_TRUE(served);
  const std::string url = Url("banner.jpg");
  rawImage_->color = {1, 0, 0, 0.5f};

  RunToEnd(Helpers::ApplyDownloadedImage(url, rawImage_, "png"));
  const auto* shown = DownloadedSprite::Of(rawImage_->texture);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->texture->rgba, served->rgba);
  EXPECT_EQ(shown->pivot, engine::Vector2(0, 0));
  EXPECT_EQ(shown->pixelsPerUnit, 1);
  EXPECT_EQ(rawImage_->color, engine::Color::White());
  const fs::path file = BannerFile(url, "png");
  const std::string saved = ReadAll(file);
  EXPECT_EQ(saved.substr(1, 3), "PNG");
  const auto reread = ImageCodec::Decode(saved);
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->rgba, served->rgba);
  EXPECT_EQ(LinesStartingWith("DownloadImage Start Download: " + url).size(), 1u);
  EXPECT_TRUE(Wrote("DownloadImage saved to: " + file.string() + "\\r\\n"));

  // Old or not, the file is used from now on.
  SetAge(file, std::chrono::hours(24 * 365));
  rawImage_->texture = nullptr;
  RunToEnd(Helpers::ApplyDownloadedImage(url, rawImage_, "png"));
  shown = DownloadedSprite::Of(rawImage_->texture);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->texture->rgba, served->rgba);
  EXPECT_EQ(PictureRequests(), 1u);
  EXPECT_TRUE(Wrote("DownloadImage Start Download from cache: " + url));
}

TEST_F(PictureCacheTest, BannerTypeChoosesTheFileAndItsFormat) {
  const std::string url = Url("a.png");
  RunToEnd(Helpers::ApplyDownloadedImage(url, rawImage_, "jpg"));
  const std::string saved = ReadAll(BannerFile(url, "jpg"));
  ASSERT_GE(saved.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(saved[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(saved[1]), 0xD8);

  // Any other type shows the picture and writes nothing, so it is fetched each time.
  RunToEnd(Helpers::ApplyDownloadedImage(url, rawImage_, "gif"));
  EXPECT_TRUE(rawImage_->texture);
  EXPECT_FALSE(fs::exists(BannerFile(url, "gif")));
}

TEST_F(PictureCacheTest, BrokenBannerFileIsDeletedAndDownloadedAgain) {
  const std::string url = Url("a.png");
  std::ofstream(BannerFile(url, "png"), std::ios::binary) << "half a picture";
  RunToEnd(Helpers::ApplyDownloadedImage(url, rawImage_, "png"));
  EXPECT_EQ(PictureRequests(), 1u);
  ASSERT_TRUE(rawImage_->texture);
  const auto reread = ImageCodec::Decode(ReadAll(BannerFile(url, "png")));
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->rgba, Pattern(12, 12, 1).rgba);
}

TEST_F(PictureCacheTest, BannerFailuresAreLoggedAndKeepThePicture) {
  Serve("text.png", std::string(500, 'x'));
  const engine::SpritePtr before = engine::MakeSprite("Before");
  const struct {
    const char* name;
    std::string logStart;
  } cases[] = {
      {"missing.png", "HTTP/1.1 404"},
      {"text.png", "DownloadImage " + Url("text.png") + " is no picture: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rawImage_->texture = before;
    RunToEnd(Helpers::ApplyDownloadedImage(Url(c.name), rawImage_, "png"));
    EXPECT_EQ(rawImage_->texture, before);
    EXPECT_FALSE(LinesStartingWith(c.logStart).empty());
    EXPECT_FALSE(fs::exists(BannerFile(Url(c.name), "png")));
  }
}

TEST_F(PictureCacheTest, EmptyBannerAddressLeavesTheRawImageUntouched) {
  rawImage_->color = {1, 0, 0, 1};
  RunToEnd(Helpers::ApplyDownloadedImage("", rawImage_, "png"));
  EXPECT_EQ(rawImage_->color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(rawImage_->texture, nullptr);
}

}  // namespace
